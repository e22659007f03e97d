/*
 * Two column menus and one combo box, hidden until asked for, form the go-to feature. The first
 * entry of either menu calls mostrarLista, after which the event filter catches the keys and the
 * wheel that reach the combo box. teclaNaLista turns keys into moves through moverPara, a
 * type-ahead search kept in busca_ and relogio_, or a final choice. Enter, Esc and a click in the
 * open list all end in escolher, which hides the list, forgets the search and reports a book if
 * one was picked.
 */
#include "reading/menus_das_colunas.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTextEdit>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>

namespace velarim {

MenusDasColunas::MenusDasColunas(QWidget* janela, QTextEdit* col1, QTextEdit* col2)
    : QObject(janela), janela_(janela) {
  // Each string serves both as object name and as first caption, so the names must stay as they
  // are for code that looks the entries up by name.
  criarMenu(col1, "popup_col1", "MenuItem1", "it_popup_col1__copiar",
            "it_popup_col1__selecionar_tudo_e_copiar", "MenuItem6", "MenuItem7", "it_fecharcapa1");
  criarMenu(col2, "popup_col2", "Irpara2", "it_popup_col2__copiar", "it_selecionar_tudo_dir",
            "Anotar2", "Imprimir2", "FecharCapaALTF41");

  cb_ir_para_ = new QComboBox(janela);
  cb_ir_para_->setObjectName(QStringLiteral("cb_ir_para"));
  cb_ir_para_->setMaxVisibleItems(24);
  cb_ir_para_->resize(220, 24);
  cb_ir_para_->installEventFilter(this);
  cb_ir_para_->hide();
  // QComboBox emits activated for a choice by the user and not for setCurrentIndex, which is why
  // the moves made in this class never report a book.
  connect(cb_ir_para_, &QComboBox::activated, this, [this](int indice) { escolher(indice); });
}

namespace {

// The text with its accents taken off, for comparing what the reader types with book names.
QString semAcentos(const QString& texto) {
  QString resultado;
  // Form D splits an accented letter into its base and a combining mark: "ê" becomes "e" plus
  // U+0302, and the mark is dropped, so "Gênesis" compares as "Genesis".
  for (const QChar c : texto.normalized(QString::NormalizationForm_D)) {
    if (c.category() != QChar::Mark_NonSpacing) resultado.append(c);
  }
  return resultado;
}

}  // namespace

void MenusDasColunas::escolher(int indice) {
  cb_ir_para_->hide();
  busca_.clear();
  // Item 0 and the index -1 of an empty list report nothing; item 3 reports book 2.
  if (indice > 0) Q_EMIT livroEscolhido(indice - 1);
}

void MenusDasColunas::moverPara(int indice) {
  // An empty list would give std::clamp an upper bound of -1 below its lower bound of 0, which is
  // undefined behaviour.
  if (cb_ir_para_->count() == 0) return;
  // Moves past either end stop there: PageUp from item 10 asks for 10 - 24 = -14 and lands on item
  // 0.
  cb_ir_para_->setCurrentIndex(std::clamp(indice, 0, cb_ir_para_->count() - 1));
}

bool MenusDasColunas::teclaNaLista(int tecla, const QString& texto) {
  const int atual = cb_ir_para_->currentIndex();
  const int pagina = cb_ir_para_->maxVisibleItems();
  switch (tecla) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      escolher(atual);
      return true;
    case Qt::Key_Escape:
      escolher(0);
      return true;
    case Qt::Key_Up:
      moverPara(atual - 1);
      return true;
    case Qt::Key_Down:
      moverPara(atual + 1);
      return true;
    case Qt::Key_PageUp:
      moverPara(atual - pagina);
      return true;
    case Qt::Key_PageDown:
      moverPara(atual + pagina);
      return true;
    case Qt::Key_Home:
      moverPara(0);
      return true;
    case Qt::Key_End:
      moverPara(cb_ir_para_->count() - 1);
      return true;
    default:
      break;
  }
  // Keys without printable text, such as Tab or F4, return false and so go on to the combo box
  // itself.
  if (texto.isEmpty() || !texto.at(0).isPrint()) return false;
  // The clock is invalid until the first letter, and after a pause longer than the interval the
  // next letter starts a new search.
  if (!relogio_.isValid() || relogio_.elapsed() > QApplication::keyboardInputInterval()) {
    busca_.clear();
  }
  // A space within a name ("1 Co") searches; on its own it opens the list.
  if (texto.at(0).isSpace() && busca_.isEmpty()) return false;
  // Restarting on each letter makes the limit apply to the gap between two letters, not to the
  // whole word.
  relogio_.start();
  busca_ += semAcentos(texto);
  // The search skips item 0, which stands for no book, and stops at the first match in list order.
  // Without a match the current item stays, yet the letters remain in busca_ and count for the
  // next one.
  for (int i = 1; i < cb_ir_para_->count(); ++i) {
    if (semAcentos(cb_ir_para_->itemText(i)).startsWith(busca_, Qt::CaseInsensitive)) {
      cb_ir_para_->setCurrentIndex(i);
      break;
    }
  }
  return true;
}

QMenu* MenusDasColunas::criarMenu(QTextEdit* coluna, const char* nomeDoMenu, const char* irPara,
                                  const char* copiar, const char* selecionarTudo,
                                  const char* anotar, const char* imprimir, const char* fechar) {
  auto* menu = new QMenu(janela_);
  menu->setObjectName(QString::fromLatin1(nomeDoMenu));
  // Creates one entry; an empty key sequence gives an entry without a shortcut.
  auto item = [&](const char* nome, const QKeySequence& atalho) {
    QAction* acao = menu->addAction(QString::fromLatin1(nome));
    acao->setObjectName(QString::fromLatin1(nome));
    if (!atalho.isEmpty()) {
      acao->setShortcut(atalho);
      // Both columns use the same key sequences. The widget context ties each action to the
      // widgets it was added to, so the keys act on the column that has the focus instead of being
      // ambiguous; adding the action to the column is what makes them work while the menu is
      // closed.
      acao->setShortcutContext(Qt::WidgetShortcut);
      acao->setShortcutVisibleInContextMenu(true);
      coluna->addAction(acao);
    }
    return acao;
  };
  connect(item(irPara, {}), &QAction::triggered, this, [this] { mostrarLista(); });
  menu->addSeparator();
  connect(item(copiar, QKeySequence(Qt::CTRL | Qt::Key_C)), &QAction::triggered, coluna,
          &QTextEdit::copy);
  // The column is the context object, so the connection ends with it and the lambda cannot run on
  // a deleted widget.
  connect(item(selecionarTudo, QKeySequence(Qt::CTRL | Qt::Key_T)), &QAction::triggered, coluna,
          [coluna] {
            coluna->selectAll();
            coluna->copy();
          });
  menu->addSeparator();
  item(anotar, QKeySequence(Qt::CTRL | Qt::Key_A))->setEnabled(false);
  item(imprimir, QKeySequence(Qt::CTRL | Qt::Key_P))->setEnabled(false);
  menu->addSeparator();
  connect(item(fechar, {}), &QAction::triggered, this, [this] { Q_EMIT fecharEscolhido(); });

  // With this policy the text edit emits a signal instead of opening its own standard menu.
  coluna->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(coluna, &QWidget::customContextMenuRequested, this, [this, coluna, menu](QPoint p) {
    // Emitted before the popup, so directly connected listeners finish before the menu appears.
    Q_EMIT menuAberto();
    // A scroll area reports the point in its viewport's coordinates, hence the mapping through the
    // viewport and not through the column.
    menu->popup(coluna->viewport()->mapToGlobal(p));
  });
  return menu;
}

void MenusDasColunas::mostrarLista() {
  const QPoint p = janela_->mapFromGlobal(QCursor::pos());
  // A pointer at (150, 30) would give (-45, -15), which the lower bounds turn into (5, 0).
  cb_ir_para_->move(std::max(5, p.x() - 195), std::max(0, p.y() - 45));
  cb_ir_para_->show();
  cb_ir_para_->raise();
  // Without the focus the keys would not reach the event filter.
  cb_ir_para_->setFocus();
}

void MenusDasColunas::ocultarLista() { cb_ir_para_->hide(); }

// isHidden tells whether the list itself was hidden, whereas isVisible would also be false while
// the window is not on screen.
bool MenusDasColunas::listaVisivel() const { return !cb_ir_para_->isHidden(); }

bool MenusDasColunas::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto == cb_ir_para_) {
    switch (evento->type()) {
      case QEvent::KeyPress: {
        // The closed list would choose on every letter and arrow: it only moves here.
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        // Shift is left out of the mask, so capital letters still search; combinations with the
        // other modifiers go on to normal handling.
        if (tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
          break;
        }
        return teclaNaLista(tecla->key(), tecla->text());
      }
      case QEvent::KeyRelease:
        return true;  // the list's keys act when pressed; the reading view never sees them
      case QEvent::Wheel: {
        const int passo = static_cast<QWheelEvent*>(evento)->angleDelta().y();
        // One event moves one item however large its delta: 120 (wheel up) goes to the previous
        // item. A purely horizontal turn has a delta of 0 and is swallowed without a move.
        if (passo != 0) moverPara(cb_ir_para_->currentIndex() + (passo > 0 ? -1 : 1));
        return true;
      }
      default:
        break;
    }
  }
  return QObject::eventFilter(objeto, evento);
}

}  // namespace velarim
