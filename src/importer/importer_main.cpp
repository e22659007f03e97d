// velarim-importar: turns an installed SWORD Bible module, or a Bible in an OSIS, USFX or
// Zefania XML file or in USFM files, into a translation directory of the program's home, and
// prepares a home with the default translations (--preparar).
//
// Exit status: 0 done, 1 an import was refused or failed, 2 bad usage. Messages are one line
// each on stderr; the result of each import is one line on stdout; the book being read is
// shown only when stdout is a terminal, or, with --progresso, as one line per book for a
// program that reads it. SIGTERM stops an import before the next book, with nothing written
// (exit status 1). Terminal texts are UTF-8.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "bible/canon.h"
#include "importer/bible_source.h"
#include "importer/standard_versification.h"
#include "importer/sword_module_reader.h"
#include "importer/translation_import.h"
#include "util/files.h"
#include "util/home.h"
#include "util/paths.h"
#include "util/versao.h"

namespace velarim {
namespace {

constexpr char kProgram[] = "velarim-importar";

constexpr char kUsage[] =
    "uso: velarim-importar [--home DIR] [--substituir] ORIGEM DIRETORIO_IDIOMA\n"
    "                      DIRETORIO_VERSAO\n"
    "     velarim-importar [--home DIR] --preparar\n"
    "     velarim-importar --listar-modulos\n"
    "     velarim-importar --help | --version\n";

constexpr char kHelp[] =
    "\n"
    "Converte uma Bíblia numa tradução em\n"
    "<home>/dados/bbl/DIRETORIO_IDIOMA/DIRETORIO_VERSAO.\n"
    "ORIGEM é um arquivo ou uma pasta (um caminho com \"/\", ou o nome de um arquivo ou\n"
    "de uma pasta que existe) ou o nome de um módulo bíblico SWORD instalado (por\n"
    "exemplo engKJV2006eb, do pacote sword-text-kjv). O formato é reconhecido pelo\n"
    "conteúdo, não pelo nome:\n"
    "  OSIS XML     raiz <osis>; versículos <verse osisID=\"Gen.1.1\">, ou os marcos\n"
    "               sID/eID; <title> antes de um versículo é um título dele; notas\n"
    "               ficam fora\n"
    "  USFX         raiz <usfx>; <book id=\"GEN\"> com os códigos de livro do USFM,\n"
    "               os marcos <c id>, <v id> e <ve/>; <s> e <d> antes de um\n"
    "               versículo são um título e o título de um salmo; <f> e <x> ficam\n"
    "               fora\n"
    "  Zefania XML  raiz <XMLBIBLE>; <BIBLEBOOK bnumber=\"1..66\">, <CHAPTER cnumber>,\n"
    "               <VERS vnumber>; <CAPTION> é o título do versículo seguinte;\n"
    "               <NOTE> fica fora\n"
    "  USFM         um arquivo que começa com \"\\\", com um livro ou mais, cada um a\n"
    "               partir da sua linha \\id (\\id GEN, \\id EXO, ...), ou uma pasta de\n"
    "               arquivos .usfm e .sfm; capítulos \\c, versículos \\v (\\v 1-2);\n"
    "               \\s, \\s2, \\ms, \\r e \\d antes de um versículo são títulos; notas\n"
    "               \\f e \\fe e referências \\x ficam fora\n"
    "Os arquivos podem estar em UTF-8 ou em UTF-16 com BOM; um arquivo XML também na\n"
    "codificação que a sua declaração indica, e um livro USFM na que a sua linha\n"
    "\\ide indica (Windows-1252 ou ISO-8859-1). São gravados bible.bbl, info.bbl e,\n"
    "quando a origem tem títulos, titulos.bbl. Só os 66 livros do cânon protestante\n"
    "são gravados, com os 31102 versículos da versificação KJV; um versículo que a\n"
    "origem não tem ou deixa vazio recebe o texto \"\u2014\".\n"
    "\n"
    "  --home DIR     a pasta do programa, a que contém dados/ (sem esta opção:\n"
    "                 VELARIM_HOME, a pasta do executável quando contém dados/, ou\n"
    "                 ~/.local/share/velarim); uma pasta nova recebe os dados padrão\n"
    "  --substituir   substitui a tradução que já existe no destino\n"
    "  --preparar     prepara a pasta do programa e importa as traduções padrão que\n"
    "                 faltam (engKJV2006eb em english/KJV, engWEB2015eb em\n"
    "                 english/WEB, spaRV1909eb em espanol/RV1909) ou que uma versão\n"
    "                 anterior importou sem os 31102 versículos; escolhe english/KJV\n"
    "                 como tradução atual quando ainda não há uma escolhida\n"
    "  --listar-modulos\n"
    "                 lista os módulos bíblicos SWORD instalados, um por linha: o\n"
    "                 nome, o código do idioma e a descrição, separados por\n"
    "                 tabulações\n"
    "  --progresso    mostra o livro lido numa linha da saída padrão por livro:\n"
    "                 \"livro\", o número do livro (1 a 66) e o seu nome OSIS,\n"
    "                 separados por tabulações\n";

struct DefaultTranslation {
  const char* module;
  const char* language;
  const char* version;
  const char* package;
};

constexpr DefaultTranslation kDefaults[] = {
    {"engKJV2006eb", "english", "KJV", "sword-text-kjv"},
    {"engWEB2015eb", "english", "WEB", "sword-text-web"},
    {"spaRV1909eb", "espanol", "RV1909", "sword-text-sparv"},
};

// Set by SIGTERM: the import stops before the next book.
volatile std::sig_atomic_t stopRequested = 0;

void onTerminate(int) { stopRequested = 1; }

// With --progresso: one line per book on stdout instead of the terminal's progress.
bool machineProgress = false;

void say(const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", kProgram, message.c_str());
}

std::string installedList() {
  std::string list;
  for (const std::string& name : SwordModuleReader::installedBibles()) {
    list += list.empty() ? name : ", " + name;
  }
  return list.empty() ? "nenhum" : list;
}

// A language or version directory name must name one directory inside its parent.
bool isPlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

void sayNotABible(const std::string& module, const std::string& type) {
  say("o módulo \"" + module +
      "\" não é um texto bíblico (tipo: " + (type.empty() ? "desconhecido" : type) + ")");
}

// Imports the module into `directory` (files already there are replaced); `label` names the
// destination in messages. False, after saying why on stderr, when it fails.
bool importModule(ModuleReader& reader, const fs::path& directory, const std::string& label) {
  const bool terminal = !machineProgress && isatty(STDOUT_FILENO) == 1;
  auto progress = [&](int livro, std::string_view osis) {
    if (machineProgress) {
      std::printf("livro\t%d\t%.*s\n", livro + 1, static_cast<int>(osis.size()), osis.data());
      std::fflush(stdout);
    } else if (terminal) {
      std::printf("\r%s: %-6.*s %2d/%d", label.c_str(), static_cast<int>(osis.size()), osis.data(),
                  livro + 1, kLivros);
      std::fflush(stdout);
    }
    return stopRequested == 0;
  };
  Translation translation;
  std::string error;
  bool built = buildTranslation(reader, &translation, &error, progress);
  if (terminal) std::printf("\r%*s\r", static_cast<int>(label.size()) + 16, "");
  if (built && stopRequested != 0) {
    built = false;
    error = kImportCancelled;
  }
  if (!built || !writeTranslation(translation, directory, &error)) {
    say(error);
    return false;
  }
  const std::string missing =
      translation.missingCount == 0
          ? std::string()
          : " (" + std::to_string(translation.missingCount) + " sem texto no módulo)";
  std::printf("%s -> %s: %d versículos%s, %d com títulos\n", reader.info().name.c_str(),
              label.c_str(), translation.verseCount, missing.c_str(), translation.headingCount);
  std::fflush(stdout);
  return true;
}

// What --preparar needs to know of a translation that is already there.
struct ExistingBible {
  int verses = 0;      // the verse lines: every line after the one that follows "[TEXT]"
  std::string writer;  // the line after "[TEXT]": "# velarim-importar MODULE" when we wrote it
};

// Nothing when bible.bbl cannot be read.
std::optional<ExistingBible> readExistingBible(const fs::path& path) {
  const std::optional<std::string> bytes = readWholeFile(path);
  if (!bytes) return std::nullopt;
  const std::vector<std::string_view> lines = splitLineViews(*bytes);
  ExistingBible bible;
  size_t text = 4;
  auto isText = [](std::string_view line) {
    const size_t first = line.find_first_not_of(" \t\r");
    const size_t last = line.find_last_not_of(" \t\r");
    return first != std::string_view::npos && line.substr(first, last - first + 1) == "[TEXT]";
  };
  while (text < lines.size() && !isText(lines[text])) ++text;
  if (text + 1 < lines.size()) {
    bible.writer = std::string(lines[text + 1]);
    bible.verses = static_cast<int>(lines.size() - text - 2);
  }
  return bible;
}

int prepare(const std::optional<fs::path>& homeOption) {
  std::string error;
  std::optional<fs::path> home = prepareHome(homeOption, &error);
  if (!home) {
    say(error);
    return 1;
  }
  const Paths paths(*home);
  const fs::path bbl = paths.pastaDasTraducoes();
  std::error_code ec;
  bool ok = true;
  for (const DefaultTranslation& d : kDefaults) {
    if (stopRequested != 0) return 1;
    const fs::path directory = bbl / d.language / d.version;
    const fs::path bible = directory / "bible.bbl";
    const std::string label = std::string(d.language) + "/" + d.version;
    // A translation that is there stays, unless this program imported it from the same module
    // without the standard verse positions (an older import left out the verses the module
    // lacks); it is then imported again, and replaced only when the new import is complete.
    std::string notImported = label + " não foi importada";
    const std::optional<ImportLock> lock = ImportLock::acquire(bbl, d.language, d.version, &error);
    if (!lock) {
      say(error);
      ok = false;
      continue;
    }
    if (fs::exists(bible, ec)) {
      const std::optional<ExistingBible> existing = readExistingBible(bible);
      if (!existing) {
        say("não foi possível ler " + bible.string() + "; " + label + " fica como está");
        ok = false;
        continue;
      }
      if (existing->verses == kStandardVerses) continue;
      const std::string count = label + " tem " + std::to_string(existing->verses) +
                                " versículos em vez de " + std::to_string(kStandardVerses);
      if (existing->writer != "# velarim-importar " + std::string(d.module)) {
        say(count + ", mas não foi importada de " + d.module + "; fica como está");
        continue;
      }
      notImported = count + " e fica como está";
    }
    SwordModuleReader::Status status;
    std::string type;
    std::unique_ptr<SwordModuleReader> reader = SwordModuleReader::open(d.module, &status, &type);
    if (status == SwordModuleReader::Status::kUnknownModule) {
      say("módulo " + std::string(d.module) + " não instalado (pacote " + d.package + "); " +
          notImported);
    } else if (status == SwordModuleReader::Status::kNotABible) {
      sayNotABible(d.module, type);
    }
    ok = reader && importModule(*reader, directory, label) && ok;
  }
  const fs::path pointer = paths.ponteiroDaTraducao();
  if (!fs::exists(pointer, ec) && !gravarDuasLinhas("english", "KJV", pointer)) {
    say("não foi possível gravar " + pointer.string());
    ok = false;
  }
  return ok ? 0 : 1;
}

// SOURCE names a file or directory: it holds a "/" or names a file or directory that exists.
bool namesAFile(const std::string& source) {
  std::error_code ec;
  return source.find('/') != std::string::npos || fs::is_regular_file(source, ec) ||
         fs::is_directory(source, ec);
}

int importOne(const std::optional<fs::path>& homeOption, bool replace,
              const std::vector<std::string>& names) {
  const std::string& module = names[0];
  for (size_t i = 1; i < 3; ++i) {
    if (!isPlainName(names[i])) {
      say("nome de diretório inválido: \"" + names[i] + "\" (um só nome, sem \"/\")");
      return 2;
    }
  }
  std::string error;
  std::optional<fs::path> home = prepareHome(homeOption, &error);
  if (!home) {
    say(error);
    return 1;
  }
  const fs::path directory = Paths(*home).pastaDasTraducoes() / names[1] / names[2];
  std::error_code ec;
  const std::string label = names[1] + "/" + names[2];
  // Held until the translation is written: a second import of the destination is refused.
  const std::optional<ImportLock> lock =
      ImportLock::acquire(Paths(*home).pastaDasTraducoes(), names[1], names[2], &error);
  if (!lock) {
    say(error);
    return 1;
  }
  if (namesAFile(module)) {
    std::unique_ptr<ModuleReader> file = openBibleSource(module, &error);
    if (!file) {
      say(error);
      return 1;
    }
    if (fs::exists(directory, ec) && !replace) {
      say("o destino já existe: " + directory.string() + " (use --substituir para substituí-lo)");
      return 1;
    }
    return importModule(*file, directory, label) ? 0 : 1;
  }
  SwordModuleReader::Status status;
  std::string type;
  std::unique_ptr<SwordModuleReader> reader = SwordModuleReader::open(module, &status, &type);
  if (status == SwordModuleReader::Status::kUnknownModule) {
    say("módulo SWORD desconhecido: \"" + module +
        "\" (módulos bíblicos instalados: " + installedList() + ")");
    return 1;
  }
  if (status == SwordModuleReader::Status::kNotABible) {
    sayNotABible(module, type);
    return 1;
  }
  if (fs::exists(directory, ec) && !replace) {
    say("o destino já existe: " + directory.string() + " (use --substituir para substituí-lo)");
    return 1;
  }
  return importModule(*reader, directory, label) ? 0 : 1;
}

// --listar-modulos: each installed Bible module on one line, its name, language code and
// description separated by tabs (a tab or line break inside a field becomes a space).
int listModules() {
  auto field = [](std::string text) {
    for (char& c : text) {
      if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    }
    return text;
  };
  for (const std::string& name : SwordModuleReader::installedBibles()) {
    SwordModuleReader::Status status;
    std::string type;
    std::unique_ptr<SwordModuleReader> reader = SwordModuleReader::open(name, &status, &type);
    if (!reader) continue;
    const ModuleInfo& info = reader->info();
    std::printf("%s\t%s\t%s\n", field(name).c_str(), field(info.language).c_str(),
                field(info.description).c_str());
  }
  return std::fflush(stdout) == 0 && std::ferror(stdout) == 0 ? 0 : 1;
}

int run(std::vector<std::string> args) {
  std::string error;
  std::optional<fs::path> home = takeHomeOption(args, &error);
  if (!error.empty()) {
    say("--home precisa de um diretório");
    return 2;
  }
  bool replace = false;
  bool prepareAll = false;
  bool listAll = false;
  std::vector<std::string> names;
  for (const std::string& arg : args) {
    if (arg == "--help" || arg == "-h") {
      std::printf("%s%s", kUsage, kHelp);
      return 0;
    } else if (arg == "--version") {
      std::printf("%s %s\n", kProgram, std::string(kVersaoDoProjeto).c_str());
      return 0;
    } else if (arg == "--substituir") {
      replace = true;
    } else if (arg == "--preparar") {
      prepareAll = true;
    } else if (arg == "--listar-modulos") {
      listAll = true;
    } else if (arg == "--progresso") {
      machineProgress = true;
    } else if (arg.size() > 1 && arg[0] == '-') {
      say("opção desconhecida: " + arg + " (veja velarim-importar --help)");
      return 2;
    } else {
      names.push_back(arg);
    }
  }
  if (listAll) {
    if (!names.empty() || replace || prepareAll) {
      say("--listar-modulos não aceita outros argumentos (veja velarim-importar --help)");
      return 2;
    }
    return listModules();
  }
  if (prepareAll) {
    if (!names.empty() || replace) {
      say("--preparar não aceita outros argumentos além de --home (veja velarim-importar --help)");
      return 2;
    }
    return prepare(home);
  }
  if (names.size() != 3) {
    say("são esperados ORIGEM DIRETORIO_IDIOMA DIRETORIO_VERSAO (veja velarim-importar --help)");
    return 2;
  }
  return importOne(home, replace, names);
}

}  // namespace
}  // namespace velarim

int main(int argc, char** argv) {
  struct sigaction action = {};
  action.sa_handler = velarim::onTerminate;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, nullptr);
  return velarim::run(std::vector<std::string>(argv + 1, argv + argc));
}
