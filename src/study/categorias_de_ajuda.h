// CategoriasDeAjuda: the Bible-help tool's situations ("O que ler quando estiver..."), one
// line file "<category>.txt" per category in one directory, each line a reference text in the
// order it was added (Windows-1252, CR LF).
//
// A category's name is the file name without ".txt"; names are Windows-1252 and stay plain
// names inside the directory: empty names, ".", "..", and names holding "/", "\", ":", control
// characters or any of < > " | ? * are refused. Files are rewritten atomically; deleting a
// category deletes only its own file. The directory is created by the first category added.
// Not thread-safe; one window uses it.
#ifndef VELARIM_STUDY_CATEGORIAS_DE_AJUDA_H_
#define VELARIM_STUDY_CATEGORIAS_DE_AJUDA_H_

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velarim {

class CategoriasDeAjuda {
 public:
  enum class Criacao { kCriada, kExistente, kNomeInvalido, kFalhou };

  explicit CategoriasDeAjuda(std::filesystem::path diretorio) : diretorio_(std::move(diretorio)) {}

  const std::filesystem::path& diretorio() const { return diretorio_; }

  // Whether the name can be a category (see above).
  static bool nomeValido(std::string_view nome);

  // The categories: the "*.txt" files of the directory without the extension, sorted without
  // regard to case; empty for a missing directory.
  std::vector<std::string> categorias() const;

  // The category's file; empty for an invalid name.
  std::filesystem::path arquivo(std::string_view nome) const;
  bool existe(std::string_view nome) const;

  // The category's references, in file order; nothing when its file cannot be read.
  std::optional<std::vector<std::string>> referencias(std::string_view nome) const;

  // Creates the category's file empty (the directory too when it is missing); an existing
  // file is left as it is.
  Criacao criar(std::string_view nome) const;

  // Appends the reference as the file's new last line. False when the file cannot be read or
  // written, or the name is invalid.
  bool acrescentarReferencia(std::string_view nome, std::string_view referencia) const;

  // Removes the first reference equal to `referencia` without regard to letter case and
  // rewrites the file. False when nothing was removed or the write failed.
  bool excluirReferencia(std::string_view nome, std::string_view referencia) const;

  // Deletes the category's file. False when it could not be deleted.
  bool excluir(std::string_view nome) const;

 private:
  std::filesystem::path diretorio_;
};

}  // namespace velarim

#endif  // VELARIM_STUDY_CATEGORIAS_DE_AJUDA_H_
