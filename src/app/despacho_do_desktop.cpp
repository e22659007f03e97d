#include "app/despacho_do_desktop.h"

#include <QFrame>
#include <QLabel>
#include <QTextEdit>
#include <QTimer>
#include <chrono>
#include <string>

#include "app/caixa_de_erro.h"
#include "app/fr_qorvi_desktop.h"
#include "platform/data_e_hora.h"
#include "reading/fr_aberta.h"
#include "study/fr_historico_versiculos.h"

namespace velarim {

DespachoDoDesktop::DespachoDoDesktop(Tfr_QORVIdesktop& desktop)
    : desktop_(desktop), timer_(new QTimer(&desktop)) {
  timer_->setObjectName(QStringLiteral("timer"));
  timer_->setInterval(kIntervalo);
  QObject::connect(timer_, &QTimer::timeout, &desktop, [this] { tique(); });
  timer_->start();
}

void DespachoDoDesktop::tique() {
  if (primeiroTique_) {
    // The tip of the day, which the first tick may open, is not part of the program yet.
    primeiroTique_ = false;
  }

  // Reading the time of day costs a look at the system's time zone; the monotonic clock says
  // cheaply whether the next second can have begun.
  const auto instante = std::chrono::steady_clock::now();
  if (instante >= proximaLeituraDaHora_) {
    const QTime agora = QTime::currentTime();
    proximaLeituraDaHora_ = instante + std::chrono::milliseconds(1000 - agora.msec());
    const int segundo = agora.msecsSinceStartOfDay() / 1000;
    if (segundo != ultimoSegundo_) {
      ultimoSegundo_ = segundo;
      atualizarRelogio(agora);
    }
  }

  if ((desktop_.windowState() & Qt::WindowMaximized) &&
      !(desktop_.windowFlags() & Qt::FramelessWindowHint)) {
    desktop_.setWindowFlag(Qt::FramelessWindowHint, true);
    desktop_.show();
  }

  if (desktop_.pedidoPagina != 0) servirPedidoPagina();
  if (desktop_.pedidoCapa != 0) servirPedidoCapa();
  if (desktop_.aberta() && desktop_.aberta()->pedidoDesktop != 0) servirPedidoDesktop();
  if (desktop_.historico() && desktop_.historico()->livroSelecionado != -1) servirHistorico();
}

void DespachoDoDesktop::atualizarRelogio(const QTime& agora) {
  QLabel* relogio = desktop_.relogio();
  const QString texto = textoDaHora(agora);
  if (texto == relogio->text()) return;
  relogio->setText(texto);
  const int antes = contador_;
  ++contador_;
  if (antes > 60) {
    desktop_.menuSuperior()->repaint();
    ++repinturas_;
    contador_ = 0;
  }
}

void DespachoDoDesktop::servirPedidoPagina() {
  const unsigned char pedido = desktop_.pedidoPagina;
  desktop_.pedidoPagina = 0;
  if (pedido != 1 && pedido != 2) return;
  executarComCaixaDeErro(
      [this, pedido] {
        desktop_.abrirAberta();
        Tfr_aberta* aberta = desktop_.aberta();
        if (!aberta) return;
        if (pedido == 1) {
          aberta->exibirPagina(4, 2);
          aberta->coluna(0)->show();
          aberta->coluna(1)->show();
        } else {
          aberta->bt_ir_para_o_indiceClick();
        }
      },
      &desktop_);
}

void DespachoDoDesktop::servirPedidoCapa() {
  const unsigned char pedido = desktop_.pedidoCapa;
  desktop_.pedidoCapa = 0;
  executarComCaixaDeErro(
      [this, pedido] {
        switch (pedido) {
          case 1:
            desktop_.abrirAberta();
            break;
          case 3:
            desktop_.sair();
            break;
          default:  // 2, the about window, is not part of the program yet
            break;
        }
      },
      &desktop_);
}

void DespachoDoDesktop::servirPedidoDesktop() {
  Tfr_aberta* aberta = desktop_.aberta();
  const unsigned char pedido = aberta->pedidoDesktop;
  aberta->pedidoDesktop = 0;
  // 2 and 3 (the verse box) and 5 (the language chooser) come with their windows.
  if (pedido == 1) executarComCaixaDeErro([this] { desktop_.fecharAberta(); }, &desktop_);
}

void DespachoDoDesktop::servirHistorico() {
  Tfr_historico_versiculos* historico = desktop_.historico();
  const int livro = historico->livroSelecionado;
  const int capitulo = historico->capituloSelecionado;
  const int versiculo = historico->versiculoSelecionado;
  historico->livroSelecionado = -1;
  historico->capituloSelecionado = -1;
  historico->versiculoSelecionado = -1;
  executarComCaixaDeErro(
      [this, livro, capitulo, versiculo] {
        desktop_.abrirAberta();
        Tfr_aberta* aberta = desktop_.aberta();
        if (!aberta) return;
        const std::string chave = std::to_string(livro) + " " + std::to_string(capitulo) + " " +
                                  std::to_string(versiculo);
        aberta->exibirPagina(8, 2, chave);
        const std::string texto =
            aberta->biblia().versiculos().buscarVersiculo(livro, capitulo, versiculo).texto;
        aberta->marcarVersiculo(aberta->coluna(0), texto, kCorDoVersiculo);
        aberta->marcarVersiculo(aberta->coluna(1), texto, kCorDoVersiculo);
      },
      &desktop_);
}

}  // namespace velarim
