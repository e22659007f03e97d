// The USFX file reader on small files written by the test: its verses and headings, what it
// says about itself, and a whole file imported by velarim-importar.
#include "importer/usfx_file_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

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

// A USFX file of the 66 books: `front` first, then the books in `bodies` (USFM code to the
// markup inside its <book>) as given, the others with one verse "Texto de CODE.", those in
// `absent` left out.
std::string usfxBible(const std::map<std::string, std::string>& bodies,
                      const std::vector<std::string>& absent = {}, const std::string& front = {},
                      const std::string& encoding = "UTF-8") {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"" + encoding +
      "\"?>\n"
      "<usfx xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
      "xsi:noNamespaceSchemaLocation=\"usfx.xsd\">\n<languageCode>por</languageCode>\n" +
      front;
  for (std::string_view code : kUsfmBooks) {
    const std::string book(code);
    if (std::find(absent.begin(), absent.end(), book) != absent.end()) continue;
    const auto it = bodies.find(book);
    xml += "<book id=\"" + book + "\">\n";
    xml += it != bodies.end()
               ? it->second
               : "<id id=\"" + book + "\">Bíblia USFX de Teste</id>\n" +
                     "<c id=\"1\"/>\n<p><v id=\"1\"/>Texto de " + book + ".<ve/></p>\n";
    xml += "</book>\n";
  }
  return xml + "</usfx>\n";
}

// Genesis, Exodus and Psalms of the fixture. Genesis ends its verses with <ve/>: a title, an
// introduction, a published chapter number and a chapter label (all left out), headings
// between verses (a section heading, a level-2 subheading, a major section with a section
// heading and a parallel passage), a divine name, a word with Strong's number and lemma, a
// cross-reference, a footnote and an end note inside verses, text after <ve/>, a verse range.
// Exodus has no <ve/>: a heading inside a verse, paragraph types named by `sfm`, poetry lines
// and a table ending at the book's end. Psalms: psalm titles, a selah, a heading before a
// chapter start, a verse that starts inside a psalm title.
const std::map<std::string, std::string>& fixtureBooks() {
  static const std::map<std::string, std::string> kBodies = {
      {"GEN", R"(<id id="GEN">- Bíblia  USFX
  de Teste</id><ide charset="UTF-8"/><h>Gênesis</h><toc level="1">O Livro de Gênesis</toc>
<mt level="1">Gênesis</mt><is>Introdução</is><ip>Este livro conta a criação.</ip>
<c id="1"/><cp>A</cp><cl>Capítulo 1</cl>
<s>A criação</s>
<p><v id="1" bcv="GEN.1.1"/>No princípio criou <nd>Deus</nd> os céus e a terra.<ve/>
<v id="2" bcv="GEN.1.2"/><w s="H0776" l="erets">A terra</w> era sem forma<x caller="-"><xo>1.2 </xo><xt>Jr 4.23</xt></x> e vazia;<f caller="+"><fr>1.2 </fr><ft>Ou: <fq>deserta</fq>.</ft></f> <add>havia</add> trevas.<ve/> Fora do versículo.</p>
<s level="2">Luz &amp; trevas</s>
<p><v id="3"/>Disse: <wj>Haja luz</wj>; e houve <tl>'or</tl>,<b/>luz.<fe caller="+"><ft>Nota final.</ft></fe><ve/></p>
<c id="2"/>
<ms>Livro Um</ms><s>O descanso</s><r>(Êx 20.8-11)</r>
<p><v id="1-2"/>Assim foram acabados os céus e a terra, e o coração do homem.<ve/>
<v id="3"/>E abençoou o <nd>Senhor</nd> o dia<rq>Êx 20.11</rq> sétimo.<ve/></p>
)"},
      {"EXO", R"(<id id="EXO">Bíblia USFX de Teste</id><p sfm="mt1">Êxodo</p>
<p sfm="ip">Introdução ao Êxodo.</p>
<c id="1"/>
<p><v id="1"/>Estes são os nomes, no Êxodo.</p>
<s>Os filhos</s>
<p><v id="2"/>Rúben,<b/>Simeão,</p>
<p sfm="s2">Os outros</p>
<p>Levi e Judá;</p>
<q level="1"><v id="3"/>Issacar,</q><q level="2">Zebulom<f caller="+">nota</f></q>
<table><tr><th>Dã</th><tc>Naftali</tc></tr></table>
)"},
      {"PSA", R"(<id id="PSA">Bíblia USFX de Teste</id>
<c id="3"/>
<d>Salmo de Davi, quando fugia de Absalão.</d>
<q><v id="1"/><nd>Senhor</nd>, como se multiplicaram os meus adversários! <qs>Selá</qs><ve/></q>
<s>Oração da tarde</s>
<c id="4"/>
<d>Ao regente.<v id="1"/>Responde-me, ó <nd>Deus</nd>.</d><ve/>
<s>Depois do último versículo</s>
)"},
  };
  return kBodies;
}

// Books outside the 66, before Genesis.
constexpr char kFront[] =
    "<book id=\"FRT\"><id id=\"FRT\">Prefácio</id><p>Prefácio do tradutor.</p>"
    "<c id=\"1\"/><p><v id=\"1\"/>Fora do cânon.<ve/></p></book>\n"
    "<book id=\"TOB\"><id id=\"TOB\">Tobias</id><c id=\"1\"/><p><v id=\"1\"/>Tobias.<ve/></p>"
    "</book>\n";

std::unique_ptr<XmlBibleFile> openFile(const TempDir& dir, const std::string& name,
                                       const std::string& bytes, std::string* error) {
  test::writeFile(dir.path() / name, bytes);
  return XmlBibleFile::open(dir.path() / name, error);
}

TEST(UsfxFileReaderTest, ReadsVersesAndHeadings) {
  TempDir dir;
  std::string error;
  auto reader = openFile(dir, "teste.usfx", usfxBible(fixtureBooks(), {"LEV"}, kFront), &error);
  ASSERT_TRUE(reader) << error;

  const ModuleInfo& info = reader->info();
  EXPECT_EQ("teste.usfx", info.name);
  EXPECT_EQ("Bíblia USFX de Teste", info.description);
  EXPECT_EQ("por", info.language);
  EXPECT_EQ("", info.license);
  EXPECT_EQ("", info.version);
  EXPECT_EQ("", info.about);
  EXPECT_EQ("Arquivo USFX", info.origin);

  EXPECT_EQ((std::vector<Verse>{
                {1, 1, "No princípio criou DEUS os céus e a terra.", {"section:A criação"}},
                {1, 2, "A terra era sem forma e vazia; havia trevas.", {}},
                {1, 3, "Disse: Haja luz; e houve 'or, luz.", {"sub:Luz & trevas"}},
                {2,
                 1,
                 "Assim foram acabados os céus e a terra, e o coração do homem.",
                 {"section:Livro Um", "section:O descanso", "sub:(Êx 20.8-11)"}},
                {2, 2, "", {}},
                {2, 3, "E abençoou o SENHOR o dia sétimo.", {}},
            }),
            test::readVerses(*reader, "Gen"));
  EXPECT_EQ((std::vector<Verse>{
                {1, 1, "Estes são os nomes, no Êxodo.", {}},
                {1, 2, "Rúben, Simeão, Levi e Judá;", {"section:Os filhos"}},
                {1, 3, "Issacar, Zebulom Dã Naftali", {"sub:Os outros"}},
            }),
            test::readVerses(*reader, "Exod"));
  EXPECT_EQ((std::vector<Verse>{
                {3,
                 1,
                 "SENHOR, como se multiplicaram os meus adversários! Selá",
                 {"psalm:Salmo de Davi, quando fugia de Absalão."}},
                {4, 1, "Responde-me, ó DEUS.", {"section:Oração da tarde", "psalm:Ao regente."}},
            }),
            test::readVerses(*reader, "Ps"));
  EXPECT_EQ((std::vector<Verse>{{1, 1, "Texto de REV.", {}}}), test::readVerses(*reader, "Rev"));
  EXPECT_EQ(std::vector<Verse>{}, test::readVerses(*reader, "Lev"));
}

// Small files that differ from the usual form in one way each.
TEST(UsfxFileReaderTest, ReadsVariantForms) {
  const struct {
    const char* name;
    std::string xml;
    std::vector<Verse> exodus;
  } kCases[] = {
      {"prefixo.xml",
       "<u:usfx xmlns:u=\"urn:teste\"><u:book id=\"EXO\"><u:c id=\"1\"/><u:p><u:v id=\"1\"/>"
       "Com prefixo.<u:ve/></u:p></u:book></u:usfx>",
       {{1, 1, "Com prefixo.", {}}}},
      {"codigo-no-id.xml",
       "<usfx><book><id id=\"exo\">T</id><c id=\"1\"/><v id=\"1\"/>C\xC3\xB3"
       "digo no id.</book></usfx>",
       {{1, 1, "Código no id.", {}}}},
      {"sem-fim.xml",
       "<usfx><book id=\"EXO\"><c id=\"1\"/><p><v id=\"1\"/>Um,</p><p>ainda um.<v id=\"2\"/>Dois."
       "</p><c id=\"2\"/><cl>Fora</cl><p><v id=\"1\"/>Tr\xC3\xAAs.</p></book></usfx>",
       {{1, 1, "Um, ainda um.", {}}, {1, 2, "Dois.", {}}, {2, 1, "Três.", {}}}},
      {"titulo-no-versiculo.xml",
       "<usfx><book id=\"EXO\"><c id=\"1\"/><p><v id=\"1\"/> <s>Primeiro</s>Um.<s>Segundo</s>"
       "</p><p><v id=\"2\"/>Dois.</p></book></usfx>",
       {{1, 1, "Um.", {"section:Primeiro"}}, {1, 2, "Dois.", {"section:Segundo"}}}},
  };
  TempDir dir;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    std::string error;
    auto reader = openFile(dir, c.name, c.xml, &error);
    ASSERT_TRUE(reader) << error;
    EXPECT_EQ("Arquivo USFX", reader->info().origin);
    EXPECT_EQ(c.exodus, test::readVerses(*reader, "Exod"));
  }
}

// UTF-16 with a byte-order mark, little-endian.
std::string utf16le(const std::string& utf8) {
  std::string out = "\xFF\xFE";
  for (char32_t c : utf8ToCodePoints(utf8)) {
    out += static_cast<char>(c & 0xFF);
    out += static_cast<char>(c >> 8);
  }
  return out;
}

// A UTF-16 USFX file named .txt is told by its content.
TEST(UsfxImportProgramTest, ImportsAUsfxFile) {
  TempDir dir;
  const fs::path file = dir.path() / "origem" / "biblia.txt";
  test::writeFile(file, utf16le(usfxBible(fixtureBooks(), {}, kFront, "UTF-16")));
  const fs::path home = dir.path() / "home";
  test::ProcessResult r =
      test::runImporter({"--home", home.string(), file.string(), "portugues", "TESTE"});
  EXPECT_EQ(0, r.exitStatus) << r.err;
  EXPECT_EQ("", r.err);

  // Windows-1252 texts by (book, chapter, verse index).
  test::VerseTexts texts = {
      {{0, 0, 0}, "No princ\xEDpio criou DEUS os c\xE9us e a terra."},
      {{0, 0, 1}, "A terra era sem forma e vazia; havia trevas."},
      {{0, 0, 2}, "Disse: Haja luz; e houve 'or, luz."},
      {{0, 1, 0}, "Assim foram acabados os c\xE9us e a terra, e o cora\xE7\xE3o do homem."},
      {{0, 1, 2}, "E aben\xE7oou o SENHOR o dia s\xE9timo."},
      {{1, 0, 0}, "Estes s\xE3o os nomes, no \xCAxodo."},
      {{1, 0, 1},
       "R\xFA"
       "ben, Sime\xE3o, Levi e Jud\xE1;"},
      {{1, 0, 2}, "Issacar, Zebulom D\xE3 Naftali"},
      {{18, 2, 0}, "SENHOR, como se multiplicaram os meus advers\xE1rios! Sel\xE1"},
      {{18, 3, 0}, "Responde-me, \xF3 DEUS."},
  };
  for (int livro = 0; livro < kLivros; ++livro) {
    if (livro != 0 && livro != 1 && livro != 18) {
      texts[{livro, 0, 0}] =
          "Texto de " + std::string(kUsfmBooks[static_cast<size_t>(livro)]) + ".";
    }
  }
  std::vector<std::string> bible = {"[INFO]",
                                    "B\xED"
                                    "blia USFX de Teste",
                                    "Arquivo USFX biblia.txt",
                                    "",
                                    "[TEXT]",
                                    "# velarim-importar biblia.txt"};
  for (std::string& line : test::verseLines(texts)) bible.push_back(std::move(line));
  const fs::path translation = home / "dados" / "bbl" / "portugues" / "TESTE";
  test::expectLines(bible, translation / "bible.bbl");
  test::expectLines(
      {"# velarim-importar biblia.txt", "0 00 000 000 A cria\xE7\xE3o;@;@",
       "0 00 000 002 @;Luz & trevas;@", "0 00 001 000 Livro Um;O descanso (\xCAx 20.8-11);@",
       "0 01 000 001 Os filhos;@;@", "0 01 000 002 @;Os outros;@",
       "0 18 002 000 @;@;Salmo de Davi, quando fugia de Absal\xE3o.",
       "0 18 003 000 Ora\xE7\xE3o da tarde;@;Ao regente."},
      translation / "titulos.bbl");
  test::expectLines({"B\xED"
                     "blia USFX de Teste"},
                    translation / "info.bbl");
  EXPECT_EQ("biblia.txt -> portugues/TESTE: 31102 vers\u00EDculos (" +
                std::to_string(kStandardVerses - static_cast<int>(texts.size())) +
                " sem texto no m\u00F3dulo), 7 com t\u00EDtulos\n",
            r.out);
}

TEST(UsfxImportProgramTest, RefusesAFileThatLacksBooks) {
  TempDir dir;
  const fs::path file = dir.path() / "falta.usfx";
  test::writeFile(file, usfxBible({}, {"OBA", "REV"}));
  const fs::path home = dir.path() / "home";
  test::ProcessResult r =
      test::runImporter({"--home", home.string(), file.string(), "portugues", "TESTE"});
  EXPECT_EQ(1, r.exitStatus);
  EXPECT_EQ(
      "velarim-importar: o m\u00F3dulo \"falta.usfx\" n\u00E3o tem todos os 66 livros; faltam 2: "
      "Obad, Rev\n",
      r.err);
  EXPECT_EQ("", r.out);
  EXPECT_FALSE(fs::exists(home / "dados" / "bbl" / "portugues"));
}

}  // namespace
}  // namespace velarim
