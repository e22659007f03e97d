// The verse key's text form: what it writes it reads back, and nothing else.
#include "bible/chave_versiculo.h"

#include <gtest/gtest.h>

namespace velarim {
namespace {

// Reading checks the form and not the range, so a book of -1 and the largest int both survive the
// round trip.
TEST(ChaveVersiculo, ReadsWhatItWrites) {
  for (const ChaveVersiculo chave :
       {ChaveVersiculo{0, 0, 0}, ChaveVersiculo{42, 2, 15}, ChaveVersiculo{65, 21, 20},
        ChaveVersiculo{-1, 0, 2147483647}}) {
    SCOPED_TRACE(chave.texto());
    EXPECT_EQ(chave, ChaveVersiculo::ler(chave.texto()));
  }
  EXPECT_EQ("42 2 15", (ChaveVersiculo{42, 2, 15}.texto()));
  // The book decides the order before chapter and verse do.
  EXPECT_LT((ChaveVersiculo{0, 9, 9}), (ChaveVersiculo{1, 0, 0}));
}

// Stricter than textoDaReferencia: a leading "+" is refused here, as are overflow and a sign
// without digits.
TEST(ChaveVersiculo, RefusesAnyOtherText) {
  for (const char* texto : {"", "42 2", "42 2 15 1", "42  2 15", " 42 2 15", "42 2 15 ", "+1 2 3",
                            "a 2 3", "4x 2 3", "42\t2\t15", "1 2 99999999999", "1 2 -"}) {
    SCOPED_TRACE(texto);
    EXPECT_FALSE(ChaveVersiculo::ler(texto).has_value());
  }
}

}  // namespace
}  // namespace velarim
