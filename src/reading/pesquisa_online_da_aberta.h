// PesquisaOnlineDaAberta: the online search of a word picked in the page columns.
//
// `bt_clique_pesquisa_online` of the pens kit switches the word-picking tool mode on and back
// to the pointer. While it is on, both columns show the hand pointer and the floating label
// `bt_lb_pesquisa_hint` follows the pointer over them, naming the word under it ("Pesquisar
// por "<word>" On-Line", or "Escolha um termo para busca On-Line" over no word); releasing a
// mouse button over a column opens the online search for that word, and the mode stays on.
// Without an online search base the button is disabled.
//
// Owned by the pens kit. User-interface thread only.
#ifndef VELARIM_READING_PESQUISA_ONLINE_DA_ABERTA_H_
#define VELARIM_READING_PESQUISA_ONLINE_DA_ABERTA_H_

#include <QObject>
#include <QString>

class QPoint;
class QPushButton;

namespace velarim {

class KitMarcaTextos;
class Tfr_aberta;

class PesquisaOnlineDaAberta : public QObject {
 public:
  PesquisaOnlineDaAberta(Tfr_aberta& vista, KitMarcaTextos& kit, QPushButton* botao);

  // The online search base (empty: no online search, the button disabled).
  void definirBase(const QString& base);
  const QString& base() const { return base_; }

  void bt_clique_pesquisa_onlineClick();
  // The kit's tool mode changed; the label goes away with the mode.
  void modoMudou(int modo);

  // The word under the pointer at its last move over a column.
  const QString& palavraEscolhida() const { return palavra_; }
  QPushButton* rotulo() const { return bt_lb_pesquisa_hint_; }

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  bool ativo() const;
  // Moves the label to the pointer (global position) and names the word under it in column i.
  void acompanhar(int coluna, const QPoint& global, const QPoint& local);
  void moverRotulo(const QPoint& global);

  Tfr_aberta& vista_;
  KitMarcaTextos& kit_;
  QPushButton* botao_;
  QPushButton* bt_lb_pesquisa_hint_;
  const QObject* viewports_[2] = {nullptr, nullptr};  // compared only
  QString base_;
  QString palavra_;
};

}  // namespace velarim

#endif  // VELARIM_READING_PESQUISA_ONLINE_DA_ABERTA_H_
