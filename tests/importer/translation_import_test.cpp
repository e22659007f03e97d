#include "importer/translation_import.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "support/temp_dir.h"
#include "util/files.h"

namespace velarim {
namespace {

using Kind = ModuleHeading::Kind;

// A module built in memory; it remembers which books were asked for.
class FakeModule : public ModuleReader {
 public:
  ModuleInfo moduleInfo{"fake", "Fake Bible", "1.2", "Public Domain", "About it\\par More."};
  std::map<std::string, std::vector<ModuleVerse>, std::less<>> books;
  std::vector<std::string> asked;

  const ModuleInfo& info() const override { return moduleInfo; }
  std::vector<ModuleVerse> readBook(std::string_view osisName) override {
    asked.emplace_back(osisName);
    auto it = books.find(osisName);
    return it == books.end() ? std::vector<ModuleVerse>() : it->second;
  }
};

// The 66 books with `total` verses in all (the remainder in Genesis), chapters of 10 verses,
// each verse's text "<book> <chapter>:<verse>".
FakeModule fakeBible(int total) {
  FakeModule module;
  for (size_t livro = 0; livro < kOsisBooks.size(); ++livro) {
    const std::string osis(kOsisBooks[livro]);
    int count = total / 66 + (livro == 0 ? total % 66 : 0);
    for (int i = 0; i < count; ++i) {
      ModuleVerse v;
      v.chapter = i / 10 + 1;
      v.verse = i % 10 + 1;
      v.text = osis + " " + std::to_string(v.chapter) + ":" + std::to_string(v.verse);
      module.books[osis].push_back(v);
    }
  }
  return module;
}

TEST(TranslationImportTest, VerseKeyHasFixedWidths) {
  EXPECT_EQ("0 00 000 000", formatVerseKey(0, 0, 0, 0));
  EXPECT_EQ("0 65 021 020", formatVerseKey(0, 65, 21, 20));
  EXPECT_EQ("3 18 149 005", formatVerseKey(3, 18, 149, 5));
}

TEST(TranslationImportTest, WritesTheCanonInOrderWithInformationLines) {
  FakeModule module = fakeBible(66 * 76);
  module.books["Gen"][0].text = "  In the\n beginning\u2014God \u201Ccreated\u201D  ";
  module.books["Tob"].push_back({1, 1, "Tobit is not in the canon", {}});
  Translation t;
  std::string error;
  ASSERT_TRUE(buildTranslation(module, &t, &error)) << error;

  std::vector<std::string> esperados(kOsisBooks.begin(), kOsisBooks.end());
  EXPECT_EQ(esperados, module.asked);
  ASSERT_EQ(6u + 66 * 76, t.bible.size());
  EXPECT_EQ(66 * 76, t.verseCount);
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
  EXPECT_EQ("0 39 000 000 Matt 1:1", t.bible[6 + 39 * 76]);
  EXPECT_EQ("0 65 007 005 Rev 8:6", t.bible.back());
  for (size_t i = 7; i < t.bible.size(); ++i) {
    ASSERT_LT(std::string_view(t.bible[i - 1]).substr(0, 12),
              std::string_view(t.bible[i]).substr(0, 12))
        << i;
  }
  EXPECT_TRUE(t.headings.empty());
  EXPECT_EQ(0, t.headingCount);
  EXPECT_EQ((std::vector<std::string>{"About it", "More."}), t.info);
}

TEST(TranslationImportTest, EmptyVersesGetNoLineAndPassTheirHeadingsOn) {
  FakeModule module = fakeBible(66 * 76);
  std::vector<ModuleVerse>& gen = module.books["Gen"];
  gen[1].text = " \n ";
  gen[1].headings = {{Kind::kSection, "The Creation"}};
  gen[2].headings = {{Kind::kSubheading, "Light"}};
  module.books["Ps"][0].headings = {{Kind::kPsalmTitle, "A Psalm; of David."}};
  module.books["Ps"][1].headings = {{Kind::kSection, " "}};
  Translation t;
  std::string error;
  ASSERT_TRUE(buildTranslation(module, &t, &error)) << error;

  EXPECT_EQ("0 00 000 000 Gen 1:1", t.bible[6]);
  EXPECT_EQ("0 00 000 002 Gen 1:3", t.bible[7]);
  EXPECT_EQ(66 * 76 - 1, t.verseCount);
  const std::vector<std::string> titulos = {"# velarim-importar fake",
                                            "0 00 000 002 The Creation;Light;@",
                                            "0 18 000 000 @;@;A Psalm, of David."};
  EXPECT_EQ(titulos, t.headings);
  EXPECT_EQ(2, t.headingCount);
}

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
      {"transliterated", {{Kind::kSection, "\u05D1 BETH \u2014 \u00E9"}}, "? BETH \x97 \xE9;@;@"},
  };
  for (const auto& caso : kCasos) {
    SCOPED_TRACE(caso.nome);
    EXPECT_EQ(caso.fields, formatHeadingFields(caso.headings));
  }
}

TEST(TranslationImportTest, RefusesModulesThatCannotMakeATranslation) {
  FakeModule semNovo = fakeBible(66 * 100);
  for (size_t livro = 39; livro < 66; ++livro) semNovo.books.erase(std::string(kOsisBooks[livro]));
  FakeModule obadiasVazio = fakeBible(66 * 100);
  for (ModuleVerse& v : obadiasVazio.books["Obad"]) v.text = " ";
  FakeModule grande = fakeBible(kMaxVerses + 1);
  FakeModule pequeno = fakeBible(kMinBibleLines - 6 - 1);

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
      {"too many verses", &grande,
       "o m\u00F3dulo \"fake\" tem 31201 vers\u00EDculos, mais que o m\u00E1ximo de 31200"},
      {"too few lines", &pequeno,
       "o m\u00F3dulo \"fake\" tem s\u00F3 4993 vers\u00EDculos com texto; bible.bbl precisa "
       "de pelo menos 5000 linhas"},
  };
  for (const auto& caso : kCasos) {
    SCOPED_TRACE(caso.nome);
    Translation t;
    std::string error;
    EXPECT_FALSE(buildTranslation(*caso.module, &t, &error));
    EXPECT_EQ(caso.error, error);
  }
}

TEST(TranslationImportTest, AcceptsTheLimitsExactly) {
  for (int total : {kMaxVerses, kMinBibleLines - 6}) {
    SCOPED_TRACE(total);
    FakeModule module = fakeBible(total);
    Translation t;
    std::string error;
    EXPECT_TRUE(buildTranslation(module, &t, &error)) << error;
    EXPECT_EQ(total, t.verseCount);
  }
}

TEST(TranslationImportTest, InformationLinesFallBack) {
  FakeModule module = fakeBible(66 * 76);
  module.moduleInfo = {"fake", "", "", "",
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
  const fs::path dir = tmp.path() / "english" / "TEST";
  Translation t;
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

}  // namespace
}  // namespace velarim
