// Tfr_porta_versiculos: the verse holder, the reader's own collection of verses, each with a
// free comment, kept in dados/portavers.bbl (arquivo_porta_versiculos.h).
//
// The upper half shows one stored verse in `view` (a double quote, the verse text, a double
// quote; then "(" book chapter:verse ")") with the buttons to step through the collection
// (`bt_aleatorio`, `bt_anterior`, `bt_proximo`), copy, search online, close, the show-at-start-up
// check box and the period of the periodic verse (`cb_periodicidade`). `bt_click` opens and closes
// the lower half: the comment (`memo_comentario`, `bt_gravar_comentario`, `bt_clear`), the list
// of stored verses (`lista_porta_versiculos`, `bt_delete`) and the entry of a new verse
// (`bt_incluir`, `cb_livro`, `ed_cap`, `ed_vers`, `bt_gravar_versiculo`).
// `bt_imprimir_versiculo` prints the shown verse and `bt_imprimir_lista` (after a question,
// through request 6) the whole collection. Texts come from linguagem_porta_versiculos.bbl.
//
// Stepping, showing the selected entry and storing the typed verse only post a request in
// pedidoPortaVersiculos; the desktop serves it through lerAleatorio, lerAnterior, lerProximo,
// lerSelecionado and guardarVersiculoDigitado. The desktop also opens the holder (abrir), runs
// the start-up rule (inicializar) and brings the periodic verse forward, using the period and
// the due moment kept here and the busy flag it sets while one of its file dialogs is open.
//
// Created once at start-up and owned by the program's start-up; shown modally without a nested
// event loop. Shares the program's translation (may be null: texts are then empty) and uses the
// program's message dialog (not owned; may be null: questions answer no, messages are not
// shown). User-interface thread only.
#ifndef VELARIM_STUDY_FR_PORTA_VERSICULOS_H_
#define VELARIM_STUDY_FR_PORTA_VERSICULOS_H_

#include <QDateTime>
#include <QDialog>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "language/aplicador_linguagem.h"
#include "study/arquivo_porta_versiculos.h"
#include "windows/pedidos.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace velarim {

class Biblia;
class TDialog001;
class TLinguagemInterface;
struct LayoutDeLinguagem;

class Tfr_porta_versiculos : public QDialog {
  Q_OBJECT

 public:
  // The window's height with the lower half closed, and what opening it adds.
  static constexpr int kAlturaFechada = 291;
  static constexpr int kAlturaDaMetadeDeBaixo = 195;
  // The characters of a comment (Windows-1252 bytes, a line break counting two).
  static constexpr int kMaximoDoComentario =
      static_cast<int>(ArquivoPortaVersiculos::kMaximoDoComentario);

  // The holder of the home `home` (the directory that holds dados/).
  explicit Tfr_porta_versiculos(std::filesystem::path home, QWidget* parent = nullptr);

  void definirBiblia(std::shared_ptr<const Biblia> biblia) { biblia_ = std::move(biblia); }
  void definirDialogo(TDialog001* dialogo) { dialogo_ = dialogo; }
  // The online-search base address; `bt_pesquisar_online` is enabled only when it is not empty.
  void definirEnderecoDeBusca(const QString& base);

  static std::span<const LayoutDeLinguagem* const> arquivosDeLinguagem();
  ResultadoAplicacao aplicarLinguagem(const TLinguagemInterface& linguagem);

  // The holder's requests to the desktop.
  Pedido<PedidoPortaVersiculos> pedidoPortaVersiculos;

  // Rebuilds the list from the file: one entry per record in use, "<book> <chapter>:<verse>",
  // 88 spaces and the record's position; no entry is selected.
  void preencherLista();
  // Select an entry as the requests 1 to 4 say and show its record; with an empty collection
  // each shows a random verse near the start of a random book, with an empty comment.
  void lerAleatorio();
  void lerAnterior();
  void lerProximo();
  void lerSelecionado();
  // Fills `view` and `memo_comentario` with the verse and the comment (Windows-1252).
  void mostrarRegistro(int livro, int capitulo, int versiculo, const std::string& comentario);

  // What storing a typed verse came to.
  enum class Guardado {
    kGuardado,        // stored: the list is rebuilt and the entry controls closed
    kNaoExiste,       // the chapter or verse does not exist in the translation
    kFalhaDoArquivo,  // portavers.bbl could not be read or written (problemaDoArquivo says why)
  };

  // Request 5: stores the verse typed in the entry controls with the comment of
  // `memo_comentario`.
  Guardado guardarVersiculoDigitado();
  // The file and the system's reason of the last kFalhaDoArquivo (it is not passed to the
  // process's reporter: the caller tells the user).
  const FileProblem& problemaDoArquivo() const { return problemaDoArquivo_; }

  // After portavers.bbl was replaced on disk (a restored backup): the list is rebuilt from the
  // file when the window is shown, and the shown entry closed.
  void recarregar();

  // Opening from the desktop: the list rebuilt, a random stored verse shown, the window shown
  // modally.
  void abrir();
  // The start-up rule: the period restored from periodico.bbl (which is written only when the
  // chosen period differs from what it holds), the collection file created when missing,
  // and the check box set from the header's flag; returns whether the holder is to be opened.
  bool inicializar();

  // Request 7 of the verse box: the holder shown (opened when hidden) with its entry panel
  // open, the verse typed in and `bt_gravar_versiculo` pressed. The verse is stored without a
  // comment.
  void guardarVersiculoDaCaixa(int livro, int capitulo, int versiculo);

  // The periodic verse: the period entry (0 off .. 7), its length, and the moment it is due.
  int periodo() const { return periodo_; }
  int segundosDoPeriodo() const { return ArquivoPortaVersiculos::segundosDoPeriodo(periodo_); }
  void definirPeriodo(int entrada);  // what choosing an entry of `cb_periodicidade` does
  const QDateTime& momentoDoVersiculo() const { return momentoDoVersiculo_; }
  void definirMomentoDoVersiculo(const QDateTime& momento) { momentoDoVersiculo_ = momento; }
  // Set by the desktop while one of its file or picture dialogs is open.
  bool ocupado() const { return ocupado_; }
  void definirOcupado(bool ocupado) { ocupado_ = ocupado; }

  // The list entries' texts, and the position of the selected entry (nothing when none).
  QStringList entradas() const;
  std::optional<int> posicaoSelecionada() const;
  // The text of `view`.
  QString texto() const;
  // The address the online search opens for the shown verse; empty when there is none.
  QString enderecoDaPesquisa() const;

  ArquivoPortaVersiculos& arquivo() { return arquivo_; }

  // The controls' handlers, for the controls and for callers that act as them.
  void bt_clickClick();
  void bt_incluirClick();
  void bt_gravar_versiculoClick();
  void bt_gravar_comentarioClick();
  void bt_clearClick();
  void bt_deleteClick();
  void bt_copiarClick();
  void bt_pesquisar_onlineClick();
  // Prints the shown verse with the window caption as the document title.
  bool bt_imprimir_versiculoClick();
  // With at least one entry, asks whether to print the list and on yes posts request 6.
  void bt_imprimir_listaClick();
  // Request 6: prints one line per stored verse, in file order ("<book> <chapter>:<verse>
  // <text>"), titled "QORVI PRINT JOB".
  bool imprimirLista();

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;
  void showEvent(QShowEvent* evento) override;

 private:
  QPushButton* botao(const char* nome, const QString& legenda, QRect lugar);
  void pedir(PedidoPortaVersiculos pedido);
  // Shows the record of the entry at list row `linha` and selects it.
  void mostrarEntrada(int linha);
  void mostrarVersiculoAoAcaso();
  // The entry controls in their closed state (`bt_incluir` enabled, the others disabled).
  void fecharEntrada();
  void habilitarMetadeDeBaixo(bool sim);
  bool perguntar(const QString& pergunta);
  void mostrarErro(const QString& mensagem);
  void restaurarSelecaoDoPeriodo();

  std::filesystem::path home_;
  std::filesystem::path caminhoDoPeriodo_;
  ArquivoPortaVersiculos arquivo_;
  std::shared_ptr<const Biblia> biblia_;
  TDialog001* dialogo_ = nullptr;
  QString enderecoDeBusca_;
  int periodo_ = 0;
  QDateTime momentoDoVersiculo_;
  bool ocupado_ = false;
  FileProblem problemaDoArquivo_;
  bool aberta_ = false;  // the lower half is open
  // The comment request 5 stores instead of `memo_comentario`'s text.
  std::optional<std::string> comentarioDoNovo_;
  // The hint `bt_click` does not show now (swapped at each click).
  QString outraDicaDoClick_;

  QPlainTextEdit* view_;
  QPushButton* bt_aleatorio_;
  QPushButton* bt_anterior_;
  QPushButton* bt_proximo_;
  QPushButton* bt_copiar_;
  QPushButton* bt_imprimir_versiculo_;
  QPushButton* bt_pesquisar_online_;
  QPushButton* bt_fechar_;
  QCheckBox* check_exibir_na_inicializacao_;
  QComboBox* cb_periodicidade_;
  QPushButton* bt_click_;
  QPushButton* bt_imprimir_lista_;
  QLabel* label_comentario_;
  QLabel* label_conteudo_;
  QPlainTextEdit* memo_comentario_;
  QPushButton* bt_gravar_comentario_;
  QPushButton* bt_clear_;
  QListWidget* lista_porta_versiculos_;
  QPushButton* bt_delete_;
  QComboBox* cb_livro_;
  QLineEdit* ed_cap_;
  QLineEdit* ed_vers_;
  QPushButton* bt_incluir_;
  QPushButton* bt_gravar_versiculo_;
};

}  // namespace velarim

#endif  // VELARIM_STUDY_FR_PORTA_VERSICULOS_H_
