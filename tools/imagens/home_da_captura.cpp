/*
 * Builds a working home from an existing one by copying its data and translation pointer but
 * linking the translation's files, behind a shared command-line check.
 */
#include "home_da_captura.h"

#include <cstdio>

#include "bible/biblia.h"
#include "util/paths.h"

namespace velarim {

namespace fs = std::filesystem;

bool prepararHomeDaCaptura(const fs::path& origem, const fs::path& home) {
  const Paths paths(home);
  const fs::path traducao = Biblia::diretorioDaTraducaoAtual(origem);
  std::error_code erro;
  // The error code turns a missing directory into false, before anything is created in `home`.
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
      // A relative link target would be resolved from the link's own directory, so the path is
      // made absolute.
      fs::create_symlink(fs::absolute(e.path()), destino / e.path().filename());
    }
  }
  return true;
}

// `dir` removes its directory when destroyed, so the caller must keep it alive while `*home` is in
// use.
int iniciarCaptura(int argc, char** argv, const char* programa, const QTemporaryDir& dir,
                   fs::path* home) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s HOME OUTPUT.png\n", programa);
    return 2;
  }
  *home = fs::path(dir.path().toStdString());
  if (!prepararHomeDaCaptura(argv[1], *home)) {
    std::fprintf(stderr, "no translation in %s\n", argv[1]);
    return 1;
  }
  return 0;
}

}  // namespace velarim
