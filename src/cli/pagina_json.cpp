/*
 * Writes a page's two columns as JSON by joining strings, with no JSON library. Each column passes
 * its numbers and text lists through small helpers that return finished JSON values, and those are
 * appended under their field names. Engine text goes through textoJson, which converts it to UTF-8
 * and escapes it; names and numbers are written directly.
 */
#include "cli/pagina_json.h"

#include <algorithm>
#include <cstdio>

#include "util/cp1252.h"

namespace velarim {

namespace {

// The first n values (n clamped to the array), as a JSON array.
template <typename Array>
std::string numeros(const Array& valores, int n) {
  // The count comes from the layout beside a container of its own size; clamping keeps the loop
  // inside it, and a negative count gives [].
  n = std::clamp(n, 0, static_cast<int>(valores.size()));
  std::string s = "[";
  for (int i = 0; i < n; ++i) {
    if (i > 0) s += ',';
    s += std::to_string(valores[static_cast<size_t>(i)]);
  }
  return s + "]";
}

std::string textos(const std::vector<std::string>& valores) {
  std::string s = "[";
  for (size_t i = 0; i < valores.size(); ++i) {
    if (i > 0) s += ',';
    s += textoJson(valores[i]);
  }
  return s + "]";
}

std::string coluna(const st_coluna& c) {
  std::string s = "{";
  // valor must already be valid JSON, since it is appended without quotes or escaping. A length
  // above 1 means a field follows the opening brace, so a comma is due.
  auto campo = [&s](const char* nome, const std::string& valor) {
    if (s.size() > 1) s += ',';
    s += '"';
    s += nome;
    s += "\":";
    s += valor;
  };
  campo("livro", std::to_string(c.livro));
  campo("capitulo", std::to_string(c.capitulo));
  campo("inicioVersiculo", numeros(c.inicioVersiculo, c.numVersiculos));
  campo("fimVersiculo", numeros(c.fimVersiculo, c.numVersiculos));
  campo("numVersiculos", std::to_string(c.numVersiculos));
  campo("inicioCapitulo", numeros(c.inicioCapitulo, c.numCapitulos));
  campo("numCapitulos", std::to_string(c.numCapitulos));
  campo("inicioTituloLivro", std::to_string(c.inicioTituloLivro));
  campo("tamanhoTituloLivro", std::to_string(c.tamanhoTituloLivro));
  campo("numTitulos", std::to_string(c.numTitulos));
  std::string titulos = "[";
  const int n = std::clamp(c.numTitulos, 0, static_cast<int>(c.titulos.size()));
  for (int i = 0; i < n; ++i) {
    const st_titulos& t = c.titulos[static_cast<size_t>(i)];
    if (i > 0) titulos += ',';
    titulos += "[";
    // Start and length alternate, so each title entry is a flat array of six numbers.
    for (size_t k = 0; k < 3; ++k) {
      if (k > 0) titulos += ',';
      titulos += std::to_string(t.inicio[k]) + "," + std::to_string(t.tamanho[k]);
    }
    titulos += "]";
  }
  campo("titulos", titulos + "]");
  campo("referencias", textos(c.referencias));
  campo("linhas", textos(c.linhas));
  return s + "}";
}

}  // namespace

std::string textoJson(std::string_view windows1252) {
  std::string s = "\"";
  // Conversion comes first, so the switch sees UTF-8 bytes. Those of multi-byte characters are all
  // 0x80 or above and pass through unchanged.
  for (char ch : windows1252ToUtf8(windows1252)) {
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"':
        s += "\\\"";
        break;
      case '\\':
        s += "\\\\";
        break;
      case '\n':
        s += "\\n";
        break;
      case '\r':
        s += "\\r";
        break;
      case '\t':
        s += "\\t";
        break;
      default:
        if (c < 0x20 || c == 0x7F) {
          char u[8];
          std::snprintf(u, sizeof u, "\\u%04x", c);
          s += u;
        } else {
          s += ch;
        }
    }
  }
  return s + "\"";
}

std::string paginaEmJson(const st_pagina& pagina) {
  return "{\"colunas\":[" + coluna(pagina.coluna[0]) + "," + coluna(pagina.coluna[1]) + "]}";
}

}  // namespace velarim
