#include "util/home.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "util/paths.h"

namespace velarim {

namespace {

fs::path& currentHome() {
  static fs::path home;
  return home;
}

const char* environmentValue(const char* name) {
  const char* v = std::getenv(name);
  return (v && *v) ? v : nullptr;
}

}  // namespace

fs::path executableDir() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return fs::current_path(ec);
  return exe.parent_path();
}

fs::path resolveHome(const std::optional<fs::path>& option) {
  std::error_code ec;
  if (option && !option->empty()) return fs::absolute(*option, ec);
  if (const char* v = environmentValue("VELARIM_HOME")) return fs::absolute(v, ec);
  fs::path exe = executableDir();
  if (fs::is_directory(Paths(exe).dados(), ec)) return exe;
  if (const char* xdg = environmentValue("XDG_DATA_HOME")) return fs::path(xdg) / "velarim";
  if (const char* home = environmentValue("HOME")) {
    return fs::path(home) / ".local" / "share" / "velarim";
  }
  return fs::current_path(ec) / "velarim";
}

fs::path defaultDataDir() {
  std::error_code ec;
  if (const char* setting = environmentValue("VELARIM_DATA_DIR")) return fs::absolute(setting, ec);
  const fs::path exe = executableDir();
  const fs::path shared = fs::path("share") / "velarim" / "dados";
  for (const fs::path& candidate : {exe.parent_path() / shared, exe / shared}) {
    if (fs::is_directory(candidate, ec)) return candidate;
  }
  return {};
}

Result<void> seedHome(const fs::path& home, const fs::path& defaultData) {
  std::error_code ec;
  const fs::path target = Paths(home).dados();
  if (fs::exists(target, ec)) return {};
  if (defaultData.empty()) {
    return Failure{
        "the default data directory was not found (share/velarim/dados beside the "
        "program's directory; VELARIM_DATA_DIR names another)"};
  }
  if (!fs::is_directory(defaultData, ec)) {
    return Failure{"default data directory not found: " + defaultData.string()};
  }
  // Copy into a temporary directory first, so that an interrupted copy never passes for a
  // complete home.
  fs::create_directories(home, ec);
  if (ec) return Failure{"cannot create " + home.string() + ": " + ec.message()};
  const fs::path staging = home / ".dados.seeding";
  fs::remove_all(staging, ec);
  for (auto it = fs::recursive_directory_iterator(defaultData, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    const fs::path relative = fs::relative(it->path(), defaultData, ec);
    if (ec) break;
    const fs::path copy = staging / relative;
    if (it->is_directory(ec)) {
      fs::create_directories(copy, ec);
    } else if (it->path().filename() != ".gitkeep") {
      fs::create_directories(copy.parent_path(), ec);
      if (!ec) fs::copy_file(it->path(), copy, fs::copy_options::overwrite_existing, ec);
    }
    if (ec) break;
  }
  if (!ec) fs::rename(staging, target, ec);
  if (ec) {
    Failure failure{"cannot seed " + target.string() + ": " + ec.message()};
    fs::remove_all(staging, ec);
    return failure;
  }
  return {};
}

std::optional<fs::path> prepareHome(const std::optional<fs::path>& option, std::string* error) {
  fs::path home = resolveHome(option);
  const Result<void> seeded = seedHome(home, defaultDataDir());
  if (!seeded) {
    if (error) *error = seeded.message();
    return std::nullopt;
  }
  setDiretorioDoPrograma(home);
  return home;
}

const fs::path& getDiretorioDoPrograma() {
  fs::path& home = currentHome();
  if (home.empty()) {
    std::error_code ec;
    home = fs::current_path(ec);
  }
  return home;
}

void setDiretorioDoPrograma(const fs::path& home) { currentHome() = home; }

std::optional<fs::path> takeHomeOption(std::vector<std::string>& args, std::string* error) {
  std::optional<fs::path> home;
  for (size_t i = 0; i < args.size();) {
    if (args[i] == "--home") {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        if (error) *error = "--home needs a directory";
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i));
        return std::nullopt;
      }
      home = fs::path(args[i + 1]);
      args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                 args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
    } else if (args[i].rfind("--home=", 0) == 0) {
      home = fs::path(args[i].substr(7));
      args.erase(args.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  return home;
}

}  // namespace velarim
