// Waiting in the tools that drive the whole program: the event loop runs while they wait, so
// the program's timers, threads' posts and paints go on as in a real session.
#ifndef VELARIM_TOOLS_ESPERA_DE_EVENTOS_H_
#define VELARIM_TOOLS_ESPERA_DE_EVENTOS_H_

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <functional>

namespace velarim {

// Runs the event loop until `pronto` holds; false when it did not within `limiteMs`.
inline bool esperar(const std::function<bool()>& pronto, int limiteMs = 20000) {
  QElapsedTimer relogio;
  relogio.start();
  while (!pronto()) {
    if (relogio.elapsed() > limiteMs) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 50);
    QThread::msleep(10);
  }
  return true;
}

// Runs the event loop for `ms` milliseconds.
inline void assentar(int ms) {
  QElapsedTimer relogio;
  relogio.start();
  esperar([&] { return relogio.elapsed() >= ms; }, ms + 1000);
}

}  // namespace velarim

#endif  // VELARIM_TOOLS_ESPERA_DE_EVENTOS_H_
