// Test fixtures of the Bible engine: a generated 66-book translation written into a
// directory, and a program home with the interface language's book names.
//
// The translation is small by default (3 to 5 chapters of 20 to 30 verses per book, 6600
// verses) and plain (no headings, no gaps); a test changes the public fields before gravar()
// to plant texts, headings, gaps, duplicated lines or a fault. comoKjv() gives the shape of the
// common versification (31102 verses, 23145 in the Old Testament, Malachi 14/17/18/6 verses)
// for the rules of the pages that keep Malachi and Matthew apart.
//
// All texts are Windows-1252. Files are written with CR LF unless crlf is false.
#ifndef VELARIM_TESTS_BIBLE_TRADUCAO_FICTICIA_H_
#define VELARIM_TESTS_BIBLE_TRADUCAO_FICTICIA_H_

#include <compare>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace velarim::teste {

namespace fs = std::filesystem;

// A verse reference: 0-based book, chapter and verse indices.
struct Referencia {
  int livro = 0;
  int capitulo = 0;
  int versiculo = 0;
  auto operator<=>(const Referencia&) const = default;
};

// The headings of one line of titulos.bbl. An empty heading is written as "@". prefixo -1
// writes the prefix of the verse (so the line matches it); another digit writes that digit.
struct TitulosFicticios {
  std::string titulo1;
  std::string titulo2;
  std::string titulo3;
  int prefixo = -1;
};

// A fault planted in bible.bbl.
enum class Defeito {
  kNenhum,
  kInfoMinusculo,   // line 0 reads "[info]"
  kInfoComEspacos,  // line 0 reads "  [INFO]\t " (still valid)
  kSemText,         // no "[TEXT]" line
  kLinhaCurta,      // the third verse line is cut to 12 characters
  kNumeroInvalido,  // the third verse line has a letter in its chapter field
};

class TraducaoFicticia {
 public:
  // The default small translation described above.
  TraducaoFicticia();

  // The common versification's shape: 31102 verses, the Old Testament ending at position
  // 23144 with Malachi (book 38) of 14, 17, 18 and 6 verses; Matthew starts at 23145.
  static TraducaoFicticia comoKjv();

  // The generated text of a verse: "Texto do livro B, capitulo C, versiculo V." (0-based).
  static std::string textoGerado(int livro, int capitulo, int versiculo);

  // versiculos[b][c]: the number of verses of chapter c of book b (66 books).
  std::vector<std::vector<int>> versiculos;
  // Texts that replace the generated text of a verse (written after a space, as read).
  std::map<Referencia, std::string> textos;
  // Lines of titulos.bbl, in key order; titulos.bbl is written only when this is not empty.
  std::map<Referencia, TitulosFicticios> titulos;
  // Verses left out of the file (gaps inside a chapter).
  std::set<Referencia> lacunas;
  // Verses whose line is written twice in a row.
  std::set<Referencia> duplicados;
  // The prefix digit of every verse line.
  int prefixo = 1;
  std::string info1 = "Biblia Ficticia";
  std::string info2 = "BF";
  std::string info3 = "Traducao gerada para os testes";
  // The line right after "[TEXT]", which the loader skips.
  std::string linhaAposText = "1 00 000 000 esta linha nunca e um versiculo";
  // When above 0, free lines are added before "[TEXT]" so that bible.bbl has exactly this
  // many lines (it must be at least the number the file needs without padding).
  int linhasTotais = 0;
  bool crlf = true;
  Defeito defeito = Defeito::kNenhum;

  // The text of a verse as the file holds it (a planted text or the generated one).
  std::string texto(const Referencia& r) const;

  // The references of the verse lines, in file order (gaps left out, duplicates twice).
  std::vector<Referencia> referencias() const;

  // Number of verse lines.
  int quantidade() const { return static_cast<int>(referencias().size()); }

  // The first file position (0-based, among the verse lines) of the verse; -1 when absent.
  int posicao(const Referencia& r) const;

  // The contents of bible.bbl and of titulos.bbl.
  std::string conteudoBible() const;
  std::string conteudoTitulos() const;

  // Creates the directory and writes bible.bbl, and titulos.bbl when there are headings.
  void gravar(const fs::path& diretorio) const;
};

// The book names of the fictitious interface language, Windows-1252 ("G\xEAnesis",
// "Salmos", "Malaquias", "Mateus", ...), and the title field of livros.bbl for each book:
// "O LIVRO*DE*" + the name in upper case for every book, so every title has three lines.
std::string nomeLivroFicticio(int livro);
std::string campoTituloFicticio(int livro);
// The title as the book-name readers give it: campoTituloFicticio with "*" as line feeds.
std::string tituloLivroFicticio(int livro);
// The third field: "T" + the book index.
std::string terceiroCampoFicticio(int livro);

// Writes a program home: dados/linguagens/diretorio_linguagem_atual.bbl naming `idioma`, and
// dados/linguagens/<idioma>/livros.bbl with the 66 lines "TITLE;Name;third;" above.
void criarHome(const fs::path& home, const std::string& idioma = "portugues");

// Writes the translation into home/dados/bbl/<idioma>/<versao> and makes it the current one
// (dados/bbl/diretorio_idioma_atual.bbl). Returns the translation directory.
fs::path instalarTraducao(const fs::path& home, const TraducaoFicticia& traducao,
                          const std::string& idioma = "portugues",
                          const std::string& versao = "BF");

}  // namespace velarim::teste

#endif  // VELARIM_TESTS_BIBLE_TRADUCAO_FICTICIA_H_
