// The right side of the reading view's index page (front page 3): the index title, the Old
// Testament picker (`label_at`, `cb_livro_at`, `cb_cap_at`, ":", `cb_vers_at`, `bt_ok_do_at`),
// the New Testament picker (`label_nt`, `cb_livro_nt`, `cb_cap_nt`, ":", `cb_vers_nt`,
// `bt_ok_do_nt`) and the options list `cb_opcoes` with `label_opcoes`.
//
// The interface language fills the book pickers (the books of each testament) and gives the
// texts of the hints; changing a book refills its chapter picker with 1..chapters of the book,
// changing a chapter refills the verse picker with 1..verses of the chapter, and both rebuild
// the pickers' hints from the language's text slots "dicaCapitulo", "dicaVersiculo" and
// "dicaVersiculoLivro" of the reading view. The New Testament pickers' book index is the
// picker's index + the first New Testament book. The "ok" buttons are the reading view's to
// connect; Tab reaches them after the verse picker, and Enter in a picker presses its testament's
// "ok". The options list (the search, export, print and preference panels) is disabled here;
// the panels that it opens enable it.
//
// The controls are children of the reading view and owned by it; the translation (for the
// extent queries) is shared with the view. User-interface thread only.
#ifndef VELARIM_READING_INDICE_DIGITAL_H_
#define VELARIM_READING_INDICE_DIGITAL_H_

#include <QColor>
#include <QObject>
#include <QRect>
#include <memory>
#include <optional>

#include "bible/chave_versiculo.h"

class QComboBox;
class QLabel;
class QPushButton;
class QWidget;

namespace velarim {

class Biblia;

class IndiceDigital : public QObject {
 public:
  IndiceDigital(QWidget* janela, std::shared_ptr<const Biblia> biblia);

  // The translation whose extents the pickers offer: the chapter and verse pickers are filled
  // again from it for the books chosen.
  void definirBiblia(std::shared_ptr<const Biblia> biblia);

  // Shows or hides every control of the index page's right side. Shown, the options list
  // selects its first entry when none is selected.
  void mostrar();
  void ocultar();

  // Lines the controls up on the right column `coluna`. On a large screen the Old Testament
  // book picker is 1.3 times its design width and the pickers' fonts are 9 points.
  void posicionar(const QRect& coluna, bool telaGrande);

  // The verse chosen in a testament's pickers; nothing when a picker has nothing selected.
  std::optional<ChaveVersiculo> chaveEscolhida(bool novoTestamento) const;

  // Clears the choice of the options list.
  void redefinirOpcoes();

  QPushButton* botaoOk(bool novoTestamento) const;

  // The colour of the index page's labels (the reading font's colour).
  void definirCor(const QColor& cor);

 protected:
  // Enter in a closed picker of a testament, or on its "ok", presses that "ok".
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  struct Seletores {
    QLabel* rotulo;
    QComboBox* livro;
    QComboBox* capitulo;
    QLabel* doisPontos;
    QComboBox* versiculo;
    QPushButton* ok;
    int primeiroLivro;  // the first book of the testament
  };

  Seletores criarSeletores(const char* rotulo, const char* livro, const char* capitulo,
                           const char* doisPontos, const char* versiculo, const char* ok,
                           int primeiroLivro);
  void livroMudou(Seletores& s);     // cb_livro_atChange / cb_livro_ntChange
  void capituloMudou(Seletores& s);  // cb_cap_atChange / cb_cap_ntChange
  void atualizarDicaDoVersiculo(const Seletores& s);
  int posicionarSeletores(const Seletores& s, int x, int y, bool telaGrande);

  QWidget* janela_;
  std::shared_ptr<const Biblia> biblia_;
  QLabel* label_titulo_do_indice_;
  Seletores at_;
  Seletores nt_;
  QLabel* label_opcoes_;
  QComboBox* cb_opcoes_;
};

}  // namespace velarim

#endif  // VELARIM_READING_INDICE_DIGITAL_H_
