#include "bible/file_snapshot.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace velarim {

namespace {

// Closes a descriptor when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

enum class Copy { kDone, kUnavailable, kFailed };

// Copies the file into a sealed anonymous memory file and maps it; *memoryFile takes the memory
// file's descriptor. kUnavailable when this system cannot make one (the caller reads the file
// instead), kFailed when the file cannot be read or is larger than maxBytes.
Copy copyIntoSealedMemory(int fd, size_t maxBytes, const char** data, size_t* size,
                          int* memoryFile) {
  Descriptor memory(::memfd_create("velarim-snapshot", MFD_CLOEXEC | MFD_ALLOW_SEALING));
  if (memory.get() < 0) return Copy::kUnavailable;
  size_t copied = 0;
  // One byte more than the limit tells a file that grew past it.
  while (copied <= maxBytes) {
    const size_t wanted = std::min<size_t>(maxBytes + 1 - copied, size_t{1} << 30);
    const ssize_t n = ::sendfile(memory.get(), fd, nullptr, wanted);
    if (n < 0) {
      if (errno == EINTR) continue;
      return copied == 0 && (errno == EINVAL || errno == ENOSYS) ? Copy::kUnavailable
                                                                 : Copy::kFailed;
    }
    if (n == 0) break;
    copied += static_cast<size_t>(n);
  }
  if (copied > maxBytes) return Copy::kFailed;
  if (::fcntl(memory.get(), F_ADD_SEALS,
              F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) != 0) {
    return Copy::kUnavailable;
  }
  *size = copied;
  *data = nullptr;
  if (copied > 0) {
    void* p = ::mmap(nullptr, copied, PROT_READ, MAP_SHARED, memory.get(), 0);
    if (p == MAP_FAILED) return Copy::kUnavailable;
    *data = static_cast<const char*>(p);
  }
  *memoryFile = memory.release();
  return Copy::kDone;
}

// Reads the file from its start into the heap; false when it cannot be read or is larger
// than maxBytes.
bool readIntoHeap(int fd, size_t maxBytes, size_t sizeHint, std::unique_ptr<char[]>* heap,
                  size_t* size) {
  size_t capacity = std::min(sizeHint, maxBytes) + 1;
  auto buffer = std::make_unique_for_overwrite<char[]>(capacity);
  size_t got = 0;
  for (;;) {
    if (got == capacity) {
      if (capacity > maxBytes) return false;
      const size_t larger = std::min(capacity * 2, maxBytes + 1);
      auto bigger = std::make_unique_for_overwrite<char[]>(larger);
      std::memcpy(bigger.get(), buffer.get(), got);
      buffer = std::move(bigger);
      capacity = larger;
    }
    const ssize_t n = ::pread(fd, buffer.get() + got, capacity - got, static_cast<off_t>(got));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  if (got > maxBytes) return false;
  *heap = std::move(buffer);
  *size = got;
  return true;
}

}  // namespace

FileSnapshot::FileSnapshot(FileSnapshot&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      mapped_(std::exchange(other.mapped_, false)),
      memory_(std::exchange(other.memory_, -1)),
      heap_(std::move(other.heap_)) {}

FileSnapshot& FileSnapshot::operator=(FileSnapshot&& other) noexcept {
  if (this != &other) {
    release();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    mapped_ = std::exchange(other.mapped_, false);
    memory_ = std::exchange(other.memory_, -1);
    heap_ = std::move(other.heap_);
  }
  return *this;
}

FileSnapshot::~FileSnapshot() { release(); }

void FileSnapshot::release() {
  if (mapped_) ::munmap(const_cast<char*>(data_), size_);
  if (memory_ >= 0) ::close(memory_);
  memory_ = -1;
  heap_.reset();
  data_ = nullptr;
  size_ = 0;
  mapped_ = false;
}

std::optional<FileSnapshot> FileSnapshot::read(const std::filesystem::path& path, size_t maxBytes) {
  // Without blocking, so that a FIFO in the file's place is refused instead of waited on.
  const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (file.get() < 0) return std::nullopt;
  struct stat info;
  if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  const auto declared = static_cast<size_t>(std::max<off_t>(info.st_size, 0));
  if (declared > maxBytes) return std::nullopt;

  FileSnapshot s;
  switch (copyIntoSealedMemory(file.get(), maxBytes, &s.data_, &s.size_, &s.memory_)) {
    case Copy::kDone:
      s.mapped_ = s.data_ != nullptr;
      return s;
    case Copy::kFailed:
      return std::nullopt;
    case Copy::kUnavailable:
      break;
  }
  s.data_ = nullptr;
  s.size_ = 0;
  s.memory_ = -1;
  if (!readIntoHeap(file.get(), maxBytes, declared, &s.heap_, &s.size_)) return std::nullopt;
  s.data_ = s.heap_.get();
  return s;
}

size_t FileSnapshot::copy(size_t offset, char* out, size_t n) const {
  if (offset >= size_) return 0;
  n = std::min(n, size_ - offset);
  if (memory_ < 0) {
    std::memcpy(out, data_ + offset, n);
    return n;
  }
  size_t done = 0;
  while (done < n) {
    const ssize_t r = ::pread(memory_, out + done, n - done, static_cast<off_t>(offset + done));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;  // cannot happen to a sealed memory file; the mapping then serves
    done += static_cast<size_t>(r);
  }
  if (done < n) std::memcpy(out + done, data_ + offset + done, n - done);
  return n;
}

}  // namespace velarim
