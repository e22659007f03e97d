#include "reading/deslocamentos.h"

#include <gtest/gtest.h>

namespace velarim {
namespace {

// "AB" CR LF "C" LF "D" CR LF CR LF "E": a CR LF line break, a line feed inside a line (as in
// a book title), and two line breaks in a row.
//   layout   A0 B1 CR2 LF3 C4 LF5 D6 CR7 LF8 CR9 LF10 E11 (12)
//   document A0 B1 \n2     C3 \n4 D5 \n6      \n7      E8 (9)
constexpr std::string_view kTexto = "AB\r\nC\nD\r\n\r\nE";

TEST(DeslocamentosTest, LayoutParaDocumento) {
  static const struct {
    int layout, documento;
  } kCasos[] = {
      {0, 0}, {1, 1}, {2, 2}, {3, 2},  // the LF half of a CR LF lands on its separator
      {4, 3}, {5, 4}, {6, 5},          // the lone LF counts one in both
      {7, 6}, {8, 6}, {9, 7}, {10, 7}, {11, 8}, {12, 9}, {-5, 0}, {40, 9},  // clamped
  };
  const Deslocamentos d(kTexto);
  for (const auto& caso : kCasos) {
    SCOPED_TRACE(caso.layout);
    EXPECT_EQ(caso.documento, d.paraDocumento(caso.layout));
  }
  EXPECT_EQ(12, d.tamanhoNoLayout());
  EXPECT_EQ(9, d.tamanhoNoDocumento());
}

TEST(DeslocamentosTest, DocumentoParaLayout) {
  static const struct {
    int documento, layout;
  } kCasos[] = {
      {0, 0}, {2, 2}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 9}, {8, 11}, {9, 12}, {-1, 0}, {50, 12},
  };
  const Deslocamentos d(kTexto);
  for (const auto& caso : kCasos) {
    SCOPED_TRACE(caso.documento);
    EXPECT_EQ(caso.layout, d.paraLayout(caso.documento));
  }
  for (int p = 0; p <= d.tamanhoNoDocumento(); ++p) {
    EXPECT_EQ(p, d.paraDocumento(d.paraLayout(p))) << p;
  }
}

TEST(DeslocamentosTest, TextoSemQuebrasEVazio) {
  const Deslocamentos semQuebras("abc");
  EXPECT_EQ(2, semQuebras.paraDocumento(2));
  EXPECT_EQ(3, semQuebras.paraLayout(3));
  const Deslocamentos vazio("");
  EXPECT_EQ(0, vazio.paraDocumento(5));
  EXPECT_EQ(0, vazio.paraLayout(5));
  // A CR at the very end, without its LF, is an ordinary character.
  const Deslocamentos crFinal("ab\r");
  EXPECT_EQ(3, crFinal.tamanhoNoDocumento());
}

TEST(DeslocamentosTest, TextoParaDocumento) {
  EXPECT_EQ("AB\nC\nD\n\nE", textoParaDocumento(kTexto));
  EXPECT_EQ("a\nb\rc\n", textoParaDocumento("a\r\nb\rc\n"));  // a lone CR stays
  EXPECT_EQ(Deslocamentos(kTexto).tamanhoNoDocumento(),
            static_cast<int>(textoParaDocumento(kTexto).size()));
}

}  // namespace
}  // namespace velarim
