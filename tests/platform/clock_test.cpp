#include "platform/clock.h"

#include <gtest/gtest.h>

namespace velarim {
namespace {

TEST(Clock, ATestFixesTheMomentAndTheSeedUntilItReleasesThem) {
  const QDateTime moment(QDate(2024, 2, 29), QTime(23, 59, 58));
  Clock::fix(moment, 1234u);
  EXPECT_EQ(moment, Clock::now());
  EXPECT_EQ(moment, Clock::now());  // fixed: it does not run on by itself
  EXPECT_EQ(1234u, Clock::seed());
  EXPECT_EQ(1234u, Clock::seed());

  Clock::advance(3000);  // across midnight and the leap day
  EXPECT_EQ(QDate(2024, 3, 1), Clock::today());
  EXPECT_EQ(QTime(0, 0, 1), Clock::timeOfDay());

  Clock::fix(moment);  // a moment without a seed: seeds are fresh again
  const std::uint32_t a = Clock::seed(), b = Clock::seed(), c = Clock::seed();
  EXPECT_FALSE(a == b && b == c);

  Clock::release();
  const QDateTime before = QDateTime::currentDateTime();
  const QDateTime now = Clock::now();
  EXPECT_LE(before, now);
  EXPECT_LE(now, QDateTime::currentDateTime());
  Clock::advance(86400000);  // has no effect on the system's clock
  const QDateTime afterAdvance = Clock::now();  // read before the system's clock below
  EXPECT_LE(afterAdvance, QDateTime::currentDateTime());
}

}  // namespace
}  // namespace velarim
