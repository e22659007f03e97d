/*
 * Turns USFM book codes into book indexes by linear search of one table, where a code's position
 * is its index.
 */
#include "importer/book_codes.h"

#include <cstddef>

namespace velarim {

// Reordering entries changes the indexes callers receive; a short list would still compile,
// leaving empty codes at the end.
const std::array<std::string_view, kLivros> kUsfmBooks = {
    "GEN", "EXO", "LEV", "NUM", "DEU", "JOS", "JDG", "RUT", "1SA", "2SA", "1KI",
    "2KI", "1CH", "2CH", "EZR", "NEH", "EST", "JOB", "PSA", "PRO", "ECC", "SNG",
    "ISA", "JER", "LAM", "EZK", "DAN", "HOS", "JOL", "AMO", "OBA", "JON", "MIC",
    "NAM", "HAB", "ZEP", "HAG", "ZEC", "MAL", "MAT", "MRK", "LUK", "JHN", "ACT",
    "ROM", "1CO", "2CO", "GAL", "EPH", "PHP", "COL", "1TH", "2TH", "1TI", "2TI",
    "TIT", "PHM", "HEB", "JAS", "1PE", "2PE", "1JN", "2JN", "3JN", "JUD", "REV",
};

// The length check also keeps the three reads below in bounds. "1sa" becomes "1SA" and returns 8.
int bookIndexOfUsfmCode(std::string_view code) {
  if (code.size() != 3) return -1;
  char upper[3];
  for (size_t i = 0; i < 3; ++i) {
    const char c = code[i];
    upper[i] = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  const std::string_view wanted(upper, 3);
  for (size_t livro = 0; livro < kUsfmBooks.size(); ++livro) {
    if (kUsfmBooks[livro] == wanted) return static_cast<int>(livro);
  }
  return -1;
}

}  // namespace velarim
