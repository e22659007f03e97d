#include "util/cp1252.h"

#include <gtest/gtest.h>

namespace velarim {
namespace {

TEST(Cp1252, EveryByteRoundTripsThroughUtf8) {
  std::string todos;
  for (int i = 0; i < 256; ++i) todos.push_back(static_cast<char>(i));
  std::string utf8 = windows1252ToUtf8(todos);
  EXPECT_EQ(todos, utf8ToWindows1252(utf8));
}

TEST(Cp1252, HighControlRangeIsNotLatin1) {
  static const struct {
    unsigned char byte;
    const char* utf8;
  } kCasos[] = {
      {0x80, "\u20AC"},  // euro sign
      {0x85, "\u2026"},  // ellipsis
      {0x93, "\u201C"},  // left double quotation mark
      {0x96, "\u2013"},  // en dash
      {0x9F, "\u0178"},  // Y with diaeresis
      {0x81, "\u0081"},  // undefined: the C1 control of the same value
      {0xB4, "\u00B4"},  // acute accent
      {0xE7, "\u00E7"},  // c cedilla
  };
  for (const auto& caso : kCasos) {
    SCOPED_TRACE(static_cast<int>(caso.byte));
    std::string b(1, static_cast<char>(caso.byte));
    EXPECT_EQ(caso.utf8, windows1252ToUtf8(b));
    EXPECT_EQ(b, utf8ToWindows1252(caso.utf8));
  }
}

TEST(Cp1252, UnrepresentableAndMalformedBecomeQuestionMarks) {
  EXPECT_EQ("a?b", utf8ToWindows1252("a\u4E2Db"));        // CJK
  EXPECT_EQ("?", utf8ToWindows1252("\U0001F600"));        // outside the BMP
  EXPECT_EQ("x?y", utf8ToWindows1252("x\xC3y"));          // lead byte without continuation
  EXPECT_EQ("??", utf8ToWindows1252("\xE2\x82"));         // truncated at the end
  EXPECT_EQ("??", utf8ToWindows1252("\xC0\x80"));         // overlong NUL
  EXPECT_EQ("G\xEAnesis", utf8ToWindows1252("G\u00EAnesis"));
}

TEST(Cp1252, PathsCarryUtf8Names) {
  std::filesystem::path p = pathFromWindows1252("portugu\xEAs");
  EXPECT_EQ("portugu\u00EAs", p.string());
  EXPECT_EQ("portugu\xEAs", windows1252FromPath(p));
}

}  // namespace
}  // namespace velarim
