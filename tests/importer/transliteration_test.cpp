#include "importer/transliteration.h"

#include <gtest/gtest.h>

namespace velarim {
namespace {

TEST(TransliterationTest, KeepsWhatTheCodePageHoldsAndTransliteratesTheRest) {
  static const struct {
    const char* utf8;
    const char* windows1252;
  } kCasos[] = {
      {"In the beginning", "In the beginning"},
      // Windows-1252 has curly quotes, dashes, the ellipsis, the euro sign, Latin-1 letters.
      {"\u201Cbehold\u201D \u2018a\u2019 \u2013 \u2014 \u2026 \u20AC",
       "\x93"
       "behold\x94 \x91"
       "a\x92 \x96 \x97 \x85 \x80"},
      {"cri\u00F3 Espa\u00F1a \u00C1\u00E7\u00FC\u00DF \u00B6",
       "cri\xF3 Espa\xF1"
       "a \xC1\xE7\xFC\xDF \xB6"},
      {"\u0152uvre \u0161 \u017D \u0178", "\x8Cuvre \x9A \x8E \x9F"},
      // A letter and a combining accent compose; accents that do not compose are dropped.
      {"cre\u0301e\u0300 n\u0303 C\u0327 S\u030C Y\u0308 a\u030A",
       "cr\xE9\xE8 \xF1 \xC7 \x8A \x9F \xE5"},
      {"a\u0304 o\u0323 x\u0301", "a o x"},
      // Obvious ASCII forms.
      {"\u2010\u2011\u2012\u2212", "----"},
      {"\u2015", "\x97"},
      {"\u017Fanctified \u0101 \u0142 \u0107 \u0151 \u0132 \u0149 \u0219\u021B",
       "sanctified a l c o IJ 'n st"},
      {"\uFB01\uFB02\uFB00\uFB03\uFB04", "fiflffffiffl"},
      {"\u02BC \u02BB \u2032 \u2033 \u201B \u201F", "\x92 \x91 ' \" \x91 \x93"},
      {"1\u20442 \u2024", "1/2 ."},
      // Nothing obvious: one "?" per character; the points of Hebrew are accents.
      {"\u05E9\u05B8\u05C1\u05DC\u05D5\u05B9\u05DD", "????"},
      {"\u03BB\u03CC\u03B3\u03BF\u03C2", "?????"},
      {"\u2192", "?"},
      // Invisible characters go; other blanks become spaces.
      {"a\u200Bb\u00ADc\u200Ed\uFEFF", "abcd"},
      {"a\u2009b\u3000c\td\u2028e\u00A0f",
       "a b c d e\xA0"
       "f"},
      // Malformed UTF-8.
      {"x\xFFy", "x?y"},
  };
  for (const auto& caso : kCasos) {
    SCOPED_TRACE(caso.utf8);
    EXPECT_EQ(caso.windows1252, transliterateToWindows1252(caso.utf8));
  }
}

TEST(TransliterationTest, LineCollapsesBlanksAndTrims) {
  EXPECT_EQ("In the beginning God", toWindows1252Line("  In the\n  beginning \t God\r\n"));
  EXPECT_EQ("x y", toWindows1252Line("\u2003x\u200B \u2009y\u3000"));
  EXPECT_EQ("", toWindows1252Line(" \n\t "));
}

TEST(TransliterationTest, HeadingLineDropsWhatTheCodePageCannotHold) {
  static const struct {
    const char* utf8;
    const char* windows1252;
  } kCasos[] = {
      {"\u05D1 BETH.", "BETH."},
      {"\u05E9\u05B8\u05C1 SCHIN \u2014 \u0101", "SCHIN \x97 a"},
      // The accent of a dropped letter goes with it; the letter before keeps its own form.
      {"e\u03B1\u0301 x\u2192y", "e xy"},
      {"cre\u0301e \u201Cq\u201D",
       "cr\xE9"
       "e \x93q\x94"},
      {"x\xFFy", "xy"},
  };
  for (const auto& caso : kCasos) {
    SCOPED_TRACE(caso.utf8);
    EXPECT_EQ(caso.windows1252, toWindows1252HeadingLine(caso.utf8));
  }
}

}  // namespace
}  // namespace velarim
