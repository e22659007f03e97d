// TempDir: a fresh directory under the system's temporary directory, removed with everything
// in it when the object goes.
#ifndef VELARIM_TESTS_SUPPORT_TEMP_DIR_H_
#define VELARIM_TESTS_SUPPORT_TEMP_DIR_H_

#include <filesystem>
#include <string_view>

namespace velarim::test {

class TempDir {
 public:
  // A new empty directory whose name starts with `prefix`; throws std::runtime_error when the
  // system cannot make one.
  explicit TempDir(std::string_view prefix = "velarim-test");
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace velarim::test

#endif  // VELARIM_TESTS_SUPPORT_TEMP_DIR_H_
