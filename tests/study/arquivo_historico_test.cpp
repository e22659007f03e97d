#include "study/arquivo_historico.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "util/files.h"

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
  ASSERT_TRUE(arquivo.registrar("15/12/2025::14:03:27", "0", "2", "4", "1", 0));
  ASSERT_TRUE(arquivo.registrar("15/12/2025::14:03:28", "39", "0", "0", "-2", 1));
  EXPECT_EQ(
      "date_time;idlivro;idcapitulo.idversiculo;ferramenta utilizada;\r\n"
      "15/12/2025::14:03:27;0;2;4;1;\r\n"
      "15/12/2025::14:03:28;39;0;0;-2;\r\n",
      bytes(arquivo.caminho()));
}

// The oldest entry goes when the entries the window last showed reach the limit; one per call.
TEST_F(ArquivoHistoricoTest, LimitRemovesAtMostTheOldestEntry) {
  static const struct {
    const char* limite;  // nullptr: no limit file
    int entradas;        // entries in the file before the call
    int conhecidas;      // entries the window showed at its last refresh
    int esperadas;       // entries after the call
    int primeira;        // number of the oldest entry left
  } kCasos[] = {
      {"5", 5, 5, 5, 2},    // five kept
      {"5", 4, 4, 5, 1},    // grows up to the limit
      {"5", 8, 5, 8, 2},    // a file past the limit loses one line per call
      {"5", 8, 3, 9, 1},    // entries the window has not seen yet do not count
      {" 7 ", 7, 7, 7, 2},  // blanks around the number
      {nullptr, 199, 199, 200, 1}, {nullptr, 200, 200, 200, 2},
      {"abc", 200, 200, 200, 2},  // not a number: 200
      {"", 200, 200, 200, 2},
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
    ASSERT_TRUE(arquivo.registrar("novo", "1", "2", "3", "8", caso.conhecidas));
    const auto linhas = arquivo.linhas();
    ASSERT_EQ(static_cast<size_t>(caso.esperadas + 1), linhas.size());
    EXPECT_EQ(ArquivoHistorico::kCabecalho, linhas[0]);
    EXPECT_EQ(entrada(caso.primeira), linhas[1]);
    EXPECT_EQ("novo;1;2;3;8;", linhas.back());
  }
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
