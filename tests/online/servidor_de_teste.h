// ServidorDeTeste: a small HTTP/1.1 server on 127.0.0.1 (an ephemeral port) for the download
// tests, running on its own thread so that a test may block in a download while it answers.
//
// Each path answers as it was told: a body with a status, a redirect, an endless or 50 MB
// stream, a body that stops half way and stays open, or silence. Unknown paths get 404. It
// records every path asked for, in order. Paths may be set while it runs.
#ifndef VELARIM_TESTS_ONLINE_SERVIDOR_DE_TESTE_H_
#define VELARIM_TESTS_ONLINE_SERVIDOR_DE_TESTE_H_

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QThread>

class QTcpServer;

namespace velarim::test {

struct Resposta {
  enum class Tipo {
    kCorpo,      // status + body, with Content-Length
    kRedirecao,  // 302 to `local`
    kEnorme,     // 50 MB of "x", without Content-Length, closed at the end
    kSemFim,     // a 200 header and the first bytes of the body, then nothing, kept open
    kSilencio,   // the request is read and never answered
  };
  Tipo tipo = Tipo::kCorpo;
  int status = 200;
  QByteArray corpo;
  QByteArray local;

  static Resposta comCorpo(const QByteArray& corpo, int status = 200) {
    Resposta r;
    r.corpo = corpo;
    r.status = status;
    return r;
  }
  static Resposta redirecao(const QByteArray& local) {
    Resposta r;
    r.tipo = Tipo::kRedirecao;
    r.local = local;
    return r;
  }
  static Resposta doTipo(Tipo tipo) {
    Resposta r;
    r.tipo = tipo;
    return r;
  }
};

class ServidorDeTeste {
 public:
  ServidorDeTeste();
  ~ServidorDeTeste();

  // "http://127.0.0.1:<port>"
  QString endereco() const;
  quint16 porta() const { return porta_; }

  void definir(const QString& caminho, Resposta resposta);
  void definirCorpo(const QString& caminho, const QByteArray& corpo) {
    definir(caminho, Resposta::comCorpo(corpo));
  }
  // The answer of a path, when it was set.
  bool resposta(const QString& caminho, Resposta* saida) const;

  // The paths asked for so far, in order.
  QStringList pedidos() const;
  void registrar(const QString& caminho);

 private:
  QThread thread_;
  QObject* contexto_ = nullptr;  // lives on thread_
  QTcpServer* servidor_ = nullptr;
  quint16 porta_ = 0;
  mutable QMutex mutex_;
  QHash<QString, Resposta> respostas_;
  QStringList pedidos_;
};

}  // namespace velarim::test

#endif  // VELARIM_TESTS_ONLINE_SERVIDOR_DE_TESTE_H_
