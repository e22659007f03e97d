/*
 * Answers HTTP requests on the loopback address with replies that a test sets for each path,
 * including endless, oversized and missing ones. The server and its sockets live on a thread of
 * their own, so a test may block while it waits for a reply. A request is gathered on its socket
 * until the header is complete, then its path is recorded and the matching reply written. The
 * replies and the recorded paths are shared between threads under one mutex.
 */
#include "servidor_de_teste.h"

#include <QHostAddress>
#include <QMetaObject>
#include <QMutexLocker>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <memory>

namespace velarim::test {

namespace {

// 50 × 1,048,576 = 52,428,800 bytes, sent as 800 pieces of 65,536.
constexpr qint64 kTamanhoEnorme = qint64{50} << 20;
constexpr qint64 kPedaco = 64 * 1024;

QByteArray cabecalho(int status, const QByteArray& extra) {
  return "HTTP/1.1 " + QByteArray::number(status) + " Resposta\r\n" + extra +
         "Connection: close\r\n\r\n";
}

// Streams the 50 MB body as the socket drains.
void continuarEnorme(QTcpSocket* s, std::shared_ptr<qint64> enviados) {
  // Stops queuing once 256 KiB wait in the socket; bytesWritten calls it again, so the body never
  // sits in memory as a whole.
  while (*enviados < kTamanhoEnorme && s->bytesToWrite() < 4 * kPedaco) {
    const qint64 n = std::min(kPedaco, kTamanhoEnorme - *enviados);
    s->write(QByteArray(static_cast<int>(n), 'x'));
    *enviados += n;
  }
  if (*enviados >= kTamanhoEnorme) s->disconnectFromHost();
}

void responder(ServidorDeTeste* dono, QTcpSocket* s, const QString& caminho) {
  // Recorded before the lookup, so paths that end in a 404 or in silence appear in pedidos() too.
  dono->registrar(caminho);
  Resposta r;
  if (!dono->resposta(caminho, &r)) {
    r.status = 404;
    r.corpo = "nada";
  }
  switch (r.tipo) {
    case Resposta::Tipo::kCorpo:
      s->write(cabecalho(r.status, "Content-Type: text/plain\r\nContent-Length: " +
                                       QByteArray::number(r.corpo.size()) + "\r\n") +
               r.corpo);
      s->disconnectFromHost();
      break;
    case Resposta::Tipo::kRedirecao:
      s->write(cabecalho(302, "Location: " + r.local + "\r\nContent-Length: 0\r\n"));
      s->disconnectFromHost();
      break;
    case Resposta::Tipo::kEnorme: {
      // Without a Content-Length, the closed connection marks the end of the body.
      s->write(cabecalho(200, "Content-Type: text/plain\r\n"));
      auto enviados = std::make_shared<qint64>(0);
      QObject::connect(s, &QTcpSocket::bytesWritten, s,
                       [s, enviados] { continuarEnorme(s, enviados); });
      continuarEnorme(s, enviados);
      break;
    }
    // Promises 100,000 bytes, sends 6 and leaves the connection open, so the client keeps waiting
    // for the rest.
    case Resposta::Tipo::kSemFim:
      s->write(cabecalho(200, "Content-Type: text/plain\r\nContent-Length: 100000\r\n") +
               "2026\r\n");
      break;
    case Resposta::Tipo::kSilencio:
      break;
  }
}

}  // namespace

ServidorDeTeste::ServidorDeTeste() {
  contexto_ = new QObject;
  contexto_->moveToThread(&thread_);
  thread_.start();
  // The server is created inside the call so that it belongs to the thread. Blocking until it has
  // run means porta_ is set when the constructor returns.
  QMetaObject::invokeMethod(
      contexto_,
      [this] {
        servidor_ = new QTcpServer;
        // Port 0 lets the system pick a free one.
        servidor_->listen(QHostAddress::LocalHost, 0);
        porta_ = servidor_->serverPort();
        QObject::connect(servidor_, &QTcpServer::newConnection, servidor_, [this] {
          while (QTcpSocket* s = servidor_->nextPendingConnection()) {
            QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
              if (s->property("respondido").toBool()) {
                s->readAll();
                return;
              }
              // A request may arrive in pieces, so what came earlier is kept in a property of the
              // socket.
              QByteArray pedido = s->property("pedido").toByteArray() + s->readAll();
              s->setProperty("pedido", pedido);
              if (!pedido.contains("\r\n\r\n")) return;
              s->setProperty("respondido", true);
              // "GET /a HTTP/1.1" splits into three parts, and the second, "/a", is the path.
              const QList<QByteArray> partes = pedido.left(pedido.indexOf("\r\n")).split(' ');
              responder(this, s, partes.size() > 1 ? QString::fromLatin1(partes[1]) : QString());
            });
          }
        });
      },
      Qt::BlockingQueuedConnection);
}

ServidorDeTeste::~ServidorDeTeste() {
  // The server has to be deleted on its own thread while the event loop still runs; contexto_ can
  // go only after the thread has ended.
  QMetaObject::invokeMethod(
      contexto_, [this] { delete servidor_; }, Qt::BlockingQueuedConnection);
  thread_.quit();
  thread_.wait();
  delete contexto_;
}

QString ServidorDeTeste::endereco() const {
  return QStringLiteral("http://127.0.0.1:%1").arg(porta_);
}

void ServidorDeTeste::definir(const QString& caminho, Resposta resposta) {
  QMutexLocker trava(&mutex_);
  respostas_.insert(caminho, std::move(resposta));
}

bool ServidorDeTeste::resposta(const QString& caminho, Resposta* saida) const {
  QMutexLocker trava(&mutex_);
  auto it = respostas_.constFind(caminho);
  if (it == respostas_.constEnd()) return false;
  *saida = *it;
  return true;
}

QStringList ServidorDeTeste::pedidos() const {
  QMutexLocker trava(&mutex_);
  return pedidos_;
}

void ServidorDeTeste::registrar(const QString& caminho) {
  QMutexLocker trava(&mutex_);
  pedidos_ << caminho;
}

}  // namespace velarim::test
