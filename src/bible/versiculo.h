// One verse of the loaded translation: its reference, its text and the section headings shown
// above it. A plain value: every list hands out copies.
#ifndef VELARIM_BIBLE_VERSICULO_H_
#define VELARIM_BIBLE_VERSICULO_H_

#include <string>

namespace velarim {

// Book, chapter and verse are 0-based indices (book 0..65, 0..38 the Old Testament from
// Genesis, 39..65 the New Testament from Matthew). Texts are Windows-1252. The default record
// (all indices -1, texts empty) is the empty verse, returned where a position does not exist.
struct Versiculo {
  int prefixo = -1;    // the digit that opens the verse's line in bible.bbl
  int livro = -1;
  int capitulo = -1;
  int versiculo = -1;
  std::string texto;
  bool temTitulos = false;  // true when any of the three headings is non-empty
  std::string titulo1;
  std::string titulo2;
  std::string titulo3;

  bool operator==(const Versiculo&) const = default;
};

}  // namespace velarim

#endif  // VELARIM_BIBLE_VERSICULO_H_
