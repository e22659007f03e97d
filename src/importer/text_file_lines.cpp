/*
 * Reads a file in 64 KiB blocks, adds each as text to the end of pending_ and cuts lines from its
 * front. next calls fill when the buffer holds no further line end; fill settles the encoding from
 * the first block and sends UTF-16 through appendUtf16, which carries split units and surrogate
 * pairs over to the next block.
 */
#include "importer/text_file_lines.h"

#include <cerrno>
#include <utility>

#include "util/cp1252.h"

namespace velarim {

TextFileLines::~TextFileLines() {
  if (file_ != nullptr) std::fclose(file_);
}

bool TextFileLines::open(const std::filesystem::path& path) {
  file_ = std::fopen(path.c_str(), "rb");
  if (file_ == nullptr) {
    error_ = errno;
    // Makes a later next return false before it could read from the null file_.
    atEnd_ = true;
    return false;
  }
  return true;
}

bool TextFileLines::next(std::string* line) {
  for (;;) {
    // The LF of a CR LF that the previous block ended between.
    if (skipLf_ && start_ < pending_.size()) {
      if (pending_[start_] == '\n') ++start_;
      skipLf_ = false;
    }
    const size_t end = pending_.find_first_of("\r\n", start_);
    if (end != std::string::npos) {
      line->assign(pending_, start_, end - start_);
      start_ = end + 1;
      if (pending_[end] == '\r') {
        if (start_ < pending_.size() && pending_[start_] == '\n') {
          ++start_;
        } else if (start_ == pending_.size()) {
          // Whether an LF follows is not known yet, and the line goes out without waiting: with
          // "ab", CR in one block and LF, "cd" in the next, the LF is skipped later instead of
          // giving an empty line.
          skipLf_ = true;
        }
      }
      return true;
    }
    if (atEnd_) {
      // A last line without a line end is given out, but after a failed read the leftover may be
      // cut short and is held back.
      if (start_ >= pending_.size() || error_ != 0) return false;
      line->assign(pending_, start_, std::string::npos);
      start_ = pending_.size();
      return true;
    }
    fill();
  }
}

void TextFileLines::fill() {
  pending_.erase(0, start_);
  start_ = 0;
  char block[1 << 16];
  const size_t n = std::fread(block, 1, sizeof block, file_);
  if (n < sizeof block) {
    atEnd_ = true;
    if (std::ferror(file_) != 0) error_ = errno;
  }
  std::string_view bytes(block, n);
  if (form_ == Form::kUnknown) {
    // The first block holds the whole mark, unless the file is shorter than the block.
    form_ = Form::kBytes;
    if (bytes.starts_with("\xEF\xBB\xBF")) {
      form_ = Form::kUtf8;
      bytes.remove_prefix(3);
    } else if (bytes.starts_with("\xFF\xFE")) {
      form_ = Form::kUtf16Le;
      bytes.remove_prefix(2);
    } else if (bytes.starts_with("\xFE\xFF")) {
      form_ = Form::kUtf16Be;
      bytes.remove_prefix(2);
    }
  }
  if (form_ == Form::kUtf16Le || form_ == Form::kUtf16Be) {
    appendUtf16(bytes);
  } else {
    pending_.append(bytes);
  }
}

void TextFileLines::appendUtf16(std::string_view bytes) {
  std::string units = std::move(oddByte_);
  units.append(bytes);
  size_t k = 0;
  for (; k + 1 < units.size(); k += 2) {
    const auto b0 = static_cast<unsigned char>(units[k]);
    const auto b1 = static_cast<unsigned char>(units[k + 1]);
    const char32_t unit = form_ == Form::kUtf16Le ? (b1 << 8 | b0) : (b0 << 8 | b1);
    // Kept until its partner comes, perhaps in the next block; one already waiting has lost its
    // partner and becomes U+FFFD.
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      if (highSurrogate_ != 0) appendUtf8(pending_, 0xFFFD);
      highSurrogate_ = unit;
      continue;
    }
    if (unit >= 0xDC00 && unit <= 0xDFFF) {
      // D83D then DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
      appendUtf8(pending_, highSurrogate_ != 0
                               ? 0x10000 + ((highSurrogate_ - 0xD800) << 10) + (unit - 0xDC00)
                               : char32_t{0xFFFD});
      highSurrogate_ = 0;
      continue;
    }
    if (highSurrogate_ != 0) appendUtf8(pending_, 0xFFFD);
    highSurrogate_ = 0;
    appendUtf8(pending_, unit);
  }
  oddByte_ = units.substr(k);
}

}  // namespace velarim
