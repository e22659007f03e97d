// AvisosDasAnotacoes: the messages about one annotation file that the annotation window and
// the notes browser show when it cannot be opened, saved or deleted, or is too large to open,
// and the label of the progress dialog while a large one is read.
//
// Each message names the file (its full path) and the reason or the size, in the interface
// language of the home: the lines of linguagem_arquivos.bbl, read when a message is made, with
// the Portuguese texts standing in for lines that cannot be read. One message per failure: the
// store (Anotacoes) reports nothing to the file-problem reporter.
//
// A value holding the home's path; user-interface thread only (the language is applied to a
// widget).
#ifndef VELARIM_READING_AVISOS_DAS_ANOTACOES_H_
#define VELARIM_READING_AVISOS_DAS_ANOTACOES_H_

#include <QString>
#include <cstdint>
#include <filesystem>

#include "util/user_file.h"

namespace velarim {

class AvisosDasAnotacoes {
 public:
  explicit AvisosDasAnotacoes(const std::filesystem::path& home) : home_(home) {}

  // A save that failed with the errno value `erro`: the previous file is as it was and the text
  // stays open.
  QString falhaAoGravar(const std::filesystem::path& arquivo, int erro) const;
  // A file that exists but could not be read (the cause and errno value of the read).
  QString falhaAoLer(const std::filesystem::path& arquivo, FileCause causa, int erro) const;
  // A delete that failed with the errno value `erro`.
  QString falhaAoExcluir(const std::filesystem::path& arquivo, int erro) const;
  // A file of `tamanho` bytes, over the limit of Anotacoes::kLimiteDoArquivo.
  QString grandeDemais(const std::filesystem::path& arquivo, std::uintmax_t tamanho) const;
  // The label of the progress dialog while the file is read.
  QString abrindo(const std::filesystem::path& arquivo) const;

 private:
  // The text of the slot (a line of linguagem_arquivos.bbl) with "{arquivo}" and "{motivo}"
  // replaced.
  QString montar(const char* slot, const std::filesystem::path& arquivo, FileCause causa,
                 int erro) const;

  std::filesystem::path home_;
};

}  // namespace velarim

#endif  // VELARIM_READING_AVISOS_DAS_ANOTACOES_H_
