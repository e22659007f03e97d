/*
 * Drives the import of a Bible into the home: a source is chosen, two directory names are
 * proposed, and the import runs outside the interface thread while the dialog stays responsive.
 * Showing the dialog clears the last use and lists modules through a child process; abrirOrigem or
 * cb_modulo_swordChange then sets origem_, on which the later steps depend. bt_importarClick
 * checks the names and the destination, and hands over to a worker thread for files or to
 * velarim-importar for modules. Both ways meet in terminar, which settles the state and emits the
 * result. The worker touches the dialog only through queued calls, and ocupado() keeps a second
 * job from starting meanwhile.
 */
#include "language/fr_importar_traducao.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QVBoxLayout>
#include <future>
#include <system_error>
#include <utility>
#include <vector>

#include "bible/canon.h"
#include "importer/bible_source.h"
#include "importer/module_reader.h"
#include "importer/translation_import.h"
#include "language/aplicador_linguagem.h"
#include "platform/dialogs.h"
#include "util/cp1252.h"
#include "util/files.h"
#include "util/paths.h"
#include "util/qt_text.h"
#include "util/user_file.h"

namespace velarim {

namespace fs = std::filesystem;

namespace {

// The dialog's texts when the language file gives none.
struct TextoEmbutido {
  // The key that texto() compares exactly, and also the name it asks the window textos_ for.
  const char* nome;
  const char* texto;  // UTF-8
};
// The markers %1 to %4 are filled by the callers with arg(), so a text given by a language file
// needs the same markers in the same meaning as the one here.
constexpr TextoEmbutido kTextos[] = {
    {"tituloDoArquivo", "Escolher a Bíblia a importar"},
    {"filtroDoArquivo",
     "Bíblias OSIS, USFX, Zefania XML e USFM (*.xml;*.osis;*.usfx;*.usfm;*.sfm)|"
     "*.xml;*.osis;*.usfx;*.usfm;*.sfm|Todos os arquivos (*.*)|*"},
    {"tituloDaPasta", "Escolher a pasta dos arquivos USFM"},
    {"escolhaUmModulo", "(escolha um módulo)"},
    {"semImportador",
     "O programa velarim-importar não foi encontrado em %1: os módulos SWORD não podem ser "
     "listados nem importados."},
    {"lendoOrigem", "Lendo %1…"},
    {"rotuloTitulo", "Título: %1"},
    {"rotuloLicenca", "Licença: %1"},
    {"importando", "Importando %1…"},
    {"importacaoConcluida", "Tradução importada: %1"},
    {"importacaoCancelada", "A importação foi cancelada; nada foi gravado."},
    {"importacaoFalhou", "A importação falhou: %1"},
    {"xmlInvalido", "O arquivo %1 não é um XML válido (linha %2, coluna %3): %4"},
    {"formatoNaoReconhecido", "O formato do arquivo %1 não foi reconhecido."},
    {"faltamLivros", "A Bíblia %1 não tem todos os 66 livros; faltam %2: %3"},
    {"substituirTraducao", "A tradução %1 já existe. Substituí-la pela importada?"},
    {"nomeDePastaInvalido", "Nome de pasta inválido: \"%1\" (um só nome, sem \"/\")"},
    {"destinoOcupado", "Outra importação para %1 está em andamento."},
};

// The line of velarim-importar --progresso for a book: "livro", its number (1..66), its name.
const QByteArray kLinhaDeLivro = QByteArrayLiteral("livro\t");

QString deUtf8(const std::string& texto) { return QString::fromUtf8(texto); }

fs::path caminhoDe(const QString& caminho) { return fs::path(caminho.toStdString()); }

// A directory name as the chooser lists it: its Windows-1252 form.
fs::path pastaDe(const fs::path& base, const QString& nome) {
  return base / pathFromWindows1252(fromQString(nome));
}

// A negative result is taken as "not in Windows-1252".
bool cabeEmWindows1252(char32_t c) { return unicodeToWindows1252(c) >= 0; }

// The letters and digits of the text that Windows-1252 holds.
QString soLetrasEDigitos(const QString& texto) {
  QString saida;
  // Going by whole code points keeps a character outside the 16-bit range in one piece instead of
  // testing its two surrogates separately. "Bíblia-9" gives "Bíblia9": the accented letter is
  // kept, the hyphen is not.
  for (const char32_t c : texto.toUcs4()) {
    const QString um = QString::fromUcs4(&c, 1);
    if (cabeEmWindows1252(c) && !um.isEmpty() && um.at(0).isLetterOrNumber()) saida += um;
  }
  return saida;
}

}  // namespace

QString propostaDeIdioma(const QString& codigo) {
  // Only the part before the first "-" or "_" counts: " EN_us " becomes "en_us", then "en", and
  // the table below turns it into "english".
  const QString principal =
      codigo.trimmed().toLower().section(QRegularExpression(QStringLiteral("[-_]")), 0, 0);
  static const struct {
    const char* codigo;
    const char* pasta;
  } kConhecidos[] = {
      {"pt", "portugues"}, {"por", "portugues"}, {"en", "english"},
      {"eng", "english"},  {"es", "espanol"},    {"spa", "espanol"},
  };
  for (const auto& c : kConhecidos) {
    if (principal == QLatin1String(c.codigo)) return QString::fromLatin1(c.pasta);
  }
  QString pasta;
  // A code outside the table names its own directory, in ASCII letters and digits alone: "grc"
  // stays "grc". The result can be empty, and then the import button stays disabled until the
  // reader types a name.
  for (const QChar c : principal) {
    if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
        (c >= QLatin1Char('0') && c <= QLatin1Char('9'))) {
      pasta += c;
    }
  }
  return pasta;
}

QString propostaDeVersao(const QString& sigla, const QString& titulo,
                         const QString& identificador) {
  const QString daSigla = soLetrasEDigitos(sigla);
  if (!daSigla.isEmpty()) return daSigla;
  QString iniciais;
  for (const QString& palavra :
       titulo.split(QRegularExpression(QStringLiteral("[\\s\\-–—/,;:()]+")), Qt::SkipEmptyParts)) {
    const QString limpa = soLetrasEDigitos(palavra);
    if (limpa.isEmpty()) continue;
    bool numero = true;
    for (const QChar c : limpa) numero = numero && c.isDigit();
    if (numero) {
      iniciais += limpa;
    } else if (limpa.at(0).isUpper()) {
      iniciais += limpa.at(0);
    }
  }
  // A single initial says too little: "Bíblia" gives just "B", so the identifier decides instead.
  // From "textos/livre.usfm.xml" the last path part is taken and cut at its first dot, which
  // leaves "livre".
  if (iniciais.size() >= 2) return iniciais;
  const QString nome = identificador.section(QLatin1Char('/'), -1);
  return soLetrasEDigitos(nome.section(QLatin1Char('.'), 0, 0));
}

bool ehNomeDePasta(const QString& nome) {
  if (nome.isEmpty() || nome == QLatin1String(".") || nome == QLatin1String("..")) return false;
  // Control characters are refused along with the separators. Spaces and accented letters pass as
  // long as Windows-1252 holds them.
  for (const char32_t c : nome.toUcs4()) {
    if (c == U'/' || c == U'\\' || c < 0x20 || !cabeEmWindows1252(c)) return false;
  }
  return true;
}

QList<ModuloSword> lerListaDeModulos(const QByteArray& saida) {
  QList<ModuloSword> modulos;
  for (const QByteArray& linha : saida.split('\n')) {
    // The fields are name, language and description, separated by tabs. Fields missing at the end
    // leave their strings empty, and the empty piece after the last newline is dropped below
    // because it has no name.
    const QList<QByteArray> campos = linha.split('\t');
    ModuloSword m;
    m.nome = QString::fromUtf8(campos.value(0).trimmed());
    // A name the importer would take for an option or a path is not offered.
    if (m.nome.isEmpty() || m.nome.startsWith(QLatin1Char('-')) ||
        m.nome.contains(QLatin1Char('/'))) {
      continue;
    }
    if (campos.size() > 1) m.idioma = QString::fromUtf8(campos[1].trimmed());
    if (campos.size() > 2) m.descricao = QString::fromUtf8(campos[2].trimmed());
    modulos << m;
  }
  return modulos;
}

// Runs on a thread of its own, started by listarModulos, so it works from its arguments and the
// disk alone and must not touch the dialog.
QSet<QString> modulosImportados(const fs::path& home) {
  static const std::string kComentario = "# velarim-importar ";
  // The largest bible.bbl read, as the chooser reads them.
  constexpr size_t kMaiorBiblia = size_t{64} << 20;
  QSet<QString> nomes;
  const fs::path bbl = Paths(home).pastaDasTraducoes();
  for (const std::string& lingua : listarSubdiretorios(bbl, "*.*")) {
    const fs::path pastaDaLingua = bbl / pathFromWindows1252(lingua);
    for (const std::string& versao : listarSubdiretorios(pastaDaLingua, "*.*")) {
      const FileRead lido =
          readFileQuietly(pastaDaLingua / pathFromWindows1252(versao) / "bible.bbl", kMaiorBiblia);
      // A translation that cannot be read is passed over, and the module it came from, if any,
      // stays on offer.
      if (!lido.ok()) continue;
      const std::vector<std::string_view> linhas = splitLineViews(lido.bytes);
      // Stopping one line before the end makes linhas[i + 1] valid even when "[TEXT]" is the last
      // line. Only the first "[TEXT]" is looked at; the break ends the search whether or not the
      // next line names a module.
      for (size_t i = 0; i + 1 < linhas.size(); ++i) {
        if (linhas[i] != "[TEXT]") continue;
        const std::string_view comentario = linhas[i + 1];
        if (comentario.substr(0, kComentario.size()) == kComentario) {
          nomes << toQString(comentario.substr(kComentario.size()));
        }
        break;
      }
    }
  }
  return nomes;
}

Tfr_importar_traducao::Tfr_importar_traducao(const fs::path& home, const QObject* textos,
                                             QWidget* parent)
    : QDialog(parent),
      home_(home),
      textos_(textos),
      importador_(QCoreApplication::applicationDirPath() + QStringLiteral("/velarim-importar")) {
  setObjectName(QStringLiteral("Tfr_importar_traducao"));
  setWindowTitle(QStringLiteral("Importar Tradução"));
  setWindowModality(Qt::WindowModal);

  lb_modulo_sword_ = new QLabel(QStringLiteral("Módulo SWORD instalado:"), this);
  lb_modulo_sword_->setObjectName(QStringLiteral("lb_modulo_sword"));
  cb_modulo_sword_ = new QComboBox(this);
  cb_modulo_sword_->setObjectName(QStringLiteral("cb_modulo_sword"));
  bt_escolher_arquivo_ = new QPushButton(QStringLiteral("Arquivo…"), this);
  bt_escolher_arquivo_->setObjectName(QStringLiteral("bt_escolher_arquivo"));
  bt_escolher_pasta_ = new QPushButton(QStringLiteral("Pasta USFM…"), this);
  bt_escolher_pasta_->setObjectName(QStringLiteral("bt_escolher_pasta"));
  ed_origem_ = new QLineEdit(this);
  ed_origem_->setObjectName(QStringLiteral("ed_origem"));
  ed_origem_->setReadOnly(true);
  memo_origem_ = new QTextEdit(this);
  memo_origem_->setObjectName(QStringLiteral("memo_origem"));
  memo_origem_->setReadOnly(true);
  memo_origem_->setAcceptRichText(false);
  lb_diretorio_idioma_ = new QLabel(QStringLiteral("Pasta do idioma:"), this);
  lb_diretorio_idioma_->setObjectName(QStringLiteral("lb_diretorio_idioma"));
  ed_diretorio_idioma_ = new QLineEdit(this);
  ed_diretorio_idioma_->setObjectName(QStringLiteral("ed_diretorio_idioma"));
  lb_diretorio_versao_ = new QLabel(QStringLiteral("Pasta da versão:"), this);
  lb_diretorio_versao_->setObjectName(QStringLiteral("lb_diretorio_versao"));
  ed_diretorio_versao_ = new QLineEdit(this);
  ed_diretorio_versao_->setObjectName(QStringLiteral("ed_diretorio_versao"));
  pb_progresso_ = new QProgressBar(this);
  pb_progresso_->setObjectName(QStringLiteral("pb_progresso"));
  pb_progresso_->setRange(0, kLivros);
  pb_progresso_->setValue(0);
  pb_progresso_->setFormat(QStringLiteral("%v/%m"));
  lb_situacao_ = new QLabel(this);
  lb_situacao_->setObjectName(QStringLiteral("lb_situacao"));
  lb_situacao_->setWordWrap(true);
  // The messages carry file names and error texts from outside; as plain text, a "<" in them is
  // shown as it is and not read as markup.
  lb_situacao_->setTextFormat(Qt::PlainText);
  bt_importar_ = new QPushButton(QStringLiteral("Importar"), this);
  bt_importar_->setObjectName(QStringLiteral("bt_importar"));
  bt_importar_->setDefault(true);
  bt_cancelar_importacao_ = new QPushButton(QStringLiteral("Cancelar"), this);
  bt_cancelar_importacao_->setObjectName(QStringLiteral("bt_cancelar_importacao"));

  auto* origens = new QHBoxLayout;
  origens->addWidget(cb_modulo_sword_, 1);
  origens->addWidget(bt_escolher_arquivo_);
  origens->addWidget(bt_escolher_pasta_);
  auto* nomes = new QFormLayout;
  nomes->addRow(lb_diretorio_idioma_, ed_diretorio_idioma_);
  nomes->addRow(lb_diretorio_versao_, ed_diretorio_versao_);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch(1);
  botoes->addWidget(bt_importar_);
  botoes->addWidget(bt_cancelar_importacao_);
  auto* coluna = new QVBoxLayout(this);
  coluna->addWidget(lb_modulo_sword_);
  coluna->addLayout(origens);
  coluna->addWidget(ed_origem_);
  coluna->addWidget(memo_origem_, 1);
  coluna->addLayout(nomes);
  coluna->addWidget(pb_progresso_);
  coluna->addWidget(lb_situacao_);
  coluna->addLayout(botoes);
  resize(420, 380);

  connect(bt_escolher_arquivo_, &QPushButton::clicked, this,
          &Tfr_importar_traducao::bt_escolher_arquivoClick);
  connect(bt_escolher_pasta_, &QPushButton::clicked, this,
          &Tfr_importar_traducao::bt_escolher_pastaClick);
  // activated comes only from a choice made by the reader. The setCurrentIndex calls in showEvent,
  // abrirOrigem and listarModulos therefore do not run cb_modulo_swordChange.
  connect(cb_modulo_sword_, &QComboBox::activated, this,
          &Tfr_importar_traducao::cb_modulo_swordChange);
  connect(bt_importar_, &QPushButton::clicked, this, &Tfr_importar_traducao::bt_importarClick);
  connect(bt_cancelar_importacao_, &QPushButton::clicked, this,
          &Tfr_importar_traducao::bt_cancelar_importacaoClick);
  // textChanged also comes when the code itself sets the text, so atualizarBotoes can run in the
  // middle of cb_modulo_swordChange or origemLida. Both set the source before the names for that
  // reason.
  connect(ed_diretorio_idioma_, &QLineEdit::textChanged, this, [this] { atualizarBotoes(); });
  connect(ed_diretorio_versao_, &QLineEdit::textChanged, this, [this] { atualizarBotoes(); });
  atualizarBotoes();
}

Tfr_importar_traducao::~Tfr_importar_traducao() {
  if (listagem_ != nullptr) {
    // The list is no longer wanted: the process is cut off from this dialog before it ends.
    listagem_->disconnect(this);
    listagem_->kill();
    listagem_->waitForFinished(-1);
  }
  // The flag is set before the join so that the worker stops at the next book instead of finishing
  // the import. The join has to come before the members go away, because the worker still posts
  // calls to this object.
  if (cancelar_) cancelar_->store(true);
  juntarTrabalho();
  if (processo_ != nullptr && processo_->state() != QProcess::NotRunning) {
    // The importer stops between books on SIGTERM and leaves nothing behind.
    processo_->terminate();
    processo_->waitForFinished(-1);
  }
}

// The language's own text wins. An empty one counts as missing and falls back to kTextos, and a
// name found in neither gives an empty string.
QString Tfr_importar_traducao::texto(const char* nome) const {
  QString t = textos_ != nullptr ? textoDaJanela(textos_, nome) : QString();
  if (!t.isEmpty()) return t;
  for (const TextoEmbutido& e : kTextos) {
    if (qstrcmp(e.nome, nome) == 0) return QString::fromUtf8(e.texto);
  }
  return {};
}

QString Tfr_importar_traducao::situacao() const { return lb_situacao_->text(); }

void Tfr_importar_traducao::mostrarSituacao(const QString& texto) { lb_situacao_->setText(texto); }

void Tfr_importar_traducao::showEvent(QShowEvent* evento) {
  // A spontaneous event comes from the window system, for example when a minimised window is
  // restored, and must not wipe what the reader has chosen. Work under way is left alone too.
  if (!evento->spontaneous() && !ocupado()) {
    // Each use starts afresh, with the modules not imported so far.
    fecharAoTerminar_ = false;
    cancelada_ = false;
    origem_ = Origem::kNenhuma;
    caminhoDaOrigem_.clear();
    leitor_.reset();
    ed_origem_->clear();
    memo_origem_->clear();
    ed_diretorio_idioma_->clear();
    ed_diretorio_versao_->clear();
    pb_progresso_->setValue(0);
    mostrarSituacao(QString());
    cb_modulo_sword_->setCurrentIndex(-1);
    if (!listando_) listarModulos();
    atualizarBotoes();
  }
  QDialog::showEvent(evento);
}

void Tfr_importar_traducao::listarModulos() {
  cb_modulo_sword_->setPlaceholderText(texto("escolhaUmModulo"));
  // Without the importer nothing is started and listando_ stays false, so the next showing of the
  // dialog tries again. Files and folders can still be imported, since they do not need the
  // program.
  if (!QFileInfo(importador_).isExecutable()) {
    mostrarSituacao(texto("semImportador").arg(QFileInfo(importador_).absolutePath()));
    return;
  }
  listando_ = true;
  // The translations are read beside the child process, off this thread.
  auto importados = std::make_shared<std::future<QSet<QString>>>(
      std::async(std::launch::async, modulosImportados, home_));
  auto* lista = new QProcess(this);
  listagem_ = lista;
  lista->setProcessChannelMode(QProcess::SeparateChannels);
  // The usual end of the listing. The process is released with deleteLater because its own signal
  // is still being delivered, and get() waits here if the translations are still being read.
  connect(lista, &QProcess::finished, this, [this, lista, importados] {
    lista->deleteLater();
    listagem_ = nullptr;
    listando_ = false;
    const QSet<QString> jaImportados = importados->get();
    // modulos_ and the entries of the combo box are rebuilt together and in the same order:
    // cb_modulo_swordChange uses the position in one as the index in the other.
    modulos_.clear();
    for (const ModuloSword& m : lerListaDeModulos(lista->readAllStandardOutput())) {
      if (!jaImportados.contains(m.nome)) modulos_ << m;
    }
    const QSignalBlocker bloqueio(cb_modulo_sword_);
    cb_modulo_sword_->clear();
    for (const ModuloSword& m : modulos_) {
      cb_modulo_sword_->addItem(
          m.descricao.isEmpty() ? m.nome : m.nome + QStringLiteral(" — ") + m.descricao);
    }
    // The reader may have chosen from the old list while the new one was being made. The choice is
    // found again by name, since its position can have changed; -1 leaves nothing selected.
    int escolhido = -1;
    for (int i = 0; i < modulos_.size(); ++i) {
      if (origem_ == Origem::kModulo && modulos_[i].nome == moduloEscolhido_) escolhido = i;
    }
    cb_modulo_sword_->setCurrentIndex(escolhido);
    Q_EMIT modulosListados();
  });
  connect(lista, &QProcess::errorOccurred, this,
          [this, lista, importados](QProcess::ProcessError e) {
            // Other errors, such as a crash, are followed by finished, which does the clean-up. A
            // process that never started sends no finished, so the same clean-up is done here.
            if (e != QProcess::FailedToStart) return;
            lista->deleteLater();
            listagem_ = nullptr;
            listando_ = false;
            importados->wait();
            mostrarSituacao(texto("semImportador").arg(QFileInfo(importador_).absolutePath()));
            Q_EMIT modulosListados();
          });
  lista->start(importador_, {QStringLiteral("--listar-modulos")});
}

void Tfr_importar_traducao::bt_escolher_arquivoClick() {
  if (ocupado()) return;
  const fs::path arquivo =
      chooseOpenFile(texto("tituloDoArquivo"), fromQString(texto("filtroDoArquivo")), QString(),
                     fs::path(), this, QStringLiteral("escolherBiblia"));
  // An empty path means nothing was picked, and the source chosen before stays as it was.
  if (!arquivo.empty()) abrirOrigem(QString::fromStdString(arquivo.string()));
}

void Tfr_importar_traducao::bt_escolher_pastaClick() {
  if (ocupado()) return;
  const fs::path pasta =
      chooseDirectory(texto("tituloDaPasta"), fs::path(), this, QStringLiteral("escolherPasta"));
  if (!pasta.empty()) abrirOrigem(QString::fromStdString(pasta.string()));
}

void Tfr_importar_traducao::abrirOrigem(const QString& caminho) {
  if (ocupado()) return;
  // Assigning to a std::thread that is still joinable ends the program, so an earlier worker is
  // joined first.
  juntarTrabalho();
  origem_ = Origem::kArquivo;
  caminhoDaOrigem_ = caminho;
  leitor_.reset();
  cb_modulo_sword_->setCurrentIndex(-1);
  ed_origem_->setText(caminho);
  memo_origem_->clear();
  pb_progresso_->setValue(0);
  mostrarSituacao(texto("lendoOrigem").arg(QFileInfo(caminho).fileName()));
  trabalhando_ = true;
  atualizarBotoes();
  // The path is converted on this thread and copied into the worker, which then reads no member of
  // the dialog. The result travels back as a queued call, so origemLida runs on the interface
  // thread.
  trabalho_ = std::thread([this, arquivo = caminhoDe(caminho)] {
    std::string erro;
    std::shared_ptr<ModuleReader> leitor = openBibleSource(arquivo, &erro);
    QMetaObject::invokeMethod(
        this, [this, leitor, erro] { origemLida(leitor, erro); }, Qt::QueuedConnection);
  });
}

void Tfr_importar_traducao::origemLida(std::shared_ptr<ModuleReader> leitor,
                                       const std::string& erro) {
  // Cleared first, so that atualizarBotoes and the receivers of origemAberta find the dialog free.
  // A cancel pressed during the opening does not interrupt it; it only left cancelada_ set, which
  // is cleared here too.
  trabalhando_ = false;
  juntarTrabalho();
  cancelada_ = false;
  if (!leitor) {
    origem_ = Origem::kNenhuma;
    caminhoDaOrigem_.clear();
    mostrarSituacao(motivoNaLinguagem(erro));
    atualizarBotoes();
    Q_EMIT origemAberta(false);
    if (fecharAoTerminar_) QDialog::reject();
    return;
  }
  leitor_ = std::move(leitor);
  const ModuleInfo& info = leitor_->info();
  const QString titulo = deUtf8(info.description.empty() ? info.name : info.description);
  mostrarOrigem(titulo, deUtf8(info.license));
  ed_diretorio_idioma_->setText(propostaDeIdioma(deUtf8(info.language)));
  // A file has no abbreviation, so the initials of its title are tried first and its name last.
  // For a module, cb_modulo_swordChange passes the module's name as the abbreviation, which then
  // wins.
  ed_diretorio_versao_->setText(
      propostaDeVersao(QString(), deUtf8(info.description), deUtf8(info.name)));
  mostrarSituacao(QString());
  atualizarBotoes();
  Q_EMIT origemAberta(true);
  if (fecharAoTerminar_) QDialog::reject();
}

void Tfr_importar_traducao::mostrarOrigem(const QString& titulo, const QString& licenca) {
  QStringList linhas;
  if (!titulo.isEmpty()) linhas << texto("rotuloTitulo").arg(titulo);
  if (!licenca.isEmpty()) linhas << texto("rotuloLicenca").arg(licenca);
  memo_origem_->setPlainText(linhas.join(QLatin1Char('\n')));
}

void Tfr_importar_traducao::cb_modulo_swordChange() {
  const int i = cb_modulo_sword_->currentIndex();
  if (ocupado() || i < 0 || i >= modulos_.size()) return;
  const ModuloSword& m = modulos_[i];
  origem_ = Origem::kModulo;
  moduloEscolhido_ = m.nome;
  caminhoDaOrigem_.clear();
  leitor_.reset();
  ed_origem_->setText(m.nome);
  mostrarOrigem(m.descricao, QString());
  ed_diretorio_idioma_->setText(propostaDeIdioma(m.idioma));
  ed_diretorio_versao_->setText(propostaDeVersao(m.nome, m.descricao, m.nome));
  pb_progresso_->setValue(0);
  mostrarSituacao(QString());
  atualizarBotoes();
}

void Tfr_importar_traducao::atualizarBotoes() {
  const bool livre = !ocupado();
  // A file still counts as a source when leitor_ is gone but its path is known. That is the state
  // after a failed or cancelled import, and importarArquivo then opens the file again.
  bt_importar_->setEnabled(
      livre && origem_ != Origem::kNenhuma &&
      (origem_ != Origem::kArquivo || leitor_ || !caminhoDaOrigem_.isEmpty()) &&
      !ed_diretorio_idioma_->text().isEmpty() && !ed_diretorio_versao_->text().isEmpty());
  bt_escolher_arquivo_->setEnabled(livre);
  bt_escolher_pasta_->setEnabled(livre);
  cb_modulo_sword_->setEnabled(livre);
  ed_diretorio_idioma_->setReadOnly(!livre);
  ed_diretorio_versao_->setReadOnly(!livre);
  // When idle the button closes the dialog and stays enabled. During work it is disabled after the
  // first press, until the work has ended.
  bt_cancelar_importacao_->setEnabled(!cancelada_ || livre);
}

void Tfr_importar_traducao::bt_importarClick() {
  if (ocupado() || !bt_importar_->isEnabled()) return;
  const QString lingua = ed_diretorio_idioma_->text();
  const QString versao = ed_diretorio_versao_->text();
  for (const QString& nome : {lingua, versao}) {
    if (!ehNomeDePasta(nome)) {
      mostrarSituacao(texto("nomeDePastaInvalido").arg(nome));
      return;
    }
  }
  const fs::path pastaDaLingua = pastaDe(Paths(home_).pastaDasTraducoes(), lingua);
  const fs::path destino = pastaDe(pastaDaLingua, versao);
  const QString rotulo = lingua + QLatin1Char('/') + versao;
  // A file is imported here, under the destination's lock, held until the translation is
  // written; velarim-importar takes the same lock itself for a module.
  std::optional<ImportLock> trava;
  if (origem_ != Origem::kModulo) {
    std::string erro;
    bool ocupada = false;
    trava = ImportLock::acquire(Paths(home_).pastaDasTraducoes(), pastaDaLingua.filename().string(),
                                destino.filename().string(), &erro, &ocupada);
    if (!trava) {
      // ocupada separates a destination held by another import, which has its own message, from a
      // failure to take the lock at all.
      mostrarSituacao(ocupada ? texto("destinoOcupado").arg(rotulo)
                              : texto("importacaoFalhou").arg(QString::fromStdString(erro)));
      return;
    }
  }
  std::error_code ec;
  // symlink_status does not follow links, so even a link that points nowhere counts as an existing
  // destination and is asked about. For a file, the lock is already held when the question is put.
  const bool existe = fs::exists(fs::symlink_status(destino, ec));
  if (existe && !(aoPerguntar && aoPerguntar(texto("substituirTraducao").arg(rotulo)))) return;
  // Noted before either import starts, because afterwards the directory may exist on account of
  // the import itself. terminar removes it after a failure only if it was absent here.
  pastaDoIdiomaExistia_ = fs::exists(fs::symlink_status(pastaDaLingua, ec));
  destino_ = destino;
  lingua_ = lingua;
  versao_ = versao;
  cancelada_ = false;
  pb_progresso_->setValue(0);
  mostrarSituacao(texto("importando").arg(rotulo));
  if (origem_ == Origem::kModulo) {
    importarModulo(existe);
  } else {
    importarArquivo(std::move(*trava));
  }
  atualizarBotoes();
}

void Tfr_importar_traducao::importarArquivo(ImportLock trava) {
  juntarTrabalho();
  // Each import gets a fresh flag, shared with its worker, so an earlier cancel cannot stop a new
  // import.
  cancelar_ = std::make_shared<std::atomic<bool>>(false);
  trabalhando_ = true;
  // The reader passes to the worker, and leitor_ is left empty. A second try after a failure
  // therefore comes with no reader, and the worker opens the path again.
  std::shared_ptr<ModuleReader> leitor = std::move(leitor_);
  // The worker gets copies of what it needs. The lock moves into the function object, so it is
  // held past writeTranslation, until the thread is done with that object.
  trabalho_ = std::thread([this, leitor, arquivo = caminhoDe(caminhoDaOrigem_), destino = destino_,
                           cancelar = cancelar_, antes = antesDeCadaLivro_,
                           trava = std::move(trava)]() mutable {
    std::string erro;
    if (!leitor) leitor = openBibleSource(arquivo, &erro);
    bool ok = false;
    if (leitor) {
      Translation traducao;
      ok = buildTranslation(*leitor, &traducao, &erro, [&](int livro, std::string_view) {
        if (antes) antes(livro);
        QMetaObject::invokeMethod(
            this, [this, livro] { progresso(livro); }, Qt::QueuedConnection);
        return !cancelar->load();
      });
      leitor.reset();
      // A cancel that comes after the last book was announced is caught here, before anything is
      // written. Once writeTranslation has begun, the flag is no longer looked at.
      if (ok && cancelar->load()) {
        ok = false;
        erro = kImportCancelled;
      }
      if (ok) ok = writeTranslation(traducao, destino, &erro);
    }
    const bool cancelada = !ok && erro == kImportCancelled;
    QMetaObject::invokeMethod(
        this, [this, ok, cancelada, erro] { terminar(ok, cancelada, erro); }, Qt::QueuedConnection);
  });
}

void Tfr_importar_traducao::importarModulo(bool substituir) {
  saidaDoProcesso_.clear();
  errosDoProcesso_.clear();
  processo_ = new QProcess(this);
  processo_->setProcessChannelMode(QProcess::SeparateChannels);
  connect(processo_, &QProcess::readyReadStandardOutput, this,
          &Tfr_importar_traducao::lerSaidaDoProcesso);
  connect(processo_, &QProcess::readyReadStandardError, this,
          [this, processo = processo_] { errosDoProcesso_ += processo->readAllStandardError(); });
  connect(processo_, &QProcess::finished, this, &Tfr_importar_traducao::processoTerminado);
  // This failure brings no finished signal, so the import is ended from here. The message matches
  // none of the patterns in motivoNaLinguagem and is shown inside the general "importacaoFalhou"
  // text.
  connect(processo_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError e) {
    if (e != QProcess::FailedToStart) return;
    processo_->deleteLater();
    processo_ = nullptr;
    terminar(false, false,
             texto("semImportador").arg(QFileInfo(importador_).absolutePath()).toStdString());
  });
  QStringList argumentos = {QStringLiteral("--home"), QString::fromStdString(home_.string()),
                            QStringLiteral("--progresso")};
  if (substituir) argumentos << QStringLiteral("--substituir");
  // The module's name is an operand that could also name a file or folder of the working
  // directory: the importer runs in an empty one.
  pastaDoProcesso_ = std::make_unique<QTemporaryDir>();
  if (pastaDoProcesso_->isValid()) processo_->setWorkingDirectory(pastaDoProcesso_->path());
  // The two names take the same conversion as in pastaDe, so the child process and destino_ mean
  // the same directory.
  argumentos << moduloEscolhido_
             << QString::fromStdString(pathFromWindows1252(fromQString(lingua_)).string())
             << QString::fromStdString(pathFromWindows1252(fromQString(versao_)).string());
  processo_->start(importador_, argumentos);
}

void Tfr_importar_traducao::lerSaidaDoProcesso() {
  if (processo_ == nullptr) return;
  saidaDoProcesso_ += processo_->readAllStandardOutput();
  qsizetype fim;
  // Output arrives in pieces that may end in the middle of a line, so an unfinished line waits in
  // the buffer. After "livro\t3\tLev" nothing happens; once the rest and its newline arrive, book
  // 3 sets the bar to 2. Book 66 gives 65, and only terminar fills the bar.
  while ((fim = saidaDoProcesso_.indexOf('\n')) >= 0) {
    const QByteArray linha = saidaDoProcesso_.left(fim);
    saidaDoProcesso_.remove(0, fim + 1);
    if (!linha.startsWith(kLinhaDeLivro)) continue;
    bool ok = false;
    const int numero = linha.mid(kLinhaDeLivro.size()).split('\t').value(0).toInt(&ok);
    if (ok && numero >= 1 && numero <= kLivros) progresso(numero - 1);
  }
}

void Tfr_importar_traducao::processoTerminado(int codigo, QProcess::ExitStatus estado) {
  if (processo_ == nullptr) return;
  // Whatever is left in both channels is read before the process is given up, or the last progress
  // lines and the reason of a failure could be lost.
  lerSaidaDoProcesso();
  errosDoProcesso_ += processo_->readAllStandardError();
  processo_->deleteLater();
  processo_ = nullptr;
  const bool ok = estado == QProcess::NormalExit && codigo == 0;
  // The importer's last message: "velarim-importar: <reason>".
  QString motivo = QString::fromUtf8(errosDoProcesso_).trimmed().section(QLatin1Char('\n'), -1);
  const QString prefixo = QStringLiteral("velarim-importar: ");
  if (motivo.startsWith(prefixo)) motivo = motivo.mid(prefixo.size());
  // If the importer finished successfully before the cancel reached it, the translation is there
  // and the import counts as done.
  terminar(ok, !ok && cancelada_, motivo.toStdString());
}

void Tfr_importar_traducao::progresso(int livrosLidos) {
  if (ocupado()) pb_progresso_->setValue(livrosLidos);
}

void Tfr_importar_traducao::bt_cancelar_importacaoClick() {
  if (!ocupado()) {
    QDialog::reject();
    return;
  }
  // This only asks the work to stop. The dialog stays busy until origemLida or terminar runs, and
  // it is there that the outcome is shown.
  cancelada_ = true;
  if (cancelar_) cancelar_->store(true);
  if (processo_ != nullptr) processo_->terminate();
  atualizarBotoes();
}

// Escape and the window's close button come here as well. During work the dialog stays open, since
// the worker still posts its result to it.
void Tfr_importar_traducao::reject() {
  if (!ocupado()) {
    QDialog::reject();
    return;
  }
  // The dialog closes when the work under way has stopped.
  fecharAoTerminar_ = true;
  bt_cancelar_importacaoClick();
}

void Tfr_importar_traducao::terminar(bool ok, bool cancelada, const std::string& erro) {
  // The state is made idle before anything is emitted, so that a receiver of the signals finds
  // ocupado() false. After a module import there is no thread to join, and juntarTrabalho does
  // nothing.
  trabalhando_ = false;
  juntarTrabalho();
  cancelar_.reset();
  leitor_.reset();
  if (ok) {
    pb_progresso_->setValue(kLivros);
    mostrarSituacao(texto("importacaoConcluida").arg(lingua_ + QLatin1Char('/') + versao_));
    atualizarBotoes();
    Q_EMIT importacaoTerminada(true);
    Q_EMIT traducaoImportada(lingua_, versao_);
    accept();
    return;
  }
  // A language directory made for this import goes with it (it is removed only when empty).
  if (!pastaDoIdiomaExistia_) {
    std::error_code ec;
    fs::remove(destino_.parent_path(), ec);
  }
  pb_progresso_->setValue(0);
  mostrarSituacao(cancelada ? texto("importacaoCancelada") : motivoNaLinguagem(erro));
  cancelada_ = false;
  atualizarBotoes();
  Q_EMIT importacaoTerminada(false);
  if (fecharAoTerminar_) QDialog::reject();
}

void Tfr_importar_traducao::juntarTrabalho() {
  // For the interface thread only: a worker that joined itself would fail. Callers that come from
  // a queued call wait briefly, as posting that call is the worker's last step.
  if (trabalho_.joinable()) trabalho_.join();
}

QString Tfr_importar_traducao::motivoNaLinguagem(const std::string& erro) const {
  const QString motivo = deUtf8(erro);
  // The patterns follow the importer's Portuguese messages word for word; a message worded
  // otherwise falls through to the general text at the end. Inside this function kLivros is a
  // pattern and hides the number of books of the same name.
  static const QRegularExpression kXml(
      QStringLiteral("^XML inválido em (.*), linha (\\d+), coluna (\\d+): (.*)$"));
  // The short match lets a remark in parentheses at the end be left out: "formato não reconhecido:
  // /tmp/a.txt (vazio)" captures "/tmp/a.txt", which is shown as "a.txt".
  static const QRegularExpression kFormato(
      QStringLiteral("^formato não reconhecido: (.*?)( \\(.*\\))?$"));
  static const QRegularExpression kLivros(
      QStringLiteral("^o módulo \"(.*)\" não tem todos os 66 livros; faltam (\\d+): (.*)$"));
  if (const QRegularExpressionMatch m = kXml.match(motivo); m.hasMatch()) {
    // Passing the parts in one arg() call fills the markers in a single pass, so a "%2" inside a
    // file name is not replaced in turn. "XML inválido em /tmp/b.xml, linha 3, coluna 7: tag"
    // gives b.xml, 3, 7 and tag.
    return texto("xmlInvalido")
        .arg(QFileInfo(m.captured(1)).fileName(), m.captured(2), m.captured(3), m.captured(4));
  }
  if (const QRegularExpressionMatch m = kFormato.match(motivo); m.hasMatch()) {
    return texto("formatoNaoReconhecido").arg(QFileInfo(m.captured(1)).fileName());
  }
  if (const QRegularExpressionMatch m = kLivros.match(motivo); m.hasMatch()) {
    return texto("faltamLivros").arg(m.captured(1), m.captured(2), m.captured(3));
  }
  return texto("importacaoFalhou").arg(motivo);
}

}  // namespace velarim
