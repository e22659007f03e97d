// A USFX file (root <usfx>, with or without a namespace prefix) read as a ModuleReader; open it
// with XmlBibleFile::open.
//
// USFX is USFM written as XML: each <book id="GEN"> (the three-letter USFM code, in any letter
// case; books outside the 66, such as front matter "FRT" and the deuterocanon, are left out)
// holds the book's markup, in which <c id="1"/> starts a chapter and <v id="1"/> a verse. A
// verse runs to <ve/> (the text after <ve/> and before the next verse is not verse text) or,
// in files without <ve/>, to the next <v>, <c> or the book's end. A heading inside a verse
// does not end it: the text after the heading, up to the verse's end, still belongs to the
// verse. A verse's number is the one its id starts with ("12a" is 12). A verse range
// (<v id="1-2"/>, in one chapter) gives its text to its first verse and an empty text to the
// others, as linked verses of a SWORD module; a range that runs backwards or over more than 200
// verses counts as its first verse. The chapter number is always <c id>; a published chapter
// number (<cp>) is left out. Text before a chapter's first verse is not verse text.
//
// A verse's text is all the text inside it, with these exceptions:
//   - footnotes (<f>), end notes (<fe>, <ef>), cross-references (<x>, <ex>) and inline
//     quotation references (<rq>) are left out with everything inside them;
//   - book and chapter matter is left out with everything inside it: <id>, <ide>, <h>, <toc>,
//     <rem>, <mt>/<mte> titles, <cl>, <cp>, <ca>, <cd>, <va>, <vp> (published and alternate
//     numbers), <periph>, <fig>, <sts>, and the book's introduction (<ib>, <ie>, <iex>, <ili>,
//     <im>, <imi>, <imq>, <imt>, <imte>, <io>, <iot>, <ip>, <ipi>, <ipq>, <ipr>, <iq>, <is>);
//   - paragraphs and lines (<p>, <q>, <b/>, <li>, <m>, <pi>, <nb>, <qm>, <qr>, <qc>, <cls>,
//     ...) and tables (<table>, <tr>, <th>, <tc>) keep their text and stand for a space where
//     they start and end;
//   - a divine name (<nd>) is upper-cased as the OSIS reader does it (ASCII letters, up to an
//     apostrophe: "Senhor" gives "SENHOR");
//   - every other element (<w> with its Strong's number and lemma attributes, <wj>, <add>,
//     <qs>, <qt>, <sc>, <tl>, <k>, <bk>, <it>, <bd>, <em>, <ref>, and elements this reader does
//     not know) keeps its text.
// Element names may end in a level number (<s2>, <q1>, <imt1>); an element named <p>, <q> or
// <s> with an `sfm` (or `style`) attribute counts as the USFM marker that attribute names
// (<p sfm="mt1"> is a title, <p sfm="ip"> an introduction paragraph, <p sfm="s2"> a
// subheading).
//
// Headings belong to the verse after them, also across a chapter start (a heading before
// <c id="2"/> stands above 2:1); one that comes right after a verse's start, before any of its
// text (<v id="1"/><d>...</d>), belongs to that verse. Headings after a book's last verse are
// left out. Their text is read as verse text is (notes left out, divine names upper-cased).
// <s> is a section heading, or a subheading when its level is 2 or more (a `level` attribute,
// or the number that ends its name or its `sfm`/`style` attribute: <s level="2">,
// <s sfm="s2">); <ms> (a major section) is a section heading; <mr>, <r> and <sr> (references
// of a section or of parallel passages) and <sp> (a speaker) are subheadings; <d> (a psalm's
// title) and <qa> (an acrostic letter) are psalm titles. A <v> inside a heading ends the
// heading: the heading's text before it stands above that verse, and the text after it is the
// verse's.
//
// info(): USFX carries no title, version or licence of the whole Bible; what it has is the
// description that follows the book code in each book's <id> (USFM's \id line, where the
// publishers of USFX Bibles put the translation's name: <id id="GEN">Bíblia Livre</id>). The
// description (title) is that of the first <id> of a book of the 66 that has one, blanks
// collapsed and a leading "-" dropped (the front matter's <id>, "FRT", often names the
// preface instead); without one, the conversion shows the file's name. <languageCode> gives
// the language as written ("por"). Version, licence and about stay empty. A <book> without an
// id attribute takes its code from its <id id="GEN">.
//
// Used from one thread.
#ifndef VELARIM_IMPORTER_USFX_FILE_READER_H_
#define VELARIM_IMPORTER_USFX_FILE_READER_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "importer/xml_bible_file.h"

namespace velarim {

class UsfxFileReader : public XmlBibleFile {
 public:
  UsfxFileReader() = default;

 protected:
  void startElement(std::string_view name, Attributes attributes, int depth) override;
  void endElement(std::string_view name, int depth, bool empty) override;
  void characters(std::string_view text) override;
  void endDocument() override;

 private:
  // Where the text read now goes: the open heading, the open verse, or nowhere.
  std::string* sink();
  void startVerse(std::string_view id);
  void finishVerse();
  void finishHeading();
  void endBook();

  std::string* infoField_ = nullptr;  // the <id> or <languageCode> being read
  int infoFieldDepth_ = 0;
  std::string idText_, language_;

  int book_ = -1;           // book index of the open <book>; -1 outside the 66
  bool bookNamed_ = false;  // the open <book> has its code
  int chapter_ = 0;

  bool inVerse_ = false;
  ModuleVerse verse_;
  int lastLinkedVerse_ = 0;  // a range's last verse; verse_.verse otherwise

  int skipDepth_ = 0;                // inside an element left out: its depth
  int headingDepth_ = 0;             // inside a heading: its depth
  bool headingOfOpenVerse_ = false;  // the heading stands before any text of the open verse
  ModuleHeading heading_;
  std::vector<ModuleHeading> headings_;  // for the next verse

  std::string* divineName_ = nullptr;  // the text that the open <nd> is part of
  size_t divineNameStart_ = 0;
  int divineNameDepth_ = 0;
};

}  // namespace velarim

#endif  // VELARIM_IMPORTER_USFX_FILE_READER_H_
