/*
 * Builds the verse window by hand and handles its text, marking, button bar, clipboard and
 * printing. Buttons and menu actions either act on the text here or go through pedir(), which
 * posts a request for the desktop. Marks exist only as character formats in the text's document,
 * so new text or a new font clears them and the words must be marked again afterwards. The three
 * main children have no layout: posicionar() places them whenever the size or the bar's side
 * changes.
 */
#include "study/caixa_1.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>

#include "language/layout_linguagem.h"
#include "language/linguagem_interface.h"
#include "platform/addresses.h"
#include "util/qt_text.h"
#include "windows/dialog001.h"
#include "windows/impressao.h"

namespace velarim {

namespace {

// Used both for the bar's height and for what is taken from the text, so the two fill the window
// without a gap or overlap.
constexpr int kAlturaDaBarra = 32;
const QColor kVerde(0, 128, 0);

}  // namespace

Tcaixa_1::Tcaixa_1(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("caixa_1"));
  setModal(true);
  resize(640, 300);

  Panel1_ = new QLabel(QStringLiteral("Marcando ocorrências..."), this);
  Panel1_->setObjectName(QStringLiteral("Panel1"));
  Panel1_->setAlignment(Qt::AlignCenter);

  // Created after Panel1_, so it is stacked above it: the panel shows through only while the text
  // is hidden.
  re_versiculo_ = new QTextEdit(this);
  re_versiculo_->setObjectName(QStringLiteral("re_versiculo"));
  re_versiculo_->setReadOnly(true);
  re_versiculo_->setAcceptRichText(false);
  re_versiculo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QFont design(QStringLiteral("Arial"));
  design.setPointSize(14);  // 19 pixels on a 96 dpi screen
  re_versiculo_->setFont(design);
  re_versiculo_->setContextMenuPolicy(Qt::CustomContextMenu);

  gb_menu_ = new QFrame(this);
  gb_menu_->setObjectName(QStringLiteral("gb_menu"));
  auto* linha = new QHBoxLayout(gb_menu_);
  linha->setContentsMargins(4, 2, 4, 2);
  linha->setSpacing(2);
  // The ampersand is not displayed: it makes the next character the Alt shortcut, so the captions
  // read "<<" and ">>".
  QPushButton* anterior = botao("bt_vers_anterior", QStringLiteral("&<<"));
  QPushButton* proximo = botao("bt_prox_versiculo", QStringLiteral(">&>"));
  QPushButton* capitulo = botao("bt_ver_capitulo", QStringLiteral("Capítulo"));
  QPushButton* abrir = botao("bt_Abrir_na_pagina", QStringLiteral("Abrir"));
  bt_pesquisar_online_ = botao("bt_pesquisar_online", QStringLiteral("www"));
  bt_pesquisar_online_->setToolTip(QStringLiteral("Pesquisar On-Line"));
  bt_pesquisar_online_->setEnabled(false);
  QPushButton* porta = botao("bt_copiar_porta_versiculo", QStringLiteral("Porta"));
  QPushButton* copiar = botao("bt_copiar", QStringLiteral("Copiar"));
  QPushButton* imprimir = botao("bt_print", QStringLiteral("Imprimir"));
  QPushButton* fundo = botao("bt_fundo", QStringLiteral("Fundo"));
  QPushButton* fonte = botao("bt_fonte", QStringLiteral("Fonte"));
  QPushButton* fechar = botao("bt_fechar", QStringLiteral("Fechar"));
  bt_alinhar_menu_ = botao("bt_alinhar_menu", QStringLiteral("^"));
  // botao() appends to botoes_, so the order of the calls above is the order on the bar.
  for (QPushButton* b : botoes_) linha->addWidget(b);

  connect(anterior, &QPushButton::clicked, this,
          [this] { pedir(PedidoCaixa::kResultadoAnterior); });
  connect(proximo, &QPushButton::clicked, this, [this] { pedir(PedidoCaixa::kProximoResultado); });
  connect(capitulo, &QPushButton::clicked, this, [this] { pedir(PedidoCaixa::kMostrarCapitulo); });
  connect(abrir, &QPushButton::clicked, this, [this] {
    pedir(PedidoCaixa::kAbrirNaPagina);
    close();
  });
  connect(bt_pesquisar_online_, &QPushButton::clicked, this, [this] { bt_pesquisar_onlineClick(); });
  connect(porta, &QPushButton::clicked, this, [this] {
    pedir(PedidoCaixa::kCopiarParaPortaVersiculos);
    close();
  });
  connect(copiar, &QPushButton::clicked, this, [this] { copiarVersiculo(); });
  // Needs this-> because the local button pointer named imprimir hides the method of the same
  // name.
  connect(imprimir, &QPushButton::clicked, this, [this] { this->imprimir(); });
  connect(fundo, &QPushButton::clicked, this, [this] { pedir(PedidoCaixa::kEscolherCor); });
  connect(fonte, &QPushButton::clicked, this, [this] { pedir(PedidoCaixa::kEscolherFonte); });
  connect(fechar, &QPushButton::clicked, this, [this] { close(); });
  connect(bt_alinhar_menu_, &QPushButton::clicked, this, [this] { bt_alinhar_menuClick(); });

  pop_re_versiculo_ = new QMenu(this);
  pop_re_versiculo_->setObjectName(QStringLiteral("pop_re_versiculo"));
  auto acao = [this](const QString& texto, const QKeySequence& atalho, auto&& efeito) {
    QAction* a = pop_re_versiculo_->addAction(texto);
    a->setShortcut(atalho);
    a->setShortcutContext(Qt::WindowShortcut);
    // Also added to the window itself, so that the shortcut works while the context menu is
    // closed.
    addAction(a);
    connect(a, &QAction::triggered, this, efeito);
    return a;
  };
  acao(QStringLiteral("&Copiar Versículo"), QKeySequence(QStringLiteral("Ctrl+Alt+C")),
       [this] { copiarVersiculo(); });
  acao(QStringLiteral("Copiar &Seleção"), QKeySequence(QStringLiteral("Ctrl+C")),
       [this] { copiarSelecao(); });
  acao(QStringLiteral("&Imprimir"), QKeySequence(QStringLiteral("Ctrl+P")),
       [this] { this->imprimir(); });
  acao(QStringLiteral("Cor do F&undo"), QKeySequence(QStringLiteral("Ctrl+U")),
       [this] { pedir(PedidoCaixa::kEscolherCor); });
  acao(QStringLiteral("&Fonte"), QKeySequence(QStringLiteral("Ctrl+F")),
       [this] { pedir(PedidoCaixa::kEscolherFonte); });
  // Kept in a member because definirEnderecoOnline() switches it together with the button; both
  // start disabled, as there is no address yet.
  pesquisarOnline_ = acao(QStringLiteral("Pesquisar &On-Line"),
                          QKeySequence(QStringLiteral("Ctrl+O")),
                          [this] { bt_pesquisar_onlineClick(); });
  pesquisarOnline_->setEnabled(false);
  connect(re_versiculo_, &QTextEdit::customContextMenuRequested, this, [this](const QPoint& p) {
    pop_re_versiculo_->popup(re_versiculo_->viewport()->mapToGlobal(p));
  });
  // A hidden widget gets its resize event only when it is shown, so the first placement is made
  // here, once all three children exist.
  posicionar();
}

QPushButton* Tcaixa_1::botao(const char* nome, const QString& legenda) {
  auto* b = new QPushButton(legenda, gb_menu_);
  b->setObjectName(QString::fromLatin1(nome));
  // Push buttons in a QDialog are auto-default otherwise, and Enter would press one of them.
  b->setAutoDefault(false);
  botoes_.push_back(b);
  return b;
}

std::span<const LayoutDeLinguagem* const> Tcaixa_1::arquivosDeLinguagem() {
  static const LayoutDeLinguagem* const kArquivos[] = {&kLayoutCaixa1};
  return kArquivos;
}

ResultadoAplicacao Tcaixa_1::aplicarLinguagem(const TLinguagemInterface& linguagem) {
  ResultadoAplicacao r = linguagem.aplicarArquivos(arquivosDeLinguagem(), this);
  // The tooltip held for the next swap belongs to the former language; dropping it makes the next
  // click fetch it again.
  outraDicaDoAlinhar_.reset();
  // Wide enough for every caption of the button bar in this language.
  const int largura = gb_menu_->sizeHint().width();
  setMinimumWidth(largura);
  if (width() < largura) resize(largura, height());
  return r;
}

void Tcaixa_1::pedir(PedidoCaixa pedido) { pedidoCaixa.postar(pedido); }

void Tcaixa_1::resizeEvent(QResizeEvent* evento) {
  QDialog::resizeEvent(evento);
  posicionar();
}

// In a window 300 high, the bar at the bottom starts at 268 and the text takes 0 to 268; at the
// top, the bar starts at 0 and the text at 32, again 268 high.
void Tcaixa_1::posicionar() {
  const int barra = menuNoTopo_ ? 0 : height() - kAlturaDaBarra;
  gb_menu_->setGeometry(0, barra, width(), kAlturaDaBarra);
  const QRect texto(0, menuNoTopo_ ? kAlturaDaBarra : 0, width(), height() - kAlturaDaBarra);
  re_versiculo_->setGeometry(texto);
  Panel1_->setGeometry(texto);
}

void Tcaixa_1::definirTexto(const QString& texto) {
  re_versiculo_->setPlainText(texto);
  // New plain text can take over the character format at the cursor, such as a mark on the old
  // first word, so the formats are reset after it is set.
  limparMarcas();
}

QString Tcaixa_1::texto() const { return re_versiculo_->toPlainText(); }

void Tcaixa_1::definirFonte(const QFont& fonte) {
  re_versiculo_->setFont(fonte);
  // Characters carry their own font once formatted, so they must be rewritten; this comes after
  // setFont() because limparMarcas() reads the control's font.
  limparMarcas();
}

QFont Tcaixa_1::fonte() const { return re_versiculo_->font(); }

void Tcaixa_1::definirCorDeFundo(const QColor& cor) {
  QPalette p = re_versiculo_->palette();
  p.setColor(QPalette::Base, cor);
  re_versiculo_->setPalette(p);
}

QColor Tcaixa_1::corDeFundo() const { return re_versiculo_->palette().color(QPalette::Base); }

// QFont gives -1 as the point size of a font set in pixels; QFontInfo gives the size in points
// either way.
qreal Tcaixa_1::tamanhoEmPontos() const { return QFontInfo(re_versiculo_->font()).pointSizeF(); }

void Tcaixa_1::marcarOcorrencias(const QString& palavra) {
  if (palavra.size() <= 1) return;
  re_versiculo_->hide();
  // Painted at once, because the loop below keeps the event loop from doing it.
  Panel1_->repaint();
  // Taken from the control's font, not from the marked characters, so a character marked twice
  // does not grow twice: 14 points become 16, however many marks overlap.
  const qreal tamanho = tamanhoEmPontos();
  QTextCharFormat marca;
  marca.setForeground(kVerde);
  marca.setFontPointSize(tamanho + 2);
  const QString texto = re_versiculo_->toPlainText();
  const QString procurada = palavra.toUpper();
  const QString maiusculo = texto.toUpper();
  QTextCursor cursor(re_versiculo_->document());
  // Groups the format changes into one edit, so the document is not updated after each mark.
  cursor.beginEditBlock();
  // Every position, so that overlapping occurrences are all marked; the upper-cased text keeps
  // the positions of the text where upper-casing does not change the length.
  const bool mesmasPosicoes = maiusculo.size() == texto.size();
  // "ana" in "banana" matches at 1 and 3, and the last start tried is 3 (3 + 3 = 6). Upper-casing
  // "ß" gives "SS", which shifts later positions, so a text whose length changes gets no marks.
  for (qsizetype i = 0; mesmasPosicoes && i + procurada.size() <= maiusculo.size(); ++i) {
    if (QStringView(maiusculo).mid(i, procurada.size()) != procurada) continue;
    cursor.setPosition(static_cast<int>(i));
    cursor.setPosition(static_cast<int>(i + procurada.size()), QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(marca);
  }
  cursor.endEditBlock();
  QTextCursor vazio = re_versiculo_->textCursor();
  vazio.clearSelection();
  re_versiculo_->setTextCursor(vazio);
  re_versiculo_->show();
  // Hiding a focused text hands the focus to another widget of the box; it is cleared there, while
  // focus outside the box is left alone.
  if (QWidget* foco = QApplication::focusWidget(); foco != nullptr && isAncestorOf(foco)) {
    foco->clearFocus();
  }
}

void Tcaixa_1::limparMarcas() {
  QTextCharFormat normal;
  normal.setFont(re_versiculo_->font());
  normal.setFontPointSize(tamanhoEmPontos());
  normal.setForeground(re_versiculo_->palette().color(QPalette::Text));
  QTextCursor cursor(re_versiculo_->document());
  cursor.select(QTextCursor::Document);
  // Replaces the whole format instead of merging, so nothing of a mark remains.
  cursor.setCharFormat(normal);
  QTextCursor vazio = re_versiculo_->textCursor();
  vazio.clearSelection();
  re_versiculo_->setTextCursor(vazio);
}

void Tcaixa_1::marcarPalavras(const std::vector<std::string>& lista, int quantidade) {
  limparMarcas();
  // A quantity above the list's size is cut to it: 5 with three words marks three. Zero or less
  // only clears the old marks.
  const int n = std::min(quantidade, static_cast<int>(lista.size()));
  for (int i = 0; i < n; ++i) marcarOcorrencias(toQString(lista[static_cast<size_t>(i)]));
}

void Tcaixa_1::bt_alinhar_menuClick() {
  // The caption holds the state: "v" while the bar is at the top, "^" while it is at the bottom.
  // It changes together with menuNoTopo_, which posicionar() reads.
  if (bt_alinhar_menu_->text() == QStringLiteral("v")) {
    bt_alinhar_menu_->setText(QStringLiteral("^"));
    menuNoTopo_ = false;
  } else {
    bt_alinhar_menu_->setText(QStringLiteral("v"));
    menuNoTopo_ = true;
  }
  // The first click fetches the second tooltip; after that each click exchanges the shown one with
  // the held one, so two clicks restore the first.
  if (!outraDicaDoAlinhar_) outraDicaDoAlinhar_ = textoDaJanela(this, "dicaAlternativaAlinharMenu");
  const QString dica = bt_alinhar_menu_->toolTip();
  bt_alinhar_menu_->setToolTip(*outraDicaDoAlinhar_);
  outraDicaDoAlinhar_ = dica;
  posicionar();
}

void Tcaixa_1::definirEnderecoOnline(const QString& endereco) {
  enderecoOnline_ = endereco;
  bt_pesquisar_online_->setEnabled(!endereco.isEmpty());
  pesquisarOnline_->setEnabled(!endereco.isEmpty());
}

void Tcaixa_1::bt_pesquisar_onlineClick() {
  // Checked here as well as by disabling the controls, since this method is public and can be
  // called directly.
  if (!enderecoOnline_.isEmpty()) openAddress(enderecoOnline_);
}

// Plain text, so the marks' colour and size stay out of the clipboard; copying a selection keeps
// its formatting.
void Tcaixa_1::copiarVersiculo() { QApplication::clipboard()->setText(texto()); }

void Tcaixa_1::copiarSelecao() { re_versiculo_->copy(); }

void Tcaixa_1::definirImpressao(const std::filesystem::path& home, TDialog001* dialogo) {
  home_ = home;
  dialogo_ = dialogo;
}

bool Tcaixa_1::imprimir() {
  if (dialogo_ == nullptr) {
    // Made on the first print when none was given, then kept for later ones; as a child of the box
    // it is deleted with it.
    dialogo_ = new TDialog001(this);
  }
  // Prints the control's own document, so marks present at that moment are part of it.
  return imprimirDocumento(*re_versiculo_->document(), windowTitle(), home_, false, *dialogo_,
                           this);
}

}  // namespace velarim
