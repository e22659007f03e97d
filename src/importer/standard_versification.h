// The standard verse positions of a translation: the chapters of the 66 books and the verses
// of each, numbered as the King James versification numbers them: 31102 verses, 23145 of them
// in the Old Testament (Genesis to Malachi). The page layout counts on exactly these positions
// in this order, so every translation has one verse line for each of them.
//
// A constant table; any thread.
#ifndef VELARIM_IMPORTER_STANDARD_VERSIFICATION_H_
#define VELARIM_IMPORTER_STANDARD_VERSIFICATION_H_

#include <vector>

namespace velarim {

inline constexpr int kStandardVerses = 31102;
inline constexpr int kStandardOldTestamentVerses = 23145;

// The verse count of each chapter of book `livro` (0 Genesis .. 65 Revelation), chapter 1
// first; empty for any other index.
const std::vector<int>& standardChapters(int livro);

}  // namespace velarim

#endif  // VELARIM_IMPORTER_STANDARD_VERSIFICATION_H_
