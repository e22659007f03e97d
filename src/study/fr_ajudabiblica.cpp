/*
 * Builds the window and drives it as a chain: a chosen category fills the reference list from its
 * file, and a chosen reference fills the panel, the text box and the status bar. The combo boxes
 * hold the selection; the handlers read it back from them instead of keeping copies, and an index
 * of -1 means nothing is chosen. Each menu action that changes files then reloads from disk,
 * whether the change worked or not. Errors and questions go through dialogo(), and the translation
 * is asked of its provider for each passage.
 */
#include "study/fr_ajudabiblica.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTextEdit>
#include <QVBoxLayout>

#include "bible/texto_da_passagem.h"
#include "platform/dialogs.h"
#include "study/botao_de_anuncio.h"
#include "study/fr_ajudabiblica_categoria_dialog.h"
#include "util/cp1252.h"
#include "util/paths.h"
#include "util/qt_color.h"
#include "util/qt_text.h"
#include "windows/dialog001.h"
#include "windows/impressao.h"

namespace velarim {

std::filesystem::path Tfr_ajudabiblica::diretorioDasCategorias(const std::filesystem::path& home) {
  return Paths(home).ferramenta("ajuda_biblica") / "dados" / "qdoestiver";
}

Tfr_ajudabiblica::Tfr_ajudabiblica(const std::filesystem::path& home,
                                   std::function<const Biblia*()> biblia, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint),
      home_(home),
      biblia_(std::move(biblia)),
      categorias_(diretorioDasCategorias(home)) {
  setObjectName(QStringLiteral("fr_ajudabiblica"));
  setWindowTitle(QStringLiteral("Ajuda Bíblica - Leituras sugeridas para diversas ocasiões"));

  cb_cats_ = new QComboBox(this);
  cb_cats_->setObjectName(QStringLiteral("cb_cats_o_que_ler_quando_estiver"));
  cb_cats_->setMaxVisibleItems(25);
  cb_refs_ = new QComboBox(this);
  cb_refs_->setObjectName(QStringLiteral("cb_refs_o_que_ler_quando_estiver"));
  cb_refs_->setMaxVisibleItems(25);
  bt_auto_ajuda_opcoes_ = new QPushButton(QStringLiteral("opções"), this);
  bt_auto_ajuda_opcoes_->setObjectName(QStringLiteral("bt_auto_ajuda_opcoes"));
  popAutoAjudaOpcoes_ = new QMenu(this);
  popAutoAjudaOpcoes_->setObjectName(QStringLiteral("popAutoAjudaOpcoes"));
  popAutoAjudaOpcoes_->addAction(QStringLiteral("&Inserir Referência"), this,
                                 [this] { inserirReferencia(); });
  popAutoAjudaOpcoes_->addAction(QStringLiteral("Inserir &Categoria"), this,
                                 [this] { inserirCategoria(); });
  popAutoAjudaOpcoes_->addSeparator();
  popAutoAjudaOpcoes_->addAction(QStringLiteral("&Deletar Referência"), this,
                                 [this] { deletarReferencia(); });
  popAutoAjudaOpcoes_->addAction(QStringLiteral("D&eletar Categoria (!)"), this,
                                 [this] { deletarCategoria(); });
  panel_referencia_ = new QLabel(this);
  panel_referencia_->setObjectName(QStringLiteral("panel_referencia"));
  // Plain text keeps a reference read from a file from being interpreted as markup.
  panel_referencia_->setTextFormat(Qt::PlainText);
  panel_referencia_->setFrameShape(QFrame::Panel);
  panel_referencia_->setFrameShadow(QFrame::Raised);
  re_texto_ = new QTextEdit(this);
  re_texto_->setObjectName(QStringLiteral("re_texto"));
  re_texto_->setReadOnly(true);
  re_texto_->setAcceptRichText(false);
  re_texto_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // With this policy Qt emits customContextMenuRequested instead of opening the text box's own
  // menu; the handler connected below builds the replacement.
  re_texto_->setContextMenuPolicy(Qt::CustomContextMenu);
  status_ = new QStatusBar(this);
  status_->setObjectName(QStringLiteral("status"));
  status_->setSizeGripEnabled(false);
  bt_abrir_biblia_na_referencia_ = new QPushButton(QStringLiteral("&Abrir"), this);
  bt_abrir_biblia_na_referencia_->setObjectName(QStringLiteral("bt_abrir_biblia_na_referencia"));
  bt_abrir_biblia_na_referencia_->setToolTip(QStringLiteral("Abrir Bíblia na referência"));
  bt_ads_ = new QPushButton(this);
  bt_ads_->setObjectName(QStringLiteral("bt_ads"));
  bt_ads_->setFlat(true);
  bt_ads_->setCursor(Qt::PointingHandCursor);
  anuncio_ = std::make_unique<BotaoDeAnuncio>(bt_ads_, home_, QStringLiteral("ajuda_biblica_ads"));
  bt_copiar_ = new QPushButton(QStringLiteral("&Copiar"), this);
  bt_copiar_->setObjectName(QStringLiteral("bt_copiar"));
  bt_fonte_ = new QPushButton(QStringLiteral("&Fonte"), this);
  bt_fonte_->setObjectName(QStringLiteral("bt_fonte"));
  bt_fundo_ = new QPushButton(QStringLiteral("Cor do &fundo"), this);
  bt_fundo_->setObjectName(QStringLiteral("bt_fundo"));
  bt_imprimir_ = new QPushButton(QStringLiteral("Im&primir"), this);
  bt_imprimir_->setObjectName(QStringLiteral("bt_imprimir"));

  auto* coluna = new QVBoxLayout(this);
  auto* topo = new QHBoxLayout;
  topo->addWidget(new QLabel(QStringLiteral("O que ler quando estiver:"), this));
  topo->addWidget(cb_cats_, 2);
  topo->addWidget(cb_refs_, 1);
  topo->addWidget(bt_auto_ajuda_opcoes_);
  coluna->addLayout(topo);
  coluna->addWidget(panel_referencia_);
  coluna->addWidget(re_texto_, 1);
  auto* botoes = new QHBoxLayout;
  botoes->addWidget(bt_abrir_biblia_na_referencia_);
  botoes->addWidget(bt_copiar_);
  botoes->addWidget(bt_fonte_);
  botoes->addWidget(bt_fundo_);
  botoes->addWidget(bt_imprimir_);
  botoes->addStretch();
  botoes->addWidget(bt_ads_);
  coluna->addLayout(botoes);
  coluna->addWidget(status_);
  resize(640, 480);

  // The dialog gets categorias_ by reference, so both work on the same store, and a copy of
  // biblia_. The parameter `biblia` has been moved from by now and must not be used here.
  dialogoDeCategoria_ = new Tfr_ajudabiblica_categoria_dialog(categorias_, biblia_, this);

  // activated is sent for a user's choice, not for clear(), addItem() or setCurrentIndex(), so
  // rebuilding the lists in code starts no handler; the code calls the handlers itself where it
  // wants them.
  connect(cb_cats_, &QComboBox::activated, this,
          [this] { cb_cats_o_que_ler_quando_estiverChange(); });
  connect(cb_refs_, &QComboBox::activated, this,
          [this] { cb_refs_o_que_ler_quando_estiverChange(); });
  connect(bt_auto_ajuda_opcoes_, &QPushButton::clicked, this,
          [this] { popAutoAjudaOpcoes_->popup(bt_auto_ajuda_opcoes_->mapToGlobal(QPoint(0, 0))); });
  connect(re_texto_, &QWidget::customContextMenuRequested, this, [this](const QPoint& onde) {
    QMenu menu(this);
    menu.addAction(QStringLiteral("&Copiar"), re_texto_, &QTextEdit::copy);
    menu.addAction(QStringLiteral("Selecionar &Tudo"), re_texto_, &QTextEdit::selectAll);
    menu.addSeparator();
    menu.addAction(QStringLiteral("Im&primir"), this, [this] { bt_imprimirClick(); });
    menu.exec(re_texto_->mapToGlobal(onde));
  });
  connect(bt_abrir_biblia_na_referencia_, &QPushButton::clicked, this,
          [this] { bt_abrir_biblia_na_referenciaClick(); });
  connect(bt_copiar_, &QPushButton::clicked, this, [this] { bt_copiarClick(); });
  connect(bt_fonte_, &QPushButton::clicked, this, [this] { bt_fonteClick(); });
  connect(bt_fundo_, &QPushButton::clicked, this, [this] { bt_fundoClick(); });
  connect(bt_imprimir_, &QPushButton::clicked, this, [this] { bt_imprimirClick(); });
}

// Defined here because the unique_ptr members need the full types of BotaoDeAnuncio and
// TDialog001, which the header only declares. Members are destroyed before the QWidget base
// deletes the child widgets, so anuncio_ goes while its button still exists.
Tfr_ajudabiblica::~Tfr_ajudabiblica() = default;

void Tfr_ajudabiblica::definirDialogo(TDialog001* dialogo) {
  dialogo_ = dialogo;
  dialogoDeCategoria_->definirDialogo(dialogo);
}

// Prefers the dialog set from outside; otherwise creates one on first need and keeps it for later
// calls.
TDialog001& Tfr_ajudabiblica::dialogo() {
  if (dialogo_) return *dialogo_;
  if (!dialogoProprio_) dialogoProprio_ = std::make_unique<TDialog001>();
  return *dialogoProprio_;
}

void Tfr_ajudabiblica::showEvent(QShowEvent* evento) {
  QWidget::showEvent(evento);
  mostrarJanela();
}

// Keeps the selection by name, since positions shift when files come or go: if "Ansioso" is added
// before a selected "Triste", index 0 becomes 1 and "Triste" stays chosen. If the chosen name is
// gone, nothing is selected and the references are cleared; otherwise the reference list is left
// as it was.
void Tfr_ajudabiblica::mostrarJanela() {
  const QString anterior = cb_cats_->currentText();
  cb_cats_->clear();
  for (const std::string& nome : categorias_.categorias()) cb_cats_->addItem(toQString(nome));
  const int i = cb_cats_->findText(anterior, Qt::MatchFixedString | Qt::MatchCaseSensitive);
  // The first addItem on an empty combo box selects item 0 by itself; -1 undoes that when the
  // former category was not found.
  cb_cats_->setCurrentIndex(i >= 0 ? i : -1);
  if (cb_cats_->currentIndex() < 0) {
    cb_refs_->clear();
  }
  anuncio_->ler();
}

void Tfr_ajudabiblica::cb_cats_o_que_ler_quando_estiverChange() {
  if (cb_cats_->currentIndex() < 0) return;
  const std::string nome = fromQString(cb_cats_->currentText());
  const std::optional<std::vector<std::string>> referencias = categorias_.referencias(nome);
  // An unreadable file is reported and leaves the old reference list in place, because the list is
  // cleared only after a successful read.
  if (!referencias) {
    dialogo().mostrarErro(QStringLiteral("Não foi possível abrir o arquivo ") +
                          toQString(windows1252FromPath(categorias_.arquivo(nome))));
    return;
  }
  cb_refs_->clear();
  for (const std::string& r : *referencias) cb_refs_->addItem(toQString(r));
  if (cb_refs_->count() > 0) {
    cb_refs_->setCurrentIndex(0);
    cb_refs_o_que_ler_quando_estiverChange();
  }
}

void Tfr_ajudabiblica::cb_refs_o_que_ler_quando_estiverChange() {
  if (cb_refs_->currentIndex() < 0) return;
  const QString referencia = cb_refs_->currentText();
  status_->showMessage(QStringLiteral("Aguarde. Obtendo ") + referencia + QStringLiteral("..."));
  panel_referencia_->setText(referencia);
  // Either the provider or the translation it returns may be null. The passage is then empty, and
  // the box shows just the closing line: for "João 3:16", a line break, 108 spaces and "(João
  // 3:16)".
  const Biblia* biblia = biblia_ ? biblia_() : nullptr;
  const QString passagem =
      biblia ? toQString(textoDaPassagem(*biblia, fromQString(referencia))) : QString();
  re_texto_->setPlainText(passagem + QStringLiteral("\n") + QString(108, QLatin1Char(' ')) +
                          QStringLiteral("(") + referencia + QStringLiteral(")"));
  status_->showMessage(referencia);
}

void Tfr_ajudabiblica::inserirReferencia() {
  if (cb_cats_->currentIndex() < 0) return;
  dialogoDeCategoria_->prepararReferencia(cb_cats_->currentText());
  dialogoDeCategoria_->exec();
  // Runs after a cancel too. The reload selects the first reference, even though a new one is
  // stored last.
  cb_cats_o_que_ler_quando_estiverChange();
}

void Tfr_ajudabiblica::inserirCategoria() {
  dialogoDeCategoria_->prepararCategoria();
  dialogoDeCategoria_->exec();
  // The rebuild keeps the category chosen before; a new one is added to the list but not selected.
  mostrarJanela();
  show();
}

void Tfr_ajudabiblica::deletarReferencia() {
  if (cb_cats_->currentIndex() < 0 || cb_refs_->currentIndex() < 0) return;
  const QString referencia = cb_refs_->currentText();
  if (!dialogo().perguntar(QStringLiteral("Confirma exclusão de [") + referencia +
                           QStringLiteral("] ?"))) {
    return;
  }
  const std::string nome = fromQString(cb_cats_->currentText());
  if (!categorias_.excluirReferencia(nome, fromQString(referencia))) {
    dialogo().mostrarErro(QStringLiteral("Não foi possível gravar a categoria ") +
                          cb_cats_->currentText());
  }
  cb_cats_o_que_ler_quando_estiverChange();
}

void Tfr_ajudabiblica::deletarCategoria() {
  if (cb_cats_->currentIndex() < 0) return;
  const QString nome = cb_cats_->currentText();
  if (!dialogo().perguntar(QStringLiteral("Confirma exclusão da categoria [") + nome +
                           QStringLiteral("] (e, juntamente, todas as suas referências)?"))) {
    return;
  }
  if (!categorias_.excluir(fromQString(nome))) {
    dialogo().mostrarErro(QStringLiteral("Não foi possível excluir a categoria ") + nome);
  }
  cb_cats_->removeItem(cb_cats_->currentIndex());
  // With no selection, mostrarJanela has no former name to restore. It lists the directory again,
  // so a category whose file could not be deleted comes back, unselected.
  cb_cats_->setCurrentIndex(-1);
  cb_refs_->clear();
  mostrarJanela();
  show();
}

void Tfr_ajudabiblica::bt_abrir_biblia_na_referenciaClick() {
  // Calling an empty std::function throws, hence the test. The calls after it bring this window
  // back to the front once the opener has returned.
  if (abrirReferencia_) abrirReferencia_(fromQString(cb_refs_->currentText()));
  show();
  raise();
  activateWindow();
}

// Copying works on the selection, so the whole text is selected and then released; whatever the
// user had selected is lost. textCursor() returns a copy, so the cleared cursor must be set back
// to take effect.
void Tfr_ajudabiblica::bt_copiarClick() {
  re_texto_->selectAll();
  re_texto_->copy();
  QTextCursor cursor = re_texto_->textCursor();
  cursor.clearSelection();
  re_texto_->setTextCursor(cursor);
}

void Tfr_ajudabiblica::bt_fonteClick() {
  if (const std::optional<QFont> fonte = escolherFonte(re_texto_->font(), this)) {
    re_texto_->setFont(*fonte);
  }
}

void Tfr_ajudabiblica::bt_fundoClick() {
  // Base is the palette role a text box paints its background with. The palette is changed in a
  // copy and set back, which keeps its other colours.
  const QColor atual = re_texto_->palette().color(QPalette::Base);
  const uint32_t cor = escolherCor(fromQColor(atual), this);
  QPalette paleta = re_texto_->palette();
  paleta.setColor(QPalette::Base, toQColor(cor));
  re_texto_->setPalette(paleta);
}

void Tfr_ajudabiblica::bt_imprimirClick() {
  // Printing from a clone keeps page layout away from the text on screen. The clone is a child of
  // re_texto_ but is deleted below, or one would pile up with each print until the window is
  // destroyed.
  QTextDocument* documento = re_texto_->document()->clone(re_texto_);
  documento->setDefaultFont(re_texto_->font());
  imprimirDocumento(*documento, panel_referencia_->text(), home_, true, dialogo(), this);
  delete documento;
}

}  // namespace velarim
