// velarim-importar run as a child process: its files, messages and exit statuses.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "importer/translation_import.h"
#include "support/child_process.h"
#include "support/files.h"
#include "support/temp_dir.h"
#include "util/cp1252.h"
#include "util/files.h"

namespace velarim {
namespace {

using test::ProcessResult;
using test::TempDir;

// Runs the importer with the arguments; `env` entries ("NAME=value") replace or add to the
// environment.
ProcessResult runImporter(const std::vector<std::string>& args,
                          const std::vector<std::string>& env = {}) {
  return test::runProgram(VELARIM_IMPORTER, args, env);
}

// True for a line that starts with a verse key: digits in groups of one, two, three and three,
// each group followed by a space. "0 18 002 000 " is such a key, for Psalm 3:1 counted from zero.
// The length is checked first, so the indexes up to 12 exist. A line that starts with "#" or "["
// fails at its first character.
bool isVerseKey(const std::string& line) {
  if (line.size() < 13) return false;
  for (int i : {0, 2, 3, 5, 6, 7, 9, 10, 11}) {
    if (line[i] < '0' || line[i] > '9') return false;
  }
  return line[1] == ' ' && line[4] == ' ' && line[8] == ' ' && line[12] == ' ';
}

// The one KJV import of the tests (it takes seconds under the sanitizers).
TEST(KjvImportTest, ImportsTheKjv) {
  TempDir home;
  const fs::path kjvDir = home.path() / "dados" / "bbl" / "english" / "KJV";
  ProcessResult kjv =
      runImporter({"--home", home.path().string(), "engKJV2006eb", "english", "KJV"});
  EXPECT_EQ(0, kjv.exitStatus) << kjv.err;
  EXPECT_EQ("", kjv.err);
  EXPECT_EQ("engKJV2006eb -> english/KJV: 31102 vers\u00EDculos, 138 com t\u00EDtulos\n", kjv.out);

  const std::string bytes = readWholeFile(kjvDir / "bible.bbl").value_or("");
  // Together with the checks below: as many CR as LF, no empty line made by two LF in a row, and a
  // CR LF at the very end.
  const auto lf = std::count(bytes.begin(), bytes.end(), '\n');
  EXPECT_EQ(lf, static_cast<long>(std::count(bytes.begin(), bytes.end(), '\r')));
  EXPECT_EQ(std::string::npos, bytes.find("\n\n"));
  // Fatal because the next check subtracts 2 from the size.
  ASSERT_GT(bytes.size(), 2u);
  EXPECT_EQ("\r\n", bytes.substr(bytes.size() - 2));

  const std::vector<std::string> lines = splitLines(bytes);
  // Fatal so that the fixed indexes below exist even when the import failed and the file was read
  // as empty.
  ASSERT_GE(lines.size(), 5000u);
  EXPECT_EQ("[INFO]", lines[0]);
  EXPECT_EQ("King James Version", lines[1]);
  // ã is the single byte E3 in Windows-1252. Only the seven bytes up to the space are compared, so
  // the version that follows may change with the module.
  EXPECT_EQ("Vers\xE3o ", lines[2].substr(0, 7));
  EXPECT_EQ("Public Domain", lines[3]);
  EXPECT_EQ("[TEXT]", lines[4]);
  EXPECT_FALSE(isVerseKey(lines[5])) << lines[5];
  EXPECT_EQ(31102, std::count_if(lines.begin(), lines.end(), isVerseKey));
  // Five header lines and the one line that is no verse make six. With 31102 verse keys counted
  // above, there is no room for any other line.
  EXPECT_EQ(6u + 31102, lines.size());
  EXPECT_EQ("0 00 000 000 In the beginning God created the heaven and the earth.", lines[6]);
  // Revelation 22:21, the last verse of the Bible, counted from zero as book 65, chapter 21, verse
  // 20.
  EXPECT_EQ("0 65 021 020 The grace of our Lord Jesus Christ be with you all. Amen.", lines.back());

  const std::vector<std::string> titulos =
      carregarLinhas(kjvDir / "titulos.bbl").value_or(std::vector<std::string>());
  // A first line that is no verse, then one line for each of the 138 verses with titles that the
  // program reported.
  ASSERT_EQ(139u, titulos.size());
  EXPECT_FALSE(isVerseKey(titulos[0]));
  // After the key come three fields split by ";", with "@" where there is nothing. The title of
  // Psalm 3 fills the third, while the Hebrew letters of Psalm 119 fill the first. BETH stands at
  // verse index 8 because each letter covers eight verses.
  EXPECT_EQ("0 18 002 000 @;@;A Psalm of David, when he fled from Absalom his son.", titulos[1]);
  EXPECT_NE(titulos.end(), std::find(titulos.begin(), titulos.end(), "0 18 118 000 ALEPH.;@;@"));
  EXPECT_NE(titulos.end(), std::find(titulos.begin(), titulos.end(), "0 18 118 008 BETH.;@;@"));

  const std::string info = lerLinha(0, kjvDir / "info.bbl");
  EXPECT_EQ("King James (Authorized) Version The King James Version", info.substr(0, 54));
}

// A home of its own for each test; nothing is imported into it.
class ImporterProgramTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture object for each test, so the directory is new each time and
  // the tests do not depend on their order.
  TempDir home_;
};

TEST_F(ImporterProgramTest, RefusesAnExistingDestination) {
  const fs::path destino = home_.path() / "dados" / "bbl" / "english" / "KJV";
  ASSERT_TRUE(criarDiretorios(destino));
  // One line that is not even a valid translation is enough: the refusal depends on the
  // destination being there, not on what it holds.
  ASSERT_TRUE(gravarLinha("mine", destino / "bible.bbl"));
  ProcessResult r =
      runImporter({"--home", home_.path().string(), "engKJV2006eb", "english", "KJV"});
  EXPECT_EQ(1, r.exitStatus);
  EXPECT_EQ("velarim-importar: o destino j\u00E1 existe: " + destino.string() +
                " (use --substituir para substitu\u00ED-lo)\n",
            r.err);
  EXPECT_EQ("", r.out);
  EXPECT_EQ("mine\r\n", readWholeFile(destino / "bible.bbl").value_or(""));
}

// On a full disk (files may not grow past 100 KB), --substituir keeps every byte of the
// translation that was there and leaves no directory of the new one; a new import leaves no
// directory at all. The message says why.
TEST_F(ImporterProgramTest, AFailedImportLeavesTheOldTranslation) {
  const fs::path english = home_.path() / "dados" / "bbl" / "english";
  const fs::path kjv = english / "KJV";
  ASSERT_TRUE(criarDiretorios(kjv));
  ASSERT_TRUE(gravarLinhas({"[INFO]", "a", "b", "c", "[TEXT]", "# old", "0 00 000 000 old"},
                           kjv / "bible.bbl"));
  ASSERT_TRUE(gravarLinha("old info", kjv / "info.bbl"));
  ASSERT_TRUE(gravarLinha("0 1 2 3", kjv / "sublinhados.bbl"));
  // Reads the four files of a translation for a comparison before and after. A missing file gives
  // "(missing)", so titulos.bbl, which the old translation lacks, would also show up as a change
  // if the failed import left one behind.
  auto bytes = [](const fs::path& dir) {
    std::vector<std::string> all;
    for (const char* name : {"bible.bbl", "info.bbl", "titulos.bbl", "sublinhados.bbl"}) {
      all.push_back(readWholeFile(dir / name).value_or("(missing)"));
    }
    return all;
  };
  // Taken before the limited runs, as the reference for the check that nothing changed.
  const std::vector<std::string> before = bytes(kjv);

  ProcessResult replace, fresh;
  {
    // The limit is sure to be reached: 31102 verse lines with a 13-byte key and CR LF take over
    // 460 KB before any text. The inner block ends it before the results are checked.
    test::FileSizeLimit limite(100 * 1024);  // inherited by the importer
    replace = runImporter(
        {"--home", home_.path().string(), "--substituir", "engKJV2006eb", "english", "KJV"});
    fresh = runImporter({"--home", home_.path().string(), "engKJV2006eb", "english", "NOVA"});
  }

  EXPECT_EQ(1, replace.exitStatus);
  // A write past the limit fails with EFBIG, and the system also sends SIGXFSZ, which by default
  // kills the process. Status 1 with this message therefore means that the importer handled the
  // failed write itself.
  EXPECT_NE(std::string::npos,
            replace.err.find((kjv / "bible.bbl").string() + ": " + std::strerror(EFBIG)))
      << replace.err;
  EXPECT_EQ(before, bytes(kjv));
  EXPECT_EQ(1, fresh.exitStatus);
  std::vector<std::string> names;
  // The iterator also returns names that start with a dot, so a staging directory left by either
  // run would be listed next to KJV, and so would NOVA.
  for (const auto& entry : fs::directory_iterator(english)) {
    names.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(std::vector<std::string>{"KJV"}, names);
}

// While another import holds the destination, the program refuses it, new or replaced, and
// writes nothing.
TEST_F(ImporterProgramTest, RefusesADestinationAnotherImportHolds) {
  const fs::path bbl = home_.path() / "dados" / "bbl";
  const fs::path kjv = bbl / "english" / "KJV";
  // Just dados/bbl is created, not english, so that the check after the first run can tell whether
  // the importer made a directory before refusing.
  ASSERT_TRUE(criarDiretorios(bbl));
  std::string error;
  // The lock belongs to the test process and lasts until the end of the test, so it covers both
  // runs. It is taken for a destination that does not exist yet.
  const std::optional<ImportLock> lock = ImportLock::acquire(bbl, "english", "KJV", &error);
  ASSERT_TRUE(lock) << error;
  const std::string refused = "velarim-importar: outra importa\u00E7\u00E3o para " + kjv.string() +
                              " est\u00E1 em andamento\n";

  ProcessResult fresh =
      runImporter({"--home", home_.path().string(), "engKJV2006eb", "english", "KJV"});
  EXPECT_EQ(1, fresh.exitStatus);
  EXPECT_EQ(refused, fresh.err);
  EXPECT_EQ("", fresh.out);
  EXPECT_FALSE(fs::exists(bbl / "english"));

  // Now the destination exists, and the run asks to replace it. The lock has to win over
  // --substituir as well.
  ASSERT_TRUE(criarDiretorios(kjv));
  ASSERT_TRUE(gravarLinha("mine", kjv / "bible.bbl"));
  ProcessResult replace = runImporter(
      {"--home", home_.path().string(), "--substituir", "engKJV2006eb", "english", "KJV"});
  EXPECT_EQ(1, replace.exitStatus);
  EXPECT_EQ(refused, replace.err);
  EXPECT_EQ("mine\r\n", readWholeFile(kjv / "bible.bbl").value_or(""));
  // Collects the language directory first and the translation after it, hidden names included, so
  // a lock or staging entry left in either would appear in the list.
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(bbl / "english")) {
    names.push_back(entry.path().filename().string());
  }
  for (const auto& entry : fs::directory_iterator(kjv)) {
    names.push_back(entry.path().filename().string());
  }
  EXPECT_EQ((std::vector<std::string>{"KJV", "bible.bbl"}), names);
}

TEST_F(ImporterProgramTest, RefusesAnUnknownModule) {
  ProcessResult r = runImporter({"--home", home_.path().string(), "NoSuchBible", "english", "X"});
  EXPECT_EQ(1, r.exitStatus);
  // The comparison stops at the opening of the list, because the modules named after it depend on
  // the machine. One module that the tests need is looked for separately.
  const std::string inicio =
      "velarim-importar: m\u00F3dulo SWORD desconhecido: \"NoSuchBible\" (m\u00F3dulos "
      "b\u00EDblicos instalados: ";
  EXPECT_EQ(inicio, r.err.substr(0, inicio.size()));
  EXPECT_NE(std::string::npos, r.err.find("engKJV2006eb"));
  // One line break in all: the list of modules must stay on the same line as the message.
  EXPECT_EQ(1, std::count(r.err.begin(), r.err.end(), '\n'));
  EXPECT_FALSE(fs::exists(home_.path() / "dados" / "bbl" / "english" / "X"));
}

TEST_F(ImporterProgramTest, RefusesBadUsage) {
  const std::string home = home_.path().string();
  static const struct {
    std::vector<std::string> args;
    const char* err;
  } kCasos[] = {
      {{},
       "s\u00E3o esperados ORIGEM DIRETORIO_IDIOMA DIRETORIO_VERSAO (veja velarim-importar "
       "--help)"},
      {{"engKJV2006eb", "english"},
       "s\u00E3o esperados ORIGEM DIRETORIO_IDIOMA DIRETORIO_VERSAO (veja velarim-importar "
       "--help)"},
      {{"--depressa", "engKJV2006eb", "english", "KJV2"},
       "op\u00E7\u00E3o desconhecida: --depressa (veja velarim-importar --help)"},
      {{"--preparar", "engKJV2006eb"},
       "--preparar n\u00E3o aceita outros argumentos al\u00E9m de --home (veja "
       "velarim-importar --help)"},
      {{"engKJV2006eb", "..", "KJV"},
       "nome de diret\u00F3rio inv\u00E1lido: \"..\" (um s\u00F3 "
       "nome, sem \"/\")"},
      {{"engKJV2006eb", "english", "../../../x"},
       "nome de diret\u00F3rio inv\u00E1lido: \"../../../x\" (um s\u00F3 nome, sem \"/\")"},
      {{"--home"}, "--home precisa de um diret\u00F3rio"},
      {{"--listar-modulos", "engKJV2006eb"},
       "--listar-modulos n\u00E3o aceita outros argumentos (veja velarim-importar --help)"},
  };
  for (const auto& caso : kCasos) {
    std::vector<std::string> args = caso.args;
    // Every case gets a home except the one that tests --home without a value, which would be
    // given a directory by this.
    if (args != std::vector<std::string>{"--home"}) args.insert(args.begin(), {"--home", home});
    SCOPED_TRACE(caso.err);
    ProcessResult r = runImporter(args);
    // Status 2 is kept for wrong usage; the refusals in the other tests end with 1.
    EXPECT_EQ(2, r.exitStatus);
    EXPECT_EQ(std::string("velarim-importar: ") + caso.err + "\n", r.err);
  }
  // From dados/bbl/english the name "../../../x" leads to x directly under the home, so that is
  // where a directory would appear if the name were used.
  EXPECT_FALSE(fs::exists(home_.path() / "x"));
}

// The installed Bible modules, one per line: name, language code and description.
TEST_F(ImporterProgramTest, ListsTheInstalledModules) {
  ProcessResult r = runImporter({"--listar-modulos"});
  EXPECT_EQ(0, r.exitStatus);
  EXPECT_EQ("", r.err);
  // The exact list is compared, so this test needs a machine with these three Bible modules
  // installed and no others.
  EXPECT_EQ(
      "engKJV2006eb\ten\tKing James Version\n"
      "engWEB2015eb\ten\tWorld English Bible with Deuterocanon\n"
      "spaRV1909eb\tes\tReina Valera 1909\n",
      r.out);
}

// SIGTERM while a module is imported with --progresso: the import stops between books, says
// so, and leaves neither the translation nor a hidden staging directory.
TEST_F(ImporterProgramTest, StopsBetweenBooksOnSigterm) {
  // Started by hand and not through runImporter, because the test must read the progress and send
  // a signal while the program is still running.
  int out[2];
  ASSERT_EQ(0, ::pipe(out));
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child writes its standard output into the pipe and closes its copy of the reading end.
  // Standard error goes to a file, so that just one stream has to be read while the child runs.
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  const std::string errors = (home_.path() / "stderr.txt").string();
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const std::string home = home_.path().string();
  std::vector<std::string> args = {VELARIM_IMPORTER, "--home",  home, "--progresso",
                                   "engKJV2006eb",   "english", "KJV"};
  // posix_spawn wants writable pointers ending with a null one. They point into the strings of
  // args, which must not change or go away before the spawn.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  ASSERT_EQ(0, posix_spawn(&pid, VELARIM_IMPORTER, &actions, nullptr, argv.data(), environ));
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);

  // The first book's line, then the signal.
  std::string lines;
  // Read byte by byte so that lines stops exactly at the first line break, and the signal goes out
  // as soon as one book has been reported.
  char c;
  while (lines.find('\n') == std::string::npos && ::read(out[0], &c, 1) == 1) lines += c;
  EXPECT_EQ("livro\t1\tGen\n", lines);
  ::kill(pid, SIGTERM);
  // Reads on until the pipe ends, which also keeps the child from blocking on a full pipe. The end
  // comes because the parent closed its own writing end after the spawn; with that still open,
  // read would wait forever.
  ssize_t n;
  char buffer[4096];
  while ((n = ::read(out[0], buffer, sizeof buffer)) > 0) lines.append(buffer, buffer + n);
  ::close(out[0]);
  int status = 0;
  // Called after the pipe has ended; it waits for the child and collects its status.
  ASSERT_EQ(pid, ::waitpid(pid, &status, 0));

  // A process killed by SIGTERM would fail here: the importer has to catch the signal and end by
  // itself with status 1.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(1, WEXITSTATUS(status));
  EXPECT_EQ("velarim-importar: importa\u00E7\u00E3o cancelada\n",
            readWholeFile(errors).value_or(""));
  // The first line has 12 bytes, so the output must stay under 12 * 66 = 792 bytes, less than 66
  // lines of that length.
  EXPECT_LT(lines.size(), std::string("livro\t1\tGen\n").size() * 66);
  // "->" appears in the summary line of a finished import, which must not be printed after a
  // cancelled one.
  EXPECT_EQ(std::string::npos, lines.find("->")) << lines;
  const fs::path bbl = home_.path() / "dados" / "bbl";
  std::vector<std::string> left;
  std::error_code ec;
  // With the error code, a directory that does not exist gives an empty loop instead of an
  // exception. Files that are neither hidden nor named english are allowed to remain.
  for (const auto& entry : fs::recursive_directory_iterator(bbl, ec)) {
    if (entry.path().filename() == "english" || entry.path().filename().string()[0] == '.') {
      left.push_back(entry.path().string());
    }
  }
  EXPECT_EQ(std::vector<std::string>{}, left);
}

// The help names the formats and fits a terminal of 80 columns.
TEST_F(ImporterProgramTest, HelpExplainsItself) {
  ProcessResult r = runImporter({"--help"});
  EXPECT_EQ(0, r.exitStatus);
  // The inner find gives the end of the first line and the outer one the end of the second, so the
  // first two lines are compared with their line breaks.
  EXPECT_EQ(
      "uso: velarim-importar [--home DIR] [--substituir] ORIGEM DIRETORIO_IDIOMA\n"
      "                      DIRETORIO_VERSAO\n",
      r.out.substr(0, r.out.find('\n', r.out.find('\n') + 1) + 1));
  for (const char* text : {"--preparar", "--listar-modulos", "--progresso", "OSIS XML ", "USFX ",
                           "Zefania XML ", "USFM "}) {
    EXPECT_NE(std::string::npos, r.out.find(text)) << text;
  }
  for (const std::string& line : splitLines(r.out)) {
    // Counted in code points because an accented letter takes two bytes in UTF-8 but one column on
    // the screen.
    const size_t columns = utf8ToCodePoints(line).size();
    EXPECT_LE(columns, 80u) << line;
  }
  EXPECT_EQ("", r.err);
}

// A module library of our own (SWORD_PATH), with HOME moved so that ~/.sword stays out.
class OwnLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SWORD looks for the module descriptions in mods.d. It starts empty, so a test has exactly
    // the modules that it puts there.
    fs::create_directories(library_.path() / "mods.d");
    env_ = {"SWORD_PATH=" + library_.path().string(), "HOME=" + library_.path().string()};
  }
  TempDir library_;
  TempDir home_;
  // Must be passed to every run that should see this library. The environment of the test process
  // itself stays as it is, so a run without it would find the system's modules.
  std::vector<std::string> env_;
};

TEST_F(OwnLibraryTest, RefusesAModuleThatIsNotABible) {
  // The description alone is enough, with no data files behind it: the driver RawCom makes the
  // module a commentary, and that type is what the importer refuses.
  ASSERT_TRUE(
      gravarLinhas({"[TestComm]", "DataPath=./modules/comments/rawcom/testcomm/", "ModDrv=RawCom",
                    "SourceType=OSIS", "Encoding=UTF-8", "Description=A commentary"},
                   library_.path() / "mods.d" / "testcomm.conf"));
  ProcessResult r =
      runImporter({"--home", home_.path().string(), "TestComm", "english", "TC"}, env_);
  EXPECT_EQ(1, r.exitStatus);
  EXPECT_EQ(
      "velarim-importar: o m\u00F3dulo \"TestComm\" n\u00E3o \u00E9 um texto b\u00EDblico "
      "(tipo: Commentaries)\n",
      r.err);
  EXPECT_FALSE(fs::exists(home_.path() / "dados" / "bbl" / "english" / "TC"));
}

TEST_F(OwnLibraryTest, PrepareSaysWhichModulesAreMissingAndGoesOn) {
  ProcessResult r = runImporter({"--home", home_.path().string(), "--preparar"}, env_);
  EXPECT_EQ(1, r.exitStatus);
  EXPECT_EQ(
      "velarim-importar: m\u00F3dulo engKJV2006eb n\u00E3o instalado (pacote sword-text-kjv); "
      "english/KJV n\u00E3o foi importada\n"
      "velarim-importar: m\u00F3dulo engWEB2015eb n\u00E3o instalado (pacote sword-text-web); "
      "english/WEB n\u00E3o foi importada\n"
      "velarim-importar: m\u00F3dulo spaRV1909eb n\u00E3o instalado (pacote sword-text-sparv); "
      "espanol/RV1909 n\u00E3o foi importada\n",
      r.err);
  const fs::path bbl = home_.path() / "dados" / "bbl";
  // The file that names the current translation, language first and version second, is written
  // although none of the three could be imported.
  EXPECT_EQ("english\r\nKJV\r\n", readWholeFile(bbl / "diretorio_idioma_atual.bbl").value_or(""));
  EXPECT_FALSE(fs::exists(bbl / "english" / "KJV" / "bible.bbl"));
}

// --preparar says which default translation another import holds and goes on with the others.
TEST_F(OwnLibraryTest, PrepareLeavesATranslationAnotherImportHolds) {
  const fs::path bbl = home_.path() / "dados" / "bbl";
  ASSERT_TRUE(criarDiretorios(bbl));
  std::string error;
  // KJV is held and the library is empty. The expected message for KJV speaks of the other import
  // and not of the missing module, so the lock is tried before the module is looked for.
  const std::optional<ImportLock> lock = ImportLock::acquire(bbl, "english", "KJV", &error);
  ASSERT_TRUE(lock) << error;
  ProcessResult r = runImporter({"--home", home_.path().string(), "--preparar"}, env_);
  EXPECT_EQ(1, r.exitStatus);
  EXPECT_EQ("velarim-importar: outra importa\u00E7\u00E3o para " +
                (bbl / "english" / "KJV").string() +
                " est\u00E1 em andamento\n"
                "velarim-importar: m\u00F3dulo engWEB2015eb n\u00E3o instalado (pacote "
                "sword-text-web); english/WEB n\u00E3o foi importada\n"
                "velarim-importar: m\u00F3dulo spaRV1909eb n\u00E3o instalado (pacote "
                "sword-text-sparv); espanol/RV1909 n\u00E3o foi importada\n",
            r.err);
}

// A bible.bbl as an older importer wrote it from `module`, with `verses` verse lines (it left
// out the verses the module lacks), and a file of the reader's beside it.
void writeOldImport(const fs::path& directory, const std::string& module, int verses) {
  // The sixth line names the module that the file was imported from. --preparar goes by it when it
  // decides whether a short translation may be imported again.
  std::vector<std::string> lines = {"[INFO]", "Old",    "Vers\xE3o 1",
                                    "PD",     "[TEXT]", "# velarim-importar " + module};
  // The keys put 100 verses in each chapter of book 0, so i = 250 becomes chapter 2, verse 50.
  // Such chapters do not exist, but for these tests the number of lines is what counts.
  for (int i = 0; i < verses; ++i) lines.push_back(formatVerseKey(0, 0, i / 100, i % 100) + " x");
  ASSERT_TRUE(criarDiretorios(directory));
  ASSERT_TRUE(gravarLinhas(lines, directory / "bible.bbl"));
  ASSERT_TRUE(gravarLinha("0 1 2 3", directory / "sublinhados.bbl"));
}

TEST_F(OwnLibraryTest, PrepareKeepsAnOldImportItCannotImportAgain) {
  const fs::path kjv = home_.path() / "dados" / "bbl" / "english" / "KJV";
  writeOldImport(kjv, "engKJV2006eb", 31084);
  const std::string before = readWholeFile(kjv / "bible.bbl").value_or("");
  ProcessResult r = runImporter({"--home", home_.path().string(), "--preparar"}, env_);
  EXPECT_EQ(1, r.exitStatus);
  // Just the first line is compared, since the other two default modules are missing as well and
  // are reported after it. The count of 31084 is 18 short of the full 31102.
  EXPECT_EQ(
      "velarim-importar: m\u00F3dulo engKJV2006eb n\u00E3o instalado (pacote sword-text-kjv); "
      "english/KJV tem 31084 vers\u00EDculos em vez de 31102 e fica como est\u00E1\n",
      r.err.substr(0, r.err.find('\n') + 1));
  EXPECT_EQ(before, readWholeFile(kjv / "bible.bbl").value_or(""));
  EXPECT_EQ("0 1 2 3\r\n", readWholeFile(kjv / "sublinhados.bbl").value_or(""));
}

// A module library that holds the KJV only.
class KjvLibraryTest : public OwnLibraryTest {
 protected:
  void SetUp() override {
    // Has to come first: it creates mods.d, into which the description is copied, and fills env_.
    OwnLibraryTest::SetUp();
    const fs::path system = "/usr/share/sword";
    fs::copy_file(system / "mods.d" / "engKJV2006eb.conf",
                  library_.path() / "mods.d" / "engKJV2006eb.conf");
    // The description gives the data's place relative to the library, so a link named modules is
    // enough and the data need not be copied.
    fs::create_directory_symlink(system / "modules", library_.path() / "modules");
  }
};

TEST_F(KjvLibraryTest, PrepareImportsAgainAnOldImportWithoutEveryVerse) {
  const fs::path bbl = home_.path() / "dados" / "bbl";
  writeOldImport(bbl / "english" / "KJV", "engKJV2006eb", 31084);
  // An import of another module in the WEB's place, and the reader's own translation in the
  // RV1909's: left alone whatever their verse count.
  writeOldImport(bbl / "english" / "WEB", "engKJV2006eb", 31000);
  // The sixth line here does not carry the importer's mark, so this counts as the reader's own
  // work although it has just 5000 verses.
  std::vector<std::string> own = {"[INFO]", "a", "b", "c", "[TEXT]", "# my own"};
  for (int i = 0; i < 5000; ++i) own.push_back(formatVerseKey(0, 0, i / 100, i % 100) + " y");
  ASSERT_TRUE(criarDiretorios(bbl / "espanol" / "RV1909"));
  ASSERT_TRUE(gravarLinhas(own, bbl / "espanol" / "RV1909" / "bible.bbl"));
  const std::string web = readWholeFile(bbl / "english" / "WEB" / "bible.bbl").value_or("");
  const std::string rv = readWholeFile(bbl / "espanol" / "RV1909" / "bible.bbl").value_or("");

  ProcessResult r = runImporter({"--home", home_.path().string(), "--preparar"}, env_);
  // Status 0 although two translations are short and their modules are not in this library: a
  // translation that is left alone on purpose is not a failure, even if a line on standard error
  // mentions it.
  EXPECT_EQ(0, r.exitStatus) << r.err;
  EXPECT_EQ("engKJV2006eb -> english/KJV: 31102 vers\u00EDculos, 138 com t\u00EDtulos\n", r.out);
  EXPECT_EQ(
      "velarim-importar: english/WEB tem 31000 vers\u00EDculos em vez de 31102, mas n\u00E3o "
      "foi importada de engWEB2015eb; fica como est\u00E1\n"
      "velarim-importar: espanol/RV1909 tem 5000 vers\u00EDculos em vez de 31102, mas n\u00E3o "
      "foi importada de spaRV1909eb; fica como est\u00E1\n",
      r.err);
  const std::vector<std::string> lines =
      carregarLinhas(bbl / "english" / "KJV" / "bible.bbl").value_or(std::vector<std::string>());
  // Fatal because the checks below index far into the file.
  ASSERT_EQ(6u + 31102, lines.size());
  EXPECT_EQ("King James Version", lines[1]);
  // Six lines come before the verses and the Old Testament has 23145, so this is the first verse
  // of Matthew. An import that left out earlier verses would have another key here.
  EXPECT_EQ("0 39 000 000 ", lines[6 + 23145].substr(0, 13));
  EXPECT_TRUE(fs::exists(bbl / "english" / "KJV" / "titulos.bbl"));
  // The reader's own file beside the old import has to survive the replacement, whereas
  // titulos.bbl, checked above, was not there before and comes from the new import.
  EXPECT_EQ("0 1 2 3\r\n", readWholeFile(bbl / "english" / "KJV" / "sublinhados.bbl").value_or(""));
  EXPECT_EQ(web, readWholeFile(bbl / "english" / "WEB" / "bible.bbl").value_or(""));
  EXPECT_EQ(rv, readWholeFile(bbl / "espanol" / "RV1909" / "bible.bbl").value_or(""));

  // Once complete, the translation stays.
  ProcessResult again = runImporter({"--home", home_.path().string(), "--preparar"}, env_);
  EXPECT_EQ(0, again.exitStatus) << again.err;
  // Empty standard output means that no import took place in the second run, as a finished one
  // prints its summary there.
  EXPECT_EQ("", again.out);
}

}  // namespace
}  // namespace velarim
