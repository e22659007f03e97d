// TDicaDoDia: the tip of the day, one short tip at a time picked at random from the tips of
// the interface language (every line of linguagem_dica_do_dia.bbl from line 5 on).
//
// Each showing swaps the two pictures `Image1` and `Image2` and shows a new tip; `bt_proxima_dica`
// picks another one, never the tip already shown while the list holds a different one. The box
// `check_mostrar_na_inicilizacao` writes dados/cfg/showtips.flag ("1" or "0"), which the desktop
// reads at start-up to open the window by itself (mostrarNaInicializacao).
//
// Created once at start-up and kept until the end; shown modally. User-interface thread only.
#ifndef VELARIM_WINDOWS_DICA_DO_DIA_H_
#define VELARIM_WINDOWS_DICA_DO_DIA_H_

#include <QDialog>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <random>
#include <span>

#include "language/aplicador_linguagem.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTextEdit;

namespace velarim {

class TLinguagemInterface;
struct LayoutDeLinguagem;

class TDicaDoDia : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kLargura = 331;
  static constexpr int kAltura = 251;

  explicit TDicaDoDia(const std::filesystem::path& home, QWidget* parent = nullptr);
  ~TDicaDoDia() override;

  // linguagem_dica_do_dia.bbl: the captions and the tips.
  static std::span<const LayoutDeLinguagem* const> arquivosDeLinguagem();
  ResultadoAplicacao aplicarLinguagem(const TLinguagemInterface& linguagem);

  // Whether line 0 of showtips.flag, trimmed, is "1" (a missing file: no).
  static bool mostrarNaInicializacao(const std::filesystem::path& home);

  // The start-up showing: the box ticked, then the window shown modally.
  void abrirNaInicializacao();

  // The tips of the current language.
  QStringList dicas() const;
  // The tip shown.
  QString dicaAtual() const;

  // Puts a tip picked at random in `memo_dica`, another one than the tip shown when the list
  // holds a different one. With no tips, erro() is emitted and the memo stays as it was.
  void bt_proxima_dicaClick();
  // Writes "1" or "0" to showtips.flag as the box is ticked or not.
  void check_mostrar_na_inicilizacaoClick();

  // An error to show in the program's error box.
  Q_SIGNAL void erro(const QString& mensagem);

 protected:
  void showEvent(QShowEvent* evento) override;

 private:
  std::filesystem::path arquivoDaMarca_;
  std::mt19937 gerador_;

  QLabel* lb_voce_sabia_;
  QLabel* image1_;
  QLabel* image2_;
  QTextEdit* memo_dica_;
  QCheckBox* check_mostrar_na_inicilizacao_;
  QPushButton* bt_proxima_dica_;
  QPushButton* bt_fechar_;
};

}  // namespace velarim

#endif  // VELARIM_WINDOWS_DICA_DO_DIA_H_
