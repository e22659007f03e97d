// libFuzzer target: the song and sermon index reader together with the window that places the
// texts. Byte 0 chooses the window (bit 0: the sermons window, else the songs window), bytes 1
// and 2 the window's size after it is shown; the rest is the index file (index.prg or
// index.mus). The window opens offscreen on a home whose rtf directory holds the texts "a"
// (two short lines), "b" (sixty lines in the largest font) and "c" (one long line), shows its
// first entry, is resized, and shows each entry again (at most 16). Every text shown must lie
// inside the display area's visible part and inside the area's scrolled widget; messages are
// closed as soon as they open.
#include <stdlib.h>

#include <QApplication>
#include <QEvent>
#include <QListWidget>
#include <QMetaObject>
#include <QScrollArea>
#include <QTextEdit>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "study/fr_hinos_e_canticos.h"
#include "study/fr_pregacoes.h"
#include "study/janela_de_textos_ricos.h"
#include "windows/dialog001.h"

namespace {

namespace fs = std::filesystem;

constexpr int kMaisItens = 16;

void gravar(const fs::path& caminho, std::string_view conteudo) {
  fs::create_directories(caminho.parent_path());
  std::ofstream f(caminho, std::ios::binary | std::ios::trunc);
  f.write(conteudo.data(), static_cast<std::streamsize>(conteudo.size()));
}

// The home, made once, with the three texts in both databases' rtf directories.
const fs::path& home() {
  static const fs::path h = [] {
    std::string modelo = (fs::temp_directory_path() / "velarim-fuzz-XXXXXX").string();
    if (mkdtemp(modelo.data()) == nullptr) abort();
    std::string b = "{\\rtf1\\ansi\\fs3276 ";
    for (int i = 0; i < 60; ++i) b += "linha\\par ";
    b += "}";
    const std::string textos[][2] = {{"a", "{\\rtf1\\ansi Linha 1\\par Linha 2\\par}"},
                                     {"b", b},
                                     {"c", "{\\rtf1\\ansi " + std::string(500, 'c') + "}"}};
    for (const char* banco : {"hinos_e_canticos", "pregacoes"}) {
      for (const auto& t : textos) {
        gravar(fs::path(modelo) / "dados/ferramentas" / banco / "dados/rtf" / (t[0] + ".rtf"),
               t[1]);
      }
    }
    return fs::path(modelo);
  }();
  return h;
}

// Closes the message dialog as soon as it is shown, as a user pressing OK.
class DialogCloser : public QObject {
 public:
  bool eventFilter(QObject* objeto, QEvent* evento) override {
    if (evento->type() == QEvent::Show) {
      QMetaObject::invokeMethod(objeto, "reject", Qt::QueuedConnection);
    }
    return false;
  }
};

// The text view lies inside the area's visible part and inside its scrolled widget.
void conferir(QWidget& janela, const char* nomeDaArea) {
  auto* re1 = janela.findChild<QTextEdit*>(QStringLiteral("re1"));
  auto* area = janela.findChild<QScrollArea*>(QString::fromLatin1(nomeDaArea));
  if (re1 == nullptr || area == nullptr) abort();
  if (re1->isHidden()) return;  // nothing shown (no text object)
  const QRect g = re1->geometry();
  const QSize visivel = area->viewport()->size();
  if (g.left() < 0 || g.top() < 0 || g.height() < 1 || g.width() < 1) abort();
  if (g.left() + g.width() > std::max(visivel.width(), 1)) abort();
  if (g.top() >= std::max(visivel.height(), 1)) abort();
  const QWidget* fundo = area->widget();
  if (!QRect(QPoint(0, 0), fundo->minimumSize().expandedTo(fundo->size())).contains(g)) abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // The offscreen platform's warnings would fill the output; a fatal message still aborts.
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  // The widgets need the application object; it lives for the whole run.
  static QApplication* app = new QApplication(*argc, *argv);
  (void)app;
  (void)home();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const bool sermoes = data[0] & 1;
  const int largura = 1 + data[1] * 6;
  const int altura = 1 + data[2] * 4;
  const std::string_view indice(reinterpret_cast<const char*>(data + 3), size - 3);
  const fs::path pasta =
      home() / "dados/ferramentas" /
      (sermoes ? "pregacoes/dados/index.prg" : "hinos_e_canticos/dados/index.mus");
  gravar(pasta, indice);

  static velarim::TDialog001* dialogo = [] {
    auto* d = new velarim::TDialog001;
    d->installEventFilter(new DialogCloser);
    return d;
  }();
  std::unique_ptr<velarim::JanelaDeTextosRicos> janela;
  if (sermoes) {
    janela = std::make_unique<velarim::Tfr_pregacoes>(home());
  } else {
    janela = std::make_unique<velarim::Tfr_hinos_e_canticos>(home());
  }
  const char* nomeDaArea = sermoes ? "sb_conteudopregacao" : "sb_letramusica";
  janela->definirDialogo(dialogo);
  janela->show();
  conferir(*janela, nomeDaArea);
  janela->resize(largura, altura);
  auto* itens = janela->findChild<QListWidget*>(
      QString::fromLatin1(sermoes ? "lvConteudoPregacao" : "lvLetraMusica"));
  if (itens == nullptr) abort();
  for (int i = 0; i < std::min(itens->count(), kMaisItens); ++i) {
    itens->setCurrentItem(nullptr);
    itens->setCurrentRow(i);
    conferir(*janela, nomeDaArea);
  }
  janela.reset();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return 0;
}
