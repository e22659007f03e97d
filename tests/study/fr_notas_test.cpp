// The notes browser on a temporary home with the Portuguese language and a generated
// translation: the list lines, stepping with the buttons and the arrow keys, editing and
// saving, deleting the shown annotation, and the message when there is none.
#include "study/fr_notas.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <memory>

#include "bible/biblia.h"
#include "bible/pagina_biblica.h"
#include "home_de_teste.h"
#include "language/linguagem_interface.h"
#include "platform/sound_player.h"
#include "richtext/rtf_reader.h"
#include "support/dialog_answerer.h"
#include "support/files.h"
#include "util/qt_text.h"
#include "windows/dialog001.h"

namespace velarim {

namespace fs = std::filesystem;
using test::DialogAnswerer;
using teste::HomeDeTeste;

// Each slot builds its own Ambiente and so starts from its own notes directory. The SoundPlayer
// instance is shared between slots, which is why the sound check clears its record first.
class NotasTest : public QObject {
  Q_OBJECT

 private:
  // Member order matters: home comes first because biblia is built from its path, and janela comes
  // last so that it is destroyed before dialogo, whose address it was given.
  struct Ambiente {
    HomeDeTeste home;
    std::shared_ptr<Biblia> biblia = std::make_shared<Biblia>(home.path());
    std::optional<TLinguagemInterface> linguagem;
    TDialog001 dialogo;
    std::unique_ptr<Tfr_notas> janela;

    Ambiente() {
      QVERIFY(biblia->carregar(Biblia::diretorioDaTraducaoAtual(home.path())).ok);
      QString erro;
      linguagem = TLinguagemInterface::criar(home.path(), &erro);
      QVERIFY2(linguagem, qPrintable(erro));
    }
    // The name carries the page and the side. The text goes into the RTF raw, so it must hold no
    // braces or backslashes: "um" becomes {\rtf1\ansi um\par}.
    void nota(const std::string& nome, const std::string& texto) {
      home.write("dados/notas/" + nome, "{\\rtf1\\ansi " + texto + "\\par}");
    }
    // Notes must be written before this call, because the list is filled here. The window stays
    // owned by janela; a second call would destroy the first window and leave earlier references
    // dangling.
    Tfr_notas& abrir() {
      janela = std::make_unique<Tfr_notas>(home.path());
      janela->definirDialogo(&dialogo);
      // QVERIFY returns without a value when it fails, which does not compile in a function
      // returning a reference; the void lambda takes that return instead.
      [&] { QVERIFY(janela->aplicarLinguagem(*linguagem).ok()); }();
      janela->preencherLista(biblia->tools());
      janela->show();
      return *janela;
    }
    // Finds a child of the window by object name and type, a QPushButton unless told otherwise.
    // The result is null when no child matches both, or before the name exists in the form.
    template <typename T = QPushButton>
    T* c(const char* nome) {
      return janela->findChild<T*>(QString::fromLatin1(nome));
    }
    QListWidget* lista() { return c<QListWidget>("lista"); }
    QTextEdit* view() { return c<QTextEdit>("re_view"); }
    QStringList linhas() {
      QStringList l;
      for (int i = 0; i < lista()->count(); ++i) l << lista()->item(i)->text();
      return l;
    }
    // "lista" in list mode, else the text shown.
    QString mostrada() {
      // isVisible() also needs the parents to be shown, so the answer means something only after
      // abrir().
      return view()->isVisible() ? view()->toPlainText() : QStringLiteral("lista");
    }
    // The text of each entry's annotation, in list order (the list sorts by book name).
    QStringList textosEmOrdem() {
      QStringList t;
      for (const QString& l : linhas()) {
        QTextDocument d;
        // The file name is what follows the last space of a line, so "... Nº 58 (esquerda)
        // 57_esq.bbl" gives "57_esq.bbl".
        readRtf(home.read("dados/notas/" + fromQString(l.section(u' ', -1))), d);
        t << d.toPlainText();
      }
      return t;
    }
    // Asks the page itself which book it shows, with lado 0 for the left column and 1 for the
    // right, so the expected lines follow whatever the generated translation holds.
    QString livroDaPagina(int pagina, int lado) {
      TPaginaBiblica p(biblia->tools());
      p.montarPagina(pagina);
      return toQString(biblia->tools().nomeDoLivro(p.coluna(lado).livro));
    }
  };

 private Q_SLOTS:
  void asLinhasDaLista() {
    Ambiente a;
    a.nota("57_esq.bbl", "a");
    a.nota("57_dir.bbl", "b");
    a.nota("230_dir.bbl", "c");
    // None of these may be listed: a name without page and side, a page that is not a number, page
    // 1414 and a negative page.
    for (const char* fora : {"notas.txt", "x_esq.bbl", "1414_esq.bbl", "-2_dir.bbl"}) {
      a.home.write(std::string("dados/notas/") + fora, "fora");
    }
    a.abrir();
    const QString espacos(25, u' ');
    // File names count pages from 0 and the list shows them from 1: 57_esq.bbl is page 58,
    // 230_dir.bbl page 231.
    QStringList esperadas = {
        a.livroDaPagina(57, 0) + QStringLiteral(" Página Nº 58 (esquerda)") + espacos +
            QStringLiteral("57_esq.bbl"),
        a.livroDaPagina(57, 1) + QStringLiteral(" Página Nº 58 (direita)") + espacos +
            QStringLiteral("57_dir.bbl"),
        a.livroDaPagina(230, 1) + QStringLiteral(" Página Nº 231 (direita)") + espacos +
            QStringLiteral("230_dir.bbl"),
    };
    // Sorted as the list sorts, ignoring case. Within one book and page "(direita)" comes before
    // "(esquerda)", so the order differs from that of creation.
    std::sort(esperadas.begin(), esperadas.end(), [](const QString& x, const QString& y) {
      return x.compare(y, Qt::CaseInsensitive) < 0;
    });
    QCOMPARE(a.linhas(), esperadas);
    QVERIFY(a.c<QLabel>("Image1") != nullptr);
    QCOMPARE(a.janela->size(), QSize(280, 377));
    QVERIFY(a.janela->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(a.janela->windowFlags() & Qt::WindowStaysOnTopHint);
  }

  void semNenhumaNotaAMensagem() {
    Ambiente a;
    // A file that is not an annotation must count as none, so the message is still due.
    a.home.write("dados/notas/leiame.txt", "nada");
    // Must exist before mostrar(), which does not return until the message is closed.
    DialogAnswerer resposta;
    Tfr_notas::mostrar(a.home.path(), a.biblia->tools(), *a.linguagem, &a.dialogo);
    const QString espacos(11, u' ');
    QCOMPARE(
        resposta.texts(),
        QStringList{espacos + QStringLiteral("Você ainda não fez nenhuma anotação.") + espacos});
  }

  void passarComOsBotoesEAsSetas() {
    Ambiente a;
    a.nota("10_esq.bbl", "um");
    a.nota("11_esq.bbl", "dois");
    a.nota("12_esq.bbl", "tres");
    a.abrir();
    QCOMPARE(a.lista()->count(), 3);
    // Opening the window selects no annotation, so the name is empty.
    QCOMPARE(a.janela->arquivoSelecionado(), std::string());
    // The rows follow book names, not file numbers, so the expected texts are taken from the list
    // instead of assuming um, dois, tres.
    const QStringList t = a.textosEmOrdem();

    a.lista()->setCurrentRow(0);
    QTest::keyClick(a.lista(), Qt::Key_Return);
    QCOMPARE(a.mostrada(), t[0]);
    QVERIFY(!a.lista()->isEnabled());
    a.c("bt_dir")->click();
    a.c("bt_dir")->click();
    QCOMPARE(a.mostrada(), t[2]);
    // Drops the sounds of the earlier clicks, so the comparison below sees the requests of one
    // click alone.
    SoundPlayer::instance().clearRecentRequests();
    a.c("bt_dir")->click();  // the last one stays, with the sound all the same
    QCOMPARE(a.mostrada(), t[2]);
    QCOMPARE(SoundPlayer::instance().recentRequests(),
             std::vector<fs::path>{a.home.dados() / "snd" / "fechar1.wav"});
    QCOMPARE(toQString(a.janela->arquivoSelecionado()), a.linhas()[2].section(u' ', -1));

    // The arrow is sent to the window first and then to the text view: both must step between
    // annotations while the view is read-only.
    QTest::keyClick(a.janela.get(), Qt::Key_Left);
    QCOMPARE(a.mostrada(), t[1]);
    QTest::keyClick(a.view(), Qt::Key_Left);
    QCOMPARE(a.mostrada(), t[0]);
    QTest::keyClick(a.view(), Qt::Key_Left);  // from the first: back to the list
    QCOMPARE(a.mostrada(), QStringLiteral("lista"));
    QVERIFY(a.lista()->isEnabled());
    QCOMPARE(a.lista()->currentRow(), 0);

    // In list mode the arrow steps before it opens: from row 0 it shows row 1, not the current
    // row.
    QTest::keyClick(a.lista(), Qt::Key_Right);
    QCOMPARE(a.mostrada(), t[1]);
    a.c("bt_back_to_menu")->click();
    QCOMPARE(a.mostrada(), QStringLiteral("lista"));
  }

  void editarEGravarMudaOArquivoEAsSetasNaoPassam() {
    Ambiente a;
    a.nota("10_esq.bbl", "um");
    a.nota("11_esq.bbl", "dois");
    a.abrir();
    // The row is looked up by text because the book order decides where 11_esq.bbl lands.
    a.lista()->setCurrentRow(a.textosEmOrdem().indexOf(QStringLiteral("dois")));
    a.c("bt_edit")->click();
    QCOMPARE(a.mostrada(), QStringLiteral("dois"));
    QVERIFY(a.c("bt_gravar")->isVisible());
    QVERIFY(!a.view()->isReadOnly());
    a.view()->moveCursor(QTextCursor::End);
    // From the end of "dois" the cursor moves between i and s, so typing X gives "doiXs".
    QTest::keyClick(a.view(), Qt::Key_Left);  // moves the cursor, not the note
    QTest::keyClicks(a.view(), QStringLiteral("X"));
    // While editing, this arrow passes over the s and must not open a neighbouring annotation.
    QTest::keyClick(a.view(), Qt::Key_Right);
    QCOMPARE(a.mostrada(), QStringLiteral("doiXs"));
    a.c("bt_gravar")->click();
    QVERIFY(!a.c("bt_gravar")->isVisible());
    QVERIFY(a.view()->isReadOnly());
    // The saved file is read back through the RTF reader and compared as text, since its markup
    // need not match what nota() wrote.
    QTextDocument lido;
    readRtf(a.home.read("dados/notas/11_esq.bbl"), lido);
    QCOMPARE(lido.toPlainText(), QStringLiteral("doiXs"));
    QCOMPARE(a.home.read("dados/notas/10_esq.bbl"), std::string("{\\rtf1\\ansi um\\par}"));
  }

  void umaGravacaoQueFalhaGuardaOArquivoAntigoEContinuaEditando() {
    Ambiente a;
    a.nota("10_esq.bbl", "um");
    a.abrir();
    // No row was chosen: with a single annotation, the edit button opens that one.
    a.c("bt_edit")->click();
    a.view()->moveCursor(QTextCursor::End);
    // 200 letters alone exceed the 64 bytes allowed below, whatever markup is added, so the save
    // has to fail.
    QTest::keyClicks(a.view(), QString(200, u'n'));
    // Answers without limit, so an unexpected second dialog would appear in texts() and fail the
    // comparison instead of waiting for a click.
    DialogAnswerer aviso(DialogAnswerer::Answer::kNo, DialogAnswerer::kEvery);
    {
      // The block confines the limit to the save; the rest of the test writes and reads normally.
      test::FileSizeLimit limite(64);  // files may not grow past 64 bytes while it saves
      a.c("bt_gravar")->click();
    }
    QCOMPARE(
        aviso.texts(),
        QStringList{QStringLiteral("Não foi possível gravar a anotação ") +
                    QString::fromStdString((a.home.dados() / "notas" / "10_esq.bbl").string()) +
                    QStringLiteral(": o disco está cheio. O arquivo anterior continua como "
                                   "estava e o texto continua aberto: tente gravar "
                                   "novamente.")});
    QCOMPARE(a.home.read("dados/notas/10_esq.bbl"), std::string("{\\rtf1\\ansi um\\par}"));
    QVERIFY(a.janela->editando());
    QCOMPARE(a.mostrada(), QStringLiteral("um") + QString(200, u'n'));
  }

  // A note over 5 MB is told (the file and its size), shown empty and not edited.
  void umaNotaGrandeDemaisNaoEAbertaNemEditada() {
    Ambiente a;
    a.nota("10_esq.bbl", "um");
    // The header is 12 bytes, the body 5 x 1048576 = 5242880 and the closing brace 1: 5242893 in
    // all, the size the message must state.
    const std::string grande = "{\\rtf1\\ansi " + std::string(size_t{5} << 20, 'x') + "}";
    a.home.write("dados/notas/11_esq.bbl", grande);
    a.abrir();
    // indexOf() with an expression must match the whole line, hence the leading ".*" for the book,
    // page and padding.
    a.lista()->setCurrentRow(
        a.linhas().indexOf(QRegularExpression(QStringLiteral(".* 11_esq.bbl"))));
    DialogAnswerer aviso(DialogAnswerer::Answer::kNo, DialogAnswerer::kEvery);
    a.c("bt_edit")->click();
    QCOMPARE(
        aviso.texts(),
        QStringList{QStringLiteral("A anotação ") +
                    QString::fromStdString((a.home.dados() / "notas" / "11_esq.bbl").string()) +
                    QStringLiteral(" tem 5242893 bytes, mais que o limite de 5 MB de uma "
                                   "anotação: ela não é aberta, e o arquivo fica como "
                                   "está.")});
    QVERIFY(!a.janela->editando());
    // Empty, not "lista": the view is on screen but holds no text.
    QCOMPARE(a.mostrada(), QString());
    QVERIFY(a.home.read("dados/notas/11_esq.bbl") == grande);
  }

  void excluirANotaMostrada() {
    Ambiente a;
    a.nota("10_esq.bbl", "um");
    a.nota("11_esq.bbl", "dois");
    a.nota("12_esq.bbl", "tres");
    a.abrir();
    // Texts and lines are kept from before any deletion, so the indices below refer to the
    // original three rows.
    const QStringList t = a.textosEmOrdem();
    const QStringList linhas = a.linhas();
    a.lista()->setCurrentRow(1);
    QTest::keyClick(a.lista(), Qt::Key_Return);
    {
      // Ends with its block, so it cannot compete with the yes answerer created later.
      DialogAnswerer nao(DialogAnswerer::Answer::kNo);
      a.c("bt_del")->click();
      QCOMPARE(nao.lastText(), QStringLiteral("Deseja realmente excluir esta anotação?"));
    }
    QCOMPARE(a.lista()->count(), 3);
    QCOMPARE(a.mostrada(), t[1]);

    // Three deletions each ask once; the default of one answer would leave the second question
    // open.
    DialogAnswerer sim(DialogAnswerer::Answer::kYes, DialogAnswerer::kEvery);
    a.c("bt_del")->click();  // the one before it is shown
    QVERIFY(!fs::exists(a.home.dados() / "notas" / fromQString(linhas[1].section(u' ', -1))));
    QCOMPARE(a.lista()->count(), 2);
    QCOMPARE(a.mostrada(), t[0]);
    a.c("bt_del")->click();  // the first: the new first is shown
    QCOMPARE(a.mostrada(), t[2]);
    a.c("bt_del")->click();  // the last one: back to the empty list
    QCOMPARE(a.mostrada(), QStringLiteral("lista"));
    QCOMPARE(a.lista()->count(), 0);
    // One question for each deletion, and none from the answer given by nao.
    QCOMPARE(sim.answered(), 3);
    QVERIFY(fs::is_empty(a.home.dados() / "notas"));

    a.c("bt_fechar")->click();
    QVERIFY(!a.janela->isVisible());
  }
};

}  // namespace velarim

// Supplies main() with a QApplication. The .moc include after it is needed because the Q_OBJECT
// class is declared in a .cpp file.
QTEST_MAIN(velarim::NotasTest)
#include "fr_notas_test.moc"
