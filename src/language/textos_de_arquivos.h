// TextosDeArquivos: the texts of linguagem_arquivos.bbl in one interface language, the messages
// about the reader's files (and the home and translation messages beside them) with their
// reasons.
//
// A text the language's file does not hold (no language, a file that cannot be read, or an
// older, shorter file kept in a home) is the Portuguese one built into the program. Holds a
// widget: user-interface thread only, with a QApplication.
#ifndef VELARIM_LANGUAGE_TEXTOS_DE_ARQUIVOS_H_
#define VELARIM_LANGUAGE_TEXTOS_DE_ARQUIVOS_H_

#include <QString>
#include <QWidget>
#include <filesystem>

#include "util/user_file.h"

namespace velarim {

class TLinguagemInterface;

class TextosDeArquivos {
 public:
  // The texts of `linguagem` (null: the Portuguese ones).
  explicit TextosDeArquivos(const TLinguagemInterface* linguagem);
  // The texts of the home's current interface language.
  explicit TextosDeArquivos(const std::filesystem::path& home);

  // The text of that name ("falhaAoGravar", "motivoDiscoCheio", ...); empty for a name the
  // file has no line for.
  QString texto(const char* nome) const;

  // The reason of a failure; a system error without a text of its own carries the system's
  // description of `erro`.
  QString motivo(FileCause causa, int erro = 0) const;

 private:
  QWidget textos_;
};

}  // namespace velarim

#endif  // VELARIM_LANGUAGE_TEXTOS_DE_ARQUIVOS_H_
