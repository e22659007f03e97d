// The floor of the desktop's start-up measurement: a bare full-screen Qt window titled
// "Velarim", with nothing in it, that reports its first paint as velarim does with
// VELARIM_MARCAR_PRIMEIRA_PINTURA=1 ("primeira-pintura <ns>" on stderr, real-time clock) and
// quits --sair-apos MS milliseconds later. It takes velarim's options (--home is ignored), so
// that bench/desktop/medir_inicio.sh runs it as it runs the program (FLOOR=1).
#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

class EmptyWindow : public QWidget {
 public:
  explicit EmptyWindow(int quitAfterMs) : quitAfterMs_(quitAfterMs) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    if (painted_) return;
    painted_ = true;
    // As the desktop does: the mark is written from the event loop once the paint is done.
    QTimer::singleShot(0, this, [this] {
      QTimer::singleShot(0, this, [] {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        std::fprintf(stderr, "primeira-pintura %lld\n",
                     static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
      });
      QTimer::singleShot(quitAfterMs_, qApp, &QCoreApplication::quit);
    });
  }

 private:
  int quitAfterMs_;
  bool painted_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  int quitAfterMs = 0;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--sair-apos") == 0) quitAfterMs = std::atoi(argv[i + 1]);
  }
  QApplication app(argc, argv);
  EmptyWindow window(quitAfterMs);
  window.setWindowTitle(QStringLiteral("Velarim"));
  window.setWindowFlag(Qt::FramelessWindowHint, true);
  const QRect screen = window.screen() ? window.screen()->geometry() : QRect(0, 0, 800, 600);
  window.setGeometry(0, 0, screen.width(), screen.height() - 33);
  window.show();
  return QApplication::exec();
}
