/*
 * Dresses the plain text of a page column by laying character and paragraph formats over ranges
 * given in layout offsets. Each step turns its offsets into document positions with
 * trechoNoDocumento, then calls mesclar for the characters and alinhar for the paragraphs. The
 * steps share nothing but the document, and where their ranges overlap the later one wins, so
 * their order in formatarColuna is part of the result. The offsets must come from the same text
 * that fills the document.
 */
#include "reading/formatador_de_pagina.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

#include "bible/pagina_biblica.h"
#include "platform/dialogs.h"
#include "util/qt_color.h"
#include "reading/deslocamentos.h"
#include "util/qt_text.h"

namespace velarim::formatador {

namespace {

// The styles a step sets, exactly (the others are cleared).
struct Estilo {
  bool negrito = false;
  bool italico = false;
  bool sublinhado = false;
  bool riscado = false;
};

constexpr Estilo kNegrito{.negrito = true};
constexpr Estilo kItalico{.italico = true};
constexpr Estilo kSemEstilo{};

Estilo estiloDaFonte(const FonteTexto& f) {
  return {
      .negrito = f.negrito, .italico = f.italico, .sublinhado = f.sublinhado, .riscado = f.riscado};
}

// Writes all four properties, the false ones too. A merge leaves unset properties alone, so an
// omitted one would let an earlier step's bold or italic show through.
void definirEstilo(QTextCharFormat& formato, const Estilo& e) {
  formato.setFontWeight(e.negrito ? QFont::Bold : QFont::Normal);
  formato.setFontItalic(e.italico);
  formato.setFontUnderline(e.sublinhado);
  formato.setFontStrikeOut(e.riscado);
}

QColor corDaFonte(const FonteTexto& f) { return toQColor(f.cor, Qt::black); }

// Document positions [inicio, fim) of a layout range.
struct Trecho {
  int inicio;
  int fim;
};

// Converts both ends instead of adding the length to a converted start, so the range still ends on
// the right character when something inside it takes a different number of positions in the
// document.
Trecho trechoNoDocumento(const Deslocamentos& d, int inicio, int tamanho) {
  return {d.paraDocumento(inicio), d.paraDocumento(inicio + tamanho)};
}

// Merges `formato` into the characters of the range.
void mesclar(QTextDocument& documento, Trecho t, const QTextCharFormat& formato) {
  // characterCount includes the final paragraph separator, so one less is the last position a
  // cursor may take: ten characters of text give a count of 11 and a limit of 10. An empty
  // document gives 0, and every range then collapses and is dropped below.
  const int ultimo = documento.characterCount() - 1;
  t.inicio = std::clamp(t.inicio, 0, ultimo);
  t.fim = std::clamp(t.fim, t.inicio, ultimo);
  if (t.fim <= t.inicio) return;
  QTextCursor cursor(&documento);
  cursor.setPosition(t.inicio);
  cursor.setPosition(t.fim, QTextCursor::KeepAnchor);
  cursor.mergeCharFormat(formato);
}

// Gives the alignment to the paragraphs that hold characters of the range (a range that ends
// on a paragraph separator does not reach the paragraph after it).
void alinhar(QTextDocument& documento, Trecho t, Qt::Alignment alinhamento) {
  const int ultimo = documento.characterCount() - 1;
  const int inicio = std::clamp(t.inicio, 0, ultimo);
  // The end is exclusive, so the last character counts: [4, 9) looks up the paragraph of position
  // 8, and if 8 is a separator that is still the paragraph it closes. An empty range falls back to
  // its start and aligns that one paragraph, unlike mesclar, which does nothing for it.
  const int fim = std::clamp(std::max(t.inicio, t.fim - 1), inicio, ultimo);
  QTextBlock bloco = documento.findBlock(inicio);
  // After the last paragraph next() is invalid, and the isValid test ends the loop instead.
  const QTextBlock depois = documento.findBlock(fim).next();
  for (; bloco.isValid() && bloco != depois; bloco = bloco.next()) {
    if (bloco.blockFormat().alignment() == alinhamento) continue;
    QTextCursor cursor(bloco);
    // Holds the alignment alone, so the merge keeps the paragraph's other properties.
    QTextBlockFormat formato;
    formato.setAlignment(alinhamento);
    cursor.mergeBlockFormat(formato);
  }
}

// A tamanho of 0 leaves the size unset, and merging the format then keeps the size the text
// already has.
QTextCharFormat formato(const Estilo& estilo, int tamanho, const QColor& cor) {
  QTextCharFormat f;
  definirEstilo(f, estilo);
  if (tamanho > 0) f.setFontPointSize(tamanho);
  f.setForeground(cor);
  return f;
}

}  // namespace

QFont fonteQt(const FonteTexto& f) {
  QFont fonte(toQString(f.nome));
  fonte.setStyleHint(QFont::Serif);
  // Qt refuses point sizes of zero or less, so 1 is the floor here and in formatoDaFonte.
  fonte.setPointSize(std::max(1, f.tamanho));
  fonte.setBold(f.negrito);
  fonte.setItalic(f.italico);
  fonte.setUnderline(f.sublinhado);
  fonte.setStrikeOut(f.riscado);
  return fonte;
}

QTextCharFormat formatoDaFonte(const FonteTexto& f) {
  QTextCharFormat formato;
  formato.setFontFamilies(QStringList{toQString(f.nome)});
  formato.setFontStyleHint(QFont::Serif);
  formato.setFontPointSize(std::max(1, f.tamanho));
  definirEstilo(formato, estiloDaFonte(f));
  formato.setForeground(corDaFonte(f));
  return formato;
}

void substituirTexto(QTextDocument& documento, const QString& texto) {
  QTextCursor cursor(&documento);
  cursor.beginEditBlock();
  cursor.select(QTextCursor::Document);
  cursor.removeSelectedText();
  // Removing the text leaves one paragraph with its old formats, which the inserted paragraphs
  // would inherit, for example the centring of a title.
  cursor.setBlockFormat(QTextBlockFormat());
  cursor.setBlockCharFormat(QTextCharFormat());
  cursor.insertText(texto, QTextCharFormat());
  cursor.endEditBlock();
}

void aplicarFonteATudo(QTextDocument& documento, const FonteTexto& fonte) {
  documento.setDefaultFont(fonteQt(fonte));
  QTextCursor cursor(&documento);
  cursor.select(QTextCursor::Document);
  // Replaces the formats instead of merging, which wipes whatever earlier steps set; it therefore
  // has to be the first step.
  cursor.setCharFormat(formatoDaFonte(fonte));
}

void formatarTitulos(QTextDocument& documento, const st_coluna& coluna, const Deslocamentos& d,
                     const FonteTexto& fonte) {
  // Indexed by heading level, in the same order as inicio and tamanho in st_titulos.
  static constexpr Estilo kEstilos[3] = {kNegrito, kSemEstilo, kItalico};
  // The count is the only guard of the fixed arrays, so it is held to their capacity; the other
  // steps do the same.
  const int n = std::clamp(coluna.numTitulos, 0, st_coluna::kMaxTitulos);
  for (int i = 0; i < n; ++i) {
    const st_titulos& t = coluna.titulos[static_cast<size_t>(i)];
    for (size_t h = 0; h < 3; ++h) {
      // Without this test an absent level would still reach alinhar, which centres a paragraph
      // even for an empty range.
      if (t.tamanho[h] <= 0) continue;
      const Trecho trecho = trechoNoDocumento(d, t.inicio[h], t.tamanho[h]);
      mesclar(documento, trecho, formato(kEstilos[h], kTamanhoDosTitulos, corDaFonte(fonte)));
      alinhar(documento, trecho, Qt::AlignHCenter);
    }
  }
}

void formatarNumerosDosVersiculos(QTextDocument& documento, const st_coluna& coluna,
                                  const Deslocamentos& d, const FonteTexto& fonte) {
  const int n = std::clamp(coluna.numVersiculos, 0, st_coluna::kMaxVersiculos);
  for (size_t i = 0; i < static_cast<size_t>(n); ++i) {
    const Trecho trecho = trechoNoDocumento(d, coluna.inicioVersiculo[i], kCaracteresDoNumero);
    // Size 0 keeps the reading size that aplicarFonteATudo gave.
    mesclar(documento, trecho, formato(kNegrito, 0, corDaFonte(fonte)));
    alinhar(documento, trecho, Qt::AlignLeft);
  }
}

void formatarCapitulos(QTextDocument& documento, const st_coluna& coluna, const Deslocamentos& d,
                       const FonteTexto& fonte) {
  const int n = std::clamp(coluna.numCapitulos, 0, st_coluna::kMaxCapitulos);
  for (size_t i = 0; i < static_cast<size_t>(n); ++i) {
    const Trecho trecho = trechoNoDocumento(d, coluna.inicioCapitulo[i], kCaracteresDoCapitulo);
    mesclar(documento, trecho, formato(kNegrito, 0, corDaFonte(fonte)));
    alinhar(documento, trecho, Qt::AlignHCenter);
  }
}

void formatarTituloDoLivro(QTextDocument& documento, const st_coluna& coluna,
                           const Deslocamentos& d, const FonteTexto& fonte) {
  // A start of zero or less means that the column has no book title.
  if (coluna.inicioTituloLivro <= 0) return;
  const Trecho trecho = trechoNoDocumento(d, coluna.inicioTituloLivro, coluna.tamanhoTituloLivro);
  mesclar(documento, trecho, formato(kNegrito, kTamanhoDoTituloDoLivro, corDaFonte(fonte)));
  alinhar(documento, trecho, Qt::AlignHCenter);
}

void alinharCabecalho(QTextDocument& documento, const FonteTexto& fonte, bool colunaDireita) {
  // One character is enough for alinhar, which works on whole paragraphs; the character format
  // reaches that one character alone.
  const Trecho primeiro{0, 1};
  if (colunaDireita) {
    mesclar(documento, primeiro, formatoDaFonte(fonte));
    alinhar(documento, primeiro, Qt::AlignRight);
  } else {
    alinhar(documento, primeiro, Qt::AlignLeft);
  }
}

void formatarVersiculos(QTextDocument& documento, const st_coluna& coluna, const Deslocamentos& d,
                        const FonteTexto& fonte) {
  const int n = std::clamp(coluna.numVersiculos, 0, st_coluna::kMaxVersiculos);
  for (size_t i = 0; i < static_cast<size_t>(n); ++i) {
    const int inicio = coluna.inicioVersiculo[i];
    const Trecho trecho = trechoNoDocumento(d, inicio, coluna.fimVersiculo[i] - inicio);
    mesclar(documento, trecho, formato(estiloDaFonte(fonte), fonte.tamanho, corDaFonte(fonte)));
    alinhar(documento, trecho, Qt::AlignLeft);
  }
}

void formatarColuna(QTextDocument& documento, const st_coluna& coluna, const Deslocamentos& d,
                    const FonteTexto& fonte, bool colunaDireita) {
  // One edit block: the document is laid out again once, at its end, not after every step.
  QTextCursor bloco(&documento);
  bloco.beginEditBlock();
  aplicarFonteATudo(documento, fonte);
  formatarTitulos(documento, coluna, d, fonte);
  formatarNumerosDosVersiculos(documento, coluna, d, fonte);
  formatarCapitulos(documento, coluna, d, fonte);
  formatarTituloDoLivro(documento, coluna, d, fonte);
  alinharCabecalho(documento, fonte, colunaDireita);
  formatarVersiculos(documento, coluna, d, fonte);
  bloco.endEditBlock();
}

void escreverPaginaDeTestamento(QTextDocument& documento, const QString& nome,
                                const FonteTexto& fonte) {
  // Stays outside the edit block because setPlainText cannot run inside one.
  documento.setPlainText(QString(8, QLatin1Char('\n')) + nome);
  QTextCursor bloco(&documento);
  bloco.beginEditBlock();
  aplicarFonteATudo(documento, fonte);
  // Measured after the text is in place: a name of 10 letters gives 18 characters, a count of 19
  // and the range [0, 18).
  const Trecho tudo{0, documento.characterCount() - 1};
  mesclar(documento, tudo, formato(kNegrito, kTamanhoDoTituloDoLivro, corDaFonte(fonte)));
  alinhar(documento, tudo, Qt::AlignHCenter);
  bloco.endEditBlock();
}

int marcarTexto(QTextDocument& documento, const QString& texto, uint32_t cor) {
  if (texto.isEmpty()) return 0;
  QTextCharFormat marca;
  marca.setForeground(toQColor(cor, Qt::black));
  marca.setFontWeight(QFont::Bold);
  int marcados = 0;
  QTextCursor bloco(&documento);
  bloco.beginEditBlock();
  QTextCursor achado = documento.find(texto, 0, QTextDocument::FindCaseSensitively);
  while (!achado.isNull()) {
    const int fim = achado.selectionEnd();
    const int inicioDaLinha = documento.findBlock(achado.selectionStart()).position();
    // An occurrence at 105 in a line that starts at 100 is marked from 100; if the line starts at
    // 103, from 103.
    const int inicio = std::max(achado.selectionStart() - 5, inicioDaLinha);
    QTextCursor cursor(&documento);
    cursor.setPosition(inicio);
    cursor.setPosition(fim, QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(marca);
    ++marcados;
    // Resumes at the end of the last match, so overlapping occurrences count once and the loop
    // moves forward each time.
    achado = documento.find(texto, fim, QTextDocument::FindCaseSensitively);
  }
  bloco.endEditBlock();
  return marcados;
}

void definirTamanho(QTextDocument& documento, int tamanho) {
  QFont padrao = documento.defaultFont();
  padrao.setPointSize(std::max(1, tamanho));
  documento.setDefaultFont(padrao);
  // Carries the size alone, so faces, colours and bold marks survive the merge.
  QTextCharFormat f;
  f.setFontPointSize(std::max(1, tamanho));
  QTextCursor cursor(&documento);
  cursor.select(QTextCursor::Document);
  cursor.mergeCharFormat(f);
}

}  // namespace velarim::formatador
