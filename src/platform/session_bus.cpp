#include "platform/session_bus.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

namespace velarim {

namespace {

using SteadyClock = std::chrono::steady_clock;

// Appends the byte as two lower-case hexadecimal digits.
void appendHex(std::string& text, unsigned char byte) {
  static constexpr char kHex[] = "0123456789abcdef";
  text += kHex[byte >> 4];
  text += kHex[byte & 0xf];
}

// One entry of an address list: its method and its keys with their unescaped values.
struct Entry {
  std::string method;
  std::map<std::string, std::string> keys;
};

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A value with its "%xx" escapes decoded; nothing when an escape is malformed.
std::optional<std::string> unescape(std::string_view value) {
  std::string result;
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '%') {
      result += value[i];
      continue;
    }
    if (i + 2 >= value.size()) return std::nullopt;
    const int high = hexDigit(value[i + 1]);
    const int low = hexDigit(value[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    result += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return result;
}

std::optional<Entry> parseEntry(std::string_view text) {
  const size_t colon = text.find(':');
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  Entry entry{std::string(text.substr(0, colon)), {}};
  std::string_view rest = text.substr(colon + 1);
  while (!rest.empty()) {
    const size_t comma = rest.find(',');
    const std::string_view pair = rest.substr(0, comma);
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    const size_t equals = pair.find('=');
    if (equals == std::string_view::npos || equals == 0) return std::nullopt;
    const std::optional<std::string> value = unescape(pair.substr(equals + 1));
    if (!value) return std::nullopt;
    entry.keys[std::string(pair.substr(0, equals))] = *value;
  }
  return entry;
}

// Waits until the socket is ready for `events` or the deadline passes.
bool waitFor(int socket, short events, SteadyClock::time_point deadline) {
  while (true) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now())
            .count();
    if (left <= 0) return false;
    pollfd p{socket, events, 0};
    const int n = ::poll(&p, 1, static_cast<int>(left));
    if (n > 0) return true;
    if (n < 0 && errno != EINTR) return false;
  }
}

// Opens a connection to the bus at that address and starts its authentication as the bus
// clients do; true when the bus answers with a line of its own before the deadline.
bool answers(const sockaddr* address, socklen_t size, SteadyClock::time_point deadline) {
  const int s = ::socket(address->sa_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (s < 0) return false;
  bool answered = false;
  int error = 0;
  socklen_t errorSize = sizeof(error);
  const bool connected =
      ::connect(s, address, size) == 0 ||
      (errno == EINPROGRESS && waitFor(s, POLLOUT, deadline) &&
       ::getsockopt(s, SOL_SOCKET, SO_ERROR, &error, &errorSize) == 0 && error == 0);
  if (connected) {
    // A zero byte, then the first command of the authentication.
    std::string hello(1, '\0');
    hello += "AUTH EXTERNAL ";
    for (const char c : std::to_string(::getuid())) appendHex(hello, static_cast<unsigned char>(c));
    hello += "\r\n";
    if (::send(s, hello.data(), hello.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(hello.size())) {
      std::string reply;
      while (!answered && waitFor(s, POLLIN, deadline)) {
        char buffer[256];
        const ssize_t n = ::recv(s, buffer, sizeof(buffer), 0);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) break;
        reply.append(buffer, static_cast<size_t>(n));
        answered = reply.find("\r\n") != std::string::npos;
      }
    }
  }
  ::close(s);
  return answered;
}

bool entryAnswers(const Entry& entry, SteadyClock::time_point deadline) {
  if (entry.method == "unix") {
    const auto path = entry.keys.find("path");
    const auto abstract = entry.keys.find("abstract");
    const bool isPath = path != entry.keys.end();
    if (isPath == (abstract != entry.keys.end())) return false;  // exactly one of the two
    const std::string& name = isPath ? path->second : abstract->second;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const size_t offset = isPath ? 0 : 1;  // an abstract name starts after a zero byte
    if (name.empty() || name.size() + offset >= sizeof(address.sun_path)) return false;
    std::memcpy(address.sun_path + offset, name.data(), name.size());
    const auto size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset +
                                             name.size() + (isPath ? 1 : 0));
    return answers(reinterpret_cast<const sockaddr*>(&address), size, deadline);
  }
  if (entry.method == "tcp") {
    const auto host = entry.keys.find("host");
    const auto port = entry.keys.find("port");
    if (port == entry.keys.end()) return false;
    const std::string name = host == entry.keys.end() || host->second == "localhost"
                                 ? std::string("127.0.0.1")
                                 : host->second;
    char* end = nullptr;
    const long number = std::strtol(port->second.c_str(), &end, 10);
    if (port->second.empty() || *end != '\0' || number <= 0 || number > 65535) return false;
    sockaddr_in v4{};
    v4.sin_family = AF_INET;
    v4.sin_port = htons(static_cast<uint16_t>(number));
    if (::inet_pton(AF_INET, name.c_str(), &v4.sin_addr) == 1) {
      return answers(reinterpret_cast<const sockaddr*>(&v4), sizeof(v4), deadline);
    }
    sockaddr_in6 v6{};
    v6.sin6_family = AF_INET6;
    v6.sin6_port = htons(static_cast<uint16_t>(number));
    if (::inet_pton(AF_INET6, name.c_str(), &v6.sin6_addr) == 1) {
      return answers(reinterpret_cast<const sockaddr*>(&v6), sizeof(v6), deadline);
    }
  }
  return false;
}

}  // namespace

std::string answeringBusAddress(const std::string& addresses, std::chrono::milliseconds timeout) {
  const SteadyClock::time_point deadline = SteadyClock::now() + timeout;
  std::vector<std::string_view> entries;
  for (std::string_view rest = addresses; !rest.empty();) {
    const size_t semicolon = rest.find(';');
    entries.push_back(rest.substr(0, semicolon));
    rest = semicolon == std::string_view::npos ? std::string_view() : rest.substr(semicolon + 1);
  }
  for (size_t i = 0; i < entries.size(); ++i) {
    // Each entry has its share of the time left, so that one that never answers leaves time to
    // the next.
    const SteadyClock::time_point now = SteadyClock::now();
    if (now >= deadline) break;
    const auto share = (deadline - now) / static_cast<int>(entries.size() - i);
    const std::optional<Entry> entry = parseEntry(entries[i]);
    if (entry && entryAnswers(*entry, now + share)) return std::string(entries[i]);
  }
  return {};
}

void prepareSessionBus(std::chrono::milliseconds timeout) {
  std::string addresses;
  if (const char* set = std::getenv("DBUS_SESSION_BUS_ADDRESS"); set != nullptr && *set != '\0') {
    addresses = set;
  } else if (const char* runtime = std::getenv("XDG_RUNTIME_DIR");
             runtime != nullptr && *runtime != '\0') {
    // The user's bus, where the bus library looks first when no address is set; escaped as an
    // address value ("," ";" "=" "%" and anything outside printable ASCII).
    addresses = "unix:path=";
    for (const char c : std::string(runtime) + "/bus") {
      const auto byte = static_cast<unsigned char>(c);
      if (byte > ' ' && byte < 0x7f && c != ',' && c != ';' && c != '=' && c != '%') {
        addresses += c;
      } else {
        addresses += '%';
        appendHex(addresses, byte);
      }
    }
  }
  const std::string chosen = answeringBusAddress(addresses, timeout);
  ::setenv("DBUS_SESSION_BUS_ADDRESS", chosen.empty() ? kNoSessionBus : chosen.c_str(), 1);
}

}  // namespace velarim
