// The verses of the loaded translation, in canonical order (book, chapter, verse ascending).
//
// A list holds at most kCapacidade verses. It is filled once, by the translation loader or
// verse by verse, and is read-only afterwards. Lookups never fail: a position outside the
// list yields the default record; a reference outside the list yields an error record whose
// text is one of the error texts of the book table (invalid book, missing chapter, missing
// verse).
//
// Layout: the list keeps one block of bytes and describes each verse by its prefix, book,
// chapter and verse indices and the place of its text in that block (16 bytes a verse); the
// texts stand in the block in position order. A loaded list keeps the translation file's
// bytes as they were read (a FileSnapshot) and its verse texts are where the file has them; a
// list filled verse by verse keeps their texts one after the other. The headings, which few
// verses have, sit in a side table. No verse costs an allocation of its own. em() shows a
// verse without a copy; versiculoNaPosicao and buscarVersiculo hand out copies.
//
// The book names used in the error texts are not owned: the list keeps a pointer to the names
// held by the BibliaTools of the same Biblia, which outlives it.
//
// Movable, not copyable. After it is filled, every const member may be used from any thread.
#ifndef VELARIM_BIBLE_LISTA_VERSICULOS_H_
#define VELARIM_BIBLE_LISTA_VERSICULOS_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bible/canon.h"
#include "bible/file_snapshot.h"
#include "bible/versiculo.h"

namespace velarim {

class ListaVersiculos {
 public:
  static constexpr int kCapacidade = 31200;

  // An empty list whose verses are added one by one (adicionar).
  ListaVersiculos();
  // An empty list that keeps the bytes of a translation file; its verses are added with
  // adicionarDoArquivo.
  explicit ListaVersiculos(FileSnapshot arquivo);

  ListaVersiculos(ListaVersiculos&&) noexcept = default;
  ListaVersiculos& operator=(ListaVersiculos&&) noexcept = default;
  ListaVersiculos(const ListaVersiculos&) = delete;
  ListaVersiculos& operator=(const ListaVersiculos&) = delete;

  // Number of verses held.
  int quantidade() const { return static_cast<int>(entradas_.size()); }

  // A copy of the verse at position i; the default record when i is outside 0..count-1.
  Versiculo versiculoNaPosicao(int i) const;

  // The verse at position i, without a copy, for callers that walk the list by position.
  // i must be inside 0..count-1.
  VistaDoVersiculo em(int i) const {
    const Entrada& e = entradas_[static_cast<size_t>(i)];
    VistaDoVersiculo v;
    v.prefixo = e.prefixo;
    v.livro = e.livro;
    v.capitulo = e.capitulo;
    v.versiculo = e.versiculo;
    v.texto = std::string_view(bytes() + e.inicio, e.tamanho);
    if (e.titulos != 0) {
      const Titulos& t = titulos_[e.titulos - 1u];
      v.temTitulos = true;
      v.titulo1 = t.titulo1;
      v.titulo2 = t.titulo2;
      v.titulo3 = t.titulo3;
    }
    return v;
  }

  // Whether the verse at position i (inside 0..count-1) has any heading.
  bool temTitulos(int i) const { return entradas_[static_cast<size_t>(i)].titulos != 0; }

  // The text of the verse at position i (inside 0..count-1), a view into the list's bytes.
  std::string_view textoEm(int i) const {
    const Entrada& e = entradas_[static_cast<size_t>(i)];
    return {bytes() + e.inicio, e.tamanho};
  }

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
  // A position outside the list is ignored.
  void definirTitulos(int posicao, std::string_view t1, std::string_view t2, std::string_view t3);

  // Gives the verses at the positions the same headings, one copy of them shared by all
  // (the loader, for the verses of one heading line). Positions outside the list are ignored.
  void definirTitulos(const std::vector<int>& posicoes, std::string_view t1, std::string_view t2,
                      std::string_view t3);

  // Appends a verse, its text and headings copied into the list. False, and nothing stored,
  // when the list is full, when it keeps a file's bytes, or when an index is outside what a
  // verse line can hold (prefix and book -1..99, chapter and verse -1..999).
  bool adicionar(const Versiculo& v);

  // The file's bytes the list keeps (none for a list filled verse by verse).
  const FileSnapshot& arquivo() const { return arquivo_; }

  // Appends a verse whose text is the `tamanho` bytes of the file from offset `inicio` (the
  // loader). False, and nothing stored, when the list is full, the text is not inside the file
  // or comes before the previous verse's text, or an index is outside what a verse line can
  // hold.
  bool adicionarDoArquivo(int prefixo, int livro, int capitulo, int versiculo, size_t inicio,
                          size_t tamanho);

  // Makes room for n verses (at most kCapacidade) so that adding them does not reallocate.
  void reservar(int n);

  // The full book names for the error texts (not owned; may be null).
  void definirNomesLivros(const std::vector<std::string>* nomes);

 private:
  // One verse: where its text stands in the bytes, its indices, and its headings (0 none,
  // otherwise 1 + their place in titulos_).
  struct Entrada {
    uint32_t inicio;
    uint32_t tamanho;
    int16_t capitulo;
    int16_t versiculo;
    int8_t livro;
    int8_t prefixo;
    uint16_t titulos;
  };
  static_assert(sizeof(Entrada) == 16);

  struct Titulos {
    std::string titulo1;
    std::string titulo2;
    std::string titulo3;
  };

  const char* bytes() const {
    return arquivo_.size() == 0 ? textos_.data() : arquivo_.bytes().data();
  }
  bool acrescentarEntrada(int prefixo, int livro, int capitulo, int versiculo, size_t inicio,
                          size_t tamanho);
  uint16_t guardarTitulos(std::string_view t1, std::string_view t2, std::string_view t3);
  std::string nomeDoLivro(int livro) const;

  FileSnapshot arquivo_;  // a loaded list's bytes
  std::string textos_;    // the texts of a list filled verse by verse
  std::vector<Entrada> entradas_;
  std::vector<Titulos> titulos_;
  // primeiroDoLivro_[b]: the first position whose book index is b or greater (count when
  // none), kept up to date as verses are added so that the book lookups need no walk.
  std::array<int, kLivros> primeiroDoLivro_{};
  int livrosIndexados_ = 0;  // entries of primeiroDoLivro_ already set (a prefix)
  const std::vector<std::string>* nomesLivros_ = nullptr;
};

}  // namespace velarim

#endif  // VELARIM_BIBLE_LISTA_VERSICULOS_H_
