// libFuzzer target: the translation loader on any bytes, then the page layout and the passage
// builders on whatever list it accepted.
//
// Input: byte 0 holds flags, the rest is the file. Flag 1 puts a valid information block and
// 4996 free lines in front of the file, so that short inputs reach the verse lines; flag 2
// splits the file at the first "\n#T\n", the part after it becoming titulos.bbl.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "bible/biblia.h"
#include "bible/canon.h"

namespace {

namespace fs = std::filesystem;

const fs::path& diretorio() {
  static const fs::path d = [] {
    std::string modelo = (fs::temp_directory_path() / "velarim-fuzz-XXXXXX").string();
    if (mkdtemp(modelo.data()) == nullptr) abort();
    const fs::path home = modelo;
    fs::create_directories(home / "dados" / "linguagens" / "pt");
    std::ofstream(home / "dados" / "linguagens" / "diretorio_linguagem_atual.bbl") << "pt\r\n";
    std::ofstream livros(home / "dados" / "linguagens" / "pt" / "livros.bbl");
    for (int b = 0; b < velarim::kLivros; ++b)
      livros << "LIVRO*" << b << ";Livro " << b << ";L" << b << ";\r\n";
    return home;
  }();
  return d;
}

void gravar(const fs::path& caminho, std::string_view conteudo) {
  std::ofstream f(caminho, std::ios::binary | std::ios::trunc);
  f.write(conteudo.data(), static_cast<std::streamsize>(conteudo.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t flags = data[0];
  std::string_view resto(reinterpret_cast<const char*>(data + 1), size - 1);

  std::string bible;
  if (flags & 1) {
    bible = "[INFO]\r\ninfo 1\r\ninfo 2\r\ninfo 3\r\n";
    bible.append(4996, '\n');
  }
  std::string_view titulos;
  bool comTitulos = false;
  if (flags & 2) {
    const size_t p = resto.find("\n#T\n");
    if (p != std::string_view::npos) {
      titulos = resto.substr(p + 4);
      resto = resto.substr(0, p);
      comTitulos = true;
    }
  }
  bible.append(resto);

  const fs::path home = diretorio();
  const fs::path dir = home / "traducao";
  fs::create_directories(dir);
  gravar(dir / "bible.bbl", bible);
  std::error_code ec;
  if (comTitulos) {
    gravar(dir / "titulos.bbl", titulos);
  } else {
    fs::remove(dir / "titulos.bbl", ec);
  }

  velarim::Biblia biblia(home);
  if (!biblia.carregar(dir)) return 0;

  const velarim::ListaVersiculos& lista = biblia.versiculos();
  velarim::BibliaTools& tools = biblia.tools();
  velarim::TPaginaBiblica& pagina = tools.paginaBiblica();
  for (int p :
       {0, 1, velarim::kUltimaPaginaAT, velarim::kPrimeiraPaginaNT, velarim::kUltimaPagina}) {
    pagina.montarPagina(p);
  }
  const int n = lista.quantidade();
  for (int i : {0, n / 2, n - 1}) {
    if (i < 0 || i >= n) continue;
    const velarim::VistaDoVersiculo v = lista.em(i);
    pagina.montarPagina(pagina.paginaDoVersiculo(v.livro, v.capitulo, v.versiculo));
    (void)lista.buscarVersiculo(v.livro, v.capitulo, v.versiculo);
    (void)tools.textoDoCapitulo(v.livro, v.capitulo);
    (void)tools.textoDoTrecho(v.livro, v.capitulo, v.versiculo, v.versiculo + 3);
    (void)tools.textoDeVersiculos(v.livro, v.versiculo, 40);
    (void)tools.textoEntreCapitulos(v.livro, v.capitulo, v.versiculo, v.capitulo + 1, 0);
    (void)tools.htmlDeVersiculos(v.livro, v.versiculo, 40);
    (void)tools.htmlDoTrecho(v.livro, v.capitulo, v.versiculo, v.capitulo + 1, 2);
  }
  return 0;
}
