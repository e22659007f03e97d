#include "bible/remover_acentos.h"

#include <array>

namespace velarim {

namespace {

constexpr std::array<unsigned char, 256> criarTabela() {
  std::array<unsigned char, 256> t{};
  for (int i = 0; i < 256; ++i) t[i] = static_cast<unsigned char>(i);
  auto trocar = [&t](int de, int ate, char por) {
    for (int c = de; c <= ate; ++c) t[c] = static_cast<unsigned char>(por);
  };
  // Capitals, then the small letters 32 codes above them.
  for (int caixa : {0, 32}) {
    char a = static_cast<char>('A' + caixa);
    trocar(0xC0 + caixa, 0xC4 + caixa, a);                               // À Á Â Ã Ä
    trocar(0xC7 + caixa, 0xC7 + caixa, static_cast<char>('C' + caixa));  // Ç
    trocar(0xC8 + caixa, 0xCB + caixa, static_cast<char>('E' + caixa));  // È É Ê Ë
    trocar(0xCC + caixa, 0xCF + caixa, static_cast<char>('I' + caixa));  // Ì Í Î Ï
    trocar(0xD1 + caixa, 0xD1 + caixa, static_cast<char>('N' + caixa));  // Ñ
    trocar(0xD2 + caixa, 0xD6 + caixa, static_cast<char>('O' + caixa));  // Ò Ó Ô Õ Ö
    trocar(0xD9 + caixa, 0xDC + caixa, static_cast<char>('U' + caixa));  // Ù Ú Û Ü
  }
  // The accent marks standing alone: ´ ` ^ ~ ¨.
  for (int c : {0xB4, 0x60, 0x5E, 0x7E, 0xA8}) t[c] = ' ';
  return t;
}

constexpr std::array<unsigned char, 256> kTabela = criarTabela();

}  // namespace

char removerAcento(char c) { return static_cast<char>(kTabela[static_cast<unsigned char>(c)]); }

std::string removerAcentos(std::string_view texto) {
  std::string out(texto);
  for (char& c : out) c = removerAcento(c);
  return out;
}

}  // namespace velarim
