// The canon's range checks, at their edges.
#include "bible/canon.h"

#include <gtest/gtest.h>

namespace velarim {
namespace {

// Books run from 0 to 65, with the testaments meeting between 38 and 39, and pages from 0 to 1413.
// Each number goes through all four checks, so 66 must fail as a book and still pass as a page.
TEST(Canon, RangeChecksAtTheirEdges) {
  static const struct {
    int n;
    bool livro, livroAT, livroNT, pagina;
  } kCasos[] = {
      {-1, false, false, false, false},  {0, true, true, false, true},
      {38, true, true, false, true},     {39, true, false, true, true},
      {65, true, false, true, true},     {66, false, false, false, true},
      {1413, false, false, false, true}, {1414, false, false, false, false},
  };
  for (const auto& caso : kCasos) {
    SCOPED_TRACE(caso.n);
    EXPECT_EQ(caso.livro, ehLivro(caso.n));
    EXPECT_EQ(caso.livroAT, ehLivroAT(caso.n));
    EXPECT_EQ(caso.livroNT, ehLivroNT(caso.n));
    EXPECT_EQ(caso.pagina, ehPagina(caso.n));
  }
}

}  // namespace
}  // namespace velarim
