/*
 * Pins how the music settings survive a trip between file and memory, byte for byte. A test builds
 * a ConfiguracaoDaMusica on a path in its own temporary directory, calls carregar() first, then
 * reads the getters or changes values and calls salvar(). Values are found by line position: last
 * file, repeat, play at start-up. Loading has to come before saving, because its result decides
 * whether the file may be written at all.
 */
#include "windows/configuracao_da_musica.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "support/files.h"
#include "support/temp_dir.h"

namespace velarim {
namespace {

namespace fs = std::filesystem;
using test::fileBytes;
using test::writeFile;

// An option is on only when its whole line matches, case and spaces included: "repetir=sim " with
// a trailing space reads as off, as does a missing line. Both CRLF and LF end a line.
TEST(ConfiguracaoDaMusica, ReadsTheOptionsOnlyFromTheirExactTexts) {
  static const struct {
    const char* conteudo;
    const char* ultimo;
    bool repetir, tocar;
  } kCasos[] = {
      {"/m/a.mid\r\nrepetir=sim\r\ntocar na inicializacao=sim\r\n", "/m/a.mid", true, true},
      {"/m/a.mid\nrepetir=sim\ntocar na inicializacao=n\xE3o\n", "/m/a.mid", true, false},
      {"\r\nrepetir=n\xE3o\r\ntocar na inicializacao=sim\r\n", "", false, true},
      {"x\r\nrepetir=sim \r\n tocar na inicializacao=sim\r\n", "x", false, false},
      {"x\r\nREPETIR=SIM\r\n", "x", false, false},
      {"", "", false, false},
  };
  test::TempDir dir;
  for (const auto& caso : kCasos) {
    SCOPED_TRACE(caso.conteudo);
    writeFile(dir.path() / "cfgmusica.bbl", caso.conteudo);
    ConfiguracaoDaMusica c(dir.path() / "cfgmusica.bbl");
    ASSERT_TRUE(c.carregar());
    EXPECT_EQ(caso.ultimo, c.ultimoArquivo());
    EXPECT_EQ(caso.repetir, c.repetir());
    EXPECT_EQ(caso.tocar, c.tocarNaInicializacao());
  }
}

TEST(ConfiguracaoDaMusica, AMissingOrShortFileIsWrittenWholeOnTheFirstChange) {
  test::TempDir dir;
  const fs::path arquivo = dir.path() / "cfgmusica.bbl";
  ConfiguracaoDaMusica c(arquivo);
  ASSERT_TRUE(c.carregar());
  EXPECT_FALSE(c.repetir());
  c.definirRepetir(true);
  ASSERT_TRUE(c.salvar());
  // Only the option that was set gets a text; the untouched lines stay blank instead of gaining a
  // default.
  EXPECT_EQ("\r\nrepetir=sim\r\n\r\n", fileBytes(arquivo));

  writeFile(arquivo, "/m/\xE9.wav\n");
  // Loading again replaces what memory held, so the earlier repetir=sim must not reappear in the
  // output below.
  ASSERT_TRUE(c.carregar());
  c.definirTocarNaInicializacao(false);
  ASSERT_TRUE(c.salvar());
  // The lone \xE9 byte passes through unconverted, while the LF ending becomes CRLF.
  EXPECT_EQ("/m/\xE9.wav\r\n\r\ntocar na inicializacao=n\xE3o\r\n", fileBytes(arquivo));
}

TEST(ConfiguracaoDaMusica, RewritesTheThreeLinesAndKeepsTheRest) {
  test::TempDir dir;
  const fs::path arquivo = dir.path() / "cfgmusica.bbl";
  writeFile(arquivo, "a\r\nrepetir=sim\r\ntocar na inicializacao=sim\r\nextra\r\n");
  ConfiguracaoDaMusica c(arquivo);
  ASSERT_TRUE(c.carregar());
  c.definirUltimoArquivo("/outra/pasta/hino.mp3");
  c.definirRepetir(false);
  c.definirTocarNaInicializacao(true);
  ASSERT_TRUE(c.salvar());
  EXPECT_EQ("/outra/pasta/hino.mp3\r\nrepetir=n\xE3o\r\ntocar na inicializacao=sim\r\nextra\r\n",
            fileBytes(arquivo));
}

TEST(ConfiguracaoDaMusica, AFileThatCannotBeReadIsNeverWrittenOver) {
  test::TempDir dir;
  const fs::path arquivo = dir.path() / "cfgmusica.bbl";
  fs::create_directory(arquivo);  // a directory in the file's place
  ConfiguracaoDaMusica c(arquivo);
  EXPECT_FALSE(c.carregar());
  c.definirRepetir(true);
  EXPECT_TRUE(c.repetir());  // kept in memory
  // The failed load has to block the save, or settings never read would be lost.
  EXPECT_FALSE(c.salvar());
  EXPECT_TRUE(fs::is_directory(arquivo));
}

}  // namespace
}  // namespace velarim
