/*
 * Creates the labels and the memo of the front pages as hidden children of the window, then places
 * and shows them by page number. mostrar and ocultar pick the page, and positions are worked out
 * from the window's size at that moment. Date, author and link labels form a footer shared by
 * pages 2 and 3, which posicionarRodape moves to the half in use. A caller must therefore hide the
 * old page before showing the new one, or the hiding would take the shared footer away again.
 */
#include "reading/paginas_iniciais.h"

#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QMouseEvent>
#include <QTextEdit>
#include <QTextOption>
#include <QWidget>

#include "platform/addresses.h"
#include "reading/indice_digital.h"
#include "util/qt_text.h"

namespace velarim {

namespace {

// Vertical places on the title page, as fractions of the window's height.
constexpr double kTopoDoTitulo = 0.12;
constexpr double kTopoDosTestamentos = 0.31;
// In a window 1000 pixels high the three lines start at 430, 480 and 530.
constexpr double kTopoDaTraducao[3] = {0.43, 0.48, 0.53};
constexpr double kTopoDaVersao = 0.63;
constexpr double kTopoDoDono = 0.30;
// The memo of the index page.
constexpr double kTopoDoMemo = 0.22;
constexpr double kAlturaDoMemo = 0.42;
constexpr double kLarguraDoMemo = 0.36;  // of the window's width

constexpr int kMargemDoAutor = 50;  // the author label's bottom above the window's bottom
constexpr int kDistanciaDoLink = 10;

const char* const kFonteDasPaginas = "Liberation Serif";

}  // namespace

PaginasIniciais::PaginasIniciais(QWidget* janela) : QObject(janela), janela_(janela) {
  label_titulo_pertence_a_ = rotulo("label_titulo_pertence_a", 24, false, true);
  label_pag2d_abibliasagrada_ = rotulo("label_pag2d_abibliasagrada", 30, true, false);
  label_pag2d_antigoenovotestamento_ = rotulo("label_pag2d_antigoenovotestamento", 16, false, true);
  label_pag2d_traducao_[0] = rotulo("label_pag2d_traducao1", 12, true, false);
  label_pag2d_traducao_[1] = rotulo("label_pag2d_traducao2", 11, false, false);
  label_pag2d_traducao_[2] = rotulo("label_pag2d_traducao3", 10, false, true);
  label_pag2d_versao_ = rotulo("label_pag2d_versao", 10, false, false);
  label_pag2d_data_ = rotulo("label_pag2d_data", 9, false, false);
  label_pag2d_programadapor_ = rotulo("label_pag2d_programadapor", 9, false, false);
  label_pag2d_link_site_ = rotulo("label_pag2d_link_site", 9, false, false);
  // Starts from the label's own font, so family and size stay and only the underline is added.
  QFont sublinhada = label_pag2d_link_site_->font();
  sublinhada.setUnderline(true);
  label_pag2d_link_site_->setFont(sublinhada);
  label_pag2d_link_site_->setCursor(Qt::PointingHandCursor);
  // QLabel has no signal for a plain click, so the release is caught in eventFilter.
  label_pag2d_link_site_->installEventFilter(this);

  lb_nao_esqueca_de_orar_antes_de_ler_a_biblia_ =
      rotulo("lb_nao_esqueca_de_orar_antes_de_ler_a_biblia", 15, true, false);
  memo_pag3e_ = new QTextEdit(janela);
  memo_pag3e_->setObjectName(QStringLiteral("memo_pag3e"));
  memo_pag3e_->setReadOnly(true);
  memo_pag3e_->setFrameStyle(QFrame::NoFrame);
  // Without focus or text interaction the memo takes no keys from the reading view and its text
  // cannot be selected.
  memo_pag3e_->setFocusPolicy(Qt::NoFocus);
  memo_pag3e_->setTextInteractionFlags(Qt::NoTextInteraction);
  memo_pag3e_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  memo_pag3e_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  memo_pag3e_->setStyleSheet(QStringLiteral("QTextEdit { background: transparent; }"));
  // Alignment and font are defaults of the document, so plain text set later takes them on without
  // formatting of its own.
  memo_pag3e_->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
  QFont memo(QString::fromLatin1(kFonteDasPaginas), 13);
  memo.setItalic(true);
  memo_pag3e_->document()->setDefaultFont(memo);
  memo_pag3e_->hide();
}

// Makes a hidden label on the window. It has no useful position until one of the placing methods
// has run.
QLabel* PaginasIniciais::rotulo(const char* nome, int pontos, bool negrito, bool italico) {
  auto* r = new QLabel(janela_);
  r->setObjectName(QString::fromLatin1(nome));
  // Keeps QLabel from guessing at rich text, so a caption containing "<" appears as written.
  r->setTextFormat(Qt::PlainText);
  r->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  r->setAttribute(Qt::WA_TranslucentBackground);
  QFont f(QString::fromLatin1(kFonteDasPaginas), pontos);
  // Lets Qt choose another serif face where the named family is not installed.
  f.setStyleHint(QFont::Serif);
  f.setBold(negrito);
  f.setItalic(italico);
  r->setFont(f);
  r->hide();
  return r;
}

// The labels are not centred again here; the new widths count the next time the title page is
// shown.
void PaginasIniciais::definirTraducao(const std::string& info1, const std::string& info2,
                                      const std::string& info3) {
  label_pag2d_traducao_[0]->setText(toQString(info1));
  label_pag2d_traducao_[1]->setText(toQString(info2));
  label_pag2d_traducao_[2]->setText(toQString(info3));
}

void PaginasIniciais::definirCor(const QColor& cor) {
  const QString folha = QStringLiteral("color: %1;").arg(cor.name());
  // Goes by the name prefix, so a new title-page label is coloured without a change here, provided
  // it is a direct child of the window. The owner and reminder labels lack the prefix and are
  // compared by pointer.
  for (QLabel* r : janela_->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (r->objectName().startsWith(QLatin1String("label_pag2d_")) ||
        r == label_titulo_pertence_a_ || r == lb_nao_esqueca_de_orar_antes_de_ler_a_biblia_) {
      r->setStyleSheet(folha);
    }
  }
  // Setting a style sheet replaces the earlier one, so the transparent background has to be
  // repeated.
  memo_pag3e_->setStyleSheet(
      QStringLiteral("QTextEdit { background: transparent; color: %1; }").arg(cor.name()));
}

// Fits the label to its present text and centres it on the x coordinate centro, leaving y as it
// was. A label 201 wide around 600 starts at 600 - 100 = 500.
void PaginasIniciais::centrar(QLabel* r, int centro) {
  r->adjustSize();
  r->move(centro - r->width() / 2, r->y());
}

void PaginasIniciais::posicionarRodape(int centro) {
  const int altura = janela_->height();
  // The heights are used below, so they must fit the current texts first.
  for (QLabel* r : {label_pag2d_programadapor_, label_pag2d_link_site_, label_pag2d_data_}) {
    r->adjustSize();
  }
  // The author label comes first because the other two are placed from it. With a window 800 high
  // and a label 20 high it starts at 800 - 50 - 20 = 730.
  label_pag2d_programadapor_->move(label_pag2d_programadapor_->x(),
                                   altura - kMargemDoAutor - label_pag2d_programadapor_->height());
  label_pag2d_link_site_->move(
      label_pag2d_link_site_->x(),
      label_pag2d_programadapor_->geometry().bottom() + 1 + kDistanciaDoLink);
  label_pag2d_data_->move(label_pag2d_data_->x(),
                          label_pag2d_programadapor_->y() - label_pag2d_data_->height());
  for (QLabel* r : {label_pag2d_programadapor_, label_pag2d_link_site_, label_pag2d_data_}) {
    centrar(r, centro);
  }
}

void PaginasIniciais::posicionar() {
  const int largura = janela_->width();
  const int altura = janela_->height();
  // Reuses the date label's present centre, so the footer stays on whichever half it was last
  // placed.
  posicionarRodape(label_pag2d_data_->x() + label_pag2d_data_->width() / 2);
  const int larguraDoMemo = static_cast<int>(largura * kLarguraDoMemo);
  // A quarter of the width is the middle of the left half: in a window 1000 wide the memo is 360
  // wide and runs from 70 to 430, around 250.
  memo_pag3e_->setGeometry(largura / 4 - larguraDoMemo / 2, static_cast<int>(altura * kTopoDoMemo),
                           larguraDoMemo, static_cast<int>(altura * kAlturaDoMemo));
  QLabel* lembrete = lb_nao_esqueca_de_orar_antes_de_ler_a_biblia_;
  lembrete->adjustSize();
  // Depends on the memo's new geometry and must follow it; the reminder's lower edge ends 12
  // pixels above the memo.
  lembrete->move(memo_pag3e_->x() + (memo_pag3e_->width() - lembrete->width()) / 2,
                 memo_pag3e_->y() - lembrete->height() - 12);
}

void PaginasIniciais::mostrarPaginaDoDono() {
  const int altura = janela_->height();
  label_titulo_pertence_a_->move(0, static_cast<int>(altura * kTopoDoDono));
  // Three quarters of the width is the middle of the right half. The move before it sets the
  // height, and its x of 0 is replaced here.
  centrar(label_titulo_pertence_a_, janela_->width() * 3 / 4);
  label_titulo_pertence_a_->show();
}

void PaginasIniciais::ocultarPaginaDoDono() { label_titulo_pertence_a_->hide(); }

void PaginasIniciais::mostrarFolhaDeRosto() {
  const int altura = janela_->height();
  const int centro = janela_->width() * 3 / 4;
  label_pag2d_abibliasagrada_->move(0, static_cast<int>(altura * kTopoDoTitulo));
  label_pag2d_antigoenovotestamento_->move(0, static_cast<int>(altura * kTopoDosTestamentos));
  for (int i = 0; i < 3; ++i) {
    label_pag2d_traducao_[i]->move(0, static_cast<int>(altura * kTopoDaTraducao[i]));
  }
  label_pag2d_versao_->move(0, static_cast<int>(altura * kTopoDaVersao));
  for (QLabel* r :
       {label_pag2d_abibliasagrada_, label_pag2d_antigoenovotestamento_, label_pag2d_traducao_[0],
        label_pag2d_traducao_[1], label_pag2d_traducao_[2], label_pag2d_versao_}) {
    centrar(r, centro);
    r->show();
  }
  // Brings the footer to the right half, as the index page may have left it on the left one.
  posicionarRodape(centro);
  for (QLabel* r : {label_pag2d_data_, label_pag2d_programadapor_, label_pag2d_link_site_}) {
    r->show();
  }
}

void PaginasIniciais::ocultarFolhaDeRosto() {
  for (QLabel* r :
       {label_pag2d_abibliasagrada_, label_pag2d_antigoenovotestamento_, label_pag2d_traducao_[0],
        label_pag2d_traducao_[1], label_pag2d_traducao_[2], label_pag2d_versao_, label_pag2d_data_,
        label_pag2d_programadapor_, label_pag2d_link_site_}) {
    r->hide();
  }
}

void PaginasIniciais::mostrarLadoEsquerdoDoIndice() {
  posicionar();
  // Must come after posicionar, which keeps the footer around its old centre, possibly on the
  // right half.
  posicionarRodape(janela_->width() / 4);
  // The type is spelled out because the list mixes QLabel and QTextEdit pointers, from which no
  // common type is deduced.
  for (QWidget* w : std::initializer_list<QWidget*>{
           lb_nao_esqueca_de_orar_antes_de_ler_a_biblia_, memo_pag3e_, label_pag2d_data_,
           label_pag2d_programadapor_, label_pag2d_link_site_}) {
    w->show();
  }
}

void PaginasIniciais::ocultarLadoEsquerdoDoIndice() {
  for (QWidget* w : std::initializer_list<QWidget*>{
           lb_nao_esqueca_de_orar_antes_de_ler_a_biblia_, memo_pag3e_, label_pag2d_data_,
           label_pag2d_programadapor_, label_pag2d_link_site_}) {
    w->hide();
  }
}

void PaginasIniciais::mostrar(int pagina) {
  switch (pagina) {
    case 1:
      mostrarPaginaDoDono();
      break;
    case 2:
      mostrarFolhaDeRosto();
      break;
    case 3:
      mostrarLadoEsquerdoDoIndice();
      // The right side is optional: without definirIndice only the left side is shown.
      if (indice_ != nullptr) indice_->mostrar();
      break;
    // Page 0 and unknown numbers show nothing.
    default:
      break;
  }
}

void PaginasIniciais::ocultar(int pagina) {
  switch (pagina) {
    // Page 0 shares the owner's page case, so hiding it also clears a caption still on display.
    case 0:
    case 1:
      ocultarPaginaDoDono();
      break;
    case 2:
      ocultarFolhaDeRosto();
      break;
    case 3:
      ocultarLadoEsquerdoDoIndice();
      if (indice_ != nullptr) indice_->ocultar();
      break;
    default:
      break;
  }
}

void PaginasIniciais::ocultarTodas() {
  // Starts at 1 because page 0 would only repeat the hiding done for page 1.
  for (int pagina = 1; pagina <= 3; ++pagina) ocultar(pagina);
}

bool PaginasIniciais::eventFilter(QObject* objeto, QEvent* evento) {
  // Acts on the left button's release alone. Returning true ends the event there, while other
  // events go on to the label.
  if (objeto == label_pag2d_link_site_ && evento->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton) {
    openAddress(label_pag2d_link_site_->text());
    return true;
  }
  return QObject::eventFilter(objeto, evento);
}

}  // namespace velarim
