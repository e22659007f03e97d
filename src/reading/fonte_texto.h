// The font files: dados/fontes.bbl holds the reading font of both page columns,
// dados/fonte_pertence_a.bbl the font of the owner's name. Seven lines of Windows-1252 text:
//
//   0  face name ("Liberation Serif")
//   1  colour as colour text ("clBlack", "$00BBGGRR", or a decimal number)
//   2  size in points, decimal
//   3  "fsBold" or empty        4  "fsItalic" or empty
//   5  "fsUnderline" or empty   6  "fsStrikeOut" or empty
//
// The writer writes the style words exactly; the reader sets a style whenever its line is not
// empty, whatever it holds.
#ifndef VELARIM_READING_FONTE_TEXTO_H_
#define VELARIM_READING_FONTE_TEXTO_H_

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "util/color_text.h"

namespace velarim {

struct FonteTexto {
  std::string nome;
  uint32_t cor = kClBlack;  // 0x00BBGGRR
  int tamanho = 12;         // points
  bool negrito = false;
  bool italico = false;
  bool sublinhado = false;
  bool riscado = false;

  bool operator==(const FonteTexto&) const = default;
};

// The reading view's own font, used when the font file is missing or cannot be read: a book serif,
// 12 points, black, no style.
FonteTexto fonteDeDesign();

// The font the owner's name is written in when its file is missing or cannot be read: a book
// serif, 20 points, italic, dark red.
FonteTexto fonteDoDonoDeDesign();

// The largest point size a font file may hold; larger sizes read as the design size.
inline constexpr int kMaiorTamanhoDeFonte = 72;

// The font stored in `arquivo`. Nothing when the file is missing or cannot be read. Lines
// missing at the end read as empty (no style). An empty face name, a colour that does not parse or
// a size that is not a number from 1 to 72 each take the value of `design`.
std::optional<FonteTexto> lerFonte(const std::filesystem::path& arquivo,
                                   const FonteTexto& design = fonteDeDesign());

// Writes the seven lines (the file is replaced whole). False when the write fails.
bool gravarFonte(const FonteTexto& fonte, const std::filesystem::path& arquivo);

}  // namespace velarim

#endif  // VELARIM_READING_FONTE_TEXTO_H_
