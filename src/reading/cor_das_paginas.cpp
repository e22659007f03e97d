#include "reading/cor_das_paginas.h"

#include <optional>
#include <string>

#include "util/arquivos.h"
#include "util/cor_texto.h"
#include "util/texto.h"

namespace velarim {

uint32_t lerCorDasPaginas(const std::filesystem::path& arquivo) {
  std::string linha = aparar(lerLinha(0, arquivo));
  if (linha.empty()) return kClWhite;
  return colorFromText(linha).value_or(kClWhite);
}

}  // namespace velarim
