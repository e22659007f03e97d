/*
 * Each public reader picks a result type for the shared template, whose std::from_chars call
 * reports failure by code, turned here into an empty optional.
 */
#include "util/numero.h"

#include <charconv>

#include "util/texto.h"

namespace velarim {

namespace {

template <typename T>
std::optional<T> ler(std::string_view texto) {
  if (texto.empty() || texto.front() == '+') return std::nullopt;
  T valor{};
  const char* fim = texto.data() + texto.size();
  const auto [ptr, erro] = std::from_chars(texto.data(), fim, valor);
  // For int, "2147483648" gives result_out_of_range; "7 " gives no error but leaves the blank
  // unread, so both tests are needed.
  if (erro != std::errc() || ptr != fim) return std::nullopt;
  return valor;
}

}  // namespace

std::optional<int> lerInteiro(std::string_view texto) { return ler<int>(texto); }

std::optional<int> lerInteiroAparado(std::string_view texto) { return ler<int>(aparar(texto)); }

std::optional<long long> lerInteiroLongo(std::string_view texto) {
  return ler<long long>(texto);
}

}  // namespace velarim
