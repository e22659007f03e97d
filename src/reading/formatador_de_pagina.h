// The formatting of the page columns: how the text that the page layout wrote for a column
// is dressed in the reading view (fonts, sizes, alignment of the running header, book title,
// chapter headings, section headings and verses), the testament title pages, the marking of a
// verse's text and the setting of one size over a whole column.
//
// Every function works on a QTextDocument that holds the column text as textoParaDocumento
// gives it, and converts the layout's offsets through Deslocamentos, so that each step covers
// exactly the characters it names. Alignment is a paragraph property: a step gives it to the
// paragraphs its characters lie in, never to the paragraph that starts right after them.
//
// Free functions over documents the caller owns; user-interface thread only.
#ifndef VELARIM_READING_FORMATADOR_DE_PAGINA_H_
#define VELARIM_READING_FORMATADOR_DE_PAGINA_H_

#include <QColor>
#include <QFont>
#include <QString>
#include <QTextCharFormat>
#include <cstdint>
#include <string_view>

#include "reading/fonte_texto.h"

class QTextDocument;

namespace velarim {

class Deslocamentos;
struct st_coluna;

namespace formatador {

// Sizes of the elements that do not take the reading font's size.
inline constexpr int kTamanhoDosTitulos = 10;       // section headings
inline constexpr int kTamanhoDoTituloDoLivro = 13;  // book title and testament name
inline constexpr int kCaracteresDoCapitulo = 12;    // what a chapter heading covers
inline constexpr int kCaracteresDoNumero = 3;       // what the verse-number step covers

// The reading font as Qt sees it (its colour is toQColor of util/qt_color.h).
QFont fonteQt(const FonteTexto& fonte);

// The character format of the reading font: face, size, colour and its four styles.
QTextCharFormat formatoDaFonte(const FonteTexto& fonte);

// Formats one column whose document was just filled with the column's text, in the order of
// the reading view's formatting: all text in the reading font; section headings 1 bold,
// 2 plain, 3 italic, size 10, centred; the first 3 characters of each verse bold and left
// aligned; the 12 characters of each chapter heading bold and centred; the book title bold,
// size 13, centred; the running header left aligned (right aligned and in the reading font for
// the right column); each verse line in the reading font's colour, size and styles, left
// aligned. Every element takes the reading font's colour. Highlights are not its business.
void formatarColuna(QTextDocument& documento, const st_coluna& coluna,
                    const Deslocamentos& deslocamentos, const FonteTexto& fonte,
                    bool colunaDireita);

// Replaces the whole text of the document with `texto` (line feeds separate paragraphs), with
// no character or paragraph formatting left from before. Unlike QTextDocument::setPlainText it
// may run inside an edit block that the caller opened, so that the text and its formatting
// are laid out once.
void substituirTexto(QTextDocument& documento, const QString& texto);

// The steps of formatarColuna, in its order, for callers and tests that need one alone.
void aplicarFonteATudo(QTextDocument& documento, const FonteTexto& fonte);
void formatarTitulos(QTextDocument& documento, const st_coluna& coluna,
                     const Deslocamentos& deslocamentos, const FonteTexto& fonte);
void formatarNumerosDosVersiculos(QTextDocument& documento, const st_coluna& coluna,
                                  const Deslocamentos& deslocamentos, const FonteTexto& fonte);
void formatarCapitulos(QTextDocument& documento, const st_coluna& coluna,
                       const Deslocamentos& deslocamentos, const FonteTexto& fonte);
void formatarTituloDoLivro(QTextDocument& documento, const st_coluna& coluna,
                           const Deslocamentos& deslocamentos, const FonteTexto& fonte);
void alinharCabecalho(QTextDocument& documento, const FonteTexto& fonte, bool colunaDireita);
void formatarVersiculos(QTextDocument& documento, const st_coluna& coluna,
                        const Deslocamentos& deslocamentos, const FonteTexto& fonte);

// A testament title page's right column: eight line feeds and the testament's name, all bold,
// size 13, centred, in the reading font's colour.
void escreverPaginaDeTestamento(QTextDocument& documento, const QString& nome,
                                const FonteTexto& fonte);

// Marks every occurrence of `texto` (case counts) in the document: from five characters before
// the occurrence (the verse number and its two spaces), but never before the start of its
// line, to the occurrence's end, in colour `cor` (0x00BBGGRR) and bold. Returns how many
// occurrences were marked; an empty text marks nothing.
int marcarTexto(QTextDocument& documento, const QString& texto, uint32_t cor);

// Gives every character of the document (and the document's default font) the point size.
void definirTamanho(QTextDocument& documento, int tamanho);

}  // namespace formatador
}  // namespace velarim

#endif  // VELARIM_READING_FORMATADOR_DE_PAGINA_H_
