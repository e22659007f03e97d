// libFuzzer target: a Bible file read by the importer, on any bytes. The input is written to a
// file, opened as the importer opens one (the format told by its content), and the 66 books are
// read from it; when it holds verses of them, they are converted into the lines of the
// translation files. Whatever the file holds,
// the reading ends, takes bounded memory, and either refuses the file with a one-line reason
// or gives the translation's 31102 verse lines.
//
// USFM is read too (a file that starts with a backslash).
//
// Use with the dictionary of the formats' names: -dict=fuzz/fuzz_arquivo_biblico.dict
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "importer/bible_source.h"
#include "importer/standard_versification.h"
#include "importer/translation_import.h"

namespace {

namespace fs = std::filesystem;

const fs::path& arquivo() {
  static const fs::path f = [] {
    std::string modelo = (fs::temp_directory_path() / "velarim-fuzz-XXXXXX").string();
    if (mkdtemp(modelo.data()) == nullptr) abort();
    return fs::path(modelo) / "biblia.xml";
  }();
  return f;
}

// The books read from the file, handed to the conversion.
class LivrosLidos : public velarim::ModuleReader {
 public:
  explicit LivrosLidos(velarim::ModuleReader& file) : info_(file.info()) {
    for (std::string_view name : velarim::kOsisBooks) {
      std::vector<velarim::ModuleVerse> verses = file.readBook(name);
      if (!verses.empty()) vazio_ = false;
      books_.emplace(std::string(name), std::move(verses));
    }
  }
  bool vazio() const { return vazio_; }
  const velarim::ModuleInfo& info() const override { return info_; }
  std::vector<velarim::ModuleVerse> readBook(std::string_view name) override {
    const auto it = books_.find(name);
    return it == books_.end() ? std::vector<velarim::ModuleVerse>() : std::move(it->second);
  }

 private:
  velarim::ModuleInfo info_;
  std::map<std::string, std::vector<velarim::ModuleVerse>, std::less<>> books_;
  bool vazio_ = true;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    std::ofstream out(arquivo(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out.flush()) abort();
  }
  std::string error;
  std::unique_ptr<velarim::ModuleReader> file = velarim::openBibleSource(arquivo(), &error);
  if (!file) {
    if (error.empty() || error.find('\n') != std::string::npos) abort();
    return 0;
  }
  // A file without a verse of the 66 books is refused by the conversion without more.
  LivrosLidos livros(*file);
  if (livros.vazio()) return 0;
  velarim::Translation translation;
  if (velarim::buildTranslation(livros, &translation, &error)) {
    if (translation.verseCount != velarim::kStandardVerses) abort();
  } else if (error.empty()) {
    abort();
  }
  return 0;
}
