// A small hand-written OSIS Bible for the tests that import a translation from a file.
#ifndef VELARIM_TESTS_SUPPORT_SAMPLE_OSIS_H_
#define VELARIM_TESTS_SUPPORT_SAMPLE_OSIS_H_

#include <string>
#include <vector>

namespace velarim::test {

// The first verse of Genesis in sampleOsis() (UTF-8), as the imported translation shows it.
inline constexpr char kSampleOsisGenesis1[] = "No princípio criou Deus os céus e a terra.";

// An OSIS file (UTF-8) of the 66 books, titled "Bíblia de Teste" (work "BT", language pt-BR):
// Genesis with a section title, a note, a cross-reference and a verse range; Exodus in
// milestone verses; a psalm title; one verse in every other book, less the books named (by
// their OSIS codes) in `missingBooks`.
std::string sampleOsis(const std::vector<std::string>& missingBooks = {});

}  // namespace velarim::test

#endif  // VELARIM_TESTS_SUPPORT_SAMPLE_OSIS_H_
