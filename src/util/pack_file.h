// The directory packing format: a whole directory tree in one file, and back.
//
// A pack file is CR LF followed by records, one after another with nothing between them:
//   text record  "[STRID]=" id ";" length ";" value     (value: Windows-1252 text)
//   file record  "[FILEID]=" id ";" length ";" bytes    (the file's bytes unchanged)
// where length is the byte count in decimal digits (at most 10, no sign). A packed tree holds,
// for the N-th file (from 0) a text record "nome_fileid<N>" with its full packed name and a file
// record "dados_fileid<N>" with its bytes, then the text records "levelInfoPath" (the root as
// packed) and "number__of__files__packed" (the count). Packed names use "\" between their
// components, whatever the system, so packs travel between installations: a root such as
// /home/ana/dados/notas is recorded as \home\ana\dados\notas, and C:\x\notas is read as it is.
//
// Reading walks the records by their lengths from the start, never by searching for tag texts
// inside file contents; the first record of an id counts. Messages are Windows-1252 texts given
// to the caller's `mostrar` function (which may be empty). None of these functions changes the
// process's current directory; all may be called from any thread.
#ifndef VELARIM_UTIL_PACK_FILE_H_
#define VELARIM_UTIL_PACK_FILE_H_

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace velarim {

namespace fs = std::filesystem;

using MostrarMensagem = std::function<void(const std::string&)>;

// Told, after each file packed or unpacked, how many of how many are done.
using Progresso = std::function<void(unsigned long long feitos, unsigned long long total)>;

// The bytes of one text record; nothing, with the reserved-word message shown, when the id or
// the value holds "[STRID]" or ";".
std::optional<std::string> textRecord(std::string_view id, std::string_view valor,
                                      const MostrarMensagem& mostrar);

// The header of one file record of `tamanho` bytes (the bytes follow it); nothing, with the
// reserved-word message shown, when the id holds "[FILEID]" or ";".
std::optional<std::string> fileRecordHeader(std::string_view id, size_t tamanho,
                                            const MostrarMensagem& mostrar);

// Appends a text record at the end of the pack, creating it when missing. False when the
// record is refused or the write fails (reported: reportFileProblem).
bool addStringToBinaryFile(std::string_view id, std::string_view valor, const fs::path& pacote,
                           const MostrarMensagem& mostrar);

// Appends a file record holding the bytes of `origem` at the end of the pack, creating it when
// missing. False when the record is refused, the source cannot be read or the write fails.
bool addFileToBinaryFile(std::string_view id, const fs::path& origem, const fs::path& pacote,
                         const MostrarMensagem& mostrar);

// The records of a pack's bytes, read one after another by their lengths.
class RegistrosDoPacote {
 public:
  // Walks `bytes` (which must outlive this object). The walk stops at the first damage: a
  // missing CR LF start, an unknown tag, an id of 1024 bytes or more, a length that is not 1 to
  // 10 digits or runs past the end. The records before the damage are kept.
  explicit RegistrosDoPacote(std::string_view bytes);

  // Whether the walk reached the end of the bytes without damage.
  bool inteiro() const { return inteiro_; }

  // The value of the first text record of that id, cut at its first NUL byte; nothing when
  // there is none.
  std::optional<std::string_view> texto(std::string_view id) const;

  // The bytes of the first file record of that id; nothing when there is none.
  std::optional<std::string_view> arquivo(std::string_view id) const;

 private:
  std::unordered_map<std::string_view, std::string_view> textos_;
  std::unordered_map<std::string_view, std::string_view> arquivos_;
  bool inteiro_ = false;
};

// The value of the pack's text record `id`; empty when there is none or the pack cannot be
// read.
std::string getStringFromBinaryFile(const fs::path& pacote, std::string_view id);

// Writes the bytes of the pack's file record `id` to `destino` (writeFileAtomically). False
// when there is no such record or the pack cannot be read or the write fails.
bool extractFileFromBinaryFile(const fs::path& pacote, std::string_view id,
                               const fs::path& destino);

// A packed name as it is recorded: the path's text in Windows-1252 with "\" in place of "/".
std::string nomeEmPacote(const fs::path& caminho);

// Packs the tree below `raiz` into `pacote`: the regular files of each directory (hidden ones,
// names starting with ".", and symbolic links left out) in name order, then each subdirectory
// (hidden ones and links left out) in name order, recursively, then the closing records. The
// pack is written whole through a temporary file renamed into place after the closing records,
// so a failure leaves no unfinished pack (and any older file at `pacote` as it was). With
// `mostrarErros` false only the reserved-word messages of the records are shown.
bool PackDirectoryIntoFile(const fs::path& raiz, const fs::path& pacote, bool mostrarErros,
                           const MostrarMensagem& mostrar, const Progresso& progresso = {});

// Writes the files of `pacote` below `destino`, replacing the packed root by it; files below
// `destino` that are not in the pack stay. The restore is all or nothing: the whole pack is
// checked first, and one refused entry writes nothing at all (no file, no directory). Refused
// are a name that is missing (the count is larger than the entries), that does not lie below
// the packed root (not starting with the root and "\", holding an empty, "." or ".."
// component, a ":" or a "/"), whose way below `destino` passes through a symbolic link or
// needs a directory where a file is (or a file where a directory is), and an entry whose bytes
// are missing or run past the end of the pack; each with its message. The files are then
// written together (AtomicBatch in util/files.h: each to a temporary file ".NAME.tmp-XXXXXX"
// beside it, all replacing the old ones in the pack's order once every one is written); a write
// that fails before that leaves the target as it was. With `mostrarErros` false no message is
// shown.
bool UnPackFile(const fs::path& pacote, const fs::path& destino, bool mostrarErros,
                const MostrarMensagem& mostrar, const Progresso& progresso = {});

}  // namespace velarim

#endif  // VELARIM_UTIL_PACK_FILE_H_
