/*
 * Fills the verse table and answers lookups over it. Both ways of adding a verse end in
 * acrescentarEntrada, which checks the limits, appends the entry and extends the table of first
 * positions by book. Searches by reference start from that table and walk forward, so verses must
 * be added in canonical order. Headings are kept apart and entries refer to them by number, which
 * lets several verses share one set.
 */
#include "bible/lista_versiculos.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "bible/textos_de_erro.h"

namespace velarim {

namespace {

// The maxima passed in, 99 and 999, fit the int8_t and int16_t fields of Entrada.
bool cabe(int valor, int maximo) { return valor >= -1 && valor <= maximo; }

}  // namespace

ListaVersiculos::ListaVersiculos() { primeiroDoLivro_.fill(0); }

ListaVersiculos::ListaVersiculos(FileSnapshot arquivo) : arquivo_(std::move(arquivo)) {
  primeiroDoLivro_.fill(0);
}

Versiculo ListaVersiculos::versiculoNaPosicao(int i) const {
  if (i < 0 || i >= quantidade()) return Versiculo{};
  return Versiculo(em(i));
}

std::string ListaVersiculos::nomeDoLivro(int livro) const {
  if (nomesLivros_ == nullptr || livro < 0 || livro >= static_cast<int>(nomesLivros_->size())) {
    return "0";
  }
  return (*nomesLivros_)[static_cast<size_t>(livro)];
}

// Bounds are tested from book to verse, so the error names the first part out of range. Passing
// them does not prove the verse exists: a book without verses still reports one chapter of one
// verse, so 0, 0 reaches the scan.
Versiculo ListaVersiculos::buscarVersiculo(int livro, int capitulo, int versiculo) const {
  if (entradas_.empty()) return Versiculo{};
  std::string erro;
  if (!ehLivro(livro)) {
    erro = textoLivroInvalido();
  } else if (capitulo >= capitulosDoLivro(livro)) {
    erro = textoCapituloInexistente(nomeDoLivro(livro), capitulo);
  } else if (versiculo >= versiculosDoCapitulo(livro, capitulo)) {
    erro = textoVersiculoInexistente(nomeDoLivro(livro), capitulo, versiculo);
  } else {
    // No verse before the book's first position has that book index, so the scan for the
    // first match can start there.
    for (int i = primeiroVersiculoDoLivro(livro); i < quantidade(); ++i) {
      const Entrada& e = entradas_[static_cast<size_t>(i)];
      if (e.livro == livro && e.capitulo == capitulo && e.versiculo == versiculo) {
        return Versiculo(em(i));
      }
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

// Uses the highest index, not a count: chapters 0 and 4 alone give 5.
int ListaVersiculos::capitulosDoLivro(int livro) const {
  int maior = -1;
  for (const Entrada& e : entradas_) {
    if (e.livro == livro && e.capitulo > maior) maior = e.capitulo;
  }
  return maior < 0 ? 1 : maior + 1;
}

int ListaVersiculos::versiculosDoCapitulo(int livro, int capitulo) const {
  int maior = -1;
  for (const Entrada& e : entradas_) {
    if (e.livro == livro && e.capitulo == capitulo && e.versiculo > maior) maior = e.versiculo;
  }
  return maior < 0 ? 1 : maior + 1;
}

int ListaVersiculos::primeiroVersiculoDoLivro(int livro) const {
  if (ehLivro(livro)) {
    // Entries not yet set belong to books after the highest one added, so no verse has that index
    // or a greater one.
    return livro < livrosIndexados_ ? primeiroDoLivro_[static_cast<size_t>(livro)] : quantidade();
  }
  int i = 0;
  while (i < quantidade() && entradas_[static_cast<size_t>(i)].livro < livro) ++i;
  return i;
}

int ListaVersiculos::versiculosDoLivro(int livro) const {
  int i = primeiroVersiculoDoLivro(livro);
  int n = 0;
  while (i < quantidade() && entradas_[static_cast<size_t>(i)].livro == livro) {
    ++n;
    ++i;
  }
  return n;
}

// The later walks compare one index only and do not stop where a chapter or book ends: asked for
// verse 40 of a chapter that ends at 30, they go on to the next verse with index 40 or more.
int ListaVersiculos::procurarPosicao(int livro, int capitulo, int versiculo) const {
  const int n = quantidade();
  int i = primeiroVersiculoDoLivro(livro);
  while (i < n && entradas_[static_cast<size_t>(i)].capitulo < capitulo) ++i;
  while (i < n && entradas_[static_cast<size_t>(i)].versiculo < versiculo) ++i;
  return i;
}

// Returns 1 + the place of the stored headings, 0 meaning none, so 65535 sets is the most uint16_t
// can number. Dropping unused sets makes room, as at most 31200 verses refer to one.
uint16_t ListaVersiculos::guardarTitulos(std::string_view t1, std::string_view t2,
                                         std::string_view t3) {
  if (t1.empty() && t2.empty() && t3.empty()) return 0;
  constexpr size_t kMaximo = std::numeric_limits<uint16_t>::max();
  if (titulos_.size() == kMaximo) {
    // Full: keep only the headings some verse still shows.
    std::vector<uint16_t> novo(titulos_.size() + 1, 0);
    std::vector<Titulos> usados;
    for (Entrada& e : entradas_) {
      if (e.titulos == 0) continue;
      // Zero means this set has not moved yet; other verses sharing it then pick up the same new
      // number.
      if (novo[e.titulos] == 0) {
        usados.push_back(std::move(titulos_[e.titulos - 1u]));
        novo[e.titulos] = static_cast<uint16_t>(usados.size());
      }
      e.titulos = novo[e.titulos];
    }
    titulos_ = std::move(usados);
  }
  titulos_.push_back(Titulos{std::string(t1), std::string(t2), std::string(t3)});
  return static_cast<uint16_t>(titulos_.size());
}

void ListaVersiculos::definirTitulos(int posicao, std::string_view t1, std::string_view t2,
                                     std::string_view t3) {
  definirTitulos(std::vector<int>{posicao}, t1, t2, t3);
}

void ListaVersiculos::definirTitulos(const std::vector<int>& posicoes, std::string_view t1,
                                     std::string_view t2, std::string_view t3) {
  std::vector<int> validas;
  for (int p : posicoes) {
    if (p >= 0 && p < quantidade()) validas.push_back(p);
  }
  if (validas.empty()) return;
  const uint16_t indice = guardarTitulos(t1, t2, t3);
  for (int p : validas) entradas_[static_cast<size_t>(p)].titulos = indice;
}

bool ListaVersiculos::acrescentarEntrada(int prefixo, int livro, int capitulo, int versiculo,
                                         size_t inicio, size_t tamanho) {
  if (quantidade() >= kCapacidade) return false;
  if (!cabe(prefixo, 99) || !cabe(livro, 99) || !cabe(capitulo, 999) || !cabe(versiculo, 999)) {
    return false;
  }
  // Subtracting instead of adding keeps the test from overflowing; the text's start and end must
  // both fit 32 bits.
  if (inicio > std::numeric_limits<uint32_t>::max() ||
      tamanho > std::numeric_limits<uint32_t>::max() - inicio) {
    return false;
  }
  const int posicao = quantidade();
  // Every book index up to this verse's that has no first position yet gets this one.
  const int ate = std::min(livro, kLivros - 1);
  while (livrosIndexados_ <= ate)
    primeiroDoLivro_[static_cast<size_t>(livrosIndexados_++)] = posicao;
  entradas_.push_back(Entrada{static_cast<uint32_t>(inicio), static_cast<uint32_t>(tamanho),
                              static_cast<int16_t>(capitulo), static_cast<int16_t>(versiculo),
                              static_cast<int8_t>(livro), static_cast<int8_t>(prefixo), 0});
  return true;
}

bool ListaVersiculos::adicionar(const Versiculo& v) {
  // bytes() reads from the file whenever it is not empty, so offsets into textos_ would select the
  // wrong bytes.
  if (arquivo_.size() != 0) return false;
  if (!acrescentarEntrada(v.prefixo, v.livro, v.capitulo, v.versiculo, textos_.size(),
                          v.texto.size())) {
    return false;
  }
  // Appended only once the entry is accepted: its start is the old size, and a refusal leaves the
  // texts unchanged.
  textos_ += v.texto;
  if (!v.titulo1.empty() || !v.titulo2.empty() || !v.titulo3.empty()) {
    entradas_.back().titulos = guardarTitulos(v.titulo1, v.titulo2, v.titulo3);
  }
  return true;
}

bool ListaVersiculos::adicionarDoArquivo(int prefixo, int livro, int capitulo, int versiculo,
                                         size_t inicio, size_t tamanho) {
  if (inicio > arquivo_.size() || tamanho > arquivo_.size() - inicio) return false;
  if (!entradas_.empty()) {
    const Entrada& anterior = entradas_.back();
    if (inicio < static_cast<size_t>(anterior.inicio) + anterior.tamanho) return false;
  }
  return acrescentarEntrada(prefixo, livro, capitulo, versiculo, inicio, tamanho);
}

void ListaVersiculos::reservar(int n) {
  entradas_.reserve(static_cast<size_t>(std::clamp(n, 0, kCapacidade)));
}

void ListaVersiculos::definirNomesLivros(const std::vector<std::string>* nomes) {
  nomesLivros_ = nomes;
}

}  // namespace velarim
