// A fresh directory under the system's temporary directory, removed with everything in it
// when the object goes.
#ifndef VELARIM_TESTS_IMPORTER_TEMP_DIR_H_
#define VELARIM_TESTS_IMPORTER_TEMP_DIR_H_

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace velarim {

class TempDir {
 public:
  TempDir() {
    std::string modelo = (std::filesystem::temp_directory_path() / "velarim-importer-XXXXXX");
    if (::mkdtemp(modelo.data()) != nullptr) path_ = modelo;
  }
  ~TempDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace velarim

#endif  // VELARIM_TESTS_IMPORTER_TEMP_DIR_H_
