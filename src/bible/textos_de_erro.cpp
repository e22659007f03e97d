#include "bible/textos_de_erro.h"

namespace velarim {

namespace {
// "VERSÍCULO": the C after Í is written \x43, or it would be read as part of the escape.
constexpr char kVersiculo[] = "VERS\xCD\x43ULO";
}  // namespace

// The character after "DON" is the acute accent (byte 180), as the program has always
// written it.
std::string textoLivroInvalido() { return "#ERROR\r\nLIVRO INV\xC1LIDO\r\nINVALID BOOK"; }

std::string textoCapituloInexistente(std::string_view nome, int capitulo) {
  const std::string c = std::to_string(static_cast<long long>(capitulo) + 1);
  const std::string n(nome);
  return "#ERROR\r\n" + n + " N\xC3O POSSUI CAP\xCDTULO " + c + "\r\n" + n +
         " DON\xB4T HAVE CHAPTER " + c;
}

std::string textoVersiculoInexistente(std::string_view nome, int capitulo, int versiculo) {
  const std::string c = std::to_string(static_cast<long long>(capitulo) + 1);
  const std::string v = std::to_string(static_cast<long long>(versiculo) + 1);
  const std::string n(nome);
  return "#ERROR\r\nO CAP\xCDTULO " + c + " DO LIVRO " + n + " N\xC3O POSSUI O " + kVersiculo +
         " " + v + "\r\nTHE CHAPTER " + c + " OF THE BOOK " + n + " DON\xB4T HAVE VERSE " + v;
}

std::string textoVersiculoNaoExistente() {
  return std::string("#ERROR\n") + kVersiculo + " N\xC3O EXISTENTE\nVERSE DOES NOT EXISTS";
}

std::string textoReferenciaDesconhecida() { return "REFER\xCANCIA DESCONHECIDA"; }

std::string textoErroStrToInt() { return "#ERRO StrToInt?"; }

}  // namespace velarim
