// The chapter and verse lists with which the print and export groups of the reading view's
// index page choose a passage of one book.
//
// ListasDeTrecho: from chapter:verse (`capDe`, `versDe`) to chapter:verse (`capAte`,
// `versAte`). Every list shows the numbers 1..n, item index = chapter or verse index. The lists
// follow one another so that the passage never runs backwards:
// - a new book (definirLivro) or reiniciar: every chapter list 1..chapters of the book, chapter
//   1 and verse 1 everywhere;
// - choosing a from-chapter refills its verse list (keeping the verse's position when it still
//   exists, else verse 1); when the to-chapter is now before it, the to-chapter and verse take
//   the from values (the to-verse list the from-verse list's entries). Choosing a to-chapter
//   does the same the other way round;
// - choosing a from-verse while the from-chapter is the to-chapter or later raises a lower
//   to-verse to it; choosing a to-verse then lowers a higher from-verse to it;
// - a verse list left without a selection selects its first entry.
//
// ListasDeCapitulo: the verses `de` to `ate` of one chapter `capitulo`. Choosing the chapter
// refills both verse lists and selects verse 1 in both; a from-verse above the to-verse raises
// the to-verse, a to-verse below the from-verse lowers the from-verse.
//
// The lists are the caller's (children of its group); the counts come from the translation the
// reading view holds at the moment of each choice. User-interface thread only.
#ifndef VELARIM_READING_LISTAS_DE_TRECHO_H_
#define VELARIM_READING_LISTAS_DE_TRECHO_H_

#include <QObject>
#include <functional>

class QComboBox;

namespace velarim {

class Biblia;

// Fills `lista` with "1".."n" (none when n <= 0) and selects item `indice` (the first when it is
// outside the list).
void preencherNumeros(QComboBox* lista, int n, int indice = 0);

class ListasDeTrecho : public QObject {
 public:
  ListasDeTrecho(std::function<const Biblia&()> biblia, QComboBox* capDe, QComboBox* versDe,
                 QComboBox* capAte, QComboBox* versAte, QObject* pai);

  // The book whose passage the lists choose, all lists back to 1:1.
  void definirLivro(int livro);
  void reiniciar() { definirLivro(livro_); }
  void habilitar(bool habilitadas);

  int livro() const { return livro_; }
  // The chosen indices (0-based).
  int capDe() const;
  int versDe() const;
  int capAte() const;
  int versAte() const;

 private:
  void capituloEscolhido(bool de);
  void versiculoEscolhido(bool de);

  std::function<const Biblia&()> biblia_;
  QComboBox* capDe_;
  QComboBox* versDe_;
  QComboBox* capAte_;
  QComboBox* versAte_;
  int livro_ = 0;
  bool ajustando_ = false;  // the lists are being set by this class, not chosen
};

class ListasDeCapitulo : public QObject {
 public:
  ListasDeCapitulo(std::function<const Biblia&()> biblia, QComboBox* capitulo, QComboBox* de,
                   QComboBox* ate, QObject* pai);

  void definirLivro(int livro);
  void reiniciar() { definirLivro(livro_); }
  void habilitar(bool habilitadas);

  int capitulo() const;
  int de() const;
  int ate() const;

 private:
  void capituloEscolhido();
  void versiculoEscolhido(bool de);

  std::function<const Biblia&()> biblia_;
  QComboBox* capitulo_;
  QComboBox* de_;
  QComboBox* ate_;
  int livro_ = 0;
  bool ajustando_ = false;
};

}  // namespace velarim

#endif  // VELARIM_READING_LISTAS_DE_TRECHO_H_
