/*
 * Converts text between Windows-1252 and UTF-8, with Unicode code points as the step in between.
 * Each Windows-1252 byte has its own code point, so going to UTF-8 and back restores the text. The
 * other direction can lose characters: those without a byte, and malformed UTF-8, become "?". The
 * path functions apply the same conversions to file names.
 */
#include "util/cp1252.h"

#include <array>

namespace velarim {

namespace {

// Code points of the bytes 0x80..0x9F. The five bytes Windows leaves undefined keep their own
// value (a C1 control), so that every byte round-trips.
constexpr std::array<char16_t, 32> kAlto = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98..9F
};

}  // namespace

// Picks the shortest form for the size of cp: U+00E9 becomes C3 A9 and U+20AC becomes E2 82 AC. cp
// is not checked, so the caller must pass a valid code point.
void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

char32_t windows1252ToUnicode(unsigned char c) {
  if (c >= 0x80 && c <= 0x9F) return kAlto[c - 0x80];
  return c;
}

// Bytes outside 0x80..0x9F equal their code points; the rest are searched in the table, so U+20AC
// gives 0x80. U+0080 is in neither place and gives -1.
int unicodeToWindows1252(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  for (size_t i = 0; i < kAlto.size(); ++i) {
    if (kAlto[i] == cp) return static_cast<int>(0x80 + i);
  }
  return -1;
}

std::string windows1252ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  // The cast to unsigned char keeps bytes from 0x80 up from turning into negative values.
  for (char c : text) appendUtf8(out, windows1252ToUnicode(static_cast<unsigned char>(c)));
  return out;
}

// Never fails: each byte that cannot start a valid sequence yields one U+FFFD.
std::u32string utf8ToCodePoints(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  size_t i = 0;
  const size_t n = text.size();
  while (i < n) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    int extra;
    char32_t cp;
    // The smallest value that needs this sequence length; anything below it is an overlong form,
    // such as C0 80 for 0.
    char32_t minimo;
    if (c < 0x80) {
      out.push_back(c);
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1, cp = c & 0x1F, minimo = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2, cp = c & 0x0F, minimo = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3, cp = c & 0x07, minimo = 0x10000;
    } else {
      // A continuation byte without a lead, or a byte from F8 up.
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // Also keeps the loop below from reading past the end of the text.
    if (i + static_cast<size_t>(extra) >= n) {
      // Truncated sequence at the end of the text.
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    bool valido = true;
    for (int k = 1; k <= extra; ++k) {
      unsigned char cc = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      if ((cc & 0xC0) != 0x80) {
        valido = false;
        break;
      }
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Surrogates and values above U+10FFFF are not characters, even when the bit pattern is well
    // formed.
    if (!valido || cp < minimo || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(0xFFFD);
      // Skips only the lead byte so the following ones are examined afresh: C3 41 gives U+FFFD and
      // then "A".
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

std::string utf8ToWindows1252(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t cp : utf8ToCodePoints(text)) {
    int b = unicodeToWindows1252(cp);
    // U+FFFD has no byte either, so malformed input also ends as "?".
    out.push_back(b < 0 ? '?' : static_cast<char>(b));
  }
  return out;
}

std::filesystem::path pathFromWindows1252(std::string_view text) {
  return std::filesystem::path(windows1252ToUtf8(text));
}

// Reverses pathFromWindows1252 for names made of Windows-1252 characters; others get "?" and no
// longer name the same file.
std::string windows1252FromPath(const std::filesystem::path& path) {
  return utf8ToWindows1252(path.string());
}

}  // namespace velarim
