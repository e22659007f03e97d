/*
 * Shows a random tip in a modal window and keeps the start-up choice in a one-line flag file. The
 * constructor paints both pictures and builds the controls, but the tip is chosen in showEvent, so
 * each showing swaps the picture and makes a new draw. The draw asks dicas() for the list every
 * time instead of keeping a copy, and reports an empty list through erro(). Clicks on the box
 * write the flag, which mostrarNaInicializacao reads without needing a window.
 */
#include "windows/dica_do_dia.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <algorithm>

#include "language/layout_linguagem.h"
#include "language/linguagem_interface.h"
#include "platform/clock.h"
#include "util/files.h"
#include "util/paths.h"
#include "util/qt_text.h"
#include "util/text.h"

namespace velarim {

namespace fs = std::filesystem;

namespace {

constexpr int kLadoDaFigura = 64;

// A light bulb, the first of the window's two pictures.
QPixmap figuraLampada() {
  QPixmap figura(kLadoDaFigura, kLadoDaFigura);
  // A new pixmap holds undefined pixels, so it has to be cleared before anything is painted on it.
  figura.fill(Qt::transparent);
  QPainter p(&figura);
  p.setRenderHint(QPainter::Antialiasing);
  QRadialGradient brilho(32, 24, 22);
  brilho.setColorAt(0, QColor(255, 250, 200));
  brilho.setColorAt(1, QColor(245, 200, 40));
  p.setPen(QPen(QColor(150, 110, 0), 2));
  p.setBrush(brilho);
  QPainterPath bulbo;
  bulbo.addEllipse(QRectF(14, 4, 36, 36));
  bulbo.addRect(QRectF(24, 34, 16, 10));
  // The neck starts at y 34, inside the circle that ends at y 40; simplified() rebuilds the two
  // overlapping shapes as a path without crossing edges.
  p.drawPath(bulbo.simplified());
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(120, 120, 130));
  // The bars of the screw base start at y 45, 50 and 55 and are 4 high, so 1 pixel stays free
  // between them and the last ends at 59, inside the 64-pixel picture.
  for (int i = 0; i < 3; ++i) p.drawRoundedRect(QRectF(23, 45 + 5 * i, 18, 4), 2, 2);
  p.setPen(QPen(QColor(200, 140, 0), 2));
  p.drawLine(28, 30, 32, 22);
  p.drawLine(32, 22, 36, 30);
  return figura;
}

// An open book, the second picture.
QPixmap figuraLivro() {
  QPixmap figura(kLadoDaFigura, kLadoDaFigura);
  figura.fill(Qt::transparent);
  QPainter p(&figura);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(60, 30, 10), 2));
  p.setBrush(QColor(120, 40, 30));
  p.drawRoundedRect(QRectF(4, 16, 56, 38), 3, 3);
  p.setBrush(QColor(252, 248, 235));
  QPainterPath esquerda;
  esquerda.moveTo(32, 18);
  esquerda.cubicTo(24, 12, 14, 12, 7, 14);
  esquerda.lineTo(7, 50);
  esquerda.cubicTo(14, 48, 24, 48, 32, 54);
  esquerda.closeSubpath();
  // The right page mirrors the left one about x 32: each x becomes 64 - x, as 24 to 40, 14 to 50
  // and 7 to 57. A change to one page needs the same change in the other.
  QPainterPath direita;
  direita.moveTo(32, 18);
  direita.cubicTo(40, 12, 50, 12, 57, 14);
  direita.lineTo(57, 50);
  direita.cubicTo(50, 48, 40, 48, 32, 54);
  direita.closeSubpath();
  p.drawPath(esquerda);
  p.drawPath(direita);
  p.setPen(QPen(QColor(150, 150, 160), 1));
  // Text lines at y 22, 27, 32, 37 and 42, mirrored on the two pages.
  for (int i = 0; i < 5; ++i) {
    p.drawLine(11, 22 + 5 * i, 28, 22 + 5 * i);
    p.drawLine(36, 22 + 5 * i, 53, 22 + 5 * i);
  }
  return figura;
}

}  // namespace

TDicaDoDia::TDicaDoDia(const fs::path& home, QWidget* parent)
    : QDialog(parent), arquivoDaMarca_(Paths(home).mostrarDicas()), gerador_(Clock::seed()) {
  setObjectName(QStringLiteral("TDicaDoDia"));
  // Replaces the whole set of flags, so the stay-on-top flag has to be added after it.
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral("Dica do Dia"));
  // Above the open book, which stays on top of the desktop.
  setWindowFlag(Qt::WindowStaysOnTopHint, true);
  setFixedSize(kLargura, kAltura);

  image1_ = new QLabel(this);
  image1_->setObjectName(QStringLiteral("Image1"));
  image1_->setPixmap(figuraLampada());
  image1_->setGeometry(10, 12, kLadoDaFigura, kLadoDaFigura);
  // Only the bulb starts hidden. The first showEvent therefore finds it not visible and swaps, so
  // the first showing has the bulb and the second the book.
  image1_->hide();
  image2_ = new QLabel(this);
  image2_->setObjectName(QStringLiteral("Image2"));
  image2_->setPixmap(figuraLivro());
  image2_->setGeometry(10, 12, kLadoDaFigura, kLadoDaFigura);

  lb_voce_sabia_ = new QLabel(QStringLiteral("Você Sabia..."), this);
  lb_voce_sabia_->setObjectName(QStringLiteral("lb_voce_sabia"));
  QFont titulo = lb_voce_sabia_->font();
  titulo.setBold(true);
  titulo.setPointSize(titulo.pointSize() + 4);
  lb_voce_sabia_->setFont(titulo);
  lb_voce_sabia_->setGeometry(84, 10, 237, 26);

  memo_dica_ = new QTextEdit(this);
  memo_dica_->setObjectName(QStringLiteral("memo_dica"));
  memo_dica_->setReadOnly(true);
  memo_dica_->setAcceptRichText(false);
  memo_dica_->setGeometry(84, 40, 237, 150);

  check_mostrar_na_inicilizacao_ =
      new QCheckBox(QStringLiteral("Mostrar dicas na inicialização"), this);
  check_mostrar_na_inicilizacao_->setObjectName(QStringLiteral("check_mostrar_na_inicilizacao"));
  check_mostrar_na_inicilizacao_->setGeometry(10, 196, 311, 20);

  bt_proxima_dica_ = new QPushButton(QStringLiteral("Próxima Dica"), this);
  bt_proxima_dica_->setObjectName(QStringLiteral("bt_proxima_dica"));
  bt_proxima_dica_->setGeometry(136, 220, 95, 24);
  bt_fechar_ = new QPushButton(QStringLiteral("Fechar"), this);
  bt_fechar_->setObjectName(QStringLiteral("bt_fechar"));
  bt_fechar_->setGeometry(236, 220, 85, 24);
  bt_fechar_->setDefault(true);

  connect(bt_proxima_dica_, &QPushButton::clicked, this, &TDicaDoDia::bt_proxima_dicaClick);
  connect(bt_fechar_, &QPushButton::clicked, this, &QDialog::close);
  // Connected to clicked, which setChecked() does not emit, so ticking the box from code leaves
  // the file alone.
  connect(check_mostrar_na_inicilizacao_, &QCheckBox::clicked, this,
          &TDicaDoDia::check_mostrar_na_inicilizacaoClick);
}

TDicaDoDia::~TDicaDoDia() = default;

std::span<const LayoutDeLinguagem* const> TDicaDoDia::arquivosDeLinguagem() {
  // Static because the span returned only points at the array, which must outlive the call.
  static const LayoutDeLinguagem* const kArquivos[] = {&kLayoutDicaDoDia};
  return kArquivos;
}

ResultadoAplicacao TDicaDoDia::aplicarLinguagem(const TLinguagemInterface& linguagem) {
  return linguagem.aplicarArquivos(arquivosDeLinguagem(), this);
}

bool TDicaDoDia::mostrarNaInicializacao(const fs::path& home) {
  return trimmed(lerLinha(0, Paths(home).mostrarDicas())) == "1";
}

void TDicaDoDia::abrirNaInicializacao() {
  check_mostrar_na_inicilizacao_->setChecked(true);
  exec();
}

QStringList TDicaDoDia::dicas() const { return textosDaJanela(this, "dicas"); }

QString TDicaDoDia::dicaAtual() const { return memo_dica_->toPlainText(); }

void TDicaDoDia::showEvent(QShowEvent* evento) {
  // Qt makes the children visible before it sends the window's show event, so this tells which
  // picture the swap has to replace; exactly one is left visible.
  const bool primeira = image1_->isVisible();
  image1_->setVisible(!primeira);
  image2_->setVisible(primeira);
  bt_proxima_dicaClick();
  if (QScreen* tela = screen() ? screen() : QGuiApplication::primaryScreen()) {
    move(tela->geometry().center() - rect().center());
  }
  QDialog::showEvent(evento);
}

void TDicaDoDia::bt_proxima_dicaClick() {
  const QStringList lista = dicas();
  if (lista.isEmpty()) {
    Q_EMIT erro(QStringLiteral("Não há dicas no arquivo linguagem_dica_do_dia.bbl"));
    // Also keeps the range below valid: with an empty list its upper bound would be -1.
    return;
  }
  const QString atual = memo_dica_->toPlainText();
  // Compares texts, not positions. With the tips A, A, B and A shown it is true and the loop draws
  // until B; with a single tip already shown it is false, and without this check that loop would
  // never end.
  const bool haOutra =
      std::any_of(lista.begin(), lista.end(), [&atual](const QString& d) { return d != atual; });
  // Both ends are included, hence size - 1: three tips give 0, 1 or 2.
  std::uniform_int_distribution<qsizetype> sorteio(0, lista.size() - 1);
  QString dica = lista[sorteio(gerador_)];
  while (haOutra && dica == atual) dica = lista[sorteio(gerador_)];
  memo_dica_->setPlainText(dica);
}

void TDicaDoDia::check_mostrar_na_inicilizacaoClick() {
  // The box has already changed state when clicked arrives, so isChecked() is the reader's new
  // choice.
  gravarLinha(check_mostrar_na_inicilizacao_->isChecked() ? "1" : "0", arquivoDaMarca_);
}

}  // namespace velarim
