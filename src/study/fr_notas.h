// Tfr_notas: the notes browser, the desktop's view of every page annotation.
//
// A borderless, always-on-top window of 280 x 377 pixels whose whole surface is a picture
// (`Image1`, drawn by the program) by which it is dragged. `lista` holds one line per
// annotation file (Anotacoes::linhasDaLista), each ending with the file name; `re_view` shows
// one annotation (Rich Text Format or plain text), read-only except while editing. The user
// steps through the annotations (`bt_esq`, `bt_dir`, the arrow keys except while editing),
// goes back to the list (`bt_back_to_menu`), edits and saves one (`bt_edit`, `bt_gravar`),
// deletes one after the question of the message dialog (`bt_del`, the Delete key) and closes
// the window (`bt_fechar`).
//
// An annotation is read on a worker thread, with a progress dialog and Cancel past half a second
// (LeituraDeAnotacao); Cancel goes back to the list. An annotation that exists but cannot be
// read, or is larger than Anotacoes::kLimiteDoArquivo, is told once (the file and the reason or
// the size), shown empty and never saved over. Saving writes atomically; a save that fails
// keeps the previous file whole, tells the user once (the file and the reason) and stays in
// editing with the text. Deleting removes only that file.
//
// The desktop makes one for each use (mostrar) and frees it afterwards. User-interface thread
// only.
#ifndef VELARIM_STUDY_FR_NOTAS_H_
#define VELARIM_STUDY_FR_NOTAS_H_

#include <QDialog>
#include <QPoint>
#include <QString>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "language/aplicador_linguagem.h"
#include "reading/anotacoes.h"
#include "reading/avisos_das_anotacoes.h"
#include "reading/leitura_de_anotacao.h"

class QLabel;
class QListWidget;
class QPushButton;
class QTextEdit;

namespace velarim {

class BibliaTools;
class TDialog001;
class TLinguagemInterface;
struct LayoutDeLinguagem;

class Tfr_notas : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kLargura = 280;
  static constexpr int kAltura = 377;

  explicit Tfr_notas(const std::filesystem::path& home, QWidget* parent = nullptr);
  ~Tfr_notas() override;

  void definirDialogo(TDialog001* dialogo) { dialogo_ = dialogo; }
  TDialog001& dialogo();

  // linguagem_notas.bbl.
  static std::span<const LayoutDeLinguagem* const> arquivosDeLinguagem();
  ResultadoAplicacao aplicarLinguagem(const TLinguagemInterface& linguagem);

  // Fills `lista` with the annotations of the home (the books from `tools`, the side words
  // from the language applied); the number of entries.
  int preencherLista(const BibliaTools& tools);

  // The desktop's notes list: a window on the home in the language given, its list filled;
  // with no annotation the language's message, with 11 spaces before and after it, as an
  // information message, otherwise the window modally. Throws std::runtime_error (the
  // language file's message) when linguagem_notas.bbl cannot be applied.
  static void mostrar(const std::filesystem::path& home, const BibliaTools& tools,
                      const TLinguagemInterface& linguagem, TDialog001* dialogo,
                      QWidget* parent = nullptr);

  // The file name of the selected entry.
  const std::string& arquivoSelecionado() const { return arquivo_; }
  bool editando() const;

  // How annotations are read (the wait before the progress dialog).
  void definirOpcoesDeLeitura(OpcoesDeLeitura opcoes) { opcoesDeLeitura_ = std::move(opcoes); }

  void selecionarNota();
  // Shows the selected annotation; false when it is not shown as it is on disk (the read was
  // cancelled, or the file is too large or cannot be read).
  bool abrirNota();
  void voltarALista();
  void terminarEdicao();

  void bt_esqClick();
  void bt_dirClick();
  void bt_editClick();
  void bt_gravarClick();
  void bt_delClick();
  void bt_fecharClick();

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;
  void keyPressEvent(QKeyEvent* evento) override;

 private:
  QPushButton* botao(const char* nome, const QString& legenda, const QRect& lugar);
  bool seta(int tecla);
  void tocarSom();

  Anotacoes anotacoes_;
  AvisosDasAnotacoes avisos_;
  OpcoesDeLeitura opcoesDeLeitura_;
  std::filesystem::path home_;
  std::string arquivo_;
  bool ilegivel_ = false;  // the annotation shown could not be read
  QPoint arraste_;
  bool arrastando_ = false;
  TDialog001* dialogo_ = nullptr;
  std::unique_ptr<TDialog001> dialogoProprio_;

  QLabel* Image1_;
  QListWidget* lista_;
  QTextEdit* re_view_;
  QPushButton* bt_edit_;
  QPushButton* bt_gravar_;
  QPushButton* bt_del_;
  QPushButton* bt_esq_;
  QPushButton* bt_dir_;
  QPushButton* bt_back_to_menu_;
  QPushButton* bt_fechar_;
};

}  // namespace velarim

#endif  // VELARIM_STUDY_FR_NOTAS_H_
