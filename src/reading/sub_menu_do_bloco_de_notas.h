// Tfr_sub_menu_do_bloco_de_notas: the small floating command window of the annotation editor.
//
// Its buttons do not act on the editor: each sets the pending command code, which the
// annotation window takes at its next timer tick (Tfr_anotacoes). The codes: 1 bt_limpar,
// 2 bt_gravar, 3 bt_cancelar (or closing this window), 4 bt_excluir (after the delete
// question is answered yes), 5 bt_imprimir, 6 bt_cor_de_fundo (after the colour dialog gives
// a colour), 7 bt_fonte (after the font dialog is confirmed), 8 bt_copiar, 9 bt_colar,
// 10 bt_data_e_hora.
//
// A tool window of the annotation window, which owns it (so that the annotation window's
// modality leaves it usable). User-interface thread only.
#ifndef VELARIM_READING_SUB_MENU_DO_BLOCO_DE_NOTAS_H_
#define VELARIM_READING_SUB_MENU_DO_BLOCO_DE_NOTAS_H_

#include <QFont>
#include <QWidget>
#include <cstdint>
#include <functional>

class QPushButton;

namespace velarim {

class TDialog001;

class Tfr_sub_menu_do_bloco_de_notas : public QWidget {
  Q_OBJECT

 public:
  // The command codes.
  enum Comando {
    kNenhum = 0,
    kLimpar = 1,
    kGravar = 2,
    kCancelar = 3,
    kExcluir = 4,
    kImprimir = 5,
    kCorDeFundo = 6,
    kFonte = 7,
    kCopiar = 8,
    kColar = 9,
    kDataEHora = 10,
  };

  explicit Tfr_sub_menu_do_bloco_de_notas(QWidget* parent = nullptr);

  // The pending command, and taking it (the code is reset to kNenhum).
  int comando() const { return comando_; }
  int tomarComando();
  void definirComando(int comando) { comando_ = comando; }

  // The message dialog for the delete question, and where the colour and font dialogs start.
  std::function<TDialog001&()> dialogo;
  uint32_t corAtual = 0;
  QFont fonteAtual;

  // What the colour and font dialogs gave.
  uint32_t corEscolhida() const { return corEscolhida_; }
  const QFont& fonteEscolhida() const { return fonteEscolhida_; }

  // Hides the window without issuing kCancelar (the annotation window closing it).
  void fecharSemComando();

  void bt_cor_de_fundoClick();
  void bt_fonteClick();
  void bt_excluirClick();

 protected:
  void closeEvent(QCloseEvent* evento) override;

 private:
  QPushButton* botao(const char* nome, const QString& legenda, int comando);

  int comando_ = kNenhum;
  bool fechandoSemComando_ = false;
  uint32_t corEscolhida_ = 0;
  QFont fonteEscolhida_;
};

}  // namespace velarim

#endif  // VELARIM_READING_SUB_MENU_DO_BLOCO_DE_NOTAS_H_
