// TLinguagemInterface on small language directories built in a temporary home.
#include "language/linguagem_interface.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/files.h"
#include "support/temp_dir.h"

namespace velarim {
namespace {

namespace fs = std::filesystem;

// 66 lines "TITULO n;Livro n;Ln;".
std::string livros66() {
  // Numbering starts at 0, so the number in each name is also the index of its line: "Livro 39" is
  // the 40th line.
  std::string s;
  for (int i = 0; i < 66; ++i) {
    s += "TITULO " + std::to_string(i) + ";Livro " + std::to_string(i) + ";L" + std::to_string(i) +
         "\r\n";
  }
  return s;
}

// Each test starts from a home whose pointer names "portugues". Only that directory gets a
// livros.bbl; "english" has just its testament names, which is all a change of language needs
// here.
class LinguagemInterfaceTest : public ::testing::Test {
 protected:
  // Writes all of the fixture's files anew, so a test may call it again to undo its own damage.
  void SetUp() override {
    home_ = temporario_.path();
    linguagens_ = home_ / "dados" / "linguagens";
    test::writeFile(linguagens_ / "diretorio_linguagem_atual.bbl", "portugues\r\n");
    // Windows-1252: "Antigo Testamento" / "Novo Testamento" with an accented letter each.
    test::writeFile(linguagens_ / "portugues" / "testamentos.bbl",
                    "Antigo Pacto \xC9\r\nNovo Pacto \xC7\n");
    test::writeFile(linguagens_ / "english" / "testamentos.bbl",
                    "Old Testament\r\nNew Testament\r\n");
    test::writeFile(linguagens_ / "portugues" / "livros.bbl", livros66());
  }

  test::TempDir temporario_;
  fs::path home_;
  fs::path linguagens_;
};

TEST_F(LinguagemInterfaceTest, CriarLeOPonteiroEOsNomesDosTestamentos) {
  QString erro;
  std::optional<TLinguagemInterface> linguagem = TLinguagemInterface::criar(home_, &erro);
  ASSERT_TRUE(linguagem) << erro.toStdString();
  EXPECT_EQ(linguagem->getDiretorioLinguagem(), QStringLiteral("portugues"));
  EXPECT_EQ(linguagem->getNomeAntigoTestamento(), QStringLiteral("Antigo Pacto É"));
  EXPECT_EQ(linguagem->getNomeNovoTestamento(), QStringLiteral("Novo Pacto Ç"));
}

TEST_F(LinguagemInterfaceTest, ArquivoQueFaltaNaCriacaoEUmErroQueONomeia) {
  // Paths are relative to the language directory, since the pointer file lies beside the
  // directories and testamentos.bbl inside one of them.
  static const struct {
    const char* removido;
  } kCasos[] = {{"diretorio_linguagem_atual.bbl"}, {"portugues/testamentos.bbl"}};
  for (const auto& caso : kCasos) {
    SCOPED_TRACE(caso.removido);
    // Puts back what the previous case removed. Without it the second case would still lack the
    // pointer file, and the error would name that instead of testamentos.bbl.
    SetUp();
    fs::remove(linguagens_ / caso.removido);
    QString erro;
    EXPECT_FALSE(TLinguagemInterface::criar(home_, &erro));
    EXPECT_TRUE(erro.contains(QString::fromStdString((linguagens_ / caso.removido).string())))
        << erro.toStdString();
  }
}

TEST_F(LinguagemInterfaceTest, MudarODiretorioGravaUmaSoLinhaELeOsNovosNomes) {
  // The stale second line shows two things: reading takes the first line only, and a later change
  // rewrites the whole file instead of just its first line.
  test::writeFile(linguagens_ / "diretorio_linguagem_atual.bbl", "portugues\r\nlixo antigo\r\n");
  QString erro;
  std::optional<TLinguagemInterface> linguagem = TLinguagemInterface::criar(home_, &erro);
  ASSERT_TRUE(linguagem);

  ASSERT_TRUE(linguagem->setDiretorioLinguagem(QStringLiteral("english"), &erro));
  EXPECT_EQ(test::fileBytes(linguagens_ / "diretorio_linguagem_atual.bbl"), "english\r\n");
  EXPECT_EQ(linguagem->getDiretorioLinguagem(), QStringLiteral("english"));
  EXPECT_EQ(linguagem->getNomeAntigoTestamento(), QStringLiteral("Old Testament"));
  EXPECT_EQ(linguagem->getNomeNovoTestamento(), QStringLiteral("New Testament"));

  // A directory without testamentos.bbl: the pointer file still names it, and the error says so.
  EXPECT_FALSE(linguagem->setDiretorioLinguagem(QStringLiteral("vazio"), &erro));
  // The pointer is written before the new names are read, so a false return does not mean that the
  // file kept its old value.
  EXPECT_EQ(test::fileBytes(linguagens_ / "diretorio_linguagem_atual.bbl"), "vazio\r\n");
  EXPECT_TRUE(erro.contains(QStringLiteral("testamentos.bbl")));
}

TEST_F(LinguagemInterfaceTest, PreencherLivrosPorFiltro) {
  // The first 39 lines are the "AT" part, indices 0 to 38, and the other 27 are the "nt" part,
  // indices 39 to 65. The lower-case "nt" shows that case does not matter, and an empty filter
  // selects the same as "TUDO".
  static const struct {
    const char* filtro;
    int quantidade;
    const char* primeiro;
    const char* ultimo;
  } kCasos[] = {
      {"AT", 39, "Livro 0", "Livro 38"},
      {"nt", 27, "Livro 39", "Livro 65"},
      {"TUDO", 66, "Livro 0", "Livro 65"},
      {"", 66, "Livro 0", "Livro 65"},
  };
  QString erro;
  std::optional<TLinguagemInterface> linguagem = TLinguagemInterface::criar(home_, &erro);
  ASSERT_TRUE(linguagem);
  for (const auto& caso : kCasos) {
    SCOPED_TRACE(caso.filtro);
    // The list starts with an entry to prove that it is replaced: appending would give 40 entries
    // for "AT", not 39.
    QStringList livros{QStringLiteral("antigo")};
    ASSERT_TRUE(linguagem->preencherLivros(&livros, QString::fromLatin1(caso.filtro), &erro));
    // Has to stop the test on a mismatch, because first() and last() need a list that is not
    // empty.
    ASSERT_EQ(livros.size(), caso.quantidade);
    EXPECT_EQ(livros.first(), QString::fromLatin1(caso.primeiro));
    EXPECT_EQ(livros.last(), QString::fromLatin1(caso.ultimo));
  }
}

TEST_F(LinguagemInterfaceTest, LivrosQueFaltamOuCurtosSaoErro) {
  QString erro;
  std::optional<TLinguagemInterface> linguagem = TLinguagemInterface::criar(home_, &erro);
  ASSERT_TRUE(linguagem);

  // The file is replaced after criar, so the call must read it afresh. With two lines it cannot
  // reach index 39, where "NT" begins.
  test::writeFile(linguagens_ / "portugues" / "livros.bbl", "A;G\xEAnesis;Gn\r\nB;\xCAxodo;Ex\r\n");
  QStringList livros{QStringLiteral("antes")};
  EXPECT_FALSE(linguagem->preencherLivros(&livros, QStringLiteral("NT"), &erro));
  // A failed call leaves the caller's list as it was.
  EXPECT_EQ(livros, QStringList{QStringLiteral("antes")});
  EXPECT_TRUE(erro.contains(QStringLiteral("livros.bbl")));
  // "TUDO" takes whatever lines there are.
  ASSERT_TRUE(linguagem->preencherLivros(&livros, QStringLiteral("TUDO"), &erro));
  // Only the second field of each line is taken, decoded from Windows-1252: byte EA becomes "ê"
  // and CA becomes "Ê".
  EXPECT_EQ(livros, (QStringList{QStringLiteral("Gênesis"), QStringLiteral("Êxodo")}));

  fs::remove(linguagens_ / "portugues" / "livros.bbl");
  EXPECT_FALSE(linguagem->preencherLivros(&livros, QStringLiteral("TUDO"), &erro));
  EXPECT_TRUE(
      erro.contains(QString::fromStdString((linguagens_ / "portugues" / "livros.bbl").string())));
}

}  // namespace
}  // namespace velarim
