// Tfr_sobre: the about window, with the program's version, the maker's contact details, a message
// text and the button that opens the read-me (leiame.txt) in a full-screen reader.
//
// The contact details are settings of the home: dados/cfg/autor.var (the author's name, default
// "Velarim"), dados/cfg/cidade.var (the town, default none) and dados/cfg/email.var (the
// contact address, default none: no link is shown). Clicking the contact address opens a mail
// to it whose subject names the program and its version.
//
// The read-me is not read by the window itself: bt_leiame opens the reader and posts
// carregarLeiame, and the desktop's dispatcher loads the file into the reader while it is shown
// (carregarNoLeitor). A read-me that cannot be read shows a message in the reader instead.
//
// The desktop creates it for each use, applies linguagem_sobre.bbl, shows it modally and frees
// it. User-interface thread only.
#ifndef VELARIM_WINDOWS_FR_SOBRE_H_
#define VELARIM_WINDOWS_FR_SOBRE_H_

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QTextEdit>
#include <filesystem>

#include "windows/pedidos.h"

class QLabel;
class QPushButton;

namespace velarim {

class Tfr_sobre : public QDialog {
  Q_OBJECT

 public:
  // The about window of the home `home` (the directory that holds dados/).
  explicit Tfr_sobre(const std::filesystem::path& home, QWidget* parent = nullptr);
  ~Tfr_sobre() override;

  // The read-me window's title (line 3 of linguagem_sobre.bbl); "[sVersion]" in it becomes
  // the version when the reader opens.
  void definirTituloDoLeiame(const QString& titulo) { tituloDoLeiame_ = titulo; }
  const QString& tituloDoLeiame() const { return tituloDoLeiame_; }

  // Set when the reader opened and waits for its text; the desktop serves it.
  Pedido<bool> carregarLeiame;

  // The reader while it is open (its read-only box), else null.
  QTextEdit* leitor() const { return leitor_; }

  // Puts the read-me `arquivo` (Windows-1252) into the open reader; a file that cannot be read
  // gives a message in the reader naming it. Nothing when the reader is not open.
  void carregarNoLeitor(const std::filesystem::path& arquivo);

  // The mail link of the contact address: "mailto:<address>?subject=Velarim%207.0"; empty
  // without an address.
  QString enderecoDeContato() const;

  // Opens the reader: a plain window as wide as the screen and 20 pixels less high, at top 20,
  // titled with the read-me title, holding a read-only box in "Comic Sans MS" 9; posts
  // carregarLeiame and waits until the reader is closed. The reader is freed afterwards.
  void bt_leiameClick();
  // Opens the mail link (Label6).
  void Label6Click();

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  std::filesystem::path home_;
  QString tituloDoLeiame_;
  QString contato_;
  QLabel* Label6_ = nullptr;
  QPointer<QTextEdit> leitor_;
};

}  // namespace velarim

#endif  // VELARIM_WINDOWS_FR_SOBRE_H_
