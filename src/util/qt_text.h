// The one crossing between the program's Windows-1252 text and Qt's QString, used by every
// window. Header-only so that the util library itself builds without Qt.
#ifndef VELARIM_UTIL_QT_TEXT_H_
#define VELARIM_UTIL_QT_TEXT_H_

#include <QString>
#include <string>
#include <string_view>

#include "util/cp1252.h"

namespace velarim {

// Windows-1252 bytes to a QString (every byte is one UTF-16 unit: the table stays in the BMP).
inline QString toQString(std::string_view text) {
  QString out;
  out.resize(static_cast<qsizetype>(text.size()));
  QChar* data = out.data();
  for (size_t i = 0; i < text.size(); ++i) {
    data[i] = QChar(static_cast<char16_t>(windows1252ToUnicode(static_cast<unsigned char>(text[i]))));
  }
  return out;
}

// A QString to Windows-1252 bytes; a character the code page cannot hold becomes "?".
inline std::string fromQString(const QString& text) {
  std::string out;
  out.reserve(static_cast<size_t>(text.size()));
  for (qsizetype i = 0; i < text.size(); ++i) {
    char32_t cp = text.at(i).unicode();
    if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
      cp = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
      ++i;
    }
    int b = unicodeToWindows1252(cp);
    out.push_back(b < 0 ? '?' : static_cast<char>(b));
  }
  return out;
}

}  // namespace velarim

#endif  // VELARIM_UTIL_QT_TEXT_H_
