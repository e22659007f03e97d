/*
 * Checks a pack format whose records carry an id and a byte length, so that contents are passed
 * over by length and may hold any bytes. Small helpers assemble packs from ids, lengths and bytes;
 * a test either compares such a pack with what packing wrote, or writes it to disk and unpacks it.
 * Refusals and failed writes are judged by comparing the directory tree with its earlier state,
 * together with the messages collected through a callback. Names inside a pack are Windows-1252
 * with backslashes, while names on disk are UTF-8 with slashes.
 */
#include "util/pack_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/files.h"
#include "support/temp_dir.h"
#include "util/cp1252.h"
#include "util/files.h"

namespace velarim {
namespace {

namespace fs = std::filesystem;
using test::fileBytes;
using test::writeFile;

// Collects the messages shown, converted to UTF-8 for readable comparisons.
struct Mensagens {
  std::vector<std::string> lista;
  MostrarMensagem mostrar() {
    // The callback keeps a pointer to this object, so the object must stay in place and outlive
    // each call that was given the callback.
    return [this](const std::string& m) { lista.push_back(windows1252ToUtf8(m)); };
  }
};

// Builds a text record without the code under test. The length is the byte count of the value,
// which may hold NULs: texto("x", "ab") gives "[STRID]=x;2;ab".
std::string texto(std::string_view id, std::string_view valor) {
  return "[STRID]=" + std::string(id) + ";" + std::to_string(valor.size()) + ";" +
         std::string(valor);
}

// The same layout under the file tag. The length is computed here, so tests that need a wrong
// length write the record out as a literal instead.
std::string arquivo(std::string_view id, std::string_view bytes) {
  return "[FILEID]=" + std::string(id) + ";" + std::to_string(bytes.size()) + ";" +
         std::string(bytes);
}

// A pack of the given records, after the leading CR LF.
std::string pacote(std::initializer_list<std::string> registros) {
  // Unpacking refuses a pack that lacks these two bytes; the "no start" case below cuts them off
  // to show it.
  std::string p = "\r\n";
  for (const auto& r : registros) p += r;
  return p;
}

// Every regular file below the directory, as relative path -> bytes.
std::map<std::string, std::string> arvore(const fs::path& raiz) {
  std::map<std::string, std::string> r;
  for (const auto& e : fs::recursive_directory_iterator(raiz)) {
    // Directories are not listed, so an empty one goes unnoticed here; tests that must notice one
    // use tudo.
    if (e.is_regular_file()) r[fs::relative(e.path(), raiz).string()] = fileBytes(e.path());
  }
  return r;
}

// Gives each test its own temporary directory with a source root and a pack path inside it.
// Neither of the two is created here: a test that needs them writes them, and some tests rely on
// their absence.
class PackFileTest : public ::testing::Test {
 protected:
  // Must stay the first member, because the initializers of the paths below read it and members
  // are initialized in declaration order.
  test::TempDir dir_;
  fs::path raiz_ = dir_.path() / "notas";
  fs::path pacote_ = dir_.path() / "copia.bka";
  Mensagens msgs_;
  // The root's name as a pack stores it, needed to compute the expected names and their lengths.
  std::string raizNoPacote_ = nomeEmPacote(dir_.path() / "notas");
};

TEST_F(PackFileTest, RecordsAreWrittenByteForByte) {
  EXPECT_EQ("[STRID]=abc;5;hello", *textRecord("abc", "hello", nullptr));
  EXPECT_EQ("[STRID]=x;0;", *textRecord("x", "", nullptr));
  EXPECT_EQ("[FILEID]=dados_fileid7;12;", *fileRecordHeader("dados_fileid7", 12, nullptr));

  ASSERT_TRUE(addStringToBinaryFile("id", "valor", pacote_, nullptr));
  writeFile(dir_.path() / "f", std::string("a\0b", 3));
  ASSERT_TRUE(addFileToBinaryFile("arq", dir_.path() / "f", pacote_, nullptr));
  // Both calls wrote to the same file, so the second record follows the first: 18 bytes each, 36
  // in all. The explicit length keeps the NUL in "a\0b" from ending the expected string early.
  EXPECT_EQ(std::string("[STRID]=id;5;valor[FILEID]=arq;3;a\0b", 36), fileBytes(pacote_));
  EXPECT_FALSE(addFileToBinaryFile("outro", dir_.path() / "ausente", pacote_, nullptr));
}

TEST_F(PackFileTest, ReservedWordsAreRefusedWithTheirMessages) {
  // The separator and the tag are each tried in the id and in the value, since either one in
  // either place is refused.
  for (auto [id, valor] :
       {std::pair{"a;b", "v"}, {"a", "v;"}, {"[STRID]", "v"}, {"a", "x[STRID]"}}) {
    Mensagens m;
    EXPECT_FALSE(addStringToBinaryFile(id, valor, pacote_, m.mostrar())) << id << valor;
    ASSERT_EQ(1u, m.lista.size());
    EXPECT_EQ(
        "Não é possível inserir Conteúdo. Palavra(s) reservada(s) encontrada(s).\nNão é "
        "permitido inserir \"[STRID]\" nem \";\" ",
        m.lista[0]);
  }
  writeFile(dir_.path() / "f", "x");
  for (const char* id : {"a;b", "[FILEID]x"}) {
    Mensagens m;
    EXPECT_FALSE(addFileToBinaryFile(id, dir_.path() / "f", pacote_, m.mostrar()));
    ASSERT_EQ(1u, m.lista.size());
    EXPECT_EQ(
        "Não é possível inserir Arquivo. Palavra(s) reservada(s) encontrada(s).\nNão é "
        "permitido inserir \"[FILEID]\" nem \";\" ",
        m.lista[0]);
  }
  // The refusals come before anything is written, so the pack was not even created as an empty
  // file.
  EXPECT_FALSE(fs::exists(pacote_));
}

// The expected pack written by hand: files of a directory first, in name order, then each
// subdirectory; hidden files and directories and symbolic links are left out.
TEST_F(PackFileTest, PacksATreeByteForByte) {
  // The files are created out of name order, so the expected order below can only come from the
  // packing itself.
  writeFile(raiz_ / "b.bbl", "segunda");
  writeFile(raiz_ / "a.bbl", "primeira\r\n");
  writeFile(raiz_ / "vazio.bbl", "");
  // The name is UTF-8 on disk and the contents imitate a record. In the pack the accented letter
  // is the single byte E9, and the 26 bytes of contents are copied unchanged.
  writeFile(raiz_ / "sub" / "c\xC3\xA9u.bbl", "[STRID]=nome_fileid0;3;xyz");
  writeFile(raiz_ / ".oculto", "nao");
  writeFile(raiz_ / ".pasta" / "x.bbl", "nao");
  fs::create_symlink(raiz_ / "a.bbl", raiz_ / "link.bbl");
  fs::create_directory_symlink(raiz_ / "sub", raiz_ / "linkdir");

  ASSERT_TRUE(PackDirectoryIntoFile(raiz_, pacote_, true, msgs_.mostrar()));
  const std::string r = raizNoPacote_;
  EXPECT_EQ(r.find('/'), std::string::npos);
  // Each name length is the root's length plus that of the rest in Windows-1252 bytes: "\a.bbl"
  // adds 6, and "\sub\c\xE9u.bbl" adds 12, with the accented letter counted once. The count at the
  // end is 4, as the hidden files and the links take no number.
  const std::string esperado =
      "\r\n"
      "[STRID]=nome_fileid0;" +
      std::to_string(r.size() + 6) + ";" + r +
      "\\a.bbl"
      "[FILEID]=dados_fileid0;10;primeira\r\n"
      "[STRID]=nome_fileid1;" +
      std::to_string(r.size() + 6) + ";" + r +
      "\\b.bbl"
      "[FILEID]=dados_fileid1;7;segunda"
      "[STRID]=nome_fileid2;" +
      std::to_string(r.size() + 10) + ";" + r +
      "\\vazio.bbl"
      "[FILEID]=dados_fileid2;0;"
      "[STRID]=nome_fileid3;" +
      std::to_string(r.size() + 12) + ";" + r +
      "\\sub\\c\xE9u.bbl"
      "[FILEID]=dados_fileid3;26;[STRID]=nome_fileid0;3;xyz"
      "[STRID]=levelInfoPath;" +
      std::to_string(r.size()) + ";" + r + "[STRID]=number__of__files__packed;1;4";
  EXPECT_EQ(esperado, fileBytes(pacote_));
  EXPECT_TRUE(msgs_.lista.empty());
}

// A count of zero is a valid pack: unpacking it succeeds and creates nothing, instead of being
// refused as a bad count.
TEST_F(PackFileTest, EmptyRootGivesOnlyTheClosingRecordsAndUnpacksToNothing) {
  fs::create_directories(raiz_);
  ASSERT_TRUE(PackDirectoryIntoFile(raiz_, pacote_, true, nullptr));
  EXPECT_EQ(
      pacote({texto("levelInfoPath", raizNoPacote_), texto("number__of__files__packed", "0")}),
      fileBytes(pacote_));
  fs::path destino = dir_.path() / "destino";
  fs::create_directories(destino);
  EXPECT_TRUE(UnPackFile(pacote_, destino, true, msgs_.mostrar()));
  EXPECT_TRUE(fs::is_empty(destino));
}

TEST_F(PackFileTest, RoundTripKeepsEveryFileAndLeavesOtherFilesAlone) {
  std::string grande(5 << 20, '\0');
  // The pattern repeats after 251 bytes, which no power-of-two block size is a multiple of, so a
  // block copied twice or to the wrong place would change the comparison.
  for (size_t i = 0; i < grande.size(); ++i) grande[i] = static_cast<char>(i * 7919 % 251);
  writeFile(raiz_ / "grande.bbl", grande);
  writeFile(raiz_ / "a\xC3\xA7\xC3\xA3o.bbl", "ação");
  writeFile(raiz_ / "vazio", "");
  writeFile(raiz_ / "x" / "y" / "z" / "fundo.bbl", "fundo");
  // These contents imitate the data record of the first file; a search that scanned for the tag
  // could restore "Q" in place of that file's bytes.
  writeFile(raiz_ / "x" / "perto.bbl", "[FILEID]=dados_fileid0;1;Q");
  std::vector<std::pair<unsigned long long, unsigned long long>> passos;
  auto anotar = [&](unsigned long long feitos, unsigned long long total) {
    passos.emplace_back(feitos, total);
  };
  // Progress is reported once per file, after counting the total: five files give five steps, and
  // an empty file counts like the others. Unpacking must give the same steps.
  const decltype(passos) cincoPassos = {{1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}};
  ASSERT_TRUE(PackDirectoryIntoFile(raiz_, pacote_, true, msgs_.mostrar(), anotar));
  EXPECT_EQ(cincoPassos, passos);

  // The target has another parent than the packed root, so the files only land here if the stored
  // root is taken off their names.
  fs::path destino = dir_.path() / "outra" / "notas";
  writeFile(destino / "extra.bbl", "fica");
  // Longer than the packed version, which is empty, so leftovers of the old contents would show.
  writeFile(destino / "vazio", "substituido");
  passos.clear();
  ASSERT_TRUE(UnPackFile(pacote_, destino, true, msgs_.mostrar(), anotar)) << msgs_.lista.front();
  EXPECT_EQ(cincoPassos, passos);
  // The result is the union of both trees: packed files replace those of the same name, and
  // extra.bbl, which the pack does not hold, stays.
  auto esperado = arvore(raiz_);
  esperado["extra.bbl"] = "fica";
  EXPECT_EQ(esperado, arvore(destino));
  EXPECT_TRUE(msgs_.lista.empty());
}

// The stored root is removed from each name and the remaining backslashes become directories: with
// root C:\x\notas, the name C:\x\notas\a\b.bbl is written as a/b.bbl.
TEST_F(PackFileTest, AWindowsPackUnpacksBelowTheTarget) {
  writeFile(
      pacote_,
      pacote({texto("nome_fileid0", "C:\\x\\notas\\a\\b.bbl"), arquivo("dados_fileid0", "B"),
              texto("nome_fileid1", "C:\\x\\notas\\c.bbl"), arquivo("dados_fileid1", "C"),
              texto("levelInfoPath", "C:\\x\\notas"), texto("number__of__files__packed", "2")}));
  fs::create_directories(raiz_);
  ASSERT_TRUE(UnPackFile(pacote_, raiz_, true, nullptr));
  EXPECT_EQ((std::map<std::string, std::string>{{"a/b.bbl", "B"}, {"c.bbl", "C"}}), arvore(raiz_));
}

TEST_F(PackFileTest, RecordsAreFoundByWalkingTheirLengths) {
  // A file's bytes that look like a record are never taken for one; the first record of an id
  // counts; a text record right after a "[" is found.
  writeFile(pacote_, pacote({arquivo("dados", "[STRID]=falso;3;sim"), texto("falso", "nao"),
                             texto("falso", "outro"), arquivo("x", "["), texto("depois", "ok"),
                             texto("nulo", std::string("ab\0cd", 5))}));
  EXPECT_EQ("nao", getStringFromBinaryFile(pacote_, "falso"));
  EXPECT_EQ("ok", getStringFromBinaryFile(pacote_, "depois"));
  // The stored value has 5 bytes, but the text returned ends at its first NUL.
  EXPECT_EQ("ab", getStringFromBinaryFile(pacote_, "nulo"));
  // Text and file records are looked up separately: "dados" exists only as a file, so as a text it
  // gives the same empty string as an id that is absent. Extracting the text record "falso" as a
  // file fails likewise.
  EXPECT_EQ("", getStringFromBinaryFile(pacote_, "dados"));
  EXPECT_EQ("", getStringFromBinaryFile(pacote_, "ausente"));
  ASSERT_TRUE(extractFileFromBinaryFile(pacote_, "dados", dir_.path() / "saida"));
  EXPECT_EQ("[STRID]=falso;3;sim", fileBytes(dir_.path() / "saida"));
  EXPECT_FALSE(extractFileFromBinaryFile(pacote_, "falso", dir_.path() / "outra"));
  EXPECT_FALSE(fs::exists(dir_.path() / "outra"));
}

TEST_F(PackFileTest, PackingMessages) {
  Mensagens m;
  EXPECT_FALSE(PackDirectoryIntoFile(dir_.path() / "nada", pacote_, true, m.mostrar()));
  EXPECT_EQ(std::vector<std::string>{"PackDirectoryIntoFile :: ERRO\n\n DIRETÓRIO \"" +
                                     windows1252ToUtf8(nomeEmPacote(dir_.path() / "nada")) +
                                     "\" não existe"},
            m.lista);
  EXPECT_FALSE(fs::exists(pacote_));

  // A name with ";" cannot be packed: the record's message, then the packing's.
  writeFile(raiz_ / "a;b.bbl", "x");
  // An older pack at the same path must survive a failed packing, so the new one may not be
  // written over it before it is complete.
  writeFile(pacote_, "copia antiga");
  Mensagens m2;
  EXPECT_FALSE(PackDirectoryIntoFile(raiz_, pacote_, true, m2.mostrar()));
  ASSERT_EQ(2u, m2.lista.size());
  EXPECT_EQ("PackDirectoryIntoFile :: ERRO\n\n adicionado arquivo \"" +
                windows1252ToUtf8(raizNoPacote_) + "\\a;b.bbl\".",
            m2.lista[1]);
  EXPECT_EQ("copia antiga", fileBytes(pacote_));

  // Without errors shown only the record's own message appears.
  Mensagens m3;
  // The flag silences the packing's own message only; the refusal of the record still reaches the
  // callback, which leaves one message instead of two.
  EXPECT_FALSE(PackDirectoryIntoFile(raiz_, pacote_, false, m3.mostrar()));
  EXPECT_EQ(1u, m3.lista.size());
}

TEST_F(PackFileTest, AFailingWriteLeavesNoPack) {
  writeFile(raiz_ / "a.bbl", std::string(64 << 10, 'a'));
  {
    // The 65536 bytes of a.bbl exceed this limit of 4096, yet the message expected is that of the
    // closing count record. The limit object lives only within this block.
    test::FileSizeLimit limite(4096);
    Mensagens m;
    EXPECT_FALSE(PackDirectoryIntoFile(raiz_, pacote_, true, m.mostrar()));
    EXPECT_EQ(std::vector<std::string>{"PackDirectoryIntoFile :: ERRO\n\n adicionado informações "
                                       "da quantidade de arquivos"},
              m.lista);
  }
  // The source directory is the only entry left, so neither a partial pack nor a temporary file
  // remains beside it.
  EXPECT_EQ(std::vector<fs::path>{raiz_},
            (std::vector<fs::path>(fs::directory_iterator(dir_.path()), {})));
}

// Everything below the directory, hidden entries included: relative path -> "dir", the
// file's bytes, or "link -> " and the link's target.
std::map<std::string, std::string> tudo(const fs::path& raiz) {
  std::map<std::string, std::string> r;
  for (const auto& e : fs::recursive_directory_iterator(raiz)) {
    const std::string nome = fs::relative(e.path(), raiz).string();
    // Links must be tested first, because is_directory follows them and would record a link to a
    // directory as "dir".
    if (e.is_symlink()) {
      r[nome] = "link -> " + fs::read_symlink(e.path()).string();
    } else if (e.is_directory()) {
      r[nome] = "dir";
    } else {
      r[nome] = fileBytes(e.path());
    }
  }
  return r;
}

// Unpacking packs whose last entry is damaged or escapes: the restore is all or nothing, so
// the target (which holds "fica", an old a.bbl and a directory) is byte for byte as before,
// with the message of the refusal.
TEST_F(PackFileTest, ARefusedEntryWritesNothingAtAll) {
  const std::string r = "C:\\x\\notas";
  const std::string fim = texto("levelInfoPath", r) + texto("number__of__files__packed", "3");
  // Two good entries: one replaces a.bbl, one goes to a new directory s.
  const std::string bons = texto("nome_fileid0", r + "\\a.bbl") + arquivo("dados_fileid0", "A") +
                           texto("nome_fileid1", r + "\\s\\b.bbl") + arquivo("dados_fileid1", "B");
  // Puts the given name in a third entry behind the two good ones, with a matching count of 3. The
  // refusal thus comes after entries that could have been written, which shows whether any of them
  // was.
  auto com2 = [&](const std::string& nome) {
    return pacote({bons, texto("nome_fileid2", nome), arquivo("dados_fileid2", "C"), fim});
  };
  const std::string extrair = "UnPackFile :: ERRO\n\n Erro extraíndo arquivo [";
  const std::string criar = "UnPackFile :: ERRO\n\n Erro criando path [";
  const std::string contagem =
      "UnPackFile :: ERRO\n\n Quantidade de arquivos informada incorretamente";
  const std::string semNome =
      "UnPackFile :: ERRO\n\n Erro recuperando nome de arquivo [nome_fileid2]";
  struct Caso {
    const char* nome;
    std::string bytes;
    std::string mensagem;  // starts the one message shown
  };
  // The names are refused for leaving the root or for clashing with something. C:\x\notas2 starts
  // with the root's text but is not below it, and \s\..\..\c.bbl climbs two levels after
  // descending one. A clash may be with the target, where fica is a file and velha a directory, or
  // with the pack's own earlier entries, which make s a directory and s\b.bbl a file. The huge
  // count is not refused as a count: it fails at nome_fileid2, the first entry that is absent.
  const std::vector<Caso> casos = {
      {"other root", com2("D:\\y\\c.bbl"), extrair + "D:\\y\\c.bbl]"},
      {"root as prefix", com2(r + "2\\c.bbl"), extrair + r + "2\\c.bbl]"},
      {"dot dot", com2(r + "\\..\\c.bbl"), extrair + r + "\\..\\c.bbl]"},
      {"deep dot dot", com2(r + "\\s\\..\\..\\c.bbl"), extrair + r + "\\s\\..\\..\\c.bbl]"},
      {"colon", com2(r + "\\d:c.bbl"), extrair + r + "\\d:c.bbl]"},
      {"absolute", com2(r + "\\\\etc\\c.bbl"), extrair + r + "\\\\etc\\c.bbl]"},
      {"slash", com2(r + "\\s/../../c.bbl"), extrair + r + "\\s/../../c.bbl]"},
      {"root itself", com2(r), extrair + r + "]"},
      {"a file on the way", com2(r + "\\fica\\c.bbl"), criar},
      {"a packed file on the way", com2(r + "\\s\\b.bbl\\c.bbl"), criar},
      {"a directory in place of the file", com2(r + "\\velha"), extrair},
      {"a packed directory in place of the file", com2(r + "\\s"), extrair},
      {"count larger than the entries", pacote({bons, fim}), semNome},
      {"size past the end",
       pacote({bons, texto("nome_fileid2", r + "\\c.bbl"), "[FILEID]=dados_fileid2;999;C", fim}),
       extrair},
      {"size of eleven digits",
       pacote({bons, texto("nome_fileid2", r + "\\c.bbl"), "[FILEID]=dados_fileid2;99999999999;C",
               fim}),
       extrair},
      {"huge count",
       pacote({bons, texto("levelInfoPath", r),
               texto("number__of__files__packed", "99999999999999999999999")}),
       semNome},
      {"letter in count",
       pacote({bons, texto("levelInfoPath", r), texto("number__of__files__packed", "1a")}),
       contagem},
      {"negative count",
       pacote({bons, texto("levelInfoPath", r), texto("number__of__files__packed", "-1")}),
       contagem},
      {"no root", pacote({bons, texto("number__of__files__packed", "2")}),
       "UnPackFile :: ERRO\n\n Path Relativo Inválido."},
      {"truncated", com2(r + "\\c.bbl").substr(0, 60), contagem},
      {"no start", com2(r + "\\c.bbl").substr(2), contagem},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Each case starts from a new directory, so whatever one case might leave behind cannot affect
    // the next.
    test::TempDir d;
    fs::path destino = d.path() / "notas";
    writeFile(destino / "fica", "fica");
    writeFile(destino / "a.bbl", "velho");
    writeFile(destino / "velha" / "x.bbl", "x");
    // Taken before the pack is written and limited to the target, so it can be compared directly
    // afterwards.
    const auto antes = tudo(destino);
    writeFile(d.path() / "p.bka", c.bytes);
    Mensagens m;
    EXPECT_FALSE(UnPackFile(d.path() / "p.bka", destino, true, m.mostrar()));
    ASSERT_EQ(1u, m.lista.size());
    EXPECT_TRUE(m.lista[0].starts_with(c.mensagem)) << m.lista[0];
    EXPECT_EQ(antes, tudo(destino));
    // Nothing beside the target.
    EXPECT_EQ(2, std::distance(fs::directory_iterator(d.path()), {}));
  }
}

// The name a.bbl occurs in entries 0 and 2, and the later one wins: "velho" ends as "A2". The
// directories s and s/t do not exist beforehand and are made on the way to b.bbl.
TEST_F(PackFileTest, AGoodPackWritesEveryEntryAndLeavesTheRest) {
  const std::string r = "C:\\x\\notas";
  writeFile(pacote_,
            pacote({texto("nome_fileid0", r + "\\a.bbl"), arquivo("dados_fileid0", "A"),
                    texto("nome_fileid1", r + "\\s\\t\\b.bbl"), arquivo("dados_fileid1", "B"),
                    texto("nome_fileid2", r + "\\a.bbl"), arquivo("dados_fileid2", "A2"),
                    texto("levelInfoPath", r), texto("number__of__files__packed", "3")}));
  writeFile(raiz_ / "fica", "fica");
  writeFile(raiz_ / "a.bbl", "velho");
  Mensagens m;
  ASSERT_TRUE(UnPackFile(pacote_, raiz_, true, m.mostrar()));
  EXPECT_TRUE(m.lista.empty());
  EXPECT_EQ(
      (std::map<std::string, std::string>{
          {"a.bbl", "A2"}, {"fica", "fica"}, {"s", "dir"}, {"s/t", "dir"}, {"s/t/b.bbl", "B"}}),
      tudo(raiz_));
}

// A write that fails (a full disk) after the first entry's directory was made leaves the
// target as it was: no file replaced, no directory, no temporary file.
TEST_F(PackFileTest, AFailedWriteTakesBackWhatTheRestoreMade) {
  const std::string r = "C:\\x\\notas";
  writeFile(pacote_,
            pacote({texto("nome_fileid0", r + "\\a.bbl"), arquivo("dados_fileid0", "A"),
                    texto("nome_fileid1", r + "\\s\\t\\b.bbl"), arquivo("dados_fileid1", "B"),
                    texto("nome_fileid2", r + "\\s\\grande.bbl"),
                    arquivo("dados_fileid2", std::string(64 << 10, 'g')), texto("levelInfoPath", r),
                    texto("number__of__files__packed", "3")}));
  writeFile(raiz_ / "a.bbl", "velho");
  const auto antes = tudo(raiz_);
  Mensagens m;
  {
    // The first two entries fit within 4096 bytes and the third, with 65536, does not, so the
    // failure comes when there is already something to undo.
    test::FileSizeLimit limite(4096);
    EXPECT_FALSE(UnPackFile(pacote_, raiz_, true, m.mostrar()));
  }
  // A failed write names the path below the target, whereas an escaping name is quoted as the pack
  // stores it.
  EXPECT_EQ(std::vector<std::string>{"UnPackFile :: ERRO\n\n Erro extraíndo arquivo [" +
                                     (raiz_ / "s" / "grande.bbl").string() + "]"},
            m.lista);
  EXPECT_EQ(antes, tudo(raiz_));
}

TEST_F(PackFileTest, ALinkOnTheWayWritesNothing) {
  const std::string r = "C:\\x\\notas";
  fs::path fora = dir_.path() / "fora";
  fs::create_directories(fora);
  fs::create_directories(raiz_);
  fs::create_directory_symlink(fora, raiz_ / "sub");
  writeFile(fora / "alvo", "antes");
  fs::create_symlink(fora / "alvo", raiz_ / "arquivo");
  // The link is tried as the parent of a new file, as the parent of a new directory, and as the
  // file itself. Following it would write outside the root in all three cases.
  for (const char* nome : {"\\sub\\novo.bbl", "\\sub\\x\\novo.bbl", "\\arquivo"}) {
    SCOPED_TRACE(nome);
    writeFile(pacote_,
              pacote({texto("nome_fileid0", r + nome), arquivo("dados_fileid0", "X"),
                      texto("levelInfoPath", r), texto("number__of__files__packed", "1")}));
    Mensagens m;
    EXPECT_FALSE(UnPackFile(pacote_, raiz_, true, m.mostrar()));
    ASSERT_EQ(1u, m.lista.size());
    EXPECT_TRUE(m.lista[0].starts_with("UnPackFile :: ERRO\n\n Erro extraíndo arquivo ["));
    // The outside directory is the one compared: alvo keeps its contents and no novo.bbl appears.
    EXPECT_EQ((std::map<std::string, std::string>{{"alvo", "antes"}}), arvore(fora));
  }
}

// In the first call both places are missing and only the directory is reported, so it is checked
// before the pack. The third call repeats the second with messages off and adds none, hence two
// messages for three failures.
TEST_F(PackFileTest, UnpackingMessagesForMissingPlaces) {
  Mensagens m;
  EXPECT_FALSE(UnPackFile(pacote_, dir_.path() / "nada", true, m.mostrar()));
  EXPECT_FALSE(UnPackFile(pacote_, dir_.path(), true, m.mostrar()));
  EXPECT_FALSE(UnPackFile(pacote_, dir_.path(), false, m.mostrar()));
  EXPECT_EQ(
      (std::vector<std::string>{
          "UnPackFile :: ERRO\n\n DIRETÓRIO \"" + (dir_.path() / "nada").string() + "\" não existe",
          "UnPackFile :: ERRO\n\n ARQUIVO \"PACKED\" [\"" + pacote_.string() + "\"] não existe"}),
      m.lista);
}

}  // namespace
}  // namespace velarim
