// FigurasAntecipadas: pictures of the program's resources (":/desktop/...") decoded on a worker
// thread while the window that shows them is still being built, so that building it does not
// wait for the decoding.
//
// The thread starts at construction and decodes the pictures in the order given, in the
// format a pixmap keeps (premultiplied alpha, or 32-bit RGB when opaque); figura()
// hands each one over, waiting for it when the thread has not reached it yet. A picture that
// was not in the list is read at once. Joined at destruction. figura() is for one thread (the
// user-interface thread).
#ifndef VELARIM_APP_FIGURAS_ANTECIPADAS_H_
#define VELARIM_APP_FIGURAS_ANTECIPADAS_H_

#include <QImage>
#include <QString>
#include <QStringList>
#include <future>
#include <thread>
#include <utility>
#include <vector>

namespace velarim {

class FigurasAntecipadas {
 public:
  explicit FigurasAntecipadas(const QStringList& caminhos);
  ~FigurasAntecipadas();
  FigurasAntecipadas(const FigurasAntecipadas&) = delete;
  FigurasAntecipadas& operator=(const FigurasAntecipadas&) = delete;

  // The picture of `caminho` (null when it cannot be read).
  QImage figura(const QString& caminho);

 private:
  std::vector<std::pair<QString, std::shared_future<QImage>>> figuras_;
  std::jthread leitor_;
};

}  // namespace velarim

#endif  // VELARIM_APP_FIGURAS_ANTECIPADAS_H_
