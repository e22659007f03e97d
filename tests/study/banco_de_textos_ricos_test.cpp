/*
 * Exercises the song and sermon indexes on a temporary directory: index text is written to disk,
 * loaded into a database object, queried or edited through it, and the resulting bytes are read
 * back. The fixture holds the directory, the current song database and the messages it raises, so
 * a test can compare answers, files and warnings together. Separate tests cover the reading of an
 * object's position, the making of ids from names and the advertisement lines. Text with accents
 * is compared as Windows-1252 bytes.
 */
#include "study/banco_de_textos_ricos.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/temp_dir.h"
#include "util/cp1252.h"

namespace velarim {
namespace {

namespace fs = std::filesystem;
using test::fileBytes;
using test::writeFile;

// The literals here are UTF-8 but names and messages are held in Windows-1252, so accented text
// must pass through this first: "Ó" is two bytes before and the single byte D3 after.
std::string w(std::string_view utf8) { return utf8ToWindows1252(utf8); }

class BancoTest : public ::testing::Test {
 protected:
  fs::path pasta() const { return dir_.path() / "dados"; }
  fs::path indice() const { return pasta() / "index.mus"; }
  fs::path rtf(const std::string& id) const { return pasta() / "rtf" / (id + ".rtf"); }

  // A song database over `conteudo` (nothing written when it is null), its messages collected.
  TLetrasMusicas& musicas(const char* conteudo) {
    // A null leaves the disk alone, so an index from an earlier call would still be read; a test
    // that wants it absent removes it first.
    if (conteudo) writeFile(indice(), conteudo);
    // This destroys the database of an earlier call, so references taken from it end here, while
    // avisos_ keeps what it has collected.
    banco_ = std::make_unique<TLetrasMusicas>(pasta());
    // Set before carregar() so that messages raised while loading are collected too.
    banco_->setAviso([this](const std::string& m) { avisos_.push_back(m); });
    banco_->carregar();
    return *banco_;
  }

  test::TempDir dir_{"banco-textos"};
  std::unique_ptr<TLetrasMusicas> banco_;
  std::vector<std::string> avisos_;
};

TEST_F(BancoTest, ReadsEntriesCategoriesAndObjects) {
  // Around the two songs stand a line and a category that precede any song, a category repeated
  // with other case and spaces, and unknown keywords. Line ends change from CRLF to LF, and the
  // last line has none.
  TLetrasMusicas& b = musicas(
      "lixo antes;\r\n"
      "[catName];Perdida;\r\n"
      "[musName];AVE MARIA;\r\n"
      "[catName];Natal;\r\n"
      "[catName]; natal ;\r\n"
      "[catName];Louvor;\r\n"
      "[OBJ];[RICHTEXT];rt_avemaria1;0;0;pagewidth;textheight;\r\n"
      "[OBJ];[IMAGE];img1;0;0;10;10;\r\n"
      "[OBJ];[VIDEO];v;0;0;10;10;\r\n"
      "desconhecida;x;\r\n"
      "[musName];Segunda;\n"
      "[catName];NATAL;\n"
      "[catName];Paz;");
  ASSERT_EQ(b.getNumeroMusicas(), 2);
  const TLetraMusica& m = b.getMusica(0);
  EXPECT_EQ(m.getNome(), "AVE MARIA");
  // " natal " equals "Natal" once trimmed and folded, so the first spelling stays alone; "Perdida"
  // had no song to belong to and is dropped.
  EXPECT_EQ(m.categorias(), (std::vector<std::string>{"Natal", "Louvor"}));
  EXPECT_EQ(m.getNumeroObjetosTexto(), 1);
  EXPECT_EQ(m.objetosImagem().size(), 1u);
  // Order of first appearance across the songs: NATAL of the second song is already known as
  // Natal, so it adds just Paz.
  EXPECT_EQ(b.getCategorias(), (std::vector<std::string>{"Natal", "Louvor", "Paz"}));
  // Songs are given as their indexes in decimal text, and the query is trimmed and folded like the
  // stored names.
  EXPECT_EQ(b.getMusicasDaCategoria(" natal "), (std::vector<std::string>{"0", "1"}));
  EXPECT_EQ(b.getMusicasDaCategoria("Paz"), (std::vector<std::string>{"1"}));
  EXPECT_TRUE(avisos_.empty());
}

TEST_F(BancoTest, EmptyAndMissingIndex) {
  EXPECT_EQ(musicas("").getNumeroMusicas(), 0);
  EXPECT_TRUE(banco_->getCategorias().empty());
  fs::remove(indice());
  // A new database over the removed file: it gives zero songs like the empty index, and faltando()
  // reports the absence.
  TLetrasMusicas& b = musicas(nullptr);
  EXPECT_TRUE(b.faltando());
  EXPECT_EQ(b.getNumeroMusicas(), 0);
}

TEST_F(BancoTest, LookupMessagesNeverEndTheProgram) {
  TLetrasMusicas& b = musicas("[musName];A;\r\n[catName];X;\r\n");
  // A miss falls back to index 0, so the return value alone does not tell it from a hit on the
  // first song; the message does.
  EXPECT_EQ(b.getIndiceMusica("B"), 0);
  EXPECT_EQ(b.getMusica(5).getNome(), "A");
  TLetraMusica alvo;
  // Copying has a failure result, so a miss gives false and a shorter message that promises no
  // substitute song.
  EXPECT_FALSE(b.copiarMusica("B", alvo));
  EXPECT_EQ(b.getMusica(0).getCategoria(3), "Geral[?]");
  // One message for each of the four failed lookups, in call order.
  EXPECT_EQ(avisos_, (std::vector<std::string>{
                         w(" ERROR :: Impossível obter música :: Nome da música=B\n\nRetornando "
                           "[música 0]\n\nESTA música FOI EXCLUÍDA."),
                         w(" ERROR :: Impossível obter música :: nR > nLetraMusica"),
                         w(" ERROR :: Impossível obter música :: Nome da música=B"),
                         "OUT OF RANGE ERROR :: categoria Out of Range"}));
  EXPECT_EQ(b.getNumeroMusicas(), 1);
}

TEST_F(BancoTest, CopyTakesCategoriesAndTextObjectsOnly) {
  TLetrasMusicas& b = musicas(
      "[musName];A;\r\n[catName];X;\r\n[OBJ];[RICHTEXT];rt_a1;0;0;pagewidth;textheight;\r\n"
      "[OBJ];[IMAGE];i;0;0;1;1;\r\n");
  TLetraMusica alvo;
  // Put there beforehand to show that a copy replaces the target's categories instead of adding to
  // them.
  alvo.addCategoria("Velha");
  ASSERT_TRUE(b.copiarMusica("A", alvo));
  EXPECT_EQ(alvo.getNome(), "A");
  EXPECT_EQ(alvo.categorias(), (std::vector<std::string>{"X"}));
  EXPECT_EQ(alvo.getNumeroObjetosTexto(), 1);
  EXPECT_TRUE(alvo.objetosImagem().empty());
}

// Fields 3..6 in an area of 600 x 400 pixels: each number is taken only within the area, and
// anything else reads as its keyword's default (0, "pagewidth" = 580, "textheight").
TEST(PosicaoDoObjeto, FieldsAreTakenOnlyWithinTheArea) {
  using A = PosicaoDoObjeto::Altura;
  struct Caso {
    const char* campos;  // fields 3..6
    // altura is a pixel count for kNumero; the cases of the other two kinds expect 0.
    int esquerda, topo, largura;
    A tipo;
    int altura;
  };
  // Sizes are limited by what the position leaves free. With left 100, a width of 500 just fits
  // (100 + 500 = 600), while 501 falls back to pagewidth, cut from 580 to 500. With top 300, a
  // height of 100 fits and 101 reads as textheight. Positions end one pixel before the edge, so
  // 599 is taken and 600 is not.
  const Caso casos[] = {
      {"0;0;pagewidth;textheight", 0, 0, 580, A::kTexto, 0},
      {"5;7; PAGEWIDTH ; PageHeight ", 5, 7, 580, A::kPagina, 0},
      {"3;4;300;200", 3, 4, 300, A::kNumero, 200},
      {"x;y;larg;alt", 0, 0, 580, A::kTexto, 0},
      {";;;", 0, 0, 580, A::kTexto, 0},
      // The edges of the area.
      {"599;399;1;1", 599, 399, 1, A::kNumero, 1},
      {"0;0;600;400", 0, 0, 600, A::kNumero, 400},
      {"600;400;601;401", 0, 0, 580, A::kTexto, 0},
      {"100;300;500;100", 100, 300, 500, A::kNumero, 100},
      {"100;300;501;101", 100, 300, 500, A::kTexto, 0},
      // pagewidth never runs past the right edge.
      {"590;0;pagewidth;1", 590, 0, 10, A::kNumero, 1},
      // Hostile numbers.
      {"0;2147483647;pagewidth;textheight", 0, 0, 580, A::kTexto, 0},
      {"2147483647;2147483647;2147483647;2147483647", 0, 0, 580, A::kTexto, 0},
      {"-1;-2147483648;-5;-2147483648", 0, 0, 580, A::kTexto, 0},
      {"0;0;0;0", 0, 0, 580, A::kTexto, 0},
      {"99999999999;99999999999;99999999999;99999999999", 0, 0, 580, A::kTexto, 0},
      {"+7;0x10;1e3;12abc", 0, 0, 580, A::kTexto, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.campos);
    const PosicaoDoObjeto p =
        lerPosicaoDoObjeto(std::string("[OBJ];[RICHTEXT];a;") + c.campos + ";", {600, 400});
    EXPECT_EQ(p.id, "a");
    EXPECT_EQ(p.esquerda, c.esquerda);
    EXPECT_EQ(p.topo, c.topo);
    // A field is taken whole or not at all: "1e3" gives 580, neither 1 nor 1000. Zero is a valid
    // position but not a valid width.
    EXPECT_EQ(p.largura, c.largura);
    EXPECT_EQ(p.tipoDaAltura, c.tipo);
    EXPECT_EQ(p.altura, c.altura);
  }
  // An area too small (or empty) for anything still gives a place of at least one pixel.
  for (AreaDoObjeto area : {AreaDoObjeto{0, 0}, AreaDoObjeto{-5, -5}, AreaDoObjeto{10, 10}}) {
    const PosicaoDoObjeto p = lerPosicaoDoObjeto("[OBJ];[RICHTEXT];a;3;3;pagewidth;5;", area);
    EXPECT_GE(p.esquerda, 0);
    EXPECT_GE(p.largura, 1);
    // An empty area counts as one pixel wide, so together these three checks leave left 0 and
    // width 1 as the sole answer for it. In the area of 10, left 3 would leave at most 7.
    EXPECT_LE(p.esquerda + p.largura, std::max(area.largura, 1));
  }
}

TEST(IdDoArquivo, KeepsToLettersDigitsAndUnderscore) {
  // Different names can fold to one base, which is why gravar() adds a number to it.
  const std::pair<std::string, std::string> casos[] = {
      {"AVE MARIA", "rt_avemaria"},
      {w("CORAÇÃO ÚNICO"), "rt_coracaounico"},
      {"../../etc/passwd", "rt_etcpasswd"},
      {"A/B\\C:D?E*", "rt_abcde"},
      {"", "rt_"},
  };
  for (const auto& [nome, base] : casos) EXPECT_EQ(BancoDeTextosRicos::baseDoId(nome), base);
  // Ids also come from the index file, where they can hold separators, a drive colon or dot names
  // that would change the path built from them.
  for (const char* id : {"", ".", "..", "a/b", "..\\x", "c:x"}) {
    EXPECT_FALSE(BancoDeTextosRicos::idSimples(id)) << id;
  }
  EXPECT_TRUE(BancoDeTextosRicos::idSimples("rt_avemaria1"));
}

TEST_F(BancoTest, InsertEditDeleteRewriteTheIndexByteForByte) {
  TLetrasMusicas& b = musicas(
      "[musName];A;\r\n[catName];X;\r\n"
      "[OBJ];[RICHTEXT];rt_a1;0;0;pagewidth;textheight;\r\n"
      "estranha;\r\n");
  writeFile(rtf("rt_a1"), "{\\rtf1 a}");
  TLetraMusica nova;
  nova.setNome("A");  // the same folded base: the next free number
  nova.addCategoria("Natal");
  nova.addCategoria("Paz");
  std::string id;
  // Index -1 appends a new entry, and the id chosen for its text comes back through the last
  // argument.
  ASSERT_TRUE(b.gravar(nova, "{\\rtf1 nova}", -1, &id));
  EXPECT_EQ(id, "rt_a2");
  EXPECT_EQ(fileBytes(rtf("rt_a2")), "{\\rtf1 nova}");
  // The bytes of the existing entry stay as they were, including the line with an unknown keyword.
  EXPECT_EQ(fileBytes(indice()),
            "[musName];A;\r\n[catName];X;\r\n"
            "[OBJ];[RICHTEXT];rt_a1;0;0;pagewidth;textheight;\r\n"
            "estranha;\r\n"
            "[musName];A;\r\n[catName];Natal;\r\n[catName];Paz;\r\n"
            "[OBJ];[RICHTEXT];rt_a2;0;0;pagewidth;textheight;\r\n");
  ASSERT_EQ(b.getNumeroMusicas(), 2);

  // Editing entry 0 removes it (with the line it did not understand) and appends it.
  TLetraMusica editada;
  ASSERT_TRUE(b.copiarMusica("A", editada));
  editada.setNome("B");
  // The entry to replace is given by position, which matters here because both songs are called A;
  // copiarMusica() took the first, so 0 is the right one.
  ASSERT_TRUE(b.gravar(editada, "{\\rtf1 b}", 0, &id));
  EXPECT_EQ(id, "rt_b1");
  EXPECT_EQ(fileBytes(indice()),
            "[musName];A;\r\n[catName];Natal;\r\n[catName];Paz;\r\n"
            "[OBJ];[RICHTEXT];rt_a2;0;0;pagewidth;textheight;\r\n"
            "[musName];B;\r\n[catName];X;\r\n"
            "[OBJ];[RICHTEXT];rt_b1;0;0;pagewidth;textheight;\r\n");
  EXPECT_EQ(fileBytes(rtf("rt_a1")), "{\\rtf1 a}");  // the earlier text stays on disk

  // The edited song moved to the end, so entry 0 is now the A whose text is rt_a2. Unlike an edit,
  // a deletion also removes the text file.
  ASSERT_TRUE(b.excluir(0));
  EXPECT_EQ(fileBytes(indice()),
            "[musName];B;\r\n[catName];X;\r\n"
            "[OBJ];[RICHTEXT];rt_b1;0;0;pagewidth;textheight;\r\n");
  EXPECT_EQ(fileBytes(rtf("rt_a2")), "<missing>");
  EXPECT_EQ(b.getNumeroMusicas(), 1);
}

TEST_F(BancoTest, FirstSaveCreatesTheIndex) {
  TLetrasMusicas& b = musicas(nullptr);
  TLetraMusica nova;
  nova.setNome(w("ÓRFÃO"));
  nova.addCategoria("X");
  ASSERT_TRUE(b.gravar(nova, "t", -1));
  // The name is stored with its accents, while the id is folded to plain letters.
  EXPECT_EQ(fileBytes(indice()),
            w("[musName];ÓRFÃO;\r\n") +
                "[catName];X;\r\n[OBJ];[RICHTEXT];rt_orfao1;0;0;pagewidth;textheight;\r\n");
}

TEST_F(BancoTest, DeleteNeverTouchesFilesOutsideTheRtfDirectory) {
  writeFile(dir_.path() / "vitima.rtf", "fica");
  // Joined to dados/rtf, this id leads two levels up to the file written above.
  TLetrasMusicas& b = musicas("[musName];A;\r\n[OBJ];[RICHTEXT];../../vitima;0;0;1;1;\r\n");
  // The entry leaves the index all the same; just the removal of its file is withheld.
  ASSERT_TRUE(b.excluir(0));
  EXPECT_EQ(fileBytes(dir_.path() / "vitima.rtf"), "fica");
  EXPECT_EQ(fileBytes(indice()), "");
}

TEST_F(BancoTest, UnreadableIndexIsNeverWritten) {
  TLetrasMusicas& b = musicas("[musName];A;\r\n");
  fs::remove(indice());
  fs::create_directory(indice());  // exists, cannot be read as a file
  EXPECT_FALSE(b.carregar());
  EXPECT_TRUE(b.ilegivel());
  EXPECT_EQ(b.getNumeroMusicas(), 1);  // keeps what it held
  TLetraMusica nova;
  nova.setNome("B");
  // Writing now would replace an index whose contents could not be read, so both changes are
  // refused, and no text file for the new song is left behind.
  EXPECT_FALSE(b.gravar(nova, "t", -1));
  EXPECT_FALSE(b.excluir(0));
  EXPECT_TRUE(fs::is_directory(indice()));
  EXPECT_EQ(fileBytes(rtf("rt_b1")), "<missing>");
}

TEST_F(BancoTest, SermonsCarryTheirDate) {
  writeFile(pasta() / "index.prg",
            "[prgTitulo];SEM DATA;\r\n[catName];X;\r\n"
            "[prgTitulo];COM DATA;\r\n[prgData];01/01/2000;\r\n[prgData];02/02/2002;\r\n");
  TListaPregacoes b(pasta());
  b.carregar();
  ASSERT_EQ(b.getNumeroPregacoes(), 2);
  EXPECT_EQ(b.getPregacao(0).getData(), "");
  // A repeated [prgData] replaces the earlier one, so the last date counts.
  EXPECT_EQ(b.getPregacao(1).getData(), "02/02/2002");
  TPregacao p;
  ASSERT_TRUE(b.copiarPregacao("COM DATA", p));
  EXPECT_EQ(p.getData(), "02/02/2002");
  p.setNome("NOVA");
  // A date of blanks and slashes is not taken as empty: its line is written with the spaces
  // intact.
  p.setData("  /  /    ");
  p.addCategoria("Y");
  // The copied sermon had no categories, so Y is the single one; the date line goes between title
  // and categories.
  ASSERT_TRUE(b.gravar(p, "t", 1));
  EXPECT_EQ(fileBytes(pasta() / "index.prg"),
            "[prgTitulo];SEM DATA;\r\n[catName];X;\r\n"
            "[prgTitulo];NOVA;\r\n[prgData];  /  /    ;\r\n[catName];Y;\r\n"
            "[OBJ];[RICHTEXT];rt_nova1;0;0;pagewidth;textheight;\r\n");
  std::vector<std::string> avisos;
  b.setAviso([&](const std::string& m) { avisos.push_back(m); });
  b.getIndicePregacao("Z");
  EXPECT_EQ(
      avisos,
      (std::vector<std::string>{w(" ERROR :: Impossível obter pregação :: Nome da pregação=Z\n\n"
                                  "Retornando [pregação 0]\n\nESTA pregação FOI EXCLUÍDA.")}));
}

TEST_F(BancoTest, AdvertisementLines) {
  const fs::path ads = dir_.path() / "a.data";
  writeFile(ads, "20260101\r\nx\r\nSite;https://exemplo.org;Visite\r\n");
  // Lines are counted from 0, so 2 is the third one, and 3 lies past the end despite the closing
  // CRLF.
  const std::optional<Anuncio> a = lerAnuncio(ads, 2);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->legenda, "Site");
  EXPECT_EQ(a->alvo, "https://exemplo.org");
  EXPECT_EQ(a->dica, "Visite");
  EXPECT_FALSE(lerAnuncio(ads, 3));
  EXPECT_FALSE(lerAnuncio(dir_.path() / "nenhum.data", 2));
}

}  // namespace
}  // namespace velarim
