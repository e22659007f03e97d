// The result of one search: copies of the verses found, in canonical order.
//
// A result owns its item array. Moving a result (from the search to its caller, or from one
// holder to another) transfers the array and leaves the source empty (count 0, capacity 0),
// so exactly one result owns an array at any time; results are not copyable. Destroying a
// result destroys its items. Each item is a full copy of the verse (indices, text, headings), so
// a result stays valid when the verse list it came from is destroyed.
//
// Not synchronised: one thread at a time.
#ifndef VELARIM_BIBLE_RESULTADO_PESQUISA_H_
#define VELARIM_BIBLE_RESULTADO_PESQUISA_H_

#include <vector>

#include "bible/versiculo.h"

namespace velarim {

class ResultadoPesquisa {
 public:
  static constexpr int kCapacidadeInicial = 1000;

  // An empty result: count 0, capacity 1000.
  ResultadoPesquisa();

  ResultadoPesquisa(ResultadoPesquisa&& outro) noexcept;
  ResultadoPesquisa& operator=(ResultadoPesquisa&& outro) noexcept;
  ResultadoPesquisa(const ResultadoPesquisa&) = delete;
  ResultadoPesquisa& operator=(const ResultadoPesquisa&) = delete;
  ~ResultadoPesquisa();

  // Stores a copy of the verse at position count. When count reaches the capacity, the capacity
  // doubles and the items are carried over in order. A result left empty by a move starts
  // again with capacity 1000.
  void adicionar(const Versiculo& v);
  void adicionar(Versiculo&& v);

  // Number of verses held.
  int quantidade() const { return static_cast<int>(itens_.size()); }

  // Size of the item array.
  int capacidade() const { return capacidade_; }

  // A copy of item i; the default record when i is outside 0..count-1.
  Versiculo item(int i) const;

 private:
  int capacidade_ = 0;
  std::vector<Versiculo> itens_;  // room reserved for capacidade_ items
};

}  // namespace velarim

#endif  // VELARIM_BIBLE_RESULTADO_PESQUISA_H_
