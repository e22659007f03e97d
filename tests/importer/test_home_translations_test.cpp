// The translations that `velarim-importar --preparar` put into the shared test home (read only).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "util/files.h"

namespace velarim {
namespace {

const fs::path kBbl = fs::path(VELARIM_TEST_HOME) / "dados" / "bbl";

// A file that cannot be read gives no lines, so a size check made first stops a test before it
// indexes into them.
std::vector<std::string> linesOf(const fs::path& path) {
  return carregarLinhas(path).value_or(std::vector<std::string>());
}

// Comparing the key together with the blank after it matches only a whole key at the start of a
// line; the first match wins, and no match gives "".
std::string lineWithKey(const std::vector<std::string>& lines, const std::string& key) {
  for (const std::string& line : lines) {
    if (line.compare(0, key.size() + 1, key + " ") == 0) return line;
  }
  return std::string();
}

TEST(TestHomeTranslationsTest, PointerNamesTheKjv) {
  EXPECT_EQ("english\r\nKJV\r\n", readWholeFile(kBbl / "diretorio_idioma_atual.bbl").value_or(""));
}

// Every translation has the 31102 verses the page layout counts on; Matthew 1:1 is verse 23145
// (from 0), so that the New Testament begins on page 1052.
TEST(TestHomeTranslationsTest, EveryTranslationHasEveryVerseInCanonicalOrder) {
  for (const char* dir : {"english/KJV", "english/WEB", "espanol/RV1909"}) {
    SCOPED_TRACE(dir);
    const std::vector<std::string> lines = linesOf(kBbl / dir / "bible.bbl");
    // Six lines come before the verses (the last is a comment line), so verse n, from 0, is
    // lines[6 + n].
    ASSERT_EQ(6u + 31102, lines.size());
    ASSERT_EQ("[TEXT]", lines[4]);
    EXPECT_EQ("0 00 000 000 ", lines[6].substr(0, 13));
    EXPECT_EQ("0 39 000 000 ", lines[6 + 23145].substr(0, 13));
    EXPECT_EQ("0 65 ", lines.back().substr(0, 5));
    // Starts at 7 so that lines[i - 1] is a verse too. The 12-character keys have fixed widths, so
    // text order is numeric order, and the strict comparison also rules out a repeated key.
    for (size_t i = 7; i < lines.size(); ++i) {
      ASSERT_LT(std::string_view(lines[i - 1]).substr(0, 12),
                std::string_view(lines[i]).substr(0, 12))
          << i;
      // Twelve characters of key and one blank make 13; a longer line has some text.
      ASSERT_GT(lines[i].size(), 13u) << i;
    }
  }
}

TEST(TestHomeTranslationsTest, ReinaValeraKeepsItsAccentsInTheCodePage) {
  const std::vector<std::string> lines = linesOf(kBbl / "espanol" / "RV1909" / "bible.bbl");
  EXPECT_EQ("Reina Valera 1909", lines[1]);
  EXPECT_EQ("0 00 000 000 EN el principio cri\xF3 Dios los cielos y la tierra.", lines[6]);
  // John 3:16 has the key 42 002 015 because book, chapter and verse all count from 0. Accented
  // letters are single Windows-1252 bytes.
  EXPECT_EQ(
      "0 42 002 015 Porque de tal manera am\xF3 Dios al mundo, que ha dado \xE1 su Hijo "
      "unig\xE9nito, para que todo aquel que en \xE9l cree, no se pierda, mas tenga vida "
      "eterna.",
      lineWithKey(lines, "0 42 002 015"));
  EXPECT_FALSE(fs::exists(kBbl / "espanol" / "RV1909" / "titulos.bbl"));
}

TEST(TestHomeTranslationsTest, WorldEnglishBibleLeavesOutTheDeuterocanonAndTheGlossary) {
  const fs::path web = kBbl / "english" / "WEB";
  const std::vector<std::string> lines = linesOf(web / "bible.bbl");
  EXPECT_EQ("World English Bible with Deuterocanon", lines[1]);
  EXPECT_EQ("0 00 000 000 In the beginning, God created the heavens and the earth.", lines[6]);
  // The last line is Revelation 22:21, although the title on lines[1] still names the
  // Deuterocanon.
  EXPECT_EQ("0 65 021 020 The grace of the Lord Jesus Christ be with all the saints. Amen.",
            lines.back());
  const std::vector<std::string> titulos = linesOf(web / "titulos.bbl");
  // The three fields are section, subheading and psalm title, with "@" for an empty one.
  EXPECT_EQ("0 21 000 001 @;Beloved;@", lineWithKey(titulos, "0 21 000 001"));
  EXPECT_EQ("0 18 118 000 @;@;ALEPH", lineWithKey(titulos, "0 18 118 000"));
}

}  // namespace
}  // namespace velarim
