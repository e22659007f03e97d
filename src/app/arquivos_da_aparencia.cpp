#include "app/arquivos_da_aparencia.h"

#include <stdexcept>
#include <system_error>

#include "util/color_text.h"
#include "util/cp1252.h"
#include "util/files.h"
#include "util/integer.h"
#include "util/text.h"
#include "util/user_file.h"

namespace velarim {

namespace fs = std::filesystem;

namespace {

// The error_code overload makes a failed lookup count as no file instead of throwing.
bool existeArquivo(const fs::path& caminho) {
  std::error_code erro;
  return !caminho.empty() && fs::is_regular_file(caminho, erro);
}

// A decimal integer with an optional sign; nothing for anything else.
std::optional<long long> inteiro(std::string_view texto) {
  // "+3" becomes "3", while "+-3" keeps its plus so that it cannot pass as -3.
  if (texto.size() > 1 && texto[0] == '+' && texto[1] != '-') texto.remove_prefix(1);
  return parseInt64(texto);
}

// Line 0 of a settings file; nothing when the file is missing. `legivel` is false when the
// file exists but cannot be read (reported by readUserFile): it must then not be written over.
std::optional<std::string> primeiraLinha(const fs::path& caminho, bool* legivel) {
  const FileRead lido = readUserFile(caminho, kSettingsFileLimit);
  *legivel = lido.ok() || lido.missing();
  if (!lido.ok()) return std::nullopt;
  std::vector<std::string> linhas = splitLines(lido.bytes);
  // An existing empty file gives an empty string, which callers can tell from the nothing of a
  // failed read.
  return linhas.empty() ? std::string() : std::move(linhas[0]);
}

// Writes the one-line file, unless it holds exactly that line already: the layout is written
// back every time the cover is shown, and the same bytes again would only cost a disk flush.
bool gravarSeMudou(std::string_view texto, const fs::path& caminho) {
  // The line ending is part of the comparison, so the right text with another ending is written
  // again. True also means that no write was needed.
  const std::string linha = std::string(texto) + "\r\n";
  const FileRead atual = readFileQuietly(caminho, linha.size());
  if (atual.ok() && atual.bytes == linha) return true;
  return gravarLinha(texto, caminho);
}

}  // namespace

ArquivosDaAparencia::ArquivosDaAparencia(fs::path home) : paths_(std::move(home)) {}

fs::path ArquivosDaAparencia::arquivoDeCor() const { return paths_.corDoFundo(); }
fs::path ArquivosDaAparencia::arquivoDaImagem() const { return paths_.imagemDeFundo(); }
fs::path ArquivosDaAparencia::arquivoDoLayout() const { return paths_.layoutDaImagemDeFundo(); }
fs::path ArquivosDaAparencia::arquivoDaCapa() const { return paths_.capaAtual(); }
fs::path ArquivosDaAparencia::imagemPadrao() const { return pastaDeImagens() / "qorvi1.jpg"; }
fs::path ArquivosDaAparencia::capaOriginalJpg() const { return pastaDeCapas() / "original.jpg"; }
fs::path ArquivosDaAparencia::capaOriginalBmp() const { return pastaDeCapas() / "original.bmp"; }
fs::path ArquivosDaAparencia::pastaDeImagens() const { return paths_.pastaDeImagens(); }
fs::path ArquivosDaAparencia::pastaDeCapas() const { return paths_.pastaDeCapas(); }

uint32_t ArquivosDaAparencia::lerCor(uint32_t corAtual, uint32_t corPadrao) const {
  // Held until the return, so that the read and the possible write below happen under one lock.
  FileLock trava(arquivoDeCor());
  bool legivel = true;
  if (auto linha = primeiraLinha(arquivoDeCor(), &legivel)) {
    if (auto cor = colorFromText(trimmed(*linha))) return *cor;
  }
  // An unreadable file may still hold a good colour, so legivel must be true before anything is
  // written.
  if (legivel && corAtual != corPadrao) gravarCor(corAtual);
  return corAtual;
}

bool ArquivosDaAparencia::gravarCor(uint32_t cor) const {
  return gravarSeMudou(colorToText(cor), arquivoDeCor());
}

fs::path ArquivosDaAparencia::imagemGravada() const {
  return pathFromWindows1252(lerLinha(0, arquivoDaImagem()));
}

fs::path ArquivosDaAparencia::lerImagem() const {
  bool legivel = true;
  const std::optional<std::string> linha = primeiraLinha(arquivoDaImagem(), &legivel);
  // A missing line becomes an empty path, which existeArquivo refuses, so it ends at the default
  // wallpaper. The default itself is not checked for existence.
  const fs::path caminho = pathFromWindows1252(linha.value_or(std::string()));
  return existeArquivo(caminho) ? caminho : imagemPadrao();
}

bool ArquivosDaAparencia::gravarImagem(const fs::path& caminho) const {
  return gravarSeMudou(windows1252FromPath(caminho), arquivoDaImagem());
}

int ArquivosDaAparencia::lerLayout() const {
  const std::string texto = lerLinha(0, arquivoDoLayout());
  const auto n = inteiro(trimmed(texto));
  if (!n) throw std::runtime_error("'" + texto + "' is not a valid integer value");
  // The range check also makes the narrowing to int below lossless.
  if (*n < 0 || *n > 6) {
    throw std::runtime_error("List index out of bounds (" + std::to_string(*n) + ")");
  }
  return static_cast<int>(*n);
}

bool ArquivosDaAparencia::gravarLayout(int n) const {
  return gravarSeMudou(std::to_string(n), arquivoDoLayout());
}

fs::path ArquivosDaAparencia::lerCapa() const {
  // Unlike lerImagem, a missing settings file is an error here; only an empty line or a vanished
  // picture falls back to original.jpg.
  const auto linhas = carregarLinhas(arquivoDaCapa());
  if (!linhas) {
    throw std::runtime_error("Cannot open file \"" + windows1252FromPath(arquivoDaCapa()) +
                             "\". No such file or directory");
  }
  if (linhas->empty() || (*linhas)[0].empty()) return capaOriginalJpg();
  fs::path caminho = pathFromWindows1252((*linhas)[0]);
  return existeArquivo(caminho) ? caminho : capaOriginalJpg();
}

bool ArquivosDaAparencia::gravarCapa(const fs::path& caminho) const {
  return gravarSeMudou(windows1252FromPath(caminho), arquivoDaCapa());
}

// Uses the quiet reader, so a failure here yields the default picture's path.
std::vector<fs::path> ArquivosDaAparencia::figurasProvaveis() const {
  auto linhaGravada = [](const fs::path& arquivo) {
    const FileRead lido = readFileQuietly(arquivo, kSettingsFileLimit);
    if (!lido.ok()) return fs::path();
    const std::vector<std::string_view> linhas = splitLineViews(lido.bytes);
    return linhas.empty() ? fs::path() : pathFromWindows1252(linhas[0]);
  };
  std::vector<fs::path> figuras;
  for (auto [gravada, padrao] : {std::pair(linhaGravada(arquivoDaImagem()), imagemPadrao()),
                                 std::pair(linhaGravada(arquivoDaCapa()), capaOriginalJpg())}) {
    // The fallback is checked too, so the result holds none, one or two paths, background first.
    // The same path appears twice when both settings name it.
    const fs::path& figura = existeArquivo(gravada) ? gravada : padrao;
    if (existeArquivo(figura)) figuras.push_back(figura);
  }
  return figuras;
}

std::vector<std::pair<int, int>> posicoesLadoALado(int pw, int ph, int w, int h) {
  std::vector<std::pair<int, int>> posicoes;
  if (pw <= 0 || ph <= 0 || w < 0 || h < 0) return posicoes;
  // The extra column and row cover the remainder of the division. A 100x80 picture over 250x160
  // gives 2 and 2, hence nine places with x at 0, 100, 200 and y at 0, 80, 160; the last row
  // starts right at the window's lower edge.
  const int colunas = w / pw;
  const int linhas = h / ph;
  // Widened before multiplying, so the product is not computed in int.
  posicoes.reserve(static_cast<size_t>(colunas + 1) * static_cast<size_t>(linhas + 1));
  for (int r = 0; r <= linhas; ++r) {
    for (int c = 0; c <= colunas; ++c) posicoes.emplace_back(pw * c, ph * r);
  }
  return posicoes;
}

}  // namespace velarim
