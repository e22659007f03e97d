/*
 * Builds the program's windows in two stages and ties them together. The first stage loads the
 * interface language, reads the current translation on a worker thread while the desktop is built,
 * and waits for it. The second creates the remaining windows around that translation, connects
 * their dialogs, callbacks and signals, and hands them to the desktop; it may run only after a
 * first stage without error. One JanelasDoPrograma owns everything and carries the error and
 * message of a failed start, which `mostrarErroDeInicio` shows and turns into an exit status.
 */
#include "app/janelas_do_programa.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <future>
#include <string>

#include "app/aviso_de_arquivos.h"
#include "app/caixa_de_erro.h"
#include "bible/biblia.h"
#include "language/aplicador_linguagem.h"
#include "language/layout_linguagem.h"
#include "language/linguagem_interface.h"
#include "language/textos_de_arquivos.h"
#include "online/fr_recursos_extras_afiliados.h"
#include "reading/anotacoes_da_aberta.h"
#include "reading/fr_aberta.h"
#include "reading/fr_anotacoes.h"
#include "study/caixa_1.h"
#include "study/fr_ajudabiblica.h"
#include "study/fr_historico_versiculos.h"
#include "study/fr_nomesbiblicos.h"
#include "study/fr_porta_versiculos.h"
#include "util/qt_text.h"
#include "windows/dialog001.h"
#include "windows/dica_do_dia.h"
#include "windows/fr_musica_fundo.h"

namespace velarim {

namespace {

// Milliseconds, given to every widget at the end of `completarJanelas`.
constexpr int kDuracaoDasDicas = 5000;
// How long the message about a translation cut short waits before looking again whether the
// message dialog is free.
constexpr int kEsperaPeloDialogo = 100;

// The Portuguese line of linguagem_arquivos.bbl for a translation cut short.
// Shows the message in the dialog once it shows nothing else.
void mostrarQuandoLivre(QPointer<TDialog001> dialogo, const QString& mensagem) {
  // The pointer turns null if the dialog was destroyed while the message waited; the message is
  // then dropped.
  if (!dialogo) return;
  if (dialogo->isVisible()) {
    // Tries again every 100 ms without blocking the event loop. With the dialog as context, the
    // pending timer is cancelled when the dialog goes.
    QTimer::singleShot(kEsperaPeloDialogo, dialogo,
                       [dialogo, mensagem] { mostrarQuandoLivre(dialogo, mensagem); });
    return;
  }
  dialogo->mostrarErro(mensagem);
}

// The current translation, read on a worker thread while the desktop is built. The Biblia and
// the lookup of its directory are made here; the worker only reads the translation's files,
// which report to no one.
std::future<Result<std::shared_ptr<Biblia>>> lerTraducaoAtualAoLado(
    const std::filesystem::path& home) {
  // The worker's function holds its own share of the Biblia, so the object outlives this call.
  auto biblia = std::make_shared<Biblia>(home);
  std::filesystem::path diretorio = Biblia::diretorioDaTraducaoAtual(home);
  // The async policy makes the reading start at once on its own thread instead of waiting for
  // `get()`. The future's destructor waits for the worker, so leaving early still blocks until the
  // reading ends.
  return std::async(std::launch::async, [biblia, diretorio]() -> Result<std::shared_ptr<Biblia>> {
    const ResultadoCarga carga = biblia->carregar(diretorio);
    if (!carga.ok) return Failure{carga.mensagem};
    return biblia;
  });
}

}  // namespace

JanelasDoPrograma::JanelasDoPrograma() = default;
// The order is written out because windows hold plain pointers to one another: the name and help
// windows call into the desktop and the reading view, so they go before both. In an object that
// was moved from, the pointers are null and the resets do nothing.
JanelasDoPrograma::~JanelasDoPrograma() {
  // Reverse order of creation.
  ajudaBiblica.reset();
  nomesBiblicos.reset();
  // Goes before the message dialog it was given and before the desktop, whose language its
  // callback reads.
  aviso.reset();
  extras.reset();
  dialogo.reset();
  historico.reset();
  dicaDoDia.reset();
  anotacoes.reset();
  musica.reset();
  caixa.reset();
  portaVersiculos.reset();
  aberta.reset();
  desktop.reset();
}
JanelasDoPrograma::JanelasDoPrograma(JanelasDoPrograma&&) noexcept = default;
JanelasDoPrograma& JanelasDoPrograma::operator=(JanelasDoPrograma&&) noexcept = default;

void JanelasDoPrograma::trocarBiblia(std::shared_ptr<Biblia> nova) {
  // Copied first and moved afterwards: this object keeps one share and the desktop passes the
  // other to its windows. After a failed language load there is no desktop, and only the share is
  // replaced.
  biblia = nova;
  if (desktop) desktop->trocarBiblia(std::move(nova));
}

JanelasDoDesktop JanelasDoPrograma::janelasDoDesktop() const {
  // A window not created yet comes out null, so the result is a snapshot to be taken after the
  // last one is built.
  return {.aberta = aberta.get(),
          .caixa = caixa.get(),
          .anotacoes = anotacoes.get(),
          .historico = historico.get(),
          .portaVersiculos = portaVersiculos.get(),
          .dialogo = dialogo.get(),
          .nomesBiblicos = nomesBiblicos.get(),
          .ajudaBiblica = ajudaBiblica.get(),
          .extras = extras.get(),
          .musica = musica.get(),
          .dicaDoDia = dicaDoDia.get()};
}

// Same result as `lerTraducaoAtualAoLado`, but read on the calling thread, which waits for it.
Result<std::shared_ptr<Biblia>> carregarTraducaoAtual(const std::filesystem::path& home) {
  auto biblia = std::make_shared<Biblia>(home);
  const ResultadoCarga carga = biblia->carregar(Biblia::diretorioDaTraducaoAtual(home));
  if (!carga.ok) return Failure{carga.mensagem};
  return biblia;
}

// On failure the result carries `erro` and `mensagem`: a language failure leaves no window at all,
// a translation failure leaves the desktop and the file notice already built. `ordem` records the
// names of the windows in creation order.
JanelasDoPrograma criarDesktop(const std::filesystem::path& home) {
  JanelasDoPrograma j;

  QString erro;
  std::optional<TLinguagemInterface> linguagem = TLinguagemInterface::criar(home, &erro);
  if (!linguagem) {
    j.erro = JanelasDoPrograma::Erro::kLinguagem;
    j.mensagem = erro;
    return j;
  }
  // Started before the desktop is constructed, so the two overlap and `get()` below waits only for
  // what remains.
  std::future<Result<std::shared_ptr<Biblia>>> traducao = lerTraducaoAtualAoLado(home);
  // Files that cannot be read or saved are told from the start; the messages wait for the
  // message dialog, which comes with the other windows.
  auto desktopCriado = std::make_shared<Tfr_QORVIdesktop*>(nullptr);
  // The notice must exist before the desktop so that it covers the desktop's own construction. The
  // callback therefore reads a shared cell that is null until the desktop is ready, and gives no
  // language until then. Moving the result later does not disturb the cell, since the desktop
  // itself stays at the same address.
  j.aviso = std::make_unique<AvisoDeArquivos>(
      nullptr, [desktopCriado]() -> const TLinguagemInterface* {
        return *desktopCriado ? &(*desktopCriado)->linguagem() : nullptr;
      });
  j.desktop = std::make_unique<Tfr_QORVIdesktop>(home, std::move(*linguagem));
  *desktopCriado = j.desktop.get();
  j.ordem << QStringLiteral("Tfr_QORVIdesktop");

  // The reading view's place in the order is where the translation is taken; a translation
  // that cannot be loaded stops the start-up before anything is shown.
  Result<std::shared_ptr<Biblia>> biblia = traducao.get();
  // The failure is handled here, on the calling thread, after the worker has ended.
  if (!biblia) {
    j.erro = JanelasDoPrograma::Erro::kTraducao;
    j.mensagem = toQString(biblia.message());
    return j;
  }
  j.bibliaCarregada = std::move(*biblia);
  // Two shares of one translation: `completarJanelas` takes `bibliaCarregada` away, while `biblia`
  // stays and follows `trocarBiblia`.
  j.biblia = j.bibliaCarregada;
  return j;
}

// Must run once, on a result of `criarDesktop` without error: it dereferences the desktop and the
// translation.
void completarJanelas(JanelasDoPrograma& j, const std::filesystem::path& home) {
  // Moved out, so `bibliaCarregada` is empty from here on and a second call would find no
  // translation.
  const std::shared_ptr<Biblia> carregada = std::move(j.bibliaCarregada);
  j.aberta = std::make_unique<Tfr_aberta>(home, carregada);
  j.ordem << QStringLiteral("Tfr_aberta");

  j.portaVersiculos = std::make_unique<Tfr_porta_versiculos>(home);
  j.ordem << QStringLiteral("Tfr_porta_versiculos");

  j.caixa = std::make_unique<Tcaixa_1>();
  j.ordem << QStringLiteral("Tcaixa_1");

  j.musica = std::make_unique<Tfr_musica_fundo>(home);
  j.ordem << QStringLiteral("Tfr_musica_fundo");

  j.anotacoes = std::make_unique<Tfr_anotacoes>(home);
  j.ordem << QStringLiteral("Tfr_anotacoes") << QStringLiteral("Tfr_sub_menu_do_bloco_de_notas");

  j.dicaDoDia = std::make_unique<TDicaDoDia>(home);
  j.ordem << QStringLiteral("TDicaDoDia");

  j.historico = std::make_unique<Tfr_historico_versiculos>(home);
  j.ordem << QStringLiteral("Tfr_historico_versiculos");

  j.dialogo = std::make_unique<TDialog001>();
  j.ordem << QStringLiteral("TDialog001");
  j.aviso->definirDialogo(j.dialogo.get());

  // Plain pointers for the callbacks below. They point at the windows, not at `j`, so they stay
  // good when `j` is moved.
  Tfr_QORVIdesktop* desktop = j.desktop.get();
  Tfr_aberta* aberta = j.aberta.get();
  j.nomesBiblicos = std::make_unique<Tfr_nomesbiblicos>(home, aberta);
  j.ordem << QStringLiteral("Tfr_nomesbiblicos");
  // Asks the reading view for its translation at each call instead of keeping `carregada`, so the
  // help window follows a change of translation.
  j.ajudaBiblica = std::make_unique<Tfr_ajudabiblica>(
      home, [aberta]() -> const Biblia* { return &aberta->biblia(); });
  j.ordem << QStringLiteral("Tfr_ajudabiblica") << QStringLiteral("Tfr_ajudabiblica_categoria_dialog");
  j.nomesBiblicos->definirDialogo(j.dialogo.get());
  j.ajudaBiblica->definirDialogo(j.dialogo.get());
  j.nomesBiblicos->definirAbridorDeReferencia(
      [desktop](std::string_view referencia) { desktop->abrirReferencia(referencia); });
  j.ajudaBiblica->definirAbridorDeReferencia(
      [desktop](std::string_view referencia) { desktop->abrirReferencia(referencia); });

  j.extras = std::make_unique<Tfr_recursos_extras_afiliados>(home);
  j.ordem << QStringLiteral("Tfr_recursos_extras_afiliados");

  j.historico->definirBiblia(carregada);
  j.historico->definirDialogo(j.dialogo.get());
  j.aberta->definirDialogo(j.dialogo.get());
  j.anotacoes->definirDialogo(j.dialogo.get());
  j.aberta->anotacoes().definirJanela(j.anotacoes.get());
  j.caixa->definirImpressao(home, j.dialogo.get());
  j.portaVersiculos->definirBiblia(carregada);
  j.portaVersiculos->definirDialogo(j.dialogo.get());
  // With the desktop as context, these connections end when it is destroyed, and it is also the
  // parent given to the error boxes.
  QWidget* pai = j.desktop.get();
  QObject::connect(j.musica.get(), &Tfr_musica_fundo::falhaAoTocar, pai,
                   [pai](const QString& mensagem) { mostrarErroPadrao(mensagem, pai); });
  QObject::connect(j.dicaDoDia.get(), &TDicaDoDia::erro, pai,
                   [pai](const QString& mensagem) { mostrarErroPadrao(mensagem, pai); });
  Tfr_historico_versiculos* historico = j.historico.get();
  QObject::connect(j.aberta.get(), &Tfr_aberta::registrarHistorico, historico,
                   [historico](int livro, int capitulo, int versiculo, const QString& ferramenta) {
                     // The history takes text, so book 1, chapter 2, verse 3 arrive as "1", "2"
                     // and "3".
                     historico->registrarHistorico(std::to_string(livro), std::to_string(capitulo),
                                                   std::to_string(versiculo),
                                                   fromQString(ferramenta));
                   });
  // Comes after the last window is created, because the pointers are copied out at this moment.
  j.desktop->definirJanelas(j.janelasDoDesktop());
  avisarSeTraducaoIncompleta(*carregada, j.dialogo.get(), &j.desktop->linguagem());

  // Comes last: `allWidgets` lists the widgets existing now, hidden ones and children included. A
  // widget created later keeps Qt's default, a duration based on the length of its hint.
  for (QWidget* w : QApplication::allWidgets()) w->setToolTipDuration(kDuracaoDasDicas);
}

JanelasDoPrograma criarJanelas(const std::filesystem::path& home) {
  JanelasDoPrograma j = criarDesktop(home);
  // After an error the second stage is skipped, so the caller must look at `erro` before using the
  // windows.
  if (j.erro == JanelasDoPrograma::Erro::kNenhum) completarJanelas(j, home);
  return j;
}

QString mensagemDeTraducaoIncompleta(const TLinguagemInterface* linguagem,
                                     const IntegridadeDaTraducao& integridade) {
  // The text comes from the interface language and may place {arquivo} and {versiculos} anywhere;
  // a mark the text lacks is simply not replaced.
  QString texto = TextosDeArquivos(linguagem).texto("traducaoIncompleta");
  texto.replace(QStringLiteral("{arquivo}"), QString::fromStdString(integridade.arquivo.string()));
  texto.replace(QStringLiteral("{versiculos}"), QString::number(integridade.versiculos));
  return texto;
}

void avisarSeTraducaoIncompleta(const Biblia& biblia, TDialog001* dialogo,
                                const TLinguagemInterface* linguagem) {
  if (dialogo == nullptr || !biblia.integridade().incompleta()) return;
  // The text is composed now, in the language of this moment; a later change of language does not
  // alter a message already waiting.
  const QString mensagem = mensagemDeTraducaoIncompleta(linguagem, biblia.integridade());
  QPointer<TDialog001> destino(dialogo);
  // A zero delay puts the message off until the event loop runs, so the start-up is not held up by
  // it.
  QTimer::singleShot(0, dialogo, [destino, mensagem] { mostrarQuandoLivre(destino, mensagem); });
}

// Returns the exit status: 0 when there was no error, 1 after showing the message of a failed
// start.
int mostrarErroDeInicio(JanelasDoPrograma& janelas) {
  switch (janelas.erro) {
    case JanelasDoPrograma::Erro::kNenhum:
      return 0;
    case JanelasDoPrograma::Erro::kTraducao: {
      // A dialog of its own, because the one in `janelas` is created only in the second stage,
      // which a failed translation never reaches.
      TDialog001 dialogo;
      dialogo.mostrarErro(janelas.mensagem);
      return 1;
    }
    case JanelasDoPrograma::Erro::kLinguagem: {
      QMessageBox caixa(QMessageBox::Critical, QStringLiteral("Velarim"), janelas.mensagem);
      caixa.setObjectName(QStringLiteral("caixaDeErro"));
      caixa.exec();
      return 1;
    }
  }
  // The cases above all return, so this serves only a value outside them and counts it as a
  // failure.
  return 1;
}

}  // namespace velarim
