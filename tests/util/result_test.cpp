/*
 * Checks that a Result carries either a value or a failure message and converts to bool
 * accordingly.
 */
#include "util/result.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace velarim {
namespace {

// Fails for odd numbers: half(8) holds 4, half(3) holds a message ending in 3.
Result<int> half(int n) {
  if (n % 2 != 0) return Failure{"n\xE3o \xE9 par: " + std::to_string(n)};
  return n / 2;
}

TEST(Result, CarriesTheValueOrTheMessage) {
  const Result<int> ok = half(8);
  ASSERT_TRUE(ok);
  EXPECT_EQ(4, *ok);
  EXPECT_EQ("", ok.message());

  const Result<int> failed = half(3);
  EXPECT_FALSE(failed);
  EXPECT_FALSE(failed.ok());
  EXPECT_EQ("n\xE3o \xE9 par: 3", failed.message());

  Result<std::unique_ptr<int>> moved = std::make_unique<int>(5);
  // unique_ptr cannot be copied, so this compiles only while value() on an rvalue moves.
  std::unique_ptr<int> taken = std::move(moved).value();
  EXPECT_EQ(5, *taken);

  const Result<void> done;
  const Result<void> refused = Failure{"recusado"};
  EXPECT_TRUE(done);
  EXPECT_FALSE(refused);
  EXPECT_EQ("recusado", refused.message());
}

}  // namespace
}  // namespace velarim
