/*
 * Picks the reader for a Bible source. openBibleSource hands a directory straight to UsfmReader;
 * for any other path, firstCharacter peeks at the opening bytes and its result selects a reader or
 * an error. The peek closes its own handle, so the chosen reader gets the path, not a stream.
 */
#include "importer/bible_source.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <system_error>

#include "importer/usfm_reader.h"
#include "importer/xml_bible_file.h"

namespace velarim {

namespace {

enum class Start { kBackslash, kOther, kUnreadable };

// Whether the file's first character after a byte-order mark and blanks is a backslash; the
// file's first 64 KiB are looked at.
Start firstCharacter(const std::filesystem::path& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return Start::kUnreadable;
  char block[1 << 16];
  const size_t n = std::fread(block, 1, sizeof block, file);
  const bool failed = std::ferror(file) != 0;
  // fclose may overwrite errno, so the read's value is kept and put back for openBibleSource's
  // message.
  const int readError = errno;
  std::fclose(file);
  if (failed) {
    errno = readError;
    return Start::kUnreadable;
  }
  std::string_view bytes(block, n);
  // The code unit at `k`: one byte, or two of UTF-16 in the mark's order.
  size_t unit = 1;
  bool bigEndian = false;
  if (bytes.starts_with("\xEF\xBB\xBF")) {
    bytes.remove_prefix(3);
  } else if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
    bigEndian = bytes[0] == '\xFE';
    bytes.remove_prefix(2);
    unit = 2;
  }
  // A lone trailing byte in UTF-16 is not examined; an empty or all-blank block ends as kOther.
  for (size_t k = 0; k + unit <= bytes.size(); k += unit) {
    char c = bytes[k];
    if (unit == 2) {
      const char high = bigEndian ? bytes[k] : bytes[k + 1];
      c = bigEndian ? bytes[k + 1] : bytes[k];
      // A nonzero high byte rules out both backslash and blanks. FF FE 5C 00 gives high 00 and c
      // 5C, hence kBackslash.
      if (high != 0) return Start::kOther;
    }
    if (c == '\\') return Start::kBackslash;
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return Start::kOther;
  }
  return Start::kOther;
}

}  // namespace

std::unique_ptr<ModuleReader> openBibleSource(const std::filesystem::path& path,
                                              std::string* error) {
  std::error_code ec;
  // With ec, a failed lookup yields false instead of throwing, so a missing path reaches fopen,
  // which reports it.
  if (std::filesystem::is_directory(path, ec)) return UsfmReader::open(path, error);
  switch (firstCharacter(path)) {
    case Start::kBackslash:
      return UsfmReader::open(path, error);
    case Start::kUnreadable:
      if (error != nullptr) {
        *error = "não foi possível ler " + path.string() + ": " + std::strerror(errno);
      }
      return nullptr;
    case Start::kOther:
      break;
  }
  return XmlBibleFile::open(path, error);
}

}  // namespace velarim
