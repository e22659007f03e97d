#include "reading/ajuste_da_pagina.h"

#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>
#include <cmath>
#include <memory>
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
  for (QTextEdit* c : colunas) exibirEm(c, tamanho);
  const int menor = std::min(tamanho, kMenorTamanho);
  if (tamanho <= menor || (cabe(esquerda) && cabe(direita))) return tamanho;

  // The size is sought on copies of the documents, which no widget follows, so that the
  // columns are laid out once more only, at the size found.
  struct Copia {
    std::unique_ptr<QTextDocument> documento;
    int altura;
    double tamanho;
  };
  Copia copias[2];
  double proporcao = 1;
  for (int i = 0; i < 2; ++i) {
    const QTextDocument* original = colunas[i]->document();
    const QRect caixa = colunas[i]->contentsRect();
    copias[i].documento.reset(original->clone());
    copias[i].documento->setDefaultFont(original->defaultFont());
    copias[i].documento->setDefaultTextOption(original->defaultTextOption());
    copias[i].documento->setDocumentMargin(original->documentMargin());
    copias[i].documento->setTextWidth(caixa.width());
    copias[i].altura = caixa.height();
    copias[i].tamanho = tamanho;
    const double altura = original->size().height();
    if (altura > 0) proporcao = std::min(proporcao, caixa.height() / altura);
  }
  auto cabemEm = [&](int t) {
    bool cabem = true;
    for (Copia& c : copias) {
      if (c.tamanho <= 0) continue;  // an empty column
      if (std::abs(c.tamanho - t) >= 0.01) {
        escalar(*c.documento, t / c.tamanho);
        c.tamanho = t;
      }
      cabem = cabem && c.documento->size().height() <= c.altura;
    }
    return cabem;
  };
  for (int i = 0; i < 2; ++i) copias[i].tamanho = tamanhoExibido(colunas[i]);

  // The text's height grows about as the square of its size: start from that estimate of the
  // size that fits, then step to the largest that does.
  int t =
      std::clamp(static_cast<int>(std::floor(tamanho * std::sqrt(proporcao))), menor, tamanho - 1);
  if (cabemEm(t)) {
    while (t + 1 < tamanho && cabemEm(t + 1)) ++t;
  } else {
    while (t > menor && !cabemEm(t - 1)) --t;
    if (t > menor) --t;
  }
  for (QTextEdit* c : colunas) exibirEm(c, t);
  return t;
}

}  // namespace velarim
