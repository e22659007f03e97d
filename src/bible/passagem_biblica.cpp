#include "bible/passagem_biblica.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bible/canon.h"
#include "bible/remover_acentos.h"
#include "util/integer.h"
#include "util/text.h"

namespace velarim {

namespace {

// The spellings of every book by book index, upper case, without blanks and accents, separated
// by blanks. "JO" is Job only when it was typed with an accented O, John otherwise.
constexpr std::array<const char*, kLivros> kGrafias = {
    "GENESIS GEN GN",
    "EXODO EXODUS EX",
    "LEVITICO LEVITICUS LEV LV",
    "NUMEROS NUMBERS NUM NM",
    "DEUTERONOMIO DEUTERONOMY DEUT DT",
    "JOSUE JOSHUA JOS JOSH JS",
    "JUIZES JUDGES JZ JUI JUDG",
    "RUTE RUTH RT",
    "1SAMUEL ISAMUEL 1SAM ISAM 1SM ISM",
    "2SAMUEL IISAMUEL 2SAM IISAM 2SM IISM",
    "1REIS IREIS 1KINGS IKINGS 1RS IRS",
    "2REIS IIREIS 2KINGS IIKINGS 2RS IIRS",
    "1CRONICAS ICRONICAS 1CHRONICLES ICHRONICLES 1CR ICR 1CRON ICRON 1CHR ICHR",
    "2CRONICAS IICRONICAS 2CHRONICLES IICHRONICLES 2CR IICR 2CRON IICRON 2CHR IICHR",
    "ESDRAS EZRA ED ESD",
    "NEEMIAS NEHEMIAH NEEM NEH NE",
    "ESTER ESTHER ET ESTH",
    "JOB JO",
    "SALMOS PSALMS PSALM SAL SL SALMO PS",
    "PROVERBIOS PROVERBS PV PROV",
    "ECLESIASTES ECCLESIASTES ECL ECCL EC",
    "CANTARES CANTARESDESALOMAO CANTICODOSCANTICOS CANTICO SONGOFSOLOMON SONG CANT CT",
    "ISAIAS ISAIAH IS",
    "JEREMIAS JEREMIAH JER JR",
    "LAMENTACOES LAMENTATIONS LAM LM",
    "EZEQUIEL EZEKIEL EZEK EZ",
    "DANIEL DAN DN",
    "OSEIAS HOSEA OS HOS",
    "JOEL JL",
    "AMOS AM",
    "OBADIAS OBADIAH OB OBAD",
    "JONAS JON JN",
    "MIQUEIAS MICAH MIQ MIC MQ",
    "NAUM NAHUM NA NAH",
    "HABACUQUE HABAKKUK HAB HC",
    "SOFONIAS ZEPHANIAH SOF SF ZEPH",
    "AGEU HAGGAI AG HAG",
    "ZACARIAS ZECHARIAH ZECH ZAC ZC",
    "MALAQUIAS MALACHI MAL ML",
    "MATEUS MATTHEW MAT MATT MT",
    "MARCOS MARK MAC MC",
    "LUCAS LUKE LUC LC LK",
    "JOAO JO JOHN",
    "ATOS ACTS AT",
    "ROMANOS ROMANS ROM RM",
    "1CORINTIOS ICORINTIOS 1CORINTHIANS ICORINTHIANS 1COR ICOR 1CO ICO",
    "2CORINTIOS IICORINTIOS 2CORINTHIANS IICORINTHIANS 2COR IICOR 2CO IICO",
    "GALATAS GALATIANS GAL GL",
    "EFESIOS EPHESIANS EPH EF",
    "FILIPENSES PHILIPPIANS FIL PHIL FP",
    "COLOSSENSES COLOSSIANS COL CL",
    "1TESSALONICENSES ITESSALONICENSES 1THESSALONIANS ITHESSALONIANS 1TESS ITESS 1THESS ITHESS "
    "1TS ITS",
    "2TESSALONICENSES IITESSALONICENSES 2THESSALONIANS IITHESSALONIANS 2TESS IITESS 2THESS "
    "IITHESS 2TS IITS",
    "1TIMOTEO ITIMOTEO 1TIMOTHY ITIMOTHY 1TIM ITIM 1TM ITM",
    "2TIMOTEO IITIMOTEO 2TIMOTHY IITIMOTHY 2TIM IITIM 2TM IITM",
    "TITO TITUS TT",
    "FILEMON PHILEMON FM PHILEM",
    "HEBREUS HEBREWS HB",
    "TIAGO JAMES TG",
    "1PEDRO IPEDRO 1PETER IPETER 1PED IPED 1PE IPE",
    "2PEDRO IIPEDRO 2PETER IIPETER 2PED IIPED 2PET IIPET 2PE IIPE",
    "1JOAO IJOAO 1JOHN IJOHN 1JO IJO",
    "2JOAO IIJOAO 2JOHN IIJOHN 2JO IIJO",
    "3JOAO IIIJOAO 3JOHN IIIJOHN 3JO IIIJO",
    "JUDAS JUDE JD",
    "APOCALIPSE REVELATION AP REV",
};

constexpr int kJo = 17;    // "JO" with an accented O
constexpr int kJoao = 42;  // "JO" otherwise

// Every unconditional spelling with its book, sorted for a binary search. A spelling that two
// rows share keeps the first row; only "JO" is shared, and it is settled apart.
class TabelaDeGrafias {
 public:
  TabelaDeGrafias() {
    for (int livro = 0; livro < kLivros; ++livro) {
      std::string_view resto = kGrafias[static_cast<size_t>(livro)];
      while (!resto.empty()) {
        size_t fim = std::min(resto.find(' '), resto.size());
        std::string_view grafia = resto.substr(0, fim);
        if (grafia != "JO") entradas_.emplace_back(grafia, livro);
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

// The decimal value of a text of digits, 0 for an empty one; false when it does not fit an int.
bool numero(std::string_view digitos, int* valor) {
  const std::optional<int> n = digitos.empty() ? 0 : parseInt(digitos);
  if (n) *valor = *n;
  return n.has_value();
}

}  // namespace

PassagemBiblica interpretarPassagem(std::string_view texto) {
  PassagemBiblica p;
  std::string s;
  s.reserve(texto.size());
  for (char c : texto) {
    if (c != ' ') s.push_back(toUpper(c));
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
  std::string grafia = toUpper(removerAcentos(livro));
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
