// ExportacaoDaAberta: the HTML export group `gb_exportar2html` of the reading view's index page,
// the second entry of the options list `cb_opcoes`.
//
// The reader chooses a book (`cb_livro_a_exportar_para_html`, filled by the interface
// language), the whole book (`radio_livro_inteiro_blb2html`, checked at start) or a range
// (`radio_trecho_blb2html` with `cb_cap_de_blb2html`, `cb_vers_de_blb2html`,
// `cb_cap_ate_blb2html`, `cb_vers_ate_blb2html`, enabled only for a range and following the
// rules of listas_de_trecho.h), the font face `FontName` (filled with the installed font
// families, sorted, each time the entry is chosen; text "Arial"), the HTML size `cb_font_size`
// ("1" to "8", text "3") and the background `ed_cor_fundo` (editable, text "#AFD7E0").
// `bt_exportar_para_html` runs exportarHtml: the save dialog `savehtml_dialog` (".html", the
// filter "Hypertext (*.html;*.htm)|*.html;*.htm", an existing folder; it starts in the folder
// of the last export, at first the user's home directory, with the book's name as the file
// name), then the document of documento_html.h, written atomically as one line followed by
// CR LF, and "Exportação Concluída!" in the message dialog. A cancelled dialog writes nothing;
// a failed write shows an error and leaves any earlier file of that name whole.
//
// The settings of the document are one-line files under dados/cfg/: site.var (the maker's
// site), autor.var (the author-credit name, "Velarim" when empty) and email.var (the contact
// address).
//
// The controls are children of the reading view and owned by it. User-interface thread only.
#ifndef VELARIM_READING_EXPORTACAO_DA_ABERTA_H_
#define VELARIM_READING_EXPORTACAO_DA_ABERTA_H_

#include <QObject>
#include <QString>
#include <filesystem>

#include "reading/documento_html.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace velarim {

class ListasDeTrecho;
class Tfr_aberta;
struct PaginaExibida;

class ExportacaoDaAberta : public QObject {
 public:
  // The entry of the options list that opens the export group.
  static constexpr int kEntradaDaExportacao = 1;

  explicit ExportacaoDaAberta(Tfr_aberta& vista);

  // The passage and the settings the group holds now.
  PassagemHtml passagem() const;

  // `bt_exportar_para_html`; true when a file was written.
  bool exportarHtml();

  // Places the group under the options list on the right page.
  void posicionar();

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void livroEscolhido();
  void modoEscolhido();
  void opcaoMudou(int indice);
  void paginaExibida(const PaginaExibida& pagina);
  void preencherFontes();

  Tfr_aberta& vista_;
  QComboBox* cb_opcoes_;
  std::filesystem::path ultimaPasta_;

  QGroupBox* gb_exportar2html_;
  QLabel* lb_exp_html_;
  QComboBox* cb_livro_a_exportar_para_html_;
  QRadioButton* radio_livro_inteiro_blb2html_;
  QRadioButton* radio_trecho_blb2html_;
  QLabel* lb_exp_html_de_;
  QComboBox* cb_cap_de_blb2html_;
  QComboBox* cb_vers_de_blb2html_;
  QLabel* lb_exp_html_ate_;
  QComboBox* cb_cap_ate_blb2html_;
  QComboBox* cb_vers_ate_blb2html_;
  QLabel* lb_exp_html_fonte_;
  QComboBox* FontName_;
  QComboBox* cb_font_size_;
  QLabel* lb_exp_html_cor_fundo_;
  QComboBox* ed_cor_fundo_;
  QPushButton* bt_exportar_para_html_;
  ListasDeTrecho* trecho_;
};

}  // namespace velarim

#endif  // VELARIM_READING_EXPORTACAO_DA_ABERTA_H_
