#include "app/arquivos_da_aparencia.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "util/color_text.h"
#include "util/files.h"
#include "util/user_file.h"

namespace velarim {
namespace {

namespace fs = std::filesystem;

class ArquivosDaAparenciaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = fs::temp_directory_path() /
            (std::string("aparencia_") +
             ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
             std::to_string(::getpid()));
    fs::remove_all(home_);
    fs::create_directories(home_ / "dados" / "cfg");
    fs::create_directories(home_ / "dados" / "capas");
    fs::create_directories(home_ / "dados" / "wallpaper");
    escrever(home_ / "dados" / "capas" / "original.jpg", "jpg");
    escrever(home_ / "dados" / "wallpaper" / "qorvi1.jpg", "jpg");
  }
  void TearDown() override { fs::remove_all(home_); }

  static void escrever(const fs::path& p, const std::string& bytes) {
    ASSERT_TRUE(writeFileAtomically(p, bytes));
  }
  static std::string bytes(const fs::path& p) { return readWholeFile(p).value_or("<missing>"); }
  std::string raiz() const { return home_.string(); }

  fs::path home_;
};

// A colour file without a colour stands for the design colour: the window's colour is written
// to it only when it is another one, so a start on a read-only or full home writes nothing.
TEST_F(ArquivosDaAparenciaTest, ColourFileWrittenOnlyWhenTheColourChanged) {
  ArquivosDaAparencia a(home_);
  EXPECT_EQ(home_ / "dados" / "fundo.bbl", a.arquivoDeCor());

  EXPECT_EQ(kClTeal, a.lerCor(kClTeal, kClTeal));
  EXPECT_EQ("<missing>", bytes(a.arquivoDeCor()));
  // Another colour than the design one is kept, by name when it has one.
  EXPECT_EQ(kClNavy, a.lerCor(kClNavy, kClTeal));
  EXPECT_EQ("clNavy\r\n", bytes(a.arquivoDeCor()));

  static const struct {
    const char* conteudo;
    uint32_t atual;
    uint32_t lida;
    const char* depois;
  } kCasos[] = {
      {"clNavy\r\n", kClTeal, kClNavy, "clNavy\r\n"},
      {"$00C0DCC0\r\n", kClTeal, 0xC0DCC0, "$00C0DCC0\r\n"},
      {"255\r\n", kClTeal, 255, "255\r\n"},        // a decimal number is read, not rewritten
      {"azul\r\n", kClTeal, kClTeal, "azul\r\n"},  // not a colour: the design colour, unwritten
      {"", kClTeal, kClTeal, ""},
      {"azul\r\n", kClRed, kClRed, "clRed\r\n"},  // the window's own colour is kept
  };
  for (const auto& caso : kCasos) {
    SCOPED_TRACE(caso.conteudo);
    escrever(a.arquivoDeCor(), caso.conteudo);
    EXPECT_EQ(caso.lida, a.lerCor(caso.atual, kClTeal));
    EXPECT_EQ(caso.depois, bytes(a.arquivoDeCor()));
  }
  a.gravarCor(0x12345678);
  EXPECT_EQ("$12345678\r\n", bytes(a.arquivoDeCor()));
}

// A picture file that names no picture stands for the default wallpaper; reading it writes
// nothing.
TEST_F(ArquivosDaAparenciaTest, BackgroundPictureFallsBackToTheWallpaper) {
  ArquivosDaAparencia a(home_);
  const std::string padrao = (home_ / "dados" / "wallpaper" / "qorvi1.jpg").string();

  EXPECT_EQ(fs::path(padrao), a.lerImagem());
  EXPECT_EQ("<missing>", bytes(a.arquivoDaImagem()));
  for (const std::string& conteudo : {std::string("\r\n"), raiz() + "/apagada.jpg\r\n"}) {
    SCOPED_TRACE(conteudo);
    escrever(a.arquivoDaImagem(), conteudo);
    EXPECT_EQ(fs::path(padrao), a.lerImagem());
    EXPECT_EQ(conteudo, bytes(a.arquivoDaImagem()));
  }

  // An existing picture is kept as it is.
  const fs::path minha = home_ / "minha.jpg";
  escrever(minha, "x");
  a.gravarImagem(minha);
  EXPECT_EQ(minha, a.lerImagem());
  EXPECT_EQ(minha.string() + "\r\n", bytes(a.arquivoDaImagem()));

  // Clearing writes an empty line.
  a.gravarImagem(fs::path());
  EXPECT_EQ("\r\n", bytes(a.arquivoDaImagem()));
  EXPECT_EQ(fs::path(), a.imagemGravada());
}

TEST_F(ArquivosDaAparenciaTest, LayoutNumberAndItsErrors) {
  ArquivosDaAparencia a(home_);
  static const struct {
    const char* conteudo;  // nullptr: no file
    int layout;            // -1: an error
    const char* mensagem;
  } kCasos[] = {
      {"2\r\n", 2, nullptr},
      {"4", 4, nullptr},
      {"0\r\n", 0, nullptr},
      {"6\r\n", 6, nullptr},
      {nullptr, -1, "'' is not a valid integer value"},
      {"\r\n", -1, "'' is not a valid integer value"},
      {"tres\r\n", -1, "'tres' is not a valid integer value"},
      {"7\r\n", -1, "List index out of bounds (7)"},
      {"-1\r\n", -1, "List index out of bounds (-1)"},
  };
  for (const auto& caso : kCasos) {
    SCOPED_TRACE(caso.conteudo ? caso.conteudo : "(no file)");
    fs::remove(a.arquivoDoLayout());
    if (caso.conteudo) escrever(a.arquivoDoLayout(), caso.conteudo);
    if (caso.layout >= 0) {
      EXPECT_EQ(caso.layout, a.lerLayout());
    } else {
      try {
        a.lerLayout();
        ADD_FAILURE() << "no error";
      } catch (const std::runtime_error& e) {
        EXPECT_EQ(caso.mensagem, std::string(e.what()));
      }
    }
  }
  a.gravarLayout(3);
  EXPECT_EQ("3\r\n", bytes(a.arquivoDoLayout()));
}

// A settings file that exists but cannot be read (here a FIFO and a directory in its place) is
// never replaced by the default, and the failed read is reported; a failed write is reported
// (no exception) and leaves the old file.
TEST_F(ArquivosDaAparenciaTest, UnreadableFilesAreKeptAndFailedWritesReported) {
  std::vector<FileProblem> problemas;
  setFileProblemSink([&](const FileProblem& p) { problemas.push_back(p); });
  ArquivosDaAparencia a(home_);
  ASSERT_EQ(0, ::mkfifo(a.arquivoDeCor().c_str(), 0644));
  EXPECT_EQ(kClTeal, a.lerCor(kClTeal, kClTeal));
  EXPECT_TRUE(fs::is_fifo(a.arquivoDeCor()));
  fs::create_directory(a.arquivoDaImagem());
  EXPECT_EQ(a.imagemPadrao(), a.lerImagem());
  EXPECT_TRUE(fs::is_directory(a.arquivoDaImagem()));
  ASSERT_EQ(2u, problemas.size());
  EXPECT_EQ(a.arquivoDeCor(), problemas[0].path);
  EXPECT_FALSE(problemas[0].writing);
  EXPECT_EQ(FileCause::kNotRegular, problemas[0].cause);
  EXPECT_EQ(a.arquivoDaImagem(), problemas[1].path);

  // A write into a folder that is gone.
  fs::remove_all(home_ / "dados" / "capas");
  EXPECT_FALSE(a.gravarCapa(home_ / "x.jpg"));
  ASSERT_EQ(3u, problemas.size());
  EXPECT_TRUE(problemas[2].writing);
  EXPECT_EQ(a.arquivoDaCapa(), problemas[2].path);
  setFileProblemSink({});
}

TEST_F(ArquivosDaAparenciaTest, CoverPathAndItsFallbacks) {
  ArquivosDaAparencia a(home_);
  const fs::path original = home_ / "dados" / "capas" / "original.jpg";

  // No capa_atual.bbl: an error.
  EXPECT_THROW(a.lerCapa(), std::runtime_error);

  // Empty, or naming a file that is gone: the original cover; the file is left as it was.
  escrever(a.arquivoDaCapa(), "");
  EXPECT_EQ(original, a.lerCapa());
  escrever(a.arquivoDaCapa(), raiz() + "/sumiu.jpg\r\n");
  EXPECT_EQ(original, a.lerCapa());
  EXPECT_EQ(raiz() + "/sumiu.jpg\r\n", bytes(a.arquivoDaCapa()));

  const fs::path minha = home_ / "capa.jpg";
  escrever(minha, "x");
  a.gravarCapa(minha);
  EXPECT_EQ(minha.string() + "\r\n", bytes(a.arquivoDaCapa()));
  EXPECT_EQ(minha, a.lerCapa());
}

TEST(PosicoesLadoALado, BothBoundsIncluded) {
  const auto p = posicoesLadoALado(100, 100, 1024, 740);
  ASSERT_EQ(11u * 8u, p.size());
  EXPECT_EQ(std::make_pair(0, 0), p.front());
  EXPECT_EQ(std::make_pair(1000, 700), p.back());
  EXPECT_EQ(4u, posicoesLadoALado(100, 100, 100, 100).size());  // 100 / 100 = 1: 0 and 1
  EXPECT_EQ(1u, posicoesLadoALado(300, 300, 200, 200).size());
  EXPECT_TRUE(posicoesLadoALado(0, 10, 100, 100).empty());
}

}  // namespace
}  // namespace velarim
