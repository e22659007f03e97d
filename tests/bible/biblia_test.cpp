/*
 * Writes generated translations to a temporary directory, loads them into a Biblia and compares
 * what it serves with what the generator says was written. The loader turns bible.bbl and
 * titulos.bbl into one verse list, which the page layout and the searches then work from, so
 * several tests check the same text through these different routes. Tests often load repeatedly
 * into the same object, so an earlier load can show whether stale state survives. Book, chapter
 * and verse numbers are zero-based, and expected texts are spelled as Windows-1252 bytes, matching
 * what the program holds in memory.
 */
#include "bible/biblia.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/temp_dir.h"
#include "traducao_ficticia.h"
#include "util/files.h"
#include "util/paths.h"

namespace velarim {
namespace {

namespace fs = std::filesystem;
using teste::Defeito;
using teste::Referencia;
using teste::TraducaoFicticia;

// The literal is split after \xED because a hex escape takes in as many hex digits as follow it:
// written in one piece, the "b" of "blico" would become part of the escape.
std::string naoEncontrado(const fs::path& arquivo) {
  return "Arquivo B\xED"
         "blico n\xE3o encontrado [" +
         arquivo.string() + "]\n\nQORVI ir\xE1 finalizar";
}

// Expected when the file exists but its content is refused. The path is inserted as the platform's
// narrow string, so this matches only while that path reads the same in Windows-1252.
std::string invalido(const fs::path& arquivo) {
  return "Arquivo B\xED"
         "blico inv\xE1lido [" +
         arquivo.string() + "]\n\nQORVI ir\xE1 finalizar";
}

class BibliaTest : public ::testing::Test {
 protected:
  // Creates the home's files and hands the path back, so that it can run inside the initializer of
  // biblia_, before the Biblia constructor looks for them.
  static fs::path comHome(const fs::path& home) {
    teste::criarHome(home);
    return home;
  }
  const fs::path& home() const { return tmp_.path(); }
  fs::path dir() const { return home() / "traducao"; }

  // Writes into the same directory and loads into the same Biblia on each call, so a second call
  // in a test replaces the first translation instead of starting fresh.
  ResultadoCarga carregar(const TraducaoFicticia& t) {
    t.gravar(dir());
    return biblia_.carregar(dir());
  }

  // Must stay declared before biblia_: members are initialized in declaration order, and biblia_'s
  // initializer uses this path. Destruction runs in reverse, so the Biblia goes first.
  test::TempDir tmp_;
  Biblia biblia_{comHome(tmp_.path())};  // the book names are read at construction
};

// 330 verses, padded with free lines to the requested size.
TraducaoFicticia pequena(int linhas) {
  // 66 books of one chapter with five verses give 66 * 5 = 330. With so few verses, the line count
  // depends on the padding, which lets a test pick it exactly.
  TraducaoFicticia t;
  // Assigning {5} makes a vector with the single element 5, one chapter of five verses, not a
  // vector of five elements.
  for (auto& capitulos : t.versiculos) capitulos = {5};
  t.linhasTotais = linhas;
  return t;
}

TEST_F(BibliaTest, LoadsInformationVersesAndExtents) {
  TraducaoFicticia t;
  // Spaces and tabs at both ends of a verse are trimmed on loading, unlike those of the
  // information lines.
  t.textos[{0, 0, 1}] = "  \tNo princ\xEDpio, com espa\xE7os.  ";
  t.info2 = "  BF  ";
  ResultadoCarga r = carregar(t);
  ASSERT_TRUE(r) << r.mensagem;
  EXPECT_EQ("", r.mensagem);

  EXPECT_EQ("Biblia Ficticia", biblia_.info1());
  EXPECT_EQ("  BF  ", biblia_.info2());  // information lines are kept as written
  EXPECT_EQ("Traducao gerada para os testes", biblia_.info3());

  const ListaVersiculos& lista = biblia_.versiculos();
  // An ASSERT, since the positions read below, up to 6599, exist only if the count is right.
  ASSERT_EQ(6600, lista.quantidade());
  // The line right after "[TEXT]" looks like Genesis 1:1 but is never read.
  Versiculo primeiro = lista.versiculoNaPosicao(0);
  EXPECT_EQ(TraducaoFicticia::textoGerado(0, 0, 0), primeiro.texto);
  EXPECT_EQ(1, primeiro.prefixo);
  EXPECT_EQ("No princ\xEDpio, com espa\xE7os.", lista.versiculoNaPosicao(1).texto);
  Versiculo ultimo = lista.versiculoNaPosicao(6599);
  // The generator keeps verse counts while the list keeps indexes, hence the - 1 for the last
  // verse of book 65, chapter index 4.
  EXPECT_EQ((Referencia{65, 4, t.versiculos[65][4] - 1}),
            (Referencia{ultimo.livro, ultimo.capitulo, ultimo.versiculo}));

  // The tools read the same list, not a copy of it.
  EXPECT_EQ(&lista, &biblia_.tools().versiculos());

  // Book 39 is the first of the New Testament, as the 39 books before it have indexes 0 to 38.
  EXPECT_EQ(t.posicao({39, 0, 0}), biblia_.primeiroVersiculoNT());
  EXPECT_EQ(t.posicao({18, 0, 0}), biblia_.primeiroVersiculoDoLivro(18));
  EXPECT_EQ(3, biblia_.capitulosDoLivro(18));
  EXPECT_EQ(t.versiculos[18][2], biblia_.versiculosDoCapitulo(18, 2));
  EXPECT_EQ(t.versiculos[65][0] + t.versiculos[65][1] + t.versiculos[65][2] + t.versiculos[65][3] +
                t.versiculos[65][4],
            biblia_.versiculosDoLivro(65));
  // The nearest values outside the valid range 0 to 65. The extents answer -1 there, which no real
  // count or position can be.
  for (int livro : {-1, 66}) {
    SCOPED_TRACE(livro);
    EXPECT_EQ(-1, biblia_.capitulosDoLivro(livro));
    EXPECT_EQ(-1, biblia_.versiculosDoCapitulo(livro, 0));
    EXPECT_EQ(-1, biblia_.primeiroVersiculoDoLivro(livro));
    EXPECT_EQ(-1, biblia_.versiculosDoLivro(livro));
  }
  // Error texts name the books of the interface language.
  EXPECT_EQ("#ERROR\r\nMalaquias N\xC3O POSSUI CAP\xCDTULO 6\r\nMalaquias DON\xB4T HAVE CHAPTER 6",
            lista.buscarVersiculo(38, 5, 0).texto);
}

TEST_F(BibliaTest, ReadsLfOnlyFiles) {
  TraducaoFicticia t;
  t.crlf = false;
  t.titulos[{0, 0, 0}] = {"Cria\xE7\xE3o", "@", ""};
  ASSERT_TRUE(carregar(t));
  EXPECT_EQ(6600, biblia_.versiculos().quantidade());
  EXPECT_EQ(TraducaoFicticia::textoGerado(0, 0, 0), biblia_.versiculos().em(0).texto);
  EXPECT_EQ("Cria\xE7\xE3o", biblia_.versiculos().em(0).titulo1);
}

// The verse texts are read where the file holds them: the last verse's text may be the file's
// last bytes, with no line break after it, and a heading must stand with its own verse, not a
// neighbour, in the list, the page layout and the searches.
TEST_F(BibliaTest, TextsAndHeadingsStandWithTheirOwnVerses) {
  // Both line endings are tried because they shift where each text begins and ends: a text located
  // one byte off would show up with only one of them.
  for (bool crlf : {true, false}) {
    SCOPED_TRACE(crlf ? "CR LF" : "LF");
    TraducaoFicticia t;
    t.crlf = crlf;
    // The trailing tab and space make the stored text shorter than its line, so its end cannot be
    // taken from the line break alone.
    t.textos[{0, 0, 1}] = "Segundo verso\t ";
    t.textos[{65, 4, t.versiculos[65][4] - 1}] = "O fim sem quebra";
    t.titulos[{0, 0, 1}] = {"Sobre o segundo", "", "Fim do segundo"};
    t.titulos[{65, 4, t.versiculos[65][4] - 1}] = {"", "Ultimo", ""};
    // Writes the headings file too. Only bible.bbl is then replaced by the shortened content, so
    // the headings still apply.
    t.gravar(dir());
    std::string conteudo = t.conteudoBible();
    while (!conteudo.empty() && (conteudo.back() == '\n' || conteudo.back() == '\r')) {
      conteudo.pop_back();
    }
    ASSERT_EQ("O fim sem quebra", conteudo.substr(conteudo.size() - 16));
    // Binary mode keeps the CR LF pairs as they are. The temporary stream is closed at the end of
    // this statement, so the bytes are on disk before the load below.
    std::ofstream(dir() / "bible.bbl", std::ios::trunc | std::ios::binary) << conteudo;
    ASSERT_TRUE(biblia_.carregar(dir()));

    const ListaVersiculos& lista = biblia_.versiculos();
    ASSERT_EQ(6600, lista.quantidade());
    EXPECT_EQ("O fim sem quebra", lista.em(6599).texto);
    EXPECT_EQ("Ultimo", lista.em(6599).titulo2);
    EXPECT_FALSE(lista.em(6598).temTitulos);
    EXPECT_EQ(TraducaoFicticia::textoGerado(0, 0, 0), lista.em(0).texto);
    EXPECT_FALSE(lista.em(0).temTitulos);
    EXPECT_EQ("Segundo verso", lista.em(1).texto);
    EXPECT_EQ("Sobre o segundo", lista.em(1).titulo1);
    EXPECT_EQ("Fim do segundo", lista.em(1).titulo3);
    EXPECT_FALSE(lista.em(2).temTitulos);

    // Page 0: the headings stand right above the second verse's line.
    TPaginaBiblica& pagina = biblia_.tools().paginaBiblica();
    // The page has to be laid out before its columns are read; linhas then refers to the column's
    // own lines.
    pagina.montarPagina(0);
    const std::vector<std::string>& linhas = pagina.coluna(0).linhas;
    const auto segundo = std::find(linhas.begin(), linhas.end(), "2  Segundo verso");
    ASSERT_NE(linhas.end(), segundo);
    // Keeps the three steps back from segundo below inside the column.
    ASSERT_GE(segundo - linhas.begin(), 3);
    // The second heading is empty and takes up no line, so the third stands directly under the
    // first.
    EXPECT_EQ("Fim do segundo", *(segundo - 1));
    EXPECT_EQ("Sobre o segundo", *(segundo - 2));
    EXPECT_EQ("1  " + TraducaoFicticia::textoGerado(0, 0, 0), *(segundo - 3));

    // A search finds the file's last bytes and the headings' verse.
    const FaixaVersiculos tudo = faixaBibliaToda(lista);
    ResultadoPesquisa r = biblia_.pesquisa().buscarPalavraInteira("quebra", tudo);
    EXPECT_EQ(0, r.quantidade());  // a word that ends the text is not a whole word
    r = biblia_.pesquisa().buscarTrecho("sem quebra", tudo);
    ASSERT_EQ(1, r.quantidade());
    EXPECT_EQ(65, r.item(0).livro);
    // Between two verse texts the file holds a line break and a key: no match reaches there.
    EXPECT_EQ(0,
              biblia_.pesquisa().buscarTrecho(crlf ? "verso\r\n1" : "verso\n1", tudo).quantidade());
    // Keys such as "1 00 000 002" contain these digits, so a search running over the raw file
    // bytes would report hits here.
    EXPECT_EQ(0, biblia_.pesquisa().buscarTrecho("000 00", tudo).quantidade());
    EXPECT_EQ(0, biblia_.pesquisa().buscarPalavraInteira("000", tudo).quantidade());
    // "sobre" occurs in the heading alone, so the one hit proves that headings are searched
    // together with their verse, and that case is ignored.
    r = biblia_.pesquisa().buscarTodasAsPalavras("SOBRE segundo", tudo);
    ASSERT_EQ(1, r.quantidade());
    EXPECT_EQ("Segundo verso", r.item(0).texto);
  }
}

TEST_F(BibliaTest, LongLinesAreReadWhole) {
  TraducaoFicticia t;
  // Lengths far beyond usual line buffers. The neighbouring line and verse are checked as well,
  // since a long line read in pieces would push its remainder into what follows.
  t.info2 = std::string(100000, 'i');
  const std::string longo = "Longo " + std::string(200000, 'x') + " fim";
  t.textos[{0, 0, 3}] = longo;
  t.textos[{65, 4, t.versiculos[65][4] - 1}] = std::string(70000, 'z');
  ASSERT_TRUE(carregar(t));
  EXPECT_EQ(t.info2, biblia_.info2());
  EXPECT_EQ("Biblia Ficticia", biblia_.info1());
  const ListaVersiculos& lista = biblia_.versiculos();
  ASSERT_EQ(6600, lista.quantidade());
  EXPECT_EQ(longo, lista.em(3).texto);
  EXPECT_EQ(TraducaoFicticia::textoGerado(0, 0, 4), lista.em(4).texto);
  EXPECT_EQ(std::string(70000, 'z'), lista.em(6599).texto);
}

// The loaded translation is a copy of the files as they were read: another program that cuts
// bible.bbl short afterwards changes nothing the program shows, and can never make it fault.
TEST_F(BibliaTest, FilesChangedOnDiskAfterLoadingChangeNothing) {
  TraducaoFicticia t;
  ASSERT_TRUE(carregar(t));
  // Cutting to 0 discards the contents; growing back to 100 fills the file with zero bytes, so
  // nothing of the original text is left on disk to be read again.
  fs::resize_file(dir() / "bible.bbl", 0);
  fs::resize_file(dir() / "bible.bbl", 100);
  const ListaVersiculos& lista = biblia_.versiculos();
  // First, middle and last position. The expected text is generated from the verse's own
  // reference, so text and reference must still agree.
  for (int i : {0, 3000, 6599}) {
    const Versiculo v = lista.versiculoNaPosicao(i);
    EXPECT_EQ(TraducaoFicticia::textoGerado(v.livro, v.capitulo, v.versiculo), v.texto) << i;
  }
  // Both words stand in every generated text, so the search has to go through the whole list to
  // count 6600.
  EXPECT_EQ(6600, biblia_.pesquisa()
                      .buscarTodasAsPalavras("texto versiculo", faixaBibliaToda(lista))
                      .quantidade());
  TPaginaBiblica& pagina = biblia_.tools().paginaBiblica();
  pagina.montarPagina(0);
  const std::vector<std::string>& linhas = pagina.coluna(0).linhas;
  EXPECT_NE(linhas.end(), std::find(linhas.begin(), linhas.end(),
                                    "1  " + TraducaoFicticia::textoGerado(0, 0, 0)));
}

TEST_F(BibliaTest, MissingFileIsNotFound) {
  ResultadoCarga r = biblia_.carregar(home() / "nada");
  EXPECT_FALSE(r);
  EXPECT_EQ(naoEncontrado(home() / "nada" / "bible.bbl"), r.mensagem);

  // A directory named bible.bbl is no file either.
  fs::create_directories(home() / "d" / "bible.bbl");
  EXPECT_EQ(naoEncontrado(home() / "d" / "bible.bbl"), biblia_.carregar(home() / "d").mensagem);
}

TEST_F(BibliaTest, MessagePathIsWindows1252) {
  // The split literal again keeps the "b" out of the hex escape. The directory is not created, so
  // the load fails and its message has to turn the bytes C3 AD into the single byte ED.
  const fs::path d = home() /
                     "B\xC3\xAD"
                     "blia";  // UTF-8 on disk
  ResultadoCarga r = biblia_.carregar(d);
  EXPECT_EQ(
      "Arquivo B\xED"
      "blico n\xE3o encontrado [" +
          home().string() +
          "/B\xED"
          "blia/bible.bbl]\n\nQORVI ir\xE1 finalizar",
      r.mensagem);
}

TEST_F(BibliaTest, FilesOutsideTheFormatAreInvalid) {
  static const struct {
    const char* caso;
    Defeito defeito;
    int linhas;
  } kCasos[] = {
      {"4999 lines", Defeito::kNenhum, 4999},
      {"[info] in lower case", Defeito::kInfoMinusculo, 5000},
      {"no [TEXT] line", Defeito::kSemText, 5000},
      {"verse line of 12 characters", Defeito::kLinhaCurta, 5000},
      {"letter in a number field", Defeito::kNumeroInvalido, 5000},
  };
  // Apart from the first, the cases have 5000 lines, a size that SizeAndInfoRulesAtTheirLimits
  // shows to be accepted, so the defect alone causes the refusal.
  for (const auto& c : kCasos) {
    SCOPED_TRACE(c.caso);
    TraducaoFicticia t = pequena(c.linhas);
    t.defeito = c.defeito;
    ResultadoCarga r = carregar(t);
    EXPECT_FALSE(r);
    EXPECT_EQ(invalido(dir() / "bible.bbl"), r.mensagem);
    EXPECT_EQ(0, biblia_.versiculos().quantidade());
    EXPECT_EQ(0, biblia_.tools().versiculos().quantidade());
    EXPECT_EQ("", biblia_.info1());
  }
}

TEST_F(BibliaTest, SizeAndInfoRulesAtTheirLimits) {
  TraducaoFicticia t = pequena(5000);
  ASSERT_TRUE(carregar(t));
  EXPECT_EQ(330, biblia_.versiculos().quantidade());

  t.defeito = Defeito::kInfoComEspacos;  // "  [INFO]\t " is still the information line
  ASSERT_TRUE(carregar(t));
  EXPECT_EQ(330, biblia_.versiculos().quantidade());

  // An empty file and a file of blank lines.
  test::writeFile(dir() / "bible.bbl", "");
  EXPECT_EQ(invalido(dir() / "bible.bbl"), biblia_.carregar(dir()).mensagem);
  // 6000 lines pass the minimum of 5000, so it is the missing content and not the size that makes
  // this file fail.
  test::writeFile(dir() / "bible.bbl", std::string(6000, '\n'));
  EXPECT_FALSE(biblia_.carregar(dir()));
}

TEST_F(BibliaTest, AtMost31200Verses) {
  TraducaoFicticia t;
  for (auto& capitulos : t.versiculos) capitulos.clear();
  // 31 chapters of 1000 verses plus 200 in the next book make 31200. Verse indexes 0 to 999 just
  // fit the key's three digits. The other books stay empty, which does not stop the load.
  t.versiculos[0] = std::vector<int>(31, 1000);
  t.versiculos[1] = {200};
  ASSERT_TRUE(carregar(t));
  EXPECT_EQ(31200, biblia_.versiculos().quantidade());

  // One verse more, 31201, makes the whole file invalid; it is not cut down to the limit.
  t.versiculos[1] = {201};
  ResultadoCarga r = carregar(t);
  EXPECT_FALSE(r);
  EXPECT_EQ(invalido(dir() / "bible.bbl"), r.mensagem);
}

TEST_F(BibliaTest, AFailedLoadLeavesTheBibliaEmpty) {
  // The good load comes first so that there is something to clear: after the refusal the verses,
  // the tools' list and the New Testament position must all be back at zero.
  ASSERT_TRUE(carregar(TraducaoFicticia{}));
  TraducaoFicticia ruim;
  ruim.defeito = Defeito::kNumeroInvalido;
  EXPECT_FALSE(carregar(ruim));
  EXPECT_EQ(0, biblia_.versiculos().quantidade());
  EXPECT_EQ(0, biblia_.tools().versiculos().quantidade());
  EXPECT_EQ(0, biblia_.primeiroVersiculoNT());
}

// A bible.bbl cut short loads with what it has, and the facts say what it lacks: a file cut
// inside a verse's text keeps that verse, one cut inside a key drops the fragment, one cut at a
// line's end lacks whole books.
TEST_F(BibliaTest, ACutFileLoadsWhatItHoldsAndTellsWhatItLacks) {
  const TraducaoFicticia kjv = TraducaoFicticia::comoKjv();
  const std::string inteiro = kjv.conteudoBible();
  const int salmo = kjv.posicao({18, 14, 9});  // Psalm 15:10, after 11229 verses
  ASSERT_EQ(11229, salmo);
  const size_t linha = inteiro.find("\r\n1 18 014 009 ") + 2;
  ASSERT_NE(std::string::npos, linha);
  // The key "1 18 014 009 " takes 13 bytes and its text 44. Keeping 13 + 9 leaves "Texto do ",
  // trimmed to "Texto do"; keeping 7 leaves "1 18 01", too little for a verse; 13 + 44 + 1 keeps
  // the CR without its LF, which still counts as a cut line. Keeping 0 ends the file after the
  // previous line's break, so nothing looks cut and only the absent books reveal the loss.
  static const struct {
    const char* caso;
    size_t corte;  // bytes kept from the start of Psalm 15:10's line
    int versiculos;
    bool cortada;
    const char* ultimoTexto;
  } kCasos[] = {
      {"inside the text", 13 + 9, 11230, true, "Texto do"},
      {"inside the key", 7, 11229, true, "Texto do livro 18, capitulo 14, versiculo 8."},
      {"between CR and LF", 13 + 44 + 1, 11230, true,
       "Texto do livro 18, capitulo 14, versiculo 9."},
      {"at a line's end", 0, 11229, false, "Texto do livro 18, capitulo 14, versiculo 8."},
  };
  for (const auto& c : kCasos) {
    SCOPED_TRACE(c.caso);
    fs::create_directories(dir());
    // No titulos.bbl is written in this loop: a translation loads without a headings file.
    test::writeFile(dir() / "bible.bbl", inteiro.substr(0, linha + c.corte));
    ResultadoCarga r = biblia_.carregar(dir());
    ASSERT_TRUE(r) << r.mensagem;
    ASSERT_EQ(c.versiculos, biblia_.versiculos().quantidade());
    EXPECT_EQ(c.ultimoTexto, biblia_.versiculos().versiculoNaPosicao(c.versiculos - 1).texto);
    const IntegridadeDaTraducao& i = biblia_.integridade();
    EXPECT_EQ(dir() / "bible.bbl", i.arquivo);
    EXPECT_EQ(c.versiculos, i.versiculos);
    // 65 - 19 + 1 = 47. Psalms (18) is not counted although it is cut short, because a book with
    // some verses is not absent.
    EXPECT_EQ(47, i.livrosAusentes);  // Proverbs (19) to Revelation (65)
    EXPECT_EQ(c.cortada, i.ultimaLinhaCortada);
    EXPECT_TRUE(i.incompleta());

    // examinar is static and works on the directory alone, so it must reach the same facts without
    // a loaded Biblia.
    const std::optional<IntegridadeDaTraducao> examinada = Biblia::examinar(dir());
    ASSERT_TRUE(examinada.has_value());
    EXPECT_EQ(c.versiculos, examinada->versiculos);
    EXPECT_EQ(47, examinada->livrosAusentes);
    EXPECT_EQ(c.cortada, examinada->ultimaLinhaCortada);
  }

  // A complete translation, and one that only lacks its last line break.
  ASSERT_TRUE(carregar(TraducaoFicticia{}));
  EXPECT_FALSE(biblia_.integridade().incompleta());
  EXPECT_EQ(6600, biblia_.integridade().versiculos);
  EXPECT_EQ(0, biblia_.integridade().livrosAusentes);
  const std::string pequeno = TraducaoFicticia{}.conteudoBible();
  // Dropping the final CR LF loses no verse and no book, yet the last line then counts as cut, and
  // that alone makes the translation incomplete.
  test::writeFile(dir() / "bible.bbl", pequeno.substr(0, pequeno.size() - 2));
  ASSERT_TRUE(biblia_.carregar(dir()));
  EXPECT_EQ(6600, biblia_.versiculos().quantidade());
  EXPECT_EQ(0, biblia_.integridade().livrosAusentes);
  EXPECT_TRUE(biblia_.integridade().incompleta());

  // A file the loader refuses, or none, cannot be examined.
  TraducaoFicticia ruim;
  ruim.defeito = Defeito::kNumeroInvalido;
  ruim.gravar(dir());
  EXPECT_FALSE(Biblia::examinar(dir()).has_value());
  EXPECT_FALSE(Biblia::examinar(dir() / "nenhuma").has_value());
  EXPECT_FALSE(biblia_.carregar(dir()));
  // The load before the refused one was incomplete, so the facts have been reset. A false here
  // after a failed load does not mean a complete translation; the load result must be checked
  // first.
  EXPECT_FALSE(biblia_.integridade().incompleta());
}

TEST_F(BibliaTest, HeadingsAreMatchedByTheirWholeKey) {
  TraducaoFicticia t;
  t.titulos[{0, 0, 0}] = {"  A Cria\xE7\xE3o  ", "", ""};  // "A Criação;@;@"
  t.titulos[{0, 0, 5}] = {"", "", ""};                     // "@;@;@"
  t.titulos[{1, 0, 0}] = {"Primeiro", "Segundo", "Terceiro"};
  // The fourth value is the key's prefix. The verse has prefix 1, so the same book, chapter and
  // verse under prefix 7 do not match.
  t.titulos[{1, 0, 1}] = {"Outro prefixo", "", "", 7};  // matches no verse
  // Puts the verse into bible.bbl twice under one key. Both copies keep their own place in the
  // list, and the single heading line serves both.
  t.duplicados.insert({2, 0, 3});
  t.titulos[{2, 0, 3}] = {"", "", "Duplicado"};
  ASSERT_TRUE(carregar(t));
  const ListaVersiculos& lista = biblia_.versiculos();

  Versiculo gn(lista.em(0));
  EXPECT_TRUE(gn.temTitulos);
  EXPECT_EQ("A Cria\xE7\xE3o", gn.titulo1);
  EXPECT_EQ("", gn.titulo2);
  EXPECT_EQ("", gn.titulo3);

  // Headings that are all empty count as none, so a line of "@;@;@" leaves the flag off.
  EXPECT_FALSE(lista.em(5).temTitulos);

  Versiculo ex(lista.em(t.posicao({1, 0, 0})));
  EXPECT_EQ("Primeiro", ex.titulo1);
  EXPECT_EQ("Segundo", ex.titulo2);
  EXPECT_EQ("Terceiro", ex.titulo3);
  EXPECT_FALSE(lista.em(t.posicao({1, 0, 1})).temTitulos);

  const int dup = t.posicao({2, 0, 3});
  EXPECT_EQ("Duplicado", lista.em(dup).titulo3);
  EXPECT_EQ("Duplicado", lista.em(dup + 1).titulo3);
  EXPECT_TRUE(lista.em(dup + 1).temTitulos);
}

TEST_F(BibliaTest, HeadingLinesOutsideTheFormatAreIgnored) {
  TraducaoFicticia t;
  t.gravar(dir());
  // Written after gravar, and loaded directly, because the fixture's carregar would write the
  // generated headings over these lines.
  test::writeFile(dir() / "titulos.bbl",
                  "1 00 000 000 nunca lido;@;@\r\n"  // line 0 is skipped
                  "1 00 000 001 um;dois\r\n"         // one ";" only
                  "1 00 000 002\r\n"                 // no fields
                  "1 0x 000 003 a;b;c\r\n"           // bad key
                  "1 00 000 004  a ; b ; c ;\r\n");  // fields trimmed, ends at the third ";"
  ASSERT_TRUE(biblia_.carregar(dir()));
  const ListaVersiculos& lista = biblia_.versiculos();
  // Each faulty line is skipped by itself: verses 0 to 3 get no heading, while the good line after
  // them still reaches verse 4.
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(lista.em(i).temTitulos) << i;
  EXPECT_EQ("a", lista.em(4).titulo1);
  EXPECT_EQ("b", lista.em(4).titulo2);
  EXPECT_EQ("c", lista.em(4).titulo3);
}

TEST(BibliaDiretorio, CurrentTranslationComesFromThePointerFile) {
  test::TempDir tmp;
  const fs::path dir = teste::instalarTraducao(tmp.path(), TraducaoFicticia{}, "portugues", "BF");
  EXPECT_EQ(dir, Biblia::diretorioDaTraducaoAtual(tmp.path()));
  Biblia b(tmp.path());
  EXPECT_TRUE(b.carregar(Biblia::diretorioDaTraducaoAtual(tmp.path())));

  // Without the pointer file the path names no translation.
  test::TempDir vazio;
  // A Biblia can be constructed on an empty home; the failure shows up in the load result.
  Biblia nada(vazio.path());
  ResultadoCarga r = nada.carregar(Biblia::diretorioDaTraducaoAtual(vazio.path()));
  EXPECT_FALSE(r);
  EXPECT_NE(std::string::npos, r.mensagem.find("n\xE3o encontrado"));
}

TEST(BibliaDiretorio, APointerOutsideTheTranslationsNamesNone) {
  test::TempDir tmp;
  teste::instalarTraducao(tmp.path(), TraducaoFicticia{}, "portugues", "BF");
  // A translation outside dados/bbl that a pointer could otherwise reach.
  const fs::path fora = teste::instalarTraducao(tmp.path() / "fora", TraducaoFicticia{}, "x", "y");
  const fs::path ponteiro = Paths(tmp.path()).ponteiroDaTraducao();
  const fs::path nenhuma = Paths(tmp.path()).pastaDasTraducoes();
  // Some of these lead to the installed translation once the dots are resolved, such as
  // "portugues" with "../portugues/BF", and are refused all the same: each line has to name one
  // folder, with no separators, dots or empty name. An absolute path as language matters because
  // std::filesystem lets it replace the folder it is appended to.
  const struct {
    std::string idioma;
    std::string versao;
  } casos[] = {
      {"..", "fora"},
      {fora.parent_path().string(), "y"},
      {"portugues", "../portugues/BF"},
      {"portugues", ""},
      {".", "BF"},
      {"portugues/BF", "."},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.idioma + " | " + caso.versao);
    // Replaces the pointer written by the installation; the language goes on the first line and
    // the version on the second.
    ASSERT_TRUE(gravarDuasLinhas(caso.idioma, caso.versao, ponteiro));
    // A refused pointer yields the translations folder itself, which holds no bible.bbl, so the
    // load below ends in the ordinary not-found message.
    EXPECT_EQ(nenhuma, Biblia::diretorioDaTraducaoAtual(tmp.path()));
    Biblia b(tmp.path());
    ResultadoCarga r = b.carregar(Biblia::diretorioDaTraducaoAtual(tmp.path()));
    EXPECT_FALSE(r);
    EXPECT_NE(std::string::npos, r.mensagem.find("n\xE3o encontrado")) << r.mensagem;
  }
}

}  // namespace
}  // namespace velarim
