/*
 * Runs the desktop's work from two single-shot timers: one empties the windows' request slots into
 * actions, the other rewrites the clock and checks whether a periodic verse is due. tique() takes
 * a request out of its slot and passes it to the servir() overload for its type, or straight to a
 * helper. Windows are looked up through desktop_.janelas() when they are needed and may be null;
 * the helpers test for that, except mostrarResultadoVizinho() and marcarNaCaixa(), whose callers
 * already have. The servir() calls run inside executarComCaixaDeErro(), so one that throws does
 * not end the tick.
 */
#include "app/despacho_do_desktop.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>
#include <utility>
#include <vector>

#include "app/aviso_de_arquivos.h"
#include "app/caixa_de_erro.h"
#include "app/fr_qorvi_desktop.h"
#include "platform/clock.h"
#include "platform/date_time.h"
#include "platform/dialogs.h"
#include "platform/window_manager.h"
#include "reading/busca_da_aberta.h"
#include "reading/busca_online.h"
#include "reading/formatador_de_pagina.h"
#include "reading/fr_aberta.h"
#include "study/caixa_1.h"
#include "study/fr_historico_versiculos.h"
#include "study/fr_porta_versiculos.h"
#include "util/paths.h"
#include "util/qt_color.h"
#include "util/qt_text.h"
#include "windows/dialog001.h"
#include "windows/dica_do_dia.h"
#include "windows/fr_musica_fundo.h"
#include "windows/fr_sobre.h"

namespace velarim {

namespace {

constexpr int kMilissegundosPorSegundo = 1000;
// How long a periodic verse waits while the program is busy.
constexpr int kSegundosDeEspera = 10;

}  // namespace

DespachoDoDesktop::DespachoDoDesktop(Tfr_QORVIdesktop& desktop)
    : desktop_(desktop), timer_(new QTimer(&desktop)), timerDoRelogio_(new QTimer(&desktop)) {
  timer_->setObjectName(QStringLiteral("timer"));
  timer_->setSingleShot(true);
  timer_->setInterval(kIntervalo);
  // The desktop window is the connection's context as well as the timer's parent, so both go when
  // it is destroyed.
  QObject::connect(timer_, &QTimer::timeout, &desktop, [this] { tique(); });

  timerDoRelogio_->setObjectName(QStringLiteral("timerDoRelogio"));
  timerDoRelogio_->setSingleShot(true);
  timerDoRelogio_->setTimerType(Qt::PreciseTimer);
  QObject::connect(timerDoRelogio_, &QTimer::timeout, &desktop, [this] { tiqueDoRelogio(); });
  timerDoRelogio_->start(0);  // the time is shown as soon as the program runs
}

void DespachoDoDesktop::despertar() {
  // Requests posted close together share one tick. A running timer is left alone, not restarted,
  // so a steady flow of posts cannot keep putting the tick off.
  if (pausado_ || parado_ || timer_->isActive()) return;
  timer_->start();
}

void DespachoDoDesktop::pausar() {
  // The flag makes despertar() return early, and nothing in this class clears it again. A tick
  // already due is cancelled, but its requests stay in their slots for a direct call of tique().
  pausado_ = true;
  timer_->stop();
}

void DespachoDoDesktop::parar() {
  // The flag is needed besides stopping the timers: despertar() and a clock tick already running
  // would otherwise start them again.
  parado_ = true;
  timer_->stop();
  timerDoRelogio_->stop();
}

void DespachoDoDesktop::tiqueDoRelogio() {
  // One reading serves both the text shown and the wait for the next tick, so the two agree on the
  // second.
  const QTime agora = Clock::timeOfDay();
  atualizarRelogio(agora);
  executarComCaixaDeErro([this] { verificarVersiculoPeriodico(); }, &desktop_);
  // The wait is what is left of the second that was read: at 250 ms past it, 1000 - 250 = 750 ms.
  // The timer is single-shot, so without this line the clock would stop.
  if (!parado_) timerDoRelogio_->start(kMilissegundosPorSegundo - agora.msec());
}

void DespachoDoDesktop::tique() {
  // This matters when tique() is called directly while a tick is due. It comes before the actions
  // because a request they post must find the timer idle and start it for the next tick.
  timer_->stop();  // everything pending is served now
  // The flag is cleared before any action runs, so a tique() entered from inside one does not
  // count as the first again.
  const bool primeiro = std::exchange(primeiroTique_, false);
  tirarBorda();
  // The music's start-up action runs before the tip of the day opens, so that the music
  // plays while the tip is shown.
  servirMusica();
  if (primeiro) executarComCaixaDeErro([this] { abrirDicaNaInicializacao(); }, &desktop_);
  if (desktop_.pedidoPagina.pendente()) {
    const PedidoPagina pedido = desktop_.pedidoPagina.retirar();
    executarComCaixaDeErro([this, pedido] { servir(pedido); }, &desktop_);
  }
  if (desktop_.pedidoCapa.pendente()) {
    const PedidoCapa pedido = desktop_.pedidoCapa.retirar();
    executarComCaixaDeErro([this, pedido] { servir(pedido); }, &desktop_);
  }
  // The window is looked up here, not at the top of the tick, because the actions above may have
  // opened or closed it.
  if (Tfr_aberta* aberta = desktop_.janelas().aberta; aberta && aberta->pedidoDesktop.pendente()) {
    const PedidoDesktop pedido = aberta->pedidoDesktop.retirar();
    executarComCaixaDeErro([this, pedido] { servir(pedido); }, &desktop_);
  }
  if (Tfr_sobre* sobre = desktop_.sobre(); sobre && sobre->carregarLeiame.pendente()) {
    sobre->carregarLeiame.retirar();
    sobre->carregarNoLeitor(Paths(desktop_.home()).leiame());
  }
  if (Tcaixa_1* caixa = desktop_.janelas().caixa; caixa && caixa->pedidoCaixa.pendente()) {
    const PedidoCaixa pedido = caixa->pedidoCaixa.retirar();
    executarComCaixaDeErro([this, pedido] { servir(pedido); }, &desktop_);
  }
  if (Tfr_porta_versiculos* porta = desktop_.janelas().portaVersiculos;
      porta && porta->pedidoPortaVersiculos.pendente()) {
    const PedidoPortaVersiculos pedido = porta->pedidoPortaVersiculos.retirar();
    executarComCaixaDeErro([this, pedido] { servir(pedido); }, &desktop_);
  }
  if (Tfr_historico_versiculos* historico = desktop_.janelas().historico;
      historico && historico->versiculoSelecionado.pendente()) {
    // The dereference relies on the pendente() test just above: only a filled slot holds a verse.
    const ChaveVersiculo versiculo = *historico->versiculoSelecionado.retirar();
    executarComCaixaDeErro([this, versiculo] { abrirVersiculo(versiculo); }, &desktop_);
  }
}

void DespachoDoDesktop::servirMusica() {
  Tfr_musica_fundo* musica = desktop_.janelas().musica;
  if (!musica) return;
  if (!musica->iniciado()) executarComCaixaDeErro([musica] { musica->inicializar(); }, &desktop_);
  // The end of playback is cleared without being looked at; deveRepetir() alone decides whether
  // the music starts again.
  musica->fimDaReproducao.limpar();
  if (musica->deveRepetir()) musica->bt_playClick();
  if (musica->arquivoInvalido.pendente()) {
    musica->arquivoInvalido.retirar();
    // The request has already left its slot, so without a dialog the message is dropped, not kept
    // for a later tick.
    if (TDialog001* dialogo = desktop_.janelas().dialogo) {
      dialogo->mostrarErro(QStringLiteral("Arquivo de Música Inválido\n\nInvalid Audio File"));
    }
  }
}

void DespachoDoDesktop::abrirDicaNaInicializacao() {
  TDicaDoDia* dica = desktop_.janelas().dicaDoDia;
  if (dica && TDicaDoDia::mostrarNaInicializacao(desktop_.home())) dica->abrirNaInicializacao();
}

void DespachoDoDesktop::tirarBorda() {
  // Both conditions are tested so that an already frameless window is left alone; otherwise each
  // tick would change its flags and show it again.
  if ((desktop_.windowState() & Qt::WindowMaximized) &&
      !(desktop_.windowFlags() & Qt::FramelessWindowHint)) {
    desktop_.setWindowFlag(Qt::FramelessWindowHint, true);
    // Changing a window flag hides the widget in Qt, so it has to be shown again.
    desktop_.show();
  }
}

void DespachoDoDesktop::atualizarRelogio(const QTime& agora) {
  QLabel* relogio = desktop_.relogio();
  const QString texto = timeText(agora);
  // The clock ticks about once a second, but only a changed text is set and counted.
  if (texto == relogio->text()) return;
  relogio->setText(texto);
  // The value before the increment is the one tested. From 60, the first change tests 60 and
  // leaves 61; the second tests 61, repaints and resets to 0. After that the tests run from 0 to
  // 61, which makes 62 changes.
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
    case PedidoCapa::kSobre:
      desktop_.abrirSobre();
      break;
    case PedidoCapa::kNenhum:
      break;
  }
}

void DespachoDoDesktop::servir(PedidoDesktop pedido) {
  switch (pedido) {
    case PedidoDesktop::kFecharLivro:
      desktop_.fecharAberta();
      break;
    case PedidoDesktop::kAbrirCaixaNoVersiculo:
      abrirCaixa();
      break;
    case PedidoDesktop::kFecharCaixa:
      fecharCaixa();
      break;
    case PedidoDesktop::kAbrirIdioma:
      desktop_.bt_idiomaClick();
      break;
    case PedidoDesktop::kNenhum:
      break;
  }
}

void DespachoDoDesktop::servir(PedidoCaixa pedido) {
  Tfr_aberta* aberta = desktop_.janelas().aberta;
  Tcaixa_1* caixa = desktop_.janelas().caixa;
  // Both windows are needed by the cases below, and mostrarResultadoVizinho() uses them without a
  // test of its own.
  if (aberta == nullptr || caixa == nullptr) return;
  // A request of a box closed meanwhile is dropped; the verse's page and the copy to the verse
  // holder are asked for by the buttons that close the box.
  if (!caixa->isVisible() && pedido != PedidoCaixa::kAbrirNaPagina &&
      pedido != PedidoCaixa::kCopiarParaPortaVersiculos) {
    return;
  }
  BuscaDaAberta& busca = aberta->busca();
  const int linha = busca.linhaSelecionada();
  // A negative row means no selection, and the upper bound keeps item() within the current
  // results. The cases that read a verse do nothing when this is false.
  const bool temResultado = linha >= 0 && linha < busca.resultado().quantidade();
  switch (pedido) {
    case PedidoCaixa::kProximoResultado:
      mostrarResultadoVizinho(1);
      break;
    case PedidoCaixa::kResultadoAnterior:
      mostrarResultadoVizinho(-1);
      break;
    case PedidoCaixa::kMostrarCapitulo:
      if (temResultado) {
        const Versiculo v = busca.resultado().item(linha);
        caixa->definirTexto(
            toQString(aberta->biblia().tools().textoDoCapitulo(v.livro, v.capitulo)));
      }
      break;
    case PedidoCaixa::kAbrirNaPagina:
      if (temResultado) {
        const Versiculo v = busca.resultado().item(linha);
        aberta->irParaVersiculo(ChaveVersiculo{v.livro, v.capitulo, v.versiculo}, 2,
                                kCorDoVersiculo);
      }
      break;
    case PedidoCaixa::kEscolherCor: {
      const uint32_t atual = fromQColor(caixa->corDeFundo());
      // The picker starts from the box's present colour, and its answer is converted back with
      // that same colour as the second argument.
      caixa->definirCorDeFundo(toQColor(escolherCor(atual, caixa), caixa->corDeFundo()));
      break;
    }
    case PedidoCaixa::kEscolherFonte:
      // An empty result leaves the font and the marks as they are.
      if (const std::optional<QFont> fonte = escolherFonte(caixa->fonte(), caixa)) {
        caixa->definirFonte(*fonte);
        // front() needs a list that is not empty.
        if (!busca.palavrasMarcadas().empty()) {
          caixa->marcarOcorrencias(toQString(busca.palavrasMarcadas().front()));
        }
      }
      break;
    case PedidoCaixa::kCopiarParaPortaVersiculos:
      if (temResultado && desktop_.janelas().portaVersiculos != nullptr) {
        const Versiculo v = busca.resultado().item(linha);
        desktop_.janelas().portaVersiculos->guardarVersiculoDaCaixa(v.livro, v.capitulo,
                                                                    v.versiculo);
      }
      break;
    case PedidoCaixa::kNenhum:
      break;
  }
}

void DespachoDoDesktop::servir(PedidoPortaVersiculos pedido) {
  Tfr_porta_versiculos* porta = desktop_.janelas().portaVersiculos;
  if (porta == nullptr) return;
  switch (pedido) {
    case PedidoPortaVersiculos::kAleatorio:
      porta->lerAleatorio();
      break;
    case PedidoPortaVersiculos::kAnterior:
      porta->lerAnterior();
      break;
    case PedidoPortaVersiculos::kProximo:
      porta->lerProximo();
      break;
    case PedidoPortaVersiculos::kSelecionado:
      porta->lerSelecionado();
      break;
    case PedidoPortaVersiculos::kGuardar:
      // Three outcomes are told apart: the file failed, the verse does not exist, or it was
      // stored. `g` stays in scope through the else branches.
      if (const Tfr_porta_versiculos::Guardado g = porta->guardarVersiculoDigitado();
          g == Tfr_porta_versiculos::Guardado::kFalhaDoArquivo) {
        if (TDialog001* dialogo = desktop_.janelas().dialogo) {
          // The holder keeps the details of the failed write, and the static mensagem() turns them
          // into text at once, without going through the reporter's queue.
          dialogo->mostrarErro(AvisoDeArquivos::mensagem(porta->problemaDoArquivo(),
                                                         &desktop_.linguagem(), "falhaAoGuardar"));
        }
      } else if (g == Tfr_porta_versiculos::Guardado::kNaoExiste) {
        if (TDialog001* dialogo = desktop_.janelas().dialogo) {
          // The window's text is padded with 11 spaces before it and 16 after it.
          dialogo->mostrarErro(QString(11, QLatin1Char(' ')) +
                               textoDaJanela(porta, "mensagemFalhaAoGuardar") +
                               QString(16, QLatin1Char(' ')));
        }
      } else if (!porta->posicaoSelecionada()) {
        // Reached only after a successful store. An entry that is already selected stays selected.
        const QStringList entradas = porta->entradas();
        if (!entradas.isEmpty()) {
          porta->lerAnterior();  // from no entry: the last
        }
      }
      break;
    case PedidoPortaVersiculos::kImprimirLista:
      porta->imprimirLista();
      break;
    case PedidoPortaVersiculos::kNenhum:
      break;
  }
}

void DespachoDoDesktop::verificarVersiculoPeriodico() {
  Tfr_porta_versiculos* porta = desktop_.janelas().portaVersiculos;
  // A period of 0 seconds means that the periodic verse is off.
  if (porta == nullptr || porta->segundosDoPeriodo() == 0) return;
  const QDateTime agora = Clock::now();
  if (agora < porta->momentoDoVersiculo()) return;
  if (porta->ocupado()) {
    // Only the due moment moves, so the verse is tried again at the first clock tick at least 10
    // seconds later, whatever the period is.
    porta->definirMomentoDoVersiculo(agora.addSecs(kSegundosDeEspera));
    return;
  }
  // Set before anything is shown, so an error below does not bring the verse back on the next
  // clock tick. It counts from now, not from the old due moment: with a period of 600 seconds, a
  // verse served at 12:00:07 is next due at 12:10:07, and missed periods are not made up.
  porta->definirMomentoDoVersiculo(agora.addSecs(porta->segundosDoPeriodo()));
  trazerParaFrente();
  if (porta->isVisible()) {
    porta->lerAleatorio();
  } else {
    porta->abrir();
  }
}

void DespachoDoDesktop::trazerParaFrente() {
  // QPointer turns null when its window is destroyed, which can happen between the minimising and
  // the restoring.
  std::vector<QPointer<QWidget>> mostradas;
  for (QWidget* janela : QApplication::topLevelWidgets()) {
    // The list is made before minimising, while the windows' states still tell them apart. Those
    // the user had minimised are left out and so stay minimised.
    if (janela->isVisible() && !janela->isMinimized()) mostradas.emplace_back(janela);
  }
  minimizeApplication();
  for (const QPointer<QWidget>& janela : mostradas) {
    // Only the minimised bit is cleared, so a maximised window comes back maximised.
    if (janela) janela->setWindowState(janela->windowState() & ~Qt::WindowMinimized);
  }
  desktop_.raise();
  desktop_.activateWindow();
}

void DespachoDoDesktop::abrirCaixa() {
  Tfr_aberta* aberta = desktop_.janelas().aberta;
  Tcaixa_1* caixa = desktop_.janelas().caixa;
  if (aberta == nullptr || caixa == nullptr) return;
  const std::optional<ChaveVersiculo>& escolhido = aberta->busca().versiculoAAbrir();
  // Without a chosen verse the box is neither changed nor shown.
  if (!escolhido) return;
  const Biblia& biblia = aberta->biblia();
  const std::string texto =
      biblia.versiculos()
          .buscarVersiculo(escolhido->livro, escolhido->capitulo, escolhido->versiculo)
          .texto;
  // Chapter and verse are stored from 0 and shown from 1: capitulo 2 and versiculo 15 give "3 :
  // 16" after the book's name. The same string serves as the title, the online query and the end
  // of the text.
  const QString referencia = toQString(biblia.tools().nomeDoLivro(escolhido->livro)) +
                             QLatin1Char(' ') + QString::number(escolhido->capitulo + 1) +
                             QStringLiteral(" : ") + QString::number(escolhido->versiculo + 1);
  caixa->setWindowTitle(referencia);
  caixa->definirEnderecoOnline(
      enderecoDaBuscaOnline(desktop_.buscaOnline(), consultaDaReferencia(referencia)));
  caixa->definirTexto(QLatin1Char('"') + toQString(texto) + QStringLiteral("\"  (") + referencia +
                      QLatin1Char(')'));
  // The marks apply to the text in the box, so they come after definirTexto().
  marcarNaCaixa();
  caixa->show();
  caixa->raise();
  caixa->activateWindow();
}

void DespachoDoDesktop::fecharCaixa() {
  Tcaixa_1* caixa = desktop_.janelas().caixa;
  // A request for a box that is already hidden ends here, without resetting the reading view's
  // options.
  if (caixa == nullptr || !caixa->isVisible()) return;
  caixa->hide();
  caixa->close();
  if (Tfr_aberta* aberta = desktop_.janelas().aberta) aberta->redefinirOpcoes();
}

// Needs both the reading view and the box to exist; servir(PedidoCaixa) checks this before
// calling.
void DespachoDoDesktop::mostrarResultadoVizinho(int passo) {
  Tfr_aberta* aberta = desktop_.janelas().aberta;
  Tcaixa_1* caixa = desktop_.janelas().caixa;
  const std::optional<Versiculo> v = aberta->busca().moverSelecao(passo);
  // With no verse returned, the box keeps its present title, text and marks.
  if (!v) return;
  const QString livro = toQString(aberta->biblia().tools().nomeDoLivro(v->livro));
  const QString capitulo = QString::number(v->capitulo + 1);
  const QString versiculo = QString::number(v->versiculo + 1);
  // The title separates the numbers with " : " and the text below with ":", so capitulo 2 and
  // versiculo 15 read "3 : 16" above and "3:16" inside.
  caixa->setWindowTitle(livro + QLatin1Char(' ') + capitulo + QStringLiteral(" : ") + versiculo);
  caixa->definirFonte(formatador::fonteQt(aberta->fonteDeLeitura()));
  caixa->definirTexto(QLatin1Char('"') + toQString(v->texto) + QStringLiteral("\"  (") + livro +
                      QLatin1Char(' ') + capitulo + QLatin1Char(':') + versiculo +
                      QLatin1Char(')'));
  marcarNaCaixa();
}

// Needs both windows to exist, as its two callers have checked. A marking type other than the two
// tested leaves the box as it is.
void DespachoDoDesktop::marcarNaCaixa() {
  Tcaixa_1* caixa = desktop_.janelas().caixa;
  const BuscaDaAberta& busca = desktop_.janelas().aberta->busca();
  const std::vector<std::string>& palavras = busca.palavrasMarcadas();
  if (busca.tipoDeMarcacao() == BuscaDaAberta::kMarcacaoExata) {
    // Old marks are cleared first, so an empty word list leaves none. Only the first entry is
    // marked in this mode, while the flexible one passes the whole list.
    caixa->limparMarcas();
    if (!palavras.empty()) caixa->marcarOcorrencias(toQString(palavras.front()));
  } else if (busca.tipoDeMarcacao() == BuscaDaAberta::kMarcacaoFlexivel) {
    caixa->marcarPalavras(palavras, static_cast<int>(palavras.size()));
  }
}

void DespachoDoDesktop::abrirPaginaAleatoria() {
  desktop_.abrirAberta();
  // The pointer is read after abrirAberta(), which may be what creates the view, and is tested in
  // case there is still none.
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
    // The call matches the verse box's kAbrirNaPagina, so a verse from the history is shown in the
    // same colour as one opened from the box.
    aberta->irParaVersiculo(versiculo, 2, kCorDoVersiculo);
  }
}

}  // namespace velarim
