#include "platform/single_instance.h"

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
#include <memory>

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

}  // namespace
}  // namespace velarim
