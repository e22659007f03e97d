/*
 * Checks how a page of two columns is laid out from the verse list: the lines of each column, the
 * references of its verses, and the character offsets of titles, chapter headings and verses. A
 * page normally takes 22 consecutive positions starting at 22 times its number, 11 for each
 * column, and montarPagina fills both columns before they are read. The exceptions get generated
 * translations of their own: lists too short for the page, and the border between Malachi and
 * Matthew. The offsets are verified by cutting the column's joined text at them and comparing the
 * pieces.
 */
#include "bible/pagina_biblica.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "bible/biblia.h"
#include "support/temp_dir.h"
#include "traducao_ficticia.h"

namespace velarim {
namespace {

namespace fs = std::filesystem;
using teste::Referencia;
using teste::TraducaoFicticia;

// Indents the header of the right column; the left column's header has no indent.
const std::string kRecuo(18, ' ');
const std::string kCapitulo = "CAP\xCDTULO ";

std::string texto(int b, int c, int v) { return TraducaoFicticia::textoGerado(b, c, v); }
// The page puts two spaces between number and text.
std::string verso(int b, int c, int v) { return std::to_string(v + 1) + "  " + texto(b, c, v); }

// Every recorded offset points at the element it names in the column text (CR LF counted as
// two characters, the title's line feeds as one).
void verificarDeslocamentos(const st_coluna& c, const ListaVersiculos& lista) {
  const std::string t = c.texto();
  // References and verse offsets are parallel: entry k of each describes the same verse.
  ASSERT_EQ(static_cast<size_t>(c.numVersiculos), c.referencias.size());
  for (size_t k = 0; k < static_cast<size_t>(c.numVersiculos); ++k) {
    SCOPED_TRACE(c.referencias[k]);
    // A reference is the three indices counted from 0 and separated by spaces, so the printed
    // verse number is v + 1.
    int b = 0, cap = 0, v = 0;
    std::istringstream(c.referencias[k]) >> b >> cap >> v;
    const Versiculo verso = lista.buscarVersiculo(b, cap, v);
    // The end of a verse lies after its CR LF, so the range includes the line break and the next
    // line starts exactly there.
    EXPECT_EQ(std::to_string(v + 1) + "  " + verso.texto + "\r\n",
              t.substr(static_cast<size_t>(c.inicioVersiculo[k]),
                       static_cast<size_t>(c.fimVersiculo[k] - c.inicioVersiculo[k])));
  }
  for (size_t k = 0; k < static_cast<size_t>(c.numCapitulos); ++k) {
    // Nine characters are enough for either heading word with its spaces, and they stop before the
    // number.
    const std::string inicio = t.substr(static_cast<size_t>(c.inicioCapitulo[k]), 9);
    EXPECT_TRUE(inicio == kCapitulo || inicio == "  SALMO  ") << inicio;
  }
  // 0 means that the column has no title. A real title can never start there, because the running
  // header comes first.
  if (c.inicioTituloLivro > 0) {
    // The stored length covers the title and its own last line feed but not the CR LF after it;
    // the 2 adds that, so the piece must end in a line feed followed by CR LF.
    const std::string titulo = t.substr(static_cast<size_t>(c.inicioTituloLivro),
                                        static_cast<size_t>(c.tamanhoTituloLivro + 2));
    EXPECT_EQ("O LIVRO\nDE\n", titulo.substr(0, 11));
    EXPECT_EQ("\n\r\n", titulo.substr(titulo.size() - 3));
  }
}

class PaginaTest : public ::testing::Test {
 protected:
  // A test changes its fixture first and calls this once, before it uses pagina() or lista(),
  // since both go through biblia_.
  void carregar(const TraducaoFicticia& t) {
    teste::criarHome(tmp_.path());
    biblia_ = std::make_unique<Biblia>(tmp_.path());
    ASSERT_TRUE(biblia_->carregar(teste::instalarTraducao(tmp_.path(), t)));
  }
  TPaginaBiblica& pagina() { return biblia_->tools().paginaBiblica(); }
  // Returns a reference into the page, so a test finishes with one page's columns before it lays
  // out the next.
  const st_coluna& montar(int p, int coluna) {
    pagina().montarPagina(p);
    return pagina().coluna(coluna);
  }
  const ListaVersiculos& lista() const { return biblia_->versiculos(); }

  test::TempDir tmp_;
  std::unique_ptr<Biblia> biblia_;
};

TEST_F(PaginaTest, FirstPageOpensGenesis) {
  TraducaoFicticia t;
  // The middle heading is left empty to show that it takes no line and that its offset and length
  // stay 0.
  t.titulos[{0, 0, 2}] = {"Luz", "", "Primeiro dia"};
  carregar(t);
  pagina().montarPagina(0);
  const st_coluna& esq = pagina().coluna(0);

  std::vector<std::string> linhas = {"G\xCANESIS 1",  "O LIVRO\nDE\nG\xCANESIS\n",
                                     kCapitulo + "1", verso(0, 0, 0),
                                     verso(0, 0, 1),  "Luz",
                                     "Primeiro dia"};
  for (int v = 2; v < 11; ++v) linhas.push_back(verso(0, 0, v));
  EXPECT_EQ(linhas, esq.linhas);

  // "GÊNESIS 1" and its CR LF take 11 characters; the title's three line feeds count one each.
  EXPECT_EQ(11, esq.inicioTituloLivro);
  EXPECT_EQ(19, esq.tamanhoTituloLivro);
  ASSERT_EQ(1, esq.numCapitulos);
  // 11 + 19 + 2 = 32: the header line, the title and its CR LF. The chapter line has 10 characters
  // and its CR LF, so the first verse starts at 44.
  EXPECT_EQ(32, esq.inicioCapitulo[0]);
  EXPECT_EQ(44, esq.inicioVersiculo[0]);
  EXPECT_EQ(44 + static_cast<int>(verso(0, 0, 0).size()) + 2, esq.fimVersiculo[0]);
  EXPECT_EQ(esq.fimVersiculo[0], esq.inicioVersiculo[1]);

  // One entry covers all the headings of one verse. They stand between the end of verse 2 and the
  // start of verse 3: "Luz" with its CR LF takes 5 characters, "Primeiro dia" takes 14.
  ASSERT_EQ(1, esq.numTitulos);
  const int luz = esq.fimVersiculo[1];
  EXPECT_EQ((std::array<int, 3>{luz, 0, luz + 5}), esq.titulos[0].inicio);
  EXPECT_EQ((std::array<int, 3>{3, 0, 12}), esq.titulos[0].tamanho);
  EXPECT_EQ(luz + 5 + 14, esq.inicioVersiculo[2]);

  EXPECT_EQ(11, esq.numVersiculos);
  EXPECT_EQ("0 0 0", esq.referencias.front());
  EXPECT_EQ("0 0 10", esq.referencias.back());
  EXPECT_EQ(0, esq.livro);
  EXPECT_EQ(0, esq.capitulo);
  verificarDeslocamentos(esq, lista());

  // The right column: an indented header, Genesis 1:12 to 1:20, then chapter 2 begins.
  const st_coluna& dir = pagina().coluna(1);
  EXPECT_EQ(kRecuo + "G\xCANESIS 1", dir.linhas.front());
  EXPECT_EQ(0, dir.inicioTituloLivro);
  EXPECT_EQ(0, dir.tamanhoTituloLivro);
  ASSERT_EQ(1, dir.numCapitulos);
  EXPECT_EQ(kCapitulo + "2", dir.linhas[10]);
  EXPECT_EQ(11, dir.numVersiculos);
  EXPECT_EQ("0 1 1", dir.referencias.back());
  // The column's chapter is that of its last verse, while the header names the chapter it starts
  // in.
  EXPECT_EQ(1, dir.capitulo);
  EXPECT_EQ(0, dir.numTitulos);
  verificarDeslocamentos(dir, lista());
}

TEST_F(PaginaTest, MiddleOfAChapterHasOnlyTheRunningHeader) {
  carregar(TraducaoFicticia{});
  // Page 1 starts at position 22, and Genesis 1 takes the first 20, so the column opens at verse
  // index 2 of chapter 2.
  const st_coluna& c = montar(1, 0);  // Genesis 2:3 onwards
  EXPECT_EQ("G\xCANESIS 2", c.linhas[0]);
  EXPECT_EQ(verso(0, 1, 2), c.linhas[1]);
  EXPECT_EQ(0, c.numCapitulos);
  // The header and 11 verses, nothing else.
  EXPECT_EQ(12u, c.linhas.size());
  verificarDeslocamentos(c, lista());
}

TEST_F(PaginaTest, ANewBookGetsItsTitleBetweenTheBooks) {
  TraducaoFicticia t;  // Genesis has 20 + 23 + 26 = 69 verses: Exodus starts at position 69
  carregar(t);
  ASSERT_EQ(69, t.posicao({1, 0, 0}));
  const st_coluna& c = montar(3, 0);  // positions 66..76
  EXPECT_EQ("G\xCANESIS 3", c.linhas[0]);
  // Genesis 3 starts at position 43, so position 66 is its verse index 23 and the book ends on the
  // column's third verse line.
  EXPECT_EQ(verso(0, 2, 25), c.linhas[3]);
  EXPECT_EQ("O LIVRO\nDE\n\xCAXODO\n", c.linhas[4]);
  EXPECT_EQ(kCapitulo + "1", c.linhas[5]);
  EXPECT_EQ(verso(1, 0, 0), c.linhas[6]);
  EXPECT_EQ(c.inicioTituloLivro + c.tamanhoTituloLivro + 2, c.inicioCapitulo[0]);
  // The header still says Genesis, but the book recorded is that of the last verse, Exodus.
  EXPECT_EQ(1, c.livro);
  verificarDeslocamentos(c, lista());
}

TEST_F(PaginaTest, PsalmsChapterHeadingsHaveTwoSpacesAroundTheWord) {
  carregar(TraducaoFicticia{});
  // The page is looked up and not written as a number, so the test does not depend on the lengths
  // of the books before Psalms.
  const int p = pagina().paginaDoVersiculo(18, 1, 0);
  pagina().montarPagina(p);
  bool achou = false;
  for (const st_coluna* c : {&pagina().coluna(0), &pagina().coluna(1)}) {
    for (const std::string& l : c->linhas) achou = achou || l == "  SALMO  2";
    verificarDeslocamentos(*c, lista());
  }
  EXPECT_TRUE(achou);
}

TEST_F(PaginaTest, LastPagesWhenTheListIsShort) {
  TraducaoFicticia t;
  // Removes the list's last verse. Page 299 starts at position 299 * 22 = 6578, and the last
  // position is 6598.
  t.lacunas.insert({65, 4, 24});  // 6599 verses: page 299 holds the last 21
  carregar(t);
  ASSERT_EQ(6599, lista().quantidade());

  pagina().montarPagina(299);
  EXPECT_EQ(11, pagina().coluna(0).numVersiculos);
  EXPECT_EQ(10, pagina().coluna(1).numVersiculos);  // the verses ran out
  EXPECT_EQ("65 4 23", pagina().coluna(1).referencias.back());

  // Pages past the verses show the last 22.
  for (int p : {300, 1413}) {
    SCOPED_TRACE(p);
    pagina().montarPagina(p);
    EXPECT_EQ("65 4 2", pagina().coluna(0).referencias.front());  // position 6577
    EXPECT_EQ("65 4 23", pagina().coluna(1).referencias.back());
    EXPECT_EQ(11, pagina().coluna(1).numVersiculos);
  }

  // Outside 0..1413 nothing changes.
  const std::vector<std::string> antes = pagina().coluna(0).linhas;
  pagina().montarPagina(1414);
  pagina().montarPagina(-1);
  EXPECT_EQ(antes, pagina().coluna(0).linhas);
  EXPECT_EQ(11, pagina().coluna(1).numVersiculos);
}

TEST_F(PaginaTest, ListShorterThanOnePage) {
  TraducaoFicticia t;
  for (auto& capitulos : t.versiculos) capitulos.clear();
  t.versiculos[0] = {5};
  t.versiculos[18] = {3};  // 8 verses: linhasTotais keeps the file at 5000 lines
  t.linhasTotais = 5000;
  carregar(t);
  // Page 7 would start at position 154, far past the 8 verses. Stepping back 22 from the end would
  // go below 0, so the page shows the list from its start, the same as page 0.
  for (int p : {0, 7}) {
    pagina().montarPagina(p);
    EXPECT_EQ(8, pagina().coluna(0).numVersiculos);
    EXPECT_EQ("18 0 2", pagina().coluna(0).referencias.back());
    EXPECT_TRUE(pagina().coluna(1).linhas.empty());  // never started: no header
    EXPECT_EQ(0, pagina().coluna(1).numVersiculos);
  }
  EXPECT_EQ(0, pagina().paginaDoVersiculo(18, 0, 2));
}

// The common versification's shape: Malachi ends at position 23144, Matthew starts at 23145.
TEST_F(PaginaTest, MalachiAndMatthewStayApart) {
  carregar(TraducaoFicticia::comoKjv());
  ASSERT_EQ(31102, lista().quantidade());
  ASSERT_EQ(23145, biblia_->primeiroVersiculoNT());

  // Page 1051: the left column stays at 11 slots (Malachi 3, chapter index 2)...
  pagina().montarPagina(1051);
  const st_coluna& esq = pagina().coluna(0);
  EXPECT_EQ(11, esq.numVersiculos);
  EXPECT_EQ("MALAQUIAS 3", esq.linhas.front());
  // ...the right one grows to 15 at chapter index 3, ends Malachi and skips Matthew 1:1-3.
  const st_coluna& dir = pagina().coluna(1);
  // The header is taken from the column's first verse, position 23133, which still belongs to
  // chapter index 2. Six verses of that chapter and six of the next make the 12.
  EXPECT_EQ(kRecuo + "MALAQUIAS 3", dir.linhas.front());
  EXPECT_EQ(12, dir.numVersiculos);
  EXPECT_EQ("38 2 12", dir.referencias.front());
  EXPECT_EQ("38 3 5", dir.referencias.back());
  EXPECT_EQ(verso(38, 3, 5), dir.linhas.back());
  EXPECT_EQ(0, dir.inicioTituloLivro);  // no Matthew title
  EXPECT_EQ(39, dir.livro);             // the last verse visited was a skipped one
  verificarDeslocamentos(dir, lista());

  // Page 1052 starts at Malachi's last verse, skips it and opens Matthew in 21 slots.
  pagina().montarPagina(1052);
  const st_coluna& mt = pagina().coluna(0);
  std::vector<std::string> inicio = {"MATEUS 1", "O LIVRO\nDE\nMATEUS\n", kCapitulo + "1",
                                     verso(39, 0, 0)};
  EXPECT_EQ(inicio, std::vector<std::string>(mt.linhas.begin(), mt.linhas.begin() + 4));
  EXPECT_EQ(10, mt.numVersiculos);
  EXPECT_EQ("39 0 9", mt.referencias.back());
  EXPECT_EQ(kRecuo + "MATEUS 1", pagina().coluna(1).linhas.front());
  EXPECT_EQ(11, pagina().coluna(1).numVersiculos);
  EXPECT_EQ("39 0 20", pagina().coluna(1).referencias.back());
  verificarDeslocamentos(mt, lista());

  EXPECT_EQ(1051, pagina().paginaDoVersiculo(38, 3, 5));  // position 23144 is on 1052
  // Chapter index 3 starts at position 23139, which is on page 1051 by plain division. Only the
  // book's last verse needs the special case.
  EXPECT_EQ(1051, pagina().paginaDoVersiculo(38, 3, 0));
  EXPECT_EQ(1052, pagina().paginaDoVersiculo(39, 0, 0));
  EXPECT_EQ(1049, pagina().primeiraPaginaDoLivro(38));
  EXPECT_EQ(1052, pagina().primeiraPaginaDoLivro(39));
  EXPECT_EQ(0, pagina().primeiraPaginaDoLivro(0));
  for (int livro : {-1, 66}) {
    // A book outside 0 to 65 has no page and gives -1, so a caller has to test for it before
    // laying out a page.
    EXPECT_EQ(-1, pagina().paginaDoVersiculo(livro, 0, 0));
    EXPECT_EQ(-1, pagina().primeiraPaginaDoLivro(livro));
  }

  // The last page: 16 verses, the right column ends where the list ends.
  pagina().montarPagina(1413);
  EXPECT_EQ(11, pagina().coluna(0).numVersiculos);
  EXPECT_EQ(5, pagina().coluna(1).numVersiculos);
  // A chapter that does not exist in the last book sends the seek to the end of the list, and the
  // answer is the last page, not -1.
  EXPECT_EQ(pagina().paginaDoVersiculo(65, 99, 99), 1413);
}

TEST_F(PaginaTest, ManyShortChaptersInOneColumn) {
  // One-verse chapters put a chapter heading before every verse of a column.
  TraducaoFicticia t;
  // Thirty chapters cover positions 0 to 29. The right column of page 0 takes 11 to 21 and so
  // needs 11 chapter offsets, one for each verse slot.
  t.versiculos[0] = std::vector<int>(30, 1);
  carregar(t);
  const st_coluna& c = montar(0, 1);
  EXPECT_EQ(11, c.numCapitulos);
  EXPECT_EQ(11, c.numVersiculos);
  verificarDeslocamentos(c, lista());
}

}  // namespace
}  // namespace velarim
