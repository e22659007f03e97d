// Colour text, the form in which the settings files store a colour.
//
// A colour is the 32-bit value 0x00BBGGRR (red in the low byte). A value that has a name in the
// class library's colour set is written by name (clBlack, clMaroon, ..., clWhite, the system
// colours such as clBtnFace, clNone); any other as "$" and eight upper-case hexadecimal digits
// ("$00C0DCC0"). Readers accept these forms and decimal numbers.
#ifndef VELARIM_UTIL_COLOR_TEXT_H_
#define VELARIM_UTIL_COLOR_TEXT_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velarim {

// Colour values of the names the settings files use.
inline constexpr uint32_t kClBlack = 0x000000;
inline constexpr uint32_t kClMaroon = 0x000080;
inline constexpr uint32_t kClGreen = 0x008000;
inline constexpr uint32_t kClOlive = 0x008080;
inline constexpr uint32_t kClNavy = 0x800000;
inline constexpr uint32_t kClPurple = 0x800080;
inline constexpr uint32_t kClTeal = 0x808000;
inline constexpr uint32_t kClGray = 0x808080;
inline constexpr uint32_t kClSilver = 0xC0C0C0;
inline constexpr uint32_t kClRed = 0x0000FF;
inline constexpr uint32_t kClLime = 0x00FF00;
inline constexpr uint32_t kClYellow = 0x00FFFF;
inline constexpr uint32_t kClBlue = 0xFF0000;
inline constexpr uint32_t kClFuchsia = 0xFF00FF;
inline constexpr uint32_t kClAqua = 0xFFFF00;
inline constexpr uint32_t kClWhite = 0xFFFFFF;
inline constexpr uint32_t kClNone = 0x1FFFFFFF;
inline constexpr uint32_t kClSystemColor = 0xFF000000;  // system colour n is kClSystemColor | n

// The colour as colour text.
std::string colorToText(uint32_t color);

// The colour that a colour text names; nothing for a text that is none of the accepted forms.
std::optional<uint32_t> colorFromText(std::string_view text);

// True for a system colour (kClSystemColor | index); its index is color & 0xFF.
inline bool isSystemColor(uint32_t color) { return (color & 0xFF000000u) == kClSystemColor; }

// Red, green and blue of a plain colour value.
inline int colorRed(uint32_t c) { return static_cast<int>(c & 0xFF); }
inline int colorGreen(uint32_t c) { return static_cast<int>((c >> 8) & 0xFF); }
inline int colorBlue(uint32_t c) { return static_cast<int>((c >> 16) & 0xFF); }
inline uint32_t colorFromRgb(int r, int g, int b) {
  return static_cast<uint32_t>(r & 0xFF) | (static_cast<uint32_t>(g & 0xFF) << 8) |
         (static_cast<uint32_t>(b & 0xFF) << 16);
}

}  // namespace velarim

#endif  // VELARIM_UTIL_COLOR_TEXT_H_
