// The one-line files that keep the desktop's appearance, and the tiling of a background
// picture.
//
//   dados/fundo.bbl              the desktop's colour, as colour text ("clTeal", "$00C0DCC0")
//   dados/cfg/imgfundo.var       full path of the background picture
//   dados/cfg/idximgfundo.var    its layout: 2 centred, 3 tiled, 4 stretched (the positions of
//                                the three layout items in the picture menu, 0..6)
//   dados/capas/capa_atual.bbl   full path of the cover picture
//
// Paths inside the files are Windows-1252 text. An ArquivosDaAparencia names the files of one
// home and keeps nothing in memory. The files are read and written through the user-file layer
// (util/user_file.h): a file that exists but cannot be read is never written over, and a
// failed read or write is reported there, once per file and cause. Operations that the desktop
// reports in its error box throw std::runtime_error with a Windows-1252 message.
#ifndef VELARIM_APP_ARQUIVOS_DA_APARENCIA_H_
#define VELARIM_APP_ARQUIVOS_DA_APARENCIA_H_

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "util/paths.h"

namespace velarim {

class ArquivosDaAparencia {
 public:
  // The files of the home `home` (the directory that holds dados/).
  explicit ArquivosDaAparencia(std::filesystem::path home);

  std::filesystem::path arquivoDeCor() const;     // dados/fundo.bbl
  std::filesystem::path arquivoDaImagem() const;  // dados/cfg/imgfundo.var
  std::filesystem::path arquivoDoLayout() const;  // dados/cfg/idximgfundo.var
  std::filesystem::path arquivoDaCapa() const;    // dados/capas/capa_atual.bbl
  std::filesystem::path imagemPadrao() const;     // dados/wallpaper/qorvi1.jpg
  std::filesystem::path capaOriginalJpg() const;  // dados/capas/original.jpg
  std::filesystem::path capaOriginalBmp() const;  // dados/capas/original.bmp
  std::filesystem::path pastaDeImagens() const;   // dados/wallpaper
  std::filesystem::path pastaDeCapas() const;     // dados/capas

  // The colour of fundo.bbl. When the file is missing or its line 0 is not a colour text,
  // `corAtual` is returned, and written to the file only when it differs from `corPadrao`, the
  // colour such a file stands for: a setting that did not change is not written (a read-only
  // or full home is then not written at every start). A file that cannot be read is left as it
  // is.
  uint32_t lerCor(uint32_t corAtual, uint32_t corPadrao) const;

  // Writes the colour as colour text, the only line of fundo.bbl. False when it could not be
  // written (reported).
  bool gravarCor(uint32_t cor) const;

  // The picture named in imgfundo.var; the default wallpaper's path when no file exists at that
  // path (an empty or missing line included). Reading writes nothing: such a file stands for
  // the default wallpaper at every start, so there is nothing to save.
  std::filesystem::path lerImagem() const;

  // The picture named in imgfundo.var, without any fallback (empty when none is named).
  std::filesystem::path imagemGravada() const;

  // Writes the path as the only line of imgfundo.var; an empty path writes an empty line.
  // False when it could not be written (reported), as for the other writes below.
  bool gravarImagem(const std::filesystem::path& caminho) const;

  // Line 0 of idximgfundo.var as a layout number. Throws when the file is missing, its line is
  // not a decimal integer, or the number is outside 0..6.
  int lerLayout() const;

  // Writes n as the only line of idximgfundo.var.
  bool gravarLayout(int n) const;

  // The cover picture to show: the file named in line 0 of capa_atual.bbl; original.jpg when
  // the line is empty or names a file that does not exist (the file is not rewritten). Throws
  // when capa_atual.bbl itself does not exist.
  std::filesystem::path lerCapa() const;

  // Writes the path as the only line of capa_atual.bbl.
  bool gravarCapa(const std::filesystem::path& caminho) const;

  // The pictures the cover will show, as far as the files tell without writing or reporting
  // anything: the background (imgfundo.var's file, else the default wallpaper) and the cover
  // (capa_atual.bbl's file, else original.jpg); only those that exist.
  std::vector<std::filesystem::path> figurasProvaveis() const;

 private:
  Paths paths_;
};

// The places where a tiled picture of pw x ph is drawn over a window of w x h: (pw * c, ph * r)
// for every c in 0..w / pw and every r in 0..h / ph (whole-number divisions, both bounds
// included), row by row. Empty for a picture with no width or height.
std::vector<std::pair<int, int>> posicoesLadoALado(int pw, int ph, int w, int h);

}  // namespace velarim

#endif  // VELARIM_APP_ARQUIVOS_DA_APARENCIA_H_
