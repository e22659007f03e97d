// Anotacoes: the store of page annotations, one file per page column under the home's
// dados/notas/ ("57_esq.bbl" for the left column of page 57, "57_dir.bbl" for the right one),
// and the editor's settings file dados/cfgnotas.bbl.
//
// An annotation's bytes are Rich Text Format (or plain Windows-1252 text); this store moves
// them between the files and the caller, who turns them into a document (richtext/). The file
// existing is what marks a column as annotated; deleting it removes the annotation. A save
// writes a temporary file beside the annotation and renames it over (AtomicFile), so a failed
// save leaves the previous file whole.
//
// An annotation is at most kLimiteDoArquivo bytes (5 MB, 5 242 880 bytes): a page's notes are
// not books, and a larger file is refused whole rather than opened for minutes. A file over
// the limit is never read, shown or written over; it stays as it is.
//
// Reading, saving and deleting an annotation leave the telling to the window that asked, which
// shows one message naming the file and the reason (the errno value and the cause are
// returned): nothing goes to the file-problem reporter, except a save whose temporary file was
// written whole but could not be flushed or renamed over the annotation (AtomicFile::commit).
// cfgnotas.bbl is read and written through the reporter.
//
// cfgnotas.bbl holds 8 bytes: 4 reserved (zero) and the editor's background colour as a
// little-endian 0x00BBGGRR value.
//
// Plain C++; the functions touch only the files named. Any thread.
#ifndef VELARIM_READING_ANOTACOES_H_
#define VELARIM_READING_ANOTACOES_H_

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "util/paths.h"
#include "util/user_file.h"

namespace velarim {

class BibliaTools;

// One annotation file of dados/notas/ as the notes list sees it.
struct NotaListada {
  std::string arquivo;   // the file name (Windows-1252), "57_esq.bbl"
  int pagina = 0;        // 0..kUltimaPagina
  bool direita = false;  // the character after the first "_" is "d"
};

class Anotacoes {
 public:
  // The editor's background when cfgnotas.bbl cannot be read or is short (red 0xF9, green
  // 0xF7, blue 0xB5).
  static constexpr uint32_t kCorDeFundoPadrao = 0x00B5F7F9;
  // The largest annotation file read: 5 MB.
  static constexpr size_t kLimiteDoArquivo = size_t{5} << 20;

  explicit Anotacoes(const std::filesystem::path& home);

  // The annotation file of one column of a page: lado "esq" is the left column, anything
  // else the right one.
  std::filesystem::path arquivoDeAnotacao(int pagina, std::string_view lado) const;
  // The file of that name in dados/notas/.
  std::filesystem::path caminho(std::string_view arquivo) const;
  bool existe(int pagina, std::string_view lado) const;

  // The file's bytes, at most kLimiteDoArquivo of them. A missing file is cause kMissing, a
  // larger one kTooLarge (nothing read); nothing is reported.
  FileRead ler(const std::filesystem::path& arquivo) const;
  // The size of the file in bytes; 0 when it cannot be found.
  static std::uintmax_t tamanho(const std::filesystem::path& arquivo);
  // Writes the bytes in place of the file (dados/notas/ is created when missing). False, with
  // the old file untouched and *erro (when given) the errno value, when the write fails.
  bool gravar(const std::filesystem::path& arquivo, std::string_view bytes,
              int* erro = nullptr) const;
  // Deletes the file only. True when it is gone (or was not there); false with *erro (when
  // given) the errno value.
  bool excluir(const std::filesystem::path& arquivo, int* erro = nullptr) const;

  // The annotation files of dados/notas/ in name order: names with a "_" whose text before
  // the first "_" is a page number 0..kUltimaPagina; other names are left out.
  std::vector<NotaListada> listar() const;
  static std::optional<NotaListada> interpretarNome(std::string_view nome);

  // The lines of the notes list, sorted in text order (Windows-1252): the name of the book
  // on that side of that page (the page laid out apart with `tools`), " Página Nº ",
  // page + 1, " (", the word for a right- or left-hand page, ")", 25 spaces and the file name.
  std::vector<std::string> linhasDaLista(const BibliaTools& tools, std::string_view palavraDireita,
                                         std::string_view palavraEsquerda) const;
  // The file name at the end of a list line: the text after its last space.
  static std::string arquivoDaLinha(std::string_view linha);

  // The editor's background colour from cfgnotas.bbl, creating it empty when it is absent;
  // kCorDeFundoPadrao when it cannot be read or holds fewer than 8 bytes.
  uint32_t lerCorDeFundo() const;
  // Writes the colour into the first 8 bytes of an existing cfgnotas.bbl (bytes after them are
  // kept). False when the file does not exist, cannot be read or cannot be written.
  bool gravarCorDeFundo(uint32_t cor) const;

 private:
  Paths paths_;
};

}  // namespace velarim

#endif  // VELARIM_READING_ANOTACOES_H_
