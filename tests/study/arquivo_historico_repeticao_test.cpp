#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "study/arquivo_historico.h"
#include "util/files.h"

namespace velarim {
namespace {

namespace fs = std::filesystem;

// The newest entry is not written again (a turn past the last page reports the same page);
// an entry that differs from the newest in its verse or its move code is.
TEST(ArquivoHistoricoRepeticaoTest, NewestEntryIsNotRepeated) {
  const fs::path home =
      fs::temp_directory_path() /
      ("historico_repeticao_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  fs::remove_all(home);
  fs::create_directories(home / "dados" / "cfg");
  ArquivoHistorico arquivo(home);
  ASSERT_TRUE(arquivo.registrar("d1", "65", "21", "13", "1"));
  ASSERT_TRUE(arquivo.registrar("d2", "65", "21", "13", "1"));  // the same page again
  ASSERT_TRUE(arquivo.registrar("d3", "65", "21", "13", "8"));  // reached another way
  ASSERT_TRUE(arquivo.registrar("d4", "65", "21", "14", "8"));
  ASSERT_TRUE(arquivo.registrar("d5", "65", "21", "13", "1"));  // not the newest: kept
  EXPECT_EQ(
      "date_time;idlivro;idcapitulo.idversiculo;ferramenta utilizada;\r\n"
      "d1;65;21;13;1;\r\n"
      "d3;65;21;13;8;\r\n"
      "d4;65;21;14;8;\r\n"
      "d5;65;21;13;1;\r\n",
      readWholeFile(arquivo.caminho()).value_or("<missing>"));
  fs::remove_all(home);
}

}  // namespace
}  // namespace velarim
