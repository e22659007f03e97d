// A program home for window tests, built with the shared test::TestHome: the shipped
// languages, covers, wallpaper, sounds and settings copied from the source tree's dados/,
// empty dados/bbl and dados/notas, and a small generated translation
// (tests/bible/traducao_ficticia.h) as the current one.
#ifndef VELARIM_TESTS_STUDY_HOME_DE_TESTE_H_
#define VELARIM_TESTS_STUDY_HOME_DE_TESTE_H_

#include "support/test_home.h"

namespace velarim::teste {

class HomeDeTeste : public test::TestHome {
 public:
  // `comTraducao` false leaves dados/bbl empty (no translation can be loaded).
  explicit HomeDeTeste(bool comTraducao = true);
};

}  // namespace velarim::teste

#endif  // VELARIM_TESTS_STUDY_HOME_DE_TESTE_H_
