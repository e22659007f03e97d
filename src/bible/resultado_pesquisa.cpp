/*
 * Collects found verses one at a time and keeps the capacity as its own number beside the vector,
 * so what capacidade() reports follows the doubling rule and not the vector's allocation.
 */
#include "bible/resultado_pesquisa.h"

#include <utility>

namespace velarim {

ResultadoPesquisa::ResultadoPesquisa() : capacidade_(kCapacidadeInicial) {
  itens_.reserve(kCapacidadeInicial);
}

ResultadoPesquisa::ResultadoPesquisa(ResultadoPesquisa&& outro) noexcept
    : capacidade_(std::exchange(outro.capacidade_, 0)), itens_(std::move(outro.itens_)) {
  outro.itens_.clear();
}

ResultadoPesquisa& ResultadoPesquisa::operator=(ResultadoPesquisa&& outro) noexcept {
  if (this != &outro) {
    capacidade_ = std::exchange(outro.capacidade_, 0);
    itens_ = std::move(outro.itens_);
    // A moved-from vector is only promised to be valid, so it is cleared to make the count 0 match
    // the capacity 0.
    outro.itens_.clear();
  }
  return *this;
}

ResultadoPesquisa::~ResultadoPesquisa() = default;

void ResultadoPesquisa::adicionar(const Versiculo& v) { adicionar(Versiculo(v)); }

void ResultadoPesquisa::adicionar(Versiculo&& v) {
  if (capacidade_ == 0) {
    capacidade_ = kCapacidadeInicial;
    itens_.reserve(kCapacidadeInicial);
  }
  itens_.push_back(std::move(v));
  // Growth comes right after the last place fills: adding verse 1000 makes the capacity 2000.
  if (static_cast<int>(itens_.size()) == capacidade_) {
    capacidade_ *= 2;
    itens_.reserve(static_cast<size_t>(capacidade_));
  }
}

Versiculo ResultadoPesquisa::item(int i) const {
  if (i < 0 || i >= quantidade()) return Versiculo{};
  return itens_[static_cast<size_t>(i)];
}

}  // namespace velarim
