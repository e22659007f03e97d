/*
 * Turns the parse events of a Zefania XML document into verses with a small state machine.
 * startElement opens a state (information, left-out subtree, verse or caption), characters appends
 * to that state's buffer, and endElement closes it and hands over the result. Captions wait in
 * captions_ until the next verse start takes them as its headings, and a finished verse goes to
 * addVerse under its book's OSIS name. endDocument then tidies the information about the work.
 */
#include "importer/zefania_file_reader.h"

#include <optional>
#include <utility>

#include "bible/canon.h"
#include "importer/translation_import.h"
#include "util/integer.h"

namespace velarim {

namespace {

bool isLeftOut(std::string_view name) {
  return name == "NOTE" || name == "XREF" || name == "REMARK" || name == "PROLOG";
}

}  // namespace

void ZefaniaFileReader::startElement(std::string_view name, Attributes attributes, int depth) {
  if (skipDepth_ > 0) return;
  if (name == "INFORMATION") {
    inInformation_ = true;
    return;
  }
  if (inInformation_) {
    std::string* field = name == "title"         ? &title_
                         : name == "identifier"  ? &identifier_
                         : name == "rights"      ? &info_.license
                         : name == "language"    ? &info_.language
                         : name == "description" ? &info_.about
                                                 : nullptr;
    // The first child that yields text wins: a second title is ignored once the field is filled. A
    // known element nested in an open field does not replace it.
    if (infoField_ == nullptr && field != nullptr && field->empty()) {
      infoField_ = field;
      infoFieldDepth_ = depth;
      infoFieldStart_ = position();
    }
    return;
  }
  if (isLeftOut(name)) {
    // Events are ignored until the end at this same depth: with a note at depth 5, a style inside
    // it ends at 6 and changes nothing.
    skipDepth_ = depth;
    return;
  }
  if (name == "BIBLEBOOK") {
    const std::optional<int> number = parseInt(attribute(attributes, "bnumber"));
    // Turns the 1-based number into a 0-based index: 1 gives 0, while 0 gives -1, and endElement
    // drops verses under -1.
    book_ = number && *number >= 1 && *number <= kLivros ? *number - 1 : -1;
    chapter_ = 0;
    captions_.clear();
    captionsBytes_ = 0;
  } else if (name == "CHAPTER") {
    chapter_ = parseInt(attribute(attributes, "cnumber")).value_or(0);
    captions_.clear();
    captionsBytes_ = 0;
  } else if (name == "VERS" && !inVerse_) {
    inVerse_ = true;
    verseStart_ = position();
    verse_ = ModuleVerse();
    verse_.chapter = chapter_;
    verse_.verse = parseInt(attribute(attributes, "vnumber")).value_or(0);
    verse_.headings = std::move(captions_);
    captions_.clear();
    captionsBytes_ = 0;
  } else if (name == "CAPTION") {
    inCaption_ = true;
    caption_.clear();
    captionStart_ = position();
  } else if (name == "BR" && inVerse_) {
    verse_.text.push_back(' ');
    tooLong(verse_.text, "um versículo", verseStart_);
  }
}

void ZefaniaFileReader::endElement(std::string_view name, int depth, bool) {
  if (skipDepth_ > 0) {
    if (depth == skipDepth_) skipDepth_ = 0;
    return;
  }
  if (infoField_ != nullptr && depth == infoFieldDepth_) infoField_ = nullptr;
  if (name == "INFORMATION") inInformation_ = false;
  if (name == "VERS" && inVerse_) {
    inVerse_ = false;
    if (book_ >= 0 && verse_.chapter > 0 && verse_.verse > 0) {
      addVerse(kOsisBooks[static_cast<size_t>(book_)], std::move(verse_));
    }
  } else if (name == "CAPTION" && inCaption_) {
    inCaption_ = false;
    const std::string text = collapseBlanks(caption_);
    if (!text.empty()) {
      // The captions that stand together before a verse are bounded as one title.
      if (captions_.empty()) captionsStart_ = captionStart_;
      // The object size counts too, so a great many tiny captions also reach the limit.
      captionsBytes_ += sizeof(ModuleHeading) + text.size();
      captions_.push_back(ModuleHeading{ModuleHeading::Kind::kSection, text});
      if (captionsBytes_ > kMaxXmlTextBytes) {
        refuse("um título com mais de " + std::to_string(kMaxXmlTextBytes >> 20) + " MB",
               captionsStart_);
      }
    }
  } else if (name == "BIBLEBOOK") {
    book_ = -1;
  }
}

// A caption goes before an open verse, so a caption inside a verse adds nothing to the verse's
// text. Text outside these states, such as blanks between elements, is dropped.
void ZefaniaFileReader::characters(std::string_view text) {
  if (skipDepth_ > 0) return;
  if (infoField_ != nullptr) {
    infoField_->append(text);
    tooLong(*infoField_, "uma informação da obra", infoFieldStart_);
  } else if (inCaption_) {
    caption_.append(text);
    tooLong(caption_, "um título", captionStart_);
  } else if (inVerse_) {
    verse_.text.append(text);
    tooLong(verse_.text, "um versículo", verseStart_);
  }
}

void ZefaniaFileReader::endDocument() {
  // Only these three fields are collapsed; about keeps its line breaks as gathered.
  info_.description = collapseBlanks(title_.empty() ? identifier_ : title_);
  info_.language = collapseBlanks(info_.language);
  info_.license = collapseBlanks(info_.license);
}

}  // namespace velarim
