// Page annotations from the reading view: the pencil and clip of each column, the annotation
// window with its floating command window (the date line of a new annotation, cancel, save,
// delete, the background colour in cfgnotas.bbl), a save that fails, the size limit of an
// annotation and cancelling the read of a large one. Asserts on the files' bytes, the
// controls shown, the editor's text and the messages shown.

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QLabel>
#include <QPushButton>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QtTest/QtTest>
#include <cstdio>
#include <cstring>
#include <functional>

#include "app/aviso_de_arquivos.h"
#include "home_de_leitura.h"
#include "language/linguagem_interface.h"
#include "platform/clock.h"
#include "platform/date_time.h"
#include "reading/anotacoes_da_aberta.h"
#include "reading/fr_aberta.h"
#include "reading/fr_anotacoes.h"
#include "reading/sub_menu_do_bloco_de_notas.h"
#include "richtext/rtf_reader.h"
#include "support/dialog_answerer.h"
#include "support/files.h"
#include "support/print_support.h"
#include "util/qt_text.h"

using namespace velarim;
using namespace velarim::teste;
namespace fs = std::filesystem;
using test::DialogAnswerer;

namespace {

// Runs `acao` once the annotation window is shown (it runs modally). The wait ends with the
// window.
void quandoAberta(Tfr_anotacoes& janela, std::function<void()> acao) {
  auto* tentativa = new QTimer(&janela);
  QObject::connect(tentativa, &QTimer::timeout, [tentativa, &janela, acao] {
    if (!janela.isVisible()) return;
    tentativa->stop();
    tentativa->deleteLater();
    acao();
  });
  tentativa->start(5);
}

// The text a Rich Text Format file shows.
QString textoDoArquivo(const std::string& bytes) {
  QTextDocument documento;
  readRtf(bytes, documento);
  return documento.toPlainText();
}

// An annotation of exactly `tamanho` bytes in Rich Text Format, a paragraph every 41 bytes
// (accented letters written as \'hh), and the text it shows.
struct AnotacaoGrande {
  std::string bytes;
  QString texto;
};
AnotacaoGrande anotacaoDe(size_t tamanho) {
  AnotacaoGrande a;
  a.bytes = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Times New Roman;}}\r\n";
  QStringList linhas;
  for (int n = 0;; ++n) {
    char linha[64];
    std::snprintf(linha, sizeof linha, "Linha %07d: ora\\'e7\\'e3o e f\\'e9\\par\r\n", n);
    if (a.bytes.size() + std::strlen(linha) + 1 > tamanho) break;
    a.bytes += linha;
    linhas << QStringLiteral("Linha %1: oração e fé").arg(n, 7, 10, QLatin1Char('0'));
  }
  a.bytes += "}";
  a.bytes.resize(tamanho, ' ');  // after the document's group: read by nobody
  a.texto = linhas.join(u'\n');
  return a;
}

}  // namespace

class TesteAnotacoes : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<HomeDeLeitura> home_;
  std::unique_ptr<Tfr_aberta> janela_;
  std::unique_ptr<Tfr_anotacoes> anotacoes_;
  int pagina_ = 0;

  // The reading view on book 3, with a language-applied annotation window.
  Tfr_aberta& abrir() {
    home_ = std::make_unique<HomeDeLeitura>();
    home_->instalar(TraducaoFicticia());
    janela_ = criarJanela(home_->path());
    if (!janela_) qFatal("the reading view could not be created");
    anotacoes_ = std::make_unique<Tfr_anotacoes>(home_->path());
    QString erro;
    std::optional<TLinguagemInterface> linguagem = TLinguagemInterface::criar(home_->path(), &erro);
    if (!linguagem || !anotacoes_->aplicarLinguagem(*linguagem).ok()) {
      qFatal("the language could not be applied: %s", qPrintable(erro));
    }
    janela_->anotacoes().definirJanela(anotacoes_.get());
    janela_->show();
    janela_->exibirPagina(8, 0, "3 0 0");
    pagina_ = janela_->paginaAtual;
    return *janela_;
  }

  template <typename T = QWidget>
  T* controle(const char* nome) {
    T* c = janela_->findChild<T*>(QString::fromLatin1(nome));
    if (c == nullptr) qFatal("no control %s", nome);
    return c;
  }
  QPushButton* botaoDoSubMenu(const char* nome) {
    return anotacoes_->subMenu()->findChild<QPushButton*>(QString::fromLatin1(nome));
  }
  std::filesystem::path arquivo(const char* lado) const {
    return home_->dados() / "notas" / (std::to_string(pagina_) + "_" + lado + ".bbl");
  }
  // Which of pencil and clip each side shows: "L" pencil, "C" clip, "-" neither.
  QString moldura() {
    QString s;
    for (const char* lado : {"esq", "dir"}) {
      const bool lapis = controle(("bt_lapis_" + std::string(lado)).c_str())->isVisible();
      const bool clip = controle(("bt_clip_" + std::string(lado)).c_str())->isVisible();
      s += lapis && !clip ? u'L' : clip && !lapis ? u'C' : lapis ? u'?' : u'-';
    }
    return s;
  }

 private Q_SLOTS:
  void cleanup() {
    Clock::release();
    anotacoes_.reset();
    janela_.reset();
    home_.reset();
  }

  void umaAnotacaoNovaComecaPelaDataECancelarNaoDeixaArquivo() {
    Clock::fix(QDateTime(QDate(2026, 3, 9), QTime(14, 5, 7)));
    Tfr_aberta& j = abrir();
    QCOMPARE(moldura(), QStringLiteral("LL"));
    QString titulo, texto, legendaDoLabel;
    bool subMenuVisivel = false;
    quandoAberta(*anotacoes_, [&] {
      titulo = anotacoes_->windowTitle();
      legendaDoLabel = anotacoes_->findChild<QLabel*>("label_titulo")->text();
      texto = anotacoes_->editor()->toPlainText();
      subMenuVisivel = anotacoes_->subMenu()->isVisible();
      botaoDoSubMenu("bt_cancelar")->click();
    });
    controle<QPushButton>("bt_lapis_esq")->click();
    QVERIFY(!anotacoes_->isVisible());
    QVERIFY(!anotacoes_->subMenu()->isVisible());
    const QString esperado = QStringLiteral("Anotação - ") +
                             toQString(j.biblia().tools().nomeDoLivro(3)) +
                             QStringLiteral(" Página ") + QString::number(pagina_) +
                             QStringLiteral(" (Coluna Esquerda).");
    QCOMPARE(titulo, esperado);
    QCOMPARE(legendaDoLabel, esperado);
    QVERIFY(subMenuVisivel);
    QCOMPARE(texto, QStringLiteral("Data: ") + dateText(QDate(2026, 3, 9)) +
                        QStringLiteral(" - Hora:") + timeText(QTime(14, 5, 7)));
    QVERIFY(!std::filesystem::exists(arquivo("esq")));
    QCOMPARE(moldura(), QStringLiteral("LL"));
  }

  void gravarFazOClipAparecerSoNaqueleLadoEReabreOTexto() {
    abrir();
    quandoAberta(*anotacoes_, [&] {
      QTextEdit* e = anotacoes_->editor();
      e->moveCursor(QTextCursor::End);
      QTest::keyClick(e, Qt::Key_Return);
      QTest::keyClicks(e, QStringLiteral("Pedro negou "));
      e->insertPlainText(QStringLiteral("três vezes"));
      botaoDoSubMenu("bt_gravar")->click();
    });
    controle<QPushButton>("bt_lapis_esq")->click();
    QVERIFY(!anotacoes_->isVisible());
    const std::string bytes = test::fileBytes(arquivo("esq"));
    QVERIFY(bytes.starts_with("{\\rtf1"));
    QVERIFY(textoDoArquivo(bytes).endsWith(QStringLiteral("\nPedro negou três vezes")));
    QVERIFY(!std::filesystem::exists(arquivo("dir")));
    QCOMPARE(moldura(), QStringLiteral("CL"));

    // Opening it again (the clip) shows the text without a new date line.
    QString texto;
    quandoAberta(*anotacoes_, [&] {
      texto = anotacoes_->editor()->toPlainText();
      anotacoes_->subMenu()->close();  // closing the floating window cancels
    });
    QTest::mouseClick(controle<QLabel>("bt_clip_esq"), Qt::LeftButton);
    QVERIFY(!anotacoes_->isVisible());
    QCOMPARE(texto, textoDoArquivo(bytes));
    QCOMPARE(test::fileBytes(arquivo("esq")), bytes);

    // Another spread shows its own pencils; the index spread shows none.
    janela_->bot_seta_direitaClick();
    QCOMPARE(moldura(), QStringLiteral("LL"));
    janela_->bot_seta_esquerdaClick();
    QCOMPARE(moldura(), QStringLiteral("CL"));
    janela_->bt_ir_para_o_indiceClick();
    QCOMPARE(moldura(), QStringLiteral("--"));
  }

  void oMenuDaColunaAnotaAColunaDireita() {
    abrir();
    QAction* anotar = janela_->findChild<QAction*>("Anotar2");
    QVERIFY(anotar->isEnabled());
    QString titulo;
    quandoAberta(*anotacoes_, [&] {
      titulo = anotacoes_->windowTitle();
      botaoDoSubMenu("bt_gravar")->click();
    });
    anotar->trigger();
    QVERIFY(titulo.endsWith(QStringLiteral(" (Coluna Direita).")));
    QVERIFY(std::filesystem::exists(arquivo("dir")));
    QCOMPARE(moldura(), QStringLiteral("LC"));
  }

  void excluirSoDepoisDoSim() {
    abrir();
    test::writeFile(arquivo("dir"), "{\\rtf1\\ansi {\\b negrito} e normal\\par}");
    janela_->exibirPagina(0, 0);  // the same spread, shown again
    QCOMPARE(moldura(), QStringLiteral("LC"));

    QString texto;
    {
      DialogAnswerer nao(DialogAnswerer::Answer::kNo);
      quandoAberta(*anotacoes_, [&] {
        texto = anotacoes_->editor()->toPlainText();
        botaoDoSubMenu("bt_excluir")->click();
        QTimer::singleShot(50, [&] { botaoDoSubMenu("bt_cancelar")->click(); });
      });
      QTest::mouseClick(controle<QLabel>("bt_clip_dir"), Qt::LeftButton);
      QCOMPARE(nao.texts(), QStringList{QStringLiteral("Deseja realmente excluir esta anotação?")});
    }
    QCOMPARE(texto, QStringLiteral("negrito e normal"));
    QVERIFY(std::filesystem::exists(arquivo("dir")));
    QCOMPARE(moldura(), QStringLiteral("LC"));

    DialogAnswerer sim(DialogAnswerer::Answer::kYes);
    quandoAberta(*anotacoes_, [&] { botaoDoSubMenu("bt_excluir")->click(); });
    QTest::mouseClick(controle<QLabel>("bt_clip_dir"), Qt::LeftButton);
    QCOMPARE(sim.answered(), 1);
    QVERIFY(!std::filesystem::exists(arquivo("dir")));
    QCOMPARE(moldura(), QStringLiteral("LL"));
  }

  void aCorDeFundoFicaEmCfgnotas() {
    abrir();
    QColor cor;
    quandoAberta(*anotacoes_, [&] {
      cor = anotacoes_->editor()->palette().color(QPalette::Base);
      test::acceptNamedDialog("escolherCor", [](QDialog* d) {
        static_cast<QColorDialog*>(d)->setCurrentColor(QColor(0x11, 0x22, 0x33));
      });
      botaoDoSubMenu("bt_cor_de_fundo")->click();
      QTimer::singleShot(50, [&] { botaoDoSubMenu("bt_cancelar")->click(); });
    });
    controle<QPushButton>("bt_lapis_esq")->click();
    QCOMPARE(cor, QColor(0xF9, 0xF7, 0xB5));
    QCOMPARE(home_->read("dados/cfgnotas.bbl"), std::string("\0\0\0\0\x11\x22\x33\0", 8));

    quandoAberta(*anotacoes_, [&] {
      cor = anotacoes_->editor()->palette().color(QPalette::Base);
      botaoDoSubMenu("bt_cancelar")->click();
    });
    controle<QPushButton>("bt_lapis_dir")->click();
    QCOMPARE(cor, QColor(0x11, 0x22, 0x33));
  }

  void umaCorQueNaoPodeSerGravadaAvisaEFicaAteOFim() {
    abrir();
    std::filesystem::create_directories(home_->dados() / "cfgnotas.bbl");
    DialogAnswerer aviso;
    quandoAberta(*anotacoes_, [&] {
      test::acceptNamedDialog("escolherCor", [](QDialog* d) {
        static_cast<QColorDialog*>(d)->setCurrentColor(QColor(0x40, 0x50, 0x60));
      });
      botaoDoSubMenu("bt_cor_de_fundo")->click();
      QTimer::singleShot(50, [&] { botaoDoSubMenu("bt_cancelar")->click(); });
    });
    controle<QPushButton>("bt_lapis_esq")->click();
    QCOMPARE(aviso.lastText(),
             QStringLiteral("Devido a um erro de acesso a arquivo não foi possível gravar "
                            "Configurações do Bloco de Anotações! É possível continuar "
                            "normalmente! Se o Problema Persistir, tente reiniciar o computador."));
    QColor cor;
    quandoAberta(*anotacoes_, [&] {
      cor = anotacoes_->editor()->palette().color(QPalette::Base);
      botaoDoSubMenu("bt_cancelar")->click();
    });
    controle<QPushButton>("bt_lapis_esq")->click();
    QCOMPARE(cor, QColor(0x40, 0x50, 0x60));
  }

  // The program's reporter (AvisoDeArquivos) is there, as in the program: a failed save shows
  // one message, the window's, naming the file and the reason.
  void umaGravacaoQueFalhaMostraUmaMensagemComOArquivoEOMotivo() {
    abrir();
    test::writeFile(arquivo("esq"), "antigo");
    janela_->exibirPagina(0, 0);
    AvisoDeArquivos avisoDoPrograma(&anotacoes_->dialogo(), [] { return nullptr; });
    DialogAnswerer mensagens(DialogAnswerer::Answer::kNo, DialogAnswerer::kEvery);
    bool abertaDepois = false;
    QString textoDepois;
    quandoAberta(*anotacoes_, [&] {
      QTextEdit* e = anotacoes_->editor();
      e->moveCursor(QTextCursor::End);
      QTest::keyClicks(e, QString(200, u'n'));
      {
        // Root writes into a read-only directory: the disk is made full instead (files may
        // not grow past 64 bytes while it saves).
        test::FileSizeLimit limite(64);
        anotacoes_->executarComando(Tfr_sub_menu_do_bloco_de_notas::kGravar);
      }
      abertaDepois = anotacoes_->isVisible();
      textoDepois = anotacoes_->editor()->toPlainText();
      botaoDoSubMenu("bt_cancelar")->click();
    });
    QTest::mouseClick(controle<QLabel>("bt_clip_esq"), Qt::LeftButton);
    QTest::qWait(400);  // a message the reporter posted shows within its 100 ms retries
    QCOMPARE(mensagens.texts(),
             QStringList{QStringLiteral("Não foi possível gravar a anotação ") +
                         QString::fromStdString(arquivo("esq").string()) +
                         QStringLiteral(": o disco está cheio. O arquivo anterior continua "
                                        "como estava e o texto continua aberto: tente gravar "
                                        "novamente.")});
    QVERIFY(abertaDepois);
    QCOMPARE(textoDepois, QStringLiteral("antigo") + QString(200, u'n'));
    QCOMPARE(test::fileBytes(arquivo("esq")), std::string("antigo"));
  }

  // An annotation of 5 MB opens, read on the worker thread, with its text whole; one byte more
  // is refused with a message naming the file and its size, and the window stays closed.
  void oLimiteDeUmaAnotacao_data() {
    QTest::addColumn<qulonglong>("tamanho");
    QTest::addColumn<bool>("abre");
    QTest::newRow("5 MB") << qulonglong{5u << 20} << true;
    QTest::newRow("5 MB e um byte") << qulonglong{(5u << 20) + 1} << false;
  }
  void oLimiteDeUmaAnotacao() {
    QFETCH(qulonglong, tamanho);
    QFETCH(bool, abre);
    abrir();
    const AnotacaoGrande anotacao = anotacaoDe(tamanho);
    QCOMPARE(anotacao.bytes.size(), size_t{tamanho});
    test::writeFile(arquivo("esq"), anotacao.bytes);
    janela_->exibirPagina(0, 0);
    DialogAnswerer mensagens(DialogAnswerer::Answer::kNo, DialogAnswerer::kEvery);
    bool abriu = false;
    QString texto;
    quandoAberta(*anotacoes_, [&] {
      abriu = true;
      texto = anotacoes_->editor()->toPlainText();
      botaoDoSubMenu("bt_cancelar")->click();
    });
    QTest::mouseClick(controle<QLabel>("bt_clip_esq"), Qt::LeftButton);
    QCOMPARE(abriu, abre);
    if (abre) {
      QCOMPARE(mensagens.texts(), QStringList());
      QCOMPARE(texto.size(), anotacao.texto.size());
      QVERIFY(texto == anotacao.texto);
    } else {
      QCOMPARE(mensagens.texts(),
               QStringList{QStringLiteral("A anotação ") +
                           QString::fromStdString(arquivo("esq").string()) +
                           QStringLiteral(" tem 5242881 bytes, mais que o limite de 5 MB de uma "
                                          "anotação: ela não é aberta, e o arquivo fica como "
                                          "está.")});
    }
    QVERIFY(test::fileBytes(arquivo("esq")) == anotacao.bytes);
    QCOMPARE(moldura(), QStringLiteral("CL"));
  }

  // Shown straight after preparar, the window reads its annotation before it can be edited.
  void mostradaSemCarregarLeAAnotacaoAntesDaEdicao() {
    abrir();
    test::writeFile(arquivo("dir"), "{\\rtf1\\ansi Pedro\\par Tiago\\par}");
    anotacoes_->preparar(3, pagina_, "dir", QStringLiteral("Levítico"));
    anotacoes_->show();
    QVERIFY(!anotacoes_->editor()->isEnabled());
    QTRY_VERIFY(anotacoes_->subMenu()->isVisible());
    QVERIFY(anotacoes_->editor()->isEnabled());
    QCOMPARE(anotacoes_->editor()->toPlainText(), QStringLiteral("Pedro\nTiago"));
    anotacoes_->subMenu()->close();  // cancels at the next tick
    QTRY_VERIFY(!anotacoes_->isVisible());
  }

  // Cancel in the progress dialog while the annotation is read: the window does not open and
  // the file stays as it was.
  void cancelarALeituraDeixaAAnotacaoFechadaEIntacta() {
    abrir();
    const AnotacaoGrande anotacao = anotacaoDe(size_t{1} << 20);
    test::writeFile(arquivo("esq"), anotacao.bytes);
    janela_->exibirPagina(0, 0);
    QSemaphore leituraLiberada;
    OpcoesDeLeitura opcoes;
    opcoes.esperaDoProgresso = std::chrono::milliseconds(0);
    opcoes.antesDeLer = [&] { leituraLiberada.acquire(); };  // the read waits for Cancel
    anotacoes_->definirOpcoesDeLeitura(opcoes);
    DialogAnswerer mensagens(DialogAnswerer::Answer::kNo, DialogAnswerer::kEvery);
    QString legenda;
    test::whenModalOpens(QStringLiteral("progressoDaAnotacao"), [&](QWidget* janela) {
      legenda = janela->findChild<QLabel*>()->text();
      janela->findChild<QPushButton*>()->click();
      leituraLiberada.release();
    });
    bool abriu = false;
    quandoAberta(*anotacoes_, [&] {
      abriu = true;
      botaoDoSubMenu("bt_cancelar")->click();
    });
    QTest::mouseClick(controle<QLabel>("bt_clip_esq"), Qt::LeftButton);
    QCOMPARE(legenda, QStringLiteral("Abrindo a anotação ") +
                          QString::fromStdString(arquivo("esq").string()) + QStringLiteral("..."));
    QVERIFY(!abriu);
    QCOMPARE(mensagens.texts(), QStringList());
    QVERIFY(test::fileBytes(arquivo("esq")) == anotacao.bytes);
    QCOMPARE(moldura(), QStringLiteral("CL"));
  }

  // Printing from the context menu keeps the window open; from the command window it closes
  // the window without saving. Both go through the print dialog.
  void imprimirPeloMenuMantemAJanelaEPelosComandosFechaSemGravar() {
    abrir();
    QTemporaryDir saida;
    test::printInto(home_->path(), saida.path().toStdString());
    test::PrintDialogAnswerer confirmar(true, 2);
    bool abertaDepoisDoMenu = false;
    quandoAberta(*anotacoes_, [&] {
      anotacoes_->editor()->setPlainText(QStringLiteral("Lembrar de Rute"));
      anotacoes_->findChild<QAction*>(QStringLiteral("Imprimir1"))->trigger();
      abertaDepoisDoMenu = anotacoes_->isVisible();
      botaoDoSubMenu("bt_imprimir")->click();
    });
    controle<QPushButton>("bt_lapis_esq")->click();
    QVERIFY(abertaDepoisDoMenu);
    QVERIFY(!anotacoes_->isVisible());
    QCOMPARE(confirmar.seen(), 2);
    const fs::path pasta = saida.path().toStdString();
    QCOMPARE(test::pdfFiles(pasta), (std::vector<fs::path>{pasta / "Anotação Bíblica (2).pdf",
                                                           pasta / "Anotação Bíblica.pdf"}));
    for (const fs::path& pdf : test::pdfFiles(pasta)) {
      QVERIFY(test::pdfText(pdf).contains(QStringLiteral("Lembrar de Rute")));
    }
    QVERIFY(!fs::exists(arquivo("esq")));
  }
};

QTEST_MAIN(TesteAnotacoes)
#include "tst_anotacoes.moc"
