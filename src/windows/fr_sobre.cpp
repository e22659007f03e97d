/*
 * Builds the about window from one-line settings files and runs the read-me reader on top of it.
 * Text settings pass through configuracao, which supplies a default for a blank one. The contact
 * label takes its clicks through eventFilter, which leads to Label6Click and the mail link. The
 * reader works in two halves: bt_leiameClick opens the window, posts carregarLeiame and waits, and
 * carregarNoLeitor fills the box during that wait through leitor_, which is set only while the
 * reader is open.
 */
#include "windows/fr_sobre.h"

#include <QApplication>
#include <QDialog>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QVBoxLayout>

#include "platform/addresses.h"
#include "util/cp1252.h"
#include "util/files.h"
#include "util/paths.h"
#include "util/qt_text.h"
#include "util/user_file.h"
#include "util/versao.h"

namespace velarim {

namespace fs = std::filesystem;

namespace {

// The largest read-me the reader shows.
constexpr size_t kMaiorLeiame = size_t{16} << 20;
constexpr char kMarcaDaVersao[] = "[sVersion]";

QString configuracao(const fs::path& arquivo, const QString& padrao = {}) {
  // Trimmed before the test, so a line holding only spaces counts as missing and gives `padrao`.
  const QString texto = toQString(lerLinha(0, arquivo)).trimmed();
  return texto.isEmpty() ? padrao : texto;
}

QString versao() { return toQString(kVersaoDoPrograma); }

}  // namespace

Tfr_sobre::Tfr_sobre(const fs::path& home, QWidget* parent) : QDialog(parent), home_(home) {
  setObjectName(QStringLiteral("Tfr_sobre"));
  setModal(true);
  setFixedSize(649, 379);
  const Paths paths(home_);

  auto* figura = new QLabel(this);
  figura->setObjectName(QStringLiteral("Image1"));
  figura->setGeometry(16, 16, 128, 128);
  figura->setAlignment(Qt::AlignCenter);
  const QIcon icone = parent ? parent->windowIcon() : QApplication::windowIcon();
  if (!icone.isNull()) figura->setPixmap(icone.pixmap(128, 128));

  auto* nome = new QLabel(QStringLiteral("Velarim ") + versao(), this);
  nome->setObjectName(QStringLiteral("lb_versao"));
  nome->setGeometry(160, 16, 470, 30);
  QFont grande = nome->font();
  grande.setPointSize(16);
  grande.setBold(true);
  nome->setFont(grande);

  QString autor = configuracao(paths.autor(), QStringLiteral("Velarim"));
  const QString cidade = configuracao(paths.configuracao("cidade.var"));
  // With no author set and the town "Recife" the label reads "Velarim - Recife"; without a town
  // the dash is left out too.
  if (!cidade.isEmpty()) autor += QStringLiteral(" - ") + cidade;
  auto* lbAutor = new QLabel(autor, this);
  lbAutor->setObjectName(QStringLiteral("lb_autor"));
  lbAutor->setTextFormat(Qt::PlainText);
  lbAutor->setGeometry(160, 52, 470, 22);

  contato_ = configuracao(paths.configuracao("email.var"));
  Label6_ = new QLabel(this);
  Label6_->setObjectName(QStringLiteral("Label6"));
  Label6_->setTextFormat(Qt::RichText);
  // The link target is a dummy that gives the label its link look; the real address is built on
  // the click. Escaping keeps characters such as < or & in the setting from being read as markup.
  Label6_->setText(QStringLiteral("<a href=\"#\">") + contato_.toHtmlEscaped() +
                   QStringLiteral("</a>"));
  Label6_->setGeometry(160, 78, 470, 22);
  Label6_->setCursor(Qt::PointingHandCursor);
  Label6_->setVisible(!contato_.isEmpty());
  Label6_->installEventFilter(this);

  auto* memo = new QTextEdit(this);
  memo->setObjectName(QStringLiteral("memo_mensagem"));
  memo->setReadOnly(true);
  memo->setAcceptRichText(false);
  memo->setGeometry(160, 150, 473, 170);

  auto* bt_leiame = new QPushButton(QStringLiteral("Leia-me"), this);
  bt_leiame->setObjectName(QStringLiteral("bt_leiame"));
  bt_leiame->setGeometry(16, 336, 128, 28);
  auto* bt_ok = new QPushButton(QStringLiteral("OK"), this);
  bt_ok->setObjectName(QStringLiteral("bt_ok"));
  bt_ok->setGeometry(533, 336, 100, 28);
  bt_ok->setDefault(true);
  connect(bt_leiame, &QPushButton::clicked, this, &Tfr_sobre::bt_leiameClick);
  connect(bt_ok, &QPushButton::clicked, this, &QDialog::accept);

  // On a 1920x1080 screen at the origin the centres are (959, 539) and (324, 189), so the window
  // goes to (635, 350).
  if (const QScreen* tela = screen()) move(tela->geometry().center() - rect().center());
}

Tfr_sobre::~Tfr_sobre() = default;

QString Tfr_sobre::enderecoDeContato() const {
  if (contato_.isEmpty()) return {};
  QString assunto = QStringLiteral("Velarim ") + versao();
  // A space may not stand in a URL, so the subject carries it as %20.
  assunto.replace(QLatin1Char(' '), QStringLiteral("%20"));
  return QStringLiteral("mailto:") + contato_ + QStringLiteral("?subject=") + assunto;
}

void Tfr_sobre::Label6Click() {
  const QString endereco = enderecoDeContato();
  if (!endereco.isEmpty()) openAddress(endereco);
}

bool Tfr_sobre::eventFilter(QObject* objeto, QEvent* evento) {
  // The cast is valid only because the event type is tested first. Returning true ends the release
  // here, so the label does not handle it as well.
  if (objeto == Label6_ && evento->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton) {
    Label6Click();
    return true;
  }
  return QDialog::eventFilter(objeto, evento);
}

void Tfr_sobre::bt_leiameClick() {
  QDialog janela(this);
  janela.setObjectName(QStringLiteral("leiame"));
  janela.setWindowFlags(Qt::Window);
  const QRect tela = screen() ? screen()->geometry() : QRect(0, 0, 800, 600);
  janela.setGeometry(tela.left(), tela.top() + 20, tela.width(), tela.height() - 20);
  // Replaced in the member itself: a second opening finds no mark left and reuses the finished
  // title.
  tituloDoLeiame_.replace(QString::fromLatin1(kMarcaDaVersao), versao());
  janela.setWindowTitle(tituloDoLeiame_);

  auto* caixa = new QTextEdit(&janela);
  caixa->setObjectName(QStringLiteral("memo_leiame"));
  caixa->setReadOnly(true);
  caixa->setAcceptRichText(false);
  caixa->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QFont fonte;
  fonte.setFamilies({QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue"),
                     QStringLiteral("DejaVu Sans")});
  fonte.setPointSize(9);
  caixa->setFont(fonte);
  auto* layout = new QVBoxLayout(&janela);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(caixa);

  // Must come before postar, which may wake the dispatcher at once; carregarNoLeitor does nothing
  // while leitor_ is null.
  leitor_ = caixa;
  carregarLeiame.postar(true);
  // Runs a nested event loop, in which the posted request can be served while this method waits.
  janela.exec();
  leitor_ = nullptr;
  // Drops a request still pending if the reader was closed before its text was loaded.
  carregarLeiame.limpar();
}

void Tfr_sobre::carregarNoLeitor(const fs::path& arquivo) {
  if (!leitor_) return;
  const FileRead lido = readFileQuietly(arquivo, kMaiorLeiame);
  if (!lido.ok()) {
    leitor_->setPlainText(QStringLiteral("Não foi possível ler o arquivo leia-me [") +
                          toQString(windows1252FromPath(arquivo)) + QLatin1Char(']'));
    return;
  }
  QString texto = toQString(lido.bytes);
  // Leaves a single line-end character per line, whichever of the two forms the file uses.
  texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  leitor_->setPlainText(texto);
}

}  // namespace velarim
