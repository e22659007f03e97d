// The whole program on temporary homes, around the language and translation chooser and the
// about window: a language change re-labels every window and keeps the loaded translation; a
// translation change gives every window the new one (the pages shown come from it); a
// translation that cannot be loaded is refused and its pointer file put back; a translation
// imported from a file through the chooser is read by the open book at once; the about window
// with its contact link and the read-me in its reader.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QUrl>
#include <functional>

#include "app/despacho_do_desktop.h"
#include "app/fr_qorvi_desktop.h"
#include "app/janelas_do_programa.h"
#include "bible/biblia.h"
#include "home_de_teste.h"
#include "language/fr_idioma.h"
#include "language/fr_importar_traducao.h"
#include "reading/fr_aberta.h"
#include "study/fr_historico_versiculos.h"
#include "study/fr_porta_versiculos.h"
#include "support/dialog_answerer.h"
#include "support/files.h"
#include "support/sample_osis.h"
#include "traducao_ficticia.h"
#include "util/cp1252.h"
#include "util/files.h"
#include "util/qt_text.h"
#include "windows/fr_sobre.h"

namespace velarim {

namespace fs = std::filesystem;
using test::DialogAnswerer;
using test::fileBytes;
using teste::HomeDeTeste;

namespace {

const std::string kTextoNovo = "No principio criou Deus os ceus e a terra, na segunda traducao.";

// Line n of a shipped language file, as the window shows it.
QString linha(const char* idioma, const char* arquivo, int n) {
  return toQString(lerLinha(n, HomeDeTeste::shippedData() / "linguagens" / idioma / arquivo));
}

// Runs `acao` on the next modal window of type T (named `nome`, when given) as soon as it shows
// up, outside the timer's own call.
template <typename T>
void quandoAbrir(std::function<void(T*)> acao, const char* nome = nullptr) {
  auto* timer = new QTimer(qApp);
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, acao, nome] {
    auto* janela = qobject_cast<T*>(QApplication::activeModalWidget());
    if (janela && (!nome || janela->objectName() == QLatin1String(nome))) {
      timer->stop();
      timer->deleteLater();
      QMetaObject::invokeMethod(
          janela, [janela, acao] { acao(janela); }, Qt::QueuedConnection);
    }
  });
  timer->start();
}

// Picks `item` in a list of the chooser as the reader does (nothing when it is already picked).
void escolher(Tfr_idioma* d, const char* lista, const char* item) {
  auto* c = d->findChild<QComboBox*>(QString::fromLatin1(lista));
  const int indice = c->findText(QString::fromLatin1(item));
  if (indice == c->currentIndex()) return;
  c->setCurrentIndex(indice);
  Q_EMIT c->activated(indice);
}

// A program whose home has a second translation, espanol/RV (planted text in Genesis 1:1), beside
// the current portugues/BF.
struct Programa {
  HomeDeTeste home;
  JanelasDoPrograma janelas;

  explicit Programa(teste::Defeito defeito = teste::Defeito::kNenhum, bool importadas = false) {
    if (importadas) {
      // The imported RV1909 beside the imported KJV, the current one.
      home.withImportedTranslation("espanol", "RV1909").withImportedTranslation("english", "KJV");
    } else {
      teste::TraducaoFicticia segunda;
      segunda.info1 = "Segunda Traducao";
      segunda.textos[{0, 0, 0}] = kTextoNovo;
      segunda.defeito = defeito;
      teste::instalarTraducao(home.path(), segunda, "espanol", "RV");
      home.write("dados/bbl/diretorio_idioma_atual.bbl", "portugues\r\nBF\r\n");
    }
    janelas = criarJanelas(home.path());
    desktop().aoEncerrar = [](int) {};
    desktop().show();
    QTRY_VERIFY(desktop().primeiraPinturaFeita());
  }
  Tfr_QORVIdesktop& desktop() { return *janelas.desktop; }
  Tfr_aberta& aberta() { return *janelas.aberta; }
  QString dica(const char* nome) {
    return desktop().findChild<QWidget*>(QString::fromLatin1(nome))->toolTip();
  }
  // The chooser through bt_idioma, with these choices confirmed.
  void escolherNoIdioma(const char* interface, const char* lingua, const char* versao) {
    quandoAbrir<Tfr_idioma>([=](Tfr_idioma* d) {
      escolher(d, "cb_idioma_da_interface", interface);
      escolher(d, "cb_traducao_biblica_atual", lingua);
      escolher(d, "cb_versao_traducao", versao);
      d->findChild<QPushButton*>(QStringLiteral("bt_ok"))->click();
    });
    desktop().findChild<QPushButton*>(QStringLiteral("bt_idioma"))->click();
  }
};

// Records the mail addresses handed to the system.
class Enderecos : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> abertos;
  Q_SLOT void abrir(const QUrl& url) { abertos << url; }
};

}  // namespace

class IdiomaESobreTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void cleanup() { test::closeMessageBoxes(); }

  void trocaDeIdiomaReetiquetaTodasAsJanelasSemTrocarATraducao() {
    Programa p;
    QCOMPARE(p.dica("bt_idioma"), linha("portugues", "linguagem_desktop.bbl", 17));
    p.desktop().abrirAberta();
    p.aberta().exibirPagina(8, 0, "0 0 0");
    const Biblia* antes = &p.aberta().biblia();
    const QString paginaAntes = p.aberta().coluna(0)->toPlainText();

    p.escolherNoIdioma("english", "portugues", "BF");
    QCOMPARE(fileBytes(p.home.dados() / "linguagens" / "diretorio_linguagem_atual.bbl"),
             std::string("english\r\n"));
    QCOMPARE(p.desktop().linguagem().getDiretorioLinguagem(), QStringLiteral("english"));
    QCOMPARE(p.dica("bt_idioma"), linha("english", "linguagem_desktop.bbl", 17));
    QCOMPARE(p.dica("capa_bt_sobre"), linha("english", "linguagem_capa_biblica.bbl", 0));
    QCOMPARE(p.aberta().findChild<QWidget*>(QStringLiteral("bt_fechar"))->toolTip(),
             linha("english", "linguagem_pag_aberta.bbl", 10));
    QCOMPARE(p.janelas.portaVersiculos->windowTitle(),
             linha("english", "linguagem_porta_versiculos.bbl", 0));
    QCOMPARE(p.janelas.historico->windowTitle(),
             linha("english", "linguagem_historico_versiculos.bbl", 0));
    // The translation and the page shown stay as they were; the book stays open.
    QCOMPARE(&p.aberta().biblia(), antes);
    QCOMPARE(p.aberta().coluna(0)->toPlainText(), paginaAntes);
    QVERIFY(p.aberta().isVisible());
    QCOMPARE(fileBytes(p.home.dados() / "bbl" / "diretorio_idioma_atual.bbl"),
             std::string("portugues\r\nBF\r\n"));
  }

  void trocaDeTraducaoDaANovaATodasAsJanelas() {
    Programa p;
    p.desktop().abrirAberta();
    p.aberta().exibirPagina(8, 0, "0 0 0");
    QVERIFY(!p.aberta().coluna(0)->toPlainText().contains(toQString(kTextoNovo)));
    const Biblia* antes = &p.aberta().biblia();
    std::weak_ptr<Biblia> velha = p.janelas.biblia;

    p.escolherNoIdioma("english", "espanol", "RV");
    QCOMPARE(fileBytes(p.home.dados() / "bbl" / "diretorio_idioma_atual.bbl"),
             std::string("espanol\r\nRV\r\n"));
    QVERIFY(&p.aberta().biblia() != antes);
    QVERIFY(velha.expired());  // no window holds the old translation any more
    QCOMPARE(toQString(p.aberta().biblia().info1()), QStringLiteral("Segunda Traducao"));
    QCOMPARE(p.aberta().findChild<QLabel*>(QStringLiteral("label_pag2d_traducao1"))->text(),
             QStringLiteral("Segunda Traducao"));
    QCOMPARE(p.dica("bt_idioma"), linha("english", "linguagem_desktop.bbl", 17));
    // The book was closed back to the cover; opened again, its pages come from the new text.
    QVERIFY(!p.aberta().isVisible());
    p.desktop().abrirAberta();
    p.aberta().exibirPagina(8, 0, "0 0 0");
    QVERIFY(p.aberta().coluna(0)->toPlainText().contains(toQString(kTextoNovo)));
  }

  void daKjvParaARv1909EmInglesSemReiniciar() {
    Programa p(teste::Defeito::kNenhum, true);
    p.desktop().abrirAberta();
    p.aberta().exibirPagina(8, 0, "0 0 0");
    QVERIFY(p.aberta().coluna(0)->toPlainText().contains(QStringLiteral("In the beginning")));
    p.escolherNoIdioma("english", "espanol", "RV1909");
    QCOMPARE(p.dica("bt_idioma"), linha("english", "linguagem_desktop.bbl", 17));
    p.desktop().abrirAberta();
    p.aberta().exibirPagina(8, 0, "0 0 0");
    QVERIFY2(p.aberta().coluna(0)->toPlainText().contains(QStringLiteral("principio")),
             qPrintable(p.aberta().coluna(0)->toPlainText().left(300)));
  }

  // The chooser opened from the desktop imports a Bible file through its import dialog, into a
  // new version or over the current one (the reader agreeing to replace it); after OK the
  // pointer file names the imported translation and the book, opened again, reads it.
  void traducaoImportadaNoEscolhedorValeSemReiniciar_data() {
    QTest::addColumn<QString>("versao");
    QTest::addColumn<int>("perguntas");
    QTest::addColumn<QString>("fechar");
    QTest::newRow("nova versao") << "BT" << 0 << "bt_ok";
    QTest::newRow("sobre a atual") << "BF" << 1 << "bt_ok";
    QTest::newRow("sobre a atual, sem escolher") << "BF" << 1 << "bt_cancelar";
  }
  void traducaoImportadaNoEscolhedorValeSemReiniciar() {
    QFETCH(QString, versao);
    QFETCH(int, perguntas);
    QFETCH(QString, fechar);
    Programa p;
    p.home.write("biblia.osis", test::sampleOsis());
    p.desktop().abrirAberta();
    p.aberta().exibirPagina(8, 0, "0 0 0");
    const QString versiculo = QString::fromUtf8(test::kSampleOsisGenesis1);
    QVERIFY(!p.aberta().coluna(0)->toPlainText().contains(versiculo));

    DialogAnswerer sim(DialogAnswerer::Answer::kYes);
    bool importada = false;
    quandoAbrir<Tfr_idioma>([&](Tfr_idioma* d) {
      d->findChild<QPushButton*>(QStringLiteral("bt_importar_traducao"))->click();
      Tfr_importar_traducao& importar = d->importador();
      QSignalSpy aberta(&importar, &Tfr_importar_traducao::origemAberta);
      importar.abrirOrigem(QString::fromStdString((p.home.path() / "biblia.osis").string()));
      if (aberta.wait(30000) && aberta.first().first().toBool()) {
        importar.findChild<QLineEdit*>(QStringLiteral("ed_diretorio_versao"))->setText(versao);
        QSignalSpy terminada(&importar, &Tfr_importar_traducao::importacaoTerminada);
        importar.findChild<QPushButton*>(QStringLiteral("bt_importar"))->click();
        importada = terminada.wait(60000) && terminada.first().first().toBool();
      }
      d->findChild<QPushButton*>(importada ? fechar : QStringLiteral("bt_cancelar"))->click();
    });
    p.desktop().findChild<QPushButton*>(QStringLiteral("bt_idioma"))->click();
    QVERIFY(importada);
    QCOMPARE(sim.answered(), perguntas);
    QCOMPARE(fileBytes(p.home.dados() / "bbl" / "diretorio_idioma_atual.bbl"),
             "portugues\r\n" + versao.toStdString() + "\r\n");
    QCOMPARE(p.aberta().findChild<QLabel*>(QStringLiteral("label_pag2d_traducao1"))->text(),
             QStringLiteral("Bíblia de Teste"));
    p.desktop().abrirAberta();
    p.aberta().exibirPagina(8, 0, "0 0 0");
    QVERIFY2(p.aberta().coluna(0)->toPlainText().contains(versiculo),
             qPrintable(p.aberta().coluna(0)->toPlainText().left(300)));
  }

  void traducaoQueNaoCarregaERecusada() {
    Programa p(teste::Defeito::kNumeroInvalido);
    const Biblia* antes = &p.aberta().biblia();
    DialogAnswerer respostas;
    p.escolherNoIdioma("portugues", "espanol", "RV");
    QTRY_COMPARE(respostas.answered(), 1);
    QVERIFY2(respostas.lastText().startsWith(QStringLiteral("Arquivo Bíblico inválido [")),
             qPrintable(respostas.lastText()));
    QCOMPARE(&p.aberta().biblia(), antes);
    QCOMPARE(fileBytes(p.home.dados() / "bbl" / "diretorio_idioma_atual.bbl"),
             std::string("portugues\r\nBF\r\n"));
    QCOMPARE(p.aberta().findChild<QLabel*>(QStringLiteral("label_pag2d_traducao1"))->text(),
             QStringLiteral("Biblia Ficticia"));
  }

  void pedidoDaAbertaAbreOEscolhedor() {
    Programa p;
    p.desktop().abrirAberta();
    bool aberto = false;
    quandoAbrir<Tfr_idioma>([&aberto](Tfr_idioma* d) {
      aberto = true;
      d->findChild<QPushButton*>(QStringLiteral("bt_cancelar"))->click();
    });
    p.aberta().pedidoDesktop.postar(PedidoDesktop::kAbrirIdioma);
    QTRY_VERIFY(aberto);
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(p.aberta().isVisible());
    QCOMPARE(fileBytes(p.home.dados() / "linguagens" / "diretorio_linguagem_atual.bbl"),
             std::string("portugues\r\n"));
  }

  void sobreComContatoELeiameNoLeitor_data() {
    QTest::addColumn<bool>("comLeiame");
    QTest::newRow("leiame do programa") << true;
    QTest::newRow("sem leiame") << false;
  }
  void sobreComContatoELeiameNoLeitor() {
    QFETCH(bool, comLeiame);
    Programa p;
    const std::string leiame = fileBytes(fs::path(VELARIM_SOURCE_DIR) / "leiame.txt");
    if (comLeiame) p.home.write("leiame.txt", leiame);
    p.home.write("dados/cfg/email.var", "autor@exemplo.org\r\n");
    // A title holding the version mark twice gets the version in both places.
    fs::path sobreBbl = p.home.dados() / "linguagens" / "portugues" / "linguagem_sobre.bbl";
    std::vector<std::string> linhas = *carregarLinhas(sobreBbl);
    linhas[3] = "Leia-me [sVersion] ([sVersion])";
    QVERIFY(gravarLinhas(linhas, sobreBbl));

    Enderecos enderecos;
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &enderecos, "abrir");
    QString titulo, memo, tituloDoLeitor, textoDoLeitor;
    bool fechado = false;
    quandoAbrir<Tfr_sobre>([&](Tfr_sobre* sobre) {
      titulo = sobre->windowTitle();
      memo = sobre->findChild<QTextEdit*>(QStringLiteral("memo_mensagem"))->toPlainText();
      auto* link = sobre->findChild<QLabel*>(QStringLiteral("Label6"));
      QTest::mouseClick(link, Qt::LeftButton);
      quandoAbrir<QDialog>(
          [&, sobre](QDialog* leitor) {
            auto* caixa = leitor->findChild<QTextEdit*>(QStringLiteral("memo_leiame"));
            QTRY_VERIFY(!caixa->toPlainText().isEmpty());
            tituloDoLeitor = leitor->windowTitle();
            textoDoLeitor = caixa->toPlainText();
            leitor->reject();
            QMetaObject::invokeMethod(
                sobre,
                [sobre, &fechado] {
                  sobre->findChild<QPushButton*>(QStringLiteral("bt_ok"))->click();
                  fechado = true;
                },
                Qt::QueuedConnection);
          },
          "leiame");
      sobre->findChild<QPushButton*>(QStringLiteral("bt_leiame"))->click();
    });
    QTest::mouseClick(p.desktop().findChild<QPushButton*>(QStringLiteral("capa_bt_sobre")),
                      Qt::LeftButton);
    QTRY_VERIFY(fechado);
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));

    QCOMPARE(titulo, linha("portugues", "linguagem_sobre.bbl", 0));
    QCOMPARE(memo, linha("portugues", "linguagem_sobre.bbl", 4));
    QCOMPARE(enderecos.abertos,
             QList<QUrl>({QUrl(QStringLiteral("mailto:autor@exemplo.org?subject=Velarim%207.0"))}));
    QCOMPARE(tituloDoLeitor, QStringLiteral("Leia-me 7.0 (7.0)"));
    if (comLeiame) {
      QCOMPARE(textoDoLeitor,
               toQString(leiame).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    } else {
      QCOMPARE(textoDoLeitor, QStringLiteral("Não foi possível ler o arquivo leia-me [") +
                                  toQString(windows1252FromPath(p.home.path() / "leiame.txt")) +
                                  QLatin1Char(']'));
    }
  }

  void leiameDoProgramaEmWindows1252() {
    const std::string bytes = fileBytes(fs::path(VELARIM_SOURCE_DIR) / "leiame.txt");
    QVERIFY(!bytes.empty());
    // CR LF line ends only, and only characters Windows-1252 defines.
    for (size_t i = 0; i < bytes.size(); ++i) {
      const auto c = static_cast<unsigned char>(bytes[i]);
      if (c == '\n') QVERIFY2(i > 0 && bytes[i - 1] == '\r', "a line break without CR");
      if (c == '\r') QVERIFY2(i + 1 < bytes.size() && bytes[i + 1] == '\n', "a lone CR");
      QVERIFY(c != 0x81 && c != 0x8D && c != 0x8F && c != 0x90 && c != 0x9D);
    }
    const QString texto = toQString(bytes);
    for (const char* parte : {"COMO COMEÇAR", "ONDE FICAM OS SEUS DADOS",
                              "COMO FAZER CÓPIA DE SEGURANÇA", "O TECLADO", "Ctrl+I", "F11"}) {
      QVERIFY2(texto.contains(QString::fromUtf8(parte)), parte);
    }
  }
};

}  // namespace velarim

QTEST_MAIN(velarim::IdiomaESobreTest)
#include "idioma_e_sobre_test.moc"
