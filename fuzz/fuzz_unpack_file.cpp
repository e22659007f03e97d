// libFuzzer target: the pack reader on any bytes, then the unpacking of them below a target
// directory. Whatever the pack holds, nothing may be written outside the target, and a link
// planted below the target is never written through.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "util/pack_file.h"

namespace {

namespace fs = std::filesystem;

const fs::path& diretorio() {
  static const fs::path d = [] {
    std::string modelo = (fs::temp_directory_path() / "velarim-fuzz-XXXXXX").string();
    if (mkdtemp(modelo.data()) == nullptr) abort();
    return fs::path(modelo);
  }();
  return d;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  velarim::RegistrosDoPacote registros(bytes);
  (void)registros.texto("levelInfoPath");
  (void)registros.arquivo("dados_fileid0");

  const fs::path& d = diretorio();
  const fs::path pacote = d / "p.bka";
  const fs::path destino = d / "notas";
  const fs::path fora = d / "fora";
  std::error_code ec;
  fs::remove_all(destino, ec);
  fs::remove_all(fora, ec);
  fs::create_directories(destino / "x");
  fs::create_directories(fora);
  fs::create_directory_symlink(fora, destino / "l", ec);
  std::ofstream(pacote, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(size));
  velarim::UnPackFile(pacote, destino, true, [](const std::string&) {});

  // Only the pack, the target and the planted directory beside it; nothing below the link.
  for (const auto& e : fs::directory_iterator(d)) {
    if (e.path() != pacote && e.path() != destino && e.path() != fora) abort();
  }
  if (!fs::is_empty(fora)) abort();
  return 0;
}
