// TestHome: a program home (the directory that holds dados/) for one test, in a temporary
// directory that goes away with the object.
//
// It starts empty and is built up step by step: directories of the repository's shipped
// dados/ are copied in, translations imported into the build tree's shared test home (the
// KJV, WEB and RV1909 that the prepare_test_home fixture imports) are linked in read-only,
// and single files are written.
//
//   TestHome home;
//   home.withShippedData({"linguagens", "snd"}).withImportedTranslation("english", "KJV");
//   home.write("dados/cfg/autor.var", "Equipe\r\n");
#ifndef VELARIM_TESTS_SUPPORT_TEST_HOME_H_
#define VELARIM_TESTS_SUPPORT_TEST_HOME_H_

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

#include "support/temp_dir.h"

namespace velarim::test {

class TestHome {
 public:
  // An empty home: the directory exists, dados/ does not.
  TestHome();

  const std::filesystem::path& path() const { return dir_.path(); }
  std::filesystem::path dados() const { return path() / "dados"; }

  // Copies the named directories of the repository's dados/ into the home's dados/, or the
  // whole of it when none are named (a freshly seeded home). Throws when one is missing.
  TestHome& withShippedData(std::initializer_list<std::string_view> directories = {});

  // Links dados/bbl/<language>/<version> of the shared test home into this home and makes it
  // the current translation. The translation is only read through the link; throws
  // std::runtime_error when it was not imported (see hasImportedTranslation).
  TestHome& withImportedTranslation(std::string_view language = "english",
                                    std::string_view version = "KJV");

  // Writes a file of the home (path relative to it) with exactly these bytes.
  void write(std::string_view relative, std::string_view bytes) const;
  // The bytes of a file of the home; "<missing>" when it cannot be read.
  std::string read(std::string_view relative) const;

  // The repository's shipped dados/.
  static std::filesystem::path shippedData();
  // The build tree's shared test home.
  static std::filesystem::path sharedTestHome();
  // Whether the shared test home holds that imported translation.
  static bool hasImportedTranslation(std::string_view language = "english",
                                     std::string_view version = "KJV");

 private:
  TempDir dir_;
};

}  // namespace velarim::test

#endif  // VELARIM_TESTS_SUPPORT_TEST_HOME_H_
