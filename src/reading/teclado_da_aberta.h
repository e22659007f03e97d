// TecladoDaAberta: the reading view's keyboard, shared by the window and both columns.
//
//   key             on key down                              on key up
//   Ctrl+I          the index page, with sound
//   Space, Right    next page, silent                        the page-turn sound
//   Left            previous page, silent                    the page-turn sound
//   Up, Down        next / previous book (the book arrows)
//   Esc                                                      one level up (not while the
//                                                            go-to list is shown)
//   Enter                                                    one level forward
//
// A key let go acts only when its press reached the view or a column while the keyboard focus
// was theirs: the release of a key that closed a list, menu, dialog or other window is
// ignored. Any key let go in the window also hides the go-to list. One level up: from the New
// Testament title page or a New Testament book after Matthew, its title page; from the Old
// Testament title page, the index; from the front pages, the desktop is asked to close the
// book; from books up to Matthew, the Old Testament title page. One level forward: from the
// Old Testament (or its title page), the New Testament title page; from the New Testament up
// to the book before Revelation (or its title page), Revelation; in Revelation, the last page.
//
// An event filter on the view and its columns; owned by the view. User-interface thread only.
#ifndef VELARIM_READING_TECLADO_DA_ABERTA_H_
#define VELARIM_READING_TECLADO_DA_ABERTA_H_

#include <QObject>

class QKeyEvent;

namespace velarim {

class MenusDasColunas;
class Tfr_aberta;

class TecladoDaAberta : public QObject {
 public:
  // Watches the keys of the view and of its two columns.
  TecladoDaAberta(Tfr_aberta& vista, MenusDasColunas& menus);

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  // True when the key was the view's.
  bool teclaPressionada(QKeyEvent* evento);
  bool teclaSolta(QKeyEvent* evento);
  void umNivelAcima();    // Esc
  void umNivelAdiante();  // Enter
  // Moves to the first page of the book, then by `modo` with the sound `som`.
  void irAoLivro(int livro, int modo, int som);

  Tfr_aberta& vista_;
  MenusDasColunas& menus_;
  int teclaPressionada_ = 0;  // the key of the last press the view itself received
};

}  // namespace velarim

#endif  // VELARIM_READING_TECLADO_DA_ABERTA_H_
