/*
 * Checks how TStringTokenizer splits a text at a single delimiter character, comparing the token
 * count and the tokens in order. Reading past the end is covered separately.
 */
#include "bible/string_tokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velarim {
namespace {

std::vector<std::string> todos(TStringTokenizer& t) {
  std::vector<std::string> r;
  // The limit is asked again on each pass, so this collects everything only because countTokens()
  // gives the total and does not shrink as tokens are read.
  for (int i = 0; i < t.countTokens(); ++i) r.push_back(t.nextToken());
  return r;
}

// N delimiters give N + 1 tokens, empty ones included: "a;b;" has two and gives "a", "b" and "",
// and an empty text gives one empty token.
TEST(TStringTokenizer, EveryDelimiterClosesAToken) {
  static const struct {
    const char* texto;
    char delimitador;
    std::vector<std::string> tokens;
  } kCasos[] = {
      {"", ' ', {""}},
      {"0 0 0", ' ', {"0", "0", "0"}},
      {"a  b", ' ', {"a", "", "b"}},
      {"a;b;", ';', {"a", "b", ""}},
      {";", ';', {"", ""}},
      {"sem delimitador", ';', {"sem delimitador"}},
      {" x ", ' ', {"", "x", ""}},
      {"\xC9 \xE7", ' ', {"\xC9", "\xE7"}},
  };
  for (const auto& c : kCasos) {
    SCOPED_TRACE(c.texto);
    TStringTokenizer t(c.texto, c.delimitador);
    EXPECT_EQ(static_cast<int>(c.tokens.size()), t.countTokens());
    EXPECT_EQ(c.tokens, todos(t));
  }
}

TEST(TStringTokenizer, AfterTheLastTokenNextTokenIsEmptyAndTheCountStays) {
  TStringTokenizer t("18 22 0", ' ');
  EXPECT_EQ("18", t.nextToken());
  EXPECT_EQ("22", t.nextToken());
  EXPECT_EQ("0", t.nextToken());
  EXPECT_EQ("", t.nextToken());
  EXPECT_EQ("", t.nextToken());
  EXPECT_EQ(3, t.countTokens());
}

}  // namespace
}  // namespace velarim
