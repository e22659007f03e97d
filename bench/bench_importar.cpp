// The whole velarim-importar process importing a whole Bible from a file, as a person on a
// terminal runs it: a fresh process each time, the source read from the file-system cache, the
// translation written into a home of its own (the destination removed between runs, outside
// the time).
//
//   BM_Importar/osis     an OSIS file of about 18 MB: Strong's numbers and morphology on the
//                        words (<w lemma="strong:H…" morph="…">), a note on every verse and a
//                        cross-reference on every third (target 3 s);
//   BM_Importar/usfx     a USFX file of about 5 MB (target 1.5 s);
//   BM_Importar/zefania  a Zefania XML file of about 5 MB (target 1.5 s);
//   BM_Importar/usfm     a folder of the 66 books in USFM, one file each (no time target).
// Each holds the 31102 verses of the standard versification, section headings and the psalms'
// titles. The verse texts are those of the KJV of the benchmark's home ($VELARIM_BENCH_HOME,
// else the test home of the build tree, else the program's home) when it has one, else words
// made up here, so that nothing is downloaded.
//
// Each iteration is one process; the counters are medians of the iterations: "mediana_ms"
// (wall time, from the start of the process to its end), "mediana_cpu_ms" (the child's user and
// system time, less disturbed by other work on the machine) and "pico_mb" (the child's peak
// resident memory), beside the targets "alvo_ms" and "alvo_pico_mb" (100 MB) and the size of
// the source, "entrada_mb"; the time column is the mean. A source the program refuses
// ("formato não reconhecido") ends its benchmark with the program's message. The program is the
// velarim-importar of the build tree this benchmark sits in, or $VELARIM_IMPORTAR.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bible/canon.h"
#include "biblia_gerada.h"
#include "importer/book_codes.h"
#include "importer/standard_versification.h"
#include "importer/translation_import.h"
#include "traducao_do_bench.h"
#include "util/cp1252.h"
#include "util/files.h"
#include "util/home.h"

namespace {

namespace fs = std::filesystem;
using velarim::bench::cabecalhoAntes;
using velarim::bench::escapado;
using velarim::bench::gravarOsis;
using velarim::bench::kSalmos;
using velarim::bench::paraCadaVersiculo;
using velarim::bench::textosDosVersiculos;

void gravarUsfx(const fs::path& arquivo, const std::vector<std::string>& textos) {
  std::ofstream out(arquivo, std::ios::binary);
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<usfx>\n<languageCode>por</languageCode>\n";
  int livroAberto = -1;
  paraCadaVersiculo([&](int livro, int capitulo, int versiculo, int indice) {
    const std::string codigo(velarim::kUsfmBooks[static_cast<size_t>(livro)]);
    if (livro != livroAberto) {
      if (livroAberto >= 0) out << "</p>\n</book>\n";
      out << "<book id=\"" << codigo << "\"><id id=\"" << codigo << "\">Bench</id>\n<h>" << codigo
          << "</h><toc level=\"1\">Livro " << codigo << "</toc>\n";
      livroAberto = livro;
    } else if (versiculo == 1) {
      out << "</p>\n";
    }
    if (versiculo == 1) {
      out << "<c id=\"" << capitulo << "\"/>";
      if (livro == kSalmos) out << "<d>Salmo " << capitulo << ".</d>";
      out << "\n";
    }
    if (livro != kSalmos && cabecalhoAntes(livro, capitulo, versiculo, indice)) {
      if (versiculo != 1) out << "</p>\n";
      out << "<s>Seção " << indice << "</s>\n<p>";
    } else if (versiculo == 1) {
      out << "<p>";
    }
    out << "<v id=\"" << versiculo << "\"/>" << escapado(textos[static_cast<size_t>(indice)]);
    if (indice % 4 == 0)
      out << "<f caller=\"+\"><fr>" << capitulo << ":" << versiculo << " </fr><ft>Nota.</ft></f>";
    out << "<ve/>\n";
  });
  out << "</p>\n</book>\n</usfx>\n";
}

void gravarZefania(const fs::path& arquivo, const std::vector<std::string>& textos) {
  std::ofstream out(arquivo, std::ios::binary);
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<XMLBIBLE biblename=\"Bench\">\n"
         "<INFORMATION><title>Bíblia do Bench</title><rights>Domínio público</rights>"
         "</INFORMATION>\n";
  int livroAberto = -1, capituloAberto = 0;
  paraCadaVersiculo([&](int livro, int capitulo, int versiculo, int indice) {
    if (livro != livroAberto || capitulo != capituloAberto) {
      if (capituloAberto != 0) out << "</CHAPTER>\n";
      if (livro != livroAberto) {
        if (livroAberto >= 0) out << "</BIBLEBOOK>\n";
        out << "<BIBLEBOOK bnumber=\"" << livro + 1 << "\">\n";
        livroAberto = livro;
      }
      out << "<CHAPTER cnumber=\"" << capitulo << "\">\n";
      capituloAberto = capitulo;
    }
    if (cabecalhoAntes(livro, capitulo, versiculo, indice)) {
      out << "<CAPTION>Seção " << indice << "</CAPTION>\n";
    }
    out << "<VERS vnumber=\"" << versiculo << "\">" << escapado(textos[static_cast<size_t>(indice)])
        << "</VERS>\n";
  });
  out << "</CHAPTER>\n</BIBLEBOOK>\n</XMLBIBLE>\n";
}

void gravarUsfm(const fs::path& pasta, const std::vector<std::string>& textos) {
  fs::create_directories(pasta);
  std::ofstream out;
  int livroAberto = -1;
  paraCadaVersiculo([&](int livro, int capitulo, int versiculo, int indice) {
    const std::string codigo(velarim::kUsfmBooks[static_cast<size_t>(livro)]);
    if (livro != livroAberto) {
      char nome[32];
      std::snprintf(nome, sizeof nome, "%02d-%s.usfm", livro + 1, codigo.c_str());
      out.close();
      out.open(pasta / nome, std::ios::binary | std::ios::trunc);
      out << "\\id " << codigo << " Bench\n\\h " << codigo << "\n\\toc1 Livro " << codigo
          << "\n\\mt1 Livro " << codigo << "\n";
      livroAberto = livro;
    }
    if (versiculo == 1) {
      out << "\\c " << capitulo << "\n";
      if (livro == kSalmos) out << "\\d Salmo " << capitulo << ".\n";
    }
    if (livro != kSalmos && cabecalhoAntes(livro, capitulo, versiculo, indice)) {
      out << "\\s1 Seção " << indice << "\n\\p\n";
    } else if (versiculo == 1) {
      out << "\\p\n";
    }
    out << "\\v " << versiculo << " " << textos[static_cast<size_t>(indice)];
    if (indice % 4 == 0) out << " \\f + \\fr " << capitulo << ":" << versiculo << " \\ft Nota.\\f*";
    out << "\n";
  });
}

// The sources and the home the imports write into, made once per program.
struct Entradas {
  fs::path pasta, home, importar, osis, usfx, zefania, usfm;
  bool ok = false;
};

struct Execucao {
  int status = -1;  // the exit status; -1 when it did not exit by itself
  double ms = 0;
  double cpuMs = 0;  // user and system time
  double picoMb = 0;
  std::string erro;  // what it wrote on stderr
};

// Runs the program with the arguments, stdout to /dev/null, stderr kept.
Execucao executar(const std::vector<std::string>& argumentos) {
  Execucao e;
  int canal[2];
  if (::pipe2(canal, O_CLOEXEC) != 0) return e;
  std::vector<char*> argv;
  for (const std::string& a : argumentos) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const auto inicio = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int nada = ::open("/dev/null", O_WRONLY);
    ::dup2(nada, STDOUT_FILENO);
    ::dup2(canal[1], STDERR_FILENO);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(canal[1]);
  char buffer[4096];
  ssize_t n;
  while ((n = ::read(canal[0], buffer, sizeof buffer)) > 0) {
    e.erro.append(buffer, static_cast<size_t>(n));
  }
  ::close(canal[0]);
  int status = 0;
  struct rusage uso {};
  if (pid < 0 || ::wait4(pid, &status, 0, &uso) != pid) return e;
  e.ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
  e.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  e.picoMb = static_cast<double>(uso.ru_maxrss) / 1024.0;
  e.cpuMs = (static_cast<double>(uso.ru_utime.tv_sec + uso.ru_stime.tv_sec) * 1e6 +
             static_cast<double>(uso.ru_utime.tv_usec + uso.ru_stime.tv_usec)) /
            1000.0;
  return e;
}

const Entradas& entradas() {
  static const Entradas e = [] {
    Entradas r;
    std::string modelo = (fs::temp_directory_path() / "velarim-bench-importar-XXXXXX").string();
    if (::mkdtemp(modelo.data()) == nullptr) return r;
    r.pasta = modelo;
    const char* programa = std::getenv("VELARIM_IMPORTAR");
    r.importar = programa != nullptr && *programa != '\0'
                     ? fs::path(programa)
                     : velarim::executableDir().parent_path() / "velarim-importar";
    r.home = r.pasta / "home";
    r.osis = r.pasta / "biblia.osis.xml";
    r.usfx = r.pasta / "biblia.usfx.xml";
    r.zefania = r.pasta / "biblia.zefania.xml";
    r.usfm = r.pasta / "usfm";
    const std::vector<std::string> textos = textosDosVersiculos();
    gravarOsis(r.osis, textos);
    gravarUsfx(r.usfx, textos);
    gravarZefania(r.zefania, textos);
    gravarUsfm(r.usfm, textos);
    // The home is seeded by a first run, outside the measures.
    executar({r.importar.string(), "--home", r.home.string(), (r.pasta / "nenhum").string(),
              "portugues", "BENCH"});
    r.ok = fs::exists(r.home / "dados" / "bbl");
    if (!r.ok) std::fprintf(stderr, "cannot run %s\n", r.importar.c_str());
    return r;
  }();
  return e;
}

// Removes the generated sources and the home when the program ends.
struct Limpeza {
  ~Limpeza() {
    std::error_code ec;
    if (!entradas().pasta.empty()) fs::remove_all(entradas().pasta, ec);
  }
};

double mediana(std::vector<double> valores) {
  if (valores.empty()) return 0;
  std::sort(valores.begin(), valores.end());
  const size_t m = valores.size() / 2;
  return valores.size() % 2 ? valores[m] : (valores[m - 1] + valores[m]) / 2;
}

double tamanhoMb(const fs::path& origem) {
  std::error_code ec;
  std::uintmax_t bytes = 0;
  if (fs::is_directory(origem, ec)) {
    for (const fs::directory_entry& e : fs::directory_iterator(origem, ec)) {
      bytes += e.file_size(ec);
    }
  } else {
    bytes = fs::file_size(origem, ec);
  }
  return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

void BM_Importar(benchmark::State& state, const char* formato, fs::path Entradas::*origem,
                 double alvoMs) {
  const Entradas& e = entradas();
  static Limpeza limpeza;  // made after the sources, so that it goes before them
  if (!e.ok) {
    state.SkipWithError("velarim-importar cannot be run");
    return;
  }
  const fs::path destino = e.home / "dados" / "bbl" / "portugues" / "BENCH";
  const std::vector<std::string> argumentos = {e.importar.string(),  "--home",    e.home.string(),
                                               (e.*origem).string(), "portugues", "BENCH"};
  std::error_code ec;
  fs::remove_all(destino, ec);
  const Execucao aquecimento = executar(argumentos);  // the source into the file-system cache
  if (aquecimento.status != 0) {
    std::string linha = aquecimento.erro.substr(0, aquecimento.erro.find('\n'));
    std::fprintf(stderr, "%s: exit status %d: %s\n", formato, aquecimento.status, linha.c_str());
    state.SkipWithError(linha.c_str());
    return;
  }
  std::vector<double> tempos, cpu, picos;
  for (auto _ : state) {
    fs::remove_all(destino, ec);
    const Execucao x = executar(argumentos);
    if (x.status != 0) {
      state.SkipWithError(x.erro.substr(0, x.erro.find('\n')).c_str());
      return;
    }
    state.SetIterationTime(x.ms / 1000.0);
    tempos.push_back(x.ms);
    cpu.push_back(x.cpuMs);
    picos.push_back(x.picoMb);
  }
  fs::remove_all(destino, ec);
  state.counters["mediana_ms"] = mediana(tempos);
  state.counters["mediana_cpu_ms"] = mediana(cpu);
  if (alvoMs > 0) state.counters["alvo_ms"] = alvoMs;
  state.counters["pico_mb"] = mediana(picos);
  state.counters["alvo_pico_mb"] = 100;
  state.counters["entrada_mb"] = tamanhoMb(e.*origem);
}

BENCHMARK_CAPTURE(BM_Importar, osis, "osis", &Entradas::osis, 3000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(7);
BENCHMARK_CAPTURE(BM_Importar, usfx, "usfx", &Entradas::usfx, 1500)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(9);
BENCHMARK_CAPTURE(BM_Importar, zefania, "zefania", &Entradas::zefania, 1500)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(9);
BENCHMARK_CAPTURE(BM_Importar, usfm, "usfm", &Entradas::usfm, 0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(9);

}  // namespace

BENCHMARK_MAIN();
