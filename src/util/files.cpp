/*
 * Writes files by replacing them whole, reads and splits them into lines, and lists directories by
 * wildcard. Writes go to a temporary file beside the final target, created by openTemporary, which
 * is then renamed over it; writeFileAtomically does this in one call, AtomicFile in pieces, and
 * AtomicBatch for many files with a shared flush. The line writers build CR LF text and pass it to
 * writeFileAtomically, while the line readers go through readUserFile and splitLineViews. Both
 * listings of names share one helper that filters, converts and sorts. Failures of the write paths
 * reach reportFileProblem with the path the caller gave, not the link target.
 */
#include "util/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <random>
#include <sstream>

#include "util/cp1252.h"
#include "util/text.h"
#include "util/user_file.h"

namespace velarim {

namespace {

// write() may take fewer bytes than asked or be interrupted by a signal, so the loop resumes after
// the last byte accepted. On failure errno is still that of the write, which the callers read.
bool writeAll(int fd, std::string_view data) {
  const char* p = data.data();
  size_t left = data.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

// Orders by uppercased characters, then by length, and only then by the raw bytes. The last step
// gives names differing only in case a fixed order: "A.txt" comes before "a.txt".
bool lessIgnoringCase(const std::string& a, const std::string& b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    char ca = toUpper(a[i]), cb = toUpper(b[i]);
    // Compared as unsigned, since with a signed char the accented letters (0x80 and up) would sort
    // before "A".
    if (ca != cb) return static_cast<unsigned char>(ca) < static_cast<unsigned char>(cb);
  }
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;
}

enum class Kind { kFile, kDirectory };

// Link targets count: a symbolic link to a regular file is listed as a file. An entry whose type
// cannot be read is skipped.
std::vector<std::string> list(const fs::path& directory, std::string_view pattern, Kind kind) {
  std::vector<std::string> names;
  std::error_code ec;
  fs::directory_iterator it(directory, ec);
  if (ec) return names;
  for (const auto& entry : it) {
    std::error_code ec2;
    bool ok = kind == Kind::kFile ? entry.is_regular_file(ec2) : entry.is_directory(ec2);
    if (!ok) continue;
    // Converted before matching, so that "?" stands for one character and not for one byte of a
    // UTF-8 sequence.
    std::string name = windows1252FromPath(entry.path().filename());
    if (kind == Kind::kDirectory && !name.empty() && name[0] == '.') continue;
    if (!nameMatchesPattern(name, pattern)) continue;
    names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end(), lessIgnoringCase);
  return names;
}

}  // namespace

// The file a write to `path` replaces: the final target when `path` is a symbolic link (a
// relative link target is taken from the link's directory), otherwise `path` itself.
static fs::path finalTarget(const fs::path& path) {
  // Follows one link per turn, at most 40, so a cycle of links ends. A broken link yields the
  // missing path it names, which the write then creates. For /a/b/link pointing to ../c the result
  // is /a/b/../c.
  fs::path target = path;
  for (int depth = 0; depth < 40; ++depth) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(target, ec))) break;
    fs::path next = fs::read_symlink(target, ec);
    if (ec) break;
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  return target;
}

namespace {

// A temporary file written beside the final target of `path`: its name and that target.
struct Temporary {
  std::string name;
  fs::path target;
};

// Creates a new temporary file (".NAME.tmp-XXXXXX") beside the final target of `path`, with
// the target's permission bits (0644 for a new file). The open descriptor, or -1 with errno set.
int openTemporary(const fs::path& path, Temporary& out) {
  out.target = finalTarget(path);
  // The temporary file must share the target's directory, because rename() cannot move a file
  // across file systems.
  fs::path dir = out.target.parent_path();
  if (dir.empty()) dir = ".";
  std::string tempName(".");
  tempName.append(out.target.filename().string()).append(".tmp-XXXXXX");
  std::string pattern = (dir / tempName).string();
  // mkstemp overwrites the six X's in place, so it needs a writable buffer ending in a null.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  // A replaced file keeps its permission bits; a new one is readable by everyone.
  mode_t mode = 0644;
  struct stat old;
  if (::stat(out.target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) mode = old.st_mode & 07777;
  int fd = ::mkstemp(name.data());
  if (fd < 0) return -1;
  out.name = name.data();
  // mkstemp creates the file with mode 0600. fchmod ignores the umask, so the mode chosen above is
  // set exactly.
  if (::fchmod(fd, mode) != 0) {
    // close and unlink may change errno, and the caller needs the value from fchmod.
    int error = errno;
    ::close(fd);
    ::unlink(out.name.c_str());
    errno = error;
    return -1;
  }
  return fd;
}

// Writes `contents` to a new temporary file beside the final target of `path`, flushed to the
// disk when `flush`. The errno value of the failed step, or 0.
int writeTemporary(const fs::path& path, std::string_view contents, bool flush, Temporary& out) {
  int fd = openTemporary(path, out);
  if (fd < 0) return errno;
  int error = 0;
  if (!writeAll(fd, contents) || (flush && ::fsync(fd) != 0)) error = errno;
  // close comes first in the condition so that the descriptor is released even after an earlier
  // error, whose value is kept.
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) ::unlink(out.name.c_str());
  return error;
}

// Flushes a directory's entries (the names renamed into it) to the disk.
void flushDirectory(const fs::path& dir) {
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

// The contents are flushed before the rename, so after a crash the name does not lead to data that
// never reached the disk.
bool writeFileAtomically(const fs::path& path, std::string_view contents, int* errorOut) {
  Temporary temporary;
  int error = writeTemporary(path, contents, true, temporary);
  if (error == 0 && ::rename(temporary.name.c_str(), temporary.target.c_str()) != 0) {
    error = errno;
    ::unlink(temporary.name.c_str());
  }
  if (error != 0) {
    if (errorOut != nullptr) *errorOut = error;
    reportFileProblem(FileProblem{path, true, causeFromErrno(error), error});
  }
  return error == 0;
}

// A constructor cannot return the failure, so it stays in error_: write() then refuses, and
// commit() reports it. temporary_ remains empty, which tells the destructor there is nothing to
// remove.
AtomicFile::AtomicFile(const fs::path& path) : path_(path) {
  Temporary temporary;
  fd_ = openTemporary(path, temporary);
  if (fd_ < 0) {
    error_ = errno;
    return;
  }
  temporary_ = std::move(temporary.name);
  target_ = std::move(temporary.target);
}

// After a successful commit() both tests fail and nothing is touched. After a failed or absent
// one, the temporary file is removed here.
AtomicFile::~AtomicFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

bool AtomicFile::write(std::string_view bytes) {
  // Once a piece is lost, later ones are refused, or the file would have a gap.
  if (error_ != 0) return false;
  // error_ must become nonzero on failure, since zero means success everywhere in the class.
  if (!writeAll(fd_, bytes)) error_ = errno != 0 ? errno : EIO;
  return error_ == 0;
}

bool AtomicFile::commit() {
  if (error_ == 0 && ::fsync(fd_) != 0) error_ = errno;
  if (fd_ >= 0 && ::close(fd_) != 0 && error_ == 0) error_ = errno;
  // Cleared so that the destructor does not close a descriptor number that may since have been
  // given to another file.
  fd_ = -1;
  if (error_ == 0 && ::rename(temporary_.c_str(), target_.c_str()) != 0) error_ = errno;
  if (error_ != 0) {
    reportFileProblem(FileProblem{path_, true, causeFromErrno(error_), error_});
    return false;
  }
  // The name was renamed away; clearing it keeps the destructor from unlinking it.
  temporary_.clear();
  return true;
}

AtomicBatch::AtomicBatch() = default;

AtomicBatch::~AtomicBatch() {
  for (const Pending& p : pending_) ::unlink(p.temporary.c_str());
}

bool AtomicBatch::add(const fs::path& path, std::string_view contents) {
  Temporary temporary;
  // Not flushed here: commit() flushes the whole batch. A path added twice gets two temporary
  // files, and the one added later wins the renames.
  int error = writeTemporary(path, contents, false, temporary);
  if (error != 0) {
    reportFileProblem(FileProblem{path, true, causeFromErrno(error), error});
    return false;
  }
  pending_.push_back(Pending{path, std::move(temporary.name), std::move(temporary.target)});
  return true;
}

bool AtomicBatch::commit() {
  std::vector<fs::path> directories;
  for (const Pending& p : pending_) {
    fs::path dir = p.target.parent_path();
    if (dir.empty()) dir = ".";
    if (std::find(directories.begin(), directories.end(), dir) == directories.end()) {
      directories.push_back(std::move(dir));
    }
  }
  // One flush of each file system holding the temporary files writes all of them, where one
  // fsync a file would wait for the disk once per file.
  bool flushed = true;
  // syncfs writes out the entire file system holding the directory, so this must finish before the
  // first rename.
  for (const fs::path& dir : directories) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::syncfs(fd) != 0) flushed = false;
    if (fd >= 0) ::close(fd);
  }
  bool ok = true;
  for (const Pending& p : pending_) {
    int error = 0;
    // When a shared flush failed, each file is flushed by itself, so only the files that really
    // cannot be written are lost.
    if (!flushed) {
      int fd = ::open(p.temporary.c_str(), O_RDONLY | O_CLOEXEC);
      if (fd < 0 || ::fsync(fd) != 0) error = errno;
      if (fd >= 0) ::close(fd);
    }
    if (error == 0 && ::rename(p.temporary.c_str(), p.target.c_str()) != 0) error = errno;
    if (error != 0) {
      ::unlink(p.temporary.c_str());
      reportFileProblem(FileProblem{p.path, true, causeFromErrno(error), error});
      if (ok) failed_ = p.path;
      ok = false;
    }
  }
  // Each temporary file has by now been renamed or unlinked, so the destructor must not see their
  // names.
  pending_.clear();
  // Done after the renames, because it is the new directory entries that are to be saved.
  for (const fs::path& dir : directories) flushDirectory(dir);
  return ok;
}

std::optional<std::string> readWholeFile(const fs::path& path) {
  FileRead read = readFileQuietly(path, kWholeFileLimit);
  if (!read.ok()) return std::nullopt;
  return std::move(read.bytes);
}

// The views point into `contents` and are valid only while its bytes live. "a\r\nb\n\nc" gives
// "a", "b", "" and "c".
std::vector<std::string_view> splitLineViews(std::string_view contents) {
  std::vector<std::string_view> lines;
  // The number of LFs plus one is the most lines possible, so the vector never reallocates.
  lines.reserve(static_cast<size_t>(std::count(contents.begin(), contents.end(), '\n')) + 1);
  size_t start = 0;
  while (start < contents.size()) {
    size_t end = contents.find('\n', start);
    if (end == std::string_view::npos) {
      lines.push_back(contents.substr(start));
      break;
    }
    size_t textEnd = end;
    // One CR at most is dropped, and only before an LF. The test against start keeps an empty line
    // from looking at the byte before it.
    if (textEnd > start && contents[textEnd - 1] == '\r') --textEnd;
    lines.push_back(contents.substr(start, textEnd - start));
    start = end + 1;
  }
  return lines;
}

// Copies the views, so the lines outlive the buffer; carregarLinhas relies on this, as its buffer
// is local.
std::vector<std::string> splitLines(std::string_view contents) {
  std::vector<std::string_view> views = splitLineViews(contents);
  return std::vector<std::string>(views.begin(), views.end());
}

std::string joinLines(const std::vector<std::string>& lines) {
  size_t total = 0;
  // Two more bytes per line for CR LF: "a" and "bc" need 3 + 4 = 7.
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

std::string lerLinha(int n, const fs::path& caminho) {
  // Tested before the casts below, which would turn a negative number into a huge index.
  if (n < 0) return std::string();
  FileRead dados = readUserFile(caminho, kSettingsFileLimit);
  if (!dados.ok()) return std::string();
  auto linhas = splitLineViews(dados.bytes);
  if (static_cast<size_t>(n) >= linhas.size()) return std::string();
  return std::string(linhas[static_cast<size_t>(n)]);
}

// An empty file gives an empty list, distinct from the nullopt of a failed read.
std::optional<std::vector<std::string>> carregarLinhas(const fs::path& caminho, size_t limite) {
  FileRead dados = readUserFile(caminho, limite);
  if (!dados.ok()) return std::nullopt;
  return splitLines(dados.bytes);
}

// Line ends are normalized on the way: "a\nb" comes back as "a\r\nb\r\n".
std::string lerTextoDoArquivo(const fs::path& caminho) {
  auto linhas = carregarLinhas(caminho);
  if (!linhas) return std::string();
  return joinLines(*linhas);
}

bool acrescentarLinhas(const std::vector<std::string>& linhas, const fs::path& caminho) {
  auto existentes = carregarLinhas(caminho);
  // Stopping here keeps a file that could not be read from being replaced by the new lines alone.
  if (!existentes) return false;
  existentes->insert(existentes->end(), linhas.begin(), linhas.end());
  // Rewrites the whole file, so a last line lacking its line break gets one and the first new line
  // does not join it.
  return gravarLinhas(*existentes, caminho);
}

bool criarDiretorios(std::string_view caminho) {
  std::string p = trimmed(caminho);
  if (p.empty()) return false;
  return criarDiretorios(fs::path(p));
}

bool criarDiretorios(const fs::path& caminho) {
  if (caminho.empty()) return false;
  std::error_code ec;
  fs::create_directories(caminho, ec);
  // Checks the outcome, because create_directories also returns false when the directory already
  // existed.
  return fs::is_directory(caminho, ec);
}

std::string getDiretorioTemporario() {
  std::error_code ec;
  std::string dir = fs::temp_directory_path(ec).string();
  if (ec || dir.empty()) dir = "/tmp";
  if (dir.back() != '/') dir += '/';
  return dir;
}

std::string getNomeAleatorioUnicoDeArquivo(std::string_view diretorio, std::string_view extensao) {
  std::string dir(diretorio);
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  std::string_view ext = extensao;
  while (!ext.empty() && ext.front() == '.') ext.remove_prefix(1);
  // One generator per thread, so concurrent callers share no state and need no lock.
  static thread_local std::mt19937 gerador(std::random_device{}());
  std::uniform_int_distribution<int> sorteio(0, 9999);
  for (int i = -1; i < 10000; ++i) {
    // The base rises with each try: 1000 first, then 1001, up to 11000. With 0 to 9999 added, the
    // numbers lie between 1000 and 20999.
    int numero = (i < 0 ? 1000 : i + 1001) + sorteio(gerador);
    std::string nome =
        dir + (dir == "/" ? "" : "/") + "rf" + std::to_string(numero) + "." + std::string(ext);
    std::error_code ec;
    if (!fs::exists(fs::path(nome), ec)) return nome;
  }
  std::fprintf(stderr,
               "GIVE UP: getNomeAleatorioUnicoDeArquivo. Could not retrieve a unique file name in "
               "dir [%s]\n",
               dir.c_str());
  return std::string();
}

bool nameMatchesPattern(std::string_view name, std::string_view pattern) {
  // "*.*" matches every name, dotted or not, as it always did on the original file system.
  if (pattern == "*.*") return true;
  // Iterative wildcard match with one backtracking point for the last "*".
  size_t n = 0, p = 0, star = std::string_view::npos, mark = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || toLower(pattern[p]) == toLower(name[n]))) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      // The "*" first takes no characters; mark remembers where in the name its run ends.
      star = p++;
      mark = n;
    } else if (star != std::string_view::npos) {
      // On a mismatch the last "*" takes one more character and matching restarts after it. For
      // "*ab" and "aab", the second "a" fails against "b", so the "*" takes the first "a" and "ab"
      // then matches.
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // With the name used up, only trailing "*" may remain in the pattern.
  return p == pattern.size();
}

std::vector<std::string> listarArquivos(const fs::path& diretorio, std::string_view padrao) {
  return list(diretorio, padrao, Kind::kFile);
}

std::vector<std::string> listarSons(const fs::path& diretorio, std::string_view padrao) {
  std::vector<std::string> sons;
  for (auto& nome : listarArquivos(diretorio, padrao)) {
    size_t ponto = nome.rfind('.');
    if (ponto == std::string::npos) continue;
    // Taken from the last dot, so "a.b.wav" has the extension ".wav".
    std::string_view ext = std::string_view(nome).substr(ponto);
    if (ext == ".wav" || ext == ".mp3" || ext == ".mid") sons.push_back(std::move(nome));
  }
  return sons;
}

std::vector<std::string> listarSubdiretorios(const fs::path& diretorio, std::string_view padrao) {
  return list(diretorio, padrao, Kind::kDirectory);
}

}  // namespace velarim
