// Tfr_anotacoes: the annotation window, a rich-text editor for the annotation of one column
// of one page, driven by its floating command window (Tfr_sub_menu_do_bloco_de_notas).
//
// preparar gives it the page, the side and the title; carregarAnotacao loads the annotation
// file when it exists (Rich Text Format or plain text), read on a worker thread with a progress
// dialog and Cancel past half a second (LeituraDeAnotacao). Opening the window (show or exec)
// reads the background colour from cfgnotas.bbl, loads the annotation when that was not done
// since preparar, starts the 10 ms timer `timer_sub_menu`, shows the floating window with no
// pending command and, when the text is blank, adds the date line ("Data: " + the short date +
// " - Hora:" + the long time). At each tick the pending command is taken and carried out.
// Closing the window stops the timer and closes the floating window; nothing of an unsaved
// edit survives it.
//
// Saving writes the editor as Rich Text Format through the store (Anotacoes), atomically. A
// save that fails keeps the previous file whole, tells the user in one message of the message
// dialog (the file and the reason) and leaves the window open with the text. A file that
// exists but cannot be read, or is larger than Anotacoes::kLimiteDoArquivo, is never offered
// for editing nor written over: the window tells so (the file and the reason or the size) and
// does not open.
//
// Printing goes through the print dialog, with the document title "Anotação Bíblica": from
// the floating window's bt_imprimir the window then closes without saving (it stays open when
// the dialog is cancelled or the job fails); from the editor's context menu it stays open.
//
// The window owns its controls and the floating window; the message dialog is the program's
// (definirDialogo) or its own. User-interface thread only.
#ifndef VELARIM_READING_FR_ANOTACOES_H_
#define VELARIM_READING_FR_ANOTACOES_H_

#include <QDialog>
#include <QString>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "language/aplicador_linguagem.h"
#include "reading/anotacoes.h"
#include "reading/avisos_das_anotacoes.h"
#include "reading/leitura_de_anotacao.h"

class QLabel;
class QMenu;
class QTextEdit;
class QTimer;

namespace velarim {

class TDialog001;
class TLinguagemInterface;
class Tfr_sub_menu_do_bloco_de_notas;
struct LayoutDeLinguagem;

class Tfr_anotacoes : public QDialog {
  Q_OBJECT

 public:
  // The tick of the timer that takes the floating window's commands.
  static constexpr int kIntervaloDoTimer = 10;

  explicit Tfr_anotacoes(const std::filesystem::path& home, QWidget* parent = nullptr);
  ~Tfr_anotacoes() override;

  void definirDialogo(TDialog001* dialogo) { dialogo_ = dialogo; }
  TDialog001& dialogo();

  // Prints the editor after the print dialog (its parent `pai`); true when it printed.
  bool imprimir(QWidget* pai);

  // linguagem_bloco_de_notas.bbl, applied to this window and the floating window.
  static std::span<const LayoutDeLinguagem* const> arquivosDeLinguagem();
  ResultadoAplicacao aplicarLinguagem(const TLinguagemInterface& linguagem);

  // The annotation to edit: the book shown (livroAtual), the page (paginaAtual), the side
  // ("esq" or "dir") and the book's name for the title "Anotação - <nome> Página <pagina>
  // (Coluna Esquerda)." or "(Coluna Direita).". Empties the editor.
  void preparar(int livro, int pagina, std::string_view lado, const QString& nomeDoLivro);

  // Loads the annotation of the page and side given to preparar into the editor, in place of
  // what it held; the progress dialog belongs to `pai`. True when the editor holds it (empty
  // when there is no file). False, with the editor empty, when the user cancelled the read or
  // the file is too large or cannot be read (the user was told, once).
  bool carregarAnotacao(QWidget* pai);
  // How the annotation is read (the wait before the progress dialog).
  void definirOpcoesDeLeitura(OpcoesDeLeitura opcoes) { opcoesDeLeitura_ = std::move(opcoes); }

  int livroAtual() const { return livroAtual_; }
  int paginaAtual() const { return paginaAtual_; }
  const std::string& lado() const { return lado_; }
  std::filesystem::path arquivo() const;

  QTextEdit* editor() const { return bloco_de_notas_; }
  Tfr_sub_menu_do_bloco_de_notas* subMenu() const { return subMenu_; }
  uint32_t corDeFundo() const { return corDeFundo_; }

  // Carries out one command of the floating window (its codes).
  void executarComando(int comando);

  // The line the date-and-time command appends.
  static QString linhaDeData();

 protected:
  void showEvent(QShowEvent* evento) override;
  void hideEvent(QHideEvent* evento) override;

 private:
  void aoAbrir();
  void iniciarEdicao();
  void aoFechar();
  void tick();
  void aplicarCorDeFundo(uint32_t cor);
  void acrescentarLinhaDeData();
  bool gravar();
  void excluir();
  void mudarCorDeFundo(uint32_t cor);

  std::filesystem::path home_;
  Anotacoes anotacoes_;
  AvisosDasAnotacoes avisos_;
  OpcoesDeLeitura opcoesDeLeitura_;
  bool carregada_ = false;  // the editor holds the annotation of preparar's page and side
  int livroAtual_ = 0;
  int paginaAtual_ = 0;
  std::string lado_ = "esq";
  uint32_t corDeFundo_ = Anotacoes::kCorDeFundoPadrao;
  // A colour chosen while cfgnotas.bbl could not be written: kept until the program ends.
  std::optional<uint32_t> corNaoGravada_;
  bool aberta_ = false;

  TDialog001* dialogo_ = nullptr;
  std::unique_ptr<TDialog001> dialogoProprio_;
  Tfr_sub_menu_do_bloco_de_notas* subMenu_;  // a tool window owned by this one
  QLabel* label_titulo_;
  QTextEdit* bloco_de_notas_;
  QMenu* pop_anotacoes_;
  QTimer* timer_sub_menu_;
};

}  // namespace velarim

#endif  // VELARIM_READING_FR_ANOTACOES_H_
