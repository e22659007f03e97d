// The study tools the program ships: their display names (the keys every caller uses,
// compared exactly, accents included), their directories under dados/ferramentas/ and which
// one has an active mode; and the active-mode switch file of the biblical-names tool.
#ifndef VELARIM_STUDY_TABELA_DE_FERRAMENTAS_H_
#define VELARIM_STUDY_TABELA_DE_FERRAMENTAS_H_

#include <filesystem>
#include <span>
#include <string_view>

namespace velarim {

struct Ferramenta {
  std::string_view nome;       // display name, UTF-8
  std::string_view diretorio;  // under dados/ferramentas/
  bool temModoAtivo;
};

// The four tools, in the table's order: "Ajuda Bíblica", "Nomes Bíblicos", "Hinos e Cânticos",
// "Pregações".
std::span<const Ferramenta> tabelaDeFerramentas();

// The tool of that display name (UTF-8, exact); null for any other name.
const Ferramenta* acharFerramenta(std::string_view nome);

// Whether the switch file turns the active mode on: its text, trimmed, is all decimal digits
// and equals 1 as a number (" 1 ", "01"). A missing or empty file, or any other text, is off.
bool lerModoAtivo(const std::filesystem::path& arquivo);

// Rewrites the switch file whole with the single line "1" or "0". False when it could not be
// written (reported through the file-problem reporter).
bool gravarModoAtivo(const std::filesystem::path& arquivo, bool ativo);

}  // namespace velarim

#endif  // VELARIM_STUDY_TABELA_DE_FERRAMENTAS_H_
