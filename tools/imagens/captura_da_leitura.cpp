// The README's picture of the open Bible with the reader's marks (run by hand; its output,
// docs/leitura.png, is committed):
//
//   QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24"
//       build/<dir>/tools/imagens/captura_da_leitura HOME OUTPUT.png   (one command line)
//
// (QT_QPA_PLATFORM=offscreen draws the same window without an X server.)
//
// HOME is a program home with the KJV as its current translation (as velarim-importar
// --preparar leaves it); the picture's marks, bookmark and owner's name are written into a
// temporary copy of its dados/ settings, never into HOME. The reading view opens on the first
// page of Psalm 23 on a 1000 x 700 window, a stroke of each pen is made on the left page, the
// red bookmark is set with its stopping point, and the window is drawn into the PNG.
#include <QApplication>
#include <QComboBox>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>

#include "home_da_captura.h"
#include "language/linguagem_interface.h"
#include "reading/fr_aberta.h"
#include "reading/kit_marca_textos.h"
#include "reading/marcadores_da_aberta.h"
#include "util/paths.h"

namespace {

namespace fs = std::filesystem;

class JanelaGrande : public velarim::Tfr_aberta {
 public:
  using Tfr_aberta::Tfr_aberta;

 protected:
  int larguraDaTela() const override { return 1280; }
};

// Selects the text in the column as a stroke of the pen would.
void marcar(QTextEdit* coluna, const QString& texto, int caracteres) {
  const QTextCursor achado = coluna->document()->find(texto);
  if (achado.isNull()) return;
  QTextCursor selecao(coluna->document());
  selecao.setPosition(achado.selectionStart());
  selecao.setPosition(achado.selectionStart() + caracteres, QTextCursor::KeepAnchor);
  coluna->setTextCursor(selecao);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QTemporaryDir dir;
  fs::path home;
  if (const int status = velarim::iniciarCaptura(argc, argv, "captura_da_leitura", dir, &home)) {
    return status;
  }
  const fs::path origem(argv[1]);
  const velarim::Paths paths(home);
  std::ofstream(paths.nomeDoDono(), std::ios::binary) << std::string("Rute\0\0", 6);

  auto biblia = std::make_shared<velarim::Biblia>(home);
  if (!biblia->carregar(velarim::Biblia::diretorioDaTraducaoAtual(home)).ok) {
    std::fprintf(stderr, "no translation in %s\n", origem.c_str());
    return 1;
  }
  JanelaGrande janela(home, biblia);
  QString erro;
  if (std::optional<velarim::TLinguagemInterface> linguagem =
          velarim::TLinguagemInterface::criar(home, &erro)) {
    janela.aplicarLinguagem(*linguagem, QStringLiteral("Velarim"), QString());
  }
  janela.show();
  janela.exibirPagina(8, 0, "18 22 0");  // Psalm 23
  QTextEdit* esquerda = janela.coluna(0);
  QTextEdit* direita = janela.coluna(1);
  velarim::KitMarcaTextos& kit = janela.marcaTextos();
  kit.lapis_vermelhoClick();
  marcar(esquerda, QStringLiteral("The LORD is my shepherd"), 23);
  kit.lapis_verdeClick();
  marcar(esquerda, QStringLiteral("He restoreth my soul"), 20);
  kit.lapis_azulClick();
  marcar(direita, QStringLiteral("Lift up your heads"), 18);
  kit.ponteiroClick();
  janela.marcadores().bt_marcadorClick(0);
  if (auto* refs = janela.findChild<QComboBox*>(QStringLiteral("cb_voceparou_refs"))) {
    refs->setCurrentIndex(std::max(0, refs->findText(QStringLiteral("Salmos 23:4"))));
  }
  QApplication::processEvents();
  if (!janela.grab().save(QString::fromLocal8Bit(argv[2]))) {
    std::fprintf(stderr, "cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
