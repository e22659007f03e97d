/*
 * Feeds removerAcentos Windows-1252 bytes converted from UTF-8 literals and compares whole
 * strings. Accented letters fold to plain ones, free-standing accent marks turn into blanks, and
 * other characters come back unchanged.
 */
#include "bible/remover_acentos.h"

#include <gtest/gtest.h>

#include "util/cp1252.h"

namespace velarim {
namespace {

std::string w(const char* utf8) { return utf8ToWindows1252(utf8); }

TEST(RemoverAcentos, FoldsEveryAccentedLetterKeepingItsCase) {
  static const struct {
    const char* de;
    const char* para;
  } kCasos[] = {
      {"ÀÁÂÃÄ", "AAAAA"},     {"ÈÉÊË", "EEEE"},       {"ÌÍÎÏ", "IIII"},   {"ÒÓÔÕÖ", "OOOOO"},
      {"ÙÚÛÜ", "UUUU"},       {"ÇÑ", "CN"},           {"àáâãä", "aaaaa"}, {"èéêë", "eeee"},
      {"ìíîï", "iiii"},       {"òóôõö", "ooooo"},     {"ùúûü", "uuuu"},   {"çñ", "cn"},
      {"CORAÇÃO", "CORACAO"}, {"coração", "coracao"},
  };
  for (const auto& caso : kCasos) {
    SCOPED_TRACE(caso.de);
    EXPECT_EQ(w(caso.para), removerAcentos(w(caso.de)));
  }
}

TEST(RemoverAcentos, TurnsTheFiveAccentMarksIntoBlanks) {
  EXPECT_EQ("a b c d e f", removerAcentos(w("a´b`c^d~e¨f")));
}

TEST(RemoverAcentos, KeepsLettersOutsideTheTableAndEveryOtherCharacter) {
  // Å å Æ æ Ø ø Ý ý ÿ ß have no plain form in the table; neither have the CP1252 extras.
  const std::string fora = w("ÅåÆæØøÝýÿßŠšŽžŒœŸÐðÞþ€ªº");
  EXPECT_EQ(fora, removerAcentos(fora));
  std::string ascii;
  for (int c = 0; c < 128; ++c) {
    // The three ASCII marks that removerAcentos turns into blanks are left out; ´ and ¨ lie above
    // 127, so this loop does not meet them. Code 0 stays in, so the comparison also covers a
    // string with a NUL inside.
    if (c != '`' && c != '^' && c != '~') ascii.push_back(static_cast<char>(c));
  }
  EXPECT_EQ(ascii, removerAcentos(ascii));
  EXPECT_EQ("", removerAcentos(""));
}

}  // namespace
}  // namespace velarim
