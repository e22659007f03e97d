// Line files and the file-system helpers every part of the program shares.
//
// A line file is Windows-1252 text read as a list of lines: a line ends at LF or CR LF, a final
// line break adds no empty line, a lone CR stays part of the line. Writers end every line with
// CR LF. Every whole-file write goes through writeFileAtomically, so a failed write leaves the
// old file whole and never a half-written one.
//
// Paths are std::filesystem::path (UTF-8 names); texts are Windows-1252. Names returned by the
// listings are converted to Windows-1252. None of these functions changes the process's
// current directory; all may be called from any thread.
#ifndef VELARIM_UTIL_FILES_H_
#define VELARIM_UTIL_FILES_H_

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velarim {

namespace fs = std::filesystem;

// The largest file readWholeFile reads.
inline constexpr size_t kWholeFileLimit = size_t{1} << 31;

// The largest file carregarLinhas reads unless told otherwise.
inline constexpr size_t kLineFileLimit = size_t{64} << 20;

// Writes `contents` to `path` through a temporary file (".NAME.tmp-XXXXXX") in the same
// directory that is renamed over the old file. A symbolic link is written through: its final
// target is replaced, with the temporary file beside the target, and the link stays. A
// replaced file keeps its permission bits; a new one gets 0644. Returns false (and leaves any
// old file untouched) when any step fails, and reports the failure (reportFileProblem in
// util/user_file.h); `error`, when given, then receives the errno value of the step.
bool writeFileAtomically(const fs::path& path, std::string_view contents, int* error = nullptr);

// A file written piece by piece and put in place atomically, for files too large to gather in
// memory first: the pieces go to a temporary file beside it (as writeFileAtomically does), and
// commit() flushes it to the disk and renames it over the file. Without commit() (or when a step
// fails) the temporary file is removed and any old file stays as it was. Failures are reported
// by commit() (reportFileProblem).
class AtomicFile {
 public:
  explicit AtomicFile(const fs::path& path);
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // Appends the bytes. False once any step has failed.
  bool write(std::string_view bytes);

  // Replaces the file. False when any step failed.
  bool commit();

  // The errno value of the first failed step, or 0.
  int error() const { return error_; }

 private:
  fs::path path_;
  std::string temporary_;
  fs::path target_;
  int fd_ = -1;
  int error_ = 0;
};

// Many files written atomically together, with one wait for the disk: add() writes each file's
// bytes to a temporary file beside it (as writeFileAtomically does), commit() flushes them all to
// the disk at once, renames each over its file in the order they were added, and flushes their
// directories. A file is never seen half-written; until commit() no file is replaced, and the
// temporary files of a batch not committed are removed when it goes. Failures are reported
// (reportFileProblem). One thread at a time.
class AtomicBatch {
 public:
  AtomicBatch();
  ~AtomicBatch();
  AtomicBatch(const AtomicBatch&) = delete;
  AtomicBatch& operator=(const AtomicBatch&) = delete;

  // Writes the temporary file of `path`. False when it cannot be written (nothing is kept).
  bool add(const fs::path& path, std::string_view contents);

  // Replaces every added file. False when any of them could not be flushed or renamed (those
  // keep their old contents; the others are replaced).
  bool commit();

  size_t pending() const { return pending_.size(); }

  // The first file (as added) that commit() could not replace; empty when none.
  const fs::path& failed() const { return failed_; }

 private:
  struct Pending {
    fs::path path;  // as the caller named it
    std::string temporary;
    fs::path target;  // the file replaced (the final target of a link)
  };
  std::vector<Pending> pending_;
  fs::path failed_;
};

// The whole regular file as bytes; nothing when it is missing, cannot be read, is not a
// regular file (a FIFO, a device, a directory) or is larger than kWholeFileLimit. Reports
// nothing.
std::optional<std::string> readWholeFile(const fs::path& path);

// Splits bytes into lines (LF or CR LF; a final line break adds no empty line).
std::vector<std::string> splitLines(std::string_view contents);

// The same lines as views into `contents`, for readers of large files.
std::vector<std::string_view> splitLineViews(std::string_view contents);

// Joins lines, each followed by CR LF.
std::string joinLines(const std::vector<std::string>& lines);

// Writes a line file of exactly that one line. False when the write fails.
bool gravarLinha(std::string_view texto, const fs::path& caminho);

// Writes a line file of the two lines. False when the write fails.
bool gravarDuasLinhas(std::string_view texto1, std::string_view texto2, const fs::path& caminho);

// Writes a line file of the given lines. False when the write fails.
bool gravarLinhas(const std::vector<std::string>& linhas, const fs::path& caminho);

// Line n (from 0) of the file; empty when the file does not exist, cannot be read (reported:
// readUserFile), is larger than kSettingsFileLimit or has no line n.
std::string lerLinha(int n, const fs::path& caminho);

// The file's lines; nothing when the file does not exist, cannot be read (reported:
// readUserFile) or is larger than `limite`.
std::optional<std::vector<std::string>> carregarLinhas(const fs::path& caminho,
                                                       size_t limite = kLineFileLimit);

// The file's lines, each followed by CR LF, as one text; empty when the file does not exist.
std::string lerTextoDoArquivo(const fs::path& caminho);

// Appends the lines at the end of an existing line file. False when the file does not exist or
// the write fails.
bool acrescentarLinhas(const std::vector<std::string>& linhas, const fs::path& caminho);

// Creates every missing directory along the path (after trimming blanks). False for an empty
// path or when a directory cannot be created.
bool criarDiretorios(std::string_view caminho);
bool criarDiretorios(const fs::path& caminho);

// The system's directory for temporary files, with a trailing "/".
std::string getDiretorioTemporario();

// A path directory + "/rf" + number + "." + extension that does not exist at the moment of the
// call (nothing is created). A directory ending in "/" and an extension starting with "." give
// a clean name. Empty, with a message on stderr, when no free name is found in 10000 tries.
std::string getNomeAleatorioUnicoDeArquivo(std::string_view diretorio, std::string_view extensao);

// Whether a name matches a wildcard pattern ("*" any run, "?" one character). Letters match
// without regard to case, as the listings of the original file system did.
bool nameMatchesPattern(std::string_view name, std::string_view pattern);

// Names (Windows-1252) of the regular files in the directory that match the pattern, hidden
// ones (names starting with ".") included, sorted without regard to case. Empty for a missing
// directory.
std::vector<std::string> listarArquivos(const fs::path& diretorio, std::string_view padrao);

// As listarArquivos, keeping only names whose extension is exactly ".wav", ".mp3" or ".mid"
// (letter case counts).
std::vector<std::string> listarSons(const fs::path& diretorio, std::string_view padrao);

// Names of the directories in the directory that match the pattern, other than hidden ones
// (names starting with "."), sorted without regard to case.
std::vector<std::string> listarSubdiretorios(const fs::path& diretorio, std::string_view padrao);

}  // namespace velarim

#endif  // VELARIM_UTIL_FILES_H_
