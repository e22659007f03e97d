// MarcadoresDaAberta: the two bookmarks of the reading view and the stopping point of each.
//
// `bt_marcador` (red "M") and `bt_marcador2` (green "M") set bookmark 1 or 2 on the spread
// shown; they sit on the bottom row and are shown on Bible pages. A bookmark whose spread is
// shown hangs its ribbon (`img_marcador`, `img_marcador2`) from the top of the pages, with
// `bt_desativar_marcador` ("d") under it, which removes it after the message dialog's
// question; a bookmark set elsewhere shows its tab (`img_mini_marcador`,
// `img_mini_marcador2`) at the top edge, and a click on the tab goes to its spread (move codes
// 5 and 6 of exibirPagina). While bookmark 2's ribbon is shown the page columns are narrowed
// to make room for it.
//
// On a Bible page with a ribbon, the panel `panel_marcador_voceparou` ("VOCÊ PAROU EM") lists
// the references of the spread's verses in `cb_voceparou_refs`, selects the one the bookmark
// stopped at and colours that verse; choosing another colours it instead, and `bt_voceparou_ok`
// stores it and folds the panel into the "op" button `bt_voceparou_onde_parei`, which opens
// it again. The panel belongs to bookmark 1 when its ribbon is shown, else to bookmark 2.
//
// The bookmarks live in dados/marcador.bbl and dados/marcador2.bbl (reading/marcador.h); they
// are read when the feature is made, each time the reading view is shown and before going to
// one, and written on every change. A file that cannot be written keeps the bookmark in memory
// (the problem is reported).
//
// The controls are children of the reading view and owned by it. User-interface thread only.
#ifndef VELARIM_READING_MARCADORES_DA_ABERTA_H_
#define VELARIM_READING_MARCADORES_DA_ABERTA_H_

#include <QObject>
#include <QSize>
#include <QString>
#include <cstdint>
#include <string>

#include "reading/marcador.h"
#include "util/paths.h"

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

namespace velarim {

class KitMarcaTextos;
class Tfr_aberta;
struct PaginaExibida;

class MarcadoresDaAberta : public QObject {
 public:
  // The colour of the stopped-at verse (red 104, green 194, blue 0).
  static constexpr uint32_t kCorDaParada = 49768;

  // The bookmarks of the view's home, attached to the view; `kit` holds the painting flag that
  // keeps the stopping point's colouring from being recorded as a mark.
  MarcadoresDaAberta(Tfr_aberta& vista, KitMarcaTextos& kit);

  // Bookmark i (0 or 1) as it is in memory.
  const st_marcador& marcador(int i) const { return marcadores_[i == 0 ? 0 : 1]; }

  // Reads bookmark file i into bookmark i.
  void carregarMarcador(int i);

  // Sets bookmark i to the spread state and page with the stopped-at reference and writes its
  // file; a state and page both -1 clear it (the other fields stay).
  void gravarMarcador(int i, int estado, int pagina, const std::string& referencia);

  // Places the ribbons, tabs, the removal button and the stopping-point panel for the spread
  // shown, and narrows the columns while bookmark 2's ribbon is shown.
  void atualizarMarcadores();

  // Places the bottom-row buttons for a window of that size.
  void posicionar(QSize janela);

  void bt_marcadorClick(int i);
  void img_mini_marcadorClick(int i);
  void bt_desativar_marcadorClick();
  void bt_voceparou_okClick();
  void bt_voceparou_onde_pareiClick();

  void paginaExibida(const PaginaExibida& pagina);

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  bool fitaVisivel(int i) const;
  void estreitarColunas();
  void preencherParadas();
  void mostrarParada();
  int donoDoPainel() const;
  QLabel* imagem(const char* nome);

  Tfr_aberta& vista_;
  KitMarcaTextos& kit_;
  Paths paths_;
  st_marcador marcadores_[2];
  bool naPagina_[2] = {false, false};  // bookmark i belongs to the spread shown

  QPushButton* bt_marcador_[2];
  QLabel* img_marcador_[2];
  QLabel* img_mini_marcador_[2];
  QPushButton* bt_desativar_marcador_;
  QFrame* panel_marcador_voceparou_;
  QLabel* lb_panel_marcador_voceparou_titulo_;
  QComboBox* cb_voceparou_refs_;
  QPushButton* bt_voceparou_ok_;
  QPushButton* bt_voceparou_onde_parei_;
};

}  // namespace velarim

#endif  // VELARIM_READING_MARCADORES_DA_ABERTA_H_
