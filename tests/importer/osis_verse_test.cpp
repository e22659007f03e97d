#include "importer/osis_verse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velarim {
namespace {

using Kind = ModuleHeading::Kind;

// The text with every run of blanks made one space and trimmed, as the importer writes it.
std::string collapsed(const std::string& text) {
  std::string out;
  bool blank = false;
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      blank = true;
    } else {
      if (blank && !out.empty()) out.push_back(' ');
      blank = false;
      out.push_back(c);
    }
  }
  return out;
}

TEST(OsisVerseTest, TextLeavesOutMarkupNotesAndVariants) {
  static const struct {
    const char* markup;
    const char* text;
  } kCasos[] = {
      {"In the <w lemma=\"strong:H7225\">beginning</w> <w lemma=\"strong:H0430\" "
       "morph=\"x\">God</w> created.",
       "In the beginning God created."},
      {"word<note type=\"x-footnote\">a <w>note</w> <reference>Gen 1:1</reference></note>, more",
       "word, more"},
      // The space lost after a note between two words comes back.
      {"<w lemma=\"strong:H0430\">God</w><note placement=\"foot\"><reference "
       "type=\"annotateRef\">1:1 </reference>Elohim.</note><w lemma=\"x\">created</w> the",
       "God created the"},
      {"Amen.<note>n</note> \u201CYes", "Amen. \u201CYes"},
      {"A &amp; B &lt;C&gt; &quot;D&quot; &apos;E&apos; &#233;&#xE9; &nbsp; R&D",
       "A & B <C> \"D\" 'E' \u00E9\u00E9 &nbsp; R&D"},
      {"<app><lem>kept</lem><rdg type=\"x-variant\">dropped</rdg></app> text", "kept text"},
      {"one<lb/>two<l level=\"1\" sID=\"a\"/>three<l eID=\"a\"/>four<div type=\"x-p\" "
       "sID=\"p\"/>five",
       "one two three four five"},
      {"<divineName><w>LORD</w></divineName> and <divineName>Lord</divineName>\u2019s "
       "<divineName><w>Lord\u2019s</w></divineName> name",
       "LORD and LORD\u2019s LORD\u2019s name"},
      {"o <divineName>Senhor Jeov\u00E1</divineName>, \u00F7 <divineName>\u00F7\u00FE</divineName>",
       "o SENHOR JEOV\u00C1, \u00F7 \u00F7\u00DE"},
      {"<q marker=\"\u201C\" sID=\"q\"/>Go<q marker=\"\u201D\" eID=\"q\"/> "
       "<milestone type=\"cQuote\" marker=\"\u2018\"/>x",
       "\u201CGo\u201D \u2018x"},
      // The end of the chapter ends the verse: a glossary that follows is not part of it.
      {"the saints. Amen.  <chapter eID=\"Rev.22\"/><div eID=\"g1\" type=\"x-p\"/> <div "
       "sID=\"g2\" type=\"glossary\"/> <title level=\"1\" type=\"main\">Glossary</title> The "
       "following words",
       "the saints. Amen."},
      // A title after the first word (a letter's closing note) is neither text nor heading.
      {"for ever. Amen. <title>Written to the Romans from Corinthus.</title>", "for ever. Amen."},
  };
  for (const auto& caso : kCasos) {
    SCOPED_TRACE(caso.markup);
    OsisVerse verse = parseOsisVerse(caso.markup);
    EXPECT_EQ(caso.text, collapsed(verse.text));
    EXPECT_TRUE(verse.headings.empty());
  }
}

TEST(OsisVerseTest, WhatStandsBeforeTheVerseGivesItsHeadings) {
  static const struct {
    const char* markup;
    const char* text;
    std::vector<ModuleHeading> headings;
  } kCasos[] = {
      // The KJV's Psalm 3:1.
      {"<div type=\"x-milestone\" subType=\"x-preverse\" sID=\"pv2099\"/><title "
       "canonical=\"true\" type=\"psalm\">A <w lemma=\"strong:H4210\">Psalm</w> of <w "
       "lemma=\"strong:H1732\">David</w>, when he fled.</title> <lg sID=\"gen2600\"/> <l "
       "level=\"1\" sID=\"gen2601\"/> <div type=\"x-milestone\" subType=\"x-preverse\" "
       "eID=\"pv2099\"/><divineName><w lemma=\"strong:H3068\">LORD</w></divineName>, how "
       "are they increased",
       "LORD, how are they increased",
       {{Kind::kPsalmTitle, "A Psalm of David, when he fled."}}},
      // The KJV's Psalm 119:9: an untyped title is a section heading.
      {"<div type=\"x-milestone\" subType=\"x-preverse\" sID=\"p\"/><title><foreign>\u05D1 "
       "BETH.</foreign></title> <div type=\"x-milestone\" subType=\"x-preverse\" "
       "eID=\"p\"/>Wherewithal",
       "Wherewithal",
       {{Kind::kSection, "\u05D1 BETH."}}},
      // The WEB's Song of Songs 1:2: a speaker before the verse is a subheading.
      {"<div type=\"x-milestone\" subType=\"x-preverse\" sID=\"pv8242\"/><speaker>Beloved"
       "</speaker> <lg sID=\"g\"/> <div type=\"x-milestone\" subType=\"x-preverse\" "
       "eID=\"pv8242\"/>Let him kiss me",
       "Let him kiss me",
       {{Kind::kSubheading, "Beloved"}}},
      // Titles at the start of the entry, without a division around them; their kinds.
      {"<title type=\"section\">The Creation<note>n</note></title><title level=\"2\">Day "
       "one</title><title type=\"parallel\">(John 1:1)</title><title type=\"sub\">S</title>"
       "<title type=\"psalm\">P</title>In the beginning",
       "In the beginning",
       {{Kind::kSection, "The Creation"},
        {Kind::kSubheading, "Day one"},
        {Kind::kSubheading, "(John 1:1)"},
        {Kind::kSubheading, "S"},
        {Kind::kPsalmTitle, "P"}}},
  };
  for (const auto& caso : kCasos) {
    SCOPED_TRACE(caso.markup);
    OsisVerse verse = parseOsisVerse(caso.markup);
    EXPECT_EQ(caso.text, collapsed(verse.text));
    ASSERT_EQ(caso.headings.size(), verse.headings.size());
    for (size_t i = 0; i < verse.headings.size(); ++i) {
      EXPECT_EQ(caso.headings[i].kind, verse.headings[i].kind) << i;
      EXPECT_EQ(caso.headings[i].text, collapsed(verse.headings[i].text)) << i;
    }
  }
}

TEST(OsisVerseTest, WordElementsThatMeetHoldSeparateWords) {
  static const struct {
    const char* language;
    const char* markup;
    const char* text;
  } kCasos[] = {
      // The RV1909's Genesis 2:12 and Malachi 4:2: added words between two words.
      {"es",
       "<w lemma=\"strong:H8033\">hay all\u00ED</w><transChange type=\"added\">tambi\u00E9n"
       "</transChange><w lemma=\"strong:H0916\">bdelio</w> <w>y piedra</w>",
       "hay all\u00ED tambi\u00E9n bdelio y piedra"},
      {"es", "<w>y en sus alas</w><transChange>traer\u00E1</transChange><w>salud</w>:",
       "y en sus alas traer\u00E1 salud:"},
      {"", "<w>one</w><w>two</w><transChange>three</transChange><transChange>four</transChange>",
       "one two three four"},
      // Not letters on both sides, or something between the elements: nothing is added.
      {"en", "<w>LORD</w><w>\u2019s</w> <w>word</w>,<w>again</w> <w>x</w> <w>y</w>",
       "LORD\u2019s word,again x y"},
      {"en", "<w>Hear</w><transChange>me</transChange>", "Hear me"},
      // Spanish: an added pronoun joins the verb before it...
      {"es", "<w>s\u00E1ca</w><transChange>lo</transChange> <w>de este lugar</w>",
       "s\u00E1calo de este lugar"},
      {"es", "<w>Dad</w><transChange>me</transChange> <w>varones</w>", "Dadme varones"},
      {"es", "<w>y haz</w><transChange>la</transChange>.", "y hazla."},
      {"es", "<w>para matar</w><transChange>lo</transChange>.", "para matarlo."},
      {"es", "Dijo: <w>J\u00FArame</w><transChange>lo</transChange> hoy",
       "Dijo: J\u00FAramelo hoy"},
      {"es", "<w>Y</w> <w>oy\u00E9ndo</w><transChange>lo</transChange><w>Jes\u00FAs</w>",
       "Y oy\u00E9ndolo Jes\u00FAs"},
      // ... but not a name, a function word or a word that is no verb before it.
      {"es", "<w>por la cual</w> <w>Josu\u00E9</w><transChange>los</transChange> circuncid\u00F3",
       "por la cual Josu\u00E9 los circuncid\u00F3"},
      {"es", "<w>Y no</w><transChange>lo</transChange><w>hizo saber</w>", "Y no lo hizo saber"},
      {"es", "<w>Y</w> <w>cu\u00E1nto</w><transChange>nos</transChange><w>ayud\u00F3</w>",
       "Y cu\u00E1nto nos ayud\u00F3"},
      {"es", "<w>vino \u00E1</w><transChange>la</transChange> <w>casa</w>", "vino \u00E1 la casa"},
      {"es", "<w>y</w><transChange>la</transChange><w>declar\u00F3</w>", "y la declar\u00F3"},
      // ... and only an added pronoun, not a word of the text.
      {"es", "<transChange>vi</transChange><w>las</w> <w>almas</w>", "vi las almas"},
      {"es", "<w>sin</w><transChange>los dem\u00E1s</transChange>", "sin los dem\u00E1s"},
  };
  for (const auto& caso : kCasos) {
    SCOPED_TRACE(caso.markup);
    EXPECT_EQ(caso.text, collapsed(parseOsisVerse(caso.markup, caso.language).text));
  }
}

TEST(OsisVerseTest, AChapterIntroductionGivesHeadings) {
  static const struct {
    const char* markup;
    std::vector<ModuleHeading> headings;
  } kCasos[] = {
      // The KJV's Psalm 119.
      {"<chapter n=\"119\" osisID=\"Ps.119\" sID=\"Ps.119\"/> <title><foreign>\u05D0 "
       "ALEPH.</foreign></title> <lg sID=\"gen4634\"/> <l level=\"1\" sID=\"gen4635\"/>",
       {{Kind::kSection, "\u05D0 ALEPH."}}},
      // The WEB's Psalm 1 and Song of Songs 2.
      {"<chapter n=\"1\" osisID=\"Ps.1\" sID=\"Ps.1\"/> <milestone n=\"Psalm 1\" "
       "type=\"x-chapterLabel\"/> <title>BOOK 1</title> <lg sID=\"g\"/>",
       {{Kind::kSection, "BOOK 1"}}},
      {"<chapter n=\"2\" osisID=\"Song.2\" sID=\"Song.2\"/> <speaker>Beloved</speaker> <lg "
       "sID=\"g\"/>",
       {{Kind::kSubheading, "Beloved"}}},
      {"<title type=\"psalm\">P</title>between<title level=\"2\">S</title>",
       {{Kind::kPsalmTitle, "P"}, {Kind::kSubheading, "between"}, {Kind::kSubheading, "S"}}},
      // Most chapters begin with nothing but markup.
      {"<div sID=\"gen12\" type=\"x-p\"/> <chapter n=\"2\" osisID=\"Gen.2\" sID=\"Gen.2\"/>", {}},
  };
  for (const auto& caso : kCasos) {
    SCOPED_TRACE(caso.markup);
    const std::vector<ModuleHeading> headings = parseOsisChapterIntro(caso.markup);
    ASSERT_EQ(caso.headings.size(), headings.size());
    for (size_t i = 0; i < headings.size(); ++i) {
      EXPECT_EQ(caso.headings[i].kind, headings[i].kind) << i;
      EXPECT_EQ(caso.headings[i].text, collapsed(headings[i].text)) << i;
    }
  }
}

}  // namespace
}  // namespace velarim
