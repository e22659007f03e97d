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
// The module's name (info().name) is the file's base name. Used from one thread.
#ifndef VELARIM_IMPORTER_XML_BIBLE_FILE_H_
#define VELARIM_IMPORTER_XML_BIBLE_FILE_H_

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

inline constexpr int kMaxXmlDepth = 256;

class XmlBibleFile : public ModuleReader {
 public:
  // The file read and ready, or nothing with a one-line reason in *error (UTF-8): the file
  // cannot be read; it is not XML or its root is not that of a known format ("formato não
  // reconhecido"); its XML is malformed (the parser's message, with line and column), declares
  // entities or nests too deep.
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

  // Adds the verse to its book.
  void addVerse(std::string_view osisBook, ModuleVerse verse);

  ModuleInfo info_;

 private:
  std::map<std::string, std::vector<ModuleVerse>, std::less<>> books_;

  friend struct XmlParse;
};

}  // namespace velarim

#endif  // VELARIM_IMPORTER_XML_BIBLE_FILE_H_
