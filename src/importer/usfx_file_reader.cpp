/*
 * Turns a parser's element and text events into verses with their headings. Starting elements are
 * classified by name and marker, and the resulting role opens or closes state: a skipped element,
 * a metadata field, a heading, a verse or a divine name. Text then goes to the string that this
 * state selects, or is dropped. Open elements are remembered by depth, with 0 meaning none, so the
 * code relies on depths that start at 1. Finished headings wait in a list until a numbered verse
 * takes them, and finished verses are handed to addVerse under the current book and chapter.
 */
#include "importer/usfx_file_reader.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "importer/book_codes.h"
#include "importer/osis_verse.h"
#include "importer/translation_import.h"
#include "util/integer.h"

namespace velarim {

namespace {

// What an element is to the reader.
enum class Role {
  kText,        // keeps its text
  kParagraph,   // keeps its text, stands for a space where it starts and ends
  kLeftOut,     // left out with everything inside it
  kHeading,     // a heading of the verse after it
  kDivineName,  // keeps its text, upper-cased
  kBook,
  kChapter,
  kVerse,
  kVerseEnd,
  kId,
  kLanguage,
};

struct Element {
  Role role = Role::kText;
  ModuleHeading::Kind kind = ModuleHeading::Kind::kSection;  // of a heading
};

template <size_t N>
bool isOneOf(std::string_view name, const std::array<std::string_view, N>& names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Notes, and the book's and chapter's matter that is not Bible text.
constexpr std::array<std::string_view, 39> kLeftOut = {
    "f",  "fe",  "ef",  "x",   "ex",   "rq", "ide",    "h",   "toc", "toca", "rem", "mt",  "mte",
    "cl", "cp",  "ca",  "cd",  "va",   "vp", "periph", "fig", "sts", "ib",   "ie",  "iex", "ili",
    "im", "imi", "imq", "imt", "imte", "io", "iot",    "ip",  "ipi", "ipq",  "ipr", "iq",  "is"};

// Paragraphs, poetry lines, list items and tables.
constexpr std::array<std::string_view, 31> kParagraphs = {
    "p",  "q",   "b",     "li",  "lh",  "lf",  "lim", "m",   "mi", "nb", "pc",
    "pi", "pm",  "pmo",   "pmc", "pmr", "ph",  "pr",  "po",  "qr", "qc", "qm",
    "qd", "cls", "table", "tr",  "th",  "thr", "tc",  "tcr", "pb"};

// A marker's name without the level number that may end it ("s2" gives "s").
std::string_view withoutLevel(std::string_view marker) {
  while (!marker.empty() && marker.back() >= '0' && marker.back() <= '9') marker.remove_suffix(1);
  return marker;
}

// The number that ends a marker ("s2" gives 2); 1 when there is none.
int levelOf(std::string_view marker) {
  // The base is a prefix of the marker, so its length is where the digits start: for "imt12" the
  // base is "imt" and the rest "12".
  const std::string_view base = withoutLevel(marker);
  return parseInt(marker.substr(base.size())).value_or(1);
}

// The number that a text starts with ("12", "12a" and "12-13" give 12).
std::optional<int> leadingNumber(std::string_view text) {
  size_t digits = 0;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
  return parseInt(text.substr(0, digits));
}

// The role of an element named `name`. `marker` is the USFM marker it stands for: the name,
// or the `sfm`/`style` attribute of a <p>, <q> or <s>; `levelText` its `level` attribute.
Element classify(std::string_view name, std::string_view marker, std::string_view levelText = {}) {
  // An explicit level attribute wins over the number that ends the marker; with neither, the level
  // is 1.
  const int level = parseInt(levelText).value_or(levelOf(marker));
  const std::string_view base = withoutLevel(marker);
  using Kind = ModuleHeading::Kind;
  // Structural elements are matched by the element's own name, not by its marker, so a p whose sfm
  // is "v" stays a paragraph and starts no verse.
  if (name == "book") return {Role::kBook};
  if (name == "c") return {Role::kChapter};
  if (name == "v") return {Role::kVerse};
  if (name == "ve") return {Role::kVerseEnd};
  if (name == "id") return {Role::kId};
  if (name == "languageCode") return {Role::kLanguage};
  if (base == "s") return {Role::kHeading, level >= 2 ? Kind::kSubheading : Kind::kSection};
  if (base == "ms") return {Role::kHeading, Kind::kSection};
  if (base == "mr" || base == "r" || base == "sr" || base == "sp") {
    return {Role::kHeading, Kind::kSubheading};
  }
  if (base == "d" || base == "qa") return {Role::kHeading, Kind::kPsalmTitle};
  if (base == "nd") return {Role::kDivineName};
  if (isOneOf(base, kLeftOut)) return {Role::kLeftOut};
  // Comes after the heading and left-out tests so that a p or q with such a marker keeps that
  // role; one with an unknown marker still counts as a paragraph.
  if (isOneOf(base, kParagraphs) || name == "p" || name == "q") return {Role::kParagraph};
  return {Role::kText};
}

// The description of a USFM \id line (blanks already collapsed) without a leading "-".
std::string idDescription(const std::string& text) {
  // Takes off a whole run of dashes and blanks. A text made of nothing else becomes empty, which
  // lets a later book's id supply the description.
  size_t start = 0;
  while (start < text.size() && (text[start] == '-' || text[start] == ' ')) ++start;
  return text.substr(start);
}

}  // namespace

// An open heading comes before the open verse, so a heading in the middle of a verse does not leak
// into its text. The result is null when the text belongs nowhere.
std::string* UsfxFileReader::sink() {
  if (headingDepth_ > 0) return &heading_.text;
  if (inVerse_) return &verse_.text;
  return nullptr;
}

void UsfxFileReader::startElement(std::string_view name, Attributes attributes, int depth) {
  // Elements nested in a metadata field open no state of their own, but their text is still added
  // to the field.
  if (skipDepth_ > 0 || infoField_ != nullptr) return;
  std::string_view marker = name;
  std::string_view levelText;
  if (name == "p" || name == "q" || name == "s") {
    const std::string_view sfm = attribute(attributes, "sfm");
    marker = !sfm.empty() ? sfm : attribute(attributes, "style");
    if (marker.empty()) marker = name;
    levelText = attribute(attributes, "level");
  }
  const Element element = classify(name, marker, levelText);
  switch (element.role) {
    case Role::kLanguage:
      if (language_.empty()) {
        infoField_ = &language_;
        infoFieldDepth_ = depth;
      }
      return;
    case Role::kId: {
      // A code on the book element takes precedence, even one that gives no book index; the id
      // element's code is used when the book had none.
      if (!bookNamed_) {
        book_ = bookIndexOfUsfmCode(attribute(attributes, "id"));
        bookNamed_ = true;
      }
      if (book_ >= 0 && idText_.empty()) {
        infoField_ = &idText_;
        infoFieldDepth_ = depth;
      } else {
        skipDepth_ = depth;
      }
      return;
    }
    case Role::kLeftOut:
      skipDepth_ = depth;
      return;
    case Role::kBook: {
      // Must run before book_ changes, since a verse still open is stored under the old index.
      endBook();
      const std::string_view code = attribute(attributes, "id");
      book_ = bookIndexOfUsfmCode(code);
      bookNamed_ = !code.empty();
      return;
    }
    case Role::kChapter:
      finishVerse();
      chapter_ = leadingNumber(attribute(attributes, "id")).value_or(0);
      return;
    case Role::kVerse:
      if (headingDepth_ > 0) {
        // Without this, a heading opened right after an empty verse 1 would go to verse 1 although
        // verse 2 starts inside it. The heading must also be finished before startVerse, which
        // hands the waiting headings to the new verse.
        headingOfOpenVerse_ = false;  // the heading stands above the verse that starts here
        finishHeading();
      }
      finishVerse();
      startVerse(attribute(attributes, "id"));
      return;
    case Role::kVerseEnd:
      finishVerse();
      return;
    case Role::kHeading:
      if (headingDepth_ == 0) {
        headingDepth_ = depth;
        // Blanks are collapsed first because a paragraph between the verse's start and the heading
        // has already added a space, which is not yet verse text.
        headingOfOpenVerse_ = inVerse_ && collapseBlanks(verse_.text).empty();
        heading_ = ModuleHeading{element.kind, std::string()};
        divineName_ = nullptr;
      }
      return;
    case Role::kParagraph:
      if (std::string* out = sink()) out->push_back(' ');
      return;
    case Role::kDivineName:
      // A divine name nested in another is ignored; the outer one covers its text. The start is
      // kept as an offset because appending may move the string's buffer.
      if (std::string* out = sink(); out != nullptr && divineName_ == nullptr) {
        divineName_ = out;
        divineNameStart_ = out->size();
        divineNameDepth_ = depth;
      }
      return;
    case Role::kText:
      return;
  }
}

void UsfxFileReader::endElement(std::string_view name, int depth, bool) {
  if (skipDepth_ > 0) {
    if (depth == skipDepth_) skipDepth_ = 0;
    return;
  }
  if (infoField_ != nullptr) {
    if (depth == infoFieldDepth_) {
      *infoField_ = collapseBlanks(*infoField_);
      if (infoField_ == &idText_) idText_ = idDescription(idText_);
      infoField_ = nullptr;
    }
    return;
  }
  if (divineName_ != nullptr && depth == divineNameDepth_) {
    // With "diz o " already in the verse the offset is 6, so adding "Senhor" gives "diz o SENHOR"
    // and the words before it keep their case.
    if (divineName_ == sink() && divineNameStart_ <= divineName_->size()) {
      upperCaseDivineName(*divineName_, divineNameStart_);
    }
    divineName_ = nullptr;
  }
  // A heading that a verse start has already finished left headingDepth_ at 0, so its end tag does
  // not match here and the verse goes on.
  if (depth == headingDepth_) {
    finishHeading();
    return;
  }
  if (name == "book") {
    endBook();
  } else if (classify(name, name).role == Role::kParagraph) {
    if (std::string* out = sink()) out->push_back(' ');
  }
}

void UsfxFileReader::characters(std::string_view text) {
  if (skipDepth_ > 0) return;
  if (infoField_ != nullptr) {
    infoField_->append(text);
  } else if (std::string* out = sink()) {
    out->append(text);
  }
}

void UsfxFileReader::startVerse(std::string_view id) {
  const size_t dash = id.find('-');
  const std::optional<int> first = leadingNumber(id.substr(0, dash));
  int last = first.value_or(0);
  if (first && dash != std::string_view::npos) {
    const std::optional<int> to = leadingNumber(id.substr(dash + 1));
    // "3-5" gives 5, and "5-3" keeps 5. The limit bounds the loop in finishVerse that adds the
    // linked verses: "1-200" is accepted, "1-201" counts as verse 1.
    if (to && *to >= *first && *to - *first < 200) last = *to;
  }
  inVerse_ = true;
  verse_ = ModuleVerse();
  verse_.chapter = chapter_;
  verse_.verse = first.value_or(0);
  lastLinkedVerse_ = last;
  // A verse without a usable number will be dropped, so the headings stay waiting for the next
  // numbered one.
  if (verse_.verse > 0) {
    verse_.headings = std::move(headings_);
    headings_.clear();
  }
}

void UsfxFileReader::finishVerse() {
  if (!inVerse_) return;
  inVerse_ = false;
  // The verse's text is about to be moved away, so a divine name still open in it must not be
  // upper-cased later.
  if (divineName_ == &verse_.text) divineName_ = nullptr;
  if (book_ < 0 || verse_.chapter < 1 || verse_.verse < 1) return;
  const std::string_view book = kOsisBooks[static_cast<size_t>(book_)];
  // Copied before verse_ is moved from, as the loop below needs them. For "1-3" it adds verses 2
  // and 3 with empty text.
  const int chapter = verse_.chapter;
  const int first = verse_.verse;
  addVerse(book, std::move(verse_));
  for (int v = first + 1; v <= lastLinkedVerse_; ++v) {
    ModuleVerse linked;
    linked.chapter = chapter;
    linked.verse = v;
    addVerse(book, std::move(linked));
  }
  verse_ = ModuleVerse();
}

void UsfxFileReader::finishHeading() {
  headingDepth_ = 0;
  if (divineName_ == &heading_.text) divineName_ = nullptr;
  std::string text = collapseBlanks(heading_.text);
  if (!text.empty()) {
    // The open verse is checked again because a verse end inside the heading may have closed it;
    // the heading then waits for the next verse.
    std::vector<ModuleHeading>& to =
        headingOfOpenVerse_ && inVerse_ && verse_.verse > 0 ? verse_.headings : headings_;
    to.push_back(ModuleHeading{heading_.kind, std::move(text)});
  }
  heading_ = ModuleHeading();
}

void UsfxFileReader::endBook() {
  // Comes first because storing the verse needs book_ and its chapter, and book_ is reset below. A
  // second call finds no open verse and adds nothing.
  finishVerse();
  headingDepth_ = 0;
  headings_.clear();
  book_ = -1;
  bookNamed_ = false;
  chapter_ = 0;
}

void UsfxFileReader::endDocument() {
  // Stores a verse still open when no book element enclosed it.
  endBook();
  info_.description = idText_;
  info_.language = language_;
}

}  // namespace velarim
