#include "bible/file_snapshot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "support/files.h"
#include "support/temp_dir.h"

namespace velarim {
namespace {

namespace fs = std::filesystem;

TEST(FileSnapshot, HoldsTheBytesAsTheyWereRead) {
  test::TempDir tmp;
  const fs::path arquivo = tmp.path() / "a.bbl";
  std::string conteudo;
  for (int i = 0; i < 20000; ++i) conteudo += "linha " + std::to_string(i) + "\r\n";
  conteudo += std::string("\0\xFF\x80", 3);
  test::writeFile(arquivo, conteudo);

  std::optional<FileSnapshot> s = FileSnapshot::read(arquivo, conteudo.size());
  ASSERT_TRUE(s);
  // Another program cuts the file short, then writes something else: the snapshot keeps
  // what was read, through its mapping and through copy.
  fs::resize_file(arquivo, 0);
  test::writeFile(arquivo, "outro");
  ASSERT_EQ(conteudo.size(), s->size());
  EXPECT_EQ(conteudo, s->bytes());
  std::string parte(10, '\0');
  EXPECT_EQ(10u, s->copy(100, parte.data(), 10));
  EXPECT_EQ(conteudo.substr(100, 10), parte);
  EXPECT_EQ(3u, s->copy(conteudo.size() - 3, parte.data(), 10));  // fewer at the end
  EXPECT_EQ(0u, s->copy(conteudo.size(), parte.data(), 10));

  // A move keeps the bytes where they are.
  const char* antes = s->bytes().data();
  FileSnapshot outro = std::move(*s);
  EXPECT_EQ(antes, outro.bytes().data());
  EXPECT_EQ(0u, s->size());  // NOLINT(bugprone-use-after-move): the contract
}

TEST(FileSnapshot, NothingForWhatIsNoReadableFileOrTooLarge) {
  test::TempDir tmp;
  const fs::path arquivo = tmp.path() / "a.bbl";
  test::writeFile(arquivo, std::string(100, 'x'));
  EXPECT_FALSE(FileSnapshot::read(arquivo, 99));
  EXPECT_TRUE(FileSnapshot::read(arquivo, 100));
  EXPECT_FALSE(FileSnapshot::read(tmp.path() / "nada.bbl", 1000));
  EXPECT_FALSE(FileSnapshot::read(tmp.path(), 1000));  // a directory

  test::writeFile(arquivo, "");
  std::optional<FileSnapshot> vazio = FileSnapshot::read(arquivo, 100);
  ASSERT_TRUE(vazio);
  EXPECT_EQ(0u, vazio->size());
  EXPECT_EQ("", vazio->bytes());
}

}  // namespace
}  // namespace velarim
