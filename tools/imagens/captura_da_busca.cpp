// The README's picture of a search (run by hand; its output, docs/busca.png, is committed):
//
//   QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24"
//       build/<dir>/tools/imagens/captura_da_busca HOME OUTPUT.png   (one command line)
//
// HOME is a program home with the KJV as its current translation (as velarim-importar
// --preparar leaves it); the program runs on a temporary copy of its settings. The whole
// program starts as `velarim` does, the desktop opens the index page, "light darkness" is
// searched from the panel, the first result is chosen and the desktop opens it in the verse
// box; then the screen is written to the PNG (or, where the screen cannot be read, the reading
// view with the box drawn over it).
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "../espera_de_eventos.h"
#include "app/fr_qorvi_desktop.h"
#include "app/janelas_do_programa.h"
#include "home_da_captura.h"
#include "reading/busca_da_aberta.h"
#include "reading/fr_aberta.h"
#include "study/caixa_1.h"

namespace {

using velarim::assentar;
using velarim::esperar;

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QTemporaryDir dir;
  std::filesystem::path home;
  if (const int status = velarim::iniciarCaptura(argc, argv, "captura_da_busca", dir, &home)) {
    return status;
  }
  velarim::JanelasDoPrograma janelas = velarim::criarJanelas(home);
  if (janelas.erro != velarim::JanelasDoPrograma::Erro::kNenhum) {
    std::fprintf(stderr, "the program did not start\n");
    return 1;
  }
  janelas.desktop->show();
  if (!esperar([&] { return janelas.desktop->primeiraPinturaFeita(); })) return 1;
  janelas.desktop->pedidoPagina.postar(velarim::PedidoPagina::kIndice);
  if (!esperar([&] { return janelas.aberta->isVisible(); })) return 1;

  velarim::Tfr_aberta& aberta = *janelas.aberta;
  aberta.findChild<QLineEdit*>(QStringLiteral("ed_busca"))
      ->setText(QStringLiteral("light darkness"));
  aberta.busca().executarBusca();
  aberta.busca().escolherResultado();
  velarim::Tcaixa_1& caixa = *janelas.caixa;
  if (!esperar([&] { return caixa.isVisible(); })) return 1;
  // Between the first rows of the result list and the search panel, leaving both in sight.
  caixa.resize(caixa.width(), 200);
  caixa.move(aberta.geometry().center().x() - caixa.width() / 2, aberta.geometry().top() + 150);
  assentar(1500);

  QPixmap tela;
  if (QScreen* s = QGuiApplication::primaryScreen(); s != nullptr) tela = s->grabWindow(0);
  if (tela.isNull()) {
    tela = aberta.grab();
    QPainter pintor(&tela);
    pintor.drawPixmap(caixa.geometry().topLeft() - aberta.geometry().topLeft(), caixa.grab());
  }
  if (!tela.save(QString::fromLocal8Bit(argv[2]))) {
    std::fprintf(stderr, "cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
