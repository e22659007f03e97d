#include "importer/transliteration.h"

#include <cstring>

#include "util/cp1252.h"

namespace velarim {

namespace {

// A letter followed by one of these combining accents composes into the Windows-1252 letter at
// the same position of `composed`.
struct Composition {
  char32_t mark;
  const char* bases;
  const char* composed;
};

constexpr Composition kCompositions[] = {
    {0x0300, "AEIOUaeiou", "\xC0\xC8\xCC\xD2\xD9\xE0\xE8\xEC\xF2\xF9"},            // grave
    {0x0301, "AEIOUYaeiouy", "\xC1\xC9\xCD\xD3\xDA\xDD\xE1\xE9\xED\xF3\xFA\xFD"},  // acute
    {0x0302, "AEIOUaeiou", "\xC2\xCA\xCE\xD4\xDB\xE2\xEA\xEE\xF4\xFB"},            // circumflex
    {0x0303, "ANOano", "\xC3\xD1\xD5\xE3\xF1\xF5"},                                // tilde
    {0x0308, "AEIOUYaeiouy", "\xC4\xCB\xCF\xD6\xDC\x9F\xE4\xEB\xEF\xF6\xFC\xFF"},  // diaeresis
    {0x030A, "Aa", "\xC5\xE5"},                                                    // ring
    {0x030C, "SZsz", "\x8A\x8E\x9A\x9E"},                                          // caron
    {0x0327, "Cc", "\xC7\xE7"},                                                    // cedilla
};

// The ASCII letter of U+0100..U+017F (Latin Extended-A). '*' marks the three two-character
// forms handled apart; '?' marks the letters Windows-1252 holds itself (never looked up).
constexpr char kLatinExtendedA[] =
    "AaAaAaCcCcCcCcDd"   // 0100
    "DdEeEeEeEeEeGgGg"   // 0110
    "GgGgHhHhIiIiIiIi"   // 0120
    "Ii**JjKkkLlLlLlL"   // 0130
    "lLlNnNnNn*NnOoOo"   // 0140
    "Oo??RrRrRrSsSsSs"   // 0150
    "??TtTtTtUuUuUuUu"   // 0160
    "UuUuWwYy?ZzZz??s";  // 0170

bool isCombiningMark(char32_t c) {
  return (c >= 0x0300 && c <= 0x036F) || (c >= 0x0483 && c <= 0x0489) ||
         (c >= 0x0591 && c <= 0x05BD) || c == 0x05BF || c == 0x05C1 || c == 0x05C2 || c == 0x05C4 ||
         c == 0x05C5 || c == 0x05C7 || (c >= 0x0610 && c <= 0x061A) ||
         (c >= 0x064B && c <= 0x065F) || c == 0x0670 || (c >= 0x1AB0 && c <= 0x1AFF) ||
         (c >= 0x1DC0 && c <= 0x1DFF) || (c >= 0x20D0 && c <= 0x20FF) ||
         (c >= 0xFE20 && c <= 0xFE2F);
}

// Format characters that show nothing: soft hyphen, zero-width spaces and joiners, direction
// marks and embeddings, word joiner, byte-order mark.
bool isInvisible(char32_t c) {
  return c == 0x00AD || (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2060 && c <= 0x2064) || (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF;
}

// Control characters, line and paragraph separators and the typographic spaces.
bool isBlank(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
         c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Characters Windows-1252 lacks that have an obvious form in it.
constexpr struct {
  char32_t from;
  const char* to;
} kTransliterations[] = {
    {0x2010, "-"},    {0x2011, "-"},    {0x2012, "-"},    {0x2043, "-"},     // hyphens, dash
    {0x2212, "-"},    {0xFE63, "-"},    {0xFF0D, "-"},                       // minus signs
    {0x2015, "\x97"},                                                        // horizontal bar
    {0x201B, "\x91"}, {0x02BB, "\x91"}, {0x02BC, "\x92"}, {0x201F, "\x93"},  // quotes
    {0x2032, "'"},    {0x02B9, "'"},    {0x2033, "\""},   {0x02BA, "\""},    // primes
    {0x2024, "."},    {0x2025, ".."},   {0x2044, "/"},    {0x2215, "/"},
    {0x0132, "IJ"},   {0x0133, "ij"},   {0x0149, "'n"},                     // Latin Extended-A
    {0x0218, "S"},    {0x0219, "s"},    {0x021A, "T"},    {0x021B, "t"},    // Romanian commas
    {0xFB00, "ff"},   {0xFB01, "fi"},   {0xFB02, "fl"},   {0xFB03, "ffi"},  // ligatures
    {0xFB04, "ffl"},  {0xFB05, "st"},   {0xFB06, "st"},
};

// The transliteration of a character Windows-1252 does not hold; empty when there is none.
std::string_view transliteration(char32_t c) {
  for (const auto& t : kTransliterations) {
    if (t.from == c) return t.to;
  }
  if (c >= 0x0100 && c <= 0x017F) return std::string_view(&kLatinExtendedA[c - 0x0100], 1);
  return {};
}

// Composes `mark` into the last character of `out` when Windows-1252 has the result.
bool compose(std::string& out, char32_t mark) {
  if (out.empty()) return false;
  for (const Composition& k : kCompositions) {
    if (k.mark != mark) continue;
    if (out.back() == '\0') return false;
    const char* base = std::strchr(k.bases, out.back());
    if (base == nullptr) return false;
    out.back() = k.composed[base - k.bases];
    return true;
  }
  return false;
}

// What becomes of a character that has no Windows-1252 form and no transliteration.
enum class Unmapped { kQuestionMark, kDropped };

std::string transliterate(std::string_view utf8, Unmapped unmapped) {
  std::string out;
  out.reserve(utf8.size());
  bool dropped = false;  // the last character was dropped: its accents go with it
  for (char32_t c : utf8ToCodePoints(utf8)) {
    if (isCombiningMark(c)) {
      if (!dropped) compose(out, c);
      continue;
    }
    dropped = false;
    if (isInvisible(c)) {
      // dropped
    } else if (isBlank(c)) {
      out.push_back(' ');
    } else if (int b = unicodeToWindows1252(c); b >= 0) {
      out.push_back(static_cast<char>(b));
    } else if (std::string_view t = transliteration(c); !t.empty()) {
      out += t;
    } else if (unmapped == Unmapped::kQuestionMark) {
      out.push_back('?');
    } else {
      dropped = true;
    }
  }
  return out;
}

std::string collapseBlanks(std::string_view text) {
  std::string out;
  bool blank = false;
  for (char c : text) {
    if (static_cast<unsigned char>(c) <= 32) {
      blank = true;
      continue;
    }
    if (blank && !out.empty()) out.push_back(' ');
    blank = false;
    out.push_back(c);
  }
  return out;
}

}  // namespace

std::string transliterateToWindows1252(std::string_view utf8) {
  return transliterate(utf8, Unmapped::kQuestionMark);
}

std::string toWindows1252Line(std::string_view utf8) {
  return collapseBlanks(transliterate(utf8, Unmapped::kQuestionMark));
}

std::string toWindows1252HeadingLine(std::string_view utf8) {
  return collapseBlanks(transliterate(utf8, Unmapped::kDropped));
}

}  // namespace velarim
