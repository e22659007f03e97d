// The codes by which Bible files name the 66 books of the Protestant canon.
//
// USFM and USFX name a book by a three-letter code ("GEN", "1SA", "SNG", "PHM", "REV"); Zefania
// XML by its number in canonical order (1 Genesis .. 66 Revelation); OSIS by its OSIS name
// (kOsisBooks). Codes of books outside the 66 (the deuterocanon, front matter, glossaries) are
// not found.
#ifndef VELARIM_IMPORTER_BOOK_CODES_H_
#define VELARIM_IMPORTER_BOOK_CODES_H_

#include <array>
#include <string_view>

#include "bible/canon.h"

namespace velarim {

// The three-letter USFM codes of the 66 books, by book index, in upper case.
extern const std::array<std::string_view, kLivros> kUsfmBooks;

// The book index (0 Genesis .. 65 Revelation) of a USFM book code, in any letter case; -1 when
// the code names no book of the 66.
int bookIndexOfUsfmCode(std::string_view code);

}  // namespace velarim

#endif  // VELARIM_IMPORTER_BOOK_CODES_H_
