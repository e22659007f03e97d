// Relogio: the program's one source of the time of day, the date and random seeds.
//
// Everything that shows a time, stamps a date, decides "once a day" or "every n minutes", or
// seeds a random choice asks here, never the system directly, so that tests can fix the
// moment and the seed. Without a fixed moment it reads the system's local time; without a
// fixed seed each call gives a fresh one.
//
// User-interface thread, and any thread that only reads while no test changes it.
#ifndef VELARIM_PLATFORM_RELOGIO_H_
#define VELARIM_PLATFORM_RELOGIO_H_

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cstdint>
#include <optional>

namespace velarim {

class Relogio {
 public:
  // The local date and time now.
  static QDateTime agora();
  static QDate hoje() { return agora().date(); }
  static QTime horaDoDia() { return agora().time(); }

  // A seed for a random generator.
  static std::uint32_t semente();

  // For tests: from now on agora() gives `momento` (and moves with avancar), semente() gives
  // `semente`. liberar() goes back to the system's clock and fresh seeds.
  static void fixar(const QDateTime& momento, std::optional<std::uint32_t> semente = {});
  static void avancar(qint64 milissegundos);
  static void liberar();
};

}  // namespace velarim

#endif  // VELARIM_PLATFORM_RELOGIO_H_
