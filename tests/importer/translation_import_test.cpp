/*
 * Builds small Bible modules in memory, has buildTranslation turn them into the lines of a
 * translation, and compares those lines, the counts and the error messages with fixed
 * expectations. fakeBible gives each verse its own reference as text, so a test changes a few
 * verses and can tell where the others must land. Texts go in as UTF-8 and come out as
 * Windows-1252, while messages stay UTF-8. The writing tests put a Translation into a temporary
 * directory, once from a child process with a limit on file size, to see what a failed write
 * leaves behind. The last tests take, move and release ImportLock objects, whose lifetime is the
 * time the destination is reserved.
 */
#include "importer/translation_import.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "importer/standard_versification.h"
#include "support/temp_dir.h"
#include "util/files.h"

namespace velarim {
namespace {

using Kind = ModuleHeading::Kind;

// A module built in memory; it remembers which books were asked for.
class FakeModule : public ModuleReader {
 public:
  ModuleInfo moduleInfo{"fake", "Fake Bible", "1.2", "Public Domain", "en", "About it\\par More."};
  // std::less<> lets readBook look up a string_view without building a std::string.
  std::map<std::string, std::vector<ModuleVerse>, std::less<>> books;
  // Names in the order of the calls, absent books included; tests read from it the order of
  // reading and the point where an import stopped.
  std::vector<std::string> asked;

  const ModuleInfo& info() const override { return moduleInfo; }
  // An absent book is an empty list, not an error, and a present one is returned as a copy, so the
  // module can be read again.
  std::vector<ModuleVerse> readBook(std::string_view osisName) override {
    asked.emplace_back(osisName);
    auto it = books.find(osisName);
    return it == books.end() ? std::vector<ModuleVerse>() : it->second;
  }
};

// The 66 books in the standard versification, each verse's text "<book> <chapter>:<verse>".
FakeModule fakeBible() {
  FakeModule module;
  for (size_t livro = 0; livro < kOsisBooks.size(); ++livro) {
    const std::string osis(kOsisBooks[livro]);
    // Element c is the number of verses in chapter c + 1; the module's chapters and verses count
    // from 1, unlike those in the keys.
    const std::vector<int>& chapters = standardChapters(static_cast<int>(livro));
    for (size_t c = 0; c < chapters.size(); ++c) {
      for (int v = 1; v <= chapters[c]; ++v) {
        const int chapter = static_cast<int>(c) + 1;
        module.books[osis].push_back(
            {chapter, v, osis + " " + std::to_string(chapter) + ":" + std::to_string(v), {}});
      }
    }
  }
  return module;
}

// The verse line of bible.bbl with the key, or "" when there is none.
std::string lineWithKey(const std::vector<std::string>& lines, const std::string& key) {
  for (const std::string& line : lines) {
    if (line.compare(0, key.size() + 1, key + " ") == 0) return line;
  }
  return std::string();
}

TEST(TranslationImportTest, VerseKeyHasFixedWidths) {
  // The numbers are printed as given, padded to widths 1, 2, 3 and 3. Counting from 0 is up to the
  // caller: Revelation 22:21 is passed as 65, 21, 20.
  EXPECT_EQ("0 00 000 000", formatVerseKey(0, 0, 0, 0));
  EXPECT_EQ("0 65 021 020", formatVerseKey(0, 65, 21, 20));
  EXPECT_EQ("3 18 149 005", formatVerseKey(3, 18, 149, 5));
}

TEST(TranslationImportTest, StandardVersificationHasTheShapeThePagesCountOn) {
  int total = 0;
  int oldTestament = 0;
  for (int livro = 0; livro < 66; ++livro) {
    for (int count : standardChapters(livro)) {
      total += count;
      // Books 0 to 38 are the Old Testament, so their sum is also the index, from 0, of Matthew
      // 1:1.
      if (livro <= 38) oldTestament += count;
    }
  }
  EXPECT_EQ(31102, total);
  EXPECT_EQ(23145, oldTestament);
  EXPECT_EQ((std::vector<int>{14, 17, 18, 6}), standardChapters(38));  // Malachi
  EXPECT_EQ(150u, standardChapters(18).size());                        // Psalms
  EXPECT_EQ(176, standardChapters(18)[118]);
  // With 14 verses here, a module's 3 John 1:15 lies past the standard ones and has to be joined
  // to verse 14.
  EXPECT_EQ(std::vector<int>{14}, standardChapters(63));  // 3 John
  // A book number out of range on either side gives an empty list.
  EXPECT_TRUE(standardChapters(66).empty());
  EXPECT_TRUE(standardChapters(-1).empty());
}

TEST(TranslationImportTest, WritesEveryStandardVerseInOrderWithInformationLines) {
  FakeModule module = fakeBible();
  // Blanks at the ends must go and a line break inside must become one space, since a verse has to
  // fit on one line. The dash and the curly quotes have codes of their own in Windows-1252: 97, 93
  // and 94 in hexadecimal.
  module.books["Gen"][0].text = "  In the\n beginning\u2014God \u201Ccreated\u201D  ";
  module.books["Tob"].push_back({1, 1, "Tobit is not in the canon", {}});
  Translation t;
  std::string error;
  ASSERT_TRUE(buildTranslation(module, &t, &error)) << error;

  std::vector<std::string> esperados(kOsisBooks.begin(), kOsisBooks.end());
  // Each of the 66 books is asked for once, in canonical order; Tobit is never asked for, so its
  // verse cannot get in.
  EXPECT_EQ(esperados, module.asked);
  ASSERT_EQ(6u + 31102, t.bible.size());
  EXPECT_EQ(31102, t.verseCount);
  EXPECT_EQ(0, t.missingCount);
  // The literal is split after \x93 because the "c" of "created" is a hexadecimal digit and would
  // be read as part of the escape.
  const std::vector<std::string> inicio = {"[INFO]",
                                           "Fake Bible",
                                           "Vers\xE3o 1.2",
                                           "Public Domain",
                                           "[TEXT]",
                                           "# velarim-importar fake",
                                           "0 00 000 000 In the beginning\x97God \x93"
                                           "created\x94",
                                           "0 00 000 001 Gen 1:2"};
  EXPECT_EQ(inicio, std::vector<std::string>(t.bible.begin(), t.bible.begin() + 8));
  // The last Old Testament verse has index 23144; Malachi 4:6 counted from 0 is 38 003 005.
  EXPECT_EQ("0 38 003 005 Mal 4:6", t.bible[6 + 23144]);
  EXPECT_EQ("0 39 000 000 Matt 1:1", t.bible[6 + 23145]);
  EXPECT_EQ("0 65 021 020 Rev 22:21", t.bible.back());
  for (size_t i = 7; i < t.bible.size(); ++i) {
    ASSERT_LT(std::string_view(t.bible[i - 1]).substr(0, 12),
              std::string_view(t.bible[i]).substr(0, 12))
        << i;
  }
  // Without headings the list is wholly empty, without even the comment line that otherwise opens
  // it.
  EXPECT_TRUE(t.headings.empty());
  EXPECT_EQ(0, t.headingCount);
  EXPECT_EQ((std::vector<std::string>{"About it", "More."}), t.info);
}

TEST(TranslationImportTest, VersesTheModuleLacksGetThePlaceholder) {
  FakeModule module = fakeBible();
  std::vector<ModuleVerse>& gen = module.books["Gen"];
  // A text of blanks counts as missing, yet the verse's heading must still be written under its
  // key.
  gen[1].text = " \n ";  // Genesis 1:2, empty, with headings
  gen[1].headings = {{Kind::kSection, "The Creation"}};
  gen[2].headings = {{Kind::kSubheading, "Light"}};
  // Erased after the edits above, which index into the same vector; the element at 4 is still
  // verse 5.
  gen.erase(gen.begin() + 4);  // Genesis 1:5, not in the module at all
  std::vector<ModuleVerse>& matt = module.books["Matt"];
  matt.erase(matt.begin(), matt.begin() + 15);  // Matthew 1:1-15
  // A semicolon separates the heading fields, so one inside a heading has to become a comma.
  module.books["Ps"][0].headings = {{Kind::kPsalmTitle, "A Psalm; of David."}};
  // A heading of blanks alone must produce no heading line and not be counted.
  module.books["Ps"][1].headings = {{Kind::kSection, " "}};
  Translation t;
  std::string error;
  ASSERT_TRUE(buildTranslation(module, &t, &error)) << error;

  ASSERT_EQ(6u + 31102, t.bible.size());
  EXPECT_EQ(31102, t.verseCount);
  // Genesis 1:2 and 1:5 make 2, Matthew 1:1-15 make 15. Missing verses still count in verseCount,
  // because each keeps its line with a dash (\x97) as text.
  EXPECT_EQ(17, t.missingCount);
  const std::vector<std::string> genesis = {"0 00 000 000 Gen 1:1", "0 00 000 001 \x97",
                                            "0 00 000 002 Gen 1:3", "0 00 000 003 Gen 1:4",
                                            "0 00 000 004 \x97",    "0 00 000 005 Gen 1:6"};
  EXPECT_EQ(genesis, std::vector<std::string>(t.bible.begin() + 6, t.bible.begin() + 12));
  EXPECT_EQ("0 39 000 000 \x97", t.bible[6 + 23145]);
  EXPECT_EQ("0 39 000 014 \x97", t.bible[6 + 23145 + 14]);
  // Verses are placed by their numbers, not by their position in the book: the first one left in
  // Matthew is 1:16 and stays at offset 15.
  EXPECT_EQ("0 39 000 015 Matt 1:16", t.bible[6 + 23145 + 15]);
  const std::vector<std::string> titulos = {
      "# velarim-importar fake", "0 00 000 001 The Creation;@;@", "0 00 000 002 @;Light;@",
      "0 18 000 000 @;@;A Psalm, of David."};
  EXPECT_EQ(titulos, t.headings);
  // The comment line at the top of the list is not counted.
  EXPECT_EQ(3, t.headingCount);
}

TEST(TranslationImportTest, VersesPastTheStandardOnesJoinTheLastVerseBeforeThem) {
  FakeModule module = fakeBible();
  // Another versification's 3 John 1:15, a chapter Revelation does not have, and a verse the
  // module shares with the one before it (an empty text).
  module.books["3John"].push_back({1, 15, "3John 1:15", {{Kind::kSection, "Greetings"}}});
  // Chapter 23 does not exist, so its first verse is appended to 22:21 after one space; the empty
  // second verse must add nothing, not even a trailing blank.
  module.books["Rev"].push_back({23, 1, "Rev 23:1", {}});
  module.books["Rev"].push_back({23, 2, "", {}});
  Translation t;
  std::string error;
  ASSERT_TRUE(buildTranslation(module, &t, &error)) << error;

  EXPECT_EQ(31102, t.verseCount);
  EXPECT_EQ("0 63 000 013 3John 1:14 3John 1:15", lineWithKey(t.bible, "0 63 000 013"));
  EXPECT_EQ("0 64 000 000 Jude 1:1", lineWithKey(t.bible, "0 64 000 000"));
  EXPECT_EQ("0 65 021 020 Rev 22:21 Rev 23:1", t.bible.back());
  // The heading of the extra verse moves with its text to the key of 3 John 1:14.
  EXPECT_EQ("0 63 000 013 Greetings;@;@", lineWithKey(t.headings, "0 63 000 013"));
}

TEST(TranslationImportTest, StrayMarkersOfAnotherMarkupAreDropped) {
  FakeModule module = fakeBible();
  // An opening marker takes the blank after it along, and a closing one ends at its "*", so no
  // double or missing spaces are left around "LORD".
  module.books["Joel"][0].text = "the day of the \\nd LORD\\+nd*, near";
  module.books["Joel"][0].headings = {{Kind::kSection, "\\nd LORD\\nd*"}};
  // A backslash followed by a blank, a digit or the end of the text is no marker and stays.
  module.books["Joel"][1].text = "a \\ b \\1 c\\";
  Translation t;
  std::string error;
  ASSERT_TRUE(buildTranslation(module, &t, &error)) << error;
  EXPECT_EQ("0 28 000 000 the day of the LORD, near", lineWithKey(t.bible, "0 28 000 000"));
  EXPECT_EQ("0 28 000 001 a \\ b \\1 c\\", lineWithKey(t.bible, "0 28 000 001"));
  EXPECT_EQ("0 28 000 000 LORD;@;@", lineWithKey(t.headings, "0 28 000 000"));
}

// The kind of a heading chooses its field, whatever the order given: P, S, T in the "all three"
// row come out as T;S;P. A second section takes the middle field when there are two, and two psalm
// titles are joined with a space in the last one.
TEST(TranslationImportTest, HeadingFieldsBySort) {
  static const struct {
    const char* nome;
    std::vector<ModuleHeading> headings;
    const char* fields;
  } kCasos[] = {
      {"section", {{Kind::kSection, "Creation"}}, "Creation;@;@"},
      {"psalm title", {{Kind::kPsalmTitle, "A Psalm of David."}}, "@;@;A Psalm of David."},
      {"subheading", {{Kind::kSubheading, "Beloved"}}, "@;Beloved;@"},
      {"two sections", {{Kind::kSection, "A"}, {Kind::kSection, "B"}}, "A;B;@"},
      {"all three",
       {{Kind::kPsalmTitle, "P"}, {Kind::kSubheading, "S"}, {Kind::kSection, "T"}},
       "T;S;P"},
      {"joined",
       {{Kind::kPsalmTitle, "ALEPH"}, {Kind::kPsalmTitle, "A  Psalm"}},
       "@;@;ALEPH A Psalm"},
      {"separator and blanks", {{Kind::kSection, " a;b\n c "}}, "a,b c;@;@"},
      {"nothing", {{Kind::kSection, "  "}}, "@;@;@"},
      // Characters Windows-1252 cannot hold leave headings, with their accents.
      {"transliterated",
       {{Kind::kSection, "\u05D1 BETH \u2014 \u00E9 \u03B1\u0301"}},
       "BETH \x97 \xE9;@;@"},
  };
  for (const auto& caso : kCasos) {
    SCOPED_TRACE(caso.nome);
    EXPECT_EQ(caso.fields, formatHeadingFields(caso.headings));
  }
}

TEST(TranslationImportTest, RefusesAModuleWithoutOneOfTheBooks) {
  FakeModule semNovo = fakeBible();
  // Books 39 to 65 are the New Testament, the 27 that the message counts.
  for (size_t livro = 39; livro < 66; ++livro) semNovo.books.erase(std::string(kOsisBooks[livro]));
  FakeModule obadiasVazio = fakeBible();
  // Verses with blank text only make the whole book missing, which refuses the module;
  // placeholders are for gaps in a book that has some text.
  for (ModuleVerse& v : obadiasVazio.books["Obad"]) v.text = " ";

  static const char kFaltamNovo[] =
      "o m\u00F3dulo \"fake\" n\u00E3o tem todos os 66 livros; faltam 27: Matt, Mark, Luke, "
      "John, Acts, Rom, 1Cor, 2Cor, Gal, Eph, Phil, Col, 1Thess, 2Thess, 1Tim, 2Tim, Titus, "
      "Phlm, Heb, Jas, 1Pet, 2Pet, 1John, 2John, 3John, Jude, Rev";
  const struct {
    const char* nome;
    FakeModule* module;
    const char* error;
  } kCasos[] = {
      {"no New Testament", &semNovo, kFaltamNovo},
      {"a book without text", &obadiasVazio,
       "o m\u00F3dulo \"fake\" n\u00E3o tem todos os 66 livros; faltam 1: Obad"},
  };
  for (const auto& caso : kCasos) {
    SCOPED_TRACE(caso.nome);
    Translation t;
    std::string error;
    EXPECT_FALSE(buildTranslation(*caso.module, &t, &error));
    EXPECT_EQ(caso.error, error);
  }
}

// A progress callback that answers false stops the import before that book is read.
TEST(TranslationImportTest, ProgressCanStopBetweenBooks) {
  FakeModule module = fakeBible();
  std::vector<std::string> told;
  Translation t;
  // A value from before the call, to show that a cancelled import leaves the Translation as it
  // was.
  t.info = {"as it was"};
  std::string error;
  EXPECT_FALSE(buildTranslation(module, &t, &error, [&](int livro, std::string_view osis) {
    told.push_back(std::to_string(livro) + " " + std::string(osis));
    // True for books 0 and 1, false for 2: the callback hears of Leviticus, but the module is
    // asked only for Genesis and Exodus.
    return livro < 2;
  }));
  EXPECT_EQ("importa\u00E7\u00E3o cancelada", error);
  EXPECT_EQ((std::vector<std::string>{"0 Gen", "1 Exod", "2 Lev"}), told);
  EXPECT_EQ((std::vector<std::string>{"Gen", "Exod"}), module.asked);
  EXPECT_EQ(std::vector<std::string>{"as it was"}, t.info);
}

TEST(TranslationImportTest, InformationLinesFallBack) {
  FakeModule module = fakeBible();
  // Only the name and the about text are filled in, so the three lines after "[INFO]" must come
  // from these two.
  module.moduleInfo = {"fake",
                       "",
                       "",
                       "",
                       "",
                       "King James (Authorized) Version. The King James Version\\par Espa"
                       "\u00F1ol"};
  Translation t;
  std::string error;
  ASSERT_TRUE(buildTranslation(module, &t, &error)) << error;
  EXPECT_EQ("fake", t.bible[1]);
  EXPECT_EQ(
      "M\xF3"
      "dulo SWORD fake",
      t.bible[2]);
  // The fourth line falls back to the first sentence of the about text, while the information
  // lines keep the whole of it.
  EXPECT_EQ("King James (Authorized) Version.", t.bible[3]);
  EXPECT_EQ((std::vector<std::string>{"King James (Authorized) Version. The King James Version",
                                      "Espa\xF1ol"}),
            t.info);
}

TEST(TranslationImportTest, AboutTextBecomesLines) {
  static const struct {
    const char* about;
    std::vector<std::string> lines;
  } kCasos[] = {
      {"First\\par Second", {"First", "Second"}},
      {"\\par A\\par\\par B\\line C\\par ", {"A", "", "B", "C"}},
      {"\\qc Centred \\pard\\b bold\\b0  text", {"Centred bold text"}},
      {"Caf\\u233?s \\u8212? x", {"Caf\u00E9s \u2014 x"}},
      {"\\u-3913?x \\u99999999999?y", {"\uF0B7x y"}},  // negative: above 32767; no code point
      {"x\\'e9y \\'93q\\'94", {"x\u00E9y \u201Cq\u201D"}},
      {"a\\\\b \\{c\\} {\\i d}", {"a\\b {c} d"}},
      {"line one\nline two", {"line one", "line two"}},
      {"", {}},
  };
  for (const auto& caso : kCasos) {
    SCOPED_TRACE(caso.about);
    // These lines are still UTF-8; the conversion to Windows-1252 shows only in Translation::info.
    std::vector<std::string> lines = aboutLines(caso.about);
    for (std::string& line : lines) {
      // Blanks do not matter here; they are collapsed when the lines are written.
      while (line.find("  ") != std::string::npos) line.erase(line.find("  "), 1);
      while (!line.empty() && line.back() == ' ') line.pop_back();
      while (!line.empty() && line.front() == ' ') line.erase(0, 1);
    }
    EXPECT_EQ(caso.lines, lines);
  }
}

TEST(TranslationImportTest, WritesTheFilesWithCrLf) {
  test::TempDir tmp;
  // Neither directory exists yet; writeTranslation has to create both.
  const fs::path dir = tmp.path() / "english" / "TEST";
  Translation t;
  // The lines carry no line ends; the writer adds CR LF to each, the last included.
  t.bible = {"[INFO]", "A", "B", "C", "[TEXT]", "# x", "0 00 000 000 In the beginning."};
  t.headings = {"# x", "0 00 000 000 Creation;@;@"};
  t.info = {"Espa\xF1ol"};
  std::string error;
  ASSERT_TRUE(writeTranslation(t, dir, &error)) << error;
  EXPECT_EQ("[INFO]\r\nA\r\nB\r\nC\r\n[TEXT]\r\n# x\r\n0 00 000 000 In the beginning.\r\n",
            readWholeFile(dir / "bible.bbl").value_or(""));
  EXPECT_EQ("# x\r\n0 00 000 000 Creation;@;@\r\n",
            readWholeFile(dir / "titulos.bbl").value_or(""));
  EXPECT_EQ("Espa\xF1ol\r\n", readWholeFile(dir / "info.bbl").value_or(""));

  // Written again without headings, the old headings must not stay behind.
  t.headings.clear();
  ASSERT_TRUE(writeTranslation(t, dir, &error)) << error;
  EXPECT_FALSE(fs::exists(dir / "titulos.bbl"));
  EXPECT_TRUE(fs::exists(dir / "bible.bbl"));
}

// The names in a directory, sorted.
std::vector<std::string> namesIn(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) {
    names.push_back(entry.path().filename().string());
  }
  // A directory is listed in no particular order, so the names are sorted to compare with a fixed
  // list.
  std::sort(names.begin(), names.end());
  return names;
}

// writeTranslation in a child process whose files may not grow past `limit` bytes (a full
// disk); its message is returned, or "ok".
std::string writeOnAFullDisk(const Translation& t, const fs::path& dir, rlim_t limit) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return "no pipe";
  // The size limit holds for a whole process, so it is set in a child and the test program keeps
  // its own.
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeFds[0]);
    // Going past the limit raises SIGXFSZ, which by default ends the process; when it is ignored,
    // the write fails with EFBIG and writeTranslation can report it.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit l{};
    // Read first so that the hard limit keeps its value; only the soft limit changes.
    getrlimit(RLIMIT_FSIZE, &l);
    l.rlim_cur = limit;
    setrlimit(RLIMIT_FSIZE, &l);
    std::string error;
    const std::string out = writeTranslation(t, dir, &error) ? "ok" : error;
    // The child shares no memory with the parent, so the message returns through the pipe, which
    // the file size limit does not touch. The _exit below skips the destructors and exit handlers
    // the child inherited.
    ssize_t ignored = ::write(pipeFds[1], out.data(), out.size());
    (void)ignored;
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  std::string out;
  char buffer[512];
  ssize_t n;
  // The end of the data comes only once all write ends are closed, which is why the parent closes
  // its own first. Reading before waitpid keeps the child from blocking on a full pipe.
  while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0)
    out.append(buffer, static_cast<size_t>(n));
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return out;
}

// On a full disk, replacing a translation leaves every byte of the old one and the reader's
// file, and no directory of the new one; a new import leaves no directory at all, so that it
// can be tried again. The message says why.
TEST(TranslationImportTest, AFailedWriteLeavesTheTranslationThatWasThere) {
  test::TempDir tmp;
  const fs::path dir = tmp.path() / "espanol" / "RV1909";
  Translation old;
  old.bible = {"[INFO]", "A", "B", "C", "[TEXT]", "# x", "0 00 000 000 old"};
  old.headings = {"# x", "0 00 000 000 Old;@;@"};
  old.info = {"old"};
  std::string error;
  ASSERT_TRUE(writeTranslation(old, dir, &error)) << error;
  // A file that is not part of a Translation; replacing the translation must keep it.
  ASSERT_TRUE(gravarLinha("mine", dir / "sublinhados.bbl"));
  const auto contents = [&] {
    std::vector<std::string> files;
    for (const char* name : {"bible.bbl", "titulos.bbl", "info.bbl", "sublinhados.bbl"}) {
      // The marker tells an absent file from an empty one.
      files.push_back(readWholeFile(dir / name).value_or("(missing)"));
    }
    return files;
  };
  const std::vector<std::string> before = contents();

  // info.bbl and titulos.bbl fit; bible.bbl, written last, does not.
  Translation novo = old;
  // This line alone has 13 + 400 = 413 characters, past the limit of 200 bytes used below;
  // info.bbl needs 5 bytes and titulos.bbl 27.
  novo.bible.push_back("0 00 000 001 " + std::string(400, 'x'));
  novo.headings = {"# x", "0 00 000 000 New;@;@"};
  novo.info = {"new"};
  // The message names the final path of the file and ends with the system's own reason.
  EXPECT_EQ("n\u00E3o foi poss\u00EDvel gravar " + (dir / "bible.bbl").string() + ": " +
                std::strerror(EFBIG),
            writeOnAFullDisk(novo, dir, 200));
  EXPECT_EQ(before, contents());
  // Any working directory left beside the translation would show up in this list.
  EXPECT_EQ((std::vector<std::string>{"RV1909"}), namesIn(dir.parent_path()));
  EXPECT_EQ((std::vector<std::string>{"bible.bbl", "info.bbl", "sublinhados.bbl", "titulos.bbl"}),
            namesIn(dir));

  // Nothing was at this destination before, so after the failure there must be nothing again.
  const fs::path fresh = tmp.path() / "espanol" / "NOVA";
  EXPECT_NE("ok", writeOnAFullDisk(novo, fresh, 200));
  EXPECT_EQ((std::vector<std::string>{"RV1909"}), namesIn(dir.parent_path()));

  // With room, the new one takes the old one's place and the reader's file stays.
  ASSERT_EQ("ok", writeOnAFullDisk(novo, dir, RLIM_INFINITY));
  EXPECT_EQ("new\r\n", readWholeFile(dir / "info.bbl").value_or(""));
  EXPECT_EQ("mine\r\n", readWholeFile(dir / "sublinhados.bbl").value_or(""));
  EXPECT_EQ((std::vector<std::string>{"RV1909"}), namesIn(dir.parent_path()));
}

// One import per destination: a second lock of it is refused while the first is held (also
// after the first was moved), other destinations are free, and a released lock leaves nothing
// in the translations directory.
TEST(ImportLockTest, OneImportPerDestination) {
  test::TempDir home;
  const fs::path bbl = home.path() / "dados" / "bbl";
  ASSERT_TRUE(criarDiretorios(bbl));
  std::string error;
  // Starts as true so that the check below proves that acquire sets it to false.
  bool busy = true;
  std::optional<ImportLock> first = ImportLock::acquire(bbl, "portugues", "TESTE", &error, &busy);
  ASSERT_TRUE(first) << error;
  EXPECT_FALSE(busy);

  const std::string held = "outra importa\u00E7\u00E3o para " +
                           (bbl / "portugues" / "TESTE").string() + " est\u00E1 em andamento";
  EXPECT_FALSE(ImportLock::acquire(bbl, "portugues", "TESTE", &error, &busy));
  EXPECT_TRUE(busy);
  EXPECT_EQ(held, error);
  // Only the pair of language and version is reserved: sharing just one of them is no conflict.
  // The locks returned here are temporaries, released at the end of each statement.
  EXPECT_TRUE(ImportLock::acquire(bbl, "portugues", "OUTRA", &error));
  EXPECT_TRUE(ImportLock::acquire(bbl, "english", "TESTE", &error));

  std::optional<ImportLock> moved = std::move(first);
  // After the move, `first` still holds a moved-from lock; destroying that one must not release
  // the destination, which now belongs to `moved`.
  first.reset();
  error.clear();
  EXPECT_FALSE(ImportLock::acquire(bbl, "portugues", "TESTE", &error));
  EXPECT_EQ(held, error);
  moved.reset();
  // Succeeds because the last owner is gone, and the new lock is itself released at the end of the
  // statement, before the directory is checked.
  EXPECT_TRUE(ImportLock::acquire(bbl, "portugues", "TESTE", &error, &busy)) << error;
  EXPECT_TRUE(fs::is_empty(bbl));
}

TEST(ImportLockTest, SaysWhyItCannotLock) {
  test::TempDir home;
  const fs::path bbl = home.path() / "dados" / "bbl";
  // In the first row the names are valid but the translations directory does not exist, and
  // acquire does not create it. The others are refused for the name itself: a parent directory, a
  // path separator, an empty name.
  const struct {
    const char* language;
    const char* version;
    std::string error;
  } kCases[] = {
      {"portugues", "TESTE",
       "n\u00E3o foi poss\u00EDvel criar " + (bbl / ".portugues.TESTE.lock").string() +
           ": No such file or directory"},
      {"..", "TESTE", "nome de diret\u00F3rio inv\u00E1lido: \"..\""},
      {"portugues", "a/b", "nome de diret\u00F3rio inv\u00E1lido: \"a/b\""},
      {"", "TESTE", "nome de diret\u00F3rio inv\u00E1lido: \"\""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.error);
    std::string error;
    bool busy = true;
    EXPECT_FALSE(ImportLock::acquire(bbl, c.language, c.version, &error, &busy));
    // False tells these failures from a destination that another import holds.
    EXPECT_FALSE(busy);
    EXPECT_EQ(c.error, error);
  }
  EXPECT_FALSE(fs::exists(home.path() / "dados"));
}

}  // namespace
}  // namespace velarim
