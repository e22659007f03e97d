#include "importer/osis_verse.h"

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

// Upper-cases the ASCII letters of text[from..] up to an apostrophe: "Lord’s" gives "LORD’s".
void upperCaseName(std::string& text, size_t from) {
  for (size_t k = from; k < text.size(); ++k) {
    if (text[k] == '\'' || text.compare(k, 3, "\xE2\x80\x99") == 0) return;
    if (text[k] >= 'a' && text[k] <= 'z') text[k] = static_cast<char>(text[k] - 'a' + 'A');
  }
}

ModuleHeading::Kind headingKind(std::string_view startTag) {
  const std::string_view type = attribute(startTag, "type");
  if (type == "psalm") return ModuleHeading::Kind::kPsalmTitle;
  if (type == "sub" || type == "parallel" || attribute(startTag, "level") == "2") {
    return ModuleHeading::Kind::kSubheading;
  }
  return ModuleHeading::Kind::kSection;
}

}  // namespace

OsisVerse parseOsisVerse(std::string_view markup) {
  OsisVerse verse;
  ModuleHeading heading;
  ModuleHeading preverseText{ModuleHeading::Kind::kSubheading, std::string()};
  auto flushPreverseText = [&] {
    if (!isBlank(preverseText.text)) verse.headings.push_back(preverseText);
    preverseText.text.clear();
  };
  bool inTitle = false;      // collecting a heading
  bool inPreverse = false;   // inside the division of what stands before the verse
  bool hasWords = false;     // the verse text has begun
  std::string_view skipped;  // an element whose content is left out: note, rdg, a late title
  int skipDepth = 0;
  size_t divineNameStart = std::string::npos;
  bool noteBetweenWords = false;  // a note just ended right after a letter or digit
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
        appendText(out, text);
        if (&out == &verse.text && !isBlank(text)) hasWords = true;
      }
      i = next;
      continue;
    }
    const size_t close = markup.find('>', i);
    if (close == std::string_view::npos) break;
    const Tag tag = parseTag(markup.substr(i + 1, close - i - 1));
    i = close + 1;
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
        upperCaseName(out, divineNameStart);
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
  return verse;
}

}  // namespace velarim
