// Text files read line by line: line ends, byte-order marks, UTF-16, and the lines, CR LF
// pairs and UTF-16 characters that the reading's 64 KiB blocks cut in two.
#include "importer/text_file_lines.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/temp_dir.h"
#include "util/cp1252.h"

namespace velarim {
namespace {

std::string utf16(const std::string& utf8, bool bigEndian) {
  std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (char32_t c : utf8ToCodePoints(utf8)) {
    std::u16string units;
    if (c >= 0x10000) {
      units = {static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)),
               static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF))};
    } else {
      units = {static_cast<char16_t>(c)};
    }
    for (char16_t u : units) {
      const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
      out += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
    }
  }
  return out;
}

TEST(TextFileLinesTest, ReadsLinesInEveryForm) {
  constexpr size_t kBlock = 1 << 16;
  // A first line that ends where the first block does: its CR LF is cut in two.
  const std::string longLine(kBlock - 1, 'a');
  const struct {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
  } kCases[] = {
      {"empty", "", {}},
      {"lf", "um\ndois\n\ntr\xC3\xAAs", {"um", "dois", "", "três"}},
      {"cr-lf-and-cr", "um\r\ndois\rtr\xC3\xAAs\r\n", {"um", "dois", "três"}},
      {"utf8-bom", "\xEF\xBB\xBFum\ndois", {"um", "dois"}},
      {"not-utf8", "cora\xE7\xE3o\n", {"cora\xE7\xE3o"}},
      {"cr-lf-cut", longLine + "\r\nfim\r\n", {longLine, "fim"}},
      {"utf16le", utf16("Êxodo\r\n“fim” 𝔄\n", false), {"Êxodo", "“fim” 𝔄"}},
      {"utf16be", utf16("Êxodo\r\n“fim” 𝔄", true), {"Êxodo", "“fim” 𝔄"}},
      // After the mark (2 bytes) and kBlock / 2 - 2 characters, the high surrogate of a
      // pair is the first block's last unit.
      {"utf16le-pair-cut",
       utf16(std::string(kBlock / 2 - 2, 'b') + "𝔄\nfim", false),
       {std::string(kBlock / 2 - 2, 'b') + "𝔄", "fim"}},
      {"utf16be-pair-cut",
       utf16(std::string(kBlock / 2 - 2, 'b') + "𝔄\nfim", true),
       {std::string(kBlock / 2 - 2, 'b') + "𝔄", "fim"}},
  };
  test::TempDir dir;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    test::writeFile(dir.path() / c.name, c.bytes);
    TextFileLines file;
    ASSERT_TRUE(file.open(dir.path() / c.name));
    std::vector<std::string> lines;
    std::string line;
    while (file.next(&line)) lines.push_back(line);
    EXPECT_EQ(c.lines, lines);
    EXPECT_EQ(0, file.error());
  }
  TextFileLines missing;
  EXPECT_FALSE(missing.open(dir.path() / "nenhum"));
  EXPECT_EQ(ENOENT, missing.error());
  std::string line;
  EXPECT_FALSE(missing.next(&line));
}

}  // namespace
}  // namespace velarim
