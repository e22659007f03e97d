/*
 * Exercises the verse list by itself, without files: it is filled one record at a time and then
 * asked for verses, extents and positions. Verses are found by walking the list in the order they
 * were added, so gaps, missing books and books out of order decide what a walk returns, and
 * several cases set these up on purpose. Positions and all indices start at 0. A position outside
 * the list gives the empty verse, whose book is -1, while a failed lookup by reference gives a
 * record that carries an error text.
 */
#include "bible/lista_versiculos.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "traducao_ficticia.h"

namespace velarim {
namespace {

using teste::Referencia;
using teste::TraducaoFicticia;

// A list filled the way the loader fills it, from the fixture's verse lines.
std::unique_ptr<ListaVersiculos> listaDe(const TraducaoFicticia& t) {
  // The fixture must be complete before this call: gaps or cleared books set afterwards do not
  // reach the list.
  auto lista = std::make_unique<ListaVersiculos>();
  for (const Referencia& r : t.referencias()) {
    Versiculo v;
    v.prefixo = t.prefixo;
    v.livro = r.livro;
    v.capitulo = r.capitulo;
    v.versiculo = r.versiculo;
    v.texto = t.texto(r);
    // EXPECT and not ASSERT, because this function returns a value and ASSERT can only be used
    // where the return type is void.
    EXPECT_TRUE(lista->adicionar(std::move(v)));
  }
  return lista;
}

// One name per book in book order, since the error texts pick a name by book index.
std::vector<std::string> nomes() {
  std::vector<std::string> n;
  for (int b = 0; b < 66; ++b) n.push_back(teste::nomeLivroFicticio(b));
  return n;
}

// The record a failed lookup returns: every index is 0 and only the text tells what went wrong. It
// therefore differs from Versiculo{}, and its indices alone look like book 0, chapter 0, verse 0.
Versiculo erro(const std::string& texto) {
  Versiculo v;
  v.prefixo = v.livro = v.capitulo = v.versiculo = 0;
  v.texto = texto;
  return v;
}

// The valid positions are 0 to quantidade() - 1, so -1 and quantidade() are the nearest ones
// outside.
TEST(ListaVersiculos, PositionsOutsideTheListGiveTheEmptyVerse) {
  TraducaoFicticia t;
  auto lista = listaDe(t);
  ASSERT_EQ(t.quantidade(), lista->quantidade());
  EXPECT_EQ(Versiculo{}, lista->versiculoNaPosicao(-1));
  EXPECT_EQ(Versiculo{}, lista->versiculoNaPosicao(lista->quantidade()));
  EXPECT_EQ(-1, Versiculo{}.livro);

  Versiculo ultimo = lista->versiculoNaPosicao(lista->quantidade() - 1);
  EXPECT_EQ(65, ultimo.livro);
  EXPECT_EQ(TraducaoFicticia::textoGerado(65, ultimo.capitulo, ultimo.versiculo), ultimo.texto);
}

// With no verses even book 66 gives the empty verse and not the invalid book message. The number
// of chapters is still 1, while the number of verses is 0.
TEST(ListaVersiculos, EmptyListAnswersEveryLookupWithTheEmptyVerse) {
  ListaVersiculos lista;
  EXPECT_EQ(0, lista.quantidade());
  EXPECT_EQ(Versiculo{}, lista.buscarVersiculo(0, 0, 0));
  EXPECT_EQ(Versiculo{}, lista.buscarVersiculo(66, 0, 0));
  EXPECT_EQ(Versiculo{}, lista.versiculoNaPosicao(0));
  EXPECT_EQ(1, lista.capitulosDoLivro(0));
  EXPECT_EQ(0, lista.primeiroVersiculoDoLivro(10));
  EXPECT_EQ(0, lista.versiculosDoLivro(10));
}

// Two kinds of failure are told apart. A chapter or verse past the book's extent gets a message
// with the book's name and the number counted from 1, so chapter index 3 is reported as 4. A gap
// inside a chapter, or a negative chapter or verse, gets the general message that the verse does
// not exist.
TEST(ListaVersiculos, LookupByReferenceGivesTheVerseOrTheErrorText) {
  TraducaoFicticia t;
  t.lacunas.insert({1, 1, 4});  // Exodus 2:5 is missing inside its chapter
  auto lista = listaDe(t);
  const std::vector<std::string> n = nomes();
  // The names are handed over by pointer, and n stays alive through all the lookups below.
  lista->definirNomesLivros(&n);
  const int ultimoGn1 = t.versiculos[0][0] - 1;  // Genesis 1 has 20 verses

  static const struct {
    int livro, capitulo, versiculo;
    const char* texto;
  } kCasos[] = {
      {66, 0, 0, "#ERROR\r\nLIVRO INV\xC1LIDO\r\nINVALID BOOK"},
      {-1, 0, 0, "#ERROR\r\nLIVRO INV\xC1LIDO\r\nINVALID BOOK"},
      {0, 3, 0,
       "#ERROR\r\nG\xEAnesis N\xC3O POSSUI CAP\xCDTULO 4\r\nG\xEAnesis DON\xB4T HAVE CHAPTER 4"},
      {0, 0, 20,
       "#ERROR\r\nO CAP\xCDTULO 1 DO LIVRO G\xEAnesis N\xC3O POSSUI O VERS\xCD"
       "CULO 21\r\n"
       "THE CHAPTER 1 OF THE BOOK G\xEAnesis DON\xB4T HAVE VERSE 21"},
      {1, 1, 4,
       "#ERROR\nVERS\xCD"
       "CULO N\xC3O EXISTENTE\nVERSE DOES NOT EXISTS"},
      {0, -1, 0,
       "#ERROR\nVERS\xCD"
       "CULO N\xC3O EXISTENTE\nVERSE DOES NOT EXISTS"},
      {0, 0, -1,
       "#ERROR\nVERS\xCD"
       "CULO N\xC3O EXISTENTE\nVERSE DOES NOT EXISTS"},
  };
  ASSERT_EQ(19, ultimoGn1);
  for (const auto& c : kCasos) {
    SCOPED_TRACE(std::to_string(c.livro) + " " + std::to_string(c.capitulo) + " " +
                 std::to_string(c.versiculo));
    EXPECT_EQ(erro(c.texto), lista->buscarVersiculo(c.livro, c.capitulo, c.versiculo));
  }

  // The verse right after the gap is found under its own index, so a gap does not shift the ones
  // behind it.
  Versiculo v = lista->buscarVersiculo(1, 1, 5);
  EXPECT_EQ(TraducaoFicticia::textoGerado(1, 1, 5), v.texto);
  EXPECT_EQ(1, v.prefixo);
  EXPECT_EQ(5, v.versiculo);
}

// definirNomesLivros is not called here, so "0" stands where the name would be.
TEST(ListaVersiculos, ErrorTextsWithoutBookNamesUseZero) {
  auto lista = listaDe(TraducaoFicticia{});
  EXPECT_EQ("#ERROR\r\n0 N\xC3O POSSUI CAP\xCDTULO 10\r\n0 DON\xB4T HAVE CHAPTER 10",
            lista->buscarVersiculo(0, 9, 0).texto);
}

TEST(ListaVersiculos, ExtentsFollowTheVersesHeld) {
  TraducaoFicticia t;
  t.versiculos[5].clear();                                             // Joshua is missing
  // The gap is at the end of the chapter, so the extent itself shrinks by one; it is not a hole
  // inside the chapter.
  t.lacunas.insert({2, 1, static_cast<int>(t.versiculos[2][1]) - 1});  // last verse of Lv 2
  auto lista = listaDe(t);

  EXPECT_EQ(3, lista->capitulosDoLivro(0));
  EXPECT_EQ(5, lista->capitulosDoLivro(2));
  EXPECT_EQ(1, lista->capitulosDoLivro(5));  // no verses: 1, not 0
  EXPECT_EQ(t.versiculos[0][2], lista->versiculosDoCapitulo(0, 2));
  EXPECT_EQ(t.versiculos[2][1] - 1, lista->versiculosDoCapitulo(2, 1));
  // A chapter the book does not have also counts 1 and not 0, so a caller cannot use this to test
  // whether the chapter exists.
  EXPECT_EQ(1, lista->versiculosDoCapitulo(0, 7));

  EXPECT_EQ(0, lista->primeiroVersiculoDoLivro(0));
  EXPECT_EQ(t.posicao({39, 0, 0}), lista->primeiroVersiculoDoLivro(39));
  // A missing book: its first position is the next book's, and it holds no verse.
  EXPECT_EQ(t.posicao({6, 0, 0}), lista->primeiroVersiculoDoLivro(5));
  EXPECT_EQ(0, lista->versiculosDoLivro(5));
  int livro4 = 0;
  for (int n : t.versiculos[4]) livro4 += n;
  EXPECT_EQ(livro4, lista->versiculosDoLivro(4));
  // Past the last book the walks stop at the end of the list.
  EXPECT_EQ(lista->quantidade(), lista->primeiroVersiculoDoLivro(66));
  EXPECT_EQ(0, lista->versiculosDoLivro(66));
  // Every book index is above -3, so the walk stops at once at position 0.
  EXPECT_EQ(0, lista->primeiroVersiculoDoLivro(-3));
}

TEST(ListaVersiculos, FirstVerseOfABookIsTheFirstPositionAtOrAboveIt) {
  // Out of canonical order: book 2 comes before book 1.
  ListaVersiculos lista;
  // The positions are 0 and 1 for book 0, 2 for book 2, 3 for book 1 and 4 for book 3. Asking for
  // book 1 stops at position 2, because 2 is the first book not below 1.
  for (int livro : {0, 0, 2, 1, 3}) {
    Versiculo v;
    v.livro = livro;
    v.capitulo = v.versiculo = 0;
    lista.adicionar(v);
  }
  EXPECT_EQ(2, lista.primeiroVersiculoDoLivro(1));
  EXPECT_EQ(2, lista.primeiroVersiculoDoLivro(2));
  EXPECT_EQ(4, lista.primeiroVersiculoDoLivro(3));
  // No book reaches 4, so the result is the number of verses, one past the last position.
  EXPECT_EQ(5, lista.primeiroVersiculoDoLivro(4));
  EXPECT_EQ(0, lista.versiculosDoLivro(1));  // the walk meets book 2 first
  EXPECT_EQ(1, lista.capitulosDoLivro(1));
  // The verse was added without a text, so an empty text here means that it was found; an error
  // would carry a message.
  EXPECT_EQ("", lista.buscarVersiculo(1, 0, 0).texto);
  EXPECT_EQ(1, lista.buscarVersiculo(1, 0, 0).livro);  // found past book 2
}

TEST(ListaVersiculos, SeekStopsAtTheVerseOrTheEndOfTheList) {
  TraducaoFicticia t;
  t.lacunas.insert({3, 0, 2});
  auto lista = listaDe(t);
  EXPECT_EQ(t.posicao({3, 1, 7}), lista->procurarPosicao(3, 1, 7));
  EXPECT_EQ(t.posicao({3, 0, 3}), lista->procurarPosicao(3, 0, 2));  // the gap: next verse
  // No verse of the last book reaches index 999. The seek does not settle for a later chapter but
  // runs to the end.
  EXPECT_EQ(lista->quantidade(), lista->procurarPosicao(65, 0, 999));
  EXPECT_EQ(lista->quantidade(), lista->procurarPosicao(70, 0, 0));
}

// Each call replaces all three headings, so a call with three empty strings removes them and
// clears the flag.
TEST(ListaVersiculos, HeadingsSetTheFlagOnlyWhenOneIsPresent) {
  auto lista = listaDe(TraducaoFicticia{});
  lista->definirTitulos(3, "", "Segundo", "");
  Versiculo v = lista->versiculoNaPosicao(3);
  EXPECT_TRUE(v.temTitulos);
  EXPECT_EQ("Segundo", v.titulo2);
  lista->definirTitulos(3, "", "", "");
  EXPECT_FALSE(lista->versiculoNaPosicao(3).temTitulos);
  lista->definirTitulos(lista->quantidade(), "X", "", "");  // outside: ignored
}

TEST(ListaVersiculos, HeadingsOfOneVerseNeverChangeAnother) {
  auto lista = listaDe(TraducaoFicticia{});
  // The same headings go to several positions in one call. The last position is just outside the
  // list and is skipped without disturbing the other two.
  lista->definirTitulos(std::vector<int>{2, 7, lista->quantidade()}, "Comum", "", "");
  // Verse 7 loses the shared "Comum" because all three headings are replaced, while verse 2 must
  // keep it.
  lista->definirTitulos(7, "", "", "Outro");
  EXPECT_EQ("Comum", lista->em(2).titulo1);
  EXPECT_TRUE(lista->em(2).temTitulos);
  EXPECT_EQ("", lista->em(7).titulo1);
  EXPECT_EQ("Outro", lista->em(7).titulo3);
  EXPECT_FALSE(lista->em(3).temTitulos);
  EXPECT_EQ(Versiculo(lista->em(2)), lista->versiculoNaPosicao(2));

  // Headings given again and again, far more often than there are verses, still leave every
  // verse its own.
  for (int i = 0; i < 70000; ++i) lista->definirTitulos(i % 3, std::to_string(i), "", "");
  // 69999 is divisible by 3, so it is the last value given to verse 0; 69997 and 69998 are the
  // last for verses 1 and 2.
  EXPECT_EQ("69999", lista->em(0).titulo1);
  EXPECT_EQ("69997", lista->em(1).titulo1);
  EXPECT_EQ("69998", lista->em(2).titulo1);
  EXPECT_EQ("Outro", lista->em(7).titulo3);
}

TEST(ListaVersiculos, VersesAddedOneByOneKeepTheirTextsAndHeadings) {
  ListaVersiculos lista;
  Versiculo a;
  a.prefixo = 3;
  a.livro = 1;
  // The highest chapter index accepted; 1000 is refused further down.
  a.capitulo = 999;
  a.versiculo = 0;
  a.texto = "primeiro";
  a.titulo2 = "Meio";
  a.temTitulos = true;
  Versiculo vazio;  // the default record fits too
  Versiculo b = a;
  b.texto = "segundo";
  b.titulo2.clear();
  b.temTitulos = false;
  ASSERT_TRUE(lista.adicionar(a));
  ASSERT_TRUE(lista.adicionar(vazio));
  ASSERT_TRUE(lista.adicionar(b));
  EXPECT_EQ(a, lista.versiculoNaPosicao(0));
  EXPECT_EQ(vazio, lista.versiculoNaPosicao(1));
  EXPECT_EQ(b, lista.versiculoNaPosicao(2));

  // Indices a verse line cannot hold are refused.
  for (auto [livro, capitulo] : {std::pair{100, 0}, std::pair{0, 1000}, std::pair{-2, 0}}) {
    // Each pair breaks one limit. The book -2 is refused although the -1 of the default record was
    // accepted above.
    Versiculo fora;
    fora.livro = livro;
    fora.capitulo = capitulo;
    EXPECT_FALSE(lista.adicionar(fora)) << livro << " " << capitulo;
  }
  // The refused records took no position.
  EXPECT_EQ(3, lista.quantidade());
}

// The list does not look for duplicates: the same reference fills all 31200 positions. When it is
// full, adicionar returns false and the count stays.
TEST(ListaVersiculos, CapacityIsFixed) {
  ListaVersiculos lista;
  Versiculo v;
  v.livro = v.capitulo = v.versiculo = 0;
  for (int i = 0; i < ListaVersiculos::kCapacidade; ++i) ASSERT_TRUE(lista.adicionar(v));
  EXPECT_FALSE(lista.adicionar(v));
  EXPECT_EQ(31200, lista.quantidade());
}

}  // namespace
}  // namespace velarim
