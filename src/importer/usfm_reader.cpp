#include "importer/usfm_reader.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <system_error>
#include <utility>

#include "importer/book_codes.h"
#include "importer/osis_verse.h"
#include "importer/text_file_lines.h"
#include "importer/translation_import.h"
#include "util/cp1252.h"

namespace velarim {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isAsciiAlnum(char c) { return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::string lowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Appends text with each run of blanks made one space and no blank at the start of `out`.
void appendCollapsed(std::string& out, std::string_view text) {
  for (char c : text) {
    if (!isBlank(c)) {
      out.push_back(c);
    } else if (!out.empty() && out.back() != ' ') {
      out.push_back(' ');
    }
  }
}

void trimEnd(std::string& text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
}

// What a marker does, by its name without the level digits ("s" of "s2", "q" of "q1").
enum class Role {
  kCharacter,   // keeps its text: \add, \wj, \w, a marker not known here
  kDivineName,  // \nd
  kLeftOut,     // left out with its content, up to its end marker: notes, figures
  kParagraph,   // a paragraph, poetry line, list item or table cell: a space in a verse
  kHeading,
  kBookName,  // \h, \toc#: the book's own name
  kNotText,   // a paragraph that is not verse text: titles, introductions, remarks
  kBook,
  kEncoding,
  kChapter,
  kVerse,
};

struct MarkerRole {
  std::string_view name;
  Role role;
};

constexpr MarkerRole kRoles[] = {
    {"id", Role::kBook},        {"ide", Role::kEncoding},  {"c", Role::kChapter},
    {"v", Role::kVerse},        {"nd", Role::kDivineName}, {"f", Role::kLeftOut},
    {"fe", Role::kLeftOut},     {"ef", Role::kLeftOut},    {"x", Role::kLeftOut},
    {"ex", Role::kLeftOut},     {"fig", Role::kLeftOut},   {"ca", Role::kLeftOut},
    {"va", Role::kLeftOut},     {"vp", Role::kLeftOut},    {"rq", Role::kLeftOut},
    {"p", Role::kParagraph},    {"m", Role::kParagraph},   {"po", Role::kParagraph},
    {"pr", Role::kParagraph},   {"cls", Role::kParagraph}, {"pmo", Role::kParagraph},
    {"pm", Role::kParagraph},   {"pmc", Role::kParagraph}, {"pmr", Role::kParagraph},
    {"pi", Role::kParagraph},   {"mi", Role::kParagraph},  {"nb", Role::kParagraph},
    {"pc", Role::kParagraph},   {"ph", Role::kParagraph},  {"q", Role::kParagraph},
    {"qr", Role::kParagraph},   {"qc", Role::kParagraph},  {"qm", Role::kParagraph},
    {"qd", Role::kParagraph},   {"b", Role::kParagraph},   {"li", Role::kParagraph},
    {"lh", Role::kParagraph},   {"lf", Role::kParagraph},  {"lim", Role::kParagraph},
    {"tr", Role::kParagraph},   {"th", Role::kParagraph},  {"thr", Role::kParagraph},
    {"tc", Role::kParagraph},   {"tcr", Role::kParagraph}, {"pb", Role::kParagraph},
    {"sd", Role::kParagraph},   {"s", Role::kHeading},     {"ms", Role::kHeading},
    {"mr", Role::kHeading},     {"sr", Role::kHeading},    {"r", Role::kHeading},
    {"sp", Role::kHeading},     {"d", Role::kHeading},     {"qa", Role::kHeading},
    {"h", Role::kBookName},     {"toc", Role::kBookName},  {"toca", Role::kBookName},
    {"mt", Role::kNotText},     {"mte", Role::kNotText},   {"imt", Role::kNotText},
    {"imte", Role::kNotText},   {"is", Role::kNotText},    {"ip", Role::kNotText},
    {"ipi", Role::kNotText},    {"im", Role::kNotText},    {"imi", Role::kNotText},
    {"ipq", Role::kNotText},    {"imq", Role::kNotText},   {"ipr", Role::kNotText},
    {"iq", Role::kNotText},     {"ib", Role::kNotText},    {"ili", Role::kNotText},
    {"iot", Role::kNotText},    {"io", Role::kNotText},    {"iex", Role::kNotText},
    {"ie", Role::kNotText},     {"rem", Role::kNotText},   {"sts", Role::kNotText},
    {"cl", Role::kNotText},     {"cp", Role::kNotText},    {"cd", Role::kNotText},
    {"periph", Role::kNotText}, {"usfm", Role::kNotText},  {"restore", Role::kNotText},
    {"lit", Role::kNotText},
};

// A marker's name split into its base and level: "s2" is "s" at level 2, "s" level 1.
struct MarkerName {
  std::string_view base;
  int level = 1;
};

MarkerName splitLevel(std::string_view name) {
  size_t end = name.size();
  while (end > 1 && isDigit(name[end - 1])) --end;
  MarkerName split{name.substr(0, end), 1};
  if (end < name.size() && name.size() - end <= 2) {
    split.level = 0;
    for (char c : name.substr(end)) split.level = split.level * 10 + (c - '0');
  }
  return split;
}

Role roleOf(std::string_view base) {
  for (const MarkerRole& r : kRoles) {
    if (r.name == base) return r.role;
  }
  return Role::kCharacter;
}

ModuleHeading::Kind headingKind(const MarkerName& marker) {
  if (marker.base == "d" || marker.base == "qa") return ModuleHeading::Kind::kPsalmTitle;
  if ((marker.base == "s" && marker.level <= 1) || marker.base == "ms") {
    return ModuleHeading::Kind::kSection;
  }
  return ModuleHeading::Kind::kSubheading;
}

// A marker's milestone form: "\qt-s |sid="q1"\*", "\qt-e\*".
bool isMilestone(std::string_view name) { return name.ends_with("-s") || name.ends_with("-e"); }

// The encoding an "\ide" line names.
enum class Encoding { kUtf8, kWindows1252, kUnknown };

// `word` stands in `text` with no digit right before or after it.
bool containsNumberWord(std::string_view text, std::string_view word) {
  for (size_t pos = text.find(word); pos != std::string_view::npos;
       pos = text.find(word, pos + 1)) {
    const size_t after = pos + word.size();
    if ((pos == 0 || !isDigit(text[pos - 1])) && (after == text.size() || !isDigit(text[after]))) {
      return true;
    }
  }
  return false;
}

Encoding encodingNamed(std::string_view value) {
  std::string key;  // lower-case letters and digits only: "windows1252", "65001utf8"
  for (char c : lowerAscii(value)) {
    if (isAsciiAlnum(c)) key.push_back(c);
  }
  if (key.empty() || containsNumberWord(key, "utf8") || containsNumberWord(key, "65001") ||
      key == "unicode") {
    return Encoding::kUtf8;
  }
  if (containsNumberWord(key, "1252") || containsNumberWord(key, "iso88591") ||
      containsNumberWord(key, "latin1") || containsNumberWord(key, "28591")) {
    return Encoding::kWindows1252;
  }
  return Encoding::kUnknown;
}

// The verse numbers of a "\v" marker: "3", "3a", "1-2", "1a-2b". Nothing when it starts with no
// number of 1 or more.
struct VerseNumbers {
  int first = 0;
  int last = 0;
};

std::optional<int> leadingNumber(std::string_view& text) {
  int value = 0;
  size_t k = 0;
  for (; k < text.size() && isDigit(text[k]) && k < 6; ++k) value = value * 10 + (text[k] - '0');
  if (k == 0) return std::nullopt;
  text.remove_prefix(k);
  while (!text.empty() && text.front() >= 'a' && text.front() <= 'z') text.remove_prefix(1);
  return value;
}

std::optional<VerseNumbers> parseVerseNumbers(std::string_view token) {
  const std::optional<int> first = leadingNumber(token);
  if (!first || *first < 1) return std::nullopt;
  VerseNumbers numbers{*first, *first};
  if (token.starts_with("-")) {
    token.remove_prefix(1);
    const std::optional<int> last = leadingNumber(token);
    if (last && *last > *first && *last - *first < 200) numbers.last = *last;
  }
  return numbers;
}

std::string_view stripEditionDashes(std::string_view text) {
  for (;;) {
    text = trimmed(text);
    if (text.starts_with("-")) {
      text.remove_prefix(1);
    } else if (text.starts_with("\u2013") || text.starts_with("\u2014")) {
      text.remove_prefix(3);
    } else {
      return text;
    }
  }
}

}  // namespace

// One reading of the files of a source into a UsfmReader: the state of the book, chapter,
// verse and paragraph being read.
class UsfmParser {
 public:
  explicit UsfmParser(UsfmReader& reader) : reader_(reader) {}

  // Reads one file. False, with *error, when it cannot be read or refuses the source.
  bool readFile(const fs::path& path, std::string* error);

  // "\id" lines with a book code read so far.
  int bookLines() const { return bookLines_; }

  // The Bible's title, as the header describes it; empty when no "\id" line names it.
  const std::string& title() const { return title_; }

 private:
  // Where the text read now goes.
  enum class Context {
    kNone,      // nowhere: outside a verse, a paragraph that is not verse text
    kVerse,     // the open verse
    kHeading,   // the heading being read
    kBookName,  // the book's name
  };

  struct Span {
    std::string name;  // "nd", "w", "add", ... ("\+w" is "w")
    size_t start;      // where its text starts in the target
  };

  void parseLine(std::string_view line);
  // Handles the marker whose name ends at `pos` in `line`; returns where reading goes on.
  size_t marker(std::string_view name, bool end, std::string_view line, size_t pos);
  void text(std::string_view run);
  std::string* target();
  void closeSpans();
  void endParagraph();
  void finishVerse();
  void startBook(std::string_view rest);
  void finishBook();
  bool fail(std::string message, std::string* error);

  UsfmReader& reader_;
  fs::path path_;
  int lineNumber_ = 0;
  std::string line_;  // the line being read, as the file holds it
  bool byteOrderMark_ = false;
  std::string problem_;  // a reason to refuse the source, found while reading a line

  int bookLines_ = 0;
  std::array<bool, kLivros> seen_{};
  std::string title_;

  bool inBook_ = false;
  int book_ = -1;  // -1: a book outside the 66, or none
  Encoding encoding_ = Encoding::kUtf8;
  std::string idText_;  // the text after the code of the "\id" line, as the file holds it
  std::vector<std::string> bookNames_;
  std::string bookName_;

  int chapter_ = 0;
  bool inVerse_ = false;
  ModuleVerse verse_;
  int lastLinked_ = 0;  // the last verse of "\v 1-2"

  std::vector<ModuleHeading> pending_;  // headings read since the last verse began
  ModuleHeading heading_;

  Context context_ = Context::kNone;
  std::string leftOut_;  // the marker whose content is being left out
  std::vector<Span> spans_;
  bool inAttributes_ = false;
  bool noteAfterWord_ = false;  // a note just ended right after a letter or digit
};

bool UsfmParser::fail(std::string message, std::string* error) {
  if (error != nullptr) *error = std::move(message);
  return false;
}

bool UsfmParser::readFile(const fs::path& path, std::string* error) {
  path_ = path;
  TextFileLines lines;
  if (!lines.open(path)) {
    return fail("não foi possível ler " + path.string() + ": " + std::strerror(lines.error()),
                error);
  }
  std::string decoded;
  lineNumber_ = 0;
  bool ok = true;
  while (lines.next(&line_)) {
    ++lineNumber_;
    byteOrderMark_ = lines.hasByteOrderMark();
    if (encoding_ == Encoding::kWindows1252 && !byteOrderMark_) {
      decoded = windows1252ToUtf8(line_);
      parseLine(decoded);
    } else {
      parseLine(line_);
    }
    if (!problem_.empty()) {
      ok = fail(std::move(problem_), error);
      break;
    }
  }
  if (ok && lines.error() != 0) {
    ok = fail("não foi possível ler " + path.string() + ": " + std::strerror(lines.error()), error);
  }
  finishBook();
  return ok;
}

void UsfmParser::parseLine(std::string_view line) {
  size_t i = 0;
  while (i < line.size()) {
    if (line[i] != '\\') {
      size_t next = line.find('\\', i);
      if (next == std::string_view::npos) next = line.size();
      text(line.substr(i, next - i));
      i = next;
      continue;
    }
    size_t j = i + 1;
    if (j < line.size() && line[j] == '+') ++j;
    const size_t nameStart = j;
    while (j < line.size() && (isAsciiAlnum(line[j]) || line[j] == '-')) ++j;
    const std::string_view name = line.substr(nameStart, j - nameStart);
    const bool end = j < line.size() && line[j] == '*';
    if (end) ++j;
    if (name.empty() && !end) {
      text("\\");
      ++i;
      continue;
    }
    // The blank after an opening marker only ends its name.
    if (!end && j < line.size() && (line[j] == ' ' || line[j] == '\t')) ++j;
    i = marker(name, end, line, j);
    if (!problem_.empty()) return;
  }
  text(" ");
}

// The word at line[pos..] up to a blank or a marker, and the position after it and the blank
// that ends it.
std::string_view takeWord(std::string_view line, size_t* pos) {
  size_t p = *pos;
  while (p < line.size() && (line[p] == ' ' || line[p] == '\t')) ++p;
  const size_t start = p;
  while (p < line.size() && !isBlank(line[p]) && line[p] != '\\') ++p;
  const std::string_view word = line.substr(start, p - start);
  if (p < line.size() && (line[p] == ' ' || line[p] == '\t')) ++p;
  *pos = p;
  return word;
}

size_t UsfmParser::marker(std::string_view name, bool end, std::string_view line, size_t pos) {
  inAttributes_ = false;
  const MarkerName split = splitLevel(name);
  const Role role = roleOf(split.base);
  if (!leftOut_.empty()) {
    if (end) {
      if (name == leftOut_) {
        leftOut_.clear();
        const std::string* out = target();
        noteAfterWord_ = out != nullptr && !out->empty() && isAsciiAlnum(out->back());
      }
      return pos;
    }
    // A note left open ends where its paragraph or verse does.
    if (role != Role::kParagraph && role != Role::kHeading && role != Role::kNotText &&
        role != Role::kBookName && role != Role::kBook && role != Role::kChapter &&
        role != Role::kVerse) {
      return pos;
    }
    leftOut_.clear();
  }
  if (name.empty()) return pos;  // "\*", the end of a milestone
  if (isMilestone(name)) {
    const size_t close = line.find("\\*", pos);
    return close == std::string_view::npos ? line.size() : close + 2;
  }
  if (!end && line.substr(pos).starts_with("\\*")) return pos + 2;  // "\ts\*"
  if (end) {
    // The end of a character span: the spans opened inside it end with it.
    for (size_t k = spans_.size(); k-- > 0;) {
      if (spans_[k].name != name) continue;
      std::string* out = target();
      for (size_t m = spans_.size(); m-- > k;) {
        if (spans_[m].name == "nd" && out != nullptr) upperCaseDivineName(*out, spans_[m].start);
      }
      spans_.resize(k);
      break;
    }
    return pos;
  }
  switch (role) {
    case Role::kCharacter:
    case Role::kDivineName: {
      const std::string* out = target();
      spans_.push_back(Span{std::string(name), out != nullptr ? out->size() : 0});
      return pos;
    }
    case Role::kLeftOut:
      leftOut_ = name;
      return pos;
    case Role::kParagraph:
      endParagraph();
      context_ = inVerse_ ? Context::kVerse : Context::kNone;
      text(" ");
      return pos;
    case Role::kHeading:
      endParagraph();
      heading_ = ModuleHeading{headingKind(split), std::string()};
      context_ = Context::kHeading;
      return pos;
    case Role::kBookName:
      endParagraph();
      bookName_.clear();
      context_ = Context::kBookName;
      return pos;
    case Role::kNotText:
      endParagraph();
      context_ = Context::kNone;
      return pos;
    case Role::kBook:
      finishBook();
      startBook(line.substr(pos));
      return line.size();
    case Role::kEncoding: {
      const std::string_view value = trimmed(line.substr(pos));
      const Encoding encoding = encodingNamed(value);
      if (encoding == Encoding::kUnknown && !byteOrderMark_) {
        problem_ = "codificação não suportada em " + path_.string() + ", linha " +
                   std::to_string(lineNumber_) + ": \\ide " + std::string(value) +
                   " (são lidas UTF-8, Windows-1252 e ISO-8859-1)";
      } else if (inBook_) {
        encoding_ = encoding;
      }
      return line.size();
    }
    case Role::kChapter: {
      size_t after = pos;
      std::string_view number = takeWord(line, &after);
      const std::optional<int> chapter = leadingNumber(number);
      if (!chapter || *chapter < 1) return pos;
      finishVerse();
      endParagraph();
      chapter_ = *chapter;
      context_ = Context::kNone;
      return after;
    }
    case Role::kVerse: {
      size_t after = pos;
      const std::optional<VerseNumbers> numbers = parseVerseNumbers(takeWord(line, &after));
      if (!numbers) return pos;
      finishVerse();
      endParagraph();
      verse_ = ModuleVerse();
      verse_.chapter = chapter_ > 0 ? chapter_ : 1;
      verse_.verse = numbers->first;
      verse_.headings = std::move(pending_);
      pending_.clear();
      lastLinked_ = numbers->last;
      inVerse_ = true;
      context_ = Context::kVerse;
      return after;
    }
  }
  return pos;
}

std::string* UsfmParser::target() {
  if (book_ < 0) return nullptr;
  switch (context_) {
    case Context::kVerse:
      return inVerse_ ? &verse_.text : nullptr;
    case Context::kHeading:
      return &heading_.text;
    case Context::kBookName:
      return &bookName_;
    case Context::kNone:
      return nullptr;
  }
  return nullptr;
}

void UsfmParser::text(std::string_view run) {
  if (!leftOut_.empty() || inAttributes_) return;
  if (!spans_.empty()) {
    const size_t bar = run.find('|');
    if (bar != std::string_view::npos) {
      run = run.substr(0, bar);
      inAttributes_ = true;
    }
  }
  std::string* out = target();
  if (out == nullptr || run.empty()) return;
  // Some texts lose the space after a note ("Deus\f + \ft ...\f*criou"): a note between two
  // words stands for a space.
  if (noteAfterWord_ && isAsciiAlnum(run.front())) out->push_back(' ');
  noteAfterWord_ = false;
  appendCollapsed(*out, run);
}

void UsfmParser::closeSpans() {
  std::string* out = target();
  for (size_t k = spans_.size(); k-- > 0;) {
    if (spans_[k].name == "nd" && out != nullptr) upperCaseDivineName(*out, spans_[k].start);
  }
  spans_.clear();
  inAttributes_ = false;
  noteAfterWord_ = false;
}

void UsfmParser::endParagraph() {
  closeSpans();
  leftOut_.clear();
  if (context_ == Context::kHeading) {
    trimEnd(heading_.text);
    if (!heading_.text.empty() && book_ >= 0) pending_.push_back(std::move(heading_));
    heading_ = ModuleHeading();
  } else if (context_ == Context::kBookName) {
    trimEnd(bookName_);
    bookNames_.push_back(std::move(bookName_));
    bookName_.clear();
  }
  context_ = Context::kNone;
}

void UsfmParser::finishVerse() {
  if (!inVerse_) return;
  if (context_ == Context::kVerse) closeSpans();
  inVerse_ = false;
  trimEnd(verse_.text);
  if (book_ < 0) return;
  std::vector<ModuleVerse>& verses = reader_.books_[static_cast<size_t>(book_)];
  const int chapter = verse_.chapter;
  const int first = verse_.verse;
  verses.push_back(std::move(verse_));
  for (int v = first + 1; v <= lastLinked_; ++v) {
    ModuleVerse linked;
    linked.chapter = chapter;
    linked.verse = v;
    verses.push_back(std::move(linked));
  }
  verse_ = ModuleVerse();
}

void UsfmParser::startBook(std::string_view rest) {
  size_t pos = 0;
  const std::string_view code = takeWord(rest, &pos);
  if (code.size() != 3 || !std::all_of(code.begin(), code.end(), isAsciiAlnum)) return;
  ++bookLines_;
  inBook_ = true;
  book_ = bookIndexOfUsfmCode(code);
  if (book_ >= 0) {
    if (seen_[static_cast<size_t>(book_)]) {
      problem_ = "o livro " + std::string(kUsfmBooks[static_cast<size_t>(book_)]) +
                 " está repetido em " + path_.string();
      book_ = -1;
      return;
    }
    seen_[static_cast<size_t>(book_)] = true;
  }
  encoding_ = Encoding::kUtf8;
  // The "\id" text as the file holds it: the book's "\ide" may name its code page later.
  const size_t id = line_.find("\\id");
  const size_t codeAt = id == std::string::npos ? std::string::npos : line_.find(code, id + 3);
  idText_ = codeAt == std::string::npos ? std::string() : line_.substr(codeAt + code.size());
}

void UsfmParser::finishBook() {
  finishVerse();
  endParagraph();
  if (book_ >= 0 && title_.empty()) {
    const std::string idText = encoding_ == Encoding::kWindows1252 && !byteOrderMark_
                                   ? windows1252ToUtf8(idText_)
                                   : std::move(idText_);
    std::string edition;
    appendCollapsed(edition, stripEditionDashes(idText));
    trimEnd(edition);
    const std::string lower = lowerAscii(edition);
    const bool namesTheBook =
        std::any_of(bookNames_.begin(), bookNames_.end(),
                    [&](const std::string& name) { return lowerAscii(name) == lower; });
    if (!namesTheBook) title_ = std::move(edition);
  }
  inBook_ = false;
  book_ = -1;
  chapter_ = 0;
  encoding_ = Encoding::kUtf8;
  idText_.clear();
  bookNames_.clear();
  pending_.clear();
}

std::unique_ptr<UsfmReader> UsfmReader::open(const fs::path& path, std::string* error) {
  std::string ignored;
  std::string& message = error != nullptr ? *error : ignored;
  std::unique_ptr<UsfmReader> reader(new UsfmReader());
  UsfmParser parser(*reader);
  std::error_code ec;
  if (fs::is_directory(path, ec)) {
    std::vector<fs::path> files;
    for (fs::directory_iterator it(path, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
      const std::string extension = lowerAscii(it->path().extension().string());
      std::error_code typeError;
      if ((extension == ".usfm" || extension == ".sfm") && it->is_regular_file(typeError)) {
        files.push_back(it->path());
      }
    }
    if (ec) {
      message = "não foi possível ler " + path.string() + ": " + ec.message();
      return nullptr;
    }
    if (files.empty()) {
      message =
          "formato não reconhecido: " + path.string() + " (a pasta não tem arquivos .usfm ou .sfm)";
      return nullptr;
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
      if (!parser.readFile(file, &message)) return nullptr;
    }
    reader->info_.origin = "Pasta USFM";
  } else {
    if (!parser.readFile(path, &message)) return nullptr;
    reader->info_.origin = "Arquivo USFM";
  }
  if (parser.bookLines() == 0) {
    message = "formato não reconhecido: " + path.string() +
              " (nenhuma linha \\id com o código de um livro USFM)";
    return nullptr;
  }
  fs::path name = path.filename();
  if (name.empty()) name = path.parent_path().filename();  // "pasta/"
  reader->info_.name = name.string();
  reader->info_.description = parser.title();
  return reader;
}

std::vector<ModuleVerse> UsfmReader::readBook(std::string_view osisName) {
  const auto it = std::find(kOsisBooks.begin(), kOsisBooks.end(), osisName);
  if (it == kOsisBooks.end()) return {};
  return std::exchange(books_[static_cast<size_t>(it - kOsisBooks.begin())], {});
}

}  // namespace velarim
