// The verses of the loaded translation, in canonical order (book, chapter, verse ascending).
//
// A list holds at most kCapacidade verses. It is filled once by the translation loader and is
// read-only afterwards. Lookups never fail: a position outside the list yields the default
// record; a reference outside the list yields an error record whose text is one of the error
// texts of the book table (invalid book, missing chapter, missing verse).
//
// The book names used in those error texts are not owned: the list keeps a pointer to the
// names held by the BibliaTools of the same Biblia, which outlives it.
#ifndef VELARIM_BIBLE_LISTA_VERSICULOS_H_
#define VELARIM_BIBLE_LISTA_VERSICULOS_H_

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "bible/canon.h"
#include "bible/versiculo.h"

namespace velarim {

class ListaVersiculos {
 public:
  static constexpr int kCapacidade = 31200;

  ListaVersiculos();

  // Number of verses held.
  int quantidade() const;

  // A copy of the verse at position i; the default record when i is outside 0..count-1.
  Versiculo versiculoNaPosicao(int i) const;

  // The verse at position i, without a copy, for callers that walk the list by position.
  // i must be inside 0..count-1.
  const Versiculo& em(int i) const { return versiculos_[static_cast<size_t>(i)]; }

  // A copy of the verse with that reference, or an error record (prefix, book, chapter and
  // verse 0, the error text as its text). The default record when the list is empty.
  Versiculo buscarVersiculo(int livro, int capitulo, int versiculo) const;

  // 1 + the highest chapter index among the verses of the book; 1 when it has none.
  int capitulosDoLivro(int livro) const;

  // 1 + the highest verse index among the verses of the chapter; 1 when it has none.
  int versiculosDoCapitulo(int livro, int capitulo) const;

  // The first position whose book index is livro or greater (count when there is none).
  int primeiroVersiculoDoLivro(int livro) const;

  // The number of consecutive verses of the book from its first verse (0 when there is none).
  int versiculosDoLivro(int livro) const;

  // The seek every passage builder and the page layout use: from position 0 to the first verse
  // whose book index is not below livro, from there to the first whose chapter index is not
  // below capitulo, from there to the first whose verse index is not below versiculo. In
  // canonical order this is the verse itself when it exists. Stops at the end of the list:
  // the result is in 0..count (count when the walk runs out of verses).
  int procurarPosicao(int livro, int capitulo, int versiculo) const;

  // Stores the headings in the verse at that position; sets temTitulos when any is non-empty.
  void definirTitulos(int posicao, const std::string& t1, const std::string& t2,
                      const std::string& t3);

  // A new list with the same verses, headings and book-name reference, owned by the caller.
  std::unique_ptr<ListaVersiculos> copiar() const;

  // Appends a verse (loader only). False, and nothing stored, when the list is full.
  bool adicionar(const Versiculo& v);
  bool adicionar(Versiculo&& v);

  // Makes room for n verses (at most kCapacidade) so that adicionar does not reallocate.
  void reservar(int n);

  // The full book names for the error texts (not owned; may be null).
  void definirNomesLivros(const std::vector<std::string>* nomes);

 private:
  std::string nomeDoLivro(int livro) const;

  std::vector<Versiculo> versiculos_;
  // primeiroDoLivro_[b]: the first position whose book index is b or greater (count when
  // none), kept up to date by adicionar so that the book lookups need no walk.
  std::array<int, kLivros> primeiroDoLivro_{};
  int livrosIndexados_ = 0;  // entries of primeiroDoLivro_ already set (a prefix)
  const std::vector<std::string>* nomesLivros_ = nullptr;
};

}  // namespace velarim

#endif  // VELARIM_BIBLE_LISTA_VERSICULOS_H_
