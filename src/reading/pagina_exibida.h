// PaginaExibida: what the reading view tells the features attached to it after every display.
//
// The view moves, lays out and formats the page; the furniture that depends on the page (the
// navigation buttons, the zoom kit) is kept by the features themselves, which connect to the
// notification Tfr_aberta::paginaExibida. It carries the new position and the columns as they
// were laid out and formatted, so a feature can draw what it holds over the page. A feature
// moves the view only through the view's operations.
//
// The pointers are valid while the notification is delivered only. User-interface thread only.
#ifndef VELARIM_READING_PAGINA_EXIBIDA_H_
#define VELARIM_READING_PAGINA_EXIBIDA_H_

#include "bible/canon.h"

class QTextEdit;

namespace velarim {

class Deslocamentos;
struct st_coluna;

struct PaginaExibida {
  // The position after the move: livroAtual and paginaAtual of the view (-1 front pages, 100
  // and 200 the testament title pages, a book on Bible pages).
  int livro = -1;
  int pagina = 0;

  // True when this display put a new page into the columns and formatted it (the columns are
  // visible and hold a Bible page); the features that paint over the text paint then.
  bool formatada = false;

  // The columns (0 left, 1 right), their page layout (the last page laid out) and the
  // conversion of its offsets to document positions.
  QTextEdit* colunas[2] = {nullptr, nullptr};
  const st_coluna* layout[2] = {nullptr, nullptr};
  const Deslocamentos* deslocamentos[2] = {nullptr, nullptr};

  // True on a Bible page (the book is ehLivro).
  bool paginaBiblica() const { return ehLivro(livro); }
};

}  // namespace velarim

#endif  // VELARIM_READING_PAGINA_EXIBIDA_H_
