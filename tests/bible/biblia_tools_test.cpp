/*
 * Loads a generated translation into a temporary home and checks the text and HTML that
 * BibliaTools builds from it. The expected strings are put together from the fixture's own verse
 * generator, so text, numbering and headings are compared byte for byte. Indices passed in start
 * at 0 and the numbers in the output start at 1. Book names, titles and a third field come from a
 * language file in the home, which has to exist before the Biblia is constructed. A bad reference
 * comes back as message text, so the error cases compare strings too.
 */
#include "bible/biblia_tools.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bible/biblia.h"
#include "support/files.h"
#include "support/temp_dir.h"
#include "traducao_ficticia.h"

namespace velarim {
namespace {

namespace fs = std::filesystem;
using teste::TraducaoFicticia;

// Text is in a single-byte encoding, where \xCD is the accented I. The trailing space belongs to
// the heading, so a test only appends the chapter number and a line feed.
const std::string kCapitulo = "CAP\xCDTULO ";

std::string texto(int b, int c, int v) { return TraducaoFicticia::textoGerado(b, c, v); }

// "number text\n" of a generated verse.
std::string linha(int b, int c, int v) {
  // The verse index starts at 0 and the printed number at 1, so linha(0, 0, 18) begins with "19 ".
  return std::to_string(v + 1) + " " + texto(b, c, v) + "\n";
}

// A loaded fictitious translation: Genesis 1 has 20 verses, Genesis 2 23, Psalms 1 25.
class BibliaToolsTest : public ::testing::Test {
 protected:
  // The order matters: the home is created first because the book lists are read when the Biblia
  // is constructed, and the gap and the special verse are set before instalarTraducao writes the
  // translation. The load is checked with EXPECT_TRUE because the ASSERT macros cannot be used in
  // a constructor.
  BibliaToolsTest() {
    teste::criarHome(tmp_.path());
    traducao_.lacunas.insert({0, 2, 4});  // Genesis 3:5 is missing
    // Exodus 1:1 holds all three characters the HTML tests expect to see escaped: &, < and >.
    traducao_.textos[{1, 0, 0}] = "Ele disse: <b>a & b</b> > c";
    biblia_ = std::make_unique<Biblia>(tmp_.path());
    EXPECT_TRUE(biblia_->carregar(teste::instalarTraducao(tmp_.path(), traducao_)));
  }
  const BibliaTools& tools() const { return biblia_->tools(); }

  // Members are destroyed in reverse order, so biblia_ goes before the temporary directory it was
  // loaded from.
  test::TempDir tmp_;
  TraducaoFicticia traducao_;
  std::unique_ptr<Biblia> biblia_;
};

// Guards the counts that later tests write as literals. Index 19 is used as the last verse of
// Genesis 1 and 23 as the length of Genesis 2; if the fixture's shape changed, this would fail
// with a clearer message than a long string mismatch.
TEST_F(BibliaToolsTest, FixtureShape) {
  ASSERT_EQ(20, traducao_.versiculos[0][0]);
  ASSERT_EQ(23, traducao_.versiculos[0][1]);
  ASSERT_EQ(25, traducao_.versiculos[18][0]);
}

// All three lists have one entry per book, 0 to 65. In a title each "*" of the file becomes a line
// feed. An index just outside the range, -1 or 66, gives the text "0" and not an empty string.
TEST_F(BibliaToolsTest, BookListsComeFromTheInterfaceLanguage) {
  ASSERT_EQ(66u, tools().nomesLivros().size());
  ASSERT_EQ(66u, tools().titulosLivros().size());
  ASSERT_EQ(66u, tools().terceiroCampoLivros().size());
  EXPECT_EQ("G\xEAnesis", tools().nomeDoLivro(0));
  EXPECT_EQ("Apocalipse", tools().nomeDoLivro(65));
  EXPECT_EQ("O LIVRO\nDE\nG\xCANESIS", tools().tituloDoLivro(0));  // two "*", three lines
  EXPECT_EQ("T39", tools().terceiroCampoLivros()[39]);
  for (int livro : {-1, 66}) {
    EXPECT_EQ("0", tools().nomeDoLivro(livro));
    EXPECT_EQ("0", tools().tituloDoLivro(livro));
  }
}

// Covers a home with no language file and then a hand-written one. Fields are split at ";" into
// title, name and third field, and a field the line lacks becomes an empty string, so the three
// lists keep the same length and index.
TEST(BibliaToolsLivros, MissingFileGivesEmptyListsAndShortLinesEmptyFields) {
  test::TempDir tmp;
  BibliaTools sem(tmp.path());
  EXPECT_TRUE(sem.nomesLivros().empty());
  EXPECT_EQ("0", sem.nomeDoLivro(0));
  EXPECT_EQ("0", sem.tituloDoLivro(0));
  // The old entry shows that preencherLivros empties the destination even when there is no file to
  // read.
  std::vector<std::string> destino{"velho"};
  sem.preencherLivros(destino, "TUDO");
  EXPECT_TRUE(destino.empty());

  const fs::path linguagens = tmp.path() / "dados" / "linguagens";
  // This file names the directory under linguagens that holds livros.bbl. Its line ends in CR LF,
  // which must not become part of the directory name.
  test::writeFile(linguagens / "diretorio_linguagem_atual.bbl", "english\r\n");
  // Four lines, each short in its own way: complete, without a third field, without any separator,
  // and with separators only. The last one still counts as a book with three empty fields.
  test::writeFile(linguagens / "english" / "livros.bbl",
                  "THE*FIRST BOOK;Genesis;Gen;\r\nTITLE;Exodus\r\nonly a title\r\n;;;\r\n");
  BibliaTools com(tmp.path());
  EXPECT_EQ((std::vector<std::string>{"Genesis", "Exodus", "", ""}), com.nomesLivros());
  EXPECT_EQ((std::vector<std::string>{"THE\nFIRST BOOK", "TITLE", "only a title", ""}),
            com.titulosLivros());
  EXPECT_EQ((std::vector<std::string>{"Gen", "", "", ""}), com.terceiroCampoLivros());
  // Four lines give indices 0 to 3, so 4 is the first index outside the list.
  EXPECT_EQ("0", com.nomeDoLivro(4));
}

// The filter picks lines by position: "AT" takes the first 39, "NT" the ones from index 39 on and
// "TUDO" the whole file. Upper and lower case are the same, as "nt" and "At" show.
TEST_F(BibliaToolsTest, PreencherLivrosReadsTheFileEachTime) {
  std::vector<std::string> at, nt, tudo;
  tools().preencherLivros(at, "AT");
  tools().preencherLivros(nt, "nt");
  tools().preencherLivros(tudo, "TUDO");
  ASSERT_EQ(39u, at.size());
  EXPECT_EQ("G\xEAnesis", at.front());
  EXPECT_EQ("Malaquias", at.back());
  ASSERT_EQ(27u, nt.size());
  EXPECT_EQ("Mateus", nt.front());
  EXPECT_EQ("Apocalipse", nt.back());
  EXPECT_EQ(tools().nomesLivros(), tudo);

  // A file shorter than 66 lines: only the lines it has.
  std::string quarenta;
  // Lines L0 to L39 leave a single line for the New Testament, the one at index 39. The earlier
  // contents of nt, 27 names, must be gone after the call.
  for (int b = 0; b < 40; ++b) quarenta += "T;L" + std::to_string(b) + ";x;\r\n";
  test::writeFile(BibliaTools::arquivoDeLivros(tmp_.path()), quarenta);
  tools().preencherLivros(nt, "NT");
  EXPECT_EQ((std::vector<std::string>{"L39"}), nt);
  tools().preencherLivros(at, "At");
  EXPECT_EQ(39u, at.size());
  EXPECT_EQ("G\xEAnesis", tools().nomeDoLivro(0));  // the lists were read at construction
}

// The key is split at single spaces and must give exactly three fields; any other count is an
// unknown reference. Each field must then be a whole number that fits an int. "0  0" has three
// fields with an empty middle one, so it fails as a number and not as a count. Only the book is
// looked up: chapter and verse are just raised by one, so "+1 -1 9" becomes chapter 0, verse 10 of
// book 1.
TEST_F(BibliaToolsTest, ReferenceText) {
  static const struct {
    const char* chave;
    const char* texto;
  } kCasos[] = {
      {"0 0 0", "G\xEAnesis 1:1"},
      {"18 22 0", "Salmos 23:1"},
      {"65 21 20", "Apocalipse 22:21"},
      {"66 0 0", "0 1:1"},
      {"-1 0 0", "0 1:1"},
      {"+1 -1 9", "\xCAxodo 0:10"},
      {"1 2", "REFER\xCANCIA DESCONHECIDA"},
      {"1 2 3 4", "REFER\xCANCIA DESCONHECIDA"},
      {"", "REFER\xCANCIA DESCONHECIDA"},
      {"0 um 0", "#ERRO StrToInt?"},
      {"0  0", "#ERRO StrToInt?"},
      {"0 1 2x", "#ERRO StrToInt?"},
      {"0 +-1 0", "#ERRO StrToInt?"},
      {"0 99999999999 0", "#ERRO StrToInt?"},
  };
  for (const auto& c : kCasos) {
    SCOPED_TRACE(c.chave);
    EXPECT_EQ(c.texto, tools().textoDaReferencia(c.chave));
  }
}

TEST_F(BibliaToolsTest, TextoDoCapitulo) {
  // Psalms has its own heading word, and the heading line comes before the verses.
  std::string salmo = "SALMO 2\n";
  for (int v = 0; v < traducao_.versiculos[18][1]; ++v) salmo += linha(18, 1, v);
  EXPECT_EQ(salmo, tools().textoDoCapitulo(18, 1));

  std::string gn3 = kCapitulo + "3\n";
  for (int v = 0; v < traducao_.versiculos[0][2]; ++v) {
    // The verses after the gap keep their own numbers: the text goes from 4 straight to 6.
    if (v != 4) gn3 += linha(0, 2, v);  // the gap is left out
  }
  EXPECT_EQ(gn3, tools().textoDoCapitulo(0, 2));

  // The book is checked before the chapter, so its message needs no book name. The chapter message
  // repeats the name in both languages and gives the chapter counted from 1, so index 3 is
  // reported as 4.
  EXPECT_EQ("#ERROR\r\nLIVRO INV\xC1LIDO\r\nINVALID BOOK", tools().textoDoCapitulo(66, 0));
  EXPECT_EQ("#ERROR\r\nLIVRO INV\xC1LIDO\r\nINVALID BOOK", tools().textoDoCapitulo(-1, 0));
  EXPECT_EQ(
      "#ERROR\r\nG\xEAnesis N\xC3O POSSUI CAP\xCDTULO 4\r\nG\xEAnesis DON\xB4T HAVE CHAPTER 4",
      tools().textoDoCapitulo(0, 3));
  // Chapter index -1 ("Gn 0") does not exist: the error text, not a bare heading.
  EXPECT_EQ(
      "#ERROR\r\nG\xEAnesis N\xC3O POSSUI CAP\xCDTULO 0\r\nG\xEAnesis DON\xB4T HAVE CHAPTER 0",
      tools().textoDoCapitulo(0, -1));
}

// Both verse indices are inclusive: 2 to 4 gives the verses numbered 3, 4 and 5. Starting at verse
// index 0 adds no heading either, unlike the other text methods.
TEST_F(BibliaToolsTest, TextoDoTrechoHasNoSeparatorAndNoHeading) {
  EXPECT_EQ("3" + texto(0, 1, 2) + "\n4" + texto(0, 1, 3) + "\n5" + texto(0, 1, 4) + "\n",
            tools().textoDoTrecho(0, 1, 2, 4));
  EXPECT_EQ("1" + texto(0, 1, 0) + "\n", tools().textoDoTrecho(0, 1, 0, 0));
  EXPECT_EQ("", tools().textoDoTrecho(65, 4, 999, 999));  // the seek ran out of verses
}

// The second argument is an offset within the book and the third a number of verses. Offset 18
// with 4 verses takes 1:19, 1:20, 2:1 and 2:2. A heading is written only in front of a chapter's
// first verse, so a start inside a chapter has none, and headings do not use up the count.
TEST_F(BibliaToolsTest, TextoDeVersiculosCrossesChapters) {
  EXPECT_EQ(linha(0, 0, 18) + linha(0, 0, 19) + kCapitulo + "2\n" + linha(0, 1, 0) + linha(0, 1, 1),
            tools().textoDeVersiculos(0, 18, 4));
  EXPECT_EQ("SALMO 1\n" + linha(18, 0, 0), tools().textoDeVersiculos(18, 0, 1));
  // A whole book, as the print window asks for it; and a count past the end of the list.
  const int apocalipse = biblia_->versiculosDoLivro(65);
  // Book 65 is the last one, so the 500 extra verses run into the end of the list and not into
  // another book.
  EXPECT_EQ(tools().textoDeVersiculos(65, 0, apocalipse),
            tools().textoDeVersiculos(65, 0, apocalipse + 500));
}

// The arguments are book, first chapter and verse, last chapter and verse, with both ends
// included. Headings follow the same rule as in textoDeVersiculos.
TEST_F(BibliaToolsTest, TextoEntreCapitulos) {
  EXPECT_EQ(linha(0, 0, 18) + linha(0, 0, 19) + kCapitulo + "2\n" + linha(0, 1, 0) + linha(0, 1, 1),
            tools().textoEntreCapitulos(0, 0, 18, 1, 1));
  EXPECT_EQ(linha(0, 1, 3) + linha(0, 1, 4) + linha(0, 1, 5),
            tools().textoEntreCapitulos(0, 1, 3, 1, 5));
  EXPECT_EQ(linha(0, 1, 3), tools().textoEntreCapitulos(0, 1, 3, 1, 3));
  // A range inside one chapter stays in it, also when it starts or ends at the chapter's last
  // verse (Genesis 1 has 20 verses, Psalms 2 has its own count).
  EXPECT_EQ(linha(0, 0, 19), tools().textoEntreCapitulos(0, 0, 19, 0, 19));
  EXPECT_EQ(linha(0, 0, 18) + linha(0, 0, 19), tools().textoEntreCapitulos(0, 0, 18, 0, 19));
  const int ultimoSl2 = traducao_.versiculos[18][1] - 1;
  EXPECT_EQ(linha(18, 1, ultimoSl2), tools().textoEntreCapitulos(18, 1, ultimoSl2, 1, ultimoSl2));
  EXPECT_EQ("SALMO 3\n" + linha(18, 2, 0) + linha(18, 2, 1),
            tools().textoEntreCapitulos(18, 2, 0, 2, 1));
  // Chapter 1 verse 19 to chapter 3 verse 1 takes the whole of chapter 2.
  std::string tudo = linha(0, 0, 19) + kCapitulo + "2\n";
  // All 23 verses of Genesis 2 are expected, then chapter 3 with its heading and only its first
  // verse.
  for (int v = 0; v < 23; ++v) tudo += linha(0, 1, v);
  tudo += kCapitulo + "3\n" + linha(0, 2, 0);
  EXPECT_EQ(tudo, tools().textoEntreCapitulos(0, 0, 19, 2, 0));

  // Both ends are checked, and the message names the one that does not exist. A chapter is checked
  // before its verse: with every index at -1 the chapter is reported. The literals are split after
  // \xCD because the C that follows would be read as another hexadecimal digit.
  static const struct {
    int livro, capDe, versDe, capAte, versAte;
    const char* texto;
  } kErros[] = {
      {66, 0, 0, 0, 0, "#ERROR\r\nLIVRO INV\xC1LIDO\r\nINVALID BOOK"},
      {0, 3, 0, 0, 0,
       "#ERROR\r\nG\xEAnesis N\xC3O POSSUI CAP\xCDTULO 4\r\nG\xEAnesis DON\xB4T HAVE CHAPTER 4"},
      {0, 0, 0, 7, 0,
       "#ERROR\r\nG\xEAnesis N\xC3O POSSUI CAP\xCDTULO 8\r\nG\xEAnesis DON\xB4T HAVE CHAPTER 8"},
      {0, 0, 20, 1, 0,
       "#ERROR\r\nO CAP\xCDTULO 1 DO LIVRO G\xEAnesis N\xC3O POSSUI O VERS\xCD"
       "CULO 21\r\n"
       "THE CHAPTER 1 OF THE BOOK G\xEAnesis DON\xB4T HAVE VERSE 21"},
      {0, 0, 0, 1, 30,
       "#ERROR\r\nO CAP\xCDTULO 2 DO LIVRO G\xEAnesis N\xC3O POSSUI O VERS\xCD"
       "CULO 31\r\n"
       "THE CHAPTER 2 OF THE BOOK G\xEAnesis DON\xB4T HAVE VERSE 31"},
      // An index below 0 names a chapter or verse that does not exist either.
      {0, -1, -1, -1, -1,
       "#ERROR\r\nG\xEAnesis N\xC3O POSSUI CAP\xCDTULO 0\r\nG\xEAnesis DON\xB4T HAVE CHAPTER 0"},
      {0, 0, 0, -1, 0,
       "#ERROR\r\nG\xEAnesis N\xC3O POSSUI CAP\xCDTULO 0\r\nG\xEAnesis DON\xB4T HAVE CHAPTER 0"},
      {0, 0, -1, 0, -1,
       "#ERROR\r\nO CAP\xCDTULO 1 DO LIVRO G\xEAnesis N\xC3O POSSUI O VERS\xCD"
       "CULO 0\r\n"
       "THE CHAPTER 1 OF THE BOOK G\xEAnesis DON\xB4T HAVE VERSE 0"},
      {0, 0, 2, 0, -1,
       "#ERROR\r\nO CAP\xCDTULO 1 DO LIVRO G\xEAnesis N\xC3O POSSUI O VERS\xCD"
       "CULO 0\r\n"
       "THE CHAPTER 1 OF THE BOOK G\xEAnesis DON\xB4T HAVE VERSE 0"},
  };
  for (const auto& e : kErros) {
    SCOPED_TRACE(e.texto);
    EXPECT_EQ(e.texto,
              tools().textoEntreCapitulos(e.livro, e.capDe, e.versDe, e.capAte, e.versAte));
  }
}

// Each verse ends in <br> and a line feed, and the rule with the heading comes before a chapter's
// first verse. Only the verse text is escaped; the tags around it stay as they are.
TEST_F(BibliaToolsTest, HtmlDeVersiculosEscapesTheText) {
  EXPECT_EQ("<hr color=\"black\"><h4>SALMO 1</h4>\n<dd><b>1</b> " + texto(18, 0, 0) +
                "<br>\n<dd><b>2</b> " + texto(18, 0, 1) + "<br>\n",
            tools().htmlDeVersiculos(18, 0, 2));
  EXPECT_EQ(
      "<hr color=\"black\"><h4>CAP\xCDTULO 1</h4>\n<dd><b>1</b> "
      "Ele disse: &lt;b&gt;a &amp; b&lt;/b&gt; &gt; c<br>\n",
      tools().htmlDeVersiculos(1, 0, 1));
  // Offset 19 is the last verse of Genesis 1, so the first verse has no heading and the second one
  // opens chapter 2.
  EXPECT_EQ("<dd><b>20</b> " + texto(0, 0, 19) +
                "<br>\n<hr color=\"black\"><h4>CAP\xCDTULO "
                "2</h4>\n<dd><b>1</b> " +
                texto(0, 1, 0) + "<br>\n",
            tools().htmlDeVersiculos(0, 19, 2));
  // An offset past the end of the list gives an empty string, not an error text.
  EXPECT_EQ("", tools().htmlDeVersiculos(65, 100000, 5));
}

// The layout differs from htmlDeVersiculos: <br> stands before each verse and nothing follows it.
// A CAP\xCDTULO heading has a <br> of its own before the line feed, while a SALMO heading has only
// the line feed.
TEST_F(BibliaToolsTest, HtmlDoTrecho) {
  EXPECT_EQ("<br><dd><b>3</b> " + texto(0, 1, 2), tools().htmlDoTrecho(0, 1, 2, 1, 2));
  EXPECT_EQ("<br><dd><b>20</b> " + texto(0, 0, 19) +
                "<hr color=\"black\"><h4>CAP\xCDTULO 2</h4><br>\n<br><dd><b>1</b> " +
                texto(0, 1, 0),
            tools().htmlDoTrecho(0, 0, 19, 1, 0));
  EXPECT_EQ("<hr color=\"black\"><h4>SALMO 2</h4>\n<br><dd><b>1</b> " + texto(18, 1, 0),
            tools().htmlDoTrecho(18, 1, 0, 1, 0));
  EXPECT_EQ(
      "<hr color=\"black\"><h4>CAP\xCDTULO 1</h4><br>\n<br><dd><b>1</b> "
      "Ele disse: &lt;b&gt;a &amp; b&lt;/b&gt; &gt; c",
      tools().htmlDoTrecho(1, 0, 0, 0, 0));
  // An end past the last verse stops at the end of the list.
  const std::string fim = tools().htmlDoTrecho(65, 4, 0, 9, 0);
  // The count doubles as the printed number of the last verse, whose index is one less. The search
  // only asks that this verse is present, since the whole chapter is in the text.
  const int ultimo = traducao_.versiculos[65][4];
  EXPECT_NE(std::string::npos,
            fim.rfind("<br><dd><b>" + std::to_string(ultimo) + "</b> " + texto(65, 4, ultimo - 1)));
}

}  // namespace
}  // namespace velarim
