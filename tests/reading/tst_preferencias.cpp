// The owner's name and the reading preferences of the reading view: the name saved as raw
// Windows-1252 bytes and shown on the opening spread, a name file that cannot be read, the
// preferences group of the options list with its copy of the name, and the reading font, the
// owner-name font and the page colour chosen in the system's dialogs and written to their
// files.
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTextEdit>
#include <QTimer>
#include <QtTest/QtTest>
#include <functional>

#include "home_de_leitura.h"
#include "reading/fr_aberta.h"
#include "reading/preferencias_da_aberta.h"
#include "support/dialog_answerer.h"
#include "support/files.h"

using namespace velarim;
using namespace velarim::teste;

// Each test changes a preference through the controls, then compares the exact bytes of the file
// and what the view shows. Several open a second window on the same home to prove that the files
// are read back.
class TestePreferencias : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<HomeDeLeitura> home_;
  // Declared after home_, so it is destroyed before the folder it was opened on.
  std::unique_ptr<Tfr_aberta> janela_;

  // Separate from abrir(), so that a test can place its own files in the home before the window
  // reads them.
  void prepararHome() {
    home_ = std::make_unique<HomeDeLeitura>();
    home_->instalar(TraducaoFicticia());
  }

  Tfr_aberta& abrir() {
    // An existing home is kept. A second abrir() in the same test therefore sees the files written
    // through the first window.
    if (!home_) prepararHome();
    // The new window is built before the assignment destroys the old one, so references from an
    // earlier abrir() are invalid from here on.
    janela_ = criarJanela(home_->path());
    if (!janela_) qFatal("the reading view could not be created");
    janela_->show();
    return *janela_;
  }

  // Looks in the current window by type and object name. A missing control ends the program, so
  // the result is never null for the callers.
  template <typename T = QWidget>
  T* controle(const char* nome) {
    T* c = janela_->findChild<T*>(QString::fromLatin1(nome));
    if (c == nullptr) qFatal("no control %s", nome);
    return c;
  }

 private Q_SLOTS:
  // The window is released before the home it works on, and the next test starts without either.
  void cleanup() {
    janela_.reset();
    home_.reset();
  }

  // With no name file the edit box is open on the owner's page. Saving writes one byte per
  // character and two zero bytes, 50 + 2 = 52, and replaces the box with the label.
  void nomeDeCinquentaCaracteresOcupaCinquentaEDoisBytes() {
    Tfr_aberta& j = abrir();
    QCOMPARE(j.livroAtual, -1);
    QCOMPARE(j.paginaAtual, 1);
    QVERIFY(!controle("label_pertence_a")->isVisible());
    auto* edicao = controle<QLineEdit>("ed_pertence_a");
    QVERIFY(edicao->isVisible());
    QVERIFY(controle("bt_gravar_pertence_a")->isVisible());
    QCOMPARE(edicao->maxLength(), 50);

    // 50 characters, one of which Windows-1252 cannot hold.
    const QString nome = QStringLiteral("João da Conceição Ω") + QString(31, QLatin1Char('x'));
    // Guards the test data: 19 characters and 31 times 'x' must fill the box exactly, or the byte
    // count below would prove nothing.
    QCOMPARE(nome.size(), 50);
    edicao->setText(nome);
    QTest::keyClick(edicao, Qt::Key_Return);
    // Windows-1252 has ã as E3 and ç as E7, one byte each, and the omega becomes a question mark.
    const std::string bytes =
        "Jo\xE3o da Concei\xE7\xE3o ?" + std::string(31, 'x') + std::string(2, '\0');
    QCOMPARE(home_->read("dados/nome.bbl"), bytes);
    // The label shows the name as it was stored, question mark included. Right after saving it
    // also carries three trailing spaces, which are absent when a new window reads the name from
    // the file.
    QCOMPARE(controle<QLabel>("label_pertence_a")->text(), QStringLiteral("João da Conceição ?") +
                                                               QString(31, QLatin1Char('x')) +
                                                               QStringLiteral("   "));
    QVERIFY(controle("label_pertence_a")->isVisible());
    QVERIFY(!edicao->isVisible());

    // Another page hides it; a new window reads it back whole.
    j.exibirPagina(1, 0);
    QVERIFY(!controle("label_pertence_a")->isVisible());
    abrir();
    QCOMPARE(controle<QLabel>("label_pertence_a")->text(),
             QStringLiteral("João da Conceição ?") + QString(31, QLatin1Char('x')));
    QVERIFY(controle("label_pertence_a")->isVisible());
    QCOMPARE(home_->read("dados/nome.bbl"), bytes);
  }

  // A name file that cannot be read is named in the message, with the reason, and never
  // written over.
  void arquivoDeNomeIlegivelAvisaENaoEhSobrescrito_data() {
    QTest::addColumn<bool>("pasta");
    QTest::addColumn<QString>("motivo");
    // Two ways to be unreadable: the path is a folder, or the file is above the size limit. Each
    // has its own reason in the message.
    QTest::newRow("a folder") << true << QStringLiteral("não é um arquivo comum");
    QTest::newRow("over 1 MiB") << false << QStringLiteral("o arquivo é grande demais");
  }
  void arquivoDeNomeIlegivelAvisaENaoEhSobrescrito() {
    QFETCH(bool, pasta);
    QFETCH(QString, motivo);
    prepararHome();
    const std::filesystem::path nome = home_->dados() / "nome.bbl";
    // The content begins like a valid name file, so only its size can cause the refusal: 4 + 2 +
    // 1048576 bytes, six more than 1 MiB.
    const std::string grande = "Rute" + std::string(2, '\0') + std::string(size_t{1} << 20, 'x');
    if (pasta) {
      std::filesystem::create_directory(nome);
    } else {
      test::writeFile(nome, grande);
    }
    const QString mensagem =
        QStringLiteral("Erro de acesso a arquivo! É possível continuar normalmente!\n\n") +
        QString::fromStdString(nome.string()) + QStringLiteral(": ") + motivo;
    // Must exist before abrir(), because reading the name while the window opens already raises
    // the first message.
    test::DialogAnswerer respostas(test::DialogAnswerer::Answer::kNo, test::DialogAnswerer::kEvery);
    abrir();
    // The message may appear only once events are processed, so the count is polled.
    QTRY_COMPARE(respostas.answered(), 1);
    QCOMPARE(respostas.lastText(), mensagem);
    auto* edicao = controle<QLineEdit>("ed_pertence_a");
    QVERIFY(edicao->isVisible());
    edicao->setText(QStringLiteral("Ana"));
    // Saving over the unreadable path must fail with the same message, and the checks below
    // confirm that the folder or the bytes are unchanged.
    QTest::mouseClick(controle<QPushButton>("bt_gravar_pertence_a"), Qt::LeftButton);
    QTRY_COMPARE(respostas.answered(), 2);
    QCOMPARE(respostas.lastText(), mensagem);
    if (pasta) {
      QVERIFY(std::filesystem::is_directory(nome));
    } else {
      QCOMPARE(test::fileBytes(nome), grande);
    }
    // The box stays open after the failed save, so the typed name is not presented as stored.
    QVERIFY(edicao->isVisible());
  }

  void grupoDePreferenciasGravaONomeComConfirmacao() {
    prepararHome();
    // The length is given because the string contains zero bytes; without it the text would end
    // after "Rute".
    home_->write("dados/nome.bbl", std::string("Rute\0\0", 6));
    Tfr_aberta& j = abrir();
    j.exibirPagina(7, 0);
    auto* opcoes = controle<QComboBox>("cb_opcoes");
    QVERIFY(opcoes->isEnabled());
    QCOMPARE(opcoes->count(), 4);
    auto* modelo = qobject_cast<QStandardItemModel*>(opcoes->model());
    QVERIFY(modelo != nullptr);
    for (int i = 0; i < 4; ++i) QVERIFY(modelo->item(i)->isEnabled());
    QVERIFY(!controle("gb_preferencias")->isVisible());
    // Entry 3 of the options list opens the preferences group, which stays hidden until then.
    opcoes->setCurrentIndex(3);
    QVERIFY(controle("gb_preferencias")->isVisible());
    QCOMPARE(controle<QGroupBox>("gb_preferencias")->title(), QStringLiteral("Preferências"));
    // The language button asks the desktop for the language and translation chooser.
    QTest::mouseClick(controle<QPushButton>("bt_definir_idioma"), Qt::LeftButton);
    QCOMPARE(j.pedidoDesktop.retirar(), PedidoDesktop::kAbrirIdioma);
    auto* edicao = controle<QLineEdit>("ed_pertence_a1");
    // The group has its own edit box, filled with the name read from the file.
    QCOMPARE(edicao->text(), QStringLiteral("Rute"));

    edicao->setText(QStringLiteral("Noemi"));
    // Created before the click, since the confirmation box is modal and has to be answered while
    // the click is still being handled.
    test::DialogAnswerer ok;
    QTest::mouseClick(controle<QPushButton>("bt_gravar_pretence_a1"), Qt::LeftButton);
    QCOMPARE(ok.answered(), 1);
    // The message pads its text with 21 spaces on each side.
    const QString margem(21, QLatin1Char(' '));
    QCOMPARE(ok.lastText(), margem + QStringLiteral("Esta Bíblia pertence a: Noemi") + margem);
    // Five letters and two zero bytes. The shorter record replaces the old one completely.
    QCOMPARE(home_->read("dados/nome.bbl"), std::string("Noemi\0\0", 7));

    // Leaving the index page hides the group; the owner's page shows the new name.
    j.exibirPagina(-1, 0);
    j.exibirPagina(-1, 0);
    QCOMPARE(j.paginaAtual, 1);
    QVERIFY(!controle("gb_preferencias")->isVisible());
    QCOMPARE(controle<QLabel>("label_pertence_a")->text(), QStringLiteral("Noemi   "));
  }

  // Covers the three choices made in dialogs: reading font, owner-name font and page colour. Each
  // is checked in its file, in the open view and in a second window.
  void fontesECorDasPaginasEscolhidasNosDialogos() {
    Tfr_aberta& j = abrir();
    j.exibirPagina(7, 0);
    controle<QComboBox>("cb_opcoes")->setCurrentIndex(3);

    QFont escolhida(QStringLiteral("DejaVu Sans"), 15);
    escolhida.setItalic(true);
    // The answer is registered before the click, because the dialog blocks until it is closed. The
    // colour dialog follows the font dialog, so its answer is registered from inside the first
    // one.
    test::acceptNamedDialog("escolherFonte", [&](QDialog* d) {
      static_cast<QFontDialog*>(d)->setCurrentFont(escolhida);
      test::acceptNamedDialog("escolherCor", [](QDialog* c) {
        static_cast<QColorDialog*>(c)->setCurrentColor(QColor(0, 0, 128));
      });
    });
    QTest::mouseClick(controle<QPushButton>("bt_definir_fonte"), Qt::LeftButton);
    // Seven lines: face, colour, size and four more for styles, empty when the style is not set.
    // The colour 0, 0, 128 is written by its name, clNavy.
    QCOMPARE(home_->read("dados/fontes.bbl"),
             std::string("DejaVu Sans\r\nclNavy\r\n15\r\n\r\nfsItalic\r\n\r\n\r\n"));
    QCOMPARE(j.fonteDeLeitura().tamanho, 15);
    QCOMPARE(j.livroAtual, -1);
    QCOMPARE(j.paginaAtual, 3);  // back on the index page, with the preferences open
    QCOMPARE(controle<QComboBox>("cb_opcoes")->currentIndex(), 3);
    QVERIFY(controle("gb_preferencias")->isVisible());
    // The index page has no visible columns, so a Bible page is displayed to see the new font in
    // use.
    j.exibirPagina(8, 0, "0 0 0");
    QCOMPARE(j.coluna(0)->document()->defaultFont().family(), QStringLiteral("DejaVu Sans"));

    j.exibirPagina(7, 0);
    test::acceptNamedDialog("escolherFonte", [](QDialog* d) {
      static_cast<QFontDialog*>(d)->setCurrentFont(QFont(QStringLiteral("Liberation Sans"), 22));
      test::acceptNamedDialog("escolherCor", [](QDialog* c) {
        static_cast<QColorDialog*>(c)->setCurrentColor(QColor(128, 0, 0));
      });
    });
    QTest::mouseClick(controle<QPushButton>("bt_fonte_pertence_a"), Qt::LeftButton);
    QCOMPARE(home_->read("dados/fonte_pertence_a.bbl"),
             std::string("Liberation Sans\r\nclMaroon\r\n22\r\n\r\n\r\n\r\n\r\n"));
    QCOMPARE(controle<QLabel>("label_pertence_a")->font().pointSize(), 22);

    test::acceptNamedDialog("escolherCor", [](QDialog* c) {
      static_cast<QColorDialog*>(c)->setCurrentColor(QColor(250, 240, 200));
    });
    QTest::mouseClick(controle<QPushButton>("bt_definir_cor_de_fundo_das_paginas"), Qt::LeftButton);
    // The number holds blue, green and red in that order: C8 = 200, F0 = 240 and FA = 250, for the
    // chosen colour 250, 240, 200.
    QCOMPARE(home_->read("dados/corcols.bbl"), std::string("$00C8F0FA\r\n"));
    QCOMPARE(j.coluna(1)->palette().color(QPalette::Base), QColor(250, 240, 200));

    // A new window reads all three back.
    Tfr_aberta& k = abrir();
    // The values can only come from the files here, because the window in which they were chosen
    // has been replaced.
    QCOMPARE(k.fonteDeLeitura().nome, std::string("DejaVu Sans"));
    QCOMPARE(k.coluna(0)->palette().color(QPalette::Base), QColor(250, 240, 200));
    QCOMPARE(k.preferencias().fonteDoDono().tamanho, 22);
  }

  // The owner's name is set to black on a page colour of 250, 240, 200, and the label must use the
  // inverse of that background instead.
  void corDoDonoIgualAoTextoTomaOInversoDoFundo() {
    prepararHome();
    home_->write("dados/fonte_pertence_a.bbl", "Arial\r\nclBlack\r\n0\r\n");
    home_->write("dados/corcols.bbl", "$00C8F0FA\r\n");
    home_->write("dados/nome.bbl", std::string("Rute\0\0", 6));
    abrir();
    const QString estilo = controle<QLabel>("label_pertence_a")->styleSheet();
    // Each channel is subtracted from 255, giving 5, 15, 55, which name() writes as #050f37.
    QVERIFY2(estilo.contains(QColor(255 - 250, 255 - 240, 255 - 200).name()), qPrintable(estilo));
    // The unknown face and the size that is no size take the design font's.
    QCOMPARE(janela_->preferencias().fonteDoDono().nome, fonteDoDonoDeDesign().nome);
    QCOMPARE(janela_->preferencias().fonteDoDono().tamanho, fonteDoDonoDeDesign().tamanho);
    // The substitutes apply in memory only; reading the preferences does not rewrite the file.
    QCOMPARE(home_->read("dados/fonte_pertence_a.bbl"), std::string("Arial\r\nclBlack\r\n0\r\n"));
  }
};

// Supplies main() with a QApplication, which the widgets and dialogs of these tests need.
QTEST_MAIN(TestePreferencias)
#include "tst_preferencias.moc"
