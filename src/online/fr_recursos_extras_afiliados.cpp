/*
 * Builds a scrolling gallery from the lines of content.data and opens an entry's address when its
 * picture or text is clicked. The first showEvent calls construirGaleria, which lays out the
 * controls and appends to enderecos_ in the same loop, so an entry's index is also its address's
 * index. Each label carries that index as a property, and eventFilter reads it back and hands it
 * to entradaClick. The dialog is the event filter of the labels, so no label class of its own is
 * needed.
 */
#include "online/fr_recursos_extras_afiliados.h"

#include <QFont>
#include <QFrame>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <optional>
#include <string>
#include <vector>

#include "online/conteudo_extras.h"
#include "platform/addresses.h"
#include "util/cp1252.h"
#include "util/files.h"
#include "util/paths.h"
#include "util/qt_text.h"

namespace velarim {

namespace fs = std::filesystem;

namespace {

constexpr int kLargura = 1280;
constexpr int kAltura = 1040;
constexpr int kMargem = 10;
constexpr int kAlturaDoTitulo = 50;
const char kDica[] = "CLIQUE E VEJA MAIS";
// Name of the dynamic property that ties a label to its entry; construirGaleria writes it and
// eventFilter reads it, so both must use this constant.
const char kPropriedadeDaEntrada[] = "entrada";

QFont arial(int pontos, bool negrito) {
  QFont fonte;
  fonte.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
  fonte.setStyleHint(QFont::SansSerif);
  fonte.setPointSize(pontos);
  fonte.setBold(negrito);
  return fonte;
}

// The picture stretched to the square; a null image when it cannot be read.
QImage lerFigura(const fs::path& arquivo) {
  QImageReader leitor(QString::fromStdString(arquivo.string()));
  // Scaling to a fixed square ignores the proportions: a 600 x 300 picture comes out as 300 x 300,
  // squeezed to half its width.
  leitor.setScaledSize(QSize(Tfr_recursos_extras_afiliados::kLadoDaFigura,
                             Tfr_recursos_extras_afiliados::kLadoDaFigura));
  return leitor.read();
}

}  // namespace

Tfr_recursos_extras_afiliados::Tfr_recursos_extras_afiliados(fs::path home, QWidget* parent)
    : QDialog(parent), home_(std::move(home)) {
  setObjectName(QStringLiteral("fr_recursos_extras_afiliados"));
  setWindowTitle(QStringLiteral("Recursos Extras"));
  setWindowFlag(Qt::WindowStaysOnTopHint, true);
  setModal(true);
  setAutoFillBackground(true);
  QPalette paleta = palette();
  paleta.setColor(QPalette::Window, Qt::white);
  setPalette(paleta);
  resize(kLargura, kAltura);

  rolagem_ = new QScrollArea(this);
  rolagem_->setObjectName(QStringLiteral("rolagem"));
  rolagem_->setFrameShape(QFrame::NoFrame);
  // The gallery keeps the size construirGaleria gives it, and scroll bars appear when that is
  // larger than the view; a resizable widget would be fitted to the view instead.
  rolagem_->setWidgetResizable(false);
  rolagem_->setStyleSheet(
      QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget "
                     "{ background: white; }"));
  // Created without a parent because setWidget takes ownership of it.
  galeria_ = new QWidget;
  galeria_->setObjectName(QStringLiteral("galeria"));
  rolagem_->setWidget(galeria_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(rolagem_);
}

void Tfr_recursos_extras_afiliados::showEvent(QShowEvent* evento) {
  // The flag lets the gallery be built and the window centred once. A second build would add
  // another set of controls and append the addresses again. A window the user has moved is not
  // centred again by a later showing.
  if (!construida_) {
    construida_ = true;
    construirGaleria();
    if (const QScreen* tela = screen() ? screen() : QGuiApplication::primaryScreen()) {
      const QRect area = tela->availableGeometry();
      move(area.center() - QPoint(width() / 2, height() / 2));
    }
  }
  QDialog::showEvent(evento);
}

void Tfr_recursos_extras_afiliados::construirGaleria() {
  const fs::path pasta = Paths(home_).recursosExtras();
  const std::optional<std::vector<std::string>> linhas = carregarLinhas(pasta / "content.data");
  // A content file that cannot be read counts as one without entries: the loop does not run and
  // the surface shrinks to 10 x 10.
  const std::vector<EntradaExtra> entradas =
      linhas ? entradasDaGaleria(*linhas) : std::vector<EntradaExtra>{};

  int x = kMargem;
  int y = kMargem;
  int direita = 0;
  int baixo = 0;
  for (size_t i = 0; i < entradas.size(); ++i) {
    const EntradaExtra& entrada = entradas[i];
    const int numero = static_cast<int>(i);
    const QString sufixo = QString::number(numero);

    auto* moldura = new QFrame(galeria_);
    moldura->setObjectName(QStringLiteral("moldura_") + sufixo);
    moldura->setFrameShape(QFrame::Box);
    moldura->setStyleSheet(
        QStringLiteral("QFrame { border: 1px solid black; background: white; }"));
    moldura->setGeometry(x, y, kLarguraDaMoldura, kAlturaDaMoldura);

    auto* imagem = new QLabel(galeria_);
    imagem->setObjectName(QStringLiteral("imagem_") + sufixo);
    // Centres the picture across the frame: (430 - 300) / 2 leaves 65 pixels on either side. The
    // 60 pixels above it hold the title, which takes y + 2 to y + 52.
    imagem->setGeometry(x + (kLarguraDaMoldura - kLadoDaFigura) / 2, y + 60, kLadoDaFigura,
                        kLadoDaFigura);
    // The name comes from the content file and becomes part of a path, so it is checked before
    // anything is read.
    if (ehNomeDeFiguraSimples(entrada.figura)) {
      const QImage figura = lerFigura(pasta / "img" / pathFromWindows1252(entrada.figura));
      if (!figura.isNull()) imagem->setPixmap(QPixmap::fromImage(figura));
    }

    auto* titulo = new QLabel(toQString(entrada.titulo), galeria_);
    titulo->setObjectName(QStringLiteral("titulo_") + sufixo);
    titulo->setFont(arial(12, true));
    titulo->setAlignment(Qt::AlignCenter);
    titulo->setGeometry(x, y + 2, kLarguraDaMoldura, kAlturaDoTitulo);

    auto* descricao = new QLabel(toQString(entrada.descricao), galeria_);
    descricao->setObjectName(QStringLiteral("descricao_") + sufixo);
    descricao->setFont(arial(11, false));
    descricao->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // bottom() is the last row inside the picture, y + 359, so the + 1 reaches the first row below
    // it and the 5 is a gap: the description starts at y + 365.
    descricao->setGeometry(x + 2, imagem->geometry().bottom() + 1 + 5, kLarguraDaMoldura - 4,
                           kAlturaDaMoldura - kLadoDaFigura - kAlturaDoTitulo);

    for (QLabel* controle : {titulo, imagem, descricao}) {
      // Plain text keeps markup in the downloaded lines from being interpreted; it is shown as
      // typed.
      controle->setTextFormat(Qt::PlainText);
      controle->setWordWrap(true);
      controle->setAttribute(Qt::WA_TranslucentBackground);
      controle->setStyleSheet(QStringLiteral("QLabel { background: transparent; border: none; }"));
      controle->setCursor(Qt::PointingHandCursor);
      controle->setToolTip(QString::fromLatin1(kDica));
      controle->setProperty(kPropriedadeDaEntrada, numero);
      controle->installEventFilter(this);
      controle->raise();
      // The window already counts as visible during showEvent, and children added to a visible
      // parent stay hidden until they are shown explicitly.
      controle->show();
    }
    moldura->show();
    // Appended for every entry, even one with an empty address, so that the positions stay equal
    // to the entry numbers.
    enderecos_ << toQString(entrada.endereco);

    direita = std::max(direita, x + kLarguraDaMoldura);
    baixo = std::max(baixo, y + kAlturaDaMoldura);
    x += kLarguraDaMoldura + 10;
    // Wraps after three frames. x goes 10, 450, 890 and then 1330, which is the first value above
    // 3 * 430 = 1290, so the next frame starts a new row 460 pixels lower.
    if (3 * kLarguraDaMoldura < x) {
      x = kMargem;
      y += kAlturaDaMoldura + 10;
    }
  }
  galeria_->resize(direita + kMargem, baixo + kMargem);
}

bool Tfr_recursos_extras_afiliados::eventFilter(QObject* objeto, QEvent* evento) {
  if (evento->type() == QEvent::MouseButtonRelease) {
    auto* mouse = static_cast<QMouseEvent*>(evento);
    auto* controle = qobject_cast<QWidget*>(objeto);
    const QVariant numero = objeto->property(kPropriedadeDaEntrada);
    // Qt sends the release to the widget that took the press, even when the pointer has left it.
    // The rectangle test therefore lets the user cancel a click by dragging away before letting
    // go.
    if (mouse->button() == Qt::LeftButton && controle && numero.isValid() &&
        controle->rect().contains(mouse->position().toPoint())) {
      entradaClick(numero.toInt());
      return true;
    }
  }
  return QDialog::eventFilter(objeto, evento);
}

void Tfr_recursos_extras_afiliados::entradaClick(int numero) {
  if (numero >= 0 && numero < enderecos_.size()) openWebAddress(enderecos_[numero]);
}

}  // namespace velarim
