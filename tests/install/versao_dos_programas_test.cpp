// --version of the three programs: one line on stdout, status 0, and nothing else done: no
// window, no home prepared.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/child_process.h"
#include "support/temp_dir.h"

namespace velarim {
namespace {

namespace fs = std::filesystem;

TEST(VersaoDosProgramas, PrintsNameAndVersionAndTouchesNothing) {
  static const struct {
    const char* programa;
    const char* nome;
  } kProgramas[] = {
      {VELARIM_PROGRAMA, "velarim"},
      {VELARIM_CLI, "velarim-cli"},
      {VELARIM_IMPORTER, "velarim-importar"},
  };
  for (const auto& p : kProgramas) {
    SCOPED_TRACE(p.nome);
    const test::TempDir pasta;
    const fs::path home = pasta.path() / "casa";
    // With no display at all, building the window toolkit would end the program.
    const test::ProcessResult r =
        test::runProgram(p.programa, {"--home", home.string(), "--version"},
                         {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM=xcb",
                          "XDG_DATA_HOME=" + (pasta.path() / "xdg").string()});
    EXPECT_EQ(0, r.exitStatus) << r.err;
    EXPECT_EQ(std::string(p.nome) + " " + VELARIM_VERSAO_DO_PROJETO + "\n", r.out);
    EXPECT_EQ("", r.err);
    EXPECT_FALSE(fs::exists(home));
    EXPECT_FALSE(fs::exists(pasta.path() / "xdg"));
  }
}

}  // namespace
}  // namespace velarim
