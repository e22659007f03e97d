// A Zefania XML file (root <XMLBIBLE>) read as a ModuleReader; open it with
// XmlBibleFile::open.
//
// <BIBLEBOOK bnumber="1..66"> (the books of the Protestant canon in their order; other
// numbers are left out) holds <CHAPTER cnumber> elements, and those <VERS vnumber> elements.
// A verse's text is all the text inside it, styles (<STYLE>) and Strong's numbers (<gr>)
// keeping their text, except notes (<NOTE>), cross-references (<XREF>) and remarks; a line
// break (<BR/>) stands for a space. A caption (<CAPTION>) is a section heading of the verse
// after it.
//
// info(): <INFORMATION>'s <title> (description; <identifier> when there is no title),
// <rights> (licence), <language> and <description> (about).
#ifndef VELARIM_IMPORTER_ZEFANIA_FILE_READER_H_
#define VELARIM_IMPORTER_ZEFANIA_FILE_READER_H_

#include <string>
#include <string_view>
#include <vector>

#include "importer/xml_bible_file.h"

namespace velarim {

class ZefaniaFileReader : public XmlBibleFile {
 public:
  ZefaniaFileReader() = default;

 protected:
  void startElement(std::string_view name, Attributes attributes, int depth) override;
  void endElement(std::string_view name, int depth, bool empty) override;
  void characters(std::string_view text) override;
  void endDocument() override;

 private:
  bool inInformation_ = false;
  std::string* infoField_ = nullptr;  // the <INFORMATION> child being read
  int infoFieldDepth_ = 0;
  Position infoFieldStart_;
  std::string title_, identifier_;

  int book_ = -1;  // book index of the open <BIBLEBOOK>; -1 outside the 66
  int chapter_ = 0;
  bool inVerse_ = false;
  ModuleVerse verse_;
  Position verseStart_;
  int skipDepth_ = 0;  // inside a note, cross-reference or remark: its depth
  bool inCaption_ = false;
  std::string caption_;
  Position captionStart_;
  std::vector<ModuleHeading> captions_;  // for the next verse
  size_t captionsBytes_ = 0;             // their texts' bytes
  Position captionsStart_;               // where the first of them starts
};

}  // namespace velarim

#endif  // VELARIM_IMPORTER_ZEFANIA_FILE_READER_H_
