#include "bible/resultado_pesquisa.h"

#include <utility>

namespace velarim {

ResultadoPesquisa::ResultadoPesquisa()
    : capacidade_(kCapacidadeInicial), itens_(new Versiculo[kCapacidadeInicial]) {}

ResultadoPesquisa::ResultadoPesquisa(ResultadoPesquisa&& outro) noexcept
    : quantidade_(std::exchange(outro.quantidade_, 0)),
      capacidade_(std::exchange(outro.capacidade_, 0)),
      itens_(std::move(outro.itens_)) {}

ResultadoPesquisa& ResultadoPesquisa::operator=(ResultadoPesquisa&& outro) noexcept {
  if (this != &outro) {
    quantidade_ = std::exchange(outro.quantidade_, 0);
    capacidade_ = std::exchange(outro.capacidade_, 0);
    itens_ = std::move(outro.itens_);
  }
  return *this;
}

ResultadoPesquisa::~ResultadoPesquisa() = default;

void ResultadoPesquisa::adicionar(const Versiculo& v) {
  if (!itens_) {
    capacidade_ = kCapacidadeInicial;
    itens_.reset(new Versiculo[kCapacidadeInicial]);
  }
  itens_[quantidade_] = v;
  ++quantidade_;
  if (quantidade_ == capacidade_) {
    std::unique_ptr<Versiculo[]> maior(new Versiculo[static_cast<size_t>(capacidade_) * 2]);
    for (int i = 0; i < quantidade_; ++i) maior[i] = std::move(itens_[i]);
    itens_ = std::move(maior);
    capacidade_ *= 2;
  }
}

Versiculo ResultadoPesquisa::item(int i) const {
  if (i < 0 || i >= quantidade_) return Versiculo{};
  return itens_[i];
}

}  // namespace velarim
