/*
 * Lays out one page as two columns of text lines and records the offsets at which titles,
 * chapters, headings and verses begin. Page p covers list positions from p * 22 on, the second
 * column continuing where the first stopped, and paginaDoVersiculo inverts this by division. The
 * exception is the change of Testament, where the closing verses of Malachi stay on page 1051 and
 * Matthew starts on 1052; both directions allow for it.
 */
#include "bible/pagina_biblica.h"

#include <algorithm>
#include <utility>

#include "bible/biblia_tools.h"
#include "bible/canon.h"
#include "util/text.h"

namespace velarim {

namespace {

constexpr int kSalmos = 18;
constexpr int kMalaquias = kUltimoLivroAT;
constexpr int kMateus = kPrimeiroLivroNT;
constexpr int kCapacidadeMalaquias = 15;
const char kRecuoDireita[] = "                  ";  // 18 spaces before the right header

// Widened before adding 1 so that the largest int cannot overflow.
std::string numero(int indice) { return std::to_string(static_cast<long long>(indice) + 1); }

void limpar(st_coluna& c) {
  std::vector<std::string> referencias = std::move(c.referencias);
  std::vector<std::string> linhas = std::move(c.linhas);
  referencias.clear();
  linhas.clear();
  c = st_coluna{};
  c.referencias = std::move(referencias);  // keep the capacity for the next page
  c.linhas = std::move(linhas);
}

// Adds lines to a column and keeps the offset of the next line (CR LF counts as two).
class Escritor {
 public:
  explicit Escritor(st_coluna& c) : c_(c) {}
  int deslocamento() const { return deslocamento_; }
  void linha(std::string texto) {
    // Must agree with the line ending that st_coluna::texto() appends, or the recorded offsets
    // drift from the text.
    deslocamento_ += static_cast<int>(texto.size()) + 2;
    c_.linhas.push_back(std::move(texto));
  }

 private:
  st_coluna& c_;
  int deslocamento_ = 0;
};

}  // namespace

std::string st_coluna::texto() const {
  std::string t;
  for (const std::string& l : linhas) t.append(l).append("\r\n");
  return t;
}

TPaginaBiblica::TPaginaBiblica(const BibliaTools& tools) : tools_(tools) {}

void TPaginaBiblica::montarPagina(int p) {
  if (!ehPagina(p)) return;
  for (st_coluna& c : pagina_.coluna) limpar(c);

  const ListaVersiculos& lista = tools_.versiculos();
  const int n = lista.quantidade();
  int pos = p * kVersiculosPorPagina;
  // A page past the end shows the last 22 verses, or the whole of a shorter list.
  if (pos >= n) pos = std::max(0, n - kVersiculosPorPagina);

  for (int indice = 0; indice < 2; ++indice) {
    st_coluna& c = pagina_.coluna[static_cast<size_t>(indice)];
    Escritor escritor(c);
    auto tituloDoLivro = [&](int livro) {
      c.inicioTituloLivro = escritor.deslocamento();
      // The extra newline counts in the recorded length: a 7-byte title gives 8, and the next line
      // starts 10 further on.
      std::string titulo = tools_.tituloDoLivro(livro) + "\n";
      c.tamanhoTituloLivro = static_cast<int>(titulo.size());
      escritor.linha(std::move(titulo));
    };

    int capacidade = kVersiculosPorColuna;
    for (int j = 0; j < capacidade; ++j, ++pos) {
      if (pos >= n) return;  // the verses ran out: no further slot, no further column
      const VistaDoVersiculo v = lista.em(pos);
      c.livro = v.livro;
      c.capitulo = v.capitulo;

      if (j == 0) {
        // Page 1052 can open on a leftover Malachi verse, so its header does not depend on the
        // verse found there.
        const bool mateus = p == kPrimeiraPaginaNT;
        std::string cabecalho = indice == 0 ? "" : kRecuoDireita;
        cabecalho += toUpper(tools_.nomeDoLivro(mateus ? kMateus : v.livro));
        cabecalho += ' ';
        cabecalho += numero(mateus ? 0 : v.capitulo);
        escritor.linha(std::move(cabecalho));
      }
      // The lengthened column below can run on into Matthew, whose verses belong to page 1052; a
      // skipped verse still uses up its slot.
      if (v.livro == kMateus && p == kUltimaPaginaAT) continue;
      const bool inicioDeLivro = v.capitulo == 0 && v.versiculo == 0;
      if (inicioDeLivro && v.livro > 0) tituloDoLivro(v.livro);
      if (v.livro == kMalaquias) {
        if (p == kPrimeiraPaginaNT) continue;
        // Up to four more slots let the closing chapter of Malachi finish here instead of running
        // over to the next page.
        if (v.capitulo > 2) capacidade = kCapacidadeMalaquias;
      }
      if (inicioDeLivro && v.livro == 0) tituloDoLivro(0);
      if (v.versiculo == 0) {
        c.inicioCapitulo[static_cast<size_t>(c.numCapitulos++)] = escritor.deslocamento();
        escritor.linha(v.livro == kSalmos ? "  SALMO  " + numero(v.capitulo)
                                          : "CAP\xCDTULO " + numero(v.capitulo));
      }
      if (v.temTitulos) {
        st_titulos& t = c.titulos[static_cast<size_t>(c.numTitulos)];
        const std::string_view titulos[3] = {v.titulo1, v.titulo2, v.titulo3};
        for (size_t k = 0; k < 3; ++k) {
          if (titulos[k].empty()) continue;
          t.inicio[k] = escritor.deslocamento();
          t.tamanho[k] = static_cast<int>(titulos[k].size());
          escritor.linha(std::string(titulos[k]));
        }
        ++c.numTitulos;
      }
      const size_t k = static_cast<size_t>(c.numVersiculos++);
      c.inicioVersiculo[k] = escritor.deslocamento();
      std::string linha = numero(v.versiculo);
      linha += "  ";
      linha += v.texto;
      escritor.linha(std::move(linha));
      // Includes the line ending: verse number 1 with a 10-byte text ends 1 + 2 + 10 + 2 = 15
      // after its start.
      c.fimVersiculo[k] = escritor.deslocamento();
      c.referencias.push_back(std::to_string(v.livro) + " " + std::to_string(v.capitulo) + " " +
                              std::to_string(v.versiculo));
    }
  }
}

int TPaginaBiblica::paginaDoVersiculo(int livro, int capitulo, int versiculo) const {
  if (!ehLivro(livro)) return -1;
  int pagina =
      tools_.versiculos().procurarPosicao(livro, capitulo, versiculo) / kVersiculosPorPagina;
  // The positions of these verses fall on page 1052, but montarPagina skips them there.
  if (pagina == kPrimeiraPaginaNT && livro == kMalaquias) pagina = kUltimaPaginaAT;
  return pagina;
}

int TPaginaBiblica::primeiraPaginaDoLivro(int livro) const {
  if (!ehLivro(livro)) return -1;
  return paginaDoVersiculo(livro, 0, 0);
}

}  // namespace velarim
