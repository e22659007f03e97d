// DespachoDoDesktop: the desktop's 5 ms `timer` and what it does on each tick.
//
// Windows never call each other for their main actions: they leave a one-byte request in
// themselves (the desktop's pedidoPagina and pedidoCapa, the reading view's pedidoDesktop, the
// reading history's selected verse) and the next tick reads it, clears it and performs the
// action. Because the request is cleared before the action, an action that raises an error is
// not served again: the error goes to the error box and the timer keeps running. The same tick
// keeps the clock `relogio` and takes a border that the window manager put back on the
// maximised desktop away again.
//
// An idle tick only tests a few bytes and the current second, so the timer costs almost
// nothing. Owned by the desktop; its timer is a child of the desktop window. User-interface
// thread only.
#ifndef VELARIM_APP_DESPACHO_DO_DESKTOP_H_
#define VELARIM_APP_DESPACHO_DO_DESKTOP_H_

#include <QString>
#include <QTime>
#include <chrono>

class QTimer;

namespace velarim {

class Tfr_QORVIdesktop;

class DespachoDoDesktop {
 public:
  static constexpr int kIntervalo = 5;         // milliseconds
  static constexpr int kContadorInicial = 60;  // the clock refresh counter at creation
  // The colour of a verse opened from the history (red 200, green 130, blue 0).
  static constexpr unsigned kCorDoVersiculo = 33480;

  // Creates the timer on the desktop and starts it.
  explicit DespachoDoDesktop(Tfr_QORVIdesktop& desktop);

  QTimer* timer() const { return timer_; }

  // One tick, in this order: the first-tick work, the clock, the border, pedidoPagina,
  // pedidoCapa, the reading view's pedidoDesktop, the history's selected verse.
  void tique();

  // The clock: when the time text differs from the caption of `relogio`, sets it and counts
  // the change; the top bar is repainted when the counter was above 60 before the change, and
  // the counter then starts again from 0 (so the first repaint comes with the second change and
  // the later ones every 62 changes). `agora` is the time to show.
  void atualizarRelogio(const QTime& agora);
  int contadorDoRelogio() const { return contador_; }
  // How many times the clock repainted the top bar.
  int repinturasDaBarra() const { return repinturas_; }

 private:
  void servirPedidoPagina();
  void servirPedidoCapa();
  void servirPedidoDesktop();
  void servirHistorico();

  Tfr_QORVIdesktop& desktop_;
  QTimer* timer_;
  bool primeiroTique_ = true;
  int contador_ = kContadorInicial;
  int repinturas_ = 0;
  int ultimoSegundo_ = -1;  // the second of day last formatted; -1 before the first tick
  // When the time of day is read again: the start of the next second, on the monotonic clock.
  std::chrono::steady_clock::time_point proximaLeituraDaHora_{};
};

}  // namespace velarim

#endif  // VELARIM_APP_DESPACHO_DO_DESKTOP_H_
