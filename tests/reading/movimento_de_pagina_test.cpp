// The move rules of the reading view (virarPagina) on their own, over the page layout of a
// generated translation shaped like the common versification.
#include "reading/movimento_de_pagina.h"

#include <gtest/gtest.h>

#include <memory>

#include "bible/biblia.h"
#include "bible/pagina_biblica.h"
#include "support/temp_dir.h"
#include "traducao_ficticia.h"

namespace velarim {
namespace {

// The Bible is loaded once and shared by the tests, which move only their own copies of the book
// and page.
class MovimentoDePaginaTest : public ::testing::Test {
 protected:
  // The home is created before the Biblia is built on it, and the translation is installed before
  // carregar is given its directory.
  static void SetUpTestSuite() {
    dir_ = new test::TempDir;
    traducao_ = new teste::TraducaoFicticia(teste::TraducaoFicticia::comoKjv());
    teste::criarHome(dir_->path());
    biblia_ = new Biblia(dir_->path());
    ASSERT_TRUE(biblia_->carregar(teste::instalarTraducao(dir_->path(), *traducao_)).ok);
  }
  // Reverse order of creation, so the Bible is gone before the directory it was loaded from.
  static void TearDownTestSuite() {
    delete biblia_;
    delete traducao_;
    delete dir_;
  }

  // Goes through biblia_, so it can be called only once SetUpTestSuite has made the Bible.
  static const TPaginaBiblica& layout() { return biblia_->tools().paginaBiblica(); }
  static int primeira(int livro) { return layout().primeiraPaginaDoLivro(livro); }

  // Moves from (livro, pagina); the result code and the new position.
  struct Movimento {
    // 0 when the move was accepted, even if it changes nothing; -1 for a refused code or key.
    int resultado;
    int livro;
    int pagina;
  };
  // virarPagina changes livro and pagina in place; they are this function's own copies, read back
  // after the call. mover(0, 3, 1) gives {0, 0, 4}. The generator is seeded afresh here, so each
  // call starts from the same random state.
  static Movimento mover(int livro, int pagina, int modo, std::string_view chave = {}) {
    std::mt19937 gerador(7);
    const int r = virarPagina(livro, pagina, modo, chave, layout(), biblia_->versiculos(), gerador);
    return {r, livro, pagina};
  }

  static test::TempDir* dir_;
  static teste::TraducaoFicticia* traducao_;
  static Biblia* biblia_;
};

test::TempDir* MovimentoDePaginaTest::dir_ = nullptr;
teste::TraducaoFicticia* MovimentoDePaginaTest::traducao_ = nullptr;
Biblia* MovimentoDePaginaTest::biblia_ = nullptr;

// Each row is a start, a code with its key, and the place expected afterwards. The title pages are
// the least obvious: from the NT title page, code -1 gives the last page of Malachi, while code 3
// gives its first page.
TEST_F(MovimentoDePaginaTest, CadaCodigoLevaAoSeuLugar) {
  const int salmos = primeira(kLivroDosSalmos);
  static const struct {
    const char* caso;
    int livro, pagina, modo;
    const char* chave;
    int livroDepois, paginaDepois;  // -9: the first page of livroDepois
  } kCasos[] = {
      {"0 changes nothing", 7, 300, 0, "", 7, 300},
      {"-2 is page 0, the book stays", 7, 300, -2, "", 7, 0},
      {"next page keeps the book", 0, 3, 1, "", 0, 4},
      {"next page on the last page stays", kUltimoLivro, kUltimaPagina, 1, "", kUltimoLivro,
       kUltimaPagina},
      {"next page from the index: Genesis", -1, kPaginaDoIndice, 1, "", 0, 0},
      {"next page from the OT title page", kLivroTituloAT, 0, 1, "", 0, 0},
      {"next page from the NT title page", kLivroTituloNT, kUltimaPaginaAT, 1, "", kPrimeiroLivroNT,
       kPrimeiraPaginaNT},
      {"next page on a front page", -1, 1, 1, "", -1, 2},
      {"previous page", 3, 90, -1, "", 3, 89},
      {"previous page from page 0 of a book: the index", 5, 0, -1, "", -1, kPaginaDoIndice},
      {"previous page from front page 0 stays", -1, 0, -1, "", -1, 0},
      {"previous page from the NT title page: Malachi", kLivroTituloNT, kPrimeiraPaginaNT, -1, "",
       kUltimoLivroAT, kUltimaPaginaAT},
      {"previous page from the OT title page: the index", kLivroTituloAT, 0, -1, "", -1,
       kPaginaDoIndice},
      {"next book", 17, 500, 2, "", kLivroDosSalmos, -9},
      {"next book from Revelation: the last page", kUltimoLivro, 1400, 2, "", kUltimoLivro,
       kUltimaPagina},
      {"next book from the NT title page", kLivroTituloNT, 0, 2, "", kPrimeiroLivroNT,
       kPrimeiraPaginaNT},
      {"next book from the OT title page", kLivroTituloAT, 0, 2, "", 0, 0},
      {"previous book", 19, 600, 3, "", kLivroDosSalmos, -9},
      {"previous book from Genesis: its first page", 0, 20, 3, "", 0, 0},
      {"previous book from the NT title page: Malachi", kLivroTituloNT, 0, 3, "", kUltimoLivroAT,
       -9},
      {"5 and 6: no bookmark, nothing moves", 7, 300, 5, "", 7, 300},
      {"7 is the index", 7, 300, 7, "", -1, kPaginaDoIndice},
      {"8 goes to the verse", -1, 1, 8, "18 0 0", kLivroDosSalmos, -9},
      {"a page above the last is brought down first", 20, 5000, 0, "", 20, kUltimaPagina},
  };
  for (const auto& c : kCasos) {
    SCOPED_TRACE(c.caso);
    const Movimento m = mover(c.livro, c.pagina, c.modo, c.chave);
    // Staying put counts as success: the next page from the last page gives 0, not -1.
    EXPECT_EQ(0, m.resultado);
    EXPECT_EQ(c.livroDepois, m.livro);
    // For the row {17, 500, 2} the page expected is the first page of Psalms, taken from the
    // loaded layout instead of being written in the table.
    EXPECT_EQ(c.paginaDepois == -9 ? primeira(c.livroDepois) : c.paginaDepois, m.pagina);
  }
  // Read again after all the moves, which must leave the shared layout as it was.
  EXPECT_EQ(salmos, primeira(kLivroDosSalmos));
}

// Codes 9 and -3 lie just outside the range -2 to 8. A key for code 8 needs exactly three numbers
// with single spaces between them, so the double space in the last row is refused, as are books 66
// and -1.
TEST_F(MovimentoDePaginaTest, CodigosEChavesRecusadosNaoMovem) {
  for (const auto& [modo, chave] :
       std::initializer_list<std::pair<int, const char*>>{{9, ""},
                                                          {-3, ""},
                                                          {8, ""},
                                                          {8, "1 2"},
                                                          {8, "1 2 3 4"},
                                                          {8, "x 1 1"},
                                                          {8, "66 0 0"},
                                                          {8, "-1 0 0"},
                                                          {8, "1  2 3"}}) {
    SCOPED_TRACE(std::to_string(modo) + " '" + chave + "'");
    const Movimento m = mover(4, 120, modo, chave);
    // Book and page are both checked, so a refusal that had already changed one of them would
    // show.
    EXPECT_EQ(-1, m.resultado);
    EXPECT_EQ(4, m.livro);
    EXPECT_EQ(120, m.pagina);
  }
}

TEST_F(MovimentoDePaginaTest, PaginaAleatoriaEhUmaPaginaComOLivroDoSeuPrimeiroVersiculo) {
  // One generator serves all 200 draws; mover would seed it again each time and repeat the same
  // page. The fixed seed makes a failure repeatable.
  std::mt19937 gerador(12345);
  for (int i = 0; i < 200; ++i) {
    // No verse has book -1, so a draw that set only the page would fail the last check.
    int livro = -1;
    int pagina = 1;
    ASSERT_EQ(0, virarPagina(livro, pagina, 4, {}, layout(), biblia_->versiculos(), gerador));
    // These bounds stop the test before a page out of range is turned into a verse position below.
    ASSERT_GE(pagina, 1);
    ASSERT_LE(pagina, kUltimaPagina);
    // Page p starts at verse position p * kVersiculosPorPagina, counted from 0, and the book must
    // be that verse's, even if another book begins further down the page.
    EXPECT_EQ(biblia_->versiculos().versiculoNaPosicao(pagina * kVersiculosPorPagina).livro, livro);
  }
}

}  // namespace
}  // namespace velarim
