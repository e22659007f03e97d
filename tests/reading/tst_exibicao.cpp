// The reading view's page display: the formatting of each element of a column, the testament
// title pages, the marking of a verse, the zoom and its limits, the reading font and page
// colour files, and the geometry of the first showing. Asserts on the documents' text and
// character formats. On generated translations with the shipped Portuguese language.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QtTest/QtTest>
#include <utility>

#include "home_de_leitura.h"
#include "reading/deslocamentos.h"
#include "reading/formatador_de_pagina.h"
#include "reading/ajuste_da_pagina.h"
#include "reading/fr_aberta.h"
#include "util/qt_text.h"

using namespace velarim;
using namespace velarim::teste;

namespace {

// What every character of a paragraph must look like.
struct Esperado {
  bool negrito;
  bool italico;
  int tamanho;
  Qt::Alignment alinhamento;
  QColor cor = Qt::black;
};

QTextBlock blocoCom(QTextDocument* doc, const QString& texto) {
  for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
    if (b.text() == texto) return b;
  }
  return {};
}

// Empty when the paragraph matches, otherwise what differs.
QString conferir(const QTextBlock& bloco, const Esperado& e) {
  if (!bloco.isValid()) return QStringLiteral("no such paragraph");
  QString erro;
  const Qt::Alignment alinhamento = bloco.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
  if (alinhamento != e.alinhamento) {
    erro += QStringLiteral("alignment %1; ").arg(int(alinhamento));
  }
  for (QTextBlock::iterator it = bloco.begin(); !it.atEnd(); ++it) {
    const QTextFragment f = it.fragment();
    const QTextCharFormat c = f.charFormat();
    const QString onde = QStringLiteral("'%1': ").arg(f.text());
    if ((c.fontWeight() >= QFont::Bold) != e.negrito) erro += onde + QStringLiteral("bold; ");
    if (c.fontItalic() != e.italico) erro += onde + QStringLiteral("italic; ");
    if (qRound(c.fontPointSize()) != e.tamanho) {
      erro += onde + QStringLiteral("size %1; ").arg(c.fontPointSize());
    }
    if (c.foreground().color() != e.cor) erro += onde + QStringLiteral("colour; ");
  }
  return bloco.text() + QStringLiteral(": ") + erro;
}

#define CONFERIR(bloco, ...)                                             \
  do {                                                                   \
    const QString erro__ = conferir((bloco), Esperado{__VA_ARGS__});     \
    QVERIFY2(erro__.endsWith(QStringLiteral(": ")), qPrintable(erro__)); \
  } while (false)

// The format of the character at a position; an invalid format for a paragraph separator.
QTextCharFormat formatoEm(QTextDocument* doc, int posicao) {
  const QTextBlock bloco = doc->findBlock(posicao);
  for (QTextBlock::iterator it = bloco.begin(); !it.atEnd(); ++it) {
    const QTextFragment f = it.fragment();
    if (posicao >= f.position() && posicao < f.position() + f.length()) return f.charFormat();
  }
  return {};
}

QString verso(int livro, int capitulo, int versiculo) {
  return QString::number(versiculo + 1) + QStringLiteral("  ") +
         toQString(TraducaoFicticia::textoGerado(livro, capitulo, versiculo));
}

// The window as it is on a screen of a chosen width.
class JanelaNaTela : public Tfr_aberta {
 public:
  using Tfr_aberta::Tfr_aberta;
  static inline int largura = 1280;
  static inline QRect area{0, 0, 1920, 1050};  // the screen's available area

 protected:
  int larguraDaTela() const override { return largura; }
  QRect areaDaTela() const override { return area; }
};

std::string arquivoDeFonte(int tamanho, const char* cor = "clBlack", bool negrito = false) {
  return std::string("Liberation Serif\r\n") + cor + "\r\n" + std::to_string(tamanho) + "\r\n" +
         (negrito ? "fsBold" : "") + "\r\n\r\n\r\n\r\n";
}

constexpr Qt::Alignment kEsquerda = Qt::AlignLeft;
constexpr Qt::Alignment kCentro = Qt::AlignHCenter;
constexpr Qt::Alignment kDireita = Qt::AlignRight;

}  // namespace

class TesteExibicao : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<HomeDeLeitura> home_;
  TraducaoFicticia traducao_;
  std::unique_ptr<Tfr_aberta> janela_;

  // A home with the translation (headings planted in Genesis 1 and Psalm 2) and, when given,
  // these font and page colour files.
  void prepararHome(const std::string& fontes = {}, const std::string& corcols = {}) {
    traducao_ = TraducaoFicticia();
    traducao_.titulos[{0, 0, 4}] = {"Titulo Um", "Titulo Dois", "Titulo Tres"};
    traducao_.titulos[{0, 0, 7}] = {"", "", "So o terceiro"};
    traducao_.titulos[{18, 1, 3}] = {"Primeiro", "", ""};
    home_ = std::make_unique<HomeDeLeitura>();
    home_->instalar(traducao_);
    if (!fontes.empty()) home_->write("dados/fontes.bbl", fontes);
    if (!corcols.empty()) home_->write("dados/corcols.bbl", corcols);
  }

  Tfr_aberta& abrir(const std::string& fontes = {}, const std::string& corcols = {}) {
    prepararHome(fontes, corcols);
    janela_ = criarJanela(home_->path());
    if (!janela_) qFatal("the reading view could not be created");
    janela_->show();
    return *janela_;
  }

  // Goes to a page as a reference from outside would (the columns become visible), then to
  // the book and page asked for.
  static void ir(Tfr_aberta& j, int livro, int pagina) {
    if (j.livroAtual == -1) j.exibirPagina(8, 0, "0 0 0");
    j.livroAtual = livro;
    j.paginaAtual = pagina;
    j.exibirPagina(0, 0);
  }

 private Q_SLOTS:
  void cleanup() {
    janela_.reset();
    home_.reset();
  }

  void cadaElementoDaColunaTemOSeuFormato() {
    Tfr_aberta& j = abrir();
    ir(j, 0, 0);
    QTextDocument* esq = j.coluna(0)->document();
    QTextDocument* dir = j.coluna(1)->document();
    QVERIFY(esq->toPlainText().startsWith(QStringLiteral(
        "GÊNESIS 1\nO PRIMEIRO LIVRO DE MOISÉS\nCHAMADO\nGÊNESIS\n\nCAPÍTULO 1\n1  Texto")));

    CONFERIR(esq->firstBlock(), false, false, 12, kEsquerda);  // the running header
    for (const char* linha : {"O PRIMEIRO LIVRO DE MOISÉS", "CHAMADO", "GÊNESIS"}) {
      CONFERIR(blocoCom(esq, QString::fromUtf8(linha)), true, false, 13, kCentro);
    }
    CONFERIR(blocoCom(esq, QStringLiteral("CAPÍTULO 1")), true, false, 12, kCentro);
    CONFERIR(blocoCom(esq, QStringLiteral("Titulo Um")), true, false, 10, kCentro);
    CONFERIR(blocoCom(esq, QStringLiteral("Titulo Dois")), false, false, 10, kCentro);
    CONFERIR(blocoCom(esq, QStringLiteral("Titulo Tres")), false, true, 10, kCentro);
    CONFERIR(blocoCom(esq, QStringLiteral("So o terceiro")), false, true, 10, kCentro);
    for (int v = 0; v < 11; ++v) {
      // Every verse line in the reading font: the number too, once the verse step ran.
      CONFERIR(blocoCom(esq, verso(0, 0, v)), false, false, 12, kEsquerda);
    }
    QCOMPARE(blocoCom(esq, QStringLiteral("Titulo Tres")).next().text(), verso(0, 0, 4));

    // The right column: its header right aligned, and a chapter heading between two verse
    // lines that keep their own format.
    QCOMPARE(dir->firstBlock().text(), QString(18, QLatin1Char(' ')) + QStringLiteral("GÊNESIS 1"));
    CONFERIR(dir->firstBlock(), false, false, 12, kDireita);
    const QTextBlock capitulo = blocoCom(dir, QStringLiteral("CAPÍTULO 2"));
    CONFERIR(capitulo, true, false, 12, kCentro);
    QCOMPARE(capitulo.previous().text(), verso(0, 0, 19));
    CONFERIR(capitulo.previous(), false, false, 12, kEsquerda);
    QCOMPARE(capitulo.next().text(), verso(0, 1, 0));
    CONFERIR(capitulo.next(), false, false, 12, kEsquerda);
    QCOMPARE(j.findChild<QLabel*>(QStringLiteral("lb_zoom_fonte"))->text(), QStringLiteral("12"));
    QVERIFY(!j.formatando());
    QVERIFY(!j.coluna(0)->textCursor().hasSelection());

    // Psalms: "  SALMO  n", the whole line and nothing after it.
    ir(j, 18, traducao_.posicao({18, 1, 0}) / 22);
    QTextDocument* salmo = nullptr;
    for (QTextDocument* d : {j.coluna(0)->document(), j.coluna(1)->document()}) {
      if (blocoCom(d, QStringLiteral("  SALMO  2")).isValid()) salmo = d;
    }
    QVERIFY(salmo != nullptr);
    const QTextBlock titulo = blocoCom(salmo, QStringLiteral("  SALMO  2"));
    CONFERIR(titulo, true, false, 12, kCentro);
    CONFERIR(titulo.next(), false, false, 12, kEsquerda);
  }

  void fonteDeLeituraComEstiloECor() {
    Tfr_aberta& j = abrir(arquivoDeFonte(11, "clNavy", true));
    ir(j, 0, 0);
    QTextDocument* esq = j.coluna(0)->document();
    const QColor marinho(0, 0, 128);
    CONFERIR(blocoCom(esq, verso(0, 0, 1)), true, false, 11, kEsquerda, marinho);
    CONFERIR(blocoCom(esq, QStringLiteral("Titulo Dois")), false, false, 10, kCentro, marinho);
    CONFERIR(blocoCom(esq, QStringLiteral("CHAMADO")), true, false, 13, kCentro, marinho);
    QCOMPARE(j.fonteDeLeitura().tamanho, 11);
  }

  void passoDosNumerosCobreTresCaracteres() {
    // Alone, the verse-number step makes exactly the first three characters of each verse line
    // bold (the verse step after it gives them the reading font's style again).
    Tfr_aberta& j = abrir();
    ir(j, 0, 0);
    const st_coluna& coluna = j.biblia().tools().paginaBiblica().coluna(0);
    const std::string texto = coluna.texto();
    QTextDocument doc;
    doc.setPlainText(toQString(textoParaDocumento(texto)));
    const Deslocamentos d(texto);
    formatador::aplicarFonteATudo(doc, fonteDeDesign());
    formatador::formatarNumerosDosVersiculos(doc, coluna, d, fonteDeDesign());
    for (int i = 0; i < coluna.numVersiculos; ++i) {
      const int inicio = d.paraDocumento(coluna.inicioVersiculo[static_cast<size_t>(i)]);
      QVERIFY(doc.findBlock(inicio).text().startsWith(QString::number(i + 1) + "  "));
      for (int p = inicio - 2; p <= inicio + 3; ++p) {
        if (p == inicio - 1) continue;  // the line break before the verse
        const bool dentro = p >= inicio && p < inicio + 3;
        QCOMPARE(formatoEm(&doc, p).fontWeight() >= QFont::Bold, dentro);
      }
    }
  }

  void paginaVaziaNaoEhFormatada() {
    Tfr_aberta& j = abrir();
    ir(j, 0, 0);
    j.coluna(0)->document()->setPlainText(QStringLiteral("pouco texto"));
    j.coluna(1)->document()->setPlainText(QString(29, QLatin1Char('x')));
    j.formatarPagina();
    QCOMPARE(formatoEm(j.coluna(0)->document(), 0).fontPointSize(), 0.0);  // untouched
  }

  void paginasDosTestamentos() {
    Tfr_aberta& j = abrir(arquivoDeFonte(12, "clMaroon"));
    j.exibirPagina(7, 0);
    j.exibirPagina(1, 0);
    QCOMPARE(j.livroAtual, 100);
    QCOMPARE(j.coluna(0)->toPlainText(), QString());
    QTextDocument* dir = j.coluna(1)->document();
    QCOMPARE(dir->blockCount(), 9);
    CONFERIR(dir->lastBlock(), true, false, 13, kCentro, QColor(128, 0, 0));
    QCOMPARE(dir->lastBlock().text(), QStringLiteral("Antigo Testamento"));
    QVERIFY(!j.coluna(1)->isHidden());
  }

  void marcarVersiculo() {
    Tfr_aberta& j = abrir();
    ir(j, 0, 0);
    QTextDocument* esq = j.coluna(0)->document();
    const std::string texto = TraducaoFicticia::textoGerado(0, 0, 2);
    j.marcarVersiculo(j.coluna(0), texto, 0xFF0000);  // blue
    const QTextBlock marcado = blocoCom(esq, verso(0, 0, 2));
    CONFERIR(marcado, true, false, 12, kEsquerda, QColor(0, 0, 255));
    // The line before keeps its format: a one-digit number does not pull the mark back into it.
    CONFERIR(marcado.previous(), false, false, 12, kEsquerda);
    CONFERIR(marcado.next(), false, false, 12, kEsquerda);
    QVERIFY(!j.coluna(0)->textCursor().hasSelection());
    QVERIFY(!j.coluna(0)->isHidden());
    // A text that is not there marks nothing.
    j.marcarVersiculo(j.coluna(1), texto, 0xFF0000);
    QTextDocument* dir = j.coluna(1)->document();
    for (int p = 0; p < dir->characterCount() - 1; ++p) {
      QVERIFY(formatoEm(dir, p).foreground().color() != QColor(Qt::blue));
    }
  }

  void zoom_data() {
    QTest::addColumn<int>("inicial");
    QTest::addColumn<int>("passo");
    QTest::addColumn<int>("final");
    QTest::newRow("f- em 5 nada faz") << 5 << -1 << 5;
    QTest::newRow("f- em 6 da 5") << 6 << -1 << 5;
    QTest::newRow("f+ em 20 nada faz") << 20 << +1 << 20;
    QTest::newRow("f+ em 19 da 20") << 19 << +1 << 20;
    QTest::newRow("f+ em 12 da 13") << 12 << +1 << 13;
  }

  void zoom() {
    QFETCH(int, inicial);
    QFETCH(int, passo);
    QFETCH(int, final);
    Tfr_aberta& j = abrir(arquivoDeFonte(inicial));
    ir(j, 0, 0);
    const std::string antes = home_->read("dados/fontes.bbl");
    auto* botao = j.findChild<QPushButton*>(passo < 0 ? QStringLiteral("bt_zoom_fonte_menos")
                                                      : QStringLiteral("bt_zoom_fonte_mais"));
    QTest::mouseClick(botao, Qt::LeftButton);
    QCOMPARE(j.findChild<QLabel*>(QStringLiteral("lb_zoom_fonte"))->text(), QString::number(final));
    QCOMPARE(j.fonteDeLeitura().tamanho, final);
    if (final == inicial) {
      QCOMPARE(home_->read("dados/fontes.bbl"), antes);
    } else {
      QCOMPARE(home_->read("dados/fontes.bbl"), arquivoDeFonte(final));
      // All the text of both columns takes the new size, the title and headings too; a spread
      // that does not fit its pages at that size is shown, all of it, at the largest that does.
      const double exibido = AjusteDaPagina::tamanhoExibido(j.coluna(0));
      QVERIFY(exibido <= final);
      if (exibido < final) {
        QCOMPARE(AjusteDaPagina::ajustarColunas(j.coluna(0), j.coluna(1), final), qRound(exibido));
      }
      for (int c = 0; c < 2; ++c) {
        QVERIFY(AjusteDaPagina::cabe(j.coluna(c)));
        QTextDocument* doc = j.coluna(c)->document();
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
          for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it) {
            QCOMPARE(qRound(it.fragment().charFormat().fontPointSize()), qRound(exibido));
          }
        }
      }
      // The next page is laid out in the new size.
      j.exibirPagina(1, 0);
      const int seguinte = qRound(AjusteDaPagina::tamanhoExibido(j.coluna(0)));
      QCOMPARE(AjusteDaPagina::ajustarColunas(j.coluna(0), j.coluna(1), final), seguinte);
      CONFERIR(blocoCom(j.coluna(0)->document(), verso(0, 1, 3)), false, false, seguinte,
               kEsquerda);
    }
  }

  void geometriaDaPrimeiraExibicao() {
    prepararHome({}, "clYellow\r\n");
    JanelaNaTela::largura = 1280;
    auto j = criarJanela<JanelaNaTela>(home_->path());
    QVERIFY(j);
    j->show();
    QCOMPARE(j->size(), QSize(1000, 700));
    QCOMPARE(j->coluna(0)->size(), QSize(450, 650));
    QCOMPARE(j->coluna(1)->geometry(), QRect(510, j->coluna(0)->y(), 450, 650));
    QCOMPARE(j->findChild<QWidget*>(QStringLiteral("bt_fechar"))->x(), 980);
    QCOMPARE(j->findChild<QWidget*>(QStringLiteral("bt_minimizar"))->x(), 955);
    const QRect seta = j->findChild<QWidget*>(QStringLiteral("bot_seta_direita"))->geometry();
    QCOMPARE(seta.right() + 1, 1000 - 12);
    QCOMPARE(seta.bottom() + 1, 700 - 5);
    QCOMPARE(j->findChild<QWidget*>(QStringLiteral("kit_zoom_fonte"))->geometry().bottom() + 1,
             695);
    auto* livroAt = j->findChild<QComboBox*>(QStringLiteral("cb_livro_at"));
    QCOMPARE(livroAt->width(), 195);
    QCOMPARE(livroAt->font().pointSize(), 9);
    QVERIFY(livroAt->x() >= j->coluna(1)->x());
    // Author label 50 pixels above the bottom edge, link 10 pixels below it.
    const QRect autor =
        j->findChild<QWidget*>(QStringLiteral("label_pag2d_programadapor"))->geometry();
    QCOMPARE(autor.bottom() + 1, 650);
    QCOMPARE(j->findChild<QWidget*>(QStringLiteral("label_pag2d_link_site"))->y(),
             autor.bottom() + 1 + 10);
    // The page colour.
    QCOMPARE(j->coluna(0)->palette().color(QPalette::Base), QColor(Qt::yellow));
    QCOMPARE(j->palette().color(QPalette::Window), QColor(Qt::yellow));

    // Without a saved reading font the design font is enlarged twice, and saved; showing the
    // window again changes nothing more.
    QCOMPARE(j->fonteDeLeitura().tamanho, 14);
    QCOMPARE(home_->read("dados/fontes.bbl"), arquivoDeFonte(14));
    j->hide();
    j->show();
    QCOMPARE(j->fonteDeLeitura().tamanho, 14);
    QCOMPARE(j->size(), QSize(1000, 700));
    ir(*j, 0, 0);
    CONFERIR(blocoCom(j->coluna(0)->document(), verso(0, 0, 1)), false, false, 14, kEsquerda);
  }

  // The large book where the screen's available area holds it, scaled to that area where it
  // does not; placed as asked, or as near as keeps it whole on the screen.
  void livroDentroDaTela_data() {
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QPoint>("pedido");
    QTest::addColumn<QRect>("esperada");
    QTest::newRow("1280 x 800 with a panel") << QRect(0, 30, 1280, 770) << QPoint(140, 101)
                                             << QRect(140, 100, 1000, 700);
    QTest::newRow("room enough") << QRect(0, 0, 1920, 1050) << QPoint(460, 101)
                                 << QRect(460, 101, 1000, 700);
    QTest::newRow("1024 x 600") << QRect(0, 0, 1024, 576) << QPoint(12, 101)
                                << QRect(12, 0, 822, 576);
    QTest::newRow("past the right edge") << QRect(0, 0, 1366, 740) << QPoint(500, -20)
                                         << QRect(366, 0, 1000, 700);
  }
  void livroDentroDaTela() {
    QFETCH(QRect, area);
    QFETCH(QPoint, pedido);
    QFETCH(QRect, esperada);
    prepararHome(arquivoDeFonte(12));
    JanelaNaTela::largura = 1280;
    const QRect antes = std::exchange(JanelaNaTela::area, area);
    auto volta = qScopeGuard([antes] { JanelaNaTela::area = antes; });
    auto j = criarJanela<JanelaNaTela>(home_->path());
    QVERIFY(j);
    j->show();
    j->moverDentroDaTela(pedido);
    QCOMPARE(QRect(j->pos(), j->size()), esperada);
    // The contents follow the window: both columns and the bottom row inside it.
    const QRect janela(QPoint(0, 0), j->size());
    ir(*j, 0, 0);
    for (const char* nome : {"col1", "col2", "bot_seta_direita", "kit_zoom_fonte"}) {
      QVERIFY2(janela.contains(j->findChild<QWidget*>(QString::fromLatin1(nome))->geometry()),
               nome);
    }
    QVERIFY(j->coluna(0)->geometry().right() < j->coluna(1)->x());
    QCOMPARE(j->coluna(0)->width(), 450 * esperada.width() / 1000);
  }

  void fonteSalvaNaoCresceNaTelaGrande() {
    prepararHome(arquivoDeFonte(12));
    JanelaNaTela::largura = 1280;
    auto j = criarJanela<JanelaNaTela>(home_->path());
    QVERIFY(j);
    j->show();
    QCOMPARE(j->fonteDeLeitura().tamanho, 12);
    QCOMPARE(home_->read("dados/fontes.bbl"), arquivoDeFonte(12));
  }

  void telaPequenaMantemODesenho() {
    prepararHome({}, "banana\r\n");
    JanelaNaTela::largura = 800;
    auto j = criarJanela<JanelaNaTela>(home_->path());
    QVERIFY(j);
    j->show();
    QCOMPARE(j->size(), QSize(700, 490));
    ir(*j, 0, 0);
    QCOMPARE(j->coluna(1)->x(), 360);
    QCOMPARE(j->coluna(0)->width(), 320);
    QCOMPARE(j->coluna(1)->width(), 320);
    QCOMPARE(j->fonteDeLeitura().tamanho, 12);
    QVERIFY(!std::filesystem::exists(home_->path() / "dados" / "fontes.bbl"));
    QCOMPARE(j->coluna(0)->palette().color(QPalette::Base), QColor(Qt::white));
  }
};

int main(int argc, char** argv) {
  if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qgetenv("SDL_AUDIODRIVER").isEmpty()) qputenv("SDL_AUDIODRIVER", "dummy");
  QApplication app(argc, argv);
  QStandardPaths::setTestModeEnabled(true);
  TesteExibicao teste;
  return QTest::qExec(&teste, argc, argv);
}

#include "tst_exibicao.moc"
