#include "platform/download.h"

#include <curl/curl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <mutex>
#include <system_error>

#include "util/files.h"

namespace velarim {

namespace fs = std::filesystem;

namespace {

// How often a waiting transfer looks at its cancel flag.
constexpr int kIntervaloDeEspera = 100;  // ms

void iniciarCurl() {
  static std::once_flag iniciado;
  std::call_once(iniciado, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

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
  if (t->cancelada() || bytes > t->limite - t->recebidos) return 0;
  if (std::fwrite(dados, 1, bytes, t->arquivo) != bytes) return 0;
  t->recebidos += bytes;
  return bytes;
}

int progresso(void* usuario, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Transferencia*>(usuario)->cancelada() ? 1 : 0;
}

struct LiberarEasy {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct LiberarMulti {
  void operator()(CURLM* m) const { curl_multi_cleanup(m); }
};

// Runs the transfer to its end; true when it completed with a 2xx status.
bool executar(CURL* easy, const Transferencia& t) {
  std::unique_ptr<CURLM, LiberarMulti> multi(curl_multi_init());
  if (!multi || curl_multi_add_handle(multi.get(), easy) != CURLM_OK) return false;
  bool ok = false;
  int ativos = 1;
  while (true) {
    if (curl_multi_perform(multi.get(), &ativos) != CURLM_OK) break;
    if (ativos == 0) {
      int restantes = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi.get(), &restantes)) {
        if (msg->msg == CURLMSG_DONE && msg->easy_handle == easy) {
          long status = 0;
          curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
          ok = msg->data.result == CURLE_OK && status >= 200 && status < 300;
        }
      }
      break;
    }
    if (t.cancelada()) break;
    if (curl_multi_poll(multi.get(), nullptr, 0, kIntervaloDeEspera, nullptr) != CURLM_OK) break;
  }
  curl_multi_remove_handle(multi.get(), easy);
  return ok;
}

}  // namespace

std::optional<fs::path> baixarParaArquivo(const std::string& endereco,
                                          const OpcoesDeDownload& opcoes) {
  if (opcoes.cancelar && opcoes.cancelar->load()) return std::nullopt;
  iniciarCurl();
  std::unique_ptr<CURL, LiberarEasy> easy(curl_easy_init());
  if (!easy) return std::nullopt;

  std::string modelo = getDiretorioTemporario() + "velarim-XXXXXX.tmp";
  const int fd = mkstemps(modelo.data(), 4);
  if (fd < 0) return std::nullopt;
  const fs::path temporario = modelo;
  Transferencia t;
  t.arquivo = fdopen(fd, "wb");
  if (!t.arquivo) {
    close(fd);
    std::error_code erro;
    fs::remove(temporario, erro);
    return std::nullopt;
  }
  t.limite = opcoes.limiteDeBytes;
  t.cancelar = opcoes.cancelar;

  CURL* c = easy.get();
  curl_easy_setopt(c, CURLOPT_URL, endereco.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(opcoes.tempoDeConexao.count()));
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(opcoes.tempoTotal.count()));
  curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(opcoes.limiteDeBytes));
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_USERAGENT, "Velarim/7.0");
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &escrever);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &progresso);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, &t);

  bool ok = executar(c, t);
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
  fs::remove(*arquivo, erro);
  if (!bytes || !ehTexto(*bytes)) return std::nullopt;
  return splitLines(*bytes);
}

}  // namespace velarim
