// AjusteDaPagina: keeps every Bible spread inside its pages. When the text of a column does
// not fit its box at the reading size, the spread is shown at the largest size, down to
// kMenorTamanho, at which both columns fit: every character of both columns is scaled by the
// same factor, so headings and book titles keep their proportion to the verses. When not even
// that size fits, the spread stays at kMenorTamanho and the column scrolls.
//
// Only what is displayed changes: the reading font, its file and the size in `lb_zoom_fonte`
// stay the reader's; the text, the offsets, the marks and the page layout are untouched. The
// size a column is shown at is the size of its first character (the running header always
// takes the reading size when the page is formatted).
//
// Attached to the reading view (it follows paginaExibida; connect it after the zoom kit); the
// view also calls ajustar after it marks a verse, zooms or resizes. User-interface thread only.
#ifndef VELARIM_READING_AJUSTE_DA_PAGINA_H_
#define VELARIM_READING_AJUSTE_DA_PAGINA_H_

#include <QObject>

class QTextEdit;

namespace velarim {

class Tfr_aberta;
struct PaginaExibida;

class AjusteDaPagina : public QObject {
 public:
  static constexpr int kMenorTamanho = 8;

  explicit AjusteDaPagina(Tfr_aberta& vista);

  // Fits the spread shown now (nothing off Bible pages or while the columns are hidden).
  void ajustar();

  // Shows both columns at the largest size from `tamanho` down to kMenorTamanho (or at
  // `tamanho` when it is smaller) at which both fit their boxes; returns that size.
  static int ajustarColunas(QTextEdit* esquerda, QTextEdit* direita, int tamanho);

  // The size a column's text is shown at (its first character's; 0 for an empty column).
  static double tamanhoExibido(const QTextEdit* coluna);

  // Whether the column's whole text fits its box without scrolling.
  static bool cabe(QTextEdit* coluna);

 private:
  void paginaExibida(const PaginaExibida& pagina);

  Tfr_aberta& vista_;
};

}  // namespace velarim

#endif  // VELARIM_READING_AJUSTE_DA_PAGINA_H_
