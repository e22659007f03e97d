// BibliaTools: the book names of the interface language, the text that names a verse, the
// passage builders and the page layout of the loaded translation.
//
// The three book lists are read once, at construction, from livros.bbl of the interface
// language current in the program's home:
//   <home>/dados/linguagens/<line 0 of dados/linguagens/diretorio_linguagem_atual.bbl>/livros.bbl
// one line per book in canonical order, "title;name;third;", where every "*" of the title
// stands for a line break. A missing file gives empty lists (every name reads "0"); a line
// with fewer fields than three gives empty texts for the missing ones.
//
// The tools read the verse list of the Biblia they belong to (the same list the reading view
// reads, never a copy of it); the passage builders and the page layout read it by position.
// Builders that check their arguments return the error texts of textos_de_erro.h; the others trust
// them (callers pick books, chapters and verses from lists of existing ones) but never read past
// the list.
//
// Owned by a Biblia; not copyable (the page layout refers into it). Not thread-safe.
#ifndef VELARIM_BIBLE_BIBLIA_TOOLS_H_
#define VELARIM_BIBLE_BIBLIA_TOOLS_H_

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "bible/lista_versiculos.h"
#include "bible/pagina_biblica.h"

namespace velarim {

class BibliaTools {
 public:
  // Reads the book names of the interface language current in `home` (the directory that
  // holds dados/).
  explicit BibliaTools(std::filesystem::path home);
  BibliaTools(const BibliaTools&) = delete;
  BibliaTools& operator=(const BibliaTools&) = delete;

  // livros.bbl of the interface language current in `home` (the file need not exist).
  static std::filesystem::path arquivoDeLivros(const std::filesystem::path& home);

  // Field 1 (the name), field 0 (the title, "*" turned into line feeds) and field 2 of every
  // line of livros.bbl.
  const std::vector<std::string>& nomesLivros() const { return nomesLivros_; }
  const std::vector<std::string>& titulosLivros() const { return titulosLivros_; }
  const std::vector<std::string>& terceiroCampoLivros() const { return terceiroCampoLivros_; }

  // The name / title of the book; "0" when the list is empty or livro is outside it.
  std::string nomeDoLivro(int livro) const;
  std::string tituloDoLivro(int livro) const;

  // Clears destino and fills it with the book names read now from livros.bbl of the current
  // interface language: filtro "AT" (any letter case) the lines 0..38, "NT" the lines 39..65,
  // anything else (the program passes "TUDO") every line. Lines the file lacks are left out.
  void preencherLivros(std::vector<std::string>& destino, std::string_view filtro) const;

  // The text users see for a verse key ("livro capitulo versiculo", 0-based): the book name, a
  // space, chapter + 1, ":", verse + 1. "REFERÊNCIA DESCONHECIDA" when the key does not split
  // into three parts at spaces, "#ERRO StrToInt?" when a part is not a decimal integer
  // (an optional sign and digits, within the range of int).
  std::string textoDaReferencia(std::string_view chave) const;

  // Passage texts, all indices 0-based; "number" is the verse index + 1. Plain chapter headings
  // are "SALMO n\n" for Psalms (book 18) and "CAPÍTULO n\n" otherwise.

  // The chapter's heading, then "number text\n" for each verse of the chapter. Error texts for
  // a book outside 0..65 and for a chapter the book does not have (an index below 0 included);
  // only the heading when the chapter has no verse.
  std::string textoDoCapitulo(int livro, int capitulo) const;

  // From verse `de` of the chapter on, "numbertext\n" (no separator) per verse, while the next
  // verse's index is at most `ate`. No heading, no checks.
  std::string textoDoTrecho(int livro, int capitulo, int de, int ate) const;

  // `quantidade` verses from the first verse of the book whose index is `de` or more, each
  // "number text\n", the chapter heading before every verse index 0. No checks.
  std::string textoDeVersiculos(int livro, int de, int quantidade) const;

  // The verses from capDe:versDe to capAte:versAte of one book, each "number text\n", the
  // chapter heading before every verse index 0: the rest of chapter capDe and the chapters
  // after it up to capAte, then chapter capAte up to versAte; within one chapter the verses
  // versDe to versAte. Error texts for a book outside 0..65, then a missing chapter capDe /
  // capAte, then a missing verse versDe / versAte (an index below 0 is missing as one past the
  // end is); empty when the start verse is not in the book.
  std::string textoEntreCapitulos(int livro, int capDe, int versDe, int capAte, int versAte) const;

  // HTML: `quantidade` verses from position (first verse of the book + deslocamento), each
  // "<dd><b>number</b> text<br>\n", the heading "<hr color=\"black\"><h4>SALMO n</h4>\n" or
  // "...<h4>CAPÍTULO n</h4>\n" before every verse index 0. No checks.
  std::string htmlDeVersiculos(int livro, int deslocamento, int quantidade) const;

  // HTML: the verses from capDe:versDe to capAte:versAte inclusive, each
  // "<br><dd><b>number</b> text", the heading (with "<br>\n" after "</h4>" outside Psalms)
  // before every verse index 0. No checks.
  //
  // In both HTML builders the verse text is escaped (&, < and > as entities), so a
  // translation's text can never become markup.
  std::string htmlDoTrecho(int livro, int capDe, int versDe, int capAte, int versAte) const;

  // The verse list the tools read: the one given, or an empty list when none is.
  const ListaVersiculos& versiculos() const { return *versiculos_; }
  // The tools read `lista` (not owned, must outlive them; null for none) from now on.
  void definirVersiculos(const ListaVersiculos* lista);

  // The page layout over the tools' verse list.
  TPaginaBiblica& paginaBiblica() { return pagina_; }
  const TPaginaBiblica& paginaBiblica() const { return pagina_; }

 private:
  std::filesystem::path home_;
  std::vector<std::string> nomesLivros_;
  std::vector<std::string> titulosLivros_;
  std::vector<std::string> terceiroCampoLivros_;
  const ListaVersiculos* versiculos_;
  TPaginaBiblica pagina_;
};

}  // namespace velarim

#endif  // VELARIM_BIBLE_BIBLIA_TOOLS_H_
