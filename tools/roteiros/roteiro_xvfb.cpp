// One use of the whole program, started as `velarim` starts it, on the home given:
//
//   roteiro_xvfb guardar-versiculo HOME   searches "In the beginning God created" (exact words),
//                                         opens the first result in the verse box, stores it in
//                                         the verse holder and comments it "lembrar"
//   roteiro_xvfb conferir-porta HOME      opens the verse holder from the desktop and prints
//                                         its list and the comment shown
//   roteiro_xvfb novo-hino HOME           opens hymns and songs from the desktop's icon, prints
//                                         the songs there and stores a new one in the category
//                                         "Testes"
//   roteiro_xvfb conferir-hino HOME       opens hymns and songs and prints the songs of "Testes"
//                                         with the first line of the shown text
//
// Each step is a process of its own, so a step reads what an earlier one stored only from the
// files. The exit status is 0 when the step saw what it expected. Run under X (Xvfb):
// tools/roteiros/reiniciar_sob_xvfb.sh.
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QThread>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "../espera_de_eventos.h"
#include "app/fr_qorvi_desktop.h"
#include "app/janelas_do_programa.h"
#include "reading/busca_da_aberta.h"
#include "reading/fr_aberta.h"
#include "study/caixa_1.h"
#include "study/fr_hinos_e_canticos.h"
#include "study/fr_porta_versiculos.h"

namespace {

using velarim::assentar;
using velarim::esperar;

using velarim::JanelasDoPrograma;

int falhar(const char* porque) {
  std::fprintf(stderr, "FAILED: %s\n", porque);
  return 1;
}

template <typename T = QWidget>
T* filho(QWidget* janela, const char* nome) {
  return janela->findChild<T*>(QString::fromLatin1(nome));
}

QStringList legendas(QListWidget* lista) {
  QStringList r;
  for (int i = 0; i < lista->count(); ++i) r << lista->item(i)->text();
  return r;
}

void imprimir(const char* rotulo, const QString& texto) {
  std::printf("%s: %s\n", rotulo, texto.toUtf8().constData());
}

int guardarVersiculo(JanelasDoPrograma& janelas) {
  janelas.desktop->pedidoPagina.postar(velarim::PedidoPagina::kIndice);
  if (!esperar([&] { return janelas.aberta->isVisible(); })) return falhar("no open Bible");
  velarim::Tfr_aberta& aberta = *janelas.aberta;
  auto* exata = filho<QCheckBox>(&aberta, "cb_exata");
  if (!exata->isChecked()) exata->click();
  filho<QLineEdit>(&aberta, "ed_busca")->setText(QStringLiteral("In the beginning God created"));
  filho<QPushButton>(&aberta, "bt_procurar")->click();
  aberta.busca().escolherResultado();
  velarim::Tcaixa_1& caixa = *janelas.caixa;
  if (!esperar([&] { return caixa.isVisible(); })) return falhar("no verse box");
  assentar(300);
  filho<QPushButton>(&caixa, "bt_copiar_porta_versiculo")->click();
  velarim::Tfr_porta_versiculos& porta = *janelas.portaVersiculos;
  auto* lista = filho<QListWidget>(&porta, "lista_porta_versiculos");
  if (!esperar([&] { return porta.isVisible() && lista->count() > 0; })) {
    return falhar("the verse holder did not store the verse");
  }
  assentar(300);
  auto* memo = filho<QPlainTextEdit>(&porta, "memo_comentario");
  memo->insertPlainText(QStringLiteral("lembrar"));
  filho<QPushButton>(&porta, "bt_gravar_comentario")->click();
  assentar(300);
  imprimir("stored", legendas(lista).join(QStringLiteral(" | ")));
  return 0;
}

int conferirPorta(JanelasDoPrograma& janelas) {
  filho<QPushButton>(janelas.desktop.get(), "bt_porta_versiculos")->click();
  velarim::Tfr_porta_versiculos& porta = *janelas.portaVersiculos;
  if (!esperar([&] { return porta.isVisible(); })) return falhar("no verse holder");
  assentar(500);
  const QStringList lista = legendas(filho<QListWidget>(&porta, "lista_porta_versiculos"));
  const QString comentario = filho<QPlainTextEdit>(&porta, "memo_comentario")->toPlainText();
  imprimir("list", lista.join(QStringLiteral(" | ")));
  imprimir("shown", porta.texto());
  imprimir("comment", comentario);
  const bool ok = lista.size() == 1 && lista.first().startsWith(QStringLiteral("Gênesis 1:1")) &&
                  comentario == QStringLiteral("lembrar");
  return ok ? 0 : falhar("the stored verse or its comment is not there");
}

velarim::Tfr_hinos_e_canticos* abrirHinos(JanelasDoPrograma& janelas) {
  QWidget* icone = filho(janelas.desktop.get(), "ico_hinos");
  if (icone == nullptr) return nullptr;
  // A click on the icon, as the desktop receives it.
  const QPointF centro = icone->rect().center();
  for (QEvent::Type tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent evento(tipo, centro, icone->mapToGlobal(centro), Qt::LeftButton,
                       tipo == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                       Qt::NoModifier);
    QApplication::sendEvent(icone, &evento);
  }
  velarim::Tfr_hinos_e_canticos* hinos = nullptr;
  esperar([&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* h = qobject_cast<velarim::Tfr_hinos_e_canticos*>(w); h && h->isVisible()) hinos = h;
    }
    return hinos != nullptr;
  });
  assentar(500);
  return hinos;
}

int novoHino(JanelasDoPrograma& janelas) {
  velarim::Tfr_hinos_e_canticos* hinos = abrirHinos(janelas);
  if (hinos == nullptr) return falhar("the hymns icon opened no window");
  const QStringList musicas = legendas(filho<QListWidget>(hinos, "lvLetraMusica"));
  imprimir("songs", musicas.join(QStringLiteral(" | ")));
  if (musicas.isEmpty()) return falhar("no shipped songs");
  hinos->bt_inserirClick();
  filho<QLineEdit>(hinos, "ed_nome_musica")->setText(QStringLiteral("Hino de teste"));
  filho<QLineEdit>(hinos, "ed_nova_categoria")->setText(QStringLiteral("Testes"));
  hinos->adicionarNovaCategoria();
  filho<QTextEdit>(hinos, "re1")->insertPlainText(QStringLiteral("Primeira linha do hino"));
  hinos->bt_gravarClick();
  assentar(300);
  imprimir("status",
           filho<QLabel>(hinos, "status0") ? filho<QLabel>(hinos, "status0")->text() : QString());
  return 0;
}

int conferirHino(JanelasDoPrograma& janelas) {
  velarim::Tfr_hinos_e_canticos* hinos = abrirHinos(janelas);
  if (hinos == nullptr) return falhar("the hymns icon opened no window");
  auto* categorias = filho<QListWidget>(hinos, "lvCategorias");
  const auto achadas = categorias->findItems(QStringLiteral("Testes"), Qt::MatchExactly);
  if (achadas.isEmpty()) return falhar("no category \"Testes\"");
  categorias->setCurrentItem(achadas.first());
  assentar(300);
  const QStringList musicas = legendas(filho<QListWidget>(hinos, "lvLetraMusica"));
  const QString texto = filho<QTextEdit>(hinos, "re1")->toPlainText().section('\n', 0, 0);
  imprimir("songs of Testes", musicas.join(QStringLiteral(" | ")));
  imprimir("text", texto);
  const bool ok = musicas == QStringList{QStringLiteral("HINO DE TESTE")} &&
                  texto == QStringLiteral("Primeira linha do hino");
  return ok ? 0 : falhar("the new song is not there");
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: roteiro_xvfb STEP HOME\n");
    return 2;
  }
  const std::string passo = argv[1];
  JanelasDoPrograma janelas = velarim::criarJanelas(std::filesystem::path(argv[2]));
  if (janelas.erro != JanelasDoPrograma::Erro::kNenhum) return falhar("the program did not start");
  janelas.desktop->show();
  if (!esperar([&] { return janelas.desktop->primeiraPinturaFeita(); })) {
    return falhar("the desktop was never painted");
  }
  if (passo == "guardar-versiculo") return guardarVersiculo(janelas);
  if (passo == "conferir-porta") return conferirPorta(janelas);
  if (passo == "novo-hino") return novoHino(janelas);
  if (passo == "conferir-hino") return conferirHino(janelas);
  std::fprintf(stderr, "unknown step %s\n", passo.c_str());
  return 2;
}
