// The front pages of the reading view, as far as they are labels: the owner's page (front
// page 1: `label_titulo_pertence_a`), the title page (front page 2: `label_pag2d_*`, with the
// three information lines of the loaded translation) and the left side of the index page
// (front page 3: the reminder `lb_nao_esqueca_de_orar_antes_de_ler_a_biblia` over the memo
// `memo_pag3e`, and the date, author and link labels, which the title page shows as well).
// Their texts come from the interface language; the link label's caption is the maker's web
// address, which a click opens in the system's browser.
//
// The controls are children of the reading view (so the language files find them by name)
// and owned by it; this object only places, shows and hides them, together with the index
// page's right side (IndiceDigital) when it is given one. User-interface thread only.
#ifndef VELARIM_READING_PAGINAS_INICIAIS_H_
#define VELARIM_READING_PAGINAS_INICIAIS_H_

#include <QColor>
#include <QObject>
#include <string>

class QLabel;
class QTextEdit;
class QWidget;

namespace velarim {

class IndiceDigital;

class PaginasIniciais : public QObject {
 public:
  // Creates the controls, hidden, on `janela`.
  explicit PaginasIniciais(QWidget* janela);

  // The three information lines of the translation (Windows-1252) on the title page.
  void definirTraducao(const std::string& info1, const std::string& info2,
                       const std::string& info3);

  // The colour of every label's text (the reading font's colour).
  void definirCor(const QColor& cor);

  // The right side of the index page, shown and hidden with its left side (not owned).
  void definirIndice(IndiceDigital* indice) { indice_ = indice; }

  // Shows front page 1, 2 or 3 (the index page with both sides); hides front page 0 or 1 (the
  // owner's page), 2 or 3; hides all of them.
  void mostrar(int pagina);
  void ocultar(int pagina);
  void ocultarTodas();

  // Placement done every time the reading view is shown: the author label's bottom 50 pixels
  // above the window's bottom edge, the link label 10 pixels below it, the date label just
  // above it; the memo centred on the left half with the reminder centred over it.
  void posicionar();

  // Front page 1: the owner's caption, on the right page.
  void mostrarPaginaDoDono();
  void ocultarPaginaDoDono();

  // Front page 2: every title-page label, each centred on the right half of the window.
  void mostrarFolhaDeRosto();
  void ocultarFolhaDeRosto();

  // Front page 3, left side: the reminder and the memo, with the date, author and link labels
  // centred on the left half.
  void mostrarLadoEsquerdoDoIndice();
  void ocultarLadoEsquerdoDoIndice();

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  QLabel* rotulo(const char* nome, int pontos, bool negrito, bool italico);
  void centrar(QLabel* rotulo, int centro);
  void posicionarRodape(int centro);

  QWidget* janela_;
  IndiceDigital* indice_ = nullptr;
  QLabel* label_titulo_pertence_a_;
  QLabel* label_pag2d_abibliasagrada_;
  QLabel* label_pag2d_antigoenovotestamento_;
  QLabel* label_pag2d_traducao_[3];
  QLabel* label_pag2d_versao_;
  QLabel* label_pag2d_data_;
  QLabel* label_pag2d_programadapor_;
  QLabel* label_pag2d_link_site_;
  QLabel* lb_nao_esqueca_de_orar_antes_de_ler_a_biblia_;
  QTextEdit* memo_pag3e_;
};

}  // namespace velarim

#endif  // VELARIM_READING_PAGINAS_INICIAIS_H_
