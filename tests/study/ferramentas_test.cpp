// The study tools' files: the biblical names (nomes.txt / indices.txt), the Bible-help
// categories, the active-mode switch; and the shipped content read on real translations.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "bible/biblia.h"
#include "bible/texto_da_passagem.h"
#include "study/categorias_de_ajuda.h"
#include "study/nomes_biblicos.h"
#include "study/tabela_de_ferramentas.h"
#include "support/files.h"
#include "support/temp_dir.h"
#include "support/test_home.h"
#include "util/files.h"

namespace velarim {
namespace {

namespace fs = std::filesystem;

// ---- names ----

TEST(NomesBiblicosTest, EntryLinesAreReadByTheirKeysLengthAndLastComma) {
  // The first line is skipped, then line and key pair up by order. The key's length in bytes tells
  // where the name ends, whatever its letters: "Mois\xE9s" and "MOISES" both take 6 bytes.
  const NomesBiblicos n = NomesBiblicos::ler(
      "header, ignored\r\n"
      "Abraham father of a multitude, Gn 17:5\r\n"
      "Mois\xE9s  drawn out, that is, rescued ,  \xCAx 2:10  \r\n"
      "Eva living\n",
      "ABRAHAM\r\nMOISES\r\nEVA\r\n");
  ASSERT_EQ(3, n.quantidade());
  EXPECT_EQ("father of a multitude", n.significado(0));
  EXPECT_EQ("Gn 17:5", n.referenciaMostrada(0));
  EXPECT_EQ(0, n.entrada(0).livro);
  // Chapters and verses are held from 0, so Gn 17:5 becomes book 0, chapter 16, verse 4.
  EXPECT_EQ(16, n.entrada(0).capitulo);
  EXPECT_EQ(4, n.entrada(0).versiculoInicial);
  // Only the text after the last comma is the reference; both parts are trimmed.
  EXPECT_EQ("drawn out, that is, rescued", n.significado(1));
  EXPECT_EQ("\xCAx 2:10", n.referenciaMostrada(1));
  // The accented abbreviation is understood as Exodus, the second book, hence 1.
  EXPECT_EQ(1, n.entrada(1).livro);
  // No comma: no reference shown, none matched, the whole rest is the meaning.
  EXPECT_EQ("living", n.significado(2));
  EXPECT_EQ("", n.referenciaMostrada(2));
  // The field keeps this text in place of a reference, while referenciaMostrada() hides it and
  // returns an empty string.
  EXPECT_EQ("NENHUMA REFER\xCANCIA em Eva living", n.entrada(2).referencia);
  EXPECT_EQ(-1, n.entrada(2).livro);
}

TEST(NomesBiblicosTest, UnequalFilesKeepTheEntriesThatPairUp) {
  // Pairing is by position, so the surplus of either file is dropped and the shorter one sets the
  // count.
  EXPECT_EQ(1, NomesBiblicos::ler("h\r\nAdam man, Gn 2:19\r\nEva life, Gn 3:20\r\n", "ADAM\r\n")
                   .quantidade());
  EXPECT_EQ(1, NomesBiblicos::ler("h\r\nAdam man, Gn 2:19\r\n", "ADAM\r\nEVA\r\n").quantidade());
  // Without even a header there is no entry line to pair with the key.
  EXPECT_EQ(0, NomesBiblicos::ler("", "ADAM\r\n").quantidade());
}

TEST(NomesBiblicosTest, ReferencesThatAreNotReferencesNeverMatch) {
  // Five entries: an unknown book, a line with no comma, a whole chapter, and two that name the
  // same verse.
  const NomesBiblicos n = NomesBiblicos::ler(
      "h\r\nX unknown, Livro Nenhum 1:1\r\nY short line\r\nZ known, Sl 23\r\nW again, Gn 1:1\r\n"
      "V first wins, Gn 1:1\r\n",
      "X\r\nY\r\nZ\r\nW\r\nV\r\n");
  EXPECT_EQ(-1, n.entrada(0).livro);
  EXPECT_EQ(-1, n.entrada(0).capitulo);
  EXPECT_EQ(-1, n.entrada(0).versiculoInicial);
  // Entry 0 holds exactly these three values, so a plain comparison would return it; the lookup
  // has to turn negative positions away.
  EXPECT_EQ(-1, n.entradaDoVersiculo(-1, -1, -1));
  // A whole chapter stands for its first verse.
  EXPECT_EQ(2, n.entradaDoVersiculo(18, 22, 0));
  // W and V, entries 3 and 4, both point at Gn 1:1, and the lower index wins.
  EXPECT_EQ(3, n.entradaDoVersiculo(0, 0, 0));
  EXPECT_EQ(-1, n.entradaDoVersiculo(0, 0, 1));
}

TEST(NomesBiblicosTest, TheSearchFoldsAccentsAndCaseAndWantsTheWholeKey) {
  // One key is in capitals and the other in lower case, so the folding has to apply to the stored
  // keys as well as to the typed text.
  const NomesBiblicos n = NomesBiblicos::ler("h\r\nAbraham a, Gn 17:5\r\nMoises b, Ex 2:10\r\n",
                                             "ABRAHAM\r\nmoises\r\n");
  static const struct {
    const char* digitado;
    int entrada;
  } kCasos[] = {
      {"mois\xE9s", 1}, {"MOISES", 1},  {"Moises", 1},    {"Mois", -1},
      {"", -1},         {"abraham", 0}, {"ABRAHAM ", -1},
  };
  // A prefix such as "Mois" finds nothing, and neither does "ABRAHAM " because the trailing space
  // is not trimmed.
  for (const auto& caso : kCasos) {
    SCOPED_TRACE(caso.digitado);
    EXPECT_EQ(caso.entrada, n.procurar(caso.digitado));
  }
}

TEST(NomesBiblicosTest, LongLinesAndOddBytesAreRead) {
  // Byte 81 has no character in Windows-1252, so the meaning must be carried as raw bytes to keep
  // its 10000 bytes.
  const std::string longa = "N " + std::string(10000, '\x81') + ", Gn 1:1";
  const NomesBiblicos n = NomesBiblicos::ler("h\r\n" + longa + "\r\n", "N\r\n");
  ASSERT_EQ(1, n.quantidade());
  EXPECT_EQ(10000u, n.significado(0).size());
  EXPECT_EQ(0, n.entradaDoVersiculo(0, 0, 0));
}

TEST(NomesBiblicosTest, MissingFilesAreNamed) {
  test::TempDir dir;
  std::string erro;
  // Both files are absent, and nomes.txt is the one reported; once it exists, the message moves on
  // to indices.txt.
  EXPECT_FALSE(NomesBiblicos::carregar(dir.path(), &erro));
  EXPECT_NE(std::string::npos, erro.find("nomes.txt"));
  ASSERT_TRUE(gravarLinha("h", dir.path() / "nomes.txt"));
  EXPECT_FALSE(NomesBiblicos::carregar(dir.path(), &erro));
  EXPECT_NE(std::string::npos, erro.find("indices.txt"));
}

// ---- active-mode switch ----

TEST(ModoAtivoTest, OnlyDigitsEqualToOneTurnItOn) {
  test::TempDir dir;
  const fs::path flag = dir.path() / "toolisactive.flag";
  EXPECT_FALSE(lerModoAtivo(flag));  // missing
  // Outer blanks and leading zeros are accepted as long as the digits amount to 1; a sign, a
  // letter, an inner space or another value means off.
  static const struct {
    const char* conteudo;
    bool ativo;
  } kCasos[] = {
      {"1\r\n", true},   {" 1 \r\n", true}, {"01", true},  {"0001\n", true}, {"0\r\n", false},
      {"1a\r\n", false}, {"", false},       {"10", false}, {"-1", false},    {"1 1", false},
  };
  for (const auto& caso : kCasos) {
    SCOPED_TRACE(caso.conteudo);
    test::writeFile(flag, caso.conteudo);
    EXPECT_EQ(caso.ativo, lerModoAtivo(flag));
  }
  ASSERT_TRUE(gravarModoAtivo(flag, true));
  // The written form is one digit and CRLF, which lerModoAtivo() reads back according to the table
  // above.
  EXPECT_EQ("1\r\n", test::fileBytes(flag));
  ASSERT_TRUE(gravarModoAtivo(flag, false));
  EXPECT_EQ("0\r\n", test::fileBytes(flag));
}

TEST(TabelaDeFerramentasTest, NamesAreComparedExactly) {
  // The lookup folds neither accents nor case, unlike the search for biblical names, so callers
  // must pass the name exactly as the table has it.
  ASSERT_NE(nullptr, acharFerramenta("Nomes Bíblicos"));
  EXPECT_TRUE(acharFerramenta("Nomes Bíblicos")->temModoAtivo);
  EXPECT_EQ("pregacoes", acharFerramenta("Pregações")->diretorio);
  EXPECT_EQ(nullptr, acharFerramenta("Nomes Biblicos"));
  EXPECT_EQ(nullptr, acharFerramenta("nomes bíblicos"));
  // A tool added to the table needs this number raised.
  EXPECT_EQ(4u, tabelaDeFerramentas().size());
}

// ---- Bible-help categories ----

TEST(CategoriasDeAjudaTest, AddingAndDeletingKeepTheFilesBytes) {
  test::TempDir dir;
  const CategoriasDeAjuda c(dir.path() / "qdoestiver");  // missing until the first category
  // A directory that does not exist reads as no categories, not as an error.
  EXPECT_TRUE(c.categorias().empty());
  EXPECT_EQ(CategoriasDeAjuda::Criacao::kCriada, c.criar("triste"));
  EXPECT_EQ(CategoriasDeAjuda::Criacao::kCriada, c.criar("Ansioso"));
  EXPECT_EQ(CategoriasDeAjuda::Criacao::kExistente, c.criar("triste"));
  // An empty file named after the category is enough for it to exist.
  EXPECT_EQ("", test::fileBytes(c.diretorio() / "triste.txt"));
  // The list is sorted: "triste" was created first and still comes second.
  EXPECT_EQ((std::vector<std::string>{"Ansioso", "triste"}), c.categorias());

  ASSERT_TRUE(c.acrescentarReferencia("triste", "Sl 42"));
  ASSERT_TRUE(c.acrescentarReferencia("triste", "Jo 16:20-22"));
  // Appending does not look for duplicates; this one differs just in case, to show below that a
  // single deletion leaves it in place.
  ASSERT_TRUE(c.acrescentarReferencia("triste", "sl 42"));
  EXPECT_EQ("Sl 42\r\nJo 16:20-22\r\nsl 42\r\n", test::fileBytes(c.diretorio() / "triste.txt"));
  // The first equal reference, whatever its letter case, goes.
  ASSERT_TRUE(c.excluirReferencia("triste", "SL 42"));
  EXPECT_EQ("Jo 16:20-22\r\nsl 42\r\n", test::fileBytes(c.diretorio() / "triste.txt"));
  EXPECT_FALSE(c.excluirReferencia("triste", "Gn 1:1"));
  // Appending does not create a category, so criar() has to come first.
  EXPECT_FALSE(c.acrescentarReferencia("sumida", "Gn 1:1"));

  ASSERT_TRUE(c.excluir("Ansioso"));
  EXPECT_FALSE(fs::exists(c.diretorio() / "Ansioso.txt"));
  EXPECT_TRUE(fs::exists(c.diretorio() / "triste.txt"));
}

TEST(CategoriasDeAjudaTest, NamesStayPlainNamesInsideTheDirectory) {
  test::TempDir dir;
  const CategoriasDeAjuda c(dir.path() / "qdoestiver");
  // With ".txt" added, "../fora" would lead from the category directory to this file, whose bytes
  // are checked after the loop.
  test::writeFile(dir.path() / "fora.txt", "Gn 1:1\r\n");
  for (const char* nome : {"", ".", "..", "../fora", "a/b", "a\\b", "C:x", "tab\there", "x?", "a*b",
                           "<b>", "a|b", "nl\n"}) {
    SCOPED_TRACE(nome);
    // Creating and deleting both turn the name into a path, so each has to apply the same rule as
    // nomeValido().
    EXPECT_FALSE(CategoriasDeAjuda::nomeValido(nome));
    EXPECT_EQ(CategoriasDeAjuda::Criacao::kNomeInvalido, c.criar(nome));
    EXPECT_FALSE(c.excluir(nome));
  }
  EXPECT_EQ("Gn 1:1\r\n", test::fileBytes(dir.path() / "fora.txt"));
  EXPECT_TRUE(CategoriasDeAjuda::nomeValido("em d\xFAvida"));
  // Dots are refused when they are the whole name or part of a path step, not at the start of a
  // longer name.
  EXPECT_TRUE(CategoriasDeAjuda::nomeValido("...e agora"));
  EXPECT_EQ(CategoriasDeAjuda::Criacao::kCriada, c.criar("em d\xFAvida"));
  // The name is Windows-1252 in memory (FA for ú) but UTF-8 on disk, and categorias() converts it
  // back.
  EXPECT_TRUE(fs::exists(c.diretorio() / "em dúvida.txt"));
  EXPECT_EQ((std::vector<std::string>{"em d\xFAvida"}), c.categorias());
}

// ---- the shipped content on real translations ----

class ConteudoDasFerramentasTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ConteudoDasFerramentasTest, EveryBibleHelpReferenceIsAPassage) {
  // GetParam() is a character pointer, so it is wrapped in a string to compare the text and not
  // the address.
  if (!test::TestHome::hasImportedTranslation(
          GetParam() == std::string("KJV") ? "english" : "espanol", GetParam())) {
    GTEST_SKIP() << "the test home has no " << GetParam();
  }
  const fs::path home = test::TestHome::sharedTestHome();
  Biblia biblia(home);
  const fs::path pasta = home / "dados" / "bbl" /
                         (GetParam() == std::string("KJV") ? "english" : "espanol") / GetParam();
  ASSERT_TRUE(biblia.carregar(pasta).ok);

  const CategoriasDeAjuda c(test::TestHome::shippedData() / "ferramentas" / "ajuda_biblica" /
                            "dados" / "qdoestiver");
  const std::vector<std::string> categorias = c.categorias();
  EXPECT_GE(categorias.size(), 25u);
  for (const std::string& categoria : categorias) {
    SCOPED_TRACE(categoria);
    const auto referencias = c.referencias(categoria);
    // An optional result: the assertion has to stop here, since the next lines dereference it.
    ASSERT_TRUE(referencias);
    EXPECT_GE(referencias->size(), 4u);
    EXPECT_LE(referencias->size(), 10u);
    for (const std::string& r : *referencias) {
      SCOPED_TRACE(r);
      const std::string texto = textoDaPassagem(biblia, r);
      // textoDaPassagem() reports a failure inside the text it returns, so the whole text is
      // searched for the mark.
      EXPECT_EQ(std::string::npos, texto.find("#ERR")) << texto.substr(0, 200);
      // A verse the module left empty was imported as a dash.
      EXPECT_EQ(std::string::npos, texto.find("\x97")) << texto.substr(0, 200);
      EXPECT_FALSE(texto.empty());
    }
  }
}

TEST(NomesDistribuidosTest, EveryNameHasAKjvVerseThatHoldsIt) {
  if (!test::TestHome::hasImportedTranslation("english", "KJV")) GTEST_SKIP() << "no KJV";
  const fs::path home = test::TestHome::sharedTestHome();
  Biblia biblia(home);
  ASSERT_TRUE(biblia.carregar(home / "dados" / "bbl" / "english" / "KJV").ok);
  const auto nomes = NomesBiblicos::carregar(test::TestHome::shippedData() / "ferramentas" /
                                             "nomes_biblicos" / "dados");
  ASSERT_TRUE(nomes);
  EXPECT_GE(nomes->quantidade(), 1000);
  const fs::path pasta = test::TestHome::shippedData() / "ferramentas" / "nomes_biblicos" / "dados";
  // Entries that do not pair up are dropped silently by the reader, so the count is compared with
  // the lines of the file, less its header.
  EXPECT_EQ(static_cast<size_t>(nomes->quantidade()) + 1,
            splitLines(test::fileBytes(pasta / "nomes.txt")).size());
  for (int i = 0; i < nomes->quantidade(); ++i) {
    const NomesBiblicos::Entrada& e = nomes->entrada(i);
    SCOPED_TRACE(e.linha);
    // Stops the test before a -1 is used to look up a verse.
    ASSERT_GE(e.livro, 0);
    const Versiculo v =
        biblia.versiculos().buscarVersiculo(e.livro, e.capitulo, e.versiculoInicial);
    // The verse holds the name as the line writes it (before its key's separator).
    EXPECT_NE(std::string::npos, v.texto.find(e.linha.substr(0, e.chave.size())));
  }
}

// The test looks for every translation other than KJV under "espanol", so one in another language
// needs that choice extended as well.
INSTANTIATE_TEST_SUITE_P(Traducoes, ConteudoDasFerramentasTest, ::testing::Values("KJV", "RV1909"));

}  // namespace
}  // namespace velarim
