// MenuFerramenta: the desktop's tools panel (`menu_ferramenta`) and the one way every caller
// runs a study tool by its display name (executarFerramenta).
//
// The panel lists the tools (sorted), shows the chosen one's logo (conf/logo.jpg) and
// description (conf/info.txt) from its directory under dados/ferramentas/, runs it, and
// switches the active mode of "Nomes Bíblicos", rewriting its toolisactive.flag. It slides
// left until only its "<" / ">" button shows, and folds to its top button. The tool windows
// and the message dialog are not owned. User-interface thread only.
#ifndef VELARIM_APP_MENU_FERRAMENTA_H_
#define VELARIM_APP_MENU_FERRAMENTA_H_

#include <QGroupBox>
#include <QString>
#include <filesystem>
#include <functional>

class QCheckBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace velarim {

class TDialog001;
class Tfr_ajudabiblica;
class Tfr_nomesbiblicos;

// What the tools run on (not owned; any may be null).
struct JanelasDasFerramentas {
  Tfr_nomesbiblicos* nomesBiblicos = nullptr;
  Tfr_ajudabiblica* ajudaBiblica = nullptr;
  TDialog001* dialogo = nullptr;
  // The global x of the right edge of the desktop's cover, where the names window is placed.
  std::function<int()> direitaDaCapa;
};

class MenuFerramenta : public QGroupBox {
  Q_OBJECT

 public:
  MenuFerramenta(std::filesystem::path home, QWidget* parent = nullptr);

  void definirJanelas(const JanelasDasFerramentas& janelas) { janelas_ = janelas; }

  // Runs the tool of that display name: shows its window (the names window with its left
  // edge at the cover's right edge); any other name shows "Ferramenta Desconhecida (" + name
  // + "). Tente novamente" in the message dialog.
  void executarFerramenta(const QString& nome);

  // The panel's handlers.
  void bt_ferramentasClick();
  void lb_ferramentasClick();
  void bt_ferramenta_executarClick();
  void check_ferramenta_ativadaClick();
  void bt_hide_bt_plugin_Click();

  // Follows the desktop's top bar: its top + 30 while the bar is hidden, its bottom - 3 while
  // it is shown.
  void acompanharBarra(int topo, int base, bool barraVisivel);

  // The panel's left edge when slid away: only bt_hide_bt_plugin stays in view.
  int esquerdaEscondida() const;

 private:
  std::filesystem::path pastaDaFerramenta(const QString& nome) const;

  std::filesystem::path home_;
  JanelasDasFerramentas janelas_;
  int indiceLembrado_ = -1;

  QPushButton* bt_ferramentas_;
  QPushButton* bt_hide_bt_plugin_;
  QLabel* lb_plugins_disponiveis_;
  QListWidget* lb_ferramentas_;
  QLabel* img_ferramenta_;
  QPlainTextEdit* memo_ferramenta_info_;
  QPushButton* bt_ferramenta_executar_;
  QCheckBox* check_ferramenta_ativada_;
};

}  // namespace velarim

#endif  // VELARIM_APP_MENU_FERRAMENTA_H_
