/*
 * Passes written references to textoDaPassagem and compares the full passage or error text it
 * returns. All tests read one Biblia, loaded on first use from a generated translation in a
 * temporary directory. References count from 1 while the generator counts from 0, so "Jó 2:5" is
 * expected to be gerado(17, 1, 4). ler() converts the reference to Windows-1252 and the result
 * back, which lets the expected texts stay in UTF-8.
 */
#include "bible/texto_da_passagem.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_dir.h"
#include "traducao_ficticia.h"
#include "util/cp1252.h"

namespace velarim {
namespace {

using teste::TraducaoFicticia;

std::string w(const char* utf8) { return utf8ToWindows1252(utf8); }

std::string gerado(int livro, int capitulo, int versiculo) {
  return TraducaoFicticia::textoGerado(livro, capitulo, versiculo);
}

class TextoDaPassagemTest : public testing::Test {
 protected:
  static const Biblia& biblia() {
    // The static pointer makes the lambda run once, at the first ler(); later tests get the same
    // object through a const reference, so no test depends on what another did. The directory is
    // static too, so it outlives the lambda.
    static const Biblia* b = [] {
      static test::TempDir tmp;
      teste::criarHome(tmp.path());
      TraducaoFicticia t;
      // Key {42, 2, 15} is João 3:16. Planted texts go in before instalarTraducao(), which writes
      // the files that carregar() then reads.
      t.textos[{42, 2, 15}] = w("Porque Deus amou o mundo de tal maneira...");
      const auto dir = teste::instalarTraducao(tmp.path(), t);
      auto* nova = new Biblia(tmp.path());
      ResultadoCarga r = nova->carregar(dir);
      EXPECT_TRUE(r) << r.mensagem;
      return nova;
    }();
    return *b;
  }
  static std::string ler(const char* referencia) {
    return windows1252ToUtf8(textoDaPassagem(biblia(), w(referencia)));
  }
};

TEST_F(TextoDaPassagemTest, OneVerseIsTheVerseText) {
  EXPECT_EQ("Porque Deus amou o mundo de tal maneira...", ler("João 3:16"));
  EXPECT_EQ("Porque Deus amou o mundo de tal maneira...", ler("jo3.16"));
  // "Jó" has to reach book 17 although "jo" above reaches João, book 42.
  EXPECT_EQ(gerado(17, 1, 4), ler("Jó 2:5"));
  EXPECT_EQ(gerado(0, 0, 0), ler("Gn 1:1"));
}

TEST_F(TextoDaPassagemTest, ARangeAndAChapterAreNumberedLines) {
  EXPECT_EQ("2 " + gerado(0, 1, 1) + "\n3 " + gerado(0, 1, 2) + "\n4 " + gerado(0, 1, 3) + "\n",
            ler("Gn 2:2-4"));
  // The count comes from a fresh default translation, which has the same shape as the loaded one:
  // 20 + (18 * 7 + 1 * 3) % 11 = 28 verses.
  const int versos = TraducaoFicticia().versiculos[18][1];  // Psalms 2
  std::string salmo = "SALMO 2\n";
  for (int v = 0; v < versos; ++v) salmo += std::to_string(v + 1) + " " + gerado(18, 1, v) + "\n";
  EXPECT_EQ(salmo, ler("Salmos 2"));
  // rfind with position 0 can match only at the start, so a result of 0 means the text begins with
  // this heading and verse 1.
  EXPECT_EQ(0u, ler("Ap 1").rfind("CAPÍTULO 1\n1 " + gerado(65, 0, 0) + "\n2 ", 0));
}

TEST_F(TextoDaPassagemTest, ARangeInOneChapterEndsInThatChapter) {
  // Genesis 1 has 20 verses: a range that starts at the last one is that verse alone.
  EXPECT_EQ("20 " + gerado(0, 0, 19) + "\n", ler("Gn 1:20-20"));
  EXPECT_EQ("19 " + gerado(0, 0, 18) + "\n20 " + gerado(0, 0, 19) + "\n", ler("Gn 1:19-20"));
}

// The reference is echoed as typed, followed by "?", so an empty one leaves just the "?".
TEST_F(TextoDaPassagemTest, AnUnknownReferenceNamesItselfInTheErrorText) {
  EXPECT_EQ("#ERROR\nREFERÊNCIA BÍBLICA DESCONHECIDA\nUNKNOWN BIBLICAL REFERENCE\nXyz 1:1?",
            ler("Xyz 1:1"));
  EXPECT_EQ("#ERROR\nREFERÊNCIA BÍBLICA DESCONHECIDA\nUNKNOWN BIBLICAL REFERENCE\nGn 1:-5?",
            ler("Gn 1:-5"));
  EXPECT_EQ("#ERROR\nREFERÊNCIA BÍBLICA DESCONHECIDA\nUNKNOWN BIBLICAL REFERENCE\n?", ler(""));
}

TEST_F(TextoDaPassagemTest, MissingVersesAndChaptersGiveTheirErrorTexts) {
  // Genesis 1 has 20 verses and Genesis 3 chapters.
  EXPECT_EQ(
      "#ERROR\r\nO CAPÍTULO 1 DO LIVRO Gênesis NÃO POSSUI O VERSÍCULO 21\r\n"
      "THE CHAPTER 1 OF THE BOOK Gênesis DON´T HAVE VERSE 21",
      ler("Gn 1:21"));
  // Book 0 gets 3 + 0 % 3 = 3 chapters, so 4 is the first missing one. The text is the same
  // whether a whole chapter or a range in it is asked for.
  EXPECT_EQ("#ERROR\r\nGênesis NÃO POSSUI CAPÍTULO 4\r\nGênesis DON´T HAVE CHAPTER 4", ler("Gn 4"));
  EXPECT_EQ("#ERROR\r\nGênesis NÃO POSSUI CAPÍTULO 4\r\nGênesis DON´T HAVE CHAPTER 4",
            ler("Gn 4:1-2"));
  // A single verse 0 gets this general text with bare line feeds, while the range 0-3 below gets
  // the text that names chapter and verse, with CR LF.
  EXPECT_EQ("#ERROR\nVERSÍCULO NÃO EXISTENTE\nVERSE DOES NOT EXISTS", ler("Gn 1:0"));
  // Number 0 names index -1: a chapter or verse that does not exist, never a bare heading.
  EXPECT_EQ("#ERROR\r\nGênesis NÃO POSSUI CAPÍTULO 0\r\nGênesis DON´T HAVE CHAPTER 0", ler("Gn 0"));
  EXPECT_EQ("#ERROR\r\nGênesis NÃO POSSUI CAPÍTULO 0\r\nGênesis DON´T HAVE CHAPTER 0",
            ler("Gn 0:0-0"));
  EXPECT_EQ(
      "#ERROR\r\nO CAPÍTULO 1 DO LIVRO Gênesis NÃO POSSUI O VERSÍCULO 0\r\n"
      "THE CHAPTER 1 OF THE BOOK Gênesis DON´T HAVE VERSE 0",
      ler("Gn 1:0-3"));
  // Numbers 0 name index -1; these pass the parser and must not read outside the verse list
  // (the sanitizers watch).
  for (const char* ref : {"Gn 0", "Gn 0:0", "Gn 1:0-3", "Gn 1:5-2", "Ap 1:1-99", "Ap 22"}) {
    SCOPED_TRACE(ref);
    // The result is dropped on purpose: reversed, oversized and zero ranges only have to run
    // through without a bad read.
    ler(ref);
  }
}

}  // namespace
}  // namespace velarim
