// The reading view's buttons: along the bottom edge the previous-page arrow `bot_seta_esquerda`
// ("<"), the book arrows `bt_livro_a_esquerda` ("v") and `bt_livro_a_direita` ("^"), the index
// button `bt_ir_para_o_indice` ("I") and the next-page arrow `bot_seta_direita` (">"); at the
// top right the window buttons `bt_minimizar` ("-") and `bt_fechar` ("X"). The book arrows are
// shown on Bible pages only.
//
// The buttons are children of the reading view and owned by it; their clicks run the view's
// actions of the same names. User-interface thread only.
#ifndef VELARIM_READING_BOTOES_DA_ABERTA_H_
#define VELARIM_READING_BOTOES_DA_ABERTA_H_

#include <QObject>
#include <QSize>
#include <QString>

class QPushButton;
class QWidget;

namespace velarim {

class Tfr_aberta;
struct PaginaExibida;

class BotoesDaAberta : public QObject {
 public:
  static constexpr int kAltura = 22;         // the bottom row's height
  static constexpr int kMargemInferior = 5;  // the bottom row above the bottom edge
  static constexpr int kMargemDaSeta = 12;   // the next-page arrow from the right edge

  // Creates the buttons on the view and attaches them to it.
  explicit BotoesDaAberta(Tfr_aberta& vista);

  // A button in the reading view's style, named `nome`, with no keyboard focus.
  static QPushButton* criarBotao(QWidget* pai, const char* nome, const QString& legenda);

  // Places the buttons for a window of that size: the window buttons 20 and 45 pixels from
  // the right edge, the bottom row kMargemInferior pixels above the bottom edge, the next-page
  // arrow kMargemDaSeta pixels from the right edge.
  void posicionar(QSize janela);

  // The book arrows follow the page: shown on Bible pages, hidden elsewhere.
  void paginaExibida(const PaginaExibida& pagina);

  QPushButton* bot_seta_esquerda;
  QPushButton* bt_livro_a_esquerda;
  QPushButton* bt_ir_para_o_indice;
  QPushButton* bot_seta_direita;
  QPushButton* bt_livro_a_direita;
  QPushButton* bt_fechar;
  QPushButton* bt_minimizar;
};

}  // namespace velarim

#endif  // VELARIM_READING_BOTOES_DA_ABERTA_H_
