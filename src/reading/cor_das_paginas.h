// The page colour file dados/corcols.bbl: one line, the background colour of both page
// columns (and of the reading view) as colour text. Empty or missing means clWhite.
#ifndef VELARIM_READING_COR_DAS_PAGINAS_H_
#define VELARIM_READING_COR_DAS_PAGINAS_H_

#include <cstdint>
#include <filesystem>

namespace velarim {

// The colour of line 0 of the file (0x00BBGGRR, or a system colour / clNone as written);
// clWhite when the file is missing, the line empty, or its text not a colour.
uint32_t lerCorDasPaginas(const std::filesystem::path& arquivo);

// Writes the colour as one line of colour text (the file is replaced whole). False when the
// write fails (reported).
bool gravarCorDasPaginas(uint32_t cor, const std::filesystem::path& arquivo);

}  // namespace velarim

#endif  // VELARIM_READING_COR_DAS_PAGINAS_H_
