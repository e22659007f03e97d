/*
 * Keeps each category as one text file and edits it by reading all its lines, changing the list in
 * memory and writing the whole file back. Names pass through nomeValido inside arquivo, which
 * answers a refused name with an empty path, the signal the other methods test. No list is cached,
 * so each call works from what is on disk.
 */
#include "study/categorias_de_ajuda.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "util/cp1252.h"
#include "util/files.h"
#include "util/text.h"
#include "util/user_file.h"

namespace velarim {

bool CategoriasDeAjuda::nomeValido(std::string_view nome) {
  if (nome.empty() || nome == "." || nome == "..") return false;
  for (char c : nome) {
    // The cast is needed where char is signed: "ã" is 0xE3, or 227, but would read as -29 and be
    // refused as a control character.
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) return false;
    if (std::string_view("/\\:<>\"|?*").find(c) != std::string_view::npos) return false;
  }
  return true;
}

std::vector<std::string> CategoriasDeAjuda::categorias() const {
  std::vector<std::string> nomes = listarArquivos(diretorio_, "*.txt");
  semExtensoes(nomes);
  return nomes;
}

std::filesystem::path CategoriasDeAjuda::arquivo(std::string_view nome) const {
  if (!nomeValido(nome)) return {};
  return diretorio_ / pathFromWindows1252(std::string(nome) + ".txt");
}

bool CategoriasDeAjuda::existe(std::string_view nome) const {
  const std::filesystem::path f = arquivo(nome);
  std::error_code erro;
  return !f.empty() && std::filesystem::exists(f, erro);
}

std::optional<std::vector<std::string>> CategoriasDeAjuda::referencias(
    std::string_view nome) const {
  const std::filesystem::path f = arquivo(nome);
  if (f.empty()) return std::nullopt;
  const FileRead lido = readUserFile(f, kLineFileLimit);
  if (!lido.ok()) return std::nullopt;
  return splitLines(lido.bytes);
}

CategoriasDeAjuda::Criacao CategoriasDeAjuda::criar(std::string_view nome) const {
  const std::filesystem::path f = arquivo(nome);
  if (f.empty()) return Criacao::kNomeInvalido;
  if (!criarDiretorios(diretorio_)) return Criacao::kFalhou;
  // O_CREAT with O_EXCL tests and creates in one step, so a file that appears after an earlier
  // existe call gives EEXIST and is not truncated.
  const int fd = ::open(f.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    if (errno == EEXIST) return Criacao::kExistente;
    if (errno == ENAMETOOLONG || errno == EILSEQ || errno == EINVAL) return Criacao::kNomeInvalido;
    reportFileProblem({f, true, causeFromErrno(errno), errno});
    return Criacao::kFalhou;
  }
  ::close(fd);
  return Criacao::kCriada;
}

bool CategoriasDeAjuda::acrescentarReferencia(std::string_view nome,
                                              std::string_view referencia) const {
  // Reading comes first, so a category whose file cannot be read is not created or overwritten
  // here.
  std::optional<std::vector<std::string>> linhas = referencias(nome);
  if (!linhas) return false;
  linhas->emplace_back(referencia);
  return gravarLinhas(*linhas, arquivo(nome));
}

bool CategoriasDeAjuda::excluirReferencia(std::string_view nome,
                                          std::string_view referencia) const {
  std::optional<std::vector<std::string>> linhas = referencias(nome);
  if (!linhas) return false;
  // Both sides are compared in upper case: "SALMOS 23" removes the first line reading "Salmos 23",
  // and a later duplicate stays.
  const std::string procurada = toUpper(referencia);
  for (auto it = linhas->begin(); it != linhas->end(); ++it) {
    if (toUpper(*it) == procurada) {
      linhas->erase(it);
      return gravarLinhas(*linhas, arquivo(nome));
    }
  }
  return false;
}

bool CategoriasDeAjuda::excluir(std::string_view nome) const {
  const std::filesystem::path f = arquivo(nome);
  if (f.empty()) return false;
  std::error_code erro;
  // False also covers a file that was already gone; the error_code keeps a failure from throwing.
  return std::filesystem::remove(f, erro);
}

}  // namespace velarim
