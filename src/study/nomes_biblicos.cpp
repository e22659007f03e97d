/*
 * Pairs the lines of `nomes.txt` with those of `indices.txt` to build an in-memory table of names,
 * each with a meaning and a Bible reference. `carregar` reads both files and hands their bytes to
 * `ler`, which fills the entry list and two maps, by name and by verse. Both maps hold positions
 * in that list, so entries must keep their order once loaded.
 */
#include "study/nomes_biblicos.h"

#include <algorithm>

#include "bible/passagem_biblica.h"
#include "bible/remover_acentos.h"
#include "util/cp1252.h"
#include "util/files.h"
#include "util/text.h"
#include "util/user_file.h"

namespace velarim {

namespace {

constexpr size_t kLimiteDosArquivos = size_t{64} << 20;

}  // namespace

// Packs the three numbers into one map key: book from bit 40, chapter from bit 20, verse below.
// Book 1, chapter 2, verse 3 gives (1 << 40) | (2 << 20) | 3. Chapter and verse keep 20 bits each,
// so neither spills into its neighbour.
uint64_t NomesBiblicos::chaveDoVersiculo(int livro, int capitulo, int versiculo) {
  return (static_cast<uint64_t>(static_cast<uint16_t>(livro)) << 40) |
         (static_cast<uint64_t>(static_cast<uint32_t>(capitulo) & 0xFFFFF) << 20) |
         (static_cast<uint64_t>(static_cast<uint32_t>(versiculo) & 0xFFFFF));
}

NomesBiblicos NomesBiblicos::ler(std::string_view nomes, std::string_view indices) {
  NomesBiblicos n;
  std::vector<std::string_view> linhas = splitLineViews(nomes);
  const std::vector<std::string_view> chaves = splitLineViews(indices);
  // The first line of `nomes` is skipped, so key i belongs to line i + 1; the shorter side sets
  // the count. The empty test keeps `size() - 1` from wrapping around.
  const size_t total = std::min(linhas.empty() ? 0 : linhas.size() - 1, chaves.size());
  n.entradas_.reserve(total);
  n.porChave_.reserve(total);
  for (size_t i = 0; i < total; ++i) {
    Entrada e;
    e.linha = std::string(linhas[i + 1]);
    e.chave = std::string(chaves[i]);
    const size_t virgula = e.linha.rfind(',');
    if (virgula == std::string::npos) {
      e.referencia =
          "NENHUMA REFER\xCA"
          "NCIA em " +
          e.linha;
    } else {
      e.referencia = e.linha.substr(virgula + 1);
    }
    const PassagemBiblica p = interpretarPassagem(e.referencia);
    if (p.tipo != PassagemBiblica::kInvalida) {
      e.livro = p.livro;
      e.capitulo = p.capitulo;
      // A whole-chapter reference is filed under verse 0.
      e.versiculoInicial = p.tipo == PassagemBiblica::kCapitulo ? 0 : p.versiculoInicial;
      // `try_emplace` keeps the first entry when several share a verse; the name map below does
      // the same.
      n.porVersiculo_.try_emplace(chaveDoVersiculo(e.livro, e.capitulo, e.versiculoInicial),
                                  static_cast<int>(i));
    }
    n.porChave_.try_emplace(toUpper(e.chave), static_cast<int>(i));
    n.entradas_.push_back(std::move(e));
  }
  return n;
}

std::optional<NomesBiblicos> NomesBiblicos::carregar(const std::filesystem::path& diretorio,
                                                     std::string* erro) {
  const FileRead nomes = readUserFile(diretorio / "nomes.txt", kLimiteDosArquivos);
  const FileRead indices = readUserFile(diretorio / "indices.txt", kLimiteDosArquivos);
  for (const auto* f : {&nomes, &indices}) {
    if (!f->ok()) {
      if (erro) {
        *erro = windows1252FromPath(diretorio / (f == &nomes ? "nomes.txt" : "indices.txt"));
      }
      return std::nullopt;
    }
  }
  return ler(nomes.bytes, indices.bytes);
}

// Takes the text between the key, plus one separator, and the last comma: key "ABA" in "ABA pai,
// Gn 1.1" gives "pai".
std::string NomesBiblicos::significado(int i) const {
  const Entrada& e = entrada(i);
  const size_t inicio = e.chave.size() + 1;
  const size_t virgula = e.linha.rfind(',');
  const size_t fim = virgula == std::string::npos ? e.linha.size() : virgula;
  if (inicio >= fim) return std::string();
  return trimmed(std::string_view(e.linha).substr(inicio, fim - inicio));
}

std::string NomesBiblicos::referenciaMostrada(int i) const {
  const Entrada& e = entrada(i);
  const size_t virgula = e.linha.rfind(',');
  // Empty here, whereas `referencia` holds a notice for such a line.
  if (virgula == std::string::npos) return std::string();
  return trimmed(std::string_view(e.linha).substr(virgula + 1));
}

int NomesBiblicos::procurar(std::string_view digitado) const {
  const auto it = porChave_.find(toUpper(removerAcentos(digitado)));
  return it == porChave_.end() ? -1 : it->second;
}

int NomesBiblicos::entradaDoVersiculo(int livro, int capitulo, int versiculo) const {
  // Negative numbers would turn into large unsigned ones in the key and could match another verse.
  if (livro < 0 || capitulo < 0 || versiculo < 0) return -1;
  const auto it = porVersiculo_.find(chaveDoVersiculo(livro, capitulo, versiculo));
  return it == porVersiculo_.end() ? -1 : it->second;
}

}  // namespace velarim
