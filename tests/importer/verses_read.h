// The verses a ModuleReader gives for a book, in the form the reader tests compare: the
// headings as "kind:text" (kind "section", "sub" or "psalm"), and the blanks of texts and
// headings collapsed (each run one space, trimmed) or as read.
#ifndef VELARIM_TESTS_IMPORTER_VERSES_READ_H_
#define VELARIM_TESTS_IMPORTER_VERSES_READ_H_

#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "importer/module_reader.h"

namespace velarim::test {

struct Verse {
  int chapter;
  int verse;
  std::string text;
  std::vector<std::string> headings;
  bool operator==(const Verse&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Verse& v) {
  os << v.chapter << ":" << v.verse << " \"" << v.text << "\"";
  for (const std::string& h : v.headings) os << " [" << h << "]";
  return os;
}

inline std::string collapsed(const std::string& text) {
  std::string out;
  for (char c : text) {
    const bool blank = c == ' ' || c == '\t' || c == '\r' || c == '\n';
    if (blank && (out.empty() || out.back() == ' ')) continue;
    out.push_back(blank ? ' ' : c);
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

enum class Blanks { kCollapsed, kAsRead };

inline std::vector<Verse> readVerses(ModuleReader& reader, std::string_view book,
                                     Blanks blanks = Blanks::kCollapsed) {
  const auto form = [blanks](const std::string& text) {
    return blanks == Blanks::kCollapsed ? collapsed(text) : text;
  };
  std::vector<Verse> out;
  for (const ModuleVerse& v : reader.readBook(book)) {
    Verse verse{v.chapter, v.verse, form(v.text), {}};
    for (const ModuleHeading& h : v.headings) {
      const char* kind = h.kind == ModuleHeading::Kind::kSection      ? "section"
                         : h.kind == ModuleHeading::Kind::kSubheading ? "sub"
                                                                      : "psalm";
      verse.headings.push_back(std::string(kind) + ":" + form(h.text));
    }
    out.push_back(std::move(verse));
  }
  return out;
}

}  // namespace velarim::test

#endif  // VELARIM_TESTS_IMPORTER_VERSES_READ_H_
