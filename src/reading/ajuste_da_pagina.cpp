#include "reading/ajuste_da_pagina.h"

#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>
#include <cmath>
#include <vector>

#include "reading/fr_aberta.h"
#include "reading/pagina_exibida.h"

namespace velarim {

namespace {

double tamanhoDoFormato(const QTextCharFormat& f, const QTextDocument& d) {
  const double t = f.fontPointSize();
  return t > 0 ? t : d.defaultFont().pointSizeF();
}

// Multiplies the point size of every character of the document, and of every paragraph's own
// character format (what an empty line is measured with), by `fator`.
void escalar(QTextDocument& d, double fator) {
  struct Trecho {
    int inicio;
    int fim;
    double tamanho;
  };
  std::vector<Trecho> trechos;
  std::vector<std::pair<int, double>> blocos;
  for (QTextBlock b = d.begin(); b.isValid(); b = b.next()) {
    blocos.emplace_back(b.position(), tamanhoDoFormato(b.charFormat(), d));
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      const double t = tamanhoDoFormato(f.charFormat(), d);
      if (!trechos.empty() && trechos.back().fim == f.position() && trechos.back().tamanho == t) {
        trechos.back().fim += f.length();
      } else {
        trechos.push_back({f.position(), f.position() + f.length(), t});
      }
    }
  }
  QTextCursor edicao(&d);
  edicao.beginEditBlock();
  for (const auto& [posicao, tamanho] : blocos) {
    QTextCursor c(&d);
    c.setPosition(posicao);
    QTextCharFormat f;
    f.setFontPointSize(tamanho * fator);
    c.mergeBlockCharFormat(f);
  }
  for (const Trecho& t : trechos) {
    QTextCursor c(&d);
    c.setPosition(t.inicio);
    c.setPosition(t.fim, QTextCursor::KeepAnchor);
    QTextCharFormat f;
    f.setFontPointSize(t.tamanho * fator);
    c.mergeCharFormat(f);
  }
  edicao.endEditBlock();
}

// Shows the column's text at `tamanho` (its first character's size becomes it).
void exibirEm(QTextEdit* coluna, double tamanho) {
  const double atual = AjusteDaPagina::tamanhoExibido(coluna);
  if (atual <= 0 || std::abs(atual - tamanho) < 0.01) return;
  escalar(*coluna->document(), tamanho / atual);
}

}  // namespace

AjusteDaPagina::AjusteDaPagina(Tfr_aberta& vista) : QObject(&vista), vista_(vista) {
  connect(&vista, &Tfr_aberta::paginaExibida, this, &AjusteDaPagina::paginaExibida);
  // The zoom gives both columns the new reading size: fit the spread again after it.
  for (const char* nome : {"bt_zoom_fonte_menos", "bt_zoom_fonte_mais"}) {
    if (auto* botao = vista.findChild<QPushButton*>(QString::fromLatin1(nome))) {
      connect(botao, &QPushButton::clicked, this, &AjusteDaPagina::ajustar);
    }
  }
}

void AjusteDaPagina::paginaExibida(const PaginaExibida& pagina) {
  if (pagina.paginaBiblica()) ajustar();
}

void AjusteDaPagina::ajustar() {
  if (!ehLivro(vista_.livroAtual)) return;
  QTextEdit* esquerda = vista_.coluna(0);
  QTextEdit* direita = vista_.coluna(1);
  if (esquerda->isHidden() || vista_.formatando()) return;
  ajustarColunas(esquerda, direita, vista_.fonteDeLeitura().tamanho);
}

double AjusteDaPagina::tamanhoExibido(const QTextEdit* coluna) {
  const QTextDocument* d = coluna->document();
  if (d->characterCount() <= 1) return 0;
  QTextCursor c(const_cast<QTextDocument*>(d));
  c.setPosition(1);
  return tamanhoDoFormato(c.charFormat(), *d);
}

bool AjusteDaPagina::cabe(QTextEdit* coluna) {
  QTextDocument* d = coluna->document();
  const QRect caixa = coluna->contentsRect();
  if (d->textWidth() != caixa.width()) d->setTextWidth(caixa.width());
  return d->size().height() <= caixa.height();
}

int AjusteDaPagina::ajustarColunas(QTextEdit* esquerda, QTextEdit* direita, int tamanho) {
  QTextEdit* const colunas[] = {esquerda, direita};
  auto exibir = [&](int t) {
    for (QTextEdit* c : colunas) exibirEm(c, t);
  };
  auto cabem = [&] { return cabe(esquerda) && cabe(direita); };

  const int menor = std::min(tamanho, kMenorTamanho);
  exibir(tamanho);
  if (tamanho <= menor || cabem()) return tamanho;

  // The text's height grows about as the square of its size: start from that estimate of the
  // size that fits, then step to the largest that does.
  double proporcao = 1;
  for (QTextEdit* c : colunas) {
    const double altura = c->document()->size().height();
    if (altura > 0) proporcao = std::min(proporcao, c->contentsRect().height() / altura);
  }
  int t = std::clamp(static_cast<int>(std::floor(tamanho * std::sqrt(proporcao))), menor,
                     tamanho - 1);
  exibir(t);
  if (cabem()) {
    while (t + 1 < tamanho) {
      exibir(t + 1);
      if (!cabem()) {
        exibir(t);
        break;
      }
      ++t;
    }
    return t;
  }
  while (t > menor) {
    --t;
    exibir(t);
    if (cabem()) return t;
  }
  return t;
}

}  // namespace velarim
