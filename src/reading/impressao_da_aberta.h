// ImpressaoDaAberta: printing from the reading view, a page column or a passage.
//
// A column: the buttons `bt_print_left` and `bt_print_right` under the pages (shown on Bible
// pages only) and the column menus' print entries (`MenuItem7`, `Imprimir2`, Ctrl+P) run
// imprimirColuna: the pointer tool is selected, the whole column is copied to the clipboard
// (which keeps it) and pasted into an empty buffer, the buffer takes the reading font, and it is
// printed with the title "QORVI V7.0", without a print dialog.
//
// A passage: the group `gb_impressao`, the third entry of the options list `cb_opcoes` (index
// page only), chooses a book (`cb_livro_a_imprimir`, filled by the interface language, item
// index = book) and one of four modes: the whole book (`radio_livro_inteiro`, checked at
// start), one whole chapter (`radio_imprimir_capitulo_inteiro`, `cb_imprimir_capitulo_inteiro`),
// verses of one chapter (`radio_imprimir_trecho_de_um_capitulo`,
// `cb_capitulo_imprimir_trecho_de_um_capitulo`, `cb_vers_de_imprimir_trecho_de_um_capitulo`,
// `cb_vers_ate_imprimir_trecho_de_um_capitulo`) or from chapter:verse to chapter:verse
// (`radio_trecho`, `cb_cap_de`, `cb_vers_de`, `cb_cap_ate`, `cb_vers_ate`); only the lists of
// the checked mode are enabled, and the lists follow the rules of listas_de_trecho.h.
// `bt_imprimir_especial` runs imprimirTrecho: a header naming the passage, a blank line and the
// passage's plain text, printed in the default font after the print dialog
// (`dialog_para_impressao`), with the book's name as the document title.
//
// The controls are children of the reading view and owned by it; failures are told in the
// view's message dialog. User-interface thread only.
#ifndef VELARIM_READING_IMPRESSAO_DA_ABERTA_H_
#define VELARIM_READING_IMPRESSAO_DA_ABERTA_H_

#include <QObject>
#include <QString>
#include <string>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTextDocument;

namespace velarim {

class ListasDeCapitulo;
class ListasDeTrecho;
class Tfr_aberta;
struct PaginaExibida;

class ImpressaoDaAberta : public QObject {
 public:
  // The entry of the options list that opens the print group.
  static constexpr int kEntradaDaImpressao = 2;

  explicit ImpressaoDaAberta(Tfr_aberta& vista);

  // Prints column `coluna` (0 left, 1 right); true when printed.
  bool imprimirColuna(int coluna);

  // The text imprimirTrecho prints for the group's current choice (Windows-1252): the header,
  // "\n\n" and the passage.
  std::string textoParaImprimir() const;
  // Puts that text into `buffer` as lines, in the buffer's default font.
  void montarDocumento(QTextDocument& buffer) const;
  // `bt_imprimir_especial`; true when printed (false when failed or cancelled).
  bool imprimirTrecho();

  // Places the group under the options list on the right page and the column buttons under
  // the pages.
  void posicionar();

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void criarGrupo();
  void livroEscolhido();
  void modoEscolhido();
  void opcaoMudou(int indice);
  void paginaExibida(const PaginaExibida& pagina);
  bool noIndice() const;

  Tfr_aberta& vista_;
  QComboBox* cb_opcoes_;
  QPushButton* bt_print_left_;
  QPushButton* bt_print_right_;

  QGroupBox* gb_impressao_;
  QLabel* lb_imprimir_;
  QComboBox* cb_livro_a_imprimir_;
  QRadioButton* radio_livro_inteiro_;
  QRadioButton* radio_imprimir_capitulo_inteiro_;
  QComboBox* cb_imprimir_capitulo_inteiro_;
  QRadioButton* radio_imprimir_trecho_de_um_capitulo_;
  QLabel* lb_imprimir_cap_;
  QComboBox* cb_capitulo_imprimir_trecho_de_um_capitulo_;
  QLabel* lb_imprimir_de_;
  QComboBox* cb_vers_de_imprimir_trecho_de_um_capitulo_;
  QLabel* lb_imprimir_ate_;
  QComboBox* cb_vers_ate_imprimir_trecho_de_um_capitulo_;
  QRadioButton* radio_trecho_;
  QLabel* lb_imprimir_cap_de_;
  QComboBox* cb_cap_de_;
  QComboBox* cb_vers_de_;
  QLabel* lb_imprimir_cap_ate_;
  QComboBox* cb_cap_ate_;
  QComboBox* cb_vers_ate_;
  QPushButton* bt_imprimir_especial_;
  ListasDeCapitulo* umCapitulo_;
  ListasDeTrecho* trecho_;
};

}  // namespace velarim

#endif  // VELARIM_READING_IMPRESSAO_DA_ABERTA_H_
