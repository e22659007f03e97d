/*
 * Fills combo boxes with chapter and verse numbers and adjusts the neighbouring lists when one of
 * them changes. definirLivro fills the lists for a book; after that currentIndexChanged leads to
 * capituloEscolhido or versiculoEscolhido, which refill or move other lists. Those moves emit the
 * same signal again, so ajustando_ is raised around them and the nested calls return at once. The
 * constructors connect signals but put nothing in the lists, so definirLivro has to come first.
 */
#include "reading/listas_de_trecho.h"

#include <QComboBox>
#include <QStringList>
#include <algorithm>

#include "bible/biblia.h"

namespace velarim {

namespace {

// Qt gives -1 for a list that is empty or has no selection; it counts as index 0 here, so the
// getters stay usable as 0-based indices.
int indice(const QComboBox* lista) { return std::max(0, lista->currentIndex()); }

// Selects `i` when the list has it, else the first entry.
void selecionar(QComboBox* lista, int i) {
  lista->setCurrentIndex(i >= 0 && i < lista->count() ? i : 0);
}

// Gives `destino` the entries and the selection of `origem`.
void copiarLista(const QComboBox* origem, QComboBox* destino) {
  // The lists hold plain 1..n, so the count alone is enough to rebuild the entries.
  preencherNumeros(destino, origem->count(), origem->currentIndex());
}

}  // namespace

// Clearing and adding entries emits currentIndexChanged, so the classes below raise ajustando_
// before calling this. With n = 25, an `indice` of 30 is outside the list and item 0 ("1") is
// selected.
void preencherNumeros(QComboBox* lista, int n, int indice) {
  QStringList numeros;
  numeros.reserve(std::max(n, 0));
  for (int i = 1; i <= n; ++i) numeros << QString::number(i);
  lista->clear();
  lista->addItems(numeros);
  selecionar(lista, indice);
}

ListasDeTrecho::ListasDeTrecho(std::function<const Biblia&()> biblia, QComboBox* capDe,
                               QComboBox* versDe, QComboBox* capAte, QComboBox* versAte,
                               QObject* pai)
    : QObject(pai),
      biblia_(std::move(biblia)),
      capDe_(capDe),
      versDe_(versDe),
      capAte_(capAte),
      versAte_(versAte) {
  connect(capDe_, &QComboBox::currentIndexChanged, this, [this] { capituloEscolhido(true); });
  connect(capAte_, &QComboBox::currentIndexChanged, this, [this] { capituloEscolhido(false); });
  connect(versDe_, &QComboBox::currentIndexChanged, this, [this] { versiculoEscolhido(true); });
  connect(versAte_, &QComboBox::currentIndexChanged, this, [this] { versiculoEscolhido(false); });
}

int ListasDeTrecho::capDe() const { return indice(capDe_); }
int ListasDeTrecho::versDe() const { return indice(versDe_); }
int ListasDeTrecho::capAte() const { return indice(capAte_); }
int ListasDeTrecho::versAte() const { return indice(versAte_); }

// Both chapter lists go to index 0, so the verse count of chapter 0 serves both verse lists.
void ListasDeTrecho::definirLivro(int livro) {
  livro_ = livro;
  ajustando_ = true;
  const Biblia& biblia = biblia_();
  const int capitulos = biblia.capitulosDoLivro(livro);
  const int versiculos = biblia.versiculosDoCapitulo(livro, 0);
  preencherNumeros(capDe_, capitulos);
  preencherNumeros(capAte_, capitulos);
  preencherNumeros(versDe_, versiculos);
  preencherNumeros(versAte_, versiculos);
  ajustando_ = false;
}

void ListasDeTrecho::habilitar(bool habilitadas) {
  for (QComboBox* lista : {capDe_, versDe_, capAte_, versAte_}) lista->setEnabled(habilitadas);
}

void ListasDeTrecho::capituloEscolhido(bool de) {
  if (ajustando_) return;
  ajustando_ = true;
  QComboBox* capitulo = de ? capDe_ : capAte_;
  QComboBox* versiculo = de ? versDe_ : versAte_;
  // The old verse index is read as an argument, before the refill clears the list.
  preencherNumeros(versiculo, biblia_().versiculosDoCapitulo(livro_, indice(capitulo)),
                   versiculo->currentIndex());
  // Example: with 3:5 to 4:2, choosing from-chapter 6 leaves to-chapter index 3 below 5, so the to
  // side becomes 6:5 as well.
  if (indice(capAte_) < indice(capDe_)) {
    QComboBox* outroCapitulo = de ? capAte_ : capDe_;
    QComboBox* outroVersiculo = de ? versAte_ : versDe_;
    selecionar(outroCapitulo, indice(capitulo));
    copiarLista(versiculo, outroVersiculo);
  }
  ajustando_ = false;
}

void ListasDeTrecho::versiculoEscolhido(bool de) {
  if (ajustando_) return;
  ajustando_ = true;
  if (versDe_->currentIndex() < 0) selecionar(versDe_, 0);
  if (versAte_->currentIndex() < 0) selecionar(versAte_, 0);
  // Verses are compared only when the chapters do not already put them in order. In one chapter,
  // from-verse 16 against to-verse 10 gives 16 to 16 if the from-verse was just chosen, 10 to 10
  // if the to-verse was.
  if (indice(capDe_) >= indice(capAte_) && indice(versAte_) < indice(versDe_)) {
    if (de) {
      selecionar(versAte_, indice(versDe_));
    } else {
      selecionar(versDe_, indice(versAte_));
    }
  }
  ajustando_ = false;
}

ListasDeCapitulo::ListasDeCapitulo(std::function<const Biblia&()> biblia, QComboBox* capitulo,
                                   QComboBox* de, QComboBox* ate, QObject* pai)
    : QObject(pai), biblia_(std::move(biblia)), capitulo_(capitulo), de_(de), ate_(ate) {
  connect(capitulo_, &QComboBox::currentIndexChanged, this, [this] { capituloEscolhido(); });
  connect(de_, &QComboBox::currentIndexChanged, this, [this] { versiculoEscolhido(true); });
  connect(ate_, &QComboBox::currentIndexChanged, this, [this] { versiculoEscolhido(false); });
}

int ListasDeCapitulo::capitulo() const { return indice(capitulo_); }
int ListasDeCapitulo::de() const { return indice(de_); }
int ListasDeCapitulo::ate() const { return indice(ate_); }

void ListasDeCapitulo::definirLivro(int livro) {
  livro_ = livro;
  ajustando_ = true;
  preencherNumeros(capitulo_, biblia_().capitulosDoLivro(livro));
  ajustando_ = false;
  // Called by hand once the flag is down: the signals of the refill were ignored, and with the
  // flag still up this call would return without filling the verse lists.
  capituloEscolhido();
}

void ListasDeCapitulo::habilitar(bool habilitadas) {
  for (QComboBox* lista : {capitulo_, de_, ate_}) lista->setEnabled(habilitadas);
}

void ListasDeCapitulo::capituloEscolhido() {
  if (ajustando_) return;
  ajustando_ = true;
  const int versiculos = biblia_().versiculosDoCapitulo(livro_, indice(capitulo_));
  preencherNumeros(de_, versiculos);
  preencherNumeros(ate_, versiculos);
  ajustando_ = false;
}

// One chapter serves both ends, so the verse indices can be compared directly; the end just chosen
// stays and the other moves to it.
void ListasDeCapitulo::versiculoEscolhido(bool de) {
  if (ajustando_) return;
  ajustando_ = true;
  if (de_->currentIndex() < 0) selecionar(de_, 0);
  if (ate_->currentIndex() < 0) selecionar(ate_, 0);
  if (indice(ate_) < indice(de_)) {
    if (de) {
      selecionar(ate_, indice(de_));
    } else {
      selecionar(de_, indice(ate_));
    }
  }
  ajustando_ = false;
}

}  // namespace velarim
