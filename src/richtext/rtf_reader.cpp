/*
 * Fills a QTextDocument from RTF bytes, or from plain Windows-1252 text when the bytes do not
 * begin with "{\rtf". Reader goes through the bytes once with a stack of states, one for each open
 * group up to a limit. Text bytes wait in pendingBytes_, are decoded in the code page in force and
 * go to the font table, the colour table or run_, as the current state directs; a run enters the
 * document when its format changes or its paragraph ends. Waiting bytes must therefore be decoded
 * before the state changes. A caller can follow the progress and cancel.
 */
#include "richtext/rtf_reader.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QString>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "util/cp1252.h"

namespace velarim {
namespace {

// Groups deeper than this share the state of the deepest kept one; their braces are still
// counted, so a document nested without end costs no more memory than this.
constexpr size_t kMaxKeptDepth = 512;
// A control word's name is at most this long (longer names are read whole and not known).
constexpr size_t kMaxWordLength = 32;
// Digits of a parameter beyond these are read and saturate the value.
constexpr int kMaxParameterDigits = 10;
// How many bytes are read between two looks at the progress (count read, cancel asked).
constexpr size_t kProgressStep = 64 * 1024;

enum class Destination : std::uint8_t {
  kText,        // the document's text
  kFontTable,   // \fonttbl: font entries
  kColorTable,  // \colortbl: colour entries
  kSkip,        // read for its braces, shown nowhere
};

// The state a group inherits from its parent and gives back when it closes.
struct State {
  Destination destination = Destination::kText;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike = false;
  int font = -1;          // number in the font table; -1: none
  // In half points, so 24 is 12-point text; charFormat halves it.
  int halfPoints = 24;    // \fs
  int color = 0;          // \cf: index in the colour table; 0 the default colour
  int background = 0;     // \highlight or \cb: index in the colour table; 0 none
  int fallbackCount = 1;  // \uc
  Qt::Alignment alignment = Qt::AlignLeft;
};

struct FontEntry {
  QString name;
  int codePage = 0;  // 0: the document's code page
};

// The code page of a font's \fcharset; 0 for the document's own.
int codePageOfCharset(int charset) {
  // A charset not listed, 0 among them, gives 0, and currentCodePage then falls back to the
  // document's code page.
  switch (charset) {
    case 77:
      return 10000;
    case 128:
      return 932;
    case 129:
      return 949;
    case 130:
      return 1361;
    case 134:
      return 936;
    case 136:
      return 950;
    case 161:
      return 1253;
    case 162:
      return 1254;
    case 163:
      return 1258;
    case 177:
      return 1255;
    case 178:
      return 1256;
    case 186:
      return 1257;
    case 204:
      return 1251;
    case 222:
      return 874;
    case 238:
      return 1250;
    case 254:
      return 437;
    default:
      return 0;
  }
}

// A byte that is text as it stands: no group, control, line end or control character.
bool isPlainTextByte(unsigned char c) {
  // Bytes from 0x80 up are accepted as well: they are text whose meaning depends on the code page.
  return c >= 0x20 && c != '{' && c != '}' && c != '\\' && c != 0x7F;
}

// Words that turn the rest of their group into kSkip. The match is on the whole word, and
// controlWord asks before it looks at the tables, so such a group is dropped inside a font table
// too.
bool isSkippedDestination(std::string_view word) {
  static constexpr std::string_view kSkipped[] = {
      "annotation", "atnauthor",    "atnid",
      "author",     "bkmkend",      "bkmkstart",
      "buptim",     "category",     "colorschememapping",
      "comment",    "company",      "creatim",
      "datastore",  "do",           "doccomm",
      "docvar",     "falt",         "fldinst",
      "filetbl",    "footer",       "footerf",
      "footerl",    "footerr",      "footnote",
      "generator",  "header",       "headerf",
      "headerl",    "headerr",      "info",
      "keywords",   "latentstyles", "listoverridetable",
      "listtable",  "listtext",     "nonshppict",
      "object",     "objdata",      "operator",
      "panose",     "pgdsctbl",     "pict",
      "pn",         "pntext",       "pntxta",
      "pntxtb",     "printim",      "protusertbl",
      "revtbl",     "revtim",       "rsidtbl",
      "rxe",        "shpinst",      "shppict",
      "sp",         "stylesheet",   "subject",
      "sv",         "tc",           "template",
      "themedata",  "title",        "txe",
      "upr",        "userprops",    "xe",
      "xmlnstbl"};
  return std::find(std::begin(kSkipped), std::end(kSkipped), word) != std::end(kSkipped);
}

// Reads one document, once. It holds a view of the bytes and references to the document and the
// progress, so all of them must outlive it.
class Reader {
 public:
  Reader(std::string_view bytes, QTextDocument& document, const RtfReadProgress& progress)
      : bytes_(bytes), document_(document), cursor_(&document), progress_(progress) {}

  void run();

 private:
  // Reading the bytes.
  void readControl();
  void controlWord(std::string_view word, bool hasParameter, int parameter);
  void openGroup();
  void closeGroup();
  bool skipping() const { return state().destination == Destination::kSkip; }
  // The reference points into stack_, so it must not be kept across openGroup or closeGroup. The
  // stack is never empty once run has started.
  State& state() { return stack_.back(); }
  const State& state() const { return stack_.back(); }

  // Text: bytes in the current code page, UTF-16 units from \u, then runs in the document.
  void textByte(unsigned char byte);
  void textBytes(std::string_view text);  // bytes that isPlainTextByte accepts
  size_t endOfPlainText(size_t from) const;
  void textUnit(char16_t unit);
  bool consumeFallback();
  void decodeBytes();
  void appendToRun(QStringView text);
  void flushRun();
  void endParagraph();
  void finish();

  // The character format of the current state (kept while the state's formatting stays).
  const QTextCharFormat& charFormat(const State& s);
  int currentCodePage() const;
  QString decode(int codePage, const QByteArray& bytes);

  // The tables.
  void fontTableWord(std::string_view word, bool hasParameter, int parameter);
  void fontTableText(const QString& text);
  void commitFont();
  void colorTableText(const QString& text);

  // Tells the progress how far the read is; true when it is to stop.
  bool stopAsked();

  std::string_view bytes_;
  size_t pos_ = 0;
  QTextDocument& document_;
  QTextCursor cursor_;
  const RtfReadProgress& progress_;
  size_t nextProgress_ = kProgressStep;

  std::vector<State> stack_;
  size_t extraDepth_ = 0;  // open groups beyond kMaxKeptDepth
  // Set by \* and used up by the control word that follows, which then sends its group to kSkip
  // unless readControl exempts it.
  bool ignorableNext_ = false;
  int fallbackPending_ = 0;  // characters still to skip after a \u
  bool ended_ = false;

  int documentCodePage_ = 1252;
  int defaultFont_ = -1;
  std::map<int, FontEntry> fonts_;
  int fontBeingRead_ = -1;
  FontEntry fontEntry_;
  bool fontPending_ = false;
  // The position in this list is the number \cf and \highlight use. An entry without a value is
  // one written with no components, which leaves the colour unset.
  std::vector<std::optional<QColor>> colors_;
  int red_ = 0, green_ = 0, blue_ = 0;
  // Tells "\red0\green0\blue0;", which is black, from a bare ";", which is an entry without a
  // colour.
  bool colorComponentSeen_ = false;

  // All of these bytes share pendingCodePage_; a byte in another code page first has the earlier
  // ones decoded.
  QByteArray pendingBytes_;
  int pendingCodePage_ = 0;
  QString run_;  // text not yet in the document, all in the format of runState_
  State runState_;
  // Whether text was inserted in the current block; an empty block needs its character format set
  // on the block itself, and finish may remove it.
  bool blockHasText_ = false;
  // Made on first use and kept for each code page, including a decoder that turned out invalid, so
  // its name is not looked up again.
  std::map<int, std::unique_ptr<QStringDecoder>> decoders_;
  QTextCharFormat cachedFormat_;
  State cachedFor_;
  // The cached format is found by font and colour numbers alone, so it has to be dropped whenever
  // a table entry behind such a number is added or replaced.
  bool cachedFormatValid_ = false;
};

void Reader::run() {
  stack_.reserve(64);
  // This state stands for the document's own group, whose brace is stepped over below rather than
  // passed to openGroup; counting it twice would keep the matching brace from ending the read.
  stack_.push_back(State{});
  cursor_.beginEditBlock();
  // The opening brace of "{\rtf" is the document's group.
  pos_ = 1;
  while (pos_ < bytes_.size() && !ended_) {
    if (pos_ >= nextProgress_) {
      nextProgress_ = pos_ + kProgressStep;
      // Leaves the loop but not the method: the text read so far is still flushed and the edit
      // block closed, so a cancelled read ends with a partial but complete document.
      if (stopAsked()) break;
    }
    unsigned char c = static_cast<unsigned char>(bytes_[pos_]);
    switch (c) {
      case '{':
        ++pos_;
        openGroup();
        break;
      case '}':
        ++pos_;
        closeGroup();
        break;
      case '\\':
        readControl();
        break;
      // Raw line ends are no text in RTF. They also leave ignorableNext_ alone, so a line break
      // between \* and its word changes nothing.
      case '\r':
      case '\n':
      case '\0':
        ++pos_;
        break;
      default:
        ignorableNext_ = false;
        if (c == '\t') {
          ++pos_;
          if (!skipping()) controlWord("tab", false, 0);
        } else if (skipping()) {
          // The search starts one byte further on, so the position advances even when this byte is
          // a control character that isPlainTextByte refuses.
          pos_ = endOfPlainText(pos_ + 1);
        } else if (fallbackPending_ > 0 || !isPlainTextByte(c)) {
          ++pos_;
          textByte(c);
        } else {
          // A stretch of plain text goes in whole.
          size_t end = endOfPlainText(pos_ + 1);
          textBytes(bytes_.substr(pos_, end - pos_));
          pos_ = end;
        }
        break;
    }
  }
  finish();
  cursor_.endEditBlock();
}

bool Reader::stopAsked() {
  if (progress_.read != nullptr) progress_.read->store(pos_, std::memory_order_relaxed);
  return progress_.cancel != nullptr && progress_.cancel->load(std::memory_order_relaxed);
}

void Reader::openGroup() {
  // Decoded first, while the state is still the one the bytes were read in.
  decodeBytes();
  fallbackPending_ = 0;
  ignorableNext_ = false;
  // With 514 groups open the stack holds 512 states and extraDepth_ is 2. Formatting set in the
  // two extra groups lands in the deepest kept state.
  if (stack_.size() >= kMaxKeptDepth) {
    ++extraDepth_;
    return;
  }
  // The child starts as a copy, so what it changes is undone when closeGroup pops it.
  stack_.push_back(stack_.back());
}

void Reader::closeGroup() {
  decodeBytes();
  fallbackPending_ = 0;
  ignorableNext_ = false;
  // Uncounted groups are the innermost, so they close before any kept state is popped.
  if (extraDepth_ > 0) {
    --extraDepth_;
    return;
  }
  Destination closing = state().destination;
  // The last state is not popped, because finish still reads the alignment and format from it.
  if (stack_.size() == 1) {
    ended_ = true;  // the document's group: nothing after it is read
    return;
  }
  stack_.pop_back();
  // Saves a last entry that had no ";" once the table itself closes. The group of a single entry
  // has the table as parent, and a skipped group inside an entry closes as kSkip, so neither
  // commits here.
  if (closing == Destination::kFontTable && state().destination != Destination::kFontTable) {
    commitFont();
  }
}

// Reads one control symbol or control word, with its parameter and delimiter, and leaves pos_ on
// the first byte after it.
void Reader::readControl() {
  ++pos_;  // the backslash
  if (pos_ >= bytes_.size()) return;
  unsigned char c = static_cast<unsigned char>(bytes_[pos_]);
  if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) {
    ++pos_;
    // A control symbol.
    if (c == '*') {
      ignorableNext_ = true;
      return;
    }
    ignorableNext_ = false;
    // In a skipped group the digits of \'xx stay unread; they then pass as plain bytes and are
    // dropped with the rest.
    if (skipping()) return;
    if (c == '\'') {
      int value = 0;
      int digits = 0;
      // "\'e9" gives 14 * 16 + 9 = 233. A single digit is taken as the value by itself; with no
      // digit nothing is added, and the next byte is read as ordinary input.
      while (digits < 2 && pos_ < bytes_.size()) {
        char h = bytes_[pos_];
        int v = (h >= '0' && h <= '9')   ? h - '0'
                : (h >= 'a' && h <= 'f') ? h - 'a' + 10
                : (h >= 'A' && h <= 'F') ? h - 'A' + 10
                                         : -1;
        if (v < 0) break;
        value = value * 16 + v;
        ++digits;
        ++pos_;
      }
      if (digits > 0) textByte(static_cast<unsigned char>(value));
      return;
    }
    switch (c) {
      case '\\':
      case '{':
      case '}':
        textByte(c);
        break;
      case '~':
        controlWord("~", false, 0);
        break;
      case '-':
        controlWord("-", false, 0);
        break;
      case '_':
        controlWord("_", false, 0);
        break;
      // A backslash at the end of a line means \par. For CR LF the CR makes the paragraph, and run
      // drops the LF.
      case '\r':
      case '\n':
        controlWord("par", false, 0);
        break;
      case '\t':
        controlWord("tab", false, 0);
        break;
      default:
        // An unknown symbol shows nothing but still counts as one fallback character.
        if (fallbackPending_ > 0) --fallbackPending_;
        break;
    }
    return;
  }
  size_t start = pos_;
  while (pos_ < bytes_.size() && ((bytes_[pos_] >= 'a' && bytes_[pos_] <= 'z') ||
                                  (bytes_[pos_] >= 'A' && bytes_[pos_] <= 'Z'))) {
    ++pos_;
  }
  // A longer name is cut at 33 letters, which is still longer than every known word, so the cut
  // cannot turn it into one.
  std::string_view word = bytes_.substr(start, std::min(pos_ - start, kMaxWordLength + 1));
  bool negative = false;
  // A hyphen is a sign only when a digit follows; otherwise it stays in the input as text after
  // the word.
  if (pos_ < bytes_.size() && bytes_[pos_] == '-' && pos_ + 1 < bytes_.size() &&
      bytes_[pos_ + 1] >= '0' && bytes_[pos_ + 1] <= '9') {
    negative = true;
    ++pos_;
  }
  bool hasParameter = false;
  std::int64_t value = 0;
  int digits = 0;
  while (pos_ < bytes_.size() && bytes_[pos_] >= '0' && bytes_[pos_] <= '9') {
    hasParameter = true;
    // Later digits are consumed but not added, so the 64-bit value cannot overflow. "9999999999"
    // becomes 2147483647 below, and its negative also fits an int.
    if (digits < kMaxParameterDigits) value = value * 10 + (bytes_[pos_] - '0');
    ++digits;
    ++pos_;
  }
  // One space belongs to the word; a second one is text.
  if (pos_ < bytes_.size() && bytes_[pos_] == ' ') ++pos_;  // the delimiter
  value = std::min<std::int64_t>(value, INT32_MAX);
  int parameter = static_cast<int>(negative ? -value : value);

  // Handled before the skipping test because the data may hold braces and backslashes: read as
  // RTF, they would upset the group count even in a skipped picture. The length is cut to the
  // bytes that remain.
  if (word == "bin") {
    // Binary data: its length in bytes follows, and it counts as one fallback character.
    size_t length = hasParameter && parameter > 0 ? static_cast<size_t>(parameter) : 0;
    pos_ += std::min(length, bytes_.size() - pos_);
    if (fallbackPending_ > 0) --fallbackPending_;
    ignorableNext_ = false;
    return;
  }
  if (ignorableNext_) {
    ignorableNext_ = false;
    if (!skipping() && word != "fldrslt" && word != "ud") {
      // Bytes still waiting belong to the old destination; decoded after the switch, they would be
      // lost.
      decodeBytes();
      state().destination = Destination::kSkip;
      return;
    }
  }
  if (skipping()) return;
  controlWord(word, hasParameter, parameter);
}

// Carries out one control word, and also the symbols and tabs that are passed here under a name.
// The tests are in order of precedence: pending fallback, skipped destinations, the two tables,
// characters, paragraph ends, then formatting.
void Reader::controlWord(std::string_view word, bool hasParameter, int parameter) {
  if (fallbackPending_ > 0) {
    // A control word in a \u fallback is one of its characters; it is not carried out.
    --fallbackPending_;
    return;
  }
  // Text before the word belongs to what came before it (a table entry, a run).
  if (word != "u") decodeBytes();
  if (isSkippedDestination(word)) {
    state().destination = Destination::kSkip;
    return;
  }
  if (state().destination == Destination::kFontTable) {
    fontTableWord(word, hasParameter, parameter);
    return;
  }
  if (state().destination == Destination::kColorTable) {
    // A missing parameter arrives as 0 and larger values are cut, so \red300 gives 255. Other
    // words in the colour table are ignored.
    int v = std::clamp(parameter, 0, 255);
    if (word == "red") {
      red_ = v;
      colorComponentSeen_ = true;
    } else if (word == "green") {
      green_ = v;
      colorComponentSeen_ = true;
    } else if (word == "blue") {
      blue_ = v;
      colorComponentSeen_ = true;
    }
    return;
  }
  // "\b" and "\b1" switch on, "\b0" switches off.
  const bool on = !hasParameter || parameter != 0;
  State& s = state();
  // Unicode characters and the special characters written as control words.
  if (word == "u") {
    int unit = parameter < 0 ? parameter + 65536 : parameter;
    textUnit(unit >= 0 && unit <= 0xFFFF ? static_cast<char16_t>(unit) : char16_t{0xFFFD});
    fallbackPending_ = s.fallbackCount;
    return;
  }
  // A cell end becomes a tab and a row end a paragraph, so a table row reads as one line of
  // tab-separated text.
  static const struct {
    std::string_view word;
    char16_t unit;
  } kCharacters[] = {
      {"tab", u'\t'},      {"~", 0x00A0},         {"-", 0x00AD},         {"_", 0x2011},
      {"line", 0x2028},    {"emdash", 0x2014},    {"endash", 0x2013},    {"lquote", 0x2018},
      {"rquote", 0x2019},  {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"bullet", 0x2022},
      {"emspace", 0x2003}, {"enspace", 0x2002},   {"qmspace", 0x2005},   {"cell", u'\t'},
      {"zwj", 0x200D},     {"zwnj", 0x200C},      {"chtab", u'\t'}};
  for (const auto& c : kCharacters) {
    if (word == c.word) {
      textUnit(c.unit);
      return;
    }
  }
  if (word == "par" || word == "sect" || word == "page" || word == "row") {
    endParagraph();
    return;
  }
  // Everything below changes the format of the text after it.
  if (word == "fonttbl") {
    // The destination is set on the current group, so its closing brace ends the table by itself.
    s.destination = Destination::kFontTable;
  } else if (word == "colortbl") {
    s.destination = Destination::kColorTable;
    red_ = green_ = blue_ = 0;
    colorComponentSeen_ = false;
  } else if (word == "b") {
    s.bold = on;
  } else if (word == "i") {
    s.italic = on;
  } else if (word == "ul" || word == "uld" || word == "uldash" || word == "uldashd" ||
             word == "uldashdd" || word == "uldb" || word == "ulhwave" || word == "ulldash" ||
             word == "ulth" || word == "ulthd" || word == "ulthdash" || word == "ulw" ||
             word == "ulwave") {
    s.underline = on;
  } else if (word == "ulnone") {
    s.underline = false;
  } else if (word == "strike" || word == "striked") {
    s.strike = on;
  } else if (word == "f") {
    s.font = hasParameter ? parameter : -1;
  } else if (word == "fs") {
    // Zero, negative or missing sizes fall back to 12 points, and the largest kept is 1638 points.
    s.halfPoints = hasParameter && parameter > 0 ? std::min(parameter, 3276) : 24;
  } else if (word == "cf") {
    s.color = std::max(parameter, 0);
  } else if (word == "highlight" || word == "cb" || word == "chcbpat") {
    s.background = std::max(parameter, 0);
  } else if (word == "plain") {
    // Resets the character format only; the alignment belongs to \pard.
    s.bold = s.italic = s.underline = s.strike = false;
    s.font = defaultFont_;
    s.halfPoints = 24;
    s.color = 0;
    s.background = 0;
  } else if (word == "pard") {
    s.alignment = Qt::AlignLeft;
  } else if (word == "ql") {
    s.alignment = Qt::AlignLeft;
  } else if (word == "qc") {
    s.alignment = Qt::AlignHCenter;
  } else if (word == "qr") {
    s.alignment = Qt::AlignRight;
  } else if (word == "qj" || word == "qd") {
    s.alignment = Qt::AlignJustify;
  } else if (word == "uc") {
    s.fallbackCount = std::clamp(parameter, 0, 16);
  } else if (word == "ansicpg") {
    // The last word wins: "\ansi\ansicpg1250" sets 1252 and then 1250.
    if (parameter > 0) documentCodePage_ = parameter;
  } else if (word == "ansi") {
    documentCodePage_ = 1252;
  } else if (word == "mac") {
    documentCodePage_ = 10000;
  } else if (word == "pc") {
    documentCodePage_ = 437;
  } else if (word == "pca") {
    documentCodePage_ = 850;
  } else if (word == "deff") {
    defaultFont_ = parameter;
    // A font already chosen is kept; only a state without one takes the default.
    if (s.font < 0) s.font = parameter;
  }
}

void Reader::fontTableWord(std::string_view word, bool hasParameter, int parameter) {
  if (word == "f" && hasParameter) {
    // A new number also ends the previous entry, in case that one had no ";".
    commitFont();
    fontBeingRead_ = parameter;
    fontEntry_ = FontEntry{};
    fontPending_ = true;
  } else if (word == "fcharset") {
    fontEntry_.codePage = codePageOfCharset(parameter);
  } else if (word == "cpg" && parameter > 0) {
    fontEntry_.codePage = parameter;
  } else if (word == "u") {
    int unit = parameter < 0 ? parameter + 65536 : parameter;
    if (unit > 0 && unit <= 0xFFFF) fontTableText(QString(QChar(static_cast<char16_t>(unit))));
    fallbackPending_ = state().fallbackCount;
  }
}

void Reader::fontTableText(const QString& text) {
  for (QChar c : text) {
    // Once committed, an entry takes no more text: what stands between its ";" and the next \f is
    // dropped.
    if (c == u';') {
      commitFont();
    } else if (fontPending_) {
      fontEntry_.name.append(c);
    }
  }
}

void Reader::commitFont() {
  // Makes a second call harmless: after a ";" the closing table calls again with nothing pending.
  // A number defined twice keeps the later entry.
  if (!fontPending_) return;
  fontEntry_.name = fontEntry_.name.trimmed();
  fonts_[fontBeingRead_] = fontEntry_;
  cachedFormatValid_ = false;
  fontPending_ = false;
}

void Reader::colorTableText(const QString& text) {
  for (QChar c : text) {
    // Only ";" counts, and it closes one entry. ";\red255\green0\blue0;" gives entry 0 without a
    // colour and entry 1 red; the first ";" is decoded before \red is carried out, so the
    // components go to the right entry.
    if (c != u';') continue;
    if (colorComponentSeen_) {
      colors_.emplace_back(QColor(red_, green_, blue_));
    } else {
      colors_.emplace_back(std::nullopt);
    }
    cachedFormatValid_ = false;
    red_ = green_ = blue_ = 0;
    colorComponentSeen_ = false;
  }
}

bool Reader::consumeFallback() {
  if (fallbackPending_ == 0) return false;
  --fallbackPending_;
  return true;
}

void Reader::textByte(unsigned char byte) {
  // The fallback is counted before the filter below, so a control character in it uses up one
  // place as well.
  if (consumeFallback()) return;
  if ((byte < 0x20 && byte != '\t') || byte == 0x7F) return;  // control characters are no text
  int codePage = currentCodePage();
  if (!pendingBytes_.isEmpty() && codePage != pendingCodePage_) decodeBytes();
  pendingCodePage_ = codePage;
  pendingBytes_.append(static_cast<char>(byte));
}

// Skips the fallback count and the control character filter that textByte applies, so callers must
// pass plain text with no fallback pending, as run does.
void Reader::textBytes(std::string_view text) {
  int codePage = currentCodePage();
  if (!pendingBytes_.isEmpty() && codePage != pendingCodePage_) decodeBytes();
  pendingCodePage_ = codePage;
  pendingBytes_.append(text.data(), static_cast<qsizetype>(text.size()));
}

size_t Reader::endOfPlainText(size_t from) const {
  while (from < bytes_.size() && isPlainTextByte(static_cast<unsigned char>(bytes_[from]))) {
    ++from;
  }
  return from;
}

void Reader::textUnit(char16_t unit) {
  // Earlier bytes go first, or the character would land ahead of them.
  decodeBytes();
  if ((unit < 0x20 && unit != u'\t') || unit == 0x7F) return;  // control characters are no text
  switch (state().destination) {
    case Destination::kText:
      appendToRun(QStringView(&unit, 1));
      break;
    case Destination::kFontTable:
      fontTableText(QString(QChar(unit)));
      break;
    default:
      break;
  }
}

int Reader::currentCodePage() const {
  // Font names are read in the document's code page, whatever font the surrounding state has
  // selected.
  if (state().destination == Destination::kFontTable) return documentCodePage_;
  auto it = fonts_.find(state().font);
  if (it != fonts_.end() && it->second.codePage != 0) return it->second.codePage;
  return documentCodePage_;
}

// The code pages a document or font may name; any other reads as Windows-1252.
bool isKnownCodePage(int codePage) {
  switch (codePage) {
    case 437:
    case 850:
    case 852:
    case 866:
    case 874:
    case 932:
    case 936:
    case 949:
    case 950:
    case 1250:
    case 1251:
    case 1253:
    case 1254:
    case 1255:
    case 1256:
    case 1257:
    case 1258:
    case 1361:
    case 10000:
    case 65001:
      return true;
    default:
      return false;
  }
}

QString Reader::decode(int codePage, const QByteArray& bytes) {
  if (isKnownCodePage(codePage)) {
    auto& decoder = decoders_[codePage];
    if (!decoder) {
      // 1251 gives "windows-1251" and 932 gives "CP932". Whether such a name is supported depends
      // on the Qt build, hence the validity test below.
      QByteArray name = codePage == 65001   ? QByteArray("UTF-8")
                        : codePage == 10000 ? QByteArray("macintosh")
                        : codePage >= 1250 && codePage <= 1258
                            ? "windows-" + QByteArray::number(codePage)
                            : "CP" + QByteArray::number(codePage);
      decoder = std::make_unique<QStringDecoder>(name.constData());
    }
    if (decoder->isValid()) {
      QString text = decoder->decode(bytes);
      if (!decoder->hasError()) return text;
      // The error must not carry over into later text. These bytes are then read again from the
      // start as Windows-1252, one character for each byte.
      decoder->resetState();
    }
  }
  QString text;
  text.resize(bytes.size());
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    text[i] =
        QChar(static_cast<char16_t>(windows1252ToUnicode(static_cast<unsigned char>(bytes[i]))));
  }
  return text;
}

// Sends the waiting bytes on by the state as it is now, so it has to be called before a change of
// destination, format or group. Calling it with nothing waiting does nothing.
void Reader::decodeBytes() {
  if (pendingBytes_.isEmpty()) return;
  QString text = decode(pendingCodePage_, pendingBytes_);
  pendingBytes_.clear();
  switch (state().destination) {
    case Destination::kText:
      appendToRun(text);
      break;
    case Destination::kFontTable:
      fontTableText(text);
      break;
    case Destination::kColorTable:
      colorTableText(text);
      break;
    case Destination::kSkip:
      break;
  }
}

// True when text in the two states looks the same.
bool sameFormat(const State& a, const State& b) {
  // Alignment, destination and fallback count are left out: they do not alter how characters look,
  // so a change in them does not split a run.
  return a.bold == b.bold && a.italic == b.italic && a.underline == b.underline &&
         a.strike == b.strike && a.font == b.font && a.halfPoints == b.halfPoints &&
         a.color == b.color && a.background == b.background;
}

void Reader::appendToRun(QStringView text) {
  // The old run goes out in its own format before the new one begins; text in an unchanged format
  // keeps joining the same run.
  if (!run_.isEmpty() && !sameFormat(runState_, state())) flushRun();
  if (run_.isEmpty()) runState_ = state();
  run_.append(text);
}

const QTextCharFormat& Reader::charFormat(const State& s) {
  if (cachedFormatValid_ && sameFormat(s, cachedFor_)) {
    return cachedFormat_;
  }
  cachedFor_ = s;
  cachedFormatValid_ = true;
  QTextCharFormat& format = cachedFormat_;
  format = QTextCharFormat();
  auto font = fonts_.find(s.font);
  if (font != fonts_.end() && !font->second.name.isEmpty()) {
    format.setFontFamilies({font->second.name});
  }
  format.setFontPointSize(s.halfPoints / 2.0);
  format.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
  format.setFontItalic(s.italic);
  format.setFontUnderline(s.underline);
  format.setFontStrikeOut(s.strike);
  auto colorAt = [this](int index) -> std::optional<QColor> {
    // Index 0 means the default colour and is not looked up even if the table has an entry there.
    // An index past the table also leaves the colour unset.
    if (index <= 0 || static_cast<size_t>(index) >= colors_.size()) return std::nullopt;
    return colors_[static_cast<size_t>(index)];
  };
  if (auto color = colorAt(s.color)) format.setForeground(*color);
  if (auto color = colorAt(s.background)) format.setBackground(*color);
  return format;
}

void Reader::flushRun() {
  if (run_.isEmpty()) return;
  // Units of a surrogate pair come as two \u; one left alone is no character. The marks the
  // document keeps for its own structure (frames, objects, paragraph ends) are not text.
  qsizetype kept = 0;
  for (qsizetype i = 0; i < run_.size(); ++i) {
    QChar c = run_.at(i);
    if (c.isHighSurrogate() && i + 1 < run_.size() && run_.at(i + 1).isLowSurrogate()) {
      // The run is compacted in place: kept never gets ahead of i, so no character is overwritten
      // before it has been read.
      run_[kept++] = c;
      run_[kept++] = run_.at(++i);
      continue;
    }
    if (c.isSurrogate()) {
      c = QChar(QChar::ReplacementCharacter);
    } else if (c == QChar::ParagraphSeparator) {
      // A paragraph separator would start a new block on insertion; only endParagraph may do that,
      // so it becomes a line break inside the block.
      c = QChar(QChar::LineSeparator);
    } else if (c == QChar::ObjectReplacementCharacter || c.unicode() == 0xFDD0 ||
               c.unicode() == 0xFDD1) {
      continue;
    }
    run_[kept++] = c;
  }
  run_.truncate(kept);
  if (run_.isEmpty()) return;
  cursor_.insertText(run_, charFormat(runState_));
  run_.clear();
  blockHasText_ = true;
}

void Reader::endParagraph() {
  if (state().destination != Destination::kText) return;
  decodeBytes();
  flushRun();
  QTextBlockFormat format = cursor_.blockFormat();
  // Alignment is applied when the paragraph ends: the value in force at \par holds for all of it,
  // even if it was set after the text. The next block starts with a plain block format and gets
  // its own alignment the same way.
  format.setAlignment(state().alignment);
  cursor_.setBlockFormat(format);
  // An empty paragraph has the format its mark was written with.
  if (!blockHasText_) cursor_.setBlockCharFormat(charFormat(state()));
  cursor_.insertBlock(QTextBlockFormat(), charFormat(state()));
  blockHasText_ = false;
}

void Reader::finish() {
  decodeBytes();
  flushRun();
  // The paragraph mark that ends the last paragraph leaves an empty block behind it.
  if (!blockHasText_ && document_.blockCount() > 1 && cursor_.block().length() == 1) {
    // Joins the empty block to the one before, so "a\par" leaves one paragraph. That paragraph got
    // its alignment in endParagraph, hence the return.
    cursor_.deletePreviousChar();
    return;
  }
  QTextBlockFormat format = cursor_.blockFormat();
  // A last paragraph without a closing \par takes its alignment from the state at the end of the
  // input.
  format.setAlignment(state().alignment);
  cursor_.setBlockFormat(format);
  if (!blockHasText_) cursor_.setBlockCharFormat(charFormat(state()));
}

void readPlainText(std::string_view bytes, QTextDocument& document,
                   const RtfReadProgress& progress) {
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  size_t nextProgress = kProgressStep;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i >= nextProgress) {
      nextProgress = i + kProgressStep;
      if (progress.read != nullptr) progress.read->store(i, std::memory_order_relaxed);
      // On a cancel, the text gathered so far still goes into the document.
      if (progress.cancel != nullptr && progress.cancel->load(std::memory_order_relaxed)) break;
    }
    unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (c == '\r') {
      // CR LF and a lone CR each give one line break; a lone LF passes through the conversion
      // below.
      if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
      text.append(QChar(u'\n'));
    } else {
      text.append(QChar(static_cast<char16_t>(windows1252ToUnicode(c))));
    }
  }
  // Only one final break is dropped: "a\r\nb\r\n" gives two paragraphs, while a blank last line is
  // kept.
  if (text.endsWith(QChar(u'\n'))) text.chop(1);
  document.setPlainText(text);
}

}  // namespace

void readRtf(std::string_view bytes, QTextDocument& document, const RtfReadProgress& progress) {
  // What was read is the document's first state: there is no undoing it (and no undo record
  // of every run to keep).
  const bool undo = document.isUndoRedoEnabled();
  document.setUndoRedoEnabled(false);
  document.clear();
  // The test is exact, so even a space before the brace makes the input plain text.
  if (!bytes.starts_with("{\\rtf")) {
    readPlainText(bytes, document, progress);
  } else {
    Reader(bytes, document, progress).run();
  }
  // Set to the full size after a cancel too, so the count alone does not show whether the read was
  // completed.
  if (progress.read != nullptr) progress.read->store(bytes.size(), std::memory_order_relaxed);
  document.setUndoRedoEnabled(undo);
}

}  // namespace velarim
