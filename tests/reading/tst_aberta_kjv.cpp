// The reading view on the imported KJV: from the owner's page through the title page, the
// index and the Old Testament title page into Genesis; from page 1051 over the New Testament
// title page to 1052; and every formatting step on its text, on pages of real shape (book
// titles, Psalms with their superscriptions, three-digit verse numbers).
#include <QApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QtTest/QtTest>
#include <cmath>
#include <set>

#include "home_de_leitura.h"
#include "reading/ajuste_da_pagina.h"
#include "reading/fr_aberta.h"
#include "util/files.h"
#include "util/qt_text.h"

using namespace velarim;
using namespace velarim::teste;

namespace {

bool negrito(const QTextCharFormat& f) { return f.fontWeight() >= QFont::Bold; }

// The lines of every book title of the interface language (field 0 of livros.bbl, "*" a line
// break).
std::set<QString> linhasDosTitulos(const std::filesystem::path& home) {
  std::set<QString> linhas;
  const auto arquivo = home / "dados" / "linguagens" / "portugues" / "livros.bbl";
  for (const std::string& linha : carregarLinhas(arquivo).value_or(std::vector<std::string>{})) {
    const QString titulo = toQString(linha.substr(0, linha.find(';')));
    for (const QString& parte : titulo.split(QLatin1Char('*'))) linhas.insert(parte);
  }
  return linhas;
}

// Checks every paragraph of a formatted column by what its text is; empty when all match.
// `escala` is the size the spread is shown at over the reading size `tamanho` (1 when the
// spread fits its pages at the reading size): every size is shown in that proportion.
QString conferirColuna(QTextDocument* doc, bool direita, const std::set<QString>& titulos,
                       int tamanho, double escala) {
  static const QRegularExpression kVersiculo(QStringLiteral("^\\d{1,3}  \\S"));
  // "BETH.", or "? BETH." in a home whose KJV holds a "?" for the Hebrew letter.
  static const QRegularExpression kLetraHebraica(QStringLiteral("^(\\? )?[A-Z]+\\.$"));
  static const QRegularExpression kCapitulo(QStringLiteral("^(CAPÍTULO \\d+|  SALMO  \\d+)$"));
  QString erros;
  for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
    const QString texto = b.text();
    if (texto.isEmpty()) continue;
    const Qt::Alignment alinhamento = b.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
    Qt::Alignment esperado;
    bool ehNegrito = false, ehItalico = false;
    int ehTamanho = tamanho;
    if (b == doc->firstBlock()) {
      esperado = direita ? Qt::AlignRight : Qt::AlignLeft;
    } else if (kVersiculo.match(texto).hasMatch()) {
      esperado = Qt::AlignLeft;
    } else if (kCapitulo.match(texto).hasMatch()) {
      esperado = Qt::AlignHCenter;
      ehNegrito = true;
    } else if (titulos.count(texto)) {
      esperado = Qt::AlignHCenter;
      ehNegrito = true;
      ehTamanho = 13;
    } else if (kLetraHebraica.match(texto).hasMatch()) {
      // The first headings of the KJV: the letters over the stanzas of Psalm 119.
      esperado = Qt::AlignHCenter;
      ehNegrito = true;
      ehTamanho = 10;
    } else {  // its third headings: the Psalms' superscriptions
      esperado = Qt::AlignHCenter;
      ehItalico = true;
      ehTamanho = 10;
    }
    if (alinhamento != esperado) erros += texto + QStringLiteral(": alignment\n");
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat f = it.fragment().charFormat();
      if (negrito(f) != ehNegrito || f.fontItalic() != ehItalico ||
          std::abs(f.fontPointSize() - ehTamanho * escala) > 0.01 ||
          f.foreground().color() != Qt::black) {
        erros += texto + QStringLiteral(": '") + it.fragment().text() + QStringLiteral("'\n");
      }
    }
  }
  return erros;
}

QString texto(Tfr_aberta& j, int coluna) { return j.coluna(coluna)->toPlainText(); }

}  // namespace

class TesteAbertaKjv : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<HomeDeLeitura> home_;
  std::unique_ptr<Tfr_aberta> janela_;

 private Q_SLOTS:
  void initTestCase() {
    home_ = std::make_unique<HomeDeLeitura>();
    home_->withImportedTranslation("english", "KJV");
    janela_ = criarJanela(home_->path());
    QVERIFY(janela_);
    janela_->show();
  }

  void cleanupTestCase() {
    janela_.reset();
    home_.reset();
  }

  void daPaginaDoDonoAteGenesis() {
    Tfr_aberta& j = *janela_;
    QCOMPARE(j.livroAtual, -1);
    QCOMPARE(j.paginaAtual, 1);
    QTest::keyClick(&j, Qt::Key_Right);
    QCOMPARE(j.paginaAtual, 2);
    QCOMPARE(j.findChild<QLabel*>(QStringLiteral("label_pag2d_traducao1"))->text(),
             QStringLiteral("King James Version"));
    QTest::keyClick(&j, Qt::Key_Right);
    QCOMPARE(j.paginaAtual, 3);
    QTest::keyClick(&j, Qt::Key_Right);
    QCOMPARE(j.livroAtual, 100);
    QVERIFY(texto(j, 1).endsWith(QStringLiteral("Antigo Testamento")));
    QTest::keyClick(&j, Qt::Key_Right);
    QCOMPARE(j.livroAtual, 0);
    QCOMPARE(j.paginaAtual, 0);
    QVERIFY(texto(j, 0).startsWith(
        QStringLiteral("GÊNESIS 1\nO PRIMEIRO LIVRO DE MOISÉS\nCHAMADO\nGÊNESIS\n\nCAPÍTULO 1\n"
                       "1  In the beginning God created the heaven and the earth.\n")));
    QVERIFY(texto(j, 1).startsWith(QString(18, QLatin1Char(' ')) + QStringLiteral("GÊNESIS 1\n")));
  }

  void de1051PeloTituloDoNovoTestamentoAte1052() {
    Tfr_aberta& j = *janela_;
    j.exibirPagina(8, 2, "38 3 0");
    QCOMPARE(j.livroAtual, 38);
    QCOMPARE(j.paginaAtual, 1051);
    QVERIFY(texto(j, 1).endsWith(
        QStringLiteral("6  And he shall turn the heart of the fathers to the children, and the "
                       "heart of the children to their fathers, lest I come and smite the earth "
                       "with a curse.\n")));
    QTest::keyClick(&j, Qt::Key_Right);
    QCOMPARE(j.livroAtual, 200);
    QCOMPARE(texto(j, 1), QString(8, QLatin1Char('\n')) + QStringLiteral("Novo Testamento"));
    QTest::keyClick(&j, Qt::Key_Right);
    QCOMPARE(j.livroAtual, 39);
    QCOMPARE(j.paginaAtual, 1052);
    QVERIFY(texto(j, 0).startsWith(QStringLiteral(
        "MATEUS 1\nO EVANGELHO SEGUNDO\nMATEUS\n\nCAPÍTULO 1\n"
        "1  The book of the generation of Jesus Christ, the son of David, the son of "
        "Abraham.\n")));
    QTest::keyClick(&j, Qt::Key_Left);
    QCOMPARE(j.livroAtual, 200);
    QTest::keyClick(&j, Qt::Key_Left);
    QCOMPARE(j.livroAtual, 38);
    QCOMPARE(j.paginaAtual, 1051);
  }

  void cadaPassoDaFormatacaoCaiNoSeuTexto() {
    Tfr_aberta& j = *janela_;
    const std::set<QString> titulos = linhasDosTitulos(home_->path());
    const TPaginaBiblica& layout = j.biblia().tools().paginaBiblica();
    // Genesis 1, the first Psalms with their superscriptions, Psalm 117 (two chapter headings
    // in one column), Psalm 119:100 (three-digit numbers), the pages around the testaments,
    // Jude and Revelation (a book title in the middle of a column) and the last page.
    const int paginas[] = {0,
                           1,
                           layout.paginaDoVersiculo(18, 2, 0),
                           layout.paginaDoVersiculo(18, 116, 0),
                           layout.paginaDoVersiculo(18, 118, 99),
                           1051,
                           1052,
                           layout.paginaDoVersiculo(65, 0, 0),
                           1413};
    int superscricoes = 0;
    int letras = 0;
    for (int pagina : paginas) {
      j.livroAtual = 0;
      j.paginaAtual = pagina;
      j.exibirPagina(0, 0);
      const int tamanho = j.fonteDeLeitura().tamanho;
      const double escala = AjusteDaPagina::tamanhoExibido(j.coluna(0)) / tamanho;
      for (int c = 0; c < 2; ++c) {
        const QString erros =
            conferirColuna(j.coluna(c)->document(), c == 1, titulos, tamanho, escala);
        QVERIFY2(
            erros.isEmpty(),
            qPrintable(QStringLiteral("page %1 column %2:\n%3").arg(pagina).arg(c).arg(erros)));
        superscricoes += texto(j, c).count(QStringLiteral("A Psalm of David"));
        letras += texto(j, c).count(QStringLiteral("MEM.\n"));
      }
    }
    QVERIFY(superscricoes > 0);
    QVERIFY(letras > 0);
  }

  void numeroDeTresDigitosEMarcacao() {
    Tfr_aberta& j = *janela_;
    j.exibirPagina(8, 2, "18 118 99");
    const std::string verso = j.biblia().versiculos().buscarVersiculo(18, 118, 99).texto;
    const QString linha = QStringLiteral("100  ") + toQString(verso);
    int coluna = texto(j, 0).contains(linha) ? 0 : 1;
    QVERIFY(texto(j, coluna).contains(linha));
    j.marcarVersiculo(j.coluna(coluna), verso, Tfr_aberta::kCorDoVersiculoEscolhido);
    QTextDocument* doc = j.coluna(coluna)->document();
    QTextBlock bloco;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
      if (b.text() == linha) bloco = b;
    }
    QVERIFY(bloco.isValid());
    // From the first digit of "100" to the end of the verse, and nothing before it.
    for (auto it = bloco.begin(); !it.atEnd(); ++it) {
      QCOMPARE(it.fragment().charFormat().foreground().color(), QColor(200, 130, 0));
      QVERIFY(negrito(it.fragment().charFormat()));
    }
    const QTextBlock antes = bloco.previous();
    for (auto it = antes.begin(); !it.atEnd(); ++it) {
      QCOMPARE(it.fragment().charFormat().foreground().color(), QColor(Qt::black));
    }
  }
};

int main(int argc, char** argv) {
  if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qgetenv("SDL_AUDIODRIVER").isEmpty()) qputenv("SDL_AUDIODRIVER", "dummy");
  QApplication app(argc, argv);
  QStandardPaths::setTestModeEnabled(true);
  TesteAbertaKjv teste;
  return QTest::qExec(&teste, argc, argv);
}

#include "tst_aberta_kjv.moc"
