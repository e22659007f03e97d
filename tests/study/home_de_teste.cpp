#include "home_de_teste.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>

#include "traducao_ficticia.h"
#include "util/files.h"

namespace velarim::teste {

namespace fs = std::filesystem;

HomeDeTeste::HomeDeTeste(bool comTraducao) : caminho_(dir_.path().toStdString()) {
  const fs::path origem = fs::path(VELARIM_SOURCE_DIR) / "dados";
  const fs::path dados = caminho_ / "dados";
  fs::create_directories(dados / "cfg");
  fs::create_directories(dados / "bbl");
  fs::create_directories(dados / "notas");
  for (const char* pasta : {"linguagens", "capas", "wallpaper", "snd", "cfg"}) {
    fs::copy(origem / pasta, dados / pasta, fs::copy_options::recursive);
  }
  if (comTraducao) instalarTraducao(caminho_, TraducaoFicticia());
}

std::string bytesDoArquivo(const fs::path& caminho) {
  return readWholeFile(caminho).value_or("<missing>");
}

void responderDialogo(const char* botao, QString* texto, bool* respondido) {
  auto* timer = new QTimer(qApp);
  timer->setInterval(10);
  const QString nome = QString::fromLatin1(botao);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, nome, texto, respondido] {
    for (QWidget* janela : QApplication::topLevelWidgets()) {
      if (janela->objectName() != QStringLiteral("TDialog001") || !janela->isVisible()) continue;
      auto* b = janela->findChild<QAbstractButton*>(nome);
      if (!b || !b->isVisible()) continue;
      if (texto) {
        const char* memo = nome == QStringLiteral("bt_ok") ? "re_message" : "re_question";
        if (auto* m = janela->findChild<QTextEdit*>(QString::fromLatin1(memo))) {
          *texto = m->toPlainText();
        }
      }
      timer->stop();
      timer->deleteLater();
      b->click();
      if (respondido) *respondido = true;
      return;
    }
  });
  timer->start();
}

}  // namespace velarim::teste
