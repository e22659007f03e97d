// ChaveVersiculo: a verse reference (0-based book, chapter and verse) in the text form that
// user files and windows pass around: the three indices in decimal separated by single
// spaces, "42 2 15" for John 3:16.
#ifndef VELARIM_BIBLE_CHAVE_VERSICULO_H_
#define VELARIM_BIBLE_CHAVE_VERSICULO_H_

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace velarim {

struct ChaveVersiculo {
  int livro = 0;
  int capitulo = 0;
  int versiculo = 0;

  // The key of a text of exactly three decimal integers separated by single spaces, as
  // written by texto(); nothing otherwise. The numbers are not checked against the canon.
  static std::optional<ChaveVersiculo> ler(std::string_view texto);

  // "livro capitulo versiculo".
  std::string texto() const;

  auto operator<=>(const ChaveVersiculo&) const = default;
};

}  // namespace velarim

#endif  // VELARIM_BIBLE_CHAVE_VERSICULO_H_
