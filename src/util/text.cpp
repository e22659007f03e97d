/*
 * Implements byte-wise helpers for splitting, replacing, checking and changing the case of
 * Windows-1252 text. Case changes go through one pair of tables built at compile time, so the
 * process locale has no influence on them. The string forms of toUpper and toLower apply the
 * single-character forms, which capitalizarPalavras also uses directly. Results are returned as
 * new values, except in trocarTextos and semExtensoes, which change their arguments.
 */
#include "util/text.h"

#include <array>

namespace velarim {

namespace {

struct CaseTables {
  std::array<unsigned char, 256> upper;
  std::array<unsigned char, 256> lower;
};

// Every byte first maps to itself, so digits, signs and letters without a partner pass through
// unchanged; the pairs then overwrite their own entries.
constexpr CaseTables makeCaseTables() {
  CaseTables t{};
  for (int i = 0; i < 256; ++i) {
    t.upper[i] = static_cast<unsigned char>(i);
    t.lower[i] = static_cast<unsigned char>(i);
  }
  // Fills both directions in one call, so the two tables cannot disagree about a pair.
  auto pair = [&t](int upper, int lower) {
    t.upper[lower] = static_cast<unsigned char>(upper);
    t.lower[upper] = static_cast<unsigned char>(lower);
  };
  for (int c = 'A'; c <= 'Z'; ++c) pair(c, c + 32);
  // The accented capitals also lie 32 below their small forms: 0xC7 (Ç) pairs with 0xE7 (ç). The
  // skipped 0xD7 would otherwise pair with 0xF7.
  for (int c = 0xC0; c <= 0xDE; ++c) {
    if (c != 0xD7) pair(c, c + 32);  // × and ÷ are not letters
  }
  pair(0x8A, 0x9A);  // Š š
  pair(0x8C, 0x9C);  // Œ œ
  pair(0x8E, 0x9E);  // Ž ž
  pair(0x9F, 0xFF);  // Ÿ ÿ
  return t;
}

constexpr CaseTables kCase = makeCaseTables();

}  // namespace

// For "a;b;c" and i = 1, the first pass moves inicio to 2 and the second finds the separator at 3,
// giving "b". With i = 9 the search runs out and the last field, "c", is returned. A negative i
// acts as 0.
std::string getCampo(std::string_view texto, int i, char separador) {
  size_t inicio = 0;
  for (int campo = 0;; ++campo) {
    size_t fim = texto.find(separador, inicio);
    if (fim == std::string_view::npos) return std::string(texto.substr(inicio));
    if (campo >= i) return std::string(texto.substr(inicio, fim - inicio));
    inicio = fim + 1;
  }
}

std::string removerEspacos(std::string_view texto) {
  std::string out;
  out.reserve(texto.size());
  for (char c : texto) {
    if (c != ' ') out.push_back(c);
  }
  return out;
}

std::string inverterTexto(std::string_view texto) {
  return std::string(texto.rbegin(), texto.rend());
}

std::string trocarCaractere(std::string_view texto, char a, char b) {
  std::string out(texto);
  for (char& c : out) {
    if (c == a) c = b;
  }
  return out;
}

std::string substituirTudo(std::string_view texto, std::string_view antigo, std::string_view novo) {
  // An empty search text would be found at pos every time without advancing it, and the loop would
  // never end.
  if (antigo.empty()) return std::string(texto);
  std::string out;
  out.reserve(texto.size());
  size_t pos = 0;
  while (true) {
    size_t achado = texto.find(antigo, pos);
    if (achado == std::string_view::npos) break;
    out.append(texto.substr(pos, achado - pos));
    out.append(novo);
    // The search resumes in the source text, after the match, so "aaa" with "aa" replaced by "b"
    // gives "ba".
    pos = achado + antigo.size();
  }
  out.append(texto.substr(pos));
  return out;
}

void trocarTextos(std::string& a, std::string& b) { a.swap(b); }

std::string capitalizarPalavras(std::string_view texto) {
  std::string s = toLower(texto);
  // Each word starts after a blank (or at the start); its first character goes to capitals.
  // A short word (at most three characters) that is closed by a blank at position 4 or later
  // goes back to lower case, so inner words such as "de", "da" and "dos" stay small.
  size_t inicioPalavra = 0;
  // Runs one step past the last character so that a word ending the text is closed too.
  for (size_t i = 0; i <= s.size(); ++i) {
    if (i == s.size() || s[i] == ' ') {
      size_t tamanho = i - inicioPalavra;
      if (tamanho > 0) {
        s[inicioPalavra] = toUpper(s[inicioPalavra]);
        // In "maria da silva", "da" closes at i = 8 with length 2 and returns to lower case. A
        // three-letter first word such as "ana" closes at 3 and keeps its capital, as does a short
        // word that ends the text.
        if (i < s.size() && i >= 4 && tamanho <= 3) {
          s[inicioPalavra] = toLower(s[inicioPalavra]);
        }
      }
      inicioPalavra = i + 1;
    }
  }
  size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return std::string();
  size_t b = s.find_last_not_of(' ');
  return s.substr(a, b - a + 1);
}

bool ehDigito(char c) { return c >= '0' && c <= '9'; }

bool somenteDigitos(std::string_view texto) {
  if (texto.empty()) return false;
  for (char c : texto) {
    if (!ehDigito(c)) return false;
  }
  return true;
}

bool validarData(std::string_view texto) {
  // The length is tested first, which makes the fixed positions below valid to read.
  if (texto.size() != 10 || texto[2] != '/' || texto[5] != '/') return false;
  for (size_t i = 0; i < 10; ++i) {
    if (i != 2 && i != 5 && !ehDigito(texto[i])) return false;
  }
  // Relies on the digit check above: numero(3, 2) on "31/12/1999" gives 12.
  auto numero = [&texto](size_t de, size_t n) {
    int v = 0;
    for (size_t i = de; i < de + n; ++i) v = v * 10 + (texto[i] - '0');
    return v;
  };
  int dia = numero(0, 2), mes = numero(3, 2), ano = numero(6, 4);
  if (dia < 1 || dia > 31 || mes < 1 || mes > 12 || ano < 1900 || ano > 2200) return false;
  return !(dia > 29 && mes == 2);
}

// "foto.jpg" gives "jpg" without the dot, ".cfg" gives ".erro", and "nota." gives an empty text.
std::string extensaoDoArquivo(std::string_view caminho) {
  size_t ponto = caminho.rfind('.');
  if (ponto == std::string_view::npos || ponto == 0) return ".erro";
  return std::string(caminho.substr(ponto + 1));
}

// Only the last extension goes: "a.tar.gz" gives "a.tar", while ".cfg" and "nota." come back
// whole.
std::string semExtensao(std::string_view nome) {
  size_t ponto = nome.rfind('.');
  if (ponto == std::string_view::npos || ponto == 0 || ponto + 1 == nome.size()) {
    return std::string(nome);
  }
  return std::string(nome.substr(0, ponto));
}

void semExtensoes(std::vector<std::string>& nomes) {
  for (auto& n : nomes) n = semExtensao(n);
}

// 0x00112233 gives 0x00EEDDCC; the mask clears the top byte, which the complement would otherwise
// set.
uint32_t corInversa(uint32_t cor) { return (~cor) & 0x00FFFFFFu; }

// The cast to unsigned char keeps the index in 0..255; where char is signed, an accented letter
// would give a negative one.
char toUpper(char c) { return static_cast<char>(kCase.upper[static_cast<unsigned char>(c)]); }

char toLower(char c) { return static_cast<char>(kCase.lower[static_cast<unsigned char>(c)]); }

std::string toUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = toUpper(c);
  return out;
}

std::string toLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = toLower(c);
  return out;
}

// The comparisons use unsigned values because a negative accented letter would count as below 32
// and be cut off. Text made only of blanks ends with a equal to b and gives an empty string.
std::string trimmed(std::string_view text) {
  size_t a = 0, b = text.size();
  while (a < b && static_cast<unsigned char>(text[a]) <= 32) ++a;
  while (b > a && static_cast<unsigned char>(text[b - 1]) <= 32) --b;
  return std::string(text.substr(a, b - a));
}

}  // namespace velarim
