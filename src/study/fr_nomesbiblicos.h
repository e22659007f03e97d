// Tfr_nomesbiblicos: the biblical-names tool ("Nomes Bíblicos"), a small dictionary of names
// (NomesBiblicos, read from dados/ferramentas/nomes_biblicos/dados/ when the window is made).
// The user types a name; the window shows its meaning, a reference where it occurs and that
// verse's text, and opens the Bible there.
//
// In its active mode a 1000 ms timer watches the reading view: when a new Bible page holds a
// verse listed for a name, the window selects that name, comes to the front and marks the
// verse in purple in both columns. A busy flag keeps one check from starting inside another.
//
// When the name files cannot be read the window stays empty and tells so each time it is
// shown. The reading view, the message dialog and the opener of references are not owned.
// User-interface thread only.
#ifndef VELARIM_STUDY_FR_NOMESBIBLICOS_H_
#define VELARIM_STUDY_FR_NOMESBIBLICOS_H_

#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "study/nomes_biblicos.h"

class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace velarim {

class BotaoDeAnuncio;
class TDialog001;
class Tfr_aberta;

class Tfr_nomesbiblicos : public QWidget {
  Q_OBJECT

 public:
  // The window of the home `home`, watching `aberta` (may be null: no active mode, no verse
  // texts).
  explicit Tfr_nomesbiblicos(const std::filesystem::path& home, Tfr_aberta* aberta = nullptr,
                             QWidget* parent = nullptr);
  ~Tfr_nomesbiblicos() override;

  void definirDialogo(TDialog001* dialogo) { dialogo_ = dialogo; }
  // What opens a reference in the reading view (the desktop's abrirReferencia).
  void definirAbridorDeReferencia(std::function<void(std::string_view)> abridor) {
    abrirReferencia_ = std::move(abridor);
  }
  BotaoDeAnuncio& anuncio() { return *anuncio_; }

  const NomesBiblicos& nomes() const { return nomes_; }
  // Empty when the files were read; otherwise the message shown when the window opens.
  const QString& erro() const { return erro_; }

  // The active mode (read from toolisactive.flag when the window was made).
  bool modoAtivo() const { return ativo_; }
  void definirModoAtivo(bool ativo) { ativo_ = ativo; }

  // Search on every change of ed_busca: selects the entry whose key is the typed name (folded,
  // in capitals) or none, shows the selection's details, caret at the end.
  void ed_buscaChange();
  // Shows entry i in the boxes (nothing for -1).
  void detalhes(int i);
  // Hands the reference to the opener.
  void bt_abrir_biblia_na_referenciaClick();
  // One tick of the active-mode timer.
  void verificarModoAtivo();

  // Where the names tool stores its data and its active-mode switch.
  static std::filesystem::path pastaDeDados(const std::filesystem::path& home);
  static std::filesystem::path arquivoDoModoAtivo(const std::filesystem::path& home);

 protected:
  void showEvent(QShowEvent* evento) override;

 private:
  TDialog001& dialogo();

  std::filesystem::path home_;
  Tfr_aberta* aberta_;
  NomesBiblicos nomes_;
  QString erro_;
  bool ativo_ = false;
  int ultimaPagina_ = 0;
  bool ocupado_ = false;
  TDialog001* dialogo_ = nullptr;
  std::unique_ptr<TDialog001> dialogoProprio_;
  std::function<void(std::string_view)> abrirReferencia_;

  QLineEdit* ed_busca_;
  QListWidget* lb_nomes_;
  QLineEdit* ed_ref_;
  QPlainTextEdit* memo_info_;
  QPlainTextEdit* memo_texto_;
  QPushButton* bt_abrir_biblia_na_referencia_;
  QPushButton* bt_ads_;
  std::unique_ptr<BotaoDeAnuncio> anuncio_;
  QTimer* timer_;
};

}  // namespace velarim

#endif  // VELARIM_STUDY_FR_NOMESBIBLICOS_H_
