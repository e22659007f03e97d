#include "bible/passagem_biblica.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "bible/remover_acentos.h"
#include "util/texto.h"

namespace velarim {

namespace {

// The spellings of every book, upper case, without blanks and accents, in book order. "JO" is
// Job only when it was typed with an accented O, John otherwise.
struct LinhaDeLivro {
  int livro;
  const char* grafias;  // separated by blanks
};

constexpr LinhaDeLivro kGrafias[] = {
    {0, "GENESIS GEN GN"},
    {1, "EXODO EXODUS EX"},
    {2, "LEVITICO LEVITICUS LEV LV"},
    {3, "NUMEROS NUMBERS NUM NM"},
    {4, "DEUTERONOMIO DEUTERONOMY DEUT DT"},
    {5, "JOSUE JOSHUA JOS JOSH JS"},
    {6, "JUIZES JUDGES JZ JUI JUDG"},
    {7, "RUTE RUTH RT"},
    {8, "1SAMUEL ISAMUEL 1SAM ISAM 1SM ISM"},
    {9, "2SAMUEL IISAMUEL 2SAM IISAM 2SM IISM"},
    {10, "1REIS IREIS 1KINGS IKINGS 1RS IRS"},
    {11, "2REIS IIREIS 2KINGS IIKINGS 2RS IIRS"},
    {12, "1CRONICAS ICRONICAS 1CHRONICLES ICHRONICLES 1CR ICR 1CRON ICRON 1CHR ICHR"},
    {13, "2CRONICAS IICRONICAS 2CHRONICLES IICHRONICLES 2CR IICR 2CRON IICRON 2CHR IICHR"},
    {14, "ESDRAS EZRA ED ESD"},
    {15, "NEEMIAS NEHEMIAH NEEM NEH NE"},
    {16, "ESTER ESTHER ET ESTH"},
    {17, "JOB JO"},
    {18, "SALMOS PSALMS PSALM SAL SL SALMO PS"},
    {19, "PROVERBIOS PROVERBS PV PROV"},
    {20, "ECLESIASTES ECCLESIASTES ECL ECCL EC"},
    {21, "CANTARES CANTARESDESALOMAO CANTICODOSCANTICOS CANTICO SONGOFSOLOMON SONG CANT CT"},
    {22, "ISAIAS ISAIAH IS"},
    {23, "JEREMIAS JEREMIAH JER JR"},
    {24, "LAMENTACOES LAMENTATIONS LAM LM"},
    {25, "EZEQUIEL EZEKIEL EZEK EZ"},
    {26, "DANIEL DAN DN"},
    {27, "OSEIAS HOSEA OS HOS"},
    {28, "JOEL JL"},
    {29, "AMOS AM"},
    {30, "OBADIAS OBADIAH OB OBAD"},
    {31, "JONAS JON JN"},
    {32, "MIQUEIAS MICAH MIQ MIC MQ"},
    {33, "NAUM NAHUM NA NAH"},
    {34, "HABACUQUE HABAKKUK HAB HC"},
    {35, "SOFONIAS ZEPHANIAH SOF SF ZEPH"},
    {36, "AGEU HAGGAI AG HAG"},
    {37, "ZACARIAS ZECHARIAH ZECH ZAC ZC"},
    {38, "MALAQUIAS MALACHI MAL ML"},
    {39, "MATEUS MATTHEW MAT MATT MT"},
    {40, "MARCOS MARK MAC MC"},
    {41, "LUCAS LUKE LUC LC LK"},
    {42, "JOAO JO JOHN"},
    {43, "ATOS ACTS AT"},
    {44, "ROMANOS ROMANS ROM RM"},
    {45, "1CORINTIOS ICORINTIOS 1CORINTHIANS ICORINTHIANS 1COR ICOR 1CO ICO"},
    {46, "2CORINTIOS IICORINTIOS 2CORINTHIANS IICORINTHIANS 2COR IICOR 2CO IICO"},
    {47, "GALATAS GALATIANS GAL GL"},
    {48, "EFESIOS EPHESIANS EPH EF"},
    {49, "FILIPENSES PHILIPPIANS FIL PHIL FP"},
    {50, "COLOSSENSES COLOSSIANS COL CL"},
    {51,
     "1TESSALONICENSES ITESSALONICENSES 1THESSALONIANS ITHESSALONIANS 1TESS ITESS 1THESS ITHESS "
     "1TS ITS"},
    {52,
     "2TESSALONICENSES IITESSALONICENSES 2THESSALONIANS IITHESSALONIANS 2TESS IITESS 2THESS "
     "IITHESS 2TS IITS"},
    {53, "1TIMOTEO ITIMOTEO 1TIMOTHY ITIMOTHY 1TIM ITIM 1TM ITM"},
    {54, "2TIMOTEO IITIMOTEO 2TIMOTHY IITIMOTHY 2TIM IITIM 2TM IITM"},
    {55, "TITO TITUS TT"},
    {56, "FILEMON PHILEMON FM PHILEM"},
    {57, "HEBREUS HEBREWS HB"},
    {58, "TIAGO JAMES TG"},
    {59, "1PEDRO IPEDRO 1PETER IPETER 1PED IPED 1PE IPE"},
    {60, "2PEDRO IIPEDRO 2PETER IIPETER 2PED IIPED 2PET IIPET 2PE IIPE"},
    {61, "1JOAO IJOAO 1JOHN IJOHN 1JO IJO"},
    {62, "2JOAO IIJOAO 2JOHN IIJOHN 2JO IIJO"},
    {63, "3JOAO IIIJOAO 3JOHN IIIJOHN 3JO IIIJO"},
    {64, "JUDAS JUDE JD"},
    {65, "APOCALIPSE REVELATION AP REV"},
};

constexpr int kJo = 17;    // "JO" with an accented O
constexpr int kJoao = 42;  // "JO" otherwise

// Every unconditional spelling with its book, sorted for a binary search. A spelling that two
// rows share keeps the first row; only "JO" is shared, and it is settled apart.
class TabelaDeGrafias {
 public:
  TabelaDeGrafias() {
    for (const LinhaDeLivro& linha : kGrafias) {
      std::string_view resto = linha.grafias;
      while (!resto.empty()) {
        size_t fim = std::min(resto.find(' '), resto.size());
        std::string_view grafia = resto.substr(0, fim);
        if (grafia != "JO") entradas_.emplace_back(grafia, linha.livro);
        resto.remove_prefix(std::min(fim + 1, resto.size()));
      }
    }
    std::stable_sort(entradas_.begin(), entradas_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
  }

  // The book of the spelling; -1 when no row has it.
  int livro(std::string_view grafia, bool acentuado) const {
    if (grafia == "JO") return acentuado ? kJo : kJoao;
    auto it = std::lower_bound(entradas_.begin(), entradas_.end(), grafia,
                               [](const auto& e, std::string_view g) { return e.first < g; });
    if (it == entradas_.end() || it->first != grafia) return -1;
    return it->second;
  }

 private:
  std::vector<std::pair<std::string_view, int>> entradas_;
};

const TabelaDeGrafias& tabela() {
  static const TabelaDeGrafias t;
  return t;
}

// The decimal value of a text of digits; false when it does not fit an int.
bool numero(std::string_view digitos, int* valor) {
  long long v = 0;
  for (char c : digitos) {
    v = v * 10 + (c - '0');
    if (v > std::numeric_limits<int>::max()) return false;
  }
  *valor = static_cast<int>(v);
  return true;
}

}  // namespace

PassagemBiblica interpretarPassagem(std::string_view texto) {
  PassagemBiblica p;
  std::string s;
  s.reserve(texto.size());
  for (char c : texto) {
    if (c != ' ') s.push_back(maiuscula(c));
  }
  if (s.empty()) return p;

  // The book part runs up to the first digit (a leading digit belongs to it: "1CO").
  size_t i = ehDigito(s[0]) ? 1 : 0;
  while (i < s.size() && !ehDigito(s[i])) ++i;
  std::string_view sv = s;
  std::string_view livro = sv.substr(0, i);
  std::string_view resto = sv.substr(i);
  size_t dois = resto.find_first_of(":.");
  std::string_view capitulo = resto.substr(0, dois);
  std::string_view primeiro, ultimo;
  if (dois != std::string_view::npos) {
    std::string_view versos = resto.substr(dois + 1);
    size_t traco = versos.find('-');
    primeiro = versos.substr(0, traco);
    if (traco != std::string_view::npos) ultimo = versos.substr(traco + 1);
  }
  if (livro.empty() || capitulo.empty() || !somenteDigitos(capitulo)) return p;
  if (!primeiro.empty() && !somenteDigitos(primeiro)) return p;
  if (!ultimo.empty() && !somenteDigitos(ultimo)) return p;

  const bool acentuado = livro == "J\xD3";  // "JÓ" (blanks removed, upper case)
  std::string grafia = paraMaiusculas(removerAcentos(livro));
  int indice = tabela().livro(grafia, acentuado);
  if (indice < 0) return p;
  p.livro = indice;

  int c = 0, v1 = 0, v2 = 0;
  if (!numero(capitulo, &c) || !numero(primeiro, &v1) || !numero(ultimo, &v2)) return p;
  if (primeiro.empty() && ultimo.empty()) {
    p.tipo = PassagemBiblica::kCapitulo;
    p.capitulo = c - 1;
  } else if (ultimo.empty()) {
    p.tipo = PassagemBiblica::kUmVersiculo;
    p.capitulo = c - 1;
    p.versiculoInicial = v1 - 1;
  } else if (!primeiro.empty()) {
    p.tipo = PassagemBiblica::kIntervalo;
    p.capitulo = c - 1;
    p.versiculoInicial = v1 - 1;
    p.versiculoFinal = v2 - 1;
  }
  return p;
}

}  // namespace velarim
