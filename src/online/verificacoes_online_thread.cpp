/*
 * Runs the online checks on a worker thread that shares one Estado with the object through a
 * shared_ptr. iniciar fills that state before it starts the thread, executar goes through the
 * requests in order and stops at the first list it cannot fetch or store, and perguntarNaInterface
 * passes the question back to the object's thread. The mutex in Estado orders the worker's use of
 * dono against the destructor, which clears the pointer, cancels and waits for a limited time.
 */
#include "online/verificacoes_online_thread.h"

#include <QMetaObject>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <system_error>
#include <vector>

#include "online/conteudo_extras.h"
#include "platform/addresses.h"
#include "platform/clock.h"
#include "platform/date_time.h"
#include "platform/download.h"
#include "util/cp1252.h"
#include "util/files.h"
#include "util/paths.h"
#include "util/qt_text.h"
#include "util/text.h"
#include "util/versao.h"

namespace velarim {

namespace fs = std::filesystem;

namespace {

// How long the destructor waits for a cancelled run before leaving it to end on its own.
constexpr std::chrono::milliseconds kEsperaAoDestruir{500};

// The advertisement lists of the study tools, in the order they are fetched, with the number
// of lines a response needs to have more than.
struct Anuncio {
  const char* nome;
  // Exclusive bound: with 2, a response needs at least 3 lines.
  size_t minimoDeLinhas;
};
constexpr Anuncio kAnuncios[] = {
    {"ajuda_biblica_ads", 2},
    {"nomes_biblicos_ads", 2},
    {"pregacoes_ads", 3},
    {"hinos_e_canticos_ads", 3},
};

// Bytes outside letters, digits and "-._~" percent-encoded.
std::string codificarNoEndereco(std::string_view texto) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string saida;
  for (const char ch : texto) {
    // The unsigned value keeps bytes above 127 from becoming negative table indexes. A byte 0xC3
    // gives the digits at 12 and 3, "%C3", so the UTF-8 letter "ã" (C3 A3) becomes "%C3%A3" and a
    // blank becomes "%20".
    const auto c = static_cast<unsigned char>(ch);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
        c == '.' || c == '_' || c == '~') {
      saida.push_back(ch);
    } else {
      saida.push_back('%');
      saida.push_back(kHex[c >> 4]);
      saida.push_back(kHex[c & 15]);
    }
  }
  return saida;
}

}  // namespace

// What the worker needs, held apart from the object so that a detached worker can outlive it. The
// mutex guards dono, respondida and terminada; cancelar is atomic because transfers read it
// without the lock; the other fields are set before the thread starts and are not changed
// afterwards.
struct VerificacoesOnlineThread::Estado {
  fs::path home;
  std::string base;
  std::string hoje;  // today's date text, Windows-1252
  OpcoesDeDownload opcoes;
  std::atomic<bool> cancelar{false};

  std::mutex mutex;
  std::condition_variable sinal;
  VerificacoesOnlineThread* dono = nullptr;  // null once the object is gone
  bool respondida = false;
  bool terminada = false;

  OpcoesDeDownload comLimite(size_t limite) const {
    // The copy differs in its byte limit alone; its cancel pointer still leads to the one shared
    // flag.
    OpcoesDeDownload o = opcoes;
    o.limiteDeBytes = limite;
    return o;
  }

  // A response that may be stored: more than `minimo` lines, line 0 not today's date text.
  std::optional<std::vector<std::string>> baixar(const char* pagina, size_t minimo) const {
    std::optional<std::vector<std::string>> linhas =
        baixarLinhas(base + pagina, comLimite(kLimiteDeLista));
    if (!linhas || linhas->size() <= minimo || (*linhas)[0] == hoje) return std::nullopt;
    return linhas;
  }

  // Writes the response whole and its line 0 into last_load.var.
  bool guardar(const std::vector<std::string>& linhas, const fs::path& arquivo) const {
    // The && order matters: last_load.var is written after the data itself is stored, so a failed
    // write does not mark a response as loaded.
    return criarDiretorios(arquivo.parent_path()) && gravarLinhas(linhas, arquivo) &&
           gravarLinha(linhas[0], Paths(home).ultimaCarga());
  }

  // Fetches the picture into the pictures' directory unless a file of that name is there.
  void baixarFigura(const std::string& nome) const {
    const fs::path pasta = Paths(home).recursosExtras() / "img";
    const fs::path destino = pasta / pathFromWindows1252(nome);
    std::error_code erro;
    // symlink_status does not follow links, so even a link with a missing target counts as present
    // and is left alone.
    if (fs::exists(fs::symlink_status(destino, erro))) return;
    const std::optional<fs::path> temporario = baixarParaArquivo(
        base + "img/" + codificarNoEndereco(windows1252ToUtf8(nome)), comLimite(kLimiteDeFigura));
    if (!temporario) return;
    const std::optional<std::string> bytes = readWholeFile(*temporario);
    // The temporary file is removed before the result of the read is examined, so the early
    // returns below do not leave it behind.
    fs::remove(*temporario, erro);
    if (!bytes || !criarDiretorios(pasta)) return;
    // Checked again because a file of that name may have appeared during the transfer.
    if (fs::exists(fs::symlink_status(destino, erro))) return;
    writeFileAtomically(destino, *bytes);
  }
};

VerificacoesOnlineThread::VerificacoesOnlineThread(fs::path home, QObject* parent)
    : VerificacoesOnlineThread(std::move(home), Tempos{}, parent) {}

VerificacoesOnlineThread::VerificacoesOnlineThread(fs::path home, Tempos tempos, QObject* parent)
    : QObject(parent), home_(std::move(home)) {
  base_ = baseDoServico(lerLinha(0, Paths(home_).servicoWeb()));
  iniciar(tempos);
}

VerificacoesOnlineThread::~VerificacoesOnlineThread() {
  // No thread was started when the base address is empty, and then estado_ is null as well.
  if (!trabalhador_.joinable()) return;
  std::unique_lock<std::mutex> trava(estado_->mutex);
  // Done under the mutex: from here on the worker finds no object to post to, and a worker waiting
  // for an answer cannot miss the change of cancelar between its test and its sleep.
  estado_->dono = nullptr;
  estado_->cancelar = true;
  estado_->sinal.notify_all();
  const bool fim =
      estado_->sinal.wait_for(trava, kEsperaAoDestruir, [this] { return estado_->terminada; });
  trava.unlock();
  if (fim) {
    trabalhador_.join();
  } else {
    trabalhador_.detach();  // it holds its own state and ends at its transfer's next check
  }
}

std::string VerificacoesOnlineThread::baseDoServico(std::string_view servicoWeb) {
  std::string base = trimmed(servicoWeb);
  while (!base.empty() && base.back() == '/') base.pop_back();
  if (base.empty()) return {};
  return base + "/qorvi/webservice/";
}

bool VerificacoesOnlineThread::terminada() const {
  // Without a state no run was started, which counts as ended.
  if (!estado_) return true;
  std::lock_guard<std::mutex> trava(estado_->mutex);
  return estado_->terminada;
}

void VerificacoesOnlineThread::iniciar(Tempos tempos) {
  if (base_.empty()) return;
  estado_ = std::make_shared<Estado>();
  estado_->home = home_;
  estado_->base = base_;
  // Taken once, so the whole run compares with the same date text even if midnight passes
  // meanwhile.
  estado_->hoje = fromQString(dateText(Clock::today()));
  estado_->opcoes.tempoDeConexao = tempos.conexao;
  estado_->opcoes.tempoTotal = tempos.total;
  // Points into the same Estado the worker keeps alive, so it stays valid after the object is
  // gone.
  estado_->opcoes.cancelar = &estado_->cancelar;
  estado_->dono = this;
  trabalhador_ = std::thread(&VerificacoesOnlineThread::executar, estado_);
}

void VerificacoesOnlineThread::executar(std::shared_ptr<Estado> estado) {
  // The lambda lets each early return end the checks and still reach the closing block below,
  // which must run every time to report the end.
  [&] {
    Estado& e = *estado;
    const Paths paths(e.home);
    if (lerLinha(0, paths.ultimaCarga()) == e.hoje) return;

    const auto conteudo = e.baixar("content.php", 2);
    if (!conteudo) return;
    for (size_t i = 2; i < conteudo->size() && !e.cancelar; ++i) {
      if (!ehLinhaDeEntrada((*conteudo)[i])) continue;
      const std::string nome = getCampo((*conteudo)[i], 3, ';');
      if (ehNomeDeFiguraSimples(nome)) e.baixarFigura(nome);
    }
    // Stored after the pictures have been tried, so a run cancelled among them leaves content.data
    // as it was.
    if (e.cancelar || !e.guardar(*conteudo, paths.recursosExtras() / "content.data")) return;

    for (const Anuncio& anuncio : kAnuncios) {
      const std::string nome = anuncio.nome;
      const auto linhas = e.baixar((nome + ".php").c_str(), anuncio.minimoDeLinhas);
      if (!linhas || !e.guardar(*linhas, paths.pastaDeDownloads() / nome / (nome + ".data"))) {
        return;
      }
    }

    const auto versao =
        baixarLinhas(e.base + "ultima_versao_qorvi.php", e.comLimite(kLimiteDeLista));
    if (!versao || versao->size() < 2 || (*versao)[0] == kVersaoCompleta) return;
    if (lerLinha(0, paths.perguntaDeNovaVersao()) == e.hoje) return;
    // The day is recorded before the question is put, so closing the program without answering
    // does not bring it back that day. If it cannot be recorded, nothing is asked.
    if (!gravarLinha(e.hoje, paths.perguntaDeNovaVersao())) return;
    const QString pergunta =
        QString::fromUtf8("Uma Nova Versão da Velarim Está Disponível! (") +
        toQString((*versao)[0]) + QString::fromUtf8("). Sua Versão Antiga é ") +
        toQString(kVersaoCompleta) + QStringLiteral(" Deseja Fazer o Download Agora?");
    perguntarNaInterface(estado, pergunta, toQString((*versao)[1]));
  }();

  std::lock_guard<std::mutex> trava(estado->mutex);
  estado->terminada = true;
  // The lock is still held, so the destructor cannot clear dono and finish between this test and
  // the post. The queued call makes the signal go out on the object's own thread.
  if (VerificacoesOnlineThread* dono = estado->dono) {
    QMetaObject::invokeMethod(
        dono, [dono] { Q_EMIT dono->execucaoTerminada(); }, Qt::QueuedConnection);
  }
  estado->sinal.notify_all();
}

void VerificacoesOnlineThread::perguntarNaInterface(const std::shared_ptr<Estado>& estado,
                                                    const QString& pergunta,
                                                    const QString& endereco) {
  std::unique_lock<std::mutex> trava(estado->mutex);
  VerificacoesOnlineThread* dono = estado->dono;
  if (!dono) return;
  estado->respondida = false;
  // Runs only while the object lives; the state it answers in is shared.
  QMetaObject::invokeMethod(
      dono,
      [dono, estado, pergunta, endereco] {
        if (dono->perguntar && dono->perguntar(pergunta)) openWebAddress(endereco);
        // Locked after the answer is known: holding the mutex while the question is open would
        // block terminada() and the destructor.
        std::lock_guard<std::mutex> t(estado->mutex);
        estado->respondida = true;
        estado->sinal.notify_all();
      },
      Qt::QueuedConnection);
  // Waiting releases the mutex, which the answer and the destructor both need. The test also
  // covers cancellation, or a dropped call would leave the worker waiting forever.
  estado->sinal.wait(trava, [&estado] { return estado->respondida || estado->cancelar; });
}

}  // namespace velarim
