// The reader on the modules of Debian's sword-text-kjv and sword-text-web packages.
#include "importer/sword_module_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "importer/transliteration.h"

namespace velarim {
namespace {

// The status starts as a failure, so kOk can only come from open(). The check here doesn't stop
// the test, and a fatal one can't be used in a function that returns a value; each caller must
// therefore assert the pointer before using it.
std::unique_ptr<SwordModuleReader> openModule(const std::string& name) {
  SwordModuleReader::Status status = SwordModuleReader::Status::kUnknownModule;
  std::unique_ptr<SwordModuleReader> reader = SwordModuleReader::open(name, &status, nullptr);
  EXPECT_EQ(SwordModuleReader::Status::kOk, status);
  return reader;
}

// Chapter and verse count from 1 here, so Psalm 3:1 is (3, 1). The result points into the vector,
// which must outlive it and stay unchanged, so callers keep the book in a local variable. It is
// null when the verse isn't there.
const ModuleVerse* find(const std::vector<ModuleVerse>& verses, int chapter, int verse) {
  for (const ModuleVerse& v : verses) {
    if (v.chapter == chapter && v.verse == verse) return &v;
  }
  return nullptr;
}

// Starting from kOk shows that open() sets the status on failure too, and doesn't merely return
// null.
TEST(SwordModuleReaderTest, UnknownModule) {
  SwordModuleReader::Status status = SwordModuleReader::Status::kOk;
  EXPECT_EQ(nullptr, SwordModuleReader::open("NoSuchModule", &status, nullptr));
  EXPECT_EQ(SwordModuleReader::Status::kUnknownModule, status);
  std::vector<std::string> bibles = SwordModuleReader::installedBibles();
  EXPECT_NE(bibles.end(), std::find(bibles.begin(), bibles.end(), "engKJV2006eb"));
}

TEST(SwordModuleReaderTest, KjvTextHeadingsAndBooks) {
  std::unique_ptr<SwordModuleReader> kjv = openModule("engKJV2006eb");
  ASSERT_TRUE(kjv);
  EXPECT_EQ("engKJV2006eb", kjv->info().name);
  EXPECT_EQ("King James Version", kjv->info().description);
  EXPECT_EQ("Public Domain", kjv->info().license);

  std::vector<ModuleVerse> gen = kjv->readBook("Gen");
  // Fatal because gen[0] is read next. The exact number also shows that nothing but the verses of
  // Genesis gets an entry.
  ASSERT_EQ(1533u, gen.size());
  EXPECT_EQ("In the beginning God created the heaven and the earth.",
            toWindows1252Line(gen[0].text));

  std::vector<ModuleVerse> ps = kjv->readBook("Ps");
  const ModuleVerse* ps3 = find(ps, 3, 1);
  ASSERT_NE(nullptr, ps3);
  EXPECT_EQ("LORD, how are they increased that trouble me! many are they that rise up against me.",
            toWindows1252Line(ps3->text));
  // The psalm's title must come out as a heading only: the text compared above begins at "LORD".
  // Fatal, as headings[0] is read below.
  ASSERT_EQ(1u, ps3->headings.size());
  EXPECT_EQ(ModuleHeading::Kind::kPsalmTitle, ps3->headings[0].kind);
  EXPECT_EQ("A Psalm of David, when he fled from Absalom his son.",
            toWindows1252Line(ps3->headings[0].text));

  // The closing note of Romans is neither in the text nor a heading.
  std::vector<ModuleVerse> rom = kjv->readBook("Rom");
  const ModuleVerse* last = find(rom, 16, 27);
  ASSERT_NE(nullptr, last);
  EXPECT_EQ("To God only wise, be glory through Jesus Christ for ever. Amen.",
            toWindows1252Line(last->text));
  EXPECT_TRUE(last->headings.empty());

  // The KJV's versification has no deuterocanon.
  EXPECT_TRUE(kjv->readBook("Tob").empty());
}

TEST(SwordModuleReaderTest, WebLostSpacesAndGlossary) {
  std::unique_ptr<SwordModuleReader> web = openModule("engWEB2015eb");
  ASSERT_TRUE(web);
  std::vector<ModuleVerse> gen = web->readBook("Gen");
  // Only guards gen[0]; the number of verses isn't checked for this module.
  ASSERT_FALSE(gen.empty());
  EXPECT_EQ("In the beginning, God created the heavens and the earth.",
            toWindows1252Line(gen[0].text));
  std::vector<ModuleVerse> rev = web->readBook("Rev");
  // The last verse of the last book, where a glossary may follow the end of the chapter. Comparing
  // the whole text shows that none of it has run into the verse.
  const ModuleVerse* last = find(rev, 22, 21);
  ASSERT_NE(nullptr, last);
  EXPECT_EQ("The grace of the Lord Jesus Christ be with all the saints. Amen.",
            toWindows1252Line(last->text));
}

}  // namespace
}  // namespace velarim
