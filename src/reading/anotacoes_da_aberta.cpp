/*
 * Puts a pencil or a paper clip above each column of the reading view and opens that column's
 * annotation from it. Everything goes by an index, 0 for the left side and 1 for the right, which
 * kLados turns into the text the store and the window take. No "annotated" flag is kept: atualizar
 * asks the store whether the file exists each time it runs. Pencils, clips and menu entries all
 * meet in abrirAnotacao, which ends in atualizar, as does the view's paginaExibida signal.
 */
#include "reading/anotacoes_da_aberta.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <algorithm>

#include "reading/fr_aberta.h"
#include "reading/fr_anotacoes.h"
#include "reading/pagina_exibida.h"
#include "util/qt_text.h"

namespace velarim {

namespace {

constexpr int kLado = 22;  // pencils and clips are kLado x kLado

// A pencil lying from the bottom left to the top right: wooden body, graphite tip, eraser.
QPixmap figuraDoLapis() {
  QPixmap figura(kLado, kLado);
  figura.fill(Qt::transparent);
  QPainter p(&figura);
  p.setRenderHint(QPainter::Antialiasing);
  // The pencil is laid out flat along the x axis around the picture's centre, tip to the left, and
  // the turn of -45 degrees brings the tip to the bottom left: (-12, 0) lands near (2.5, 19.5),
  // still inside the 22 pixels.
  p.translate(kLado / 2.0, kLado / 2.0);
  p.rotate(-45);
  p.setPen(QPen(QColor(70, 45, 10), 1));
  p.setBrush(QColor(240, 190, 40));
  p.drawRect(QRectF(-7, -3, 13, 6));  // body
  p.setBrush(QColor(230, 120, 130));
  p.drawRect(QRectF(6, -3, 3.5, 6));  // eraser
  QPainterPath ponta;
  ponta.moveTo(-7, -3);
  ponta.lineTo(-12, 0);
  ponta.lineTo(-7, 3);
  ponta.closeSubpath();
  p.setBrush(QColor(235, 210, 165));
  p.drawPath(ponta);
  p.setBrush(QColor(40, 40, 40));
  p.drawEllipse(QPointF(-11, 0), 1.2, 1.2);
  return figura;
}

// A paper clip standing upright.
QPixmap figuraDoClip() {
  QPixmap figura(kLado, kLado);
  figura.fill(Qt::transparent);
  QPainter p(&figura);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(90, 100, 115), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  QPainterPath clip;
  clip.moveTo(9, 14);
  clip.lineTo(9, 5);
  clip.arcTo(QRectF(9, 2, 6, 6), 180, -180);
  clip.lineTo(15, 17);
  clip.arcTo(QRectF(6, 13, 9, 8), 0, -180);
  clip.lineTo(6, 4);
  clip.arcTo(QRectF(6, 0, 6, 6), 180, -90);
  p.drawPath(clip);
  return figura;
}

// The order must agree with the button names, the menu entries and geometriaDaColuna, which all
// use the same index.
const char* const kLados[2] = {"esq", "dir"};

}  // namespace

AnotacoesDaAberta::AnotacoesDaAberta(Tfr_aberta& vista)
    : QObject(&vista), vista_(vista), anotacoes_(vista.home()) {
  const QPixmap lapis = figuraDoLapis();
  const QPixmap clip = figuraDoClip();
  const char* const nomesDosLapis[2] = {"bt_lapis_esq", "bt_lapis_dir"};
  const char* const nomesDosClips[2] = {"bt_clip_esq", "bt_clip_dir"};
  for (int i = 0; i < 2; ++i) {
    bt_lapis_[i] = new QPushButton(&vista);
    bt_lapis_[i]->setObjectName(QString::fromLatin1(nomesDosLapis[i]));
    bt_lapis_[i]->setIcon(lapis);
    bt_lapis_[i]->setIconSize(lapis.size());
    bt_lapis_[i]->setFlat(true);
    bt_lapis_[i]->setFocusPolicy(Qt::NoFocus);
    bt_lapis_[i]->setCursor(Qt::PointingHandCursor);
    bt_lapis_[i]->setStyleSheet(
        QStringLiteral("QPushButton { border: none; background: transparent; }"));
    bt_lapis_[i]->resize(kLado, kLado);
    bt_lapis_[i]->hide();
    connect(bt_lapis_[i], &QPushButton::clicked, this, [this, i] { abrirAnotacao(kLados[i]); });

    bt_clip_[i] = new QLabel(&vista);
    bt_clip_[i]->setObjectName(QString::fromLatin1(nomesDosClips[i]));
    bt_clip_[i]->setPixmap(clip);
    bt_clip_[i]->resize(kLado, kLado);
    bt_clip_[i]->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so eventFilter turns a mouse release on the clip into a
    // click.
    bt_clip_[i]->installEventFilter(this);
    bt_clip_[i]->hide();
  }
  const char* const entradas[2] = {"MenuItem6", "Anotar2"};
  for (int i = 0; i < 2; ++i) {
    // The menu entries are found by object name, so they must exist before this object is made;
    // one that is not found is skipped.
    QAction* anotar = vista.findChild<QAction*>(QString::fromLatin1(entradas[i]));
    if (anotar == nullptr) continue;
    anotar->setEnabled(true);
    connect(anotar, &QAction::triggered, this, [this, i] { abrirAnotacao(kLados[i]); });
  }
  connect(&vista, &Tfr_aberta::paginaExibida, this, &AnotacoesDaAberta::paginaExibida);
  vista.installEventFilter(this);  // the pencils and clips follow the columns when it resizes
}

// Defined here, where Tfr_anotacoes is a complete type, because the unique_ptr to it must be able
// to delete it.
AnotacoesDaAberta::~AnotacoesDaAberta() = default;

Tfr_anotacoes& AnotacoesDaAberta::janela() {
  // A window given by definirJanela wins even when an own one was already made.
  if (janela_ != nullptr) return *janela_;
  if (!janelaPropria_) {
    janelaPropria_ = std::make_unique<Tfr_anotacoes>(vista_.home());
    janelaPropria_->definirDialogo(&vista_.dialogo());
  }
  return *janelaPropria_;
}

void AnotacoesDaAberta::abrirAnotacao(std::string_view lado) {
  if (!ehLivro(vista_.livroAtual)) return;
  Tfr_anotacoes& j = janela();
  j.preparar(vista_.livroAtual, vista_.paginaAtual, lado,
             toQString(vista_.biblia().tools().nomeDoLivro(vista_.livroAtual)));
  // Read before the window shows: a cancelled or refused read leaves it closed.
  if (j.carregarAnotacao(&vista_)) j.exec();
  // Also reached when the window did not open; after a modal run the file may have appeared or
  // gone, so the picture is chosen afresh.
  atualizar();
}

void AnotacoesDaAberta::paginaExibida(const PaginaExibida&) { atualizar(); }

void AnotacoesDaAberta::atualizar() {
  const bool paginaBiblica = ehLivro(vista_.livroAtual);
  posicionar();
  for (int i = 0; i < 2; ++i) {
    const bool anotada = paginaBiblica && anotacoes_.existe(vista_.paginaAtual, kLados[i]);
    bt_clip_[i]->setVisible(paginaBiblica && anotada);
    bt_lapis_[i]->setVisible(paginaBiblica && !anotada);
    bt_clip_[i]->raise();
    bt_lapis_[i]->raise();
  }
}

void AnotacoesDaAberta::posicionar() {
  for (int i = 0; i < 2; ++i) {
    const QRect coluna = vista_.geometriaDaColuna(i);
    // Level with the column's right edge and 2 pixels above it, but never higher than 2: a column
    // top of 60 gives 36, a top of 10 gives 2.
    const QPoint lugar(coluna.right() - kLado, std::max(2, coluna.top() - kLado - 2));
    bt_lapis_[i]->move(lugar);
    bt_clip_[i]->move(lugar);
  }
}

bool AnotacoesDaAberta::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto == &vista_ && evento->type() == QEvent::Resize) {
    posicionar();
    // False lets the view handle its own resize as well.
    return false;
  }
  if (evento->type() == QEvent::MouseButtonRelease) {
    auto* mouse = static_cast<QMouseEvent*>(evento);
    for (int i = 0; i < 2; ++i) {
      // A release outside the label's rectangle, after a press on it, does not count as a click.
      if (objeto == bt_clip_[i] && mouse->button() == Qt::LeftButton &&
          bt_clip_[i]->rect().contains(mouse->position().toPoint())) {
        abrirAnotacao(kLados[i]);
        return true;
      }
    }
  }
  return QObject::eventFilter(objeto, evento);
}

}  // namespace velarim
