// The backup window on temporary homes: each action through its file dialog, the extension
// test, the refusal of wrong files, and data backed up in one home and restored in another.
#include "study/fr_backup.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

#include "bible/biblia.h"
#include "home_de_teste.h"
#include "language/linguagem_interface.h"
#include "support/dialog_answerer.h"
#include "support/files.h"
#include "support/temp_dir.h"
#include "util/paths.h"
#include "windows/dialog001.h"

namespace velarim {

namespace fs = std::filesystem;
using test::fileBytes;
using test::writeFile;
using teste::HomeDeTeste;

namespace {

const QString kInicio = QString::fromUtf8("Processando... aguarde.");
const QString kFim = QString::fromUtf8("Operação concluída.");
// The same status answers a wrong extension and wrong contents.
const QString kErrado = QString::fromUtf8("O Arquivo parece não ser o correto");

// What a file dialog showed.
struct DialogoVisto {
  // responder() fills this structure by position, so the order of the members must match the order
  // of its braces.
  QString nome, titulo, filtro, sufixo;
  bool salvar = false;
};

// Answers the next file dialog with `arquivo` (an empty path cancels it) and records it.
void responder(const fs::path& arquivo, DialogoVisto* visto = nullptr) {
  // click() does not return while the dialog is open, so the answer is prepared beforehand by a
  // timer that fires inside the dialog's own event loop.
  auto* timer = new QTimer(qApp);
  timer->setInterval(10);
  // The path and the pointers are captured by value because responder() has returned by the time
  // this runs; what visto points at must live until the dialog is answered.
  QObject::connect(timer, &QTimer::timeout, timer, [timer, arquivo, visto] {
    auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    // No file dialog is on top yet, so the timer tries again 10 ms later.
    if (!d) return;
    // Stopped before the dialog closes, so that one call answers one dialog; deletion is deferred
    // because the timer is still emitting its signal.
    timer->stop();
    timer->deleteLater();
    if (visto) {
      *visto = {d->objectName(), d->windowTitle(), d->nameFilters().join(QStringLiteral(";;")),
                d->defaultSuffix(), d->acceptMode() == QFileDialog::AcceptSave};
    }
    if (arquivo.empty()) {
      d->reject();
      return;
    }
    const QString caminho = QString::fromStdString(arquivo.string());
    d->selectFile(caminho);
    // Qt's own dialog reads the chosen name from this line edit; the child may be absent, hence
    // the test.
    if (auto* n = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) n->setText(caminho);
    // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so the file
    // dialog's own checks and default suffix still apply.
    static_cast<QDialog*>(d)->accept();
  });
  timer->start();
}

// Builds a store of 8 bytes plus 1020 for each block. The count at offset 4 is given separately
// from the number of blocks, so a test can make them disagree: (3, 2) gives 2048 bytes that
// announce 3. It is written to a single byte, so it has to stay small.
std::string registroDoPortaVersiculos(int quantidade, int registros) {
  std::string b(8 + 1020 * static_cast<size_t>(registros), '\0');
  b[4] = static_cast<char>(quantidade);
  for (int i = 0; i < registros; ++i) {
    // Block i starts at 8 + 1020 * i, so the second one starts at 1028; these two bytes keep a
    // block from being all zeros.
    b[8 + 1020 * i] = 1;
    b[8 + 1020 * i + 12] = 'c';
  }
  return b;
}

}  // namespace

class BackupTest : public QObject {
  Q_OBJECT

 private:
  struct Ambiente {
    // Members are destroyed in reverse order: the window goes first, then the message dialog it
    // points to, and the home directory last.
    HomeDeTeste home;
    std::optional<TLinguagemInterface> linguagem;
    TDialog001 dialogo;
    std::unique_ptr<Tfr_backup> janela;

    Ambiente() {
      QString erro;
      linguagem = TLinguagemInterface::criar(home.path(), &erro);
      QVERIFY2(linguagem, qPrintable(erro));
      janela = std::make_unique<Tfr_backup>(home.path());
      janela->definirDialogo(&dialogo);
      QVERIFY(janela->aplicarLinguagem(*linguagem).ok());
      janela->show();
    }
    fs::path sublinhados() const {
      // Highlights belong to a translation, so the path depends on the one currently chosen in
      // this home.
      return Paths::sublinhados(Biblia::diretorioDaTraducaoAtual(home.path()));
    }
    fs::path portaVersiculos() const { return Paths(home.path()).portaVersiculos(); }
    fs::path notas() const { return Paths(home.path()).pastaDeNotas(); }
    // Clicks the button after arranging the answer to its file dialog.
    QString acao(const char* botao, const fs::path& arquivo, DialogoVisto* visto = nullptr) {
      // The order matters: the click runs the whole action, file dialog included, and the status
      // is read once it has finished.
      responder(arquivo, visto);
      janela->findChild<QPushButton*>(QString::fromLatin1(botao))->click();
      return janela->textoDoStatus();
    }
  };

 private Q_SLOTS:
  void dialogsOfTheSixActionsAndCancelling() {
    Ambiente a;
    QCOMPARE(a.janela->textoDoStatus(), QStringLiteral("Pronto."));
    QCOMPARE(a.janela->windowTitle(), QString::fromUtf8("Backup e Restauração"));
    const struct {
      const char* botao;
      bool salvar;
      const char* titulo;
      const char* filtro;
      const char* sufixo;
    } casos[] = {
        {"bt_realizar_backup_anotacoes", true,
         "Escolha o local e o nome do arquivo de backup das anotações",
         "Backup de anotações (*.bka)", "bka"},
        {"bt_restaurar_backup_anotacoes", false, "Selecione o arquivo de Backup",
         "Backup de anotações (*.bka)", ""},
        {"bt_realizar_backup_sublinhados", true,
         "Escolha o local e o nome do arquivo de backup dos sublinhados",
         "Backup de sublinhados (*.bks)", "bks"},
        {"bt_restaurar_backup_sublinhados", false, "Selecione o arquivo de Backup",
         "Backup de anotações (*.bks)", ""},
        {"bt_realizar_backup_porta_versiculos", true,
         "Escolha o local e o nome do arquivo de backup do Porta Versículos",
         "Backup de anotações (*.bpv)", "bpv"},
        {"bt_restaurar_backup_porta_versiculos", false, "Selecione o arquivo de Backup",
         "Backup de anotações (*.bpv)", ""},
    };
    // Gives the store known bytes, so that the check after the loop can show that neither a
    // cancelled backup nor a cancelled restore touches them.
    a.home.write("dados/portavers.bbl", registroDoPortaVersiculos(1, 1));
    for (const auto& c : casos) {
      DialogoVisto v;
      // The empty path makes responder() reject the dialog, and the status stays as it was at the
      // start.
      QCOMPARE(a.acao(c.botao, {}, &v), QStringLiteral("Pronto."));
      QCOMPARE(v.nome, QString::fromLatin1(c.salvar ? "salvar" : "abrir"));
      QCOMPARE(v.salvar, c.salvar);
      QCOMPARE(v.titulo, QString::fromUtf8(c.titulo));
      QCOMPARE(v.filtro, QString::fromUtf8(c.filtro));
      // The suffix is compared for save dialogs alone; the rows that open a file leave it blank.
      if (c.salvar) QCOMPARE(v.sufixo, QString::fromLatin1(c.sufixo));
    }
    QCOMPARE(fileBytes(a.portaVersiculos()), registroDoPortaVersiculos(1, 1));
    QVERIFY(fs::is_empty(a.notas()));
  }

  void extensionsOfTheChosenNames() {
    Ambiente a;
    test::TempDir fora;
    a.home.write("dados/notas/1_esq.bbl", "nota");
    a.home.write("dados/portavers.bbl", registroDoPortaVersiculos(0, 0));
    writeFile(a.sublinhados(), "57e\r\n1\r\n2\r\nr\r\n");
    // A name without an extension receives the one of the action.
    QCOMPARE(a.acao("bt_realizar_backup_anotacoes", fora.path() / "notas2024"), kFim);
    QVERIFY(fs::exists(fora.path() / "notas2024.bka"));
    // The extension is compared without regard to case, so .BKA stays and nothing is added.
    QCOMPARE(a.acao("bt_realizar_backup_anotacoes", fora.path() / "notas.BKA"), kFim);
    QVERIFY(fs::exists(fora.path() / "notas.BKA"));
    // A foreign extension is kept and the right one added after it, giving marcas.txt.bks.
    QCOMPARE(a.acao("bt_realizar_backup_sublinhados", fora.path() / "marcas.txt"), kFim);
    QCOMPARE(fileBytes(fora.path() / "marcas.txt.bks"), std::string("57e\r\n1\r\n2\r\nr\r\n"));
    QCOMPARE(a.acao("bt_realizar_backup_porta_versiculos", fora.path() / "pv.Bpv"), kFim);
    QCOMPARE(fileBytes(fora.path() / "pv.Bpv"), registroDoPortaVersiculos(0, 0));

    // Restoring refuses a name without the action's extension, whatever the file holds.
    fs::copy_file(fora.path() / "notas2024.bka", fora.path() / "notas.bkp");
    fs::copy_file(fora.path() / "marcas.txt.bks", fora.path() / "marcas.txt");
    fs::copy_file(fora.path() / "pv.Bpv", fora.path() / "pv");
    // Changed after the backup, so a restore that went through by mistake would bring "nota" back.
    a.home.write("dados/notas/1_esq.bbl", "mudou");
    QCOMPARE(a.acao("bt_restaurar_backup_anotacoes", fora.path() / "notas.bkp"), kErrado);
    QCOMPARE(a.acao("bt_restaurar_backup_sublinhados", fora.path() / "marcas.txt"), kErrado);
    QCOMPARE(a.acao("bt_restaurar_backup_porta_versiculos", fora.path() / "pv"), kErrado);
    QCOMPARE(fileBytes(a.notas() / "1_esq.bbl"), std::string("mudou"));
    // A restore that replaces the store leaves the old one under this name, so its absence shows
    // that nothing was replaced.
    QVERIFY(!fs::exists(a.portaVersiculos().string() + ".anterior"));
  }

  void wrongContentsAreRefusedAndTheLiveDataStays() {
    Ambiente a;
    test::TempDir fora;
    const std::string marcas = "57e\r\n1\r\n2\r\nr\r\n3d\r\n-4\r\n5\r\ne\r\n";
    const std::string porta = registroDoPortaVersiculos(2, 2);
    writeFile(a.sublinhados(), marcas);
    a.home.write("dados/portavers.bbl", porta);
    // a.bks ends one line short of the four that a record takes, and b to d each spoil one line of
    // a good record. A .bpv must hold 8 bytes plus whole blocks of 1020 and announce no more
    // blocks than it has: a.bpv has 7 bytes, b.bpv has 1029, and c.bpv announces 3 with 2 present.
    // e.bks and d.bpv carry the other store's format.
    const struct {
      const char* botao;
      const char* nome;
      std::string bytes;
    } errados[] = {
        {"bt_restaurar_backup_sublinhados", "a.bks", "57e\r\n1\r\n2\r\n"},
        {"bt_restaurar_backup_sublinhados", "b.bks", "57x\r\n1\r\n2\r\nr\r\n"},
        {"bt_restaurar_backup_sublinhados", "c.bks", "57e\r\nx\r\n2\r\nr\r\n"},
        {"bt_restaurar_backup_sublinhados", "d.bks", "57e\r\n1\r\n2\r\nq\r\n"},
        {"bt_restaurar_backup_sublinhados", "e.bks", registroDoPortaVersiculos(0, 1)},
        {"bt_restaurar_backup_porta_versiculos", "a.bpv", "1234567"},
        {"bt_restaurar_backup_porta_versiculos", "b.bpv", registroDoPortaVersiculos(1, 1) + "x"},
        {"bt_restaurar_backup_porta_versiculos", "c.bpv", registroDoPortaVersiculos(3, 2)},
        {"bt_restaurar_backup_porta_versiculos", "d.bpv", marcas},
    };
    for (const auto& e : errados) {
      writeFile(fora.path() / e.nome, e.bytes);
      QVERIFY2(a.acao(e.botao, fora.path() / e.nome) == kErrado, e.nome);
    }
    QCOMPARE(fileBytes(a.sublinhados()), marcas);
    QCOMPARE(fileBytes(a.portaVersiculos()), porta);
    QVERIFY(!fs::exists(a.sublinhados().string() + ".anterior"));
    QVERIFY(!fs::exists(a.portaVersiculos().string() + ".anterior"));

    // A right file replaces the store and keeps the replaced one beside it.
    writeFile(fora.path() / "certo.bpv", registroDoPortaVersiculos(1, 3));
    // A count below the number of blocks is accepted, here 1 with 3 present, and the file is taken
    // over whole, spare blocks included.
    QCOMPARE(a.acao("bt_restaurar_backup_porta_versiculos", fora.path() / "certo.bpv"), kFim);
    QCOMPARE(fileBytes(a.portaVersiculos()), registroDoPortaVersiculos(1, 3));
    QCOMPARE(fileBytes(a.portaVersiculos().string() + ".anterior"), porta);
    // No records at all is a valid highlights file, so restoring it empties the store, whereas an
    // empty .bpv would lack its first 8 bytes.
    writeFile(fora.path() / "vazio.bks", "");
    QCOMPARE(a.acao("bt_restaurar_backup_sublinhados", fora.path() / "vazio.bks"), kFim);
    QCOMPARE(fileBytes(a.sublinhados()), std::string());
    QCOMPARE(fileBytes(a.sublinhados().string() + ".anterior"), marcas);
  }

  void dataBackedUpInOneHomeReappearsInAnother() {
    test::TempDir fora;
    const std::string marcas = "12e\r\n40\r\n7\r\ng\r\n";
    const std::string porta = registroDoPortaVersiculos(2, 2);
    {
      // This home is gone at the end of the block, so what appears in the second one can come just
      // from the backup files.
      Ambiente a;
      a.home.write("dados/notas/1_esq.bbl", "{\\rtf1 um}");
      // The UTF-8 bytes of "ação", in a subdirectory: the package has to carry both the relative
      // path and the accents.
      a.home.write("dados/notas/sub/a\xC3\xA7\xC3\xA3o.bbl", "acentos");
      // An empty note must come back as an empty file and not be skipped.
      a.home.write("dados/notas/vazio.bbl", "");
      writeFile(a.sublinhados(), marcas);
      a.home.write("dados/portavers.bbl", porta);
      // Chosen without extensions, so the files to restore below are notas.bka, marcas.bks and
      // porta.bpv.
      QCOMPARE(a.acao("bt_realizar_backup_anotacoes", fora.path() / "notas"), kFim);
      QCOMPARE(a.acao("bt_realizar_backup_sublinhados", fora.path() / "marcas"), kFim);
      QCOMPARE(a.acao("bt_realizar_backup_porta_versiculos", fora.path() / "porta"), kFim);
    }
    Ambiente b;
    // Shares its name with a note in the backup and is overwritten by it.
    b.home.write("dados/notas/1_esq.bbl", "antiga");
    b.home.write("dados/notas/9_dir.bbl", "fica");
    b.home.write("dados/portavers.bbl", registroDoPortaVersiculos(0, 0));
    QCOMPARE(b.acao("bt_restaurar_backup_anotacoes", fora.path() / "notas.bka"), kFim);
    QCOMPARE(b.acao("bt_restaurar_backup_sublinhados", fora.path() / "marcas.bks"), kFim);
    QCOMPARE(b.acao("bt_restaurar_backup_porta_versiculos", fora.path() / "porta.bpv"), kFim);
    QCOMPARE(fileBytes(b.notas() / "1_esq.bbl"), std::string("{\\rtf1 um}"));
    QCOMPARE(fileBytes(b.notas() / "sub" / "a\xC3\xA7\xC3\xA3o.bbl"), std::string("acentos"));
    QCOMPARE(fileBytes(b.notas() / "vazio.bbl"), std::string());
    // Restoring notes merges them into the directory, so a note that the backup lacks survives.
    // The other two stores are replaced whole.
    QCOMPARE(fileBytes(b.notas() / "9_dir.bbl"), std::string("fica"));
    QCOMPARE(fileBytes(b.sublinhados()), marcas);
    QCOMPARE(fileBytes(b.portaVersiculos()), porta);
    QCOMPARE(fileBytes(b.portaVersiculos().string() + ".anterior"),
             registroDoPortaVersiculos(0, 0));
  }

  void packingErrorsGoToTheMessageDialog() {
    Ambiente a;
    test::TempDir fora;
    // A semicolon separates the fields in the package's own lines, as in ruim.bka below, and a
    // note with one in its name makes the packing fail.
    a.home.write("dados/notas/a;b.bbl", "x");
    // Must exist before the click, since the message boxes open while the action runs; this
    // failure shows two of them.
    test::DialogAnswerer ok(test::DialogAnswerer::Answer::kNo, 2);
    QCOMPARE(a.acao("bt_realizar_backup_anotacoes", fora.path() / "novo.bka"),
             QStringLiteral("ERROR!"));
    QCOMPARE(ok.answered(), 2);
    QVERIFY(ok.lastText().startsWith(
        QString::fromUtf8("PackDirectoryIntoFile :: ERRO\n\n adicionado arquivo \"")));
    // A failed backup leaves no partial file at the chosen place.
    QVERIFY(fs::is_empty(fora.path()));

    // The extension is right, so the file passes the name test and fails while being unpacked; the
    // result is ERROR! with a message box, not the status for a wrong file.
    writeFile(fora.path() / "ruim.bka", "\r\n[STRID]=levelInfoPath;1;C");
    test::DialogAnswerer ok2(test::DialogAnswerer::Answer::kNo, 1);
    QCOMPARE(a.acao("bt_restaurar_backup_anotacoes", fora.path() / "ruim.bka"),
             QStringLiteral("ERROR!"));
    QCOMPARE(
        ok2.lastText(),
        QStringLiteral("UnPackFile :: ERRO\n\n Quantidade de arquivos informada incorretamente"));

    // Refused in a home that has no notes yet: the home is left without a notes directory.
    fs::remove_all(a.notas());
    test::DialogAnswerer ok3(test::DialogAnswerer::Answer::kNo, 1);
    QCOMPARE(a.acao("bt_restaurar_backup_anotacoes", fora.path() / "ruim.bka"),
             QStringLiteral("ERROR!"));
    QVERIFY(!fs::exists(a.notas()));
  }
};

}  // namespace velarim

// Creates the QApplication that the widgets and the qApp parent of the timers need. The .moc file
// is included below because a Q_OBJECT class defined in a .cpp file has its meta-object code
// generated there.
QTEST_MAIN(velarim::BackupTest)
#include "fr_backup_test.moc"
