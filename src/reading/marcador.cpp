/*
 * Reads a bookmark from its four-line file and writes it back, checking that the stored position
 * exists. Reading tolerates damaged content by returning an inactive bookmark, while clearing
 * merges with what is on disk.
 */
#include "reading/marcador.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "bible/canon.h"
#include "util/files.h"
#include "util/integer.h"
#include "util/user_file.h"

namespace velarim {

namespace {

constexpr int kEstadoTituloAT = 100;
constexpr int kEstadoTituloNT = 200;
constexpr int kUltimaPaginaInicial = 3;

}  // namespace

// State -1 has its own short page range, so it is tested before the book and title states.
bool posicaoDeMarcadorValida(int estado, int pagina) {
  if (estado == -1) return pagina >= 0 && pagina <= kUltimaPaginaInicial;
  if (!ehLivro(estado) && estado != kEstadoTituloAT && estado != kEstadoTituloNT) return false;
  return ehPagina(pagina);
}

st_marcador lerMarcador(const std::filesystem::path& arquivo) {
  st_marcador m;
  std::optional<std::vector<std::string>> linhas = carregarLinhas(arquivo, kSettingsFileLimit);
  if (!linhas) return m;
  std::vector<std::string>& l = *linhas;
  // Pads a short file with empty lines so that l[0] to l[3] can be indexed; an empty number line
  // then fails to parse.
  l.resize(std::max<size_t>(l.size(), 4));
  const std::optional<int> estado = parseIntTrimmed(l[1]);
  const std::optional<int> pagina = parseIntTrimmed(l[2]);
  if (estado) m.estado = *estado;
  if (pagina) m.pagina = *pagina;
  m.parouEm = l[3];
  m.ativo =
      parseIntTrimmed(l[0]) == 1 && estado && pagina && posicaoDeMarcadorValida(*estado, *pagina);
  return m;
}

bool gravarMarcador(const st_marcador& m, const std::filesystem::path& arquivo) {
  // Held until the return, so the lines read below and the write form one step for others taking
  // this lock.
  FileLock trava(arquivo);
  std::vector<std::string> linhas = {m.ativo ? "1" : "0", std::to_string(m.estado),
                                     std::to_string(m.pagina), m.parouEm};
  if (!m.ativo) {
    // Clearing keeps the place the file holds now, whatever this copy of it remembers.
    FileRead lido = readUserFile(arquivo, kSettingsFileLimit);
    if (!lido.ok() && !lido.missing()) return false;  // never written over unread
    // When the file is missing, the fields of `m` are written instead.
    if (lido.ok()) {
      std::vector<std::string> noDisco = splitLines(lido.bytes);
      noDisco.resize(std::max<size_t>(noDisco.size(), 4));
      for (size_t i = 1; i < 4; ++i) linhas[i] = std::move(noDisco[i]);
    }
  }
  return gravarLinhas(linhas, arquivo);
}

}  // namespace velarim
