// The move rules of the reading view: where each move code of virar_pagina takes the view's
// position (livroAtual, paginaAtual).
//
// Positions: livro -1 the front pages (pagina 0..3, 3 the index page), 100 the Old Testament
// title page, 200 the New Testament title page (pagina: the page that led there), a book
// (ehLivro) on a Bible page (ehPagina) and the book that book-wise moves start from; turning
// pages one by one leaves the book as it was.
//
// Pure functions over the page layout of the loaded translation; any thread that owns them.
#ifndef VELARIM_READING_MOVIMENTO_DE_PAGINA_H_
#define VELARIM_READING_MOVIMENTO_DE_PAGINA_H_

#include <random>
#include <string_view>

#include "bible/canon.h"

namespace velarim {

class ListaVersiculos;
class TPaginaBiblica;

inline constexpr int kLivroTituloAT = 100;  // livroAtual on the Old Testament title page
inline constexpr int kLivroTituloNT = 200;  // and on the New Testament title page
inline constexpr int kPaginaDoIndice = 3;   // the index page among the front pages

// Moves the position by the move code and returns 0; -1, leaving the position as it was, for
// an unknown code or a go-to key (modo 8) that is not a verse key (ChaveVersiculo) naming a
// book. A page above the last page is first brought down to it.
//
//   -2 page 0                 1 next page             -1 previous page
//    2 next book              3 previous book          4 a random page (`gerador`)
//    5, 6 bookmark 1 and 2 (the view moves to them: nothing moves here)   7 the index page
//    8 the page of the verse `chave`                   0 nothing
//
// Front page 0 has no page before it, and previous page from page 1 of any book is page 0.
int virarPagina(int& livro, int& pagina, int modo, std::string_view chave,
                const TPaginaBiblica& layout, const ListaVersiculos& lista, std::mt19937& gerador);

}  // namespace velarim

#endif  // VELARIM_READING_MOVIMENTO_DE_PAGINA_H_
