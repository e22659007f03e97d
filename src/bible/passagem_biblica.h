// The reference parser: turns a typed Bible reference ("Gn 1:1", "1 Co 13:4-7", "Salmos 23")
// into a book index, a chapter index and one verse or a verse range.
//
// It knows Portuguese and English book names and their usual abbreviations, with or without
// accents, blanks and letter case, and Arabic or Roman numerals before the numbered books. It
// does not look at any translation: a chapter or verse that does not exist is left for the
// verse list to report.
#ifndef VELARIM_BIBLE_PASSAGEM_BIBLICA_H_
#define VELARIM_BIBLE_PASSAGEM_BIBLICA_H_

#include <cstdint>
#include <limits>
#include <string_view>

namespace velarim {

// The parsed reference. Only the fields that the kind names are written: kind 2 writes livro
// and capitulo, kind 0 adds versiculoInicial, kind 1 adds versiculoFinal. livro is also written
// when the book was recognised but the numbers did not form a reference (the kind then stays
// 255). A field that was not written holds kNaoEscrito. Read tipo first.
struct PassagemBiblica {
  static constexpr uint8_t kUmVersiculo = 0;
  static constexpr uint8_t kIntervalo = 1;
  static constexpr uint8_t kCapitulo = 2;
  static constexpr uint8_t kInvalida = 255;
  static constexpr int kNaoEscrito = std::numeric_limits<int>::min();

  uint8_t tipo = kInvalida;
  int livro = kNaoEscrito;             // 0..65
  int capitulo = kNaoEscrito;          // typed chapter number - 1
  int versiculoInicial = kNaoEscrito;  // typed number of the (first) verse - 1
  int versiculoFinal = kNaoEscrito;    // typed number of the last verse of a range - 1
};

// Parses a Windows-1252 reference. Blanks are ignored and letter case does not matter; the book
// part may carry accents ("Gênesis"); chapter and verse follow as "C", "C:V" or "C.V", or
// "C:V1-V2". "Jó" names Job, "Jo" John. A number 0 gives the index -1. Never fails: anything
// else, and a number too large for an int, gives kind 255.
PassagemBiblica interpretarPassagem(std::string_view texto);

}  // namespace velarim

#endif  // VELARIM_BIBLE_PASSAGEM_BIBLICA_H_
