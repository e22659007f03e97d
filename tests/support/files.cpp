/*
 * Writes and reads whole files in binary mode, and can make writes fail by lowering the process's
 * file size limit.
 */
#include "support/files.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace velarim::test {

namespace fs = std::filesystem;

void writeFile(const fs::path& path, std::string_view bytes) {
  // A directory error is not checked here; it surfaces when the file cannot be opened.
  std::error_code ec;
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so a write that fails late is still seen by the check.
  file.close();
  if (!file) throw std::runtime_error("cannot write " + path.string());
}

std::string fileBytes(const fs::path& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return "<missing>";
  std::ifstream file(path, std::ios::binary);
  if (!file) return "<missing>";
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

FileSizeLimit::FileSizeLimit(rlim_t bytes) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &handler_);
  getrlimit(RLIMIT_FSIZE, &before_);
  // Only the soft limit drops; keeping the hard one lets the destructor raise it again without
  // privileges.
  const rlimit limit{bytes, before_.rlim_max};
  if (setrlimit(RLIMIT_FSIZE, &limit) != 0) throw std::runtime_error("cannot limit file sizes");
}

FileSizeLimit::~FileSizeLimit() {
  setrlimit(RLIMIT_FSIZE, &before_);
  sigaction(SIGXFSZ, &handler_, nullptr);
}

}  // namespace velarim::test
