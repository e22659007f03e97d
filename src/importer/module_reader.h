// The source of an import: a Bible module read book by book.
//
// The importer's conversion (text cleaning, verse keys, the translation files) works on this
// interface only; SwordModuleReader implements it on an installed SWORD module,
// OsisFileReader and ZefaniaFileReader on a Bible in one XML file, and tests give the
// conversion small modules of their own. Texts here are UTF-8 plain text: markup, notes,
// Strong's numbers and morphology are already gone, blanks are not yet collapsed.
#ifndef VELARIM_IMPORTER_MODULE_READER_H_
#define VELARIM_IMPORTER_MODULE_READER_H_

#include <string>
#include <string_view>
#include <vector>

namespace velarim {

// A heading that stands above a verse.
struct ModuleHeading {
  enum class Kind {
    kSection,     // a section heading
    kSubheading,  // a second-level heading or a parallel-passage line
    kPsalmTitle,  // a psalm's title (superscription), or an acrostic letter marked as such
  };
  Kind kind = Kind::kSection;
  std::string text;
};

// One verse of a book: 1-based chapter and verse numbers as the module numbers them.
struct ModuleVerse {
  int chapter = 0;
  int verse = 0;
  std::string text;
  // In the order they stand above the verse; those of a chapter's introduction come first in
  // the chapter's first verse.
  std::vector<ModuleHeading> headings;
};

// What the module says about itself; every field may be empty.
struct ModuleInfo {
  std::string name;         // the module's name, e.g. "engKJV2006eb"
  std::string description;  // a one-line title, e.g. "King James Version"
  std::string version;      // the module's version number, e.g. "14.3"
  std::string license;      // a short licence or copyright line, e.g. "Public Domain"
  std::string language;     // the language code of the text, e.g. "en", "es"
  std::string about;        // the long description, with the module's RTF-style escapes
  // What the text was read from, named before `name` when there is no version number.
  std::string origin = "Módulo SWORD";
};

// A Bible module open for reading. Used from one thread; readBook may take a while.
class ModuleReader {
 public:
  virtual ~ModuleReader() = default;

  virtual const ModuleInfo& info() const = 0;

  // The verses of the book named by its OSIS name ("Gen", "Ps", "Rev"), in the module's order
  // and numbering (its versification). Verses that the module leaves empty may be missing or
  // have an empty text. Empty when the module does not hold the book.
  virtual std::vector<ModuleVerse> readBook(std::string_view osisName) = 0;
};

}  // namespace velarim

#endif  // VELARIM_IMPORTER_MODULE_READER_H_
