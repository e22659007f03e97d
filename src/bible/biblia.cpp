#include "bible/biblia.h"

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "bible/canon.h"
#include "bible/file_snapshot.h"
#include "util/cp1252.h"
#include "util/files.h"
#include "util/paths.h"

namespace velarim {

namespace fs = std::filesystem;

namespace {

// "Arquivo Bíblico ...": the b after í is written \x62, or it would be read as part of the escape.
constexpr char kNaoEncontrado[] = "Arquivo B\xED\x62lico n\xE3o encontrado [";
constexpr char kInvalido[] = "Arquivo B\xED\x62lico inv\xE1lido [";
constexpr size_t kLinhasMinimas = 5000;
constexpr size_t kTamanhoChave = 12;  // "P BB CCC VVV"
constexpr size_t kInicioTexto = 13;   // after the separator at position 13 (1-based)
// A translation is a few megabytes; a larger file is no translation, and reading it would only
// cost memory.
constexpr size_t kMaiorArquivo = size_t{256} << 20;
constexpr size_t kMaiorArquivoDeTitulos = size_t{16} << 20;

std::string_view aparado(std::string_view t) {
  size_t a = 0;
  size_t b = t.size();
  while (a < b && static_cast<unsigned char>(t[a]) <= 32) ++a;
  while (b > a && static_cast<unsigned char>(t[b - 1]) <= 32) --b;
  return t.substr(a, b - a);
}

// The lines of a text, one at a time: a line ends at LF or CR LF, a final line break adds no
// empty line, a lone CR stays part of the line (as splitLineViews cuts them).
class Linhas {
 public:
  explicit Linhas(std::string_view texto) : resto_(texto) {}

  bool proxima(std::string_view& linha) {
    if (resto_.empty()) return false;
    const void* lf = std::memchr(resto_.data(), '\n', resto_.size());
    size_t fim = lf == nullptr ? resto_.size()
                               : static_cast<size_t>(static_cast<const char*>(lf) - resto_.data());
    linha = resto_.substr(0, fim);
    resto_.remove_prefix(lf == nullptr ? fim : fim + 1);
    if (lf != nullptr && !linha.empty() && linha.back() == '\r') linha.remove_suffix(1);
    return true;
  }

 private:
  std::string_view resto_;
};

// The lines of a file snapshot, read through a small buffer with FileSnapshot::copy, so that
// walking the whole file does not bring its pages into the process: the verse texts are only
// looked at later, a few at a time. Lines are cut as Linhas cuts them. A line longer than the
// buffer is taken from the snapshot's mapping. A line handed out stays valid until the next
// call.
class LinhasDoArquivo {
 public:
  explicit LinhasDoArquivo(const FileSnapshot& arquivo)
      : arquivo_(arquivo), buffer_(std::make_unique_for_overwrite<char[]>(kBloco)) {}

  // The next line and the offset of its first byte in the file.
  bool proxima(std::string_view& linha, size_t& inicio) {
    for (;;) {
      const char* p = buffer_.get() + lido_;
      const size_t n = cheio_ - lido_;
      if (const void* lf = std::memchr(p, '\n', n)) {
        const auto tamanho = static_cast<size_t>(static_cast<const char*>(lf) - p);
        inicio = base_ + lido_;
        lido_ += tamanho + 1;
        linha = semCr(std::string_view(p, tamanho));
        ++lidas_;
        return true;
      }
      if (fimDoArquivo_) {
        if (n == 0) return false;
        inicio = base_ + lido_;
        lido_ = cheio_;
        linha = std::string_view(p, n);
        ++lidas_;
        return true;
      }
      if (lido_ == 0 && cheio_ == kBloco) return linhaLonga(linha, inicio);
      encher();
    }
  }

  // Lines handed out so far.
  size_t lidas() const { return lidas_; }

 private:
  static constexpr size_t kBloco = size_t{64} << 10;

  static std::string_view semCr(std::string_view linha) {
    if (!linha.empty() && linha.back() == '\r') linha.remove_suffix(1);
    return linha;
  }

  // Moves the part not yet handed out to the front of the buffer and reads more behind it.
  void encher() {
    std::memmove(buffer_.get(), buffer_.get() + lido_, cheio_ - lido_);
    base_ += lido_;
    cheio_ -= lido_;
    lido_ = 0;
    const size_t n = arquivo_.copy(base_ + cheio_, buffer_.get() + cheio_, kBloco - cheio_);
    if (n == 0) fimDoArquivo_ = true;
    cheio_ += n;
  }

  // The line that starts at the buffer's start and does not end inside it, from the mapping.
  bool linhaLonga(std::string_view& linha, size_t& inicio) {
    const std::string_view todos = arquivo_.bytes();
    inicio = base_;
    const size_t lf = todos.find('\n', base_ + cheio_);
    const size_t fim = lf == std::string_view::npos ? todos.size() : lf;
    linha = todos.substr(base_, fim - base_);
    if (lf != std::string_view::npos) linha = semCr(linha);
    base_ = lf == std::string_view::npos ? todos.size() : lf + 1;
    lido_ = cheio_ = 0;
    ++lidas_;
    return true;
  }

  const FileSnapshot& arquivo_;
  std::unique_ptr<char[]> buffer_;
  size_t base_ = 0;  // the file offset of buffer_[0]
  size_t lido_ = 0;  // buffer_[lido_, cheio_) is not handed out yet
  size_t cheio_ = 0;
  bool fimDoArquivo_ = false;
  size_t lidas_ = 0;
};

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
// 10-12 (1-based).
struct Chave {
  int prefixo = 0;
  int livro = 0;
  int capitulo = 0;
  int versiculo = 0;
};

// False when the line is too short or a number field holds a non-digit.
bool lerChave(std::string_view linha, Chave& k) {
  return linha.size() >= kTamanhoChave && numeroEm(linha, 0, 1, k.prefixo) &&
         numeroEm(linha, 2, 2, k.livro) && numeroEm(linha, 5, 3, k.capitulo) &&
         numeroEm(linha, 9, 3, k.versiculo);
}

uint32_t chaveCompacta(int prefixo, int livro, int capitulo, int versiculo) {
  return ((static_cast<uint32_t>(prefixo) * 100 + static_cast<uint32_t>(livro)) * 1000 +
          static_cast<uint32_t>(capitulo)) *
             1000 +
         static_cast<uint32_t>(versiculo);
}

std::string_view titulo(std::string_view campo) {
  campo = aparado(campo);
  return campo == "@" ? std::string_view() : campo;
}

// One line of titulos.bbl: its key and its three headings.
struct LinhaDeTitulos {
  uint32_t chave = 0;
  std::string_view t1;
  std::string_view t2;
  std::string_view t3;
};

// Gives every verse of the list whose prefix, book, chapter and verse equal a heading line's
// key the headings of that line; of several lines with the same key, the last counts.
void aplicarTitulos(std::string_view arquivo, ListaVersiculos& lista) {
  Linhas linhas(arquivo);
  std::string_view linha;
  if (!linhas.proxima(linha)) return;  // line 0 is never read
  std::vector<LinhaDeTitulos> titulos;
  while (linhas.proxima(linha)) {
    Chave k;
    if (!lerChave(linha, k)) continue;
    const std::string_view resto =
        linha.size() > kInicioTexto ? aparado(linha.substr(kInicioTexto)) : std::string_view();
    const size_t p1 = resto.find(';');
    if (p1 == std::string_view::npos) continue;
    const size_t p2 = resto.find(';', p1 + 1);
    if (p2 == std::string_view::npos) continue;
    const size_t p3 = resto.find(';', p2 + 1);
    titulos.push_back(LinhaDeTitulos{
        chaveCompacta(k.prefixo, k.livro, k.capitulo, k.versiculo), titulo(resto.substr(0, p1)),
        titulo(resto.substr(p1 + 1, p2 - p1 - 1)),
        titulo(resto.substr(p2 + 1,
                            p3 == std::string_view::npos ? std::string_view::npos : p3 - p2 - 1))});
  }
  if (titulos.empty()) return;
  // Sorted by key, the later line of a key after the earlier.
  std::stable_sort(
      titulos.begin(), titulos.end(),
      [](const LinhaDeTitulos& a, const LinhaDeTitulos& b) { return a.chave < b.chave; });

  // One walk over the verses finds the verses of every key; most verses are passed over by
  // their book and chapter alone.
  auto capitulo = [](uint32_t chave) { return (chave / 1000) % 100000; };
  auto marcados = std::make_unique<std::bitset<100000>>();
  for (const LinhaDeTitulos& t : titulos) marcados->set(capitulo(t.chave));
  std::vector<std::vector<int>> posicoes(titulos.size());
  for (int i = 0; i < lista.quantidade(); ++i) {
    const VistaDoVersiculo v = lista.em(i);
    if (v.livro < 0 || v.capitulo < 0 ||
        !marcados->test(static_cast<size_t>(v.livro * 1000 + v.capitulo))) {
      continue;
    }
    const uint32_t chave = chaveCompacta(v.prefixo, v.livro, v.capitulo, v.versiculo);
    auto fim = std::upper_bound(titulos.begin(), titulos.end(), chave,
                                [](uint32_t c, const LinhaDeTitulos& t) { return c < t.chave; });
    if (fim != titulos.begin() && (fim - 1)->chave == chave) {
      posicoes[static_cast<size_t>(fim - 1 - titulos.begin())].push_back(i);
    }
  }
  for (size_t n = 0; n < titulos.size(); ++n) {
    if (posicoes[n].empty()) continue;
    lista.definirTitulos(posicoes[n], titulos[n].t1, titulos[n].t2, titulos[n].t3);
  }
}

// bible.bbl read: its verses (the list keeps the file's bytes), its three information lines and
// what it lacks.
struct BibleLida {
  ListaVersiculos lista;
  std::string info[3];
  IntegridadeDaTraducao integridade;
};

// Reads the bible.bbl at `caminho`; nothing when it cannot be read or is outside the format.
std::optional<BibleLida> lerBible(const fs::path& caminho) {
  std::optional<FileSnapshot> arquivo = FileSnapshot::read(caminho, kMaiorArquivo);
  if (!arquivo) return std::nullopt;
  BibleLida lida{ListaVersiculos(std::move(*arquivo)), {}, {}};
  ListaVersiculos& lista = lida.lista;
  // The list keeps the snapshot at the same place.
  const FileSnapshot& bytes = lista.arquivo();
  LinhasDoArquivo linhas(bytes);
  // A file cut while it was written or copied ends inside a line.
  char ultimo = '\n';
  const bool cortado =
      bytes.size() > 0 && bytes.copy(bytes.size() - 1, &ultimo, 1) == 1 && ultimo != '\n';

  std::string_view linha;
  size_t inicio = 0;
  if (!linhas.proxima(linha, inicio) || aparado(linha) != "[INFO]") return std::nullopt;
  for (std::string& i : lida.info) {
    if (!linhas.proxima(linha, inicio)) return std::nullopt;
    i = std::string(linha);
  }
  bool achouText = false;
  while (!achouText && linhas.proxima(linha, inicio)) achouText = aparado(linha) == "[TEXT]";
  if (!achouText) return std::nullopt;
  linhas.proxima(linha, inicio);  // the line right after "[TEXT]" is never a verse

  lista.reservar(ListaVersiculos::kCapacidade);
  while (linhas.proxima(linha, inicio)) {
    Chave k;
    if (linha.size() <= kTamanhoChave || !lerChave(linha, k)) {
      // The cut end of the file is no verse line: what it cut off is left out.
      if (cortado && inicio + linha.size() == bytes.size()) break;
      return std::nullopt;
    }
    const std::string_view texto = aparado(linha.substr(kInicioTexto));
    // Fails only past the list's capacity.
    if (!lista.adicionarDoArquivo(k.prefixo, k.livro, k.capitulo, k.versiculo,
                                  inicio + static_cast<size_t>(texto.data() - linha.data()),
                                  texto.size())) {
      return std::nullopt;
    }
  }
  if (linhas.lidas() < kLinhasMinimas) return std::nullopt;

  std::bitset<kLivros> presentes;
  for (int i = 0; i < lista.quantidade(); ++i) {
    const int livro = lista.em(i).livro;
    if (ehLivro(livro)) presentes.set(static_cast<size_t>(livro));
  }
  lida.integridade.arquivo = caminho;
  lida.integridade.versiculos = lista.quantidade();
  lida.integridade.livrosAusentes = kLivros - static_cast<int>(presentes.count());
  lida.integridade.ultimaLinhaCortada = cortado;
  return lida;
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
  tools_.definirVersiculos(&lista_);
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
  pesquisa_.reset();
  lista_ = ListaVersiculos();
  info1_.clear();
  info2_.clear();
  info3_.clear();
  integridade_ = IntegridadeDaTraducao{};
  ResultadoCarga r = carregarArquivos(diretorio);
  lista_.definirNomesLivros(&tools_.nomesLivros());
  pesquisa_ = std::make_unique<IndicePesquisa>(lista_);
  return r;
}

ResultadoCarga Biblia::carregarArquivos(const fs::path& diretorio) {
  const fs::path caminho = diretorio / "bible.bbl";
  std::error_code ec;
  if (!fs::is_regular_file(caminho, ec)) {
    return falha(kNaoEncontrado, caminho);
  }
  std::optional<BibleLida> lida = lerBible(caminho);
  if (!lida) return falha(kInvalido, caminho);

  const fs::path arquivoTitulos = diretorio / "titulos.bbl";
  if (fs::is_regular_file(arquivoTitulos, ec)) {
    if (const auto titulos = FileSnapshot::read(arquivoTitulos, kMaiorArquivoDeTitulos)) {
      aplicarTitulos(titulos->bytes(), lida->lista);
    }
  }
  info1_ = std::move(lida->info[0]);
  info2_ = std::move(lida->info[1]);
  info3_ = std::move(lida->info[2]);
  lista_ = std::move(lida->lista);
  integridade_ = std::move(lida->integridade);
  return ResultadoCarga{};
}

std::optional<IntegridadeDaTraducao> Biblia::examinar(const fs::path& diretorio) {
  const fs::path caminho = diretorio / "bible.bbl";
  std::error_code ec;
  if (!fs::is_regular_file(caminho, ec)) return std::nullopt;
  std::optional<BibleLida> lida = lerBible(caminho);
  if (!lida) return std::nullopt;
  return std::move(lida->integridade);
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
