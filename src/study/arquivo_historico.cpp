/*
 * Keeps the reading history as lines in memory, in step with a file that other programs may
 * replace. A change takes the mutex and then the file lock, calls sincronizar to pick up a newer
 * file, edits linhas_, raises versao_ and lets gravar rewrite the file whole. conhecida_ holds the
 * identity of the file version last read or written and decides whether the next call reads again.
 * sincronizar and gravar take no lock themselves, so their callers must hold the mutex.
 */
#include "study/arquivo_historico.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <string>
#include <utility>

#include "bible/canon.h"
#include "util/files.h"
#include "util/integer.h"
#include "util/paths.h"
#include "util/text.h"
#include "util/user_file.h"

namespace velarim {

namespace {

// A non-negative decimal number that fits an int: digits only.
std::optional<int> numero(std::string_view texto) {
  if (!somenteDigitos(texto)) return std::nullopt;
  return parseInt(texto);
}

}  // namespace

ArquivoHistorico::ArquivoHistorico(std::filesystem::path home)
    : caminho_(Paths(home).historico()), caminhoDoLimite_(Paths(home).limiteDoHistorico()) {}

namespace {

ArquivoHistorico::Identidade identidadeDe(const struct stat& st) {
  ArquivoHistorico::Identidade id;
  id.existe = true;
  id.dispositivo = st.st_dev;
  id.inode = st.st_ino;
  id.tamanho = st.st_size;
  // Seconds and nanoseconds are joined into one number, so two writes within the same second can
  // still be told apart.
  id.modificado = st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
  // The status time also moves when only the permissions change, so a file that has become
  // readable counts as a new version.
  id.alterado = st.st_ctim.tv_sec * 1000000000LL + st.st_ctim.tv_nsec;
  return id;
}

}  // namespace

ArquivoHistorico::Identidade ArquivoHistorico::identidadeAtual() const {
  struct stat st {};
  // Any failure of stat gives the identity of a missing file, with existe false.
  if (::stat(caminho_.c_str(), &st) != 0) return {};
  return identidadeDe(st);
}

std::optional<ArquivoHistorico::Identidade> ArquivoHistorico::identidadeSeContem(
    std::string_view conteudo) const {
  // Another program may replace the file as soon as it was renamed into place (the lock is on
  // the file it replaced): the version whose identity is kept must hold these very bytes.
  const int fd = ::open(caminho_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  std::optional<Identidade> id;
  // fstat looks at the open descriptor, so the identity and the bytes read below belong to the
  // same file even if the path is replaced meanwhile. A different size settles the matter without
  // reading.
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
      static_cast<size_t>(st.st_size) == conteudo.size()) {
    std::string lido(conteudo.size(), '\0');
    size_t feito = 0;
    while (feito < lido.size()) {
      const ssize_t n = ::read(fd, lido.data() + feito, lido.size() - feito);
      // An early end or an error leaves feito short; the comparison then fails and no identity is
      // returned.
      if (n <= 0) break;
      feito += static_cast<size_t>(n);
    }
    if (feito == lido.size() && lido == conteudo) id = identidadeDe(st);
  }
  ::close(fd);
  return id;
}

bool ArquivoHistorico::sincronizar() const {
  const Identidade atual = identidadeAtual();
  if (conhecida_ && *conhecida_ == atual) return false;
  // Set from the identity taken before the read: if the file changes in between, the next call
  // sees a difference and reads again. It is also set when the read fails, so an unreadable file
  // is not tried again until its identity changes.
  conhecida_ = atual;
  ++versao_;
  FileRead lido = readUserFile(caminho_, kTamanhoMaximo);
  if (lido.ok()) {
    linhas_ = splitLines(lido.bytes);
    somenteNaMemoria_ = false;
  } else if (lido.missing()) {
    linhas_ = {std::string(kCabecalho)};
    somenteNaMemoria_ = false;
  } else {
    // Kept as it is; what this program records stays in memory.
    if (linhas_.empty()) linhas_ = {std::string(kCabecalho)};
    somenteNaMemoria_ = true;
  }
  return true;
}

bool ArquivoHistorico::gravar() {
  // Keeps a file that could not be read from being overwritten with lines that lack its content.
  if (somenteNaMemoria_) return false;
  const std::string conteudo = joinLines(linhas_);
  if (!writeFileAtomically(caminho_, conteudo)) {
    // The file is as it was: the lines in memory stay the history, and the next successful
    // write saves them whole.
    conhecida_ = identidadeAtual();
    return false;
  }
  // Empty when the path no longer holds these bytes; the next sincronizar then reads whatever is
  // there.
  conhecida_ = identidadeSeContem(conteudo);
  return true;
}

std::vector<std::string> ArquivoHistorico::linhas(uint64_t* versao) const {
  std::lock_guard<std::mutex> guarda(mutex_);
  sincronizar();
  // Taken under the same lock as the copy of the lines, so number and lines belong together.
  if (versao != nullptr) *versao = versao_;
  return linhas_;
}

bool ArquivoHistorico::somenteNaMemoria() const {
  std::lock_guard<std::mutex> guarda(mutex_);
  return somenteNaMemoria_;
}

ArquivoHistorico::Registro ArquivoHistorico::registrar(std::string_view dataHora,
                                                       std::string_view livro,
                                                       std::string_view capitulo,
                                                       std::string_view versiculo,
                                                       std::string_view ferramenta) {
  return registrar(
      std::vector<NovaEntrada>{{std::string(dataHora), std::string(livro), std::string(capitulo),
                                std::string(versiculo), std::string(ferramenta)}});
}

ArquivoHistorico::Registro ArquivoHistorico::registrar(const std::vector<NovaEntrada>& entradas) {
  // Mutex first, then file lock, the same order as in limpar and manterUltimas. Both are held
  // until the return, so no other thread's change falls between the read and the write.
  std::lock_guard<std::mutex> guarda(mutex_);
  FileLock trava(caminho_);
  Registro registro;
  const bool tinhaLinhas = conhecida_.has_value();
  // The first read of this object does not count as relido, since there were no earlier lines to
  // be replaced.
  registro.relido = sincronizar() && tinhaLinhas;
  registro.versaoAnterior = versao_;
  for (const NovaEntrada& e : entradas) {
    // The newest entry again (a turn past the last page): nothing to add.
    if (linhas_.size() > 1) {
      // The last line is looked up anew for each entry, so repeats within one batch are dropped as
      // well. The date is not compared: the same page at a later time adds nothing.
      if (const std::optional<EntradaHistorico> ultima = interpretarLinha(linhas_.back())) {
        if (std::to_string(ultima->livro) == e.livro &&
            std::to_string(ultima->capitulo) == e.capitulo &&
            std::to_string(ultima->versiculo) == e.versiculo &&
            ultima->ferramenta == e.ferramenta) {
          continue;
        }
      }
    }
    std::string linha;
    linha.reserve(e.dataHora.size() + 32);
    linha.append(e.dataHora).append(";");
    linha.append(e.livro).append(";");
    linha.append(e.capitulo).append(";");
    linha.append(e.versiculo).append(";");
    linha.append(e.ferramenta).append(";");
    linhas_.push_back(linha);
    registro.acrescentadas.push_back(std::move(linha));
  }
  if (registro.acrescentadas.empty()) {
    registro.gravado = !somenteNaMemoria_;
    registro.versao = versao_;
    return registro;
  }
  // Line 0 is the header when the file has one.
  const size_t primeira = !linhas_.empty() && linhas_.front() == kCabecalho ? 1 : 0;
  const size_t quantas = linhas_.size() - primeira;
  // Read from the limit file on each call that adds lines, so a new limit takes effect at the next
  // entry.
  const auto maximo = static_cast<size_t>(limite());
  if (quantas > maximo) {
    const size_t excesso = quantas - maximo;
    linhas_.erase(linhas_.begin() + static_cast<std::ptrdiff_t>(primeira),
                  linhas_.begin() + static_cast<std::ptrdiff_t>(primeira + excesso));
    registro.removidas = static_cast<int>(excesso);
  }
  // Raised before the write and kept if it fails, because the lines in memory have changed either
  // way.
  registro.versao = ++versao_;
  registro.gravado = gravar();
  return registro;
}

std::string ArquivoHistorico::textoDoLimite() const { return lerLinha(0, caminhoDoLimite_); }

int ArquivoHistorico::limite() const {
  const std::optional<int> n = numero(trimmed(textoDoLimite()));
  if (!n) return kLimitePadrao;
  // A stored 150000 counts as 100000; the file itself is not corrected.
  return *n > kLimiteMaximo ? kLimiteMaximo : *n;
}

bool ArquivoHistorico::gravarLimite(int n) const {
  return gravarLinha(std::to_string(n), caminhoDoLimite_);
}

bool ArquivoHistorico::limpar() {
  std::lock_guard<std::mutex> guarda(mutex_);
  FileLock trava(caminho_);
  // Needed although the lines are about to be replaced: it refreshes somenteNaMemoria_, which
  // gravar checks before it writes.
  sincronizar();
  linhas_ = {std::string(kCabecalho)};
  ++versao_;
  return gravar();
}

bool ArquivoHistorico::manterUltimas(int n) {
  std::lock_guard<std::mutex> guarda(mutex_);
  FileLock trava(caminho_);
  sincronizar();
  std::vector<std::string> novas;
  novas.push_back(linhas_.empty() ? std::string(kCabecalho) : linhas_.front());
  const size_t total = linhas_.size();
  // With a header and entries a, b, c, n = 2 gives inicio 2 and keeps the header, b and c. When n
  // is negative or not below total, inicio is 0 and the copy starts at the header, which is then
  // in novas twice until the loop below drops the second one.
  const size_t inicio =
      n >= 0 && static_cast<size_t>(n) < total ? total - static_cast<size_t>(n) : 0;
  for (size_t i = inicio; i < total; ++i) novas.push_back(linhas_[i]);
  while (novas.size() > 1 && novas[1] == kCabecalho) novas.erase(novas.begin() + 1);
  linhas_ = std::move(novas);
  ++versao_;
  return gravar();
}

// Cuts at the first five ";" and ignores what follows the fifth. The header line gives nothing, as
// it has only four. The move code stays text because it may be negative: "d;0;2;15;-1;" gives book
// 0, chapter 2, verse 15 and ferramenta "-1".
std::optional<EntradaHistorico> ArquivoHistorico::interpretarLinha(std::string_view linha) {
  std::vector<std::string_view> campos;
  size_t inicio = 0;
  while (campos.size() < 5) {
    const size_t fim = linha.find(';', inicio);
    if (fim == std::string_view::npos) return std::nullopt;
    campos.push_back(linha.substr(inicio, fim - inicio));
    inicio = fim + 1;
  }
  const auto livro = numero(campos[1]);
  const auto capitulo = numero(campos[2]);
  const auto versiculo = numero(campos[3]);
  if (!livro || !capitulo || !versiculo || !ehLivro(*livro)) return std::nullopt;
  EntradaHistorico entrada;
  entrada.dataHora = std::string(campos[0]);
  entrada.livro = *livro;
  entrada.capitulo = *capitulo;
  entrada.versiculo = *versiculo;
  entrada.ferramenta = std::string(campos[4]);
  return entrada;
}

}  // namespace velarim
