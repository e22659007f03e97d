/*
 * Keeps a collection of titled rich texts, songs or sermons, as a line index with fields split by
 * ';' and one .rtf file per saved text. FormatoDoBanco supplies the marks and messages that tell
 * the two kinds apart. carregar() parses the index into itens_, which the lookups use. gravar()
 * and excluir() do not edit itens_: under the FileLock they read the index lines again, change
 * them, write the index atomically and then call carregar(). Any reload replaces the items, so
 * references and indices taken earlier must not be kept. Apart from the bank, there are parsers
 * for an object's position and for an announcement line.
 */
#include "study/banco_de_textos_ricos.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "bible/remover_acentos.h"
#include "util/cp1252.h"
#include "util/files.h"
#include "util/integer.h"
#include "util/text.h"
#include "util/user_file.h"

namespace velarim {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kCategoria = "[catName]";
constexpr std::string_view kObjeto = "[OBJ]";

// The literals here are UTF-8, while the messages are joined with names in the index's
// Windows-1252 bytes, so accented text is converted first.
std::string w(std::string_view utf8) { return utf8ToWindows1252(utf8); }

}  // namespace

// The values are matched to the fields by order. The empty third one is the date mark: songs have
// no date line, and both carregar and linhasDaEntrada skip it when it is empty.
FormatoDoBanco FormatoDoBanco::musicas() {
  return {"index.mus",
          "[musName]",
          "",
          w("música"),
          "nR > nLetraMusica",
          w("Nome da música="),
          w("Retornando [música 0]\n\nESTA música FOI EXCLUÍDA.")};
}

FormatoDoBanco FormatoDoBanco::pregacoes() {
  return {"index.prg",
          "[prgTitulo]",
          "[prgData]",
          w("pregação"),
          "nR > nPregacao",
          w("Nome da pregação="),
          w("Retornando [pregação 0]\n\nESTA pregação FOI EXCLUÍDA.")};
}

// Compares byte by byte, which suits a one-byte encoding and lets different lengths be rejected at
// once.
bool iguaisSemCaixa(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (toUpper(a[i]) != toUpper(b[i])) return false;
  }
  return true;
}

// Stored without outer spaces, and the first spelling wins: after "Natal", adding " natal "
// changes nothing.
void ItemDeTextoRico::addCategoria(std::string_view texto) {
  if (temCategoria(texto)) return;
  categorias_.push_back(trimmed(texto));
}

// Keeps the whole line, not its fields, so that lerPosicaoDoObjeto can read the position later.
// Objects of other types are dropped.
void ItemDeTextoRico::addObjeto(std::string_view linha) {
  const std::string tipo = getCampo(linha, 1, ';');
  if (tipo == kRichText) {
    objetosTexto_.emplace_back(linha);
  } else if (tipo == kImage) {
    objetosImagem_.emplace_back(linha);
  }
}

std::string ItemDeTextoRico::getCategoria(int j) const {
  if (j < 0 || j >= getNumeroCategorias()) {
    // An index out of range is reported and answered with a placeholder name, so callers get a
    // text to show in either case.
    avisar("OUT OF RANGE ERROR :: categoria Out of Range");
    return "Geral[?]";
  }
  return categorias_[static_cast<size_t>(j)];
}

bool ItemDeTextoRico::temCategoria(std::string_view texto) const {
  const std::string t = trimmed(texto);
  for (const std::string& c : categorias_) {
    if (iguaisSemCaixa(c, t)) return true;
  }
  return false;
}

// The name and the date stay; copiar sets both itself after calling this.
void ItemDeTextoRico::limparConteudo() {
  categorias_.clear();
  objetosTexto_.clear();
  objetosImagem_.clear();
}

// Reads fields 2 to 6 of an object line: id, left, top, width and height. Each value that is not a
// number or does not fit the area gets a fallback, so a damaged line still yields a position.
PosicaoDoObjeto lerPosicaoDoObjeto(std::string_view linha, AreaDoObjeto area) {
  // A negative area counts as 0. The range for the left edge is then 0..-1, which accepts no
  // number, and the edge falls back to 0.
  const int largura = std::max(area.largura, 0);
  const int altura = std::max(area.altura, 0);
  // A number of the field when it lies in [minimo, maximo].
  auto numero = [&](int campo, int minimo, int maximo) -> std::optional<int> {
    const std::optional<int> n = parseIntTrimmed(getCampo(linha, campo, ';'));
    if (!n || *n < minimo || *n > maximo) return std::nullopt;
    return n;
  };
  PosicaoDoObjeto p;
  p.id = getCampo(linha, 2, ';');
  p.esquerda = numero(3, 0, largura - 1).value_or(0);
  p.topo = numero(4, 0, altura - 1).value_or(0);
  // At least 1, because std::clamp below needs its upper bound not to be under its lower one.
  const int cabe = std::max(largura - p.esquerda, 1);
  // In an area 800 wide with left 0, "pagewidth" is not a number and gives 800 - 20 = 780. With
  // left 790 only 10 remain, and the fallback is clamped to 10.
  p.largura = numero(5, 1, cabe).value_or(std::clamp(largura - 20, 1, cabe));
  const std::string chave = toLower(trimmed(getCampo(linha, 6, ';')));
  if (chave == "pageheight") {
    p.tipoDaAltura = PosicaoDoObjeto::Altura::kPagina;
  } else if (std::optional<int> n = numero(6, 1, altura - p.topo)) {
    p.tipoDaAltura = PosicaoDoObjeto::Altura::kNumero;
    p.altura = *n;
  }
  return p;
}

BancoDeTextosRicos::BancoDeTextosRicos(FormatoDoBanco formato, fs::path pasta)
    : formato_(std::move(formato)), pasta_(std::move(pasta)) {}

// False both for a missing and for an unreadable index, which faltando_ and ilegivel_ tell apart.
// An unreadable index keeps the items already loaded, while a missing one empties them.
bool BancoDeTextosRicos::carregar() {
  const FileRead lido = readUserFile(caminhoDoIndice(), kTamanhoMaximoDoIndice);
  faltando_ = lido.missing();
  ilegivel_ = !lido.ok() && !lido.missing();
  if (ilegivel_) return false;
  itens_.clear();
  categorias_.clear();
  if (faltando_) return false;
  ItemDeTextoRico* atual = nullptr;
  for (std::string_view linha : splitLineViews(lido.bytes)) {
    const std::string tipo = getCampo(linha, 0, ';');
    if (tipo == formato_.marcaDoNome) {
      itens_.emplace_back();
      // Taken again for each item, because emplace_back may move the earlier ones and leave the
      // old pointer dangling.
      atual = &itens_.back();
      atual->setAviso(aviso_);
      atual->setNome(getCampo(linha, 1, ';'));
    } else if (atual == nullptr) {
      // Lines before the first name belong to no item and are passed over.
      continue;
    } else if (!formato_.marcaDaData.empty() && tipo == formato_.marcaDaData) {
      atual->setData(getCampo(linha, 1, ';'));
    } else if (tipo == kCategoria) {
      const std::string categoria = getCampo(linha, 1, ';');
      atual->addCategoria(categoria);
      // Only the comparison is trimmed: the bank's list keeps the first spelling as it stands in
      // the index, while the item stores its own copy trimmed.
      const std::string limpa = trimmed(categoria);
      bool conhecida = false;
      for (const std::string& c : categorias_) {
        if (iguaisSemCaixa(trimmed(c), limpa)) {
          conhecida = true;
          break;
        }
      }
      if (!conhecida) categorias_.push_back(categoria);
    } else if (tipo == kObjeto) {
      atual->addObjeto(linha);
    }
  }
  return true;
}

// An index out of range reloads the bank and gives the first item, or vazio_ when there is none.
// The reference lasts only until the next carregar().
const ItemDeTextoRico& BancoDeTextosRicos::item(int i) {
  if (i < 0 || i >= numero()) {
    avisar(w(" ERROR :: Impossível obter ") + formato_.coisa + " :: " + formato_.contagem);
    carregar();
    return itens_.empty() ? vazio_ : itens_.front();
  }
  return itens_[static_cast<size_t>(i)];
}

// Gives the positions in itens_ as decimal texts counted from 0; they hold until the bank is
// loaded again.
std::vector<std::string> BancoDeTextosRicos::itensDaCategoria(std::string_view categoria) const {
  const std::string c = trimmed(categoria);
  std::vector<std::string> indices;
  for (size_t i = 0; i < itens_.size(); ++i) {
    if (itens_[i].temCategoria(c)) indices.push_back(std::to_string(i));
  }
  return indices;
}

// The name must match byte for byte, case included. A missing name is reported and gives 0, which
// is also the index of the first item, so existe() is the way to tell them apart.
int BancoDeTextosRicos::indice(std::string_view nome) const {
  for (size_t i = 0; i < itens_.size(); ++i) {
    if (itens_[i].getNome() == nome) return static_cast<int>(i);
  }
  avisar(w(" ERROR :: Impossível obter ") + formato_.coisa + " :: " + formato_.nomeDoCampo +
         std::string(nome) + "\n\n" + formato_.retornando);
  return 0;
}

bool BancoDeTextosRicos::existe(std::string_view nome) const {
  for (const ItemDeTextoRico& i : itens_) {
    if (i.getNome() == nome) return true;
  }
  return false;
}

// Fills the target from the first item with that name, taking its categories and text objects but
// not its images. When none matches, the target is left untouched and the bank is loaded again.
bool BancoDeTextosRicos::copiar(std::string_view nome, ItemDeTextoRico& alvo) {
  for (const ItemDeTextoRico& i : itens_) {
    if (i.getNome() != nome) continue;
    alvo.limparConteudo();
    alvo.setNome(i.getNome());
    alvo.setData(i.getData());
    for (const std::string& c : i.categorias()) alvo.addCategoria(c);
    for (int j = 0; j < i.getNumeroObjetosTexto(); ++j) alvo.addObjeto(i.getObjetoTexto(j));
    return true;
  }
  avisar(w(" ERROR :: Impossível obter ") + formato_.coisa + " :: " + formato_.nomeDoCampo +
         std::string(nome));
  carregar();
  return false;
}

// The id comes from the index and becomes part of a file name, so separators, a colon, a zero byte
// and the dot names are refused to keep the path inside the text folder.
bool BancoDeTextosRicos::idSimples(std::string_view id) {
  if (id.empty() || id == "." || id == "..") return false;
  for (char c : id) {
    if (c == '/' || c == '\\' || c == ':' || c == '\0') return false;
  }
  return true;
}

std::optional<fs::path> BancoDeTextosRicos::caminhoDoTexto(std::string_view id) const {
  if (!idSimples(id)) return std::nullopt;
  return pastaRtf() / pathFromWindows1252(std::string(id) + ".rtf");
}

// Leaves only a-z, 0-9 and '_' after the prefix: "Salmo 23!" gives "rt_salmo23". A name with none
// of these gives just "rt_", which novoId still makes unique with its number.
std::string BancoDeTextosRicos::baseDoId(std::string_view nome) {
  const std::string dobrado = toLower(removerEspacos(removerAcentos(nome)));
  std::string base = "rt_";
  for (char c : dobrado) {
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_') base += c;
  }
  return base;
}

// Takes the first free number: if rt_salmo231.rtf exists, the id is rt_salmo232. gravar calls this
// under the index lock, so another save holding that lock cannot pick the same id before the file
// is written.
std::string BancoDeTextosRicos::novoId(std::string_view nome) const {
  const std::string base = baseDoId(nome);
  for (int n = 1;; ++n) {
    std::string id = base + std::to_string(n);
    std::error_code erro;
    if (!fs::exists(pastaRtf() / (id + ".rtf"), erro) && !erro) return id;
  }
}

std::vector<std::string> BancoDeTextosRicos::linhasDaEntrada(const ItemDeTextoRico& item,
                                                             std::string_view id) const {
  std::vector<std::string> linhas;
  linhas.push_back(formato_.marcaDoNome + ";" + item.getNome() + ";");
  if (!formato_.marcaDaData.empty()) {
    linhas.push_back(formato_.marcaDaData + ";" + item.getData() + ";");
  }
  for (const std::string& c : item.categorias()) {
    linhas.push_back(std::string(kCategoria) + ";" + c + ";");
  }
  // New texts start at the top left corner. The two size words are not numbers, so
  // lerPosicaoDoObjeto works out the width from the area when the line is read.
  linhas.push_back(std::string(kObjeto) + ";" + std::string(ItemDeTextoRico::kRichText) + ";" +
                   std::string(id) + ";0;0;pagewidth;textheight;");
  return linhas;
}

// A missing index is an empty list, so the first save can create it. An unreadable one gives
// nothing, which makes callers stop before they write over it.
std::optional<std::vector<std::string>> BancoDeTextosRicos::lerIndice() {
  const FileRead lido = readUserFile(caminhoDoIndice(), kTamanhoMaximoDoIndice);
  if (lido.missing()) return std::vector<std::string>{};
  if (!lido.ok()) return std::nullopt;
  return splitLines(lido.bytes);
}

// Gives the first line of the k-th item and the line after its last. For the lines name, category,
// object, name, item 0 is (0, 3) and item 1 is (3, 4). A negative or too large k finds nothing.
std::optional<std::pair<size_t, size_t>> BancoDeTextosRicos::linhasDoItem(
    const std::vector<std::string>& linhas, int k) const {
  int contador = -1;
  for (size_t i = 0; i < linhas.size(); ++i) {
    if (getCampo(linhas[i], 0, ';') != formato_.marcaDoNome) continue;
    if (++contador != k) continue;
    size_t fim = i + 1;
    while (fim < linhas.size() && getCampo(linhas[fim], 0, ';') != formato_.marcaDoNome) ++fim;
    return std::make_pair(i, fim);
  }
  return std::nullopt;
}

// A negative indiceEditado adds an item. Otherwise the old lines are taken out and the item goes
// to the end of the index with a new id, so its index can change; the earlier text file is not
// touched.
bool BancoDeTextosRicos::gravar(const ItemDeTextoRico& item, std::string_view rtf,
                                int indiceEditado, std::string* id) {
  std::error_code erro;
  fs::create_directories(pastaRtf(), erro);
  FileLock trava(caminhoDoIndice());
  std::optional<std::vector<std::string>> linhas = lerIndice();
  if (!linhas) return false;
  if (indiceEditado >= 0) {
    const auto faixa = linhasDoItem(*linhas, indiceEditado);
    if (!faixa) return false;
    linhas->erase(linhas->begin() + static_cast<std::ptrdiff_t>(faixa->first),
                  linhas->begin() + static_cast<std::ptrdiff_t>(faixa->second));
  }
  const std::string novo = novoId(item.getNome());
  // The text is written before the index, so the index does not name a file that failed to be
  // written. If the index then fails, the new file is removed again.
  if (!writeFileAtomically(pastaRtf() / (novo + ".rtf"), rtf)) return false;
  for (std::string& l : linhasDaEntrada(item, novo)) linhas->push_back(std::move(l));
  if (!writeFileAtomically(caminhoDoIndice(), joinLines(*linhas))) {
    fs::remove(pastaRtf() / (novo + ".rtf"), erro);
    return false;
  }
  if (id) *id = novo;
  carregar();
  return true;
}

bool BancoDeTextosRicos::excluir(int k) {
  // The paths are collected while the item's lines still exist, but the files are removed only
  // after the new index is written. A failed write therefore leaves both the item and its texts in
  // place.
  std::vector<fs::path> textos;
  {
    FileLock trava(caminhoDoIndice());
    std::optional<std::vector<std::string>> linhas = lerIndice();
    if (!linhas) return false;
    const auto faixa = linhasDoItem(*linhas, k);
    if (!faixa) return false;
    for (size_t i = faixa->first; i < faixa->second; ++i) {
      const std::string& l = (*linhas)[i];
      if (getCampo(l, 0, ';') != kObjeto || getCampo(l, 1, ';') != ItemDeTextoRico::kRichText) {
        continue;
      }
      // An id refused by idSimples is skipped, so a line with such an id removes no file.
      if (auto caminho = caminhoDoTexto(getCampo(l, 2, ';'))) textos.push_back(*caminho);
    }
    linhas->erase(linhas->begin() + static_cast<std::ptrdiff_t>(faixa->first),
                  linhas->begin() + static_cast<std::ptrdiff_t>(faixa->second));
    if (!writeFileAtomically(caminhoDoIndice(), joinLines(*linhas))) return false;
  }
  for (const fs::path& t : textos) {
    std::error_code erro;
    // A failed removal is ignored: the index no longer names the file, and novoId passes over its
    // number while it exists.
    fs::remove(t, erro);
  }
  carregar();
  return true;
}

std::optional<Anuncio> lerAnuncio(const fs::path& arquivo, int linha) {
  const FileRead lido = readUserFile(arquivo, kSettingsFileLimit);
  if (!lido.ok()) return std::nullopt;
  const std::vector<std::string> linhas = splitLines(lido.bytes);
  // The negative test must come before the cast, which would turn -1 into a huge index.
  if (linha < 0 || static_cast<size_t>(linha) >= linhas.size()) return std::nullopt;
  const std::string& l = linhas[static_cast<size_t>(linha)];
  return Anuncio{getCampo(l, 0, ';'), getCampo(l, 1, ';'), getCampo(l, 2, ';')};
}

}  // namespace velarim
