// The test support itself: what the other tests build on must hold.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "support/child_process.h"
#include "support/files.h"
#include "support/temp_dir.h"
#include "support/test_home.h"

namespace velarim::test {
namespace {

namespace fs = std::filesystem;

TEST(TempDir, IsFreshAndGoesWithEverythingInIt) {
  // The path is copied out because the check that the directory is gone can only run after the
  // inner block has destroyed its owner.
  fs::path kept;
  {
    TempDir a;
    TempDir b;
    kept = a.path();
    EXPECT_NE(a.path(), b.path());
    EXPECT_TRUE(fs::is_empty(a.path()));
    // A file in a subdirectory forces the removal to be recursive.
    writeFile(a.path() / "x" / "y.txt", "y");
  }
  EXPECT_FALSE(fs::exists(kept));
}

TEST(WriteFile, WritesTheBytesAsGivenCreatingDirectories) {
  TempDir dir;
  const std::string bytes("um\r\ndois\0\xE9", 9);
  writeFile(dir.path() / "a" / "b" / "c.bbl", bytes);
  EXPECT_EQ(bytes, fileBytes(dir.path() / "a" / "b" / "c.bbl"));
  // Writing no bytes must cut the existing file to nothing, and an empty file must read
  // differently from a missing one.
  writeFile(dir.path() / "a" / "b" / "c.bbl", "");
  EXPECT_EQ("", fileBytes(dir.path() / "a" / "b" / "c.bbl"));
  EXPECT_EQ("<missing>", fileBytes(dir.path() / "nada"));
  EXPECT_THROW(writeFile(dir.path() / "a" / "b", "x"), std::runtime_error);  // a directory
}

TEST(TestHome, CopiesTheShippedDataItIsAskedFor) {
  TestHome home;
  EXPECT_FALSE(fs::exists(home.dados()));
  home.withShippedData({"linguagens"});
  EXPECT_EQ(fileBytes(TestHome::shippedData() / "linguagens" / "diretorio_linguagem_atual.bbl"),
            home.read("dados/linguagens/diretorio_linguagem_atual.bbl"));
  // Naming directories copies those alone, so a test can rely on the others being absent.
  EXPECT_FALSE(fs::exists(home.dados() / "snd"));
  EXPECT_THROW(home.withShippedData({"nao_existe"}), std::runtime_error);

  TestHome whole;
  whole.withShippedData();
  for (const char* dir : {"linguagens", "snd", "capas", "cfg"}) {
    EXPECT_TRUE(fs::is_directory(whole.dados() / dir)) << dir;
  }
  whole.write("dados/cfg/autor.var", "Equipe\r\n");
  EXPECT_EQ("Equipe\r\n", whole.read("dados/cfg/autor.var"));
}

TEST(TestHome, LinksAnImportedTranslationAndMakesItCurrent) {
  // The translation comes from a separate import step; without it the test is skipped rather than
  // failed.
  if (!TestHome::hasImportedTranslation("english", "KJV")) {
    GTEST_SKIP() << "no KJV in " << TestHome::sharedTestHome();
  }
  TestHome home;
  home.withImportedTranslation("english", "KJV");
  EXPECT_TRUE(fs::is_symlink(home.dados() / "bbl" / "english" / "KJV"));
  EXPECT_TRUE(fs::is_regular_file(home.dados() / "bbl" / "english" / "KJV" / "bible.bbl"));
  EXPECT_EQ("english\r\nKJV\r\n", home.read("dados/bbl/diretorio_idioma_atual.bbl"));
  EXPECT_THROW(home.withImportedTranslation("english", "NADA"), std::runtime_error);
}

TEST(RunProgram, CollectsBothStreamsAndTheExitStatus) {
  // After sh -c, the word following the script becomes $0 and the next one $1. "a b" must
  // therefore arrive as a single argument, with its space intact.
  const ProcessResult r =
      runProgram("/bin/sh", {"-c", "printf 'out %s' \"$1\"; printf err >&2; exit 3", "sh", "a b"});
  EXPECT_TRUE(r.started);
  EXPECT_FALSE(r.timedOut);
  EXPECT_EQ(3, r.exitStatus);
  EXPECT_EQ("out a b", r.out);
  EXPECT_EQ("err", r.err);
}

TEST(RunProgram, ChangesTheEnvironmentAsAsked) {
  // Set in this process first, so that the child would inherit it if the bare name in the list
  // below did not remove it.
  setenv("VELARIM_SUPPORT_GONE", "x", 1);
  // ${NAME-unset} gives "unset" only for a variable that does not exist, so one merely set to an
  // empty value would fail the check.
  const ProcessResult r =
      runProgram("/bin/sh", {"-c", "echo \"${VELARIM_SUPPORT_SET}-${VELARIM_SUPPORT_GONE-unset}\""},
                 {"VELARIM_SUPPORT_SET=dado", "VELARIM_SUPPORT_GONE"});
  unsetenv("VELARIM_SUPPORT_GONE");
  EXPECT_EQ(0, r.exitStatus);
  EXPECT_EQ("dado-unset\n", r.out);
}

TEST(RunProgram, LargeOutputOnBothStreamsDoesNotBlock) {
  // Each stream carries more than a pipe commonly holds (64 KiB on Linux). A runner that read one
  // stream to its end before the other would hang, with the shell stuck writing to stderr.
  const ProcessResult r = runProgram(
      "/bin/sh", {"-c", "head -c 300000 /dev/zero >&2; head -c 300000 /dev/zero; exit 0"});
  EXPECT_EQ(0, r.exitStatus);
  EXPECT_EQ(300000u, r.out.size());
  EXPECT_EQ(300000u, r.err.size());
}

TEST(RunProgram, KillsAProgramThatOutlivesTheTimeout) {
  const auto start = std::chrono::steady_clock::now();
  const ProcessResult r = runProgram("/bin/sleep", {"30"}, {}, std::chrono::milliseconds(200));
  EXPECT_TRUE(r.timedOut);
  EXPECT_EQ(-1, r.exitStatus);
  // The 20 seconds leave ample room for a slow machine beyond the 200 ms timeout, yet stay below
  // the 30 that sleep would take if it were not killed.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));

  // A program that cannot be started also gives -1; the started flag tells the two cases apart.
  const ProcessResult missing = runProgram("/nao/existe", {});
  EXPECT_FALSE(missing.started);
  EXPECT_EQ(-1, missing.exitStatus);
}

}  // namespace
}  // namespace velarim::test
