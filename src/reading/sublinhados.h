// Sublinhados: the underline store of one translation, `sublinhados.bbl` in the translation's
// directory, and the mark list the reading view keeps of it.
//
// The file is Windows-1252 text with CR LF after every line: a sequence of mark records of four
// lines each, in the order they were made:
//
//   1  key: the page number followed at once by "e" (left column) or "d" (right column), "57e"
//   2  start: decimal offset of the first marked character in the column's text
//   3  length: decimal number of marked characters
//   4  colour letter: "r" red, "g" green, "b" blue, "e" back to the page text colour
//
// Offsets count every line break of the column as two characters (CR LF), the unit of the page
// layout (reading/deslocamentos.h converts them). Records apply in file order, a later one
// over an earlier one; nothing merges or shortens them.
//
// The list keeps every line of the file as it was read, damaged ones included, and writes them
// back unchanged around the records it adds or removes. A record is a key line followed by a
// number, a number and a colour letter; any other line is kept but paints nothing, and the
// reading goes on at the next line, so that a damaged or cut-short record never hides the
// records after it. A store that exists but could not be read is never written over: the marks
// made then stay in memory only.
//
// The list never replaces a file that changed on disk since it was read or written (a restored
// backup, another program): a write first compares the file's stamp (util/user_file.h) with
// the one it last saw, under the file's lock, and when they differ reads the file again and
// applies to it the additions and removals made since the last read or write, then writes.
//
// A plain value owned by its window; not thread-safe.
#ifndef VELARIM_READING_SUBLINHADOS_H_
#define VELARIM_READING_SUBLINHADOS_H_

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "util/user_file.h"

namespace velarim {

// One mark record as the store holds it. The start and length are as written: they may be
// negative or reach past the column's text; the painter clips them.
struct Marca {
  int pagina = 0;
  char lado = 'e';  // 'e' left column, 'd' right column
  int inicio = 0;
  int tamanho = 0;
  char cor = 'e';  // 'r', 'g', 'b' or 'e'

  bool operator==(const Marca&) const = default;
};

class Sublinhados {
 public:
  Sublinhados() = default;
  // The store of the file `arquivo` (nothing is read yet).
  explicit Sublinhados(std::filesystem::path arquivo);

  const std::filesystem::path& arquivo() const { return arquivo_; }

  // Reads the file; a missing or empty file is a store without marks. False when the file
  // exists but cannot be read (the problem is reported): the list is empty and gravar refuses
  // to replace the file.
  bool carregar();

  // The key of a column of a page: "57e", "57d".
  static std::string chave(int pagina, char lado);

  // The records of that column of that page, in file order.
  std::vector<Marca> marcasDe(int pagina, char lado) const;
  bool temMarcas(int pagina, char lado) const;

  // Appends a record to the list (not to the file).
  void acrescentar(const Marca& marca);

  // Removes every record of that column of that page from the list (not from the file);
  // returns how many went.
  int apagar(int pagina, char lado);

  // Writes the whole list to the file, atomically and under the file's lock; when the file
  // changed on disk since it was last read or written, the list is first read again from it
  // with the changes not yet written applied over it. False when the write fails (reported) or
  // the file cannot be read; the changes stay in the list and the next successful write saves
  // them.
  bool gravar();

  // Reads the file again when it changed on disk since it was last read or written, keeping
  // the changes not yet written over it. False when it changed and cannot be read (the list
  // stays as it was).
  bool recarregar();

  // The additions and removals not written to the file yet.
  size_t alteracoesPendentes() const { return pendentes_.size(); }

  // The number of records, and the file's contents as gravar would write them.
  size_t quantidade() const { return marcas_.size(); }
  std::string conteudo() const;

 private:
  struct Registro {
    Marca marca;
    size_t linha;  // its first line in linhas_
  };

  // A change made to the list since the file was last read or written.
  struct Alteracao {
    bool apagar = false;  // the records of marca.pagina and marca.lado go; otherwise it is added
    Marca marca;
  };

  void indexar();
  // Reads the file into the list; false (the list untouched) when it cannot be read.
  bool lerDoDisco();
  void aplicar(const Alteracao& alteracao);
  // Under the file's lock: the list read again when the file is not the one last seen.
  bool atualizarDoDisco();

  std::filesystem::path arquivo_;
  bool podeGravar_ = true;
  std::optional<FileStamp> carimbo_;  // the file as last read or written
  std::vector<std::string> linhas_;
  std::vector<Registro> marcas_;
  std::vector<Alteracao> pendentes_;
};

// The colour letter of a record made by a pen of that colour: blue "b", green "g", red "r",
// anything else (the eraser) "e". The pens' colours are 0x00BBGGRR.
char letraDaCor(unsigned int cor);

}  // namespace velarim

#endif  // VELARIM_READING_SUBLINHADOS_H_
