// The verse holder's collection file dados/portavers.bbl and its period file dados/periodico.bbl.
//
// portavers.bbl is binary, little-endian: an 8-byte header (byte 0 the show-at-start-up flag,
// 1 = open the holder when the program starts; bytes 1..3 zero; bytes 4..7 the number of records
// in use, signed 32-bit) followed by 1020-byte records, the k-th (1-based) at 8 + (k - 1) * 1020:
//   0     1 byte    1 = in use, any other value = deleted
//   1     3 bytes   not used (written as zero)
//   4     4 bytes   record number: the 1-based position the record was written at
//   8     1000      comment, Windows-1252, ended by a zero byte (at most 999 characters)
//   1008  4 bytes   book index (0..65)
//   1012  4 bytes   chapter index (0-based)
//   1016  4 bytes   verse index (0-based)
// Records are only appended and marked deleted, never moved; when none is left in use the file
// is cut back to its header, so numbering starts again at 1. periodico.bbl is a line file whose
// line 0 is the chosen period entry (0..7).
//
// Reading trusts the records, not the header: an entry is every whole record whose first byte is
// 1, at its position in the file, whatever its record number and whatever count the header
// holds; a partial record at the end is ignored, and a file shorter than the header is an empty
// collection with the flag off. A file that exists but cannot be read (a permission, not a
// regular file, larger than kTamanhoMaximo) is never written: every change then fails.
//
// Writes are made in place, in an order that leaves a readable file after an interruption at any
// point:
//   - appending: the record is written at the end of the whole records (over a partial tail) and
//     forced to the disk (fdatasync), then the header with the count of records in use, forced;
//   - a comment: the record's comment field, then the header, forced;
//   - deleting: the record's first byte (0), then the header, then the cut to 8 bytes when no
//     record is left in use, forced;
//   - the flag: the header, forced.
// A record is complete on the disk before any header counts it, and the header's count is always
// recomputed from the records, so a count left wrong by an interruption is repaired by the next
// write. The steps of a comment or a delete may reach the disk in any order: each leaves the
// records readable, whatever the header says. Every change is a read-change-write under the file's
// advisory lock (FileLock): the file is read again unless it is the one this object last read or
// wrote (same device, inode, size, change time and header), so a change never works from an old
// copy. A file that does not exist is created whole through writeFileAtomically. Failures are
// reported (util/user_file.h) and returned.
//
// Pure C++. One object per file; its operations run on the calling thread, one at a time.
#ifndef VELARIM_STUDY_ARQUIVO_PORTA_VERSICULOS_H_
#define VELARIM_STUDY_ARQUIVO_PORTA_VERSICULOS_H_

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "util/user_file.h"

namespace velarim {

// One record of the collection.
struct RegistroPortaVersiculos {
  bool emUso = true;
  int32_t numero = 0;        // the record number as stored
  std::string comentario{};  // Windows-1252, at most 999 bytes
  int32_t livro = 0;
  int32_t capitulo = 0;
  int32_t versiculo = 0;
};

// A record in use and where it is: its 1-based position in the file, counting deleted records.
struct EntradaPortaVersiculos {
  int posicao = 0;
  int32_t livro = 0;
  int32_t capitulo = 0;
  int32_t versiculo = 0;
};

class ArquivoPortaVersiculos {
 public:
  static constexpr size_t kTamanhoDoCabecalho = 8;
  static constexpr size_t kTamanhoDoRegistro = 1020;
  static constexpr size_t kTamanhoDoComentario = 1000;
  static constexpr size_t kMaximoDoComentario = kTamanhoDoComentario - 1;
  // The largest collection file read (about 260 000 records).
  static constexpr size_t kTamanhoMaximo = size_t{256} << 20;

  // The collection file at `caminho` (dados/portavers.bbl of a home).
  explicit ArquivoPortaVersiculos(std::filesystem::path caminho);

  const std::filesystem::path& caminho() const { return caminho_; }

  // Reads the file again. A missing file is an empty collection. False when the file exists and
  // cannot be read (reported): the collection is then empty and ilegivel() true.
  bool ler();
  bool ilegivel() const { return ilegivel_; }
  bool existe() const { return existe_; }

  // The records in use, in file order, as last read or written.
  const std::vector<EntradaPortaVersiculos>& entradas() const { return entradas_; }

  // The record at a 1-based position, as last read or written; nothing outside the whole records.
  std::optional<RegistroPortaVersiculos> lerRegistro(int posicao) const;

  // Byte 0 of the header as last read (a file shorter than the header: false).
  bool exibirNaInicializacao() const { return exibir_; }

  // Creates the file as an empty collection (its 8-byte header, the flag off) when it does not
  // exist; nothing when it exists. False when it cannot be created.
  bool criarSeFaltar();

  // Appends a record in use with the comment (cut to 999 bytes) and the verse; its record number
  // is its position. Returns the position, or nothing when the file could not be read or
  // written (the collection is then as the file holds it).
  std::optional<int> acrescentarRegistro(std::string_view comentario, int32_t livro,
                                         int32_t capitulo, int32_t versiculo);

  // Replaces the comment (cut to 999 bytes) of the record in use at `posicao`. False when there
  // is none there, when `esperada` is given and the record there now holds another verse (the
  // file changed since the caller read it), or the file could not be read or written.
  bool gravarComentario(int posicao, std::string_view comentario,
                        const EntradaPortaVersiculos* esperada = nullptr);

  // Marks the record in use at `posicao` deleted; the file is cut to its header when no record
  // is left in use. False when there is none there, when `esperada` is given and the record
  // there now holds another verse, or the file could not be read or written.
  bool excluir(int posicao, const EntradaPortaVersiculos* esperada = nullptr);

  // The record in use at that position as last read or written; null when there is none.
  const EntradaPortaVersiculos* entradaNaPosicao(int posicao) const;

  // Sets the header's show-at-start-up flag (creating the file when it is missing).
  bool definirExibirNaInicializacao(bool exibir);

  // The bytes of one record and of a header, as they are written.
  static std::string codificarRegistro(const RegistroPortaVersiculos& registro);
  static std::string codificarCabecalho(bool exibir, int32_t emUso);
  // The record held by 1020 bytes.
  static RegistroPortaVersiculos decodificarRegistro(std::string_view bytes);

  // The period file: line 0 as an entry 0..7; 0 (off) when it is missing, not a number or
  // outside 0..7. gravarPeriodo writes the entry as the file's only line.
  static int lerPeriodo(const std::filesystem::path& caminho);
  static bool gravarPeriodo(const std::filesystem::path& caminho, int entrada);
  // The duration of a period entry in seconds (0 for off and for entries outside 0..7).
  static int segundosDoPeriodo(int entrada);

 private:
  // Takes `bytes` as the file's contents.
  void usar(std::string bytes);
  // Reads the file for a change (under the caller's lock) unless it is the one last read or
  // written; false when it cannot be read.
  bool lerParaAlterar();
  // The first 8 bytes of the file as they are now (fewer when it is shorter; empty when it
  // cannot be read).
  std::string cabecalhoNoDisco() const;
  // Whether the record at `posicao` is in use and, with `esperada`, holds its verse.
  bool registroEsperado(int posicao, const EntradaPortaVersiculos* esperada) const;
  // The number of whole records of the current contents, and of those in use.
  size_t registrosInteiros() const;
  int32_t contarEmUso() const;
  // Writes `bytes` at `deslocamento` of the existing file; with `cortarEm`, then cuts the file to
  // that length; with `sincronizar`, forces the file to the disk. Reports a failure.
  bool escreverNoLugar(size_t deslocamento, std::string_view bytes,
                       std::optional<size_t> cortarEm = {}, bool sincronizar = true);

  std::filesystem::path caminho_;
  std::string bytes_;  // the file's contents as last read or written
  std::vector<EntradaPortaVersiculos> entradas_;
  bool exibir_ = false;
  bool existe_ = false;
  bool ilegivel_ = false;
  std::optional<FileStamp> identidade_;  // the file as last read or written
};

}  // namespace velarim

#endif  // VELARIM_STUDY_ARQUIVO_PORTA_VERSICULOS_H_
