// The translations made from the modules of Debian's sword-text-kjv, sword-text-web and
// sword-text-sparv packages, the ones the program ships with (one import each).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "importer/standard_versification.h"
#include "importer/sword_module_reader.h"
#include "importer/translation_import.h"

namespace velarim {
namespace {

// One row of the table at the end. Its strings are compared byte for byte with the lines of the
// translation, so a character outside ASCII is written as its Windows-1252 escape, for example
// \xE1 for an accented a.
struct ShippedModule {
  const char* name;
  // A missing verse still has its line, so the total stays 31102 whatever this count is.
  int missing;  // verses the module lacks
  // Lines of bible.bbl and of titulos.bbl that the import must give, Windows-1252.
  std::vector<std::string> verses;
  std::vector<std::string> headings;
};

// GoogleTest finds this overload through the namespace of its argument, so it must stay beside the
// struct. Without it a failing case would be described by the raw bytes of the row.
void PrintTo(const ShippedModule& module, std::ostream* os) { *os << module.name; }

// Gives the first line that begins with the key and a space. When there is none it gives an empty
// string, so the caller's comparison fails and prints the line it wanted. A line shorter than the
// key simply compares unequal.
std::string lineWithKey(const std::vector<std::string>& lines, const std::string& key) {
  for (const std::string& line : lines) {
    if (line.compare(0, key.size() + 1, key + " ") == 0) return line;
  }
  return std::string();
}

class ShippedModuleTest : public ::testing::TestWithParam<ShippedModule> {};

TEST_P(ShippedModuleTest, HasEveryStandardVerseWithCleanTextAndHeadings) {
  const ShippedModule& shipped = GetParam();
  SwordModuleReader::Status status = SwordModuleReader::Status::kUnknownModule;
  std::unique_ptr<SwordModuleReader> reader =
      SwordModuleReader::open(shipped.name, &status, nullptr);
  ASSERT_TRUE(reader) << shipped.name << " is not installed";
  Translation t;
  std::string error;
  ASSERT_TRUE(buildTranslation(*reader, &t, &error)) << error;

  // Every standard position, in order: Matthew 1:1 is verse 23145 (from 0), after Malachi 4:6.
  ASSERT_EQ(6u + 31102, t.bible.size());
  EXPECT_EQ(31102, t.verseCount);
  EXPECT_EQ(shipped.missing, t.missingCount);
  // Six lines stand before the first verse. The index moves on in the innermost loop and is not
  // set back for a new chapter or book, so it runs through the whole Bible once.
  size_t line = 6;
  for (int livro = 0; livro < 66; ++livro) {
    const std::vector<int>& chapters = standardChapters(livro);
    for (size_t c = 0; c < chapters.size(); ++c) {
      for (int v = 0; v < chapters[c]; ++v, ++line) {
        // Keys count book, chapter and verse from 0; the 13 characters are the key's 12 and the
        // space after it. The check is fatal because one line too many or too few would shift
        // every later key.
        ASSERT_EQ(formatVerseKey(0, livro, static_cast<int>(c), v) + " ",
                  t.bible[line].substr(0, 13));
        // Something must follow the key even where the module lacks the verse.
        ASSERT_GT(t.bible[line].size(), 13u) << t.bible[line];
      }
    }
  }
  // The loop takes its layout from standardChapters(), so it can't show an error in that table.
  // These two keys are written out and hold the border between the testaments in place.
  EXPECT_EQ("0 38 003 005 ", t.bible[6 + 23144].substr(0, 13));
  EXPECT_EQ("0 39 000 000 ", t.bible[6 + 23145].substr(0, 13));

  // No markup of another kind is left.
  for (const std::vector<std::string>* lines : {&t.bible, &t.headings}) {
    for (const std::string& l : *lines) {
      ASSERT_EQ(std::string::npos, l.find('\\')) << l;
    }
  }

  // The first 12 characters of an expected line are its key, and the whole line must then match.
  for (const std::string& expected : shipped.verses) {
    EXPECT_EQ(expected, lineWithKey(t.bible, expected.substr(0, 12)));
  }
  for (const std::string& expected : shipped.headings) {
    EXPECT_EQ(expected, lineWithKey(t.headings, expected.substr(0, 12)));
  }

  // Psalm 119's 22 sections each have their heading, from ALEPH on, without a "?" for the
  // Hebrew letter.
  if (!t.headings.empty()) {
    // A module without headings passes over this block.
    std::vector<std::string> psalm119;
    for (const std::string& l : t.headings) {
      if (l.compare(0, 9, "0 18 118 ") == 0) psalm119.push_back(l);
    }
    // Fatal, since front() and back() need a line to read. The sections have 8 verses each, so the
    // last of the 22 begins at 21 * 8 = 168, counted from 0.
    ASSERT_EQ(22u, psalm119.size());
    EXPECT_EQ("0 18 118 000 ", psalm119.front().substr(0, 13));
    // Only the word is looked for, because its place in the line differs: "ALEPH.;@;@" in one
    // module, "@;@;ALEPH" in another.
    EXPECT_NE(std::string::npos, psalm119.front().find("ALEPH"));
    EXPECT_EQ("0 18 118 168 ", psalm119.back().substr(0, 13));
    for (const std::string& l : psalm119) EXPECT_EQ(std::string::npos, l.find('?')) << l;
  }
}

// A heading line has three fields after the key, split by ";", with "@" in those that hold no
// heading. In the verses, a hex escape takes in every hex digit that follows it, so the "c" after
// \xE1 is written \x63 and the literal is split before "alo".
INSTANTIATE_TEST_SUITE_P(
    Debian, ShippedModuleTest,
    ::testing::Values(
        ShippedModule{
            "engKJV2006eb",
            0,
            {"0 28 002 013 Multitudes, multitudes in the valley of decision: for the day of the "
             "LORD is near in the valley of decision.",
             "0 01 005 002 And I appeared unto Abraham, unto Isaac, and unto Jacob, by the name "
             "of God Almighty, but by my name JEHOVAH was I not known to them."},
            {"0 18 118 000 ALEPH.;@;@", "0 18 118 008 BETH.;@;@", "0 18 118 168 TAU.;@;@"}},
        ShippedModule{
            "engWEB2015eb",
            7,
            {"0 41 016 035 \x97", "0 43 007 036 \x97", "0 44 015 026 \x97",
             "0 63 000 013 but I hope to see you soon. Then we will speak face to face. "
             "Peace be to you. The friends greet you. Greet the friends by name."},
            {"0 18 000 000 BOOK 1;@;@", "0 18 118 000 @;@;ALEPH", "0 21 001 000 @;Beloved;@"}},
        ShippedModule{
            "spaRV1909eb",
            18,
            {"0 00 001 011 Y el oro de aquella tierra es bueno: hay all\xED tambi\xE9n bdelio y "
             "piedra cornerina.",
             "0 38 003 001 Mas \xE1 vosotros los que tem\xE9is mi nombre, nacer\xE1 el Sol de "
             "justicia, y en sus alas traer\xE1 salud: y saldr\xE9is, y saltar\xE9is como "
             "becerros de la manada.",
             "0 00 018 011 Y dijeron los varones \xE1 Lot: \xBFTienes aqu\xED alguno m\xE1s? "
             "Yernos, y tus hijos y tus hijas, y todo lo que tienes en la ciudad, s\xE1\x63"
             "alo de este lugar:",
             "0 39 013 012 Y oy\xE9ndolo Jes\xFAs, se apart\xF3 de all\xED en un barco \xE1 un "
             "lugar descierto, apartado: y cuando las gentes lo oyeron, le siguieron \xE1 pie de "
             "las ciudades.",
             "0 31 000 016 \x97"},
            {}}));

}  // namespace
}  // namespace velarim
