// The hymns-and-songs database with 2 000 songs in 50 categories: reading the index, showing a
// song in the window (offscreen) and saving an edited song (its text file, the index rewrite and
// the reload). The songs live in a temporary home.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListWidget>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "main_do_bench.h"
#include "study/banco_de_textos_ricos.h"
#include "study/fr_hinos_e_canticos.h"
#include "util/files.h"
#include "util/paths.h"

namespace {

namespace fs = std::filesystem;

constexpr int kMusicas = 2000;
constexpr int kCategorias = 50;

// A temporary home whose song database holds kMusicas songs, each in two of kCategorias
// categories, with a text of about 1 KB.
class HomeComMusicas {
 public:
  HomeComMusicas() {
    // mkdtemp replaces the X's in place, so the template must be a writable array; home_ takes its
    // own copy of the resulting path.
    char modelo[] = "/tmp/velarim-bench-hinos-XXXXXX";
    home_ = mkdtemp(modelo);
    pasta_ = velarim::Paths(home_).ferramenta("hinos_e_canticos") / "dados";
    // Creates pasta_ and its parents as well; the streams below create files but no directories.
    fs::create_directories(pasta_ / "rtf");
    std::string texto = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 ";
    // Each line is 32 bytes, so thirty give 960, and the header brings the text to about 1 KB.
    for (int i = 0; i < 30; ++i) texto += "Linha de um hino de louvor\\par\r\n";
    texto += "}";
    std::vector<std::string> linhas;
    for (int i = 0; i < kMusicas; ++i) {
      // The same id names the song's file and stands in its [OBJ] line, so the two must agree;
      // song 12 gets rt_musica121.
      const std::string id = "rt_musica" + std::to_string(i) + "1";
      linhas.push_back("[musName];MUSICA " + std::to_string(i) + ";");
      linhas.push_back("[catName];Categoria " + std::to_string(i % kCategorias) + ";");
      // The second category always differs from the first: song 10 is in 10 and in (70 + 3) % 50 =
      // 23. Both formulas spread evenly, which gives each category 80 songs.
      linhas.push_back("[catName];Categoria " + std::to_string((i * 7 + 3) % kCategorias) + ";");
      linhas.push_back("[OBJ];[RICHTEXT];" + id + ";0;0;pagewidth;textheight;");
      std::ofstream(pasta_ / "rtf" / (id + ".rtf"), std::ios::binary) << texto;
    }
    velarim::gravarLinhas(linhas, pasta_ / "index.mus");
  }
  ~HomeComMusicas() {
    // With the error code, a failed removal is ignored instead of throwing out of the destructor.
    std::error_code e;
    fs::remove_all(home_, e);
  }
  const fs::path& path() const { return home_; }
  const fs::path& pasta() const { return pasta_; }

 private:
  fs::path home_;
  fs::path pasta_;
};

void BM_Carregar(benchmark::State& state) {
  // Declared before the database, so the files are removed only after it is destroyed.
  HomeComMusicas home;
  velarim::TLetrasMusicas banco(home.pasta());
  for (auto _ : state) banco.carregar();
  state.counters["musicas"] = banco.getNumeroMusicas();
}
BENCHMARK(BM_Carregar)->Unit(benchmark::kMillisecond)->Repetitions(10);

void BM_MostrarMusica(benchmark::State& state) {
  HomeComMusicas home;
  velarim::Tfr_hinos_e_canticos janela(home.path());
  janela.show();
  // Found by its Qt object name, which must match the one the window gives the list.
  auto* lista = janela.findChild<QListWidget*>(QStringLiteral("lvLetraMusica"));
  int i = 0;
  for (auto _ : state) {
    // 37 shares no factor with 2000, so with that many rows each is selected once before any
    // repeats (37, 74, ... 1998, 35), and every step changes the current row.
    lista->setCurrentRow((i += 37) % lista->count());
  }
  state.counters["musicas"] = lista->count();
}
BENCHMARK(BM_MostrarMusica)->Unit(benchmark::kMillisecond)->Repetitions(10);

void BM_GravarMusicaEditada(benchmark::State& state) {
  HomeComMusicas home;
  velarim::TLetrasMusicas banco(home.pasta());
  // The songs must be loaded first: the loop takes its modulus from their number.
  banco.carregar();
  const std::string texto = "{\\rtf1\\ansi Texto editado\\par}";
  int i = 0;
  for (auto _ : state) {
    velarim::TLetraMusica musica;
    const int k = (i += 37) % banco.getNumeroMusicas();
    // The name is looked up by position on every pass, and the copy is timed along with the save.
    banco.copiarMusica(banco.getMusica(k).getNome(), musica);
    banco.gravar(musica, texto, k);
  }
}
BENCHMARK(BM_GravarMusicaEditada)->Unit(benchmark::kMillisecond)->Repetitions(10);

}  // namespace

int main(int argc, char** argv) { return velarim::bench::executarBenchmarks(argc, argv); }
