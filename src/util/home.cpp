#include "util/home.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "util/files.h"
#include "util/paths.h"
#include "util/user_file.h"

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

// Copies the default data (without the .gitkeep markers) into `to`, which exists.
void copyShippedFiles(const fs::path& from, const fs::path& to, std::error_code& ec) {
  for (auto it = fs::recursive_directory_iterator(from, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    const fs::path relative = fs::relative(it->path(), from, ec);
    if (ec) break;
    const fs::path copy = to / relative;
    if (it->is_directory(ec)) {
      fs::create_directories(copy, ec);
    } else if (it->path().filename() != ".gitkeep") {
      fs::create_directories(copy.parent_path(), ec);
      if (!ec) fs::copy_file(it->path(), copy, fs::copy_options::overwrite_existing, ec);
    }
    if (ec) break;
  }
}

// Copies `from` to `to` unless `to` exists (a link, even a broken one, counts): through a
// temporary file beside `to` that is linked in place, so that a file another process made
// meanwhile is never replaced and no half-copied file is ever seen.
void copyIfMissing(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  if (fs::exists(fs::symlink_status(to, ec))) return;
  const std::optional<std::string> bytes = readWholeFile(from);
  if (!bytes) return;
  std::string pattern =
      (to.parent_path() / ("." + to.filename().string() + ".tmp-XXXXXX")).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  int fd = ::mkstemp(name.data());
  if (fd < 0) return;
  const char* p = bytes->data();
  size_t left = bytes->size();
  bool ok = ::fchmod(fd, 0644) == 0;
  while (ok && left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
      break;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  if (ok) ::link(name.data(), to.c_str());  // fails, changing nothing, when `to` exists
  ::unlink(name.data());
}

// Gives a seeded home back the shipped files it lacks, leaving every existing file as it is.
void restoreShippedFiles(const fs::path& defaultData, const fs::path& dados) {
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(defaultData, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    std::error_code ec2;
    // The iterator's paths begin with defaultData: no need to resolve links to compare them.
    const fs::path relative = it->path().lexically_relative(defaultData);
    if (relative.empty()) continue;
    const fs::path copy = dados / relative;
    if (it->is_directory(ec2)) {
      if (!fs::exists(fs::symlink_status(copy, ec2))) fs::create_directories(copy, ec2);
    } else if (it->path().filename() != ".gitkeep") {
      copyIfMissing(it->path(), copy);
    }
  }
}

// Gives the home the shipped read-me (leiame.txt beside the default data directory) when it
// has none.
void restoreReadMe(const fs::path& defaultData, const fs::path& home) {
  std::error_code ec;
  const fs::path shipped = defaultData.parent_path() / "leiame.txt";
  if (fs::is_regular_file(shipped, ec)) copyIfMissing(shipped, Paths(home).leiame());
}

// Removes the copies of seeding processes that were killed more than an hour ago.
void removeStaleSeedingDirectories(const fs::path& home) {
  std::error_code ec;
  const auto limit = fs::file_time_type::clock::now() - std::chrono::hours(1);
  for (auto it = fs::directory_iterator(home, ec); !ec && it != fs::directory_iterator();
       it.increment(ec)) {
    std::error_code ec2;
    if (it->path().filename().string().rfind(".dados.seeding", 0) != 0) continue;
    if (!it->is_directory(ec2) || it->is_symlink(ec2)) continue;
    auto changed = it->last_write_time(ec2);
    if (!ec2 && changed < limit) fs::remove_all(it->path(), ec2);
  }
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
  if (fs::exists(target, ec)) {
    if (!defaultData.empty() && fs::is_directory(defaultData, ec)) {
      restoreShippedFiles(defaultData, target);
      restoreReadMe(defaultData, home);
    }
    return {};
  }
  if (defaultData.empty()) {
    return Failure{
        "the default data directory was not found (share/velarim/dados beside the "
        "program's directory; VELARIM_DATA_DIR names another)"};
  }
  if (!fs::is_directory(defaultData, ec)) {
    return Failure{"default data directory not found: " + defaultData.string()};
  }
  // Each process copies into a directory of its own, so that an interrupted copy never passes
  // for a complete home and two processes seeding one home never mix their copies: the first
  // complete copy is renamed into place, a later one is discarded.
  fs::create_directories(home, ec);
  if (ec) return Failure{"cannot create " + home.string() + ": " + ec.message()};
  removeStaleSeedingDirectories(home);
  std::string pattern = (home / ".dados.seeding-XXXXXX").string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (::mkdtemp(name.data()) == nullptr) {
    return Failure{"cannot seed " + target.string() + ": " + std::strerror(errno)};
  }
  const fs::path staging(name.data());
  copyShippedFiles(defaultData, staging, ec);
  if (!ec && ::rename(staging.c_str(), target.c_str()) != 0) {
    const int error = errno;
    std::error_code ignored;
    // Another process renamed its complete copy first.
    if ((error != EEXIST && error != ENOTEMPTY) || !fs::is_directory(target, ignored)) {
      ec = std::error_code(error, std::generic_category());
    }
  }
  if (ec) {
    Failure failure{"cannot seed " + target.string() + ": " + ec.message()};
    fs::remove_all(staging, ec);
    return failure;
  }
  fs::remove_all(staging, ec);  // the copy of a process that lost the rename
  restoreReadMe(defaultData, home);
  return {};
}

std::optional<fs::path> prepareHome(const std::optional<fs::path>& option, std::string* error) {
  fs::path home = resolveHome(option);
  const Result<void> seeded = seedHome(home, defaultDataDir());
  if (!seeded) {
    if (error) *error = seeded.message();
    return std::nullopt;
  }
  // A process killed while writing leaves its temporary file; an hour-old one is no one's.
  removeStaleTemporaryFiles(Paths(home).dados(), std::chrono::hours(1));
  setDiretorioDoPrograma(home);
  return home;
}

int removeNoteTemporaryFiles(const fs::path& home) {
  return removeStaleTemporaryFiles(Paths(home).pastaDeNotas(), std::chrono::seconds::zero());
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
