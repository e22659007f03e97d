// The pictures of the reader's marks, drawn by the program itself: the mouse cursors of the
// highlighter pen ("MARCA_TEXTO") and of the eraser ("BORRACHA"), the bookmark ribbons that
// hang between the pages and the small tabs of bookmarks set elsewhere.
//
// User-interface thread only (they paint pixmaps).
#ifndef VELARIM_READING_FIGURAS_DAS_MARCAS_H_
#define VELARIM_READING_FIGURAS_DAS_MARCAS_H_

#include <QColor>
#include <QCursor>
#include <QPixmap>

namespace velarim::figuras {

// The highlighter pen and the eraser, 32 x 32, with their hot spot at the tip (bottom left).
QCursor cursorMarcaTexto();
QCursor cursorBorracha();

// A bookmark ribbon of that colour, 28 x 150, with a notched lower end.
QPixmap fita(const QColor& cor);

// A bookmark tab of that colour, 18 x 34.
QPixmap aba(const QColor& cor);

// A small square of the pen's colour for its button, 14 x 14.
QPixmap amostraDeCor(const QColor& cor);

}  // namespace velarim::figuras

#endif  // VELARIM_READING_FIGURAS_DAS_MARCAS_H_
