/*
 * Loads and saves a font as seven text lines. The order of the lines is the contract between
 * lerFonte and gravarFonte, so a change in one needs the same change in the other. The reader
 * starts from a copy of the design font and overrides one property at a time, so a bad line does
 * not cost the others.
 */
#include "reading/fonte_texto.h"

#include "util/files.h"
#include "util/integer.h"
#include "util/text.h"
#include "util/user_file.h"

namespace velarim {

namespace {

constexpr int kLinhas = 7;

}  // namespace

FonteTexto fonteDeDesign() {
  FonteTexto f;
  f.nome = "Liberation Serif";
  f.cor = kClBlack;
  f.tamanho = 12;
  return f;
}

FonteTexto fonteDoDonoDeDesign() {
  FonteTexto f;
  f.nome = "Liberation Serif";
  f.cor = kClMaroon;
  f.tamanho = 20;
  f.italico = true;
  return f;
}

std::optional<FonteTexto> lerFonte(const std::filesystem::path& arquivo,
                                   const FonteTexto& design) {
  std::optional<std::vector<std::string>> linhas = carregarLinhas(arquivo, kSettingsFileLimit);
  if (!linhas) return std::nullopt;
  // An editor may strip the empty style lines at the end: missing lines read as empty.
  std::vector<std::string> l = std::move(*linhas);
  // Grows only: l[6] is read below without a check, so a file of three lines gets four empty ones.
  if (l.size() < kLinhas) l.resize(kLinhas);
  FonteTexto f = design;
  if (!l[0].empty()) f.nome = l[0];
  if (std::optional<uint32_t> cor = colorFromText(trimmed(l[1]))) f.cor = *cor;
  // A stored 80 fails the upper limit of 72, and with fonteDeDesign the size stays 12.
  if (std::optional<int> n = parseIntTrimmed(l[2]); n && *n >= 1 && *n <= kMaiorTamanhoDeFonte) {
    f.tamanho = *n;
  }
  f.negrito = !l[3].empty();
  f.italico = !l[4].empty();
  f.sublinhado = !l[5].empty();
  f.riscado = !l[6].empty();
  return f;
}

bool gravarFonte(const FonteTexto& f, const std::filesystem::path& arquivo) {
  return gravarLinhas({f.nome, colorToText(f.cor), std::to_string(f.tamanho),
                       f.negrito ? "fsBold" : "", f.italico ? "fsItalic" : "",
                       f.sublinhado ? "fsUnderline" : "", f.riscado ? "fsStrikeOut" : ""},
                      arquivo);
}

}  // namespace velarim
