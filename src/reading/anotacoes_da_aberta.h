// AnotacoesDaAberta: the page annotations of the reading view.
//
// On a Bible page each column shows, at its top right, the pencil (`bt_lapis_esq`,
// `bt_lapis_dir`) when it has no annotation and the paper clip (`bt_clip_esq`, `bt_clip_dir`)
// when its file exists in dados/notas/; on any other spread all four are hidden. The pencil,
// the clip and the annotate entry of the column's menu (`MenuItem6` of `popup_col1`,
// `Anotar2` of `popup_col2`, Ctrl+A) open that column's annotation (abrirAnotacao).
//
// The annotation window is the program's (definirJanela) or, without one, the feature's own,
// made on first use. The controls are children of the reading view and owned by it.
// User-interface thread only.
#ifndef VELARIM_READING_ANOTACOES_DA_ABERTA_H_
#define VELARIM_READING_ANOTACOES_DA_ABERTA_H_

#include <QObject>
#include <memory>
#include <string_view>

#include "reading/anotacoes.h"

class QLabel;
class QPushButton;

namespace velarim {

class Tfr_aberta;
class Tfr_anotacoes;
struct PaginaExibida;

class AnotacoesDaAberta : public QObject {
 public:
  explicit AnotacoesDaAberta(Tfr_aberta& vista);
  ~AnotacoesDaAberta() override;

  // The annotation window to use (not owned; it must outlive the view).
  void definirJanela(Tfr_anotacoes* janela) { janela_ = janela; }
  Tfr_anotacoes& janela();

  // Opens the annotation of one column of the spread shown ("esq" or "dir") in the annotation
  // window, modally, and returns when it has closed; that side then shows the clip when the
  // file exists, else the pencil. The annotation is read first (a progress dialog over the view
  // past half a second); when the read is cancelled or refused the window does not open.
  // Nothing on a spread other than a Bible page.
  void abrirAnotacao(std::string_view lado);

  // Pencils and clips for the spread shown.
  void atualizar();
  void paginaExibida(const PaginaExibida& pagina);

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void posicionar();

  Tfr_aberta& vista_;
  Anotacoes anotacoes_;
  Tfr_anotacoes* janela_ = nullptr;
  std::unique_ptr<Tfr_anotacoes> janelaPropria_;
  QPushButton* bt_lapis_[2];
  QLabel* bt_clip_[2];
};

}  // namespace velarim

#endif  // VELARIM_READING_ANOTACOES_DA_ABERTA_H_
