// The dialog answerer on the real message dialog: it closes messages and answers questions
// as asked, and keeps what each one said.
#include "support/dialog_answerer.h"

#include <QTest>

#include "windows/dialog001.h"

namespace velarim::test {

class DialogAnswererTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void closesMessagesAndAnswersQuestions() {
    TDialog001 dialog;
    // The yes answer matters only to the third dialog; the two messages have just an OK button to
    // click.
    DialogAnswerer yes(DialogAnswerer::Answer::kYes, DialogAnswerer::kEvery);
    dialog.mostrarInformacao(QStringLiteral("Exportação concluída"));
    dialog.mostrarErro(QStringLiteral("Arquivo inválido"));
    QVERIFY(dialog.perguntar(QStringLiteral("Apagar?")));
    QCOMPARE(yes.texts(),
             QStringList({QStringLiteral("Exportação concluída"),
                          QStringLiteral("Arquivo inválido"), QStringLiteral("Apagar?")}));
  }

  void answersNoAndOnlyAsOftenAsAsked() {
    TDialog001 dialog;
    {
      // The defaults are no and one dialog. The block ends it before the next two answerers start.
      DialogAnswerer no;
      QVERIFY(!dialog.perguntar(QStringLiteral("Substituir?")));
      QCOMPARE(no.lastText(), QStringLiteral("Substituir?"));
    }
    // Both timers watch the same dialog and either may fire first. Each is spent after one answer,
    // so the other takes the second question: one yes and one no in unknown order, which is why
    // the results are only required to differ.
    DialogAnswerer once(DialogAnswerer::Answer::kYes, 1);
    DialogAnswerer later(DialogAnswerer::Answer::kNo, 1);
    QVERIFY(dialog.perguntar(QStringLiteral("Primeira?")) !=
            dialog.perguntar(QStringLiteral("Segunda?")));
    QCOMPARE(once.answered() + later.answered(), 2);
  }
};

}  // namespace velarim::test

QTEST_MAIN(velarim::test::DialogAnswererTest)
#include "dialog_answerer_test.moc"
