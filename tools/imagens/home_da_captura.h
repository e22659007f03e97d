// The temporary home the README's pictures are taken on: the languages and settings of a
// prepared home copied, its current translation linked (the marks file left out), so nothing
// the pictures do reaches the original home.
#ifndef VELARIM_TOOLS_IMAGENS_HOME_DA_CAPTURA_H_
#define VELARIM_TOOLS_IMAGENS_HOME_DA_CAPTURA_H_

#include <QTemporaryDir>
#include <filesystem>

namespace velarim {

// Fills the empty directory `home` from `origem`; false when `origem` has no current
// translation.
bool prepararHomeDaCaptura(const std::filesystem::path& origem, const std::filesystem::path& home);

// The start the picture tools share: their command line is `programa HOME OUTPUT.png`, and the
// empty temporary directory `dir` becomes the home, prepared from HOME, in `*home`. Returns 0
// when it is ready; otherwise the tool's exit status, its message written: 2 for a wrong
// command line, 1 for a HOME without a current translation.
int iniciarCaptura(int argc, char** argv, const char* programa, const QTemporaryDir& dir,
                   std::filesystem::path* home);

}  // namespace velarim

#endif  // VELARIM_TOOLS_IMAGENS_HOME_DA_CAPTURA_H_
