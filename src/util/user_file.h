// Reading, locking and reporting the reader's files: settings, stores and everything under the
// home's dados/ that the program reads back.
//
// A read tells a missing file from one that cannot be read (a permission, a FIFO, a device, a
// directory, a link to one of these) and from one larger than the caller's limit, so that a
// file that exists but could not be read is never taken for absent and written over. Reads and
// whole-file writes (writeFileAtomically in util/files.h) that fail report to one process-wide
// reporter, once per file and cause; the windows connect it to their message dialog.
//
// All functions may be called from any thread; the sink is called on the thread that failed.
#ifndef VELARIM_UTIL_USER_FILE_H_
#define VELARIM_UTIL_USER_FILE_H_

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace velarim {

namespace fs = std::filesystem;

// The limit for one-line and few-line settings files.
inline constexpr size_t kSettingsFileLimit = size_t{1} << 20;

// Why a file could not be read or written.
enum class FileCause {
  kNone,        // no failure
  kMissing,     // the file (or a directory on its path) does not exist
  kPermission,  // EACCES, EPERM
  kReadOnly,    // EROFS
  kDiskFull,    // ENOSPC, EDQUOT, EFBIG
  kNotRegular,  // a FIFO, a device, a socket or a directory
  kTooLarge,    // larger than the reader's limit
  kOther,       // any other system error
};

// The cause an errno value stands for (kOther for values not listed above).
FileCause causeFromErrno(int error);

// The result of readUserFile: the bytes when `cause` is kNone.
struct FileRead {
  FileCause cause = FileCause::kNone;
  int error = 0;  // the errno value behind kPermission, kReadOnly, kDiskFull and kOther
  std::string bytes;

  bool ok() const { return cause == FileCause::kNone; }
  bool missing() const { return cause == FileCause::kMissing; }
};

// Reads the whole regular file at `path` (through symbolic links), of at most `maxBytes`
// bytes. Never blocks on a FIFO or reads a device. Every failure other than kMissing is
// reported (reportFileProblem).
FileRead readUserFile(const fs::path& path, size_t maxBytes);

// The same read without reporting, for files whose absence or failure the caller handles.
FileRead readFileQuietly(const fs::path& path, size_t maxBytes);

// One failed read or write of a file.
struct FileProblem {
  fs::path path;
  bool writing = false;
  FileCause cause = FileCause::kOther;
  int error = 0;  // errno, 0 when the cause has none
};

using FileProblemSink = std::function<void(const FileProblem&)>;

// Sets the process's reporter (an empty function: none) and forgets what was reported before.
void setFileProblemSink(FileProblemSink sink);

// Passes the problem to the reporter unless the same (file, reading or writing, cause) was
// reported before. Does nothing for kNone and for a read of a missing file (a write into a
// missing directory is reported).
void reportFileProblem(const FileProblem& problem);

// An advisory lock (flock) held on a file for the duration of a read-change-write, so that two
// processes that lock the same file never interleave. Waits for the lock. The lock is taken
// on the file's current contents: when a writer replaced the file (a rename) while this one
// waited, it locks the new file. A missing file is locked through its directory. Locks of one
// process on the same file exclude each other too: do not nest them.
class FileLock {
 public:
  explicit FileLock(const fs::path& path);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // False when neither the file nor its directory could be opened.
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// Removes, under `directory` and its subdirectories, the temporary files that
// writeFileAtomically leaves when a process is killed mid-write (".NAME.tmp-XXXXXX"), last
// changed more than `age` ago; every one of them, whatever its time, when `age` is not above
// zero. Returns how many were removed.
int removeStaleTemporaryFiles(const fs::path& directory, std::chrono::seconds age);

// What identifies a file's contents without reading them: the device and inode (a file
// renamed over it is another), the size and the times of its last change. Two stamps of one
// path that differ mean the file was written or replaced between them.
struct FileStamp {
  unsigned long long device = 0, inode = 0, size = 0;
  long long modified = 0;  // nanoseconds since the epoch
  long long changed = 0;   // of the inode, nanoseconds since the epoch
  bool operator==(const FileStamp&) const = default;
};

// The stamp of the file at `path` (through symbolic links); nothing when it does not exist or
// cannot be examined.
std::optional<FileStamp> fileStamp(const fs::path& path);

// Takes, while it lives, every file problem reported on the thread that created it (all of
// them, also those reported before), instead of the process's reporter: for a caller that
// tells the user itself why an action failed. Captures nest; the innermost takes the problems.
// Not movable; destroyed on the thread that created it.
class FileProblemCapture {
 public:
  FileProblemCapture();
  ~FileProblemCapture();
  FileProblemCapture(const FileProblemCapture&) = delete;
  FileProblemCapture& operator=(const FileProblemCapture&) = delete;

  // The problems taken so far, oldest first.
  const std::vector<FileProblem>& problems() const { return problems_; }

 private:
  friend void reportFileProblem(const FileProblem& problem);
  FileProblemCapture* outer_;
  std::vector<FileProblem> problems_;
};

}  // namespace velarim

#endif  // VELARIM_UTIL_USER_FILE_H_
