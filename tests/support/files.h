// Writing and reading the files a test sets up or checks, byte for byte.
#ifndef VELARIM_TESTS_SUPPORT_FILES_H_
#define VELARIM_TESTS_SUPPORT_FILES_H_

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <string_view>

namespace velarim::test {

// Writes exactly these bytes to the file, replacing it, after creating its missing
// directories. Throws std::runtime_error when the file cannot be written.
void writeFile(const std::filesystem::path& path, std::string_view bytes);

// The file's bytes; "<missing>" when it cannot be read, so that a missing file and an empty
// one differ in an assertion.
std::string fileBytes(const std::filesystem::path& path);

// While it lives, no file of this process may grow past `bytes` (RLIMIT_FSIZE, with SIGXFSZ
// ignored): a write beyond it fails as on a full disk, also for root, whom file permissions do
// not stop. Child processes started meanwhile inherit the limit.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit before_{};
  struct sigaction handler_ {};
};

}  // namespace velarim::test

#endif  // VELARIM_TESTS_SUPPORT_FILES_H_
