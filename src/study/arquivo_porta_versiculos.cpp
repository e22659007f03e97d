/*
 * Keeps verses and comments in a binary file of fixed-size records, with the whole file copied in
 * bytes_ and its records in use listed in entradas_. usar() derives the flag and the entries from
 * the bytes. A change to an existing file takes the FileLock, confirms or refreshes the copy with
 * lerParaAlterar(), writes through escreverNoLugar() and then rebuilds the entries with usar().
 * When the file is missing, appending a record or setting the flag creates it whole instead. The
 * period functions at the end work on a separate line file and share no state with the collection.
 */
#include "study/arquivo_porta_versiculos.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "util/files.h"
#include "util/integer.h"
#include "util/user_file.h"

namespace velarim {

namespace {

constexpr size_t kCabecalho = ArquivoPortaVersiculos::kTamanhoDoCabecalho;
constexpr size_t kRegistro = ArquivoPortaVersiculos::kTamanhoDoRegistro;
constexpr size_t kComentario = ArquivoPortaVersiculos::kTamanhoDoComentario;
// The field runs from byte 8 to byte 1007, so its size and this offset fix where the book index
// starts: 8 + 1000 = 1008.
constexpr size_t kDeslocamentoDoComentario = 8;

// Indexed by the period entry. The bounds 0..7 are written out in lerPeriodo and
// segundosDoPeriodo, so a new entry here needs both checks changed.
constexpr int kSegundosDosPeriodos[] = {0, 60, 120, 240, 420, 900, 1800, 3600};

// Lowest byte first, whatever the byte order of the machine: 300 (0x12C) is stored as 2C 01 00 00.
// The text must already reach em + 4 bytes, since nothing here grows it.
void escreverInt32(std::string& destino, size_t em, int32_t valor) {
  const auto u = static_cast<uint32_t>(valor);
  for (int i = 0; i < 4; ++i) destino[em + i] = static_cast<char>((u >> (8 * i)) & 0xFF);
}

int32_t lerInt32(std::string_view origem, size_t em) {
  uint32_t u = 0;
  for (int i = 0; i < 4; ++i) {
    // Going through unsigned char matters where char is signed: a byte such as 0x80 would
    // otherwise be sign-extended and set all the higher bits of the result.
    u |= static_cast<uint32_t>(static_cast<unsigned char>(origem[em + i])) << (8 * i);
  }
  return static_cast<int32_t>(u);
}

// The comment field: the text cut to 999 bytes and zeros after it.
std::string campoDoComentario(std::string_view comentario) {
  // The full 1000 bytes are built even for a short text, so writing the field over an old comment
  // also wipes the rest of a longer one.
  std::string campo(kComentario, '\0');
  const size_t n = std::min(comentario.size(), ArquivoPortaVersiculos::kMaximoDoComentario);
  std::copy_n(comentario.data(), n, campo.begin());
  return campo;
}

// Position 1 is at byte 8 and position 3 at 8 + 2 * 1020 = 2048. The position must be at least 1,
// because 0 would wrap in the unsigned arithmetic.
size_t deslocamentoDe(int posicao) {
  return kCabecalho + static_cast<size_t>(posicao - 1) * kRegistro;
}

}  // namespace

// Does not touch the disk: until ler() or a change runs, the collection is empty and existe() is
// false.
ArquivoPortaVersiculos::ArquivoPortaVersiculos(std::filesystem::path caminho)
    : caminho_(std::move(caminho)) {}

std::string ArquivoPortaVersiculos::codificarRegistro(const RegistroPortaVersiculos& registro) {
  std::string bytes(kRegistro, '\0');
  bytes[0] = registro.emUso ? '\1' : '\0';
  escreverInt32(bytes, 4, registro.numero);
  const std::string campo = campoDoComentario(registro.comentario);
  std::copy(campo.begin(), campo.end(), bytes.begin() + kDeslocamentoDoComentario);
  escreverInt32(bytes, 1008, registro.livro);
  escreverInt32(bytes, 1012, registro.capitulo);
  escreverInt32(bytes, 1016, registro.versiculo);
  return bytes;
}

std::string ArquivoPortaVersiculos::codificarCabecalho(bool exibir, int32_t emUso) {
  std::string bytes(kCabecalho, '\0');
  bytes[0] = exibir ? '\1' : '\0';
  escreverInt32(bytes, 4, emUso);
  return bytes;
}

// Needs at least 1020 bytes; lerRegistro checks the position before it cuts them out.
RegistroPortaVersiculos ArquivoPortaVersiculos::decodificarRegistro(std::string_view bytes) {
  RegistroPortaVersiculos r;
  r.emUso = bytes[0] == '\1';
  r.numero = lerInt32(bytes, 4);
  const std::string_view campo = bytes.substr(kDeslocamentoDoComentario, kMaximoDoComentario);
  // Without a zero in the 999 bytes, find gives npos and substr keeps them all, so a field with no
  // terminator does not run into the book index.
  r.comentario = std::string(campo.substr(0, campo.find('\0')));
  r.livro = lerInt32(bytes, 1008);
  r.capitulo = lerInt32(bytes, 1012);
  r.versiculo = lerInt32(bytes, 1016);
  return r;
}

// Takes the text by value so that callers can hand bytes_ itself over with a move after changing
// it in place. The entries are rebuilt from nothing, which ends the life of pointers obtained from
// entradaNaPosicao.
void ArquivoPortaVersiculos::usar(std::string bytes) {
  bytes_ = std::move(bytes);
  exibir_ = bytes_.size() >= kCabecalho && bytes_[0] == '\1';
  entradas_.clear();
  const size_t n = registrosInteiros();
  for (size_t k = 0; k < n; ++k) {
    const size_t em = kCabecalho + k * kRegistro;
    if (bytes_[em] != '\1') continue;
    const std::string_view v(bytes_);
    // k also counts deleted records, so the position stays tied to the place in the file: with
    // record 2 deleted, the entries have positions 1 and 3.
    entradas_.push_back({.posicao = static_cast<int>(k + 1),
                         .livro = lerInt32(v, em + 1008),
                         .capitulo = lerInt32(v, em + 1012),
                         .versiculo = lerInt32(v, em + 1016)});
  }
}

// The size test comes first because the subtraction is unsigned. A file of 3000 bytes holds (3000
// - 8) / 1020 = 2 whole records, and the 952 bytes after them do not count.
size_t ArquivoPortaVersiculos::registrosInteiros() const {
  return bytes_.size() < kCabecalho ? 0 : (bytes_.size() - kCabecalho) / kRegistro;
}

int32_t ArquivoPortaVersiculos::contarEmUso() const {
  return static_cast<int32_t>(entradas_.size());
}

std::string ArquivoPortaVersiculos::cabecalhoNoDisco() const {
  std::string cabecalho(kCabecalho, '\0');
  // O_NONBLOCK keeps the open from waiting for a writer if the path has become a named pipe.
  const int fd = ::open(caminho_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return {};
  const ssize_t n = ::pread(fd, cabecalho.data(), cabecalho.size(), 0);
  ::close(fd);
  if (n < 0) return {};
  cabecalho.resize(static_cast<size_t>(n));
  return cabecalho;
}

bool ArquivoPortaVersiculos::ler() {
  // The stamp is taken before the contents. If the file changes between the two steps, the stamp
  // is the older one and the next change reads again; the other order could pair a new stamp with
  // old bytes.
  identidade_ = fileStamp(caminho_);
  FileRead lido = readUserFile(caminho_, kTamanhoMaximo);
  existe_ = !lido.missing();
  ilegivel_ = !lido.ok() && !lido.missing();
  usar(lido.ok() ? std::move(lido.bytes) : std::string());
  return !ilegivel_;
}

// True also for a missing file, with existe_ false, so callers that can create the file test
// existe_ afterwards. The copy is kept only when stamp, size and header all agree; the header
// comparison can catch a rewrite that left the stamp equal.
bool ArquivoPortaVersiculos::lerParaAlterar() {
  if (existe_ && !ilegivel_ && identidade_ && fileStamp(caminho_) == identidade_ &&
      identidade_->size == bytes_.size() &&
      cabecalhoNoDisco() ==
          std::string_view(bytes_).substr(0, std::min(bytes_.size(), kCabecalho))) {
    return true;
  }
  return ler() && !ilegivel_;
}

std::optional<RegistroPortaVersiculos> ArquivoPortaVersiculos::lerRegistro(int posicao) const {
  if (posicao < 1 || static_cast<size_t>(posicao) > registrosInteiros()) return std::nullopt;
  return decodificarRegistro(std::string_view(bytes_).substr(deslocamentoDe(posicao), kRegistro));
}

// Opens without O_CREAT, so the file must exist. On failure bytes_ and identidade_ stay as they
// were. On success only the bytes and the stamp are updated, and the caller must run usar() to
// bring the entries up to date.
bool ArquivoPortaVersiculos::escreverNoLugar(size_t deslocamento, std::string_view bytes,
                                             std::optional<size_t> cortarEm, bool sincronizar) {
  const int fd = ::open(caminho_.c_str(), O_WRONLY | O_CLOEXEC);
  int erro = 0;
  if (fd < 0) {
    erro = errno;
  } else {
    size_t feitos = 0;
    // pwrite may take only part of the bytes, so the loop goes on from what was done and repeats a
    // call interrupted by a signal.
    while (feitos < bytes.size()) {
      const ssize_t n = ::pwrite(fd, bytes.data() + feitos, bytes.size() - feitos,
                                 static_cast<off_t>(deslocamento + feitos));
      if (n < 0) {
        if (errno == EINTR) continue;
        erro = errno;
        break;
      }
      feitos += static_cast<size_t>(n);
    }
    // The cut comes before fdatasync so that the same sync covers the new length.
    if (erro == 0 && cortarEm && ::ftruncate(fd, static_cast<off_t>(*cortarEm)) != 0) erro = errno;
    if (erro == 0 && sincronizar && ::fdatasync(fd) != 0) erro = errno;
    if (::close(fd) != 0 && erro == 0) erro = errno;
  }
  if (erro != 0) {
    reportFileProblem(FileProblem{caminho_, true, causeFromErrno(erro), erro});
    return false;
  }
  // The copy follows the file.
  if (bytes_.size() < deslocamento + bytes.size()) {
    if (bytes_.capacity() < deslocamento + bytes.size()) {
      // A quarter of spare room keeps a run of appends from copying the whole contents for each
      // record.
      bytes_.reserve((deslocamento + bytes.size()) * 5 / 4);
    }
    bytes_.resize(deslocamento + bytes.size());
  }
  std::copy(bytes.begin(), bytes.end(), bytes_.begin() + static_cast<ptrdiff_t>(deslocamento));
  if (cortarEm) bytes_.resize(*cortarEm);
  // Taking the stamp of our own write lets the next lerParaAlterar recognise the file and skip
  // reading it.
  identidade_ = fileStamp(caminho_);
  return true;
}

bool ArquivoPortaVersiculos::criarSeFaltar() {
  FileLock trava(caminho_);
  // Read under the lock, so a file created by another holder of the lock is found here and not
  // replaced by an empty one.
  if (!ler()) return false;
  if (existe_) return true;
  if (!writeFileAtomically(caminho_, codificarCabecalho(false, 0))) return false;
  existe_ = true;
  usar(codificarCabecalho(false, 0));
  identidade_ = fileStamp(caminho_);
  return true;
}

std::optional<int> ArquivoPortaVersiculos::acrescentarRegistro(std::string_view comentario,
                                                               int32_t livro, int32_t capitulo,
                                                               int32_t versiculo) {
  FileLock trava(caminho_);
  if (!lerParaAlterar()) return std::nullopt;
  // Deleted records keep their place: with three whole records, one of them deleted, the new
  // position is 4 while the count in the header becomes 3.
  const int posicao = static_cast<int>(registrosInteiros()) + 1;
  RegistroPortaVersiculos novo{.emUso = true,
                               .numero = posicao,
                               .comentario = std::string(comentario),
                               .livro = livro,
                               .capitulo = capitulo,
                               .versiculo = versiculo};
  const std::string registro = codificarRegistro(novo);
  const int32_t emUso = contarEmUso() + 1;
  if (!existe_) {
    if (!writeFileAtomically(caminho_, codificarCabecalho(false, emUso) + registro)) {
      return std::nullopt;
    }
    existe_ = true;
    usar(codificarCabecalho(false, emUso) + registro);
    identidade_ = fileStamp(caminho_);
    return posicao;
  }
  // The record first: a header never counts a record that is not whole on the disk.
  const size_t em = deslocamentoDe(posicao);
  if (bytes_.size() < kCabecalho) {
    // A file cut inside its header: the gap up to the record is written too.
    if (!escreverNoLugar(bytes_.size(), std::string(kCabecalho - bytes_.size(), '\0') + registro)) {
      return std::nullopt;
    }
  } else if (!escreverNoLugar(em, registro, em + kRegistro)) {
    return std::nullopt;
  }
  if (!escreverNoLugar(0, codificarCabecalho(exibir_, emUso))) {
    // The record is already in the file, so the entries are rebuilt to list it even though the
    // call reports failure.
    usar(std::move(bytes_));
    return std::nullopt;
  }
  usar(std::move(bytes_));
  return posicao;
}

const EntradaPortaVersiculos* ArquivoPortaVersiculos::entradaNaPosicao(int posicao) const {
  // The entries skip deleted records, so a position cannot serve as an index into them.
  for (const EntradaPortaVersiculos& e : entradas_) {
    if (e.posicao == posicao) return &e;
  }
  return nullptr;
}

bool ArquivoPortaVersiculos::registroEsperado(int posicao,
                                              const EntradaPortaVersiculos* esperada) const {
  const std::optional<RegistroPortaVersiculos> atual = lerRegistro(posicao);
  if (!atual || !atual->emUso) return false;
  return esperada == nullptr ||
         (atual->livro == esperada->livro && atual->capitulo == esperada->capitulo &&
          atual->versiculo == esperada->versiculo);
}

bool ArquivoPortaVersiculos::gravarComentario(int posicao, std::string_view comentario,
                                              const EntradaPortaVersiculos* esperada) {
  // The expected verse is copied: reading the file again replaces the entries it may point into.
  const std::optional<EntradaPortaVersiculos> verso =
      esperada ? std::optional(*esperada) : std::nullopt;
  FileLock trava(caminho_);
  if (!lerParaAlterar()) return false;
  if (!registroEsperado(posicao, verso ? &*verso : nullptr)) return false;
  // This write is not synced by itself; the fdatasync of the header write that follows covers
  // both.
  const bool ok = escreverNoLugar(deslocamentoDe(posicao) + kDeslocamentoDoComentario,
                                  campoDoComentario(comentario), std::nullopt, false) &&
                  escreverNoLugar(0, codificarCabecalho(exibir_, contarEmUso()));
  usar(std::move(bytes_));
  return ok;
}

bool ArquivoPortaVersiculos::excluir(int posicao, const EntradaPortaVersiculos* esperada) {
  const std::optional<EntradaPortaVersiculos> verso =
      esperada ? std::optional(*esperada) : std::nullopt;
  FileLock trava(caminho_);
  if (!lerParaAlterar()) return false;
  if (!registroEsperado(posicao, verso ? &*verso : nullptr)) return false;
  // The record first: the deleted record is never read again, whatever the header says.
  if (!escreverNoLugar(deslocamentoDe(posicao), std::string(1, '\0'), std::nullopt, false)) {
    usar(std::move(bytes_));
    return false;
  }
  // The entries must be rebuilt before counting, or the header would still count the record just
  // deleted.
  usar(std::move(bytes_));
  const int32_t emUso = contarEmUso();
  std::optional<size_t> corte;
  if (emUso == 0) corte = kCabecalho;
  const bool ok = escreverNoLugar(0, codificarCabecalho(exibir_, emUso), corte);
  usar(std::move(bytes_));
  return ok;
}

bool ArquivoPortaVersiculos::definirExibirNaInicializacao(bool exibir) {
  FileLock trava(caminho_);
  if (!lerParaAlterar()) return false;
  // The count comes from the entries, so setting the flag also corrects a wrong count in the
  // header.
  const std::string cabecalho = codificarCabecalho(exibir, contarEmUso());
  if (!existe_) {
    if (!writeFileAtomically(caminho_, cabecalho)) return false;
    existe_ = true;
    usar(cabecalho);
    identidade_ = fileStamp(caminho_);
    return true;
  }
  const bool ok = escreverNoLugar(0, cabecalho);
  usar(std::move(bytes_));
  return ok;
}

int ArquivoPortaVersiculos::lerPeriodo(const std::filesystem::path& caminho) {
  const std::optional<int> n = parseIntTrimmed(lerLinha(0, caminho));
  if (!n || *n < 0 || *n > 7) return 0;
  return *n;
}

// The entry is written without a range check; lerPeriodo reads a value outside 0..7 back as 0.
bool ArquivoPortaVersiculos::gravarPeriodo(const std::filesystem::path& caminho, int entrada) {
  return gravarLinha(std::to_string(entrada), caminho);
}

int ArquivoPortaVersiculos::segundosDoPeriodo(int entrada) {
  // Guards the table index. Entry 4, for example, gives 420 seconds, or seven minutes.
  if (entrada < 0 || entrada > 7) return 0;
  return kSegundosDosPeriodos[entrada];
}

}  // namespace velarim
