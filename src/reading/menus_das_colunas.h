// The context menus of the reading view's page columns (`popup_col1` for `col1`, `popup_col2`
// for `col2`) and the go-to list `cb_ir_para` that their first item shows.
//
// Entries in order: go to a book (`MenuItem1` / `Irpara2`), copy the selection (Ctrl+C,
// `it_popup_col1__copiar` / `it_popup_col2__copiar`), select the whole column and copy it
// (Ctrl+T, `it_popup_col1__selecionar_tudo_e_copiar` / `it_selecionar_tudo_dir`), annotate
// (Ctrl+A, `MenuItem6` / `Anotar2`, which AnotacoesDaAberta enables and serves) and print
// (Ctrl+P, `MenuItem7` / `Imprimir2`, enabled and run by ImpressaoDaAberta) the column, and
// close the book (`it_fecharcapa1` / `FecharCapaALTF41`). The captions come from
// the interface language; the go-to list is filled by it with 27 hyphens and every book name.
//
// The go-to list appears where the pointer is (its left edge 195 pixels to the left, at least
// 5; its top 45 pixels above). Choosing item i > 0 (a click in its open list, Enter) hides it
// and reports book i - 1; item 0 only hides it; Esc hides it. Typing moves to the first book
// whose name starts with the letters typed within the platform's type-ahead interval, accents
// and case aside ("Apo" reaches Apocalipse); the arrows, the wheel and typing only move, never
// choose.
//
// The menus and the list are children of the reading view and owned by it. User-interface
// thread only.
#ifndef VELARIM_READING_MENUS_DAS_COLUNAS_H_
#define VELARIM_READING_MENUS_DAS_COLUNAS_H_

#include <QElapsedTimer>
#include <QObject>
#include <QString>

class QComboBox;
class QMenu;
class QTextEdit;
class QWidget;

namespace velarim {

class MenusDasColunas : public QObject {
  Q_OBJECT

 public:
  MenusDasColunas(QWidget* janela, QTextEdit* col1, QTextEdit* col2);

  // The go-to list: shown at the pointer, hidden, and whether it is shown.
  void mostrarLista();
  void ocultarLista();
  bool listaVisivel() const;

 Q_SIGNALS:
  // A column's menu is about to open.
  void menuAberto();
  // A book (ehLivro) was chosen in the go-to list.
  void livroEscolhido(int livro);
  // The close-the-book entry was chosen.
  void fecharEscolhido();

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  QMenu* criarMenu(QTextEdit* coluna, const char* nomeDoMenu, const char* irPara,
                   const char* copiar, const char* selecionarTudo, const char* anotar,
                   const char* imprimir, const char* fechar);

  // The list's own keys; true when the key was taken.
  bool teclaNaLista(int tecla, const QString& texto);
  void escolher(int indice);
  void moverPara(int indice);

  QWidget* janela_;
  QComboBox* cb_ir_para_;
  QString busca_;          // the letters typed so far
  QElapsedTimer relogio_;  // since the last letter
};

}  // namespace velarim

#endif  // VELARIM_READING_MENUS_DAS_COLUNAS_H_
