/*
 * Turns a whole text into a number through one template over std::from_chars, which ignores the
 * locale and throws nothing; the public functions differ in result type and trimming.
 */
#include "util/integer.h"

#include <charconv>

#include "util/text.h"

namespace velarim {

namespace {

template <typename T>
std::optional<T> parse(std::string_view text) {
  if (text.empty() || text.front() == '+') return std::nullopt;
  T value{};
  const char* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, value);
  // "12x" parses as 12 without error but stops at "x", so only the end check rejects it.
  if (error != std::errc() || ptr != end) return std::nullopt;
  return value;
}

}  // namespace

std::optional<int> parseInt(std::string_view text) { return parse<int>(text); }

std::optional<int> parseIntTrimmed(std::string_view text) { return parse<int>(trimmed(text)); }

std::optional<long long> parseInt64(std::string_view text) { return parse<long long>(text); }

}  // namespace velarim
