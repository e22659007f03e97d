// PreferenciasDaAberta: the owner's name on the reading view's opening spread and the
// preferences group of the index page.
//
// On the owner's page (front page 1) the name is `label_pertence_a` under the caption "Pertence
// A"; while no name has been given, the edit `ed_pertence_a` (50 characters) and
// `bt_gravar_pertence_a` take its place, and the button or Enter saves the name. The name lives
// in dados/nome.bbl (reading/nome_do_dono.h), read each time the view is shown; characters that
// Windows-1252 cannot hold are saved as "?". A name file that cannot be read or written shows
// "Erro de acesso a arquivo! É possível continuar normalmente!" followed by a blank line, the
// file's path, ": " and the reason in the interface language (linguagem_arquivos.bbl), and the
// view goes on without it.
//
// The group `gb_preferencias` opens from the fourth entry of the options list `cb_opcoes`:
// the name again (`label_mini_pertence_a`,
// `ed_pertence_a1`, `bt_gravar_pretence_a1`, which saves it and confirms with a message), the
// owner-name font (`bt_fonte_pertence_a`, dados/fonte_pertence_a.bbl), the reading font
// (`bt_definir_fonte`, dados/fontes.bbl; the page is shown again, then the index page), the
// page colour (`bt_definir_cor_de_fundo_das_paginas`, dados/corcols.bbl) and the language
// button `bt_definir_idioma`, which asks the desktop for the language and translation chooser
// (the view's request 5). The fonts are chosen in the system's font dialog
// followed by its colour dialog for the font's colour.
//
// When the owner-name font's colour equals the reading font's colour or is a system colour,
// the name takes the inverse of the page colour.
//
// The controls are children of the reading view and owned by it. User-interface thread only.
#ifndef VELARIM_READING_PREFERENCIAS_DA_ABERTA_H_
#define VELARIM_READING_PREFERENCIAS_DA_ABERTA_H_

#include <QObject>
#include <QString>
#include <string>

#include "reading/fonte_texto.h"
#include "util/paths.h"
#include "util/user_file.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace velarim {

class Tfr_aberta;
struct PaginaExibida;

class PreferenciasDaAberta : public QObject {
 public:
  // The entry of the options list that opens the preferences.
  static constexpr int kEntradaDasPreferencias = 3;

  explicit PreferenciasDaAberta(Tfr_aberta& vista);

  // The owner's name as shown (Windows-1252); empty while none has been given.
  const std::string& nome() const { return nome_; }
  const FonteTexto& fonteDoDono() const { return fonteDoDono_; }

  // Places the owner's controls on the right page and the group on the right column.
  void posicionar();

  // Reads dados/nome.bbl and shows the name or the edit for it.
  void carregarNome();

  void bt_gravar_pertence_aClick();
  void bt_gravar_pretence_a1Click();
  void bt_fonte_pertence_aClick();
  void bt_definir_fonteClick();
  void bt_definir_cor_de_fundo_das_paginasClick();

  void paginaExibida(const PaginaExibida& pagina);

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  bool gravarNome(const QString& texto);
  void mostrarDono(bool naPaginaDoDono);
  void aplicarFonteDoDono();
  void opcaoMudou(int indice);
  void erroDeAcesso(FileCause causa);
  // The font dialog and then the colour dialog, starting at `fonte`; false when cancelled.
  bool escolherFonteECor(FonteTexto& fonte);

  Tfr_aberta& vista_;
  Paths paths_;
  std::string nome_;
  FonteTexto fonteDoDono_;
  bool naPaginaDoDono_ = false;
  bool nomeIlegivel_ = false;  // dados/nome.bbl exists but could not be read
  FileCause causaDoNomeIlegivel_ = FileCause::kNone;

  QComboBox* cb_opcoes_;
  QLabel* label_pertence_a_;
  QLineEdit* ed_pertence_a_;
  QPushButton* bt_gravar_pertence_a_;
  QGroupBox* gb_preferencias_;
  QLabel* label_mini_pertence_a_;
  QLineEdit* ed_pertence_a1_;
  QPushButton* bt_gravar_pretence_a1_;
  QPushButton* bt_fonte_pertence_a_;
  QPushButton* bt_definir_fonte_;
  QPushButton* bt_definir_cor_de_fundo_das_paginas_;
  QPushButton* bt_definir_idioma_;
};

}  // namespace velarim

#endif  // VELARIM_READING_PREFERENCIAS_DA_ABERTA_H_
