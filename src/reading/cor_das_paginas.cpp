/*
 * Keeps the page colour as text in a one-line file; whatever cannot be read as a colour comes back
 * as white, so callers need no error path.
 */
#include "reading/cor_das_paginas.h"

#include <optional>
#include <string>

#include "util/files.h"
#include "util/color_text.h"
#include "util/text.h"

namespace velarim {

uint32_t lerCorDasPaginas(const std::filesystem::path& arquivo) {
  std::string linha = trimmed(lerLinha(0, arquivo));
  if (linha.empty()) return kClWhite;
  return colorFromText(linha).value_or(kClWhite);
}

bool gravarCorDasPaginas(uint32_t cor, const std::filesystem::path& arquivo) {
  return gravarLinha(colorToText(cor), arquivo);
}

}  // namespace velarim
