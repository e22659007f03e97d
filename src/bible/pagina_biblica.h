// The page layout: the Bible as 1414 fixed pages (0..1413) of 22 verses in two columns of 11,
// so that a page number names a place for bookmarks, highlights and annotations whatever the
// window or font.
//
// Page p starts at verse position p * 22. With the common versification (31102 verses, 23145
// of them in the Old Testament) page 1051 is the last Old Testament page and 1052 the first New
// Testament page; the layout keeps Malachi (book 38) and Matthew (book 39) apart on them: the
// right column of page 1051 grows to 15 slots once it reaches Malachi's chapter index 3 and
// skips the Matthew verses that fall into it; page 1052 skips Malachi and its running header
// always names Matthew 1.
//
// Each column records where its elements start in the column text, which is the column's
// `linhas` joined with CR LF after every line: a line break counts as two characters, while
// the line feeds inside the book-title line count as one each.
//
// A TPaginaBiblica belongs to a BibliaTools and reads that object's verse list and book names;
// the columns hold the last page laid out until the next montarPagina. Not thread-safe.
#ifndef VELARIM_BIBLE_PAGINA_BIBLICA_H_
#define VELARIM_BIBLE_PAGINA_BIBLICA_H_

#include <array>
#include <string>
#include <vector>

#include "bible/canon.h"

namespace velarim {

class BibliaTools;

// Where the section headings of one verse stand in the column text: start and length of
// heading 1, 2 and 3 (the heading itself, without its line break); 0 and 0 for an empty one.
struct st_titulos {
  std::array<int, 3> inicio{};
  std::array<int, 3> tamanho{};
};

// One column of a laid-out page. Every counter, offset and list is cleared before a layout.
struct st_coluna {
  // A column holds at most 15 slots (11, or 15 on the page that ends Malachi).
  static constexpr int kMaxVersiculos = 20;
  static constexpr int kMaxCapitulos = 15;
  static constexpr int kMaxTitulos = 100;

  int livro = 0;     // book index of the last verse visited (placed or skipped)
  int capitulo = 0;  // chapter index of that verse
  std::array<int, kMaxVersiculos> inicioVersiculo{};  // start of each placed verse's line
  std::array<int, kMaxVersiculos> fimVersiculo{};     // just after its line break
  int numVersiculos = 0;
  std::array<int, kMaxCapitulos> inicioCapitulo{};  // start of each chapter-heading line
  int numCapitulos = 0;
  int inicioTituloLivro = 0;   // start of the book title; 0 when the column has none
  int tamanhoTituloLivro = 0;  // the title with its inner and final line feeds
  int numTitulos = 0;          // verses of this column that carry section headings
  std::array<st_titulos, kMaxTitulos> titulos{};
  std::vector<std::string> referencias;  // verse key ("livro capitulo versiculo") per verse
  std::vector<std::string> linhas;       // the lines of the column text

  // The column text: every line followed by CR LF.
  std::string texto() const;
};

struct st_pagina {
  std::array<st_coluna, 2> coluna;  // 0 left, 1 right
};

class TPaginaBiblica {
 public:
  static constexpr int kPaginas = velarim::kPaginas;
  static constexpr int kVersiculosPorPagina = velarim::kVersiculosPorPagina;
  static constexpr int kVersiculosPorColuna = velarim::kVersiculosPorColuna;
  static constexpr int kUltimaPaginaAT = velarim::kUltimaPaginaAT;
  static constexpr int kPrimeiraPaginaNT = velarim::kPrimeiraPaginaNT;

  // The layout reads the verse list and the book names of `tools`, which must outlive it.
  explicit TPaginaBiblica(const BibliaTools& tools);

  // Lays out page p into the two columns. Pages outside 0..1413 change nothing. When the list
  // holds fewer than (p + 1) * 22 verses the page starts 22 verses before the end of the list
  // (at its start for a list shorter than 22), and columns stop where the verses run out.
  void montarPagina(int p);

  // The page that shows the verse: -1 for a book outside 0..65; otherwise the position the
  // seek reaches (the verse itself when it exists) divided by 22, and 1051 instead of 1052 for
  // Malachi. A reference past the end of the list gives the page of the end of the list.
  int paginaDoVersiculo(int livro, int capitulo, int versiculo) const;

  // -1 for a book outside 0..65, otherwise paginaDoVersiculo(livro, 0, 0).
  int primeiraPaginaDoLivro(int livro) const;

  // The last page laid out; coluna(0) is the left column, any other index the right one.
  const st_pagina& pagina() const { return pagina_; }
  const st_coluna& coluna(int i) const { return pagina_.coluna[i == 0 ? 0 : 1]; }

 private:
  const BibliaTools& tools_;
  st_pagina pagina_;
};

}  // namespace velarim

#endif  // VELARIM_BIBLE_PAGINA_BIBLICA_H_

