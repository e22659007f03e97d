/*
 * Reads whole files under a size limit, sorts failures into causes, passes them on for display,
 * locks files and clears leftover temporary ones. Both public readers share readRegularFile;
 * readUserFile also hands failures other than a missing file to reportFileProblem. From there a
 * problem goes to the calling thread's innermost capture, or else to the process-wide sink, once
 * for each path, direction and cause. FileLock works separately, through flock on the file or on
 * its directory.
 */
#include "util/user_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <set>
#include <tuple>
#include <utility>

namespace velarim {

namespace {

// The mutex guards both sink and reported. The key leaves out the errno value, so two errors of
// the same cause on one path count as one problem.
struct Reporter {
  std::mutex mutex;
  FileProblemSink sink;
  std::set<std::tuple<std::string, bool, FileCause>> reported;
};

// A local static is built on first use, even when several threads arrive together.
Reporter& reporter() {
  static Reporter r;
  return r;
}

// An error of 0 with a cause set means that a check here refused the file, not a system call.
FileRead failed(FileCause cause, int error) {
  FileRead result;
  result.cause = cause;
  result.error = error;
  return result;
}

// The type and size checks use the open descriptor, not the path, so they describe the very file
// that is read even if another is renamed over it meanwhile. A file of exactly maxBytes is
// accepted.
FileRead readRegularFile(const fs::path& path, size_t maxBytes) {
  // O_NONBLOCK: opening a FIFO with no writer returns at once instead of waiting for one.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    int error = errno;
    return failed(causeFromErrno(error), error);
  }
  struct stat info;
  if (::fstat(fd, &info) != 0) {
    // errno is saved before close, which may overwrite it.
    int error = errno;
    ::close(fd);
    return failed(causeFromErrno(error), error);
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    return failed(FileCause::kNotRegular, 0);
  }
  if (info.st_size > 0 && static_cast<unsigned long long>(info.st_size) > maxBytes) {
    ::close(fd);
    return failed(FileCause::kTooLarge, 0);
  }
  FileRead result;
  std::string& bytes = result.bytes;
  // A 100-byte file gets a 101-byte buffer: one read brings 100 bytes, and the next has room for
  // one more and returns 0, which marks the end.
  bytes.resize(static_cast<size_t>(info.st_size) + 1);  // one more shows a file that grew
  size_t done = 0;
  while (true) {
    // A full buffer means the file is longer than fstat said. Growth stops at maxBytes + 1, since
    // that one extra byte is enough to prove the file too large.
    if (done == bytes.size()) {
      if (done > maxBytes) break;
      bytes.resize(std::min(bytes.size() + 65536, maxBytes + 1));
    }
    ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      // A signal interrupted the read before any data arrived; done is unchanged, so the same read
      // is simply repeated.
      if (errno == EINTR) continue;
      int error = errno;
      ::close(fd);
      return failed(causeFromErrno(error), error);
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  ::close(fd);
  if (done > maxBytes) return failed(FileCause::kTooLarge, 0);
  bytes.resize(done);
  return result;
}

bool isTemporaryName(const std::string& name) {
  // ".NAME.tmp-XXXXXX", as writeFileAtomically names its temporary files.
  static constexpr std::string_view kMark = ".tmp-";
  // The shortest match has 13 characters: the dot, a one-letter name, the five-character mark and
  // six more, as in ".a.tmp-Ab12Cd". The last six may be anything.
  if (name.size() < 1 + 1 + kMark.size() + 6 || name[0] != '.') return false;
  return name.compare(name.size() - 6 - kMark.size(), kMark.size(), kMark) == 0;
}

}  // namespace

// ENOTDIR counts as missing because a path that runs through a plain file cannot exist.
FileCause causeFromErrno(int error) {
  switch (error) {
    case 0:
      return FileCause::kNone;
    case ENOENT:
    case ENOTDIR:
      return FileCause::kMissing;
    case EACCES:
    case EPERM:
      return FileCause::kPermission;
    case EROFS:
      return FileCause::kReadOnly;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return FileCause::kDiskFull;
    case EISDIR:
    case ENXIO:
    case ENODEV:
      return FileCause::kNotRegular;
    default:
      return FileCause::kOther;
  }
}

FileRead readFileQuietly(const fs::path& path, size_t maxBytes) {
  return readRegularFile(path, maxBytes);
}

FileRead readUserFile(const fs::path& path, size_t maxBytes) {
  FileRead result = readRegularFile(path, maxBytes);
  if (!result.ok() && !result.missing()) {
    reportFileProblem(FileProblem{path, false, result.cause, result.error});
  }
  return result;
}

// Clearing the memory lets a new sink hear of problems that an earlier one was already told about.
void setFileProblemSink(FileProblemSink sink) {
  Reporter& r = reporter();
  std::lock_guard<std::mutex> guard(r.mutex);
  r.sink = std::move(sink);
  r.reported.clear();
}

namespace {

// The innermost capture of this thread.
thread_local FileProblemCapture* currentCapture = nullptr;

}  // namespace

// Captures form a stack for each thread, linked through outer_. They must end in reverse order on
// the thread that made them, as local objects do, or currentCapture would point to a dead one.
FileProblemCapture::FileProblemCapture() : outer_(currentCapture) { currentCapture = this; }

FileProblemCapture::~FileProblemCapture() { currentCapture = outer_; }

void reportFileProblem(const FileProblem& problem) {
  if (problem.cause == FileCause::kNone) return;
  // A missing file is an ordinary answer when reading; when writing it is still reported.
  if (problem.cause == FileCause::kMissing && !problem.writing) return;
  // Captured problems bypass the reported set, so repeats are all kept and a later report to the
  // sink is not suppressed.
  if (currentCapture != nullptr) {
    currentCapture->problems_.push_back(problem);
    return;
  }
  FileProblemSink sink;
  {
    Reporter& r = reporter();
    std::lock_guard<std::mutex> guard(r.mutex);
    if (!r.reported.emplace(problem.path.string(), problem.writing, problem.cause).second) return;
    // The sink is copied under the mutex, so another thread may replace it during the call below;
    // the old one can then still receive this problem.
    sink = r.sink;
  }
  // Called outside the mutex, so that the sink may read or write files itself.
  if (sink) sink(problem);
}

// Waits for an exclusive flock, then checks that the path still leads to what was locked, and
// starts again if not. If the directory cannot be opened, or 100 attempts fail, the object is left
// without a lock.
FileLock::FileLock(const fs::path& path) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
      // With no file to open, the directory is locked instead, so that those about to create the
      // file still exclude one another.
      fs::path dir = path.parent_path();
      if (dir.empty()) dir = ".";
      fd = ::open(dir.c_str(), O_RDONLY | O_CLOEXEC | O_DIRECTORY);
      if (fd < 0) return;
      while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
      }
      // The file may have been created while this one waited: lock the file then.
      struct stat now;
      if (::stat(path.c_str(), &now) == 0) {
        ::close(fd);
        continue;
      }
      fd_ = fd;
      return;
    }
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
    // A writer may have renamed a new file over this one while this one waited.
    struct stat locked, now;
    // A rename puts a different inode at the path, and a lock on the old one would not hold back
    // anyone opening the path now. Device and inode together identify the file.
    if (::fstat(fd, &locked) == 0 && ::stat(path.c_str(), &now) == 0 &&
        locked.st_dev == now.st_dev && locked.st_ino == now.st_ino) {
      fd_ = fd;
      return;
    }
    ::close(fd);
  }
}

FileLock::~FileLock() {
  if (fd_ >= 0) ::close(fd_);  // closing the last descriptor releases the lock
}

int removeStaleTemporaryFiles(const fs::path& directory, std::chrono::seconds age) {
  int removed = 0;
  std::error_code ec;
  const auto limit = fs::file_time_type::clock::now() - age;
  for (auto it = fs::recursive_directory_iterator(directory, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    std::error_code ec2;
    // is_regular_file follows links, so the second test is needed to leave symbolic links alone.
    if (!it->is_regular_file(ec2) || it->is_symlink(ec2)) continue;
    if (!isTemporaryName(it->path().filename().string())) continue;
    // An age of zero removes every match. Otherwise recent files stay, since a writer may still be
    // using them: with 60 seconds, one changed 30 seconds ago is kept, as is one whose time cannot
    // be read.
    if (age > std::chrono::seconds::zero()) {
      auto changed = it->last_write_time(ec2);
      if (ec2 || changed > limit) continue;
    }
    // Only files really removed are counted; a failed removal does not stop the walk.
    if (fs::remove(it->path(), ec2)) ++removed;
  }
  return removed;
}

// Any stat failure, not just a missing file, gives no stamp. Times are joined into nanoseconds: 2
// s and 5 ns become 2000000005. The change time also moves when a program sets the modification
// time back.
std::optional<FileStamp> fileStamp(const fs::path& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  constexpr long long kNano = 1000000000LL;
  return FileStamp{
      .device = static_cast<unsigned long long>(st.st_dev),
      .inode = static_cast<unsigned long long>(st.st_ino),
      .size = static_cast<unsigned long long>(st.st_size),
      .modified = static_cast<long long>(st.st_mtim.tv_sec) * kNano + st.st_mtim.tv_nsec,
      .changed = static_cast<long long>(st.st_ctim.tv_sec) * kNano + st.st_ctim.tv_nsec};
}

}  // namespace velarim
