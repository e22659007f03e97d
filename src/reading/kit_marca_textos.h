// KitMarcaTextos: the highlighting pens of the reading view and the mark list they fill.
//
// The kit `kit_marca_textos` sits on the bottom row below the left page: the eraser
// `borracha`, the pens `lapis_vermelho`, `lapis_verde` and `lapis_azul`, the pointer
// `ponteiro`, `bt_del_marcas_esq` ("<< del") and `bt_del_marcas_dir` ("del >>"), which delete
// the marks of one column of the spread, and `bt_clique_pesquisa_online`, the online search of
// a word picked in the columns (PesquisaOnlineDaAberta). It is shown on Bible pages only.
//
// In pen and eraser mode every change of a non-empty selection in a column records one mark
// (the page, the side, the selection's start and length in the layout's unit, the colour
// letter) and paints the selection in the pen's colour (the eraser: the reading font's
// colour). A selection made by the mouse is recorded at each change and written to the store
// once, when the button is released, with every record of the drag; a selection made by the
// keyboard is written at once. After each display that formatted a page the stored marks are
// painted over it: the left column always, the right column except on the testament title
// pages. Every page change selects the pointer tool, as does opening a column's menu.
//
// The store is sublinhados.bbl of the current translation (Sublinhados), loaded when the kit
// is created and again for each new translation, and read again before a display paints it
// when the file changed on disk (a restored backup); a write never replaces such a file
// without reading it first. A store that cannot be written keeps the
// marks in memory; the file problem is reported once (util/user_file.h) and the next
// successful write saves them all.
//
// The controls are children of the reading view and owned by it. User-interface thread only.
#ifndef VELARIM_READING_KIT_MARCA_TEXTOS_H_
#define VELARIM_READING_KIT_MARCA_TEXTOS_H_

#include <QCursor>
#include <QObject>
#include <QSize>
#include <cstdint>
#include <filesystem>

#include "reading/sublinhados.h"

class QPushButton;
class QTextEdit;
class QWidget;

namespace velarim {

class PesquisaOnlineDaAberta;
class Tfr_aberta;
struct PaginaExibida;

class KitMarcaTextos : public QObject {
 public:
  // The tool modes (modoFerramenta).
  static constexpr int kPonteiro = -1;
  static constexpr int kPesquisaOnline = 100;
  static constexpr int kCaneta = 200;
  static constexpr int kBorracha = 300;

  // The pens' colours (0x00BBGGRR).
  static constexpr uint32_t kVermelho = 0x0000FF;
  static constexpr uint32_t kVerde = 0x008000;
  static constexpr uint32_t kAzul = 0xFF0000;

  // The kit on the view, attached to it, with the store `arquivo` loaded.
  KitMarcaTextos(Tfr_aberta& vista, std::filesystem::path arquivo);

  // Loads the store of another translation (the marks shown are painted on the next display).
  void definirArquivo(std::filesystem::path arquivo);

  // Places the kit on the bottom row of a window of that size, to the right of the zoom kit.
  void posicionar(QSize janela);

  int modoFerramenta() const { return modoFerramenta_; }
  uint32_t corDaCaneta() const { return corDaCaneta_; }
  const Sublinhados& sublinhados() const { return sublinhados_; }

  // The tools.
  void borrachaClick();
  void lapis_vermelhoClick() { selecionarCaneta(kVermelho); }
  void lapis_verdeClick() { selecionarCaneta(kVerde); }
  void lapis_azulClick() { selecionarCaneta(kAzul); }
  void ponteiroClick();
  // The word-picking mode of the online search.
  void pesquisaOnlineClick() { definirModo(kPesquisaOnline); }
  PesquisaOnlineDaAberta& pesquisaOnline() { return *pesquisaOnline_; }

  // Paints the stored marks of one column of the spread shown (lado 'e' left, 'd' right).
  void aplicarMarcas(QTextEdit* coluna, char lado);

  // Records and paints the current selection of the column, when it has one.
  void gravarMarca(QTextEdit* coluna, char lado);

  // Deletes every mark of one side of the spread ("esquerda" or "direita") after the question
  // of the message dialog, and shows the spread again. Selects the pointer first; asks nothing
  // when the side has no marks.
  void apagarMarcas(const char* lado);

  // While set, the program's own selections are not recorded (the stopping point is being
  // coloured).
  void definirPintandoParada(bool pintando) { pintandoParada_ = pintando; }

  void paginaExibida(const PaginaExibida& pagina);

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  QPushButton* criarFerramenta(const char* nome, const QString& legenda);
  void selecionarCaneta(uint32_t cor);
  void definirModo(int modo);
  void selecaoMudou(int coluna);
  void terminarArrasto(int coluna);
  void limparSelecao(QTextEdit* coluna);
  void pintar(QTextEdit* coluna, int inicio, int fim, uint32_t cor);
  uint32_t corDaLetra(char letra) const;

  Tfr_aberta& vista_;
  Sublinhados sublinhados_;
  int modoFerramenta_ = kPonteiro;
  uint32_t corDaCaneta_ = 0;
  bool pintando_ = false;        // a mark is being painted
  bool pintandoParada_ = false;  // the stopping point is being coloured
  bool arrastando_[2] = {false, false};
  const QObject* viewports_[2] = {nullptr, nullptr};  // the columns' viewports, compared only
  bool pendente_ = false;                             // records of a drag not written yet
  QCursor cursorMarcaTexto_;
  QCursor cursorBorracha_;

  QWidget* kit_marca_textos_;
  QPushButton* borracha_;
  QPushButton* lapis_vermelho_;
  QPushButton* lapis_verde_;
  QPushButton* lapis_azul_;
  QPushButton* ponteiro_;
  QPushButton* bt_del_marcas_esq_;
  QPushButton* bt_del_marcas_dir_;
  QPushButton* bt_clique_pesquisa_online_;
  PesquisaOnlineDaAberta* pesquisaOnline_ = nullptr;
};

}  // namespace velarim

#endif  // VELARIM_READING_KIT_MARCA_TEXTOS_H_
