/*
 * Reads and writes the owner's name as zero-terminated bytes, cutting it to the same limit in both
 * directions so that a written name reads back equal.
 */
#include "reading/nome_do_dono.h"

#include <string>

#include "util/files.h"
#include "util/user_file.h"

namespace velarim {

std::optional<std::string> lerNomeDoDono(const std::filesystem::path& arquivo, FileCause* causa) {
  FileRead lido = readFileQuietly(arquivo, kSettingsFileLimit);
  if (lido.missing()) return std::string();
  if (!lido.ok()) {
    if (causa) *causa = lido.cause;
    return std::nullopt;
  }
  // One byte more than the longest name, so the zero after a 50-byte name, at index 50, is still
  // found.
  const std::string_view bytes = std::string_view(lido.bytes).substr(0, kMaiorNomeDoDono + 1);
  const size_t zero = bytes.find('\0');
  if (zero == std::string_view::npos) return std::string(bytes.substr(0, kMaiorNomeDoDono));
  return std::string(bytes.substr(0, zero));
}

bool gravarNomeDoDono(std::string_view nome, const std::filesystem::path& arquivo,
                      FileCause* causa) {
  std::string bytes(nome.substr(0, kMaiorNomeDoDono));
  // A zero inside the name would end it early on the next reading.
  if (const size_t zero = bytes.find('\0'); zero != std::string::npos) bytes.resize(zero);
  bytes.append(2, '\0');
  // Held until the function returns, and so during the whole write.
  FileLock trava(arquivo);
  int erro = 0;
  if (writeFileAtomically(arquivo, bytes, &erro)) return true;
  // A failure that left no errno value is reported as kOther.
  if (causa) *causa = erro != 0 ? causeFromErrno(erro) : FileCause::kOther;
  return false;
}

}  // namespace velarim
