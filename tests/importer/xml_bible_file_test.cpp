// The OSIS and Zefania XML file readers on small files written by the tests: their verses and
// headings, what they say about themselves, the encodings, and the files they refuse.
#include "importer/xml_bible_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <tuple>
#include <vector>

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

using Kind = ModuleHeading::Kind;

using test::Verse;

// An OSIS file of the 66 books: the books in `bodies` (OSIS name to the markup inside its
// <div type="book">) as given, the others with one verse "Texto de NAME.", those in `absent`
// left out.
std::string osisBible(const std::map<std::string, std::string>& bodies,
                      const std::vector<std::string>& absent = {});

// Genesis, Exodus and Psalms of the OSIS fixture: container verses and milestone verses,
// titles between verses (a section title, a subheading, a psalm title; a book title and a
// chapter title, both left out), a note with a cross-reference, words with Strong's numbers,
// added words, a divine name, a quotation, poetry lines, a foreign word, a segment, linked
// verses and a verse range, a verse left open until the chapter's end.
std::string osisBible(const std::map<std::string, std::string>& bodies,
                      const std::vector<std::string>& absent) {
  // The header holds two works with different titles, so the description the reader gives also
  // shows that "Outra obra" does not displace the title of "Teste".
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<osis xmlns=\"http://www.bibletechnologies.net/2003/OSIS/namespace\">\n"
      "<osisText osisIDWork=\"Teste\" xml:lang=\"pt\">\n"
      "<header><work osisWork=\"Teste\"><title>Bíblia de Teste</title>\n"
      "<identifier type=\"OSIS\">Bible.Teste</identifier><rights>Domínio público</rights>\n"
      "<description>Uma tradução de teste.</description></work>\n"
      "<work osisWork=\"outra\"><title>Outra obra</title></work></header>\n";
  // Books go out in the order of kOsisBooks whatever the order of the map, and a name in `bodies`
  // that is not in that list is never written.
  for (std::string_view name : kOsisBooks) {
    const std::string book(name);
    // Absence is tested first, so a book named in both `absent` and `bodies` is left out.
    if (std::find(absent.begin(), absent.end(), book) != absent.end()) continue;
    const auto it = bodies.find(book);
    xml += "<div type=\"book\" osisID=\"" + book + "\">";
    // The fallback is a container chapter with one container verse. For Rev it gives chapter Rev.1
    // and verse Rev.1.1 with "Texto de Rev.", the text that the import test rebuilds from the same
    // names.
    xml += it != bodies.end() ? it->second
                              : "<chapter osisID=\"" + book + ".1\"><verse osisID=\"" + book +
                                    ".1.1\">Texto de " + book + ".</verse></chapter>";
    xml += "</div>\n";
  }
  return xml + "</osisText>\n</osis>\n";
}

// Genesis and Psalms wrap their verses in elements, while Exodus marks them with empty sID/eID
// tags, so a verse there can run across paragraphs. Exod.1.3 has no eID of its own and must end at
// the chapter's eID. The strings are raw, so their line breaks reach the parser as blanks. The
// expected verses, bible.bbl lines and heading lines below all depend on this text and must change
// with it.
const std::map<std::string, std::string>& osisFixtureBooks() {
  // Built on the first call and kept until the program ends, which is why a reference can be
  // returned.
  static const std::map<std::string, std::string> kBodies = {
      {"Gen", R"(<title type="main">Gênesis</title>
<chapter osisID="Gen.1"><title type="chapter">Capítulo 1</title>
<title>A criação</title>
<verse osisID="Gen.1.1">No princípio criou <divineName>Deus</divineName> os céus e a terra.</verse>
<verse osisID="Gen.1.2"><w lemma="strong:H0776" morph="robinson:N">A terra</w> era sem forma<note type="crossReference"><reference osisRef="Jer.4.23">Jr 4.23</reference></note> e vazia; <transChange type="added">havia</transChange> trevas.</verse>
<title type="sub">Luz &amp; trevas</title>
<verse osisID="Gen.1.3">Disse: <q who="Deus">Haja luz</q>; e houve <foreign xml:lang="he">'or</foreign>, <seg type="x-luz">luz</seg>.<note placement="foot">Hebr. luz.</note></verse>
</chapter>
<chapter osisID="Gen.2"><verse osisID="Gen.2.1 Gen.2.2">Assim foram acabados os céus e a terra, e o coração do homem.</verse>
<verse osisID="Gen.2.3-Gen.2.5">E abençoou Deus o dia sétimo.</verse></chapter>)"},
      {"Exod", R"(<chapter sID="Exod.1" osisID="Exod.1"/>
<p><verse sID="Exod.1.1" osisID="Exod.1.1"/>Estes são os nomes, no Êxodo.<verse eID="Exod.1.1"/>
<title>Os filhos</title>
<verse sID="Exod.1.2" osisID="Exod.1.2"/>Rúben,<milestone type="x-p"/>Simeão,</p>
<p>Levi e Judá;<verse eID="Exod.1.2"/></p>
<verse sID="Exod.1.3" osisID="Exod.1.3"/><lg><l>Issacar,</l><l>Zebulom</l></lg>
<chapter eID="Exod.1"/>)"},
      {"Ps",
       R"(<chapter osisID="Ps.3"><title type="psalm" canonical="true">Salmo de Davi, quando fugia de Absalão.</title>
<verse osisID="Ps.3.1"><divineName>Senhor</divineName>, como se multiplicaram os meus adversários!</verse></chapter>)"},
  };
  return kBodies;
}

using test::TempDir;

// Writes the bytes unchanged, so a case can hold any encoding or broken markup, then opens the
// file. A refusal comes back as a null pointer with the message in `error`. The name matters too,
// since it appears in info().name and in the messages.
std::unique_ptr<XmlBibleFile> openFile(const TempDir& dir, const std::string& name,
                                       const std::string& bytes, std::string* error) {
  test::writeFile(dir.path() / name, bytes);
  return XmlBibleFile::open(dir.path() / name, error);
}

TEST(OsisFileReaderTest, ReadsVersesAndHeadings) {
  TempDir dir;
  std::string error;
  // Lev is left out to show that the reader still opens an incomplete Bible. Refusing one is left
  // to the import, as the last test checks.
  auto reader = openFile(dir, "teste.osis.xml", osisBible(osisFixtureBooks(), {"Lev"}), &error);
  // ASSERT rather than EXPECT, because the lines below dereference the reader and a null one would
  // crash the test program.
  ASSERT_TRUE(reader) << error;

  const ModuleInfo& info = reader->info();
  EXPECT_EQ("teste.osis.xml", info.name);
  EXPECT_EQ("Bíblia de Teste", info.description);
  EXPECT_EQ("Domínio público", info.license);
  EXPECT_EQ("pt", info.language);
  EXPECT_EQ("Uma tradução de teste.", info.about);
  EXPECT_EQ("", info.version);
  EXPECT_EQ("Arquivo OSIS", info.origin);

  // An element that covers several verses puts its text in the first and leaves the rest present
  // but empty: "Gen.2.1 Gen.2.2" fills 2:1 and blanks 2:2, and the range 2.3-2.5 fills 2:3 and
  // blanks 2:4 and 2:5. A title goes to the verse after it. Note text disappears, while added,
  // quoted and foreign words stay, and the divine name turns to capitals.
  EXPECT_EQ((std::vector<Verse>{
                {1, 1, "No princípio criou DEUS os céus e a terra.", {"section:A criação"}},
                {1, 2, "A terra era sem forma e vazia; havia trevas.", {}},
                {1, 3, "Disse: Haja luz; e houve 'or, luz.", {"sub:Luz & trevas"}},
                {2, 1, "Assim foram acabados os céus e a terra, e o coração do homem.", {}},
                {2, 2, "", {}},
                {2, 3, "E abençoou Deus o dia sétimo.", {}},
                {2, 4, "", {}},
                {2, 5, "", {}},
            }),
            test::readVerses(*reader, "Gen"));
  // The x-p milestone and the line and paragraph ends must part the words:
  // "Rúben,<milestone/>Simeão," reads "Rúben, Simeão,". readVerses collapses blanks by default, so
  // this proves that there is a blank, not how many.
  EXPECT_EQ((std::vector<Verse>{
                {1, 1, "Estes são os nomes, no Êxodo.", {}},
                {1, 2, "Rúben, Simeão, Levi e Judá;", {"section:Os filhos"}},
                {1, 3, "Issacar, Zebulom", {}},
            }),
            test::readVerses(*reader, "Exod"));
  EXPECT_EQ((std::vector<Verse>{{3,
                                 1,
                                 "SENHOR, como se multiplicaram os meus adversários!",
                                 {"psalm:Salmo de Davi, quando fugia de Absalão."}}}),
            test::readVerses(*reader, "Ps"));
  EXPECT_EQ((std::vector<Verse>{{1, 1, "Texto de Rev.", {}}}), test::readVerses(*reader, "Rev"));
  // A book that the file lacks reads as an empty list, not as an error.
  EXPECT_EQ(std::vector<Verse>{}, test::readVerses(*reader, "Lev"));
}

// Book 67 lies outside the 66, and chapter 2 starts at verse 4, so numbers must come from the
// attributes and not from counting. The rights and the description are both broken over two lines,
// because the reader treats their blanks differently.
constexpr char kZefania[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<XMLBIBLE xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" biblename="Teste">
<INFORMATION><title>Bíblia Zefania de Teste</title><identifier>ZTESTE</identifier>
<language>POR</language><rights>Domínio
  público</rights><description>Uma Bíblia
de teste.</description></INFORMATION>
<BIBLEBOOK bnumber="1" bname="Gênesis">
<CHAPTER cnumber="1">
<CAPTION vref="1">A criação</CAPTION>
<VERS vnumber="1">No princípio criou Deus<NOTE type="n-studynote">nota</NOTE> os céus e a terra.</VERS>
<VERS vnumber="2">A terra era <STYLE css="font-style:italic">sem forma</STYLE> e <gr str="922">vazia</gr>;<BR art="x-nl"/>havia trevas.</VERS>
</CHAPTER>
<CHAPTER cnumber="2"><REMARK refvers="1">observação</REMARK><VERS vnumber="4">Estas são as origens.</VERS></CHAPTER>
</BIBLEBOOK>
<BIBLEBOOK bnumber="2" bname="Êxodo"><CHAPTER cnumber="1"><VERS vnumber="1">Êxodo: o coração<XREF mscope="1;1;1">Gn 1.1</XREF>.</VERS></CHAPTER></BIBLEBOOK>
<BIBLEBOOK bnumber="67" bname="Tobias"><CHAPTER cnumber="1"><VERS vnumber="1">Fora do cânon.</VERS></CHAPTER></BIBLEBOOK>
</XMLBIBLE>
)";

TEST(ZefaniaFileReaderTest, ReadsVersesAndCaptions) {
  TempDir dir;
  std::string error;
  auto reader = openFile(dir, "zefania.xml", kZefania, &error);
  ASSERT_TRUE(reader) << error;

  const ModuleInfo& info = reader->info();
  EXPECT_EQ("zefania.xml", info.name);
  EXPECT_EQ("Bíblia Zefania de Teste", info.description);
  // The line break and indent inside the rights become one space, while the description below
  // keeps its line break in `about`.
  EXPECT_EQ("Domínio público", info.license);
  EXPECT_EQ("POR", info.language);
  EXPECT_EQ("Uma Bíblia\nde teste.", info.about);
  EXPECT_EQ("Arquivo Zefania XML", info.origin);

  // The text of NOTE and REMARK is dropped, that of STYLE and gr is kept, and BR counts as a
  // blank: "vazia;<BR/>havia" reads "vazia; havia". Verse 2:4 keeps its number although no verse
  // precedes it in its chapter.
  EXPECT_EQ((std::vector<Verse>{
                {1, 1, "No princípio criou Deus os céus e a terra.", {"section:A criação"}},
                {1, 2, "A terra era sem forma e vazia; havia trevas.", {}},
                {2, 4, "Estas são as origens.", {}},
            }),
            test::readVerses(*reader, "Gen"));
  EXPECT_EQ((std::vector<Verse>{{1, 1, "Êxodo: o coração.", {}}}),
            test::readVerses(*reader, "Exod"));
  EXPECT_EQ(std::vector<Verse>{}, test::readVerses(*reader, "Lev"));
}

// The same Zefania verse in each encoding the readers take.
TEST(XmlBibleFileTest, ReadsTheDeclaredEncoding) {
  // The dash and the curly quotes have codes in Windows-1252 but none in ISO-8859-1. The latin1
  // case therefore cannot use this body and spells out a shorter one with its own bytes.
  const std::string body =
      "<XMLBIBLE><BIBLEBOOK bnumber=\"2\"><CHAPTER cnumber=\"1\"><VERS vnumber=\"1\">"
      "Êxodo: o coração – “fim”</VERS></CHAPTER></BIBLEBOOK></XMLBIBLE>\n";
  // Writes one 16-bit unit for a code point and makes no surrogate pairs, so the text must stay
  // below U+10000. The dash U+2013 becomes 20 13 in big-endian order and 13 20 in little-endian.
  auto utf16 = [](const std::string& utf8, bool bigEndian) {
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char32_t c : utf8ToCodePoints(utf8)) {
      const char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
      // The braces build a string of exactly two chars. This keeps the zero high byte of ASCII
      // letters, which would end a C string.
      out += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
    }
    return out;
  };
  // Two cases name no encoding: "utf8" relies on XML's default, and "utf16be" has no XML
  // declaration at all, so its byte-order mark alone must tell the encoding.
  const struct {
    const char* name;
    std::string bytes;
    const char* text;
  } kCases[] = {
      {"utf8", "<?xml version=\"1.0\"?>\n" + body, "Êxodo: o coração – “fim”"},
      {"utf8-bom", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + body,
       "Êxodo: o coração – “fim”"},
      {"utf16le", utf16("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n" + body, false),
       "Êxodo: o coração – “fim”"},
      {"utf16be", utf16(body, true), "Êxodo: o coração – “fim”"},
      {"cp1252", "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n" + utf8ToWindows1252(body),
       "Êxodo: o coração – “fim”"},
      {"latin1",
       "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<XMLBIBLE><BIBLEBOOK bnumber=\"2\">"
       "<CHAPTER cnumber=\"1\"><VERS vnumber=\"1\">\xCAxodo: o cora\xE7\xE3o</VERS></CHAPTER>"
       "</BIBLEBOOK></XMLBIBLE>",
       "Êxodo: o coração"},
  };
  TempDir dir;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    std::string error;
    auto reader = openFile(dir, c.name, c.bytes, &error);
    ASSERT_TRUE(reader) << error;
    EXPECT_EQ((std::vector<Verse>{{1, 1, c.text, {}}}), test::readVerses(*reader, "Exod"));
  }
}

TEST(XmlBibleFileTest, RefusesWhatItCannotRead) {
  TempDir dir;
  // <osis> and 300 open <div> tags nest 301 deep. The 256th <div> is element 257, the first past
  // the limit, and it starts at column 6 + 255 × 5 + 1 = 1282, the column expected below. The tags
  // are never closed, so the depth must be reported before the end of the file is reached.
  std::string deep = "<osis>";
  for (int i = 0; i < 300; ++i) deep += "<div>";
  // Lines and columns count from 1, and columns count characters, not bytes: in quebrado.usfx the
  // name in </p> is at column 39 although the "í" before it takes two bytes. A mismatched tag is
  // reported at the name after "</", and a truncated file just past its last character. Entity
  // declarations are refused where they are declared, before any reference is expanded. The root
  // element decides the format, so biblia.usfx with a <bible> root is not recognised.
  const struct {
    const char* name;
    std::string bytes;
    std::string message;  // after the path
  } kCases[] = {
      {"texto.txt", "Isto não é XML.\n",
       "formato não reconhecido: {} (são lidos arquivos OSIS, USFX, Zefania XML e USFM)"},
      {"vazio.xml", "",
       "formato não reconhecido: {} (são lidos arquivos OSIS, USFX, Zefania XML e USFM)"},
      {"pagina.xml", "<?xml version=\"1.0\"?>\n<html><body/></html>\n",
       "formato não reconhecido: {} (são lidos arquivos OSIS, USFX, Zefania XML e USFM)"},
      {"biblia.usfx", "<?xml version=\"1.0\"?>\n<bible><book id=\"GEN\"/></bible>\n",
       "formato não reconhecido: {} (são lidos arquivos OSIS, USFX, Zefania XML e USFM)"},
      {"quebrado.xml", "<osis>\n<osisText>\n  <div></osisText>\n</osis>\n",
       "XML inválido em {}, linha 3, coluna 10: mismatched tag"},
      {"quebrado.usfx", "<usfx><book id=\"GEN\">\n<c id=\"1\"/><p><v id=\"1\">No princípio</p>",
       "XML inválido em {}, linha 2, coluna 39: mismatched tag"},
      {"truncado.xml", "<XMLBIBLE><BIBLEBOOK bnumber=\"1\">\n<CHAPTER cnumber=\"1\">",
       "XML inválido em {}, linha 2, coluna 22: no element found"},
      {"entidade.xml", "<osis>&nbsp;</osis>",
       "XML inválido em {}, linha 1, coluna 7: undefined entity"},
      {"bomba.xml",
       "<?xml version=\"1.0\"?>\n<!DOCTYPE osis [\n<!ENTITY a \"aaaaaaaaaa\">\n"
       "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">\n]>\n<osis>&b;</osis>\n",
       "XML inválido em {}, linha 3, coluna 12: declarações de entidade não são aceitas"},
      {"externa.xml",
       "<?xml version=\"1.0\"?>\n<!DOCTYPE XMLBIBLE [\n<!ENTITY x SYSTEM \"/etc/passwd\">\n]>\n"
       "<XMLBIBLE>&x;</XMLBIBLE>\n",
       "XML inválido em {}, linha 3, coluna 32: declarações de entidade não são aceitas"},
      {"fundo.xml", deep,
       "XML inválido em {}, linha 1, coluna 1282: elementos aninhados em mais de 256 níveis"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(openFile(dir, c.name, c.bytes, &error));
    std::string expected = c.message;
    // Every message in this table needs its "{}": without it find gives npos and replace throws.
    expected.replace(expected.find("{}"), 2, (dir.path() / c.name).string());
    EXPECT_EQ(expected, error);
  }
  std::string error;
  // Calls open directly, because openFile would create the file first. The end of the message is
  // the system's own error text.
  EXPECT_FALSE(XmlBibleFile::open(dir.path() / "nenhum.xml", &error));
  EXPECT_EQ("não foi possível ler " + (dir.path() / "nenhum.xml").string() +
                ": No such file or directory",
            error);
}

// Writes `head`, `count` copies of `piece` and `tail` to the file as they are made.
void writeRepeated(const fs::path& file, std::string_view head, std::string_view piece,
                   size_t count, std::string_view tail) {
  // Streaming the pieces spares the test from building a string of several megabytes. Binary mode
  // keeps "\n" as one byte, so sizes are the same on any platform.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << head;
  for (size_t i = 0; i < count; ++i) out << piece;
  out << tail;
  // Flushing brings out a write error that would otherwise stay in the buffer. A failed ASSERT in
  // a helper leaves only the helper, so the calling test goes on.
  ASSERT_TRUE(out.flush()) << file;
}

// Files that would make the readers keep text without end are refused where the verse, title or
// field that passes its bound starts; a small file whose verse ranges list far more verses than
// a Bible has, as a whole; a tag longer than the parser may hold, where it starts.
TEST(XmlBibleFileTest, RefusesWhatWouldNotFitInMemory) {
  const std::string osis =
      "<osis><osisText><div type=\"book\" osisID=\"Gen\"><chapter osisID=\"Gen.1\">\n";
  const std::string osisEnd = "</chapter></div></osisText></osis>\n";
  const std::string zefania = "<XMLBIBLE>\n<BIBLEBOOK bnumber=\"1\"><CHAPTER cnumber=\"1\">\n";
  const std::string zefaniaEnd = "</CHAPTER></BIBLEBOOK></XMLBIBLE>\n";
  // With its line break a piece is 1024 bytes, so 2048 copies make 2 MB, twice the bound.
  const std::string line(1023, 'a');
  // Each copy lists 199 verses, so 100 copies list 19900, above 16384. They are the same 199
  // verses, so repeats have to count.
  const std::string ranges = "Gen.1.1-Gen.1.199 ";
  // The bounds cover more than visible text: the 40000 captions of legendas.xml hold 7 bytes each,
  // 280000 in all, yet must pass 1 MB. In intervalos.xml no element comes near 16384 verses, but
  // 6000 × 199 = 1194000 verses from a file of about 216 KB pass the total, so its message has no
  // position. The attribute in marcacao.xml is 12000 × 1023 bytes, about 12 MB, over the 8 MB
  // allowed for a tag.
  const struct {
    const char* name;
    std::string head, piece;
    size_t count;
    std::string tail;
    const char* message;  // after "arquivo recusado: PATH"
  } kCases[] = {
      {"versiculo.xml", zefania + "<VERS vnumber=\"1\">", line + "\n", 2048, "</VERS>" + zefaniaEnd,
       ", linha 3, coluna 1: um vers\u00EDculo com mais de 1 MB"},
      {"marco-aberto.xml", osis + "<verse sID=\"Gen.1.1\" osisID=\"Gen.1.1\"/>",
       "<p>palavra <w lemma=\"strong:H1\">palavra</w><note>nota</note></p>\n", 40000, osisEnd,
       ", linha 2, coluna 1: um vers\u00EDculo com mais de 1 MB"},
      {"titulos.xml", osis, "<title>T\u00EDtulo</title>\n", 100000, osisEnd,
       ", linha 2, coluna 1: um t\u00EDtulo com mais de 1 MB"},
      {"legendas.xml", zefania, "<CAPTION>T\u00EDtulo</CAPTION>\n", 40000, zefaniaEnd,
       ", linha 3, coluna 1: um t\u00EDtulo com mais de 1 MB"},
      {"legenda.xml", zefania + "<CAPTION>", line + "\n", 2048, "</CAPTION>" + zefaniaEnd,
       ", linha 3, coluna 1: um t\u00EDtulo com mais de 1 MB"},
      {"descricao.xml", "<XMLBIBLE>\n<INFORMATION>\n<description>", line + "\n", 2048,
       "</description></INFORMATION></XMLBIBLE>\n",
       ", linha 3, coluna 1: uma informa\u00E7\u00E3o da obra com mais de 1 MB"},
      {"direitos.xml", "<osis><osisText><header><work>\n<rights>", line + "\n", 2048,
       "</rights></work></header></osisText></osis>\n",
       ", linha 2, coluna 1: uma informa\u00E7\u00E3o da obra com mais de 1 MB"},
      {"numeros.xml", osis + "<verse osisID=\"", ranges, 100, "\">x</verse>" + osisEnd,
       ", linha 2, coluna 1: um vers\u00EDculo que re\u00FAne mais de 16384 vers\u00EDculos"},
      {"intervalos.xml", osis, "<verse osisID=\"Gen.1.1-Gen.1.199\"/>\n", 6000, osisEnd,
       ": mais de 64 MB de vers\u00EDculos e t\u00EDtulos, muito al\u00E9m de uma B\u00EDblia "
       "inteira"},

      {"marcacao.xml", osis + "<verse osisID=\"Gen.1.1\" n=\"", line, 12000,
       "\">x</verse>" + osisEnd,
       ", linha 2, coluna 1: uma marca\u00E7\u00E3o XML grande demais (mais de 8 MB)"},
  };
  TempDir dir;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const fs::path file = dir.path() / c.name;
    writeRepeated(file, c.head, c.piece, c.count, c.tail);
    std::string error;
    EXPECT_FALSE(XmlBibleFile::open(file, &error));
    EXPECT_EQ("arquivo recusado: " + file.string() + c.message, error);
    // Removed at once so that these files, some of several megabytes, do not pile up in the
    // directory.
    fs::remove(file);
  }
}

TEST(XmlImportProgramTest, ImportsAnOsisFile) {
  TempDir dir;
  const fs::path file = dir.path() / "origem" / "teste.xml";
  // Nothing is left out here, because the import refuses a Bible that lacks any of the 66 books.
  test::writeFile(file, osisBible(osisFixtureBooks()));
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
      {{0, 1, 2}, "E aben\xE7oou Deus o dia s\xE9timo."},
      {{1, 0, 0}, "Estes s\xE3o os nomes, no \xCAxodo."},
      {{1, 0, 1},
       "R\xFA"
       "ben, Sime\xE3o, Levi e Jud\xE1;"},
      {{1, 0, 2}, "Issacar, Zebulom"},
      {{18, 2, 0}, "SENHOR, como se multiplicaram os meus advers\xE1rios!"},
  };
  // Indices start at 0, so 0, 1 and 18 are Genesis, Exodus and Psalms, whose texts are listed
  // above. The other 63 books have the one verse osisBible gives them, which makes 9 + 63 = 72
  // texts.
  for (int livro = 0; livro < kLivros; ++livro) {
    if (livro != 0 && livro != 1 && livro != 18) {
      texts[{livro, 0, 0}] = "Texto de " + std::string(kOsisBooks[livro]) + ".";
    }
  }
  // The literals are split after some \x escapes because a hex escape takes in every hex digit
  // that follows: in "\xEDb" the "b" would become part of the number. The description, the origin
  // with the file name, and the rights come from the reader's info.
  std::vector<std::string> bible = {"[INFO]",
                                    "B\xED"
                                    "blia de Teste",
                                    "Arquivo OSIS teste.xml",
                                    "Dom\xED"
                                    "nio p\xFA"
                                    "blico",
                                    "[TEXT]",
                                    "# velarim-importar teste.xml"};
  for (std::string& line : test::verseLines(texts)) bible.push_back(std::move(line));
  const fs::path translation = home / "dados" / "bbl" / "portugues" / "TESTE";
  test::expectLines(bible, translation / "bible.bbl");
  // The numbers after the first are book, chapter and verse from 0, so "0 18 002 000" is Psalm
  // 3:1. The three fields after them are section, subheading and psalm title, with "@" where there
  // is none.
  test::expectLines({"# velarim-importar teste.xml", "0 00 000 000 A cria\xE7\xE3o;@;@",
                     "0 00 000 002 @;Luz & trevas;@", "0 01 000 001 Os filhos;@;@",
                     "0 18 002 000 @;@;Salmo de Davi, quando fugia de Absal\xE3o."},
                    translation / "titulos.bbl");
  test::expectLines({"Uma tradu\xE7\xE3o de teste."}, translation / "info.bbl");
  // Verses left empty by a linked or ranged element, such as Genesis 2:2, count as without text,
  // so the number is kStandardVerses less the 72 texts. The 4 with headings match the four lines
  // of titulos.bbl after its first.
  EXPECT_EQ("teste.xml -> portugues/TESTE: 31102 vers\u00EDculos (" +
                std::to_string(kStandardVerses - static_cast<int>(texts.size())) +
                " sem texto no m\u00F3dulo), 4 com t\u00EDtulos\n",
            r.out);
}

// Each file is refused with its message and status 1, and nothing is written.
TEST(XmlImportProgramTest, RefusesBadFiles) {
  TempDir dir;
  // The first two files fail in the reader, whose messages give the full path. falta.xml is well
  // formed and fails later, when the books are checked, and that message gives just the file name.
  const struct {
    const char* name;
    std::string bytes;
    std::string message;  // "{}" stands for the file's path
  } kCases[] = {
      {"texto.txt", "Isto n\u00E3o \u00E9 XML.\n",
       "formato n\u00E3o reconhecido: {} (s\u00E3o lidos arquivos OSIS, USFX, Zefania XML e USFM)"},
      {"quebrado.xml", "<osis>\n<osisText>\n  <div></osisText>\n</osis>\n",
       "XML inv\u00E1lido em {}, linha 3, coluna 10: mismatched tag"},
      {"falta.xml", osisBible({}, {"Obad", "Rev"}),
       "o m\u00F3dulo \"falta.xml\" n\u00E3o tem todos os 66 livros; faltam 2: Obad, Rev"},
  };
  // The cases share one home, so the check that no translation folder exists also covers what
  // earlier cases might have left.
  const fs::path home = dir.path() / "home";
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const fs::path file = dir.path() / c.name;
    test::writeFile(file, c.bytes);
    test::ProcessResult r =
        test::runImporter({"--home", home.string(), file.string(), "portugues", "TESTE"});
    std::string expected = c.message;
    // The message for falta.xml has no "{}", and replace would throw on the npos that find
    // returns.
    if (expected.find("{}") != std::string::npos) {
      expected.replace(expected.find("{}"), 2, file.string());
    }
    EXPECT_EQ(1, r.exitStatus);
    EXPECT_EQ("velarim-importar: " + expected + "\n", r.err);
    EXPECT_EQ("", r.out);
    // Looks for the language folder, not just TESTE inside it, so even an empty folder left by a
    // refused import fails the test.
    EXPECT_FALSE(fs::exists(home / "dados" / "bbl" / "portugues"));
  }
}

}  // namespace
}  // namespace velarim
