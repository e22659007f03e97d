/*
 * Checks the file helpers on real files: lines read and written, whole files replaced, directories
 * made, names generated and directories listed. The fixture gives each test its own temporary
 * directory, and its helpers put raw bytes in and read them back so that line ends can be compared
 * exactly. Some tests end by listing the directory, where a leftover temporary file would show as
 * an extra entry.
 */
#include "util/files.h"

#include <gtest/gtest.h>

#include "support/files.h"
#include "support/temp_dir.h"

namespace velarim {
namespace {

class Arquivos : public ::testing::Test {
 protected:
  void escrever(const std::string& nome, const std::string& bytes) {
    test::writeFile(dir_ / nome, bytes);
  }
  std::string ler(const std::string& nome) { return readWholeFile(dir_ / nome).value_or("<none>"); }
  std::vector<std::string> entradas() {
    std::vector<std::string> nomes;
    for (const auto& e : fs::directory_iterator(dir_)) nomes.push_back(e.path().filename());
    // directory_iterator gives entries in no fixed order, so they are sorted before being
    // compared.
    std::sort(nomes.begin(), nomes.end());
    return nomes;
  }

  // Must stay declared before dir_: members are initialised in declaration order, and dir_ takes
  // its path from this one.
  test::TempDir tmp_;
  const fs::path dir_ = tmp_.path();
};

TEST_F(Arquivos, ReadsLinesWithAnyLineEnd) {
  static const struct {
    const char* nome;
    const char* bytes;
    std::vector<std::string> linhas;
  } kCasos[] = {
      {"crlf", "um\r\ndois\r\n", {"um", "dois"}},
      {"lf", "um\ndois\n", {"um", "dois"}},
      {"sem_fim", "um\r\ndois", {"um", "dois"}},
      {"misto", "um\ndois\r\n\r\ntr\res", {"um", "dois", "", "tr\res"}},
      {"vazio", "", {}},
      {"so_quebra", "\r\n", {""}},
  };
  // Only a line feed ends a line, and a carriage return just before it is dropped; the one inside
  // "tr\res" is kept. A final line end adds no extra line, so "\r\n" is one empty line while an
  // empty file has none.
  for (const auto& caso : kCasos) {
    SCOPED_TRACE(caso.nome);
    escrever(caso.nome, caso.bytes);
    EXPECT_EQ(caso.linhas, carregarLinhas(dir_ / caso.nome));
  }
  // Lines are counted from 0, so index 1 is the second line.
  EXPECT_EQ("dois", lerLinha(1, dir_ / "sem_fim"));
  EXPECT_EQ("", lerLinha(3, dir_ / "sem_fim"));  // beyond the last line
  EXPECT_EQ("", lerLinha(-1, dir_ / "sem_fim"));
  // The file holds bare line feeds; the text comes back with CRLF after each line.
  EXPECT_EQ("um\r\ndois\r\n", lerTextoDoArquivo(dir_ / "lf"));
}

TEST_F(Arquivos, MissingFileReadsAsNothing) {
  // Only this reader tells a missing file from an empty one; the next two give an empty string for
  // it.
  EXPECT_EQ(std::nullopt, carregarLinhas(dir_ / "nao_existe"));
  EXPECT_EQ("", lerLinha(0, dir_ / "nao_existe"));
  EXPECT_EQ("", lerTextoDoArquivo(dir_ / "nao_existe"));
  // Appending needs an existing file and must not create one.
  EXPECT_FALSE(acrescentarLinhas({"x"}, dir_ / "nao_existe"));
  EXPECT_FALSE(fs::exists(dir_ / "nao_existe"));
}

TEST_F(Arquivos, WritersEndEveryLineWithCrLf) {
  ASSERT_TRUE(gravarLinha("portugu\xEAs", dir_ / "um"));
  EXPECT_EQ("portugu\xEAs\r\n", ler("um"));
  ASSERT_TRUE(gravarDuasLinhas("english", "KJV", dir_ / "dois"));
  EXPECT_EQ("english\r\nKJV\r\n", ler("dois"));
  ASSERT_TRUE(gravarLinha("", dir_ / "vazio"));
  EXPECT_EQ("\r\n", ler("vazio"));
  // Bare line feed and no final line end: appending must convert the old lines to CRLF and close
  // "b", or it would run into "c".
  escrever("mais", "a\nb");
  ASSERT_TRUE(acrescentarLinhas({"c", "d"}, dir_ / "mais"));
  EXPECT_EQ("a\r\nb\r\nc\r\nd\r\n", ler("mais"));
  // Replacing a file leaves no temporary file behind.
  ASSERT_TRUE(gravarLinha("outro", dir_ / "um"));
  EXPECT_EQ("outro\r\n", ler("um"));
  EXPECT_EQ((std::vector<std::string>{"dois", "mais", "um", "vazio"}), entradas());
}

TEST_F(Arquivos, FailedWriteLeavesTheOldFileWhole) {
  escrever("dados.bbl", "velho\r\n");

  // A write that hits the file-size limit half-way.
  bool escreveu = true;
  {
    // 100000 bytes against a limit of 4096 make the write fail part-way. The limit has its own
    // block so that the later writes run without it.
    test::FileSizeLimit limite(4096);
    escreveu = writeFileAtomically(dir_ / "dados.bbl", std::string(100000, 'x'));
  }
  EXPECT_FALSE(escreveu);
  EXPECT_EQ("velho\r\n", ler("dados.bbl"));

  // A target that cannot be replaced, and a directory that does not exist.
  fs::create_directories(dir_ / "pasta");
  EXPECT_FALSE(gravarLinha("x", dir_ / "pasta"));
  EXPECT_FALSE(gravarLinha("x", dir_ / "falta" / "a.bbl"));
  EXPECT_EQ((std::vector<std::string>{"dados.bbl", "pasta"}), entradas());
}

// Files written in pieces or in a batch replace nothing until they are committed, and leave no
// temporary file behind either way.
TEST_F(Arquivos, PieceByPieceAndBatchWritesReplaceOnlyOnCommit) {
  escrever("a.bbl", "velho a");
  escrever("b.bbl", "velho b");
  {
    // Neither object is committed, so leaving this block must discard both; the reads inside it
    // show the old contents while the new ones are pending.
    AtomicFile a(dir_ / "a.bbl");
    EXPECT_TRUE(a.write("novo "));
    EXPECT_TRUE(a.write("a"));
    AtomicBatch lote;
    EXPECT_TRUE(lote.add(dir_ / "b.bbl", "novo b"));
    EXPECT_TRUE(lote.add(dir_ / "c.bbl", "c"));
    EXPECT_EQ("velho a", ler("a.bbl"));
    EXPECT_EQ("velho b", ler("b.bbl"));
  }
  EXPECT_EQ("velho a", ler("a.bbl"));
  EXPECT_EQ((std::vector<std::string>{"a.bbl", "b.bbl"}), entradas());

  AtomicFile a(dir_ / "a.bbl");
  a.write("novo ");
  a.write("a");
  EXPECT_TRUE(a.commit());
  AtomicBatch lote;
  lote.add(dir_ / "b.bbl", "novo b");
  lote.add(dir_ / "c.bbl", "c");
  // Adding the same path twice is allowed, and the later bytes win on commit.
  lote.add(dir_ / "c.bbl", "c de novo");
  EXPECT_TRUE(lote.commit());
  EXPECT_EQ("novo a", ler("a.bbl"));
  EXPECT_EQ("novo b", ler("b.bbl"));
  EXPECT_EQ("c de novo", ler("c.bbl"));
  EXPECT_EQ((std::vector<std::string>{"a.bbl", "b.bbl", "c.bbl"}), entradas());
}

TEST_F(Arquivos, CriarDiretorios) {
  EXPECT_FALSE(criarDiretorios(std::string_view("  ")));
  // The two trailing spaces must be trimmed, since the next check looks for "c" without them.
  EXPECT_TRUE(criarDiretorios(std::string_view((dir_ / "a" / "b" / "c").string() + "  ")));
  EXPECT_TRUE(fs::is_directory(dir_ / "a" / "b" / "c"));
  EXPECT_TRUE(criarDiretorios(dir_ / "a"));  // already there
  escrever("arquivo", "x");
  EXPECT_FALSE(criarDiretorios(dir_ / "arquivo" / "sub"));
}

TEST_F(Arquivos, UniqueFileNames) {
  std::string nome = getNomeAleatorioUnicoDeArquivo(dir_.string() + "/", ".tmp");
  ASSERT_FALSE(nome.empty());
  // Searching backwards from position 0 can only match there, so this tests that the name starts
  // with the directory and "rf".
  EXPECT_EQ(0u, nome.rfind(dir_.string() + "/rf", 0)) << nome;
  EXPECT_EQ(std::string::npos, nome.find("//"));
  EXPECT_EQ(std::string::npos, nome.find(".."));
  EXPECT_EQ(".tmp", nome.substr(nome.size() - 4));
  // Only a name is returned; the file is not created.
  EXPECT_FALSE(fs::exists(nome));
  EXPECT_EQ('/', getDiretorioTemporario().back());
}

TEST_F(Arquivos, Listings) {
  for (const char* nome :
       {"b.wav", "A.mp3", "SONG.MP3", "tema.mid", ".oculto.wav", "leia.txt", "semponto"}) {
    escrever(nome, "x");
  }
  fs::create_directories(dir_ / "pasta.wav");
  fs::create_directories(dir_ / "Outra");
  fs::create_directories(dir_ / ".git");

  // The order ignores case: "semponto" comes before "SONG.MP3", which byte order would put first.
  // "*.*" also takes a name without a dot, hidden files are listed and directories are not.
  EXPECT_EQ((std::vector<std::string>{".oculto.wav", "A.mp3", "b.wav", "leia.txt", "semponto",
                                      "SONG.MP3", "tema.mid"}),
            listarArquivos(dir_, "*.*"));
  EXPECT_EQ((std::vector<std::string>{"A.mp3", "SONG.MP3"}), listarArquivos(dir_, "*.mp3"));
  // Upper-case extensions are not sounds.
  EXPECT_EQ((std::vector<std::string>{".oculto.wav", "A.mp3", "b.wav", "tema.mid"}),
            listarSons(dir_, "*.*"));
  // Hidden directories are left out, unlike hidden files, and pasta.wav counts as a directory
  // despite its extension.
  EXPECT_EQ((std::vector<std::string>{"Outra", "pasta.wav"}), listarSubdiretorios(dir_, "*"));
  EXPECT_TRUE(listarArquivos(dir_ / "nao_existe", "*").empty());
}

TEST(Padrao, Wildcards) {
  EXPECT_TRUE(nameMatchesPattern("a.txt", "*.txt"));
  EXPECT_TRUE(nameMatchesPattern("A.TXT", "*.txt"));
  EXPECT_FALSE(nameMatchesPattern("a.txt2", "*.txt"));
  EXPECT_TRUE(nameMatchesPattern("rf1234.tmp", "rf????.tmp"));
  EXPECT_TRUE(nameMatchesPattern("semponto", "*.*"));
  // The star must be able to take in the first "abc"; stopping at the earliest fit would leave
  // text over and fail.
  EXPECT_TRUE(nameMatchesPattern("abcabc", "*abc"));
  EXPECT_FALSE(nameMatchesPattern("abc", "abcd"));
}

}  // namespace
}  // namespace velarim
