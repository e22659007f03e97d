// SingleInstance: one running copy of the program per home.
//
// The first copy on a home holds an advisory lock (flock) on the file ".velarim.lock" in it
// (created with mode 0600), which the system releases when the copy ends, however it ends. It
// listens on a local socket whose name is derived from a hash of the home's canonical path (a
// Unix socket in the abstract namespace: no file to leave behind). A later copy on the same home
// finds the lock held, asks the first copy through that socket to come to the front and is told
// to end. Both ends check that the other runs as the same user; a connection from anyone else is
// closed unread. The lock and the socket are released when the object is destroyed.
//
// A copy that cannot take the lock does not run on the home: the home is held by a copy of
// another user, or the lock file exists but cannot be opened or locked (another user's file, a
// file system without locks, something that is not a regular file). The one exception is a
// home that this copy cannot change at all: when the lock file cannot be created there and
// nothing under dados/ can be written, the copy runs without the lock, since it can write over
// nothing that another copy keeps.
//
// User-interface thread only; needs a QCoreApplication.
#ifndef VELARIM_PLATFORM_SINGLE_INSTANCE_H_
#define VELARIM_PLATFORM_SINGLE_INSTANCE_H_

#include <QObject>
#include <QString>
#include <filesystem>
#include <optional>

#include "util/user_file.h"

class QSocketNotifier;

namespace velarim {

class SingleInstance : public QObject {
  Q_OBJECT

 public:
  explicit SingleInstance(const std::filesystem::path& home, QObject* parent = nullptr);
  ~SingleInstance() override;

  enum class Start {
    kFirst,        // this copy holds the home: it runs
    kAnother,      // a copy of this user holds the home and was asked to come to the front
    kNoLock,       // the home is read-only for this copy: it runs without the lock
    kInUse,        // a copy of another user holds the home: this copy must not run on it
    kNotLockable,  // the lock file cannot be used (lockProblem says why): this copy must not
                   // run on the home
  };

  // Takes the home or hands over to the copy that holds it. Waits up to 5 s for a copy that
  // holds the lock but does not answer yet (it is starting).
  Start start();

  // The lock file and, after kNotLockable or kNoLock, why it could not be used: the cause and
  // the errno value behind it (0 when it has none).
  const std::filesystem::path& lockFile() const { return lockFile_; }
  FileCause lockCause() const { return lockCause_; }
  int lockError() const { return lockError_; }

  // The local socket's name for the home.
  static QString serverName(const std::filesystem::path& home);

  // Another copy on the same home asked this one to come to the front.
  Q_SIGNAL void activationRequested();

 private:
  // What the copy listening on the home's socket answered.
  enum class Answer {
    kNone,       // nobody listens
    kSent,       // a copy of this user was asked to come to the front
    kOtherUser,  // a process of another user listens
  };

  // The start an answer means: the home held by a copy of this user or of another one;
  // nothing when nobody listens.
  static std::optional<Start> heldBy(Answer answer);
  Start refuse(FileCause cause, int error);
  void listen();
  void acceptConnections();
  Answer askToActivate() const;

  QString serverName_;
  std::filesystem::path home_;
  std::filesystem::path lockFile_;
  FileCause lockCause_ = FileCause::kNone;
  int lockError_ = 0;
  int lock_ = -1;  // the lock file, open and locked while this copy holds the home
  int listener_ = -1;
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace velarim

#endif  // VELARIM_PLATFORM_SINGLE_INSTANCE_H_
