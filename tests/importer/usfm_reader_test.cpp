// The USFM reader and the recognition of a Bible source from its content: a small Bible written
// by hand, as a directory of files and as one file, imported through the conversion; the
// markers one by one; the encodings; the sources that are refused; velarim-importar on a
// directory.
#include "importer/usfm_reader.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "importer/bible_source.h"
#include "importer/book_codes.h"
#include "importer/import_checks.h"
#include "importer/standard_versification.h"
#include "importer/translation_import.h"
#include "support/child_process.h"
#include "support/files.h"
#include "support/temp_dir.h"
#include "util/cp1252.h"
#include "util/files.h"

namespace velarim {
namespace {

using test::TempDir;

using test::Verse;

// Genesis: an introduction, a section heading with a parallel passage, a divine name, a
// footnote, a cross-reference, added words, words with Strong's numbers (also nested), a
// milestone, a figure, a subheading in the middle of a verse, a note between two words, a
// verse left out (1:5), a verse range, poetry lines.
constexpr char kGenesis[] = R"(\id GEN - Bíblia Livre de Teste
\usfm 3.0
\ide UTF-8
\h Gênesis
\toc1 O Livro de Gênesis
\toc2 Gênesis
\mt1 Gênesis
\is Introdução
\ip Este livro conta o princípio.
\rem Revisto em 2026.
\c 1
\s1 A criação
\r (Jo 1.1-3)
\p
\v 1 No princípio criou \nd Deus\nd* os céus e a terra.\f + \fr 1.1 \ft Ou: \fq no começo\f*
\v 2 A terra era sem forma\x - \xo 1.2 \xt Jr 4.23\x* e vazia; \add havia\add* trevas
sobre a face do abismo.\fig O abismo|src="abismo.jpg" size="col"\fig*
\v 3 \w Disse|strong="H0559"\w* \w Deus|lemma="אֱלֹהִים" strong="H0430"\w*:
\s2 O firmamento
\p \qt-s |who="Deus"\*\wj Haja \+w luz|strong="H0216"\+w*\wj*\qt-e\*; e houve luz.
\v 4 E viu Deus que era boa a luz\f + \ft nota\f*e fez separação entre a luz e as trevas.
\c 2
\p
\v 1-2 Assim os céus, a terra e o coração do homem foram acabados.
\v 3 E abençoou Deus o dia sétimo,
\q1 e o santificou;
\q2 porque nele descansou.
)";

// Exodus in Windows-1252 (its "\ide" says so), with CR LF line ends.
std::string exodus() {
  return utf8ToWindows1252(
      "\\id EXO\r\n\\ide CP-1252\r\n\\c 1\r\n\\p\r\n"
      "\\v 1 Estes são os nomes dos filhos de Israel, no Êxodo.\r\n"
      "\\v 2 Rúben, Simeão, Levi e Judá;\r\n");
}

// Psalms: a psalm title, a selah, a chapter label, an acrostic letter.
constexpr char kPsalms[] = R"(\id PSA
\h Salmos
\c 3
\cl Salmo 3
\d Salmo de Davi, quando fugia de Absalão, seu filho.
\q1
\v 1 \nd Senhor\nd*, como se multiplicaram os meus adversários!
\q2 São muitos os que se levantam contra mim.
\v 2 Muitos dizem da minha alma:
\q2 Não há socorro para ele em Deus. \qs Selá\qs*
\c 119
\qa Álef
\q1
\v 1 Bem-aventurados os retos em seus caminhos,
)";

// The other books of the 66, one verse each ("Texto de LEV."), without those in `absent`; and
// Tobit, which is not one of them.
std::string otherBooks(const std::vector<std::string>& absent = {}) {
  std::string text;
  for (std::string_view code : kUsfmBooks) {
    if (code == "GEN" || code == "EXO" || code == "PSA" ||
        std::find(absent.begin(), absent.end(), code) != absent.end()) {
      continue;
    }
    text +=
        "\\id " + std::string(code) + "\n\\c 1\n\\p\n\\v 1 Texto de " + std::string(code) + ".\n";
  }
  return text + "\\id TOB\n\\c 1\n\\p\n\\v 1 Fora do cânon.\n";
}

// The Bible as a directory: a file per book (the extensions in several letter cases), the
// other books in one file, and files that are not read.
void writeBibleDirectory(const fs::path& directory, const std::vector<std::string>& absent = {}) {
  test::writeFile(directory / "01-GEN.usfm", kGenesis);
  test::writeFile(directory / "02-EXO.SFM", exodus());
  test::writeFile(directory / "19-PSA.Sfm", kPsalms);
  test::writeFile(directory / "outros.usfm", otherBooks(absent));
  test::writeFile(directory / "leiame.txt", "\\id MAT Se fosse lido, Mateus estaria repetido.\n");
  test::writeFile(directory / "notas.usfm.bak", "\\id MAT Nem este.\n");
}

// The same Bible as one file.
std::string bibleFile() { return kGenesis + exodus() + kPsalms + otherBooks(); }

// The lines of bible.bbl and titulos.bbl of the fixture imported under `name` with `origin`,
// in Windows-1252.
std::vector<std::string> expectedBible(const std::string& origin, const std::string& name) {
  test::VerseTexts texts = {
      {{0, 0, 0}, "No princípio criou DEUS os céus e a terra."},
      {{0, 0, 1}, "A terra era sem forma e vazia; havia trevas sobre a face do abismo."},
      {{0, 0, 2}, "Disse Deus: Haja luz; e houve luz."},
      {{0, 0, 3}, "E viu Deus que era boa a luz e fez separação entre a luz e as trevas."},
      {{0, 1, 0}, "Assim os céus, a terra e o coração do homem foram acabados."},
      {{0, 1, 2}, "E abençoou Deus o dia sétimo, e o santificou; porque nele descansou."},
      {{1, 0, 0}, "Estes são os nomes dos filhos de Israel, no Êxodo."},
      {{1, 0, 1}, "Rúben, Simeão, Levi e Judá;"},
      {{18, 2, 0},
       "SENHOR, como se multiplicaram os meus adversários! São muitos os que se "
       "levantam contra mim."},
      {{18, 2, 1}, "Muitos dizem da minha alma: Não há socorro para ele em Deus. Selá"},
      {{18, 118, 0}, "Bem-aventurados os retos em seus caminhos,"},
  };
  for (int livro = 0; livro < kLivros; ++livro) {
    if (livro != 0 && livro != 1 && livro != 18) {
      texts[{livro, 0, 0}] = "Texto de " + std::string(kUsfmBooks[livro]) + ".";
    }
  }
  std::vector<std::string> lines = {"[INFO]",
                                    utf8ToWindows1252("Bíblia Livre de Teste"),
                                    origin + " " + name,
                                    "",
                                    "[TEXT]",
                                    "# velarim-importar " + name};
  for (auto& [key, text] : texts) text = utf8ToWindows1252(text);
  for (std::string& line : test::verseLines(texts)) lines.push_back(std::move(line));
  return lines;
}

std::vector<std::string> expectedHeadings(const std::string& name) {
  return {"# velarim-importar " + name, utf8ToWindows1252("0 00 000 000 A criação;(Jo 1.1-3);@"),
          "0 00 000 003 @;O firmamento;@",
          utf8ToWindows1252("0 18 002 000 @;@;Salmo de Davi, quando fugia de Absalão, seu filho."),
          utf8ToWindows1252("0 18 118 000 @;@;Álef")};
}

TEST(UsfmReaderTest, ImportsADirectoryAndAFile) {
  TempDir dir;
  writeBibleDirectory(dir.path() / "biblia");
  test::writeFile(dir.path() / "biblia.usfm", bibleFile());
  const struct {
    fs::path source;
    const char* origin;
    const char* name;
  } kCases[] = {
      {dir.path() / "biblia", "Pasta USFM", "biblia"},
      {dir.path() / "biblia/", "Pasta USFM", "biblia"},
      {dir.path() / "biblia.usfm", "Arquivo USFM", "biblia.usfm"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.source);
    std::string error;
    std::unique_ptr<ModuleReader> reader = openBibleSource(c.source, &error);
    ASSERT_TRUE(reader) << error;
    EXPECT_EQ(c.origin, reader->info().origin);
    EXPECT_EQ(c.name, reader->info().name);
    Translation translation;
    ASSERT_TRUE(buildTranslation(*reader, &translation, &error)) << error;
    const fs::path out = dir.path() / "saida" / c.name;
    ASSERT_TRUE(writeTranslation(translation, out, &error)) << error;
    test::expectLines(expectedBible(c.origin, c.name), out / "bible.bbl");
    test::expectLines(expectedHeadings(c.name), out / "titulos.bbl");
    test::expectLines({utf8ToWindows1252("Bíblia Livre de Teste")}, out / "info.bbl");
  }
}

// Each row is the text of a book after "\id GEN\n\c 1\n" and the verses read from it.
TEST(UsfmReaderTest, ReadsEachMarker) {
  const struct {
    const char* usfm;
    std::vector<Verse> verses;
  } kCases[] = {
      {R"(\p Fora de versículo. \v 1 Dentro.)", {{1, 1, "Dentro.", {}}}},
      {"\\v 1 Um\n\\v 3a Três\n\\v 3b e meio\n\\v 4-5 Quatro\n\\v x não é número",
       {{1, 1, "Um", {}},
        {1, 3, "Três", {}},
        {1, 3, "e meio", {}},
        {1, 4, "Quatro x não é número", {}},
        {1, 5, "", {}}}},
      {R"(\v 1 \va 2\va*\vp 1a\vp*O \k termo\k* de \bk Livro\bk*, \sc Marca\sc* \desconhecido texto\desconhecido*.)",
       {{1, 1, "O termo de Livro, Marca texto.", {}}}},
      {R"(\v 1 O \nd Senhor’s\nd* e \w palavra\w* e \tl ab|x="y"\tl*, \wj fala\ts\* dele\wj* a|b.)",
       {{1, 1, "O SENHOR’s e palavra e ab, fala dele a|b.", {}}}},
      {"\\v 1 Nota aberta\\f + \\ft sem fim\n\\p continua\\x - \\xt Gn\\x*.",
       {{1, 1, "Nota aberta continua.", {}}}},
      {"\\ms1 LIVRO I\n\\c 2\n\\sp Noiva\n\\s O \\nd Senhor\\nd*\n\\p\n\\v 1 Texto",
       {{2, 1, "Texto", {"section:LIVRO I", "sub:Noiva", "section:O SENHOR"}}}},
      {R"(\v 1 Barra \ solta e \+ também)", {{1, 1, "Barra \\ solta e \\+ também", {}}}},
      {"\\v 1 Fim.\n\\s Título depois do último versículo\n\\id EXO\n\\c 1\n\\v 1 Êxodo",
       {{1, 1, "Fim.", {}}}},
  };
  TempDir dir;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.usfm);
    test::writeFile(dir.path() / "livro.usfm", std::string("\\id GEN\n\\c 1\n") + c.usfm + "\n");
    std::string error;
    std::unique_ptr<UsfmReader> reader = UsfmReader::open(dir.path() / "livro.usfm", &error);
    ASSERT_TRUE(reader) << error;
    EXPECT_EQ(c.verses, test::readVerses(*reader, "Gen", test::Blanks::kAsRead));
    EXPECT_EQ(std::vector<Verse>{},
              test::readVerses(*reader, "Gen", test::Blanks::kAsRead));  // handed out once
  }
}

// The same verse in each encoding, and the Bible's title taken from the "\id" line.
TEST(UsfmReaderTest, ReadsTheEncodings) {
  const std::string verse = "\\c 1\n\\v 1 Êxodo: o coração – “fim”\n";
  auto utf16 = [](const std::string& utf8, bool bigEndian) {
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char32_t c : utf8ToCodePoints(utf8)) {
      const char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
      out += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
    }
    return out;
  };
  const struct {
    const char* name;
    std::string bytes;
    const char* text;
    const char* title;
  } kCases[] = {
      {"utf8", "\\id EXO Bíblia\n" + verse, "Êxodo: o coração – “fim”", "Bíblia"},
      {"utf8-bom", "\xEF\xBB\xBF\\id EXO Bíblia\n" + verse, "Êxodo: o coração – “fim”", "Bíblia"},
      {"utf16le", utf16("\\id EXO Bíblia\r\n" + verse, false), "Êxodo: o coração – “fim”",
       "Bíblia"},
      {"utf16be", utf16("\\id EXO Bíblia\n" + verse, true), "Êxodo: o coração – “fim”", "Bíblia"},
      {"cp1252", utf8ToWindows1252("\\id EXO Bíblia\n\\ide 1252\n" + verse),
       "Êxodo: o coração – “fim”", "Bíblia"},
      {"latin1",
       "\\id EXO B\xED"
       "blia\r\\ide ISO-8859-1\r\\c 1\r\\v 1 \xCAxodo: o cora\xE7\xE3o\r",
       "Êxodo: o coração", "Bíblia"},
      {"ide-65001", "\\id EXO Bíblia\n\\ide 65001 - Unicode (UTF-8)\n" + verse,
       "Êxodo: o coração – “fim”", "Bíblia"},
      {"bom-wins", "\xEF\xBB\xBF\\id EXO Bíblia\n\\ide CP1252\n" + verse,
       "Êxodo: o coração – “fim”", "Bíblia"},
      {"front-matter", "\\id FRT Prefácio\n\\ip Prefácio.\n\\id EXO Bíblia\n" + verse,
       "Êxodo: o coração – “fim”", "Bíblia"},
      {"book-name-only", "\\id EXO ÊXODO\n\\h Êxodo\n\\toc1 Êxodo\n" + verse,
       "Êxodo: o coração – “fim”", ""},
  };
  TempDir dir;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    test::writeFile(dir.path() / c.name, c.bytes);
    std::string error;
    std::unique_ptr<ModuleReader> reader = openBibleSource(dir.path() / c.name, &error);
    ASSERT_TRUE(reader) << error;
    EXPECT_EQ("Arquivo USFM", reader->info().origin);
    EXPECT_EQ(c.title, reader->info().description);
    EXPECT_EQ((std::vector<Verse>{{1, 1, c.text, {}}}),
              test::readVerses(*reader, "Exod", test::Blanks::kAsRead));
  }
}

// Sources told from their content, and those refused. "{}" stands for the source's path.
TEST(BibleSourceTest, TellsTheFormatFromTheContent) {
  const std::string osis =
      "<?xml version=\"1.0\"?>\n<osis><osisText><div type=\"book\" osisID=\"Exod\"><chapter "
      "osisID=\"Exod.1\"><verse osisID=\"Exod.1.1\">Êxodo</verse></chapter></div></osisText>"
      "</osis>\n";
  // The file is a directory holding a file "leiame.txt" and a directory "sub.usfm" when its
  // bytes are kDirectory.
  static const std::string kDirectory = "(pasta)";
  const struct {
    const char* name;
    std::string bytes;
    std::string origin;   // the reader's, when the source is read
    std::string message;  // why it is refused
    bool whole;           // the whole message, or only its start (XmlBibleFile's)
  } kCases[] = {
      {"usfm.xml", "\n  \t\\id EXO\n\\c 1\n\\v 1 Êxodo\n", "Arquivo USFM", "", true},
      {"osis.usfm", osis, "Arquivo OSIS", "", true},
      {"texto.usfm", "Isto não é USFM.\n", "", "formato não reconhecido: {}", false},
      {"vazio.usfm", "", "", "formato não reconhecido: {}", false},
      {"latex.usfm", "\\documentclass{article}\n\\id{x}\n\\id Genesis\n", "",
       "formato não reconhecido: {} (nenhuma linha \\id com o código de um livro USFM)", true},
      {"pasta", kDirectory, "",
       "formato não reconhecido: {} (a pasta não tem arquivos .usfm ou .sfm)", true},
      {"repetido.usfm", "\\id GEN\n\\c 1\n\\v 1 a\n\\id gen\n", "",
       "o livro GEN está repetido em {}", true},
      {"codificacao.usfm", "\\id GEN\n\\ide 1251\n\\c 1\n\\v 1 a\n", "",
       "codificação não suportada em {}, linha 2: \\ide 1251 (são lidas UTF-8, Windows-1252 e "
       "ISO-8859-1)",
       true},
  };
  TempDir dir;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const fs::path path = dir.path() / c.name;
    if (c.bytes == kDirectory) {
      test::writeFile(path / "leiame.txt", "\\id GEN\n\\c 1\n\\v 1 a\n");
      fs::create_directory(path / "sub.usfm");
    } else {
      test::writeFile(path, c.bytes);
    }
    std::string error;
    std::unique_ptr<ModuleReader> reader = openBibleSource(path, &error);
    if (!c.origin.empty()) {
      ASSERT_TRUE(reader) << error;
      EXPECT_EQ(c.origin, reader->info().origin);
      EXPECT_EQ((std::vector<Verse>{{1, 1, "Êxodo", {}}}),
                test::readVerses(*reader, "Exod", test::Blanks::kAsRead));
      continue;
    }
    EXPECT_FALSE(reader);
    std::string expected = c.message;
    expected.replace(expected.find("{}"), 2, path.string());
    EXPECT_EQ(expected, c.whole ? error : error.substr(0, expected.size()));
  }
  std::string error;
  EXPECT_FALSE(openBibleSource(dir.path() / "nenhum.usfm", &error));
  EXPECT_EQ("não foi possível ler " + (dir.path() / "nenhum.usfm").string() +
                ": No such file or directory",
            error);
}

TEST(UsfmImportProgramTest, ImportsADirectory) {
  TempDir dir;
  writeBibleDirectory(dir.path() / "biblia");
  const fs::path home = dir.path() / "home";
  test::ProcessResult r = test::runImporter(
      {"--home", home.string(), (dir.path() / "biblia").string(), "portugues", "USFM"});
  EXPECT_EQ(0, r.exitStatus) << r.err;
  EXPECT_EQ("", r.err);
  const fs::path translation = home / "dados" / "bbl" / "portugues" / "USFM";
  test::expectLines(expectedBible("Pasta USFM", "biblia"), translation / "bible.bbl");
  test::expectLines(expectedHeadings("biblia"), translation / "titulos.bbl");
  EXPECT_EQ("biblia -> portugues/USFM: 31102 vers\u00EDculos (" +
                std::to_string(kStandardVerses - 74) +
                " sem texto no m\u00F3dulo), 4 com t\u00EDtulos\n",
            r.out);
}

// Each source is refused with its message and status 1, and nothing is written.
TEST(UsfmImportProgramTest, RefusesBadSources) {
  TempDir dir;
  writeBibleDirectory(dir.path() / "falta", {"OBA", "REV"});
  test::writeFile(dir.path() / "vazia" / "leiame.txt", "nada\n");
  const struct {
    const char* name;
    std::string message;  // "{}" stands for the source's path
  } kCases[] = {
      {"falta", "o m\u00F3dulo \"falta\" n\u00E3o tem todos os 66 livros; faltam 2: Obad, Rev"},
      {"vazia", "formato n\u00E3o reconhecido: {} (a pasta n\u00E3o tem arquivos .usfm ou .sfm)"},
  };
  const fs::path home = dir.path() / "home";
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const fs::path source = dir.path() / c.name;
    test::ProcessResult r =
        test::runImporter({"--home", home.string(), source.string(), "portugues", "USFM"});
    std::string expected = c.message;
    if (expected.find("{}") != std::string::npos) {
      expected.replace(expected.find("{}"), 2, source.string());
    }
    EXPECT_EQ(1, r.exitStatus);
    EXPECT_EQ("velarim-importar: " + expected + "\n", r.err);
    EXPECT_EQ("", r.out);
    EXPECT_FALSE(fs::exists(home / "dados" / "bbl" / "portugues"));
  }
}

}  // namespace
}  // namespace velarim
