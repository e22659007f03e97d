/*
 * Holds the fixed table of study tools and reads and writes the one-line file that keeps an active
 * mode on or off. The table is a compile-time constant, so the views and pointers handed out stay
 * valid for the whole run.
 */
#include "study/tabela_de_ferramentas.h"

#include <array>
#include <string>

#include "util/files.h"
#include "util/text.h"

namespace velarim {

namespace {

constexpr std::array<Ferramenta, 4> kFerramentas = {{
    {"Ajuda Bíblica", "ajuda_biblica", false},
    {"Nomes Bíblicos", "nomes_biblicos", true},
    {"Hinos e Cânticos", "hinos_e_canticos", false},
    {"Pregações", "pregacoes", false},
}};

}  // namespace

std::span<const Ferramenta> tabelaDeFerramentas() { return kFerramentas; }

// Compares bytes, so a name in another letter case or encoding finds nothing. The result points
// into the table and must not be freed.
const Ferramenta* acharFerramenta(std::string_view nome) {
  for (const Ferramenta& f : kFerramentas) {
    if (f.nome == nome) return &f;
  }
  return nullptr;
}

bool lerModoAtivo(const std::filesystem::path& arquivo) {
  // The text read back ends in CR LF even for a one-line file, so it must be trimmed before the
  // digit test.
  const std::string texto = trimmed(lerTextoDoArquivo(arquivo));
  if (texto.empty() || !somenteDigitos(texto)) return false;
  // Dropping leading zeros compares the number without converting it, so a long run of digits
  // cannot overflow: "0001" leaves "1" and is on, "10" stays "10" and is off, and "000" finds no
  // other digit and is off.
  const size_t primeiro = texto.find_first_not_of('0');
  return primeiro != std::string::npos && texto.substr(primeiro) == "1";
}

bool gravarModoAtivo(const std::filesystem::path& arquivo, bool ativo) {
  return gravarLinha(ativo ? "1" : "0", arquivo);
}

}  // namespace velarim
