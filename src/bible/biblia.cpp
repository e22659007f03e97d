#include "bible/canon.h"
#include "bible/biblia.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "util/arquivos.h"
#include "util/cp1252.h"
#include "util/paths.h"

namespace velarim {

namespace fs = std::filesystem;

namespace {

// "Arquivo Bíblico ...": the b after í is written \x62, or it would be read as part of the escape.
constexpr char kNaoEncontrado[] = "Arquivo B\xED\x62lico n\xE3o encontrado [";
constexpr char kInvalido[] = "Arquivo B\xED\x62lico inv\xE1lido [";
constexpr int kLinhasMinimas = 5000;
constexpr size_t kTamanhoChave = 12;  // "P BB CCC VVV"
constexpr size_t kInicioTexto = 13;   // after the separator at position 13 (1-based)

// The whole regular file in one read (nothing for a FIFO, a device or a directory).
std::optional<std::string> lerArquivo(const fs::path& caminho) { return readWholeFile(caminho); }

std::string_view aparado(std::string_view t) {
  size_t a = 0;
  size_t b = t.size();
  while (a < b && static_cast<unsigned char>(t[a]) <= 32) ++a;
  while (b > a && static_cast<unsigned char>(t[b - 1]) <= 32) --b;
  return t.substr(a, b - a);
}

bool numeroEm(std::string_view linha, size_t de, size_t largura, int& valor) {
  valor = 0;
  for (size_t i = de; i < de + largura; ++i) {
    const char c = linha[i];
    if (c < '0' || c > '9') return false;
    valor = valor * 10 + (c - '0');
  }
  return true;
}

// The key of a verse or heading line: prefix at 1, book at 3-4, chapter at 6-8, verse at
// 10-12 (1-based). False when the line is too short or a number field holds a non-digit.
bool lerChave(std::string_view linha, Versiculo& v) {
  return linha.size() >= kTamanhoChave && numeroEm(linha, 0, 1, v.prefixo) &&
         numeroEm(linha, 2, 2, v.livro) && numeroEm(linha, 5, 3, v.capitulo) &&
         numeroEm(linha, 9, 3, v.versiculo);
}

uint32_t chaveCompacta(const Versiculo& v) {
  return ((static_cast<uint32_t>(v.prefixo) * 100 + static_cast<uint32_t>(v.livro)) * 1000 +
          static_cast<uint32_t>(v.capitulo)) *
             1000 +
         static_cast<uint32_t>(v.versiculo);
}

std::string titulo(std::string_view campo) {
  campo = aparado(campo);
  return campo == "@" ? std::string() : std::string(campo);
}

// Gives every verse of the list whose prefix, book, chapter and verse equal a heading line's
// key the headings of that line.
void aplicarTitulos(const std::vector<std::string_view>& linhas, ListaVersiculos& lista) {
  if (linhas.size() < 2) return;
  // Every (key, position) pair, sorted, so that each heading line finds all its verses.
  std::vector<uint64_t> indice(static_cast<size_t>(lista.quantidade()));
  for (int i = 0; i < lista.quantidade(); ++i) {
    indice[static_cast<size_t>(i)] =
        (static_cast<uint64_t>(chaveCompacta(lista.em(i))) << 32) | static_cast<uint32_t>(i);
  }
  std::sort(indice.begin(), indice.end());

  for (size_t n = 1; n < linhas.size(); ++n) {
    const std::string_view linha = linhas[n];
    Versiculo chave;
    if (!lerChave(linha, chave)) continue;
    const std::string_view resto =
        linha.size() > kInicioTexto ? aparado(linha.substr(kInicioTexto)) : std::string_view();
    const size_t p1 = resto.find(';');
    if (p1 == std::string_view::npos) continue;
    const size_t p2 = resto.find(';', p1 + 1);
    if (p2 == std::string_view::npos) continue;
    const size_t p3 = resto.find(';', p2 + 1);
    const std::string t1 = titulo(resto.substr(0, p1));
    const std::string t2 = titulo(resto.substr(p1 + 1, p2 - p1 - 1));
    const std::string t3 = titulo(
        resto.substr(p2 + 1, p3 == std::string_view::npos ? std::string_view::npos : p3 - p2 - 1));

    const uint64_t alvo = static_cast<uint64_t>(chaveCompacta(chave)) << 32;
    for (auto it = std::lower_bound(indice.begin(), indice.end(), alvo);
         it != indice.end() && (*it >> 32) == (alvo >> 32); ++it) {
      lista.definirTitulos(static_cast<int>(*it & 0xFFFFFFFFu), t1, t2, t3);
    }
  }
}

ResultadoCarga falha(const char* inicio, const fs::path& caminho) {
  ResultadoCarga r;
  r.ok = false;
  r.mensagem = inicio;
  r.mensagem += windows1252FromPath(caminho);
  r.mensagem += "]\n\nQORVI ir\xE1 finalizar";
  return r;
}

}  // namespace

Biblia::Biblia(const fs::path& home)
    : tools_(home), pesquisa_(std::make_unique<IndicePesquisa>(lista_)) {
  lista_.definirNomesLivros(&tools_.nomesLivros());
}

fs::path Biblia::diretorioDaTraducaoAtual(const fs::path& home) {
  const Paths paths(home);
  const fs::path ponteiro = paths.ponteiroDaTraducao();
  const std::string idioma = lerLinha(0, ponteiro);
  const std::string versao = lerLinha(1, ponteiro);
  // Only a translation under dados/bbl: any other pointer names none.
  if (!nomeDePastaSimples(idioma) || !nomeDePastaSimples(versao)) return paths.pastaDasTraducoes();
  return paths.pastaDasTraducoes() / pathFromWindows1252(idioma) / pathFromWindows1252(versao);
}

bool Biblia::nomeDePastaSimples(std::string_view nome) {
  return !nome.empty() && nome != "." && nome != ".." &&
         nome.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

ResultadoCarga Biblia::carregar(const fs::path& diretorio) {
  // Whatever was loaded before goes; a failed load leaves the Biblia empty.
  const auto esvaziar = [this] {
    lista_ = ListaVersiculos();
    lista_.definirNomesLivros(&tools_.nomesLivros());
    info1_.clear();
    info2_.clear();
    info3_.clear();
  };
  pesquisa_.reset();
  tools_.definirVersiculos(nullptr);
  esvaziar();
  ResultadoCarga r = carregarArquivos(diretorio);
  if (r) {
    tools_.definirVersiculos(lista_.copiar());
  } else {
    esvaziar();
  }
  pesquisa_ = std::make_unique<IndicePesquisa>(lista_);
  return r;
}

ResultadoCarga Biblia::carregarArquivos(const fs::path& diretorio) {
  const fs::path caminho = diretorio / "bible.bbl";
  std::error_code ec;
  if (!fs::is_regular_file(caminho, ec)) {
    return falha(kNaoEncontrado, caminho);
  }
  const auto invalido = [&] { return falha(kInvalido, caminho); };
  const std::optional<std::string> dados = lerArquivo(caminho);
  if (!dados) return invalido();

  const std::vector<std::string_view> linhas = splitLineViews(*dados);
  if (linhas.size() < kLinhasMinimas || aparado(linhas[0]) != "[INFO]") return invalido();
  info1_ = std::string(linhas[1]);
  info2_ = std::string(linhas[2]);
  info3_ = std::string(linhas[3]);

  size_t text = 4;
  while (text < linhas.size() && aparado(linhas[text]) != "[TEXT]") ++text;
  if (text == linhas.size()) return invalido();
  // The line right after "[TEXT]" is never a verse.
  const size_t primeira = std::min(text + 2, linhas.size());
  if (linhas.size() - primeira > static_cast<size_t>(ListaVersiculos::kCapacidade)) {
    return invalido();
  }

  lista_.reservar(static_cast<int>(linhas.size() - primeira));
  for (size_t n = primeira; n < linhas.size(); ++n) {
    const std::string_view linha = linhas[n];
    Versiculo v;
    if (linha.size() <= kTamanhoChave || !lerChave(linha, v)) return invalido();
    v.texto = std::string(aparado(linha.substr(kInicioTexto)));
    lista_.adicionar(std::move(v));
  }

  const fs::path arquivoTitulos = diretorio / "titulos.bbl";
  if (fs::is_regular_file(arquivoTitulos, ec)) {
    if (const std::optional<std::string> titulos = lerArquivo(arquivoTitulos)) {
      aplicarTitulos(splitLineViews(*titulos), lista_);
    }
  }
  return ResultadoCarga{};
}

int Biblia::capitulosDoLivro(int b) const { return !ehLivro(b) ? -1 : lista_.capitulosDoLivro(b); }

int Biblia::versiculosDoCapitulo(int b, int c) const {
  return !ehLivro(b) ? -1 : lista_.versiculosDoCapitulo(b, c);
}

int Biblia::primeiroVersiculoDoLivro(int b) const {
  return !ehLivro(b) ? -1 : lista_.primeiroVersiculoDoLivro(b);
}

int Biblia::versiculosDoLivro(int b) const {
  return !ehLivro(b) ? -1 : lista_.versiculosDoLivro(b);
}

int Biblia::primeiroVersiculoNT() const {
  return lista_.primeiroVersiculoDoLivro(kPrimeiroLivroNT);
}

}  // namespace velarim
