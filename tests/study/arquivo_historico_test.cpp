#include "study/arquivo_historico.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>

#include "support/files.h"
#include "util/files.h"
#include "util/user_file.h"

namespace velarim {
namespace {

namespace fs = std::filesystem;

class ArquivoHistoricoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = fs::temp_directory_path() /
            ("historico_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(home_);
    fs::create_directories(home_ / "dados" / "cfg");
  }
  void TearDown() override { fs::remove_all(home_); }

  std::string bytes(const fs::path& p) { return readWholeFile(p).value_or("<missing>"); }

  // A history of n entries "d<i>;<i>;0;0;1;" (i from 1).
  void escreverEntradas(int n) {
    std::vector<std::string> linhas{std::string(ArquivoHistorico::kCabecalho)};
    for (int i = 1; i <= n; ++i) linhas.push_back(entrada(i));
    ASSERT_TRUE(gravarLinhas(linhas, ArquivoHistorico(home_).caminho()));
  }
  static std::string entrada(int i) {
    return "d" + std::to_string(i) + ";" + std::to_string(i % 66) + ";0;0;1;";
  }

  fs::path home_;
};

TEST_F(ArquivoHistoricoTest, FirstEntryCreatesTheFileWithItsHeader) {
  ArquivoHistorico arquivo(home_);
  EXPECT_EQ(home_ / "dados" / "ultimos_versiculos_acessados.bbl", arquivo.caminho());
  ASSERT_TRUE(arquivo.registrar("15/12/2025::14:03:27", "0", "2", "4", "1"));
  ASSERT_TRUE(arquivo.registrar("15/12/2025::14:03:28", "39", "0", "0", "-2"));
  EXPECT_EQ(
      "date_time;idlivro;idcapitulo.idversiculo;ferramenta utilizada;\r\n"
      "15/12/2025::14:03:27;0;2;4;1;\r\n"
      "15/12/2025::14:03:28;39;0;0;-2;\r\n",
      bytes(arquivo.caminho()));
}

// Every write trims the file to the limit: the newest entries stay, however far past the limit
// the file was.
TEST_F(ArquivoHistoricoTest, EveryWriteTrimsToTheLimit) {
  static const struct {
    const char* limite;  // nullptr: no limit file
    int entradas;        // entries in the file before the call
    int esperadas;       // entries after the call
    int primeira;        // number of the oldest entry left
    int removidas;
  } kCasos[] = {
      {"5", 5, 5, 2, 1},     // five kept
      {"5", 4, 5, 1, 0},     // grows up to the limit
      {"5", 40, 5, 37, 36},  // a file far past the limit is cut to it at once
      {" 7 ", 7, 7, 2, 1},   // blanks around the number
      {nullptr, 199, 200, 1, 0}, {nullptr, 200, 200, 2, 1},
      {"abc", 200, 200, 2, 1},  // not a number: 200
      {"", 200, 200, 2, 1},
  };
  for (const auto& caso : kCasos) {
    SCOPED_TRACE(std::string("limite=") + (caso.limite ? caso.limite : "(none)") +
                 " entradas=" + std::to_string(caso.entradas));
    ArquivoHistorico arquivo(home_);
    fs::remove(arquivo.caminhoDoLimite());
    if (caso.limite) {
      ASSERT_TRUE(gravarLinha(caso.limite, arquivo.caminhoDoLimite()));
    }
    escreverEntradas(caso.entradas);
    const ArquivoHistorico::Registro registro = arquivo.registrar("novo", "1", "2", "3", "8");
    ASSERT_TRUE(registro.gravado);
    EXPECT_EQ(caso.removidas, registro.removidas);
    const auto linhas = splitLines(bytes(arquivo.caminho()));
    ASSERT_EQ(static_cast<size_t>(caso.esperadas + 1), linhas.size());
    EXPECT_EQ(ArquivoHistorico::kCabecalho, linhas[0]);
    EXPECT_EQ(entrada(caso.primeira), linhas[1]);
    EXPECT_EQ("novo;1;2;3;8;", linhas.back());
  }
}

TEST_F(ArquivoHistoricoTest, TheLimitIsAtMostAHundredThousand) {
  ArquivoHistorico arquivo(home_);
  ASSERT_TRUE(gravarLinha("100000", arquivo.caminhoDoLimite()));
  EXPECT_EQ(100000, arquivo.limite());
  ASSERT_TRUE(gravarLinha("2000000", arquivo.caminhoDoLimite()));
  EXPECT_EQ(100000, arquivo.limite());
}

TEST_F(ArquivoHistoricoTest, LimitFileTextAndDefault) {
  ArquivoHistorico arquivo(home_);
  EXPECT_EQ("", arquivo.textoDoLimite());
  EXPECT_EQ(200, arquivo.limite());
  ASSERT_TRUE(arquivo.gravarLimite(12));
  EXPECT_EQ("12\r\n", bytes(arquivo.caminhoDoLimite()));
  EXPECT_EQ("12", arquivo.textoDoLimite());
  EXPECT_EQ(12, arquivo.limite());
}

TEST_F(ArquivoHistoricoTest, ClearingLeavesTheHeaderAlone) {
  escreverEntradas(3);
  ArquivoHistorico arquivo(home_);
  ASSERT_TRUE(arquivo.limpar());
  EXPECT_EQ("date_time;idlivro;idcapitulo.idversiculo;ferramenta utilizada;\r\n",
            bytes(arquivo.caminho()));
}

TEST_F(ArquivoHistoricoTest, MissingFileReadsAsTheHeaderAlone) {
  EXPECT_EQ(std::vector<std::string>{std::string(ArquivoHistorico::kCabecalho)},
            ArquivoHistorico(home_).linhas());
}

TEST_F(ArquivoHistoricoTest, KeepingTheNewestEntries) {
  static const struct {
    int entradas, manter, esperadas, primeira;
  } kCasos[] = {
      {25, 10, 10, 16},  // the ten newest
      {10, 10, 10, 1},   // the cut starts at the header, which is not doubled
      {3, 10, 3, 1},
      {0, 5, 0, 0},
  };
  for (const auto& caso : kCasos) {
    SCOPED_TRACE(std::to_string(caso.entradas) + " keep " + std::to_string(caso.manter));
    escreverEntradas(caso.entradas);
    ArquivoHistorico arquivo(home_);
    ASSERT_TRUE(arquivo.manterUltimas(caso.manter));
    const auto linhas = arquivo.linhas();
    ASSERT_EQ(static_cast<size_t>(caso.esperadas + 1), linhas.size());
    EXPECT_EQ(ArquivoHistorico::kCabecalho, linhas[0]);
    if (caso.esperadas > 0) {
      EXPECT_EQ(entrada(caso.primeira), linhas[1]);
      EXPECT_EQ(entrada(caso.entradas), linhas.back());
    }
  }
}

// Runs `verificar` in a child process as the unprivileged user 65534 (root reads every file).
// The exit status is the number of failed checks; -1 when the child could not drop to it.
int comoUsuarioSemPrivilegios(const std::function<int()>& verificar) {
  pid_t pid = ::fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(255);
    ::_exit(verificar());
  }
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status) == 255 ? -1 : WEXITSTATUS(status);
}

// A history that exists but cannot be read is kept byte for byte: the entries of this run live
// in memory, and the failed read is reported once.
TEST_F(ArquivoHistoricoTest, AnUnreadableHistoryIsNeverWrittenOver) {
  escreverEntradas(150);
  const std::string antes = bytes(ArquivoHistorico(home_).caminho());
  const fs::path dados = home_ / "dados";
  ASSERT_EQ(0, ::chmod(home_.c_str(), 0777));
  ASSERT_EQ(0, ::chmod(dados.c_str(), 0777));  // the writer could replace the file
  ASSERT_EQ(0, ::chmod(ArquivoHistorico(home_).caminho().c_str(), 0));
  const int falhas = comoUsuarioSemPrivilegios([&] {
    int relatos = 0;
    setFileProblemSink([&](const FileProblem& p) { relatos += p.cause == FileCause::kPermission; });
    ArquivoHistorico arquivo(home_);
    int falhou = 0;
    for (int i = 0; i < 3; ++i) {
      falhou += arquivo.registrar("d", std::to_string(i + 1), "0", "0", "1").gravado;
    }
    falhou += !arquivo.somenteNaMemoria();
    falhou += arquivo.linhas().size() != 4;  // the header and this run's three entries
    falhou += arquivo.limpar();              // clears the memory, never the file
    falhou += relatos != 1;
    return falhou;
  });
  if (falhas < 0) GTEST_SKIP() << "cannot run as an unprivileged user";
  EXPECT_EQ(0, falhas);
  ASSERT_EQ(0, ::chmod(ArquivoHistorico(home_).caminho().c_str(), 0600));
  EXPECT_EQ(antes, bytes(ArquivoHistorico(home_).caminho()));
  EXPECT_EQ(2, std::distance(fs::directory_iterator(dados), fs::directory_iterator()));
}

// On a full disk every page is kept in memory and the failure is reported once; the next write
// that succeeds saves all of them.
TEST_F(ArquivoHistoricoTest, AFullDiskIsReportedOnceAndTheEntriesSavedLater) {
  escreverEntradas(50);
  const std::string antes = bytes(ArquivoHistorico(home_).caminho());
  std::vector<FileProblem> problemas;
  setFileProblemSink([&](const FileProblem& p) { problemas.push_back(p); });
  ArquivoHistorico arquivo(home_);
  bool primeira = true, segunda = true;
  {
    test::FileSizeLimit limite(antes.size());  // the file cannot grow
    primeira = arquivo.registrar("cheio1", "1", "1", "1", "1").gravado;
    segunda = arquivo.registrar("cheio2", "2", "2", "2", "1").gravado;
  }
  EXPECT_FALSE(primeira);
  EXPECT_FALSE(segunda);
  EXPECT_EQ(antes, bytes(arquivo.caminho()));
  ASSERT_EQ(1u, problemas.size());
  EXPECT_TRUE(problemas[0].writing);
  EXPECT_EQ(FileCause::kDiskFull, problemas[0].cause);
  EXPECT_EQ(arquivo.caminho(), problemas[0].path);

  ASSERT_TRUE(arquivo.registrar("depois", "3", "3", "3", "1"));
  EXPECT_EQ(antes + "cheio1;1;1;1;1;\r\ncheio2;2;2;2;1;\r\ndepois;3;3;3;1;\r\n",
            bytes(arquivo.caminho()));
  setFileProblemSink({});
}

// Two programs recording pages at the same time lose none of each other's entries.
TEST_F(ArquivoHistoricoTest, TwoWritersUnderTheLockLoseNothing) {
  constexpr int kPorProcesso = 60;
  ASSERT_TRUE(gravarLinha("1000", ArquivoHistorico(home_).caminhoDoLimite()));
  // Each writer its own books, so that no entry repeats the newest one.
  auto livro = [](const char* quem, int i) {
    return std::to_string((*quem == 'a' ? 0 : 33) + i % 33);
  };
  auto escrever = [&](const char* quem) {
    ArquivoHistorico arquivo(home_);
    int falhas = 0;
    for (int i = 0; i < kPorProcesso; ++i) {
      falhas += !arquivo.registrar(quem, livro(quem, i), "0", "0", "1").gravado;
    }
    return falhas;
  };
  pid_t filho = ::fork();
  ASSERT_GE(filho, 0);
  if (filho == 0) ::_exit(escrever("b"));
  const int falhasAqui = escrever("a");
  int status = 0;
  ASSERT_EQ(filho, ::waitpid(filho, &status, 0));
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(0, WEXITSTATUS(status));
  EXPECT_EQ(0, falhasAqui);
  const auto linhas = splitLines(bytes(ArquivoHistorico(home_).caminho()));
  ASSERT_EQ(static_cast<size_t>(2 * kPorProcesso + 1), linhas.size());
  for (const char* quem : {"a", "b"}) {
    int proximo = 0;
    for (const std::string& linha : linhas) {
      if (linha.rfind(std::string(quem) + ";", 0) != 0) continue;
      EXPECT_EQ(std::string(quem) + ";" + livro(quem, proximo) + ";0;0;1;", linha);
      ++proximo;
    }
    EXPECT_EQ(kPorProcesso, proximo) << quem;
  }
}

TEST(ArquivoHistoricoLinha, EntriesAndMalformedLines) {
  const auto boa = ArquivoHistorico::interpretarLinha("15/12/2025::14:03:27;18;22;0;8;");
  ASSERT_TRUE(boa);
  EXPECT_EQ("15/12/2025::14:03:27", boa->dataHora);
  EXPECT_EQ(18, boa->livro);
  EXPECT_EQ(22, boa->capitulo);
  EXPECT_EQ(0, boa->versiculo);
  EXPECT_EQ("8", boa->ferramenta);
  EXPECT_EQ("-2", ArquivoHistorico::interpretarLinha("x;0;0;0;-2;")->ferramenta);

  for (const char* ruim : {"", "date_time;idlivro;idcapitulo.idversiculo;ferramenta utilizada;",
                           "x;1;2;3", "x;1;2;3;4", "x;a;2;3;4;", "x;1;;3;4;", "x;66;0;0;1;",
                           "x;-1;0;0;1;", "x;1;2;99999999999;1;", "x; 1;2;3;1;"}) {
    SCOPED_TRACE(ruim);
    EXPECT_FALSE(ArquivoHistorico::interpretarLinha(ruim));
  }
}

}  // namespace
}  // namespace velarim
