// The shipped language directories: every file the windows read, with at least the lines its
// layout reads, in Windows-1252 with CR LF.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "language/layout_linguagem.h"

namespace velarim {
namespace {

namespace fs = std::filesystem;

// VELARIM_SOURCE_DIR has to come from the build. The tests read the directories in the source
// tree, not a temporary copy.
const fs::path kLinguagens = fs::path(VELARIM_SOURCE_DIR) / "dados" / "linguagens";
const char* const kDiretorios[] = {"portugues", "english"};

// Binary mode keeps CR LF as stored, which the line checks depend on. A file that cannot be opened
// gives an empty string, not an error.
std::string ler(const fs::path& caminho) {
  std::ifstream entrada(caminho, std::ios::binary);
  std::ostringstream saida;
  saida << entrada.rdbuf();
  return saida.str();
}

// The lines of a file that must end every line with CR LF; a fault is reported with its line.
std::vector<std::string> linhasCrLf(const std::string& bytes, const std::string& nome) {
  std::vector<std::string> linhas;
  size_t inicio = 0;
  while (inicio < bytes.size()) {
    size_t lf = bytes.find('\n', inicio);
    // An unterminated tail is reported and left out of the result: "a\r\nb" gives the single line
    // "a". ADD_FAILURE does not end the function, so the caller still gets the lines before it.
    if (lf == std::string::npos) {
      ADD_FAILURE() << nome << ": the last line has no CR LF";
      break;
    }
    // The test for lf == inicio comes first because an LF at offset 0 has no byte before it, and
    // lf - 1 would wrap around.
    if (lf == inicio || bytes[lf - 1] != '\r') {
      ADD_FAILURE() << nome << ": line " << linhas.size() << " ends with a lone LF";
      linhas.push_back(bytes.substr(inicio, lf - inicio));
    } else {
      // Leaves out the CR as well. For a bare "\r\n" the length is 0, so an empty line is still
      // counted.
      linhas.push_back(bytes.substr(inicio, lf - 1 - inicio));
    }
    inicio = lf + 1;
  }
  return linhas;
}

// Whether a line is text a careful writer of Windows-1252 would store: no control characters,
// none of the five codes the code page leaves unassigned, and no UTF-8 sequence (UTF-8 read as
// Windows-1252 shows "Ã£" for "ã", "â€œ" for a quotation mark).
std::string problemaDeCodificacao(std::string_view linha) {
  for (size_t i = 0; i < linha.size(); ++i) {
    // Where char is signed, a letter such as C9 would be negative and pass for a control character
    // in the next test.
    const auto c = static_cast<unsigned char>(linha[i]);
    // Tabs count as control characters too, and so does a CR left inside a line.
    if (c < 0x20 || c == 0x7F) return "control character at " + std::to_string(i);
    if (c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D) {
      return "unassigned code at " + std::to_string(i);
    }
    // A UTF-8 continuation byte has the top bits 10. The bounds test lets the last byte of a line
    // be checked as a lead without reading past the end.
    auto continuacao = [&](size_t j) {
      return j < linha.size() && (static_cast<unsigned char>(linha[j]) & 0xC0) == 0x80;
    };
    // Genuine accents pass because their neighbours are rarely continuation bytes. In
    // "REVELA\xC7\xC3O", C7 is followed by C3, whose top bits are 11, and C3 by "O", whose top
    // bits are 01. A UTF-8 "ã" is C3 A3, and A3 has the top bits 10, so it is reported.
    if ((c >= 0xC2 && c <= 0xDF && continuacao(i + 1)) ||
        (c >= 0xE0 && c <= 0xEF && continuacao(i + 1) && continuacao(i + 2))) {
      return "UTF-8 sequence at " + std::to_string(i);
    }
  }
  return {};
}

// The count is a lower limit: a file may hold more lines than its readers need.
struct ArquivoEsperado {
  std::string nome;
  int linhasMinimas;
};

// The three files named here have their counts written out; the rest come from the layouts, so a
// layout added to layoutsDosArquivos is checked in both languages without a change here.
std::vector<ArquivoEsperado> arquivosEsperados() {
  std::vector<ArquivoEsperado> arquivos = {
      {"testamentos.bbl", 2}, {"livros.bbl", 66}, {"meses.bbl", 12}};
  for (const LayoutDeLinguagem* layout : layoutsDosArquivos()) {
    arquivos.push_back({layout->arquivo, linhasNecessarias(*layout)});
  }
  return arquivos;
}

TEST(LinguagensInstaladas, OPonteiroNomeiaOPortugues) {
  EXPECT_EQ(ler(kLinguagens / "diretorio_linguagem_atual.bbl"), "portugues\r\n");
}

TEST(LinguagensInstaladas, CadaArquivoTemSuasLinhasEmWindows1252ComCrLf) {
  for (const char* diretorio : kDiretorios) {
    for (const ArquivoEsperado& esperado : arquivosEsperados()) {
      const std::string nome = std::string(diretorio) + "/" + esperado.nome;
      SCOPED_TRACE(nome);
      const fs::path caminho = kLinguagens / diretorio / esperado.nome;
      // A missing file ends the whole test here, so the files after it are not examined in that
      // run.
      ASSERT_TRUE(fs::is_regular_file(caminho));
      const std::vector<std::string> linhas = linhasCrLf(ler(caminho), nome);
      EXPECT_GE(static_cast<int>(linhas.size()), esperado.linhasMinimas);
      for (size_t i = 0; i < linhas.size(); ++i) {
        EXPECT_EQ(problemaDeCodificacao(linhas[i]), "") << "line " << i;
        EXPECT_FALSE(linhas[i].empty()) << "line " << i << " is empty";
      }
    }
  }
}

// The minimum counts above would accept extra lines in one language only. Layouts address text by
// line index, so this asks for equal counts, which also covers lines beyond the minimum, such as
// the tips.
TEST(LinguagensInstaladas, AsDuasLinguagensTemAsMesmasLinhas) {
  for (const ArquivoEsperado& esperado : arquivosEsperados()) {
    SCOPED_TRACE(esperado.nome);
    const std::string pt = ler(kLinguagens / "portugues" / esperado.nome);
    const std::string en = ler(kLinguagens / "english" / esperado.nome);
    EXPECT_EQ(linhasCrLf(pt, esperado.nome).size(), linhasCrLf(en, esperado.nome).size());
  }
}

TEST(LinguagensInstaladas, LivrosTem66LinhasDeTresCampos) {
  static const struct {
    const char* diretorio;
    const char* primeiraLinha;
    const char* ultimaLinha;
  } kCasos[] = {
      {"portugues", "O PRIMEIRO LIVRO DE MOIS\xC9S*CHAMADO*G\xCANESIS;G\xEAnesis;Gn",
       "O APOCALIPSE*OU*REVELA\xC7\xC3O DE JESUS CRISTO;Apocalipse;Ap"},
      {"english", "THE FIRST BOOK OF MOSES*CALLED*GENESIS;Genesis;Gen",
       "THE APOCALYPSE*OR*REVELATION OF JESUS CHRIST;Revelation;Rev"},
  };
  for (const auto& caso : kCasos) {
    SCOPED_TRACE(caso.diretorio);
    const std::vector<std::string> linhas =
        linhasCrLf(ler(kLinguagens / caso.diretorio / "livros.bbl"), "livros.bbl");
    // Must be an ASSERT, since front() and back() are undefined on an empty vector.
    ASSERT_EQ(linhas.size(), 66u);
    EXPECT_EQ(linhas.front(), caso.primeiraLinha);
    EXPECT_EQ(linhas.back(), caso.ultimaLinha);
    for (size_t i = 0; i < linhas.size(); ++i) {
      const std::string& linha = linhas[i];
      const size_t primeiro = linha.find(';');
      // With no ";" at all, primeiro is npos and primeiro + 1 wraps to 0, so this search finds
      // nothing either and the ASSERT below catches both cases.
      const size_t segundo = linha.find(';', primeiro + 1);
      ASSERT_NE(segundo, std::string::npos) << "line " << i << ": " << linha;
      EXPECT_EQ(linha.find(';', segundo + 1), std::string::npos) << "line " << i;
      EXPECT_GT(primeiro, 0u) << "line " << i << " has no title";
      // For "A;;B" primeiro is 1 and segundo is 2, and 2 > 2 fails, so an empty name is caught.
      // The next check does the same for "A;B;", where the size is 4 and segundo + 1 is 4.
      EXPECT_GT(segundo, primeiro + 1) << "line " << i << " has no name";
      EXPECT_GT(linha.size(), segundo + 1) << "line " << i << " has no third field";
    }
  }
}

TEST(LinguagensInstaladas, HaPeloMenosVinteDicas) {
  for (const char* diretorio : kDiretorios) {
    SCOPED_TRACE(diretorio);
    const auto linhas = linhasCrLf(ler(kLinguagens / diretorio / "linguagem_dica_do_dia.bbl"),
                                   "linguagem_dica_do_dia.bbl");
    // The layout takes the first 5 lines, as the table in the next test states; the 20 tips
    // follow, one to a line.
    EXPECT_GE(linhas.size(), 5u + 20u);
  }
}

// The line counts of the layouts, as the windows' descriptions state them: a table that reads
// a line too few or too many shows up here.
TEST(LayoutsDeLinguagem, LinhasQueCadaArquivoPrecisa) {
  // Entries are matched to layoutsDosArquivos by position, so both must keep the same order.
  static const struct {
    const char* arquivo;
    int linhas;
  } kCasos[] = {
      {"linguagem_desktop.bbl", 28},
      {"linguagem_capa_biblica.bbl", 3},
      {"linguagem_dialogs.bbl", 2},
      {"linguagem_dicas_rapidas.bbl", 21},
      {"linguagem_caixa_de_musica.bbl", 14},
      {"linguagem_sobre.bbl", 5},
      {"linguagem_idioma.bbl", 33},
      {"linguagem_dica_do_dia.bbl", 5},
      {"linguagem_backup.bbl", 15},
      {"linguagem_notas.bbl", 15},
      {"linguagem_porta_versiculos.bbl", 40},
      {"linguagem_pag_aberta.bbl", 21},
      {"linguagem_pop_up_cols.bbl", 6},
      {"linguagem_indice_digital.bbl", 14},
      {"linguagem_ferramenta_busca.bbl", 30},
      {"linguagem_ferramenta_biblia2html.bbl", 11},
      {"linguagem_ferramenta_impressao.bbl", 12},
      {"linguagem_opcao_preferencias.bbl", 8},
      {"linguagem_ferramenta_marcador.bbl", 6},
      {"linguagem_kit_marca_textos.bbl", 8},
      {"linguagem_caixa1.bbl", 20},
      {"linguagem_bloco_de_notas.bbl", 30},
      {"linguagem_historico_versiculos.bbl", 16},
      {"linguagem_caixa_de_referencia.bbl", 5},
      {"linguagem_arquivos.bbl", 18},
  };
  auto layouts = layoutsDosArquivos();
  // Stops the test on a mismatch, because the loop below uses one index for both lists.
  ASSERT_EQ(layouts.size(), std::size(kCasos));
  for (size_t i = 0; i < layouts.size(); ++i) {
    SCOPED_TRACE(kCasos[i].arquivo);
    EXPECT_STREQ(layouts[i]->arquivo, kCasos[i].arquivo);
    EXPECT_EQ(linhasNecessarias(*layouts[i]), kCasos[i].linhas);
    // Every line up to the last is used (or explicitly not shown), in increasing order.
    std::vector<bool> usada(static_cast<size_t>(kCasos[i].linhas), false);
    // Starting at -1 lets entries with line -1 come first. Equal numbers are allowed, so one line
    // may feed several controls.
    int anterior = -1;
    for (const Atribuicao& a : layouts[i]->atribuicoes) {
      EXPECT_GE(a.linha, anterior) << "line " << a.linha << " out of order";
      // Keeps the highest line seen, so for 5, 3, 4 both 3 and 4 are reported as out of order.
      anterior = std::max(anterior, a.linha);
      // The bounds test skips negative lines, which would otherwise index outside the vector.
      if (a.linha >= 0 && a.linha < kCasos[i].linhas) usada[static_cast<size_t>(a.linha)] = true;
      // A composed caption also uses the lines it names ("{12}\n{13}").
      for (const char* p = a.modelo; a.destino != Destino::kLivros && p && *p; ++p) {
        if (*p == '{' && std::isdigit(static_cast<unsigned char>(p[1]))) {
          const int n = std::atoi(p + 1);
          if (n < kCasos[i].linhas) usada[static_cast<size_t>(n)] = true;
        }
      }
    }
    // Finds gaps that the highest line number alone would hide: a layout could need 28 lines and
    // still skip one in the middle.
    for (size_t linha = 0; linha < usada.size(); ++linha) {
      EXPECT_TRUE(usada[linha]) << "line " << linha << " feeds nothing";
    }
  }
}

}  // namespace
}  // namespace velarim
