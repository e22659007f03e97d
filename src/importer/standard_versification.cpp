/*
 * Copies the chapter and verse counts of SWORD's built-in KJV versification into one table, a
 * vector of verse counts per book, on the first call, and from then on hands out references into
 * that table.
 */
#include "importer/standard_versification.h"

#include <versificationmgr.h>

#include <array>

#include "bible/canon.h"
#include "importer/translation_import.h"

namespace velarim {

namespace {

using Chapters = std::array<std::vector<int>, kLivros>;

Chapters readStandardChapters() {
  Chapters chapters;
  const sword::VersificationMgr::System* kjv =
      sword::VersificationMgr::getSystemVersificationMgr()->getVersificationSystem("KJV");
  if (kjv == nullptr) return chapters;
  for (int livro = 0; livro < kLivros; ++livro) {
    const std::string osis(kOsisBooks[static_cast<size_t>(livro)]);
    // Book numbers count from 1; getBook counts from 0.
    const int number = kjv->getBookNumberByOSISName(osis.c_str());
    const sword::VersificationMgr::Book* book = number >= 1 ? kjv->getBook(number - 1) : nullptr;
    // The name is checked as well as the number, so a book the system does not hold keeps an empty
    // list instead of taking another book's counts.
    if (book == nullptr || osis != book->getOSISName()) continue;
    for (int chapter = 1; chapter <= book->getChapterMax(); ++chapter) {
      chapters[static_cast<size_t>(livro)].push_back(book->getVerseMax(chapter));
    }
  }
  return chapters;
}

}  // namespace

const std::vector<int>& standardChapters(int livro) {
  static const Chapters chapters = readStandardChapters();
  static const std::vector<int> none;
  return ehLivro(livro) ? chapters[static_cast<size_t>(livro)] : none;
}

}  // namespace velarim
