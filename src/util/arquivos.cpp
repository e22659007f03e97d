/*
 * Reads, writes and lists files for the rest of the program. Writers build the complete new
 * contents in memory and hand them to writeFileAtomically, while line readers load the whole file
 * through readWholeFile and split it. Lines are accepted with LF or CR LF endings and written with
 * CR LF, so a file that is read and rewritten ends up with CR LF throughout. Directory listings
 * return bare names in Windows-1252, filtered by a wildcard pattern and sorted without regard to
 * case.
 */
#include "util/arquivos.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <random>
#include <sstream>

#include "util/cp1252.h"
#include "util/texto.h"

namespace velarim {

namespace {

// write may accept only part of the data, so the loop advances by what was taken until nothing is
// left. A call interrupted by a signal is repeated; any other error gives false.
bool writeAll(int fd, std::string_view data) {
  const char* p = data.data();
  size_t resta = data.size();
  while (resta > 0) {
    ssize_t n = ::write(fd, p, resta);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    resta -= static_cast<size_t>(n);
  }
  return true;
}

// Names that differ only in case still need a fixed order, so ties go first to the shorter name
// and then to plain byte order. The sorted result therefore does not depend on the order in which
// the directory yields its entries.
bool menorSemCaixa(const std::string& a, const std::string& b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    char ca = maiuscula(a[i]), cb = maiuscula(b[i]);
    // The unsigned comparison puts accented bytes (0x80 and up) after ASCII; where char is signed
    // they would otherwise sort first.
    if (ca != cb) return static_cast<unsigned char>(ca) < static_cast<unsigned char>(cb);
  }
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;
}

enum class Tipo { Arquivo, Diretorio };

std::vector<std::string> listar(const fs::path& diretorio, std::string_view padrao, Tipo tipo) {
  std::vector<std::string> nomes;
  std::error_code ec;
  fs::directory_iterator it(diretorio, ec);
  // A directory that cannot be opened gives the same empty list as one with no matches.
  if (ec) return nomes;
  for (const auto& entrada : it) {
    std::error_code ec2;
    bool ok = tipo == Tipo::Arquivo ? entrada.is_regular_file(ec2) : entrada.is_directory(ec2);
    // An entry whose type cannot be determined counts as not ok and is skipped.
    if (!ok) continue;
    std::string nome = windows1252FromPath(entrada.path().filename());
    // Only directories are dropped for a leading dot; files with such names stay in the list.
    if (tipo == Tipo::Diretorio && !nome.empty() && nome[0] == '.') continue;
    if (!nameMatchesPattern(nome, padrao)) continue;
    nomes.push_back(std::move(nome));
  }
  std::sort(nomes.begin(), nomes.end(), menorSemCaixa);
  return nomes;
}

}  // namespace

// Writes a temporary file beside the target and renames it over the target, so a reader sees
// either the old contents or the complete new ones. The temporary must be in the same directory
// because rename does not work across file systems.
bool writeFileAtomically(const fs::path& path, std::string_view contents) {
  fs::path dir = path.parent_path();
  if (dir.empty()) dir = ".";
  std::string nomeTemporario(".");
  nomeTemporario.append(path.filename().string()).append(".tmp-XXXXXX");
  std::string modelo = (dir / nomeTemporario).string();
  // mkstemp replaces the X characters in place, so it needs a writable buffer with a terminating
  // zero.
  std::vector<char> nome(modelo.begin(), modelo.end());
  nome.push_back('\0');
  int fd = ::mkstemp(nome.data());
  if (fd < 0) return false;
  // The data is flushed before the rename, so that the final name is not given to contents still
  // waiting to be written.
  bool ok = writeAll(fd, contents) && ::fsync(fd) == 0;
  // mkstemp creates the file readable by its owner only; give it the usual permissions.
  ::fchmod(fd, 0644);
  // close stands on the left of && so that it runs even when writing has already failed.
  ok = (::close(fd) == 0) && ok;
  if (ok) ok = ::rename(nome.data(), path.c_str()) == 0;
  // On failure only the temporary is removed; the previous file remains as it was.
  if (!ok) ::unlink(nome.data());
  return ok;
}

std::optional<std::string> readWholeFile(const fs::path& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat info;
  // Opening a directory for reading succeeds, so it has to be refused here.
  if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  std::string dados;
  if (info.st_size > 0) dados.resize(static_cast<size_t>(info.st_size));
  size_t lidos = 0;
  while (true) {
    // A full buffer must grow before the next read, because a read of zero bytes would look like
    // the end of the file. For a 10-byte file the first read fills 10, the buffer grows to 65546,
    // the second read returns 0 and the final resize cuts back to 10.
    if (lidos == dados.size()) dados.resize(dados.size() + 65536);  // the file may grow
    ssize_t n = ::read(fd, dados.data() + lidos, dados.size() - lidos);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    lidos += static_cast<size_t>(n);
  }
  ::close(fd);
  dados.resize(lidos);
  return dados;
}

// The views point into contents and are valid only as long as it is. A final line end adds no
// empty line: "a\r\n" gives one line, "a\n\nb" gives three, and empty contents give none.
std::vector<std::string_view> splitLineViews(std::string_view contents) {
  std::vector<std::string_view> linhas;
  linhas.reserve(static_cast<size_t>(std::count(contents.begin(), contents.end(), '\n')) + 1);
  size_t inicio = 0;
  while (inicio < contents.size()) {
    size_t fim = contents.find('\n', inicio);
    if (fim == std::string_view::npos) {
      linhas.push_back(contents.substr(inicio));
      break;
    }
    size_t fimTexto = fim;
    // The test against inicio keeps the index from going below zero when the text starts with LF.
    if (fimTexto > inicio && contents[fimTexto - 1] == '\r') --fimTexto;
    linhas.push_back(contents.substr(inicio, fimTexto - inicio));
    inicio = fim + 1;
  }
  return linhas;
}

// Copies the views, so the lines may outlive the contents they came from.
std::vector<std::string> splitLines(std::string_view contents) {
  std::vector<std::string_view> vistas = splitLineViews(contents);
  return std::vector<std::string>(vistas.begin(), vistas.end());
}

// Every line gets CR LF, the last included; the 2 added per line in the total accounts for it.
std::string joinLines(const std::vector<std::string>& lines) {
  size_t total = 0;
  for (const auto& l : lines) total += l.size() + 2;
  std::string out;
  out.reserve(total);
  for (const auto& l : lines) {
    out += l;
    out += "\r\n";
  }
  return out;
}

bool gravarLinha(std::string_view texto, const fs::path& caminho) {
  std::string s(texto);
  s += "\r\n";
  return writeFileAtomically(caminho, s);
}

bool gravarDuasLinhas(std::string_view texto1, std::string_view texto2, const fs::path& caminho) {
  std::string s(texto1);
  s += "\r\n";
  s += texto2;
  s += "\r\n";
  return writeFileAtomically(caminho, s);
}

bool gravarLinhas(const std::vector<std::string>& linhas, const fs::path& caminho) {
  return writeFileAtomically(caminho, joinLines(linhas));
}

// n counts from 0. A negative n, an unreadable file and a line past the end all give "", which
// cannot be told apart from an empty line.
std::string lerLinha(int n, const fs::path& caminho) {
  if (n < 0) return std::string();
  auto dados = readWholeFile(caminho);
  if (!dados) return std::string();
  auto linhas = splitLines(*dados);
  if (static_cast<size_t>(n) >= linhas.size()) return std::string();
  return linhas[static_cast<size_t>(n)];
}

// Nothing means the file could not be read; an empty file gives an empty vector.
std::optional<std::vector<std::string>> carregarLinhas(const fs::path& caminho) {
  auto dados = readWholeFile(caminho);
  if (!dados) return std::nullopt;
  return splitLines(*dados);
}

std::string lerTextoDoArquivo(const fs::path& caminho) {
  auto linhas = carregarLinhas(caminho);
  if (!linhas) return std::string();
  return joinLines(*linhas);
}

// The file must already exist, as it is not created here. It is rewritten whole, so the first
// added line starts on its own line even if the old text had no final line end.
bool acrescentarLinhas(const std::vector<std::string>& linhas, const fs::path& caminho) {
  auto existentes = carregarLinhas(caminho);
  if (!existentes) return false;
  existentes->insert(existentes->end(), linhas.begin(), linhas.end());
  return gravarLinhas(*existentes, caminho);
}

bool criarDiretorios(std::string_view caminho) {
  std::string p = aparar(caminho);
  if (p.empty()) return false;
  // The explicit path selects the other overload.
  return criarDiretorios(fs::path(p));
}

bool criarDiretorios(const fs::path& caminho) {
  if (caminho.empty()) return false;
  std::error_code ec;
  fs::create_directories(caminho, ec);
  // The answer comes from the final state, not from create_directories, which also returns false
  // when the directory already existed.
  return fs::is_directory(caminho, ec);
}

std::string getDiretorioTemporario() {
  std::error_code ec;
  std::string dir = fs::temp_directory_path(ec).string();
  if (ec || dir.empty()) dir = "/tmp";
  if (dir.back() != '/') dir += '/';
  return dir;
}

// Tries names of the form rf<number>.<ext> until one does not exist. The first number lies in
// 1000..10999, and the window then moves up by one per attempt, to 11000..20999 at the last, so a
// crowded directory still leaves fresh numbers. The file itself is not created; "" means every
// attempt failed.
std::string getNomeAleatorioUnicoDeArquivo(std::string_view diretorio, std::string_view extensao) {
  std::string dir(diretorio);
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  std::string_view ext = extensao;
  while (!ext.empty() && ext.front() == '.') ext.remove_prefix(1);
  static thread_local std::mt19937 gerador(std::random_device{}());
  std::uniform_int_distribution<int> sorteio(0, 9999);
  for (int i = -1; i < 10000; ++i) {
    int numero = (i < 0 ? 1000 : i + 1001) + sorteio(gerador);
    std::string nome = dir + (dir == "/" ? "" : "/") + "rf" + std::to_string(numero) + "." +
                       std::string(ext);
    std::error_code ec;
    if (!fs::exists(fs::path(nome), ec)) return nome;
  }
  std::fprintf(stderr,
               "GIVE UP: getNomeAleatorioUnicoDeArquivo. Could not retrieve a unique file name in "
               "dir [%s]\n",
               dir.c_str());
  return std::string();
}

// Compares without regard to case. After a mismatch the last star takes one more character and
// matching resumes behind it: with "*b" and "abcb", the b at index 1 matches but text remains, so
// the star grows until the final b fits.
bool nameMatchesPattern(std::string_view name, std::string_view pattern) {
  // "*.*" matches every name, dotted or not, as it always did on the original file system.
  if (pattern == "*.*") return true;
  // Iterative wildcard match with one backtracking point for the last "*".
  size_t n = 0, p = 0, estrela = std::string_view::npos, marca = 0;
  while (n < name.size()) {
    if (p < pattern.size() &&
        (pattern[p] == '?' || minuscula(pattern[p]) == minuscula(name[n]))) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      estrela = p++;
      marca = n;
    } else if (estrela != std::string_view::npos) {
      p = estrela + 1;
      n = ++marca;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // Once the name is used up, only stars may remain in the pattern.
  return p == pattern.size();
}

std::vector<std::string> listarArquivos(const fs::path& diretorio, std::string_view padrao) {
  return listar(diretorio, padrao, Tipo::Arquivo);
}

// The extension starts at the last dot and is compared exactly, so "a.b.mp3" is kept through
// ".mp3" and a name without a dot is left out.
std::vector<std::string> listarSons(const fs::path& diretorio, std::string_view padrao) {
  std::vector<std::string> sons;
  for (auto& nome : listarArquivos(diretorio, padrao)) {
    size_t ponto = nome.rfind('.');
    if (ponto == std::string::npos) continue;
    std::string_view ext = std::string_view(nome).substr(ponto);
    if (ext == ".wav" || ext == ".mp3" || ext == ".mid") sons.push_back(std::move(nome));
  }
  return sons;
}

std::vector<std::string> listarSubdiretorios(const fs::path& diretorio, std::string_view padrao) {
  return listar(diretorio, padrao, Tipo::Diretorio);
}

}  // namespace velarim
