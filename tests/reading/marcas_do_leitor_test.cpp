// The reader's own files of the reading view: the underline store, the bookmark files and the
// owner's name. Asserts on the files' bytes and on what a reader gets back from them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "reading/marcador.h"
#include "reading/nome_do_dono.h"
#include "reading/sublinhados.h"
#include "support/files.h"
#include "support/temp_dir.h"
#include "util/color_text.h"
#include "util/files.h"
#include "util/user_file.h"

namespace velarim {
namespace {

namespace fs = std::filesystem;

// Collects the problems reported while it lives.
class Problemas {
 public:
  Problemas() {
    setFileProblemSink([this](const FileProblem& p) { lista.push_back(p); });
  }
  ~Problemas() { setFileProblemSink({}); }
  std::vector<FileProblem> lista;
};

TEST(SublinhadosTest, GravaRegistrosDeQuatroLinhasNaOrdemEmQueForamFeitos) {
  test::TempDir dir;
  const fs::path arquivo = dir.path() / "sublinhados.bbl";
  Sublinhados s(arquivo);
  ASSERT_TRUE(s.carregar());  // missing: no marks
  EXPECT_EQ(0u, s.quantidade());
  EXPECT_FALSE(fs::exists(arquivo));  // reading never writes

  s.acrescentar({57, 'e', 120, 40, 'r'});
  s.acrescentar({57, 'd', 0, 7, 'b'});
  s.acrescentar({57, 'e', 130, 10, 'e'});
  s.acrescentar({1200, 'e', 5, 3, 'g'});
  ASSERT_TRUE(s.gravar());
  EXPECT_EQ(
      "57e\r\n120\r\n40\r\nr\r\n57d\r\n0\r\n7\r\nb\r\n57e\r\n130\r\n10\r\ne\r\n"
      "1200e\r\n5\r\n3\r\ng\r\n",
      test::fileBytes(arquivo));

  Sublinhados lido(arquivo);
  ASSERT_TRUE(lido.carregar());
  EXPECT_EQ(4u, lido.quantidade());
  EXPECT_EQ((std::vector<Marca>{{57, 'e', 120, 40, 'r'}, {57, 'e', 130, 10, 'e'}}),
            lido.marcasDe(57, 'e'));
  EXPECT_EQ((std::vector<Marca>{{57, 'd', 0, 7, 'b'}}), lido.marcasDe(57, 'd'));
  EXPECT_TRUE(lido.marcasDe(58, 'e').empty());
  EXPECT_TRUE(lido.marcasDe(1200, 'd').empty());
}

TEST(SublinhadosTest, ApagarUmLadoGuardaOOutroEAsOutrasPaginasNaOrdem) {
  test::TempDir dir;
  const fs::path arquivo = dir.path() / "sublinhados.bbl";
  test::writeFile(arquivo,
                  "3e\r\n1\r\n2\r\nr\r\n57e\r\n1\r\n2\r\ng\r\n57d\r\n5\r\n6\r\nb\r\n"
                  "57e\r\n9\r\n9\r\ne\r\n571e\r\n1\r\n1\r\nr\r\n");
  Sublinhados s(arquivo);
  ASSERT_TRUE(s.carregar());
  EXPECT_EQ(0, s.apagar(57, 'x'));
  EXPECT_EQ(0, s.apagar(4, 'e'));
  EXPECT_EQ(2, s.apagar(57, 'e'));
  EXPECT_FALSE(s.temMarcas(57, 'e'));
  EXPECT_TRUE(s.temMarcas(57, 'd'));
  ASSERT_TRUE(s.gravar());
  EXPECT_EQ("3e\r\n1\r\n2\r\nr\r\n57d\r\n5\r\n6\r\nb\r\n571e\r\n1\r\n1\r\nr\r\n",
            test::fileBytes(arquivo));
}

TEST(SublinhadosTest, RegistrosRuinsNaoEscondemOsSeguintesENaoSePerdem) {
  test::TempDir dir;
  const fs::path arquivo = dir.path() / "sublinhados.bbl";
  // A start that is no number, a length that is no number, an unknown colour, a key with a
  // leading zero, then good records; lone LF line ends; a record cut short at the end.
  const std::string conteudo =
      "57e\r\nabc\r\n3\r\nr\r\n"
      "57e\r\n4\r\n-\r\ng\r\n"
      "57e\r\n4\r\n2\r\nx\r\n"
      "057e\r\n1\r\n1\r\nr\r\n"
      "57e\n-5\n3\nb\n"
      "57e\r\n10\r\n99999\r\ng\r\n"
      "57e\r\n10\r\n";
  test::writeFile(arquivo, conteudo);
  Sublinhados s(arquivo);
  ASSERT_TRUE(s.carregar());
  // Negative starts and lengths past the text are read as written; the painter clips them.
  EXPECT_EQ((std::vector<Marca>{{57, 'e', -5, 3, 'b'}, {57, 'e', 10, 99999, 'g'}}),
            s.marcasDe(57, 'e'));
  EXPECT_EQ("<unchanged>", test::fileBytes(arquivo) == conteudo ? "<unchanged>" : "changed");

  // A new record after the cut-short one is read back, and every old line is kept.
  s.acrescentar({57, 'e', 1, 2, 'r'});
  ASSERT_TRUE(s.gravar());
  Sublinhados lido(arquivo);
  ASSERT_TRUE(lido.carregar());
  EXPECT_EQ(3u, lido.quantidade());
  EXPECT_EQ((Marca{57, 'e', 1, 2, 'r'}), lido.marcasDe(57, 'e').back());
  const std::string bytes = test::fileBytes(arquivo);
  EXPECT_EQ(bytes.find("57e\r\nabc\r\n3\r\nr\r\n"), 0u);
  EXPECT_NE(bytes.find("57e\r\n10\r\n57e\r\n1\r\n2\r\nr\r\n"), std::string::npos);

  test::writeFile(arquivo, "");
  ASSERT_TRUE(s.carregar());
  EXPECT_EQ(0u, s.quantidade());
}

TEST(SublinhadosTest, ArquivoIlegivelNuncaEhSobrescritoEFalhaDeGravacaoGuardaALista) {
  test::TempDir dir;
  Problemas problemas;
  const fs::path pasta = dir.path() / "sublinhados.bbl";
  fs::create_directory(pasta);  // a store that exists but cannot be read
  Sublinhados ilegivel(pasta);
  EXPECT_FALSE(ilegivel.carregar());
  ilegivel.acrescentar({1, 'e', 0, 1, 'r'});
  EXPECT_FALSE(ilegivel.gravar());
  EXPECT_TRUE(fs::is_directory(pasta));
  EXPECT_EQ(1u, ilegivel.quantidade());

  // A directory that does not exist: the write fails, is reported, and the list stays; the
  // next write that succeeds saves it whole.
  const fs::path arquivo = dir.path() / "falta" / "sublinhados.bbl";
  Sublinhados s(arquivo);
  ASSERT_TRUE(s.carregar());
  s.acrescentar({2, 'd', 3, 4, 'g'});
  problemas.lista.clear();
  EXPECT_FALSE(s.gravar());
  ASSERT_EQ(1u, problemas.lista.size());
  EXPECT_TRUE(problemas.lista[0].writing);
  s.acrescentar({2, 'd', 5, 6, 'b'});
  fs::create_directory(dir.path() / "falta");
  ASSERT_TRUE(s.gravar());
  EXPECT_EQ("2d\r\n3\r\n4\r\ng\r\n2d\r\n5\r\n6\r\nb\r\n", test::fileBytes(arquivo));
}

// A store replaced on disk after it was read (a restored backup, another program) is read
// again before a write, and the changes made since are applied over it: nothing restored is
// written over, nothing made since is lost.
TEST(SublinhadosTest, ArquivoTrocadoNoDiscoEhRelidoAntesDeGravar) {
  const std::string kRestaurado = "9e\r\n1\r\n2\r\nr\r\n57d\r\n0\r\n5\r\ng\r\n";
  static const struct {
    const char* caso;
    bool apagar57d;  // otherwise a mark is added on page 57, right
    const char* esperado;
  } kCasos[] = {
      {"a stroke after the restore", false,
       "9e\r\n1\r\n2\r\nr\r\n57d\r\n0\r\n5\r\ng\r\n57d\r\n3\r\n4\r\nb\r\n"},
      {"deleting a side after the restore", true, "9e\r\n1\r\n2\r\nr\r\n"},
  };
  for (const auto& caso : kCasos) {
    SCOPED_TRACE(caso.caso);
    test::TempDir dir;
    const fs::path arquivo = dir.path() / "sublinhados.bbl";
    test::writeFile(arquivo, "1e\r\n0\r\n1\r\nb\r\n");
    Sublinhados s(arquivo);
    ASSERT_TRUE(s.carregar());
    ASSERT_TRUE(writeFileAtomically(arquivo, kRestaurado));  // as a restore replaces it
    if (caso.apagar57d) {
      // The list read at first has nothing there: the side is read from the restored file.
      ASSERT_TRUE(s.recarregar());
      EXPECT_EQ(1, s.apagar(57, 'd'));
    } else {
      s.acrescentar({57, 'd', 3, 4, 'b'});
    }
    ASSERT_TRUE(s.gravar());
    EXPECT_EQ(caso.esperado, test::fileBytes(arquivo));
    EXPECT_EQ(0u, s.alteracoesPendentes());
  }

  // Changes not yet written when the file was replaced are applied to the new file; a file
  // that cannot be read then is not written and the changes wait.
  test::TempDir dir;
  Problemas problemas;
  const fs::path arquivo = dir.path() / "sublinhados.bbl";
  Sublinhados s(arquivo);
  ASSERT_TRUE(s.carregar());
  s.acrescentar({3, 'e', 1, 1, 'g'});
  fs::create_directory(arquivo);  // cannot be read now
  EXPECT_FALSE(s.gravar());
  EXPECT_TRUE(fs::is_directory(arquivo));
  EXPECT_EQ(1u, s.alteracoesPendentes());
  fs::remove(arquivo);
  test::writeFile(arquivo, kRestaurado);
  ASSERT_TRUE(s.gravar());
  EXPECT_EQ(kRestaurado + "3e\r\n1\r\n1\r\ng\r\n", test::fileBytes(arquivo));
}

TEST(SublinhadosTest, LetraDaCorDaCaneta) {
  EXPECT_EQ('r', letraDaCor(kClRed));
  EXPECT_EQ('g', letraDaCor(kClGreen));
  EXPECT_EQ('b', letraDaCor(kClBlue));
  EXPECT_EQ('e', letraDaCor(kClBlack));
  EXPECT_EQ('e', letraDaCor(kClNavy));
}

TEST(MarcadorTest, GravaAsQuatroLinhasELeDeVolta) {
  test::TempDir dir;
  const fs::path arquivo = dir.path() / "marcador.bbl";
  st_marcador m{true, 18, 600, "Salmos 23:1"};
  ASSERT_TRUE(gravarMarcador(m, arquivo));
  EXPECT_EQ("1\r\n18\r\n600\r\nSalmos 23:1\r\n", test::fileBytes(arquivo));
  EXPECT_EQ(m, lerMarcador(arquivo));

  m.ativo = false;  // cleared: the other lines stay
  ASSERT_TRUE(gravarMarcador(m, arquivo));
  EXPECT_EQ("0\r\n18\r\n600\r\nSalmos 23:1\r\n", test::fileBytes(arquivo));
  EXPECT_EQ(m, lerMarcador(arquivo));

  ASSERT_TRUE(gravarMarcador({true, 200, 1051, ""}, arquivo));
  EXPECT_EQ("1\r\n200\r\n1051\r\n\r\n", test::fileBytes(arquivo));
  EXPECT_TRUE(lerMarcador(arquivo).ativo);
}

TEST(MarcadorTest, DesativarGuardaOLugarQueOArquivoTemAgora) {
  test::TempDir dir;
  const fs::path arquivo = dir.path() / "marcador.bbl";
  const st_marcador lembrado{true, 18, 600, "Salmos 23:1"};
  ASSERT_TRUE(gravarMarcador(lembrado, arquivo));
  test::writeFile(arquivo, "1\r\n42\r\n1300\r\nJo\xE3o 3:16\r\n");  // replaced on disk
  st_marcador desativado = lembrado;
  desativado.ativo = false;
  ASSERT_TRUE(gravarMarcador(desativado, arquivo));
  EXPECT_EQ("0\r\n42\r\n1300\r\nJo\xE3o 3:16\r\n", test::fileBytes(arquivo));

  fs::remove(arquivo);
  fs::create_directory(arquivo);  // exists but cannot be read: never written over
  EXPECT_FALSE(gravarMarcador(desativado, arquivo));
  EXPECT_TRUE(fs::is_directory(arquivo));
}

TEST(MarcadorTest, ArquivoAusenteCurtoOuForaDaFaixaEhMarcadorInativo) {
  test::TempDir dir;
  const fs::path arquivo = dir.path() / "marcador2.bbl";
  EXPECT_FALSE(lerMarcador(arquivo).ativo);
  static const struct {
    const char* conteudo;
    bool ativo;
  } kCasos[] = {
      {"1\r\n5\r\n100\r\nGn 1:1\r\n", true},
      {"1\r\n5\r\n100\r\n", true},  // no stopping point
      {"1\n-1\n3\n", true},         // the index page
      {"", false},
      {"1\r\n", false},
      {"1\r\n5\r\n", false},
      {"0\r\n5\r\n100\r\n\r\n", false},
      {"2\r\n5\r\n100\r\n\r\n", false},
      {"1\r\nfive\r\n100\r\n\r\n", false},
      {"1\r\n5\r\n1414\r\n\r\n", false},
      {"1\r\n5\r\n-1\r\n\r\n", false},
      {"1\r\n66\r\n10\r\n\r\n", false},
      {"1\r\n-2\r\n0\r\n\r\n", false},
      {"1\r\n150\r\n10\r\n\r\n", false},
      {"1\r\n-1\r\n4\r\n\r\n", false},
      {"1\r\n100\r\n0\r\n\r\n", true},
  };
  for (const auto& caso : kCasos) {
    SCOPED_TRACE(caso.conteudo);
    test::writeFile(arquivo, caso.conteudo);
    EXPECT_EQ(caso.ativo, lerMarcador(arquivo).ativo);
    EXPECT_EQ(caso.conteudo, test::fileBytes(arquivo));  // reading never rewrites
  }
}

TEST(NomeDoDonoTest, NomeDeCinquentaCaracteresOcupaCinquentaEDoisBytes) {
  test::TempDir dir;
  const fs::path arquivo = dir.path() / "nome.bbl";
  EXPECT_EQ("", lerNomeDoDono(arquivo));  // missing: no name yet

  const std::string cinquenta = "Jo\xE3o da Concei\xE7\xE3o " + std::string(32, 'x');
  ASSERT_EQ(50u, cinquenta.size());
  ASSERT_TRUE(gravarNomeDoDono(cinquenta, arquivo));
  EXPECT_EQ(cinquenta + std::string(2, '\0'), test::fileBytes(arquivo));
  EXPECT_EQ(cinquenta, lerNomeDoDono(arquivo));

  ASSERT_TRUE(gravarNomeDoDono(cinquenta + "yz", arquivo));  // longer: its first 50
  EXPECT_EQ(52u, test::fileBytes(arquivo).size());
  ASSERT_TRUE(gravarNomeDoDono("Ana", arquivo));
  EXPECT_EQ(std::string("Ana\0\0", 5), test::fileBytes(arquivo));
}

TEST(NomeDoDonoTest, ArquivoLongoOuSemZeroDaOsPrimeirosCinquenta) {
  test::TempDir dir;
  const fs::path arquivo = dir.path() / "nome.bbl";
  static const struct {
    std::string bytes;
    std::string nome;
  } kCasos[] = {
      {std::string(80, 'a'), std::string(50, 'a')},
      {std::string(51, 'a') + std::string(1, '\0'), std::string(50, 'a')},
      {std::string(50, 'b') + std::string(1, '\0'), std::string(50, 'b')},
      {std::string("Rute\0lixo", 9), "Rute"},
      {std::string("Rute"), "Rute"},
      {std::string("\0\0", 2), ""},
      {std::string(), ""},
  };
  for (const auto& caso : kCasos) {
    test::writeFile(arquivo, caso.bytes);
    EXPECT_EQ(caso.nome, lerNomeDoDono(arquivo));
    EXPECT_EQ(caso.bytes, test::fileBytes(arquivo));
  }

  // A file that cannot be read gives its cause; the reader tells it, the read reports nothing.
  Problemas problemas;
  test::writeFile(arquivo, "Rute" + std::string(size_t{1} << 20, '\0'));
  FileCause causa = FileCause::kNone;
  EXPECT_FALSE(lerNomeDoDono(arquivo, &causa).has_value());
  EXPECT_EQ(FileCause::kTooLarge, causa);
  fs::remove(arquivo);
  fs::create_directory(arquivo);
  EXPECT_FALSE(lerNomeDoDono(arquivo, &causa).has_value());
  EXPECT_EQ(FileCause::kNotRegular, causa);
  EXPECT_TRUE(problemas.lista.empty());
}

}  // namespace
}  // namespace velarim
