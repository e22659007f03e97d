// The one crossing between the program's colour values (0x00BBGGRR, red in the low byte; see
// util/color_text.h) and Qt's QColor, used by every window. Header-only so that the util
// library itself builds without Qt.
#ifndef VELARIM_UTIL_QT_COLOR_H_
#define VELARIM_UTIL_QT_COLOR_H_

#include <QColor>
#include <cstdint>

#include "util/color_text.h"

namespace velarim {

// The QColor of a colour value. A plain value gives its red, green and blue bytes; a system
// colour gives the usual value of that colour (clWindow white, clBtnFace light grey, ...).
// clNone, and a system colour without a usual value, give `fallback`.
inline QColor toQColor(uint32_t color, const QColor& fallback = QColor(0, 0, 0)) {
  if (color == kClNone) return fallback;
  if (isSystemColor(color)) {
    switch (color & 0xFF) {
      case 4:   // clMenu
      case 5:   // clWindow
      case 14:  // clHighlightText
        return QColor(255, 255, 255);
      case 7:   // clMenuText
      case 8:   // clWindowText
      case 18:  // clBtnText
        return QColor(0, 0, 0);
      case 13:  // clHighlight
        return QColor(0, 120, 215);
      case 15:  // clBtnFace
        return QColor(240, 240, 240);
      case 16:  // clBtnShadow
        return QColor(160, 160, 160);
      default:
        return fallback;
    }
  }
  return QColor(colorRed(color), colorGreen(color), colorBlue(color));
}

// The colour value of a QColor; its alpha is dropped.
inline uint32_t fromQColor(const QColor& color) {
  return colorFromRgb(color.red(), color.green(), color.blue());
}

}  // namespace velarim

#endif  // VELARIM_UTIL_QT_COLOR_H_
