// What the tests of the Bible file readers check: the verses a ModuleReader gives for a book,
// the verse lines of a whole bible.bbl, a written file line by line, and velarim-importar run
// as a child process.
#ifndef VELARIM_TESTS_IMPORTER_IMPORT_CHECKS_H_
#define VELARIM_TESTS_IMPORTER_IMPORT_CHECKS_H_

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "bible/canon.h"
#include "importer/module_reader.h"
#include "importer/standard_versification.h"
#include "importer/translation_import.h"
#include "support/child_process.h"
#include "support/files.h"
#include "util/files.h"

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

// The verses of the book, the headings as "kind:text" (kind "section", "sub" or "psalm"), the
// blanks of texts and headings collapsed (each run one space, trimmed) or as read.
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

// Windows-1252 verse texts by (book, chapter, verse index).
using VerseTexts = std::map<std::tuple<int, int, int>, std::string>;

// The 31102 verse lines of a bible.bbl that holds `texts`, the other verses kMissingVerseText.
inline std::vector<std::string> verseLines(const VerseTexts& texts) {
  std::vector<std::string> lines;
  for (int livro = 0; livro < kLivros; ++livro) {
    const std::vector<int>& chapters = standardChapters(livro);
    for (int c = 0; c < static_cast<int>(chapters.size()); ++c) {
      for (int v = 0; v < chapters[static_cast<size_t>(c)]; ++v) {
        const auto it = texts.find({livro, c, v});
        lines.push_back(formatVerseKey(0, livro, c, v) + " " +
                        (it == texts.end() ? std::string(kMissingVerseText) : it->second));
      }
    }
  }
  return lines;
}

// Compares a written file with the lines expected, line by line (the first differences only),
// then its bytes: every line ends in CR LF.
inline void expectLines(const std::vector<std::string>& expected,
                        const std::filesystem::path& file) {
  const std::string bytes = fileBytes(file);
  const std::vector<std::string> lines = splitLines(bytes);
  ASSERT_EQ(expected.size(), lines.size()) << file;
  int differences = 0;
  for (size_t i = 0; i < lines.size() && differences < 5; ++i) {
    if (expected[i] != lines[i]) ++differences;
    EXPECT_EQ(expected[i], lines[i]) << file << ", line " << i;
  }
  if (differences == 0) {
    EXPECT_TRUE(joinLines(expected) == bytes) << file << ": line ends";
  }
}

inline ProcessResult runImporter(const std::vector<std::string>& args) {
  return runProgram(VELARIM_IMPORTER, args);
}

}  // namespace velarim::test

#endif  // VELARIM_TESTS_IMPORTER_IMPORT_CHECKS_H_
