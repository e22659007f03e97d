/*
 * Lets the reader type a Bible reference and takes the open book to it. The button or Ctrl+L opens
 * the line, and Enter hands its text to irPara, which parses it and checks chapter and verse
 * against the loaded translation. A good reference closes the box and highlights the verses; a bad
 * one leaves it open with an error beside the line. The completer's names are a copy, so
 * atualizarLivros must run again whenever the translation's book names change.
 */
#include "reading/caixa_de_referencia.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStringListModel>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <utility>

#include "bible/biblia.h"
#include "bible/canon.h"
#include "bible/passagem_biblica.h"
#include "language/aplicador_linguagem.h"
#include "reading/botoes_da_aberta.h"
#include "reading/fr_aberta.h"
#include "util/qt_text.h"

namespace velarim {

namespace {

constexpr int kLarguraDoBotao = 34;
constexpr int kLarguraDaLinha = 170;

// The line of the box. Enter and Esc are its own: they never reach the book, whose keyboard
// acts on them too. Enter that only picked a completion does not go yet.
class LinhaDeReferencia : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;

  std::function<void()> aoConfirmar;
  std::function<void()> aoCancelar;
  bool completou = false;  // the last Enter picked a completion

 protected:
  void keyPressEvent(QKeyEvent* evento) override {
    switch (evento->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        evento->accept();
        // Reads and clears the flag in one step: the Enter that picked a completion is swallowed,
        // and the next one confirms.
        if (!std::exchange(completou, false) && aoConfirmar) aoConfirmar();
        return;
      case Qt::Key_Escape:
        evento->accept();
        if (aoCancelar) aoCancelar();
        return;
      default:
        QLineEdit::keyPressEvent(evento);
    }
  }
  // Releases are held back as well as presses, since an unaccepted key event travels on to the
  // parent widget.
  void keyReleaseEvent(QKeyEvent* evento) override {
    switch (evento->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
      case Qt::Key_Escape:
        evento->accept();
        return;
      default:
        QLineEdit::keyReleaseEvent(evento);
    }
  }
};

}  // namespace

// The view owns all of this through Qt parenting. atualizarLivros comes last because it fills the
// completer's model, which must exist by then.
CaixaDeReferencia::CaixaDeReferencia(Tfr_aberta& vista) : QObject(&vista), vista_(vista) {
  bt_referencia = BotoesDaAberta::criarBotao(&vista, "bt_referencia", QStringLiteral("Ref"));

  caixa_referencia_ = new QWidget(&vista);
  caixa_referencia_->setObjectName(QStringLiteral("caixa_referencia"));
  auto* linha = new LinhaDeReferencia(caixa_referencia_);
  ed_referencia_ = linha;
  ed_referencia_->setObjectName(QStringLiteral("ed_referencia"));
  ed_referencia_->setStyleSheet(QStringLiteral(
      "QLineEdit { background-color: #fffaf0; color: #3a0a10; border: 1px solid #b48c46;"
      " border-radius: 3px; padding: 0px 3px; }"));
  lb_erro_referencia_ = new QLabel(caixa_referencia_);
  lb_erro_referencia_->setObjectName(QStringLiteral("lb_erro_referencia"));
  lb_erro_referencia_->setStyleSheet(QStringLiteral(
      "QLabel { background-color: rgba(58, 10, 16, 215); color: #ecd28e; border-radius: 3px;"
      " padding: 0px 4px; }"));
  lb_erro_referencia_->hide();
  caixa_referencia_->hide();

  completar_ = new QCompleter(new QStringListModel(this), this);
  completar_->setCaseSensitivity(Qt::CaseInsensitive);
  completar_->setCompletionMode(QCompleter::PopupCompletion);
  ed_referencia_->setCompleter(completar_);
  connect(completar_, qOverload<const QString&>(&QCompleter::activated), this,
          [linha] { linha->completou = true; });
  // textEdited reports typing but not text set by the program, so inserting a completion leaves
  // the flag alone. Typing after a pick clears it, and the next Enter goes at once.
  connect(ed_referencia_, &QLineEdit::textEdited, this, [this, linha] {
    linha->completou = false;
    lb_erro_referencia_->hide();
  });
  linha->aoConfirmar = [this] { irPara(ed_referencia_->text()); };
  linha->aoCancelar = [this] { ocultar(); };

  connect(bt_referencia, &QPushButton::clicked, this, [this] {
    if (visivel()) {
      ocultar();
    } else {
      mostrar();
    }
  });
  // Works wherever the focus is in the window. Unlike the button it never closes the box: pressed
  // again, it selects the text for retyping.
  auto* atalho = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_L), &vista);
  atalho->setContext(Qt::WindowShortcut);
  connect(atalho, &QShortcut::activated, this, [this] { mostrar(); });
  atualizarLivros();
}

// Needs the kit's final geometry, because the button is pushed clear of its right edge. Without a
// kit, a window 1000 wide puts the button at 500 - 17 = 483 and the box at 483 + 34 + 6 = 523.
void CaixaDeReferencia::posicionar(QSize janela) {
  const int y = janela.height() - BotoesDaAberta::kMargemInferior - BotoesDaAberta::kAltura;
  // Right of the highlighting kit, which starts on the left page and crosses the middle.
  int x = janela.width() / 2 - kLarguraDoBotao / 2;
  if (const auto* kit = vista_.findChild<QWidget*>(QStringLiteral("kit_marca_textos"))) {
    // QRect::right() is the last column inside the rectangle, hence the + 1 before the gap of 8.
    x = std::max(x, kit->geometry().right() + 1 + 8);
  }
  bt_referencia->setGeometry(x, y, kLarguraDoBotao, BotoesDaAberta::kAltura);
  // From the button to the book arrow of the right page.
  const int esquerda = x + kLarguraDoBotao + 6;
  const int direita = janela.width() - BotoesDaAberta::kMargemDaSeta - 64;
  const int largura = std::max(kLarguraDaLinha, direita - esquerda);
  caixa_referencia_->setGeometry(esquerda, y, largura, BotoesDaAberta::kAltura);
  ed_referencia_->setGeometry(0, 0, kLarguraDaLinha, BotoesDaAberta::kAltura);
  lb_erro_referencia_->setGeometry(kLarguraDaLinha + 4, 0, largura - kLarguraDaLinha - 4,
                                   BotoesDaAberta::kAltura);
}

void CaixaDeReferencia::mostrar() {
  caixa_referencia_->show();
  caixa_referencia_->raise();
  ed_referencia_->setFocus(Qt::ShortcutFocusReason);
  ed_referencia_->selectAll();
}

void CaixaDeReferencia::ocultar() {
  // The completion popup is a window of its own and would not disappear with the box. Focus then
  // goes back to the view so that the book's keyboard works again.
  completar_->popup()->hide();
  caixa_referencia_->hide();
  lb_erro_referencia_->hide();
  vista_.setFocus(Qt::OtherFocusReason);
}

bool CaixaDeReferencia::visivel() const { return caixa_referencia_->isVisible(); }

// `slot` names the text in the interface language and `padrao` is the UTF-8 fallback when that
// text is empty. The tooltip repeats the message for when the label is too narrow, and the
// selected text lets the reader type straight over the mistake.
void CaixaDeReferencia::mostrarErro(const char* slot, const char* padrao,
                                    const QString& referencia) {
  QString texto = textoDaJanela(&vista_, slot);
  if (texto.isEmpty()) texto = QString::fromUtf8(padrao);
  if (!referencia.isEmpty()) texto += QStringLiteral(": ") + referencia;
  lb_erro_referencia_->setText(texto);
  lb_erro_referencia_->setToolTip(texto);
  lb_erro_referencia_->show();
  ed_referencia_->selectAll();
  ed_referencia_->setFocus(Qt::OtherFocusReason);
}

// Returns false with the box still open when the reference is unknown or does not exist in this
// translation. Chapters and verses are counted from 0 here and shown from 1 in the messages.
bool CaixaDeReferencia::irPara(const QString& texto) {
  const PassagemBiblica p = interpretarPassagem(fromQString(texto));
  if (p.tipo == PassagemBiblica::kInvalida || !ehLivro(p.livro)) {
    mostrarErro("referenciaDesconhecida", "Referência desconhecida");
    return false;
  }
  const Biblia& biblia = vista_.biblia();
  const QString nome = toQString(biblia.tools().nomeDoLivro(p.livro));
  if (p.capitulo < 0 || p.capitulo >= biblia.capitulosDoLivro(p.livro)) {
    // Widened before adding 1, so that a huge typed number cannot overflow int.
    mostrarErro("capituloInexistente", "Capítulo inexistente",
                nome + u' ' + QString::number(static_cast<long long>(p.capitulo) + 1));
    return false;
  }
  const int versiculos = biblia.versiculosDoCapitulo(p.livro, p.capitulo);
  int primeiro = 0;
  int ultimo = 0;
  if (p.tipo != PassagemBiblica::kCapitulo) {
    primeiro = p.versiculoInicial;
    ultimo = p.tipo == PassagemBiblica::kIntervalo ? p.versiculoFinal : primeiro;
    if (primeiro < 0 || primeiro >= versiculos) {
      mostrarErro("versiculoInexistente", "Versículo inexistente",
                  nome + u' ' + QString::number(p.capitulo + 1) + u':' +
                      QString::number(static_cast<long long>(primeiro) + 1));
      return false;
    }
    // An end past the chapter is cut and one before the start collapses to the start: with 36
    // verses, 16-99 gives 15 to 35, and 16-10 gives only 15. The check above guarantees the bounds
    // are in order.
    ultimo = std::clamp(ultimo, primeiro, versiculos - 1);
  }

  ocultar();
  // The jump colours the first verse, so the loop starts at the one after it. A whole chapter has
  // both ends at 0 and the loop does not run.
  vista_.irParaVersiculo({p.livro, p.capitulo, primeiro}, 2, Tfr_aberta::kCorDoVersiculoEscolhido);
  for (int v = primeiro + 1; v <= ultimo; ++v) {
    const std::string verso = biblia.versiculos().buscarVersiculo(p.livro, p.capitulo, v).texto;
    vista_.marcarVersiculo(vista_.coluna(0), verso, Tfr_aberta::kCorDoVersiculoEscolhido);
    vista_.marcarVersiculo(vista_.coluna(1), verso, Tfr_aberta::kCorDoVersiculoEscolhido);
  }
  return true;
}

void CaixaDeReferencia::atualizarLivros() {
  QStringList nomes;
  const std::vector<std::string>& livros = vista_.biblia().tools().nomesLivros();
  for (size_t i = 0; i < livros.size() && i < static_cast<size_t>(kLivros); ++i) {
    // Only names the parser reads as that book: "Nome 1" must be chapter 1 of book i.
    const PassagemBiblica p = interpretarPassagem(livros[i] + " 1");
    if (p.tipo == PassagemBiblica::kCapitulo && p.livro == static_cast<int>(i)) {
      nomes << toQString(livros[i]);
    }
  }
  // The cast holds because the constructor gives the completer a QStringListModel. The whole list
  // is replaced, so no name from an earlier call remains.
  static_cast<QStringListModel*>(completar_->model())->setStringList(nomes);
}

}  // namespace velarim
