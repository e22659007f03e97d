// The move rules of the reading view: where each move code of virar_pagina takes the view's
// position (livroAtual, paginaAtual), and the verse keys that moves and the history use.
//
// Positions: livro -1 the front pages (pagina 0..3, 3 the index page), 100 the Old Testament
// title page, 200 the New Testament title page (pagina: the page that led there), 0..65 a
// Bible page 0..1413 and the book that book-wise moves start from; turning pages one by one
// leaves the book as it was.
//
// Pure functions over the page layout of the loaded translation; any thread that owns them.
#ifndef VELARIM_READING_MOVIMENTO_DE_PAGINA_H_
#define VELARIM_READING_MOVIMENTO_DE_PAGINA_H_

#include <array>
#include <optional>
#include <random>
#include <string_view>

#include "bible/canon.h"

namespace velarim {

class ListaVersiculos;
class TPaginaBiblica;

inline constexpr int kLivroTituloAT = 100;  // livroAtual on the Old Testament title page
inline constexpr int kLivroTituloNT = 200;  // and on the New Testament title page
inline constexpr int kPaginaDoIndice = 3;   // the index page among the front pages

// A verse key ("livro capitulo versiculo", decimal, single spaces) as three numbers; nothing
// when it does not split into exactly three decimal integers.
std::optional<std::array<int, 3>> lerChave(std::string_view chave);

// Moves the position by the move code and returns 0; -1, leaving the position as it was, for
// an unknown code or a go-to key (modo 8) that is not three numbers naming a book 0..65. A
// page above 1413 is first brought down to 1413.
//
//   -2 page 0                 1 next page             -1 previous page
//    2 next book              3 previous book          4 a random page (`gerador`)
//    5, 6 bookmark 1 and 2 (inactive: nothing moves)   7 the index page
//    8 the page of the verse `chave`                   0 nothing
//
// Front page 0 has no page before it, and previous page from page 1 of any book is page 0.
int virarPagina(int& livro, int& pagina, int modo, std::string_view chave,
                const TPaginaBiblica& layout, const ListaVersiculos& lista, std::mt19937& gerador);

}  // namespace velarim

#endif  // VELARIM_READING_MOVIMENTO_DE_PAGINA_H_
