// Tfr_idioma: the small modal dialog in which the reader picks the interface language and the
// Bible translation.
//
// Interface languages are the sub-directories of dados/linguagens; translations are the
// version directories two levels under dados/bbl (a translation language, then a version, each
// version holding bible.bbl and info.bbl). The dialog only records the choices in the two
// pointer files (dados/linguagens/diretorio_linguagem_atual.bbl and
// dados/bbl/diretorio_idioma_atual.bbl, both rewritten atomically) and keeps what it changed in
// resultado(); the desktop applies the changes after it closes.
//
// The lists are sorted. A directory whose name Windows-1252 cannot hold is not listed (its name
// could not be written to a pointer file and found again). The version list opens on the
// current version when the current translation language is shown, otherwise on its first
// entry. A version whose translation loads but is cut short (Biblia::examinar) is listed with
// the language's mark after its name ("(danificada)"). "Importar tradução…" opens the import
// dialog (Tfr_importar_traducao, a child of this one); a translation it imports is listed and
// selected, ready to be chosen with OK (and loaded again by the desktop even when it replaced
// the current one). OK is enabled only while
// every list has a selection and the chosen version holds a bible.bbl; a language directory that
// lacks language files, or has too few lines in one, is refused at OK with the files named, and
// nothing is written.
//
// Created, shown and freed by the desktop for each use. User-interface thread only.
#ifndef VELARIM_LANGUAGE_FR_IDIOMA_H_
#define VELARIM_LANGUAGE_FR_IDIOMA_H_

#include <QDialog>
#include <QSet>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "language/aplicador_linguagem.h"

class QComboBox;
class QGroupBox;
class QPushButton;
class QTextEdit;

namespace velarim {

class TDialog001;
class Tfr_importar_traducao;
class TLinguagemInterface;
struct LayoutDeLinguagem;

// The description block of a bible.bbl: its lines from line 1 up to, not including, the first
// line that is exactly "[TEXT]" (every line from 1 on when there is none).
std::vector<std::string> descricaoDaTraducao(std::span<const std::string_view> linhas);

// The language files of the directory `pasta` that are missing or shorter than their layout
// needs (testamentos.bbl and livros.bbl included), each named as "<file>" or
// "<file> (<n> linhas)" with the lines it needs; empty when the language is complete.
QStringList arquivosQueFaltamNaLinguagem(const std::filesystem::path& pasta);

class Tfr_idioma : public QDialog {
  Q_OBJECT

 public:
  // What OK stored, for the desktop.
  struct Resultado {
    bool linguagemMudou = false;
    QString novaLinguagem;  // the interface-language directory stored
    // The translation chosen is another one, or one imported while the dialog was open (which
    // may have replaced the current one in place): the desktop loads it.
    bool traducaoMudou = false;
    // The bytes of diretorio_idioma_atual.bbl before OK rewrote it (nothing when it was
    // missing), so that a translation that cannot be loaded can be undone.
    std::optional<std::string> ponteiroAnterior;
  };

  // The chooser of the home `home` (the directory that holds dados/).
  explicit Tfr_idioma(const std::filesystem::path& home, QWidget* parent = nullptr);
  ~Tfr_idioma() override;

  // The message dialog for the invalid-translation message (not owned; without one the dialog
  // makes its own), and where other errors go (the program's error box; by default the message
  // dialog as well).
  void definirDialogo(TDialog001* dialogo) { dialogo_ = dialogo; }
  TDialog001& dialogo();
  std::function<void(const QString&)> aoErro;

  // linguagem_idioma.bbl.
  static std::span<const LayoutDeLinguagem* const> arquivosDeLinguagem();
  ResultadoAplicacao aplicarLinguagem(const TLinguagemInterface& linguagem);

  // Fills the lists from the directories and selects the current choices (done each time the
  // dialog is shown). Clears the results.
  void preencher();

  // The handlers: a translation language chosen (its versions listed, the first or current one
  // selected and checked), a version chosen (its info.bbl in the memo), OK and Cancel.
  void cb_traducao_biblica_atualChange();
  void cb_versao_traducaoChange();
  void bt_okClick();
  void bt_cancelarClick();
  // Cancel and Esc: nothing chosen is stored, but a translation imported over the current one
  // is reported as changed, so that the program loads its new files.
  void reject() override;
  void bt_importar_traducaoClick();

  // Lists the translations again with `lingua`/`versao` selected, as after an import.
  void mostrarTraducao(const QString& lingua, const QString& versao);
  // A translation the import dialog wrote: listed and selected, and loaded at OK even when the
  // pointer file already names it.
  void traducaoImportada(const QString& lingua, const QString& versao);

  Tfr_importar_traducao& importador() { return *importar_; }

  const Resultado& resultado() const { return resultado_; }

 protected:
  void showEvent(QShowEvent* evento) override;

 private:
  std::filesystem::path pastaDaVersao() const;
  // The directory name of the chosen version (the list shows it with its mark, if any).
  QString versaoEscolhida() const;
  // Marks the listed versions of the translation language in `pastaDaLingua` that are damaged.
  void marcarVersoesDanificadas(const std::filesystem::path& pastaDaLingua);
  // Lists the versions of the chosen translation language and selects `versao` (when empty,
  // the current version when that language is the current one, else the first).
  void listarVersoes(const QString& versao);
  void atualizarOk();
  void erro(const QString& texto);

  std::filesystem::path home_;
  TDialog001* dialogo_ = nullptr;
  std::unique_ptr<TDialog001> dialogoProprio_;
  Resultado resultado_;
  // The translations ("language/version") imported since the dialog was shown.
  QSet<QString> importadas_;
  bool versaoValida_ = false;

  QGroupBox* gb_interface_;
  QGroupBox* gb_traducao_;
  QComboBox* cb_idioma_da_interface_;
  QComboBox* cb_traducao_biblica_atual_;
  QComboBox* cb_versao_traducao_;
  QTextEdit* memo_versao_traducao_;
  QPushButton* bt_ok_;
  QPushButton* bt_cancelar_;
  QPushButton* bt_importar_traducao_;
  Tfr_importar_traducao* importar_;
};

}  // namespace velarim

#endif  // VELARIM_LANGUAGE_FR_IDIOMA_H_
