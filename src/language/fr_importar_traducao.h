// Tfr_importar_traducao: the dialog of the language and translation chooser that imports a
// Bible into a new translation directory of the home (dados/bbl/LANGUAGE/VERSION).
//
// The source is a Bible file (OSIS, USFX, Zefania XML, USFM) or a folder of USFM files, opened
// in this program by the importer's readers, or an installed SWORD Bible module, which
// velarim-importar (beside the program's executable) lists and imports as a child process, so
// that the program itself never loads libsword. A module whose translation is already in the
// home (a bible.bbl whose line after "[TEXT]" names it) is not offered.
//
// Opening a file and importing it run on a worker thread; the interface shows the source's
// title and licence, proposes the two directory names (both editable), and follows the import
// on a progress bar of the 66 books. Cancel stops the import between books (the child process
// with SIGTERM, on which it stops the same way). A destination that exists is replaced only
// after the reader agrees. A failed or cancelled import leaves no directory behind and says why
// in the interface language; a finished one emits traducaoImportada and closes the dialog.
//
// The dialog's texts are the text slots of the window `textos` (the chooser, which takes them
// from its language file), with Portuguese ones built in. User-interface thread only, apart
// from the worker inside.
#ifndef VELARIM_LANGUAGE_FR_IMPORTAR_TRADUCAO_H_
#define VELARIM_LANGUAGE_FR_IMPORTAR_TRADUCAO_H_

#include <QDialog>
#include <QList>
#include <QProcess>
#include <QSet>
#include <QString>
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QTemporaryDir;
class QPushButton;
class QTextEdit;

namespace velarim {

class ImportLock;
class ModuleReader;

// The language directory proposed for a source's language code: "pt", "pt-BR", "pt_PT", "por"
// give "portugues", "en"/"eng" "english", "es"/"spa" "espanol"; any other code its first part
// in lower case, letters and digits only. Empty for an empty code.
QString propostaDeIdioma(const QString& codigo);

// The version directory proposed for a source: its abbreviation (a SWORD module's name) when
// there is one; otherwise the initials of the title's words that start with a capital letter,
// with numbers kept whole ("Almeida Corrigida Fiel 1994" gives "ACF1994"), when they make two
// characters or more; otherwise the identifier (a file's name without its extensions). Only
// letters and digits that Windows-1252 holds are kept.
QString propostaDeVersao(const QString& sigla, const QString& titulo, const QString& identificador);

// A directory name the import accepts: one name, not "." or "..", without "/" or "\", and
// nothing Windows-1252 cannot hold.
bool ehNomeDePasta(const QString& nome);

// An installed SWORD Bible module, as velarim-importar --listar-modulos names it.
struct ModuloSword {
  QString nome;
  QString idioma;
  QString descricao;
};

// The lines of velarim-importar --listar-modulos (UTF-8); lines without a name, or whose name
// starts with "-" or holds "/", are skipped.
QList<ModuloSword> lerListaDeModulos(const QByteArray& saida);

// The names of the modules that the translations of the home were imported from.
QSet<QString> modulosImportados(const std::filesystem::path& home);

class Tfr_importar_traducao : public QDialog {
  Q_OBJECT

 public:
  Tfr_importar_traducao(const std::filesystem::path& home, const QObject* textos,
                        QWidget* parent = nullptr);
  // Stops a running import, or the listing of the modules, and waits for it.
  ~Tfr_importar_traducao() override;

  // The velarim-importar program that lists and imports modules; by default the one beside
  // the program's executable.
  void definirImportador(const QString& programa) { importador_ = programa; }
  // Asks the reader a yes/no question (a destination that exists); without it the answer is no.
  std::function<bool(const QString&)> aoPerguntar;
  // Called on the worker thread before each book of a file is read (a seam for tests).
  void definirAntesDeCadaLivro(std::function<void(int livro)> antes) {
    antesDeCadaLivro_ = std::move(antes);
  }

  // Lists the installed modules not yet imported (done each time the dialog is shown, which
  // also clears the source chosen before).
  void listarModulos();
  // Opens the file or folder on the worker; origemAberta follows.
  void abrirOrigem(const QString& caminho);

  // The handlers: the file and folder pickers, a module chosen, import, cancel.
  void bt_escolher_arquivoClick();
  void bt_escolher_pastaClick();
  void cb_modulo_swordChange();
  void bt_importarClick();
  void bt_cancelar_importacaoClick();

  bool ocupado() const { return trabalhando_ || processo_ != nullptr; }
  // The text of the last message (the situation line).
  QString situacao() const;

  // This dialog's text slot `nome` (built-in Portuguese when the language gives none).
  QString texto(const char* nome) const;

 Q_SIGNALS:
  void modulosListados();
  void origemAberta(bool ok);
  void importacaoTerminada(bool ok);
  void traducaoImportada(const QString& lingua, const QString& versao);

 protected:
  void showEvent(QShowEvent* evento) override;
  void reject() override;

 private:
  enum class Origem { kNenhuma, kArquivo, kModulo };

  // The source opened (or the reason it was not) on the worker, back on this thread.
  void origemLida(std::shared_ptr<ModuleReader> leitor, const std::string& erro);
  void mostrarOrigem(const QString& titulo, const QString& licenca);
  // The import into destino_: of the file on the worker, of the module by velarim-importar.
  void importarArquivo(ImportLock trava);
  void importarModulo(bool substituir);
  void progresso(int livrosLidos);
  // The end of an import: ok, or the reason (UTF-8, from the importer) it failed.
  void terminar(bool ok, bool cancelada, const std::string& erro);
  void lerSaidaDoProcesso();
  void processoTerminado(int codigo, QProcess::ExitStatus estado);
  void juntarTrabalho();
  void atualizarBotoes();
  void mostrarSituacao(const QString& texto);
  // A reason given by the importer, in the interface language.
  QString motivoNaLinguagem(const std::string& erro) const;

  std::filesystem::path home_;
  const QObject* textos_;
  QString importador_;
  std::function<void(int)> antesDeCadaLivro_;

  Origem origem_ = Origem::kNenhuma;
  QString caminhoDaOrigem_;
  QString moduloEscolhido_;
  std::shared_ptr<ModuleReader> leitor_;
  QList<ModuloSword> modulos_;
  bool listando_ = false;
  QProcess* listagem_ = nullptr;  // velarim-importar --listar-modulos, while it runs

  // The import under way.
  std::thread trabalho_;
  bool trabalhando_ = false;
  std::shared_ptr<std::atomic<bool>> cancelar_;
  QProcess* processo_ = nullptr;
  std::unique_ptr<QTemporaryDir> pastaDoProcesso_;
  QByteArray saidaDoProcesso_;
  QByteArray errosDoProcesso_;
  bool cancelada_ = false;
  bool fecharAoTerminar_ = false;
  std::filesystem::path destino_;
  bool pastaDoIdiomaExistia_ = true;
  QString lingua_;
  QString versao_;

  QLabel* lb_modulo_sword_;
  QComboBox* cb_modulo_sword_;
  QPushButton* bt_escolher_arquivo_;
  QPushButton* bt_escolher_pasta_;
  QLineEdit* ed_origem_;
  QTextEdit* memo_origem_;
  QLabel* lb_diretorio_idioma_;
  QLineEdit* ed_diretorio_idioma_;
  QLabel* lb_diretorio_versao_;
  QLineEdit* ed_diretorio_versao_;
  QProgressBar* pb_progresso_;
  QLabel* lb_situacao_;
  QPushButton* bt_importar_;
  QPushButton* bt_cancelar_importacao_;
};

}  // namespace velarim

#endif  // VELARIM_LANGUAGE_FR_IMPORTAR_TRADUCAO_H_
