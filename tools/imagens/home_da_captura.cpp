#include "home_da_captura.h"

#include "bible/biblia.h"
#include "util/paths.h"

namespace velarim {

namespace fs = std::filesystem;

bool prepararHomeDaCaptura(const fs::path& origem, const fs::path& home) {
  const Paths paths(home);
  const fs::path traducao = Biblia::diretorioDaTraducaoAtual(origem);
  std::error_code erro;
  if (!fs::is_directory(traducao, erro)) return false;
  fs::create_directories(paths.pastaDasTraducoes());
  for (const fs::directory_entry& e : fs::directory_iterator(origem / "dados")) {
    if (e.path().filename() == "bbl") continue;
    fs::copy(e.path(), paths.dados() / e.path().filename(), fs::copy_options::recursive);
  }
  fs::copy_file(Paths(origem).ponteiroDaTraducao(), paths.ponteiroDaTraducao());
  const fs::path destino = Biblia::diretorioDaTraducaoAtual(home);
  fs::create_directories(destino);
  for (const fs::directory_entry& e : fs::directory_iterator(traducao)) {
    if (e.path().filename() != "sublinhados.bbl") {
      fs::create_symlink(fs::absolute(e.path()), destino / e.path().filename());
    }
  }
  return true;
}

}  // namespace velarim
