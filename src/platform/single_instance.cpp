#include "platform/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QSocketNotifier>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <system_error>

#include "util/paths.h"

namespace velarim {

namespace fs = std::filesystem;

namespace {

constexpr char kLockFile[] = ".velarim.lock";
constexpr char kToFront[] = "frente\n";
constexpr size_t kToFrontSize = sizeof(kToFront) - 1;
// How long a later copy keeps trying to reach the first one (which may still be starting).
constexpr int kWaitForTheFirst = 5000;
constexpr int kRetry = 50;

fs::path canonicalHome(const fs::path& home) {
  std::error_code erro;
  fs::path caminho = fs::weakly_canonical(home, erro);
  return erro ? fs::absolute(home, erro) : caminho;
}

// Opens the lock file for locking (a lock needs no write access), creating it with mode 0600
// when there is none. A link is not followed. -1 when it cannot, with *exists telling whether
// something has that name and *error the errno value.
int openLockFile(const fs::path& file, bool* exists, int* error) {
  while (true) {
    int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) return fd;
    if (errno != ENOENT) {
      *exists = true;
      *error = errno;
      return -1;
    }
    fd = ::open(file.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) return fd;
    if (errno != EEXIST) {  // EEXIST: another copy created it meanwhile; open that one
      *exists = false;
      *error = errno;
      return -1;
    }
  }
}

// True when this process may change something under `directory`: the directory itself or a
// file or directory below it (a link counts as what it points to, and is not walked into).
bool canWriteUnder(const fs::path& directory) {
  const auto writable = [](const fs::path& p) {
    return ::faccessat(AT_FDCWD, p.c_str(), W_OK, AT_EACCESS) == 0;
  };
  if (writable(directory)) return true;
  std::error_code erro;
  for (auto it = fs::recursive_directory_iterator(
           directory, fs::directory_options::skip_permission_denied, erro);
       !erro && it != fs::recursive_directory_iterator(); it.increment(erro)) {
    if (writable(it->path())) return true;
  }
  return false;
}

// The socket's address in the abstract namespace: a zero byte, then the name.
socklen_t abstractAddress(const QString& name, sockaddr_un* address) {
  *address = sockaddr_un{};
  address->sun_family = AF_UNIX;
  const QByteArray bytes = name.toLatin1();
  const size_t size = std::min(static_cast<size_t>(bytes.size()), sizeof(address->sun_path) - 1);
  std::memcpy(address->sun_path + 1, bytes.constData(), size);
  return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + size);
}

// True when the process at the other end of the connected socket runs as this user.
bool peerIsThisUser(int socket) {
  ucred credentials{};
  socklen_t size = sizeof(credentials);
  return getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 &&
         credentials.uid == getuid();
}

// One connection of a later copy: what it sends is read as it arrives, and the connection is
// closed at its end.
class Connection : public QObject {
 public:
  Connection(int socket, SingleInstance* owner) : QObject(owner), socket_(socket) {
    auto* notifier = new QSocketNotifier(socket, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this, owner, notifier] {
      char buffer[64];
      const ssize_t n = read(socket_, buffer, sizeof(buffer));
      if (n < 0 && (errno == EAGAIN || errno == EINTR)) return;
      if (n > 0 && received_.size() < 64) received_.append(buffer, static_cast<qsizetype>(n));
      if (received_.contains(QByteArrayView(kToFront, kToFrontSize))) {
        notifier->setEnabled(false);
        Q_EMIT owner->activationRequested();
        deleteLater();
      } else if (n <= 0) {
        notifier->setEnabled(false);
        deleteLater();
      }
    });
  }
  ~Connection() override { close(socket_); }

 private:
  int socket_;
  QByteArray received_;
};

}  // namespace

SingleInstance::SingleInstance(const fs::path& home, QObject* parent)
    : QObject(parent),
      serverName_(serverName(home)),
      home_(canonicalHome(home)),
      lockFile_(home_ / kLockFile) {}

SingleInstance::~SingleInstance() {
  delete notifier_;
  if (listener_ >= 0) close(listener_);
  // Closing the file releases the lock. The file stays: removing it would let a copy that
  // opened it just before lock a file that no longer has that name, beside a copy locking a
  // new one.
  if (lock_ >= 0) close(lock_);
}

QString SingleInstance::serverName(const fs::path& home) {
  const QByteArray caminho = QByteArray::fromStdString(canonicalHome(home).string());
  const QByteArray hash = QCryptographicHash::hash(caminho, QCryptographicHash::Sha256).toHex();
  return QStringLiteral("velarim-") + QString::fromLatin1(hash.left(32));
}

SingleInstance::Start SingleInstance::start() {
  if (lock_ < 0) {
    bool exists = false;
    int error = 0;
    lock_ = openLockFile(lockFile_, &exists, &error);
    if (lock_ < 0 && exists) {
      // O_NOFOLLOW refuses a link with ELOOP.
      return error == ELOOP ? refuse(FileCause::kNotRegular, 0)
                            : refuse(causeFromErrno(error), error);
    }
    if (lock_ < 0) {
      lockCause_ = causeFromErrno(error);
      lockError_ = error;
      return canWriteUnder(Paths(home_).dados()) ? Start::kNotLockable : Start::kNoLock;
    }
    struct stat info {};
    if (::fstat(lock_, &info) != 0 || !S_ISREG(info.st_mode)) {
      close(lock_);
      lock_ = -1;
      return refuse(FileCause::kNotRegular, 0);
    }
  }
  const QDeadlineTimer deadline(kWaitForTheFirst);
  while (true) {
    if (::flock(lock_, LOCK_EX | LOCK_NB) == 0) {
      listen();
      return Start::kFirst;
    }
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) {
      const int error = errno;
      close(lock_);
      lock_ = -1;
      return refuse(causeFromErrno(error), error);
    }
    if (const std::optional<Start> held = heldBy(askToActivate())) return *held;
    // The copy that holds the lock does not listen yet (it is starting), or it has just ended:
    // try both again. One that never answers is taken for the lock file's owner.
    if (deadline.hasExpired()) {
      struct stat info {};
      const bool mine = ::fstat(lock_, &info) == 0 && info.st_uid == getuid();
      return mine ? Start::kAnother : Start::kInUse;
    }
    QThread::msleep(kRetry);
  }
}

std::optional<SingleInstance::Start> SingleInstance::heldBy(Answer answer) {
  switch (answer) {
    case Answer::kSent:
      return Start::kAnother;
    case Answer::kOtherUser:
      return Start::kInUse;
    case Answer::kNone:
      break;
  }
  return std::nullopt;
}

SingleInstance::Start SingleInstance::refuse(FileCause cause, int error) {
  lockCause_ = cause;
  lockError_ = error;
  // A copy that listens on the home's socket holds the home, lock file or not.
  if (const std::optional<Start> held = heldBy(askToActivate())) return *held;
  return Start::kNotLockable;
}

void SingleInstance::listen() {
  listener_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (listener_ < 0) return;
  sockaddr_un address;
  const socklen_t size = abstractAddress(serverName_, &address);
  if (bind(listener_, reinterpret_cast<const sockaddr*>(&address), size) != 0 ||
      ::listen(listener_, 4) != 0) {
    close(listener_);
    listener_ = -1;
    return;
  }
  notifier_ = new QSocketNotifier(listener_, QSocketNotifier::Read);
  connect(notifier_, &QSocketNotifier::activated, this, [this] { acceptConnections(); });
}

void SingleInstance::acceptConnections() {
  while (true) {
    const int socket = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (socket < 0) return;
    if (!peerIsThisUser(socket)) {
      close(socket);
      continue;
    }
    new Connection(socket, this);
  }
}

SingleInstance::Answer SingleInstance::askToActivate() const {
  const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket < 0) return Answer::kNone;
  sockaddr_un address;
  const socklen_t size = abstractAddress(serverName_, &address);
  Answer answer = Answer::kNone;
  if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), size) == 0) {
    if (!peerIsThisUser(socket)) {
      answer = Answer::kOtherUser;
    } else if (send(socket, kToFront, kToFrontSize, MSG_NOSIGNAL) ==
               static_cast<ssize_t>(kToFrontSize)) {
      answer = Answer::kSent;
    }
  }
  close(socket);
  return answer;
}

}  // namespace velarim
