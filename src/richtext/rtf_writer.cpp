/*
 * Turns a QTextDocument into RTF in one pass over its blocks and fragments. The format of a
 * fragment becomes a Run, and only what differs from the Run in force is written as control words
 * before the text. Fonts and colours get their table indices when a Run first uses them, so the
 * body is built first and the header with its tables is put in front of it at the end. The members
 * are not reset, so a Writer serves a single call of run().
 */
#include "richtext/rtf_writer.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QString>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextFragment>
#include <cmath>
#include <string>
#include <vector>

#include "util/cp1252.h"

namespace velarim {
namespace {

// The character formatting one run is written with.
struct Run {
  int font = 0;
  int halfPoints = 20;
  int color = 0;       // index in the colour table; 0 the default colour
  int background = 0;  // index in the colour table; 0 none
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike = false;
};

class Writer {
 public:
  explicit Writer(const QTextDocument& document) : document_(document) {}

  std::string run();

 private:
  Run runOf(const QTextCharFormat& format);
  int fontIndex(const QString& family);
  int colorIndex(const QColor& color);
  void word(const char* name);
  void word(const char* name, int parameter);
  void switchTo(const Run& run);
  void text(const QString& text);

  const QTextDocument& document_;
  QString defaultFamily_;
  double defaultPoints_ = 10;
  // The position of a family is its number after \f. Entries are only appended, because text
  // already in body_ refers to them by index.
  std::vector<QString> fonts_;
  std::vector<QColor> colors_;
  std::string body_;
  Run current_;
  // True while body_ ends in a control word that a plain character would run into: "\b" followed
  // by "old" must become "\b old", and the reader swallows that one space.
  bool delimiterNeeded_ = false;
};

int Writer::fontIndex(const QString& family) {
  for (size_t i = 0; i < fonts_.size(); ++i) {
    if (fonts_[i] == family) return static_cast<int>(i);
  }
  fonts_.push_back(family);
  return static_cast<int>(fonts_.size() - 1);
}

int Writer::colorIndex(const QColor& color) {
  // rgb() drops the alpha, so colours that differ only in transparency share an entry. The index
  // returned is one above the position, since the table opens with an empty entry for the default
  // colour: the first colour stored is \cf1.
  QRgb rgb = color.rgb();
  for (size_t i = 0; i < colors_.size(); ++i) {
    if (colors_[i].rgb() == rgb) return static_cast<int>(i + 1);
  }
  colors_.push_back(QColor(rgb));
  return static_cast<int>(colors_.size());
}

// Also enters the run's font and colours in the tables, so the order of the calls fixes the
// indices. A format without a brush keeps index 0 and adds no colour.
Run Writer::runOf(const QTextCharFormat& format) {
  Run run;
  QStringList families = format.fontFamilies().toStringList();
  QString family =
      families.isEmpty() || families.first().isEmpty() ? defaultFamily_ : families.first();
  run.font = fontIndex(family);
  double points = format.fontPointSize();
  if (points <= 0) points = defaultPoints_;
  // \fs counts half points: 10.5 pt gives 21. The lower bound keeps a tiny size from rounding to
  // 0.
  run.halfPoints = std::max(1, static_cast<int>(std::lround(points * 2)));
  if (format.hasProperty(QTextFormat::ForegroundBrush) &&
      format.foreground().style() != Qt::NoBrush) {
    run.color = colorIndex(format.foreground().color());
  }
  if (format.hasProperty(QTextFormat::BackgroundBrush) &&
      format.background().style() != Qt::NoBrush) {
    run.background = colorIndex(format.background().color());
  }
  // \b is only on or off, so weights from DemiBold up are written as bold and lighter ones as
  // plain.
  run.bold = format.fontWeight() >= QFont::DemiBold;
  run.italic = format.fontItalic();
  run.underline = format.fontUnderline();
  run.strike = format.fontStrikeOut();
  return run;
}

void Writer::word(const char* name) {
  body_ += '\\';
  body_ += name;
  delimiterNeeded_ = true;
}

void Writer::word(const char* name, int parameter) {
  word(name);
  body_ += std::to_string(parameter);
}

// Writes only the differences, so current_ must always match what the reader has in force. It
// carries over from one paragraph to the next, because \pard resets paragraph properties but not
// character formatting.
void Writer::switchTo(const Run& run) {
  if (run.bold != current_.bold) word(run.bold ? "b" : "b0");
  if (run.italic != current_.italic) word(run.italic ? "i" : "i0");
  if (run.underline != current_.underline) word(run.underline ? "ul" : "ulnone");
  if (run.strike != current_.strike) word(run.strike ? "strike" : "strike0");
  if (run.color != current_.color) word("cf", run.color);
  if (run.background != current_.background) word("highlight", run.background);
  if (run.font != current_.font) word("f", run.font);
  if (run.halfPoints != current_.halfPoints) word("fs", run.halfPoints);
  current_ = run;
}

void Writer::text(const QString& text) {
  static const char kHex[] = "0123456789abcdef";
  for (qsizetype i = 0; i < text.size(); ++i) {
    char16_t c = text.at(i).unicode();
    switch (c) {
      case u'\t':
        // delimiterNeeded_ stays set after these words, so a tab before "a" comes out as "\tab a".
        word("tab");
        continue;
      case 0x2028:  // a line break inside the paragraph
        word("line");
        continue;
      case 0x00A0:
        // A control symbol ends by itself after its one character; a space behind it would be read
        // as text.
        body_ += "\\~";
        delimiterNeeded_ = false;
        continue;
      case 0x00AD:
        body_ += "\\-";
        delimiterNeeded_ = false;
        continue;
      case 0x2011:
        body_ += "\\_";
        delimiterNeeded_ = false;
        continue;
      case u'\\':
      case u'{':
      case u'}':
        body_ += '\\';
        body_ += static_cast<char>(c);
        delimiterNeeded_ = false;
        continue;
      default:
        break;
    }
    if (c < 0x20 || c == 0x7F) continue;  // control characters have no place in the text
    if (c < 0x80) {
      // Needed before a space of the text too: one is swallowed as the delimiter and the second is
      // the character itself.
      if (delimiterNeeded_) body_ += ' ';
      body_ += static_cast<char>(c);
      delimiterNeeded_ = false;
      continue;
    }
    int byte = unicodeToWindows1252(c);
    // The undefined places of the code page read back as C1 controls: those go as \u too.
    if (byte >= 0x80 && !(c >= 0x80 && c < 0xA0)) {
      // Two hex digits, high half first: é is byte 0xE9 and becomes \'e9.
      body_ += "\\'";
      body_ += kHex[byte >> 4];
      body_ += kHex[byte & 0xF];
    } else {
      body_ += "\\u";
      body_ += std::to_string(c > 0x7FFF ? static_cast<int>(c) - 0x10000 : static_cast<int>(c));
      body_ += '?';
    }
    delimiterNeeded_ = false;
  }
}

std::string Writer::run() {
  QFont defaultFont = document_.defaultFont();
  defaultFamily_ = defaultFont.family();
  if (defaultFont.pointSizeF() > 0) defaultPoints_ = defaultFont.pointSizeF();
  // The font and size of the first run are the ones every run starts from (font 0).
  QTextBlock firstBlock = document_.begin();
  QTextCharFormat firstFormat = firstBlock.charFormat();
  for (auto it = firstBlock.begin(); !it.atEnd(); ++it) {
    if (it.fragment().isValid()) {
      firstFormat = it.fragment().charFormat();
      break;
    }
  }
  Run first = runOf(firstFormat);
  // Only font and size are taken over. Bold, colours and the rest stay at their defaults in
  // current_, so the first switchTo still writes them out when the first run has them.
  current_.font = first.font;
  current_.halfPoints = first.halfPoints;

  body_ += "\\viewkind4\\uc1";
  bool firstParagraph = true;
  for (QTextBlock block = document_.begin(); block.isValid(); block = block.next()) {
    // Back to default paragraph properties, which is why left alignment needs no word of its own
    // below.
    word("pard");
    Qt::Alignment alignment = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
    if (alignment & Qt::AlignHCenter) {
      word("qc");
    } else if (alignment & (Qt::AlignRight | Qt::AlignTrailing)) {
      word("qr");
    } else if (alignment & Qt::AlignJustify) {
      word("qj");
    }
    if (firstParagraph) {
      // Written out here because current_ already holds these values and switchTo would see no
      // difference.
      word("f", current_.font);
      word("fs", current_.halfPoints);
      firstParagraph = false;
    }
    // An empty paragraph keeps its own format.
    if (block.length() == 1) switchTo(runOf(block.charFormat()));
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      QTextFragment fragment = it.fragment();
      if (!fragment.isValid()) continue;
      switchTo(runOf(fragment.charFormat()));
      text(fragment.text());
    }
    word("par");
    // The line end closes \par as a delimiter would and is not part of the text.
    body_ += "\r\n";
    delimiterNeeded_ = false;
  }

  std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1046{\\fonttbl";
  for (size_t i = 0; i < fonts_.size(); ++i) {
    out += "{\\f" + std::to_string(i) + "\\fnil\\fcharset0 ";
    // A name is text up to its ";": the separator and the group characters stay out of it.
    QString name = fonts_[i];
    name.remove(u';');
    delimiterNeeded_ = false;
    // text() appends to body_, so the finished body is set aside while the name is escaped there.
    std::string saved = std::move(body_);
    body_.clear();
    text(name);
    out += body_;
    body_ = std::move(saved);
    out += ";}";
  }
  out += "}\r\n";
  if (!colors_.empty()) {
    out += "{\\colortbl ;";
    for (const QColor& color : colors_) {
      out += "\\red" + std::to_string(color.red()) + "\\green" + std::to_string(color.green()) +
             "\\blue" + std::to_string(color.blue()) + ";";
    }
    out += "}\r\n";
  }
  out += body_;
  out += "}\r\n";
  return out;
}

}  // namespace

std::string writeRtf(const QTextDocument& document) { return Writer(document).run(); }

}  // namespace velarim
