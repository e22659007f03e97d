/*
 * Translates between 32-bit colour values and their settings text, using one table for both
 * directions and a second one for names accepted only as input. Writing prefers a name and falls
 * back to fixed-width hexadecimal; reading tries the names before it parses a number. Text that
 * fits neither gives an empty optional rather than a default colour.
 */
#include "util/cor_texto.h"

#include <array>
#include <cstdio>

#include "util/texto.h"

namespace velarim {

namespace {

// One table row. The writer searches by valor and the reader by nome, so both must be unique
// within kNomes for a colour to survive the round trip.
struct NomeDeCor {
  uint32_t valor;
  const char* nome;
};

// The names a colour is written with, in the class library's order. System colours are
// kClSystemColor | the system's colour index.
constexpr std::array<NomeDeCor, 47> kNomes = {{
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
constexpr std::array<NomeDeCor, 4> kOutrosNomes = {{
    {0xA4A0A0, "clMedGray"},
    {0xC0DCC0, "clMoneyGreen"},
    {0xF0CAA6, "clSkyBlue"},
    {0xF0FBFF, "clCream"},
}};

// Compares letter by letter without regard to case, so "CLRED" matches "clRed"; a mere prefix such
// as "clRe" fails on length.
bool mesmoNome(std::string_view a, const char* b) {
  std::string_view nb(b);
  if (a.size() != nb.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (minuscula(a[i]) != minuscula(nb[i])) return false;
  }
  return true;
}

}  // namespace

// A system colour index missing from the table is still written, as hexadecimal: index 25 gives
// "$FF000019".
std::string colorToText(uint32_t color) {
  for (const auto& n : kNomes) {
    if (n.valor == color) return n.nome;
  }
  char buf[16];
  std::snprintf(buf, sizeof buf, "$%.8X", color);
  return buf;
}

// Spaces around the text are ignored, and blank text gives nothing. A name from kOutrosNomes
// yields a plain value that is written back as digits: "clCream" becomes 0xF0FBFF and then
// "$00F0FBFF".
std::optional<uint32_t> colorFromText(std::string_view text) {
  std::string t = aparar(text);
  if (t.empty()) return std::nullopt;
  for (const auto& n : kNomes) {
    if (mesmoNome(t, n.nome)) return n.valor;
  }
  for (const auto& n : kOutrosNomes) {
    if (mesmoNome(t, n.nome)) return n.valor;
  }
  size_t i = 0;
  bool negativo = false;
  if (t[0] == '-' || t[0] == '+') {
    // Only the sign is noted here; it is applied after the digits have been read as a positive
    // number.
    negativo = t[0] == '-';
    i = 1;
  }
  int base = 10;
  // Needs at least one more character after the 0 to see a prefix, so a lone "0" stays decimal and
  // means black.
  if (i < t.size() && t[i] == '$') {
    base = 16;
    ++i;
  } else if (i + 1 < t.size() && t[i] == '0' && (t[i + 1] == 'x' || t[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  // Rejects "+", "$" and "0x", which would otherwise pass the loop untouched and read as 0.
  if (i >= t.size()) return std::nullopt;
  uint64_t valor = 0;
  for (; i < t.size(); ++i) {
    char c = t[i];
    int d;
    if (c >= '0' && c <= '9') {
      d = c - '0';
    } else if (base == 16 && c >= 'a' && c <= 'f') {
      d = c - 'a' + 10;
    } else if (base == 16 && c >= 'A' && c <= 'F') {
      d = c - 'A' + 10;
    } else {
      // Letters a to f reach this point in decimal text, so "FF" without a prefix is refused.
      return std::nullopt;
    }
    valor = valor * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
    // The limit is 32 bits: "$FFFFFFFF" passes and "$100000000" does not. Testing inside the loop
    // stops long input before the 64-bit accumulator can wrap.
    if (valor > 0xFFFFFFFFull + (negativo ? 1 : 0)) return std::nullopt;
  }
  uint32_t v = static_cast<uint32_t>(valor);
  // Two's complement result: "-1" gives 0xFFFFFFFF and "-16777211" gives 0xFF000005, clWindow.
  return negativo ? static_cast<uint32_t>(0u - v) : v;
}

}  // namespace velarim
