// The hymns-and-songs and sermons windows on a temporary home: inserting a song and finding it
// under its category after a restart, editing (moved to the end of the index), refused saves,
// memorised categories, cancelling, deleting with its text file, the sermons' dates, and the
// advertisement buttons that open only web addresses.
#include "study/fr_hinos_e_canticos.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <memory>

#include "richtext/rtf_reader.h"
#include "study/fr_pregacoes.h"
#include "support/dialog_answerer.h"
#include "support/files.h"
#include "support/temp_dir.h"
#include "util/cp1252.h"
#include "windows/dialog001.h"

namespace velarim {

namespace fs = std::filesystem;
using test::DialogAnswerer;
using test::fileBytes;
using test::writeFile;

namespace {

// Index files hold Windows-1252 text, so expected bytes with accents go through here: the "Ç" of
// GRAÇA is two bytes in a UTF-8 literal but one byte in the file.
std::string w(std::string_view utf8) { return utf8ToWindows1252(utf8); }

// Captions come out in row order, so comparing the result with a list checks the order and number
// of rows as well as their texts.
QStringList legendas(QListWidget* lista) {
  QStringList l;
  for (int i = 0; i < lista->count(); ++i) l << lista->item(i)->text();
  return l;
}

}  // namespace

// Qt Test calls init before each test slot and each data row, so tests share the temporary folder
// and the dialog object but start from the same files. Windows are made inside the tests.
class HinosTest : public QObject {
  Q_OBJECT

 private:
  test::TempDir home_{"hinos"};
  // Windows receive only a pointer to this dialog; as a member it outlives the windows that the
  // tests create locally.
  TDialog001 dialogo_;

  fs::path pasta() const { return home_.path() / "dados/ferramentas/hinos_e_canticos/dados"; }

  // Builds a window on whatever files the home holds at that moment. Calling it a second time in
  // one test therefore acts as a restart. The dialog is set before the window is shown, and the
  // caller owns the result.
  std::unique_ptr<Tfr_hinos_e_canticos> abrir() {
    auto j = std::make_unique<Tfr_hinos_e_canticos>(home_.path());
    j->definirDialogo(&dialogo_);
    j->show();
    return j;
  }
  // Looks a control up by object name and type. QVERIFY cannot be used in a function that returns
  // a value, so a missing control ends the run through qFatal, and callers may use the pointer
  // unchecked.
  template <typename T>
  static T* filho(QWidget& j, const char* nome) {
    T* w = j.findChild<T*>(QString::fromLatin1(nome));
    if (!w) qFatal("no control %s", nome);
    return w;
  }
  // Fills the field and clicks the button, so a new category passes through the window's own
  // checks; a refused one raises a dialog that the caller has to have an answerer for.
  static void novaCategoria(QWidget& j, const QString& nome) {
    filho<QLineEdit>(j, "ed_nova_categoria")->setText(nome);
    filho<QPushButton>(j, "bt_adicionar_nova_categoria")->click();
  }
  // Panel 0 is checked for the count of songs, the other one for the result of the last action.
  static QString status(QWidget& j, int painel) {
    return filho<QLabel>(j, painel == 0 ? "status0" : "status1")->text();
  }

 private Q_SLOTS:
  void init() {
    // Removing the whole tree also clears sermon files, advertisements and message files left by
    // an earlier test. On the first run the folder is absent, which remove_all does not treat as
    // an error.
    fs::remove_all(home_.path() / "dados");
    // One song in one category. The object line names its text file without folder or extension,
    // so rt_casteloforte1 has to match the file written next.
    writeFile(pasta() / "index.mus",
              "[musName];CASTELO FORTE;\r\n[catName];Hinos;\r\n"
              "[OBJ];[RICHTEXT];rt_casteloforte1;0;0;pagewidth;textheight;\r\n");
    writeFile(pasta() / "rtf/rt_casteloforte1.rtf", "{\\rtf1\\ansi Castelo forte\\par}");
  }

  void insertSaveAndRestart() {
    auto j = abrir();
    // The entry for all songs comes before the categories read from the index.
    QCOMPARE(legendas(filho<QListWidget>(*j, "lvCategorias")),
             QStringList({QStringLiteral("@Todas as Letras de Música"), QStringLiteral("Hinos")}));
    QCOMPARE(filho<QTextEdit>(*j, "re1")->toPlainText(), QStringLiteral("Castelo forte"));
    QCOMPARE(status(*j, 0), QStringLiteral("Base com 1 Músicas."));

    j->bt_inserirClick();
    QVERIFY(j->entrando());
    QVERIFY(!filho<QPushButton>(*j, "bt_inserir")->isEnabled());
    // Memorised categories start empty; a category starting with a digit is refused.
    QVERIFY(legendas(filho<QListWidget>(*j, "lbCategoriasLetrasMusicas")).isEmpty());
    {
      // The answerer lives only in this block, around the one category that has to be refused.
      DialogAnswerer respostas;
      novaCategoria(*j, QStringLiteral("2 Natal"));
      QCOMPARE(respostas.lastText(),
               QStringLiteral("Categoria inválida. Escolha um outro nome para esta categoria"));
    }
    novaCategoria(*j, QStringLiteral("Natal"));
    // Differs from the entry above only in case: the list keeps its single "Natal", though the
    // status line still reports the spelling just typed.
    novaCategoria(*j, QStringLiteral("natal"));
    QCOMPARE(legendas(filho<QListWidget>(*j, "lbCategoriasLetrasMusicas")),
             QStringList({QStringLiteral("Natal")}));
    QCOMPARE(status(*j, 1), QStringLiteral("natal acrescentada à música"));
    // The surrounding blanks and small letters are deliberate input: saving has to trim the name
    // and put it in capitals, giving AVE MARIA. The text file's name is made from the same title
    // in small letters without the blank, rt_avemaria1.
    QTest::keyClicks(filho<QLineEdit>(*j, "ed_nome_musica"), QStringLiteral("  ave maria  "));
    filho<QTextEdit>(*j, "re1")->setPlainText(QStringLiteral("Ave Maria cheia de graça"));
    j->bt_gravarClick();
    QVERIFY(!j->entrando());
    QCOMPARE(filho<QLineEdit>(*j, "ed_nome_musica")->text(), QStringLiteral("AVE MARIA"));
    QCOMPARE(status(*j, 0), QStringLiteral("Cadastro com 2 Músicas."));
    QCOMPARE(status(*j, 1), QStringLiteral("Música inserida"));
    // The whole file is compared, which shows that the existing record keeps its bytes and the new
    // one is appended after it.
    QCOMPARE(fileBytes(pasta() / "index.mus"),
             std::string("[musName];CASTELO FORTE;\r\n[catName];Hinos;\r\n"
                         "[OBJ];[RICHTEXT];rt_casteloforte1;0;0;pagewidth;textheight;\r\n"
                         "[musName];AVE MARIA;\r\n[catName];Natal;\r\n"
                         "[OBJ];[RICHTEXT];rt_avemaria1;0;0;pagewidth;textheight;\r\n"));
    // The first window is destroyed before the second is built, so what the second shows can only
    // come from the saved files.
    j.reset();

    auto k = abrir();
    QListWidget* categorias = filho<QListWidget>(*k, "lvCategorias");
    // Only the category is selected here; the song list and the text shown have to follow from
    // that selection.
    categorias->setCurrentItem(categorias->findItems(QStringLiteral("Natal"), Qt::MatchExactly)[0]);
    QCOMPARE(legendas(filho<QListWidget>(*k, "lvLetraMusica")),
             QStringList({QStringLiteral("AVE MARIA")}));
    QCOMPARE(filho<QTextEdit>(*k, "re1")->toPlainText(),
             QStringLiteral("Ave Maria cheia de graça"));
  }

  // Three saves are tried in one insertion: no name, a name already taken, and a free name without
  // a category. The first two also lack a category yet report the name, so the name checks come
  // before the category check.
  void refusedSavesWriteNothing() {
    auto j = abrir();
    const std::string antes = fileBytes(pasta() / "index.mus");
    j->bt_inserirClick();
    // One answerer serves the three messages and collects their texts in order, so a missing or
    // extra message also fails the comparison.
    DialogAnswerer respostas(DialogAnswerer::Answer::kNo, DialogAnswerer::kEvery);
    j->bt_gravarClick();
    // Small letters on purpose: the name has to count as a duplicate of CASTELO FORTE regardless
    // of case.
    filho<QLineEdit>(*j, "ed_nome_musica")->setText(QStringLiteral("castelo forte"));
    j->bt_gravarClick();
    filho<QLineEdit>(*j, "ed_nome_musica")->setText(QStringLiteral("outra"));
    j->bt_gravarClick();
    QCOMPARE(respostas.texts(),
             QStringList({QStringLiteral(
                              "[Nome da música não preenchido]\n\nPreencha um nome para a música"),
                          QStringLiteral("[Uma música com este nome já existe no cadastro]\n\n"
                                         "Preencha um outro nome para a música"),
                          QStringLiteral("[A Música não pertence à nenhuma categoria]\n\n"
                                         "Escolha ao menos uma categoria para a música")}));
    QVERIFY(j->entrando());
    QCOMPARE(fileBytes(pasta() / "index.mus"), antes);
    // Cancelling has to drop the typed "outra" and bring back the song that was shown before the
    // insertion began.
    j->bt_cancelarClick();
    QVERIFY(!j->entrando());
    QCOMPARE(filho<QLineEdit>(*j, "ed_nome_musica")->text(), QStringLiteral("CASTELO FORTE"));
    QCOMPARE(filho<QTextEdit>(*j, "re1")->toPlainText(), QStringLiteral("Castelo forte"));
  }

  void editMovesToTheEndAndMemorisesCategories() {
    // Replaces the index from init with two songs, because a move to the end can only be seen when
    // another record follows the edited one.
    writeFile(
        pasta() / "index.mus",
        "[musName];A;\r\n[catName];Hinos;\r\n[OBJ];[RICHTEXT];rt_a1;0;0;pagewidth;textheight;\r\n"
        "[musName];B;\r\n[catName];Louvor;\r\n[OBJ];[RICHTEXT];rt_b1;0;0;pagewidth;textheight;"
        "\r\n");
    writeFile(pasta() / "rtf/rt_a1.rtf", "a");
    writeFile(pasta() / "rtf/rt_b1.rtf", "b");
    auto j = abrir();
    // The first song of the index is the current one after opening, so the edit below works on A
    // without a selection.
    QCOMPARE(j->atual().getNome(), std::string("A"));
    j->bt_alterarClick();
    QCOMPARE(status(*j, 1), QStringLiteral("Editando [A]"));
    j->bt_gravarClick();  // its own name is allowed
    QCOMPARE(status(*j, 1), QStringLiteral("Música atualizada"));
    // A now stands after B, and its object line names rt_a2 instead of rt_a1: the saved edit
    // refers to a new text file number. B's record is unchanged.
    QCOMPARE(fileBytes(pasta() / "index.mus"),
             std::string("[musName];B;\r\n[catName];Louvor;\r\n"
                         "[OBJ];[RICHTEXT];rt_b1;0;0;pagewidth;textheight;\r\n"
                         "[musName];A;\r\n[catName];Hinos;\r\n"
                         "[OBJ];[RICHTEXT];rt_a2;0;0;pagewidth;textheight;\r\n"));
    // The next insertion starts with the memorised category, gone from the available ones.
    j->bt_inserirClick();
    QCOMPARE(legendas(filho<QListWidget>(*j, "lbCategoriasLetrasMusicas")),
             QStringList({QStringLiteral("Hinos")}));
    // The index holds Hinos and Louvor; with Hinos already given to the new song, only Louvor
    // remains to choose.
    QCOMPARE(legendas(filho<QListWidget>(*j, "lbTodasCategorias")),
             QStringList({QStringLiteral("Louvor")}));
    j->bt_cancelarClick();
  }

  void deleteRemovesItsFilesAndEmptiesTheWindow() {
    auto j = abrir();
    {
      // The answerer has to exist before the click, since the question is asked and answered
      // inside that call.
      DialogAnswerer respostas(DialogAnswerer::Answer::kYes);
      j->bt_excluirClick();
      QCOMPARE(respostas.lastText(), QStringLiteral("Deseja excluir a música [CASTELO FORTE] ?"));
      QCOMPARE(respostas.titles(),
               QStringList({QStringLiteral("O Escritor de LetraMusica :: Excluir Música")}));
    }
    // An empty string here means that the index still exists with no content; fileBytes reports an
    // absent file as "<missing>", which is what the text file has to give.
    QCOMPARE(fileBytes(pasta() / "index.mus"), std::string());
    QCOMPARE(fileBytes(pasta() / "rtf/rt_casteloforte1.rtf"), std::string("<missing>"));
    QCOMPARE(status(*j, 0), QStringLiteral("O Cadastro está vazio!! Sem música alguma!"));
    QCOMPARE(filho<QListWidget>(*j, "lvLetraMusica")->count(), 0);
    // Deleting also leaves this message file. It cannot come from an earlier test, because init
    // removes the folder that holds it.
    QCOMPARE(fileBytes(home_.path() / "dados/cfg/escritor_msg.var"), std::string("RELOAD ALL\r\n"));
  }

  void fontSizeBox() {
    auto j = abrir();
    j->bt_inserirClick();
    QLineEdit* tamanho = filho<QLineEdit>(*j, "FontSize");
    QTextEdit* re1 = filho<QTextEdit>(*j, "re1");
    tamanho->clear();
    QTest::keyClicks(tamanho, QStringLiteral("12"));  // 1, then 12: no message
    QCOMPARE(re1->currentCharFormat().fontPointSize(), 12.0);
    tamanho->clear();
    {
      DialogAnswerer respostas(DialogAnswerer::Answer::kNo, DialogAnswerer::kEvery);
      // The keys pass through 1, 15 and 150. Only the last is above 100, so exactly one message is
      // expected, after which both the box and the text format are brought to 100.
      QTest::keyClicks(tamanho, QStringLiteral("150"));
      QCOMPARE(respostas.texts(), QStringList({QStringLiteral("Tamanho de fonte acima 100")}));
    }
    QCOMPARE(tamanho->text(), QStringLiteral("100"));
    QCOMPARE(re1->currentCharFormat().fontPointSize(), 100.0);
    j->bt_cancelarClick();
  }

  void advertisementsOpenOnlyWebAddresses() {
    // After the two leading lines, each line gives one button its caption, address and tooltip,
    // separated by semicolons. The second entry uses a file address, which must not be opened.
    writeFile(home_.path() / "dados/downloads/hinos_e_canticos_ads/hinos_e_canticos_ads.data",
              "20260101\r\n-\r\nSite;https://exemplo.org/;Visite\r\n"
              "Arquivo;file:///etc/passwd;Perigo\r\n");
    auto j = abrir();
    QStringList abertos;
    // Replaces the function that opens addresses, so the test records them and starts no browser.
    // Returning true reports success.
    j->definirAbridor([&](const QString& a) {
      abertos << a;
      return true;
    });
    QPushButton* ads1 = filho<QPushButton>(*j, "bt_ads1");
    QCOMPARE(ads1->text(), QStringLiteral("Site"));
    QCOMPARE(ads1->toolTip(), QStringLiteral("Visite"));
    ads1->click();
    filho<QPushButton>(*j, "bt_ads2")->click();
    // Both buttons were clicked, but only the first one's address may have reached the opener.
    QCOMPARE(abertos, QStringList({QStringLiteral("https://exemplo.org/")}));
  }

  // Positions and sizes of an index that lie outside the display area (huge, negative,
  // overflowing, not numbers) read as their keywords' defaults: both windows open under the
  // sanitizers and show the text inside the area's visible part, reachable in its scrolled
  // widget.
  void hostileObjectLinesArePlacedInsideTheArea_data() {
    QTest::addColumn<bool>("sermoes");
    QTest::addColumn<QString>("campos");
    // Each row gives two positions, then width and height. 2147483647 still fits an int, so adding
    // to it would overflow; 99999999999 does not fit one at all; 100000 is a valid number far
    // beyond the area; zeros would leave a text without any size.
    const char* linhas[] = {
        "0;2147483647;pagewidth;textheight",
        "0;2147483647;pagewidth;pageheight",
        "2147483647;0;pagewidth;textheight",
        "0;0;2147483647;textheight",
        "0;0;pagewidth;2147483647",
        "2147483647;2147483647;2147483647;2147483647",
        "-2147483648;-2147483648;-2147483648;-2147483648",
        "-50;-50;-50;-50",
        "0;0;0;0",
        "99999999999;99999999999;99999999999;99999999999",
        "100000;100000;pagewidth;pageheight",
        "5000;5;pagewidth;5000",
        "x;y;z;w",
    };
    // The 13 lines run once for each window, giving 26 rows; the window's kind is part of the row
    // name so that a failure tells which one it was.
    for (bool sermoes : {false, true}) {
      for (const char* l : linhas) {
        QTest::addRow("%s %s", sermoes ? "sermons" : "songs", l)
            << sermoes << QString::fromLatin1(l);
      }
    }
  }
  void hostileObjectLinesArePlacedInsideTheArea() {
    QFETCH(bool, sermoes);
    QFETCH(QString, campos);
    const std::string objeto = "[OBJ];[RICHTEXT];rt_x1;" + campos.toStdString() + ";\r\n";
    const std::string rtf = "{\\rtf1\\ansi Linha 1\\par Linha 2\\par}";
    // The common base class lets both windows share the checks below; only the files, the class
    // built and the scroll area's name differ.
    std::unique_ptr<JanelaDeTextosRicos> j;
    const char* nomeDaArea;
    if (sermoes) {
      const fs::path prg = home_.path() / "dados/ferramentas/pregacoes/dados";
      // A sermon record has a date line between title and category, which a song record lacks.
      writeFile(prg / "index.prg",
                "[prgTitulo];X;\r\n[prgData];01/02/2020;\r\n[catName];C;\r\n" + objeto);
      writeFile(prg / "rtf/rt_x1.rtf", rtf);
      j = std::make_unique<Tfr_pregacoes>(home_.path());
      nomeDaArea = "sb_conteudopregacao";
    } else {
      writeFile(pasta() / "index.mus", "[musName];X;\r\n[catName];C;\r\n" + objeto);
      writeFile(pasta() / "rtf/rt_x1.rtf", rtf);
      j = std::make_unique<Tfr_hinos_e_canticos>(home_.path());
      nomeDaArea = "sb_letramusica";
    }
    j->definirDialogo(&dialogo_);
    j->show();
    QTextEdit* re1 = filho<QTextEdit>(*j, "re1");
    QScrollArea* area = filho<QScrollArea>(*j, nomeDaArea);
    // The closing \par ends the second line and adds no empty third one.
    QCOMPARE(re1->toPlainText(), QStringLiteral("Linha 1\nLinha 2"));
    QVERIFY(re1->isVisible());
    const QRect g = re1->geometry();
    const QSize visivel = area->viewport()->size();
    // The text has to fit the visible width completely, while vertically only its top must be in
    // view: it may be taller than the viewport and be reached by scrolling.
    QVERIFY2(g.left() >= 0 && g.top() >= 0 && g.left() + g.width() <= visivel.width() &&
                 g.top() < visivel.height() && g.height() >= 1,
             qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6")
                            .arg(g.left())
                            .arg(g.top())
                            .arg(g.width())
                            .arg(g.height())
                            .arg(visivel.width())
                            .arg(visivel.height())));
    // The inner widget may get its final size from events handled after show, so this check is
    // repeated while the event loop runs.
    QTRY_VERIFY(area->widget()->rect().contains(g));
  }

  // The text height estimate: a line break counts as CR LF, a run of 71 characters without one
  // ends a line, and each line end adds its font size in points plus 10.
  void textHeightEstimate() {
    QTextEdit view;
    QFont fonte = view.document()->defaultFont();
    // A fixed 12 points makes each line end worth 12 + 10 = 22, whatever the system's default font
    // is.
    fonte.setPointSize(12);
    view.document()->setDefaultFont(fonte);
    // Text after the last line end adds nothing, so "abc" gives 0 and three breaks give 3 * 22 =
    // 66. The 200 letters complete two runs of 71, or 142, and the remaining 58 do not count: 44.
    // In the last case neither 69 nor 70 letters make a run, yet 44 is expected, because the
    // break's own characters count towards one.
    const struct {
      QString texto;
      int altura;
    } casos[] = {
        {QString(), 0},
        {QStringLiteral("abc"), 0},
        {QStringLiteral("abc\ndef"), 22},
        {QStringLiteral("a\nb\nc\n"), 66},
        {QString(200, u'x'), 44},
        {QString(69, u'x') + QStringLiteral("\n") + QString(70, u'y'), 44},
    };
    for (const auto& c : casos) {
      view.document()->setPlainText(c.texto);
      QCOMPARE(JanelaDeTextosRicos::alturaDoTexto(&view), c.altura);
    }
  }

  // Follows one sermon window through refused dates and titles, a save, memorised categories and a
  // save without a date. The steps build on each other, so their order matters.
  void sermonDates() {
    const fs::path prg = home_.path() / "dados/ferramentas/pregacoes/dados";
    writeFile(prg / "index.prg",
              "[prgTitulo];FE;\r\n[prgData];01/02/2020;\r\n[catName];Fe;\r\n"
              "[OBJ];[RICHTEXT];rt_fe1;0;0;pagewidth;textheight;\r\n");
    writeFile(prg / "rtf/rt_fe1.rtf", "{\\rtf1\\ansi Fe\\par}");
    Tfr_pregacoes j(home_.path());
    j.definirDialogo(&dialogo_);
    j.show();
    QLineEdit* data = filho<QLineEdit>(j, "ed_data_pregacao");
    // displayText gives the field as shown; QLineEdit::text would leave out the blanks of an input
    // mask, which matter when no date is set.
    QCOMPARE(data->displayText(), QStringLiteral("01/02/2020"));
    QVERIFY(data->isReadOnly());
    j.bt_inserirClick();
    QVERIFY(!data->isReadOnly());
    QCOMPARE(data->displayText(), QString::fromLatin1(Tfr_pregacoes::kSemData));
    // This title already duplicates FE, yet the first message is about the date: the date is
    // checked before the title.
    filho<QLineEdit>(j, "ed_titulo_pregacao")->setText(QStringLiteral("fe"));
    data->setText(QStringLiteral("31/02/2020"));
    {
      DialogAnswerer respostas;
      j.bt_gravarClick();
      QCOMPARE(respostas.lastText(), QStringLiteral("[Data da pregação incorreta]\n\n"
                                                    "Preencha uma data válida para a pregação"));
    }
    data->setText(QStringLiteral("29/02/2021"));
    {
      DialogAnswerer respostas;
      j.bt_gravarClick();  // duplicate title: the date stays among the categories
      QCOMPARE(respostas.lastText(), QStringLiteral("[Uma pregação com este nome já existe no "
                                                    "cadastro]\n\nPreencha um outro nome para a "
                                                    "pregação"));
    }
    // The refused save has already added the date as a category. It is the only category the next
    // save has, and it appears just once in the file although saving was tried again.
    QCOMPARE(legendas(filho<QListWidget>(j, "lbCategoriasListaPregacoes")),
             QStringList({QStringLiteral("29/02/2021")}));
    filho<QLineEdit>(j, "ed_titulo_pregacao")->setText(QStringLiteral("graça"));
    j.bt_gravarClick();
    // The title keeps its cedilla in capitals, stored as one Windows-1252 byte, while the text
    // file's name uses a plain c: rt_graca1.
    QCOMPARE(fileBytes(prg / "index.prg"),
             std::string("[prgTitulo];FE;\r\n[prgData];01/02/2020;\r\n[catName];Fe;\r\n"
                         "[OBJ];[RICHTEXT];rt_fe1;0;0;pagewidth;textheight;\r\n") +
                 w("[prgTitulo];GRAÇA;\r\n") +
                 "[prgData];29/02/2021;\r\n[catName];29/02/2021;\r\n"
                 "[OBJ];[RICHTEXT];rt_graca1;0;0;pagewidth;textheight;\r\n");
    QVERIFY(data->isReadOnly());
    // The memorised categories, the date among them, go to the next sermon without a message.
    {
      // The answerer is there to catch messages, not to answer expected ones: its list has to stay
      // empty.
      DialogAnswerer respostas(DialogAnswerer::Answer::kNo, DialogAnswerer::kEvery);
      j.bt_inserirClick();
      QCOMPARE(respostas.texts(), QStringList());
    }
    QCOMPARE(legendas(filho<QListWidget>(j, "lbCategoriasListaPregacoes")),
             QStringList({QStringLiteral("29/02/2021")}));
    j.bt_cancelarClick();
    // No date: the blank date text and no date category.
    filho<QCheckBox>(j, "check_memorizar_categorias_proxima_insercao")->setChecked(false);
    // With memorising switched off, the insertion starts without categories, and no date is filled
    // in to supply one. Paz therefore has to be added by hand or the save would be refused.
    j.bt_inserirClick();
    filho<QLineEdit>(j, "ed_titulo_pregacao")->setText(QStringLiteral("paz"));
    novaCategoria(j, QStringLiteral("Paz"));
    j.bt_gravarClick();
    // Only the end of the file is compared, since the earlier records were checked above. The
    // date's blanks are written out with both slashes.
    QVERIFY(fileBytes(prg / "index.prg")
                .ends_with("[prgTitulo];PAZ;\r\n[prgData];  /  /    ;\r\n[catName];Paz;\r\n"
                           "[OBJ];[RICHTEXT];rt_paz1;0;0;pagewidth;textheight;\r\n"));
  }
};

}  // namespace velarim

// Provides main with the QApplication that widgets need. The .moc include that follows is required
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(velarim::HinosTest)
#include "fr_hinos_e_canticos_test.moc"
