// The shipped interface languages applied by the program's own windows, each to itself: every
// control a language file names is in the window that takes the file, except the controls of
// the features listed below, which the program does not have.
#include <QSet>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "app/janelas_do_programa.h"
#include "home_de_teste.h"
#include "language/aplicador_linguagem.h"
#include "language/fr_idioma.h"
#include "language/layout_linguagem.h"
#include "language/linguagem_interface.h"
#include "reading/fr_aberta.h"
#include "reading/fr_anotacoes.h"
#include "study/caixa_1.h"
#include "study/fr_backup.h"
#include "study/fr_historico_versiculos.h"
#include "study/fr_notas.h"
#include "study/fr_porta_versiculos.h"
#include "util/files.h"
#include "windows/fr_sobre.h"
#include "windows/dica_do_dia.h"
#include "windows/fr_dicas_rapidas.h"
#include "windows/fr_musica_fundo.h"

namespace velarim {

namespace {

// The controls of features the program does not have: a whole language file of the window
// (controle null) or one control of a file.
struct SemControle {
  const char* janela;
  const char* arquivo;
  const char* controle;
};
// The list is empty, so esperados() returns an empty set for each window and a single absent
// control is enough to fail the test. An entry added here has to name a control that really is
// absent, because diferenca() also reports listed controls that turn out to be present.
const std::vector<SemControle> kSemControle = {};

// The names of the controls a layout assigns to (text slots and titles are the window's own).
QSet<QString> controlesDoLayout(const LayoutDeLinguagem& layout) {
  // A set, because a layout may assign to the same control more than once, for example a caption
  // and a tooltip; the name then counts once.
  QSet<QString> nomes;
  for (const Atribuicao& a : layout.atribuicoes) {
    switch (a.destino) {
      case Destino::kTitulo:
      case Destino::kTexto:
      case Destino::kItemDeTexto:
      case Destino::kTextosAteOFim:
      case Destino::kNenhum:
        break;
      // Destinations not named above count as controls, so a new Destino value that fills a text
      // or a title must be added to the cases above, or its name will be expected as a control.
      default:
        nomes << QString::fromLatin1(a.controle);
    }
  }
  return nomes;
}

// What the list above expects missing from a window that takes these files.
QSet<QString> esperados(const char* janela, std::span<const LayoutDeLinguagem* const> arquivos) {
  QSet<QString> nomes;
  for (const auto& s : kSemControle) {
    // Both sides are C strings, so they are compared through std::string; == on the pointers would
    // compare addresses, not names.
    if (std::string(s.janela) != janela) continue;
    const LayoutDeLinguagem* layout = nullptr;
    for (const LayoutDeLinguagem* l : arquivos) {
      // A layout can have no file name, and building a std::string from null is undefined, so the
      // null check must come first.
      if (l->arquivo != nullptr && std::string(l->arquivo) == s.arquivo) layout = l;
    }
    if (layout == nullptr) {
      qWarning("%s does not take %s", janela, s.arquivo);
      // An entry whose file the window does not take must not pass unnoticed. The marker cannot
      // match a real control name, so diferenca() finds it in the expected set alone and reports
      // it as listed but present.
      nomes << QStringLiteral("<%1 not taken>").arg(QString::fromLatin1(s.arquivo));
    } else if (s.controle == nullptr) {
      nomes += controlesDoLayout(*layout);
    } else {
      nomes << QString::fromLatin1(s.controle);
    }
  }
  return nomes;
}

// Empty when the window lacks exactly the expected controls; otherwise what differs.
QString diferenca(const QStringList& ausentes, const QSet<QString>& esperados) {
  // Turning the list into a set drops repeats and lets both differences below be plain set
  // subtractions.
  const QSet<QString> faltam(ausentes.begin(), ausentes.end());
  // Each direction has its own meaning. With ausentes {a, b} and esperados {b, c}, b cancels out
  // and the result reads "missing: a listed but present: c".
  QStringList inesperados = (faltam - esperados).values();
  QStringList presentes = (esperados - faltam).values();
  // QSet gives its values in no fixed order; sorting keeps the failure text the same from run to
  // run.
  inesperados.sort();
  presentes.sort();
  QString texto;
  if (!inesperados.isEmpty()) texto += QStringLiteral("missing: ") + inesperados.join(u' ');
  if (!presentes.isEmpty()) texto += QStringLiteral(" listed but present: ") + presentes.join(u' ');
  return texto;
}

}  // namespace

// Each window is checked in two steps: applying the language must succeed, and the controls it
// reports absent must equal what esperados() gives. The steps are apart because a listed control
// may be absent while the application itself still has to be ok().
class LinguagensDasJanelasTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void cadaJanelaTemOsControlesDosSeusArquivos_data() {
    QTest::addColumn<QString>("diretorio");
    // The expected tooltip is written out here instead of being read from the language file, so
    // the test also notices when the wrong file or the wrong line is applied.
    QTest::addColumn<QString>("dicaDaReferencia");
    QTest::newRow("portugues") << QStringLiteral("portugues")
                               << QStringLiteral("Ir para uma referência (Ctrl+L)");
    QTest::newRow("english") << QStringLiteral("english")
                             << QStringLiteral("Go to a reference (Ctrl+L)");
  }
  void cadaJanelaTemOsControlesDosSeusArquivos() {
    QFETCH(QString, diretorio);
    // Each data row gets its own temporary home, so the language file removed further down is
    // there again for the next row.
    teste::HomeDeTeste home;
    // The pointer file has to be written before criarJanelas(), since the test selects the
    // language in no other way; the directory name checked below shows that the desktop picked it
    // up.
    QVERIFY(gravarLinha(diretorio.toStdString(),
                        home.dados() / "linguagens" / "diretorio_linguagem_atual.bbl"));
    JanelasDoPrograma j = criarJanelas(home.path());
    // The window pointers are dereferenced from here on, so a failed creation must end the test at
    // this line.
    QCOMPARE(j.erro, JanelasDoPrograma::Erro::kNenhum);
    // This is a reference to the desktop's own language object, used for the other windows too, so
    // j has to outlive its uses.
    const TLinguagemInterface& linguagem = j.desktop->linguagem();
    QCOMPARE(linguagem.getDiretorioLinguagem(), diretorio);

    const ResultadoAplicacao desktop = j.desktop->aplicarLinguagem(linguagem);
    QVERIFY2(desktop.ok(), qPrintable(desktop.erro));
    QString erro = diferenca(
        desktop.ausentes, esperados("Tfr_QORVIdesktop", Tfr_QORVIdesktop::arquivosDeLinguagem()));
    QVERIFY2(erro.isEmpty(), qPrintable(erro));

    const ResultadoAplicacao aberta =
        j.aberta->aplicarLinguagem(linguagem, QStringLiteral("Velarim"), QString());
    QVERIFY2(aberta.ok(), qPrintable(aberta.erro));
    erro = diferenca(aberta.ausentes, esperados("Tfr_aberta", Tfr_aberta::arquivosDeLinguagem()));
    QVERIFY2(erro.isEmpty(), qPrintable(erro));
    // The reference box takes its texts from its own file.
    QFETCH(QString, dicaDaReferencia);
    QCOMPARE(j.aberta->findChild<QWidget*>(QStringLiteral("bt_referencia"))->toolTip(),
             dicaDaReferencia);
    // The edit box is only checked for having some tooltip; the exact wording is compared on the
    // button, whose text differs between the two rows.
    QVERIFY(!j.aberta->findChild<QWidget*>(QStringLiteral("ed_referencia"))->toolTip().isEmpty());
    // This text is looked up by a key and belongs to no control, so its absence would not show in
    // ausentes.
    QVERIFY(!textoDaJanela(j.aberta.get(), "referenciaDesconhecida").isEmpty());
    // A language directory made without the box's file still applies; the box keeps its texts.
    std::filesystem::remove(home.dados() / "linguagens" / diretorio.toStdString() /
                            "linguagem_caixa_de_referencia.bbl");
    QVERIFY(j.aberta->aplicarLinguagem(linguagem, QStringLiteral("Velarim"), QString()).ok());
    // Finding the same tooltip again shows that a missing file leaves the earlier text in place
    // instead of clearing it.
    QCOMPARE(j.aberta->findChild<QWidget*>(QStringLiteral("bt_referencia"))->toolTip(),
             dicaDaReferencia);

    const ResultadoAplicacao porta = j.portaVersiculos->aplicarLinguagem(linguagem);
    QVERIFY2(porta.ok(), qPrintable(porta.erro));
    erro = diferenca(porta.ausentes, esperados("Tfr_porta_versiculos",
                                               Tfr_porta_versiculos::arquivosDeLinguagem()));
    QVERIFY2(erro.isEmpty(), qPrintable(erro));

    const ResultadoAplicacao caixa = j.caixa->aplicarLinguagem(linguagem);
    QVERIFY2(caixa.ok(), qPrintable(caixa.erro));
    erro = diferenca(caixa.ausentes, esperados("Tcaixa_1", Tcaixa_1::arquivosDeLinguagem()));
    QVERIFY2(erro.isEmpty(), qPrintable(erro));

    const ResultadoAplicacao anotacoes = j.anotacoes->aplicarLinguagem(linguagem);
    QVERIFY2(anotacoes.ok(), qPrintable(anotacoes.erro));
    erro = diferenca(anotacoes.ausentes,
                     esperados("Tfr_anotacoes", Tfr_anotacoes::arquivosDeLinguagem()));
    QVERIFY2(erro.isEmpty(), qPrintable(erro));

    // The notes browser is made by the desktop for each use.
    Tfr_notas notas(home.path());
    const ResultadoAplicacao browser = notas.aplicarLinguagem(linguagem);
    QVERIFY2(browser.ok(), qPrintable(browser.erro));
    erro = diferenca(browser.ausentes, esperados("Tfr_notas", Tfr_notas::arquivosDeLinguagem()));
    QVERIFY2(erro.isEmpty(), qPrintable(erro));

    // So is the backup window.
    Tfr_backup backup(home.path());
    const ResultadoAplicacao janelaDeBackup = backup.aplicarLinguagem(linguagem);
    QVERIFY2(janelaDeBackup.ok(), qPrintable(janelaDeBackup.erro));
    erro = diferenca(janelaDeBackup.ausentes,
                     esperados("Tfr_backup", Tfr_backup::arquivosDeLinguagem()));
    QVERIFY2(erro.isEmpty(), qPrintable(erro));

    // And the language and translation chooser, and the about window.
    Tfr_idioma idioma(home.path());
    const ResultadoAplicacao escolhedor = idioma.aplicarLinguagem(linguagem);
    QVERIFY2(escolhedor.ok(), qPrintable(escolhedor.erro));
    erro = diferenca(escolhedor.ausentes,
                     esperados("Tfr_idioma", Tfr_idioma::arquivosDeLinguagem()));
    QVERIFY2(erro.isEmpty(), qPrintable(erro));
    Tfr_sobre sobre(home.path());
    const ResultadoAplicacao janelaSobre = linguagem.aplicarSobre(&sobre);
    QVERIFY2(janelaSobre.ok(), qPrintable(janelaSobre.erro));
    static const LayoutDeLinguagem* const kSobre[] = {&kLayoutSobre};
    erro = diferenca(janelaSobre.ausentes, esperados("Tfr_sobre", kSobre));
    const ResultadoAplicacao musica = j.musica->aplicarLinguagem(linguagem);
    QVERIFY2(musica.ok(), qPrintable(musica.erro));
    erro = diferenca(musica.ausentes,
                     esperados("Tfr_musica_fundo", Tfr_musica_fundo::arquivosDeLinguagem()));
    QVERIFY2(erro.isEmpty(), qPrintable(erro));
    // Like the reference box message, the file filter is a keyed text outside any control, so it
    // needs a check of its own.
    QVERIFY(!textoDaJanela(j.musica.get(), "filtroAbrirMusica").isEmpty());

    const ResultadoAplicacao dica = j.dicaDoDia->aplicarLinguagem(linguagem);
    QVERIFY2(dica.ok(), qPrintable(dica.erro));
    erro = diferenca(dica.ausentes, esperados("TDicaDoDia", TDicaDoDia::arquivosDeLinguagem()));
    QVERIFY2(erro.isEmpty(), qPrintable(erro));
    // The tips are data, not controls, so a missing or nearly empty set would pass the comparison
    // above; this asks for at least eleven.
    QVERIFY(j.dicaDoDia->dicas().size() > 10);

    // The quick tips are made for each showing.
    Tfr_dicas_rapidas dicasRapidas(home.path());
    const ResultadoAplicacao rapidas = dicasRapidas.aplicarLinguagem(linguagem);
    QVERIFY2(rapidas.ok(), qPrintable(rapidas.erro));
    erro = diferenca(rapidas.ausentes,
                     esperados("Tfr_dicas_rapidas", Tfr_dicas_rapidas::arquivosDeLinguagem()));
    QVERIFY2(erro.isEmpty(), qPrintable(erro));

    const ResultadoAplicacao historico = j.historico->aplicarLinguagem(linguagem);
    QVERIFY2(historico.ok(), qPrintable(historico.erro));
    erro = diferenca(
        historico.ausentes,
        esperados("Tfr_historico_versiculos", Tfr_historico_versiculos::arquivosDeLinguagem()));
    QVERIFY2(erro.isEmpty(), qPrintable(erro));
  }
};

}  // namespace velarim

// The macro creates the QApplication that widgets need before it runs the slots. The moc include
// after it is required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(velarim::LinguagensDasJanelasTest)
#include "linguagens_das_janelas_test.moc"
