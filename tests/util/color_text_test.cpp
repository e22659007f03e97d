/*
 * Checks the conversion of 32-bit colour values to text and back. Red is in the low byte: 0x0000FF
 * is clRed and 0xFF0000 is clBlue.
 */
#include "util/color_text.h"

#include <gtest/gtest.h>

namespace velarim {
namespace {

TEST(CorTexto, WrittenByNameOrHex) {
  static const struct {
    uint32_t cor;
    const char* texto;
  } kCasos[] = {
      {0x000000, "clBlack"},     {0x0000FF, "clRed"},       {0xFF0000, "clBlue"},
      {0xFFFFFF, "clWhite"},     {0xC0C0C0, "clSilver"},    {0x1FFFFFFF, "clNone"},
      {0xFF00000F, "clBtnFace"}, {0xFF000005, "clWindow"},  {0xFF000018, "clInfoBk"},
      {0x00C0DCC0, "$00C0DCC0"}, {0x00123456, "$00123456"}, {0x0000FE, "$000000FE"},
  };
  for (const auto& caso : kCasos) {
    SCOPED_TRACE(caso.texto);
    EXPECT_EQ(caso.texto, colorToText(caso.cor));
    EXPECT_EQ(caso.cor, colorFromText(caso.texto));
  }
}

TEST(CorTexto, ReadersAcceptDecimalAndOtherForms) {
  EXPECT_EQ(255u, colorFromText("255"));
  // 12639424 is 0xC0DCC0 in decimal.
  EXPECT_EQ(0x00C0DCC0u, colorFromText("12639424"));
  // This name is accepted when reading, but the same value is written as $00C0DCC0.
  EXPECT_EQ(0xC0DCC0u, colorFromText("clMoneyGreen"));
  EXPECT_EQ(0x0000FFu, colorFromText("  clred \r"));
  // A negative number is taken as its 32-bit two's complement: -0x1000000 becomes 0xFF000000.
  EXPECT_EQ(0xFF000000u, colorFromText("-16777216"));
  EXPECT_EQ(0xABCDEFu, colorFromText("0xABCDEF"));
  EXPECT_EQ(std::nullopt, colorFromText(""));
  EXPECT_EQ(std::nullopt, colorFromText("vermelho"));
  EXPECT_EQ(std::nullopt, colorFromText("$"));
  // Nine hex digits need 33 bits, so the value is refused rather than cut.
  EXPECT_EQ(std::nullopt, colorFromText("$1FFFFFFFF"));
}

}  // namespace
}  // namespace velarim
