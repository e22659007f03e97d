// Clock: the program's one source of the time of day, the date and random seeds.
//
// Everything that shows a time, stamps a date, decides "once a day" or "every n minutes", or
// seeds a random choice asks here, never the system directly, so that tests can fix the
// moment and the seed. Without a fixed moment it reads the system's local time; without a
// fixed seed each call gives a fresh one.
//
// User-interface thread, and any thread that only reads while no test changes it.
#ifndef VELARIM_PLATFORM_CLOCK_H_
#define VELARIM_PLATFORM_CLOCK_H_

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cstdint>
#include <optional>

namespace velarim {

class Clock {
 public:
  // The local date and time now.
  static QDateTime now();
  static QDate today() { return now().date(); }
  static QTime timeOfDay() { return now().time(); }

  // A seed for a random generator.
  static std::uint32_t seed();

  // For tests: from now on now() gives `moment` (moved on by advance), and seed() gives
  // `seed` when one is given. release() goes back to the system's clock and fresh seeds.
  static void fix(const QDateTime& moment, std::optional<std::uint32_t> seed = {});
  static void advance(qint64 milliseconds);
  static void release();
};

}  // namespace velarim

#endif  // VELARIM_PLATFORM_CLOCK_H_
