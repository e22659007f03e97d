// The verse holder's collection file, byte for byte: its layout, appending, comments, deleting
// and cutting, damaged files, and what an interrupted write leaves.
#include "study/arquivo_porta_versiculos.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/temp_dir.h"

namespace velarim {
namespace {

namespace fs = std::filesystem;
using test::fileBytes;
using test::writeFile;

using Arquivo = ArquivoPortaVersiculos;
// From the fields registro() lays out this comes to 1 + 3 + 4 + 1000 + 3 * 4 = 1020 bytes.
// Position p, counted from 1, starts at 8 + (p - 1) * 1020, after the 8-byte header.
constexpr size_t kRegistro = Arquivo::kTamanhoDoRegistro;

std::string int32Le(int32_t v) {
  // The shifts work on the unsigned value so that negative numbers such as -5 split cleanly. 70000
  // is 0x00011170 and becomes 70 11 01 00, lowest byte first.
  const auto u = static_cast<uint32_t>(v);
  return {static_cast<char>(u & 0xFF), static_cast<char>((u >> 8) & 0xFF),
          static_cast<char>((u >> 16) & 0xFF), static_cast<char>((u >> 24) & 0xFF)};
}

// A record written out field by field, independently of the class.
std::string registro(char emUso, int32_t numero, const std::string& comentario, int32_t livro,
                     int32_t capitulo, int32_t versiculo) {
  std::string r;
  r += emUso;
  // Three zero bytes put the number at offset 4. The comment then starts at 8, the book at 1008,
  // the chapter at 1012 and the verse at 1016.
  r += std::string(3, '\0');
  r += int32Le(numero);
  std::string campo = comentario;
  // Fills the field with zeros up to its fixed width. Callers pass at most 999 bytes, so at least
  // one zero ends the text.
  campo.resize(1000, '\0');
  r += campo;
  r += int32Le(livro) + int32Le(capitulo) + int32Le(versiculo);
  EXPECT_EQ(r.size(), kRegistro);
  return r;
}

// The 8-byte header: the flag as a number (0 or 1, not a digit character), three zero bytes, then
// the count of records in use, which excludes deleted ones.
std::string cabecalho(char exibir, int32_t emUso) {
  return std::string(1, exibir) + std::string(3, '\0') + int32Le(emUso);
}

// Positions are the place in the file, from 1. Deleted records are skipped, so the list can have
// gaps, as in {1, 3}.
std::vector<int> posicoes(const Arquivo& a) {
  std::vector<int> p;
  for (const auto& e : a.entradas()) p.push_back(e.posicao);
  return p;
}

class ArquivoPortaVersiculosTest : public ::testing::Test {
 protected:
  test::TempDir dir_;
  // Initialised from dir_, so it must stay declared after it. The file itself does not exist yet
  // when a test starts.
  fs::path caminho_ = dir_.path() / "portavers.bbl";
};

TEST_F(ArquivoPortaVersiculosTest, AppendingWritesTheHeaderAndRecordsByteForByte) {
  Arquivo a(caminho_);
  // A missing file reads successfully as an empty collection; existe() is what tells it apart from
  // an empty file.
  EXPECT_TRUE(a.ler());
  EXPECT_FALSE(a.existe());
  EXPECT_TRUE(a.entradas().empty());
  // "Ação" in Windows-1252, and the last book with chapter and verse above 255.
  ASSERT_EQ(a.acrescentarRegistro("A\xE7\xE3o", 0, 2, 15), 1);
  ASSERT_EQ(a.acrescentarRegistro("", 65, 300, 70000), 2);
  EXPECT_EQ(fileBytes(caminho_), cabecalho(0, 2) + registro(1, 1, "A\xE7\xE3o", 0, 2, 15) +
                                     registro(1, 2, "", 65, 300, 70000));

  // A second object has nothing in memory from the writes above, so what it returns comes from the
  // disk.
  Arquivo relido(caminho_);
  ASSERT_TRUE(relido.ler());
  EXPECT_EQ(posicoes(relido), (std::vector<int>{1, 2}));
  const auto r = relido.lerRegistro(1);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->comentario, "A\xE7\xE3o");
  EXPECT_EQ(r->numero, 1);
  EXPECT_EQ(relido.lerRegistro(2)->versiculo, 70000);
  EXPECT_FALSE(relido.lerRegistro(3));
  // Positions start at 1, so 0 gives no record, just like a position past the end.
  EXPECT_FALSE(relido.lerRegistro(0));
}

TEST_F(ArquivoPortaVersiculosTest, DeletingTheOnlyVerseCutsTheFileAndNumberingStartsAgain) {
  Arquivo a(caminho_);
  ASSERT_TRUE(a.acrescentarRegistro("x", 1, 0, 0));
  ASSERT_TRUE(a.acrescentarRegistro("y", 2, 0, 0));
  ASSERT_TRUE(a.excluir(1));
  // After the first delete record 2 is still in use and the file keeps its length. This one leaves
  // none in use, so both records are cut off and 8 bytes remain.
  ASSERT_TRUE(a.excluir(2));
  EXPECT_EQ(fileBytes(caminho_), cabecalho(0, 0));
  EXPECT_TRUE(a.entradas().empty());
  ASSERT_EQ(a.acrescentarRegistro("z", 3, 1, 1), 1);
  EXPECT_EQ(fileBytes(caminho_), cabecalho(0, 1) + registro(1, 1, "z", 3, 1, 1));
}

TEST_F(ArquivoPortaVersiculosTest, DeletingTheSecondOfThreeMarksItInPlace) {
  Arquivo a(caminho_);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(a.acrescentarRegistro("c", i, 0, 0));
  const std::string antes = fileBytes(caminho_);
  ASSERT_TRUE(a.excluir(2));
  const std::string depois = fileBytes(caminho_);
  ASSERT_EQ(depois.size(), antes.size());
  std::string esperado = antes;
  esperado.replace(0, 8, cabecalho(0, 2));
  // Offset 8 + 1020 = 1028 is the in-use byte of record 2. Apart from it and the header count,
  // going from 3 to 2, no byte may change: the number, comment and indices of the deleted record
  // stay.
  esperado[8 + kRegistro] = '\0';
  EXPECT_EQ(depois, esperado);
  EXPECT_EQ(posicoes(a), (std::vector<int>{1, 3}));
  // A deleted or missing record is not deleted again, and the next append goes to the end.
  EXPECT_FALSE(a.excluir(2));
  EXPECT_FALSE(a.excluir(9));
  // The free slot at position 2 is not reused, so the positions of the other records hold.
  EXPECT_EQ(a.acrescentarRegistro("d", 4, 0, 0), 4);
}

TEST_F(ArquivoPortaVersiculosTest, CommentsAreKeptUpTo999CharactersAndSavedInPlace) {
  Arquivo a(caminho_);
  // 999 is the longest text that still leaves a zero byte in the 1000-byte field. The 1500-byte
  // comment below is cut to that length, not refused.
  const std::string c999(999, '\xE9');
  ASSERT_TRUE(a.acrescentarRegistro(c999, 0, 0, 0));
  ASSERT_TRUE(a.acrescentarRegistro(std::string(1500, 'a'), 1, 0, 0));
  EXPECT_EQ(fileBytes(caminho_), cabecalho(0, 2) + registro(1, 1, c999, 0, 0, 0) +
                                     registro(1, 2, std::string(999, 'a'), 1, 0, 0));
  EXPECT_EQ(a.lerRegistro(1)->comentario, c999);

  // The new text is much shorter than the 999 bytes it replaces. Comparing the whole file shows
  // that the rest of the field is zeroed and no tail of the old comment stays behind.
  ASSERT_TRUE(a.gravarComentario(2, "linha 1\r\nlinha 2"));
  EXPECT_EQ(fileBytes(caminho_), cabecalho(0, 2) + registro(1, 1, c999, 0, 0, 0) +
                                     registro(1, 2, "linha 1\r\nlinha 2", 1, 0, 0));
  ASSERT_TRUE(a.gravarComentario(1, ""));
  // Only the decoded text is compared here, up to the first zero byte, not the remaining bytes of
  // the field.
  EXPECT_EQ(Arquivo::decodificarRegistro(fileBytes(caminho_).substr(8, kRegistro)).comentario, "");
  EXPECT_FALSE(a.gravarComentario(3, "no record there"));
}

TEST_F(ArquivoPortaVersiculosTest, TheShowAtStartUpFlagIsByteZero) {
  Arquivo a(caminho_);
  ASSERT_TRUE(a.definirExibirNaInicializacao(true));  // creates the file
  EXPECT_EQ(fileBytes(caminho_), cabecalho(1, 0));
  // An append rewrites the header for the new count and must carry the flag over, giving 1 and 1.
  ASSERT_TRUE(a.acrescentarRegistro("", 5, 0, 0));
  EXPECT_EQ(fileBytes(caminho_).substr(0, 8), cabecalho(1, 1));
  ASSERT_TRUE(a.definirExibirNaInicializacao(false));
  EXPECT_EQ(fileBytes(caminho_), cabecalho(0, 1) + registro(1, 1, "", 5, 0, 0));
  Arquivo relido(caminho_);
  relido.ler();
  EXPECT_FALSE(relido.exibirNaInicializacao());

  // Deleting the last verse keeps the flag in the cut header.
  ASSERT_TRUE(a.definirExibirNaInicializacao(true));
  ASSERT_TRUE(a.excluir(1));
  EXPECT_EQ(fileBytes(caminho_), cabecalho(1, 0));
}

TEST_F(ArquivoPortaVersiculosTest, CreatingWhenMissingLeavesAnExistingFileAlone) {
  Arquivo a(caminho_);
  ASSERT_TRUE(a.criarSeFaltar());
  EXPECT_EQ(fileBytes(caminho_), cabecalho(0, 0));
  const std::string cheio = cabecalho(1, 1) + registro(1, 1, "k", 0, 0, 0);
  // Replaces the file behind the object's back, while it still remembers the empty one it created.
  // The flag expected below therefore has to come from a fresh read.
  writeFile(caminho_, cheio);
  ASSERT_TRUE(a.criarSeFaltar());
  EXPECT_EQ(fileBytes(caminho_), cheio);
  EXPECT_TRUE(a.exibirNaInicializacao());
}

// Damaged files: what the list shows, that reading writes nothing, and that the next change keeps
// every readable record and puts the right count in the header.
TEST_F(ArquivoPortaVersiculosTest, DamagedFilesShowTheirReadableRecordsAndAreRepairedByAChange) {
  const std::string r1 = registro(1, 1, "um", 0, 0, 0);
  const std::string r2 = registro(1, 2, "dois", 1, 1, 1);
  // Marked as not in use but otherwise filled in. In the absurd count case it takes position 2, so
  // r2 is read at position 3 although its stored number is 2.
  const std::string apagado = registro(0, 2, "apagado", 9, 9, 9);
  const struct {
    const char* nome;
    // Kept as std::string because the contents hold zero bytes; the three-byte case passes its
    // length for the same reason.
    std::string bytes;
    std::vector<int> posicoes;  // the entries read
  } kCasos[] = {
      {"shorter than the header", std::string("\1\0\0", 3), {}},
      {"negative count", cabecalho(0, -5) + r1 + r2, {1, 2}},
      {"absurd count", cabecalho(0, 2000000000) + r1 + apagado + r2, {1, 3}},
      {"partial last record", cabecalho(0, 2) + r1 + r2.substr(0, 700), {1}},
      {"record numbers off their positions",
       cabecalho(0, 2) + registro(1, 7, "sete", 0, 0, 0) + registro(1, -1, "x", 2, 0, 0),
       {1, 2}},
      {"indices outside any translation",
       cabecalho(0, 1) + registro(1, 1, "", 300, -4, 99999),
       {1}},
      {"in-use byte other than 1", cabecalho(0, 2) + registro(2, 1, "", 0, 0, 0) + r2, {2}},
      {"comment without its zero byte",
       cabecalho(0, 1) + std::string(8, '\1') + std::string(1000, 'q') + std::string(12, '\0'),
       {1}},
  };
  for (const auto& c : kCasos) {
    SCOPED_TRACE(c.nome);
    writeFile(caminho_, c.bytes);
    Arquivo a(caminho_);
    ASSERT_TRUE(a.ler());
    EXPECT_EQ(posicoes(a), c.posicoes);
    // Repair belongs to the next change; ler() leaves even a wrong count on disk as it is.
    EXPECT_EQ(fileBytes(caminho_), c.bytes);  // reading writes nothing
    for (int p : c.posicoes) {
      if (a.lerRegistro(p)->comentario.size() > 999) ADD_FAILURE() << "comment over 999 bytes";
    }

    const auto nova = a.acrescentarRegistro("novo", 4, 0, 0);
    ASSERT_TRUE(nova);
    const std::string depois = fileBytes(caminho_);
    Arquivo relido(caminho_);
    ASSERT_TRUE(relido.ler());
    std::vector<int> esperadas = c.posicoes;
    esperadas.push_back(*nova);
    EXPECT_EQ(posicoes(relido), esperadas);
    // The count is taken from the records, not from the old header plus one: with -5 in the header
    // and two readable records, it becomes 3.
    EXPECT_EQ(depois.substr(4, 4), int32Le(static_cast<int32_t>(esperadas.size())));
    // A partial last record is overwritten, not skipped. One whole record plus 700 bytes gives
    // position 2 for the new one and a file of 8 + 2 * 1020 = 2048 bytes.
    EXPECT_EQ(depois.size(), 8 + static_cast<size_t>(*nova) * kRegistro);
    // Every record readable before holds the same bytes.
    for (int p : c.posicoes) {
      // Covers the odd records too: a wrong stored number, indices out of range or a comment
      // without its zero byte are kept as found, not normalised.
      EXPECT_EQ(depois.substr(8 + (p - 1) * kRegistro, kRegistro),
                c.bytes.substr(8 + (p - 1) * kRegistro, kRegistro));
    }
  }
}

TEST_F(ArquivoPortaVersiculosTest, AHundredMegabyteFileIsReadWhole) {
  std::string bytes = cabecalho(0, 3);
  // Zero bytes read as deleted records, because the in-use byte is 0. The count of 3 in the header
  // matches neither the 100000 slots nor the two live records, and must not limit the reading.
  bytes.resize(8 + 100000 * kRegistro, '\0');  // about 100 MB, every record deleted...
  const std::string vivo = registro(1, 1, "vivo", 10, 1, 2);
  bytes.replace(8, kRegistro, vivo);  // ...but the first and the last
  bytes.replace(8 + 99999 * kRegistro, kRegistro, vivo);
  writeFile(caminho_, bytes);
  Arquivo a(caminho_);
  ASSERT_TRUE(a.ler());
  EXPECT_EQ(posicoes(a), (std::vector<int>{1, 100000}));
  EXPECT_EQ(a.lerRegistro(100000)->comentario, "vivo");
}

TEST_F(ArquivoPortaVersiculosTest, AFileThatCannotBeReadIsNeverWritten) {
  // A directory cannot be read as a file even by root, whereas removed permissions would not stop
  // root.
  fs::create_directory(caminho_);  // not a regular file
  Arquivo a(caminho_);
  EXPECT_FALSE(a.ler());
  EXPECT_TRUE(a.ilegivel());
  EXPECT_FALSE(a.acrescentarRegistro("x", 0, 0, 0));
  EXPECT_FALSE(a.definirExibirNaInicializacao(true));
  EXPECT_FALSE(a.criarSeFaltar());
  EXPECT_TRUE(fs::is_directory(caminho_));
  // No change may put anything in the directory either, such as a temporary file.
  EXPECT_TRUE(fs::is_empty(caminho_));
}

// An append interrupted after each of its steps (and inside the record's write) leaves a file
// that reads as the old collection or as the new one, and the next change repairs the header.
TEST_F(ArquivoPortaVersiculosTest, AnInterruptedAppendReadsBackAndIsRepaired) {
  Arquivo a(caminho_);
  ASSERT_TRUE(a.acrescentarRegistro("um", 0, 0, 0));
  ASSERT_TRUE(a.acrescentarRegistro("dois", 1, 0, 0));
  // Leaves a gap at position 1, so the header count (1) differs from the number of slots (2) and a
  // mix-up of the two would show.
  ASSERT_TRUE(a.excluir(1));
  const std::string antes = fileBytes(caminho_);
  ASSERT_TRUE(a.acrescentarRegistro("tres", 2, 0, 0));
  const std::string depois = fileBytes(caminho_);
  // The append adds exactly one record at the end, so the bytes past the old length are that
  // record, at position 3.
  const std::string novo = depois.substr(antes.size());
  ASSERT_EQ(novo.size(), kRegistro);

  const struct {
    const char* nome;
    std::string bytes;
    std::vector<int> posicoes;
  } kPassos[] = {
      {"nothing of the record", antes, {2}},
      {"one byte of the record", antes + novo.substr(0, 1), {2}},
      {"half the record", antes + novo.substr(0, 510), {2}},
      {"all but one byte", antes + novo.substr(0, kRegistro - 1), {2}},
      {"the record, not the header", antes + novo, {2, 3}},
      {"the record and the header", depois, {2, 3}},
  };
  for (const auto& p : kPassos) {
    SCOPED_TRACE(p.nome);
    writeFile(caminho_, p.bytes);
    Arquivo b(caminho_);
    ASSERT_TRUE(b.ler());
    EXPECT_EQ(posicoes(b), p.posicoes);
    ASSERT_TRUE(b.acrescentarRegistro("quatro", 3, 0, 0));
    const std::string reparado = fileBytes(caminho_);
    const int32_t esperados = static_cast<int32_t>(p.posicoes.size()) + 1;
    EXPECT_EQ(reparado.substr(0, 8), cabecalho(0, esperados));
    // With half a record left, position 3 is written again and the size is 8 + 3 * 1020 = 3068.
    // With the whole record there, the new one goes to position 4, giving 4088. This works because
    // the last record in use is also the last whole one in each case.
    EXPECT_EQ(reparado.size(), 8 + (p.posicoes.back() + 1) * kRegistro);
    EXPECT_EQ(reparado.substr(reparado.size() - kRegistro),
              registro(1, p.posicoes.back() + 1, "quatro", 3, 0, 0));
  }
}

// A delete interrupted between marking the record and writing the header.
TEST_F(ArquivoPortaVersiculosTest, AnInterruptedDeleteReadsWithoutTheRecordAndIsRepaired) {
  writeFile(caminho_, cabecalho(0, 2) + registro(0, 1, "", 0, 0, 0) +
                          registro(1, 2, "b", 1, 0, 0));  // count still 2
  Arquivo a(caminho_);
  ASSERT_TRUE(a.ler());
  EXPECT_EQ(posicoes(a), (std::vector<int>{2}));
  // Saving a comment leaves the number of verses alone, yet it still recounts the records and
  // corrects the header from 2 to 1.
  ASSERT_TRUE(a.gravarComentario(2, "c"));
  EXPECT_EQ(fileBytes(caminho_).substr(0, 8), cabecalho(0, 1));

  // The last record marked, the header and the cut not done: the next delete-free change cuts
  // nothing, and the collection reads empty.
  writeFile(caminho_, cabecalho(0, 1) + registro(0, 1, "", 0, 0, 0));
  Arquivo b(caminho_);
  ASSERT_TRUE(b.ler());
  EXPECT_TRUE(b.entradas().empty());
  // The deleted record still occupies position 1, so the new one gets 2, while the count is 1.
  ASSERT_EQ(b.acrescentarRegistro("d", 0, 0, 0), 2);
  EXPECT_EQ(fileBytes(caminho_).substr(0, 8), cabecalho(0, 1));
}

// Two writers on one file: each change starts from what the file holds, not from an old copy.
TEST_F(ArquivoPortaVersiculosTest, AChangeStartsFromWhatAnotherWriterLeft) {
  Arquivo a(caminho_);
  Arquivo b(caminho_);
  ASSERT_EQ(a.acrescentarRegistro("a", 0, 0, 0), 1);
  // b has not read the file since a wrote to it. Working from its own empty view it would return 1
  // and overwrite a's record.
  ASSERT_EQ(b.acrescentarRegistro("b", 1, 0, 0), 2);
  ASSERT_EQ(a.acrescentarRegistro("c", 2, 0, 0), 3);
  ASSERT_TRUE(b.excluir(3));
  ASSERT_TRUE(a.gravarComentario(2, "b2"));
  EXPECT_EQ(fileBytes(caminho_), cabecalho(0, 2) + registro(1, 1, "a", 0, 0, 0) +
                                     registro(1, 2, "b2", 1, 0, 0) + registro(0, 3, "c", 2, 0, 0));
  // a did not delete record 3 itself; its own list drops it because its last change read the file
  // again.
  EXPECT_EQ(posicoes(a), (std::vector<int>{1, 2}));
}

TEST(PeriodoDoPortaVersiculos, TheEntryIsLineZeroWithinZeroToSeven) {
  test::TempDir dir;
  const fs::path caminho = dir.path() / "periodico.bbl";
  EXPECT_EQ(Arquivo::lerPeriodo(caminho), 0);  // missing: off
  const struct {
    const char* conteudo;
    // A value outside 0 to 7 turns the period off and is not clamped, so 8 gives 0 and not 7.
    // Blanks around the number and a missing line end are accepted.
    int entrada;
  } kCasos[] = {{"3\r\n", 3}, {" 7 \r\n", 7}, {"8\r\n", 0}, {"-1\r\n", 0},
                {"x\r\n", 0}, {"", 0},        {"5", 5}};
  for (const auto& c : kCasos) {
    writeFile(caminho, c.conteudo);
    EXPECT_EQ(Arquivo::lerPeriodo(caminho), c.entrada) << c.conteudo;
  }
  ASSERT_TRUE(Arquivo::gravarPeriodo(caminho, 6));
  EXPECT_EQ(fileBytes(caminho), "6\r\n");
  EXPECT_EQ(Arquivo::segundosDoPeriodo(0), 0);
  EXPECT_EQ(Arquivo::segundosDoPeriodo(4), 420);
  EXPECT_EQ(Arquivo::segundosDoPeriodo(7), 3600);
  // An entry past the last one gives 0 seconds, the same as off.
  EXPECT_EQ(Arquivo::segundosDoPeriodo(8), 0);
}

}  // namespace
}  // namespace velarim
