// TDialog001: the program's own message box, used everywhere instead of the system's.
//
// It shows a text with an information picture, with an error picture, or as a yes/no
// question, always modal and in the middle of the screen. The window holds two panels that
// fill it, of which one is shown at a time: `panel_message` (white; the pictures `img_message`
// and `img_error`, the memo `re_message` and the full-width `bt_ok`) and `panel_question`
// (the picture `Image2`, the memo `re_question`, `bt_ok_question` "SIM" and `bt_nao` "NÃO"
// under the bevel `bevel_buttons`; `bt_cancelar` "CANCELAR" is never shown). The text also
// becomes the memo's hint, so a long text can be read by pointing at it.
//
// One instance is created at start-up and reused for every message; it owns its controls.
// Tests answer it by finding its buttons by object name. User-interface thread only.
#ifndef VELARIM_WINDOWS_DIALOG001_H_
#define VELARIM_WINDOWS_DIALOG001_H_

#include <QDialog>
#include <QString>

class QFrame;
class QLabel;
class QPushButton;
class QTextEdit;

namespace velarim {

class TDialog001 : public QDialog {
  Q_OBJECT

 public:
  explicit TDialog001(QWidget* parent = nullptr);

  // Shows the text with the information picture and waits until the window is closed.
  void mostrarInformacao(const QString& texto);

  // Shows the text with the error picture and waits until the window is closed.
  void mostrarErro(const QString& texto);

  // Asks the question and waits for the answer: true only when "SIM" was pressed; "NÃO", Esc
  // and closing the window by the title bar answer false. A title given is the window's
  // caption for this question only.
  bool perguntar(const QString& texto, const QString& titulo = QString());

  // Window widths: 319 pixels for a message, 320 for a question.
  static constexpr int kLarguraMensagem = 319;
  static constexpr int kLarguraPergunta = 320;

 private:
  enum class Tipo { kInformacao, kErro, kPergunta };

  void exibir(Tipo tipo, const QString& texto);
  void montarPainelMensagem();
  void montarPainelPergunta();

  QFrame* panel_message_;
  QLabel* img_message_;
  QLabel* img_error_;
  QTextEdit* re_message_;
  QPushButton* bt_ok_;

  QFrame* panel_question_;
  QLabel* image2_;
  QTextEdit* re_question_;
  QFrame* bevel_buttons_;
  QPushButton* bt_ok_question_;
  QPushButton* bt_nao_;
  QPushButton* bt_cancelar_;

  bool resposta_ = false;
};

}  // namespace velarim

#endif  // VELARIM_WINDOWS_DIALOG001_H_
