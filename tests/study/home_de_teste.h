// A program home for window tests, in a temporary directory that goes away with the object:
// the shipped languages, covers, wallpaper and sounds copied from the source tree's dados/,
// and a small generated translation (tests/bible/traducao_ficticia.h) as the current one.
#ifndef VELARIM_TESTS_STUDY_HOME_DE_TESTE_H_
#define VELARIM_TESTS_STUDY_HOME_DE_TESTE_H_

#include <QString>
#include <QTemporaryDir>
#include <filesystem>

namespace velarim::teste {

class HomeDeTeste {
 public:
  // `comTraducao` false leaves dados/bbl empty (no translation can be loaded).
  explicit HomeDeTeste(bool comTraducao = true);

  const std::filesystem::path& caminho() const { return caminho_; }
  std::filesystem::path dados() const { return caminho_ / "dados"; }

 private:
  QTemporaryDir dir_;
  std::filesystem::path caminho_;
};

// The bytes of a file; "<missing>" when it cannot be read.
std::string bytesDoArquivo(const std::filesystem::path& caminho);

// Answers the next message dialog (TDialog001) that shows up: waits for it, stores its text
// (the memo of the panel shown) in *texto when given, and clicks the button of that object
// name ("bt_ok", "bt_ok_question", "bt_nao"). Call it before the action that shows the dialog.
// *respondido, when given, becomes true once the button was clicked.
void responderDialogo(const char* botao, QString* texto = nullptr, bool* respondido = nullptr);

}  // namespace velarim::teste

#endif  // VELARIM_TESTS_STUDY_HOME_DE_TESTE_H_
