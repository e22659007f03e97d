#include "study/arquivo_historico.h"

#include <string>
#include <utility>

#include "bible/canon.h"
#include "util/files.h"
#include "util/integer.h"
#include "util/paths.h"
#include "util/text.h"

namespace velarim {

namespace {

// A non-negative decimal number that fits an int: digits only.
std::optional<int> numero(std::string_view texto) {
  if (!somenteDigitos(texto)) return std::nullopt;
  return parseInt(texto);
}

}  // namespace

ArquivoHistorico::ArquivoHistorico(std::filesystem::path home)
    : caminho_(Paths(home).historico()), caminhoDoLimite_(Paths(home).limiteDoHistorico()) {}

std::vector<std::string> ArquivoHistorico::linhas() const {
  auto linhas = carregarLinhas(caminho_);
  if (!linhas) return {std::string(kCabecalho)};
  return std::move(*linhas);
}

bool ArquivoHistorico::registrar(std::string_view dataHora, std::string_view livro,
                                 std::string_view capitulo, std::string_view versiculo,
                                 std::string_view ferramenta, int entradasConhecidas) const {
  std::vector<std::string> lista = linhas();
  // The newest entry again (a turn past the last page): nothing to add.
  if (lista.size() > 1) {
    if (const std::optional<EntradaHistorico> ultima = interpretarLinha(lista.back())) {
      if (std::to_string(ultima->livro) == livro && std::to_string(ultima->capitulo) == capitulo &&
          std::to_string(ultima->versiculo) == versiculo && ultima->ferramenta == ferramenta) {
        return true;
      }
    }
  }
  std::string linha;
  linha.reserve(dataHora.size() + 32);
  linha.append(dataHora).append(";");
  linha.append(livro).append(";");
  linha.append(capitulo).append(";");
  linha.append(versiculo).append(";");
  linha.append(ferramenta).append(";");
  lista.push_back(std::move(linha));
  if (entradasConhecidas >= limite() && lista.size() > 1) {
    lista.erase(lista.begin() + 1);
  }
  return gravarLinhas(lista, caminho_);
}

std::string ArquivoHistorico::textoDoLimite() const { return lerLinha(0, caminhoDoLimite_); }

int ArquivoHistorico::limite() const {
  return numero(trimmed(textoDoLimite())).value_or(kLimitePadrao);
}

bool ArquivoHistorico::gravarLimite(int n) const {
  return gravarLinha(std::to_string(n), caminhoDoLimite_);
}

bool ArquivoHistorico::limpar() const { return gravarLinha(kCabecalho, caminho_); }

bool ArquivoHistorico::manterUltimas(int n) const {
  std::vector<std::string> atuais = linhas();
  std::vector<std::string> novas;
  novas.push_back(atuais.empty() ? std::string(kCabecalho) : atuais.front());
  const size_t total = atuais.size();
  const size_t inicio =
      n >= 0 && static_cast<size_t>(n) < total ? total - static_cast<size_t>(n) : 0;
  for (size_t i = inicio; i < total; ++i) novas.push_back(atuais[i]);
  while (novas.size() > 1 && novas[1] == kCabecalho) novas.erase(novas.begin() + 1);
  return gravarLinhas(novas, caminho_);
}

std::optional<EntradaHistorico> ArquivoHistorico::interpretarLinha(std::string_view linha) {
  std::vector<std::string_view> campos;
  size_t inicio = 0;
  while (campos.size() < 5) {
    const size_t fim = linha.find(';', inicio);
    if (fim == std::string_view::npos) return std::nullopt;
    campos.push_back(linha.substr(inicio, fim - inicio));
    inicio = fim + 1;
  }
  const auto livro = numero(campos[1]);
  const auto capitulo = numero(campos[2]);
  const auto versiculo = numero(campos[3]);
  if (!livro || !capitulo || !versiculo || !ehLivro(*livro)) return std::nullopt;
  EntradaHistorico entrada;
  entrada.dataHora = std::string(campos[0]);
  entrada.livro = *livro;
  entrada.capitulo = *capitulo;
  entrada.versiculo = *versiculo;
  entrada.ferramenta = std::string(campos[4]);
  return entrada;
}

}  // namespace velarim
