/*
 * Checks how the program chooses its home directory, finds its default data, copies that data into
 * the home and clears leftover temporary files. The lookups read environment variables, so the
 * fixture saves four of them before each test and restores them afterwards. Two tests also create
 * a directory beside the test program itself, because the lookup starts there; they remove it
 * before comparing results, so a failed check does not leave it to mislead later runs.
 */
#include "util/home.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <iterator>
#include <map>

#include "support/files.h"
#include "support/temp_dir.h"
#include "util/files.h"

namespace velarim {
namespace {

class Home : public ::testing::Test {
 protected:
  // All four are saved whether or not a test changes them, so a test may set or unset them freely.
  // A test that touches another variable must add it here.
  void SetUp() override {
    guardar("VELARIM_HOME");
    guardar("XDG_DATA_HOME");
    guardar("HOME");
    guardar("VELARIM_DATA_DIR");
  }
  void TearDown() override {
    for (auto& [nome, valor] : ambiente_) {
      // An empty optional means the variable did not exist; it is unset again, because an empty
      // value is not the same as none.
      if (valor) {
        setenv(nome.c_str(), valor->c_str(), 1);
      } else {
        unsetenv(nome.c_str());
      }
    }
  }
  void guardar(const std::string& nome) {
    const char* v = std::getenv(nome.c_str());
    ambiente_.emplace_back(nome, v ? std::optional<std::string>(v) : std::nullopt);
  }

  // Must stay declared before dir_, which is initialised from its path.
  test::TempDir tmp_;
  const fs::path dir_ = tmp_.path();
  std::vector<std::pair<std::string, std::optional<std::string>>> ambiente_;
};

// Works down the order of precedence by taking away the winner each time: the option,
// VELARIM_HOME, then velarim under XDG_DATA_HOME, and last .local/share/velarim under HOME.
TEST_F(Home, ResolutionOrder) {
  setenv("VELARIM_HOME", (dir_ / "env").c_str(), 1);
  setenv("XDG_DATA_HOME", (dir_ / "xdg").c_str(), 1);
  EXPECT_EQ(dir_ / "opcao", resolveHome(dir_ / "opcao"));
  EXPECT_EQ(dir_ / "env", resolveHome(std::nullopt));
  unsetenv("VELARIM_HOME");
  // The test program's directory holds no dados/, so the user's data directory follows.
  EXPECT_EQ(dir_ / "xdg" / "velarim", resolveHome(std::nullopt));
  unsetenv("XDG_DATA_HOME");
  setenv("HOME", (dir_ / "casa").c_str(), 1);
  EXPECT_EQ(dir_ / "casa" / ".local" / "share" / "velarim", resolveHome(std::nullopt));
}

TEST_F(Home, ExecutableDirectoryWithDadosIsAPortableHome) {
  // The portable rule is checked against the directory of this very program.
  fs::path exe = executableDir();
  ASSERT_TRUE(fs::exists(exe));
  // VELARIM_HOME would win over the program's directory.
  unsetenv("VELARIM_HOME");
  // Skipping here also protects a dados/ that was already there from the remove_all below.
  if (fs::exists(exe / "dados")) GTEST_SKIP() << "a dados/ already sits beside the test program";
  fs::create_directories(exe / "dados");
  fs::path home = resolveHome(std::nullopt);
  fs::remove_all(exe / "dados");
  EXPECT_EQ(exe, home);
}

TEST_F(Home, FirstRunSeedsACopyOfTheDefaults) {
  fs::path padrao = dir_ / "padrao";
  fs::create_directories(padrao / "linguagens" / "portugues");
  // This directory holds nothing but a .gitkeep: the directory itself must be copied, the
  // placeholder must not.
  fs::create_directories(padrao / "notas");
  test::writeFile(padrao / "notas" / ".gitkeep", "");
  ASSERT_TRUE(gravarLinha("portugues", padrao / "linguagens" / "diretorio_linguagem_atual.bbl"));

  fs::path home = dir_ / "usuario";
  const Result<void> semeada = seedHome(home, padrao);
  ASSERT_TRUE(semeada) << semeada.message();
  EXPECT_EQ("portugues",
            lerLinha(0, home / "dados" / "linguagens" / "diretorio_linguagem_atual.bbl"));
  EXPECT_TRUE(fs::is_directory(home / "dados" / "linguagens" / "portugues"));
  EXPECT_TRUE(fs::is_directory(home / "dados" / "notas"));
  EXPECT_FALSE(fs::exists(home / "dados" / "notas" / ".gitkeep"));

  // A home that has its data is never overwritten.
  ASSERT_TRUE(
      gravarLinha("english", home / "dados" / "linguagens" / "diretorio_linguagem_atual.bbl"));
  // Seeding again reports success even though the file that differs from the defaults is left as
  // it is.
  ASSERT_TRUE(seedHome(home, padrao));
  EXPECT_EQ("english",
            lerLinha(0, home / "dados" / "linguagens" / "diretorio_linguagem_atual.bbl"));

  // Failed seeding must not leave a dados/ behind, since a later start could take it for real
  // data. With an empty default path not even the home directory is made.
  EXPECT_FALSE(seedHome(dir_ / "outro", dir_ / "nao_existe"));
  EXPECT_FALSE(fs::exists(dir_ / "outro" / "dados"));
  EXPECT_FALSE(seedHome(dir_ / "sem_padrao", fs::path()));
  EXPECT_FALSE(fs::exists(dir_ / "sem_padrao"));
}

// The names (relative to dados/) and bytes of every file under `dir`.
std::map<std::string, std::string> filesUnder(const fs::path& dir) {
  // Keyed by relative path and sorted, so two trees in different places can be compared with ==.
  // Empty directories do not appear in it.
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    if (e.is_regular_file()) {
      files[fs::relative(e.path(), dir).string()] = test::fileBytes(e.path());
    }
  }
  return files;
}

TEST_F(Home, TwoProcessesSeedingOneHomeLeaveItComplete) {
  const fs::path padrao = dir_ / "padrao";
  // Makes 72 files of 2000 to 3100 bytes. The letter depends on the directory and the length on
  // the file number, so a file that was cut short or put in the wrong place shows in the
  // comparison.
  for (int d = 0; d < 6; ++d) {
    for (int f = 0; f < 12; ++f) {
      test::writeFile(padrao / ("d" + std::to_string(d)) / ("f" + std::to_string(f) + ".bbl"),
                      std::string(2000 + 100 * f, static_cast<char>('a' + d)));
    }
  }
  const auto shipped = filesUnder(padrao);
  // How far the two processes overlap depends on scheduling, so the race is run ten times, each
  // with a new home.
  for (int round = 0; round < 10; ++round) {
    SCOPED_TRACE(round);
    const fs::path home = dir_ / ("h" + std::to_string(round));
    std::vector<pid_t> children;
    for (int c = 0; c < 2; ++c) {
      pid_t pid = ::fork();
      ASSERT_GE(pid, 0);
      // _exit ends the child at once, without going on with the test or running destructors; its
      // copy of tmp_ would otherwise delete the directory the parent is still using.
      if (pid == 0) ::_exit(seedHome(home, padrao) ? 0 : 1);
      children.push_back(pid);
    }
    for (pid_t pid : children) {
      int status = 0;
      ASSERT_EQ(pid, ::waitpid(pid, &status, 0));
      // Both children must report success, including the one that finds the other has got there
      // first.
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(shipped, filesUnder(home / "dados"));
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(home)) names.push_back(e.path().filename());
    // Only dados/ may remain in the home, so neither process has left working files beside it.
    EXPECT_EQ(std::vector<std::string>{"dados"}, names);
  }
}

TEST_F(Home, AHomeGetsBackTheShippedFilesItLacks) {
  const fs::path padrao = dir_ / "padrao";
  test::writeFile(padrao / "linguagens" / "diretorio_linguagem_atual.bbl", "portugues\r\n");
  test::writeFile(padrao / "fontes.bbl", "Arial\r\n");
  test::writeFile(padrao / "snd" / "bip1.wav", "RIFF");
  const fs::path home = dir_ / "usuario";
  ASSERT_TRUE(seedHome(home, padrao));
  const fs::path dados = home / "dados";
  // From here the home lacks one file and one whole directory, has one shipped file changed by the
  // user, and has one file that the defaults do not know.
  fs::remove(dados / "linguagens" / "diretorio_linguagem_atual.bbl");
  fs::remove_all(dados / "snd");
  test::writeFile(dados / "fontes.bbl", "Courier\r\n");
  test::writeFile(dados / "bbl" / "historico.bbl", "do leitor\r\n");

  ASSERT_TRUE(seedHome(home, padrao));
  // What was missing is back with its shipped bytes; the changed file and the user's own file are
  // untouched.
  EXPECT_EQ((std::map<std::string, std::string>{
                {"bbl/historico.bbl", "do leitor\r\n"},
                {"fontes.bbl", "Courier\r\n"},
                {"linguagens/diretorio_linguagem_atual.bbl", "portugues\r\n"},
                {"snd/bip1.wav", "RIFF"},
            }),
            filesUnder(dados));
}

TEST_F(Home, AHomeGetsTheShippedReadMeBesideItsDadosAndKeepsItsOwn) {
  // The read-me is looked for beside the default dados/, not inside it: share/leiame.txt goes to
  // nova/leiame.txt.
  const fs::path share = dir_ / "share";
  test::writeFile(share / "dados" / "fontes.bbl", "Arial\r\n");
  test::writeFile(share / "leiame.txt", "Leia-me\r\n");
  const fs::path nova = dir_ / "nova";
  ASSERT_TRUE(seedHome(nova, share / "dados"));
  EXPECT_EQ("Leia-me\r\n", test::fileBytes(nova / "leiame.txt"));

  // A seeded home that lost its read-me gets it back; one that has its own keeps it.
  fs::remove(nova / "leiame.txt");
  ASSERT_TRUE(seedHome(nova, share / "dados"));
  EXPECT_EQ("Leia-me\r\n", test::fileBytes(nova / "leiame.txt"));
  test::writeFile(nova / "leiame.txt", "meu\r\n");
  ASSERT_TRUE(seedHome(nova, share / "dados"));
  EXPECT_EQ("meu\r\n", test::fileBytes(nova / "leiame.txt"));

  // Default data without a read-me beside it seeds the home all the same.
  const fs::path semLeiame = dir_ / "outra";
  test::writeFile(semLeiame / "dados" / "fontes.bbl", "Arial\r\n");
  ASSERT_TRUE(seedHome(dir_ / "casa", semLeiame / "dados"));
  EXPECT_FALSE(fs::exists(dir_ / "casa" / "leiame.txt"));
}

TEST_F(Home, DefaultDataIsTheSettingOrTheShareDirectoryBesideTheProgram) {
  setenv("VELARIM_DATA_DIR", (dir_ / "padrao").c_str(), 1);
  // The directory was never created, so the setting is returned without checking that it exists.
  EXPECT_EQ(dir_ / "padrao", defaultDataDir());

  // Nothing else is looked at: no source tree a build came from.
  unsetenv("VELARIM_DATA_DIR");
  const fs::path exe = executableDir();
  // Either directory could supply default data and spoil the checks for none, and the one beside
  // the program would be deleted by the remove_all further down.
  if (fs::exists(exe / "share") || fs::exists(exe.parent_path() / "share")) {
    GTEST_SKIP() << "a share/ already sits beside the test program";
  }
  // An empty path means that no default data was found.
  EXPECT_EQ(fs::path(), defaultDataDir());
  std::string erro;
  // Without default data prepareHome gives no home, names the variable to set in its message, and
  // creates nothing.
  EXPECT_EQ(std::nullopt, prepareHome(dir_ / "nova", &erro));
  EXPECT_NE(std::string::npos, erro.find("VELARIM_DATA_DIR")) << erro;
  EXPECT_FALSE(fs::exists(dir_ / "nova"));

  // A program at the top of a build tree finds the tree's share/velarim/dados.
  fs::create_directories(exe / "share" / "velarim" / "dados");
  const fs::path encontrado = defaultDataDir();
  fs::remove_all(exe / "share");
  EXPECT_EQ(exe / "share" / "velarim" / "dados", encontrado);
}

TEST_F(Home, PrepareHomeSeedsFromTheShippedDataAndBecomesTheProgramDirectory) {
  std::string erro;
  // This test sets no VELARIM_DATA_DIR itself, so the data must be found through the environment
  // it runs in or beside the program.
  auto home = prepareHome(dir_ / "h", &erro);
  ASSERT_TRUE(home) << erro;
  EXPECT_EQ(dir_ / "h", *home);
  // prepareHome also records the home as the directory the rest of the program asks for.
  EXPECT_EQ(dir_ / "h", getDiretorioDoPrograma());
  EXPECT_TRUE(fs::is_directory(dir_ / "h" / "dados" / "bbl"));
}

// The temporary files of a restore killed part-way go from dados/notas, however recent, and
// nothing else does.
TEST_F(Home, NoteTemporaryFilesGoWhateverTheirAge) {
  const fs::path dados = dir_ / "dados";
  for (const char* p :
       {"notas/.12_esq.bbl.tmp-a1B2c3", "notas/sub/.3_dir.bbl.tmp-Zz9999",
        "notas/.4_dir.bbl.tmp-futuro", "notas/12_esq.bbl", "cfg/.x.var.tmp-q1w2e3"}) {
    test::writeFile(dados / p, p);
  }
  // A date one hour ahead gives the file a negative age, which a rule based on age would take as
  // recent and keep.
  fs::last_write_time(dados / "notas/.4_dir.bbl.tmp-futuro",
                      fs::file_time_type::clock::now() + std::chrono::hours(1));

  // The count covers two files directly in notas/ and one in notas/sub, so subdirectories are
  // searched too.
  EXPECT_EQ(3, removeNoteTemporaryFiles(dir_));
  EXPECT_TRUE(fs::exists(dados / "notas/12_esq.bbl"));
  EXPECT_TRUE(fs::is_empty(dados / "notas/sub"));
  // The two entries left are 12_esq.bbl and sub/, which stays although it is now empty.
  EXPECT_EQ(2, std::distance(fs::directory_iterator(dados / "notas"), fs::directory_iterator()));
  // Elsewhere the start keeps the hour-old rule (prepareHome).
  EXPECT_TRUE(fs::exists(dados / "cfg/.x.var.tmp-q1w2e3"));
}

TEST(HomeOption, TakenOutOfTheArguments) {
  std::string erro;
  std::vector<std::string> args = {"info", "--home", "/x/y", "z"};
  // The option and its value are both removed from args, and the other arguments keep their order:
  // info, z.
  EXPECT_EQ(fs::path("/x/y"), takeHomeOption(args, &erro));
  EXPECT_EQ((std::vector<std::string>{"info", "z"}), args);
  args = {"--home=/a", "b"};
  EXPECT_EQ(fs::path("/a"), takeHomeOption(args, &erro));
  EXPECT_EQ((std::vector<std::string>{"b"}), args);
  args = {"b"};
  EXPECT_EQ(std::nullopt, takeHomeOption(args, &erro));
  // No option at all is not an error, and the successful calls above have left the message empty
  // too.
  EXPECT_TRUE(erro.empty());
  args = {"b", "--home"};
  // A missing value also gives nullopt, so only the message tells this case from an absent option.
  EXPECT_EQ(std::nullopt, takeHomeOption(args, &erro));
  EXPECT_FALSE(erro.empty());
}

}  // namespace
}  // namespace velarim
