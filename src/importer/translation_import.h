// A Bible module turned into a translation directory: bible.bbl, titulos.bbl and info.bbl.
//
// bible.bbl: "[INFO]"; the module's description, "Versão " + its version, and its licence
// line; "[TEXT]"; a comment line naming the module (the reader skips the line after "[TEXT]");
// then one line per verse of the 66 books of the Protestant canon in canonical order (book
// index 0 Genesis .. 38 Malachi, 39 Matthew .. 65 Revelation), each the 12-character key
// "p bb ccc vvv" (prefix digit 0, book, chapter and verse indices from 0), a space and the
// plain text. Books outside the canon (the deuterocanon some modules carry) are left out. A
// verse that is empty in the module, or whose text is only markup, gets no line, so the
// verse indices of a chapter may have gaps; headings that stood above it move to the next
// verse of the same book.
//
// titulos.bbl, written only when the module has headings: a comment line, then per verse that
// has headings its key, a space and three fields separated by ";", "@" for an empty one.
// Heading 1 holds the section heading; heading 2 a second section heading, a subheading or a
// parallel-passage line; heading 3 the psalm title. Two headings that meet in one field are
// joined by a space, and a ";" inside a heading becomes ",".
//
// info.bbl: the module's About text, one line per paragraph.
//
// Every file is Windows-1252 with CR LF (see transliteration.h for characters the code page
// lacks).
#ifndef VELARIM_IMPORTER_TRANSLATION_IMPORT_H_
#define VELARIM_IMPORTER_TRANSLATION_IMPORT_H_

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "bible/canon.h"
#include "importer/module_reader.h"

namespace velarim {

namespace fs = std::filesystem;

// OSIS names of the 66 books, by book index.
extern const std::array<std::string_view, kLivros> kOsisBooks;

// The most verses a translation may have, and the fewest lines bible.bbl may have.
constexpr int kMaxVerses = 31200;
constexpr int kMinBibleLines = 5000;

// The 12-character key of a verse or heading line: prefix digit, book index (2 digits),
// chapter index and verse index (3 digits each), separated by spaces, e.g. "0 00 000 000".
// Indices are 0-based; the prefix is 0..9, the book 0..99, chapter and verse 0..999.
std::string formatVerseKey(int prefixo, int livro, int capitulo, int versiculo);

// The three heading fields of a heading line, in Windows-1252, for a verse's headings (UTF-8),
// as described above, e.g. "Creation;@;@". "@;@;@" when no heading has a text.
std::string formatHeadingFields(const std::vector<ModuleHeading>& headings);

// The module's About text as lines (UTF-8): "\par", "\line" and line breaks end a line,
// "\uN?" stands for the character N (the "?" after it is its fallback and is dropped), other
// RTF control words and braces are dropped. Leading and trailing empty lines are dropped.
std::vector<std::string> aboutLines(std::string_view about);

// The three files' lines, in Windows-1252.
struct Translation {
  std::vector<std::string> bible;
  std::vector<std::string> headings;  // empty when the module has none
  std::vector<std::string> info;
  int verseCount = 0;
  int headingCount = 0;
};

// Called before each book is read: book index and OSIS name.
using ImportProgress = std::function<void(int livro, std::string_view osisName)>;

// Reads the 66 books from the module and builds the files. False, with a one-line reason in
// *error (UTF-8), when the module lacks a book of the 66, has more than kMaxVerses verses,
// would give bible.bbl fewer than kMinBibleLines lines, or numbers a chapter or verse above
// 1000.
bool buildTranslation(ModuleReader& reader, Translation* translation, std::string* error,
                      const ImportProgress& progress = nullptr);

// Writes the files into `directory`, creating it when needed: info.bbl and titulos.bbl first
// (a titulos.bbl already there is removed when the translation has no headings), bible.bbl
// last, each through a temporary file renamed into place, so that a failed write never
// leaves a half-written file. False, with the reason in *error, when a step fails.
bool writeTranslation(const Translation& translation, const fs::path& directory,
                      std::string* error);

}  // namespace velarim

#endif  // VELARIM_IMPORTER_TRANSLATION_IMPORT_H_
