#include "reading/marcador.h"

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
  FileLock trava(arquivo);
  return gravarLinhas(
      {m.ativo ? "1" : "0", std::to_string(m.estado), std::to_string(m.pagina), m.parouEm},
      arquivo);
}

}  // namespace velarim
