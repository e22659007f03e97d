// A Bible module turned into a translation directory: bible.bbl, titulos.bbl and info.bbl.
//
// bible.bbl: "[INFO]"; the module's description, "Versão " + its version (without a version,
// what it was read from and its name: "Módulo SWORD NAME", "Arquivo OSIS NAME"), and its licence
// line; "[TEXT]"; a comment line naming the module (the reader skips the line after "[TEXT]");
// then one line for each of the standard verse positions (standard_versification.h: the 31102
// verses of the 66 books of the Protestant canon in canonical order, book index 0 Genesis ..
// 38 Malachi, 39 Matthew .. 65 Revelation), each the 12-character key "p bb ccc vvv" (prefix
// digit 0, book, chapter and verse indices from 0), a space and the plain text. Books outside
// the canon (the deuterocanon some modules carry) are left out.
//
// A verse the module lacks, leaves empty, or holds only markup for gets kMissingVerseText, so
// the page layout finds every verse where it counts on it. A verse that the module's
// versification numbers past the last standard verse of its chapter (3 John 1:15 and
// Revelation 12:18 of the NRSV's) is joined to that last verse, and one in a chapter past the
// book's last to the book's last verse: no text is lost and the order is kept.
//
// Text and headings lose the stray markers of another markup that some modules leave in them
// (a backslash, an optional "+", a marker name and an optional "*": "\nd", "\+nd*").
//
// titulos.bbl, written only when the module has headings: a comment line, then per verse that
// has headings its key, a space and three fields separated by ";", "@" for an empty one.
// Heading 1 holds the section heading; heading 2 a second section heading, a subheading or a
// parallel-passage line; heading 3 the psalm title. Two headings that meet in one field are
// joined by a space, a ";" inside a heading becomes ",", and characters Windows-1252 cannot
// hold are dropped from headings (the Hebrew letter before "BETH." in Psalm 119).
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
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bible/canon.h"
#include "importer/module_reader.h"

namespace velarim {

namespace fs = std::filesystem;

// OSIS names of the 66 books, by book index.
extern const std::array<std::string_view, kLivros> kOsisBooks;

// The text of a verse that the module lacks or leaves empty: an em dash (0x97 in
// Windows-1252), the same for every language.
inline constexpr char kMissingVerseText[] = "\x97";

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
  int verseCount = 0;    // verse lines: kStandardVerses
  int missingCount = 0;  // verse lines with kMissingVerseText
  int headingCount = 0;
};

// Called before each book is read, with the book index and OSIS name; returns false to stop
// the import there.
using ImportProgress = std::function<bool(int livro, std::string_view osisName)>;

// The reason buildTranslation gives when the progress callback stopped it.
inline constexpr char kImportCancelled[] = "importação cancelada";

// Reads the 66 books from the module and builds the files. False, with a one-line reason in
// *error (UTF-8), when the module lacks a book of the 66 (it has no verse with text in it), or
// when `progress` returned false (the reason is then kImportCancelled); *translation is then
// left as it was.
bool buildTranslation(ModuleReader& reader, Translation* translation, std::string* error,
                      const ImportProgress& progress = nullptr);

// Writes the files into `directory`, creating it when needed, and keeps the other files there
// (the reader's sublinhados.bbl). The files are written into a new hidden directory beside
// `directory` (".NAME.importando-XXXXXX", left out of the translation lists); only when all of
// them are complete does it take the place of `directory` (the reader's files are linked into
// it first, and the old directory is removed), so that a failed import leaves the translation
// that was there as it was, or no directory at all, and nothing half-written. False, with the
// reason in *error (the system's, strerror), when a step fails.
bool writeTranslation(const Translation& translation, const fs::path& directory,
                      std::string* error);

// The right to import into one destination, LANGUAGE_DIR/VERSION_DIR of a home's translations
// directory (dados/bbl), held by one import at a time in every process: an advisory lock
// (flock) on the hidden file ".LANGUAGE_DIR.VERSION_DIR.lock" of that directory, created when
// needed and removed when the lock is released. An import takes it before it looks whether
// the destination exists and keeps it until the translation is written. Movable; released by
// the destructor. Used from one thread.
class ImportLock {
 public:
  // The lock, or nothing with a one-line reason in *error (UTF-8) when another import holds
  // it (*busy then true) or the lock file cannot be opened (the translations directory is
  // missing or cannot be written). Never waits.
  static std::optional<ImportLock> acquire(const fs::path& translationsDir,
                                           std::string_view languageDir,
                                           std::string_view versionDir, std::string* error,
                                           bool* busy = nullptr);

  ImportLock(ImportLock&& other) noexcept;
  ImportLock& operator=(ImportLock&& other) noexcept;
  ImportLock(const ImportLock&) = delete;
  ImportLock& operator=(const ImportLock&) = delete;
  ~ImportLock();

 private:
  ImportLock(int fd, fs::path path) : fd_(fd), path_(std::move(path)) {}
  void release();

  int fd_ = -1;
  fs::path path_;
};

}  // namespace velarim

#endif  // VELARIM_IMPORTER_TRANSLATION_IMPORT_H_
