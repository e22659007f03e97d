// One verse of the loaded translation: its reference, its text and the section headings shown
// above it. Versiculo is a plain value that owns its texts; VistaDoVersiculo shows the same
// fields without a copy, its texts viewing the verse list that handed it out.
#ifndef VELARIM_BIBLE_VERSICULO_H_
#define VELARIM_BIBLE_VERSICULO_H_

#include <string>
#include <string_view>

namespace velarim {

// A verse as the verse list holds it. The texts are views into the list's bytes: they stay
// valid as long as that list lives unchanged. Same default as Versiculo (indices -1, texts
// empty).
struct VistaDoVersiculo {
  int prefixo = -1;
  int livro = -1;
  int capitulo = -1;
  int versiculo = -1;
  std::string_view texto;
  bool temTitulos = false;
  std::string_view titulo1;
  std::string_view titulo2;
  std::string_view titulo3;

  bool operator==(const VistaDoVersiculo&) const = default;  // compares the texts' contents
};

// Book, chapter and verse are 0-based indices (book 0..65, 0..38 the Old Testament from
// Genesis, 39..65 the New Testament from Matthew). Texts are Windows-1252. The default record
// (all indices -1, texts empty) is the empty verse, returned where a position does not exist.
struct Versiculo {
  int prefixo = -1;  // the digit that opens the verse's line in bible.bbl
  int livro = -1;
  int capitulo = -1;
  int versiculo = -1;
  std::string texto;
  bool temTitulos = false;  // true when any of the three headings is non-empty
  std::string titulo1;
  std::string titulo2;
  std::string titulo3;

  Versiculo() = default;
  // A copy of the verse a list shows.
  explicit Versiculo(const VistaDoVersiculo& v)
      : prefixo(v.prefixo),
        livro(v.livro),
        capitulo(v.capitulo),
        versiculo(v.versiculo),
        texto(v.texto),
        temTitulos(v.temTitulos),
        titulo1(v.titulo1),
        titulo2(v.titulo2),
        titulo3(v.titulo3) {}

  bool operator==(const Versiculo&) const = default;
};

}  // namespace velarim

#endif  // VELARIM_BIBLE_VERSICULO_H_
