#include "reading/fonte_texto.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/dialogs.h"
#include "reading/cor_das_paginas.h"
#include "support/files.h"
#include "support/temp_dir.h"
#include "util/color_text.h"
#include "util/paths.h"
#include "util/qt_color.h"

namespace velarim {
namespace {

namespace fs = std::filesystem;

TEST(FonteTextoTest, ArquivoAusenteNaoDaFonteECurtoLeLinhasVazias) {
  test::TempDir dir;
  const fs::path arquivo = dir.path() / "fontes.bbl";
  EXPECT_FALSE(lerFonte(arquivo).has_value());
  fs::create_directory(arquivo);  // a file that cannot be read
  EXPECT_FALSE(lerFonte(arquivo).has_value());
  fs::remove(arquivo);

  // An editor stripped the empty style lines at the end.
  FonteTexto esperada = fonteDeDesign();
  esperada.nome = "Arial";
  esperada.cor = kClRed;
  esperada.tamanho = 14;
  esperada.negrito = true;
  test::writeFile(arquivo, "Arial\r\nclRed\r\n14\r\nfsBold\r\n\r\n\r\n");  // 6 lines
  EXPECT_EQ(esperada, lerFonte(arquivo));
  test::writeFile(arquivo, "Arial\r\nclRed\r\n14\r\nfsBold");
  EXPECT_EQ(esperada, lerFonte(arquivo));
  test::writeFile(arquivo, "");
  EXPECT_EQ(fonteDeDesign(), lerFonte(arquivo));
  EXPECT_EQ("", test::fileBytes(arquivo));  // reading never rewrites it
}

TEST(FonteTextoTest, GravaOsSeteLinhasELeDeVolta) {
  test::TempDir dir;
  const fs::path arquivo = dir.path() / "fontes.bbl";
  FonteTexto f;
  f.nome = "Times New Roman";
  f.cor = kClNavy;
  f.tamanho = 14;
  f.negrito = true;
  f.sublinhado = true;
  ASSERT_TRUE(gravarFonte(f, arquivo));
  EXPECT_EQ("Times New Roman\r\nclNavy\r\n14\r\nfsBold\r\n\r\nfsUnderline\r\n\r\n",
            test::fileBytes(arquivo));
  EXPECT_EQ(f, lerFonte(arquivo));

  f.cor = colorFromRgb(200, 130, 0);
  f.negrito = false;
  f.sublinhado = false;
  f.italico = true;
  f.riscado = true;
  ASSERT_TRUE(gravarFonte(f, arquivo));
  EXPECT_EQ("Times New Roman\r\n$000082C8\r\n14\r\n\r\nfsItalic\r\n\r\nfsStrikeOut\r\n",
            test::fileBytes(arquivo));
  EXPECT_EQ(f, lerFonte(arquivo));
}

TEST(FonteTextoTest, LinhasRuinsTomamOValorDeDesign) {
  test::TempDir dir;
  const fs::path arquivo = dir.path() / "fontes.bbl";
  // Empty name, a colour that is no colour, a size that is no number; any text sets a style,
  // and lone LF line ends are read too.
  test::writeFile(arquivo, "\nbanana\ndoze\nx\n1\n\n\n");
  const std::optional<FonteTexto> f = lerFonte(arquivo);
  ASSERT_TRUE(f.has_value());
  const FonteTexto design = fonteDeDesign();
  EXPECT_EQ(design.nome, f->nome);
  EXPECT_EQ(design.cor, f->cor);
  EXPECT_EQ(design.tamanho, f->tamanho);
  EXPECT_TRUE(f->negrito);
  EXPECT_TRUE(f->italico);
  EXPECT_FALSE(f->sublinhado);
  EXPECT_FALSE(f->riscado);

  test::writeFile(arquivo, "Arial\r\n255\r\n0\r\n\r\n\r\n\r\n\r\n");
  EXPECT_EQ(kClRed, lerFonte(arquivo)->cor);              // a decimal colour value
  EXPECT_EQ(design.tamanho, lerFonte(arquivo)->tamanho);  // 0 points is no size

  // Sizes that are no size take the design size; the owner's font has its own design.
  for (const char* tamanho : {"-3", "73", "1000", "12.5", ""}) {
    SCOPED_TRACE(tamanho);
    test::writeFile(arquivo, std::string("Arial\r\nclRed\r\n") + tamanho + "\r\n");
    EXPECT_EQ(design.tamanho, lerFonte(arquivo)->tamanho);
    EXPECT_EQ(fonteDoDonoDeDesign().tamanho, lerFonte(arquivo, fonteDoDonoDeDesign())->tamanho);
  }
  test::writeFile(arquivo, "Arial\r\nclRed\r\n72\r\n");
  EXPECT_EQ(72, lerFonte(arquivo)->tamanho);
}

TEST(FonteTextoTest, FonteDeDesignEhUmaSerifaDeDozePontos) {
  const FonteTexto f = fonteDeDesign();
  EXPECT_EQ("Liberation Serif", f.nome);
  EXPECT_EQ(12, f.tamanho);
  EXPECT_EQ(kClBlack, f.cor);
  EXPECT_FALSE(f.negrito || f.italico || f.sublinhado || f.riscado);
}

TEST(CorDasPaginasTest, LinhaZeroOuBranco) {
  test::TempDir dir;
  const fs::path arquivo = dir.path() / "corcols.bbl";
  EXPECT_EQ(kClWhite, lerCorDasPaginas(arquivo));  // missing
  static const struct {
    const char* conteudo;
    uint32_t cor;
  } kCasos[] = {
      {"", kClWhite},           {"\r\n", kClWhite},
      {"clNavy\r\n", kClNavy},  {"$00C0DCC0\r\n", 0xC0DCC0},
      {"banana\r\n", kClWhite}, {"  clYellow  \r\nclRed\r\n", kClYellow},
  };
  for (const auto& caso : kCasos) {
    SCOPED_TRACE(caso.conteudo);
    test::writeFile(arquivo, caso.conteudo);
    EXPECT_EQ(caso.cor, lerCorDasPaginas(arquivo));
  }
  EXPECT_EQ(fs::path("h") / "dados" / "corcols.bbl", Paths("h").corDasPaginas());

  ASSERT_TRUE(gravarCorDasPaginas(colorFromRgb(250, 240, 200), arquivo));
  EXPECT_EQ("$00C8F0FA\r\n", test::fileBytes(arquivo));
  EXPECT_EQ(colorFromRgb(250, 240, 200), lerCorDasPaginas(arquivo));
  ASSERT_TRUE(gravarCorDasPaginas(kClWhite, arquivo));
  EXPECT_EQ("clWhite\r\n", test::fileBytes(arquivo));
}

// How the reading view shows the colours its files name: the page colour (default white) and
// the reading font's colour (default black), system colours as the system shows them.
TEST(CorNaTelaTest, CoresDosArquivosNaTela) {
  static const struct {
    const char* texto;
    QColor cor;
  } kCasos[] = {
      {"clBlack", QColor(0, 0, 0)},
      {"clNavy", QColor(0, 0, 128)},
      {"$00EAF6FA", QColor(0xFA, 0xF6, 0xEA)},  // the shipped cream paper, 0x00BBGGRR
      {"clBtnFace", QColor(240, 240, 240)},
      {"clBtnShadow", QColor(160, 160, 160)},
      {"clWindow", QColor(255, 255, 255)},
      {"clWindowText", QColor(0, 0, 0)},
      {"clHighlight", QColor(0, 120, 215)},
      {"clHighlightText", QColor(255, 255, 255)},
      {"clMenu", QColor(255, 255, 255)},
      {"clMenuText", QColor(0, 0, 0)},
      {"clBtnText", QColor(0, 0, 0)},
  };
  for (const auto& caso : kCasos) {
    SCOPED_TRACE(caso.texto);
    const std::optional<uint32_t> valor = colorFromText(caso.texto);
    ASSERT_TRUE(valor.has_value());
    EXPECT_EQ(caso.cor, toQColor(*valor, Qt::green));
  }
  // clNone and a system colour without a usual value take the caller's default; the top byte
  // of a plain value is not part of the colour.
  EXPECT_EQ(QColor(Qt::white), toQColor(kClNone, Qt::white));
  EXPECT_EQ(QColor(Qt::green), toQColor(*colorFromText("clActiveBorder"), Qt::green));
  EXPECT_EQ(QColor(0x10, 0x20, 0x30), toQColor(0x7F302010, Qt::green));
  EXPECT_EQ(0x302010u, fromQColor(toQColor(0x302010)));
}

}  // namespace
}  // namespace velarim
