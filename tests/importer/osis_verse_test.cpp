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

}  // namespace
}  // namespace velarim
