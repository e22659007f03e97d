// SingleInstance: one running copy of the program per home.
//
// The first copy on a home holds an advisory lock (flock) on the file ".velarim.lock" in it,
// which the system releases when the copy ends, however it ends. It listens on a local socket
// whose name is derived from a hash of the home's canonical path (a Unix socket in the abstract
// namespace: no file to leave behind). A later copy on the same home finds the lock held, asks
// the first copy through that socket to come to the front and is told to end. Both ends check
// that the other runs as the same user; a connection from anyone else is closed unread. The
// lock and the socket are released when the object is destroyed.
//
// User-interface thread only; needs a QCoreApplication.
#ifndef VELARIM_PLATFORM_SINGLE_INSTANCE_H_
#define VELARIM_PLATFORM_SINGLE_INSTANCE_H_

#include <QObject>
#include <QString>
#include <filesystem>

class QSocketNotifier;

namespace velarim {

class SingleInstance : public QObject {
  Q_OBJECT

 public:
  explicit SingleInstance(const std::filesystem::path& home, QObject* parent = nullptr);
  ~SingleInstance() override;

  enum class Start {
    kFirst,    // this copy holds the home: it runs
    kAnother,  // another copy holds the home and was asked to come to the front
    kNoLock,   // the lock file could not be created (a read-only home): runs without it
  };

  // Takes the home or hands over to the copy that holds it.
  Start start();

  // The local socket's name for the home.
  static QString serverName(const std::filesystem::path& home);

  // Another copy on the same home asked this one to come to the front.
  Q_SIGNAL void activationRequested();

 private:
  void listen();
  void acceptConnections();
  bool askToActivate() const;

  QString serverName_;
  std::filesystem::path lockFile_;
  int lock_ = -1;  // the lock file, open and locked while this copy holds the home
  int listener_ = -1;
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace velarim

#endif  // VELARIM_PLATFORM_SINGLE_INSTANCE_H_
