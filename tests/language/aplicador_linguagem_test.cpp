// The table-driven apply of language files onto widget trees that carry the named controls.
#include "language/aplicador_linguagem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QtTest>
#include <filesystem>
#include <map>
#include <memory>

#include "language/layout_linguagem.h"
#include "language/linguagem_interface.h"
#include "platform/dialogs.h"
#include "support/files.h"
#include "support/temp_dir.h"
#include "support/test_home.h"
#include "util/qt_color.h"
#include "util/qt_text.h"

namespace velarim {
namespace {

namespace fs = std::filesystem;

// A line file "L0", "L1", ... of n lines.
std::string linhasNumeradas(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "L" + std::to_string(i) + "\r\n";
  return s;
}

// The object name is what findChild and the layouts look a control up by. The parent owns the new
// control, so callers keep a plain pointer that is valid while pai lives.
template <typename T>
T* novo(QWidget* pai, const char* nome) {
  auto* w = new T(pai);
  w->setObjectName(QString::fromLatin1(nome));
  return w;
}

// The action starts with the text "design", which no language line in these tests holds, so a
// later comparison shows whether the text was really replaced. The menu owns the action.
QAction* novaAcao(QMenu* menu, const char* nome) {
  QAction* acao = menu->addAction(QStringLiteral("design"));
  acao->setObjectName(QString::fromLatin1(nome));
  return acao;
}

// A window with one control for every control name a layout assigns: a grid for cells, a
// combo box for lists, a button otherwise. Two windows for the layouts that feed two.
std::vector<std::unique_ptr<QWidget>> janelasPara(const LayoutDeLinguagem& layout) {
  // The order of the values matters: std::max below picks the later one when a name has several
  // destinations. A name with a hint (kBotao) and list items (kLista) becomes a combo box, which
  // can take both.
  enum Tipo { kNada, kBotao, kLista, kGrade };
  // The window number is part of the key, so the same control name in two windows gives two
  // controls, while repeated lines for one name give a single control.
  std::map<std::pair<int, std::string>, Tipo> tipos;
  int quantasJanelas = 1;
  for (const Atribuicao& a : layout.atribuicoes) {
    // Window numbers count from zero, so a layout whose highest janela is 1 needs 1 + 1 = 2
    // windows.
    quantasJanelas = std::max(quantasJanelas, a.janela + 1);
    Tipo tipo = kNada;
    switch (a.destino) {
      case Destino::kItem:
      case Destino::kLivros:
      case Destino::kSelecionarPrimeiro:
        tipo = kLista;
        break;
      case Destino::kCelula:
        tipo = kGrade;
        break;
      case Destino::kLegenda:
      case Destino::kDica:
      case Destino::kDicaOuTexto:
      case Destino::kTextoOuDica:
        tipo = kBotao;
        break;
      default:
        break;
    }
    // Destinations outside the switch, such as the window title, and entries with an empty name
    // need no child control. Leaving before the map is touched keeps them from creating an entry.
    if (tipo == kNada || *a.controle == '\0') continue;
    // operator[] starts a new key at kNada, the smallest value, so the first assignment for a name
    // sets the type and later ones can only raise it.
    Tipo& atual = tipos[{a.janela, a.controle}];
    atual = std::max(atual, tipo);
  }
  std::vector<std::unique_ptr<QWidget>> janelas;
  // The windows have no parent and belong to the unique_ptrs; the controls created next are their
  // children and are deleted with them.
  for (int i = 0; i < quantasJanelas; ++i) janelas.push_back(std::make_unique<QWidget>());
  for (const auto& [chave, tipo] : tipos) {
    QWidget* janela = janelas[static_cast<size_t>(chave.first)].get();
    const char* nome = chave.second.c_str();
    if (tipo == kGrade) novo<QTableWidget>(janela, nome);
    if (tipo == kLista) novo<QComboBox>(janela, nome);
    if (tipo == kBotao) novo<QPushButton>(janela, nome);
  }
  return janelas;
}

// A home whose current language holds the given files (and 66 books, 12 months, testaments).
class HomeDeTeste {
 public:
  // The name written to diretorio_linguagem_atual.bbl must match the "teste" folder that arquivo()
  // builds its paths in; otherwise the files the tests write would not belong to the current
  // language. Each test adds the layout file it needs itself.
  HomeDeTeste() {
    home_ = dir_.path();
    test::writeFile(linguagens() / "diretorio_linguagem_atual.bbl", "teste\r\n");
    test::writeFile(arquivo("testamentos.bbl"), "Antigo\r\nNovo\r\n");
    std::string livros;
    // The second field is the name the pickers show. The book number counts from zero, so Livro0
    // to Livro38 are the 39 Old Testament books and Livro39 to Livro65 the 27 of the New.
    for (int i = 0; i < 66; ++i)
      livros += "T" + std::to_string(i) + ";Livro" + std::to_string(i) + ";X\r\n";
    test::writeFile(arquivo("livros.bbl"), livros);
    std::string meses;
    // Months count from 1, unlike the books, so "Mes11" is the eleventh line and stands for
    // November.
    for (int i = 1; i <= 12; ++i) meses += "Mes" + std::to_string(i) + "\r\n";
    test::writeFile(arquivo("meses.bbl"), meses);
  }
  fs::path linguagens() const { return home_ / "dados" / "linguagens"; }
  fs::path arquivo(const char* nome) const { return linguagens() / "teste" / nome; }
  // Every call builds a new object from the home, so a test can write or remove files between two
  // calls. A home that cannot be loaded ends the whole program through qFatal, since no test could
  // go on without a language.
  TLinguagemInterface linguagem() const {
    QString erro;
    std::optional<TLinguagemInterface> l = TLinguagemInterface::criar(home_, &erro);
    if (!l) qFatal("%s", qPrintable(erro));
    return *l;
  }
  fs::path home() const { return home_; }

 private:
  test::TempDir dir_;
  fs::path home_;
};

}  // namespace

// Qt Test runs each private slot as a test. A slot ending in _data is not a test: it fills the
// table for the slot of the same name, which then runs once per row and reads its values with
// QFETCH.
class AplicadorLinguagemTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Captions and hints reach every kind of control that can show them.
  void legendasEDicas() {
    HomeDeTeste home;
    test::writeFile(home.arquivo("teste.bbl"), linhasNumeradas(10));
    // Ten entries use ten different lines, so a text that lands on the wrong control cannot pass.
    // The title has an empty control name because it belongs to the window itself, and "bt" and
    // "it_menu" take both a caption and a hint.
    static const Atribuicao kLayout[] = {
        {.linha = 0, .destino = Destino::kTitulo, .controle = ""},
        {.linha = 1, .destino = Destino::kLegenda, .controle = "bt"},
        {.linha = 2, .destino = Destino::kDica, .controle = "bt"},
        {.linha = 3, .destino = Destino::kLegenda, .controle = "lb"},
        {.linha = 4, .destino = Destino::kLegenda, .controle = "gb"},
        {.linha = 5, .destino = Destino::kLegenda, .controle = "memo"},
        {.linha = 6, .destino = Destino::kLegenda, .controle = "it_menu"},
        {.linha = 7, .destino = Destino::kDica, .controle = "it_menu"},
        {.linha = 8, .destino = Destino::kLegenda, .controle = "check"},
        {.linha = 9, .destino = Destino::kLegenda, .controle = "ed"},
    };
    QWidget janela;
    auto* grupo = novo<QGroupBox>(&janela, "gb");
    auto* botao = novo<QPushButton>(grupo, "bt");  // found below another control too
    auto* rotulo = novo<QLabel>(&janela, "lb");
    auto* memo = novo<QTextEdit>(&janela, "memo");
    // The menu is a child of the window, which places its actions among the window's descendants
    // where they can be found by name.
    auto* menu = new QMenu(&janela);
    QAction* item = novaAcao(menu, "it_menu");
    auto* caixa = novo<QCheckBox>(&janela, "check");
    auto* edicao = novo<QLineEdit>(&janela, "ed");

    const ResultadoAplicacao r = home.linguagem().aplicar({"teste.bbl", kLayout}, &janela);
    QVERIFY2(r.ok(), qPrintable(r.erro));
    // An apply can succeed while some names have no control, so the list of absent names is
    // checked apart from ok().
    QCOMPARE(r.ausentes, QStringList());
    QCOMPARE(janela.windowTitle(), QStringLiteral("L0"));
    QCOMPARE(botao->text(), QStringLiteral("L1"));
    QCOMPARE(botao->toolTip(), QStringLiteral("L2"));
    QCOMPARE(rotulo->text(), QStringLiteral("L3"));
    QCOMPARE(grupo->title(), QStringLiteral("L4"));
    QCOMPARE(memo->toPlainText(), QStringLiteral("L5"));
    QCOMPARE(item->text(), QStringLiteral("L6"));
    QCOMPARE(item->toolTip(), QStringLiteral("L7"));
    QCOMPARE(caixa->text(), QStringLiteral("L8"));
    QCOMPARE(edicao->text(), QStringLiteral("L9"));
  }

  // A line that looks like markup is shown as the characters it holds.
  void textoComCaraDeHtmlFicaTexto() {
    HomeDeTeste home;
    test::writeFile(home.arquivo("teste.bbl"), "<b>negrito</b> & <i>\r\n<b>dica</b>\r\n");
    static const Atribuicao kLayout[] = {
        {.linha = 0, .destino = Destino::kLegenda, .controle = "lb"},
        {.linha = 1, .destino = Destino::kDica, .controle = "lb"},
    };
    QWidget janela;
    auto* rotulo = novo<QLabel>(&janela, "lb");
    QVERIFY(home.linguagem().aplicar({"teste.bbl", kLayout}, &janela).ok());
    // A QLabel starts in automatic format and would take "<b>" for markup, so the format has to be
    // plain text for the characters to show.
    QCOMPARE(rotulo->textFormat(), Qt::PlainText);
    QCOMPARE(rotulo->text(), QStringLiteral("<b>negrito</b> & <i>"));
    // A tooltip has no format setting: Qt decides from the text whether it is rich. The hint is
    // therefore read back as HTML, and the text that comes out must be the characters of the file
    // line, which means the tags were stored escaped.
    QTextDocument dica;
    dica.setHtml(rotulo->toolTip());
    QCOMPARE(dica.toPlainText(), QStringLiteral("<b>dica</b>"));
  }

  // Lists are cleared before their first item; a radio group gets one button per item.
  void itensDeListas() {
    HomeDeTeste home;
    test::writeFile(home.arquivo("teste.bbl"), linhasNumeradas(6));
    static const Atribuicao kLayout[] = {
        {.linha = 0, .destino = Destino::kItem, .controle = "cb"},
        {.linha = 1, .destino = Destino::kItem, .controle = "cb"},
        {.linha = 2, .destino = Destino::kItem, .controle = "lista"},
        {.linha = 3, .destino = Destino::kItem, .controle = "rd"},
        {.linha = 4, .destino = Destino::kItem, .controle = "rd"},
        {.linha = 4, .destino = Destino::kSelecionarPrimeiro, .controle = "rd"},
        {.linha = 5, .destino = Destino::kItem, .controle = "cb"},
    };
    QWidget janela;
    auto* combo = novo<QComboBox>(&janela, "cb");
    // Old entries are planted here and in the list below so that a missing clear would show in the
    // counts and texts.
    combo->addItems({QStringLiteral("velho 1"), QStringLiteral("velho 2")});
    auto* lista = novo<QListWidget>(&janela, "lista");
    lista->addItem(QStringLiteral("velho"));
    auto* grupo = novo<QGroupBox>(&janela, "rd");
    grupo->setLayout(new QVBoxLayout);
    // Three buttons face two items: the first two take L3 and L4, and the third, left without a
    // text, has to be hidden.
    auto* primeiro = new QRadioButton(QStringLiteral("a"), grupo);
    auto* segundo = new QRadioButton(QStringLiteral("b"), grupo);
    auto* terceiro = new QRadioButton(QStringLiteral("c"), grupo);
    // Just the first button goes into the layout; the other two are tied to the group by parentage
    // alone and are expected to be handled in the same way.
    grupo->layout()->addWidget(primeiro);
    // Starting with the second button checked means that kSelecionarPrimeiro has to move the mark;
    // a check on an untouched group would prove less.
    segundo->setChecked(true);

    QVERIFY(home.linguagem().aplicar({"teste.bbl", kLayout}, &janela).ok());
    QStringList itens;
    for (int i = 0; i < combo->count(); ++i) itens << combo->itemText(i);
    QCOMPARE(itens,
             (QStringList{QStringLiteral("L0"), QStringLiteral("L1"), QStringLiteral("L5")}));
    QCOMPARE(lista->count(), 1);
    QCOMPARE(lista->item(0)->text(), QStringLiteral("L2"));
    QCOMPARE(primeiro->text(), QStringLiteral("L3"));
    QCOMPARE(segundo->text(), QStringLiteral("L4"));
    QVERIFY(primeiro->isChecked());
    // isHidden is used because the window is never shown: isVisible would be false for all three
    // buttons.
    QVERIFY(!primeiro->isHidden());
    QVERIFY(!segundo->isHidden());
    QVERIFY(terceiro->isHidden());
  }

  // The quick tips fill a grid row by row, two cells a row.
  void celulasDaGrade() {
    HomeDeTeste home;
    test::writeFile(home.arquivo("linguagem_dicas_rapidas.bbl"), linhasNumeradas(21));
    // The table made by janelasPara starts with no rows and no columns, so the 8 by 2 size checked
    // below comes from the apply.
    auto janelas = janelasPara(kLayoutDicasRapidas);
    QVERIFY(home.linguagem().aplicarDicasRapidas(janelas[0].get()).ok());
    auto* grade = janelas[0]->findChild<QTableWidget*>(QStringLiteral("grid_help"));
    QCOMPARE(grade->rowCount(), 8);
    QCOMPARE(grade->columnCount(), 2);
    QCOMPARE(grade->item(0, 0)->text(), QStringLiteral("L2"));
    QCOMPARE(grade->item(0, 1)->text(), QStringLiteral("L3"));
    QCOMPARE(grade->item(7, 1)->text(), QStringLiteral("L17"));
    QCOMPARE(janelas[0]->windowTitle(), QStringLiteral("L0"));
  }

  // Text slots and list slots stay on the window for it to read later.
  void textosGuardadosNaJanela() {
    HomeDeTeste home;
    test::writeFile(home.arquivo("linguagem_historico_versiculos.bbl"), linhasNumeradas(16));
    // A bare window is enough here, because the texts under test are read back from the window and
    // not from controls.
    QWidget historico;
    QVERIFY(home.linguagem().aplicarHistoricoVersiculos(&historico).ok());
    QCOMPARE(textosDaJanela(&historico, "titulosDasColunas"),
             (QStringList{QStringLiteral("L1"), QStringLiteral("L2"), QStringLiteral("L3"),
                          QStringLiteral("L4")}));
    const QStringList modos = textosDaJanela(&historico, "nomesDosModos");
    QCOMPARE(modos.size(), 10);
    QCOMPARE(modos.first(), QStringLiteral("L6"));  // move code -1
    QCOMPARE(modos.last(), QStringLiteral("L15"));  // move code 8

    // Applying again replaces the lists instead of growing them.
    QVERIFY(home.linguagem().aplicarHistoricoVersiculos(&historico).ok());
    QCOMPARE(textosDaJanela(&historico, "nomesDosModos").size(), 10);

    test::writeFile(home.arquivo("linguagem_caixa_de_musica.bbl"), linhasNumeradas(14));
    auto musica = janelasPara(kLayoutCaixaDeMusica);
    QVERIFY(home.linguagem().aplicarCaixaDeMusica(musica[0].get()).ok());
    QCOMPARE(textoDaJanela(musica[0].get(), "filtroAbrirMusica"), QStringLiteral("L12"));
    QCOMPARE(textoDaJanela(musica[0].get(), "tituloAbrirMusica"), QStringLiteral("L13"));
  }

  void dicasDoDia_data() {
    QTest::addColumn<int>("linhas");
    QTest::addColumn<QStringList>("dicas");
    QTest::newRow("five lines, no tip") << 5 << QStringList();
    QTest::newRow("two tips") << 7 << QStringList{QStringLiteral("L5"), QStringLiteral("L6")};
  }
  void dicasDoDia() {
    QFETCH(int, linhas);
    QFETCH(QStringList, dicas);
    HomeDeTeste home;
    test::writeFile(home.arquivo("linguagem_dica_do_dia.bbl"), linhasNumeradas(linhas));
    auto janelas = janelasPara(kLayoutDicaDoDia);
    // An old list is planted under the property that textosDaJanela reads as "dicas". The row
    // without tips then shows that an empty result replaces it too.
    janelas[0]->setProperty("linguagem.dicas", QStringList{QStringLiteral("velha")});
    QVERIFY(home.linguagem().aplicarDicaDoDia(janelas[0].get()).ok());
    QCOMPARE(textosDaJanela(janelas[0].get(), "dicas"), dicas);
  }

  // The verse holder's toggle button: line 12 is its hint while its caption is "v", line 13
  // while it is anything else; the other line is kept for the other state.
  void dicaConformeALegenda_data() {
    QTest::addColumn<QString>("legenda");
    QTest::addColumn<QString>("dica");
    // The line not used as the hint, which the window keeps so that it can swap hints when the
    // button changes state.
    QTest::addColumn<QString>("outra");
    QTest::newRow("closed") << QStringLiteral("v") << QStringLiteral("L12")
                            << QStringLiteral("L13");
    QTest::newRow("open") << QStringLiteral("^") << QStringLiteral("L13") << QStringLiteral("L12");
  }
  void dicaConformeALegenda() {
    QFETCH(QString, legenda);
    QFETCH(QString, dica);
    QFETCH(QString, outra);
    HomeDeTeste home;
    test::writeFile(home.arquivo("linguagem_porta_versiculos.bbl"), linhasNumeradas(40));
    auto janelas = janelasPara(kLayoutPortaVersiculos);
    auto* botao = janelas[0]->findChild<QPushButton*>(QStringLiteral("bt_click"));
    // The caption has to be set before the apply, because the hint is chosen from the caption the
    // button has at that moment.
    botao->setText(legenda);
    const ResultadoAplicacao r = home.linguagem().aplicarPortaVersiculos(janelas[0].get());
    QVERIFY2(r.ok(), qPrintable(r.erro));
    QCOMPARE(botao->toolTip(), dica);
    QCOMPARE(textoDaJanela(janelas[0].get(), "dicaAlternativaClick"), outra);
    auto* periodos = janelas[0]->findChild<QComboBox*>(QStringLiteral("cb_periodicidade"));
    QCOMPARE(periodos->count(), 8);
    // The eighth and last period is at index 7, since combo box items count from zero.
    QCOMPARE(periodos->itemText(7), QStringLiteral("L33"));
    QCOMPARE(janelas[0]->findChild<QComboBox*>(QStringLiteral("cb_livro"))->count(), 66);
  }

  // The reading view's composed captions, month and testament names.
  void legendasCompostasDaPagAberta() {
    HomeDeTeste home;
    test::writeFile(home.arquivo("linguagem_pag_aberta.bbl"), linhasNumeradas(21));
    // janelasPara makes a push button for each name with a caption or hint, so the labels of the
    // page are looked up as QPushButton throughout this test.
    auto janelas = janelasPara(kLayoutPagAberta);
    QWidget* aberta = janelas[0].get();
    const ResultadoAplicacao r = home.linguagem().aplicarPagAberta(
        aberta, QStringLiteral("Fulano de Tal"), QStringLiteral("https://exemplo.org"));
    QVERIFY2(r.ok(), qPrintable(r.erro));
    auto legenda = [&](const char* nome) {
      return aberta->findChild<QPushButton*>(QString::fromLatin1(nome))->text();
    };
    // Two file lines are joined by a line break into one caption.
    QCOMPARE(legenda("label_pag2d_abibliasagrada"), QStringLiteral("L12\nL13"));
    QCOMPARE(legenda("label_pag2d_programadapor"), QStringLiteral("L15 Fulano de Tal"));
    QCOMPARE(legenda("label_pag2d_versao"), QStringLiteral("L18\n7.0"));
    // The two spaces after the text are part of the caption; a comparison that trimmed them would
    // miss their loss.
    QCOMPARE(legenda("label_titulo_pertence_a"), QStringLiteral("L20  "));
    // The month name comes from meses.bbl, not from the layout's file: its eleventh line gives
    // "Mes11", and "/2014" follows it.
    QCOMPARE(legenda("label_pag2d_data"), QStringLiteral("Mes11/2014"));
    QCOMPARE(legenda("label_pag2d_link_site"), QStringLiteral("https://exemplo.org"));
    QCOMPARE(aberta->findChild<QPushButton*>(QStringLiteral("label_pag2d_link_site"))->toolTip(),
             QStringLiteral("L16"));
    // One file line feeds four controls, the pencil and clip buttons of both sides.
    for (const char* nome : {"bt_lapis_esq", "bt_clip_esq", "bt_lapis_dir", "bt_clip_dir"}) {
      QCOMPARE(aberta->findChild<QPushButton*>(QString::fromLatin1(nome))->toolTip(),
               QStringLiteral("L4"));
    }
    QCOMPARE(textoDaJanela(aberta, "legendaDono"), QStringLiteral("L11"));
    // The testament names come from the two lines of testamentos.bbl and are kept on the window
    // beside the texts of the layout.
    QCOMPARE(textoDaJanela(aberta, "nomeAntigoTestamento"), QStringLiteral("Antigo"));
    QCOMPARE(textoDaJanela(aberta, "nomeNovoTestamento"), QStringLiteral("Novo"));

    // meses.bbl is optional: the date keeps only "/2014".
    fs::remove(home.arquivo("meses.bbl"));
    // The same window is applied to again, so the old "Mes11/2014" must be overwritten. Empty
    // author and site values are accepted as well.
    QVERIFY(home.linguagem().aplicarPagAberta(aberta, {}, {}).ok());
    QCOMPARE(legenda("label_pag2d_data"), QStringLiteral("/2014"));
  }

  // The go-to list starts with 27 hyphens, then every book of livros.bbl.
  void listaIrPara() {
    HomeDeTeste home;
    QWidget aberta;
    auto* lista = novo<QComboBox>(&aberta, "cb_ir_para");
    lista->addItem(QStringLiteral("velho"));
    QVERIFY(home.linguagem().preencherListaIrPara(&aberta).ok());
    // One separator plus 66 books, with the old entry gone. Book i is therefore at index i + 1,
    // which puts Livro65 at 66.
    QCOMPARE(lista->count(), 67);
    QCOMPARE(lista->itemText(0), QStringLiteral("---------------------------"));
    QCOMPARE(lista->itemText(1), QStringLiteral("Livro0"));
    QCOMPARE(lista->itemText(66), QStringLiteral("Livro65"));
  }

  // The index page: the Old and New Testament pickers take their own books.
  void livrosDoIndice() {
    HomeDeTeste home;
    test::writeFile(home.arquivo("linguagem_indice_digital.bbl"), linhasNumeradas(14));
    auto janelas = janelasPara(kLayoutIndiceDigital);
    QVERIFY(home.linguagem().aplicarIndiceDigital(janelas[0].get()).ok());
    auto* at = janelas[0]->findChild<QComboBox*>(QStringLiteral("cb_livro_at"));
    auto* nt = janelas[0]->findChild<QComboBox*>(QStringLiteral("cb_livro_nt"));
    // The 66 books are split 39 and 27, so the New Testament picker begins with Livro39 at its own
    // index 0. Code that turns its index into a book number has to add 39.
    QCOMPARE(at->count(), 39);
    QCOMPARE(nt->count(), 27);
    QCOMPARE(nt->itemText(0), QStringLiteral("Livro39"));
    QCOMPARE(at->currentIndex(), 0);
    QCOMPARE(nt->currentIndex(), 0);
    QCOMPARE(janelas[0]->findChild<QComboBox*>(QStringLiteral("cb_opcoes"))->itemText(3),
             QStringLiteral("L13"));
  }

  // Line 3 of the column-menu file names the annotate item of both menus.
  void menusDasColunas() {
    HomeDeTeste home;
    test::writeFile(home.arquivo("linguagem_pop_up_cols.bbl"), linhasNumeradas(6));
    // The window has just two of the actions the layout names. The apply still succeeds, puts the
    // names it did not find in ausentes and goes on with the rest.
    QWidget aberta;
    auto* col1 = new QMenu(&aberta);
    auto* col2 = new QMenu(&aberta);
    QAction* anotar1 = novaAcao(col1, "MenuItem6");
    QAction* anotar2 = novaAcao(col2, "Anotar2");
    const ResultadoAplicacao r = home.linguagem().aplicarPopUpCols(&aberta);
    QVERIFY(r.ok());
    QCOMPARE(anotar1->text(), QStringLiteral("L3"));
    QCOMPARE(anotar2->text(), QStringLiteral("L3"));
    QVERIFY(r.ausentes.contains(QStringLiteral("Irpara2")));
    QVERIFY(!r.ausentes.contains(QStringLiteral("MenuItem6")));
  }

  // The annotation editor's file feeds two windows.
  void duasJanelas() {
    HomeDeTeste home;
    test::writeFile(home.arquivo("linguagem_bloco_de_notas.bbl"), linhasNumeradas(30));
    auto janelas = janelasPara(kLayoutBlocoDeNotas);
    // The second window exists because the layout has entries with janela 1; the apply takes the
    // windows in that order.
    QCOMPARE(janelas.size(), size_t{2});
    QVERIFY(home.linguagem().aplicarBlocoDeNotas(janelas[0].get(), janelas[1].get()).ok());
    QCOMPARE(janelas[0]->windowTitle(), QStringLiteral("L0"));
    QCOMPARE(janelas[1]->windowTitle(), QStringLiteral("L8"));
    // The search covers the second window alone, so a hint that went to a control of the first
    // window would not satisfy it.
    QCOMPARE(janelas[1]->findChild<QPushButton*>(QStringLiteral("bt_cancelar"))->toolTip(),
             QStringLiteral("L28"));
    QCOMPARE(textoDaJanela(janelas[1].get(), "perguntaExcluir"), QStringLiteral("L29"));
  }

  // A short file: the controls before the missing line get their texts, the others keep theirs,
  // and the message names the file and the line.
  void paraNaPrimeiraLinhaQueFalta_data() {
    QTest::addColumn<int>("linhas");
    // The rows cover a stop at the very first line, one in the middle and one where just the last
    // of the 28 lines is absent.
    QTest::newRow("empty file") << 0;
    QTest::newRow("12 of 28 lines") << 12;
    QTest::newRow("27 of 28 lines") << 27;
  }
  void paraNaPrimeiraLinhaQueFalta() {
    QFETCH(int, linhas);
    HomeDeTeste home;
    test::writeFile(home.arquivo("linguagem_desktop.bbl"), linhasNumeradas(linhas));
    auto janelas = janelasPara(kLayoutDesktop);
    const auto botoes = janelas[0]->findChildren<QPushButton*>();
    // A known hint is set first, so that a button the apply never reached can be told from one
    // that was given an empty text.
    for (QPushButton* b : botoes) b->setToolTip(QStringLiteral("antes"));

    const ResultadoAplicacao r = home.linguagem().aplicarDesktop(janelas[0].get());
    QVERIFY(!r.ok());
    QVERIFY2(
        r.erro.contains(QString::fromStdString(home.arquivo("linguagem_desktop.bbl").string())),
        qPrintable(r.erro));
    QVERIFY2(r.erro.contains(QStringLiteral("falta a linha %1").arg(linhas + 1)),
             qPrintable(r.erro));
    // The expected hints are derived from the layout itself. With 12 lines, an entry for linha 11
    // must show "L11" and one for linha 12 must still show "antes".
    for (const Atribuicao& a : kLayoutDesktop.atribuicoes) {
      // Other destinations are passed over because "antes" was set as a hint alone.
      if (a.destino != Destino::kDica) continue;
      const QString dica =
          janelas[0]->findChild<QPushButton*>(QString::fromLatin1(a.controle))->toolTip();
      QCOMPARE(dica,
               a.linha < linhas ? QStringLiteral("L%1").arg(a.linha) : QStringLiteral("antes"));
    }
  }

  // The home itself loads without this file; the error appears when the layout is applied, and its
  // message carries the full path.
  void arquivoQueFalta() {
    HomeDeTeste home;
    QWidget janela;
    const ResultadoAplicacao r = home.linguagem().aplicarSobre(&janela);
    QVERIFY(!r.ok());
    QVERIFY2(r.erro.contains(QString::fromStdString(home.arquivo("linguagem_sobre.bbl").string())),
             qPrintable(r.erro));
  }

  // Without livros.bbl the verse holder stops at its book list: the lines after it stay unset.
  void livrosQueFaltamParamOArquivo() {
    HomeDeTeste home;
    test::writeFile(home.arquivo("linguagem_porta_versiculos.bbl"), linhasNumeradas(40));
    // The language can still be created without livros.bbl. The failure comes later, when the
    // apply reaches the entry that needs the books.
    fs::remove(home.arquivo("livros.bbl"));
    auto janelas = janelasPara(kLayoutPortaVersiculos);
    const ResultadoAplicacao r = home.linguagem().aplicarPortaVersiculos(janelas[0].get());
    QVERIFY(r.erro.contains(QStringLiteral("livros.bbl")));
    QCOMPARE(textoDaJanela(janelas[0].get(), "mensagemVersiculoRepetido"), QStringLiteral("L37"));
    QCOMPARE(janelas[0]->findChild<QPushButton*>(QStringLiteral("bt_imprimir_lista"))->toolTip(),
             QString());
  }

  // Every byte is a character: text that is not valid in any sense still loads and goes back
  // to the same bytes.
  void bytesQueNaoSaoTexto() {
    HomeDeTeste home;
    std::string linha;
    // The counter is an int because a signed char could not hold 0xFF and the loop would not end
    // as meant. The 128 high bytes and the two control characters after them give a line of 130
    // bytes, none of them a line break.
    for (int c = 0x80; c <= 0xFF; ++c) linha += static_cast<char>(c);
    linha += "\x01\x1F";
    // The four short lines put the odd bytes on the fifth line, linha 4, which the layout assigns
    // to memo_mensagem.
    test::writeFile(home.arquivo("linguagem_sobre.bbl"), "a\r\nb\r\nc\r\nd\r\n" + linha + "\r\n");
    auto janelas = janelasPara(kLayoutSobre);
    QVERIFY(home.linguagem().aplicarSobre(janelas[0].get()).ok());
    const QString memo =
        janelas[0]->findChild<QPushButton*>(QStringLiteral("memo_mensagem"))->text();
    // Comparing after the conversion back shows that no byte was replaced or dropped on the way
    // in, which a comparison of visible text could hide.
    QCOMPARE(fromQString(memo), linha);
  }

  void filtroParaQt_data() {
    QTest::addColumn<QString>("filtro");
    QTest::addColumn<QString>("qt");
    // The input alternates description and patterns, separated by "|". Qt wants the patterns in
    // parentheses after the description, so a pattern already written in the description must not
    // appear twice.
    QTest::newRow("one pair") << QStringLiteral("Bitmaps (*.bmp)|*.bmp")
                              << QStringLiteral("Bitmaps (*.bmp)");
    // Inside one filter ";" becomes a space, and ";;" separates one filter from the next. "MIDI"
    // has no parentheses of its own and gains them from its patterns.
    QTest::newRow("patterns joined")
        << QStringLiteral("Arquivos de música (*.wav;*.mp3)|*.wav;*.mp3|MIDI|*.mid")
        << QStringLiteral("Arquivos de música (*.wav *.mp3);;MIDI (*.mid)");
    // "*.jpg;;*.png" has an empty pattern between the semicolons. Left in, the ";;" would read as
    // the start of a new filter in Qt's format.
    QTest::newRow("empty patterns and blanks dropped")
        << QStringLiteral(" Imagens |*.jpg;;*.png; ") << QStringLiteral("Imagens (*.jpg *.png)");
    QTest::newRow("the shipped picture filter")
        << QStringLiteral("Arquivos JPEG (*.jpg)|*.jpg|Bitmaps (*.bmp)|*.bmp")
        << QStringLiteral("Arquivos JPEG (*.jpg);;Bitmaps (*.bmp)");
    QTest::newRow("empty: every file") << QString() << QString();
  }
  // The dialogs' one converter (platform/dialogs.h) takes the language files' filters.
  void filtroParaQt() {
    QFETCH(QString, filtro);
    QFETCH(QString, qt);
    QCOMPARE(velarim::toQtFileFilter(filtro), qt);
  }

  // The shipped languages apply whole to windows that carry every named control.
  void linguagensInstaladas_data() {
    QTest::addColumn<QString>("diretorio");
    QTest::addColumn<int>("layout");
    // A row stores the position of the layout in this list, and the test looks it up again, so
    // both calls must return the layouts in the same order.
    const auto layouts = layoutsDosArquivos();
    for (const char* diretorio : {"portugues", "english"}) {
      for (int i = 0; i < static_cast<int>(layouts.size()); ++i) {
        QTest::addRow("%s/%s", diretorio, layouts[static_cast<size_t>(i)]->arquivo)
            << QString::fromLatin1(diretorio) << i;
      }
    }
  }
  void linguagensInstaladas() {
    QFETCH(QString, diretorio);
    QFETCH(int, layout);
    const LayoutDeLinguagem& l = *layoutsDosArquivos()[static_cast<size_t>(layout)];
    test::TestHome casa;
    casa.withShippedData({"linguagens"});
    const fs::path home = casa.path();
    QString erro;
    std::optional<TLinguagemInterface> linguagem = TLinguagemInterface::criar(home, &erro);
    QVERIFY2(linguagem, qPrintable(erro));
    // The language is chosen after the object is created, so the home's own current language does
    // not decide which folder the row tests.
    QVERIFY(linguagem->setDiretorioLinguagem(diretorio, &erro));

    auto janelas = janelasPara(l);
    // The apply takes plain pointers, placed so that position i is the layout's janela i. The
    // windows stay owned by janelas, which has to outlive the call.
    std::vector<QWidget*> ponteiros;
    for (auto& j : janelas) ponteiros.push_back(j.get());
    const ResultadoAplicacao r =
        linguagem->aplicar(l, ponteiros, {{QStringLiteral("autor"), QStringLiteral("A")}});
    QVERIFY2(r.ok(), qPrintable(r.erro));
    // Names without a control do not make an apply fail, so ok() alone would not reveal one.
    QCOMPARE(r.ausentes, QStringList());
  }

  // Where the windows' descriptions give the text of a control, the Portuguese file uses it.
  void textosDoPortugues_data() {
    QTest::addColumn<int>("layout");
    QTest::addColumn<QString>("controle");
    QTest::addColumn<QString>("legenda");
    // Finds a layout by its address, not its contents. The layout must be in layoutsDosArquivos():
    // if it were not, the result would equal the size of the list, one past its last valid index.
    auto indice = [](const LayoutDeLinguagem& l) {
      const auto todos = layoutsDosArquivos();
      return static_cast<int>(std::find(todos.begin(), todos.end(), &l) - todos.begin());
    };
    // The two spaces at the end are expected, as in the composed caption "L20  " of
    // legendasCompostasDaPagAberta. The row's string literals become QString values when Qt Test
    // stores them.
    QTest::newRow("Pertence A") << indice(kLayoutPagAberta) << "label_titulo_pertence_a"
                                << "Pertence A  ";
    QTest::newRow("orar") << indice(kLayoutPagAberta)
                          << "lb_nao_esqueca_de_orar_antes_de_ler_a_biblia"
                          << "Não Esquecer de Orar";
    QTest::newRow("Você Sabia") << indice(kLayoutDicaDoDia) << "lb_voce_sabia"
                                << "Você Sabia...";
    QTest::newRow("mostrar dicas") << indice(kLayoutDicaDoDia) << "check_mostrar_na_inicilizacao"
                                   << "Mostrar dicas na inicialização";
    QTest::newRow("próxima dica") << indice(kLayoutDicaDoDia) << "bt_proxima_dica"
                                  << "Próxima Dica";
    QTest::newRow("fechar dica") << indice(kLayoutDicaDoDia) << "bt_fechar"
                                 << "Fechar";
    QTest::newRow("idioma ok") << indice(kLayoutIdioma) << "bt_ok"
                               << "OK";
    QTest::newRow("idioma cancelar") << indice(kLayoutIdioma) << "bt_cancelar"
                                     << "Cancelar";
  }
  void textosDoPortugues() {
    QFETCH(int, layout);
    QFETCH(QString, controle);
    QFETCH(QString, legenda);
    const LayoutDeLinguagem& l = *layoutsDosArquivos()[static_cast<size_t>(layout)];
    QString erro;
    // The home is the source tree itself, so the test reads the files as they are kept there and
    // depends on the current language set in that tree.
    std::optional<TLinguagemInterface> linguagem =
        TLinguagemInterface::criar(fs::path(VELARIM_SOURCE_DIR), &erro);
    QVERIFY2(linguagem, qPrintable(erro));
    // Confirms that the language in use is Portuguese before a caption is compared; with another
    // one, each row would fail with a less clear message.
    QCOMPARE(linguagem->getNomeAntigoTestamento(), QStringLiteral("Antigo Testamento"));
    auto janelas = janelasPara(l);
    // Just the first window is passed, so a row added to the table has to name a control of window
    // 0, and one that janelasPara makes as a button.
    QVERIFY(linguagem->aplicar(l, janelas[0].get()).ok());
    QCOMPARE(janelas[0]->findChild<QPushButton*>(controle)->text(), legenda);
  }
};

}  // namespace velarim

// The macro supplies main and creates the application object that widgets need before they can be
// built. The moc file is included after it because the Q_OBJECT class is defined in this source
// file and not in a header.
QTEST_MAIN(velarim::AplicadorLinguagemTest)
#include "aplicador_linguagem_test.moc"
