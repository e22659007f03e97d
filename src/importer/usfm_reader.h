// A Bible in USFM (Unified Standard Format Markers) read as a ModuleReader: one file holding
// one book or several, each starting at its "\id" line, or a directory of such files (those
// whose name ends in ".usfm" or ".sfm", in any letter case, read in the order of their names;
// other files are not read).
//
// USFM is plain text with backslash markers. A file is read once, line by line, and only the
// verses and headings of the 66 books are kept (about the size of the text itself); line ends
// are blanks, except that "\id" and "\ide" take the rest of their line.
//
//   - "\id CODE text": a book, by its three-letter code (book_codes.h); a book outside the 66
//     is read past, and a book found twice (in one file or in two) refuses the source.
//   - "\c N", "\v N": chapter and verse. "\v 1-2" gives its text to the first verse and an empty
//     text to the others, as linked verses; "\v 3a" is verse 3.
//   - Headings, each for the next verse read (one in the middle of a verse goes to the verse
//     after it): "\s", "\s1" and the major section "\ms#" a section heading; "\s2".."\s4",
//     "\mr", "\sr", "\r" and the speaker "\sp" a subheading; "\d" the psalm title, and so is
//     the acrostic letter "\qa".
//   - Left out with what they hold: footnotes "\f ...\f*", "\fe ...\fe*", cross-references
//     "\x ...\x*", figures "\fig ...\fig*", alternate and published numbers ("\ca", "\va",
//     "\vp") and inline references "\rq". A note between two letters or digits stands for a
//     space, as in a SWORD module.
//   - Character markers keep their text ("\add", "\wj", "\qs", "\tl", "\sc", "\bd", "\it",
//     "\k", "\bk", a marker this reader does not know...), also nested ("\+w"); attributes
//     after "|" are left out ("\w palavra|strong="H1234"\w*" gives "palavra"); "\nd ...\nd*" is
//     a divine name, upper-cased as an OSIS module's. Milestones ("\qt-s |...\*", "\ts\*") are
//     left out.
//   - Paragraph, poetry, list and table markers ("\p", "\m", "\q#", "\pi#", "\li#", "\b",
//     "\nb", "\pc", "\mi", "\tr", "\tc#", ...) stand for a space in a verse.
//   - Everything that is not verse text is left out: the book's titles ("\mt#"), running heads
//     and table-of-contents names ("\h", "\toc#"), introductions ("\imt#", "\is#", "\ip",
//     "\io#", ...), "\rem", "\sts", "\cl", "\cp", "\cd", "\periph", "\lit", and text outside
//     a verse.
//
// Encoding: UTF-8, with or without a byte-order mark, or UTF-16 with a byte-order mark. A
// book without a byte-order mark may name another code page in its "\ide" line: Windows-1252
// ("1252", "cp1252", "windows-1252"), or ISO-8859-1 ("latin1", "iso-8859-1", "28591"), read
// as Windows-1252, which holds all its printable characters; the book's lines after "\ide"
// (and its "\id" text) are read in it. Another code page refuses the source; "UTF-8" or "65001"
// changes nothing. A byte-order mark is certain and wins over "\ide".
//
// info(): name is the file's or directory's base name; origin "Arquivo USFM" or "Pasta USFM";
// description (the title) is the text after the code of the first "\id" line of a book of the
// 66 that names the edition ("\id GEN - Bíblia Livre" gives "Bíblia Livre", a leading dash
// dropped). A text that only repeats the book's own name ("\h", "\toc1".."\toc3", letter case
// aside) names the book, not the Bible, and is passed over, and so is the "\id" of front
// matter ("\id FRT Prefácio"); "\h" and "\toc#" never give the title. Without one the
// conversion titles the Bible by its name.
//
// Used from one thread.
#ifndef VELARIM_IMPORTER_USFM_READER_H_
#define VELARIM_IMPORTER_USFM_READER_H_

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bible/canon.h"
#include "importer/module_reader.h"

namespace velarim {

namespace fs = std::filesystem;

class UsfmReader : public ModuleReader {
 public:
  // The file or directory read and ready, or nothing with a one-line reason in *error (UTF-8):
  // a file or directory cannot be read; no "\id" line with a book code is found, or a
  // directory holds no ".usfm" or ".sfm" file ("formato não reconhecido: PATH (...)"); a
  // book is found twice; a book's "\ide" names a code page that is not read.
  static std::unique_ptr<UsfmReader> open(const fs::path& path, std::string* error);

  const ModuleInfo& info() const override { return info_; }

  // The book's verses; each book is handed out once (a second call gives nothing).
  std::vector<ModuleVerse> readBook(std::string_view osisName) override;

 private:
  UsfmReader() = default;

  friend class UsfmParser;

  ModuleInfo info_;
  std::array<std::vector<ModuleVerse>, kLivros> books_;
};

}  // namespace velarim

#endif  // VELARIM_IMPORTER_USFM_READER_H_
