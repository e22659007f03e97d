/*
 * Fetches an address into a temporary file through libcurl functions looked up at run time, and
 * can read that file back as lines. A download opens the library, creates the file, configures a
 * handle and hands it to a polling loop, while callbacks write the data and watch the cancel flag.
 * One transfer record, local to the call, links the callbacks with the loop. On failure the
 * temporary file is removed before returning; on success it passes to the caller, or baixarLinhas
 * reads and deletes it.
 */
#include "platform/download.h"

#include <curl/curl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <system_error>

#include "platform/shared_library.h"
#include "util/files.h"
#include "util/versao.h"

namespace velarim {

namespace fs = std::filesystem;

namespace {

// How often a waiting transfer looks at its cancel flag.
constexpr int kIntervaloDeEspera = 100;  // ms

// libcurl is opened on the first download, not linked: loading it and the many libraries it
// needs (TLS, Kerberos, LDAP, SSH clients) would cost every start of the program about 15 ms
// before its first window.
constexpr char kBibliotecaCurl[] = "libcurl.so.4";

// decltype takes each pointer's type from curl's header without evaluating the function, so the
// types match the header and no link-time reference arises.
struct FuncoesCurl {
  decltype(&curl_global_init) globalInit = nullptr;
  decltype(&curl_easy_init) easyInit = nullptr;
  decltype(&curl_easy_setopt) easySetopt = nullptr;
  decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
  decltype(&curl_easy_cleanup) easyCleanup = nullptr;
  decltype(&curl_multi_init) multiInit = nullptr;
  decltype(&curl_multi_add_handle) multiAddHandle = nullptr;
  decltype(&curl_multi_perform) multiPerform = nullptr;
  decltype(&curl_multi_info_read) multiInfoRead = nullptr;
  decltype(&curl_multi_poll) multiPoll = nullptr;
  decltype(&curl_multi_remove_handle) multiRemoveHandle = nullptr;
  decltype(&curl_multi_cleanup) multiCleanup = nullptr;
};

// The library's functions, initialised once; null when the library or one of its functions is
// missing (every download then fails). The library stays loaded until the end.
const FuncoesCurl* curl() {
  // A static local is initialised once even when several threads arrive together. A null result is
  // kept too, so a failed load is not tried again.
  static const FuncoesCurl* const funcoes = []() -> const FuncoesCurl* {
    SharedLibraryFunctions biblioteca(kBibliotecaCurl);
    if (!biblioteca.opened()) return nullptr;
    // Static because the returned pointer must outlive the lambda.
    static FuncoesCurl f;
    biblioteca.find(f.globalInit, "curl_global_init");
    biblioteca.find(f.easyInit, "curl_easy_init");
    biblioteca.find(f.easySetopt, "curl_easy_setopt");
    biblioteca.find(f.easyGetinfo, "curl_easy_getinfo");
    biblioteca.find(f.easyCleanup, "curl_easy_cleanup");
    biblioteca.find(f.multiInit, "curl_multi_init");
    biblioteca.find(f.multiAddHandle, "curl_multi_add_handle");
    biblioteca.find(f.multiPerform, "curl_multi_perform");
    biblioteca.find(f.multiInfoRead, "curl_multi_info_read");
    biblioteca.find(f.multiPoll, "curl_multi_poll");
    biblioteca.find(f.multiRemoveHandle, "curl_multi_remove_handle");
    biblioteca.find(f.multiCleanup, "curl_multi_cleanup");
    // The order matters: globalInit may be called only once the lookups are known to have
    // succeeded, and it must run before the other curl functions are used.
    if (!biblioteca.complete() || f.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) return nullptr;
    return &f;
  }();
  return funcoes;
}

// State shared by the callbacks and executar. `recebidos` never exceeds `limite`, so the
// subtraction in escrever cannot wrap around.
struct Transferencia {
  std::FILE* arquivo = nullptr;
  std::size_t recebidos = 0;
  std::size_t limite = 0;
  const std::atomic<bool>* cancelar = nullptr;

  bool cancelada() const { return cancelar && cancelar->load(); }
};

// A count other than the one given makes libcurl fail the transfer.
std::size_t escrever(char* dados, std::size_t tamanho, std::size_t n, void* usuario) {
  auto* t = static_cast<Transferencia*>(usuario);
  const std::size_t bytes = tamanho * n;
  // Checks the limit before writing: with a limit of 100 and 90 received, a block of 10 passes and
  // one of 11 fails the transfer. This also covers responses that declare no length.
  if (t->cancelada() || bytes > t->limite - t->recebidos) return 0;
  if (std::fwrite(dados, 1, bytes, t->arquivo) != bytes) return 0;
  t->recebidos += bytes;
  return bytes;
}

// A nonzero result makes libcurl abort. It is called even while no data arrives, when escrever
// would not run.
int progresso(void* usuario, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Transferencia*>(usuario)->cancelada() ? 1 : 0;
}

// Handles exist only after curl() has returned a table, so the deleters use it without a null
// test.
struct LiberarEasy {
  void operator()(CURL* c) const { curl()->easyCleanup(c); }
};
struct LiberarMulti {
  void operator()(CURLM* m) const { curl()->multiCleanup(m); }
};

// Runs the transfer to its end; true when it completed with a 2xx status.
bool executar(const FuncoesCurl& f, CURL* easy, const Transferencia& t) {
  std::unique_ptr<CURLM, LiberarMulti> multi(f.multiInit());
  if (!multi || f.multiAddHandle(multi.get(), easy) != CURLM_OK) return false;
  bool ok = false;
  int ativos = 1;
  // Each round moves the transfer forward, then sleeps until there is network activity or the
  // interval ends, which bounds how long a cancellation goes unnoticed.
  while (true) {
    if (f.multiPerform(multi.get(), &ativos) != CURLM_OK) break;
    if (ativos == 0) {
      int restantes = 0;
      while (CURLMsg* msg = f.multiInfoRead(multi.get(), &restantes)) {
        if (msg->msg == CURLMSG_DONE && msg->easy_handle == easy) {
          long status = 0;
          f.easyGetinfo(easy, CURLINFO_RESPONSE_CODE, &status);
          // A 404 page is still a complete transfer with CURLE_OK, so the status has to be tested
          // as well.
          ok = msg->data.result == CURLE_OK && status >= 200 && status < 300;
        }
      }
      break;
    }
    if (t.cancelada()) break;
    if (f.multiPoll(multi.get(), nullptr, 0, kIntervaloDeEspera, nullptr) != CURLM_OK) break;
  }
  // Every exit from the loop passes here: the easy handle must leave the multi handle before
  // either is cleaned up.
  f.multiRemoveHandle(multi.get(), easy);
  return ok;
}

}  // namespace

std::optional<fs::path> baixarParaArquivo(const std::string& endereco,
                                          const OpcoesDeDownload& opcoes) {
  if (opcoes.cancelar && opcoes.cancelar->load()) return std::nullopt;
  const FuncoesCurl* funcoes = curl();
  if (!funcoes) return std::nullopt;
  const FuncoesCurl& f = *funcoes;
  std::unique_ptr<CURL, LiberarEasy> easy(f.easyInit());
  if (!easy) return std::nullopt;

  std::string modelo = getDiretorioTemporario() + "velarim-XXXXXX.tmp";
  // mkstemps replaces the X's in `modelo` itself and creates the file under that unique name; 4 is
  // the length of the ".tmp" suffix.
  const int fd = mkstemps(modelo.data(), 4);
  if (fd < 0) return std::nullopt;
  const fs::path temporario = modelo;
  Transferencia t;
  t.arquivo = fdopen(fd, "wb");
  if (!t.arquivo) {
    // When fdopen fails it has not taken over the descriptor, so it is closed by hand; otherwise
    // fclose closes it.
    close(fd);
    std::error_code erro;
    fs::remove(temporario, erro);
    return std::nullopt;
  }
  t.limite = opcoes.limiteDeBytes;
  t.cancelar = opcoes.cancelar;

  CURL* c = easy.get();
  f.easySetopt(c, CURLOPT_URL, endereco.c_str());
  f.easySetopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  f.easySetopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  f.easySetopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  f.easySetopt(c, CURLOPT_MAXREDIRS, 5L);
  f.easySetopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  f.easySetopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  f.easySetopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(opcoes.tempoDeConexao.count()));
  f.easySetopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(opcoes.tempoTotal.count()));
  // Lets libcurl refuse early when the server declares a larger size; escrever counts the bytes
  // actually received.
  f.easySetopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(opcoes.limiteDeBytes));
  // Keeps libcurl from using signals for its timeouts, which would be unsuitable with several
  // threads.
  f.easySetopt(c, CURLOPT_NOSIGNAL, 1L);
  // libcurl keeps its own copy of the text.
  const std::string agente = "Velarim/" + std::string(kVersaoDoPrograma);
  f.easySetopt(c, CURLOPT_USERAGENT, agente.c_str());
  f.easySetopt(c, CURLOPT_WRITEFUNCTION, &escrever);
  f.easySetopt(c, CURLOPT_WRITEDATA, &t);
  // libcurl calls the progress function only when this option is 0.
  f.easySetopt(c, CURLOPT_NOPROGRESS, 0L);
  f.easySetopt(c, CURLOPT_XFERINFOFUNCTION, &progresso);
  f.easySetopt(c, CURLOPT_XFERINFODATA, &t);

  bool ok = executar(f, c, t);
  // fclose writes out what is still buffered, so a full disk may show up only here.
  if (std::fclose(t.arquivo) != 0) ok = false;
  if (!ok) {
    std::error_code erro;
    fs::remove(temporario, erro);
    return std::nullopt;
  }
  return temporario;
}

bool ehTexto(const std::string& bytes) {
  for (const char ch : bytes) {
    // Without the cast, bytes from 0x80 up, such as an accented letter, could be negative and be
    // rejected as control characters.
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 && (c < '\t' || c > '\r')) return false;
  }
  return true;
}

std::optional<std::vector<std::string>> baixarLinhas(const std::string& endereco,
                                                     const OpcoesDeDownload& opcoes) {
  const std::optional<fs::path> arquivo = baixarParaArquivo(endereco, opcoes);
  if (!arquivo) return std::nullopt;
  std::optional<std::string> bytes = readWholeFile(*arquivo);
  std::error_code erro;
  // Deleted before the contents are judged, so an unreadable or non-text response leaves no file
  // either.
  fs::remove(*arquivo, erro);
  if (!bytes || !ehTexto(*bytes)) return std::nullopt;
  return splitLines(*bytes);
}

}  // namespace velarim
