// The highlighting pens of the reading view: strokes of the pens and the eraser recorded in the
// translation's underline store and painted again on every display, the columns kept apart,
// deleting one side's marks, marks per translation, and the store's damaged records. Asserts
// on the store's bytes and on the character formats of the columns' documents.
#include <QApplication>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QtTest/QtTest>

#include "home_de_leitura.h"
#include "reading/deslocamentos.h"
#include "reading/fr_aberta.h"
#include "reading/kit_marca_textos.h"
#include "support/dialog_answerer.h"
#include "support/files.h"
#include "util/files.h"
#include "util/user_file.h"

using namespace velarim;
using namespace velarim::teste;

namespace {

// The damaged-store test spells this page out as "57e" in its raw records, so changing the number
// means changing those strings too.
constexpr int kPagina = 57;
// Colours expected for the store letters r, g and b. Letter e, the eraser, paints in the text
// colour, which is black unless fontes.bbl sets another.
const QColor kVermelho(255, 0, 0);
const QColor kVerde(0, 128, 0);
const QColor kAzul(0, 0, 255);
const QColor kPreto(0, 0, 0);

// The text colour of the character at a document position.
QColor corEm(QTextEdit* coluna, int posicao) {
  const QTextBlock bloco = coluna->document()->findBlock(posicao);
  for (QTextBlock::iterator it = bloco.begin(); !it.atEnd(); ++it) {
    const QTextFragment f = it.fragment();
    // Fragment positions count from the start of the document, not of the block, so they compare
    // directly with `posicao`; the end is exclusive.
    if (posicao >= f.position() && posicao < f.position() + f.length()) {
      return f.charFormat().foreground().color();
    }
  }
  // A position outside every fragment, such as a paragraph separator, gives an invalid colour that
  // equals none of the constants.
  return {};
}

// Empty when every character from `de` to before `ate` has colour `cor`; otherwise the first
// one that differs.
QString conferirCor(QTextEdit* coluna, int de, int ate, const QColor& cor) {
  for (int p = de; p < ate; ++p) {
    // Separators belong to no fragment, so comparing them would report a false difference wherever
    // a range crosses paragraphs.
    if (coluna->document()->characterAt(p) == QChar::ParagraphSeparator) continue;
    if (corEm(coluna, p) != cor) {
      return QStringLiteral("position %1 ('%2') is %3, not %4")
          .arg(p)
          .arg(coluna->document()->characterAt(p))
          .arg(corEm(coluna, p).name(), cor.name());
    }
  }
  return {};
}

// A macro rather than a function because QVERIFY2 returns from the function it stands in: a
// failure has to end the test slot itself and report its line.
#define COR(coluna, de, ate, cor)                                     \
  do {                                                                \
    const QString erro__ = conferirCor((coluna), (de), (ate), (cor)); \
    QVERIFY2(erro__.isEmpty(), qPrintable(erro__));                   \
  } while (false)

// Where the mouse points at the character at a document position.
QPoint pontoDe(QTextEdit* coluna, int posicao) {
  QTextCursor c(coluna->document());
  c.setPosition(posicao);
  // The rectangle is in viewport coordinates, the same ones the mouse events take. One pixel right
  // of the caret falls inside the character, not on the edge it shares with the one before.
  const QRect r = coluna->cursorRect(c);
  return QPoint(r.left() + 1, r.center().y());
}

// A stroke of the mouse over the column from one character to another.
void arrastar(QTextEdit* coluna, int de, int ate) {
  // A text edit receives its mouse events through the viewport, so they are sent there and not to
  // the edit itself.
  QWidget* v = coluna->viewport();
  QTest::mousePress(v, Qt::LeftButton, {}, pontoDe(coluna, de));
  // The stop halfway gives the drag an intermediate selection, so one stroke may leave several
  // records. Releasing at the left edge of `ate` keeps that character out: 10 to 20 marks ten
  // characters.
  QTest::mouseMove(v, pontoDe(coluna, (de + ate) / 2));
  QTest::mouseMove(v, pontoDe(coluna, ate));
  QTest::mouseRelease(v, Qt::LeftButton, {}, pontoDe(coluna, ate));
  QCoreApplication::processEvents();
}

// The document position of the n-th verse line (from 0) of a column, after its number.
int versoDaColuna(QTextEdit* coluna, int n) {
  int visto = 0;
  for (QTextBlock b = coluna->document()->begin(); b.isValid(); b = b.next()) {
    if (!b.text().contains(QStringLiteral("  Texto do livro"))) continue;
    // The counter moves only on matching lines. With n = 1 the first match compares 0 and goes on,
    // and the second compares 1 and returns. Too few matches give -1.
    if (visto++ == n) return b.position() + b.text().indexOf(QStringLiteral("Texto"));
  }
  return -1;
}

}  // namespace

class TesteMarcaTextos : public QObject {
  Q_OBJECT

 private:
  // Declared before the window so that it is destroyed after it; cleanup() resets them in the same
  // order.
  std::unique_ptr<HomeDeLeitura> home_;
  std::unique_ptr<Tfr_aberta> janela_;

  std::filesystem::path loja(const char* versao = "BF") const {
    return home_->dados() / "bbl" / "portugues" / versao / "sublinhados.bbl";
  }

  // Reuses a home that a test has already prepared, or the one from an earlier call, so calling it
  // again without records reopens the window on the store as it stands.
  Tfr_aberta& abrir(const std::string& sublinhados = {}) {
    if (!home_) {
      home_ = std::make_unique<HomeDeLeitura>();
      home_->instalar(TraducaoFicticia());
    }
    // Written before the window is created, so that the window finds the records when it loads the
    // store.
    if (!sublinhados.empty()) test::writeFile(loja(), sublinhados);
    // Replaces any earlier window, so references obtained from a previous call must not be used
    // afterwards.
    janela_ = criarJanela(home_->path());
    if (!janela_) qFatal("the reading view could not be created");
    janela_->show();
    return *janela_;
  }

  static void ir(Tfr_aberta& j, int pagina) {
    // A window with no current book gets one opening display first; only then are the book and
    // page set by hand and displayed by the last call.
    if (j.livroAtual == -1) j.exibirPagina(8, 0, "0 0 0");
    j.livroAtual = 3;
    j.paginaAtual = pagina;
    j.exibirPagina(0, 0);
  }

  template <typename T = QPushButton>
  static T* controle(Tfr_aberta& j, const char* nome) {
    T* c = j.findChild<T*>(QString::fromLatin1(nome));
    if (c == nullptr) qFatal("no control %s", nome);
    return c;
  }

  // One record is four CRLF lines: page with side, start, length, colour. For example (57, 'e',
  // 30, 10, 'r') gives 57e, 30, 10 and r.
  static std::string registro(int pagina, char lado, int inicio, int tamanho, char cor) {
    return std::to_string(pagina) + lado + "\r\n" + std::to_string(inicio) + "\r\n" +
           std::to_string(tamanho) + "\r\n" + cor + "\r\n";
  }

 private Q_SLOTS:
  void cleanup() {
    // A test's sink captures a local list by reference, so it must not stay installed for the next
    // test.
    setFileProblemSink({});
    janela_.reset();
    home_.reset();
  }

  void canetaVermelhaDepoisBorrachaDaoDoisRegistrosEPintamDeNovo() {
    Tfr_aberta& j = abrir();
    ir(j, kPagina);
    QTextEdit* col1 = j.coluna(0);
    QVERIFY(controle<QWidget>(j, "kit_marca_textos")->isVisible());
    const int inicio = versoDaColuna(col1, 1);
    const int fim = inicio + 30;
    const Deslocamentos& d = j.deslocamentos(0);

    QTest::mouseClick(controle(j, "lapis_vermelho"), Qt::LeftButton);
    QCOMPARE(j.marcaTextos().modoFerramenta(), KitMarcaTextos::kCaneta);
    QCOMPARE(col1->viewport()->cursor().shape(), Qt::BitmapCursor);
    arrastar(col1, inicio, fim);
    QVERIFY(!col1->textCursor().hasSelection());
    COR(col1, inicio, fim, kVermelho);
    // The character at `fim` and those after it must stay untouched, which checks that the
    // stroke's end is exclusive.
    COR(col1, fim, fim + 5, kPreto);

    QTest::mouseClick(controle(j, "borracha"), Qt::LeftButton);
    QCOMPARE(j.marcaTextos().modoFerramenta(), KitMarcaTextos::kBorracha);
    arrastar(col1, inicio + 10, inicio + 20);

    // Every selection change of a drag made a record; the last of each drag is the stroke.
    const std::vector<Marca> marcas = j.marcaTextos().sublinhados().marcasDe(kPagina, 'e');
    QVERIFY(marcas.size() >= 2);
    // The first 'e' is the left side, the second the eraser. Starts are stored as layout offsets,
    // hence the conversion from the document position.
    QCOMPARE(marcas.back(), (Marca{kPagina, 'e', d.paraLayout(inicio + 10), 10, 'e'}));
    // Searched from the back because shorter red records from the middle of the drag may come
    // before the complete one.
    const auto ultimaVermelha =
        std::find_if(marcas.rbegin(), marcas.rend(), [](const Marca& m) { return m.cor == 'r'; });
    QVERIFY(ultimaVermelha != marcas.rend());
    QCOMPARE(*ultimaVermelha, (Marca{kPagina, 'e', d.paraLayout(inicio), 30, 'r'}));
    for (const Marca& m : marcas) {
      // Both drags run to the right from where the button went down, so the intermediate records
      // differ in length but never in start.
      QCOMPARE(m.inicio, m.cor == 'r' ? d.paraLayout(inicio) : d.paraLayout(inicio + 10));
    }
    std::string esperado;
    for (const Marca& m : marcas)
      esperado += registro(m.pagina, m.lado, m.inicio, m.tamanho, m.cor);
    QCOMPARE(test::fileBytes(loja()), esperado);

    // Shown again, and in a new window that loads the store: red with the erased stretch in
    // the text colour.
    for (int vez = 0; vez < 2; ++vez) {
      // The second round destroys the window behind `j`, so from there on only `k` may be used.
      Tfr_aberta& k = vez == 0 ? j : abrir();
      ir(k, kPagina + 1);
      // The character count includes the final paragraph separator, hence the minus one.
      COR(k.coluna(0), 0, k.coluna(0)->document()->characterCount() - 1, kPreto);
      ir(k, kPagina);
      // In the first round the eraser was still selected, so this also shows that displaying a
      // page returns to the pointer.
      QCOMPARE(k.marcaTextos().modoFerramenta(), KitMarcaTextos::kPonteiro);
      QTextEdit* c = k.coluna(0);
      COR(c, inicio, inicio + 10, kVermelho);
      COR(c, inicio + 10, inicio + 20, kPreto);
      COR(c, inicio + 20, fim, kVermelho);
      COR(c, fim, fim + 5, kPreto);
      COR(k.coluna(1), 0, k.coluna(1)->document()->characterCount() - 1, kPreto);
    }
  }

  void marcasDeUmLadoNaoPintamOOutro() {
    home_ = std::make_unique<HomeDeLeitura>();
    home_->instalar(TraducaoFicticia());
    Tfr_aberta& j = abrir(registro(kPagina, 'd', 40, 25, 'b') + registro(kPagina, 'e', 60, 5, 'g'));
    ir(j, kPagina);
    const Deslocamentos& e = j.deslocamentos(0);
    const Deslocamentos& d = j.deslocamentos(1);
    // The record covers 40 to 40 + 25 = 65 in layout offsets, and each column converts them with
    // its own table. The left mark at 60 to 65 overlaps that range, so a mix-up of sides would
    // show.
    COR(j.coluna(1), d.paraDocumento(40), d.paraDocumento(65), kAzul);
    COR(j.coluna(0), 0, e.paraDocumento(60), kPreto);
    COR(j.coluna(0), e.paraDocumento(60), e.paraDocumento(65), kVerde);
    COR(j.coluna(0), e.paraDocumento(65), j.coluna(0)->document()->characterCount() - 1, kPreto);
    COR(j.coluna(1), 0, d.paraDocumento(40), kPreto);
  }

  void apagarUmLadoGuardaOOutroEPerguntaSoQuandoHaMarcas() {
    // Records of another page, the other side and the next page surround the ones to be deleted,
    // so the deletion has to match both page and side and keep the order of the rest.
    const std::string outras = registro(3, 'e', 0, 5, 'r');
    const std::string direita = registro(kPagina, 'd', 40, 25, 'b');
    Tfr_aberta& j =
        abrir(outras + registro(kPagina, 'e', 30, 10, 'r') + direita +
              registro(kPagina, 'e', 35, 2, 'e') + registro(kPagina + 1, 'e', 1, 1, 'g'));
    ir(j, kPagina);
    const Deslocamentos& e = j.deslocamentos(0);
    COR(j.coluna(0), e.paraDocumento(30), e.paraDocumento(35), kVermelho);

    {
      // Must exist before the click, since the question is expected to be asked and answered while
      // the click is handled.
      test::DialogAnswerer sim(test::DialogAnswerer::Answer::kYes);
      QTest::mouseClick(controle(j, "bt_del_marcas_esq"), Qt::LeftButton);
      QCOMPARE(sim.answered(), 1);
      QCOMPARE(sim.lastText(),
               QStringLiteral("Deseja apagar todos os destaques da página da esquerda?"));
    }
    QCOMPARE(test::fileBytes(loja()), outras + direita + registro(kPagina + 1, 'e', 1, 1, 'g'));
    COR(j.coluna(0), 0, j.coluna(0)->document()->characterCount() - 1, kPreto);
    const Deslocamentos& d = j.deslocamentos(1);
    COR(j.coluna(1), d.paraDocumento(40), d.paraDocumento(65), kAzul);

    {
      // Nothing left on the left: no question, nothing written.
      test::DialogAnswerer nenhum(test::DialogAnswerer::Answer::kYes);
      QTest::mouseClick(controle(j, "bt_del_marcas_esq"), Qt::LeftButton);
      // Leaves time for a late question to appear before the count is checked.
      QTest::qWait(50);
      QCOMPARE(nenhum.answered(), 0);
    }

    // Answering no keeps the right side's marks.
    test::DialogAnswerer nao(test::DialogAnswerer::Answer::kNo);
    QTest::mouseClick(controle(j, "bt_del_marcas_dir"), Qt::LeftButton);
    QCOMPARE(nao.answered(), 1);
    QCOMPARE(nao.lastText(),
             QStringLiteral("Deseja apagar todos os destaques da página da direita?"));
    QCOMPARE(test::fileBytes(loja()), outras + direita + registro(kPagina + 1, 'e', 1, 1, 'g'));
  }

  void marcasSaoDeCadaTraducao() {
    Tfr_aberta& j = abrir(registro(kPagina, 'e', 30, 10, 'r'));
    instalarTraducao(home_->path(), TraducaoFicticia(), "portugues", "BX");
    // The window opened on BF. The reload has to pick up BX, because the stroke below is expected
    // in that store.
    j.definirBiblia(carregarBiblia(home_->path()));
    ir(j, kPagina);
    COR(j.coluna(0), 0, j.coluna(0)->document()->characterCount() - 1, kPreto);
    QTest::mouseClick(controle(j, "lapis_azul"), Qt::LeftButton);
    const int inicio = versoDaColuna(j.coluna(0), 0);
    arrastar(j.coluna(0), inicio, inicio + 4);
    // Looks only for a blue line because the number of records a drag leaves is not fixed.
    QVERIFY(test::fileBytes(loja("BX")).find("\r\nb\r\n") != std::string::npos);
    QCOMPARE(test::fileBytes(loja("BF")), registro(kPagina, 'e', 30, 10, 'r'));
  }

  void borrachaPintaACorDaFonteDeLeitura() {
    home_ = std::make_unique<HomeDeLeitura>();
    home_->instalar(TraducaoFicticia());
    // The second line names the text colour, and clNavy is expected as (0, 0, 128). It is written
    // before the window opens.
    home_->write("dados/fontes.bbl", "Liberation Serif\r\nclNavy\r\n12\r\n");
    Tfr_aberta& j = abrir(registro(kPagina, 'e', 30, 10, 'r') + registro(kPagina, 'e', 32, 3, 'e'));
    ir(j, kPagina);
    const Deslocamentos& e = j.deslocamentos(0);
    COR(j.coluna(0), e.paraDocumento(30), e.paraDocumento(32), kVermelho);
    COR(j.coluna(0), e.paraDocumento(32), e.paraDocumento(35), QColor(0, 0, 128));
    COR(j.coluna(0), e.paraDocumento(35), e.paraDocumento(40), kVermelho);
  }

  void registrosRuinsNaoDerrubamNemApagamNada() {
    // One good record, a start that is not a number, a negative start, a length far past the end,
    // and a last record cut off after two lines.
    const std::string conteudo = registro(kPagina, 'e', 10, 3, 'r') + "57e\r\nabc\r\n3\r\nr\r\n" +
                                 "57e\r\n-5\r\n20\r\nb\r\n" +
                                 registro(kPagina, 'd', 20, 999999, 'g') + "57e\r\n12\r\n";
    Tfr_aberta& j = abrir(conteudo);
    ir(j, kPagina);
    const Deslocamentos& e = j.deslocamentos(0);
    const Deslocamentos& d = j.deslocamentos(1);
    // The blue record runs from -5 to 15 and comes after the red one at 10 to 13, so it paints
    // over it.
    COR(j.coluna(0), 0, e.paraDocumento(15), kAzul);  // the negative start is clipped
    COR(j.coluna(0), e.paraDocumento(15), e.paraDocumento(40), kPreto);
    COR(j.coluna(1), d.paraDocumento(20), j.coluna(1)->document()->characterCount() - 1, kVerde);
    ir(j, kPagina + 1);
    QCOMPARE(test::fileBytes(loja()), conteudo);  // showing never rewrites the store
  }

  // A restored store (replaced on disk while the book is open) is painted on the next display
  // and kept by the next stroke, which is added after the restored records.
  void lojaRestauradaComOLivroAbertoSobreviveAoProximoTraco() {
    Tfr_aberta& j = abrir();
    ir(j, kPagina);
    QTextEdit* col1 = j.coluna(0);
    const int inicio = versoDaColuna(col1, 1);
    QTest::mouseClick(controle(j, "lapis_vermelho"), Qt::LeftButton);
    arrastar(col1, inicio, inicio + 6);  // a mark made before the restore
    QVERIFY(!test::fileBytes(loja()).empty());

    const Deslocamentos& d = j.deslocamentos(0);
    const std::string restaurado = registro(kPagina, 'e', d.paraLayout(inicio + 20), 5, 'g');
    QVERIFY(writeFileAtomically(loja(), restaurado));  // as the backup window restores it
    j.exibirPagina(0, 1);
    COR(col1, inicio, inicio + 6, kPreto);  // the old mark is gone from the page
    COR(col1, inicio + 20, inicio + 25, kVerde);

    QTest::mouseClick(controle(j, "lapis_azul"), Qt::LeftButton);
    arrastar(col1, inicio + 30, inicio + 34);
    const std::string depois = test::fileBytes(loja());
    // Only the beginning and the end are compared, because the drag may leave intermediate records
    // between them.
    QVERIFY2(depois.starts_with(restaurado), depois.c_str());
    QVERIFY(depois.ends_with(registro(kPagina, 'e', d.paraLayout(inicio + 30), 4, 'b')));
    // Saving the list held from before the restore would have brought the red record back.
    QCOMPARE(depois.find("\r\nr\r\n"), std::string::npos);  // no red mark came back
  }

  void lojaQueNaoSeGravaGuardaAsMarcasEAvisaUmaVez() {
    home_ = std::make_unique<HomeDeLeitura>();
    home_->instalar(TraducaoFicticia());
    // The store is a link into a directory that does not exist yet.
    std::filesystem::create_symlink(home_->path() / "falta" / "sublinhados.bbl", loja());
    QStringList avisos;
    setFileProblemSink([&](const FileProblem& p) {
      // Only failed writes are counted; problems reported while reading are ignored.
      if (p.writing) avisos << QString::fromStdString(p.path.string());
    });
    Tfr_aberta& j = abrir();
    ir(j, kPagina);
    QTest::mouseClick(controle(j, "lapis_verde"), Qt::LeftButton);
    const int inicio = versoDaColuna(j.coluna(0), 0);
    arrastar(j.coluna(0), inicio, inicio + 4);
    arrastar(j.coluna(0), inicio + 8, inicio + 12);
    // Two strokes mean at least two failed saves, yet a single notice.
    QCOMPARE(avisos.size(), 1);
    COR(j.coluna(0), inicio + 8, inicio + 12, kVerde);
    const size_t feitas = j.marcaTextos().sublinhados().quantidade();
    QVERIFY(feitas >= 2);

    // The link now has a directory to point into, so the next stroke can be saved.
    std::filesystem::create_directory(home_->path() / "falta");
    arrastar(j.coluna(0), inicio + 16, inicio + 18);
    Sublinhados lido(loja());
    QVERIFY(lido.carregar());
    // The file must hold the marks made while saving failed as well as the new stroke, so a save
    // has to write the whole list and not just the latest record.
    QCOMPARE(lido.quantidade(), j.marcaTextos().sublinhados().quantidade());
    QVERIFY(lido.quantidade() > feitas);
  }
};

// Supplies main() with the application object the widgets need. The .moc include below is required
// because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TesteMarcaTextos)
#include "tst_marca_textos.moc"
