// libFuzzer target: the string tokenizer. The first byte is the delimiter, the rest the text.
// Besides the sanitizers, it checks that there is one more piece than there are delimiters,
// that the pieces joined with the delimiter give the text back, and that the tokenizer hands
// out empty texts once every piece is out.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "bible/string_tokenizer.h"

namespace {

void exigir(bool condicao) {
  if (!condicao) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const char delimitador = static_cast<char>(data[0]);
  const std::string texto(reinterpret_cast<const char*>(data) + 1, size - 1);
  velarim::TStringTokenizer t(texto, delimitador);
  const int n = t.countTokens();
  exigir(n == 1 + static_cast<int>(std::count(texto.begin(), texto.end(), delimitador)));
  std::string junto;
  for (int i = 0; i < n; ++i) {
    if (i > 0) junto += delimitador;
    const std::string peca = t.nextToken();
    exigir(peca.find(delimitador) == std::string::npos);
    junto += peca;
  }
  exigir(junto == texto);
  exigir(t.nextToken().empty() && t.nextToken().empty());
  exigir(t.countTokens() == n);
  return 0;
}
