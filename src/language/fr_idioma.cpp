/*
 * Lets the reader pick an interface language and a Bible translation, both stored as directory
 * names in small pointer files. Each showing refills the lists through preencher; listarVersoes
 * then fills the versions and sets versaoValida_, from which, with the three selections,
 * atualizarOk derives the state of the OK button. Choices live only in the combo boxes until
 * bt_okClick compares them with the pointer files and writes what differs. The outcome stays in
 * resultado_, complete before the dialog closes. importadas_ remembers imports, so that both OK
 * and Cancel can report a translation replaced in place.
 */
#include "language/fr_idioma.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTextEdit>
#include <QVBoxLayout>
#include <cstring>

#include "bible/biblia.h"
#include "bible/canon.h"
#include "language/fr_importar_traducao.h"
#include "language/layout_linguagem.h"
#include "language/linguagem_interface.h"
#include "util/cp1252.h"
#include "util/files.h"
#include "util/paths.h"
#include "util/qt_text.h"
#include "util/user_file.h"
#include "windows/dialog001.h"

namespace velarim {

namespace fs = std::filesystem;

namespace {

constexpr char kFimDaDescricao[] = "[TEXT]";
// The mark after a damaged version's name when the language gives none.
constexpr char kMarcaDeDanificada[] = "(danificada)";
// The largest bible.bbl and info.bbl the dialog reads.
constexpr size_t kMaiorArquivoDaTraducao = size_t{64} << 20;

// The sub-directories of `pasta` whose Windows-1252 names lead back to them.
QStringList subdiretorios(const fs::path& pasta) {
  QStringList nomes;
  for (const std::string& nome : listarSubdiretorios(pasta, "*.*")) {
    std::error_code ec;
    // A name that lost a character in the conversion no longer resolves to a directory and is
    // dropped here. With the error_code overload a failed lookup counts as "not a directory"
    // instead of throwing.
    if (fs::is_directory(pasta / pathFromWindows1252(nome), ec)) nomes << toQString(nome);
  }
  return nomes;
}

// Replaces the contents of a list and selects `selecionar`, with the list's signals blocked until
// the function returns.
void preencherLista(QComboBox* lista, const QStringList& nomes, const QString& selecionar) {
  const QSignalBlocker bloqueio(lista);
  lista->clear();
  lista->addItems(nomes);
  // indexOf gives -1 for a name not in the list, which clears the selection that addItems made on
  // its own. With names "A" and "B" and `selecionar` "C" nothing is selected, and atualizarOk then
  // keeps OK disabled.
  lista->setCurrentIndex(static_cast<int>(nomes.indexOf(selecionar)));
}

fs::path pastaDe(const fs::path& base, const QString& nome) {
  return base / pathFromWindows1252(fromQString(nome));
}

}  // namespace

std::vector<std::string> descricaoDaTraducao(std::span<const std::string_view> linhas) {
  std::vector<std::string> descricao;
  for (size_t i = 1; i < linhas.size() && linhas[i] != kFimDaDescricao; ++i) {
    descricao.emplace_back(linhas[i]);
  }
  return descricao;
}

QStringList arquivosQueFaltamNaLinguagem(const fs::path& pasta) {
  struct Necessario {
    const char* arquivo;
    int linhas;
  };
  // These two files are listed by hand; the loop below adds the ones described by layouts, each
  // with the line count its layout needs.
  std::vector<Necessario> necessarios = {{"testamentos.bbl", 2}, {"livros.bbl", kLivros}};
  for (const LayoutDeLinguagem* layout : layoutsDosArquivos()) {
    // The reference box and the file messages have built-in texts to fall back on.
    if (layout == &kLayoutCaixaDeReferencia || layout == &kLayoutArquivos) continue;
    necessarios.push_back({layout->arquivo, linhasNecessarias(*layout)});
  }
  QStringList faltam;
  for (const Necessario& n : necessarios) {
    const FileRead lido = readFileQuietly(pasta / n.arquivo, kLineFileLimit);
    if (lido.ok() && static_cast<int>(splitLineViews(lido.bytes).size()) >= n.linhas) continue;
    QString nome = QString::fromLatin1(n.arquivo);
    // The count is added only when the file could be read, which tells a short file from an
    // unreadable one. A file that needs 10 lines and has 8 is named "x.bbl (10 linhas)"; one that
    // cannot be read is just "x.bbl".
    if (lido.ok()) nome += QStringLiteral(" (%1 linhas)").arg(n.linhas);
    faltam << nome;
  }
  return faltam;
}

Tfr_idioma::Tfr_idioma(const fs::path& home, QWidget* parent) : QDialog(parent), home_(home) {
  setObjectName(QStringLiteral("Tfr_idioma"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  setModal(true);

  gb_interface_ = new QGroupBox(this);
  // The object names here and below are the keys by which a language layout finds the controls. A
  // control renamed on one side only no longer receives its text.
  gb_interface_->setObjectName(QStringLiteral("gb_interface"));
  cb_idioma_da_interface_ = new QComboBox(gb_interface_);
  cb_idioma_da_interface_->setObjectName(QStringLiteral("cb_idioma_da_interface"));
  auto* colunaInterface = new QVBoxLayout(gb_interface_);
  colunaInterface->addWidget(cb_idioma_da_interface_);

  gb_traducao_ = new QGroupBox(this);
  gb_traducao_->setObjectName(QStringLiteral("gb_traducao"));
  cb_traducao_biblica_atual_ = new QComboBox(gb_traducao_);
  cb_traducao_biblica_atual_->setObjectName(QStringLiteral("cb_traducao_biblica_atual"));
  cb_versao_traducao_ = new QComboBox(gb_traducao_);
  cb_versao_traducao_->setObjectName(QStringLiteral("cb_versao_traducao"));
  memo_versao_traducao_ = new QTextEdit(gb_traducao_);
  memo_versao_traducao_->setObjectName(QStringLiteral("memo_versao_traducao"));
  memo_versao_traducao_->setReadOnly(true);
  memo_versao_traducao_->setAcceptRichText(false);
  memo_versao_traducao_->setLineWrapMode(QTextEdit::WidgetWidth);
  bt_importar_traducao_ = new QPushButton(QStringLiteral("Importar tradução…"), gb_traducao_);
  bt_importar_traducao_->setObjectName(QStringLiteral("bt_importar_traducao"));
  // Push buttons in a QDialog are auto-default, so with the focus here Enter would start an
  // import; this leaves Enter to bt_ok_.
  bt_importar_traducao_->setAutoDefault(false);
  auto* colunaTraducao = new QVBoxLayout(gb_traducao_);
  colunaTraducao->addWidget(cb_traducao_biblica_atual_);
  colunaTraducao->addWidget(cb_versao_traducao_);
  colunaTraducao->addWidget(memo_versao_traducao_, 1);
  colunaTraducao->addWidget(bt_importar_traducao_);

  bt_ok_ = new QPushButton(QStringLiteral("OK"), this);
  bt_ok_->setObjectName(QStringLiteral("bt_ok"));
  bt_ok_->setDefault(true);
  bt_cancelar_ = new QPushButton(QStringLiteral("Cancelar"), this);
  bt_cancelar_->setObjectName(QStringLiteral("bt_cancelar"));
  auto* botoes = new QHBoxLayout;
  botoes->addStretch(1);
  botoes->addWidget(bt_ok_);
  botoes->addWidget(bt_cancelar_);

  auto* coluna = new QVBoxLayout(this);
  coluna->setContentsMargins(6, 6, 6, 6);
  coluna->addWidget(gb_interface_);
  coluna->addWidget(gb_traducao_, 1);
  coluna->addLayout(botoes);
  resize(202, 237);

  // Only the reader's own choices run the handlers; filling the lists does not.
  connect(cb_idioma_da_interface_, &QComboBox::activated, this, [this] { atualizarOk(); });
  connect(cb_traducao_biblica_atual_, &QComboBox::activated, this,
          [this] { cb_traducao_biblica_atualChange(); });
  // activated is also emitted when the reader picks the entry already selected, so the handlers
  // must bear being run again for the same choice.
  connect(cb_versao_traducao_, &QComboBox::activated, this, [this] { cb_versao_traducaoChange(); });
  connect(bt_ok_, &QPushButton::clicked, this, &Tfr_idioma::bt_okClick);
  connect(bt_cancelar_, &QPushButton::clicked, this, &Tfr_idioma::bt_cancelarClick);
  connect(bt_importar_traducao_, &QPushButton::clicked, this,
          &Tfr_idioma::bt_importar_traducaoClick);

  // Made here, hidden, so that the chooser's language file reaches its controls.
  importar_ = new Tfr_importar_traducao(home_, this, this);
  // dialogo() is looked up at the moment of each question, so a message dialog set after
  // construction is the one used.
  importar_->aoPerguntar = [this](const QString& pergunta) {
    return dialogo().perguntar(pergunta);
  };
  connect(importar_, &Tfr_importar_traducao::traducaoImportada, this,
          &Tfr_idioma::traducaoImportada);
}

// Defined here because the header only forward-declares TDialog001, and destroying the unique_ptr
// that holds it needs the complete type.
Tfr_idioma::~Tfr_idioma() = default;

// The dialog given by definirDialogo wins, even when an own one was already made. The own one is
// created on first need, has no parent and is freed through dialogoProprio_.
TDialog001& Tfr_idioma::dialogo() {
  if (dialogo_) return *dialogo_;
  if (!dialogoProprio_) dialogoProprio_ = std::make_unique<TDialog001>();
  return *dialogoProprio_;
}

std::span<const LayoutDeLinguagem* const> Tfr_idioma::arquivosDeLinguagem() {
  // Static because the returned span does not own the array and must stay valid after the call.
  static const LayoutDeLinguagem* const kArquivos[] = {&kLayoutIdioma};
  return kArquivos;
}

ResultadoAplicacao Tfr_idioma::aplicarLinguagem(const TLinguagemInterface& linguagem) {
  return linguagem.aplicarArquivos(arquivosDeLinguagem(), this);
}

void Tfr_idioma::showEvent(QShowEvent* evento) {
  // Spontaneous show events come from the window system, for example when a minimized window is
  // restored. Refilling on those would throw away the reader's unsaved choices and the record of
  // imports.
  if (!evento->spontaneous()) preencher();
  QDialog::showEvent(evento);
}

// A pointer file that names a directory no longer there leaves its list without a selection, and
// so OK disabled, until the reader picks an entry.
void Tfr_idioma::preencher() {
  resultado_ = Resultado{};
  importadas_.clear();
  const Paths paths(home_);
  preencherLista(cb_idioma_da_interface_, subdiretorios(paths.pastaDasLinguagens()),
                 toQString(lerLinha(0, paths.ponteiroDaLinguagem())));
  preencherLista(cb_traducao_biblica_atual_, subdiretorios(paths.pastaDasTraducoes()),
                 toQString(lerLinha(0, paths.ponteiroDaTraducao())));
  // Filling a list does not run its handler, so the versions are listed by this explicit call. It
  // must come after the translation languages are filled, since it reads the selected one.
  cb_traducao_biblica_atualChange();
}

// Builds the path from the language's visible text but from the version's item data, because the
// visible version may carry the damage mark. It is meaningful only once marcarVersoesDanificadas
// has stored that data.
fs::path Tfr_idioma::pastaDaVersao() const {
  const Paths paths(home_);
  return pastaDe(pastaDe(paths.pastaDasTraducoes(), cb_traducao_biblica_atual_->currentText()),
                 versaoEscolhida());
}

QString Tfr_idioma::versaoEscolhida() const {
  return cb_versao_traducao_->currentData().toString();
}

// Expects a freshly filled list: on a second pass the visible text could already hold the mark,
// which would then be stored as part of the directory name.
void Tfr_idioma::marcarVersoesDanificadas(const fs::path& pastaDaLingua) {
  // The mark is read at each listing, so a language applied later shows its mark only when the
  // versions are listed again.
  QString marca = textoDaJanela(this, "marcaDeDanificada");
  if (marca.isEmpty()) marca = QString::fromUtf8(kMarcaDeDanificada);
  for (int i = 0; i < cb_versao_traducao_->count(); ++i) {
    const QString versao = cb_versao_traducao_->itemText(i);
    // Stored for every entry before the `continue` below can skip it; versaoEscolhida returns this
    // value and would be empty without it.
    cb_versao_traducao_->setItemData(i, versao);
    const fs::path pasta = pastaDe(pastaDaLingua, versao);
    std::error_code ec;
    // A version without bible.bbl, or with one the loader refuses, has its own message when it
    // is chosen or loaded.
    if (!fs::is_regular_file(pasta / "bible.bbl", ec)) continue;
    const std::optional<IntegridadeDaTraducao> integridade = Biblia::examinar(pasta);
    if (integridade && integridade->incompleta()) {
      // Only the visible text changes: version "A" is shown as "A (danificada)" while its item
      // data stays "A". A version for which examinar gives no value stays unmarked.
      cb_versao_traducao_->setItemText(i, versao + QLatin1Char(' ') + marca);
    }
  }
}

// No version is preferred, so listarVersoes decides between the current version and the first.
void Tfr_idioma::cb_traducao_biblica_atualChange() { listarVersoes(QString()); }

void Tfr_idioma::traducaoImportada(const QString& lingua, const QString& versao) {
  // bt_okClick and reject build the same "language/version" key to look an import up. A directory
  // name cannot contain a slash, so two different pairs never share a key.
  importadas_.insert(lingua + QLatin1Char('/') + versao);
  mostrarTraducao(lingua, versao);
}

void Tfr_idioma::mostrarTraducao(const QString& lingua, const QString& versao) {
  // The directories are read again because the import may have created a translation language that
  // the list does not have yet.
  preencherLista(cb_traducao_biblica_atual_, subdiretorios(Paths(home_).pastaDasTraducoes()),
                 lingua);
  listarVersoes(versao);
}

// The result does not come from this call but through the traducaoImportada signal connected in
// the constructor.
void Tfr_idioma::bt_importar_traducaoClick() { importar_->open(); }

void Tfr_idioma::listarVersoes(const QString& preferida) {
  const Paths paths(home_);
  const QString lingua = cb_traducao_biblica_atual_->currentText();
  // Stays false until the selected version is seen to hold a bible.bbl, so that an early return
  // leaves OK disabled.
  versaoValida_ = false;
  if (cb_traducao_biblica_atual_->currentIndex() < 0) {
    preencherLista(cb_versao_traducao_, {}, {});
    memo_versao_traducao_->clear();
    atualizarOk();
    return;
  }
  // The current version when the current translation language is shown, else the first.
  const QStringList versoes = subdiretorios(pastaDe(paths.pastaDasTraducoes(), lingua));
  // The first version is the fallback, a current version named by the pointer file replaces it,
  // and `preferida` beats both. With versions "A", "B", "C" and the pointer on this language and
  // "B", the list opens on "B"; with `preferida` "C" it opens on "C"; with the pointer on another
  // language and no preference, on "A".
  QString versao = versoes.isEmpty() ? QString() : versoes.first();
  const fs::path ponteiro = paths.ponteiroDaTraducao();
  if (versoes.contains(preferida)) {
    versao = preferida;
  } else if (lingua == toQString(lerLinha(0, ponteiro))) {
    const QString atual = toQString(lerLinha(1, ponteiro));
    if (versoes.contains(atual)) versao = atual;
  }
  preencherLista(cb_versao_traducao_, versoes, versao);
  // Must run between filling the list and calling pastaDaVersao, which needs the item data set
  // here.
  marcarVersoesDanificadas(pastaDe(paths.pastaDasTraducoes(), lingua));

  const fs::path biblia = pastaDaVersao() / "bible.bbl";
  std::error_code ec;
  if (cb_versao_traducao_->currentIndex() < 0 || !fs::is_regular_file(biblia, ec)) {
    // OK is disabled before the message is shown. This branch also covers a translation language
    // that has no versions at all.
    atualizarOk();
    const QString espacos(21, QLatin1Char(' '));
    const QString site = toQString(lerLinha(0, paths.site())).trimmed();
    dialogo().mostrarErro(
        QStringLiteral("A Tradução solicitada é inválida ou não é mais compatível com esta "
                       "versão.") +
        espacos + QStringLiteral("Será necessário reinstalar a versão mais atual desta tradução!") +
        espacos +
        QStringLiteral("A Versão mais recente de uma tradução poderá ser envcontrada em ") + site);
    return;
  }
  versaoValida_ = true;
  atualizarOk();
  memo_versao_traducao_->clear();
  const FileRead lido = readFileQuietly(biblia, kMaiorArquivoDaTraducao);
  // The views point into `lido`, which has to live until the lines have been copied.
  const std::vector<std::string_view> linhas = splitLineViews(lido.bytes);
  QStringList descricao;
  for (const std::string& linha : descricaoDaTraducao(linhas)) descricao << toQString(linha);
  memo_versao_traducao_->setPlainText(descricao.join(QLatin1Char('\n')));
}

void Tfr_idioma::cb_versao_traducaoChange() {
  const fs::path pasta = pastaDaVersao();
  std::error_code ec;
  // Validity depends on bible.bbl alone; when info.bbl cannot be read, the error is reported but
  // OK keeps the state set here.
  versaoValida_ = fs::is_regular_file(pasta / "bible.bbl", ec);
  atualizarOk();
  const fs::path info = pasta / "info.bbl";
  const FileRead lido = readFileQuietly(info, kMaiorArquivoDaTraducao);
  if (!lido.ok()) {
    erro(QStringLiteral("Arquivo não encontrado [") + toQString(windows1252FromPath(info)) +
         QLatin1Char(']'));
    return;
  }
  QStringList linhas;
  for (std::string_view linha : splitLineViews(lido.bytes)) linhas << toQString(linha);
  memo_versao_traducao_->setPlainText(linhas.join(QLatin1Char('\n')));
}

// Has to be called after every change to a selection or to versaoValida_, since nothing else
// updates the button.
void Tfr_idioma::atualizarOk() {
  bt_ok_->setEnabled(cb_idioma_da_interface_->currentIndex() >= 0 &&
                     cb_traducao_biblica_atual_->currentIndex() >= 0 &&
                     cb_versao_traducao_->currentIndex() >= 0 && versaoValida_);
}

void Tfr_idioma::erro(const QString& texto) {
  if (aoErro) {
    aoErro(texto);
  } else {
    dialogo().mostrarErro(texto);
  }
}

void Tfr_idioma::bt_okClick() {
  // The method is public and can be called without the button, so the button's condition is
  // checked again.
  if (!bt_ok_->isEnabled()) return;
  const Paths paths(home_);
  const QString linguagem = cb_idioma_da_interface_->currentText();
  // The language files are checked only when the language differs from the stored one. The check
  // comes before any write, and a refusal returns without closing the dialog.
  if (linguagem != toQString(lerLinha(0, paths.ponteiroDaLinguagem()))) {
    const QStringList faltam =
        arquivosQueFaltamNaLinguagem(pastaDe(paths.pastaDasLinguagens(), linguagem));
    if (!faltam.isEmpty()) {
      erro(QStringLiteral("O idioma \"") + linguagem +
           QStringLiteral("\" está incompleto. Arquivos ausentes ou com linhas a menos: ") +
           faltam.join(QStringLiteral(", ")));
      return;
    }
    if (!gravarLinha(fromQString(linguagem), paths.ponteiroDaLinguagem())) {
      erro(QStringLiteral("Não foi possível gravar o arquivo [") +
           toQString(windows1252FromPath(paths.ponteiroDaLinguagem())) + QLatin1Char(']'));
      return;
    }
    // Recorded only after the pointer file was written, so the result does not announce a language
    // that was not stored.
    resultado_.linguagemMudou = true;
    resultado_.novaLinguagem = linguagem;
  }

  const fs::path ponteiro = paths.ponteiroDaTraducao();
  const QString lingua = cb_traducao_biblica_atual_->currentText();
  const QString versao = versaoEscolhida();
  const bool outra =
      lingua != toQString(lerLinha(0, ponteiro)) || versao != toQString(lerLinha(1, ponteiro));
  // A translation imported while the dialog was open is loaded again even when the pointer
  // already named it (the import replaced the current one).
  if (outra || importadas_.contains(lingua + QLatin1Char('/') + versao)) {
    // Must be read before gravarDuasLinhas replaces the contents, as these bytes are what an undo
    // would restore.
    const FileRead anterior = readFileQuietly(ponteiro, kSettingsFileLimit);
    // When the pointer already names "pt" and "A" and "pt/A" was imported, `outra` is false:
    // nothing is written, yet traducaoMudou is set below so that the new files get loaded.
    if (outra && !gravarDuasLinhas(fromQString(lingua), fromQString(versao), ponteiro)) {
      erro(QStringLiteral("Não foi possível gravar o arquivo [") +
           toQString(windows1252FromPath(ponteiro)) + QLatin1Char(']'));
      return;
    }
    resultado_.traducaoMudou = true;
    // If the pointer file could not be read, ponteiroAnterior stays without a value, which is
    // different from holding an empty string.
    if (anterior.ok()) resultado_.ponteiroAnterior = anterior.bytes;
  }
  accept();
}

void Tfr_idioma::bt_cancelarClick() { reject(); }

void Tfr_idioma::reject() {
  resultado_ = Resultado{};
  // An import over the translation the pointer names changed the files the program has
  // loaded: it is loaded again, though nothing was chosen.
  const fs::path ponteiro = Paths(home_).ponteiroDaTraducao();
  const QString atual =
      toQString(lerLinha(0, ponteiro)) + QLatin1Char('/') + toQString(lerLinha(1, ponteiro));
  // Importing some other translation does not count here: only one that matches both lines of the
  // pointer file sets traducaoMudou.
  if (importadas_.contains(atual)) {
    resultado_.traducaoMudou = true;
    const FileRead anterior = readFileQuietly(ponteiro, kSettingsFileLimit);
    if (anterior.ok()) resultado_.ponteiroAnterior = anterior.bytes;
  }
  // Comes last because the base class closes the dialog and emits its finished and rejected
  // signals, whose receivers may read resultado().
  QDialog::reject();
}

}  // namespace velarim
