// Accent folding of Windows-1252 text, used by the flexible searches, the reference parser and
// the study tools' searches.
#ifndef VELARIM_BIBLE_REMOVER_ACENTOS_H_
#define VELARIM_BIBLE_REMOVER_ACENTOS_H_

#include <string>
#include <string_view>

namespace velarim {

// The text, of the same length, with every accented vowel, Ç and Ñ (capital or small) replaced
// by its plain letter of the same case, and the five accent marks ´ ` ^ ~ ¨ replaced by a
// blank. Every other character (Å, Æ, Ø, Ý, ÿ, ß, ASCII letters and digits...) is kept.
std::string removerAcentos(std::string_view texto);

// The folding of one Windows-1252 character, as removerAcentos does it.
char removerAcento(char c);

}  // namespace velarim

#endif  // VELARIM_BIBLE_REMOVER_ACENTOS_H_
