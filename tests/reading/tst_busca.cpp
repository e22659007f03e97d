// The search panel of the index page on the imported KJV, in the Portuguese interface: the
// check boxes choose which of the six searches runs, the range radios and the interval lists
// choose the verses searched, the status line, the sounds and the result list tell what was
// found, and a chosen result asks the desktop for the verse box.
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTextDocument>
#include <QTextEdit>
#include <QtTest/QtTest>
#include <functional>

#include "bible/pesquisa.h"
#include "home_de_leitura.h"
#include "platform/sound_player.h"
#include "reading/busca_da_aberta.h"
#include "reading/busca_online.h"
#include "reading/fr_aberta.h"
#include "reading/kit_marca_textos.h"
#include "util/qt_text.h"

using namespace velarim;
using namespace velarim::teste;

namespace {

// The blank-query text appears in two places, the search button's tool tip and the status line,
// and the online search button gives the same message.
const QString kVazia = QStringLiteral("Digite uma palavra ou frase para procurar.");
const QString kNada = QStringLiteral("Nenhum versículo encontrado.");

using Operacao = ResultadoPesquisa (IndicePesquisa::*)(std::string_view, FaixaVersiculos) const;

}  // namespace

// The test table stores pointers to member functions, so the meta-type system has to know their
// type before addColumn and QFETCH can carry it. The macro specializes a Qt template and must
// stand at global scope, hence its place after the unnamed namespace closes.
Q_DECLARE_METATYPE(Operacao)

class TesteBusca : public QObject {
  Q_OBJECT

 public Q_SLOTS:
  // QDesktopServices calls this slot by name in place of opening a browser, so the string passed
  // to setUrlHandler must match it. It is public because QtTest looks for test functions among the
  // private slots. toEncoded() keeps the percent escapes, so a comparison can tell "%26" from a
  // bare "&".
  void receberEndereco(const QUrl& endereco) { enderecos_.push_back(endereco.toEncoded()); }

 private:
  // Filled only while a test has the https handler installed. A test clears it before its clicks,
  // so the comparison sees that test's addresses alone.
  QList<QByteArray> enderecos_;
  std::unique_ptr<HomeDeLeitura> home_;
  // Declared after home_ so that it is destroyed first: the window is created on that home's path.
  std::unique_ptr<Tfr_aberta> janela_;

  // Looks a control up by object name, and the template type narrows the match as well as the
  // result. QWidget is enough for clicks, visibility and tool tips. A name or type that does not
  // match gives a null pointer, and the warning says which control it was before the caller uses
  // it.
  template <typename T = QWidget>
  T* controle(const char* nome) {
    T* c = janela_->findChild<T*>(QString::fromLatin1(nome));
    if (c == nullptr) qWarning("no control %s", nome);
    return c;
  }
  BuscaDaAberta& busca() { return janela_->busca(); }
  QLineEdit* consulta() { return controle<QLineEdit>("ed_busca"); }
  QCheckBox* exata() { return controle<QCheckBox>("cb_exata"); }
  QCheckBox* flexivel() { return controle<QCheckBox>("cb_busca_flex"); }
  QCheckBox* inteira() { return controle<QCheckBox>("cb_palavra_inteira"); }
  QCheckBox* caixa() { return controle<QCheckBox>("cb_diferenciar_maiusculas_de_minusculas"); }
  QComboBox* de() { return controle<QComboBox>("cb_busca_intervalo_de"); }
  QComboBox* ate() { return controle<QComboBox>("cb_busca_intervalo_ate"); }
  QString status() { return controle<QLabel>("label_referencias_encontradas")->text(); }
  QTableView* lista() { return controle<QTableView>("lista_de_referencias_encontradas"); }
  // The radio buttons are taken by their order among the group box's children: 0 is all words, 1
  // is any word. Reordering them in the form changes what every caller selects.
  QRadioButton* modoFlexivel(int i) {
    return controle<QGroupBox>("rd_busca_flex")->findChildren<QRadioButton*>().at(i);
  }
  // Reads through the model and not the view, so a row can be checked without scrolling to it,
  // such as the last of 27 000.
  QString celula(int linha, int coluna) {
    return lista()->model()->index(linha, coluna).data().toString();
  }

  // The panel as it opens: flexible search of all words in the whole Bible.
  void redefinir() {
    // The option comes first because another entry, such as 3, keeps the search panel hidden even
    // on the index page.
    controle<QComboBox>("cb_opcoes")->setCurrentIndex(0);
    janela_->exibirPagina(7, 0);
    // A click is needed only when the exact box is on. It brings the flexible box back with it,
    // the pairing that exataEFlexivelFicamUmaSo checks.
    if (exata()->isChecked()) QTest::mouseClick(exata(), Qt::LeftButton);
    modoFlexivel(0)->setChecked(true);
    // This box keeps its state while hidden, so without this line a test that unchecked it would
    // change the searches of the next one.
    caixa()->setChecked(true);
    // While immediate search is on, Enter does not search at once, and faixas reads its results
    // right after pressing Enter.
    controle<QCheckBox>("cb_imediata")->setChecked(false);
    // click() also emits clicked(), which setChecked() does not.
    controle<QRadioButton>("radio_busca_biblia_toda")->click();
  }

  // The button's search has finished when the click returns, so callers read the status, the
  // results and the list straight away, with no waiting.
  void procurar(const QString& texto) {
    consulta()->setText(texto);
    QTest::mouseClick(controle("bt_procurar"), Qt::LeftButton);
  }

  // A double click as the pointer makes it: press and release, then the second press and its
  // release.
  void duploClique(int linha, int coluna) {
    // visualRect() answers in viewport coordinates, so the mouse events go to the viewport and not
    // to the table itself. The row has to be scrolled into view, or its centre falls outside.
    const QPoint lugar = lista()->visualRect(lista()->model()->index(linha, coluna)).center();
    QTest::mouseClick(lista()->viewport(), Qt::LeftButton, {}, lugar);
    QTest::mouseDClick(lista()->viewport(), Qt::LeftButton, {}, lugar);
    QTest::mouseRelease(lista()->viewport(), Qt::LeftButton, {}, lugar);
  }

  // Gives the file name of the latest sound requested, without its folder. With no request yet it
  // gives an empty path, which fails a comparison cleanly where back() on an empty list would be
  // undefined.
  std::filesystem::path ultimoSom() {
    const auto sons = SoundPlayer::instance().recentRequests();
    return sons.empty() ? std::filesystem::path() : sons.back().filename();
  }

 private Q_SLOTS:
  // Runs once, so all the tests share one imported Bible and one window. State left by one test
  // reaches the next, which is why most of them begin with redefinir().
  void initTestCase() {
    home_ = std::make_unique<HomeDeLeitura>();
    home_->withImportedTranslation("english", "KJV");
    janela_ = criarJanela(home_->path());
    QVERIFY(janela_);
    janela_->show();
    // Focus moves only inside an active window, and later tests set the focus before typing.
    QVERIFY(QTest::qWaitForWindowActive(janela_.get()));
  }

  // The window goes before the home it was created on.
  void cleanupTestCase() {
    janela_.reset();
    home_.reset();
  }

  // QtTest runs the slots in the order they are declared, and this one checks the state of a
  // window nobody has touched. It has to stay ahead of the tests that change the boxes, and it
  // does not call redefinir(), which would set the very values checked here.
  void abreNaPrimeiraOpcaoComOsPadroes() {
    janela_->exibirPagina(7, 0);
    QCOMPARE(controle<QComboBox>("cb_opcoes")->currentIndex(), 0);
    QVERIFY(controle("gb_busca")->isVisible());
    QVERIFY(controle("panel_referencias_encontradas")->isVisible());
    QCOMPARE(controle<QGroupBox>("gb_busca")->title(), QStringLiteral("Busca"));
    // consultasEstranhas builds its longest queries to fit this limit.
    QCOMPARE(consulta()->maxLength(), 450);
    QVERIFY(!exata()->isChecked());
    QVERIFY(flexivel()->isChecked());
    QVERIFY(modoFlexivel(0)->isChecked());
    QCOMPARE(modoFlexivel(1)->text(), QStringLiteral("Qualquer palavra"));
    QVERIFY(!inteira()->isVisible());
    QVERIFY(!caixa()->isVisible());
    // Hidden but checked: the case box has a state of its own even while the flexible search
    // leaves it out of sight.
    QVERIFY(caixa()->isChecked());
    QVERIFY(!controle<QCheckBox>("cb_imediata")->isChecked());
    QVERIFY(controle<QRadioButton>("radio_busca_biblia_toda")->isChecked());
    QVERIFY(!de()->isVisible());
    QCOMPARE(de()->count(), 66);
    QCOMPARE(de()->itemText(0), QStringLiteral("Gênesis"));
    QCOMPARE(de()->currentIndex(), 0);
    // With nothing typed, the button's hint already gives the message that a blank search would
    // put on the status line.
    QCOMPARE(controle("bt_procurar")->toolTip(), kVazia);
    QVERIFY(!controle("bt_procurar_qorvi_buscaonline")->isEnabled());
    QVERIFY(!controle("bt_imprimir_lista_de_ocorrencias")->isVisible());

    // The preferences entry hides the panel; a Bible page hides it too.
    controle<QComboBox>("cb_opcoes")->setCurrentIndex(3);
    QVERIFY(!controle("gb_busca")->isVisible());
    QVERIFY(!controle("panel_referencias_encontradas")->isVisible());
    controle<QComboBox>("cb_opcoes")->setCurrentIndex(0);
    QVERIFY(controle("gb_busca")->isVisible());
    janela_->exibirPagina(1, 0);
    QVERIFY(!controle("gb_busca")->isVisible());
  }

  // Exactly one of the two boxes is on at any time, and a click on either one flips both. The
  // controls follow: the flexible radios are enabled with the flexible box, while the whole-word
  // and case boxes show only with the exact one.
  void exataEFlexivelFicamUmaSo() {
    redefinir();
    // Set away from its default, so that finding it unchecked below proves the state was kept and
    // not reset.
    caixa()->setChecked(false);
    QTest::mouseClick(exata(), Qt::LeftButton);
    QVERIFY(exata()->isChecked());
    QVERIFY(!flexivel()->isChecked());
    QVERIFY(!controle("rd_busca_flex")->isEnabled());
    QVERIFY(inteira()->isVisible());
    QVERIFY(!inteira()->isChecked());
    QVERIFY(caixa()->isVisible());
    QVERIFY(!caixa()->isChecked());  // its state kept

    // Turned on just before leaving the exact search, so that the later check can show it comes
    // back unchecked. Unlike the case box, this one does not keep its state.
    QTest::mouseClick(inteira(), Qt::LeftButton);
    QTest::mouseClick(exata(), Qt::LeftButton);  // unchecked again
    QVERIFY(flexivel()->isChecked());
    QVERIFY(controle("rd_busca_flex")->isEnabled());
    QVERIFY(!inteira()->isVisible());
    QVERIFY(!caixa()->isVisible());

    QTest::mouseClick(flexivel(), Qt::LeftButton);  // unchecking the flexible box
    QVERIFY(exata()->isChecked());
    QVERIFY(!controle("rd_busca_flex")->isEnabled());
    QVERIFY(inteira()->isVisible());
    QVERIFY(!inteira()->isChecked());
    QTest::mouseClick(flexivel(), Qt::LeftButton);
    QVERIFY(!exata()->isChecked());
    QVERIFY(!inteira()->isVisible());
  }

  // Each search reached from the boxes, on a query whose six answers all differ.
  void asSeisBuscas_data() {
    // The first three columns say how the boxes are set, and "modo" is the index for
    // modoFlexivel(). On the flexible rows the whole-word and case columns are not used.
    QTest::addColumn<bool>("comExata");
    QTest::addColumn<bool>("comInteira");
    QTest::addColumn<bool>("comCaixa");
    QTest::addColumn<int>("modo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<Operacao>("operacao");
    // The cast to Operacao gives the cell exactly the type declared for the column; QtTest rejects
    // a cell whose type differs from its column's.
    QTest::newRow("exact, whole word, case")
        << true << true << true << 0 << "Light" << Operacao(&IndicePesquisa::buscarPalavraInteira);
    QTest::newRow("exact, whole word") << true << true << false << 0 << "Light"
                                       << Operacao(&IndicePesquisa::buscarPalavraInteiraSemCaixa);
    QTest::newRow("exact, case") << true << false << true << 0 << "Light"
                                 << Operacao(&IndicePesquisa::buscarTrecho);
    QTest::newRow("exact") << true << false << false << 0 << "Light"
                           << Operacao(&IndicePesquisa::buscarTrechoSemCaixa);
    QTest::newRow("flexible, all words") << false << false << false << 0 << "light darkness"
                                         << Operacao(&IndicePesquisa::buscarTodasAsPalavras);
    QTest::newRow("flexible, any word") << false << false << false << 1 << "light darkness"
                                        << Operacao(&IndicePesquisa::buscarQualquerPalavra);
  }
  void asSeisBuscas() {
    QFETCH(bool, comExata);
    QFETCH(bool, comInteira);
    QFETCH(bool, comCaixa);
    QFETCH(int, modo);
    QFETCH(QString, texto);
    QFETCH(Operacao, operacao);
    redefinir();
    if (comExata) {
      // The exact box has to be clicked first: the whole-word box comes up cleared when the exact
      // search is chosen, so a value set earlier would be lost.
      QTest::mouseClick(exata(), Qt::LeftButton);
      inteira()->setChecked(comInteira);
      caixa()->setChecked(comCaixa);
    }
    // On the exact rows the mode is 0, already selected by redefinir(), so this changes nothing
    // there.
    modoFlexivel(modo)->setChecked(true);
    // The blanks around the text must not reach the search: the query is compared below with the
    // text without them.
    procurar(QStringLiteral("  ") + texto + QStringLiteral(" "));

    const Biblia& b = janela_->biblia();
    // The expected answer comes from calling the row's search directly on the same index, over the
    // whole Bible. The test therefore checks which search the boxes lead to, not whether that
    // search is right.
    const ResultadoPesquisa esperado =
        (b.pesquisa().*operacao)(fromQString(texto), faixaBibliaToda(b.versiculos()));
    // Also guards the loop below: an empty result would make the last index -1.
    QVERIFY(esperado.quantidade() > 0);
    QCOMPARE(busca().resultado().quantidade(), esperado.quantidade());
    // The count and both ends are compared, not every verse. With 5 verses, items 0 and 4 are
    // checked.
    for (int i : {0, esperado.quantidade() - 1}) {
      QCOMPARE(busca().resultado().item(i), esperado.item(i));
    }
    QCOMPARE(lista()->model()->rowCount(), esperado.quantidade());
    QCOMPARE(busca().consulta(), fromQString(texto));
    QCOMPARE(status(), QString::number(esperado.quantidade()) +
                           QStringLiteral(" versículo(s) encontrado(s)."));
    QCOMPARE(ultimoSom(), std::filesystem::path("bip2.wav"));
    QVERIFY(controle("bt_imprimir_lista_de_ocorrencias")->isVisible());
    // An exact search marks the query as one piece, while a flexible one marks each word
    // separately, so "light darkness" gives two entries.
    if (comExata) {
      QCOMPARE(busca().tipoDeMarcacao(), BuscaDaAberta::kMarcacaoExata);
      QCOMPARE(busca().palavrasMarcadas(), std::vector<std::string>{fromQString(texto)});
    } else {
      QCOMPARE(busca().tipoDeMarcacao(), BuscaDaAberta::kMarcacaoFlexivel);
      QCOMPARE(busca().palavrasMarcadas(), (std::vector<std::string>{"light", "darkness"}));
    }
  }

  void linhasDaLista() {
    redefinir();
    procurar(QStringLiteral("light darkness"));
    QCOMPARE(celula(0, 0), QStringLiteral("Gênesis 1:4"));
    QCOMPARE(celula(0, 1),
             QStringLiteral("And God saw the light, that it was good: and God divided the light "
                            "from the darkness."));
    QCOMPARE(lista()->columnWidth(0), 101);
    QCOMPARE(lista()->columnWidth(1), 1076);
    QCOMPARE(lista()->rowHeight(0), 14);

    // "the" lists over 27 000 verses at once.
    QTest::mouseClick(exata(), Qt::LeftButton);
    // With the whole-word box off as well, this is the least restrictive of the exact searches.
    caixa()->setChecked(false);
    procurar(QStringLiteral("the"));
    QVERIFY(lista()->model()->rowCount() > 27000);
    const int ultima = lista()->model()->rowCount() - 1;
    // The last row shows that the list reaches the end of the Bible, not just its first screenful.
    QCOMPARE(celula(ultima, 0), QStringLiteral("Apocalipse 22:21"));
  }

  void nadaEncontradoEConsultaVazia() {
    redefinir();
    procurar(QStringLiteral("light"));
    // Kept to show that a blank query replaces only the message and hides the print button,
    // without emptying the results.
    const int antes = busca().resultado().quantidade();
    QVERIFY(antes > 0);

    procurar(QStringLiteral("   "));
    QCOMPARE(status(), kVazia);
    QCOMPARE(busca().resultado().quantidade(), antes);  // the previous results stay
    QVERIFY(!controle("bt_imprimir_lista_de_ocorrencias")->isVisible());

    procurar(QStringLiteral("xyzzy"));
    QCOMPARE(status(), kNada);
    QCOMPARE(ultimoSom(), std::filesystem::path("bip1.wav"));
    // A search that finds nothing still leaves one blank row in the list, so here the row count
    // cannot be read as the number of verses found.
    QCOMPARE(lista()->model()->rowCount(), 1);
    QCOMPARE(celula(0, 0), QString());
    QCOMPARE(celula(0, 1), QString());
    QVERIFY(!controle("bt_imprimir_lista_de_ocorrencias")->isVisible());

    // Choosing the empty row asks for nothing.
    janela_->pedidoDesktop.limpar();
    // Both ways of choosing a row are tried, the double click and Enter; neither may leave a
    // request or a verse behind.
    duploClique(0, 0);
    QTest::keyClick(lista(), Qt::Key_Return);
    QVERIFY(!janela_->pedidoDesktop.pendente());
    QVERIFY(!busca().versiculoAAbrir().has_value());
  }

  void consultasEstranhas_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("palavras");
    QString letras;
    // 225 times "a " is 450 characters, 449 once trimmed, so the whole text fits the query box and
    // all 225 words reach the panel.
    for (int i = 0; i < 225; ++i) letras += QStringLiteral("a ");
    // Only 200 of the 225 words are kept for marking, which fixes the upper limit of the list.
    QTest::newRow("225 one-letter words") << letras.trimmed() << 200;
    // One word exactly as long as the box allows.
    QTest::newRow("450 characters") << QString(450, QLatin1Char('x')) << 1;
    // Pattern characters count as plain text and make a single word.
    QTest::newRow("regex-looking") << QStringLiteral(".*[(") << 1;
    // U+65E5 has no place in Windows-1252 and turns into "?", so the query is kept as "lig?ht" and
    // is still one word.
    QTest::newRow("outside Windows-1252") << QStringLiteral("lig\u65e5ht") << 1;
  }
  void consultasEstranhas() {
    QFETCH(QString, texto);
    QFETCH(int, palavras);
    redefinir();
    procurar(texto);
    QCOMPARE(static_cast<int>(busca().palavrasMarcadas().size()), palavras);
    // Whether these queries find anything is left open; the search only has to end with one of its
    // two outcomes.
    QVERIFY(status() == kNada || status().endsWith(QStringLiteral("encontrado(s).")));
    if (texto.contains(QChar(0x65e5))) QCOMPARE(busca().consulta(), std::string("lig?ht"));
  }

  void faixas_data() {
    // Books count from 0: the Old Testament is 0 to 38, 39 books, and the New Testament 39 to 65,
    // 27 books.
    QTest::addColumn<QString>("radio");
    QTest::addColumn<int>("primeiroLivro");
    QTest::addColumn<int>("ultimoLivro");
    QTest::addColumn<QString>("dica");
    // The hint quotes the query as typed, blanks included, although the search itself drops them.
    QTest::newRow("Old Testament")
        << "radio_busca_at" << 0 << 38 << "Procurar \" love  \" No Antigo Testamento.";
    QTest::newRow("New Testament")
        << "radio_busca_nt" << 39 << 65 << "Procurar \" love  \" No Novo Testamento.";
    QTest::newRow("whole Bible") << "radio_busca_biblia_toda" << 0 << 65
                                 << "Procurar \" love  \" Em toda a Bíblia.";
  }
  void faixas() {
    QFETCH(QString, radio);
    QFETCH(int, primeiroLivro);
    QFETCH(int, ultimoLivro);
    QFETCH(QString, dica);
    redefinir();
    controle<QRadioButton>(qPrintable(radio))->click();
    consulta()->setText(QStringLiteral(" love  "));
    // A space and a backspace leave the text as it was but count as typing. setText() alone emits
    // textChanged() and not textEdited().
    QTest::keyClick(consulta(), Qt::Key_Space);
    QTest::keyClick(consulta(), Qt::Key_Backspace);
    QCOMPARE(controle("bt_procurar")->toolTip(), dica);
    QTest::keyClick(consulta(), Qt::Key_Return);  // Enter searches
    const ResultadoPesquisa& r = busca().resultado();
    QVERIFY(r.quantidade() > 0);
    // "love" occurs in the first and last book of each range and the results follow the order of
    // the Bible, so the two ends show the limits actually used.
    QCOMPARE(r.item(0).livro, primeiroLivro);
    QCOMPARE(r.item(r.quantidade() - 1).livro, ultimoLivro);
  }

  void intervaloDeLivros() {
    redefinir();
    controle<QRadioButton>("radio_busca_int")->click();
    QVERIFY(de()->isVisible());
    QVERIFY(ate()->isVisible());
    QVERIFY(controle("lb_busca_ate")->isVisible());

    // The last book moved before the first swaps them.
    de()->setCurrentIndex(10);
    QCOMPARE(ate()->currentIndex(), 10);  // the first after the last moves the last
    ate()->setCurrentIndex(5);
    QCOMPARE(de()->currentIndex(), 5);
    QCOMPARE(ate()->currentIndex(), 10);
    consulta()->setText(QStringLiteral("king"));
    // The typed letter makes the text "kingg", which shows that the hint follows the keyboard.
    // Indexes 5 and 10 are Josué and 1 Reis.
    QTest::keyClick(consulta(), Qt::Key_G);
    QCOMPARE(controle("bt_procurar")->toolTip(),
             QStringLiteral("Procurar \"kingg\" Do livro Josué até 1 Reis."));
    procurar(QStringLiteral("king"));
    const ResultadoPesquisa& r = busca().resultado();
    QCOMPARE(r.item(0).livro, 5);
    QCOMPARE(r.item(r.quantidade() - 1).livro, 10);

    // One book: only its verses, in order.
    ate()->setCurrentIndex(7);
    de()->setCurrentIndex(7);
    procurar(QStringLiteral("the"));
    QVERIFY(busca().resultado().quantidade() > 0);
    for (int i = 0; i < busca().resultado().quantidade(); ++i) {
      const Versiculo v = busca().resultado().item(i);
      QCOMPARE(v.livro, 7);
      if (i > 0) {
        const Versiculo anterior = busca().resultado().item(i - 1);
        // Strictly less, so the check also rules out a verse listed twice.
        QVERIFY(std::make_pair(anterior.capitulo, anterior.versiculo) <
                std::make_pair(v.capitulo, v.versiculo));
      }
    }
    controle<QRadioButton>("radio_busca_biblia_toda")->click();
    QVERIFY(!de()->isVisible());
  }

  void buscaImediataUmSegundoDepois() {
    redefinir();
    // Leaves a known message on the status line, so that the change made by the delayed search can
    // be told apart from what was there before.
    procurar(QStringLiteral("xyzzy"));
    QCOMPARE(status(), kNada);
    controle<QCheckBox>("cb_imediata")->setChecked(true);
    consulta()->clear();
    consulta()->setFocus();
    QTest::keyClicks(consulta(), QStringLiteral("manna"));
    // Checked right after the last key: typing alone must not search before the delay is over.
    QCOMPARE(status(), kNada);  // not yet
    // Polls until the message changes; three seconds leave room for a one-second delay on a slow
    // machine.
    QTRY_VERIFY_WITH_TIMEOUT(status().endsWith(QStringLiteral("encontrado(s).")), 3000);
    QCOMPARE(busca().consulta(), std::string("manna"));
    // The timer has to be idle after firing, or the same search would run again and again.
    QVERIFY(!controle<QObject>("timer_busca_imediata")->property("active").toBool());

    // Enter does not search by itself while immediate search is on.
    procurar(QStringLiteral("xyzzy"));
    // The text is replaced while the old message still stands. Enter leaves that message alone,
    // and the result arrives only with the delay.
    consulta()->setText(QStringLiteral("manna"));
    QTest::keyClick(consulta(), Qt::Key_Return);
    QCOMPARE(status(), kNada);
    QTRY_VERIFY_WITH_TIMEOUT(status().endsWith(QStringLiteral("encontrado(s).")), 3000);
    controle<QCheckBox>("cb_imediata")->setChecked(false);
  }

  void escolherUmResultadoPedeACaixa() {
    redefinir();
    procurar(QStringLiteral("light darkness"));
    // Drops any earlier request, so the value read next can only come from this double click.
    janela_->pedidoDesktop.limpar();
    // Row 2 is the third result, and column 1 shows that a click on the verse text works as well
    // as one on the reference.
    duploClique(2, 1);
    QCOMPARE(janela_->pedidoDesktop.valor(), PedidoDesktop::kAbrirCaixaNoVersiculo);
    const Versiculo terceiro = busca().resultado().item(2);
    QVERIFY(busca().versiculoAAbrir().has_value());
    QCOMPARE(busca().versiculoAAbrir()->livro, terceiro.livro);
    QCOMPARE(busca().versiculoAAbrir()->capitulo, terceiro.capitulo);
    QCOMPARE(busca().versiculoAAbrir()->versiculo, terceiro.versiculo);

    // Enter on the row below, reached with the arrow, which also sets the hint.
    janela_->pedidoDesktop.limpar();
    lista()->setFocus();
    // The double click left row 2 current, so one step down lands on row 3.
    QTest::keyClick(lista(), Qt::Key_Down);
    QCOMPARE(lista()->toolTip(), toQString(busca().resultado().item(3).texto));
    QTest::keyClick(lista(), Qt::Key_Return);
    QCOMPARE(janela_->pedidoDesktop.valor(), PedidoDesktop::kAbrirCaixaNoVersiculo);
    QCOMPARE(busca().versiculoAAbrir()->versiculo, busca().resultado().item(3).versiculo);
    QCOMPARE(busca().versiculoAAbrir()->capitulo, busca().resultado().item(3).capitulo);
    janela_->pedidoDesktop.limpar();

    // The pointer over a row selects it and makes its text the hint.
    const QRect quinta = lista()->visualRect(lista()->model()->index(5, 0));
    // The event is built by hand with no button held and sent straight to the viewport, so the
    // result does not depend on where the real pointer is.
    QMouseEvent movimento(QEvent::MouseMove, quinta.center(),
                          lista()->viewport()->mapToGlobal(quinta.center()), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(lista()->viewport(), &movimento);
    QCOMPARE(busca().linhaSelecionada(), 5);
    QCOMPARE(lista()->toolTip(), toQString(busca().resultado().item(5).texto));
  }

  void alargarELiberarALista() {
    redefinir();
    auto* botao = controle<QPushButton>("bt_expandir_lista_de_referencias_encontradas");
    QWidget* painel = controle("panel_referencias_encontradas");
    // The narrow geometry is saved before the first click, because the second one must restore it
    // exactly, position and size.
    const QRect estreito = painel->geometry();
    QCOMPARE(botao->text(), QStringLiteral("<"));
    QCOMPARE(botao->toolTip(), QStringLiteral("Ampliar a lista de resultados"));
    QTest::mouseClick(botao, Qt::LeftButton);
    QCOMPARE(botao->text(), QStringLiteral(">"));
    QCOMPARE(botao->toolTip(), QStringLiteral("Reduzir a lista de resultados"));
    QCOMPARE(painel->x(), 0);
    QCOMPARE(painel->width(), janela_->width());
    QTest::mouseClick(botao, Qt::LeftButton);
    QCOMPARE(botao->text(), QStringLiteral("<"));
    QCOMPARE(botao->toolTip(), QStringLiteral("Ampliar a lista de resultados"));
    QCOMPARE(painel->geometry(), estreito);
  }

  // The query goes to the online search as UTF-8, percent-encoded: a space, a quote, "&" or "#"
  // stays part of it.
  void buscaOnlineDaConsulta() {
    redefinir();
    auto* online = controle<QPushButton>("bt_procurar_qorvi_buscaonline");
    // An empty address turns the online button off, and a set one turns it on.
    janela_->definirBuscaOnline(QString());
    QVERIFY(!online->isEnabled());
    janela_->definirBuscaOnline(QStringLiteral("https://servico.example/qorvi/buscaonline"));
    QVERIFY(online->isEnabled());
    // From here until unsetUrlHandler(), https addresses go to receberEndereco and no browser
    // opens.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "receberEndereco");
    enderecos_.clear();
    // The blank query shows the message and opens nothing: the list compared at the end holds a
    // single address, the one from the second click.
    consulta()->setText(QStringLiteral("   "));
    QTest::mouseClick(online, Qt::LeftButton);
    QCOMPARE(status(), kVazia);
    // The outer blanks are dropped and the rest is escaped: "&" becomes %26, "#" becomes %23, and
    // "ç" becomes its two UTF-8 bytes, %C3%A7.
    consulta()->setText(QStringLiteral(" luz & \"trevas\" #1 coração? "));
    QTest::mouseClick(online, Qt::LeftButton);
    // Removed before the comparison, since a failing QCOMPARE returns at once and would leave the
    // handler installed for later tests.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QCOMPARE(enderecos_, (QList<QByteArray>{
                             "https://servico.example/qorvi/buscaonline/index.php?query="
                             "luz%20%26%20%22trevas%22%20%231%20cora%C3%A7%C3%A3o%3F"}));
  }

  void palavraSobOPonteiro_data() {
    QTest::addColumn<QString>("linha");
    QTest::addColumn<int>("posicao");
    QTest::addColumn<QString>("palavra");
    // Positions count from 0: "beginning" covers 7 to 15, so 10 falls inside it.
    QTest::newRow("middle") << "In the beginning God" << 10 << "beginning";
    QTest::newRow("line start") << "God said, Let" << 0 << "God";
    QTest::newRow("before a comma") << "God said, Let" << 6 << "said";
    // Position 8 is the comma itself, and the answer is the word that ends just before it.
    QTest::newRow("on the comma") << "God said, Let" << 8 << "said";
    // Position 4 is the second of two spaces and touches no word, so the answer is empty.
    QTest::newRow("on a space") << "God  said" << 4 << "";
    QTest::newRow("question mark") << "Where art thou? And" << 12 << "thou";
    // A position beyond the text counts as the end of the line, not as an error.
    QTest::newRow("past the end") << "light" << 99 << "light";
    QTest::newRow("empty line") << "" << 0 << "";
  }
  void palavraSobOPonteiro() {
    QFETCH(QString, linha);
    QFETCH(int, posicao);
    QFETCH(QString, palavra);
    QCOMPARE(palavraNaPosicao(linha, posicao), palavra);
  }

  // The word-picking mode of the pens kit: the floating label names the word under the pointer
  // and a release over the column searches it online; the button switches back to the pointer.
  void palavraEscolhidaNasColunas() {
    // Set again here so that the test does not depend on the one that ran before it.
    janela_->definirBuscaOnline(QStringLiteral("https://servico.example/qorvi/buscaonline"));
    janela_->irParaVersiculo(ChaveVersiculo{0, 0, 0}, 0, 0);
    auto* botao = controle<QPushButton>("bt_clique_pesquisa_online");
    auto* rotulo = controle<QPushButton>("bt_lb_pesquisa_hint");
    QVERIFY(botao->isEnabled());
    QTest::mouseClick(botao, Qt::LeftButton);
    QCOMPARE(janela_->marcaTextos().modoFerramenta(), KitMarcaTextos::kPesquisaOnline);
    QVERIFY(rotulo->isVisible());
    QCOMPARE(rotulo->text(), QStringLiteral("Busca On-Line!"));

    QTextEdit* coluna = janela_->coluna(0);
    QTextCursor palavra = coluna->document()->find(QStringLiteral("beginning"));
    QVERIFY(!palavra.isNull());
    // find() returns a cursor with the word selected. Moving it to three characters after the
    // start drops the selection and gives a point well inside "beginning", away from its edges.
    palavra.setPosition(palavra.selectionStart() + 3);
    const QPoint lugar = coluna->cursorRect(palavra).center();
    QMouseEvent mover(QEvent::MouseMove, lugar, coluna->viewport()->mapToGlobal(lugar),
                      Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(coluna->viewport(), &mover);
    QCOMPARE(rotulo->text(), QStringLiteral("Pesquisar por \"beginning\" On-Line"));
    // The label grows with the word it names, and must still end inside the window.
    QVERIFY(rotulo->x() + rotulo->width() <= janela_->width());

    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "receberEndereco");
    enderecos_.clear();
    QTest::mouseClick(coluna->viewport(), Qt::LeftButton, {}, lugar);
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QCOMPARE(enderecos_, (QList<QByteArray>{
                             "https://servico.example/qorvi/buscaonline/index.php?query=beginning"}));
    // Searching for a word does not leave the mode, so another word can be picked straight away.
    QCOMPARE(janela_->marcaTextos().modoFerramenta(), KitMarcaTextos::kPesquisaOnline);

    // The second click on the button ends the mode and hides the label, which also leaves the
    // window as the test found it.
    QTest::mouseClick(botao, Qt::LeftButton);
    QCOMPARE(janela_->marcaTextos().modoFerramenta(), KitMarcaTextos::kPonteiro);
    QVERIFY(!rotulo->isVisible());
  }
};

QTEST_MAIN(TesteBusca)
#include "tst_busca.moc"
