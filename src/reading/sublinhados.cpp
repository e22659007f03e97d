/*
 * Keeps the underline marks of a book in a text file of four-line records: page with side letter,
 * start, length and colour letter. The file's lines are held in memory as they are, and an index
 * of marks points into them, so lines that form no record survive a rewrite. Additions and
 * deletions take effect in memory at once and are also queued. If the file has changed on disk by
 * the time of a save or reload, it is read again and the queue is replayed over the new content. A
 * successful save empties the queue.
 */
#include "reading/sublinhados.h"

#include <algorithm>
#include <optional>

#include "util/color_text.h"
#include "util/files.h"
#include "util/integer.h"
#include "util/user_file.h"

namespace velarim {

namespace {

// "57e" or "57d": a page number as the program writes it (no sign, no leading zero) and a
// side letter.
bool lerChave(std::string_view linha, int& pagina, char& lado) {
  // Two characters at least, so the number part is not empty when its first digit is read below.
  if (linha.size() < 2) return false;
  lado = linha.back();
  if (lado != 'e' && lado != 'd') return false;
  const std::string_view numero = linha.substr(0, linha.size() - 1);
  // Accepts "0e" and "57d" but refuses "057e" and "-5d", so a key has one spelling, the one
  // chave() writes.
  if (numero[0] < '0' || numero[0] > '9' || (numero.size() > 1 && numero[0] == '0')) return false;
  const std::optional<int> n = parseInt(numero);
  if (!n) return false;
  pagina = *n;
  return true;
}

bool ehLetraDeCor(std::string_view linha) {
  return linha == "r" || linha == "g" || linha == "b" || linha == "e";
}

}  // namespace

Sublinhados::Sublinhados(std::filesystem::path arquivo) : arquivo_(std::move(arquivo)) {}

std::string Sublinhados::chave(int pagina, char lado) {
  std::string k = std::to_string(pagina);
  k.push_back(lado);
  return k;
}

// Starts afresh: changes not yet saved are dropped. A missing file counts as an empty one and
// succeeds; one that cannot be read gives false.
bool Sublinhados::carregar() {
  linhas_.clear();
  marcas_.clear();
  pendentes_.clear();
  podeGravar_ = lerDoDisco();
  return podeGravar_;
}

bool Sublinhados::lerDoDisco() {
  // The stamp before the bytes: a change between the two is seen by the next write.
  std::optional<FileStamp> carimbo = fileStamp(arquivo_);
  FileRead lido = readUserFile(arquivo_, kLineFileLimit);
  // Returns before touching the lines, so a failed reread leaves the marks in memory as they were.
  if (!lido.ok() && !lido.missing()) return false;
  carimbo_ = lido.missing() ? std::nullopt : carimbo;
  linhas_.clear();
  const std::vector<std::string_view> vistas = splitLineViews(lido.bytes);
  // Leaves room for the replay, as each queued addition appends four lines.
  linhas_.reserve(vistas.size() + 4 * pendentes_.size());
  for (std::string_view v : vistas) linhas_.emplace_back(v);
  indexar();
  return true;
}

void Sublinhados::aplicar(const Alteracao& alteracao) {
  if (!alteracao.apagar) {
    const size_t primeira = linhas_.size();
    linhas_.push_back(chave(alteracao.marca.pagina, alteracao.marca.lado));
    linhas_.push_back(std::to_string(alteracao.marca.inicio));
    linhas_.push_back(std::to_string(alteracao.marca.tamanho));
    linhas_.push_back(std::string(1, alteracao.marca.cor));
    marcas_.push_back({alteracao.marca, primeira});
    return;
  }
  const int pagina = alteracao.marca.pagina;
  const char lado = alteracao.marca.lado;
  std::vector<bool> sai(linhas_.size(), false);
  bool algum = false;
  for (const Registro& r : marcas_) {
    if (r.marca.pagina != pagina || r.marca.lado != lado) continue;
    std::fill_n(sai.begin() + static_cast<std::ptrdiff_t>(r.linha), 4, true);
    algum = true;
  }
  if (!algum) return;
  std::vector<std::string> restantes;
  restantes.reserve(linhas_.size());
  for (size_t i = 0; i < linhas_.size(); ++i) {
    if (!sai[i]) restantes.push_back(std::move(linhas_[i]));
  }
  linhas_ = std::move(restantes);
  // The lines after a removed record have moved up, so the stored positions must be rebuilt.
  indexar();
}

// Callers hold the file lock. Queued changes are replayed in their original order; a deletion
// matches by page and side, so it also removes marks that another writer has added there.
bool Sublinhados::atualizarDoDisco() {
  if (podeGravar_ && fileStamp(arquivo_) == carimbo_) return true;
  if (!lerDoDisco()) return false;
  podeGravar_ = true;
  for (const Alteracao& a : pendentes_) aplicar(a);
  return true;
}

bool Sublinhados::recarregar() {
  if (podeGravar_ && fileStamp(arquivo_) == carimbo_) return true;  // the lock only for a change
  FileLock trava(arquivo_);
  return atualizarDoDisco();
}

void Sublinhados::indexar() {
  marcas_.clear();
  marcas_.reserve(linhas_.size() / 4);
  size_t i = 0;
  while (i + 3 < linhas_.size()) {
    Marca m;
    std::optional<int> inicio;
    std::optional<int> tamanho;
    if (lerChave(linhas_[i], m.pagina, m.lado) && (inicio = parseInt(linhas_[i + 1])) &&
        (tamanho = parseInt(linhas_[i + 2])) && ehLetraDeCor(linhas_[i + 3])) {
      m.inicio = *inicio;
      m.tamanho = *tamanho;
      m.cor = linhas_[i + 3][0];
      marcas_.push_back({m, i});
      i += 4;
    } else {
      ++i;  // not a record here: look for one at the next line
    }
  }
}

std::vector<Marca> Sublinhados::marcasDe(int pagina, char lado) const {
  std::vector<Marca> resultado;
  for (const Registro& r : marcas_) {
    if (r.marca.pagina == pagina && r.marca.lado == lado) resultado.push_back(r.marca);
  }
  return resultado;
}

bool Sublinhados::temMarcas(int pagina, char lado) const {
  return std::any_of(marcas_.begin(), marcas_.end(), [&](const Registro& r) {
    return r.marca.pagina == pagina && r.marca.lado == lado;
  });
}

// Changes memory and the queue; the file is written by gravar().
void Sublinhados::acrescentar(const Marca& marca) {
  pendentes_.push_back({false, marca});
  aplicar(pendentes_.back());
}

int Sublinhados::apagar(int pagina, char lado) {
  const int apagadas =
      static_cast<int>(std::count_if(marcas_.begin(), marcas_.end(), [&](const Registro& r) {
        return r.marca.pagina == pagina && r.marca.lado == lado;
      }));
  // With nothing to delete no change is queued, so a later replay cannot remove marks that someone
  // else adds there in the meantime.
  if (apagadas == 0) return 0;
  Alteracao a;
  a.apagar = true;
  a.marca.pagina = pagina;
  a.marca.lado = lado;
  pendentes_.push_back(a);
  aplicar(a);
  return apagadas;
}

// Every line, the last included, ends in CR LF, hence the 2 added per line in the size.
std::string Sublinhados::conteudo() const {
  size_t tamanho = 0;
  for (const std::string& l : linhas_) tamanho += l.size() + 2;
  std::string texto;
  texto.reserve(tamanho);
  for (const std::string& l : linhas_) {
    texto += l;
    texto += "\r\n";
  }
  return texto;
}

// The lock covers both the reread and the write, so another holder of it cannot change the file in
// between. On failure the queue is kept and a later call can try again.
bool Sublinhados::gravar() {
  FileLock trava(arquivo_);
  if (!atualizarDoDisco()) return false;
  if (!writeFileAtomically(arquivo_, conteudo())) return false;
  // Taken while the lock is still held, so this write is not mistaken for someone else's change.
  carimbo_ = fileStamp(arquivo_);
  pendentes_.clear();
  return true;
}

// Only the three exact colours have a letter of their own; any other value is stored as 'e'.
char letraDaCor(unsigned int cor) {
  switch (cor) {
    case kClBlue:
      return 'b';
    case kClGreen:
      return 'g';
    case kClRed:
      return 'r';
    default:
      return 'e';
  }
}

}  // namespace velarim
