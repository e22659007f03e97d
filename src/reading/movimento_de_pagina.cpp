/*
 * Computes the next reading position by rewriting the caller's livro and pagina according to a
 * move code. The title pages and front pages have special livro values, so each move handles those
 * before the plain page or book step. The layout gives the page of a book or verse, while the
 * verse list is used by the random move alone.
 */
#include "reading/movimento_de_pagina.h"

#include <algorithm>

#include "bible/chave_versiculo.h"
#include "bible/lista_versiculos.h"
#include "bible/pagina_biblica.h"

namespace velarim {

int virarPagina(int& livro, int& pagina, int modo, std::string_view chave,
                const TPaginaBiblica& layout, const ListaVersiculos& lista, std::mt19937& gerador) {
  // Done before the switch, so it holds for every code, even those that otherwise move nothing.
  if (pagina > kUltimaPagina) pagina = kUltimaPagina;
  switch (modo) {
    case 0:
      return 0;
    case -2:
      pagina = 0;
      return 0;
    // Front pages step by one, (-1, 1) to (-1, 2), until the index page leads to book 0, page 0.
    // The last page stays where it is.
    case 1:
      if (livro == kLivroTituloNT) {
        livro = kPrimeiroLivroNT;
        pagina = kPrimeiraPaginaNT;
      } else if (livro == kLivroTituloAT || (livro == -1 && pagina == kPaginaDoIndice)) {
        livro = 0;
        pagina = 0;
      } else if (pagina < kUltimaPagina) {
        ++pagina;
      }
      return 0;
    // The New Testament title leads back to the last Old Testament page. From page 0 of a book the
    // way back is the index page.
    case -1:
      if (livro == kLivroTituloNT) {
        livro = kUltimoLivroAT;
        pagina = kUltimaPaginaAT;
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
        livro = kPrimeiroLivroNT;
        pagina = kPrimeiraPaginaNT;
      } else if (livro == kLivroTituloAT) {
        livro = 0;
        pagina = 0;
      } else if (livro >= kUltimoLivro) {
        pagina = kUltimaPagina;
      } else {
        // From the front pages, livro -1 becomes 0, the first book. The title values must be
        // caught earlier, or they would be compared as book numbers.
        ++livro;
        pagina = layout.primeiraPaginaDoLivro(livro);
      }
      return 0;
    case 3:
      if (livro == kLivroTituloNT) {
        livro = kUltimoLivroAT;
        pagina = layout.primeiraPaginaDoLivro(kUltimoLivroAT);
      } else if (livro == kLivroTituloAT) {
        livro = 0;
        pagina = 0;
      } else if (livro == kPrimeiroLivro) {
        pagina = layout.primeiraPaginaDoLivro(kPrimeiroLivro);
      } else if (ehLivro(livro)) {
        --livro;
        pagina = layout.primeiraPaginaDoLivro(livro);
      }
      return 0;
    case 4: {
      // Both bounds are inclusive, so r + 1 runs from 1 to kUltimaPagina and page 0 is never
      // drawn.
      std::uniform_int_distribution<int> sorteio(0, kUltimaPagina - 1);
      const int r = sorteio(gerador);
      pagina = r + 1;
      // The book of the page's first verse; past the end of a shorter translation, of the
      // first verse the layout shows there.
      int posicao = (r + 1) * kVersiculosPorPagina;
      if (posicao >= lista.quantidade()) {
        // With fewer verses than one page holds, the difference is negative and position 0 is
        // used.
        posicao = std::max(0, lista.quantidade() - kVersiculosPorPagina);
      }
      livro = std::max(0, lista.versiculoNaPosicao(posicao).livro);
      return 0;
    }
    case 5:
    case 6:
      // The bookmarks are the view's: it moves to them itself.
      return 0;
    case 7:
      livro = -1;
      pagina = kPaginaDoIndice;
      return 0;
    case 8: {
      const std::optional<ChaveVersiculo> verso = ChaveVersiculo::ler(chave);
      // Checked before either reference is assigned, so a bad key leaves the position alone.
      if (!verso || !ehLivro(verso->livro)) return -1;
      livro = verso->livro;
      pagina = layout.paginaDoVersiculo(verso->livro, verso->capitulo, verso->versiculo);
      return 0;
    }
    default:
      return -1;
  }
}

}  // namespace velarim
