// The page layout on the real KJV of the test home: the common versification that the page
// constants were made for (31102 verses, Malachi ending at position 23144).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "bible/biblia.h"
#include "bible/pagina_biblica.h"
#include "util/text.h"

namespace velarim {
namespace {

namespace fs = std::filesystem;

// Loads the translation once and shares it among all the tests of the suite. They share one page
// as well, so each test calls montarPagina before it reads a column.
class PaginaKjvTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const fs::path home = VELARIM_TEST_HOME;
    const fs::path kjv = home / "dados" / "bbl" / "english" / "KJV";
    // Without the KJV in the home biblia_ stays null, which SetUp turns into a skip.
    if (!fs::exists(kjv / "bible.bbl")) return;
    biblia_ = new Biblia(home);
    // The result is kept and not checked here, so that SetUp can fail each test with the loader's
    // message.
    resultado_ = biblia_->carregar(kjv);
  }
  static void TearDownTestSuite() {
    delete biblia_;
    biblia_ = nullptr;
  }
  void SetUp() override {
    if (biblia_ == nullptr) GTEST_SKIP() << "the test home has no KJV";
    ASSERT_TRUE(resultado_) << resultado_.mensagem;
  }

  TPaginaBiblica& pagina() { return biblia_->tools().paginaBiblica(); }
  const BibliaTools& tools() { return biblia_->tools(); }
  // The running header: the book's name in capitals and the chapter counted from 1.
  std::string cabecalho(int livro, int capitulo) {
    return toUpper(tools().nomeDoLivro(livro)) + " " + std::to_string(capitulo + 1);
  }

  static Biblia* biblia_;
  static ResultadoCarga resultado_;
};

Biblia* PaginaKjvTest::biblia_ = nullptr;
ResultadoCarga PaginaKjvTest::resultado_;

TEST_F(PaginaKjvTest, TheCommonVersification) {
  EXPECT_EQ(31102, biblia_->versiculos().quantidade());
  EXPECT_EQ(23145, biblia_->primeiroVersiculoNT());
  EXPECT_EQ(4, biblia_->capitulosDoLivro(38));
  EXPECT_EQ(6, biblia_->versiculosDoCapitulo(38, 3));
}

// A column normally holds 11 verses. Only the left one carries the book title; the right one
// starts with the header, indented by 18 spaces.
TEST_F(PaginaKjvTest, FirstPage) {
  pagina().montarPagina(0);
  const st_coluna& c = pagina().coluna(0);
  ASSERT_GE(c.linhas.size(), 4u);
  EXPECT_EQ(cabecalho(0, 0), c.linhas[0]);
  EXPECT_EQ(tools().tituloDoLivro(0) + "\n", c.linhas[1]);
  EXPECT_EQ("CAP\xCDTULO 1", c.linhas[2]);
  EXPECT_EQ("1  In the beginning God created the heaven and the earth.", c.linhas[3]);
  EXPECT_EQ(11, c.numVersiculos);
  EXPECT_EQ(std::string(18, ' ') + cabecalho(0, 0), pagina().coluna(1).linhas[0]);
}

TEST_F(PaginaKjvTest, Page1051EndsMalachi) {
  // At 22 verses a page, 1051 starts at position 23122 and its right column at 23133. Fifteen
  // slots reach 23147: 12 verses up to Malachi's last at 23144, then three of Matthew.
  pagina().montarPagina(1051);
  const st_coluna& esq = pagina().coluna(0);
  const st_coluna& dir = pagina().coluna(1);
  EXPECT_EQ(cabecalho(38, 2), esq.linhas.front());
  EXPECT_EQ(11, esq.numVersiculos);
  // Malachi 4 (chapter index 3) starts in the right column, which grows to 15 slots: Malachi
  // to its last verse, and the three Matthew verses of the extra slots are skipped.
  EXPECT_EQ(12, dir.numVersiculos);
  EXPECT_EQ("38 3 5", dir.referencias.back());
  for (const st_coluna* c : {&esq, &dir}) {
    for (const std::string& r : c->referencias) EXPECT_EQ("38 ", r.substr(0, 3)) << r;
  }
  EXPECT_EQ(0, dir.inicioTituloLivro);
  EXPECT_EQ("6  " + biblia_->versiculos().buscarVersiculo(38, 3, 5).texto, dir.linhas.back());
  // 23144 / 22 is exactly 1052, yet the verse is shown on 1051, and paginaDoVersiculo must say so.
  EXPECT_EQ(1051, pagina().paginaDoVersiculo(38, 3, 5));
}

TEST_F(PaginaKjvTest, Page1052OpensMatthew) {
  pagina().montarPagina(1052);
  const st_coluna& esq = pagina().coluna(0);
  const st_coluna& dir = pagina().coluna(1);
  ASSERT_GE(esq.linhas.size(), 4u);
  EXPECT_EQ(cabecalho(39, 0), esq.linhas[0]);
  EXPECT_EQ(tools().tituloDoLivro(39) + "\n", esq.linhas[1]);
  EXPECT_EQ("CAP\xCDTULO 1", esq.linhas[2]);
  EXPECT_EQ("1  The book of the generation of Jesus Christ, the son of David, the son of Abraham.",
            esq.linhas[3]);
  // Position 23144, where the page starts, is still Malachi. Skipping it leaves 10 of the 11 slots
  // for Matthew.
  EXPECT_EQ(10, esq.numVersiculos);
  EXPECT_EQ("39 0 0", esq.referencias.front());
  EXPECT_EQ(std::string(18, ' ') + cabecalho(39, 0), dir.linhas[0]);
  EXPECT_EQ(11, dir.numVersiculos);
  EXPECT_EQ("39 0 20", dir.referencias.back());
  EXPECT_EQ(1052, pagina().paginaDoVersiculo(39, 0, 0));
  EXPECT_EQ(1052, pagina().primeiraPaginaDoLivro(39));
}

TEST_F(PaginaKjvTest, LastPageAndPsalms) {
  // 1413 * 22 = 31086, which leaves 16 of the 31102 verses: 11 on the left and 5 on the right.
  pagina().montarPagina(1413);
  EXPECT_EQ(11, pagina().coluna(0).numVersiculos);
  EXPECT_EQ(5, pagina().coluna(1).numVersiculos);
  EXPECT_EQ("65 21 20", pagina().coluna(1).referencias.back());
  EXPECT_EQ(1413, pagina().paginaDoVersiculo(65, 21, 20));

  const int p = pagina().paginaDoVersiculo(18, 22, 0);
  pagina().montarPagina(p);
  // The heading may fall in either column, so both are searched, and it must appear exactly once.
  int salmos = 0;
  for (int i = 0; i < 2; ++i) {
    for (const std::string& l : pagina().coluna(i).linhas) salmos += l == "  SALMO  23";
  }
  EXPECT_EQ(1, salmos);
}

}  // namespace
}  // namespace velarim
