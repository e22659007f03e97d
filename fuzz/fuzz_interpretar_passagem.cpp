// libFuzzer target: the reference parser on any bytes. Besides the sanitizers, it checks that
// the result is one of the four kinds with exactly the fields of its kind written, and that
// blanks and letter case do not change the result.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "bible/canon.h"
#include "bible/passagem_biblica.h"
#include "util/text.h"

namespace {

using velarim::PassagemBiblica;

void exigir(bool condicao) {
  if (!condicao) std::abort();
}

bool iguais(const PassagemBiblica& a, const PassagemBiblica& b) {
  return a.tipo == b.tipo && a.livro == b.livro && a.capitulo == b.capitulo &&
         a.versiculoInicial == b.versiculoInicial && a.versiculoFinal == b.versiculoFinal;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string texto(reinterpret_cast<const char*>(data), size);
  const PassagemBiblica p = velarim::interpretarPassagem(texto);
  constexpr int kN = PassagemBiblica::kNaoEscrito;
  switch (p.tipo) {
    case PassagemBiblica::kCapitulo:
      exigir(p.versiculoInicial == kN && p.versiculoFinal == kN);
      [[fallthrough]];
    case PassagemBiblica::kUmVersiculo:
      exigir(p.versiculoFinal == kN);
      [[fallthrough]];
    case PassagemBiblica::kIntervalo:
      exigir(velarim::ehLivro(p.livro) && p.capitulo >= -1);
      if (p.tipo != PassagemBiblica::kCapitulo) exigir(p.versiculoInicial >= -1);
      if (p.tipo == PassagemBiblica::kIntervalo) exigir(p.versiculoFinal >= -1);
      break;
    case PassagemBiblica::kInvalida:
      exigir(p.livro == kN || velarim::ehLivro(p.livro));
      exigir(p.capitulo == kN && p.versiculoInicial == kN && p.versiculoFinal == kN);
      break;
    default:
      exigir(false);
  }
  exigir(iguais(p, velarim::interpretarPassagem(velarim::removerEspacos(texto))));
  exigir(iguais(p, velarim::interpretarPassagem(velarim::toUpper(texto))));
  exigir(iguais(p, velarim::interpretarPassagem(" " + texto + " ")));
  return 0;
}
