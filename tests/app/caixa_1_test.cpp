// The verse box served by the desktop on the generated translation: a result chosen in the
// search list opens the box on its verse with the searched words marked; the box's buttons
// step through the results, move its bar, open the verse's page and close it; the reading
// view's request closes it.
#include "study/caixa_1.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <optional>

#include "app/despacho_do_desktop.h"
#include "app/fr_qorvi_desktop.h"
#include "app/janelas_do_programa.h"
#include "home_de_teste.h"
#include "reading/busca_da_aberta.h"
#include "reading/fr_aberta.h"
#include "support/print_support.h"
#include "support/temp_dir.h"

namespace velarim {

namespace {

// The marked stretches of the box's text (green), each with its point size less the size of
// the text that is not marked.
struct Marca {
  QString texto;
  qreal pontos;
  bool operator==(const Marca&) const = default;
};

std::vector<Marca> marcas(const Tcaixa_1& caixa) {
  std::vector<Marca> achadas;
  qreal normal = 0;
  const QTextDocument* doc = caixa.areaDeTexto()->document();
  for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      if (f.charFormat().foreground().color() == QColor(0, 128, 0)) {
        achadas.push_back({f.text(), f.charFormat().fontPointSize()});
      } else {
        normal = f.charFormat().fontPointSize();
      }
    }
  }
  for (Marca& m : achadas) m.pontos -= normal;
  return achadas;
}

}  // namespace

class Caixa1Test : public QObject {
  Q_OBJECT

 public Q_SLOTS:
  void receberEndereco(const QUrl& endereco) { enderecos_.push_back(endereco.toEncoded()); }

 private:
  QList<QByteArray> enderecos_;
  std::unique_ptr<teste::HomeDeTeste> home_;
  std::optional<JanelasDoPrograma> janelas_;

  Tfr_aberta& aberta() { return *janelas_->aberta; }
  Tcaixa_1& caixa() { return *janelas_->caixa; }
  void tique() { janelas_->desktop->despacho().tique(); }
  template <typename T = QWidget>
  T* na(QWidget* janela, const char* nome) {
    return janela->findChild<T*>(QString::fromLatin1(nome));
  }

  // Searches from the panel and chooses the result of `linha`, then lets the desktop serve.
  void procurarEAbrir(const QString& texto, bool exata, int linha = 0) {
    auto* cb_exata = na<QCheckBox>(&aberta(), "cb_exata");
    if (cb_exata->isChecked() != exata) cb_exata->click();
    na<QCheckBox>(&aberta(), "cb_diferenciar_maiusculas_de_minusculas")->setChecked(false);
    na<QLineEdit>(&aberta(), "ed_busca")->setText(texto);
    na<QPushButton>(&aberta(), "bt_procurar")->click();
    for (int i = 0; i < linha; ++i) aberta().busca().moverSelecao(1);
    aberta().busca().escolherResultado();
    tique();
  }

 private Q_SLOTS:
  void init() {
    home_ = std::make_unique<teste::HomeDeTeste>();
    janelas_.emplace(criarJanelas(home_->path()));
    QCOMPARE(janelas_->erro, JanelasDoPrograma::Erro::kNenhum);
    janelas_->desktop->show();
    QTRY_VERIFY(janelas_->desktop->primeiraPinturaFeita());  // the languages are applied
    janelas_->desktop->despacho().pausar();
    janelas_->desktop->pedidoPagina.postar(PedidoPagina::kIndice);
    tique();
    QVERIFY(aberta().isVisible());
    QVERIFY(na(&aberta(), "gb_busca")->isVisible());
  }
  void cleanup() {
    janelas_.reset();
    home_.reset();
  }

  void abreNoVersiculoEscolhidoComAsPalavrasMarcadas() {
    procurarEAbrir(QStringLiteral("LIVRO 0, capitulo 0,"), true, 1);
    QVERIFY(caixa().isVisible());
    QVERIFY(caixa().isModal());
    QCOMPARE(caixa().windowTitle(), QStringLiteral("Gênesis 1 : 2"));
    QCOMPARE(caixa().texto(),
             QStringLiteral("\"Texto do livro 0, capitulo 0, versiculo 1.\"  (Gênesis 1 : 2)"));
    QCOMPARE(marcas(caixa()), (std::vector<Marca>{{"livro 0, capitulo 0,", 2}}));
    QCOMPARE(na<QPushButton>(&caixa(), "bt_fechar")->text(), QStringLiteral("Fechar"));
    na<QPushButton>(&caixa(), "bt_copiar")->click();
    QCOMPARE(QApplication::clipboard()->text(), caixa().texto());

    // Previous, and previous again on the first result: the box stays there.
    for (int i = 0; i < 2; ++i) {
      na<QPushButton>(&caixa(), "bt_vers_anterior")->click();
      QCOMPARE(caixa().pedidoCaixa.valor(), PedidoCaixa::kResultadoAnterior);
      tique();
      QVERIFY(!caixa().pedidoCaixa.pendente());
      QCOMPARE(caixa().windowTitle(), QStringLiteral("Gênesis 1 : 1"));
    }
    QCOMPARE(caixa().texto(),
             QStringLiteral("\"Texto do livro 0, capitulo 0, versiculo 0.\"  (Gênesis 1:1)"));
    QCOMPARE(marcas(caixa()).size(), size_t{1});
    na<QPushButton>(&caixa(), "bt_prox_versiculo")->click();
    tique();
    QCOMPARE(caixa().windowTitle(), QStringLiteral("Gênesis 1 : 2"));
    QCOMPARE(aberta().busca().linhaSelecionada(), 1);

    // The whole chapter.
    na<QPushButton>(&caixa(), "bt_ver_capitulo")->click();
    tique();
    QVERIFY(caixa().texto().contains(QStringLiteral("Texto do livro 0, capitulo 0, versiculo 2.")));

    // The verse's page: the box closes and the book shows Genesis.
    na<QPushButton>(&caixa(), "bt_Abrir_na_pagina")->click();
    QVERIFY(!caixa().isVisible());
    tique();
    QCOMPARE(aberta().livroAtual, 0);
  }

  void imprimeOVersiculoComALegendaPorTitulo() {
    test::TempDir saida;
    test::printInto(home_->path(), saida.path());
    procurarEAbrir(QStringLiteral("LIVRO 0, capitulo 0,"), true, 1);
    na<QPushButton>(&caixa(), "bt_print")->click();
    const std::filesystem::path pdf = saida.path() / "Gênesis 1 _ 2.pdf";
    QCOMPARE(test::pdfFiles(saida.path()), std::vector<std::filesystem::path>{pdf});
    QCOMPARE(test::pdfTitle(pdf), QStringLiteral("Gênesis 1 : 2"));
    QVERIFY2(test::pdfText(pdf).simplified().startsWith(caixa().texto().simplified()),
             qPrintable(test::pdfText(pdf)));
    // The context menu's entry prints too.
    QAction* entrada = nullptr;
    for (QAction* a : caixa().actions()) {
      if (a->text() == QStringLiteral("&Imprimir")) entrada = a;
    }
    QVERIFY(entrada != nullptr && entrada->isEnabled());
    entrada->trigger();
    QCOMPARE(test::pdfFiles(saida.path()).size(), size_t{2});
    QVERIFY(caixa().isVisible());
  }

  void buscaFlexivelMarcaCadaPalavraSemCaixa() {
    procurarEAbrir(QStringLiteral("TEXTO versiculo"), false);
    QCOMPARE(marcas(caixa()), (std::vector<Marca>{{"Texto", 2}, {"versiculo", 2}}));
  }

  void consultaDeUmaLetraNaoMarca() {
    procurarEAbrir(QStringLiteral("x"), true);
    QVERIFY(caixa().isVisible());
    QVERIFY(marcas(caixa()).empty());
  }

  void barraSobeEDesce() {
    procurarEAbrir(QStringLiteral("livro 0,"), true);
    auto* alinhar = na<QPushButton>(&caixa(), "bt_alinhar_menu");
    auto* barra = na<QFrame>(&caixa(), "gb_menu");
    const QString dica = alinhar->toolTip();
    QCOMPARE(alinhar->text(), QStringLiteral("^"));
    QVERIFY(barra->y() > 0);
    alinhar->click();
    QCOMPARE(alinhar->text(), QStringLiteral("v"));
    QCOMPARE(barra->y(), 0);
    QCOMPARE(alinhar->toolTip(), QStringLiteral("Levar os botões para baixo"));
    alinhar->click();
    QCOMPARE(alinhar->text(), QStringLiteral("^"));
    QCOMPARE(barra->geometry().bottom(), caixa().height() - 1);
    QCOMPARE(alinhar->toolTip(), dica);
  }

  void pesquisaOnlineDoVersiculoCodificada() {
    // Without the web service's address there is no online search.
    procurarEAbrir(QStringLiteral("livro 0,"), true);
    auto* online = na<QPushButton>(&caixa(), "bt_pesquisar_online");
    QVERIFY(!online->isEnabled());
    caixa().close();

    home_->write("dados/cfg/servico_web.var", "https://servico.example/\r\n");
    procurarEAbrir(QStringLiteral("livro 0,"), true, 1);
    QVERIFY(online->isEnabled());
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "receberEndereco");
    online->click();
    // The address stays the verse's that opened the box after a move to another result.
    na<QPushButton>(&caixa(), "bt_vers_anterior")->click();
    tique();
    QCOMPARE(caixa().windowTitle(), QStringLiteral("Gênesis 1 : 1"));
    online->click();
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    const QByteArray esperado =
        "https://servico.example/qorvi/buscaonline/index.php?query="
        "%5C%22G%C3%AAnesis%201%20%3A%202%5C%22";
    QCOMPARE(enderecos_, (QList<QByteArray>{esperado, esperado}));
  }

  void pedidoDaVistaFechaACaixa() {
    procurarEAbrir(QStringLiteral("livro 0,"), true);
    QVERIFY(caixa().isVisible());
    aberta().pedidoDesktop.postar(PedidoDesktop::kFecharCaixa);
    tique();
    QVERIFY(!caixa().isVisible());
    QCOMPARE(na<QComboBox>(&aberta(), "cb_opcoes")->currentIndex(), -1);
    // A request of the closed box is dropped: the list keeps its selection.
    caixa().pedidoCaixa.postar(PedidoCaixa::kProximoResultado);
    tique();
    QVERIFY(!caixa().pedidoCaixa.pendente());
    QCOMPARE(aberta().busca().linhaSelecionada(), 0);
    QVERIFY(!caixa().isVisible());

    // A box asked for when nothing was found, or moved on an empty list, does nothing.
    na<QComboBox>(&aberta(), "cb_opcoes")->setCurrentIndex(0);
    procurarEAbrir(QStringLiteral("nada disso"), true);
    QVERIFY(!caixa().isVisible());
    caixa().pedidoCaixa.postar(PedidoCaixa::kProximoResultado);
    tique();
    QVERIFY(!caixa().pedidoCaixa.pendente());
  }
};

}  // namespace velarim

QTEST_MAIN(velarim::Caixa1Test)
#include "caixa_1_test.moc"
