#include "bible/canon.h"
#include "bible/lista_versiculos.h"

#include <algorithm>
#include <utility>

#include "bible/textos_de_erro.h"

namespace velarim {

namespace {
}  // namespace

ListaVersiculos::ListaVersiculos() { primeiroDoLivro_.fill(0); }

int ListaVersiculos::quantidade() const { return static_cast<int>(versiculos_.size()); }

Versiculo ListaVersiculos::versiculoNaPosicao(int i) const {
  if (i < 0 || i >= quantidade()) return Versiculo{};
  return em(i);
}

std::string ListaVersiculos::nomeDoLivro(int livro) const {
  if (nomesLivros_ == nullptr || livro < 0 || livro >= static_cast<int>(nomesLivros_->size())) {
    return "0";
  }
  return (*nomesLivros_)[static_cast<size_t>(livro)];
}

Versiculo ListaVersiculos::buscarVersiculo(int livro, int capitulo, int versiculo) const {
  if (versiculos_.empty()) return Versiculo{};
  std::string erro;
  if (livro < 0 || livro >= kLivros) {
    erro = textoLivroInvalido();
  } else if (capitulo >= capitulosDoLivro(livro)) {
    erro = textoCapituloInexistente(nomeDoLivro(livro), capitulo);
  } else if (versiculo >= versiculosDoCapitulo(livro, capitulo)) {
    erro = textoVersiculoInexistente(nomeDoLivro(livro), capitulo, versiculo);
  } else {
    // No verse before the book's first position has that book index, so the scan for the
    // first match can start there.
    for (int i = primeiroVersiculoDoLivro(livro); i < quantidade(); ++i) {
      const Versiculo& v = em(i);
      if (v.livro == livro && v.capitulo == capitulo && v.versiculo == versiculo) return v;
    }
    erro = textoVersiculoNaoExistente();
  }
  Versiculo r;
  r.prefixo = 0;
  r.livro = 0;
  r.capitulo = 0;
  r.versiculo = 0;
  r.texto = std::move(erro);
  return r;
}

int ListaVersiculos::capitulosDoLivro(int livro) const {
  int maior = -1;
  for (const Versiculo& v : versiculos_) {
    if (v.livro == livro && v.capitulo > maior) maior = v.capitulo;
  }
  return maior < 0 ? 1 : maior + 1;
}

int ListaVersiculos::versiculosDoCapitulo(int livro, int capitulo) const {
  int maior = -1;
  for (const Versiculo& v : versiculos_) {
    if (v.livro == livro && v.capitulo == capitulo && v.versiculo > maior) maior = v.versiculo;
  }
  return maior < 0 ? 1 : maior + 1;
}

int ListaVersiculos::primeiroVersiculoDoLivro(int livro) const {
  if (livro >= 0 && livro < kLivros) {
    return livro < livrosIndexados_ ? primeiroDoLivro_[static_cast<size_t>(livro)] : quantidade();
  }
  int i = 0;
  while (i < quantidade() && em(i).livro < livro) ++i;
  return i;
}

int ListaVersiculos::versiculosDoLivro(int livro) const {
  int i = primeiroVersiculoDoLivro(livro);
  int n = 0;
  while (i < quantidade() && em(i).livro == livro) {
    ++n;
    ++i;
  }
  return n;
}

int ListaVersiculos::procurarPosicao(int livro, int capitulo, int versiculo) const {
  const int n = quantidade();
  int i = primeiroVersiculoDoLivro(livro);
  while (i < n && em(i).capitulo < capitulo) ++i;
  while (i < n && em(i).versiculo < versiculo) ++i;
  return i;
}

void ListaVersiculos::definirTitulos(int posicao, const std::string& t1, const std::string& t2,
                                     const std::string& t3) {
  if (posicao < 0 || posicao >= quantidade()) return;
  Versiculo& v = versiculos_[static_cast<size_t>(posicao)];
  v.titulo1 = t1;
  v.titulo2 = t2;
  v.titulo3 = t3;
  v.temTitulos = !t1.empty() || !t2.empty() || !t3.empty();
}

std::unique_ptr<ListaVersiculos> ListaVersiculos::copiar() const {
  return std::make_unique<ListaVersiculos>(*this);
}

bool ListaVersiculos::adicionar(const Versiculo& v) { return adicionar(Versiculo(v)); }

bool ListaVersiculos::adicionar(Versiculo&& v) {
  if (quantidade() >= kCapacidade) return false;
  const int posicao = quantidade();
  // Every book index up to this verse's that has no first position yet gets this one.
  const int ate = std::min(v.livro, kLivros - 1);
  while (livrosIndexados_ <= ate)
    primeiroDoLivro_[static_cast<size_t>(livrosIndexados_++)] = posicao;
  versiculos_.push_back(std::move(v));
  return true;
}

void ListaVersiculos::reservar(int n) {
  versiculos_.reserve(static_cast<size_t>(std::clamp(n, 0, kCapacidade)));
}

void ListaVersiculos::definirNomesLivros(const std::vector<std::string>* nomes) {
  nomesLivros_ = nomes;
}

}  // namespace velarim
