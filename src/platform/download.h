// Downloads over HTTP and HTTPS into temporary files, with libcurl (opened on the first download).
// Without libcurl on the system every download fails.
//
// Only http and https are spoken, and a redirect may lead only to http or https, at most 5
// times. Certificates are checked. A proxy named in the environment (http_proxy, https_proxy,
// no_proxy) is used as libcurl uses it. A download fails — and leaves no file behind — when the
// server cannot be reached, answers with anything but a 2xx status, sends more than the limit,
// takes longer than the timeouts, or when it is cancelled.
//
// May be called from any thread; each call has its own transfer.
#ifndef VELARIM_PLATFORM_DOWNLOAD_H_
#define VELARIM_PLATFORM_DOWNLOAD_H_

#include <atomic>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace velarim {

// The largest list and the largest picture accepted.
inline constexpr std::size_t kLimiteDeLista = std::size_t{5} << 20;
inline constexpr std::size_t kLimiteDeFigura = std::size_t{10} << 20;

struct OpcoesDeDownload {
  std::size_t limiteDeBytes = kLimiteDeLista;
  std::chrono::milliseconds tempoDeConexao{10'000};
  std::chrono::milliseconds tempoTotal{30'000};
  // When set, a transfer in progress stops within about a tenth of a second of it becoming true.
  const std::atomic<bool>* cancelar = nullptr;
};

// Downloads the address into a new file in the system's temporary directory and returns its
// path; the caller removes the file. Nothing (and no file) when the download fails.
std::optional<std::filesystem::path> baixarParaArquivo(const std::string& endereco,
                                                       const OpcoesDeDownload& opcoes = {});

// Downloads the address as a line file (Windows-1252 text, lines ended by LF or CR LF) and
// returns its lines; the temporary file is removed. Nothing when the download fails or the
// response is not text: it holds a NUL byte or another control character than tab, line feed,
// vertical tab, form feed and carriage return.
std::optional<std::vector<std::string>> baixarLinhas(const std::string& endereco,
                                                     const OpcoesDeDownload& opcoes = {});

// Whether bytes are line-file text in the sense of baixarLinhas.
bool ehTexto(const std::string& bytes);

}  // namespace velarim

#endif  // VELARIM_PLATFORM_DOWNLOAD_H_
