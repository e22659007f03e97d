// KitZoomFonte: the reading view's zoom kit `kit_zoom_fonte`, with `bt_zoom_fonte_menos`
// ("f-"), the size label `lb_zoom_fonte` and `bt_zoom_fonte_mais` ("f+").
//
// "f-" and "f+" change the size of all the text of both columns by one point, within 5..20
// ("f-" does nothing below 6, "f+" nothing from 20 on); the new size is shown in the label and
// becomes the reading font's size, which is saved to its file. The kit follows the page: it is
// shown on Bible pages only, shows the reading font's size when a page was formatted, and
// gives both columns the size it shows when either differs.
//
// The controls are children of the reading view and owned by it; the reading font belongs to
// the view and must outlive the kit. User-interface thread only.
#ifndef VELARIM_READING_KIT_ZOOM_FONTE_H_
#define VELARIM_READING_KIT_ZOOM_FONTE_H_

#include <QObject>
#include <QSize>
#include <filesystem>

class QLabel;
class QPushButton;
class QTextEdit;
class QWidget;

namespace velarim {

class Tfr_aberta;
struct FonteTexto;
struct PaginaExibida;

class KitZoomFonte : public QObject {
 public:
  static constexpr int kMenorTamanho = 6;   // "f-" does nothing below this size
  static constexpr int kMaiorTamanho = 20;  // "f+" does nothing from this size on

  // The kit on the view, attached to it: it zooms the view's columns and the reading font
  // `fonte`, which it saves to `arquivoDaFonte`.
  KitZoomFonte(Tfr_aberta& vista, FonteTexto& fonte, std::filesystem::path arquivoDaFonte);

  // Places the kit on the bottom row of a window of that size, centred on its left half.
  void posicionar(QSize janela);

  // One step of the zoom: -1 for "f-", +1 for "f+".
  void zoom(int passo);
  void bt_zoom_fonte_menosClick() { zoom(-1); }
  void bt_zoom_fonte_maisClick() { zoom(+1); }

  void paginaExibida(const PaginaExibida& pagina);

 private:
  static int tamanhoDaColuna(const QTextEdit* coluna);
  void definirTamanhoDasColunas(int tamanho);

  FonteTexto& fonte_;
  std::filesystem::path arquivoDaFonte_;
  QTextEdit* colunas_[2];
  QWidget* kit_zoom_fonte_;
  QPushButton* bt_zoom_fonte_menos_;
  QLabel* lb_zoom_fonte_;
  QPushButton* bt_zoom_fonte_mais_;
};

}  // namespace velarim

#endif  // VELARIM_READING_KIT_ZOOM_FONTE_H_
