#include "platform/single_instance.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>

#include "support/files.h"
#include "support/temp_dir.h"

namespace velarim {
namespace {

namespace fs = std::filesystem;

using Start = SingleInstance::Start;

// The application object the sockets' notifiers need, when the test has none yet.
std::unique_ptr<QCoreApplication> aplicacaoDoTeste() {
  static int argc = 1;
  static char nome[] = "single_instance_test";
  static char* argv[] = {nome, nullptr};
  if (QCoreApplication::instance() != nullptr) return nullptr;
  return std::make_unique<QCoreApplication>(argc, argv);
}

// The first copy on a home holds it; a second one reaches it and is told to end; once the first
// is gone the home is free again. Another home is independent.
TEST(SingleInstance, OneCopyPerHome) {
  const std::unique_ptr<QCoreApplication> app = aplicacaoDoTeste();
  test::TempDir home;
  test::TempDir outraCasa;

  auto primeira = std::make_unique<SingleInstance>(home.path());
  ASSERT_EQ(Start::kFirst, primeira->start());
  int pedidos = 0;
  QObject::connect(primeira.get(), &SingleInstance::activationRequested, [&] { ++pedidos; });

  SingleInstance segunda(home.path());
  EXPECT_EQ(Start::kAnother, segunda.start());
  const QDeadlineTimer prazo(5000);
  while (pedidos == 0 && !prazo.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  EXPECT_EQ(1, pedidos);

  SingleInstance outra(outraCasa.path());
  EXPECT_EQ(Start::kFirst, outra.start());
  EXPECT_NE(SingleInstance::serverName(home.path()), SingleInstance::serverName(outraCasa.path()));

  primeira.reset();
  SingleInstance terceira(home.path());
  EXPECT_EQ(Start::kFirst, terceira.start());
}

// A copy that was killed leaves its lock file behind but not its lock: the next copy takes the
// home at once.
TEST(SingleInstance, AKilledCopysHomeIsFree) {
  const std::unique_ptr<QCoreApplication> app = aplicacaoDoTeste();
  test::TempDir home;
  const pid_t filho = fork();
  if (filho == 0) {
    SingleInstance copia(home.path());
    if (copia.start() != Start::kFirst) _exit(2);
    raise(SIGKILL);
  }
  int estado = 0;
  ASSERT_EQ(filho, waitpid(filho, &estado, 0));
  ASSERT_TRUE(WIFSIGNALED(estado)) << estado;
  EXPECT_TRUE(fs::exists(home.path() / ".velarim.lock"));
  SingleInstance seguinte(home.path());
  EXPECT_EQ(Start::kFirst, seguinte.start());
}

// A request from a process of another user is closed unread: only the same user's later copy
// brings the first to the front. Connections are accepted in the order they were made, so once
// the same user's request has arrived, the other user's has been turned away.
TEST(SingleInstance, AnotherUsersRequestIsRefused) {
  if (geteuid() != 0) GTEST_SKIP() << "running a process as another user needs root";
  const std::unique_ptr<QCoreApplication> app = aplicacaoDoTeste();
  test::TempDir home;
  SingleInstance primeira(home.path());
  ASSERT_EQ(Start::kFirst, primeira.start());
  int pedidos = 0;
  QObject::connect(&primeira, &SingleInstance::activationRequested, [&] { ++pedidos; });

  const QByteArray servidor = SingleInstance::serverName(home.path()).toLatin1();
  const pid_t filho = fork();
  if (filho == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
    const int s = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un endereco{};
    endereco.sun_family = AF_UNIX;
    std::memcpy(endereco.sun_path + 1, servidor.constData(), servidor.size());
    const auto tamanho =
        static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + servidor.size());
    if (connect(s, reinterpret_cast<const sockaddr*>(&endereco), tamanho) != 0) _exit(3);
    _exit(send(s, "frente\n", 7, MSG_NOSIGNAL) == 7 ? 0 : 4);
  }
  int estado = 0;
  ASSERT_EQ(filho, waitpid(filho, &estado, 0));
  ASSERT_TRUE(WIFEXITED(estado));
  ASSERT_EQ(0, WEXITSTATUS(estado));

  SingleInstance segunda(home.path());
  EXPECT_EQ(Start::kAnother, segunda.start());
  const QDeadlineTimer prazo(5000);
  while (pedidos == 0 && !prazo.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  QCoreApplication::processEvents();
  EXPECT_EQ(1, pedidos);
}

constexpr uid_t kNinguem = 65534;  // the user nobody

// Runs `acao` in a child process as the user nobody; its result is the child's exit status
// (-1 when the child did not exit by itself).
int comoNinguem(const std::function<int()>& acao) {
  const pid_t filho = fork();
  if (filho == 0) {
    if (setgroups(0, nullptr) != 0 || setgid(kNinguem) != 0 || setuid(kNinguem) != 0) _exit(120);
    _exit(acao());
  }
  int estado = 0;
  if (waitpid(filho, &estado, 0) != filho || !WIFEXITED(estado)) return -1;
  return WEXITSTATUS(estado);
}

// What start() gave and why, as one number that fits an exit status.
int resultado(Start inicio, FileCause causa) {
  return static_cast<int>(inicio) * 10 + static_cast<int>(causa);
}
int iniciar(const fs::path& home) {
  SingleInstance copia(home);
  const Start inicio = copia.start();
  return resultado(inicio, copia.lockCause());
}

// A home of root's, with dados/ and a settings file in it, that other users can read.
void casaDeRoot(const fs::path& home) {
  test::writeFile(home / "dados" / "cfg" / "fundo.var", "clTeal\r\n");
  for (const fs::path& p : {home, home / "dados", home / "dados" / "cfg"}) {
    fs::permissions(p, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                           fs::perms::others_read | fs::perms::others_exec);
  }
}

// Another user's copy on a home: it does not run where it cannot take the lock, and runs
// without it only where it can change nothing.
TEST(SingleInstance, AnotherUserOnAHome) {
  if (geteuid() != 0) GTEST_SKIP() << "running a process as another user needs root";
  const std::unique_ptr<QCoreApplication> app = aplicacaoDoTeste();
  const struct {
    const char* caso;
    std::function<std::unique_ptr<SingleInstance>(const fs::path&)> preparar;
    int esperado;
  } kCasos[] = {
      {"root's lock file, root's copy ended",
       [](const fs::path& home) {
         SingleInstance(home).start();
         return nullptr;
       },
       resultado(Start::kNotLockable, FileCause::kPermission)},
      {"root's copy holds the home",
       [](const fs::path& home) {
         auto copia = std::make_unique<SingleInstance>(home);
         copia->start();
         return copia;
       },
       resultado(Start::kInUse, FileCause::kPermission)},
      {"no lock file, nothing that nobody can write", [](const fs::path&) { return nullptr; },
       resultado(Start::kNoLock, FileCause::kPermission)},
      {"no lock file, a directory of dados/ that nobody can write",
       [](const fs::path& home) {
         fs::permissions(home / "dados" / "cfg", fs::perms::all);
         return nullptr;
       },
       resultado(Start::kNotLockable, FileCause::kPermission)},
  };
  for (const auto& c : kCasos) {
    SCOPED_TRACE(c.caso);
    test::TempDir home;
    casaDeRoot(home.path());
    const std::unique_ptr<SingleInstance> primeira = c.preparar(home.path());
    EXPECT_EQ(c.esperado, comoNinguem([&] { return iniciar(home.path()); }));
  }
}

// A copy of root on a home that nobody's copy holds is told the home is in use, not that it was
// brought to the front.
TEST(SingleInstance, AHomeHeldByAnotherUsersCopyIsInUse) {
  if (geteuid() != 0) GTEST_SKIP() << "running a process as another user needs root";
  const std::unique_ptr<QCoreApplication> app = aplicacaoDoTeste();
  test::TempDir home;
  ASSERT_EQ(0, chown(home.path().c_str(), kNinguem, kNinguem));
  int pronta[2];
  int fim[2];
  ASSERT_EQ(0, pipe(pronta));
  ASSERT_EQ(0, pipe(fim));
  const pid_t filho = fork();
  if (filho == 0) {
    close(pronta[0]);
    close(fim[1]);
    if (setgroups(0, nullptr) != 0 || setgid(kNinguem) != 0 || setuid(kNinguem) != 0) _exit(2);
    SingleInstance copia(home.path());
    const char ok = copia.start() == Start::kFirst ? 'S' : 'N';
    if (write(pronta[1], &ok, 1) != 1) _exit(3);
    char nada;
    while (read(fim[0], &nada, 1) > 0) {
    }
    _exit(0);
  }
  close(pronta[1]);
  close(fim[0]);
  char ok = 0;
  ASSERT_EQ(1, read(pronta[0], &ok, 1));
  ASSERT_EQ('S', ok);
  SingleInstance segunda(home.path());
  EXPECT_EQ(Start::kInUse, segunda.start());
  close(fim[1]);
  close(pronta[0]);
  int estado = 0;
  ASSERT_EQ(filho, waitpid(filho, &estado, 0));
}

// A lock file that is a link is not followed: nothing is created where it points, and the home
// is not run on.
TEST(SingleInstance, ALockFileThatIsALinkIsNotFollowed) {
  const std::unique_ptr<QCoreApplication> app = aplicacaoDoTeste();
  test::TempDir home;
  test::TempDir outro;
  fs::create_symlink(outro.path() / "alvo", home.path() / ".velarim.lock");
  SingleInstance copia(home.path());
  EXPECT_EQ(Start::kNotLockable, copia.start());
  EXPECT_EQ(FileCause::kNotRegular, copia.lockCause());
  EXPECT_EQ(home.path() / ".velarim.lock", copia.lockFile());
  EXPECT_FALSE(fs::exists(fs::symlink_status(outro.path() / "alvo")));
}

}  // namespace
}  // namespace velarim
