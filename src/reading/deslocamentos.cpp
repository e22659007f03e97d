#include "reading/deslocamentos.h"

#include <algorithm>

namespace velarim {

Deslocamentos::Deslocamentos(std::string_view texto) : tamanho_(static_cast<int>(texto.size())) {
  for (size_t i = 0; i + 1 < texto.size(); ++i) {
    if (texto[i] == '\r' && texto[i + 1] == '\n') {
      quebras_.push_back(static_cast<int>(i));
      ++i;
    }
  }
}

int Deslocamentos::paraDocumento(int p) const {
  p = std::clamp(p, 0, tamanho_);
  // Every pair whose CR stands before p shrinks by one; p on the LF of a pair lands on the
  // separator.
  auto antes = std::lower_bound(quebras_.begin(), quebras_.end(), p) - quebras_.begin();
  return p - static_cast<int>(antes);
}

int Deslocamentos::paraLayout(int d) const {
  d = std::clamp(d, 0, tamanhoNoDocumento());
  // The pair j stands at document position quebras_[j] - j; each one before d adds its LF.
  int lo = 0;
  int hi = static_cast<int>(quebras_.size());
  while (lo < hi) {
    int meio = (lo + hi) / 2;
    if (quebras_[static_cast<size_t>(meio)] - meio < d) {
      lo = meio + 1;
    } else {
      hi = meio;
    }
  }
  return d + lo;
}

std::string textoParaDocumento(std::string_view texto) {
  std::string saida;
  saida.reserve(texto.size());
  for (size_t i = 0; i < texto.size(); ++i) {
    if (texto[i] == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n') continue;
    saida.push_back(texto[i]);
  }
  return saida;
}

}  // namespace velarim
