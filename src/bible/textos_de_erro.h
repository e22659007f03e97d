// The texts that stand in place of a verse that does not exist, and the texts of a verse key
// that cannot be read. Every part of the program that shows verse text shows them as they come.
//
// All texts are Windows-1252. Chapter and verse arguments are 0-based indices; the texts show
// them plus 1. The name arguments are book names as nomeDoLivro gives them.
#ifndef VELARIM_BIBLE_TEXTOS_DE_ERRO_H_
#define VELARIM_BIBLE_TEXTOS_DE_ERRO_H_

#include <string>
#include <string_view>

namespace velarim {

// "#ERROR\r\nLIVRO INVÁLIDO\r\nINVALID BOOK": a book index outside 0..65.
std::string textoLivroInvalido();

// The book has no chapter `capitulo`: the Portuguese and the English line, CR LF separated.
std::string textoCapituloInexistente(std::string_view nome, int capitulo);

// The chapter has no verse `versiculo` (beyond its last verse).
std::string textoVersiculoInexistente(std::string_view nome, int capitulo, int versiculo);

// A verse missing inside a chapter (a gap); LF separated.
std::string textoVersiculoNaoExistente();

// A verse key that does not split into three parts.
std::string textoReferenciaDesconhecida();

// A verse key whose parts are not all integers.
std::string textoErroStrToInt();

}  // namespace velarim

#endif  // VELARIM_BIBLE_TEXTOS_DE_ERRO_H_
