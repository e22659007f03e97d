// DespachoDoDesktop: the desktop's dispatcher, which serves the windows' requests and keeps the
// clock.
//
// Windows never call each other for their main actions: they post a request (windows/pedidos.h)
// in a slot they keep — the desktop's pedidoPagina and pedidoCapa, the reading view's
// pedidoDesktop, the reading history's chosen verse — and posting wakes the dispatcher. Its
// 5 ms single-shot `timer` then runs one tick, which serves every pending request in this
// order: a border that the window manager put back on the maximised desktop is taken away,
// the background music (its start-up action once, the repeat rule, the invalid-file message),
// on the first tick only the tip of the day when dados/cfg/showtips.flag asks for it,
// pedidoPagina, pedidoCapa, pedidoDesktop, the about window's read-me (loaded into its open
// reader; one that cannot be read is told there), the verse box's pedidoCaixa, the verse holder's
// pedidoPortaVersiculos, the history's verse. Each
// request is taken out of its slot (cleared) before its action runs, so an action that raises an
// error is not served again: the error goes to the error box and the next request is served. A
// request posted while a tick runs wakes the next tick.
//
// The clock `relogio` has its own single-shot timer, started at creation and set each time for
// the start of the next second; each of its ticks also brings the verse holder's periodic verse
// forward when it is due. With no request posted nothing else wakes the program.
//
// Owned by the desktop; its timers are children of the desktop window. User-interface thread
// only.
#ifndef VELARIM_APP_DESPACHO_DO_DESKTOP_H_
#define VELARIM_APP_DESPACHO_DO_DESKTOP_H_

#include <QString>
#include <QTime>
#include <cstdint>

#include "bible/chave_versiculo.h"
#include "windows/pedidos.h"

class QTimer;

namespace velarim {

class Tfr_QORVIdesktop;

class DespachoDoDesktop {
 public:
  static constexpr int kIntervalo = 5;         // milliseconds from a request to its tick
  static constexpr int kContadorInicial = 60;  // the clock refresh counter at creation
  // The colour of a verse opened from the history (red 200, green 130, blue 0).
  static constexpr uint32_t kCorDoVersiculo = 33480;

  // Creates the timers on the desktop and starts the clock.
  explicit DespachoDoDesktop(Tfr_QORVIdesktop& desktop);

  // The request timer `timer` (single-shot, 5 ms) and the clock's `timerDoRelogio`.
  QTimer* timer() const { return timer_; }
  QTimer* timerDoRelogio() const { return timerDoRelogio_; }

  // Something was posted: a tick within 5 ms, unless one is due already or the dispatcher is
  // paused or stopped.
  void despertar();

  // Requests wait for tique() from now on (for tests that serve them one tick at a time);
  // the clock goes on.
  void pausar();
  // Stops both timers for good (the program is ending): nothing is served any more.
  void parar();
  bool parado() const { return parado_; }

  // One tick: the border, pedidoPagina, pedidoCapa, the reading view's pedidoDesktop, the verse
  // box's pedidoCaixa, the verse holder's pedidoPortaVersiculos, the history's verse, each served
  // by its method below.
  void tique();

  // The background music's service, on every tick: the window's start-up action while it has
  // not run, the repeat rule (the music played again when `check_repetir` is ticked, nothing
  // plays and neither the user nor a failed request stopped it), and the invalid-file message
  // "Arquivo de Música Inválido\n\nInvalid Audio File" in the message dialog.
  void servirMusica();
  // The first tick's rule: when line 0 of showtips.flag, trimmed, is "1", the tip of the day
  // opens with its start-up box ticked.
  void abrirDicaNaInicializacao();

  // The periodic verse, at each tick of the clock: when the holder's period is not off and its
  // due moment has come, a busy holder puts it off by 10 seconds; otherwise the next one is due
  // a period from now, the program is brought to the front (minimised and restored) and a random
  // stored verse is shown in the holder, which is opened when hidden.
  void verificarVersiculoPeriodico();

  // The clock: when the time text differs from the caption of `relogio`, sets it and counts
  // the change; the top bar is repainted when the counter was above 60 before the change, and
  // the counter then starts again from 0 (so the first repaint comes with the second change and
  // the later ones every 62 changes). `agora` is the time to show.
  void atualizarRelogio(const QTime& agora);
  int contadorDoRelogio() const { return contador_; }
  // How many times the clock repainted the top bar.
  int repinturasDaBarra() const { return repinturas_; }

 private:
  void tiqueDoRelogio();
  void tirarBorda();

  void servir(PedidoPagina pedido);
  void servir(PedidoCapa pedido);
  void servir(PedidoDesktop pedido);
  // The verse box's requests; all but the verse's page and the copy to the verse holder only
  // while the box is shown.
  void servir(PedidoCaixa pedido);
  // The verse holder's requests: a stored verse shown (1 to 4), the typed verse stored (5: a
  // failure is told in the message dialog; on success, with no entry selected, the last one is
  // selected and shown).
  void servir(PedidoPortaVersiculos pedido);
  // Minimises the program's windows and restores those that were shown.
  void trazerParaFrente();

  // The requests' actions.
  void abrirPaginaAleatoria();                           // PedidoPagina::kPaginaAleatoria
  void abrirIndice();                                    // PedidoPagina::kIndice
  void abrirVersiculo(const ChaveVersiculo& versiculo);  // the history's verse
  // PedidoDesktop::kAbrirCaixaNoVersiculo: the verse chosen in the search list, in the box,
  // with the search's words marked, shown modally.
  void abrirCaixa();
  // PedidoDesktop::kFecharCaixa: a visible box is closed and the options list reset.
  void fecharCaixa();
  // PedidoCaixa 1 and 2: the selection of the search list moved one row (staying at either
  // end) and its verse shown in the box in the reading font, with the words marked.
  void mostrarResultadoVizinho(int passo);
  // The marking of the last search applied to the box's text.
  void marcarNaCaixa();

  Tfr_QORVIdesktop& desktop_;
  QTimer* timer_;
  QTimer* timerDoRelogio_;
  bool primeiroTique_ = true;
  bool pausado_ = false;
  bool parado_ = false;
  int contador_ = kContadorInicial;
  int repinturas_ = 0;
};

}  // namespace velarim

#endif  // VELARIM_APP_DESPACHO_DO_DESKTOP_H_
