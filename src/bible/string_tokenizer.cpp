/*
 * Cuts the text into owned copies at construction, so later reads only advance a position.
 */
#include "bible/string_tokenizer.h"

namespace velarim {

TStringTokenizer::TStringTokenizer(std::string_view texto, char delimitador) {
  size_t inicio = 0;
  for (size_t i = 0; i < texto.size(); ++i) {
    if (texto[i] == delimitador) {
      tokens_.emplace_back(texto.substr(inicio, i - inicio));
      inicio = i + 1;
    }
  }
  // inicio never exceeds the text's size, so substr cannot throw; "a," split at ',' ends with an
  // empty piece.
  tokens_.emplace_back(texto.substr(inicio));
}

int TStringTokenizer::countTokens() const { return static_cast<int>(tokens_.size()); }

std::string TStringTokenizer::nextToken() {
  if (posicao_ >= tokens_.size()) return std::string();
  return tokens_[posicao_++];
}

}  // namespace velarim
