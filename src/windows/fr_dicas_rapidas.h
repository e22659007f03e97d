// Tfr_dicas_rapidas: the quick tips, a fixed table of eight short instructions with a button
// that opens the Bible. It stands between a click on the desktop's cover and the reading view
// until the reader ticks `cb_nao_mostrar_mais`, which writes "OK" to dados/help_flag.bbl (an
// empty line when unticked).
//
// Its texts come from linguagem_dicas_rapidas.bbl, applied with a language object of its own
// when the window is made. Made for each showing and freed afterwards (mostrar). User-interface
// thread only.
#ifndef VELARIM_WINDOWS_FR_DICAS_RAPIDAS_H_
#define VELARIM_WINDOWS_FR_DICAS_RAPIDAS_H_

#include <QDialog>
#include <filesystem>
#include <span>

#include "language/aplicador_linguagem.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace velarim {

class TLinguagemInterface;
struct LayoutDeLinguagem;

class Tfr_dicas_rapidas : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kLargura = 468;
  static constexpr int kAltura = 430;
  static constexpr int kLinhas = 8;

  // When the window is shown.
  enum class Modo {
    kSempre,               // every time (the top bar's button)
    kSalvoSeDispensado,    // unless the reader chose not to see it again (the cover)
  };

  explicit Tfr_dicas_rapidas(const std::filesystem::path& home, QWidget* parent = nullptr);
  ~Tfr_dicas_rapidas() override;

  // linguagem_dicas_rapidas.bbl.
  static std::span<const LayoutDeLinguagem* const> arquivosDeLinguagem();
  ResultadoAplicacao aplicarLinguagem(const TLinguagemInterface& linguagem);

  // Whether line 0 of help_flag.bbl, trimmed, is "OK" (a missing file: no).
  static bool dispensado(const std::filesystem::path& home);

  // The quick-tips rule: whether to open the Bible. kSalvoSeDispensado answers yes at once
  // when the tips were dismissed; otherwise a window is made in the current interface
  // language, shown modally and freed, and its answer returned. Throws std::runtime_error
  // (a Windows-1252 message naming the file) when the language cannot be read or applied.
  static bool mostrar(const std::filesystem::path& home, Modo modo, QWidget* parent = nullptr);

  // Whether the reader chose to open the Bible.
  bool abrirBiblia() const { return abrirBiblia_; }

  void bt_abrir_bibliaClick();
  void cb_nao_mostrar_maisClick();

 protected:
  void showEvent(QShowEvent* evento) override;

 private:
  std::filesystem::path home_;
  std::filesystem::path arquivoDaMarca_;
  bool abrirBiblia_ = false;

  QLabel* lb_titulo_;
  QTableWidget* grid_help_;
  QPushButton* bt_abrir_biblia_;
  QPushButton* bt_fechar_;
  QCheckBox* cb_nao_mostrar_mais_;
};

}  // namespace velarim

#endif  // VELARIM_WINDOWS_FR_DICAS_RAPIDAS_H_
