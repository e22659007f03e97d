#include "reading/movimento_de_pagina.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "bible/lista_versiculos.h"
#include "bible/pagina_biblica.h"
#include "bible/string_tokenizer.h"

namespace velarim {

namespace {

// A decimal integer, the whole text (an optional sign, then digits).
std::optional<int> inteiro(std::string_view texto) {
  if (!texto.empty() && texto.front() == '+') texto.remove_prefix(1);
  int n = 0;
  auto [fim, erro] = std::from_chars(texto.data(), texto.data() + texto.size(), n);
  if (texto.empty() || erro != std::errc() || fim != texto.data() + texto.size()) {
    return std::nullopt;
  }
  return n;
}

}  // namespace

std::optional<std::array<int, 3>> lerChave(std::string_view chave) {
  TStringTokenizer partes(chave, ' ');
  if (partes.countTokens() != 3) return std::nullopt;
  std::array<int, 3> numeros{};
  for (int& n : numeros) {
    const std::optional<int> valor = inteiro(partes.nextToken());
    if (!valor) return std::nullopt;
    n = *valor;
  }
  return numeros;
}

int virarPagina(int& livro, int& pagina, int modo, std::string_view chave,
                const TPaginaBiblica& layout, const ListaVersiculos& lista, std::mt19937& gerador) {
  if (pagina > kUltimaPagina) pagina = kUltimaPagina;
  switch (modo) {
    case 0:
      return 0;
    case -2:
      pagina = 0;
      return 0;
    case 1:
      if (livro == kLivroTituloNT) {
        livro = 39;
        pagina = TPaginaBiblica::kPrimeiraPaginaNT;
      } else if (livro == kLivroTituloAT || (livro == -1 && pagina == kPaginaDoIndice)) {
        livro = 0;
        pagina = 0;
      } else if (pagina < kUltimaPagina) {
        ++pagina;
      }
      return 0;
    case -1:
      if (livro == kLivroTituloNT) {
        livro = 38;
        pagina = TPaginaBiblica::kUltimaPaginaAT;
      } else if (livro == kLivroTituloAT) {
        livro = -1;
        pagina = kPaginaDoIndice;
      } else if (livro == -1) {
        if (pagina > 0) --pagina;
      } else if (pagina >= 1) {
        --pagina;
      } else {
        livro = -1;
        pagina = kPaginaDoIndice;
      }
      return 0;
    case 2:
      if (livro == kLivroTituloNT) {
        livro = 39;
        pagina = TPaginaBiblica::kPrimeiraPaginaNT;
      } else if (livro == kLivroTituloAT) {
        livro = 0;
        pagina = 0;
      } else if (livro >= 65) {
        pagina = kUltimaPagina;
      } else {
        ++livro;
        pagina = layout.primeiraPaginaDoLivro(livro);
      }
      return 0;
    case 3:
      if (livro == kLivroTituloNT) {
        livro = 38;
        pagina = layout.primeiraPaginaDoLivro(38);
      } else if (livro == kLivroTituloAT) {
        livro = 0;
        pagina = 0;
      } else if (livro == 0) {
        pagina = layout.primeiraPaginaDoLivro(0);
      } else if (ehLivro(livro)) {
        --livro;
        pagina = layout.primeiraPaginaDoLivro(livro);
      }
      return 0;
    case 4: {
      std::uniform_int_distribution<int> sorteio(0, kUltimaPagina - 1);
      const int r = sorteio(gerador);
      pagina = r + 1;
      // The book of the page's first verse; past the end of a shorter translation, of the
      // first verse the layout shows there.
      int posicao = (r + 1) * TPaginaBiblica::kVersiculosPorPagina;
      if (posicao >= lista.quantidade()) {
        posicao = std::max(0, lista.quantidade() - TPaginaBiblica::kVersiculosPorPagina);
      }
      livro = std::max(0, lista.versiculoNaPosicao(posicao).livro);
      return 0;
    }
    case 5:
    case 6:
      // Bookmarks are not part of the view yet: both read as inactive, which changes nothing.
      return 0;
    case 7:
      livro = -1;
      pagina = kPaginaDoIndice;
      return 0;
    case 8: {
      const std::optional<std::array<int, 3>> verso = lerChave(chave);
      if (!verso || !ehLivro((*verso)[0])) return -1;
      livro = (*verso)[0];
      pagina = layout.paginaDoVersiculo((*verso)[0], (*verso)[1], (*verso)[2]);
      return 0;
    }
    default:
      return -1;
  }
}

}  // namespace velarim
