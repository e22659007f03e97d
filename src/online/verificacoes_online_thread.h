// VerificacoesOnlineThread: the online checks of every start. A worker thread fetches, once,
// from the web service (dados/cfg/servico_web.var + "/qorvi/webservice/") the extras' content
// and pictures, the advertisement lines of four study tools and the number of the newest
// version, and stores them under dados/downloads/. With an empty web service setting nothing
// goes online.
//
// The chain of requests, each going on only when the one before it did:
//   1. nothing at all when downloads/last_load.var holds today's date text;
//   2. content.php (more than 2 lines, line 0 not today's date text): the picture of every entry
//      line whose field 3 is a plain file name, fetched from img/<name> into
//      recursosextras/img/<name> unless that file is already there; then the response into
//      recursosextras/content.data and its line 0 into last_load.var;
//   3.-6. ajuda_biblica_ads.php, nomes_biblicos_ads.php (more than 2 lines),
//      pregacoes_ads.php, hinos_e_canticos_ads.php (more than 3 lines), each into
//      <name>/<name>.data, with its line 0 into last_load.var;
//   7. ultima_versao_qorvi.php: when its line 0 is not this program's version, the new-version
//      question, at most once a day (dados/cfg/pergunta_nova_versao.var keeps the day); on
//      yes the download page of line 1 is opened when it is an http or https address.
// Responses are stored line by line with CR LF, each file written whole. A response that fails
// to download, is not text, or breaks a rule ends the run silently.
//
// The object lives on the user-interface thread; the worker touches no widget and no memory of
// the windows: the question is asked on the user-interface thread (perguntar) while the worker
// waits. Destroying the object cancels the run: a transfer stops within a tenth of a second,
// and the destructor waits for the worker at most half a second before leaving it to end on
// its own.
#ifndef VELARIM_ONLINE_VERIFICACOES_ONLINE_THREAD_H_
#define VELARIM_ONLINE_VERIFICACOES_ONLINE_THREAD_H_

#include <QObject>
#include <QString>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace velarim {

class VerificacoesOnlineThread : public QObject {
  Q_OBJECT

 public:
  // The time a connection and a whole request may take.
  struct Tempos {
    std::chrono::milliseconds conexao{10'000};
    std::chrono::milliseconds total{30'000};
  };

  // Reads the web service setting and today's date of the home `home` and starts the run at
  // once (none when the setting is empty).
  explicit VerificacoesOnlineThread(std::filesystem::path home, QObject* parent = nullptr);
  VerificacoesOnlineThread(std::filesystem::path home, Tempos tempos, QObject* parent = nullptr);
  ~VerificacoesOnlineThread() override;

  // The base address of the requests; empty when online checks are off.
  const std::string& base() const { return base_; }

  // Whether the run has ended (or never started).
  bool terminada() const;

  // Asks the new-version question and answers whether the user said yes; called on the
  // user-interface thread. Unset: the question is answered no.
  std::function<bool(const QString& pergunta)> perguntar;

  // The base address for a web service setting (blanks and final "/" ignored); empty for an
  // empty setting.
  static std::string baseDoServico(std::string_view servicoWeb);

  // Emitted (to the user-interface thread) when the run ends.
  Q_SIGNAL void execucaoTerminada();

 private:
  struct Estado;

  void iniciar(Tempos tempos);
  static void executar(std::shared_ptr<Estado> estado);
  // Hands the question to the user-interface thread and waits for its answer (or for the run
  // to be cancelled).
  static void perguntarNaInterface(const std::shared_ptr<Estado>& estado, const QString& pergunta,
                                   const QString& endereco);

  std::filesystem::path home_;
  std::string base_;
  std::shared_ptr<Estado> estado_;
  std::thread trabalhador_;
};

}  // namespace velarim

#endif  // VELARIM_ONLINE_VERIFICACOES_ONLINE_THREAD_H_
