// An OSIS XML file (root <osis>) read as a ModuleReader; open it with XmlBibleFile::open.
//
// Verses are <verse osisID="Gen.1.1"> elements holding their text, or the milestones
// <verse sID="Gen.1.1" osisID="Gen.1.1"/> ... <verse eID="Gen.1.1"/> around it (a verse left
// open ends at the next verse, the chapter's end or the book's end). Each verse's markup is
// written out again (tags with their attributes, text escaped) and turned into text and
// headings by parseOsisVerse, as the entries of a SWORD module are: words (<w>) keep their
// text, notes and the references in them are left out, divine names are upper-cased, poetry
// lines and milestones stand for a space, and the titles before the verse's first word are its
// headings. The titles that stand between two verses of a chapter belong to the verse after
// them; chapter titles (type "chapter") and titles outside a chapter (a book's title) are
// left out.
//
// A verse whose osisID lists several verses ("Gen.1.1 Gen.1.2", or a range "Gen.1.1-Gen.1.3"
// in one chapter) gives its text to the first and an empty text to the others, as linked
// verses of a SWORD module. The book comes from the osisID.
//
// info(): the first <work> of the header gives <title> (description), <identifier> (the
// description when there is no title), <rights> (licence), <language> (else the xml:lang of
// <osisText>) and <description> (about).
#ifndef VELARIM_IMPORTER_OSIS_FILE_READER_H_
#define VELARIM_IMPORTER_OSIS_FILE_READER_H_

#include <string>
#include <string_view>
#include <vector>

#include "importer/xml_bible_file.h"

namespace velarim {

class OsisFileReader : public XmlBibleFile {
 public:
  OsisFileReader() = default;

 protected:
  void startElement(std::string_view name, Attributes attributes, int depth) override;
  void endElement(std::string_view name, int depth, bool empty) override;
  void characters(std::string_view text) override;
  void endDocument() override;

 private:
  struct VerseId {
    std::string book;
    int chapter = 0;
    int verse = 0;
  };

  // Where the markup read now goes: the open verse, a title between verses, or nowhere.
  std::string* sink();
  void closeStartTag();
  void startVerse(std::string_view ids, int depth);
  void finishVerse();
  void endChapter();
  // Refuses the file when the verse, the titles or the information field being read has
  // grown past kMaxXmlTextBytes.
  void checkLength();

  // The header's first <work>.
  enum class Work { kBefore, kInside, kAfter };
  Work work_ = Work::kBefore;
  std::string* infoField_ = nullptr;  // the <work> child being read
  int infoFieldDepth_ = 0;
  Position infoFieldStart_;
  std::string title_, identifier_, language_, textLanguage_;

  bool inChapter_ = false;
  int chapterDepth_ = 0;  // a container <chapter>'s depth; 0 for the milestone form

  bool inVerse_ = false;
  int verseDepth_ = 0;  // a container <verse>'s depth; 0 for the milestone form
  Position verseStart_;
  std::vector<VerseId> verseIds_;
  std::string verseMarkup_;

  std::string titles_;         // the titles read since the last verse of the chapter
  Position titlesStart_;       // where the first of them starts
  int titleDepth_ = 0;         // inside a title between verses: its depth
  bool startTagOpen_ = false;  // the sink ends with a start tag still without its ">"
};

}  // namespace velarim

#endif  // VELARIM_IMPORTER_OSIS_FILE_READER_H_
