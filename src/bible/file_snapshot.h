// FileSnapshot: the bytes of a file as they were when it was read, in memory that nothing
// else can change.
//
// The kernel copies the file into an anonymous memory file, which is then sealed against any
// change of size or contents and mapped read-only. As the memory file can neither shrink nor
// change, reading the snapshot can never fault, as reading a mapping of the original file does
// (SIGBUS) once another program truncates it. The mapping brings a page into the process only
// when it is first read, and copy() reads bytes without the mapping, so a reader that walks the
// whole file once (a loader) and later looks at a few places of it touches only those pages:
// a fresh process pays little for a large file. Where anonymous memory files are not
// available the bytes are read into the heap instead.
//
// Move-only. The bytes keep their address for the object's whole life, moves included. Any
// thread may read them.
#ifndef VELARIM_BIBLE_FILE_SNAPSHOT_H_
#define VELARIM_BIBLE_FILE_SNAPSHOT_H_

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

namespace velarim {

class FileSnapshot {
 public:
  // No bytes.
  FileSnapshot() = default;
  FileSnapshot(FileSnapshot&& other) noexcept;
  FileSnapshot& operator=(FileSnapshot&& other) noexcept;
  FileSnapshot(const FileSnapshot&) = delete;
  FileSnapshot& operator=(const FileSnapshot&) = delete;
  ~FileSnapshot();

  // The whole file. Nothing when it is not a regular file, cannot be opened or read, or holds
  // more than maxBytes bytes (also when it grows past them while it is read).
  static std::optional<FileSnapshot> read(const std::filesystem::path& path, size_t maxBytes);

  std::string_view bytes() const { return {data_, size_}; }
  size_t size() const { return size_; }

  // Copies up to n bytes from the offset into out, without bringing them into the mapping;
  // returns how many were copied (fewer only at the end of the bytes).
  size_t copy(size_t offset, char* out, size_t n) const;

 private:
  void release();

  const char* data_ = nullptr;
  size_t size_ = 0;
  bool mapped_ = false;           // data_ is a mapping of size_ bytes
  int memory_ = -1;               // the sealed memory file, when there is one
  std::unique_ptr<char[]> heap_;  // the bytes when they were read into the heap
};

}  // namespace velarim

#endif  // VELARIM_BIBLE_FILE_SNAPSHOT_H_
