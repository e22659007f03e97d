/*
 * Runs small socket servers that stand in for a D-Bus session bus and checks which address the
 * program picks from a list, and what it leaves in the environment. Each server is bound and
 * listening once it is constructed; a responding one then answers the opening line of the
 * handshake from its own thread, while a silent one lets callers connect and wait. The first test
 * passes address lists straight to the selection function. The second goes through
 * DBUS_SESSION_BUS_ADDRESS and XDG_RUNTIME_DIR, which belong to the whole process.
 */
#include "platform/session_bus.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "support/temp_dir.h"

namespace velarim {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

// A silent bus accepts the connection at system level and never replies, so this limit is what
// ends the wait for it.
constexpr milliseconds kPrazo(300);

// A listening socket: a Unix socket at a path or an abstract name, or a TCP port on loopback.
// A bus that answers replies to the first line of each connection as a bus does; one that does
// not answer accepts nothing (the system completes the connections, which then wait forever).
class BarramentoDeTeste {
 public:
  static BarramentoDeTeste emCaminho(const fs::path& caminho, bool responde) {
    sockaddr_un endereco{};
    endereco.sun_family = AF_UNIX;
    std::strncpy(endereco.sun_path, caminho.c_str(), sizeof(endereco.sun_path) - 1);
    return BarramentoDeTeste(reinterpret_cast<const sockaddr*>(&endereco), sizeof(endereco),
                             responde);
  }
  // An abstract name starts after a zero byte and has no terminator: its extent comes from the
  // address length alone. The length therefore counts the family field, that zero byte and the
  // name exactly; passing sizeof(endereco) would make the trailing zeros part of the name.
  static BarramentoDeTeste abstrato(const std::string& nome) {
    sockaddr_un endereco{};
    endereco.sun_family = AF_UNIX;
    std::memcpy(endereco.sun_path + 1, nome.data(), nome.size());
    return BarramentoDeTeste(
        reinterpret_cast<const sockaddr*>(&endereco),
        static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + nome.size()), true);
  }
  // The port stays 0, so the system picks a free one at bind time; porta() reads it back.
  static BarramentoDeTeste tcp() {
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return BarramentoDeTeste(reinterpret_cast<const sockaddr*>(&endereco), sizeof(endereco), true);
  }

  // The server thread captures this, so the object must stay where it was built. The factories can
  // still return by value because C++17 constructs the result directly in the caller's variable.
  BarramentoDeTeste(const BarramentoDeTeste&) = delete;
  BarramentoDeTeste& operator=(const BarramentoDeTeste&) = delete;
  // The order matters: the thread still polls and accepts on socket_ until it is joined, so the
  // descriptor is closed last. A silent bus has no thread to join.
  ~BarramentoDeTeste() {
    parar_ = true;
    if (servidor_.joinable()) servidor_.join();
    if (socket_ >= 0) close(socket_);
  }

  int porta() const {
    sockaddr_in endereco{};
    socklen_t tamanho = sizeof(endereco);
    getsockname(socket_, reinterpret_cast<sockaddr*>(&endereco), &tamanho);
    return ntohs(endereco.sin_port);
  }

 private:
  BarramentoDeTeste(const sockaddr* endereco, socklen_t tamanho, bool responde) {
    socket_ = socket(endereco->sa_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Listening starts before the thread does, so a client may connect as soon as the constructor
    // returns; up to the backlog, its connection waits for accept().
    if (socket_ < 0 || bind(socket_, endereco, tamanho) != 0 || listen(socket_, 16) != 0) {
      ADD_FAILURE() << "no test bus: " << std::strerror(errno);
    } else if (responde) {
      servidor_ = std::thread([this] { servir(); });
    }
  }

  void servir() {
    while (!parar_) {
      pollfd p{socket_, POLLIN, 0};
      // The 20 ms timeout brings the loop back to parar_ when nobody connects; without it the
      // destructor could wait forever in join().
      if (poll(&p, 1, 20) <= 0) continue;
      const int conexao = accept(socket_, nullptr, nullptr);
      if (conexao < 0) continue;
      std::string recebido;
      char buffer[256];
      ssize_t n = 0;
      // The line may arrive in pieces, so reading goes on until CR LF is seen or the client
      // closes.
      while (recebido.find("\r\n") == std::string::npos &&
             (n = recv(conexao, buffer, sizeof(buffer), 0)) > 0) {
        recebido.append(buffer, static_cast<size_t>(n));
      }
      // rfind() with position 0 tests for a prefix. The handshake begins with a zero byte, which
      // is built separately because a literal starting with it would convert to an empty string.
      if (recebido.rfind(std::string(1, '\0') + "AUTH EXTERNAL ", 0) == 0) {
        // 21 is 3 for "OK ", 16 digits and 2 for CR LF. MSG_NOSIGNAL keeps a client that has
        // already left from ending the test with SIGPIPE.
        send(conexao, "OK 0123456789abcdef\r\n", 21, MSG_NOSIGNAL);
      }
      close(conexao);
    }
  }

  int socket_ = -1;
  // Atomic because the destructor sets it while the server thread reads it.
  std::atomic<bool> parar_{false};
  std::thread servidor_;
};

// The entry chosen from a list: the first whose bus answers, as written; none when no bus
// answers in time or the entry cannot be read.
TEST(SessionBus, TheFirstEntryWhoseBusAnswers) {
  test::TempDir dir;
  const std::string vivo = (dir.path() / "vivo").string();
  const std::string parado = (dir.path() / "parado").string();
  const std::string morto = (dir.path() / "morto").string();
  // A comma separates the keys of an address, so this path has to be written with %2c. The bus is
  // found under the decoded name, yet the result keeps the escaped spelling.
  const std::string comVirgula = (dir.path() / "a,b").string();
  // Abstract names are not tied to a directory, so the process id keeps test runs side by side
  // apart.
  const std::string abstrato = "velarim-teste-" + std::to_string(getpid());
  const BarramentoDeTeste barramentoVivo = BarramentoDeTeste::emCaminho(vivo, true);
  const BarramentoDeTeste barramentoParado = BarramentoDeTeste::emCaminho(parado, false);
  const BarramentoDeTeste barramentoComVirgula = BarramentoDeTeste::emCaminho(comVirgula, true);
  const BarramentoDeTeste barramentoAbstrato = BarramentoDeTeste::abstrato(abstrato);
  const BarramentoDeTeste barramentoTcp = BarramentoDeTeste::tcp();
  const std::string tcp =
      "tcp:host=127.0.0.1,port=" + std::to_string(barramentoTcp.porta()) + ",family=ipv4";

  const struct {
    std::string enderecos;
    std::string escolhido;
  } kCasos[] = {
      {"unix:path=" + vivo + ",guid=0123", "unix:path=" + vivo + ",guid=0123"},
      {"unix:path=" + morto, ""},
      {"unix:path=" + parado, ""},
      {"unix:path=" + parado + ";unix:path=" + vivo, "unix:path=" + vivo},
      {"autolaunch:;unix:abstract=" + abstrato, "unix:abstract=" + abstrato},
      {"unix:path=" + (dir.path() / "a%2cb").string(),
       "unix:path=" + (dir.path() / "a%2cb").string()},
      {tcp, tcp},
      {"unix:path=" + vivo + "%zz", ""},
      {"unix:path=", ""},
      {"", ""},
      {kNoSessionBus, ""},
  };
  // An entry with a bad escape is rejected whole: "vivo%zz" gives nothing, although a bus answers
  // at "vivo".
  for (const auto& caso : kCasos) {
    SCOPED_TRACE(caso.enderecos);
    EXPECT_EQ(caso.escolhido, answeringBusAddress(caso.enderecos, kPrazo));
  }
}

// The environment the toolkit reads: the bus that answers, the user's bus when no address is
// set, and an address that fails at once when no bus answers (never an unset one, which would
// start a bus).
TEST(SessionBus, PreparesTheAddressTheToolkitReads) {
  test::TempDir runtime;
  const std::string vivo = (runtime.path() / "bus").string();
  const std::string parado = (runtime.path() / "parado").string();
  const BarramentoDeTeste barramentoParado = BarramentoDeTeste::emCaminho(parado, false);
  // A null argument unsets the variable, whereas "" sets it to empty; "(unset)" tells a missing
  // result from an empty one.
  const auto preparar = [](const char* endereco, const char* runtimeDir) {
    if (endereco) {
      setenv("DBUS_SESSION_BUS_ADDRESS", endereco, 1);
    } else {
      unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }
    if (runtimeDir) {
      setenv("XDG_RUNTIME_DIR", runtimeDir, 1);
    } else {
      unsetenv("XDG_RUNTIME_DIR");
    }
    prepareSessionBus(kPrazo);
    const char* resultado = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    return std::string(resultado ? resultado : "(unset)");
  };
  const char* const runtimeAntes = std::getenv("XDG_RUNTIME_DIR");
  // Copied into a string, since the pointer from getenv() may not survive the later setenv() and
  // unsetenv() calls.
  const std::optional<std::string> guardado =
      runtimeAntes ? std::optional<std::string>(runtimeAntes) : std::nullopt;

  EXPECT_EQ(kNoSessionBus, preparar(nullptr, nullptr));
  EXPECT_EQ(kNoSessionBus, preparar("", runtime.path().c_str()));  // no bus there yet
  EXPECT_EQ(kNoSessionBus, preparar(("unix:path=" + parado).c_str(), nullptr));
  {
    // The socket is created only now, after the cases that need no bus at this path.
    const BarramentoDeTeste barramento = BarramentoDeTeste::emCaminho(vivo, true);
    EXPECT_EQ("unix:path=" + vivo, preparar(nullptr, runtime.path().c_str()));
    EXPECT_EQ("unix:path=" + vivo,
              preparar(("unix:path=" + parado + ";unix:path=" + vivo).c_str(), nullptr));
  }

  unsetenv("DBUS_SESSION_BUS_ADDRESS");
  // The checks above are all EXPECT, which do not return early, so this restoring is reached even
  // when one fails.
  if (guardado) {
    setenv("XDG_RUNTIME_DIR", guardado->c_str(), 1);
  } else {
    unsetenv("XDG_RUNTIME_DIR");
  }
}

}  // namespace
}  // namespace velarim
