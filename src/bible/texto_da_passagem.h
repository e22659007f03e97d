// The text of a typed reference, as the study tools show it: one verse, a verse range inside a
// chapter, or a whole chapter of the loaded translation.
#ifndef VELARIM_BIBLE_TEXTO_DA_PASSAGEM_H_
#define VELARIM_BIBLE_TEXTO_DA_PASSAGEM_H_

#include <string>
#include <string_view>

#include "bible/biblia.h"

namespace velarim {

// Parses the reference (interpretarPassagem) and returns, Windows-1252:
//   one verse      the verse's text (buscarVersiculo), or its error text;
//   a range        textoEntreCapitulos(livro, capitulo, first, capitulo, last);
//   a chapter      textoDoCapitulo(livro, capitulo);
//   no reference   "#ERROR\nREFERÊNCIA BÍBLICA DESCONHECIDA\nUNKNOWN BIBLICAL REFERENCE\n" +
//                  the reference as given + "?".
// The texts of a missing book, chapter or verse start with "#ERROR" as well.
std::string textoDaPassagem(const Biblia& biblia, std::string_view referencia);

}  // namespace velarim

#endif  // VELARIM_BIBLE_TEXTO_DA_PASSAGEM_H_
