// The annotation store: which names of dados/notas/ are annotations, the settings file
// cfgnotas.bbl byte for byte, and writes that fail or delete only what they name.
#include "reading/anotacoes.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>

#include "support/files.h"
#include "support/temp_dir.h"

namespace velarim {
namespace {

namespace fs = std::filesystem;
using test::fileBytes;
using test::writeFile;

class AnotacoesTest : public ::testing::Test {
 protected:
  test::TempDir dir_;
  Anotacoes anotacoes_{dir_.path()};
  fs::path dados() const { return dir_.path() / "dados"; }
  fs::path cfg() const { return dados() / "cfgnotas.bbl"; }
};

TEST(AnotacoesNomes, WhichNamesAreAnnotations) {
  const struct {
    const char* nome;
    std::optional<int> pagina;
    bool direita;
  } kCasos[] = {
      {"57_esq.bbl", 57, false},
      {"57_dir.bbl", 57, true},
      {"0_esq.bbl", 0, false},
      {"1413_dir.bbl", 1413, true},
      {"12_x.bbl", 12, false},  // anything but "d" after the "_" is a left-hand page
      {"12_", 12, false},
      {"1414_esq.bbl", std::nullopt, false},  // past the last page
      {"-1_esq.bbl", std::nullopt, false},
      {"57esq.bbl", std::nullopt, false},  // no "_"
      {"_esq.bbl", std::nullopt, false},   // no page number
      {"abc_dir.bbl", std::nullopt, false},
      {"5 7_dir.bbl", std::nullopt, false},
      {"99999999999_dir.bbl", std::nullopt, false},
  };
  for (const auto& c : kCasos) {
    SCOPED_TRACE(c.nome);
    const std::optional<NotaListada> nota = Anotacoes::interpretarNome(c.nome);
    ASSERT_EQ(nota.has_value(), c.pagina.has_value());
    if (!nota) continue;
    EXPECT_EQ(nota->pagina, *c.pagina);
    EXPECT_EQ(nota->direita, c.direita);
    EXPECT_EQ(nota->arquivo, c.nome);
  }
}

TEST(AnotacoesNomes, TheFileNameIsTheTextAfterTheLastSpace) {
  EXPECT_EQ(Anotacoes::arquivoDaLinha("G\xEAnesis P\xE1gina N\xBA 58 (esquerda)      57_esq.bbl"),
            "57_esq.bbl");
  EXPECT_EQ(Anotacoes::arquivoDaLinha("57_esq.bbl"), "57_esq.bbl");
}

TEST_F(AnotacoesTest, FileNamesAndTheListing) {
  EXPECT_EQ(anotacoes_.arquivoDeAnotacao(57, "esq"), dados() / "notas" / "57_esq.bbl");
  EXPECT_EQ(anotacoes_.arquivoDeAnotacao(57, "dir"), dados() / "notas" / "57_dir.bbl");
  EXPECT_TRUE(anotacoes_.listar().empty());  // no dados/notas at all

  for (const char* nome : {"57_esq.bbl", "3_dir.bbl", "notas.txt", "2000_esq.bbl", "x_dir.bbl",
                           ".57_esq.bbl.tmp-ab12cd"}) {
    writeFile(dados() / "notas" / nome, "texto");
  }
  fs::create_directories(dados() / "notas" / "9_esq.bbl");  // a directory is no annotation
  const std::vector<NotaListada> notas = anotacoes_.listar();
  ASSERT_EQ(notas.size(), 2u);
  EXPECT_EQ(notas[0].arquivo, "3_dir.bbl");
  EXPECT_EQ(notas[1].arquivo, "57_esq.bbl");
  EXPECT_TRUE(anotacoes_.existe(57, "esq"));
  EXPECT_FALSE(anotacoes_.existe(57, "dir"));
}

TEST_F(AnotacoesTest, WritingCreatesTheDirectoryAndDeletingRemovesOnlyThatFile) {
  const fs::path esq = anotacoes_.arquivoDeAnotacao(57, "esq");
  const fs::path dir = anotacoes_.arquivoDeAnotacao(57, "dir");
  ASSERT_TRUE(anotacoes_.gravar(esq, "{\\rtf1 a}"));
  ASSERT_TRUE(anotacoes_.gravar(dir, "b"));
  EXPECT_EQ(fileBytes(esq), "{\\rtf1 a}");
  EXPECT_EQ(anotacoes_.ler(esq).bytes, "{\\rtf1 a}");
  EXPECT_TRUE(anotacoes_.ler(anotacoes_.arquivoDeAnotacao(1, "esq")).missing());

  EXPECT_TRUE(anotacoes_.excluir(esq));
  EXPECT_FALSE(fs::exists(esq));
  EXPECT_EQ(fileBytes(dir), "b");
  EXPECT_TRUE(anotacoes_.excluir(esq));  // already gone
}

TEST_F(AnotacoesTest, AFailedWriteKeepsThePreviousFileWhole) {
  const fs::path esq = anotacoes_.arquivoDeAnotacao(57, "esq");
  ASSERT_TRUE(anotacoes_.gravar(esq, "antes"));
  // Files may not grow past 64 bytes: the new annotation cannot be written.
  bool gravou = true;
  int erro = 0;
  {
    test::FileSizeLimit limite(64);
    gravou = anotacoes_.gravar(esq, std::string(1000, 'x'), &erro);
  }
  EXPECT_FALSE(gravou);
  EXPECT_EQ(erro, EFBIG);
  EXPECT_EQ(fileBytes(esq), "antes");
  for (const auto& e : fs::directory_iterator(esq.parent_path())) {
    EXPECT_EQ(e.path().filename(), "57_esq.bbl");  // no temporary file left behind
  }
}

TEST_F(AnotacoesTest, AnAnnotationOverFiveMegabytesIsNotRead) {
  const fs::path esq = anotacoes_.arquivoDeAnotacao(57, "esq");
  static const struct {
    size_t bytes;
    FileCause causa;
  } kCasos[] = {
      {size_t{5} << 20, FileCause::kNone},
      {(size_t{5} << 20) + 1, FileCause::kTooLarge},
  };
  for (const auto& c : kCasos) {
    SCOPED_TRACE(c.bytes);
    writeFile(esq, std::string(c.bytes, 'a'));
    const FileRead lido = anotacoes_.ler(esq);
    EXPECT_EQ(lido.cause, c.causa);
    EXPECT_EQ(lido.bytes.size(), lido.ok() ? c.bytes : 0u);
    EXPECT_EQ(Anotacoes::tamanho(esq), c.bytes);
  }
}

TEST_F(AnotacoesTest, TheBackgroundColourFile) {
  fs::create_directories(dados());
  // Absent: the default, and the file is created empty.
  EXPECT_EQ(anotacoes_.lerCorDeFundo(), 0x00B5F7F9u);
  ASSERT_TRUE(fs::exists(cfg()));
  EXPECT_EQ(fileBytes(cfg()), "");

  // Fewer than 8 bytes: the default.
  writeFile(cfg(), std::string("\0\0\0\0\x11\x22\x33", 7));
  EXPECT_EQ(anotacoes_.lerCorDeFundo(), 0x00B5F7F9u);

  // 8 bytes: a little-endian colour in bytes 4..7.
  writeFile(cfg(), std::string("\x01\x02\x03\x04\x11\x22\x33\x00", 8));
  EXPECT_EQ(anotacoes_.lerCorDeFundo(), 0x00332211u);

  // Writing: bytes 0..3 zero, the colour after them, any bytes past the 8th kept.
  writeFile(cfg(), std::string("\x01\x02\x03\x04\x11\x22\x33\x00XY", 10));
  ASSERT_TRUE(anotacoes_.gravarCorDeFundo(0x00C0FFEE));
  EXPECT_EQ(fileBytes(cfg()), std::string("\0\0\0\0\xEE\xFF\xC0\x00XY", 10));
  writeFile(cfg(), "");
  ASSERT_TRUE(anotacoes_.gravarCorDeFundo(0x00010203));
  EXPECT_EQ(fileBytes(cfg()), std::string("\0\0\0\0\x03\x02\x01\x00", 8));
  EXPECT_EQ(anotacoes_.lerCorDeFundo(), 0x00010203u);
}

TEST_F(AnotacoesTest, TheColourIsNeverWrittenIntoAFileThatIsNotThere) {
  fs::create_directories(dados());
  EXPECT_FALSE(anotacoes_.gravarCorDeFundo(0x00FF0000));
  EXPECT_FALSE(fs::exists(cfg()));
  // A directory in its place is neither read nor replaced.
  fs::create_directories(cfg());
  EXPECT_EQ(anotacoes_.lerCorDeFundo(), 0x00B5F7F9u);
  EXPECT_FALSE(anotacoes_.gravarCorDeFundo(0x00FF0000));
  EXPECT_TRUE(fs::is_directory(cfg()));
}

}  // namespace
}  // namespace velarim
