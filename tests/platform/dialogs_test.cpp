// The conversions the dialogs and the windows share: file filters in the program's form, and
// colour values to and from QColor.
#include "platform/dialogs.h"

#include <gtest/gtest.h>

#include "util/color_text.h"
#include "util/qt_color.h"

namespace velarim {
namespace {

// The input alternates labels and pattern lists, split by "|". A label that already shows its
// patterns keeps one bracketed list, with the semicolons turned into spaces, while the bare "MIDI"
// gains "(*.mid)". A label without a pattern gives an empty filter.
TEST(ToQtFileFilter, PairsBecomeQtFilters) {
  static const struct {
    const char* filter;
    const char* qt;
  } kCases[] = {
      {"", ""},
      {"Bitmaps (*.bmp)|*.bmp", "Bitmaps (*.bmp)"},
      {"Arquivos de m\u00FAsica (*.wav;*.mp3)|*.wav;*.mp3|MIDI|*.mid",
       "Arquivos de m\u00FAsica (*.wav *.mp3);;MIDI (*.mid)"},
      {" JPEG | *.jpg ; *.jpeg ;", "JPEG (*.jpg *.jpeg)"},
      {"Sem padr\u00E3o", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.filter);
    EXPECT_EQ(QString::fromUtf8(c.qt), toQtFileFilter(QString::fromUtf8(c.filter)));
  }
}

TEST(QtColor, PlainSystemAndNoColour) {
  // Red sits in the lowest byte: 0x00563412 reads as red 0x12, green 0x34, blue 0x56.
  EXPECT_EQ(QColor(0x12, 0x34, 0x56), toQColor(0x00563412));
  // The alpha of 0x80 is dropped, so the top byte stays zero.
  EXPECT_EQ(0x00563412u, fromQColor(QColor(0x12, 0x34, 0x56, 0x80)));
  EXPECT_EQ(QColor(240, 240, 240), toQColor(*colorFromText("clBtnFace")));
  EXPECT_EQ(QColor(255, 255, 255), toQColor(*colorFromText("clWindow")));
  EXPECT_EQ(QColor(0, 0, 0), toQColor(*colorFromText("clWindowText"), Qt::red));
  // A system colour without a value here yields the fallback, as kClNone does.
  EXPECT_EQ(QColor(Qt::red), toQColor(*colorFromText("clScrollBar"), Qt::red));
  EXPECT_EQ(QColor(Qt::red), toQColor(kClNone, Qt::red));
  for (uint32_t value : {kClBlack, kClTeal, kClWhite, 0x00EAF6FAu}) {
    EXPECT_EQ(value, fromQColor(toQColor(value)));
  }
}

}  // namespace
}  // namespace velarim
