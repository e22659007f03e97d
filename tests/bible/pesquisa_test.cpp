/*
 * Checks the six search modes of IndicePesquisa, together with the word splitter and the result
 * container they rely on. Each search returns copies of verses, which posicoes turns back into
 * list positions so that they can be compared with expected numbers. A small fixture spells out
 * the rules by hand, while random verses and the KJV are compared with the slow but simple
 * searches in the referencia namespace. The lists built here get their verses and headings first,
 * and the index is built over them afterwards. Positions ascend in canonical order, and ranges
 * include their start but not their end.
 */
#include "bible/pesquisa.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "bible/biblia.h"
#include "bible/remover_acentos.h"
#include "util/cp1252.h"
#include "util/text.h"

namespace velarim {
namespace {

// Texts and queries must be in the same single-byte encoding to match byte for byte, so literals
// with accents go through here before they reach the list or the index.
std::string w(const char* utf8) { return utf8ToWindows1252(utf8); }

// Book, chapter and verse count from zero, so {39, 0, 0} is Matthew 1:1.
struct VersoDeTeste {
  int livro, capitulo, versiculo;
  const char* texto;  // UTF-8
  // The empty defaults let a row without headings stop after its text.
  const char* titulo1 = "";
  const char* titulo2 = "";
  const char* titulo3 = "";
};

// Builds a list whose positions follow the order of the rows. The rows therefore have to be given
// in canonical order, since the tests use those positions as expected results.
std::unique_ptr<ListaVersiculos> criarLista(std::initializer_list<VersoDeTeste> versos) {
  auto lista = std::make_unique<ListaVersiculos>();
  int i = 0;
  for (const VersoDeTeste& v : versos) {
    Versiculo r;
    r.prefixo = 1;
    r.livro = v.livro;
    r.capitulo = v.capitulo;
    r.versiculo = v.versiculo;
    r.texto = w(v.texto);
    lista->adicionar(r);
    // Headings are addressed by position, so this comes after adicionar has created the verse, and
    // i advances exactly once per row to stay in step with the list.
    lista->definirTitulos(i++, w(v.titulo1), w(v.titulo2), w(v.titulo3));
  }
  return lista;
}

using MapaDePosicoes = std::map<std::tuple<int, int, int>, int>;

// Built once per list so that translating many results costs a map lookup per item and not a scan
// of the list.
MapaDePosicoes mapear(const ListaVersiculos& lista) {
  MapaDePosicoes porReferencia;
  for (int v = 0; v < lista.quantidade(); ++v) {
    const Versiculo x = lista.versiculoNaPosicao(v);
    // emplace keeps the first entry for a key. If two verses shared a reference, both would
    // translate to the lower position and comparisons would fail, hence the need for unique
    // references.
    porReferencia.emplace(std::make_tuple(x.livro, x.capitulo, x.versiculo), v);
  }
  return porReferencia;
}

// The list position of every item, found by its reference (the lists here have unique
// references).
std::vector<int> posicoes(const ResultadoPesquisa& r, const MapaDePosicoes& porReferencia) {
  std::vector<int> p;
  for (int i = 0; i < r.quantidade(); ++i) {
    Versiculo item = r.item(i);
    auto it = porReferencia.find(std::make_tuple(item.livro, item.capitulo, item.versiculo));
    // A result whose reference is not in the list becomes -1 and is not left out. No expected list
    // contains -1, so such an item shows up as a failure.
    p.push_back(it == porReferencia.end() ? -1 : it->second);
  }
  return p;
}

// Builds the map anew on each call, which is fine for the thirteen verses of the fixture; the
// large tests make the map once and call the other overload.
std::vector<int> posicoes(const ResultadoPesquisa& r, const ListaVersiculos& lista) {
  return posicoes(r, mapear(lista));
}

// The searches as plain verse-by-verse tests, to check the prepared-text searches against.
namespace referencia {

// std::string::find reports an empty needle at position 0, which would make an empty query match
// each verse. The first test turns that into no match.
bool contem(const std::string& texto, const std::string& agulha) {
  return !agulha.empty() && texto.find(agulha) != std::string::npos;
}

// Splits a flexible query the way cortarPalavras is expected to, then drops the empty words and
// folds the rest.
std::vector<std::string> palavrasFlexiveis(const std::string& q) {
  std::vector<std::string> palavras;
  std::string atual;
  for (size_t i = 0; i < q.size(); ++i) {
    if (q[i] == ' ') {
      palavras.push_back(trimmed(atual));
      // The character after a blank opens the next word even if it is a blank itself. In "luz
      // trevas" the second blank starts " trevas", which is trimmed to "trevas". With three blanks
      // the third closes a word holding one blank, which trims to an empty word.
      atual = (i + 1 < q.size()) ? std::string(1, q[++i]) : "";
    } else {
      atual += q[i];
    }
  }
  palavras.push_back(trimmed(atual));
  std::vector<std::string> dobradas;  // empty words are dropped
  for (const std::string& p : palavras) {
    // The query words are lower-cased first and then lose their accents, whereas dobrar treats the
    // verse text in the opposite order. Keep the two orders as they are when changing either,
    // since the index is compared with exactly this behaviour.
    if (!p.empty()) dobradas.push_back(removerAcentos(toLower(p)));
  }
  return dobradas;
}

// Folding makes "CORAÇÃO" and "coracao" equal, which only the two flexible modes want; the other
// modes compare accents as typed.
std::string dobrar(const std::string& t) { return toLower(removerAcentos(t)); }

// The lower-cased and the folded forms of every verse's text and headings, made once.
struct Formas {
  // Precomputes the forms because the large tests run many queries over the same list. Heading 2
  // is left out of the arrays, so no reference search can match it by accident.
  explicit Formas(const ListaVersiculos& l) : lista(l) {
    for (int v = 0; v < l.quantidade(); ++v) {
      const Versiculo x = l.versiculoNaPosicao(v);
      minusculas.push_back({toLower(x.texto), toLower(x.titulo1), toLower(x.titulo3)});
      dobradas.push_back({dobrar(x.texto), dobrar(x.titulo1), dobrar(x.titulo3)});
      // The added blank lets a word at the start of a field match a pattern that begins with a
      // blank. Nothing is added at the end, so a word that closes a field without punctuation is
      // not a whole-word match.
      palavras.push_back({" " + x.texto, " " + x.titulo1, " " + x.titulo3});
      palavrasMinusculas.push_back(
          {" " + toLower(x.texto), " " + toLower(x.titulo1), " " + toLower(x.titulo3)});
    }
  }
  // Held by reference, so the list must outlive this object and must not change after the forms
  // were made, or the indexes no longer agree.
  const ListaVersiculos& lista;
  std::vector<std::array<std::string, 3>> minusculas;  // text, heading 1, heading 3
  std::vector<std::array<std::string, 3>> dobradas;
  // A blank and the text, as the whole-word search looks at them; as written and lower-cased.
  std::vector<std::array<std::string, 3>> palavras;
  std::vector<std::array<std::string, 3>> palavrasMinusculas;
};

// Runs a test over the verses of a range and returns the accepted positions in ascending order,
// each once. The range is clipped to the list: with 13 verses, {9, 1000} visits 9 to 12 and {-5,
// 3} visits 0 to 2. An inverted range such as {12, 3} visits nothing. The test gets the position
// too, so that it can look up the prepared forms.
template <typename Teste>
std::vector<int> filtrar(const ListaVersiculos& lista, FaixaVersiculos f, Teste teste) {
  std::vector<int> r;
  for (int v = std::max(f.inicio, 0); v < std::min(f.fim, lista.quantidade()); ++v) {
    if (teste(v, lista.versiculoNaPosicao(v))) r.push_back(v);
  }
  return r;
}

// Compares the text as written and ignores headings, so it needs none of the prepared forms.
std::vector<int> trecho(const Formas& x, const std::string& q, FaixaVersiculos f) {
  return filtrar(x.lista, f, [&](int, const Versiculo& v) { return contem(v.texto, q); });
}

std::vector<int> trechoSemCaixa(const Formas& x, const std::string& q, FaixaVersiculos f) {
  const std::string m = toLower(q);
  return filtrar(x.lista, f, [&](int i, const Versiculo& v) {
    const auto& t = x.minusculas[static_cast<size_t>(i)];
    // The headings count only when the verse's temTitulos flag is set; the text counts regardless.
    return contem(t[0], m) || (v.temTitulos && contem(t[1], m)) ||
           (v.temTitulos && contem(t[2], m));
  });
}

// A whole word is a blank, the query and one of five closing characters. For "luz" the patterns
// are " luz " and the same with a comma, semicolon, bracket or full stop, so "haja luz." matches
// while "reluz." does not. A colon does not close a word. An empty query still yields non-empty
// patterns, such as two blanks, and can therefore find verses.
std::vector<int> palavra(const Formas& x, const std::string& q, FaixaVersiculos f, bool semCaixa) {
  const std::string qq = semCaixa ? toLower(q) : q;
  std::vector<std::string> padroes;
  for (const char* depois : {" ", ",", ";", ")", "."}) padroes.push_back(" " + qq + depois);
  return filtrar(x.lista, f, [&](int i, const Versiculo& v) {
    // Both operands are const vectors of the same type, so the choice yields a reference and no
    // strings are copied.
    const auto& t = (semCaixa ? x.palavrasMinusculas : x.palavras)[static_cast<size_t>(i)];
    for (const std::string& padrao : padroes) {
      if (contem(t[0], padrao) || (v.temTitulos && contem(t[1], padrao)) ||
          (v.temTitulos && contem(t[2], padrao))) {
        return true;
      }
    }
    return false;
  });
}

// Requires each word somewhere, but different words may come from different fields: the text can
// supply "trevas" and heading 3 "luz". Words match as substrings, so "amor" is found in
// "amorosamente".
std::vector<int> todas(const Formas& x, const std::string& q, FaixaVersiculos f) {
  const std::vector<std::string> palavras = palavrasFlexiveis(q);
  // With no words the loop below would reject nothing and return the whole range, so a blank query
  // has to stop here.
  if (palavras.empty()) return {};
  return filtrar(x.lista, f, [&](int i, const Versiculo& v) {
    const auto& d = x.dobradas[static_cast<size_t>(i)];
    for (const std::string& p : palavras) {
      if (!contem(d[0], p) && !(v.temTitulos && contem(d[1], p)) &&
          !(v.temTitulos && contem(d[2], p))) {
        return false;
      }
    }
    return true;
  });
}

// Looks at the folded text only, not at the headings. It needs no special case for a query without
// words, because the loop then falls through to false.
std::vector<int> qualquer(const Formas& x, const std::string& q, FaixaVersiculos f) {
  const std::vector<std::string> palavras = palavrasFlexiveis(q);
  return filtrar(x.lista, f, [&](int i, const Versiculo&) {
    for (const std::string& p : palavras) {
      if (contem(x.dobradas[static_cast<size_t>(i)][0], p)) return true;
    }
    return false;
  });
}

}  // namespace referencia

using Modo = ResultadoPesquisa (IndicePesquisa::*)(std::string_view, FaixaVersiculos) const;

// Positions:  0..4 Genesis 1, 5..7 Genesis 2 (headings), 8..11 Matthew 1, 12 Revelation 1.
class PesquisaTest : public testing::Test {
 protected:
  // The rows are chosen to separate the modes. Verse 2 differs from verse 1 by a colon after
  // "Deus", verse 3 ends in a word without punctuation, verse 5 has "Luz" only in heading 2,
  // verses 6 and 7 carry words only in headings 1 and 3, and verse 12 holds "luz" only inside
  // "reluz". Inserting a row shifts the positions that the tests expect.
  PesquisaTest()
      : lista_(criarLista({
            {0, 0, 0, "Deus criou os céus e a terra."},
            {0, 0, 1, "E disse Deus, haja luz."},
            {0, 0, 2, "E disse Deus: haja luz."},
            {0, 0, 3, "Viu a luz e as trevas, e era bom Deus"},
            {0, 0, 4, "O meu coração exulta em Deus; amorosamente."},
            {0, 1, 0, "Aqui só há trevas.", "", "Luz escondida", ""},
            {0, 1, 1, "Texto comum.", "Sobre o CORAÇÃO de Deus, o Pai", "", ""},
            {0, 1, 2, "Nas trevas.", "", "", "A luz do mundo;"},
            {39, 0, 0, "No princípio era o Verbo (e o Verbo era Deus)"},
            {39, 0, 1, "e o Verbo era Deus."},
            {39, 0, 2, "Haja luz; deus;"},
            {39, 0, 3, "LUZ e TREVAS"},
            {65, 0, 0, "Amém! Vem, Senhor Jesus, que reluz."},
        })),
        indice_(*lista_) {}

  std::vector<int> buscar(Modo modo, const char* consulta) const {
    return buscar(modo, consulta, faixaBibliaToda(*lista_));
  }
  std::vector<int> buscar(Modo modo, const char* consulta, FaixaVersiculos faixa) const {
    // The brackets around indice_.*modo are required, because a call binds more tightly than the
    // member-pointer operator.
    return posicoes((indice_.*modo)(w(consulta), faixa), *lista_);
  }

  // Must be declared before indice_: members are initialised in declaration order, and the index
  // is built from *lista_.
  std::unique_ptr<ListaVersiculos> lista_;
  IndicePesquisa indice_;
};

using V = std::vector<int>;

// One table covers the six modes, so the same query can be compared across them. "luz" as a plain
// piece of text finds verse 12 through "reluz" but not verse 7, where it stands in a heading; as a
// whole word it finds 7 and not 12. "disse Deus" as whole words gives only verse 1, since verse 2
// goes on with a colon.
TEST_F(PesquisaTest, EachModeFindsExactlyItsVerses) {
  static const struct {
    Modo modo;
    const char* nome;
    const char* consulta;
    std::vector<int> esperadas;
  } kCasos[] = {
      // Case: only the text, as typed.
      {&IndicePesquisa::buscarTrecho, "trecho", "Deus", {0, 1, 2, 3, 4, 8, 9}},
      {&IndicePesquisa::buscarTrecho, "trecho", "deus", {10}},
      {&IndicePesquisa::buscarTrecho, "trecho", "Sobre o", {}},
      {&IndicePesquisa::buscarTrecho, "trecho", "luz", {1, 2, 3, 10, 12}},
      // Without case: text, heading 1 and heading 3, never heading 2.
      {&IndicePesquisa::buscarTrechoSemCaixa, "sem caixa", "deus", {0, 1, 2, 3, 4, 6, 8, 9, 10}},
      {&IndicePesquisa::buscarTrechoSemCaixa, "sem caixa", "sobre o", {6}},
      {&IndicePesquisa::buscarTrechoSemCaixa, "sem caixa", "LUZ DO", {7}},
      {&IndicePesquisa::buscarTrechoSemCaixa, "sem caixa", "escondida", {}},
      {&IndicePesquisa::buscarTrechoSemCaixa, "sem caixa", "CORAÇÃO", {4, 6}},
      // Whole word: blank before; blank, comma, semicolon, bracket or full stop after.
      {&IndicePesquisa::buscarPalavraInteira, "palavra", "Deus", {0, 1, 4, 6, 8, 9}},
      {&IndicePesquisa::buscarPalavraInteira, "palavra", "luz", {1, 2, 3, 7, 10}},
      {&IndicePesquisa::buscarPalavraInteira, "palavra", "Verbo", {8, 9}},
      {&IndicePesquisa::buscarPalavraInteira, "palavra", "haja luz", {1, 2}},
      {&IndicePesquisa::buscarPalavraInteira, "palavra", "haja", {1, 2}},
      {&IndicePesquisa::buscarPalavraInteira, "palavra", "Vem", {12}},
      {&IndicePesquisa::buscarPalavraInteira, "palavra", "Amém", {}},
      {&IndicePesquisa::buscarPalavraInteira, "palavra", "disse Deus", {1}},
      {&IndicePesquisa::buscarPalavraInteiraSemCaixa,
       "palavra sem caixa",
       "DEUS",
       {0, 1, 4, 6, 8, 9, 10}},
      {&IndicePesquisa::buscarPalavraInteiraSemCaixa,
       "palavra sem caixa",
       "Luz",
       {1, 2, 3, 7, 10, 11}},
      {&IndicePesquisa::buscarPalavraInteiraSemCaixa, "palavra sem caixa", "escondida", {}},
      // Flexible, all words: any order, any field but heading 2, folded.
      {&IndicePesquisa::buscarTodasAsPalavras, "todas", "luz trevas", {3, 7, 11}},
      {&IndicePesquisa::buscarTodasAsPalavras, "todas", "LUZ  trevas", {3, 7, 11}},
      {&IndicePesquisa::buscarTodasAsPalavras, "todas", "trevas luz", {3, 7, 11}},
      {&IndicePesquisa::buscarTodasAsPalavras, "todas", "coracao", {4, 6}},
      {&IndicePesquisa::buscarTodasAsPalavras, "todas", "CORAÇÃO deus", {4, 6}},
      {&IndicePesquisa::buscarTodasAsPalavras, "todas", "amor", {4}},
      {&IndicePesquisa::buscarTodasAsPalavras, "todas", "escondida", {}},
      // Flexible, any word: the text only, each verse once.
      {&IndicePesquisa::buscarQualquerPalavra,
       "qualquer",
       "luz trevas",
       {1, 2, 3, 5, 7, 10, 11, 12}},
      {&IndicePesquisa::buscarQualquerPalavra, "qualquer", "coracao", {4}},
      {&IndicePesquisa::buscarQualquerPalavra, "qualquer", "pai mundo", {}},
      // Accents are compared as typed by the exact modes.
      {&IndicePesquisa::buscarTrecho, "trecho", "coracao", {}},
      {&IndicePesquisa::buscarTrechoSemCaixa, "sem caixa", "coracao", {}},
      {&IndicePesquisa::buscarPalavraInteiraSemCaixa, "palavra sem caixa", "ceus", {}},
  };
  for (const auto& caso : kCasos) {
    // Names the mode as well as the query, because a query such as "coracao" occurs under several
    // modes.
    SCOPED_TRACE(std::string(caso.nome) + " [" + caso.consulta + "]");
    EXPECT_EQ(caso.esperadas, buscar(caso.modo, caso.consulta));
  }
}

// Lists four modes on purpose. The two whole-word modes are absent because an empty word between a
// blank and a closing character is still a pattern that can match; the random test compares them
// for the empty query.
TEST_F(PesquisaTest, AnEmptyQueryFindsNothing) {
  for (Modo modo :
       {&IndicePesquisa::buscarTrecho, &IndicePesquisa::buscarTrechoSemCaixa,
        &IndicePesquisa::buscarTodasAsPalavras, &IndicePesquisa::buscarQualquerPalavra}) {
    EXPECT_EQ(V{}, buscar(modo, ""));
  }
  // Three blanks split into words that are all empty. Once these are dropped nothing is left to
  // require, and the answer must be no verse and not the whole list.
  EXPECT_EQ(V{}, buscar(&IndicePesquisa::buscarTodasAsPalavras, "   "));
}

TEST_F(PesquisaTest, EmptyWordsOfAFlexibleQueryAreDropped) {
  // Three blanks leave an empty word between "luz" and "trevas"; it does not make every verse
  // fail.
  EXPECT_EQ((V{3, 7, 11}), buscar(&IndicePesquisa::buscarTodasAsPalavras, "luz   trevas"));
  // A blank at the end of the query opens a last word that stays empty, and it is dropped like one
  // in the middle.
  EXPECT_EQ((V{3, 7, 11}), buscar(&IndicePesquisa::buscarTodasAsPalavras, "luz trevas "));
}

// Each range limits which verses are examined, never how much of a verse is seen. Verse positions
// beyond the list are clipped, but book intervals are treated differently, as the calls with 40 to
// 39 and 0 to 66 show.
TEST_F(PesquisaTest, SearchesOnlyTheRange) {
  const ListaVersiculos& l = *lista_;
  // The fixture's Old Testament is positions 0 to 7, so the matches at 10 and 12 fall away; the
  // New Testament range keeps exactly those two.
  EXPECT_EQ((V{1, 2, 3}), buscar(&IndicePesquisa::buscarTrecho, "luz", faixaAntigoTestamento(l)));
  EXPECT_EQ((V{10, 12}), buscar(&IndicePesquisa::buscarTrecho, "luz", faixaNovoTestamento(l)));
  EXPECT_EQ((V{12}),
            buscar(&IndicePesquisa::buscarTrecho, "luz", faixaIntervaloDeLivros(l, 65, 65)));
  EXPECT_EQ((V{10}),
            buscar(&IndicePesquisa::buscarTrecho, "luz", faixaIntervaloDeLivros(l, 39, 39)));
  // Both ends of a book interval are included, and books without verses are allowed. Here 1 to 64
  // leaves only Matthew, so the Genesis matches 0, 1, 4 and 6 drop out.
  EXPECT_EQ((V{8, 9}), buscar(&IndicePesquisa::buscarPalavraInteira, "Deus",
                              faixaIntervaloDeLivros(l, 1, 64)));
  // A range that cuts a verse's neighbours off still sees the verse whole.
  EXPECT_EQ((V{3}), buscar(&IndicePesquisa::buscarTodasAsPalavras, "luz trevas", {3, 4}));
  // The range {6, 8} covers 6 and 7, and verse 7 matches only through heading 3, so headings obey
  // the range together with their verse.
  EXPECT_EQ((V{7}), buscar(&IndicePesquisa::buscarTodasAsPalavras, "luz", {6, 8}));
  EXPECT_EQ(V{}, buscar(&IndicePesquisa::buscarTrecho, "luz", {4, 4}));
  EXPECT_EQ(V{}, buscar(&IndicePesquisa::buscarTrecho, "luz", {12, 3}));
  EXPECT_EQ(V{}, buscar(&IndicePesquisa::buscarTrecho, "luz", faixaIntervaloDeLivros(l, 40, 39)));
  // Books run from 0 to 65. An interval that reaches 66 gives an empty range and is not shortened
  // to the last book, unlike the position ranges below, which are clipped.
  EXPECT_EQ(V{}, buscar(&IndicePesquisa::buscarTrecho, "luz", faixaIntervaloDeLivros(l, 0, 66)));
  EXPECT_EQ((V{10, 12}), buscar(&IndicePesquisa::buscarTrecho, "luz", {9, 1000}));
  EXPECT_EQ((V{1, 2}), buscar(&IndicePesquisa::buscarTrecho, "luz", {-5, 3}));
}

TEST_F(PesquisaTest, AMatchNeverSpansTwoVerses) {
  // "bom Deus" ends verse 3, "O meu" opens verse 4: the texts stand one after the other in
  // the list, and a match must not join them.
  EXPECT_EQ(V{}, buscar(&IndicePesquisa::buscarTrecho, "DeusO meu"));
  EXPECT_EQ(V{}, buscar(&IndicePesquisa::buscarTrechoSemCaixa, "deus o meu"));
  // The whole-word search sees a blank before each text, so texts joined without a boundary would
  // read " Deus O meu" and match this query.
  EXPECT_EQ(V{}, buscar(&IndicePesquisa::buscarPalavraInteira, "Deus O"));
  EXPECT_EQ(V{}, buscar(&IndicePesquisa::buscarQualquerPalavra, "deuso"));
  // A match inside verse 3, to show that the empty answers above come from the boundary and not
  // from that verse being unsearchable.
  EXPECT_EQ((V{3}), buscar(&IndicePesquisa::buscarPalavraInteiraSemCaixa, "bom"));
}

TEST_F(PesquisaTest, ResultItemsAreFullCopiesThatOutliveTheList) {
  ResultadoPesquisa r = indice_.buscarTrechoSemCaixa(w("sobre"), faixaBibliaToda(*lista_));
  ASSERT_EQ(1, r.quantidade());
  // The expected copy has to be taken before the list is destroyed on the next line. After that
  // the test reads only r and this copy, not the index that was built over the list.
  const Versiculo esperado = lista_->versiculoNaPosicao(6);
  lista_.reset();
  Versiculo item = r.item(0);
  EXPECT_EQ(esperado, item);
  // The search ignored case, yet the item must carry the heading as written, in capitals and with
  // its accents, and not the form used for comparing.
  EXPECT_EQ(w("Sobre o CORAÇÃO de Deus, o Pai"), item.titulo1);
  EXPECT_TRUE(item.temTitulos);
}

// The splitter itself keeps empty words and leaves case and accents alone; dropping and folding
// happen later in the flexible searches. It returns at least one word, so an empty text gives one
// empty word and not an empty list.
TEST(CortarPalavras, ABlankClosesAWordAndTheNextCharacterOpensTheNext) {
  using P = std::vector<std::string>;
  EXPECT_EQ((P{"luz", "trevas"}), cortarPalavras("luz trevas"));
  EXPECT_EQ((P{"LUZ", "trevas"}), cortarPalavras("LUZ  trevas"));
  // The first blank closes "luz", the second opens a word and the third closes it. Trimming that
  // lone blank gives the empty word in the middle.
  EXPECT_EQ((P{"luz", "", "trevas"}), cortarPalavras("luz   trevas"));
  EXPECT_EQ((P{"a", ""}), cortarPalavras("a "));
  EXPECT_EQ((P{"", "a"}), cortarPalavras(" a"));
  EXPECT_EQ((P{""}), cortarPalavras(""));
  EXPECT_EQ((P{"Cora\xE7\xE3o"}), cortarPalavras("Cora\xE7\xE3o"));
}

TEST(ResultadoPesquisaTest, GrowsByDoublingAndKeepsEveryItemInOrder) {
  ResultadoPesquisa r;
  EXPECT_EQ(0, r.quantidade());
  EXPECT_EQ(1000, r.capacidade());
  Versiculo v;
  for (int i = 0; i < 2500; ++i) {
    v.versiculo = i;
    v.texto = "v" + std::to_string(i);
    r.adicionar(v);
    // After this step 999 items are stored and one place is still free, so the capacity has not
    // changed.
    if (i == 998) {
      EXPECT_EQ(1000, r.capacidade());
    }
    // The thousandth item fills the store, and growth happens at once rather than on the next
    // insertion. The same step at 2000 items leads to the 4000 expected at the end.
    if (i == 999) {
      EXPECT_EQ(2000, r.capacidade());
    }
  }
  EXPECT_EQ(2500, r.quantidade());
  EXPECT_EQ(4000, r.capacidade());
  // The items are read back after both enlargements, so a copy that lost or reordered items would
  // show here. ASSERT stops at the first mismatch and avoids thousands of messages.
  for (int i = 0; i < 2500; ++i) {
    ASSERT_EQ(i, r.item(i).versiculo);
    ASSERT_EQ("v" + std::to_string(i), r.item(i).texto);
  }
  // 2500 is one past the last item but still below the capacity of 4000, so the bound must be the
  // number of items, not the allocated places. Outside it a default Versiculo comes back.
  EXPECT_EQ(Versiculo{}, r.item(2500));
  EXPECT_EQ(Versiculo{}, r.item(-1));
}

TEST(ResultadoPesquisaTest, HandingOnTransfersTheItemsAndLeavesTheSourceEmpty) {
  ResultadoPesquisa a;
  Versiculo v;
  v.texto = "um";
  a.adicionar(v);
  ResultadoPesquisa b(std::move(a));
  EXPECT_EQ(1, b.quantidade());
  EXPECT_EQ("um", b.item(0).texto);
  // A standard moved-from object is merely valid, but this type promises more: it counts zero
  // items and item(0) yields a default verse.
  EXPECT_EQ(0, a.quantidade());  // NOLINT(bugprone-use-after-move): the contract
  EXPECT_EQ(Versiculo{}, a.item(0));

  ResultadoPesquisa c;
  // Assignment is tested apart from construction, because here the target already exists and must
  // take over the items while the source is emptied.
  c = std::move(b);
  EXPECT_EQ("um", c.item(0).texto);
  EXPECT_EQ(0, b.quantidade());  // NOLINT(bugprone-use-after-move)

  // An emptied result can be filled again.
  a.adicionar(v);
  EXPECT_EQ(1, a.quantidade());
  // The refilled object starts again from the normal capacity of 1000, so being moved from does
  // not leave it without room to grow.
  EXPECT_EQ(1000, a.capacidade());
}

TEST(PesquisaGrande, AResultOfMoreThanAThousandVersesKeepsCanonicalOrder) {
  ListaVersiculos lista;
  for (int i = 0; i < 2600; ++i) {
    Versiculo v;
    v.prefixo = 1;
    // Spreads the verses over 26 books of 5 chapters with 20 verses each. Position 2347 becomes
    // book 23, chapter 2, verse 7.
    v.livro = i / 100;
    v.capitulo = (i / 20) % 5;
    v.versiculo = i % 20;
    v.texto = (i % 13 == 0) ? "nada aqui" : "a luz " + std::to_string(i);
    lista.adicionar(v);
  }
  IndicePesquisa indice(lista);
  ResultadoPesquisa r = indice.buscarQualquerPalavra("LUZ", faixaBibliaToda(lista));
  // Every thirteenth verse lacks the word, and 2600 / 13 = 200. The remaining 2400 exceed the
  // initial capacity of 1000, so the result has to grow during the search.
  ASSERT_EQ(2600 - 200, r.quantidade());
  int anterior = -1;
  for (int i = 0; i < r.quantidade(); ++i) {
    Versiculo item = r.item(i);
    // Reverses the split made when the list was filled: 23 * 100 + 2 * 20 + 7 = 2347.
    int posicao = item.livro * 100 + item.capitulo * 20 + item.versiculo;
    // Strictly greater, so a verse reported twice fails as well as one out of order.
    ASSERT_GT(posicao, anterior);
    ASSERT_NE(0, posicao % 13);
    anterior = posicao;
  }
}

// Random verses built from words that differ in case, accents, punctuation and by being part
// of other words, with random headings; every mode must give what testing each verse one by
// one gives.
TEST(PesquisaAleatoria, AgreesWithTheVerseByVerseSearch) {
  // Besides ordinary words the pool holds lone accent marks and accented letters in both cases,
  // where folding and lower-casing are most likely to differ between the index and the reference.
  const std::vector<std::string> palavras = {
      "Deus",         "deus",   "DEUS",       "luz",        "Luz",     "reluz",
      "trevas",       "TREVAS", w("coração"), w("CORAÇÃO"), "coracao", "amor",
      "amorosamente", w("é"),   "e",          "o",          "SENHOR",  "Senhor",
      w("´"),         "~",      "^",          w("Ÿ"),       w("ÿ"),    w("Ç")};
  // Mixes the five characters that close a whole word with others that do not, such as the colon
  // and the exclamation mark, and with a double blank.
  const std::vector<std::string> separadores = {" ",  ", ", "; ", ") ", ". ",
                                                ": ", "! ", "  ", "\"", "("};
  // A fixed seed repeats the same verses on each run, so a failure can be reproduced. The
  // distributions may give other numbers under another standard library, so no expected count is
  // written down here.
  std::mt19937 gerador(20260417);
  auto escolher = [&gerador](const std::vector<std::string>& v) {
    return v[std::uniform_int_distribution<size_t>(0, v.size() - 1)(gerador)];
  };
  // Produces 0 to maximo words with separators between them, and after the last word only about
  // half the time. That gives empty fields as well as words that end a field with and without a
  // closing character.
  auto frase = [&](int maximo) {
    std::string s;
    int n = std::uniform_int_distribution<int>(0, maximo)(gerador);
    for (int i = 0; i < n; ++i) s += escolher(palavras) + (i + 1 < n ? escolher(separadores) : "");
    if (n > 0 && gerador() % 2) s += escolher(separadores);
    return s;
  };
  ListaVersiculos lista;
  for (int i = 0; i < 3000; ++i) {
    Versiculo v;
    v.prefixo = 1;
    v.livro = i * 66 / 3000;
    // A book takes at most 46 consecutive values of i. The pairs of remainders by 7 and 11 repeat
    // only after 77, so references stay unique, as the position map requires.
    v.capitulo = i % 7;
    v.versiculo = i % 11;
    v.texto = frase(12);
    lista.adicionar(v);
    // About a quarter of the verses get headings, each possibly empty, so the modes meet verses
    // with and without them.
    if (gerador() % 4 == 0) lista.definirTitulos(i, frase(3), frase(3), frase(3));
  }
  IndicePesquisa indice(lista);
  std::vector<std::string> consultas = palavras;
  // Adds queries that begin or end in a blank, consist only of punctuation, are empty, or cut
  // through a word, as "us) " does. These are the places where prepared text could add or lose a
  // match at a field's edge.
  for (const char* c : {"o S", "ra", "d", ", ", " ", "s;", "", "e o", "luz trevas", "LUZ  deus",
                        "luz   amor", " luz", "amor ", "us) ", "^", "DEUS."}) {
    consultas.push_back(c);
  }
  for (int i = 0; i < 30; ++i) consultas.push_back(escolher(palavras) + " " + escolher(palavras));
  // Repeated words, also in another case: the same verses as each word once.
  consultas.push_back("luz LUZ luz trevas Luz");
  std::string repetida;
  // Builds 200 alternating words and ends with one more, 201 in total but only two different ones
  // after folding. Repetition must not change which verses are found.
  for (int i = 0; i < 200; ++i) repetida += i % 2 ? "DEUS " : "amor ";
  consultas.push_back(repetida + "deus");
  // The last range holds a single verse, so both of its neighbours lie outside.
  const std::vector<FaixaVersiculos> faixas = {faixaBibliaToda(lista),
                                               faixaNovoTestamento(lista),
                                               faixaIntervaloDeLivros(lista, 20, 20),
                                               {1234, 1235}};
  const referencia::Formas formas(lista);
  const MapaDePosicoes mapa = mapear(lista);
  for (const std::string& q : consultas) {
    for (const FaixaVersiculos& f : faixas) {
      // The query is converted back to UTF-8 so that accents are readable in the failure message.
      SCOPED_TRACE("[" + windows1252ToUtf8(q) + "] " + std::to_string(f.inicio) + ".." +
                   std::to_string(f.fim));
      using namespace referencia;
      // The reference result comes first as the expected value. Comparing whole vectors checks the
      // order and the absence of duplicates along with the set of verses.
      EXPECT_EQ(trecho(formas, q, f), posicoes(indice.buscarTrecho(q, f), mapa));
      EXPECT_EQ(trechoSemCaixa(formas, q, f), posicoes(indice.buscarTrechoSemCaixa(q, f), mapa));
      EXPECT_EQ(palavra(formas, q, f, false), posicoes(indice.buscarPalavraInteira(q, f), mapa));
      EXPECT_EQ(palavra(formas, q, f, true),
                posicoes(indice.buscarPalavraInteiraSemCaixa(q, f), mapa));
      EXPECT_EQ(todas(formas, q, f), posicoes(indice.buscarTodasAsPalavras(q, f), mapa));
      EXPECT_EQ(qualquer(formas, q, f), posicoes(indice.buscarQualquerPalavra(q, f), mapa));
    }
  }
}

// The whole KJV (with its psalm titles as heading 3): the common queries of every mode, and
// queries that only headings, punctuation or single letters answer.
TEST(PesquisaKjv, AgreesWithTheVerseByVerseSearch) {
  const std::filesystem::path home = VELARIM_TEST_HOME;
  const std::filesystem::path dir = home / "dados" / "bbl" / "english" / "KJV";
  // The Bible text may be absent on a machine, and the test is then reported as skipped and not as
  // failed.
  if (!std::filesystem::exists(dir / "bible.bbl")) GTEST_SKIP() << "no KJV in " << home;
  Biblia biblia(home);
  ResultadoCarga carga = biblia.carregar(dir);
  // ASSERT ends the test with the loader's message, since the list and the index taken next would
  // be of no use after a failed load.
  ASSERT_TRUE(carga) << carga.mensagem;
  const ListaVersiculos& lista = biblia.versiculos();
  const IndicePesquisa& indice = biblia.pesquisa();
  const referencia::Formas formas(lista);
  const MapaDePosicoes mapa = mapear(lista);
  const FaixaVersiculos biblia_ = faixaBibliaToda(lista);
  // Book 18 is Psalms; the heading queries are confined to it, which also keeps the slow
  // comparison short.
  const FaixaVersiculos salmos = faixaIntervaloDeLivros(lista, 18, 18);
  const struct {
    const char* consulta;
    FaixaVersiculos faixa;
  } kCasos[] = {
      {"the LORD", biblia_},   {"the lord", biblia_},        {"God", biblia_},
      {"god", biblia_},        {"light darkness", biblia_},  {",", biblia_},
      {"O", biblia_},          {"A Psalm of David", salmos}, {"chief musician", salmos},
      {"David, when", salmos},
  };
  for (const auto& caso : kCasos) {
    // These queries are plain ASCII, which is the same in Windows-1252, so they need no
    // conversion.
    const std::string q = caso.consulta;
    const FaixaVersiculos f = caso.faixa;
    SCOPED_TRACE("[" + q + "] " + std::to_string(f.inicio) + ".." + std::to_string(f.fim));
    using namespace referencia;
    EXPECT_EQ(trecho(formas, q, f), posicoes(indice.buscarTrecho(q, f), mapa));
    EXPECT_EQ(trechoSemCaixa(formas, q, f), posicoes(indice.buscarTrechoSemCaixa(q, f), mapa));
    EXPECT_EQ(palavra(formas, q, f, false), posicoes(indice.buscarPalavraInteira(q, f), mapa));
    EXPECT_EQ(palavra(formas, q, f, true),
              posicoes(indice.buscarPalavraInteiraSemCaixa(q, f), mapa));
    EXPECT_EQ(todas(formas, q, f), posicoes(indice.buscarTodasAsPalavras(q, f), mapa));
    EXPECT_EQ(qualquer(formas, q, f), posicoes(indice.buscarQualquerPalavra(q, f), mapa));
  }
  // A heading-only match: Psalm 3's title names Absalom, its verses do not.
  int inicio = lista.primeiroVersiculoDoLivro(18);
  while (lista.em(inicio).capitulo != 2) ++inicio;
  // Chapter 2 is Psalm 3, counting from zero. The loop relies on that chapter being present in
  // book 18, and the range ends just after its last verse.
  const FaixaVersiculos salmo3 = {inicio, inicio + lista.versiculosDoCapitulo(18, 2)};
  // The exact search reads only verse texts. The search without case then finds the same name in
  // heading 3, which proves that its single match comes from the title.
  EXPECT_EQ(0, indice.buscarTrecho("Absalom", salmo3).quantidade());
  ResultadoPesquisa r = indice.buscarTrechoSemCaixa("absalom", salmo3);
  ASSERT_EQ(1, r.quantidade());
  EXPECT_EQ(18, r.item(0).livro);
  EXPECT_EQ(2, r.item(0).capitulo);
  // The title belongs to the psalm's first verse, so that verse is the one returned.
  EXPECT_EQ(0, r.item(0).versiculo);
}

}  // namespace
}  // namespace velarim
