/*
 * Builds one reusable modal window with two overlaid panels and shows a message, an error or a
 * question in it. The constructor makes both panels once; the three public calls then go through
 * exibir, which fills the matching panel, sizes and centres the window, and blocks in exec() until
 * it closes. The answer to a question travels through resposta_: exibir clears it, the SIM button
 * sets it, and perguntar returns it afterwards. The pictures must be registered before the panels
 * are built, since the labels load them at once.
 */
#include "windows/dialog001.h"

#include <QFont>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTextDocument>
#include <QTextEdit>

// The pictures live in a static library: register them before the first dialog needs them.
static void registrarFigurasDoDialogo() { Q_INIT_RESOURCE(dialog001); }

namespace velarim {

namespace {

constexpr int kAltura = 170;
constexpr int kAlturaBotaoOk = 32;
// 170 - 46 = 124. The question's buttons start 10 pixels lower, at 134, and are 28 high, which
// leaves 8 pixels below them.
constexpr int kTopoDoBisel = kAltura - 46;
constexpr int kMargemDoMemo = 50;  // the memo starts right of the picture

const QColor kAzulPetroleoEscuro(0x0B, 0x4F, 0x6C);
const QColor kLaranja(0xE6, 0x6A, 0x00);

QTextEdit* criarMemo(QWidget* pai, const char* nome, const QColor& cor) {
  auto* memo = new QTextEdit(pai);
  memo->setObjectName(QString::fromLatin1(nome));
  memo->setReadOnly(true);
  memo->setFrameShape(QFrame::NoFrame);
  // With this bar always shown and the horizontal one never, short and long texts wrap at the same
  // width.
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QFont fonte(QStringLiteral("Tahoma"), 13);
  fonte.setBold(true);
  memo->setFont(fonte);
  QPalette paleta = memo->palette();
  paleta.setColor(QPalette::Text, cor);
  memo->setPalette(paleta);
  return memo;
}

QLabel* criarFigura(QWidget* pai, const char* nome, const char* recurso) {
  auto* figura = new QLabel(pai);
  figura->setObjectName(QString::fromLatin1(nome));
  figura->setPixmap(QPixmap(QString::fromLatin1(recurso)));
  // Every picture takes the same spot, so img_message_ and img_error_ lie on top of each other and
  // exibir makes just one of them visible.
  figura->setGeometry(10, 12, 32, 32);
  return figura;
}

QPushButton* criarBotao(QWidget* pai, const char* nome, const QString& legenda) {
  auto* botao = new QPushButton(legenda, pai);
  botao->setObjectName(QString::fromLatin1(nome));
  return botao;
}

// A tool tip is shown as rich text when it looks like markup; the message is plain text.
QString dicaSimples(const QString& texto) {
  // A text such as "<b>x</b>" is escaped, so the hint shows the tags as they were typed.
  return Qt::mightBeRichText(texto) ? Qt::convertFromPlainText(texto, Qt::WhiteSpaceNormal) : texto;
}

}  // namespace

TDialog001::TDialog001(QWidget* parent) : QDialog(parent) {
  // The function called stands outside the namespace because Q_INIT_RESOURCE cannot be used inside
  // one.
  registrarFigurasDoDialogo();
  setObjectName(QStringLiteral("TDialog001"));
  setWindowTitle(QStringLiteral("QORVI Dialog"));
  setModal(true);
  montarPainelMensagem();
  montarPainelPergunta();
  setFixedSize(kLarguraMensagem, kAltura);
}

void TDialog001::montarPainelMensagem() {
  panel_message_ = new QFrame(this);
  panel_message_->setObjectName(QStringLiteral("panel_message"));
  // A child widget does not paint its palette's Window colour by itself; without this the white
  // set below would not show.
  panel_message_->setAutoFillBackground(true);
  QPalette branco = panel_message_->palette();
  branco.setColor(QPalette::Window, Qt::white);
  panel_message_->setPalette(branco);
  panel_message_->setGeometry(0, 0, kLarguraMensagem, kAltura);

  img_message_ = criarFigura(panel_message_, "img_message", ":/velarim/dialogo/informacao.png");
  img_error_ = criarFigura(panel_message_, "img_error", ":/velarim/dialogo/erro.png");
  re_message_ = criarMemo(panel_message_, "re_message", kAzulPetroleoEscuro);
  // The width is 319 - 50 - 4 = 265 and the height 170 - 32 - 16 = 122, so the memo ends at 130, 8
  // pixels above the button.
  re_message_->setGeometry(kMargemDoMemo, 8, kLarguraMensagem - kMargemDoMemo - 4,
                           kAltura - kAlturaBotaoOk - 16);
  bt_ok_ = criarBotao(panel_message_, "bt_ok", QStringLiteral("OK"));
  bt_ok_->setGeometry(0, kAltura - kAlturaBotaoOk, kLarguraMensagem, kAlturaBotaoOk);
  connect(bt_ok_, &QPushButton::clicked, this, &QDialog::accept);
}

void TDialog001::montarPainelPergunta() {
  panel_question_ = new QFrame(this);
  panel_question_->setObjectName(QStringLiteral("panel_question"));
  panel_question_->setGeometry(0, 0, kLarguraPergunta, kAltura);

  image2_ = criarFigura(panel_question_, "Image2", ":/velarim/dialogo/pergunta.png");

  bevel_buttons_ = new QFrame(panel_question_);
  bevel_buttons_->setObjectName(QStringLiteral("bevel_buttons"));
  bevel_buttons_->setFrameShape(QFrame::HLine);
  bevel_buttons_->setFrameShadow(QFrame::Sunken);
  bevel_buttons_->setGeometry(1, kTopoDoBisel, 318, 2);

  // The memo reaches from its left edge to the bevel's right edge.
  re_question_ = criarMemo(panel_question_, "re_question", kLaranja);
  // 1 + 318 = 319, which gives the memo a width of 269; its height of 110 ends it 6 pixels above
  // the bevel.
  const int direitaDoBisel = bevel_buttons_->geometry().x() + bevel_buttons_->width();
  re_question_->setGeometry(kMargemDoMemo, 8, direitaDoBisel - kMargemDoMemo, kTopoDoBisel - 14);

  bt_ok_question_ = criarBotao(panel_question_, "bt_ok_question", QStringLiteral("SIM"));
  bt_nao_ = criarBotao(panel_question_, "bt_nao", QStringLiteral("NÃO"));
  bt_cancelar_ = criarBotao(panel_question_, "bt_cancelar", QStringLiteral("CANCELAR"));
  const int topo = kTopoDoBisel + 10;
  bt_ok_question_->setGeometry(62, topo, 90, 28);
  bt_nao_->setGeometry(168, topo, 90, 28);
  bt_cancelar_->setGeometry(214, topo, 90, 28);
  // A child hidden explicitly stays hidden when its panel is shown, so this button never covers
  // part of bt_nao_, whose place it shares from x 214.
  bt_cancelar_->hide();

  connect(bt_ok_question_, &QPushButton::clicked, this, [this] {
    // Set before accept() ends exec(). Every other way of closing leaves the false that exibir put
    // there.
    resposta_ = true;
    accept();
  });
  connect(bt_nao_, &QPushButton::clicked, this, &QDialog::reject);
}

void TDialog001::mostrarInformacao(const QString& texto) { exibir(Tipo::kInformacao, texto); }

void TDialog001::mostrarErro(const QString& texto) { exibir(Tipo::kErro, texto); }

bool TDialog001::perguntar(const QString& texto, const QString& titulo) {
  const QString anterior = windowTitle();
  if (!titulo.isEmpty()) setWindowTitle(titulo);
  exibir(Tipo::kPergunta, texto);
  // exibir returns only once the window has closed, so the question keeps its own caption until
  // then and the next message finds the usual one.
  setWindowTitle(anterior);
  return resposta_;
}

void TDialog001::exibir(Tipo tipo, const QString& texto) {
  // The window is reused: without this reset a question closed with Esc would return the SIM of an
  // earlier one.
  resposta_ = false;
  const bool pergunta = tipo == Tipo::kPergunta;
  panel_message_->setVisible(!pergunta);
  panel_question_->setVisible(pergunta);
  QPushButton* foco = nullptr;
  if (pergunta) {
    re_question_->setPlainText(texto);
    re_question_->setToolTip(dicaSimples(texto));
    setFixedSize(kLarguraPergunta, kAltura);
    foco = bt_ok_question_;
  } else {
    img_message_->setVisible(tipo == Tipo::kInformacao);
    img_error_->setVisible(tipo == Tipo::kErro);
    re_message_->setPlainText(texto);
    re_message_->setToolTip(dicaSimples(texto));
    setFixedSize(kLarguraMensagem, kAltura);
    foco = bt_ok_;
  }
  // The default button must be on the visible panel, since Enter presses it; both are set each
  // time because the previous showing may have used the other panel.
  bt_ok_->setDefault(!pergunta);
  bt_ok_question_->setDefault(pergunta);

  const QScreen* tela = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
  // Needs the final size, so it follows setFixedSize. For a question on a 1920 by 1080 screen at
  // the origin, (959, 539) - (159, 84) puts the corner at (800, 455).
  if (tela != nullptr) move(tela->geometry().center() - rect().center());
  foco->setFocus(Qt::OtherFocusReason);
  exec();
}

}  // namespace velarim
