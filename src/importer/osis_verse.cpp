#include "importer/osis_verse.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "util/cp1252.h"

namespace velarim {

namespace {

struct Tag {
  std::string_view name;  // without the "/" of an end tag
  std::string_view body;  // everything between "<" and ">"
  bool end = false;       // </name>
  bool empty = false;     // <name ... />
};

Tag parseTag(std::string_view body) {
  Tag tag;
  tag.body = body;
  size_t start = 0;
  if (!body.empty() && body[0] == '/') {
    tag.end = true;
    start = 1;
  }
  size_t stop = body.find_first_of(" \t\r\n/", start);
  if (stop == std::string_view::npos) stop = body.size();
  tag.name = body.substr(start, stop - start);
  tag.empty = !body.empty() && body.back() == '/';
  return tag;
}

// The value of an attribute of a start tag; empty when the tag has none.
std::string_view attribute(std::string_view body, std::string_view name) {
  for (size_t pos = body.find(name); pos != std::string_view::npos;
       pos = body.find(name, pos + 1)) {
    const size_t eq = pos + name.size();
    const bool separate = pos > 0 && (body[pos - 1] == ' ' || body[pos - 1] == '\t' ||
                                      body[pos - 1] == '\n' || body[pos - 1] == '\r');
    if (!separate || eq + 1 >= body.size() || body[eq] != '=') continue;
    const char quote = body[eq + 1];
    if (quote != '"' && quote != '\'') continue;
    const size_t close = body.find(quote, eq + 2);
    if (close == std::string_view::npos) return {};
    return body.substr(eq + 2, close - eq - 2);
  }
  return {};
}

bool hasAttribute(std::string_view body, std::string_view name) {
  const size_t pos = body.find(name);
  return pos != std::string_view::npos && pos > 0 && body[pos - 1] == ' ' &&
         body.substr(pos + name.size(), 1) == "=";
}

// Appends character data, decoding the five XML entities and numeric character references;
// anything else that starts with "&" is kept as it stands.
void appendText(std::string& out, std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const size_t amp = text.find('&', i);
    if (amp == std::string_view::npos) {
      out.append(text.substr(i));
      return;
    }
    out.append(text.substr(i, amp - i));
    const size_t semi = text.find(';', amp);
    const std::string_view entity = semi == std::string_view::npos || semi - amp > 10
                                        ? std::string_view()
                                        : text.substr(amp + 1, semi - amp - 1);
    static constexpr std::array<std::pair<std::string_view, char>, 5> kNamed = {{
        {"amp", '&'},
        {"lt", '<'},
        {"gt", '>'},
        {"quot", '"'},
        {"apos", '\''},
    }};
    bool decoded = false;
    for (const auto& [name, c] : kNamed) {
      if (entity == name) {
        out.push_back(c);
        decoded = true;
      }
    }
    if (!decoded && entity.size() > 1 && entity[0] == '#') {
      const bool hex = entity[1] == 'x' || entity[1] == 'X';
      const std::string digits(entity.substr(hex ? 2 : 1));
      char* stop = nullptr;
      const unsigned long cp = std::strtoul(digits.c_str(), &stop, hex ? 16 : 10);
      if (!digits.empty() && *stop == '\0' && cp > 0 && cp <= 0x10FFFF) {
        appendUtf8(out, static_cast<char32_t>(cp));
        decoded = true;
      }
    }
    if (decoded) {
      i = semi + 1;
    } else {
      out.push_back('&');
      i = amp + 1;
    }
  }
}

bool isWordChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool isBlank(std::string_view s) {
  return s.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// Elements that separate words: paragraphs, line breaks, poetry lines and groups, divisions,
// lists and tables.
bool separatesWords(std::string_view name) {
  static constexpr std::array<std::string_view, 13> kNames = {
      "p",    "lb",    "l",   "lg",   "div", "milestone", "list",
      "item", "table", "row", "cell", "br",  "chapter"};
  for (std::string_view n : kNames) {
    if (n == name) return true;
  }
  return false;
}

// The code point that starts `text` and the one that ends it; 0 for an empty text.
char32_t firstCodePoint(std::string_view text) {
  if (text.empty()) return 0;
  const auto lead = static_cast<unsigned char>(text[0]);
  const size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  const std::u32string cps = utf8ToCodePoints(text.substr(0, std::min(length, text.size())));
  return cps.empty() ? 0 : cps[0];
}

size_t lastCodePointStart(std::string_view text) {
  size_t start = text.size();
  while (start > 0) {
    --start;
    if ((static_cast<unsigned char>(text[start]) & 0xC0) != 0x80) break;
  }
  return start;
}

char32_t lastCodePoint(std::string_view text) {
  return text.empty() ? 0 : firstCodePoint(text.substr(lastCodePointStart(text)));
}

// Letters of the alphabets a Bible module is likely to use: Latin (with its accented letters),
// Greek, Cyrillic, Armenian, Hebrew, Arabic.
bool isLetter(char32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
         (c >= 0x00C0 && c <= 0x024F && c != 0x00D7 && c != 0x00F7) ||
         (c >= 0x0370 && c <= 0x058F) || (c >= 0x05D0 && c <= 0x05EA) ||
         (c >= 0x0620 && c <= 0x064A) || (c >= 0x1E00 && c <= 0x1FFF);
}

bool isUpperCase(char32_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 0x00C0 && c <= 0x00DE && c != 0x00D7);
}

// The language of a module is Spanish: "es", "es-ES", "es_MX".
bool isSpanish(std::string_view language) {
  return language.substr(0, 2) == "es" &&
         (language.size() == 2 || language[2] == '-' || language[2] == '_');
}

// Spanish writes an unstressed object pronoun after an infinitive, a gerund or an imperative
// as one word with the verb ("sácalo", "oyéndolo", "hacedlo"), and the old spelling of the
// Reina-Valera does so after other verb forms too ("díjole", "púsoles"). A module that marks
// the pronoun as added words splits such a word into two elements with nothing between them,
// as it does two separate words ("allí" "también"). The word before the pronoun tells them
// apart: a verb form of that kind carries a written accent or ends in "r" or "d", or is one of
// the short imperatives; function words with an accent ("á", "cuánto"), a few nouns in "r" or
// "d", and names (a capital inside a sentence: "Jehová", "Josué") take no pronoun after them.
constexpr std::array<std::string_view, 11> kSpanishPronouns = {
    "lo", "la", "los", "las", "le", "les", "me", "te", "se", "nos", "os"};

constexpr std::array<std::string_view, 49> kSpanishNotHosts = {
    "\u00E1",       "\u00E9",       "\u00F3",       "\u00FA",      "\u00E9l",     "m\u00ED",
    "t\u00FA",      "s\u00ED",      "m\u00E1s",     "a\u00FAn",    "qu\u00E9",    "cu\u00E1l",
    "cu\u00E1les",  "qui\u00E9n",   "qui\u00E9nes", "cu\u00E1nto", "cu\u00E1nta", "cu\u00E1ntos",
    "cu\u00E1ntas", "c\u00F3mo",    "cu\u00E1ndo",  "d\u00F3nde",  "ad\u00F3nde", "\u00E9ste",
    "\u00E9sta",    "\u00E9stos",   "\u00E9stas",   "\u00E9se",    "\u00E9sa",    "aqu\u00E9l",
    "aqu\u00E9lla", "as\u00ED",     "all\u00ED",    "aqu\u00ED",   "ah\u00ED",    "all\u00E1",
    "ac\u00E1",     "tambi\u00E9n", "despu\u00E9s", "jam\u00E1s",  "adem\u00E1s", "seg\u00FAn",
    "por",          "mejor",        "mayor",        "menor",       "se\u00F1or",  "verdad",
    "ciudad"};

constexpr std::array<std::string_view, 8> kSpanishShortImperatives = {"di", "da",  "haz", "vi",
                                                                      "ve", "pon", "ten", "ven"};

template <size_t N>
bool isOneOf(std::string_view word, const std::array<std::string_view, N>& list) {
  return std::find(list.begin(), list.end(), word) != list.end();
}

// Lower-cases ASCII letters and the accented capitals of Latin-1 (UTF-8 "\xC3\x80".."\xC3\x9E").
std::string lowerCased(std::string_view word) {
  std::string out(word);
  for (size_t k = 0; k < out.size(); ++k) {
    if (out[k] >= 'A' && out[k] <= 'Z') {
      out[k] = static_cast<char>(out[k] - 'A' + 'a');
    } else if (out[k] == '\xC3' && k + 1 < out.size()) {
      const auto next = static_cast<unsigned char>(out[k + 1]);
      if (next >= 0x80 && next <= 0x9E && next != 0x97) out[k + 1] = static_cast<char>(next + 0x20);
      ++k;
    }
  }
  return out;
}

// True when `pronoun` (an added-words element) belongs to the end of the word that `text` ends
// with, by the rules above.
bool isSpanishEnclitic(std::string_view text, std::string_view pronoun) {
  if (!isOneOf(pronoun, kSpanishPronouns)) return false;
  size_t start = text.size();
  while (start > 0) {
    const size_t previous = lastCodePointStart(text.substr(0, start));
    if (!isLetter(firstCodePoint(text.substr(previous, start - previous)))) break;
    start = previous;
  }
  const std::string_view word = text.substr(start);
  if (word.empty()) return false;
  size_t before = start;
  while (before > 0 && (text[before - 1] == ' ' || text[before - 1] == '\t' ||
                        text[before - 1] == '\r' || text[before - 1] == '\n')) {
    --before;
  }
  const char32_t previous = lastCodePoint(text.substr(0, before));
  const bool sentenceStart = before == 0 || previous == '.' || previous == ':' || previous == ';' ||
                             previous == '?' || previous == '!' || previous == '(' ||
                             previous == '"' || previous == 0x00BF || previous == 0x00A1 ||
                             previous == 0x201C || previous == 0x2018 || previous == 0x00AB;
  if (isUpperCase(firstCodePoint(word)) && !sentenceStart) return false;
  const std::string lower = lowerCased(word);
  if (isOneOf(std::string_view(lower), kSpanishNotHosts)) return false;
  for (std::string_view accented : {"\u00E1", "\u00E9", "\u00ED", "\u00F3", "\u00FA"}) {
    if (lower.find(accented) != std::string::npos) return true;
  }
  return lower.back() == 'r' || lower.back() == 'd' ||
         isOneOf(std::string_view(lower), kSpanishShortImperatives);
}

// Elements that hold words: a word of the text, and words the translators added.
bool holdsWords(std::string_view name) { return name == "w" || name == "transChange"; }

ModuleHeading::Kind headingKind(std::string_view startTag) {
  const std::string_view type = attribute(startTag, "type");
  if (type == "psalm") return ModuleHeading::Kind::kPsalmTitle;
  if (type == "sub" || type == "parallel" || attribute(startTag, "level") == "2") {
    return ModuleHeading::Kind::kSubheading;
  }
  return ModuleHeading::Kind::kSection;
}

// What an entry is: a verse, or the introduction of a chapter (everything in it stands before
// the chapter's first verse).
enum class Entry { kVerse, kChapterIntro };

OsisVerse parse(std::string_view markup, std::string_view language, Entry entry) {
  OsisVerse verse;
  ModuleHeading heading;
  ModuleHeading preverseText{ModuleHeading::Kind::kSubheading, std::string()};
  auto flushPreverseText = [&] {
    if (!isBlank(preverseText.text)) verse.headings.push_back(preverseText);
    preverseText.text.clear();
  };
  bool inTitle = false;  // collecting a heading
  // Inside the division of what stands before the verse; a chapter's introduction is all such.
  bool inPreverse = entry == Entry::kChapterIntro;
  bool hasWords = false;     // the verse text has begun
  std::string_view skipped;  // an element whose content is left out: note, rdg, a late title
  int skipDepth = 0;
  size_t divineNameStart = std::string::npos;
  bool noteBetweenWords = false;  // a note just ended right after a letter or digit
  bool wordElementEnded = false;  // the last thing read ends a word or added-words element
  // An element holding words starts right where another one ended; the first character of its
  // text decides whether the two meet inside a word.
  bool wordElementsMeet = false;
  bool addedWordsMeet = false;  // ... and the element that starts holds added words
  const bool spanish = isSpanish(language);
  size_t i = 0;
  while (i < markup.size()) {
    std::string& out = inTitle ? heading.text : inPreverse ? preverseText.text : verse.text;
    if (markup[i] != '<') {
      size_t next = markup.find('<', i);
      if (next == std::string_view::npos) next = markup.size();
      if (skipDepth == 0) {
        const std::string_view text = markup.substr(i, next - i);
        if (noteBetweenWords && isWordChar(text[0])) out.push_back(' ');
        noteBetweenWords = false;
        // Two word elements with nothing between them hold two words ("allí" "también"),
        // except a Spanish pronoun added to the verb before it ("sáca" "lo").
        if (wordElementsMeet && isLetter(lastCodePoint(out)) && isLetter(firstCodePoint(text)) &&
            !(spanish && addedWordsMeet && markup.substr(next).starts_with("</transChange>") &&
              isSpanishEnclitic(out, text))) {
          out.push_back(' ');
        }
        appendText(out, text);
        if (&out == &verse.text && !isBlank(text)) hasWords = true;
      }
      wordElementEnded = false;
      wordElementsMeet = false;
      i = next;
      continue;
    }
    const size_t close = markup.find('>', i);
    if (close == std::string_view::npos) break;
    const Tag tag = parseTag(markup.substr(i + 1, close - i - 1));
    i = close + 1;
    wordElementsMeet =
        wordElementEnded && skipDepth == 0 && holdsWords(tag.name) && !tag.end && !tag.empty;
    addedWordsMeet = wordElementsMeet && tag.name == "transChange";
    wordElementEnded = skipDepth == 0 && holdsWords(tag.name) && tag.end;
    if (skipDepth > 0) {
      if (tag.name == skipped && !tag.empty) skipDepth += tag.end ? -1 : 1;
      // Some modules lose the space after a note ("God<note>...</note>created"): a note
      // between two words stands for a space.
      if (skipDepth == 0 && skipped == "note") {
        noteBetweenWords = !out.empty() && isWordChar(out.back());
      }
      continue;
    }
    if (tag.name == "note" || tag.name == "rdg" || (tag.name == "title" && hasWords)) {
      if (!tag.end && !tag.empty) {
        skipped = tag.name;
        skipDepth = 1;
      }
      continue;
    }
    if (tag.name == "title") {
      noteBetweenWords = false;
      if (tag.empty) continue;
      if (!tag.end && !inTitle) {
        flushPreverseText();
        inTitle = true;
        heading = ModuleHeading{headingKind(tag.body), std::string()};
      } else if (tag.end && inTitle) {
        inTitle = false;
        if (!isBlank(heading.text)) verse.headings.push_back(std::move(heading));
      }
      continue;
    }
    if (tag.name == "div" && attribute(tag.body, "subType") == "x-preverse") {
      if (hasAttribute(tag.body, "sID")) {
        inPreverse = !hasWords;
      } else if (hasAttribute(tag.body, "eID") && inPreverse) {
        flushPreverseText();
        inPreverse = false;
      }
    }
    if (tag.name == "chapter" && !tag.end && hasAttribute(tag.body, "eID")) break;
    if (tag.name == "divineName") {
      if (!tag.end && !tag.empty) {
        divineNameStart = out.size();
      } else if (tag.end && divineNameStart <= out.size()) {
        upperCaseDivineName(out, divineNameStart);
        divineNameStart = std::string::npos;
      }
      continue;
    }
    if ((tag.name == "q" || tag.name == "milestone") && !tag.end) {
      const std::string_view marker = attribute(tag.body, "marker");
      if (!marker.empty()) {
        appendText(out, marker);
        if (&out == &verse.text) hasWords = true;
        continue;
      }
    }
    if (separatesWords(tag.name)) {
      out.push_back(' ');
      noteBetweenWords = false;
    }
  }
  if (entry == Entry::kChapterIntro) flushPreverseText();
  return verse;
}

}  // namespace

void upperCaseDivineName(std::string& text, size_t from) {
  for (size_t k = from; k < text.size(); ++k) {
    if (text[k] == '\'' || text.compare(k, 3, "\xE2\x80\x99") == 0) return;
    if (text[k] >= 'a' && text[k] <= 'z') {
      text[k] = static_cast<char>(text[k] - 'a' + 'A');
    } else if (text[k] == '\xC3' && k + 1 < text.size()) {
      // U+00E0..U+00FE (but U+00F7, the division sign) are the small letters of U+00C0..U+00DE.
      const auto next = static_cast<unsigned char>(text[k + 1]);
      if (next >= 0xA0 && next <= 0xBE && next != 0xB7) {
        text[k + 1] = static_cast<char>(next - 0x20);
      }
      ++k;
    }
  }
}

OsisVerse parseOsisVerse(std::string_view markup, std::string_view language) {
  return parse(markup, language, Entry::kVerse);
}

std::vector<ModuleHeading> parseOsisChapterIntro(std::string_view markup) {
  return parse(markup, std::string_view(), Entry::kChapterIntro).headings;
}

}  // namespace velarim
