// velarim: the desktop Bible reader. Starts the windows in their order, shows the desktop and
// runs until the user quits.
#include <QApplication>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "app/app_identity.h"
#include "app/aviso_de_arquivos.h"
#include "app/fr_qorvi_desktop.h"
#include "app/janelas_do_programa.h"
#include "language/linguagem_interface.h"
#include "platform/session_bus.h"
#include "platform/single_instance.h"
#include "util/home.h"
#include "util/integer.h"
#include "util/versao.h"
#include "windows/dialog001.h"

namespace {

constexpr char kAjuda[] =
    "Uso: velarim [--home DIR] [--sair-apos MS]\n"
    "     velarim --help | --version\n"
    "\n"
    "Velarim, leitor da Bíblia e ambiente de estudo.\n"
    "\n"
    "  --home DIR      usa DIR como a casa do programa (a pasta que contém dados/);\n"
    "                  sem ela: VELARIM_HOME, a pasta do programa quando tem dados/,\n"
    "                  ou ~/.local/share/velarim\n"
    "  --sair-apos MS  termina o programa normalmente MS milissegundos depois de a\n"
    "                  área de trabalho aparecer (para testes e medições)\n"
    "  --help          mostra esta ajuda\n"
    "  --version       mostra a versão do programa\n"
    "\n"
    "Com VELARIM_MARCAR_PRIMEIRA_PINTURA=1 no ambiente, escreve em stderr\n"
    "\"primeira-pintura <ns>\" (o relógio de tempo real, em nanossegundos) quando a\n"
    "área de trabalho termina a sua primeira pintura.\n";

// How long the start-up waits for the session bus to answer before it goes on without it.
constexpr std::chrono::milliseconds kEsperaPeloBarramento(1500);

// A number of milliseconds: digits only.
std::optional<int> numero(const std::string& texto) {
  const std::optional<int> n = velarim::parseInt(texto);
  if (!n || *n < 0) return std::nullopt;
  return n;
}

// Tells that this copy does not run on the home (another user's copy holds it, or its lock
// file cannot be used), in the home's interface language, on stderr and in the message dialog,
// and returns the exit status, 1. Under --sair-apos the dialog does not wait for OK.
int recusarCasa(const velarim::SingleInstance& copia, bool emUso, const std::filesystem::path& home,
                std::optional<int> sairApos) {
  QString erro;
  const std::optional<velarim::TLinguagemInterface> linguagem =
      velarim::TLinguagemInterface::criar(home, &erro);
  const velarim::FileProblem trava{copia.lockFile(), false, copia.lockCause(), copia.lockError()};
  const QString mensagem =
      velarim::mensagemDaCasaTravada(linguagem ? &*linguagem : nullptr, emUso, trava);
  std::fprintf(stderr, "velarim: %s\n", mensagem.toLocal8Bit().constData());
  if (sairApos) QTimer::singleShot(*sairApos, [] { QCoreApplication::exit(1); });
  velarim::TDialog001 dialogo;
  dialogo.mostrarErro(mensagem);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  // Help and the version need no display: answer them before the toolkit looks for one.
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      std::fputs(kAjuda, stdout);
      return 0;
    }
    if (a == "--version") {
      std::printf("velarim %s\n", std::string(velarim::kVersaoDoProjeto).c_str());
      return 0;
    }
  }

  // The toolkit's first use of the session bus (the accessibility bridge, when the first window
  // text is set) must find a bus that answers, or none at all.
  velarim::prepareSessionBus(kEsperaPeloBarramento);

  QApplication app(argc, argv);
  velarim::identifyApplication();
  // The desktop's pictures are decoded beside the rest of the start-up.
  // Those not taken by a desktop (an early end) are dropped before the application object.
  const velarim::Tfr_QORVIdesktop::FigurasEmEspera figuras =
      velarim::Tfr_QORVIdesktop::anteciparFiguras();

  std::vector<std::string> args;
  const QStringList argumentos = QApplication::arguments();
  for (qsizetype i = 1; i < argumentos.size(); ++i) args.push_back(argumentos[i].toStdString());

  std::string erro;
  const std::optional<std::filesystem::path> opcaoHome = velarim::takeHomeOption(args, &erro);
  if (!erro.empty()) {
    std::fprintf(stderr, "velarim: %s\n", erro.c_str());
    return 2;
  }
  std::optional<int> sairApos;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--sair-apos" && i + 1 < args.size() && (sairApos = numero(args[i + 1]))) {
      ++i;
      continue;
    }
    std::fprintf(stderr, "velarim: argumento desconhecido: %s\n%s", args[i].c_str(), kAjuda);
    return 2;
  }

  const std::optional<std::filesystem::path> home = velarim::prepareHome(opcaoHome, &erro);
  if (!home) {
    std::fprintf(stderr, "velarim: %s\n", erro.c_str());
    return 1;
  }

  // One running copy per home: a later one brings the first to the front and ends; a copy that
  // cannot hold the home (another user's copy holds it, its lock file cannot be used) does not
  // run on it.
  velarim::SingleInstance copiaUnica(*home);
  switch (copiaUnica.start()) {
    case velarim::SingleInstance::Start::kAnother:
      std::fprintf(stderr,
                   "velarim: o programa já está aberto nesta casa e foi trazido à frente\n");
      return 0;
    case velarim::SingleInstance::Start::kInUse:
      return recusarCasa(copiaUnica, true, *home, sairApos);
    case velarim::SingleInstance::Start::kNotLockable:
      return recusarCasa(copiaUnica, false, *home, sairApos);
    case velarim::SingleInstance::Start::kFirst:
      // Holding the home, no other copy can be restoring notes: what a killed restore left
      // there goes, whatever its age.
      velarim::removeNoteTemporaryFiles(*home);
      break;
    case velarim::SingleInstance::Start::kNoLock:
      break;
  }

  // The desktop first; the other windows are created right after its first paint.
  velarim::JanelasDoPrograma janelas = velarim::criarDesktop(*home);
  if (janelas.erro != velarim::JanelasDoPrograma::Erro::kNenhum) {
    std::fprintf(stderr, "velarim: %s\n", janelas.mensagem.toLocal8Bit().constData());
    if (sairApos) {
      // Ends the message's wait as well.
      QTimer::singleShot(*sairApos, [] { QCoreApplication::exit(1); });
    }
    return velarim::mostrarErroDeInicio(janelas);
  }

  velarim::Tfr_QORVIdesktop* desktop = janelas.desktop.get();
  const bool marcar = std::getenv("VELARIM_MARCAR_PRIMEIRA_PINTURA") != nullptr;
  QObject::connect(desktop, &velarim::Tfr_QORVIdesktop::primeiraPinturaConcluida, desktop,
                   [&janelas, &home, desktop, marcar, sairApos] {
                     if (marcar) {
                       // The desktop was laid out before it was shown: this paint shows it
                       // whole.
                       timespec agora{};
                       clock_gettime(CLOCK_REALTIME, &agora);
                       std::fprintf(
                           stderr, "primeira-pintura %lld\n",
                           static_cast<long long>(agora.tv_sec) * 1000000000LL + agora.tv_nsec);
                     }
                     velarim::completarJanelas(janelas, *home);
                     if (sairApos) {
                       QTimer::singleShot(*sairApos, desktop, [desktop] { desktop->sair(); });
                     }
                   });
  QObject::connect(&copiaUnica, &velarim::SingleInstance::activationRequested, desktop, [desktop] {
    desktop->setWindowState(desktop->windowState() & ~Qt::WindowMinimized);
    desktop->show();
    desktop->raise();
    desktop->activateWindow();
  });
  if (sairApos) {
    // A message of the start-up (a cover that cannot be loaded) is closed as OK would close it.
    auto* espera = new QTimer(desktop);
    espera->setInterval(*sairApos);
    QObject::connect(espera, &QTimer::timeout, desktop, [desktop, espera] {
      if (desktop->primeiraPinturaFeita()) {
        espera->stop();
      } else if (QWidget* mensagem = QApplication::activeModalWidget()) {
        mensagem->close();
      }
    });
    espera->start();
  }
  desktop->show();
  return QApplication::exec();
}
