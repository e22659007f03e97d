// A Bible in one XML file (OSIS, USFX or Zefania XML), read as a ModuleReader.
//
// XmlBibleFile::open reads the file's root element to tell the format (<osis>, <usfx>,
// <XMLBIBLE>, with or without a namespace prefix) and then reads the whole file once, with
// expat as a streaming parser, keeping only the verses and headings of each book. The
// subclasses (OsisFileReader, UsfxFileReader, ZefaniaFileReader) turn the parser's events into
// verses. The file may be UTF-8, UTF-16 with a byte-order mark, or in the encoding its XML
// declaration names (ISO-8859-1, US-ASCII, Windows-1252). External entities are never read; a
// document type that declares entities is refused, and so is nesting deeper than
// kMaxXmlDepth elements.
//
// The memory a file can take is bounded whatever its size: the parser itself gets at most
// kMaxXmlParserBytes (a tag, comment or other piece of markup that needs more ends the
// reading), one verse, one title (or the titles that stand together before a verse) and one
// field of the information about the work at most kMaxXmlTextBytes of text or markup, and the
// verses and headings kept for the whole file at most kMaxXmlKeptBytes. A whole Bible with
// Strong's numbers and notes keeps under 10 MB. A file that passes a bound is refused.
//
// The module's name (info().name) is the file's base name. Used from one thread.
#ifndef VELARIM_IMPORTER_XML_BIBLE_FILE_H_
#define VELARIM_IMPORTER_XML_BIBLE_FILE_H_

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "importer/module_reader.h"

namespace velarim {

namespace fs = std::filesystem;

struct XmlParse;

inline constexpr int kMaxXmlDepth = 256;
inline constexpr size_t kMaxXmlParserBytes = size_t{8} << 20;
inline constexpr size_t kMaxXmlTextBytes = size_t{1} << 20;
inline constexpr size_t kMaxXmlKeptBytes = size_t{64} << 20;

class XmlBibleFile : public ModuleReader {
 public:
  // The file read and ready, or nothing with a one-line reason in *error (UTF-8): the file
  // cannot be read; it is not XML or its root is not that of a known format ("formato não
  // reconhecido"); its XML is malformed (the parser's message, with line and column), declares
  // entities or nests too deep; it passes one of the bounds above ("arquivo recusado", with
  // where the verse, title or field that passes it starts).
  static std::unique_ptr<XmlBibleFile> open(const fs::path& path, std::string* error);

  const ModuleInfo& info() const override { return info_; }

  // The book's verses; each book is handed out once (a second call gives nothing).
  std::vector<ModuleVerse> readBook(std::string_view osisName) override;

 protected:
  XmlBibleFile() = default;

  // An element's attributes as expat gives them: name, value, ..., nullptr.
  using Attributes = const char**;
  static std::string_view attribute(Attributes attributes, std::string_view name);

  // Events of the parse, in document order. Element names are given without a namespace
  // prefix; `depth` is the element's depth (the root is 1). `empty` is true for the end of an
  // element written as an empty-element tag (<x/>).
  virtual void startElement(std::string_view name, Attributes attributes, int depth) = 0;
  virtual void endElement(std::string_view name, int depth, bool empty) = 0;
  virtual void characters(std::string_view text) = 0;
  // After the last event of a document that parsed well.
  virtual void endDocument() {}

  // The text with each run of blanks (space, tab, line break) made one space, trimmed.
  static std::string collapseBlanks(std::string_view text);

  // Adds the verse to its book; refuses the file (see refuse) when the verses and headings
  // kept pass kMaxXmlKeptBytes.
  void addVerse(std::string_view osisBook, ModuleVerse verse);

  // A place in the file: 1-based line, 0-based column, as the parser counts them.
  struct Position {
    unsigned long line = 0;
    unsigned long column = 0;
  };
  // Where the event being handled starts; {0, 0} outside the parse.
  Position position() const;

  // Ends the reading: open fails with "arquivo recusado: PATH, linha L, coluna C: WHY" (without
  // line and column when `where` is {0, 0}). Events that follow are not delivered. The first
  // refusal counts.
  void refuse(std::string_view why, Position where);
  void refuse(std::string_view why);
  bool refused() const { return !refusal_.empty(); }

  // Refuses the file when `buffer`, the text or markup of one `what` ("um versículo", "um
  // título") that starts at `where`, has passed kMaxXmlTextBytes; true when it has.
  bool tooLong(const std::string& buffer, std::string_view what, Position where);

  ModuleInfo info_;

 private:
  std::map<std::string, std::vector<ModuleVerse>, std::less<>> books_;
  size_t kept_ = 0;            // an estimate of the bytes books_ holds
  XmlParse* parse_ = nullptr;  // the parse under way
  std::string refusal_;        // why the file is refused, after "arquivo recusado: PATH"

  friend struct XmlParse;
};

}  // namespace velarim

#endif  // VELARIM_IMPORTER_XML_BIBLE_FILE_H_
