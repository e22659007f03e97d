// The program's home: the directory that holds dados/ (and leiame.txt), from which every path
// of the program is built.
//
// It is, in order: the --home DIR option, the VELARIM_HOME environment variable, the
// executable's own directory when it holds dados/ (a portable install), otherwise
// $XDG_DATA_HOME/velarim (default ~/.local/share/velarim). A home without dados/ is seeded on
// first use with a copy of the default data directory shipped with the program.
#ifndef VELARIM_UTIL_HOME_H_
#define VELARIM_UTIL_HOME_H_

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "util/result.h"

namespace velarim {

namespace fs = std::filesystem;

// The directory of the running executable.
fs::path executableDir();

// The home as the rules above choose it; `option` is the value of --home when given. Reads the
// environment; creates nothing.
fs::path resolveHome(const std::optional<fs::path>& option);

// The default data directory shipped with the program, in order: the VELARIM_DATA_DIR
// environment variable; share/velarim/dados beside the executable's directory (an installed
// program: <prefix>/bin and <prefix>/share); share/velarim/dados in the executable's own
// directory (the programs at the top of a build tree, whose build puts a link to the source
// tree's dados/ there). Empty when there is none; nothing else is looked at.
fs::path defaultDataDir();

// Copies `defaultData` to home/dados when home/dados does not exist yet (creating home). Each
// process copies into a directory of its own beside dados/ and renames it into place, so that
// two processes seeding one home at once leave one complete copy. When home/dados exists, the
// shipped files it lacks are copied back from `defaultData`; existing files are left as they
// are. Either way a home without leiame.txt gets the one beside `defaultData`, when there is
// one. Fails, creating nothing, when there is no default data (an empty path); fails, leaving
// no dados/, when the copy fails.
Result<void> seedHome(const fs::path& home, const fs::path& defaultData);

// resolveHome, then seedHome from defaultDataDir(), then makes the result the program's home
// (getDiretorioDoPrograma). Returns nothing, with the reason in *error, when seeding fails.
std::optional<fs::path> prepareHome(const std::optional<fs::path>& option, std::string* error);

// Removes every temporary file of writeFileAtomically (".NAME.tmp-XXXXXX") under
// home/dados/notas, whatever its age: a restore killed part-way leaves one for each note it was
// writing, which prepareHome would keep for an hour. Only for the copy of the program that
// holds the home's single-instance lock (SingleInstance::Start::kFirst), after it took it: any
// other program running on the home could be writing one of them. Returns how many were
// removed.
int removeNoteTemporaryFiles(const fs::path& home);

// The program's home as set by prepareHome or setDiretorioDoPrograma (the current directory
// before either is called). Every path of the program is built from it.
const fs::path& getDiretorioDoPrograma();
void setDiretorioDoPrograma(const fs::path& home);

// Takes "--home DIR" (or "--home=DIR") out of the arguments: returns DIR and removes the option
// from `args`. Nothing when the option is absent; *error is set when DIR is missing.
std::optional<fs::path> takeHomeOption(std::vector<std::string>& args, std::string* error);

}  // namespace velarim

#endif  // VELARIM_UTIL_HOME_H_
