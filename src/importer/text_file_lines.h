// A text file read line by line as UTF-8, in blocks, so that a file of any size takes little
// memory: a UTF-8 byte-order mark is dropped, a UTF-16 file (little- or big-endian, with its
// byte-order mark) is turned into UTF-8, and any other file gives its bytes as they are (the
// caller knows their encoding). Lines end at LF, CR LF or CR.
//
// Used from one thread.
#ifndef VELARIM_IMPORTER_TEXT_FILE_LINES_H_
#define VELARIM_IMPORTER_TEXT_FILE_LINES_H_

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace velarim {

class TextFileLines {
 public:
  TextFileLines() = default;
  ~TextFileLines();
  TextFileLines(const TextFileLines&) = delete;
  TextFileLines& operator=(const TextFileLines&) = delete;

  // Opens the file; false, with the system's error number in error(), when it cannot.
  bool open(const std::filesystem::path& path);

  // The next line without its end; false at the end of the file or when a read fails (then
  // error() is not 0).
  bool next(std::string* line);

  // The system's error number of the open or read that failed; 0 when none did.
  int error() const { return error_; }

  // The file began with a byte-order mark: its encoding is known. Known once a line was read.
  bool hasByteOrderMark() const { return form_ != Form::kBytes && form_ != Form::kUnknown; }

 private:
  enum class Form { kUnknown, kBytes, kUtf8, kUtf16Le, kUtf16Be };

  void fill();
  void appendUtf16(std::string_view bytes);

  std::FILE* file_ = nullptr;
  Form form_ = Form::kUnknown;
  std::string pending_;  // text read and not yet given out, from start_
  size_t start_ = 0;
  bool atEnd_ = false;
  int error_ = 0;
  bool skipLf_ = false;  // the last line given out ended at a CR that ended pending_
  std::string oddByte_;  // UTF-16: the first byte of a unit split between two blocks
  char32_t highSurrogate_ = 0;
};

}  // namespace velarim

#endif  // VELARIM_IMPORTER_TEXT_FILE_LINES_H_
