/*
 * Converts a verse reference to text and back, cutting one number at a time off the front when
 * reading.
 */
#include "bible/chave_versiculo.h"

#include "util/integer.h"

namespace velarim {

std::optional<ChaveVersiculo> ChaveVersiculo::ler(std::string_view texto) {
  int numeros[3] = {};
  for (int i = 0; i < 3; ++i) {
    // The last number takes all that is left, so for "1 2 3 4" parseInt receives "3 4".
    const size_t espaco = i < 2 ? texto.find(' ') : std::string_view::npos;
    if (i < 2 && espaco == std::string_view::npos) return std::nullopt;
    const std::optional<int> n = parseInt(texto.substr(0, espaco));
    if (!n) return std::nullopt;
    numeros[i] = *n;
    if (i < 2) texto.remove_prefix(espaco + 1);
  }
  return ChaveVersiculo{numeros[0], numeros[1], numeros[2]};
}

std::string ChaveVersiculo::texto() const {
  return std::to_string(livro) + ' ' + std::to_string(capitulo) + ' ' + std::to_string(versiculo);
}

}  // namespace velarim
