// The message dialog, answered the way a user does: by its buttons, found by object name.
#include "windows/dialog001.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace velarim {

namespace {

// What the dialog showed while it was open.
struct Visto {
  bool visivel = false;
  bool modal = false;
  QString titulo;
  int largura = 0;
  // Taken from geometry(), which leaves out the window frame, hence the small tolerance where it
  // is compared.
  QPoint centro;
  bool painelMensagem = false;
  bool painelPergunta = false;
  bool figuraInformacao = false;
  bool figuraErro = false;
  bool figuraPergunta = false;
  bool cancelarVisivel = false;
  QString texto;
  QString dica;
  // Stays empty when no widget in the dialog has the focus.
  QString foco;
};

// Gives null when no child of type T bears that object name. Callers use the result directly, so
// the names written in the tests must match the ones the dialog sets.
template <typename T>
T* filho(TDialog001& d, const char* nome) {
  return d.findChild<T*>(QString::fromLatin1(nome));
}

// Once the dialog is open, notes what it shows into *visto and then runs `responder`.
void aoAbrir(TDialog001& dialogo, Visto* visto, std::function<void()> responder) {
  // The dialog calls block until they are answered, so this timer must be armed before them; with
  // a zero delay it fires once the dialog's own event loop runs. Passing the dialog as context
  // drops the callback if the dialog is destroyed first. Both visto and whatever responder refers
  // to must still be alive at that moment.
  QTimer::singleShot(0, &dialogo, [&dialogo, visto, responder] {
    visto->visivel = dialogo.isVisible();
    visto->modal = dialogo.isModal();
    visto->titulo = dialogo.windowTitle();
    visto->largura = dialogo.width();
    visto->centro = dialogo.geometry().center();
    visto->painelMensagem = filho<QFrame>(dialogo, "panel_message")->isVisible();
    visto->painelPergunta = filho<QFrame>(dialogo, "panel_question")->isVisible();
    visto->figuraInformacao = filho<QLabel>(dialogo, "img_message")->isVisible();
    visto->figuraErro = filho<QLabel>(dialogo, "img_error")->isVisible();
    visto->figuraPergunta = filho<QLabel>(dialogo, "Image2")->isVisible();
    visto->cancelarVisivel = filho<QPushButton>(dialogo, "bt_cancelar")->isVisible();
    // The visible panel decides which memo is read, so a dialog that opened the wrong panel also
    // yields the wrong text.
    auto* memo = filho<QTextEdit>(dialogo, visto->painelPergunta ? "re_question" : "re_message");
    visto->texto = memo->toPlainText();
    visto->dica = memo->toolTip();
    if (QWidget* foco = dialogo.focusWidget()) visto->foco = foco->objectName();
    responder();
    // If the answer did not close the dialog, rejecting it ends the blocking call, and the checks
    // after it then report the failure instead of hanging.
    if (dialogo.isVisible()) dialogo.reject();  // never leave a test waiting
  });
}

// Returns the click as a function to run later; the button is looked up only then. The closure
// keeps the raw botao pointer, so the name must outlive it: a literal will do, or a buffer held by
// the caller.
std::function<void()> clicar(TDialog001& dialogo, const char* botao) {
  return
      [&dialogo, botao] { QTest::mouseClick(filho<QPushButton>(dialogo, botao), Qt::LeftButton); };
}

// Uses the full screen rectangle, not the area left free by task bars. The caller allows 8 pixels
// of horizontal plus vertical distance from this point, so 3 across and 5 down would still pass.
QPoint centroDaTela(const TDialog001& dialogo) {
  const QScreen* tela = dialogo.screen() ? dialogo.screen() : QGuiApplication::primaryScreen();
  return tela->geometry().center();
}

}  // namespace

// QTest runs each private slot as a test, once per row where a matching _data slot exists. The
// tests share one pattern: arm aoAbrir(), make the blocking call, then check the Visto filled in
// meanwhile. Checks are left until after the call because a failing QVERIFY only returns from the
// function it stands in, which inside the callback would be the lambda.
class Dialog001Test : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void mensagens_data() {
    QTest::addColumn<bool>("erro");
    QTest::newRow("information") << false;
    QTest::newRow("error") << true;
  }
  void mensagens() {
    QFETCH(bool, erro);
    TDialog001 dialogo;
    Visto visto;
    const QString texto = QStringLiteral("Exportação Concluída!");
    aoAbrir(dialogo, &visto, clicar(dialogo, "bt_ok"));
    if (erro) {
      dialogo.mostrarErro(texto);
    } else {
      dialogo.mostrarInformacao(texto);
    }
    QVERIFY(visto.visivel);
    QVERIFY(visto.modal);
    // The click on bt_ok must have closed the dialog by itself; a reject() from aoAbrir() would
    // also hide it, so this alone does not tell the two apart.
    QVERIFY(!dialogo.isVisible());
    QCOMPARE(visto.titulo, QStringLiteral("QORVI Dialog"));
    QCOMPARE(visto.largura, 319);
    // Centred to within the width of the window frame the platform adds.
    QVERIFY2((visto.centro - centroDaTela(dialogo)).manhattanLength() <= 8,
             qPrintable(QStringLiteral("%1,%2 vs %3,%4")
                            .arg(visto.centro.x())
                            .arg(visto.centro.y())
                            .arg(centroDaTela(dialogo).x())
                            .arg(centroDaTela(dialogo).y())));
    QVERIFY(visto.painelMensagem);
    QVERIFY(!visto.painelPergunta);
    // The two pictures exclude each other: the error row expects img_error shown and img_message
    // hidden, and the information row the reverse.
    QCOMPARE(visto.figuraInformacao, !erro);
    QCOMPARE(visto.figuraErro, erro);
    QCOMPARE(visto.texto, texto);
    QCOMPARE(visto.dica, texto);
    QCOMPARE(visto.foco, QStringLiteral("bt_ok"));
  }

  void perguntas_data() {
    QTest::addColumn<QString>("acao");
    QTest::addColumn<bool>("resposta");
    QTest::newRow("SIM") << QStringLiteral("bt_ok_question") << true;
    QTest::newRow("NÃO") << QStringLiteral("bt_nao") << false;
    QTest::newRow("title bar close") << QStringLiteral("close") << false;
    QTest::newRow("Esc") << QStringLiteral("esc") << false;
  }
  void perguntas() {
    QFETCH(QString, acao);
    QFETCH(bool, resposta);
    TDialog001 dialogo;
    Visto visto;
    // Held in a local because clicar() keeps only the pointer. It is not used for the "close" and
    // "esc" rows, which name actions and not buttons.
    const QByteArray botao = acao.toLatin1();
    aoAbrir(dialogo, &visto, [&] {
      if (acao == QLatin1String("close")) {
        dialogo.close();
      } else if (acao == QLatin1String("esc")) {
        QTest::keyClick(&dialogo, Qt::Key_Escape);
      } else {
        clicar(dialogo, botao.constData())();
      }
    });
    const QString pergunta = QStringLiteral("Existe uma nova versão. Deseja baixá-la agora?");
    // The result comes from whatever the callback did while this call was blocked; of the four
    // rows only bt_ok_question gives true.
    QCOMPARE(dialogo.perguntar(pergunta), resposta);
    QCOMPARE(visto.largura, 320);
    QVERIFY(visto.painelPergunta);
    QVERIFY(!visto.painelMensagem);
    QVERIFY(visto.figuraPergunta);
    QVERIFY(!visto.cancelarVisivel);
    QCOMPARE(visto.texto, pergunta);
    QCOMPARE(visto.dica, pergunta);
    QCOMPARE(visto.foco, QStringLiteral("bt_ok_question"));
  }

  // A second message of the other kind shows only its own panel and its own text.
  void segundaMensagemEscondeAPrimeira() {
    TDialog001 dialogo;
    Visto primeira;
    aoAbrir(dialogo, &primeira, clicar(dialogo, "bt_ok_question"));
    QVERIFY(dialogo.perguntar(QStringLiteral("primeira")));

    Visto segunda;
    // Armed only after the first call has returned, since a timer set earlier would fire inside
    // the first dialog and answer that one.
    aoAbrir(dialogo, &segunda, clicar(dialogo, "bt_ok"));
    dialogo.mostrarErro(QStringLiteral("segunda"));
    QVERIFY(segunda.painelMensagem);
    QVERIFY(!segunda.painelPergunta);
    QCOMPARE(segunda.texto, QStringLiteral("segunda"));
    QCOMPARE(segunda.largura, 319);

    // And back: a question after an error answers by itself, not by the earlier state.
    Visto terceira;
    // Closing must give false here although the first question on this same object was answered
    // with true, so the answer has to be reset for each call.
    aoAbrir(dialogo, &terceira, [&] { dialogo.close(); });
    QVERIFY(!dialogo.perguntar(QStringLiteral("terceira")));
    QVERIFY(!terceira.painelMensagem);
    QCOMPARE(terceira.texto, QStringLiteral("terceira"));
  }

  // The layout and looks the window design fixes.
  void aparencia() {
    TDialog001 dialogo;
    auto* bisel = filho<QFrame>(dialogo, "bevel_buttons");
    auto* pergunta = filho<QTextEdit>(dialogo, "re_question");
    auto* mensagem = filho<QTextEdit>(dialogo, "re_message");
    auto* ok = filho<QPushButton>(dialogo, "bt_ok");
    QCOMPARE(bisel->width(), 318);
    QCOMPARE(pergunta->geometry().right(), bisel->geometry().right());
    QCOMPARE(ok->width(), TDialog001::kLarguraMensagem);
    QCOMPARE(ok->text(), QStringLiteral("OK"));
    QCOMPARE(filho<QPushButton>(dialogo, "bt_ok_question")->text(), QStringLiteral("SIM"));
    QCOMPARE(filho<QPushButton>(dialogo, "bt_nao")->text(), QStringLiteral("NÃO"));
    QCOMPARE(filho<QPushButton>(dialogo, "bt_cancelar")->text(), QStringLiteral("CANCELAR"));
    for (QTextEdit* memo : {mensagem, pergunta}) {
      QCOMPARE(memo->font().family(), QStringLiteral("Tahoma"));
      QCOMPARE(memo->font().pointSize(), 13);
      QVERIFY(memo->font().bold());
      QVERIFY(memo->isReadOnly());
      QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    }
    const QColor azul = mensagem->palette().color(QPalette::Text);
    // An HSV value under 128 means that even the strongest channel is below half, so any dark blue
    // passes: (0, 0, 127) does, a bright (0, 0, 255) does not.
    QVERIFY2(azul.blue() > azul.red() && azul.value() < 128, qPrintable(azul.name()));
    const QColor laranja = pergunta->palette().color(QPalette::Text);
    // Accepts a range of oranges, not one exact shade; (255, 128, 0) passes all four limits.
    QVERIFY2(
        laranja.red() > 200 && laranja.green() > 80 && laranja.green() < 160 && laranja.blue() < 60,
        qPrintable(laranja.name()));
    QCOMPARE(filho<QFrame>(dialogo, "panel_message")->palette().color(QPalette::Window),
             QColor(Qt::white));
    for (const char* figura : {"img_message", "img_error", "Image2"}) {
      // A null pixmap means the picture was not loaded, which the visibility checks in the other
      // tests would not notice.
      QVERIFY2(!filho<QLabel>(dialogo, figura)->pixmap().isNull(), figura);
    }
  }
};

}  // namespace velarim

// Generates main(), which sets up the Qt application and runs the slots. The .moc include below is
// needed because a class with Q_OBJECT is defined in this source file itself.
QTEST_MAIN(velarim::Dialog001Test)
#include "dialog001_test.moc"
