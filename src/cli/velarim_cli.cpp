// velarim-cli: the Bible text engine from the command line. Loads the current translation of
// the program's home (or the one --traducao names) and prints verses, references, passages,
// page layouts and search results.
//
// It only reads the home: a home without the translation is not seeded or prepared (the
// message says how to prepare one). Terminal texts are UTF-8: arguments are converted to
// Windows-1252 before they reach the engine, and every text the engine gives is converted
// back. Exit status: 0 done, 1 the translation could not be loaded (the loader's message on
// stderr), 2 bad usage (a one-line message and the usage on stderr). A translation that loads
// but is cut short (a book without verses, a last line cut) is used as it is, with a warning
// on stderr.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "bible/biblia.h"
#include "bible/canon.h"
#include "bible/chave_versiculo.h"
#include "bible/passagem_biblica.h"
#include "bible/pesquisa.h"
#include "bible/texto_da_passagem.h"
#include "cli/pagina_json.h"
#include "util/cp1252.h"
#include "util/home.h"
#include "util/integer.h"
#include "util/paths.h"
#include "util/text.h"
#include "util/versao.h"

namespace velarim {
namespace {

namespace fs = std::filesystem;

const std::string kUso =
    "uso: velarim-cli [--home DIR] [--traducao IDIOMA/VERSÃO] COMANDO ARGUMENTOS...\n"
    "     velarim-cli --help | --version\n"
    "\n"
    "Comandos (livros, capítulos e versículos contados a partir de 0):\n"
    "  info                         número de versículos, info1, info2, info3 e a posição do\n"
    "                               primeiro versículo do Novo Testamento\n"
    "  versiculo L C V              o texto do versículo (ou o texto de erro)\n"
    "  ref TEXTO                    a referência interpretada: tipo livro capitulo\n"
    "                               versiculoInicial versiculoFinal (\"-\" quando não escrito)\n"
    "  ler TEXTO                    o texto da passagem da referência\n"
    "  pagina N [--json]            as duas colunas da página N (0.." +
    std::to_string(kUltimaPagina) + ")\n" +
    "  paginadoversiculo L C V      a página que mostra o versículo\n"
    "  buscar MODO [--faixa FAIXA] TEXTO\n"
    "                               os versículos encontrados, um por linha: \"L C V\", tab,\n"
    "                               a referência, tab, o texto\n"
    "      MODO   trecho, trecho-sem-caixa, palavra, palavra-sem-caixa, todas, qualquer\n"
    "      FAIXA  biblia (padrão), at, nt ou L1-L2 (do livro L1 ao livro L2)\n"
    "\n"
    "  --home DIR                   a pasta do programa, a que contém dados/ (só lida; quem a\n"
    "                               prepara é velarim-importar --preparar)\n"
    "  --traducao IDIOMA/VERSÃO     a tradução em dados/bbl/IDIOMA/VERSÃO em vez da atual\n"
    "                               (dados/bbl/diretorio_idioma_atual.bbl)\n"
    "\n"
    "TEXTO pode ocupar vários argumentos, que se juntam com um espaço. Saída: 0 feito,\n"
    "1 a tradução não pôde ser carregada, 2 uso incorreto.\n";

void escrever(std::FILE* f, std::string_view utf8) { std::fwrite(utf8.data(), 1, utf8.size(), f); }

// Prints an engine text (Windows-1252) as UTF-8, followed by a line feed.
void imprimir(std::string_view texto) {
  escrever(stdout, windows1252ToUtf8(texto));
  escrever(stdout, "\n");
}

// Prints a passage text: as it is, with a final line feed added only when it lacks one.
void imprimirTexto(std::string_view texto) {
  escrever(stdout, windows1252ToUtf8(texto));
  if (texto.empty() || texto.back() != '\n') escrever(stdout, "\n");
}

// What to do about a home without the translation: prepare it with the default translations.
// Run from a build tree of the sources (build/<dir>/velarim-cli), scripts/run does it too.
std::string comoPreparar(const fs::path& home) {
  std::error_code ec;
  const bool arvoreDeFontes =
      fs::is_regular_file(executableDir().parent_path().parent_path() / "scripts" / "run", ec);
  return "velarim-cli: para preparar a pasta do programa com as traduções padrão, "
         "use velarim-importar --home " +
         home.string() + " --preparar" + (arvoreDeFontes ? " (ou scripts/run)" : "") + "\n";
}

// The warning for a translation that is cut short: the file, the verses it holds and what it
// lacks.
std::string avisoDeTraducaoIncompleta(const IntegridadeDaTraducao& integridade) {
  std::string aviso = "velarim-cli: aviso: a tradução " + integridade.arquivo.string() +
                      " está incompleta: tem " + std::to_string(integridade.versiculos) +
                      " versículos";
  std::vector<std::string> faltas;
  if (integridade.livrosAusentes > 0) {
    faltas.push_back((integridade.livrosAusentes == 1
                          ? "falta 1"
                          : "faltam " + std::to_string(integridade.livrosAusentes)) +
                     " dos " + std::to_string(kLivros) + " livros");
  }
  if (integridade.ultimaLinhaCortada) faltas.push_back("a última linha está cortada");
  for (size_t i = 0; i < faltas.size(); ++i) aviso += (i == 0 ? ", " : " e ") + faltas[i];
  return aviso + "\n";
}

struct ErroDeUso {
  std::string mensagem;
};

int usoIncorreto(const std::string& mensagem) {
  escrever(stderr, "velarim-cli: " + mensagem + "\n" + kUso);
  return 2;
}

int inteiro(const std::string& texto, const char* nome) {
  const std::optional<int> valor = parseInt(texto);
  if (!valor) {
    throw ErroDeUso{std::string(nome) + " deve ser um numero inteiro: \"" + texto + "\""};
  }
  return *valor;
}

// The arguments from `primeiro` on, joined by single blanks, in Windows-1252.
std::string juntar(const std::vector<std::string>& args, size_t primeiro) {
  std::string texto;
  for (size_t i = primeiro; i < args.size(); ++i) {
    if (i > primeiro) texto += ' ';
    texto += args[i];
  }
  return utf8ToWindows1252(texto);
}

// The translation directory that --traducao names: exactly two plain names, so the option can
// only reach a translation under dados/bbl. Nothing when the value is not of that form.
std::optional<fs::path> diretorioDaTraducao(const fs::path& home, const std::string& valor) {
  const size_t barra = valor.find('/');
  if (barra == std::string::npos) return std::nullopt;
  const std::string idioma = valor.substr(0, barra);
  const std::string versao = valor.substr(barra + 1);
  if (!Biblia::nomeDePastaSimples(idioma) || !Biblia::nomeDePastaSimples(versao)) {
    return std::nullopt;
  }
  return Paths(home).pastaDasTraducoes() / idioma / versao;
}

void exigir(bool condicao, const std::string& mensagem) {
  if (!condicao) throw ErroDeUso{mensagem};
}

using Modo = ResultadoPesquisa (IndicePesquisa::*)(std::string_view, FaixaVersiculos) const;

Modo modoDaBusca(const std::string& nome) {
  static const struct {
    const char* nome;
    Modo modo;
  } kModos[] = {
      {"trecho", &IndicePesquisa::buscarTrecho},
      {"trecho-sem-caixa", &IndicePesquisa::buscarTrechoSemCaixa},
      {"palavra", &IndicePesquisa::buscarPalavraInteira},
      {"palavra-sem-caixa", &IndicePesquisa::buscarPalavraInteiraSemCaixa},
      {"todas", &IndicePesquisa::buscarTodasAsPalavras},
      {"qualquer", &IndicePesquisa::buscarQualquerPalavra},
  };
  for (const auto& m : kModos) {
    if (nome == m.nome) return m.modo;
  }
  throw ErroDeUso{"MODO desconhecido: \"" + nome + "\""};
}

// The range of the search: biblia, at, nt, or the books b1..b2.
struct Faixa {
  std::string nome = "biblia";
  int b1 = 0;
  int b2 = 0;
};

Faixa faixaDoTexto(const std::string& texto) {
  Faixa f;
  f.nome = texto;
  if (texto == "biblia" || texto == "at" || texto == "nt") return f;
  const std::string erro = "FAIXA deve ser biblia, at, nt ou L1-L2 (livros 0.." +
                           std::to_string(kUltimoLivro) + "): \"" + texto + "\"";
  const size_t traco = texto.find('-');
  exigir(traco != std::string::npos, erro);
  try {
    f.b1 = inteiro(texto.substr(0, traco), "L1");
    f.b2 = inteiro(texto.substr(traco + 1), "L2");
  } catch (const ErroDeUso&) {
    throw ErroDeUso{erro};
  }
  exigir(ehLivro(f.b1) && ehLivro(f.b2), erro);
  f.nome = "livros";
  return f;
}

FaixaVersiculos faixaDeVersiculos(const ListaVersiculos& lista, const Faixa& f) {
  if (f.nome == "at") return faixaAntigoTestamento(lista);
  if (f.nome == "nt") return faixaNovoTestamento(lista);
  if (f.nome == "livros") return faixaIntervaloDeLivros(lista, f.b1, f.b2);
  return faixaBibliaToda(lista);
}

// One command line, checked whole before the translation is loaded, so that a usage error is
// reported as one whatever the state of the home.
struct Pedido {
  std::optional<fs::path> home;
  std::optional<std::string> traducao;
  std::string comando;
  int numeros[3] = {0, 0, 0};  // L C V, or N
  std::string texto;           // Windows-1252
  bool json = false;
  Modo modo = nullptr;
  Faixa faixa;
};

Pedido interpretarArgumentos(std::vector<std::string> args) {
  Pedido p;
  std::string erro;
  p.home = takeHomeOption(args, &erro);
  if (!erro.empty()) throw ErroDeUso{erro};
  // Options come before the command; what follows the command belongs to it.
  size_t i = 0;
  for (; i < args.size() && args[i].rfind("--", 0) == 0; ++i) {
    if (args[i] == "--traducao") {
      exigir(i + 1 < args.size(), "--traducao precisa de IDIOMA/VERSAO");
      p.traducao = args[++i];
    } else if (args[i].rfind("--traducao=", 0) == 0) {
      p.traducao = args[i].substr(11);
    } else {
      throw ErroDeUso{"opcao desconhecida: \"" + args[i] + "\""};
    }
  }
  if (p.traducao) {
    exigir(diretorioDaTraducao("/", *p.traducao).has_value(),
           "--traducao deve ser IDIOMA/VERSAO (dois nomes de pasta): \"" + *p.traducao + "\"");
  }
  exigir(i < args.size(), "falta o COMANDO");
  p.comando = args[i];
  const std::vector<std::string> a(args.begin() + static_cast<long>(i) + 1, args.end());
  const size_t n = a.size();
  const std::string& nome = p.comando;
  if (nome == "info") {
    exigir(n == 0, "info nao tem argumentos");
  } else if (nome == "versiculo" || nome == "paginadoversiculo") {
    exigir(n == 3, nome + " precisa de L C V");
    p.numeros[0] = inteiro(a[0], "L");
    p.numeros[1] = inteiro(a[1], "C");
    p.numeros[2] = inteiro(a[2], "V");
  } else if (nome == "ref" || nome == "ler") {
    exigir(n >= 1, nome + " precisa de TEXTO");
    p.texto = juntar(a, 0);
  } else if (nome == "pagina") {
    exigir(n == 1 || (n == 2 && a[1] == "--json"), "pagina precisa de N (e, opcional, --json)");
    p.numeros[0] = inteiro(a[0], "N");
    exigir(ehPagina(p.numeros[0]), "N deve estar entre 0 e " + std::to_string(kUltimaPagina));
    p.json = n == 2;
  } else if (nome == "buscar") {
    exigir(n >= 1, "buscar precisa de MODO e TEXTO");
    p.modo = modoDaBusca(a[0]);
    size_t t = 1;
    if (n > 1 && a[1] == "--faixa") {
      exigir(n > 2, "--faixa precisa de FAIXA");
      p.faixa = faixaDoTexto(a[2]);
      t = 3;
    } else if (n > 1 && a[1].rfind("--faixa=", 0) == 0) {
      p.faixa = faixaDoTexto(a[1].substr(8));
      t = 2;
    }
    exigir(t < n, "buscar precisa de TEXTO");
    // The search panel trims the query before searching; so does this command.
    p.texto = trimmed(juntar(a, t));
  } else {
    throw ErroDeUso{"comando desconhecido: \"" + nome + "\""};
  }
  return p;
}

std::string campo(int valor) {
  return valor == PassagemBiblica::kNaoEscrito ? "-" : std::to_string(valor);
}

void imprimirPagina(const TPaginaBiblica& pagina, bool json) {
  if (json) {
    escrever(stdout, paginaEmJson(pagina.pagina()) + "\n");
    return;
  }
  for (int c = 0; c < 2; ++c) {
    escrever(stdout, "[coluna " + std::to_string(c) + "]\n");
    for (const std::string& linha : pagina.coluna(c).linhas) imprimir(linha);
  }
}

void buscar(const Biblia& biblia, const Pedido& p) {
  const FaixaVersiculos f = faixaDeVersiculos(biblia.versiculos(), p.faixa);
  ResultadoPesquisa r = (biblia.pesquisa().*p.modo)(p.texto, f);
  for (int i = 0; i < r.quantidade(); ++i) {
    const Versiculo v = r.item(i);
    const std::string chave = ChaveVersiculo{v.livro, v.capitulo, v.versiculo}.texto();
    imprimir(chave + "\t" + biblia.tools().textoDaReferencia(chave) + "\t" + v.texto);
  }
}

void executar(Biblia& biblia, const Pedido& p) {
  const int* n = p.numeros;
  if (p.comando == "info") {
    imprimir("versiculos " + std::to_string(biblia.versiculos().quantidade()));
    imprimir("info1 " + biblia.info1());
    imprimir("info2 " + biblia.info2());
    imprimir("info3 " + biblia.info3());
    imprimir("primeiroNT " + std::to_string(biblia.primeiroVersiculoNT()));
  } else if (p.comando == "versiculo") {
    imprimir(biblia.versiculos().buscarVersiculo(n[0], n[1], n[2]).texto);
  } else if (p.comando == "ler") {
    imprimirTexto(textoDaPassagem(biblia, p.texto));
  } else if (p.comando == "pagina") {
    TPaginaBiblica& pagina = biblia.tools().paginaBiblica();
    pagina.montarPagina(n[0]);
    imprimirPagina(pagina, p.json);
  } else if (p.comando == "paginadoversiculo") {
    imprimir(std::to_string(biblia.tools().paginaBiblica().paginaDoVersiculo(n[0], n[1], n[2])));
  } else if (p.comando == "buscar") {
    buscar(biblia, p);
  }
}

int principal(std::vector<std::string> args) {
  Pedido p;
  try {
    for (const std::string& a : args) {
      if (a == "--help") {
        escrever(stdout, kUso);
        return 0;
      }
      if (a == "--version") {
        escrever(stdout, "velarim-cli " + std::string(kVersaoDoProjeto) + "\n");
        return 0;
      }
    }
    p = interpretarArgumentos(std::move(args));
  } catch (const ErroDeUso& e) {
    return usoIncorreto(e.mensagem);
  }
  if (p.comando == "ref") {
    // The parser needs no translation.
    const PassagemBiblica r = interpretarPassagem(p.texto);
    imprimir(std::to_string(r.tipo) + " " + campo(r.livro) + " " + campo(r.capitulo) + " " +
             campo(r.versiculoInicial) + " " + campo(r.versiculoFinal));
    return 0;
  }
  const fs::path home = resolveHome(p.home);
  const fs::path diretorio =
      p.traducao ? *diretorioDaTraducao(home, *p.traducao) : Biblia::diretorioDaTraducaoAtual(home);
  Biblia biblia(home);
  ResultadoCarga carga = biblia.carregar(diretorio);
  if (!carga) {
    escrever(stderr, windows1252ToUtf8(carga.mensagem) + "\n");
    std::error_code ec;
    if (!fs::exists(diretorio / "bible.bbl", ec)) escrever(stderr, comoPreparar(home));
    return 1;
  }
  if (biblia.integridade().incompleta()) {
    escrever(stderr, avisoDeTraducaoIncompleta(biblia.integridade()));
  }
  executar(biblia, p);
  return 0;
}

}  // namespace
}  // namespace velarim

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return velarim::principal(std::move(args));
}
