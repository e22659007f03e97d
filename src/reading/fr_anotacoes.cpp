/*
 * Edits the note kept for one column of one Bible page, in a modal window with a separate command
 * menu beside it. The caller names the page and column with preparar and may load the note with
 * carregarAnotacao before showing the window; otherwise the first showing loads it. While the
 * window is open a timer polls the menu for the chosen command and hands it to executarComando,
 * which edits, saves, deletes, prints or closes. Hiding the window by whatever route stops the
 * timer and closes the menu.
 */
#include "reading/fr_anotacoes.h"

#include <QAction>
#include <QHideEvent>
#include <QLabel>
#include <QMenu>
#include <QPalette>
#include <QShowEvent>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "language/layout_linguagem.h"
#include "language/linguagem_interface.h"
#include "platform/clock.h"
#include "platform/date_time.h"
#include "reading/sub_menu_do_bloco_de_notas.h"
#include "richtext/rtf_writer.h"
#include "util/qt_color.h"
#include "windows/dialog001.h"
#include "windows/impressao.h"

namespace velarim {

namespace {

// UTF-8 text, so mudarCorDeFundo converts it with fromUtf8; a Latin-1 conversion would garble the
// accents.
const char* const kErroAoGravarConfiguracao =
    "Devido a um erro de acesso a arquivo não foi possível gravar Configurações do Bloco de "
    "Anotações! É possível continuar normalmente! Se o Problema Persistir, tente reiniciar o "
    "computador.";

// Times New Roman, 10 points, or the closest serif face installed.
QFont fontePadrao() {
  QFont fonte;
  fonte.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"),
                     QStringLiteral("DejaVu Serif")});
  fonte.setStyleHint(QFont::Serif);
  fonte.setPointSize(10);
  return fonte;
}

}  // namespace

// Builds the editor, its context menu and the stopped timer. The background colour is applied last
// because aplicarCorDeFundo writes to the palette of bloco_de_notas_, which must exist by then.
Tfr_anotacoes::Tfr_anotacoes(const std::filesystem::path& home, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint),
      home_(home),
      anotacoes_(home),
      avisos_(home),
      subMenu_(new Tfr_sub_menu_do_bloco_de_notas(this)) {
  setObjectName(QStringLiteral("Tfr_anotacoes"));
  setWindowTitle(QStringLiteral("Anotação"));
  setModal(true);
  resize(460, 380);

  label_titulo_ = new QLabel(this);
  label_titulo_->setObjectName(QStringLiteral("label_titulo"));
  label_titulo_->setTextFormat(Qt::PlainText);
  QFont negrito = label_titulo_->font();
  negrito.setBold(true);
  label_titulo_->setFont(negrito);

  bloco_de_notas_ = new QTextEdit(this);
  bloco_de_notas_->setObjectName(QStringLiteral("bloco_de_notas"));
  bloco_de_notas_->setAcceptRichText(true);
  bloco_de_notas_->setTabChangesFocus(false);
  bloco_de_notas_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  bloco_de_notas_->document()->setDefaultFont(fontePadrao());
  bloco_de_notas_->setContextMenuPolicy(Qt::CustomContextMenu);

  auto* coluna = new QVBoxLayout(this);
  coluna->setContentsMargins(6, 6, 6, 6);
  coluna->addWidget(label_titulo_);
  coluna->addWidget(bloco_de_notas_, 1);

  pop_anotacoes_ = new QMenu(this);
  pop_anotacoes_->setObjectName(QStringLiteral("pop_anotacoes"));
  // Adds a context menu entry. A WidgetShortcut fires while a widget holding the action has the
  // focus, so the action is also added to the editor; in the menu alone the key would do nothing
  // during typing. An empty `atalho` gives an entry without a key.
  auto item = [this](const char* nome, const QString& legenda, const QKeySequence& atalho) {
    QAction* acao = pop_anotacoes_->addAction(legenda);
    acao->setObjectName(QString::fromLatin1(nome));
    if (!atalho.isEmpty()) {
      acao->setShortcut(atalho);
      acao->setShortcutContext(Qt::WidgetShortcut);
      acao->setShortcutVisibleInContextMenu(true);
      bloco_de_notas_->addAction(acao);
    }
    return acao;
  };
  QTextEdit* e = bloco_de_notas_;
  connect(item("Desfazer1", QStringLiteral("Desfazer"), QKeySequence(Qt::CTRL | Qt::Key_Z)),
          &QAction::triggered, e, &QTextEdit::undo);
  connect(item("Recortar1", QStringLiteral("Recortar"), QKeySequence(Qt::CTRL | Qt::Key_X)),
          &QAction::triggered, e, &QTextEdit::cut);
  connect(item("Copiar1", QStringLiteral("Copiar"), QKeySequence(Qt::CTRL | Qt::Key_C)),
          &QAction::triggered, e, &QTextEdit::copy);
  connect(item("colar1", QStringLiteral("colar"), QKeySequence(Qt::CTRL | Qt::Key_V)),
          &QAction::triggered, e, &QTextEdit::paste);
  // textCursor() returns a copy, but removing through it still changes the document. Without a
  // selection nothing happens.
  connect(item("Excluir1", QStringLiteral("Excluir"), QKeySequence(Qt::CTRL | Qt::Key_E)),
          &QAction::triggered, e, [e] { e->textCursor().removeSelectedText(); });
  connect(item("Selecionartudo1", QStringLiteral("Selecionar tudo"),
               QKeySequence(Qt::CTRL | Qt::Key_T)),
          &QAction::triggered, e, &QTextEdit::selectAll);
  // The result is ignored, so printing from here leaves the window open, while the kImprimir
  // command closes it after a successful print.
  connect(item("Imprimir1", QStringLiteral("Imprimir"), QKeySequence()), &QAction::triggered, this,
          [this] { imprimir(subMenu_); });
  // A scroll area reports this point in viewport coordinates, hence the mapping through the
  // viewport and not the editor itself.
  connect(bloco_de_notas_, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    pop_anotacoes_->popup(bloco_de_notas_->viewport()->mapToGlobal(p));
  });

  timer_sub_menu_ = new QTimer(this);
  timer_sub_menu_->setObjectName(QStringLiteral("timer_sub_menu"));
  timer_sub_menu_->setInterval(kIntervaloDoTimer);
  connect(timer_sub_menu_, &QTimer::timeout, this, &Tfr_anotacoes::tick);

  // Resolves the dialog at each call, so the menu follows a change of dialogo_ made after
  // construction.
  subMenu_->dialogo = [this]() -> TDialog001& { return dialogo(); };
  aplicarCorDeFundo(corDeFundo_);
}

Tfr_anotacoes::~Tfr_anotacoes() = default;

// A dialog that was given takes precedence; otherwise the window's own is created on the first
// call and reused.
TDialog001& Tfr_anotacoes::dialogo() {
  if (dialogo_ != nullptr) return *dialogo_;
  if (!dialogoProprio_) dialogoProprio_ = std::make_unique<TDialog001>();
  return *dialogoProprio_;
}

// The array is static because the returned span merely points into it.
std::span<const LayoutDeLinguagem* const> Tfr_anotacoes::arquivosDeLinguagem() {
  static const LayoutDeLinguagem* const kArquivos[] = {&kLayoutBlocoDeNotas};
  return kArquivos;
}

ResultadoAplicacao Tfr_anotacoes::aplicarLinguagem(const TLinguagemInterface& linguagem) {
  return linguagem.aplicarBlocoDeNotas(this, subMenu_);
}

// Sets the target of all later reads and writes. Any `lado` other than "esq" counts as the right
// column. Page 12 with "esq" and the name "Rute" gives the title "Anotação - Rute Página 12
// (Coluna Esquerda).". Clearing carregada_ makes aoAbrir load the new note unless carregarAnotacao
// runs first.
void Tfr_anotacoes::preparar(int livro, int pagina, std::string_view lado,
                             const QString& nomeDoLivro) {
  livroAtual_ = livro;
  paginaAtual_ = pagina;
  lado_ = lado == "esq" ? "esq" : "dir";
  const QString titulo = QStringLiteral("Anotação - ") + nomeDoLivro + QStringLiteral(" Página ") +
                         QString::number(pagina) +
                         (lado_ == "esq" ? QStringLiteral(" (Coluna Esquerda).")
                                         : QStringLiteral(" (Coluna Direita)."));
  label_titulo_->setText(titulo);
  setWindowTitle(titulo);
  bloco_de_notas_->clear();
  carregada_ = false;
}

// Returns true when the note may be edited. An absent file counts as success with an empty editor,
// which is how a new note starts. Cancelling returns false silently; a file too large or
// unreadable returns false after a message. In these cases the editor is emptied and carregada_
// stays false.
bool Tfr_anotacoes::carregarAnotacao(QWidget* pai) {
  carregada_ = false;
  const std::filesystem::path caminho = arquivo();
  AnotacaoLida lida =
      lerAnotacao(anotacoes_, caminho, pai, avisos_.abrindo(caminho), opcoesDeLeitura_);
  switch (lida.estado) {
    case AnotacaoLida::Estado::kLida:
      instalarDocumento(*bloco_de_notas_, std::move(lida.documento));
      break;
    case AnotacaoLida::Estado::kAusente:
      bloco_de_notas_->clear();
      break;
    case AnotacaoLida::Estado::kCancelada:
      bloco_de_notas_->clear();
      return false;
    case AnotacaoLida::Estado::kGrandeDemais:
      bloco_de_notas_->clear();
      dialogo().mostrarErro(avisos_.grandeDemais(caminho, lida.tamanho));
      return false;
    case AnotacaoLida::Estado::kIlegivel:
      bloco_de_notas_->clear();
      dialogo().mostrarErro(avisos_.falhaAoLer(caminho, lida.causa, lida.erro));
      return false;
  }
  carregada_ = true;
  return true;
}

// Page and column alone pick the file; the book number plays no part.
std::filesystem::path Tfr_anotacoes::arquivo() const {
  return anotacoes_.arquivoDeAnotacao(paginaAtual_, lado_);
}

void Tfr_anotacoes::showEvent(QShowEvent* evento) {
  QDialog::showEvent(evento);
  // Spontaneous events come from the window system, such as restoring a minimised window, and must
  // not start the session again; aberta_ guards against a second start.
  if (!evento->spontaneous() && !aberta_) aoAbrir();
}

// Accepting, rejecting and closing all hide the dialog, so the clean-up sits here and not in each
// command.
void Tfr_anotacoes::hideEvent(QHideEvent* evento) {
  QDialog::hideEvent(evento);
  if (!evento->spontaneous() && aberta_) aoFechar();
}

void Tfr_anotacoes::aoAbrir() {
  aberta_ = true;
  // A colour that could not be written earlier wins over the one on file, so the user's choice
  // survives reopening.
  aplicarCorDeFundo(corNaoGravada_ ? *corNaoGravada_ : anotacoes_.lerCorDeFundo());
  if (carregada_) {
    iniciarEdicao();
    return;
  }
  // Shown without its annotation: it is loaded once the window is up, and never offered for
  // editing (nor saved over) when it cannot be.
  bloco_de_notas_->setEnabled(false);
  // The zero delay lets the showing finish before reading starts. The window may be closed in
  // between, hence the test of aberta_.
  QTimer::singleShot(0, this, [this] {
    bloco_de_notas_->setEnabled(true);
    if (!aberta_) return;
    if (carregarAnotacao(this)) {
      iniciarEdicao();
    } else {
      reject();
    }
  });
}

// Starts a session once the text is in place. The pending command is reset before the timer
// starts, so that one left from an earlier session cannot run on this note.
void Tfr_anotacoes::iniciarEdicao() {
  subMenu_->definirComando(Tfr_sub_menu_do_bloco_de_notas::kNenhum);
  subMenu_->corAtual = corDeFundo_;
  subMenu_->fonteAtual = bloco_de_notas_->currentFont();
  timer_sub_menu_->start();
  subMenu_->move(frameGeometry().topRight() + QPoint(4, 0));
  subMenu_->show();
  // Showing the menu can take the activation away, so the window and the editor claim it back for
  // typing.
  activateWindow();
  bloco_de_notas_->setFocus();
  // A note that is empty or holds nothing but white space starts with a date line.
  if (bloco_de_notas_->toPlainText().trimmed().isEmpty()) {
    executarComando(Tfr_sub_menu_do_bloco_de_notas::kDataEHora);
  }
}

void Tfr_anotacoes::aoFechar() {
  aberta_ = false;
  carregada_ = false;
  timer_sub_menu_->stop();
  subMenu_->fecharSemComando();
}

void Tfr_anotacoes::tick() {
  const int comando = subMenu_->tomarComando();
  if (comando != Tfr_sub_menu_do_bloco_de_notas::kNenhum) executarComando(comando);
}

void Tfr_anotacoes::executarComando(int comando) {
  using S = Tfr_sub_menu_do_bloco_de_notas;
  switch (comando) {
    case S::kLimpar:
      bloco_de_notas_->clear();
      break;
    case S::kGravar:
      // Closes after a successful save; on failure the window stays open with the text, so the
      // user can try again.
      if (gravar()) accept();
      break;
    case S::kCancelar:
      reject();
      break;
    case S::kExcluir:
      excluir();
      break;
    case S::kCorDeFundo:
      mudarCorDeFundo(subMenu_->corEscolhida());
      break;
    // The font goes to the selection, or without one to the text typed next. fonteAtual follows so
    // the menu keeps the font now in use.
    case S::kFonte: {
      QTextCharFormat formato;
      formato.setFont(subMenu_->fonteEscolhida());
      bloco_de_notas_->mergeCurrentCharFormat(formato);
      subMenu_->fonteAtual = subMenu_->fonteEscolhida();
      break;
    }
    case S::kCopiar:
      bloco_de_notas_->copy();
      break;
    case S::kColar:
      bloco_de_notas_->paste();
      break;
    case S::kDataEHora:
      acrescentarLinhaDeData();
      break;
    case S::kImprimir:
      if (imprimir(subMenu_)) reject();
      break;
    default:
      break;
  }
}

bool Tfr_anotacoes::imprimir(QWidget* pai) {
  return imprimirDocumento(*bloco_de_notas_->document(), QStringLiteral("Anotação Bíblica"), home_,
                           true, dialogo(), pai);
}

QString Tfr_anotacoes::linhaDeData() {
  return QStringLiteral("Data: ") + dateText(Clock::today()) + QStringLiteral(" - Hora:") +
         timeText(Clock::timeOfDay());
}

void Tfr_anotacoes::acrescentarLinhaDeData() {
  QTextDocument* documento = bloco_de_notas_->document();
  QTextCursor cursor(documento);
  cursor.movePosition(QTextCursor::End);
  // An empty document already has one block; inserting another would leave a blank line above the
  // date.
  if (!documento->isEmpty()) cursor.insertBlock();
  cursor.insertText(linhaDeData());
  bloco_de_notas_->setTextCursor(cursor);
}

// Writes the document as RTF and reports a failure itself; closing is left to the caller, unlike
// excluir, which accepts the dialog on its own.
bool Tfr_anotacoes::gravar() {
  int erro = 0;
  if (anotacoes_.gravar(arquivo(), writeRtf(*bloco_de_notas_->document()), &erro)) return true;
  dialogo().mostrarErro(avisos_.falhaAoGravar(arquivo(), erro));
  return false;
}

void Tfr_anotacoes::excluir() {
  int erro = 0;
  if (anotacoes_.excluir(arquivo(), &erro)) {
    accept();
    return;
  }
  dialogo().mostrarErro(avisos_.falhaAoExcluir(arquivo(), erro));
}

// The new colour shows at once, whether or not it can be stored. If writing fails, corNaoGravada_
// holds it for later openings of this window until a write succeeds.
void Tfr_anotacoes::mudarCorDeFundo(uint32_t cor) {
  aplicarCorDeFundo(cor);
  subMenu_->corAtual = cor;
  if (anotacoes_.gravarCorDeFundo(cor)) {
    corNaoGravada_.reset();
    return;
  }
  corNaoGravada_ = cor;
  dialogo().mostrarErro(QString::fromUtf8(kErroAoGravarConfiguracao));
}

// Keeps the colour in corDeFundo_, from which iniciarEdicao informs the menu. Text colour is fixed
// to black so that it does not depend on the system palette.
void Tfr_anotacoes::aplicarCorDeFundo(uint32_t cor) {
  corDeFundo_ = cor;
  QPalette paleta = bloco_de_notas_->palette();
  paleta.setColor(QPalette::Base, toQColor(cor));
  paleta.setColor(QPalette::Text, Qt::black);
  bloco_de_notas_->setPalette(paleta);
}

}  // namespace velarim
