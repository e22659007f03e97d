// CaixaDeReferencia: the reading view's reference box. The button `bt_referencia` ("Ref") on
// the bottom row and Ctrl+L show the box `caixa_referencia`: the line `ed_referencia`, where
// the reader types a reference ("Jo 3:16", "sl 23", "1 Co 13:4-7", "Gênesis 1"), and beside it
// the label `lb_erro_referencia`.
//
// Enter reads the line with the reference parser (Portuguese and English book names): a
// reference to a verse that the translation has goes to its page (Tfr_aberta::irParaVersiculo,
// move 8 with the page-turn sound) and marks it in the colour of the index pickers — every
// verse of a range on the page, the first verse of a whole chapter — then hides the box and
// gives the keyboard back to the book. Anything else leaves the book where it is and shows,
// beside the box, the language's text for it: an unknown reference ("referenciaDesconhecida"),
// a chapter or a verse the book does not have ("capituloInexistente", "versiculoInexistente",
// followed by the reference as the book would name it). Esc hides the box. The line completes
// the book names of the interface language as the reader types them.
//
// The controls are children of the reading view and owned by it. User-interface thread only.
#ifndef VELARIM_READING_CAIXA_DE_REFERENCIA_H_
#define VELARIM_READING_CAIXA_DE_REFERENCIA_H_

#include <QObject>
#include <QSize>
#include <QString>

class QCompleter;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace velarim {

class Tfr_aberta;

class CaixaDeReferencia : public QObject {
 public:
  explicit CaixaDeReferencia(Tfr_aberta& vista);

  // Places the button on the bottom row, at the middle of the window, and the box on the same
  // row, over the right page, right of the button.
  void posicionar(QSize janela);

  // Shows the box with its text selected and the keyboard in it (Ctrl+L, the button).
  void mostrar();
  // Hides the box; the keyboard goes back to the book.
  void ocultar();
  bool visivel() const;

  // Reads the reference and goes there; false, with the message beside the box, when the
  // text names no verse of the translation.
  bool irPara(const QString& texto);

  // Fills the completion with the book names the parser takes, from the interface language's
  // book list (the view's translation knows them).
  void atualizarLivros();

  QPushButton* bt_referencia;

 private:
  void mostrarErro(const char* slot, const char* padrao, const QString& referencia = {});

  Tfr_aberta& vista_;
  QWidget* caixa_referencia_;
  QLineEdit* ed_referencia_;
  QLabel* lb_erro_referencia_;
  QCompleter* completar_;
};

}  // namespace velarim

#endif  // VELARIM_READING_CAIXA_DE_REFERENCIA_H_
