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
// An ArquivoHistorico names the two files of one home; it keeps nothing in memory, every
// operation reads and rewrites the files whole (atomically). A missing history file reads as
// the header alone. Use from one thread at a time.
#ifndef VELARIM_STUDY_ARQUIVO_HISTORICO_H_
#define VELARIM_STUDY_ARQUIVO_HISTORICO_H_

#include <filesystem>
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

class ArquivoHistorico {
 public:
  static constexpr std::string_view kCabecalho =
      "date_time;idlivro;idcapitulo.idversiculo;ferramenta utilizada;";
  // Entries kept when the limit file is missing or its line 0 is not a number.
  static constexpr int kLimitePadrao = 200;

  // The files of the home `home` (the directory that holds dados/).
  explicit ArquivoHistorico(std::filesystem::path home);

  const std::filesystem::path& caminho() const { return caminho_; }
  const std::filesystem::path& caminhoDoLimite() const { return caminhoDoLimite_; }

  // The file's lines, header included; the header alone when the file does not exist.
  std::vector<std::string> linhas() const;

  // Appends "dataHora;livro;capitulo;versiculo;ferramenta;". When `entradasConhecidas` (the
  // number of entries the history window showed at its last refresh) is at least limite(),
  // line 1, the oldest entry, is removed first: at most one line per call. When the newest
  // entry already names the same book, chapter, verse and move code, nothing is written
  // (true). False when the file cannot be written (it is then left as it was).
  bool registrar(std::string_view dataHora, std::string_view livro, std::string_view capitulo,
                 std::string_view versiculo, std::string_view ferramenta,
                 int entradasConhecidas) const;

  // Line 0 of the limit file as it is stored (empty when the file is missing).
  std::string textoDoLimite() const;

  // The number of entries kept: line 0 of the limit file, blanks around it ignored, when it is
  // a decimal number; kLimitePadrao otherwise.
  int limite() const;

  // Writes n as the only line of the limit file.
  bool gravarLimite(int n) const;

  // Rewrites the file with the header line alone.
  bool limpar() const;

  // Cuts the file to line 0 and its last n lines; copies of the header that the cut brings
  // right after line 0 are dropped.
  bool manterUltimas(int n) const;

  // The entry of a line, or nothing when the line does not hold five ";"-ended fields whose
  // fields 1 to 3 are decimal numbers with a book (ehLivro).
  static std::optional<EntradaHistorico> interpretarLinha(std::string_view linha);

 private:
  std::filesystem::path caminho_;
  std::filesystem::path caminhoDoLimite_;
};

}  // namespace velarim

#endif  // VELARIM_STUDY_ARQUIVO_HISTORICO_H_
