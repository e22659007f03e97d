/*
 * Checks the small text helpers through tables of inputs and results, with accented letters
 * written as Windows-1252 bytes.
 */
#include "util/text.h"

#include <gtest/gtest.h>

namespace velarim {
namespace {

// An index past the end gives the last field: "a;b;c" at 9 is "c". A trailing separator opens one
// more, empty field, so "a;b;" at 7 is "".
TEST(Texto, GetCampo) {
  static const struct {
    const char* texto;
    int i;
    const char* esperado;
  } kCasos[] = {
      {"a;b;c", 0, "a"}, {"a;b;c", 2, "c"}, {"a;b;c", 9, "c"}, {"abc", 0, "abc"}, {"abc", 3, "abc"},
      {"a;;c", 1, ""},   {"a;b;", 2, ""},   {"a;b;", 7, ""},   {"", 0, ""},       {";x", 0, ""},
  };
  for (const auto& caso : kCasos) {
    SCOPED_TRACE(std::string(caso.texto) + " #" + std::to_string(caso.i));
    EXPECT_EQ(caso.esperado, getCampo(caso.texto, caso.i, ';'));
  }
}

TEST(Texto, SmallTransformations) {
  EXPECT_EQ("abc", removerEspacos(" a b  c "));
  EXPECT_EQ("cba", inverterTexto("abc"));
  EXPECT_EQ("a-b-c", trocarCaractere("a b c", ' ', '-'));
  EXPECT_EQ("xbxb", substituirTudo("abab", "a", "x"));
  EXPECT_EQ("aaaa", substituirTudo("aa", "a", "aa"));  // replaced text is not scanned again
  EXPECT_EQ("Ab", substituirTudo("Ab", "a", "x"));     // letter case counts
  // An empty search text matches nothing, so the text comes back unchanged.
  EXPECT_EQ("abc", substituirTudo("abc", "", "x"));
  std::string a = "um", b = "dois";
  trocarTextos(a, b);
  EXPECT_EQ("dois", a);
  EXPECT_EQ("um", b);
}

// Words of up to three letters between the first and the last are lower-cased. Blanks at the ends
// are dropped, but double blanks inside stay.
TEST(Texto, CapitalizarPalavras) {
  static const struct {
    const char* texto;
    const char* esperado;
  } kCasos[] = {
      {"TIMES NEW ROMAN", "Times new Roman"},
      {"MARIA DA SILVA", "Maria da Silva"},
      {"DE OLIVEIRA", "De Oliveira"},  // a short first word keeps its capital
      {"ANA DOS REIS", "Ana dos Reis"},
      {"JOSE DA SILVA E SA", "Jose da Silva e Sa"},  // the last word keeps its capital
      {"  JO\xC3O  DA  CRUZ  ", "Jo\xE3o  da  Cruz"},
      {"\xC9LIO", "\xC9lio"},  // accented capitals are lower-cased as letters
      {"", ""},
  };
  for (const auto& caso : kCasos) {
    SCOPED_TRACE(caso.texto);
    EXPECT_EQ(caso.esperado, capitalizarPalavras(caso.texto));
  }
}

TEST(Texto, DigitsAndDates) {
  EXPECT_FALSE(somenteDigitos(""));
  EXPECT_TRUE(somenteDigitos("0123456789"));
  EXPECT_FALSE(somenteDigitos("12a"));
  EXPECT_TRUE(ehDigito('7'));
  EXPECT_FALSE(ehDigito('x'));

  // February accepts day 29 in any of the years, and April accepts 31. Years 1900 and 2200 are
  // both included.
  for (const char* boa : {"29/02/2021", "31/04/2020", "01/01/1900", "31/12/2200"}) {
    EXPECT_TRUE(validarData(boa)) << boa;
  }
  for (const char* ruim : {"30/02/2020", "00/01/2020", "1/01/2020", "01/13/2020", "01/01/1899",
                           "01/01/2201", "01-01-2020", "aa/01/2020", "01/01/20200"}) {
    EXPECT_FALSE(validarData(ruim)) << ruim;
  }
}

// ".erro" stands for having no extension, while a final dot gives an empty one. A leading dot
// starts no extension, and only the last extension is removed.
TEST(Texto, FileNameExtensions) {
  EXPECT_EQ("BKA", extensaoDoArquivo("C:\\a\\backup.BKA"));
  EXPECT_EQ(".erro", extensaoDoArquivo("C:\\a\\backup"));
  EXPECT_EQ("", extensaoDoArquivo("nome."));
  EXPECT_EQ(".erro", extensaoDoArquivo(".oculto"));
  EXPECT_EQ("Luto", semExtensao("Luto.txt"));
  EXPECT_EQ("Luto", semExtensao("Luto"));
  EXPECT_EQ("a.b", semExtensao("a.b.c"));
  EXPECT_EQ(".oculto", semExtensao(".oculto"));
  EXPECT_EQ("nome.", semExtensao("nome."));
  std::vector<std::string> nomes = {"a.wav", "b", "c.tar.gz"};
  semExtensoes(nomes);
  EXPECT_EQ((std::vector<std::string>{"a", "b", "c.tar"}), nomes);
}

TEST(Texto, CorInversa) {
  EXPECT_EQ(0xFFFF00u, corInversa(0x0000FF));  // pure red gives (0, 255, 255)
  // The top byte is not part of the colour and comes out as zero.
  EXPECT_EQ(0x000000u, corInversa(0xFFFFFFFF));
}

// The bytes 9A, 9C, 9E and FF have capitals that are not 0x20 below them, and DF has none.
TEST(Texto, Windows1252Case) {
  EXPECT_EQ("\xC1GUA \xC7\xC3O \x8A\x8C\x8E\x9F \xDF",
            toUpper("\xE1gua \xE7\xE3o \x9A\x9C\x9E\xFF \xDF"));
  // F7 and D7 are the division and multiplication signs, which lie among the letters but have no
  // case.
  EXPECT_EQ("\xE1gua \xF7\xD7", toLower("\xC1GUA \xF7\xD7"));
  EXPECT_EQ("x y", trimmed("\t x y \r\n"));
}

}  // namespace
}  // namespace velarim
