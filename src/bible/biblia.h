// Biblia: one loaded translation — its three information lines, its verses with their section
// headings, the BibliaTools (book names, passage texts, page layout) and the search index.
//
// A translation is a directory holding bible.bbl (required) and titulos.bbl (optional):
//
//   bible.bbl    line 0 "[INFO]" (compared after trimming blanks and control characters;
//                letter case counts), lines 1-3 the information lines, free lines, a line
//                "[TEXT]", one line that is never read, then one verse line per verse in
//                canonical order. The whole file has at least 5000 lines.
//   verse line   "P BB CCC VVV text": prefix digit, book, chapter and verse indices (0-based,
//                zero-padded), separators not inspected; the text is trimmed.
//   titulos.bbl  line 0 skipped; then "P BB CCC VVV h1;h2;h3": the three headings of every
//                verse with that key, each trimmed, "@" for an empty one.
//
// Lines end in CR LF or LF. A file outside this format is invalid: fewer than 5000 lines, a
// line 0 other than "[INFO]", no "[TEXT]" after line 3, a verse line shorter than 13
// characters or with a non-digit in a number field, more than 31200 verse lines. A heading
// line that has no valid key or fewer than two ";" is ignored (the file is optional and only
// decorates verses).
//
// A file that ends without a line break was cut while it was written or copied: its last line
// is kept when it is still a verse line (its text may be short) and dropped when it is not.
// Such a file, and one that leaves a book of the canon without a verse, loads with what it
// has; integridade() tells what is missing, for the windows and the command line to tell.
//
// A Biblia is owned by the program and shared by the windows that read it, loaded once and
// read-only afterwards (another translation is a new Biblia); it is neither
// copyable nor movable (its parts refer to each other). Not thread-safe while loading; after
// that every const member may be used from any thread.
#ifndef VELARIM_BIBLE_BIBLIA_H_
#define VELARIM_BIBLE_BIBLIA_H_

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "bible/biblia_tools.h"
#include "bible/lista_versiculos.h"
#include "bible/pesquisa.h"

namespace velarim {

// The outcome of a load: ok, or the message (Windows-1252) the program shows before it ends.
struct ResultadoCarga {
  bool ok = true;
  std::string mensagem;
  explicit operator bool() const { return ok; }
};

// What a load found about the completeness of a translation it could read.
struct IntegridadeDaTraducao {
  std::filesystem::path arquivo;    // the translation's bible.bbl
  int versiculos = 0;               // the verses loaded
  int livrosAusentes = 0;           // books of the canon (0..65) without any verse
  bool ultimaLinhaCortada = false;  // the file ends inside its last line (no line break)

  // True when the translation is cut short: a book has no verse or the last line is cut.
  bool incompleta() const { return livrosAusentes > 0 || ultimaLinhaCortada; }
};

class Biblia {
 public:
  // The book names come from the interface language current in `home` (the directory that
  // holds dados/). Nothing is loaded yet: the verse list is empty.
  explicit Biblia(const std::filesystem::path& home);
  Biblia(const Biblia&) = delete;
  Biblia& operator=(const Biblia&) = delete;

  // The current translation's directory: home/dados/bbl/<line 0>/<line 1> of
  // dados/bbl/diretorio_idioma_atual.bbl. When either line is missing or not a plain folder
  // name (nomeDePastaSimples), home/dados/bbl itself, which holds no translation.
  static std::filesystem::path diretorioDaTraducaoAtual(const std::filesystem::path& home);

  // Whether `nome` names a folder inside another one: not empty, not "." or "..", without "/"
  // (so no absolute path either) and without NUL.
  static bool nomeDePastaSimples(std::string_view nome);

  // Loads the translation in `diretorio`. On failure the Biblia is left empty and the result
  // carries the message:
  //   "Arquivo Bíblico não encontrado [<path>]\n\nQORVI irá finalizar" when bible.bbl is not
  //   a file, "Arquivo Bíblico inválido [<path>]\n\nQORVI irá finalizar" when it cannot be
  //   read or is outside the format; <path> is the full path of bible.bbl. It neither shows
  //   the message nor ends the program: the caller does.
  ResultadoCarga carregar(const std::filesystem::path& diretorio);

  // What the last successful load found (empty facts before one).
  const IntegridadeDaTraducao& integridade() const { return integridade_; }

  // Reads the translation in `diretorio` as carregar does, without keeping it, and tells how
  // complete it is; nothing when carregar would fail on it.
  static std::optional<IntegridadeDaTraducao> examinar(const std::filesystem::path& diretorio);

  // Lines 1, 2 and 3 of bible.bbl, as written.
  const std::string& info1() const { return info1_; }
  const std::string& info2() const { return info2_; }
  const std::string& info3() const { return info3_; }

  const ListaVersiculos& versiculos() const { return lista_; }
  BibliaTools& tools() { return tools_; }
  const BibliaTools& tools() const { return tools_; }
  const IndicePesquisa& pesquisa() const { return *pesquisa_; }

  // Extent queries; each returns -1 for a book outside 0..65. The number of chapters of the
  // book (1 + its highest chapter index, 1 when it has no verse), of verses of the chapter
  // (likewise), the position of the first verse whose book index is b or more (the count of
  // verses when there is none), and the number of consecutive verses of the book from there
  // (0 when the book is missing).
  int capitulosDoLivro(int b) const;
  int versiculosDoCapitulo(int b, int c) const;
  int primeiroVersiculoDoLivro(int b) const;
  int versiculosDoLivro(int b) const;

  // The position of the first verse whose book index is 39 (Matthew) or more.
  int primeiroVersiculoNT() const;

 private:
  ResultadoCarga carregarArquivos(const std::filesystem::path& diretorio);

  BibliaTools tools_;  // first: the verse list refers to its book names
  std::string info1_;
  std::string info2_;
  std::string info3_;
  ListaVersiculos lista_;
  IntegridadeDaTraducao integridade_;
  std::unique_ptr<IndicePesquisa> pesquisa_;  // refers to lista_
};

}  // namespace velarim

#endif  // VELARIM_BIBLE_BIBLIA_H_
