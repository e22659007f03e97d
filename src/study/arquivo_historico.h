// The reading history file and its limit file.
//
// dados/ultimos_versiculos_acessados.bbl is a line file: the header line
//   date_time;idlivro;idcapitulo.idversiculo;ferramenta utilizada;
// and then one line per page shown, oldest first:
//   <date>::<time>;<book>;<chapter>;<verse>;<move code>;
// book, chapter and verse are 0-based indices and the move code is the one the reading view
// turned the page with (-2, -1, 0..8). dados/cfg/limite_historico_versiculos.var holds, in
// line 0, how many entries are kept.
//
// An ArquivoHistorico names the two files of one home and keeps the history's lines in memory.
// Every change is a read-change-write under the file's advisory lock (FileLock): the file is
// read again only when it changed since this object last read or wrote it (another program
// wrote it), and is then rewritten whole (atomically), trimmed to the limit. A missing history
// file reads as the header alone. A history file that exists but cannot be read (a permission,
// not a regular file, too large) is never written: the history then lives in memory only, and
// the failed read is reported once (util/user_file.h). Every operation may be called from any
// thread; they run one at a time.
#ifndef VELARIM_STUDY_ARQUIVO_HISTORICO_H_
#define VELARIM_STUDY_ARQUIVO_HISTORICO_H_

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velarim {

// One entry line taken apart.
struct EntradaHistorico {
  std::string dataHora;    // field 0, as written
  int livro = 0;           // field 1, a book (ehLivro)
  int capitulo = 0;        // field 2, 0-based
  int versiculo = 0;       // field 3, 0-based
  std::string ferramenta;  // field 4, the move code as text
};

// A page to record: the fields as they are written.
struct NovaEntrada {
  std::string dataHora, livro, capitulo, versiculo, ferramenta;
};

class ArquivoHistorico {
 public:
  // What one registrar did.
  struct Registro {
    std::vector<std::string> acrescentadas;  // the lines added at the end, oldest first
    int removidas = 0;                       // the oldest entries the limit removed
    bool relido = false;          // the file had been changed by another program and was read anew
    bool gravado = false;         // the file holds the history (also when nothing changed)
    uint64_t versaoAnterior = 0;  // versao() before the call
    uint64_t versao = 0;          // versao() after it
    explicit operator bool() const { return gravado; }
  };

  // The largest limit the history takes, and the largest history file it reads.
  static constexpr int kLimiteMaximo = 100000;
  static constexpr size_t kTamanhoMaximo = size_t{64} << 20;

  static constexpr std::string_view kCabecalho =
      "date_time;idlivro;idcapitulo.idversiculo;ferramenta utilizada;";
  // Entries kept when the limit file is missing or its line 0 is not a number.
  static constexpr int kLimitePadrao = 200;

  // The files of the home `home` (the directory that holds dados/).
  explicit ArquivoHistorico(std::filesystem::path home);

  const std::filesystem::path& caminho() const { return caminho_; }
  const std::filesystem::path& caminhoDoLimite() const { return caminhoDoLimite_; }

  // The history's lines, header included, as the file holds them (read again when another
  // program changed it); the header alone when the file does not exist. `versao`, when given,
  // receives the version of the lines returned: a number that grows with every change.
  std::vector<std::string> linhas(uint64_t* versao = nullptr) const;

  // True while the file exists but cannot be read: the history is kept in memory only.
  bool somenteNaMemoria() const;

  // Appends "dataHora;livro;capitulo;versiculo;ferramenta;" and removes the oldest entries
  // beyond limite(). When the newest entry already names the same book, chapter, verse and
  // move code, nothing is added. The result's gravado is false when the file could not be
  // written (it is then left as it was and the history stays in memory).
  Registro registrar(std::string_view dataHora, std::string_view livro, std::string_view capitulo,
                     std::string_view versiculo, std::string_view ferramenta);
  // The same for several pages, in order, with one write.
  Registro registrar(const std::vector<NovaEntrada>& entradas);

  // Line 0 of the limit file as it is stored (empty when the file is missing).
  std::string textoDoLimite() const;

  // The number of entries kept: line 0 of the limit file, blanks around it ignored, when it is
  // a decimal number (at most kLimiteMaximo); kLimitePadrao otherwise.
  int limite() const;

  // Writes n as the only line of the limit file.
  bool gravarLimite(int n) const;

  // Rewrites the file with the header line alone.
  bool limpar();

  // Cuts the file to line 0 and its last n lines; copies of the header that the cut brings
  // right after line 0 are dropped.
  bool manterUltimas(int n);

  // The entry of a line, or nothing when the line does not hold five ";"-ended fields whose
  // fields 1 to 3 are decimal numbers with a book (ehLivro).
  static std::optional<EntradaHistorico> interpretarLinha(std::string_view linha);

 public:
  // What tells one version of the file from another: its inode and its status and data times
  // and size (a missing file has existe false).
  struct Identidade {
    bool existe = false;
    unsigned long long dispositivo = 0, inode = 0;
    long long tamanho = 0, modificado = 0, alterado = 0;
    bool operator==(const Identidade&) const = default;
  };

 private:
  Identidade identidadeAtual() const;
  // The identity of the file when it holds exactly `conteudo`.
  std::optional<Identidade> identidadeSeContem(std::string_view conteudo) const;
  // Reads the file again unless it is the version last read or written. The caller holds the
  // lock.
  bool sincronizar() const;
  // Writes the lines unless the history lives in memory only; false when not written.
  bool gravar();

  std::filesystem::path caminho_;
  std::filesystem::path caminhoDoLimite_;
  mutable std::mutex mutex_;  // guards everything below
  mutable uint64_t versao_ = 0;
  mutable std::vector<std::string> linhas_;
  mutable std::optional<Identidade> conhecida_;
  mutable bool somenteNaMemoria_ = false;
};

}  // namespace velarim

#endif  // VELARIM_STUDY_ARQUIVO_HISTORICO_H_
