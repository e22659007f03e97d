/*
 * Turns key presses and releases on the reading view into page, book and level moves, through one
 * event filter set on the view and both its columns. A press moves by page or book at once and is
 * remembered; the release plays the page sound or, for Escape and Enter, changes level, but only
 * if it matches the remembered press. The level moves choose a target from the view's current
 * book, store book and page in the view and then have it show the result.
 */
#include "reading/teclado_da_aberta.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTextEdit>
#include <utility>

#include "bible/canon.h"
#include "bible/pagina_biblica.h"
#include "reading/fr_aberta.h"
#include "reading/menus_das_colunas.h"
#include "reading/movimento_de_pagina.h"

namespace velarim {

TecladoDaAberta::TecladoDaAberta(Tfr_aberta& vista, MenusDasColunas& menus)
    : QObject(&vista), vista_(vista), menus_(menus) {
  vista_.installEventFilter(this);
  vista_.coluna(0)->installEventFilter(this);
  vista_.coluna(1)->installEventFilter(this);
}

bool TecladoDaAberta::eventFilter(QObject* objeto, QEvent* evento) {
  const QEvent::Type tipo = evento->type();
  if (tipo == QEvent::KeyPress || tipo == QEvent::KeyRelease) {
    auto* tecla = static_cast<QKeyEvent*>(evento);
    return tipo == QEvent::KeyPress ? teclaPressionada(tecla) : teclaSolta(tecla);
  }
  return QObject::eventFilter(objeto, evento);
}

bool TecladoDaAberta::teclaPressionada(QKeyEvent* evento) {
  const Qt::KeyboardModifiers modificadores = evento->modifiers();
  const int tecla = evento->key();
  // A press that another control of the view had first (the go-to list) reaches the view
  // only as its parent: it is not the view's.
  const QWidget* foco = QApplication::focusWidget();
  if (foco != nullptr && foco != &vista_ && foco != vista_.coluna(0) && foco != vista_.coluna(1)) {
    teclaPressionada_ = 0;
    return false;
  }
  // Repeats are not recorded: a key held down while another window closes may repeat here, but its
  // release must still not count as the view's.
  if (!evento->isAutoRepeat()) teclaPressionada_ = tecla;
  if ((modificadores & Qt::ControlModifier) && tecla == Qt::Key_I) {
    vista_.exibirPagina(7, 2);
    return true;
  }
  if (modificadores & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  switch (tecla) {
    case Qt::Key_Space:
    case Qt::Key_Right:
      vista_.exibirPagina(1, 1);
      return true;
    case Qt::Key_Left:
      vista_.exibirPagina(-1, 1);
      return true;
    case Qt::Key_Up:
      vista_.bt_livro_a_direitaClick();
      return true;
    case Qt::Key_Down:
      vista_.bt_livro_a_esquerdaClick();
      return true;
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return true;  // acted on when released
    default:
      return false;
  }
}

bool TecladoDaAberta::teclaSolta(QKeyEvent* evento) {
  const int tecla = evento->key();
  const bool listaVisivel = menus_.listaVisivel();
  bool daVista = false;
  if (!evento->isAutoRepeat()) {
    // The exchange clears the remembered key, so one press serves one release at most. A release
    // that does not match becomes 0 and falls to the default case.
    const bool pressionadaNaVista = std::exchange(teclaPressionada_, 0) == tecla;
    switch (pressionadaNaVista ? tecla : 0) {
      case Qt::Key_Space:
      case Qt::Key_Right:
      case Qt::Key_Left:
        // The page turned silently on the key press; the sound comes when the key is let go.
        vista_.tocarSomDePagina();
        daVista = true;
        break;
      case Qt::Key_Escape:
        // The list's visibility was read before anything could hide it: with the list open, Escape
        // only closes it, through the call at the end.
        if (!listaVisivel) umNivelAcima();
        daVista = true;
        break;
      case Qt::Key_Return:
      case Qt::Key_Enter:
        umNivelAdiante();
        daVista = true;
        break;
      default:
        break;
    }
  }
  menus_.ocultarLista();  // any key let go in the window hides the go-to list
  return daVista;
}

void TecladoDaAberta::irAoLivro(int livro, int modo, int som) {
  // Book and page are set before exibirPagina, which receives only the mode and the sound.
  vista_.livroAtual = livro;
  vista_.paginaAtual = vista_.biblia().tools().paginaBiblica().primeiraPaginaDoLivro(livro);
  vista_.exibirPagina(modo, som);
}

void TecladoDaAberta::umNivelAcima() {
  const int livro = vista_.livroAtual;
  if (livro == kLivroTituloNT) {
    irAoLivro(kPrimeiroLivro, -1, 2);
  } else if (livro > kPrimeiroLivroNT && livro <= kUltimoLivro) {
    irAoLivro(kPrimeiroLivroNT, -1, 2);
  } else if (livro == kLivroTituloAT) {
    vista_.exibirPagina(7, 2);
  } else if (livro == -1) {
    vista_.pedidoDesktop.postar(PedidoDesktop::kFecharLivro);
  } else if (livro >= kPrimeiroLivro && livro <= kPrimeiroLivroNT) {
    irAoLivro(kPrimeiroLivro, -1, 1);
  }
}

void TecladoDaAberta::umNivelAdiante() {
  const int livro = vista_.livroAtual;
  if (ehLivroAT(livro) || livro == kLivroTituloAT) {
    irAoLivro(kPrimeiroLivroNT, -1, 2);
  } else if ((livro >= kPrimeiroLivroNT && livro < kUltimoLivro) || livro == kLivroTituloNT) {
    irAoLivro(kUltimoLivro, 0, 2);
  } else if (livro == kUltimoLivro) {
    vista_.exibirPagina(2, 2);
  }
}

}  // namespace velarim
