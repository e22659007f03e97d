#include "bible/textos_de_erro.h"

namespace velarim {

// The character after "DON" is the acute accent (byte 180), as the program has always
// written it.
std::string textoLivroInvalido() { return "#ERROR\r\nLIVRO INV\xC1LIDO\r\nINVALID BOOK"; }

std::string textoCapituloInexistente(std::string_view nome, int capitulo) {
  const std::string c = std::to_string(capitulo + 1);
  std::string t = "#ERROR\r\n";
  t.append(nome).append(" N\xC3O POSSUI CAP\xCDTULO ").append(c).append("\r\n");
  t.append(nome).append(" DON\xB4T HAVE CHAPTER ").append(c);
  return t;
}

std::string textoVersiculoInexistente(std::string_view nome, int capitulo, int versiculo) {
  const std::string c = std::to_string(capitulo + 1);
  const std::string v = std::to_string(versiculo + 1);
  std::string t = "#ERROR\r\nO CAP\xCDTULO ";
  t.append(c).append(" DO LIVRO ").append(nome).append(" N\xC3O POSSUI O VERS\xCD" "CULO ");
  t.append(v).append("\r\nTHE CHAPTER ").append(c).append(" OF THE BOOK ").append(nome);
  t.append(" DON\xB4T HAVE VERSE ").append(v);
  return t;
}

std::string textoVersiculoNaoExistente() {
  return "#ERROR\nVERS\xCD" "CULO N\xC3O EXISTENTE\nVERSE DOES NOT EXISTS";
}

std::string textoReferenciaDesconhecida() { return "REFER\xCANCIA DESCONHECIDA"; }

std::string textoErroStrToInt() { return "#ERRO StrToInt?"; }

}  // namespace velarim
