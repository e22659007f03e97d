// Resultado<T>: what an operation that can fail hands back: the value, or the message that
// says why it failed (Windows-1252, ready to be shown to the user). Resultado<void> is a
// plain success or failure with its message.
#ifndef VELARIM_UTIL_RESULTADO_H_
#define VELARIM_UTIL_RESULTADO_H_

#include <optional>
#include <string>
#include <utility>

namespace velarim {

// The failure half of a Resultado: `return Falha{"Arquivo não encontrado: ..."};`.
struct Falha {
  std::string mensagem;
};

template <typename T>
class Resultado {
 public:
  Resultado(T valor) : valor_(std::move(valor)) {}  // NOLINT: implicit, like the value
  Resultado(Falha falha) : mensagem_(std::move(falha.mensagem)) {}  // NOLINT

  bool ok() const { return valor_.has_value(); }
  explicit operator bool() const { return ok(); }
  // The value; only when ok().
  T& valor() & { return *valor_; }
  const T& valor() const& { return *valor_; }
  T&& valor() && { return std::move(*valor_); }
  T* operator->() { return &*valor_; }
  const T* operator->() const { return &*valor_; }
  T& operator*() & { return *valor_; }
  const T& operator*() const& { return *valor_; }
  // Why it failed; empty when ok().
  const std::string& mensagem() const { return mensagem_; }

 private:
  std::optional<T> valor_;
  std::string mensagem_;
};

template <>
class Resultado<void> {
 public:
  Resultado() = default;
  Resultado(Falha falha) : falhou_(true), mensagem_(std::move(falha.mensagem)) {}  // NOLINT

  bool ok() const { return !falhou_; }
  explicit operator bool() const { return ok(); }
  const std::string& mensagem() const { return mensagem_; }

 private:
  bool falhou_ = false;
  std::string mensagem_;
};

}  // namespace velarim

#endif  // VELARIM_UTIL_RESULTADO_H_
