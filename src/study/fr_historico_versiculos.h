// Tfr_historico_versiculos: the reading history window.
//
// The reading view reports every Bible page it shows through registrarHistorico, which appends an
// entry to dados/ultimos_versiculos_acessados.bbl (arquivo_historico.h). The window lists the
// entries newest first in `grid_actions` (date and time, reference, verse text, how the page
// was reached), reopens the Bible at an entry, copies an entry's verse, clears the history and
// sets how many entries are kept (5 to 100 000). Pages are written to the file by a thread of
// the window's own, in the order they were recorded, several at a time when they come faster
// than the file is written, so that a page turn never waits for the disk. While the window is
// shown, a recorded page adds its row at the top and the rows the limit removed go from the
// bottom; a hidden window does no work and refills its grid when it is shown. `reloadTimer` refills
// a shown grid within a second of the reload flag being set; it runs only while the flag is set.
//
// Opening an entry only posts its verse in the request versiculoSelecionado and closes the
// window: the desktop takes the request and opens the verse in the reading view.
//
// The window is created once at start-up and shown modally by the desktop. It owns its
// controls; it shares the program's translation (book names and verse texts) and uses the
// program's message dialog (not owned); either may be absent (names then read "0", texts are
// empty, and messages are not shown). User-interface thread only.
#ifndef VELARIM_STUDY_FR_HISTORICO_VERSICULOS_H_
#define VELARIM_STUDY_FR_HISTORICO_VERSICULOS_H_

#include <QDialog>
#include <QString>
#include <QThreadPool>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "bible/chave_versiculo.h"
#include "language/aplicador_linguagem.h"
#include "study/arquivo_historico.h"
#include "windows/pedidos.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimer;

namespace velarim {

class Biblia;
class TDialog001;
class TLinguagemInterface;
struct LayoutDeLinguagem;

class Tfr_historico_versiculos : public QDialog {
  Q_OBJECT

 public:
  // The history of the home `home` (the directory that holds dados/).
  explicit Tfr_historico_versiculos(std::filesystem::path home, QWidget* parent = nullptr);
  // Waits for the pages not yet written.
  ~Tfr_historico_versiculos() override;

  // The translation whose book names and verse texts the grid shows (may be null); the grid
  // is refilled with it on the next refresh.
  void definirBiblia(std::shared_ptr<const Biblia> biblia);
  // The program's message dialog, for the questions and messages of this window.
  void definirDialogo(TDialog001* dialogo) { dialogo_ = dialogo; }

  // The language file the window takes (linguagem_historico_versiculos.bbl), and its apply:
  // the title, the grid's column titles and the names of the move codes; the grid is refilled
  // on the next refresh.
  static std::span<const LayoutDeLinguagem* const> arquivosDeLinguagem();
  ResultadoAplicacao aplicarLinguagem(const TLinguagemInterface& linguagem);

  // Appends an entry "date::time;livro;capitulo;versiculo;ferramenta;" (the texts as given,
  // decimal numbers) and removes the oldest beyond the limit
  // (dados/cfg/limite_historico_versiculos.var, 200 when it is missing or not a number). A
  // shown grid takes the change row by row; a hidden one is refilled when shown.
  // The entry is stamped now and written by the window's thread.
  void registrarHistorico(std::string_view livro, std::string_view capitulo,
                          std::string_view versiculo, std::string_view ferramenta);

  // Waits until every page recorded so far is written, and brings the grid up to date.
  void aguardarGravacao();

  // Refills the grid from the file now and clears the reload flag (what `reloadTimer` does
  // when the flag is set).
  void atualizar();

  // The verse chosen to be opened, a request the desktop serves.
  Pedido<std::optional<ChaveVersiculo>> versiculoSelecionado;

  // The reload flag: set at creation and whenever the grid no longer shows the file
  // (pedirRecarga); a shown window refreshes the grid on `reloadTimer`'s next tick, a hidden
  // one when it is shown.
  bool recarregar() const { return recarregar_; }
  void pedirRecarga();

  ArquivoHistorico& arquivo() { return arquivo_; }

  // The largest number of entries the limit field accepts.
  static constexpr int kMaximoDeLinhas = ArquivoHistorico::kLimiteMaximo;

  // The button handlers, for the controls and for callers that act as them.
  void bt_abrir_no_versiculoClick();
  void bt_copiarClick();
  void bt_limpar_historicoClick();
  void bt_ok_qtd_linhasClick();

 protected:
  void showEvent(QShowEvent* evento) override;

 private:
  void reloadTimerTimer();
  // The selected grid row that holds an entry; -1 when none is selected or its date is empty.
  int linhaSelecionadaComEntrada() const;
  QString nomeDoModo(const std::string& ferramenta) const;
  // Writes the pages waiting in pendentes_ (the window's thread).
  void gravarPendentes();
  // Brings the shown grid up to date with what one write did (user-interface thread).
  void aplicarRegistro(const ArquivoHistorico::Registro& registro);
  // Fills grid row `linha` with the entry (its verse kept in the row for opening it).
  void preencherLinha(int linha, const EntradaHistorico& entrada);
  // Grid rows that hold entries (not the empty row of an empty history).
  int linhasComEntradas() const;

  ArquivoHistorico arquivo_;
  std::shared_ptr<const Biblia> biblia_;
  TDialog001* dialogo_ = nullptr;

  // The file's line count at the last refresh (header included), and the version of the
  // history the grid shows.
  int linhasNaUltimaAtualizacao_ = 0;
  uint64_t versaoExibida_ = 0;

  // The pages recorded and not yet written, and whether the thread is on its way to write them.
  std::mutex mutexPendentes_;
  std::vector<NovaEntrada> pendentes_;
  bool gravando_ = false;
  QThreadPool gravador_;

  QTableWidget* grid_actions_;
  QPushButton* bt_abrir_no_versiculo_;
  QPushButton* bt_copiar_;
  QPushButton* bt_limpar_historico_;
  QGroupBox* gb_qtd_linhas_;
  QLineEdit* ed_qtd_linhas_;
  QPushButton* bt_ok_qtd_linhas_;
  QTimer* reloadTimer_;
  bool recarregar_ = false;
};

}  // namespace velarim

#endif  // VELARIM_STUDY_FR_HISTORICO_VERSICULOS_H_
