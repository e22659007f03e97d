#include "util/home.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace velarim {

namespace {

fs::path& homeAtual() {
  static fs::path home;
  return home;
}

const char* variavel(const char* nome) {
  const char* v = std::getenv(nome);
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
  if (const char* v = variavel("VELARIM_HOME")) return fs::absolute(v, ec);
  fs::path exe = executableDir();
  if (fs::is_directory(exe / "dados", ec)) return exe;
  if (const char* xdg = variavel("XDG_DATA_HOME")) return fs::path(xdg) / "velarim";
  if (const char* home = variavel("HOME")) return fs::path(home) / ".local" / "share" / "velarim";
  return fs::current_path(ec) / "velarim";
}

fs::path defaultDataDir() {
  std::error_code ec;
  fs::path instalado = executableDir().parent_path() / "share" / "velarim" / "dados";
  if (fs::is_directory(instalado, ec)) return instalado;
  return fs::path(VELARIM_SOURCE_DATA_DIR);
}

bool seedHome(const fs::path& home, const fs::path& defaultData, std::string* error) {
  std::error_code ec;
  fs::path destino = home / "dados";
  if (fs::exists(destino, ec)) return true;
  if (!fs::is_directory(defaultData, ec)) {
    if (error) *error = "default data directory not found: " + defaultData.string();
    return false;
  }
  // Copy into a temporary directory first, so that an interrupted copy never passes for a
  // complete home.
  fs::create_directories(home, ec);
  if (ec) {
    if (error) *error = "cannot create " + home.string() + ": " + ec.message();
    return false;
  }
  fs::path temporario = home / ".dados.seeding";
  fs::remove_all(temporario, ec);
  for (auto it = fs::recursive_directory_iterator(defaultData, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    const fs::path relativo = fs::relative(it->path(), defaultData, ec);
    if (ec) break;
    const fs::path alvo = temporario / relativo;
    if (it->is_directory(ec)) {
      fs::create_directories(alvo, ec);
    } else if (it->path().filename() != ".gitkeep") {
      fs::create_directories(alvo.parent_path(), ec);
      if (!ec) fs::copy_file(it->path(), alvo, fs::copy_options::overwrite_existing, ec);
    }
    if (ec) break;
  }
  if (!ec) fs::rename(temporario, destino, ec);
  if (ec) {
    if (error) *error = "cannot seed " + destino.string() + ": " + ec.message();
    fs::remove_all(temporario, ec);
    return false;
  }
  return true;
}

std::optional<fs::path> prepareHome(const std::optional<fs::path>& option, std::string* error) {
  fs::path home = resolveHome(option);
  if (!seedHome(home, defaultDataDir(), error)) return std::nullopt;
  setDiretorioDoPrograma(home);
  return home;
}

const fs::path& getDiretorioDoPrograma() {
  fs::path& home = homeAtual();
  if (home.empty()) {
    std::error_code ec;
    home = fs::current_path(ec);
  }
  return home;
}

void setDiretorioDoPrograma(const fs::path& home) { homeAtual() = home; }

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
