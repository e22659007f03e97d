#include "platform/single_instance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <system_error>

namespace velarim {

namespace fs = std::filesystem;

namespace {

constexpr char kLockFile[] = ".velarim.lock";
constexpr QByteArrayView kToFront = "frente\n";
// How long a later copy keeps trying to reach the first one (which may still be starting).
constexpr int kWaitForTheFirst = 5000;
constexpr int kRetry = 50;

fs::path canonicalHome(const fs::path& home) {
  std::error_code erro;
  fs::path caminho = fs::weakly_canonical(home, erro);
  return erro ? fs::absolute(home, erro) : caminho;
}

}  // namespace

SingleInstance::SingleInstance(const fs::path& home, QObject* parent)
    : QObject(parent),
      serverName_(serverName(home)),
      lock_(QString::fromStdString((canonicalHome(home) / kLockFile).string())) {
  // A lock is stale only when its process is gone, however long the first copy runs.
  lock_.setStaleLockTime(0);
}

SingleInstance::~SingleInstance() {
  if (server_ != nullptr) server_->close();
}

QString SingleInstance::serverName(const fs::path& home) {
  const QByteArray caminho = QByteArray::fromStdString(canonicalHome(home).string());
  const QByteArray hash = QCryptographicHash::hash(caminho, QCryptographicHash::Sha256).toHex();
  return QStringLiteral("velarim-") + QString::fromLatin1(hash.left(32));
}

SingleInstance::Start SingleInstance::start() {
  const QDeadlineTimer deadline(kWaitForTheFirst);
  while (true) {
    if (lock_.tryLock(0)) {
      listen();
      return Start::kFirst;
    }
    if (lock_.error() != QLockFile::LockFailedError) return Start::kNoLock;
    if (askToActivate()) return Start::kAnother;
    // The first copy holds the lock but does not listen yet (it is starting), or it has just
    // ended: try both again.
    if (deadline.hasExpired()) return Start::kAnother;
    QThread::msleep(kRetry);
  }
}

void SingleInstance::listen() {
  server_ = new QLocalServer(this);
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  // A socket left by a copy that was killed; this copy holds the lock, so it is not in use.
  QLocalServer::removeServer(serverName_);
  if (!server_->listen(serverName_)) return;
  connect(server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
      connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
        if (socket->readAll().contains(kToFront.toByteArray())) Q_EMIT activationRequested();
      });
    }
  });
}

bool SingleInstance::askToActivate() const {
  QLocalSocket socket;
  socket.connectToServer(serverName_);
  if (!socket.waitForConnected(kRetry * 10)) return false;
  socket.write(kToFront.data(), kToFront.size());
  const bool sent = socket.waitForBytesWritten(1000);
  socket.disconnectFromServer();
  return sent;
}

}  // namespace velarim
