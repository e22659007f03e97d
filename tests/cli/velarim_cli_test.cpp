// velarim-cli run as a child process: against generated homes (a small fictitious translation
// with planted texts, and homes that lack or break the translation) and against the KJV of
// the test home.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bible/biblia.h"
#include "support/child_process.h"
#include "support/files.h"
#include "support/temp_dir.h"
#include "traducao_ficticia.h"
#include "util/cp1252.h"

namespace velarim {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using teste::Referencia;
using teste::TraducaoFicticia;

// One finished run of the program. Standard output and standard error are kept apart because the
// tests check both: a warning on erros must not change what is compared in saida.
struct Execucao {
  int status = -1;  // exit status; -1 when the program did not exit normally
  std::string saida;
  std::string erros;
};

// Runs velarim-cli with the arguments and collects what it writes.
Execucao executar(const std::vector<std::string>& args) {
  const test::ProcessResult r = test::runProgram(VELARIM_CLI, args);
  // This is a non-fatal failure because FAIL and the ASSERT_ macros need a function that returns
  // void. The caller goes on with the result and its own checks fail as well.
  if (!r.started) ADD_FAILURE() << "cannot start " << VELARIM_CLI;
  return {r.exitStatus, r.out, r.err};
}

// Splits at LF. Empty lines in the middle are kept, a final LF adds no empty entry, and a last
// line without LF still counts. "a\n\nb" gives "a", "" and "b"; "a\n" gives just "a". A CR before
// the LF stays in the line.
std::vector<std::string> linhas(const std::string& texto) {
  std::vector<std::string> r;
  size_t inicio = 0;
  while (inicio < texto.size()) {
    size_t fim = texto.find('\n', inicio);
    if (fim == std::string::npos) fim = texto.size();
    r.push_back(texto.substr(inicio, fim - inicio));
    inicio = fim + 1;
  }
  return r;
}

// A home with the fictitious interface language and translation, with planted texts.
class CliTest : public testing::Test {
 protected:
  // Runs once, before the first test of the suite, so the tests share this home. A test that
  // changed a file in it would change what later tests see.
  static void SetUpTestSuite() {
    tmp_ = new TempDir;
    teste::criarHome(home());
    traducao_ = new TraducaoFicticia;
    auto& t = traducao_->textos;
    // Keys are book, chapter and verse counted from zero: {42, 2, 15} is João 3:16. The texts are
    // stored in Windows-1252, so those with accents are converted from the UTF-8 source; pure
    // ASCII has the same bytes in both.
    t[{0, 0, 0}] = utf8ToWindows1252("No princípio criou Deus os céus e a terra.");
    t[{0, 0, 2}] = "Haja luz.";
    // "LUZ" stands here in capitals alone, so this verse tells the searches that heed case from
    // those that do not.
    t[{18, 0, 0}] = "LUZ do meu caminho.";
    t[{42, 0, 4}] = utf8ToWindows1252("A luz resplandece nas trevas; o CORAÇÃO vê.");
    // The quotation marks, the tab and the final backslash need escapes in the JSON output. In the
    // search output they must come out as they are.
    t[{42, 2, 15}] = "Porque Deus amou o mundo; disse: \"luz\"\tfim\\";
    // The title puts "luz" on Gênesis 2:1, whose own text is the generated one without that word.
    // A search that lists this verse therefore found it through the title.
    traducao_->titulos[{0, 1, 0}] = {utf8ToWindows1252("Título da luz, primeiro"), "", ""};
    teste::instalarTraducao(home(), *traducao_);
    TraducaoFicticia outra;
    outra.info1 = utf8ToWindows1252("Outra tradução");
    teste::instalarTraducao(home(), outra, "portugues", "OUTRA");
    // The order matters: installing a translation also makes it the current one. If OUTRA came
    // last, the runs without --traducao would read it.
    teste::instalarTraducao(home(), *traducao_);  // the current one again
  }
  static void TearDownTestSuite() {
    delete traducao_;
    delete tmp_;
  }
  static fs::path home() { return tmp_->path(); }

  static Execucao cli(std::vector<std::string> args) {
    // --home goes before the command. Tests that add --traducao put it before the command name
    // too.
    args.insert(args.begin(), {"--home", home().string()});
    return executar(args);
  }

  // The translation loaded in this process, to compare the page layout with.
  static Biblia& biblia() {
    // Built on the first call and then kept, so the tests that use it share one layout object and
    // the page last built in it. The first call must come after SetUpTestSuite has installed the
    // translation. EXPECT_TRUE is used because the lambda returns a value, which rules out
    // ASSERT_TRUE.
    static Biblia* b = [] {
      auto* nova = new Biblia(home());
      EXPECT_TRUE(nova->carregar(Biblia::diretorioDaTraducaoAtual(home())));
      return nova;
    }();
    return *b;
  }

  // Static because the suite's set-up and tear-down are static functions. Both pointers are usable
  // only between those two calls.
  static TempDir* tmp_;
  static TraducaoFicticia* traducao_;
};

TempDir* CliTest::tmp_ = nullptr;
TraducaoFicticia* CliTest::traducao_ = nullptr;

TEST_F(CliTest, InfoPrintsTheCountsAndTheInformationLines) {
  Execucao e = cli({"info"});
  EXPECT_EQ(0, e.status) << e.erros;
  // The position of the first New Testament verse is asked of the fixture, at book 39, since books
  // 0 to 38 are the Old Testament. A number taken from a real Bible, such as the KJV's 23145,
  // would not fit this shorter text.
  EXPECT_EQ(
      "versiculos 6600\ninfo1 Biblia Ficticia\ninfo2 BF\n"
      "info3 Traducao gerada para os testes\nprimeiroNT " +
          std::to_string(traducao_->posicao({39, 0, 0})) + "\n",
      e.saida);
  EXPECT_EQ("", e.erros);

  e = cli({"--traducao", "portugues/OUTRA", "info"});
  EXPECT_EQ(0, e.status) << e.erros;
  // Entry 1 is the line after the verse count. at() throws when the output is too short, which
  // fails the test instead of reading past the end. The run below gives the same option joined by
  // "=".
  EXPECT_EQ("info1 Outra tradução", linhas(e.saida).at(1));
  e = cli({"--traducao=portugues/OUTRA", "info"});
  EXPECT_EQ("info1 Outra tradução", linhas(e.saida).at(1));
}

TEST_F(CliTest, VersePrintsTheTextOrTheErrorTextInUtf8) {
  EXPECT_EQ("No princípio criou Deus os céus e a terra.\n",
            cli({"versiculo", "0", "0", "0"}).saida);
  EXPECT_EQ("#ERROR\r\nLIVRO INVÁLIDO\r\nINVALID BOOK\n", cli({"versiculo", "66", "0", "0"}).saida);
  // The arguments count from zero and the message from one, so chapter 50 is reported as 51. The
  // error text goes to standard output with CR LF between its lines, and a single LF closes it.
  EXPECT_EQ("#ERROR\r\nGênesis NÃO POSSUI CAPÍTULO 51\r\nGênesis DON´T HAVE CHAPTER 51\n",
            cli({"versiculo", "0", "50", "0"}).saida);
}

TEST_F(CliTest, RefPrintsTheFiveFieldsWithADashForTheUnwritten) {
  // The fields are a code, the book, the chapter and the first and last verse, counted from zero:
  // "Sl 23:1-6" gives 1 18 22 0 5. The code is 0 for one verse, 1 for a range, 2 for a whole
  // chapter and 255 for a reference not understood. "Gn 1:-5" still reports book 0, which was read
  // before the error. "Gn 0:0" is accepted and gives -1 twice, so whoever uses the fields must
  // expect values below zero.
  static const struct {
    std::vector<std::string> args;
    const char* saida;
  } kCasos[] = {
      {{"Gn 1:1"}, "0 0 0 0 -\n"},          {{"Sl", "23:1-6"}, "1 18 22 0 5\n"},
      {{"1", "Co", "13"}, "2 45 12 - -\n"}, {{"Jó 1:1"}, "0 17 0 0 -\n"},
      {{"Jo 1:1"}, "0 42 0 0 -\n"},         {{"Gn 1:-5"}, "255 0 - - -\n"},
      {{"Xyz 1:1"}, "255 - - - -\n"},       {{"Gn 0:0"}, "0 0 -1 -1 -\n"},
  };
  for (const auto& caso : kCasos) {
    SCOPED_TRACE(caso.args[0]);
    std::vector<std::string> args = {"ref"};
    args.insert(args.end(), caso.args.begin(), caso.args.end());
    Execucao e = cli(args);
    EXPECT_EQ(0, e.status);
    EXPECT_EQ(caso.saida, e.saida);
  }
  // The parser needs no translation.
  TempDir vazio;
  EXPECT_EQ("0 0 0 0 -\n", executar({"--home", vazio.path().string(), "ref", "Gn 1:1"}).saida);
}

TEST_F(CliTest, LerPrintsThePassageText) {
  const std::string g = TraducaoFicticia::textoGerado(0, 0, 1);
  // Verses of a range carry their numbers, while a single verse, as in the next check, is the bare
  // text. That check also drops the capital and the space and writes a dot for the colon.
  EXPECT_EQ("2 " + g + "\n3 Haja luz.\n", cli({"ler", "Gn", "1:2-3"}).saida);
  EXPECT_EQ("Haja luz.\n", cli({"ler", "gn1.3"}).saida);
  // The arguments are joined with a space before they are parsed, as the echoed "Xyz 1?" shows.
  // This message has plain LF between its lines, unlike the CR LF of the missing-chapter text
  // below.
  EXPECT_EQ("#ERROR\nREFERÊNCIA BÍBLICA DESCONHECIDA\nUNKNOWN BIBLICAL REFERENCE\nXyz 1?\n",
            cli({"ler", "Xyz", "1"}).saida);
  Execucao e = cli({"ler", "Salmos 1"});
  EXPECT_EQ(0, e.status);
  // rfind with position 0 can match only at the start, so this is a "starts with" test. The "2 "
  // at the end of the prefix shows that the whole chapter goes on after verse 1.
  EXPECT_EQ(0u, e.saida.rfind("SALMO 1\n1 LUZ do meu caminho.\n2 ", 0)) << e.saida;
  // Chapter and verse 0 do not exist: the missing-chapter text, not a bare heading.
  for (const char* ref : {"Gn 0", "Gn 0:0-0"}) {
    SCOPED_TRACE(ref);
    e = cli({"ler", ref});
    EXPECT_EQ(0, e.status);
    EXPECT_EQ("#ERROR\r\nGênesis NÃO POSSUI CAPÍTULO 0\r\nGênesis DON´T HAVE CHAPTER 0\n", e.saida);
  }
}

TEST_F(CliTest, BuscarPrintsKeyReferenceAndTextPerVerse) {
  // A result line is the key counted from zero, the readable reference counted from one, and the
  // text, with tabs between. João 1:5 thus has the key 42 0 4.
  const std::string joao = "42 0 4\tJoão 1:5\tA luz resplandece nas trevas; o CORAÇÃO vê.\n";
  // The modes differ on the planted texts. "trecho" finds any stretch of the verse, so it takes
  // the quoted "luz" of João 3:16 but not the title of Gênesis 2:1 nor the capitals of the psalm.
  // "palavra" does the reverse for the first two: it lists Gênesis 2:1 through its title and
  // leaves João 3:16 out. "todas" and "qualquer" ignore case, and "coracao" finds CORAÇÃO without
  // its accents.
  static const struct {
    std::vector<std::string> args;
    std::string saida;
  } kCasos[] = {
      {{"trecho", "luz"},
       "0 0 2\tGênesis 1:3\tHaja luz.\n" + joao +
           "42 2 15\tJoão 3:16\tPorque Deus amou o mundo; disse: \"luz\"\tfim\\\n"},
      {{"trecho-sem-caixa", "luz do"}, "18 0 0\tSalmos 1:1\tLUZ do meu caminho.\n"},
      {{"palavra", "luz"},
       "0 0 2\tGênesis 1:3\tHaja luz.\n0 1 0\tGênesis 2:1\t" +
           TraducaoFicticia::textoGerado(0, 1, 0) + "\n" + joao},
      {{"palavra-sem-caixa", "LUZ"},
       "0 0 2\tGênesis 1:3\tHaja luz.\n0 1 0\tGênesis 2:1\t" +
           TraducaoFicticia::textoGerado(0, 1, 0) + "\n18 0 0\tSalmos 1:1\tLUZ do meu caminho.\n" +
           joao},
      {{"todas", "coração", "trevas"}, joao},
      {{"todas", "--faixa", "at", "luz"},
       "0 0 2\tGênesis 1:3\tHaja luz.\n0 1 0\tGênesis 2:1\t" +
           TraducaoFicticia::textoGerado(0, 1, 0) + "\n18 0 0\tSalmos 1:1\tLUZ do meu caminho.\n"},
      {{"qualquer", "--faixa=nt", "coracao", "mundo;"},
       joao + "42 2 15\tJoão 3:16\tPorque Deus amou o mundo; disse: \"luz\"\tfim\\\n"},
      {{"qualquer", "--faixa", "18-18", "luz"}, "18 0 0\tSalmos 1:1\tLUZ do meu caminho.\n"},
      {{"trecho", "--faixa", "1-17", "luz"}, ""},
      {{"trecho", "  Haja luz.  "}, "0 0 2\tGênesis 1:3\tHaja luz.\n"},
  };
  // A range of books includes both ends: 18-18 is the Psalms alone, and 1-17 leaves out books 0
  // and 18, where the Old Testament hits are. Finding nothing gives empty output and still status
  // 0.
  for (const auto& caso : kCasos) {
    SCOPED_TRACE(caso.args[0] + " " + caso.args[1]);
    std::vector<std::string> args = {"buscar"};
    args.insert(args.end(), caso.args.begin(), caso.args.end());
    Execucao e = cli(args);
    EXPECT_EQ(0, e.status) << e.erros;
    // The whole output is compared, so an extra hit or a change from Bible order fails too. João
    // 3:16 has a tab inside its text, which makes its line hold three tabs instead of two.
    EXPECT_EQ(caso.saida, e.saida);
  }
}

TEST_F(CliTest, PaginaPrintsBothColumnsOfTheLayout) {
  // The expected text comes from the same layout code, run in this process. The test therefore
  // checks what the program prints of a page, not whether the layout itself is right.
  TPaginaBiblica& pagina = biblia().tools().paginaBiblica();
  // Must come before the columns are read, because it fills them for the page asked for.
  pagina.montarPagina(0);
  std::string esperado;
  for (int c = 0; c < 2; ++c) {
    esperado += "[coluna " + std::to_string(c) + "]\n";
    for (const std::string& l : pagina.coluna(c).linhas) esperado += windows1252ToUtf8(l) + "\n";
  }
  Execucao e = cli({"pagina", "0"});
  EXPECT_EQ(0, e.status) << e.erros;
  EXPECT_EQ(esperado, e.saida);
  EXPECT_EQ(0u, e.saida.find("[coluna 0]\n"));
}

TEST_F(CliTest, PaginaJsonHoldsEveryColumnFieldInOrder) {
  // The page that holds João 3:16 is chosen so that the text with quotation marks, tab and
  // backslash passes through the JSON writer.
  const int p = biblia().tools().paginaBiblica().paginaDoVersiculo(42, 2, 15);
  EXPECT_EQ(std::to_string(p) + "\n", cli({"paginadoversiculo", "42", "2", "15"}).saida);
  TPaginaBiblica& pagina = biblia().tools().paginaBiblica();
  // The layout object is shared with the other page test, which may have left page 0 in it, so
  // this page is built before its columns are read.
  pagina.montarPagina(p);
  Execucao e = cli({"pagina", std::to_string(p), "--json"});
  ASSERT_EQ(0, e.status) << e.erros;
  const std::string& j = e.saida;
  // Fatal on purpose: the next check takes j.size() - 3, which would wrap around on empty output.
  ASSERT_EQ(0u, j.rfind("{\"colunas\":[{\"livro\":", 0)) << j;
  EXPECT_EQ("]}\n", j.substr(j.size() - 3));
  // The first LF found has to be the last byte, so a raw line break inside a text would fail here.
  EXPECT_EQ(j.size() - 1, j.find('\n'));  // one line
  // Each column's keys, in the order of the layout's record.
  size_t desde = 0;
  // The search position is not reset between the columns, so the second column's keys have to be
  // found after the last key of the first. Starting again from zero would find the first column's
  // keys twice.
  for (int c = 0; c < 2; ++c) {
    const st_coluna& col = pagina.coluna(c);
    for (const char* chave :
         {"livro", "capitulo", "inicioVersiculo", "fimVersiculo", "numVersiculos", "inicioCapitulo",
          "numCapitulos", "inicioTituloLivro", "tamanhoTituloLivro", "numTitulos", "titulos",
          "referencias", "linhas"}) {
      // The opening quotation mark is part of what is searched: without it, a key could be found
      // at the end of a longer name that contains it.
      const size_t em = j.find("\"" + std::string(chave) + "\":", desde);
      // Fatal because a missing key would otherwise become the start of the next search.
      ASSERT_NE(std::string::npos, em) << chave;
      desde = em;
    }
    std::string inicios = "\"inicioVersiculo\":[";
    std::string referencias = "\"referencias\":[";
    for (int i = 0; i < col.numVersiculos; ++i) {
      inicios += (i ? "," : "") + std::to_string(col.inicioVersiculo[static_cast<size_t>(i)]);
    }
    for (size_t i = 0; i < col.referencias.size(); ++i) {
      // The references are put in without escapes or conversion, which holds as long as they are
      // plain ASCII with no quotation mark or backslash.
      referencias += (i ? ",\"" : "\"") + col.referencias[i] + "\"";
    }
    EXPECT_NE(std::string::npos, j.find(inicios + "],")) << inicios;
    EXPECT_NE(std::string::npos, j.find(referencias + "],")) << referencias;
    EXPECT_NE(std::string::npos,
              j.find("\"numVersiculos\":" + std::to_string(col.numVersiculos) + ","));
  }
  // Texts are escaped JSON strings in UTF-8.
  EXPECT_NE(std::string::npos, j.find("Porque Deus amou o mundo; disse: \\\"luz\\\"\\tfim\\\\\""))
      << j;
  // Ã is the single byte C3 in Windows-1252 and the two bytes C3 83 in UTF-8, so text passed on
  // without conversion is not found here.
  EXPECT_NE(std::string::npos, j.find("JOÃO")) << j;
}

TEST_F(CliTest, HelpPrintsTheUsage) {
  // Goes through executar and not cli, since the help has to work without a home being given. Help
  // that was asked for goes to standard output with status 0; the usage after an error goes to
  // standard error.
  Execucao e = executar({"--help"});
  EXPECT_EQ(0, e.status);
  EXPECT_EQ(0u, e.saida.rfind("uso: velarim-cli [--home DIR]", 0)) << e.saida;
  EXPECT_EQ("", e.erros);
}

TEST_F(CliTest, UsageErrorsExitWithTwoAndAMessageBeforeTheUsage) {
  // 99999999999 does not fit in 32 bits and must be refused, not cut down. Page 1414 is refused
  // although the home has no translation, so the limit does not come from one. For --faixa, 0-66
  // goes one past the last book, 65; a lone number and an unknown name are refused too, and a
  // range does not replace the search words. --traducao takes exactly two names, a language and a
  // version, so one part or three parts fail.
  static const std::vector<std::vector<std::string>> kCasos = {
      {},
      {"ler"},
      {"desconhecido"},
      {"info", "demais"},
      {"versiculo", "1", "2"},
      {"versiculo", "a", "0", "0"},
      {"paginadoversiculo", "0", "0", "99999999999"},
      {"pagina", "1414"},
      {"pagina", "-1"},
      {"pagina", "1", "--xml"},
      {"buscar"},
      {"buscar", "exato", "luz"},
      {"buscar", "todas"},
      {"buscar", "todas", "--faixa", "0-66", "luz"},
      {"buscar", "todas", "--faixa", "5", "luz"},
      {"buscar", "todas", "--faixa", "novo", "luz"},
      {"buscar", "todas", "--faixa", "nt"},
      {"--traducao", "../../etc", "info"},
      {"--traducao", "portugues", "info"},
      {"--traducao", "a/b/c", "info"},
      {"--outra", "info"},
      {"--traducao"},
  };
  TempDir semTraducao;  // usage comes first, whatever the home holds
  for (const auto& args : kCasos) {
    std::string nome;
    for (const auto& a : args) nome += a + " ";
    SCOPED_TRACE(nome);
    // The home is given in front of each case, so the empty case tests a missing command.
    std::vector<std::string> todos = {"--home", semTraducao.path().string()};
    todos.insert(todos.end(), args.begin(), args.end());
    Execucao e = executar(todos);
    EXPECT_EQ(2, e.status);
    EXPECT_EQ("", e.saida);
    std::vector<std::string> l = linhas(e.erros);
    // Fatal because the checks below read l[0] and l[1].
    ASSERT_GE(l.size(), 2u) << e.erros;
    EXPECT_EQ(0u, l[0].rfind("velarim-cli: ", 0)) << l[0];
    EXPECT_EQ(0u, l[1].rfind("uso: velarim-cli", 0)) << l[1];
  }
  // Needs a run of its own: the loop puts a directory after --home, so it cannot leave the value
  // out.
  Execucao e = executar({"--home"});
  EXPECT_EQ(2, e.status);
}

TEST(CliErros, ATranslationThatCannotBeLoadedExitsWithOneAndTheLoaderMessage) {
  TempDir tmp;
  const fs::path home = tmp.path();
  teste::criarHome(home);
  fs::create_directories(home / "dados" / "bbl");

  // The mention of scripts/run is expected because VELARIM_CLI is run from where it was built. A
  // copy placed elsewhere leaves it out, as a later test checks.
  const std::string comoPreparar =
      "velarim-cli: para preparar a pasta do programa com as traduções padrão, use "
      "velarim-importar --home " +
      home.string() + " --preparar (ou scripts/run)\n";
  Execucao e = executar({"--home", home.string(), "--traducao", "portugues/NADA", "info"});
  EXPECT_EQ(1, e.status);
  EXPECT_EQ("", e.saida);
  EXPECT_EQ("Arquivo Bíblico não encontrado [" +
                (home / "dados" / "bbl" / "portugues" / "NADA" / "bible.bbl").string() +
                "]\n\nQORVI irá finalizar\n" + comoPreparar,
            e.erros);

  // No pointer file: the current translation's path does not exist.
  e = executar({"--home", home.string(), "info"});
  EXPECT_EQ(1, e.status);
  EXPECT_EQ(0u, e.erros.rfind("Arquivo Bíblico não encontrado [", 0)) << e.erros;
  // The rest of the output from the first "velarim-cli: " on must be the hint and nothing more. If
  // that prefix is missing, substr throws and the test fails.
  EXPECT_EQ(comoPreparar, e.erros.substr(e.erros.find("velarim-cli: "))) << e.erros;

  TraducaoFicticia quebrada;
  quebrada.defeito = teste::Defeito::kInfoMinusculo;
  const fs::path dir = teste::instalarTraducao(home, quebrada);
  e = executar({"--home", home.string(), "buscar", "todas", "luz"});
  EXPECT_EQ(1, e.status);
  EXPECT_EQ("", e.saida);
  // The file exists but is invalid, so the whole of standard error is the loader's message,
  // without the hint on how to prepare a home.
  EXPECT_EQ(
      "Arquivo Bíblico inválido [" + (dir / "bible.bbl").string() + "]\n\nQORVI irá finalizar\n",
      e.erros);
}

// A translation cut short is used as it is: the command's output and status are those of any
// translation, and a warning names the file, its verses and what it lacks.
TEST(CliErros, ATranslationCutShortIsUsedWithAWarning) {
  TempDir tmp;
  const fs::path home = tmp.path();
  teste::criarHome(home);
  const fs::path dir = teste::instalarTraducao(home, TraducaoFicticia::comoKjv());
  // The intact bytes are kept in memory, so each cut below is made from the full file and not from
  // one already shortened.
  const std::string inteiro = test::fileBytes(dir / "bible.bbl");
  const auto aviso = [&dir](const std::string& faltas) {
    return "velarim-cli: aviso: a tradução " + (dir / "bible.bbl").string() +
           " está incompleta: tem " + faltas + "\n";
  };
  // Books 0 to 18 are at least begun in both files, which makes 19 present and 47 of 66 missing.
  // The line cut inside its text still counts as a verse, hence 11230 against 11229.
  static const struct {
    const char* caso;
    size_t corte;  // bytes kept of Psalm 15:10's line
    const char* versiculos;
    const char* faltas;
  } kCasos[] = {
      {"cut inside a verse", 13 + 9, "11230",
       "11230 versículos, faltam 47 dos 66 livros e a última linha está cortada"},
      {"whole books missing", 0, "11229", "11229 versículos, faltam 47 dos 66 livros"},
  };
  for (const auto& c : kCasos) {
    SCOPED_TRACE(c.caso);
    // The search includes the line break before the key, so it matches at the start of a line, and
    // adding 2 moves past that CR LF. Keeping 13 + 9 bytes leaves the 13-byte key and nine bytes
    // of text; keeping 0 ends the file right after the previous line's break.
    const size_t linha = inteiro.find("\r\n1 18 014 009 ") + 2;
    test::writeFile(dir / "bible.bbl", inteiro.substr(0, linha + c.corte));
    const Execucao e = executar({"--home", home.string(), "info"});
    EXPECT_EQ(0, e.status);
    EXPECT_EQ(aviso(c.faltas), e.erros);
    EXPECT_EQ(0u, e.saida.rfind("versiculos " + std::string(c.versiculos) + "\n", 0)) << e.saida;
  }

  // Revelation without its last line break: every book is there.
  test::writeFile(dir / "bible.bbl", inteiro.substr(0, inteiro.size() - 2));
  const Execucao e = executar({"--home", home.string(), "versiculo", "0", "0", "0"});
  EXPECT_EQ(0, e.status);
  EXPECT_EQ("Texto do livro 0, capitulo 0, versiculo 0.\n", e.saida);
  EXPECT_EQ(aviso("31102 versículos, a última linha está cortada"), e.erros);
}

// Installed outside a build tree of the sources, the program names only velarim-importar.
TEST(CliErros, AnInstalledProgramDoesNotSendTheReaderToTheSourceScripts) {
  TempDir tmp;
  const fs::path bin = tmp.path() / "usr" / "bin";
  fs::create_directories(bin);
  fs::copy_file(VELARIM_CLI, bin / "velarim-cli");
  const fs::path home = tmp.path() / "casa";
  // Calls runProgram directly because executar runs the program at VELARIM_CLI. The home named
  // here is never created, which is what brings out the hint.
  const test::ProcessResult r =
      test::runProgram((bin / "velarim-cli").string(), {"--home", home.string(), "info"});
  EXPECT_EQ(1, r.exitStatus);
  // The line break right after --preparar is part of the match, so the hint has to end there.
  EXPECT_NE(std::string::npos,
            r.err.find("use velarim-importar --home " + home.string() + " --preparar\n"))
      << r.err;
  EXPECT_EQ(std::string::npos, r.err.find("scripts/run")) << r.err;
}

TEST(CliErros, AHomeThatDoesNotExistIsNeitherMadeNorSeeded) {
  TempDir tmp;
  const fs::path home = tmp.path() / "nova";
  for (const char* variavel : {"VELARIM_HOME", "HOME"}) {
    SCOPED_TRACE(variavel);
    // The variable is compared as a std::string, by content and not by pointer. In the HOME case
    // the two variables that would settle the directory before HOME are named as well, so that
    // HOME decides.
    const test::ProcessResult r =
        variavel == std::string("HOME")
            ? test::runProgram(VELARIM_CLI, {"versiculo", "0", "0", "0"},
                               {"VELARIM_HOME", "XDG_DATA_HOME", "HOME=" + home.string()})
            : test::runProgram(VELARIM_CLI, {"info"}, {"VELARIM_HOME=" + home.string()});
    EXPECT_EQ(1, r.exitStatus);
    EXPECT_EQ("", r.out);
    EXPECT_NE(std::string::npos, r.err.find("velarim-importar --home ")) << r.err;
    EXPECT_NE(std::string::npos, r.err.find(" --preparar (ou scripts/run)\n")) << r.err;
    EXPECT_FALSE(fs::exists(home));
  }
}

// The KJV of the test home.
class CliKjv : public testing::Test {
 protected:
  void SetUp() override {
    // GTEST_SKIP in SetUp also keeps the test body from running, so a machine without the KJV
    // reports a skip and not a failure.
    if (!fs::exists(fs::path(VELARIM_TEST_HOME) / "dados" / "bbl" / "english" / "KJV")) {
      GTEST_SKIP() << "no KJV in " << VELARIM_TEST_HOME;
    }
  }
  static Execucao cli(std::vector<std::string> args) {
    // The translation is named outright, so the results do not depend on which one is current in
    // the test home.
    args.insert(args.begin(), {"--home", VELARIM_TEST_HOME, "--traducao", "english/KJV"});
    return executar(args);
  }
};

TEST_F(CliKjv, ReadsAndSearchesTheWholeBible) {
  Execucao e = cli({"info"});
  ASSERT_EQ(0, e.status) << e.erros;
  std::vector<std::string> l = linhas(e.saida);
  ASSERT_EQ(5u, l.size());
  EXPECT_EQ("versiculos 31102", l[0]);
  // Matthew 1:1 comes after the 23145 verses of the Old Testament, and positions count from zero,
  // so its position equals that count.
  EXPECT_EQ("primeiroNT 23145", l[4]);

  e = cli({"ler", "John 3:16"});
  EXPECT_NE(std::string::npos, e.saida.find("For God so loved the world")) << e.saida;

  // A range that starts at the last verse of a chapter is that verse alone.
  e = cli({"ler", "Gn 1:31-31"});
  EXPECT_EQ(
      "31 And God saw every thing that he had made, and, behold, it was very good. And the "
      "evening and the morning were the sixth day.\n",
      e.saida);
  e = cli({"ler", "Sl 23:6-6"});
  EXPECT_EQ(
      "6 Surely goodness and mercy shall follow me all the days of my life: and I will dwell in "
      "the house of the LORD for ever.\n",
      e.saida);

  // Two arguments form one phrase here. The range 42-42 limits the search to John, and John 11:35
  // has the key 42 10 34.
  e = cli({"buscar", "palavra", "--faixa", "42-42", "Jesus", "wept"});
  l = linhas(e.saida);
  ASSERT_EQ(1u, l.size()) << e.saida;
  EXPECT_EQ(0u, l[0].rfind("42 10 34\t", 0)) << l[0];
  // Text from the last tab on is the verse alone, so this compares all of it.
  EXPECT_EQ("\tJesus wept.", l[0].substr(l[0].rfind('\t')));

  e = cli({"buscar", "todas", "light", "darkness"});
  l = linhas(e.saida);
  EXPECT_GT(l.size(), 40u);
  for (const std::string& linha : l) {
    const std::string texto = linha.substr(linha.rfind('\t') + 1);
    // The first letter is left out of both words because the search ignores case: "Light" and
    // "light" are both valid hits.
    EXPECT_NE(std::string::npos, texto.find("ight")) << linha;
    EXPECT_NE(std::string::npos, texto.find("arkness")) << linha;
  }
}

}  // namespace
}  // namespace velarim
