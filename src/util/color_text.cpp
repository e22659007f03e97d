/*
 * Converts colours to and from the text kept in settings files. Both directions search the same
 * name table, so a colour written by name reads back as the same value, and the hexadecimal
 * fallback covers all other values. A second table holds names that are recognised only on
 * reading.
 */
#include "util/color_text.h"

#include <array>
#include <cstdio>

#include "util/text.h"

namespace velarim {

namespace {

// Pairs a value with its spelling; the pointers refer to string literals, so nothing is owned.
struct ColorName {
  uint32_t value;
  const char* name;
};

// The names a colour is written with, in the class library's order. System colours are
// kClSystemColor | the system's colour index.
constexpr std::array<ColorName, 47> kNames = {{
    {kClBlack, "clBlack"},
    {kClMaroon, "clMaroon"},
    {kClGreen, "clGreen"},
    {kClOlive, "clOlive"},
    {kClNavy, "clNavy"},
    {kClPurple, "clPurple"},
    {kClTeal, "clTeal"},
    {kClGray, "clGray"},
    {kClSilver, "clSilver"},
    {kClRed, "clRed"},
    {kClLime, "clLime"},
    {kClYellow, "clYellow"},
    {kClBlue, "clBlue"},
    {kClFuchsia, "clFuchsia"},
    {kClAqua, "clAqua"},
    {kClWhite, "clWhite"},
    {kClSystemColor | 10, "clActiveBorder"},
    {kClSystemColor | 2, "clActiveCaption"},
    {kClSystemColor | 12, "clAppWorkSpace"},
    {kClSystemColor | 1, "clBackground"},
    {kClSystemColor | 15, "clBtnFace"},
    {kClSystemColor | 20, "clBtnHighlight"},
    {kClSystemColor | 16, "clBtnShadow"},
    {kClSystemColor | 18, "clBtnText"},
    {kClSystemColor | 9, "clCaptionText"},
    {kClSystemColor | 27, "clGradientActiveCaption"},
    {kClSystemColor | 28, "clGradientInactiveCaption"},
    {kClSystemColor | 17, "clGrayText"},
    {kClSystemColor | 13, "clHighlight"},
    {kClSystemColor | 14, "clHighlightText"},
    {kClSystemColor | 26, "clHotLight"},
    {kClSystemColor | 11, "clInactiveBorder"},
    {kClSystemColor | 3, "clInactiveCaption"},
    {kClSystemColor | 19, "clInactiveCaptionText"},
    {kClSystemColor | 24, "clInfoBk"},
    {kClSystemColor | 23, "clInfoText"},
    {kClSystemColor | 4, "clMenu"},
    {kClSystemColor | 7, "clMenuText"},
    {kClNone, "clNone"},
    {kClSystemColor | 0, "clScrollBar"},
    {kClSystemColor | 21, "cl3DDkShadow"},
    {kClSystemColor | 22, "cl3DLight"},
    {kClSystemColor | 5, "clWindow"},
    {kClSystemColor | 6, "clWindowFrame"},
    {kClSystemColor | 8, "clWindowText"},
    {kClSystemColor | 29, "clMenuHighlight"},
    {kClSystemColor | 30, "clMenuBar"},
}};

// Names written by nobody but accepted when read.
constexpr std::array<ColorName, 4> kReadOnlyNames = {{
    {0xA4A0A0, "clMedGray"},
    {0xC0DCC0, "clMoneyGreen"},
    {0xF0CAA6, "clSkyBlue"},
    {0xF0FBFF, "clCream"},
}};

// Differing lengths are rejected first, so the loop can index both texts by the same i.
bool sameNameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (toLower(a[i]) != toLower(b[i])) return false;
  }
  return true;
}

}  // namespace

// 0xFF00000F is found in the table and gives "clBtnFace". 0xC0DCC0 gives "$00C0DCC0", because the
// read-only names are not searched here.
std::string colorToText(uint32_t color) {
  for (const auto& n : kNames) {
    if (n.value == color) return n.name;
  }
  char buf[16];
  // The precision .8 pads with zeros; "$", eight digits and the final zero take 10 of the 16
  // bytes.
  std::snprintf(buf, sizeof buf, "$%.8X", color);
  return buf;
}

// Tries names first, then a number with an optional sign and an optional "$" or "0x" prefix. The
// whole trimmed text must be used up: "255" and "$FF" both give 255, while "12z" gives nothing.
std::optional<uint32_t> colorFromText(std::string_view text) {
  std::string t = trimmed(text);
  if (t.empty()) return std::nullopt;
  for (const auto& n : kNames) {
    if (sameNameIgnoringCase(t, n.name)) return n.value;
  }
  for (const auto& n : kReadOnlyNames) {
    if (sameNameIgnoringCase(t, n.name)) return n.value;
  }
  size_t i = 0;
  bool negative = false;
  // The sign comes before the prefix, so "-$1" is accepted and "$-1" is not.
  if (t[0] == '-' || t[0] == '+') {
    negative = t[0] == '-';
    i = 1;
  }
  int base = 10;
  if (i < t.size() && t[i] == '$') {
    base = 16;
    ++i;
  } else if (i + 1 < t.size() && t[i] == '0' && (t[i + 1] == 'x' || t[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  // A sign or prefix with no digits after it is not a number.
  if (i >= t.size()) return std::nullopt;
  uint64_t value = 0;
  for (; i < t.size(); ++i) {
    char c = t[i];
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (base == 16 && c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (base == 16 && c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      return std::nullopt;
    }
    value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
    // Checking after each digit keeps value at or below 2^32, so the next multiplication cannot
    // overflow 64 bits. A negative number may reach 2^32 itself, which wraps to 0.
    if (value > 0xFFFFFFFFull + (negative ? 1 : 0)) return std::nullopt;
  }
  const uint32_t v = static_cast<uint32_t>(value);
  // Unsigned negation wraps modulo 2^32, so a system colour written as a signed decimal is read
  // correctly: "-16777201" becomes 0xFF00000F, clBtnFace.
  return negative ? static_cast<uint32_t>(0u - v) : v;
}

}  // namespace velarim
