// Writing and reading the files a test sets up or checks, byte for byte.
#ifndef VELARIM_TESTS_SUPPORT_FILES_H_
#define VELARIM_TESTS_SUPPORT_FILES_H_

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

}  // namespace velarim::test

#endif  // VELARIM_TESTS_SUPPORT_FILES_H_
