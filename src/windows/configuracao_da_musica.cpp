/*
 * Reads a settings file into padded lines and writes them back, unless the last read failed on a
 * file that exists.
 */
#include "windows/configuracao_da_musica.h"

#include "util/files.h"
#include "util/user_file.h"

namespace velarim {

namespace {

constexpr size_t kLinhasDoArquivo = 3;

}  // namespace

ConfiguracaoDaMusica::ConfiguracaoDaMusica(std::filesystem::path arquivo)
    : arquivo_(std::move(arquivo)), linhas_(kLinhasDoArquivo) {}

bool ConfiguracaoDaMusica::carregar() {
  const FileRead lido = readUserFile(arquivo_, kSettingsFileLimit);
  legivel_ = lido.ok() || lido.missing();
  linhas_ = lido.ok() ? splitLines(lido.bytes) : std::vector<std::string>{};
  // Only grows the list: one line read becomes three, so indexes 0 to 2 stay valid; five stay
  // five.
  if (linhas_.size() < kLinhasDoArquivo) linhas_.resize(kLinhasDoArquivo);
  return legivel_;
}

bool ConfiguracaoDaMusica::salvar() const {
  if (!legivel_) return false;
  return gravarLinhas(linhas_, arquivo_);
}

}  // namespace velarim
