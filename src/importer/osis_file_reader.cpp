/*
 * Turns the events of an XML parser into verses by writing the markup of each one back into a
 * string. Start tags, end tags and text all go to the string that sink() picks, an open verse or a
 * title between verses, and are dropped when it picks none. startVerse puts the waiting titles in
 * front of the verse's markup, and finishVerse parses that markup and passes one ModuleVerse per
 * listed id to addVerse. Header fields are gathered on a separate path, through infoField_, and
 * endDocument tidies them once the last verse is closed.
 */
#include "importer/osis_file_reader.h"

#include <optional>
#include <utility>

#include "importer/osis_verse.h"
#include "util/integer.h"

namespace velarim {

namespace {

// Appends text with "&", "<" and ">" (and, in an attribute, the quote) escaped.
void appendEscaped(std::string& out, std::string_view text, bool attribute) {
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        if (attribute) {
          out += "&quot;";
          break;
        }
        // A quote in character data needs no escape, so it is copied as it stands.
        [[fallthrough]];
      default:
        out.push_back(c);
    }
  }
}

struct ParsedId {
  std::string book;
  int chapter = 0;
  int verse = 0;
};

// "Gen.1.1", also with a work prefix ("KJV:Gen.1.1") or a grain ("Gen.1.1!a").
std::optional<ParsedId> parseId(std::string_view id) {
  // The prefix goes first and the grain second, so "KJV:Gen.1.1!a" becomes "Gen.1.1" and gives
  // book "Gen", chapter 1, verse 1. Numbers of 0 are accepted, negative ones are not.
  const size_t colon = id.find(':');
  if (colon != std::string_view::npos) id = id.substr(colon + 1);
  const size_t grain = id.find('!');
  if (grain != std::string_view::npos) id = id.substr(0, grain);
  const size_t dot1 = id.find('.');
  if (dot1 == std::string_view::npos) return std::nullopt;
  const size_t dot2 = id.find('.', dot1 + 1);
  if (dot2 == std::string_view::npos) return std::nullopt;
  const std::optional<int> chapter = parseInt(id.substr(dot1 + 1, dot2 - dot1 - 1));
  const std::optional<int> verse = parseInt(id.substr(dot2 + 1));
  if (!chapter || !verse || *chapter < 0 || *verse < 0) return std::nullopt;
  return ParsedId{std::string(id.substr(0, dot1)), *chapter, *verse};
}

}  // namespace

std::string* OsisFileReader::sink() {
  if (inVerse_) return &verseMarkup_;
  if (titleDepth_ > 0) return &titles_;
  return nullptr;
}

// The ">" of a start tag is held back until the next event, because only endElement learns whether
// the element was empty and needs "/>" instead.
void OsisFileReader::closeStartTag() {
  if (!startTagOpen_) return;
  startTagOpen_ = false;
  if (std::string* out = sink()) out->push_back('>');
}

void OsisFileReader::startElement(std::string_view name, Attributes attributes, int depth) {
  closeStartTag();
  if (name == "work" && work_ == Work::kBefore) {
    work_ = Work::kInside;
    return;
  }
  if (work_ == Work::kInside && infoField_ == nullptr) {
    std::string* field = name == "title"         ? &title_
                         : name == "identifier"  ? &identifier_
                         : name == "rights"      ? &info_.license
                         : name == "language"    ? &language_
                         : name == "description" ? &info_.about
                                                 : nullptr;
    // The first element that gives a field some text wins; a later one of the same name is
    // ignored.
    if (field != nullptr && field->empty()) {
      infoField_ = field;
      infoFieldDepth_ = depth;
      infoFieldStart_ = position();
    }
    return;
  }
  if (name == "osisText") {
    textLanguage_ = attribute(attributes, "xml:lang");
    return;
  }
  if (name == "chapter") {
    if (!attribute(attributes, "eID").empty()) {
      endChapter();
    } else {
      endChapter();
      inChapter_ = true;
      // Depth 0 keeps the end event of an empty milestone from matching in endElement, so the
      // chapter stays open until an eID, another chapter, a book division or the document's end.
      chapterDepth_ = attribute(attributes, "sID").empty() ? depth : 0;
    }
    return;
  }
  if (name == "verse") {
    const std::string_view sID = attribute(attributes, "sID");
    const std::string_view eID = attribute(attributes, "eID");
    std::string_view ids = attribute(attributes, "osisID");
    if (ids.empty()) ids = sID;
    if (!eID.empty()) {
      // An eID closes only a verse opened by a milestone; a container verse waits for its own end
      // tag.
      if (inVerse_ && verseDepth_ == 0) finishVerse();
    } else if (!ids.empty()) {
      if (inVerse_) finishVerse();
      startVerse(ids, sID.empty() ? depth : 0);
    }
    return;
  }
  if (name == "div" && attribute(attributes, "type") == "book") {
    endChapter();
    return;
  }
  if (name == "title" && !inVerse_ && titleDepth_ == 0) {
    // With titleDepth_ left at 0, sink() gives nothing and the title's text is dropped.
    if (!inChapter_ || attribute(attributes, "type") == "chapter") return;
    titleDepth_ = depth;
    if (titles_.empty()) titlesStart_ = position();
  }
  std::string* out = sink();
  if (out == nullptr) return;
  *out += '<';
  out->append(name);
  for (Attributes a = attributes; a[0] != nullptr; a += 2) {
    *out += ' ';
    *out += a[0];
    *out += "=\"";
    appendEscaped(*out, a[1], true);
    *out += '"';
  }
  startTagOpen_ = true;
  checkLength();
}

void OsisFileReader::endElement(std::string_view name, int depth, bool empty) {
  if (infoField_ != nullptr && depth == infoFieldDepth_) infoField_ = nullptr;
  if (work_ == Work::kInside && name == "work") work_ = Work::kAfter;
  if (name == "verse") {
    closeStartTag();
    if (inVerse_ && verseDepth_ == depth) finishVerse();
    return;
  }
  if (name == "chapter") {
    closeStartTag();
    if (inChapter_ && chapterDepth_ == depth) endChapter();
    return;
  }
  std::string* out = sink();
  if (out != nullptr) {
    if (startTagOpen_ && empty) {
      *out += "/>";
    } else {
      closeStartTag();
      *out += "</";
      out->append(name);
      *out += '>';
    }
    checkLength();
  }
  startTagOpen_ = false;
  // Cleared only after the end tag is written, since sink() would no longer return titles_ for it.
  if (titleDepth_ == depth && name == "title") titleDepth_ = 0;
}

void OsisFileReader::characters(std::string_view text) {
  if (infoField_ != nullptr) {
    // The parser may deliver one text in several pieces, so they are appended and the length is
    // checked on the sum.
    infoField_->append(text);
    tooLong(*infoField_, "uma informação da obra", infoFieldStart_);
    return;
  }
  closeStartTag();
  if (std::string* out = sink()) {
    appendEscaped(*out, text, false);
    checkLength();
  }
}

void OsisFileReader::checkLength() {
  if (inVerse_) {
    tooLong(verseMarkup_, "um versículo", verseStart_);
  } else if (titleDepth_ > 0) {
    tooLong(titles_, "um título", titlesStart_);
  }
}

void OsisFileReader::startVerse(std::string_view ids, int depth) {
  verseIds_.clear();
  verseStart_ = position();
  // Each verse listed is kept, with an empty text after the first: a verse may list as many as
  // the text one verse may hold.
  constexpr size_t kMaxIds = kMaxXmlTextBytes / sizeof(ModuleVerse);
  size_t pos = 0;
  while (pos < ids.size()) {
    size_t end = ids.find_first_of(" \t\r\n", pos);
    if (end == std::string_view::npos) end = ids.size();
    const std::string_view token = ids.substr(pos, end - pos);
    pos = end + 1;
    const size_t dash = token.find('-');
    const std::optional<ParsedId> first = parseId(token.substr(0, dash));
    // A token that does not parse is skipped, as is the empty one between two blanks in a row.
    if (!first) continue;
    int last = first->verse;
    if (dash != std::string_view::npos) {
      const std::optional<ParsedId> to = parseId(token.substr(dash + 1));
      // A range counts only within one chapter and up to 200 verses: "Gen.1.1-Gen.1.3" gives
      // verses 1, 2 and 3, while "Gen.1.30-Gen.2.2" gives verse 30 alone.
      if (to && to->book == first->book && to->chapter == first->chapter &&
          to->verse >= first->verse && to->verse - first->verse < 200) {
        last = to->verse;
      }
    }
    for (int v = first->verse; v <= last; ++v) {
      if (verseIds_.size() == kMaxIds) {
        refuse("um versículo que reúne mais de " + std::to_string(kMaxIds) + " versículos",
               verseStart_);
        // Returning here leaves inVerse_ false, so the content that follows is not collected as a
        // verse.
        verseIds_.clear();
        return;
      }
      verseIds_.push_back(VerseId{first->book, first->chapter, v});
    }
  }
  inVerse_ = true;
  verseDepth_ = depth;
  // The titles must precede the verse's text, because parseOsisVerse takes as headings only those
  // before the first word.
  verseMarkup_ = std::move(titles_);
  titles_.clear();
  titleDepth_ = 0;
  startTagOpen_ = false;
}

void OsisFileReader::finishVerse() {
  inVerse_ = false;
  if (startTagOpen_) verseMarkup_.push_back('>');
  startTagOpen_ = false;
  // Without a usable id the text has no place to go; the next startVerse overwrites the markup
  // left behind.
  if (verseIds_.empty()) return;
  const std::string& language = language_.empty() ? textLanguage_ : language_;
  OsisVerse parsed = parseOsisVerse(verseMarkup_, language);
  verseMarkup_.clear();
  for (size_t i = 0; i < verseIds_.size(); ++i) {
    ModuleVerse verse;
    verse.chapter = verseIds_[i].chapter;
    verse.verse = verseIds_[i].verse;
    if (i == 0) {
      verse.text = std::move(parsed.text);
      verse.headings = std::move(parsed.headings);
    }
    addVerse(verseIds_[i].book, std::move(verse));
  }
  verseIds_.clear();
}

void OsisFileReader::endChapter() {
  // The open verse is finished before the state is reset; titles still waiting after it have no
  // verse to stand above and are discarded.
  if (inVerse_) finishVerse();
  inChapter_ = false;
  chapterDepth_ = 0;
  titles_.clear();
  titleDepth_ = 0;
  startTagOpen_ = false;
}

void OsisFileReader::endDocument() {
  // Closes a verse still open at the end of the file, which would otherwise be lost.
  endChapter();
  info_.description = collapseBlanks(title_.empty() ? identifier_ : title_);
  info_.language = collapseBlanks(language_.empty() ? textLanguage_ : language_);
  info_.license = collapseBlanks(info_.license);
}

}  // namespace velarim
