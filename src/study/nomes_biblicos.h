// NomesBiblicos: the data of the biblical-names tool, read from its two line files
// (Windows-1252):
//
//   nomes.txt    line 0 a header (ignored); every further line one name entry;
//   indices.txt  line i the search key of entry i (line i + 1 of nomes.txt).
//
// An entry line is read by positions, with k the length of its key: characters 0..k (the name
// and one separator) are skipped, the meaning runs from character k + 1 to the last comma and
// the reference follows that comma; both are shown trimmed. A line without any comma has no
// reference. When the two files hold different numbers of entries, the entries that pair up
// are kept.
//
// Every entry's reference is parsed once (interpretarPassagem); one that is not a reference
// keeps book, chapter and verse -1 and never matches a verse. Read-only after loading; any
// thread may read it.
#ifndef VELARIM_STUDY_NOMES_BIBLICOS_H_
#define VELARIM_STUDY_NOMES_BIBLICOS_H_

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace velarim {

class NomesBiblicos {
 public:
  // One entry. livro, capitulo and versiculoInicial are the parsed reference (0-based), or
  // -1 three times when the reference is not one (the whole chapter gives verse 0).
  struct Entrada {
    std::string linha;       // the entry line of nomes.txt
    std::string chave;       // its line of indices.txt
    std::string referencia;  // the text after the last comma, or "NENHUMA REFERÊNCIA em " + line
    int livro = -1;
    int capitulo = -1;
    int versiculoInicial = -1;
  };

  NomesBiblicos() = default;

  // Reads the two files' contents (CR LF or LF lines).
  static NomesBiblicos ler(std::string_view nomes, std::string_view indices);

  // Reads dados/ferramentas/nomes_biblicos/dados/ files of the directory `dados`; nothing when
  // either file cannot be read, and `erro` then names it (Windows-1252).
  static std::optional<NomesBiblicos> carregar(const std::filesystem::path& diretorio,
                                               std::string* erro = nullptr);

  int quantidade() const { return static_cast<int>(entradas_.size()); }
  const Entrada& entrada(int i) const { return entradas_[static_cast<size_t>(i)]; }

  // The trimmed meaning and reference of entry i ("" for a line without a comma).
  std::string significado(int i) const;
  std::string referenciaMostrada(int i) const;

  // The entry whose key equals the typed text (Windows-1252) folded by removerAcentos and in
  // capitals, without regard to letter case; the first when several do; -1 when none does.
  int procurar(std::string_view digitado) const;

  // The first entry whose reference is that verse (0-based); -1 when none is.
  int entradaDoVersiculo(int livro, int capitulo, int versiculo) const;

 private:
  static uint64_t chaveDoVersiculo(int livro, int capitulo, int versiculo);

  std::vector<Entrada> entradas_;
  std::unordered_map<std::string, int> porChave_;
  std::unordered_map<uint64_t, int> porVersiculo_;
};

}  // namespace velarim

#endif  // VELARIM_STUDY_NOMES_BIBLICOS_H_
