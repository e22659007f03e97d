/*
 * Splits content lines into gallery entries and checks picture names, holding no state between
 * calls.
 */
#include "online/conteudo_extras.h"

#include "util/text.h"

namespace velarim {

bool ehLinhaDeEntrada(std::string_view linha) { return trimmed(linha).size() > 10; }

EntradaExtra lerEntradaExtra(std::string_view linha) {
  return {.titulo = getCampo(linha, 1, ';'),
          .figura = getCampo(linha, 3, ';'),
          .endereco = getCampo(linha, 4, ';'),
          .descricao = getCampo(linha, 5, ';')};
}

std::vector<EntradaExtra> entradasDaGaleria(const std::vector<std::string>& linhas) {
  std::vector<EntradaExtra> entradas;
  for (size_t i = 2; i < linhas.size(); ++i) {
    if (!ehLinhaDeEntrada(linhas[i])) {
      ++i;  // the line after a short one is not shown either
      continue;
    }
    entradas.push_back(lerEntradaExtra(linhas[i]));
  }
  return entradas;
}

bool ehNomeDeFiguraSimples(std::string_view nome) {
  if (nome.empty() || nome.find("..") != std::string_view::npos) return false;
  for (const char ch : nome) {
    // Where char is signed, bytes from 128 up are negative and would be refused by the `< 32` test
    // without this cast.
    const auto c = static_cast<unsigned char>(ch);
    if (c < 32 || c == 127 || ch == '\\' || ch == '/' || ch == ':' || ch == '"') return false;
  }
  return true;
}

}  // namespace velarim
