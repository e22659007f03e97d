#include "app/despacho_do_desktop.h"

#include <QFrame>
#include <QLabel>
#include <QTextEdit>
#include <QTimer>

#include "app/caixa_de_erro.h"
#include "app/fr_qorvi_desktop.h"
#include "platform/clock.h"
#include "platform/date_time.h"
#include "reading/fr_aberta.h"
#include "study/fr_historico_versiculos.h"

namespace velarim {

namespace {

constexpr int kMilissegundosPorSegundo = 1000;

}  // namespace

DespachoDoDesktop::DespachoDoDesktop(Tfr_QORVIdesktop& desktop)
    : desktop_(desktop), timer_(new QTimer(&desktop)), timerDoRelogio_(new QTimer(&desktop)) {
  timer_->setObjectName(QStringLiteral("timer"));
  timer_->setSingleShot(true);
  timer_->setInterval(kIntervalo);
  QObject::connect(timer_, &QTimer::timeout, &desktop, [this] { tique(); });

  timerDoRelogio_->setObjectName(QStringLiteral("timerDoRelogio"));
  timerDoRelogio_->setSingleShot(true);
  timerDoRelogio_->setTimerType(Qt::PreciseTimer);
  QObject::connect(timerDoRelogio_, &QTimer::timeout, &desktop, [this] { tiqueDoRelogio(); });
  timerDoRelogio_->start(0);  // the time is shown as soon as the program runs
}

void DespachoDoDesktop::despertar() {
  if (pausado_ || parado_ || timer_->isActive()) return;
  timer_->start();
}

void DespachoDoDesktop::pausar() {
  pausado_ = true;
  timer_->stop();
}

void DespachoDoDesktop::parar() {
  parado_ = true;
  timer_->stop();
  timerDoRelogio_->stop();
}

void DespachoDoDesktop::tiqueDoRelogio() {
  const QTime agora = Clock::timeOfDay();
  atualizarRelogio(agora);
  if (!parado_) timerDoRelogio_->start(kMilissegundosPorSegundo - agora.msec());
}

void DespachoDoDesktop::tique() {
  timer_->stop();  // everything pending is served now
  tirarBorda();
  if (desktop_.pedidoPagina.pendente()) {
    const PedidoPagina pedido = desktop_.pedidoPagina.retirar();
    executarComCaixaDeErro([this, pedido] { servir(pedido); }, &desktop_);
  }
  if (desktop_.pedidoCapa.pendente()) {
    const PedidoCapa pedido = desktop_.pedidoCapa.retirar();
    executarComCaixaDeErro([this, pedido] { servir(pedido); }, &desktop_);
  }
  if (Tfr_aberta* aberta = desktop_.janelas().aberta; aberta && aberta->pedidoDesktop.pendente()) {
    const PedidoDesktop pedido = aberta->pedidoDesktop.retirar();
    executarComCaixaDeErro([this, pedido] { servir(pedido); }, &desktop_);
  }
  if (Tfr_historico_versiculos* historico = desktop_.janelas().historico;
      historico && historico->versiculoSelecionado.pendente()) {
    const ChaveVersiculo versiculo = *historico->versiculoSelecionado.retirar();
    executarComCaixaDeErro([this, versiculo] { abrirVersiculo(versiculo); }, &desktop_);
  }
}

void DespachoDoDesktop::tirarBorda() {
  if ((desktop_.windowState() & Qt::WindowMaximized) &&
      !(desktop_.windowFlags() & Qt::FramelessWindowHint)) {
    desktop_.setWindowFlag(Qt::FramelessWindowHint, true);
    desktop_.show();
  }
}

void DespachoDoDesktop::atualizarRelogio(const QTime& agora) {
  QLabel* relogio = desktop_.relogio();
  const QString texto = timeText(agora);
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

void DespachoDoDesktop::servir(PedidoPagina pedido) {
  switch (pedido) {
    case PedidoPagina::kPaginaAleatoria:
      abrirPaginaAleatoria();
      break;
    case PedidoPagina::kIndice:
      abrirIndice();
      break;
    case PedidoPagina::kNenhum:
      break;
  }
}

void DespachoDoDesktop::servir(PedidoCapa pedido) {
  switch (pedido) {
    case PedidoCapa::kAbrirLivro:
      desktop_.abrirAberta();
      break;
    case PedidoCapa::kSair:
      desktop_.sair();
      break;
    case PedidoCapa::kSobre:  // the program has no about window
    case PedidoCapa::kNenhum:
      break;
  }
}

void DespachoDoDesktop::servir(PedidoDesktop pedido) {
  switch (pedido) {
    case PedidoDesktop::kFecharLivro:
      desktop_.fecharAberta();
      break;
    case PedidoDesktop::kAbrirCaixaNoVersiculo:  // the program has no verse box
    case PedidoDesktop::kFecharCaixa:
    case PedidoDesktop::kAbrirIdioma:  // nor language chooser
    case PedidoDesktop::kNenhum:
      break;
  }
}

void DespachoDoDesktop::abrirPaginaAleatoria() {
  desktop_.abrirAberta();
  if (Tfr_aberta* aberta = desktop_.janelas().aberta) {
    aberta->exibirPagina(4, 2);
    aberta->coluna(0)->show();
    aberta->coluna(1)->show();
  }
}

void DespachoDoDesktop::abrirIndice() {
  desktop_.abrirAberta();
  if (Tfr_aberta* aberta = desktop_.janelas().aberta) aberta->bt_ir_para_o_indiceClick();
}

void DespachoDoDesktop::abrirVersiculo(const ChaveVersiculo& versiculo) {
  desktop_.abrirAberta();
  if (Tfr_aberta* aberta = desktop_.janelas().aberta) {
    aberta->irParaVersiculo(versiculo, 2, kCorDoVersiculo);
  }
}

}  // namespace velarim
