// Small text operations shared by many windows and file formats. All work on Windows-1252 text,
// one byte per character, and are pure.
#ifndef VELARIM_UTIL_TEXT_H_
#define VELARIM_UTIL_TEXT_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velarim {

// Field i of the text split at the separator. Empty fields count; index 0 is the text before
// the first separator (the whole text when there is none); an index beyond the last field
// gives the last field.
std::string getCampo(std::string_view texto, int i, char separador);

// The text with every blank (code 32) removed.
std::string removerEspacos(std::string_view texto);

// The characters in reverse order.
std::string inverterTexto(std::string_view texto);

// Every a replaced by b.
std::string trocarCaractere(std::string_view texto, char a, char b);

// Every occurrence of antigo replaced by novo, letter case counting, left to right, without
// rescanning replaced text. An empty antigo leaves the text as it is.
std::string substituirTudo(std::string_view texto, std::string_view antigo, std::string_view novo);

// Exchanges the contents of the two texts.
void trocarTextos(std::string& a, std::string& b);

// Name-style capitals: every word capitalised, inner words of at most three letters in lower
// case ("MARIA DA SILVA" gives "Maria da Silva"); the result is trimmed.
std::string capitalizarPalavras(std::string_view texto);

// True when the text is not empty and holds only "0".."9".
bool somenteDigitos(std::string_view texto);

// True for "0".."9".
bool ehDigito(char c);

// True for a "dd/mm/yyyy" date with day 1..31, month 1..12, year 1900..2200 and not day above
// 29 in February (30-day months and leap years are not checked).
bool validarData(std::string_view texto);

// The text after the last "."; ".erro" when no "." is found after the first character.
std::string extensaoDoArquivo(std::string_view caminho);

// The name without its last "." and what follows, when that "." is neither its first nor its
// last character; otherwise the whole name.
std::string semExtensao(std::string_view nome);

// semExtensao applied to every entry in place.
void semExtensoes(std::vector<std::string>& nomes);

// Each of the three low bytes replaced by 255 minus itself; the fourth byte 0.
uint32_t corInversa(uint32_t cor);

// Windows-1252 upper and lower case, accented letters included (Š/š, Œ/œ, Ž/ž, Ÿ/ÿ, À..Þ /
// à..þ except × and ÷); ß and µ have no single-byte partner and stay as they are.
char toUpper(char c);
char toLower(char c);
std::string toUpper(std::string_view text);
std::string toLower(std::string_view text);

// The text without leading and trailing blanks and control characters (codes 0..32).
std::string trimmed(std::string_view text);

}  // namespace velarim

#endif  // VELARIM_UTIL_TEXT_H_
