/*
 * Builds and runs the controls of the index page: a row of book, chapter and verse lists with an
 * ok button for each Testament, and the options list below. Both rows share the same code and
 * differ by the number of their first book, which is added to the index in the book list. A new
 * book refills the chapters and then the verses, and chaveEscolhida turns the three selections
 * into a key. The controls belong to the window and start hidden; posicionar lays them out and
 * mostrar makes them visible.
 */
#include "reading/indice_digital.h"

#include <QComboBox>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QWidget>

#include "bible/biblia.h"
#include "bible/canon.h"
#include "language/aplicador_linguagem.h"

namespace velarim {

namespace {

constexpr int kLarguraDoLivro = 150;  // design width of a book picker
constexpr double kLivroATNaTelaGrande = 1.3;
constexpr int kLarguraDoNumero = 54;
constexpr int kLarguraDoOk = 34;
constexpr int kAltura = 24;
constexpr int kEspaco = 4;
constexpr int kPontosNaTelaGrande = 9;

// Signals are blocked because clear and setCurrentIndex would otherwise start the slots in the
// middle of the refill, so the caller must take the next step itself. A count of 3 gives "1" to
// "3" with the first selected; 0 gives an empty list with index -1.
void preencherNumeros(QComboBox* lista, int quantidade) {
  const QSignalBlocker bloqueio(lista);
  lista->clear();
  for (int i = 1; i <= quantidade; ++i) lista->addItem(QString::number(i));
  lista->setCurrentIndex(lista->count() > 0 ? 0 : -1);
}

}  // namespace

IndiceDigital::IndiceDigital(QWidget* janela, std::shared_ptr<const Biblia> biblia)
    : QObject(janela), janela_(janela), biblia_(std::move(biblia)) {
  label_titulo_do_indice_ = new QLabel(janela);
  label_titulo_do_indice_->setObjectName(QStringLiteral("label_titulo_do_indice"));
  QFont titulo(QStringLiteral("Liberation Serif"), 20);
  titulo.setBold(true);
  label_titulo_do_indice_->setFont(titulo);
  label_titulo_do_indice_->setAlignment(Qt::AlignCenter);

  at_ = criarSeletores("label_at", "cb_livro_at", "cb_cap_at", "label_dois_pontos_at", "cb_vers_at",
                       "bt_ok_do_at", kPrimeiroLivro);
  nt_ = criarSeletores("label_nt", "cb_livro_nt", "cb_cap_nt", "label_dois_pontos_nt", "cb_vers_nt",
                       "bt_ok_do_nt", kPrimeiroLivroNT);

  label_opcoes_ = new QLabel(janela);
  label_opcoes_->setObjectName(QStringLiteral("label_opcoes"));
  cb_opcoes_ = new QComboBox(janela);
  cb_opcoes_->setObjectName(QStringLiteral("cb_opcoes"));
  cb_opcoes_->setEnabled(false);
  // Without this the controls would appear together with the window.
  ocultar();
}

IndiceDigital::Seletores IndiceDigital::criarSeletores(const char* rotulo, const char* livro,
                                                       const char* capitulo, const char* doisPontos,
                                                       const char* versiculo, const char* ok,
                                                       int primeiroLivro) {
  Seletores s{};
  s.primeiroLivro = primeiroLivro;
  s.rotulo = new QLabel(janela_);
  s.rotulo->setObjectName(QString::fromLatin1(rotulo));
  QFont negrito = s.rotulo->font();
  negrito.setBold(true);
  s.rotulo->setFont(negrito);
  s.livro = new QComboBox(janela_);
  s.livro->setObjectName(QString::fromLatin1(livro));
  s.capitulo = new QComboBox(janela_);
  s.capitulo->setObjectName(QString::fromLatin1(capitulo));
  s.doisPontos = new QLabel(QStringLiteral(":"), janela_);
  s.doisPontos->setObjectName(QString::fromLatin1(doisPontos));
  s.doisPontos->setAlignment(Qt::AlignCenter);
  s.versiculo = new QComboBox(janela_);
  s.versiculo->setObjectName(QString::fromLatin1(versiculo));
  s.ok = new QPushButton(QStringLiteral("ok"), janela_);
  s.ok->setObjectName(QString::fromLatin1(ok));
  s.ok->setFocusPolicy(Qt::StrongFocus);
  s.ok->installEventFilter(this);
  for (QComboBox* lista : {s.livro, s.capitulo, s.versiculo}) {
    lista->setMaxVisibleItems(20);
    lista->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    lista->installEventFilter(this);
  }

  // The slots capture this flag and not the address of s, which is a local returned by value; at_
  // or nt_ is picked when the signal comes.
  const bool novo = primeiroLivro != kPrimeiroLivro;
  connect(s.livro, &QComboBox::currentIndexChanged, this, [this, novo](int indice) {
    if (indice >= 0) livroMudou(novo ? nt_ : at_);
  });
  connect(s.capitulo, &QComboBox::currentIndexChanged, this, [this, novo](int indice) {
    if (indice >= 0) capituloMudou(novo ? nt_ : at_);
  });
  return s;
}

// Enter on a list or on the ok button clicks the ok of the same row. Returning true ends the key
// there, so that neither the control nor the window acts on it again.
bool IndiceDigital::eventFilter(QObject* objeto, QEvent* evento) {
  if (evento->type() == QEvent::KeyPress) {
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
      for (const Seletores* s : {&at_, &nt_}) {
        if (objeto == s->livro || objeto == s->capitulo || objeto == s->versiculo ||
            objeto == s->ok) {
          s->ok->click();
          return true;
        }
      }
    }
  }
  return QObject::eventFilter(objeto, evento);
}

// The chosen book stays, but chapter and verse go back to the first, since their counts may differ
// in the new Bible. The book index does not change, so no signal comes and livroMudou is called
// directly.
void IndiceDigital::definirBiblia(std::shared_ptr<const Biblia> biblia) {
  biblia_ = std::move(biblia);
  for (Seletores* s : {&at_, &nt_}) {
    if (s->livro->currentIndex() >= 0) livroMudou(*s);
  }
}

// Index 2 in the second row means book kPrimeiroLivroNT + 2. capituloMudou is called explicitly
// because refilling the chapters emits no signal.
void IndiceDigital::livroMudou(Seletores& s) {
  const int livro = s.livro->currentIndex() + s.primeiroLivro;
  s.capitulo->setToolTip(textoDaJanela(janela_, "dicaCapitulo") + QLatin1Char(' ') +
                         s.livro->currentText());
  atualizarDicaDoVersiculo(s);
  preencherNumeros(s.capitulo, std::max(0, biblia_->capitulosDoLivro(livro)));
  capituloMudou(s);
}

void IndiceDigital::capituloMudou(Seletores& s) {
  const int livro = s.livro->currentIndex() + s.primeiroLivro;
  atualizarDicaDoVersiculo(s);
  // With an empty chapter list the chapter passed is -1; a negative count is taken as no verses.
  preencherNumeros(s.versiculo,
                   std::max(0, biblia_->versiculosDoCapitulo(livro, s.capitulo->currentIndex())));
}

// Joins the first text, the chapter number, the second text and the book's name with spaces. It
// reads what the lists show now, so it must run again after a refill.
void IndiceDigital::atualizarDicaDoVersiculo(const Seletores& s) {
  s.versiculo->setToolTip(textoDaJanela(janela_, "dicaVersiculo") + QLatin1Char(' ') +
                          s.capitulo->currentText() + QLatin1Char(' ') +
                          textoDaJanela(janela_, "dicaVersiculoLivro") + QLatin1Char(' ') +
                          s.livro->currentText());
}

// Without a selection in all three lists there is no key. Chapter and verse stay counted from 0:
// "3" and "16" on screen give 2 and 15.
std::optional<ChaveVersiculo> IndiceDigital::chaveEscolhida(bool novoTestamento) const {
  const Seletores& s = novoTestamento ? nt_ : at_;
  if (s.livro->currentIndex() < 0 || s.capitulo->currentIndex() < 0 ||
      s.versiculo->currentIndex() < 0) {
    return std::nullopt;
  }
  return ChaveVersiculo{s.livro->currentIndex() + s.primeiroLivro, s.capitulo->currentIndex(),
                        s.versiculo->currentIndex()};
}

// With no entry selected, mostrar selects the first one again.
void IndiceDigital::redefinirOpcoes() { cb_opcoes_->setCurrentIndex(-1); }

QPushButton* IndiceDigital::botaoOk(bool novoTestamento) const {
  return novoTestamento ? nt_.ok : at_.ok;
}

// QColor::name gives #rrggbb, without the alpha. The lists and buttons keep their own colours.
void IndiceDigital::definirCor(const QColor& cor) {
  const QString folha = QStringLiteral("color: %1;").arg(cor.name());
  for (QLabel* r : {label_titulo_do_indice_, label_opcoes_, at_.rotulo, at_.doisPontos, nt_.rotulo,
                    nt_.doisPontos}) {
    r->setStyleSheet(folha);
  }
}

// Places the row from left to right under its label and returns the y just below it. On a large
// screen the first row's book list grows to 150 * 1.3 = 195; the second row's stays at 150.
int IndiceDigital::posicionarSeletores(const Seletores& s, int x, int y, bool telaGrande) {
  const int larguraDoLivro = (telaGrande && s.primeiroLivro == kPrimeiroLivro)
                                 ? static_cast<int>(kLarguraDoLivro * kLivroATNaTelaGrande)
                                 : kLarguraDoLivro;
  s.rotulo->adjustSize();
  s.rotulo->move(x, y);
  y += s.rotulo->height() + kEspaco;
  int cx = x;
  s.livro->setGeometry(cx, y, larguraDoLivro, kAltura);
  cx += larguraDoLivro + kEspaco;
  s.capitulo->setGeometry(cx, y, kLarguraDoNumero, kAltura);
  cx += kLarguraDoNumero;
  s.doisPontos->setGeometry(cx, y, 10, kAltura);
  cx += 10;
  s.versiculo->setGeometry(cx, y, kLarguraDoNumero, kAltura);
  cx += kLarguraDoNumero + kEspaco;
  s.ok->setGeometry(cx, y, kLarguraDoOk, kAltura);
  return y + kAltura;
}

void IndiceDigital::posicionar(const QRect& coluna, bool telaGrande) {
  if (telaGrande) {
    for (QComboBox* lista :
         {at_.livro, at_.capitulo, at_.versiculo, nt_.livro, nt_.capitulo, nt_.versiculo}) {
      QFont f = lista->font();
      f.setPointSize(kPontosNaTelaGrande);
      lista->setFont(f);
    }
  }
  // Both rows share the x that centres the first: on a normal screen the width is 150 + 8 + 108 +
  // 10 + 4 + 34 = 314, so a column 500 wide leaves 93 on the left. A column narrower than the row
  // starts at its left edge.
  const int larguraDaLinha =
      static_cast<int>(kLarguraDoLivro * (telaGrande ? kLivroATNaTelaGrande : 1.0)) + 2 * kEspaco +
      2 * kLarguraDoNumero + 10 + kEspaco + kLarguraDoOk;
  const int x = coluna.x() + std::max(0, (coluna.width() - larguraDaLinha) / 2);
  const int altura = coluna.height();

  label_titulo_do_indice_->adjustSize();
  label_titulo_do_indice_->move(
      coluna.x() + (coluna.width() - label_titulo_do_indice_->width()) / 2,
      coluna.y() + altura / 20);
  // Each block starts at a share of the column's height: 600 gives 108, 216 and 336. Multiplying
  // first matters, as 18 / 100 alone is 0 in integers.
  int y = coluna.y() + altura * 18 / 100;
  posicionarSeletores(at_, x, y, telaGrande);
  y = coluna.y() + altura * 36 / 100;
  posicionarSeletores(nt_, x, y, telaGrande);
  y = coluna.y() + altura * 56 / 100;
  label_opcoes_->adjustSize();
  label_opcoes_->move(x, y);
  cb_opcoes_->setGeometry(x, y + label_opcoes_->height() + kEspaco, 200, kAltura);
}

void IndiceDigital::mostrar() {
  // The options list shows its first entry whenever it has none selected (after the book was
  // closed and opened again, too).
  if (cb_opcoes_->currentIndex() < 0 && cb_opcoes_->count() > 0) cb_opcoes_->setCurrentIndex(0);
  for (QWidget* w :
       std::initializer_list<QWidget*>{label_titulo_do_indice_, label_opcoes_, cb_opcoes_}) {
    w->show();
  }
  for (const Seletores* s : {&at_, &nt_}) {
    for (QWidget* w : std::initializer_list<QWidget*>{s->rotulo, s->livro, s->capitulo,
                                                      s->doisPontos, s->versiculo, s->ok}) {
      w->show();
    }
  }
}

// Hiding leaves the selections as they are, so mostrar brings back the same choice.
void IndiceDigital::ocultar() {
  for (QWidget* w :
       std::initializer_list<QWidget*>{label_titulo_do_indice_, label_opcoes_, cb_opcoes_}) {
    w->hide();
  }
  for (const Seletores* s : {&at_, &nt_}) {
    for (QWidget* w : std::initializer_list<QWidget*>{s->rotulo, s->livro, s->capitulo,
                                                      s->doisPontos, s->versiculo, s->ok}) {
      w->hide();
    }
  }
}

}  // namespace velarim
