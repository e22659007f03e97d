/*
 * Prints from the reading view in two ways: a column, which goes through the clipboard into a
 * temporary editor, or a Bible passage, whose plain text is built from the choices in the print
 * group. The options list and the page shown decide together whether the group is visible. Inside
 * the group, a new book refills the chapter and verse lists, and a new mode enables its own lists.
 * The view must already have its options list and column menus when this object is built, because
 * the constructor connects to them.
 */
#include "reading/impressao_da_aberta.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>

#include "bible/biblia.h"
#include "reading/botoes_da_aberta.h"
#include "reading/formatador_de_pagina.h"
#include "reading/fr_aberta.h"
#include "reading/kit_marca_textos.h"
#include "reading/listas_de_trecho.h"
#include "reading/pagina_exibida.h"
#include "util/qt_color.h"
#include "util/qt_text.h"
#include "util/versao.h"
#include "windows/impressao.h"

namespace velarim {

namespace {

constexpr int kAlturaDaLinha = 22;
// The rows laid out by posicionar end at 222 (the button starts at 198 and is 24 high), which
// leaves 14 pixels; a new row needs a larger group.
constexpr int kAlturaDoGrupo = 236;

// Chapters and verses are counted from 0 in the code and from 1 on paper: index 0 gives "1".
std::string numero(int indice) { return std::to_string(indice + 1); }

// A list with nothing selected reports -1, which counts here as its first item.
int indice(const QComboBox* lista) { return std::max(0, lista->currentIndex()); }

}  // namespace

// criarGrupo has to run before the options list, the page signal and the event filter are
// connected, because their handlers touch the group and its controls.
ImpressaoDaAberta::ImpressaoDaAberta(Tfr_aberta& vista)
    : QObject(&vista), vista_(vista), cb_opcoes_(vista.opcoes()) {
  bt_print_left_ = BotoesDaAberta::criarBotao(&vista, "bt_print_left", QStringLiteral("P"));
  bt_print_right_ = BotoesDaAberta::criarBotao(&vista, "bt_print_right", QStringLiteral("P"));
  bt_print_left_->hide();
  bt_print_right_->hide();
  connect(bt_print_left_, &QPushButton::clicked, this, [this] { imprimirColuna(0); });
  connect(bt_print_right_, &QPushButton::clicked, this, [this] { imprimirColuna(1); });
  // The column menus' print entries.
  const char* const kEntradas[] = {"MenuItem7", "Imprimir2"};
  // The position in kEntradas is the column printed: MenuItem7 prints the left one, Imprimir2 the
  // right one. An action the view does not have is skipped.
  for (int coluna = 0; coluna < 2; ++coluna) {
    if (auto* acao = vista.findChild<QAction*>(QString::fromLatin1(kEntradas[coluna]))) {
      acao->setEnabled(true);
      connect(acao, &QAction::triggered, this, [this, coluna] { imprimirColuna(coluna); });
    }
  }

  criarGrupo();
  connect(cb_opcoes_, &QComboBox::currentIndexChanged, this, [this](int i) { opcaoMudou(i); });
  connect(&vista, &Tfr_aberta::paginaExibida, this, &ImpressaoDaAberta::paginaExibida);
  vista.installEventFilter(this);
}

void ImpressaoDaAberta::criarGrupo() {
  gb_impressao_ = new QGroupBox(&vista_);
  gb_impressao_->setObjectName(QStringLiteral("gb_impressao"));
  auto nomear = [](QWidget* w, const char* nome) { w->setObjectName(QString::fromLatin1(nome)); };
  auto rotulo = [&](const char* nome, const QString& texto) {
    auto* l = new QLabel(texto, gb_impressao_);
    l->setTextFormat(Qt::PlainText);
    nomear(l, nome);
    return l;
  };
  auto lista = [&](const char* nome) {
    auto* c = new QComboBox(gb_impressao_);
    c->setMaxVisibleItems(20);
    nomear(c, nome);
    return c;
  };
  auto radio = [&](const char* nome, const QString& texto) {
    auto* r = new QRadioButton(texto, gb_impressao_);
    nomear(r, nome);
    // A change of mode makes two buttons emit toggled; ignoring the one switched off runs
    // modoEscolhido once per change.
    connect(r, &QRadioButton::toggled, this, [this](bool marcado) {
      if (marcado) modoEscolhido();
    });
    return r;
  };
  lb_imprimir_ = rotulo("lb_imprimir", QStringLiteral("Livro:"));
  cb_livro_a_imprimir_ = lista("cb_livro_a_imprimir");
  radio_livro_inteiro_ = radio("radio_livro_inteiro", QStringLiteral("Livro inteiro"));
  radio_imprimir_capitulo_inteiro_ =
      radio("radio_imprimir_capitulo_inteiro", QStringLiteral("Capítulo inteiro"));
  cb_imprimir_capitulo_inteiro_ = lista("cb_imprimir_capitulo_inteiro");
  radio_imprimir_trecho_de_um_capitulo_ =
      radio("radio_imprimir_trecho_de_um_capitulo", QStringLiteral("Trecho de um capítulo"));
  lb_imprimir_cap_ = rotulo("lb_imprimir_cap", QStringLiteral("Cap."));
  cb_capitulo_imprimir_trecho_de_um_capitulo_ = lista("cb_capitulo_imprimir_trecho_de_um_capitulo");
  lb_imprimir_de_ = rotulo("lb_imprimir_de", QStringLiteral("de"));
  cb_vers_de_imprimir_trecho_de_um_capitulo_ = lista("cb_vers_de_imprimir_trecho_de_um_capitulo");
  lb_imprimir_ate_ = rotulo("lb_imprimir_ate", QStringLiteral("até"));
  cb_vers_ate_imprimir_trecho_de_um_capitulo_ = lista("cb_vers_ate_imprimir_trecho_de_um_capitulo");
  radio_trecho_ = radio("radio_trecho", QStringLiteral("Trecho"));
  lb_imprimir_cap_de_ = rotulo("lb_imprimir_cap_de", QStringLiteral("de"));
  cb_cap_de_ = lista("cb_cap_de");
  cb_vers_de_ = lista("cb_vers_de");
  lb_imprimir_cap_ate_ = rotulo("lb_imprimir_cap_ate", QStringLiteral("até"));
  cb_cap_ate_ = lista("cb_cap_ate");
  cb_vers_ate_ = lista("cb_vers_ate");
  bt_imprimir_especial_ = new QPushButton(QStringLiteral("Imprimir"), gb_impressao_);
  nomear(bt_imprimir_especial_, "bt_imprimir_especial");

  // A function rather than a reference, so that each call returns the Bible the view holds at that
  // moment.
  auto biblia = [this]() -> const Biblia& { return vista_.biblia(); };
  umCapitulo_ = new ListasDeCapitulo(biblia, cb_capitulo_imprimir_trecho_de_um_capitulo_,
                                     cb_vers_de_imprimir_trecho_de_um_capitulo_,
                                     cb_vers_ate_imprimir_trecho_de_um_capitulo_, this);
  trecho_ = new ListasDeTrecho(biblia, cb_cap_de_, cb_vers_de_, cb_cap_ate_, cb_vers_ate_, this);
  // Checking the button runs modoEscolhido at once, which uses umCapitulo_ and trecho_, so this
  // line must stay after their creation.
  radio_livro_inteiro_->setChecked(true);
  connect(cb_livro_a_imprimir_, &QComboBox::currentIndexChanged, this,
          [this] { livroEscolhido(); });
  connect(bt_imprimir_especial_, &QPushButton::clicked, this, [this] { imprimirTrecho(); });
  gb_impressao_->hide();
}

// Updates the lists of the three partial modes, whichever mode is checked, so that a later change
// of mode finds the right book. A book list without a selection counts as book 0.
void ImpressaoDaAberta::livroEscolhido() {
  const int livro = indice(cb_livro_a_imprimir_);
  preencherNumeros(cb_imprimir_capitulo_inteiro_, vista_.biblia().capitulosDoLivro(livro));
  umCapitulo_->definirLivro(livro);
  trecho_->definirLivro(livro);
}

// With the whole book checked the three flags are false, so the lists of the other modes are all
// disabled. The lists of a partial mode are filled or restarted when it is entered.
void ImpressaoDaAberta::modoEscolhido() {
  const bool capitulo = radio_imprimir_capitulo_inteiro_->isChecked();
  const bool umCapitulo = radio_imprimir_trecho_de_um_capitulo_->isChecked();
  const bool trecho = radio_trecho_->isChecked();
  cb_imprimir_capitulo_inteiro_->setEnabled(capitulo);
  umCapitulo_->habilitar(umCapitulo);
  trecho_->habilitar(trecho);
  if (capitulo) {
    preencherNumeros(cb_imprimir_capitulo_inteiro_,
                     vista_.biblia().capitulosDoLivro(indice(cb_livro_a_imprimir_)));
  }
  if (umCapitulo) umCapitulo_->reiniciar();
  if (trecho) trecho_->reiniciar();
}

// The whole book is what remains when none of the other three modes is checked. Indexes go to
// BibliaTools counted from 0; numero adds the 1 for the header.
std::string ImpressaoDaAberta::textoParaImprimir() const {
  const Biblia& biblia = vista_.biblia();
  const BibliaTools& tools = biblia.tools();
  const int livro = indice(cb_livro_a_imprimir_);
  const std::string n = tools.nomeDoLivro(livro);
  if (radio_imprimir_capitulo_inteiro_->isChecked()) {
    const int c = indice(cb_imprimir_capitulo_inteiro_);
    return n + " " + numero(c) + "\n\n" + tools.textoDoCapitulo(livro, c);
  }
  if (radio_imprimir_trecho_de_um_capitulo_->isChecked()) {
    const int c = umCapitulo_->capitulo();
    const int de = umCapitulo_->de();
    const int ate = umCapitulo_->ate();
    // For book N, chapter index 2 and verses 4 to 7 give "N 3 : 5 - 8"; with de and ate both 4 the
    // header stops at "N 3 : 5".
    std::string cabecalho = n + " " + numero(c) + " : " + numero(de);
    if (ate != de) cabecalho += " - " + numero(ate);
    return cabecalho + "\n\n" + tools.textoDoTrecho(livro, c, de, ate);
  }
  if (radio_trecho_->isChecked()) {
    const int cd = trecho_->capDe();
    const int vd = trecho_->versDe();
    const int ca = trecho_->capAte();
    const int va = trecho_->versAte();
    // For book N, cd 0, vd 0, ca 0, va 4 gives "N 1:1-5"; ca 1, va 2 gives "N 1:1 - 2:3"; the same
    // verse at both ends gives "N 1:1".
    std::string cabecalho = n + " " + numero(cd) + ":" + numero(vd);
    if (cd == ca && vd != va) {
      cabecalho += "-" + numero(va);
    } else if (cd != ca) {
      cabecalho += " - " + numero(ca) + ":" + numero(va);
    }
    return cabecalho + "\n\n" + tools.textoEntreCapitulos(livro, cd, vd, ca, va);
  }
  return n + "\n\n" + tools.textoDeVersiculos(livro, 0, biblia.versiculosDoLivro(livro));
}

void ImpressaoDaAberta::montarDocumento(QTextDocument& buffer) const {
  buffer.setPlainText(toQString(textoParaImprimir()));
}

bool ImpressaoDaAberta::imprimirTrecho() {
  QTextDocument buffer;
  montarDocumento(buffer);
  const QString titulo =
      toQString(vista_.biblia().tools().nomeDoLivro(indice(cb_livro_a_imprimir_)));
  return imprimirDocumento(buffer, titulo, vista_.home(), true, vista_.dialogo(), &vista_);
}

// Copy and paste carry the column's formatting over, and the restyling below touches the copy, not
// the page on screen.
bool ImpressaoDaAberta::imprimirColuna(int coluna) {
  vista_.marcaTextos().ponteiroClick();
  QTextEdit* texto = vista_.coluna(coluna);
  // textCursor returns a copy, so setting it back after selectAll restores the user's selection
  // and position.
  const QTextCursor antes = texto->textCursor();
  texto->selectAll();
  texto->copy();
  texto->setTextCursor(antes);

  // An editor and not a bare QTextDocument, because paste belongs to QTextEdit; it is not shown.
  QTextEdit buffer;
  buffer.paste();
  QTextCursor tudo(buffer.document());
  tudo.select(QTextCursor::Document);
  QTextCharFormat fonte;
  fonte.setFont(formatador::fonteQt(vista_.fonteDeLeitura()));
  fonte.setForeground(toQColor(vista_.fonteDeLeitura().cor, Qt::black));
  // A merge changes just the properties set in fonte: font and text colour are replaced, while
  // others, such as a background colour, stay as pasted.
  tudo.mergeCharFormat(fonte);
  const QString titulo = QStringLiteral("QORVI V") + toQString(kVersaoDoPrograma);
  return imprimirDocumento(*buffer.document(), titulo, vista_.home(), false, vista_.dialogo(),
                           &vista_);
}

// The index page is book -1, page 3. paginaExibida makes the same test on the page it receives, so
// both must change together.
bool ImpressaoDaAberta::noIndice() const {
  return vista_.livroAtual == -1 && vista_.paginaAtual == 3;
}

// Any entry but the print one hides the group, and so does a page other than the index. Inside
// this method the parameter hides the helper function indice.
void ImpressaoDaAberta::opcaoMudou(int indice) {
  const bool mostrar = indice == kEntradaDaImpressao && noIndice();
  gb_impressao_->setVisible(mostrar);
  if (mostrar) {
    posicionar();
    gb_impressao_->raise();
  }
}

// Judges by the page received, not by the view's fields. The group comes back by itself when the
// index page returns with the print entry still selected.
void ImpressaoDaAberta::paginaExibida(const PaginaExibida& pagina) {
  bt_print_left_->setVisible(pagina.paginaBiblica());
  bt_print_right_->setVisible(pagina.paginaBiblica());
  const bool indice = pagina.livro == -1 && pagina.pagina == 3;
  gb_impressao_->setVisible(indice && cb_opcoes_->currentIndex() == kEntradaDaImpressao);
  posicionar();
}

void ImpressaoDaAberta::posicionar() {
  const int y = vista_.height() - BotoesDaAberta::kMargemInferior - BotoesDaAberta::kAltura;
  const QRect esquerda = vista_.geometriaDaColuna(0);
  const QRect direita = vista_.geometriaDaColuna(1);
  // QRect::right() is the last pixel inside the column: with x 0 and width 400 it is 399, and the
  // left button covers 373 to 398.
  bt_print_left_->setGeometry(esquerda.right() - 26, y, 26, BotoesDaAberta::kAltura);
  bt_print_right_->setGeometry(direita.left(), y, 26, BotoesDaAberta::kAltura);

  // Six pixels under the options list, or higher when the group would not fit: in a view 600 high
  // the limit is 600 - 236 - 4 = 360, so a list ending at 380 gives 360, not 386.
  const int topo =
      std::min(cb_opcoes_->geometry().bottom() + 6, vista_.height() - kAlturaDoGrupo - 4);
  gb_impressao_->setGeometry(direita.x(), topo, direita.width(), kAlturaDoGrupo);
  const int x = 6;
  const int w = direita.width() - 2 * x;
  const int h = kAlturaDaLinha;
  // Width of a number list. The row of radio_trecho_ holds four: with the indent of 18, two labels
  // of 30 and six gaps of 2 it takes 90 + 4 * numeros, which stays below w. A column 300 wide has
  // w 288 and numeros 47, so the row takes 278.
  const int numeros = std::min(56, (w - 100) / 4);
  int linha = 20;
  lb_imprimir_->setGeometry(x, linha, 50, h);
  cb_livro_a_imprimir_->setGeometry(x + 52, linha, w - 52, h);
  linha += 26;
  radio_livro_inteiro_->setGeometry(x, linha, w, h);
  linha += 24;
  radio_imprimir_capitulo_inteiro_->setGeometry(x, linha, w - numeros - 4, h);
  cb_imprimir_capitulo_inteiro_->setGeometry(x + w - numeros, linha, numeros, h);
  linha += 24;
  radio_imprimir_trecho_de_um_capitulo_->setGeometry(x, linha, w, h);
  linha += 24;
  int coluna = x + 18;
  for (QWidget* w2 : std::initializer_list<QWidget*>{
           lb_imprimir_cap_, cb_capitulo_imprimir_trecho_de_um_capitulo_, lb_imprimir_de_,
           cb_vers_de_imprimir_trecho_de_um_capitulo_, lb_imprimir_ate_,
           cb_vers_ate_imprimir_trecho_de_um_capitulo_}) {
    const int largura = qobject_cast<QLabel*>(w2) != nullptr ? 30 : numeros;
    w2->setGeometry(coluna, linha, largura, h);
    coluna += largura + 2;
  }
  linha += 26;
  radio_trecho_->setGeometry(x, linha, w, h);
  linha += 24;
  coluna = x + 18;
  for (QWidget* w2 :
       std::initializer_list<QWidget*>{lb_imprimir_cap_de_, cb_cap_de_, cb_vers_de_,
                                       lb_imprimir_cap_ate_, cb_cap_ate_, cb_vers_ate_}) {
    const int largura = qobject_cast<QLabel*>(w2) != nullptr ? 30 : numeros;
    w2->setGeometry(coluna, linha, largura, h);
    coluna += largura + 2;
  }
  linha += 30;
  bt_imprimir_especial_->setGeometry(x + w - 110, linha, 110, 24);
}

// Only watches the view: the base filter returns false, so the view still handles its own resize
// and show events.
bool ImpressaoDaAberta::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto == &vista_ && (evento->type() == QEvent::Resize || evento->type() == QEvent::Show)) {
    posicionar();
  }
  return QObject::eventFilter(objeto, evento);
}

}  // namespace velarim
