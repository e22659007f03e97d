// Tfr_backup: the backup window, six buttons that save and restore the reader's own data.
//
// The page annotations (dados/notas/ and everything below it) are saved as one pack file
// (util/pack_file.h, extension "bka") and written back below dados/notas/, where files of the
// pack replace files of the same name and other annotations stay. The underline store of the
// current translation ("bks") and the verse holder's dados/portavers.bbl ("bpv") are copied whole.
// A chosen name whose extension (in capitals) is not the action's gets it appended when saving
// and is refused with "O Arquivo parece não ser o correto" when restoring.
//
// Every file is written atomically, so a failed backup leaves any older backup at that path
// whole. A restore of the marks or of the verse holder first checks that the chosen file has the
// shape of its store (four-line mark records; an 8-byte header and whole 1020-byte records with
// a count of records no larger than the file holds), refuses it otherwise, and keeps the file it
// replaces beside it as <name>.anterior (the previous one of these is replaced). A store that
// exists but cannot be read is never replaced. After a restore has written its files the window
// says so (restaurado), so that the windows holding that data read it again at once; the stores
// themselves never write a copy they hold over a file replaced on disk.
//
// The status bar shows "Pronto.", then the start text when an operation starts (after a second,
// followed by the share of the files done: "... 45%") and the end text, "ERROR!" or the refusal
// when it ends. Packing and unpacking show their own messages in the
// message dialog. The desktop makes one for each use (mostrar) and frees it afterwards.
// User-interface thread only.
#ifndef VELARIM_STUDY_FR_BACKUP_H_
#define VELARIM_STUDY_FR_BACKUP_H_

#include <QDialog>
#include <QString>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string_view>

#include "language/aplicador_linguagem.h"
#include "util/pack_file.h"

class QLabel;
class QPushButton;

namespace velarim {

class TDialog001;
class TLinguagemInterface;
struct LayoutDeLinguagem;

// Whether the bytes have the shape of an underline store: whole four-line records of a page key
// ("57e", "3d"), two whole numbers and a colour letter (r, g, b or e). An empty file is one.
bool pareceArquivoDeSublinhados(std::string_view bytes);

// Whether the bytes have the shape of a verse holder file: an 8-byte header and whole
// 1020-byte records, the header's count of records in use between 0 and the records present.
bool pareceArquivoDoPortaVersiculos(std::string_view bytes);

class Tfr_backup : public QDialog {
  Q_OBJECT

 public:
  // The data a restore replaced.
  enum class Restaurado { kAnotacoes, kSublinhados, kPortaVersiculos };

  explicit Tfr_backup(const std::filesystem::path& home, QWidget* parent = nullptr);
  ~Tfr_backup() override;

  void definirDialogo(TDialog001* dialogo) { dialogo_ = dialogo; }
  TDialog001& dialogo();

  // linguagem_backup.bbl.
  static std::span<const LayoutDeLinguagem* const> arquivosDeLinguagem();
  ResultadoAplicacao aplicarLinguagem(const TLinguagemInterface& linguagem);

  // The desktop's backup window: a window on the home in the language given, shown modally;
  // `aoRestaurar` is called after each restore that wrote its files. Throws std::runtime_error
  // (the language file's message) when linguagem_backup.bbl cannot be applied.
  static void mostrar(const std::filesystem::path& home, const TLinguagemInterface& linguagem,
                      TDialog001* dialogo, QWidget* parent = nullptr,
                      std::function<void(Restaurado)> aoRestaurar = {});

  // A restore wrote the restored data to its place.
  Q_SIGNAL void restaurado(Tfr_backup::Restaurado dados);

  // The status bar's text.
  QString textoDoStatus() const;

  void bt_realizar_backup_anotacoesClick();
  void bt_restaurar_backup_anotacoesClick();
  void bt_realizar_backup_sublinhadosClick();
  void bt_restaurar_backup_sublinhadosClick();
  void bt_realizar_backup_porta_versiculosClick();
  void bt_restaurar_backup_porta_versiculosClick();

 private:
  QPushButton* botao(const char* nome, int x, int y, void (Tfr_backup::*acao)());
  void mostrarStatus(const QString& texto);
  Progresso progresso();
  std::filesystem::path escolherParaSalvar(const QString& titulo, std::string_view filtro,
                                           const char* extensao);
  std::filesystem::path escolherParaAbrir(std::string_view filtro);
  void salvarCopia(const std::filesystem::path& dados, const char* extensao, const QString& titulo,
                   std::string_view filtro);
  void restaurarCopia(const std::filesystem::path& dados, const char* extensao,
                      std::string_view filtro, bool (*pareceCorreto)(std::string_view),
                      Restaurado restaurados);
  std::filesystem::path arquivoDeSublinhados() const;

  std::filesystem::path home_;
  QLabel* status_ = nullptr;
  TDialog001* dialogo_ = nullptr;
  std::unique_ptr<TDialog001> dialogoProprio_;
};

}  // namespace velarim

#endif  // VELARIM_STUDY_FR_BACKUP_H_
