/*
 * Checks that the integer parsers accept a text only when the whole of it is a decimal number that
 * fits the result type, and give nullopt otherwise.
 */
#include "util/integer.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace velarim {
namespace {

TEST(ParseInt, TheWholeTextAsADecimalInteger) {
  // The pairs around 2147483647 and -2147483648 pin the ends of a 32-bit int: one past the maximum
  // gives nullopt, not a wrapped value. Leading zeros stay decimal, so "007" is 7.
  static const struct {
    const char* text;
    std::optional<int> value;
  } kCases[] = {
      {"0", 0},
      {"42", 42},
      {"-7", -7},
      {"007", 7},
      {"2147483647", 2147483647},
      {"-2147483648", std::numeric_limits<int>::min()},
      {"2147483648", std::nullopt},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"+1", std::nullopt},
      {" 1", std::nullopt},
      {"1 ", std::nullopt},
      {"1a", std::nullopt},
      {"0x10", std::nullopt},
      {"1.5", std::nullopt},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.value, parseInt(c.text));
  }
}

// Only the outer white space is dropped, so the blank inside "2 00" still refuses it.
TEST(ParseInt, TrimmedAndSixtyFourBitForms) {
  EXPECT_EQ(200, parseIntTrimmed(" \t200\r\n"));
  EXPECT_EQ(std::nullopt, parseIntTrimmed("2 00"));
  EXPECT_EQ(std::nullopt, parseIntTrimmed("  "));
  EXPECT_EQ(9000000000LL, parseInt64("9000000000"));
  EXPECT_EQ(std::nullopt, parseInt64("99999999999999999999"));
  EXPECT_EQ(std::nullopt, parseInt64(" 1"));
}

}  // namespace
}  // namespace velarim
