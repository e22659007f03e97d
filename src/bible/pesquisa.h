// The full-text search engine over the verses of the loaded translation.
//
// Six searches (exact substring with or without case, exact whole word with or without case,
// and the two flexible searches, all words and any word, which ignore case and accents) scan a
// range of the verse list and return the verses that match, in canonical order, each once.
//
// An IndicePesquisa is built once per loaded translation, right after the verses and their
// headings are in the list; building it costs almost nothing, so a fresh process pays nothing
// for searches it does not make. Nothing is prepared in advance: the searches read the verse
// texts where the list keeps them (the translation file's bytes) and compare them through the
// code page's lower-case or folding table as they go. A needle is found by two of its bytes,
// the rarest in the translation, compared 16 places at a time with every byte that lower-cases
// or folds to them; only where both match is the whole needle compared. Headings 1 and 3, which
// few verses have, are kept one after the other in a small side text. The results are exactly
// those of testing every verse of the range one by one.
//
// The index keeps a reference to the list (not owned): the list must outlive it and must not
// change after the index is built. Searches are const and hold no state between calls; several
// threads may search at once.
#ifndef VELARIM_BIBLE_PESQUISA_H_
#define VELARIM_BIBLE_PESQUISA_H_

#include <array>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "bible/lista_versiculos.h"
#include "bible/resultado_pesquisa.h"

namespace velarim {

// A range of verse-list positions: from inicio up to, not including, fim. Positions outside
// the list are ignored; a range with fim <= inicio is empty.
struct FaixaVersiculos {
  int inicio = 0;
  int fim = 0;
};

// The standard ranges of the search panel. Whole Bible: every verse. Old Testament: up to the
// first verse of book 39 (Matthew). New Testament: from there to the end.
FaixaVersiculos faixaBibliaToda(const ListaVersiculos& lista);
FaixaVersiculos faixaAntigoTestamento(const ListaVersiculos& lista);
FaixaVersiculos faixaNovoTestamento(const ListaVersiculos& lista);

// From the first verse of book b1 to the last verse of book b2 (b1 = b2: exactly that book).
// Empty when either book is outside 0..65 or b2 comes before b1.
FaixaVersiculos faixaIntervaloDeLivros(const ListaVersiculos& lista, int b1, int b2);

// The words of a flexible query, in order, each trimmed of blanks and control characters but
// neither lower-cased nor folded. Walking left to right, a blank closes the current word and
// the character after it starts the next word without being taken as a separator; the last
// word is closed at the end. So "luz  trevas" gives "luz" and "trevas", while a run of three
// blanks, a leading blank or a trailing blank leaves an empty word.
std::vector<std::string> cortarPalavras(std::string_view consulta);

class IndicePesquisa {
 public:
  // Gathers the headings of the list's verses. The list must outlive the index.
  explicit IndicePesquisa(const ListaVersiculos& lista);

  IndicePesquisa(const IndicePesquisa&) = delete;
  IndicePesquisa& operator=(const IndicePesquisa&) = delete;

  // Verses whose text contains the query, byte for byte. Headings are not looked at. An empty
  // query finds nothing.
  ResultadoPesquisa buscarTrecho(std::string_view consulta, FaixaVersiculos faixa) const;

  // Verses whose lower-cased text contains the lower-cased query, or (when the verse has
  // headings) whose lower-cased heading 1 or heading 3 does. Heading 2 is never searched.
  // Accents are compared as typed.
  ResultadoPesquisa buscarTrechoSemCaixa(std::string_view consulta, FaixaVersiculos faixa) const;

  // Verses where the query stands as a whole word: a blank + query followed by a blank, ",",
  // ";", ")" or "." somewhere in a blank + text, or (when the verse has headings) in a blank +
  // heading 1 or a blank + heading 3. A word followed by anything else (":", "!", "?", a
  // quotation mark) or ending the text is not found. Case and accents as typed.
  ResultadoPesquisa buscarPalavraInteira(std::string_view consulta, FaixaVersiculos faixa) const;

  // As buscarPalavraInteira, with the query and every text lower-cased.
  ResultadoPesquisa buscarPalavraInteiraSemCaixa(std::string_view consulta,
                                                 FaixaVersiculos faixa) const;

  // Verses that contain every word of the query (cortarPalavras, each word lower-cased and
  // accent-folded) as a substring of the folded, lower-cased text, heading 1 or heading 3 (the
  // headings when the verse has them); the words may stand in different fields. Empty words
  // are dropped; a query without any word finds nothing.
  ResultadoPesquisa buscarTodasAsPalavras(std::string_view consulta, FaixaVersiculos faixa) const;

  // Verses whose folded, lower-cased text (headings not looked at) contains at least one word
  // of the query, each verse once.
  ResultadoPesquisa buscarQualquerPalavra(std::string_view consulta, FaixaVersiculos faixa) const;

 private:
  // Heading 1 or heading 3 of every verse that has it, one after the other: entry e is
  // texto[inicio[e], inicio[e + 1]) and belongs to the verse at position versiculo[e]
  // (ascending).
  struct Titulos {
    std::string texto;
    std::vector<uint32_t> inicio;  // one more value, past the end, closes the last entry
    std::vector<int> versiculo;
  };
  class Busca;

  static Titulos prepararTitulos(const ListaVersiculos& lista, int qual);
  // How often each byte occurs in a sample of the verse texts, counted on the first search.
  const std::array<uint32_t, 256>& frequencia() const;

  const ListaVersiculos& lista_;
  Titulos titulos1_;
  Titulos titulos3_;
  mutable std::once_flag frequenciaContada_;
  mutable std::array<uint32_t, 256> frequencia_{};
};

}  // namespace velarim

#endif  // VELARIM_BIBLE_PESQUISA_H_
