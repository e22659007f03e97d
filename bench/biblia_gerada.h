// The whole Bible the import benchmarks write as their sources: the 31102 verse texts of the
// standard versification (the KJV's of the benchmark home when it has one, else words made up
// here) and the OSIS file of about 18 MB made from them, with Strong's numbers and morphology
// on the words, a note on every verse, a cross-reference on every third, a section title every
// 15 verses and the psalms' titles.
#ifndef VELARIM_BENCH_BIBLIA_GERADA_H_
#define VELARIM_BENCH_BIBLIA_GERADA_H_

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bible/canon.h"
#include "importer/standard_versification.h"
#include "importer/translation_import.h"
#include "traducao_do_bench.h"
#include "util/cp1252.h"
#include "util/files.h"

namespace velarim::bench {

// The verse texts (UTF-8) of the 31102 standard positions in canonical order.
inline std::vector<std::string> textosDosVersiculos() {
  const std::filesystem::path kjv =
      velarim::bench::homeDoBench() / "dados" / "bbl" / "english" / "KJV" / "bible.bbl";
  std::vector<std::string> textos;
  if (const std::optional<std::string> bytes = velarim::readWholeFile(kjv)) {
    const std::vector<std::string> linhas = velarim::splitLines(*bytes);
    for (size_t i = 6; i < linhas.size(); ++i) {
      if (linhas[i].size() > 13) textos.push_back(velarim::windows1252ToUtf8(linhas[i].substr(13)));
    }
  }
  if (textos.size() == static_cast<size_t>(velarim::kStandardVerses)) {
    std::fprintf(stderr, "verse texts: %s\n", kjv.c_str());
    return textos;
  }
  std::fprintf(stderr, "verse texts: made-up words (no KJV at %s)\n", kjv.c_str());
  static const char* const kPalavras[] = {
      "coração", "Êxodo",  "Senhor",  "terra", "céus",    "princípio", "criou", "Deus",
      "e",       "a",      "o",       "de",    "que",     "luz",       "águas", "povo",
      "filhos",  "disse",  "casa",    "rei",   "Israel",  "sobre",     "dia",   "fez",
      "não",     "porque", "caminho", "mão",   "palavra", "também",    "assim", "eles"};
  constexpr size_t kQuantas = sizeof kPalavras / sizeof kPalavras[0];
  unsigned long semente = 12345;
  textos.clear();
  for (int v = 0; v < velarim::kStandardVerses; ++v) {
    std::string texto;
    semente = semente * 6364136223846793005UL + 1442695040888963407UL;
    const int palavras = 18 + static_cast<int>((semente >> 33) % 14);
    for (int p = 0; p < palavras; ++p) {
      semente = semente * 6364136223846793005UL + 1442695040888963407UL;
      if (!texto.empty()) texto += ' ';
      texto += kPalavras[(semente >> 33) % kQuantas];
    }
    textos.push_back(texto + ".");
  }
  return textos;
}

inline std::string escapado(std::string_view texto) {
  std::string out;
  out.reserve(texto.size());
  for (char c : texto) {
    if (c == '&') {
      out += "&amp;";
    } else if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else {
      out.push_back(c);
    }
  }
  return out;
}

inline std::vector<std::string_view> palavrasDe(std::string_view texto) {
  std::vector<std::string_view> palavras;
  size_t i = 0;
  while (i < texto.size()) {
    const size_t fim = std::min(texto.find(' ', i), texto.size());
    if (fim > i) palavras.push_back(texto.substr(i, fim - i));
    i = fim + 1;
  }
  return palavras;
}

// Calls f(livro, capitulo, versiculo, indice) for every standard verse (numbers from 1).
template <typename F>
void paraCadaVersiculo(F&& f) {
  int indice = 0;
  for (int livro = 0; livro < velarim::kLivros; ++livro) {
    const std::vector<int>& capitulos = velarim::standardChapters(livro);
    for (size_t c = 0; c < capitulos.size(); ++c) {
      for (int v = 1; v <= capitulos[c]; ++v) {
        f(livro, static_cast<int>(c) + 1, v, indice++);
      }
    }
  }
}

inline bool cabecalhoAntes(int livro, int capitulo, int versiculo, int indice) {
  (void)livro;
  (void)capitulo;
  return versiculo == 1 || indice % 15 == 0;
}

inline constexpr int kSalmos = 18;

inline void gravarOsis(const std::filesystem::path& arquivo,
                       const std::vector<std::string>& textos) {
  std::ofstream out(arquivo, std::ios::binary);
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<osis xmlns=\"http://www.bibletechnologies.net/2003/OSIS/namespace\">\n"
         "<osisText osisIDWork=\"Bench\" xml:lang=\"pt\">\n"
         "<header><work osisWork=\"Bench\"><title>Bíblia do Bench</title>"
         "<rights>Domínio público</rights></work></header>\n";
  int livroAberto = -1, capituloAberto = 0;
  paraCadaVersiculo([&](int livro, int capitulo, int versiculo, int indice) {
    const std::string nome(velarim::kOsisBooks[static_cast<size_t>(livro)]);
    if (livro != livroAberto || capitulo != capituloAberto) {
      if (capituloAberto != 0) out << "</chapter>\n";
      if (livro != livroAberto) {
        if (livroAberto >= 0) out << "</div>\n";
        out << "<div type=\"book\" osisID=\"" << nome << "\">";
        livroAberto = livro;
      }
      out << "<chapter osisID=\"" << nome << "." << capitulo << "\">\n";
      capituloAberto = capitulo;
      if (livro == kSalmos) {
        out << "<title type=\"psalm\" canonical=\"true\">Salmo " << capitulo << ".</title>\n";
      }
    }
    if (livro != kSalmos && cabecalhoAntes(livro, capitulo, versiculo, indice)) {
      out << "<title>Seção " << indice << "</title>\n";
    }
    const std::string id = nome + "." + std::to_string(capitulo) + "." + std::to_string(versiculo);
    out << "<verse osisID=\"" << id << "\">";
    const std::vector<std::string_view> palavras = palavrasDe(textos[static_cast<size_t>(indice)]);
    // The words in groups of three, as a translation's words stand for one word of the original;
    // every group with its Strong's number, every other one with its morphology too.
    for (size_t p = 0; p < palavras.size(); p += 3) {
      out << "<w lemma=\"strong:H" << (static_cast<size_t>(indice) + p) % 8674 + 1 << "\"";
      if (p % 2 == 0) {
        out << " morph=\"strongMorph:TH" << (p * 7 + static_cast<size_t>(indice)) % 900 + 8000
            << "\"";
      }
      out << ">" << escapado(palavras[p]);
      for (size_t q = p + 1; q < std::min(p + 3, palavras.size()); ++q) {
        out << ' ' << escapado(palavras[q]);
      }
      out << "</w> ";
      if (p == 0) out << "<note type=\"study\">Ou, outra leitura.</note>";
      if (p == 3 && indice % 3 == 0) {
        out << "<note type=\"crossReference\"><reference osisRef=\"Gen.1.1\">Gn 1.1</reference>"
               "</note>";
      }
    }
    out << "</verse>\n";
  });
  out << "</chapter>\n</div>\n</osisText>\n</osis>\n";
}

}  // namespace velarim::bench

#endif  // VELARIM_BENCH_BIBLIA_GERADA_H_
