/*
 * Fills the home in order: shipped data first, then the empty bbl and notas directories, and last
 * the generated translation if wanted.
 */
#include "home_de_teste.h"

#include <filesystem>

#include "traducao_ficticia.h"

namespace velarim::teste {

HomeDeTeste::HomeDeTeste(bool comTraducao) {
  withShippedData({"linguagens", "capas", "wallpaper", "snd", "cfg"});
  std::filesystem::create_directories(dados() / "bbl");
  std::filesystem::create_directories(dados() / "notas");
  if (comTraducao) instalarTraducao(path(), TraducaoFicticia());
}

}  // namespace velarim::teste
