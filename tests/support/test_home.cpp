/*
 * Fills a temporary program home with data for one test. Shipped directories are copied, so a test
 * may change them freely, while imported translations are linked, so a write through the link
 * would reach the shared test home. The building methods return the object itself so that calls
 * can be chained.
 */
#include "support/test_home.h"

#include <stdexcept>
#include <string>

#include "support/files.h"

namespace velarim::test {

namespace fs = std::filesystem;

namespace {

fs::path importedTranslation(std::string_view language, std::string_view version) {
  return TestHome::sharedTestHome() / "dados" / "bbl" / std::string(language) /
         std::string(version);
}

}  // namespace

TestHome::TestHome() : dir_("velarim-home") {}

fs::path TestHome::shippedData() { return fs::path(VELARIM_SOURCE_DIR) / "dados"; }

fs::path TestHome::sharedTestHome() { return fs::path(VELARIM_TEST_HOME); }

bool TestHome::hasImportedTranslation(std::string_view language, std::string_view version) {
  std::error_code ec;
  // With an error code, a path that is missing or cannot be examined gives false instead of an
  // exception.
  return fs::is_regular_file(importedTranslation(language, version) / "bible.bbl", ec);
}

TestHome& TestHome::withShippedData(std::initializer_list<std::string_view> directories) {
  const fs::path from = shippedData();
  const fs::path to = dados();
  // fs::copy makes only the last level of its target, so dados/ must exist before dados/linguagens
  // can be copied.
  fs::create_directories(to);
  if (directories.size() == 0) {
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    return *this;
  }
  for (std::string_view name : directories) {
    // Names are checked one at a time, so directories listed before a missing one have already
    // been copied when this throws.
    if (!fs::is_directory(from / std::string(name))) {
      throw std::runtime_error("no shipped directory " + (from / std::string(name)).string());
    }
    fs::copy(from / std::string(name), to / std::string(name),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }
  return *this;
}

TestHome& TestHome::withImportedTranslation(std::string_view language, std::string_view version) {
  if (!hasImportedTranslation(language, version)) {
    throw std::runtime_error("translation not imported: " +
                             importedTranslation(language, version).string());
  }
  const fs::path link = dados() / "bbl" / std::string(language) / std::string(version);
  fs::create_directories(link.parent_path());
  // symlink_status looks at the link itself, so even a link with no target counts as present and
  // is not created twice.
  if (!fs::exists(fs::symlink_status(link))) {
    fs::create_directory_symlink(importedTranslation(language, version), link);
  }
  // Written on every call, so the last translation asked for is the current one.
  write("dados/bbl/diretorio_idioma_atual.bbl",
        std::string(language) + "\r\n" + std::string(version) + "\r\n");
  return *this;
}

void TestHome::write(std::string_view relative, std::string_view bytes) const {
  writeFile(path() / std::string(relative), bytes);
}

std::string TestHome::read(std::string_view relative) const {
  return fileBytes(path() / std::string(relative));
}

}  // namespace velarim::test
