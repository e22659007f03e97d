// The owner-name file dados/nome.bbl: raw bytes, the owner's name in Windows-1252 (at most 50
// characters), then a zero byte, then one more zero byte. A name of 50 characters is 52 bytes.
//
// A reader takes at most the first 51 bytes and the text up to the first zero byte; when those
// bytes hold no zero byte, the first 50 characters. An empty name means that no owner name has
// been given yet.
#ifndef VELARIM_READING_NOME_DO_DONO_H_
#define VELARIM_READING_NOME_DO_DONO_H_

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "util/user_file.h"

namespace velarim {

inline constexpr size_t kMaiorNomeDoDono = 50;

// The name in the file; empty when the file is missing. Nothing when it exists but cannot be
// read (larger than 1 MiB included), with the cause in *causa when given; the caller tells the
// reader, naming the file, so the read itself reports nothing.
std::optional<std::string> lerNomeDoDono(const std::filesystem::path& arquivo,
                                         FileCause* causa = nullptr);

// Writes the name (its first 50 characters) and the two zero bytes, replacing the file whole.
// False when the write fails (reported), with the cause in *causa when given.
bool gravarNomeDoDono(std::string_view nome, const std::filesystem::path& arquivo,
                      FileCause* causa = nullptr);

}  // namespace velarim

#endif  // VELARIM_READING_NOME_DO_DONO_H_
