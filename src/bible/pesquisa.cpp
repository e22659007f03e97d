#include "bible/pesquisa.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <unordered_set>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "bible/canon.h"
#include "bible/remover_acentos.h"
#include "util/text.h"

namespace velarim {

namespace {

using Tabela = std::array<unsigned char, 256>;

// Lower case of the code page.
const Tabela& tabelaMinusculas() {
  static const Tabela t = [] {
    Tabela r{};
    for (int c = 0; c < 256; ++c) {
      r[c] = static_cast<unsigned char>(toLower(static_cast<char>(c)));
    }
    return r;
  }();
  return t;
}

// Lower case of the accent-folded character: the form the flexible searches compare.
// Lower-casing and folding commute over the code page, so this is also the folding of the
// lower-cased character.
const Tabela& tabelaDobrada() {
  static const Tabela t = [] {
    Tabela r{};
    for (int c = 0; c < 256; ++c) {
      r[c] = static_cast<unsigned char>(toLower(removerAcento(static_cast<char>(c))));
    }
    return r;
  }();
  return t;
}

std::string aplicar(const Tabela& t, std::string_view texto) {
  std::string out(texto);
  for (char& c : out) c = static_cast<char>(t[static_cast<unsigned char>(c)]);
  return out;
}

bool seguePalavra(char c) { return c == ' ' || c == ',' || c == ';' || c == ')' || c == '.'; }

// How the text is compared with a needle: as written, lower-cased, or lower-cased and
// accent-folded. The needle is held in that form; a byte of the text matches a byte of the
// needle when the table turns it into that byte.
enum class Comparacao { kExata, kMinusculas, kDobrada };

const Tabela& tabelaIdentica() {
  static const Tabela t = [] {
    Tabela r{};
    for (int c = 0; c < 256; ++c) r[c] = static_cast<unsigned char>(c);
    return r;
  }();
  return t;
}

const Tabela& tabelaDe(Comparacao c) {
  switch (c) {
    case Comparacao::kExata:
      return tabelaIdentica();
    case Comparacao::kMinusculas:
      return tabelaMinusculas();
    case Comparacao::kDobrada:
      break;
  }
  return tabelaDobrada();
}

// A needle of one search. A whole-word needle is the query alone: where it is found, the
// character before it must be a blank (or the start of the text, which counts as one) and the
// character after it one of those that may follow a word, inside the same text.
struct Agulha {
  std::string procurada;  // the query in the form of the comparison
  Comparacao comparacao = Comparacao::kDobrada;
  bool palavraInteira = false;
};

Agulha criarAgulha(std::string_view consulta, Comparacao comparacao, bool palavraInteira) {
  Agulha a;
  a.procurada = aplicar(tabelaDe(comparacao), consulta);
  a.comparacao = comparacao;
  a.palavraInteira = palavraInteira;
  return a;
}

// Finds one needle in a text compared through a table. Two of the needle's bytes, those whose
// forms in the text are the rarest in the translation, are compared 16 places at a time with
// every byte the table turns into them; only where both match is the whole needle compared.
// Starting again at any place costs nothing, which the searches do after each verse found.
class Localizador {
 public:
  Localizador(std::string_view agulha, const Tabela& tabela,
              const std::array<uint32_t, 256>& frequencia)
      : agulha_(agulha), tabela_(tabela), exata_(&tabela == &tabelaIdentica()) {
    if (agulha_.empty()) return;
    std::array<uint64_t, 256> peso{};  // how often the text holds a form of each needle byte
    for (int b = 0; b < 256; ++b) peso[tabela[b]] += frequencia[b];
    // A byte with many forms costs more compares: it counts as if it were more frequent.
    auto custo = [&](size_t i) {
      const auto c = static_cast<unsigned char>(agulha_[i]);
      const uint64_t p = peso[c] + 1;
      return Ancora::simplesPara(c, tabela) ? p : p * 4;
    };
    auto maisBarata = [&](size_t evitar) {
      size_t melhor = kNenhuma;
      uint64_t menor = 0;
      for (size_t i = 0; i < agulha_.size(); ++i) {
        if (i == evitar) continue;
        const uint64_t c = custo(i);
        if (melhor == kNenhuma || c < menor) {
          melhor = i;
          menor = c;
        }
      }
      return melhor;
    };
    const size_t a1 = maisBarata(kNenhuma);
    const size_t a2 = agulha_.size() < 2 ? a1 : maisBarata(a1);
    ancora1_ = Ancora::para(static_cast<unsigned char>(agulha_[a1]), tabela);
    ancora1_.posicao = a1;
    ancora2_ = Ancora::para(static_cast<unsigned char>(agulha_[a2]), tabela);
    ancora2_.posicao = a2;
  }

  // The first place p in [inicio, fim) where the whole needle stands inside [inicio, fim);
  // null when there is none. The needle must not be empty.
  const char* procurar(const char* inicio, const char* fim) const {
    const size_t k = agulha_.size();
    if (fim < inicio || static_cast<size_t>(fim - inicio) < k) return nullptr;
    const char* const ultimo = fim - k;  // the last place where the needle fits
    const char* p = inicio;
#if defined(__SSE2__)
    const char* achado = nullptr;
    if (!ancora1_.vetorial || !ancora2_.vetorial) {
      // the loop below compares every place
    } else if (ancora1_.simples && ancora2_.simples) {
      achado = varrer<true, true>(p, ultimo);
    } else if (ancora1_.simples) {
      achado = varrer<true, false>(p, ultimo);
    } else if (ancora2_.simples) {
      achado = varrer<false, true>(p, ultimo);
    } else {
      achado = varrer<false, false>(p, ultimo);
    }
    if (achado != nullptr) return achado;
#endif
    const size_t a = ancora1_.posicao;
    for (; p <= ultimo; ++p) {
      if (tabela_[static_cast<unsigned char>(p[a])] == static_cast<unsigned char>(agulha_[a]) &&
          confere(p)) {
        return p;
      }
    }
    return nullptr;
  }

 private:
  static constexpr size_t kNenhuma = static_cast<size_t>(-1);

  // One of the needle's bytes as the scan tests it: the bytes of the text that the table
  // turns into it (its forms). A single form, or two that differ only in the bit that tells
  // the cases apart, is "simple": one compare after setting that bit.
  struct Ancora {
    size_t posicao = 0;
    bool simples = true;
    bool vetorial = true;  // false: too many forms, the scan compares one place at a time
#if defined(__SSE2__)
    __m128i ou{};                           // simple: the bit set before the compare (0 or 0x20)
    __m128i alvo{};                         // simple: the byte compared with
    static constexpr int kMaisFormas = 16;  // the code page's tables give at most 12
    int n = 0;                              // not simple: the forms
    __m128i formas[kMaisFormas]{};
#endif

    static std::string formasDe(unsigned char c, const Tabela& tabela) {
      std::string formas;
      for (int b = 0; b < 256; ++b) {
        if (tabela[b] == c) formas.push_back(static_cast<char>(b));
      }
      return formas;
    }

    static bool simplesPara(unsigned char c, const Tabela& tabela) {
      const std::string formas = formasDe(c, tabela);
      return formas.size() == 1 || (formas.size() == 2 && (formas[0] ^ formas[1]) == 0x20);
    }

    static Ancora para(unsigned char c, const Tabela& tabela) {
      const std::string formas = formasDe(c, tabela);
      Ancora a;
#if defined(__SSE2__)
      if (formas.size() == 1) {
        a.alvo = _mm_set1_epi8(formas[0]);
      } else if (formas.size() == 2 && (formas[0] ^ formas[1]) == 0x20) {
        a.ou = _mm_set1_epi8(0x20);
        a.alvo = _mm_set1_epi8(static_cast<char>(formas[0] | 0x20));
      } else {
        a.simples = false;
        a.vetorial = formas.size() <= kMaisFormas;
        for (size_t i = 0; i < formas.size() && i < kMaisFormas; ++i) {
          a.formas[a.n++] = _mm_set1_epi8(formas[i]);
        }
      }
#endif
      return a;
    }
  };

#if defined(__SSE2__)
  // 0xFF in each lane whose byte is a form of the anchor.
  template <bool kSimples>
  static __m128i testar(const Ancora& a, __m128i bytes) {
    if constexpr (kSimples) {
      return _mm_cmpeq_epi8(_mm_or_si128(bytes, a.ou), a.alvo);
    } else {
      __m128i r = _mm_setzero_si128();
      for (int i = 0; i < a.n; ++i) {
        r = _mm_or_si128(r, _mm_cmpeq_epi8(bytes, a.formas[i]));
      }
      return r;
    }
  }

  // The 16-at-a-time part of procurar: the first place found, or null with p moved to where
  // fewer than 16 places are left.
  template <bool kSimples1, bool kSimples2>
  const char* varrer(const char*& inicio, const char* ultimo) const {
    // Local copies, so that the loop keeps them in registers.
    const Ancora a1 = ancora1_;
    const Ancora a2 = ancora2_;
    const char* p = inicio;
    for (;;) {
      unsigned mascara = 0;
      for (; ultimo - p >= 15; p += 16) {
        const __m128i b1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + a1.posicao));
        const __m128i b2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + a2.posicao));
        mascara = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_and_si128(testar<kSimples1>(a1, b1), testar<kSimples2>(a2, b2))));
        if (mascara != 0) break;
      }
      if (mascara == 0) break;
      for (; mascara != 0; mascara &= mascara - 1) {
        const char* q = p + __builtin_ctz(mascara);
        if (confere(q)) {
          inicio = p;
          return q;
        }
      }
      p += 16;
    }
    inicio = p;
    return nullptr;
  }
#endif

  // Whether the whole needle stands at p.
  bool confere(const char* p) const {
    if (exata_) {
      for (size_t i = 0; i < agulha_.size(); ++i) {
        if (p[i] != agulha_[i]) return false;
      }
      return true;
    }
    for (size_t i = 0; i < agulha_.size(); ++i) {
      if (tabela_[static_cast<unsigned char>(p[i])] != static_cast<unsigned char>(agulha_[i])) {
        return false;
      }
    }
    return true;
  }

  std::string_view agulha_;
  const Tabela& tabela_;
  bool exata_;
  Ancora ancora1_;
  Ancora ancora2_;
};

// The verse texts of the list as a searched field: entry e is the text of the verse at
// position e, where the list keeps it (the texts stand in position order).
class CampoDeTextos {
 public:
  explicit CampoDeTextos(const ListaVersiculos& lista) : lista_(lista) {}
  int primeiraEntrada(int versiculo) const { return versiculo; }
  int versiculo(int e) const { return e; }
  std::string_view texto(int e) const { return lista_.textoEm(e); }

 private:
  const ListaVersiculos& lista_;
};

}  // namespace

FaixaVersiculos faixaBibliaToda(const ListaVersiculos& lista) { return {0, lista.quantidade()}; }

FaixaVersiculos faixaAntigoTestamento(const ListaVersiculos& lista) {
  return {0, lista.primeiroVersiculoDoLivro(kPrimeiroLivroNT)};
}

FaixaVersiculos faixaNovoTestamento(const ListaVersiculos& lista) {
  return {lista.primeiroVersiculoDoLivro(kPrimeiroLivroNT), lista.quantidade()};
}

FaixaVersiculos faixaIntervaloDeLivros(const ListaVersiculos& lista, int b1, int b2) {
  if (!ehLivro(b1) || !ehLivro(b2) || b2 < b1) return {0, 0};
  return {lista.primeiroVersiculoDoLivro(b1),
          lista.primeiroVersiculoDoLivro(b2) + lista.versiculosDoLivro(b2)};
}

std::vector<std::string> cortarPalavras(std::string_view consulta) {
  std::vector<std::string> palavras;
  std::string atual;
  for (size_t i = 0; i < consulta.size(); ++i) {
    if (consulta[i] == ' ') {
      palavras.push_back(trimmed(atual));
      atual.clear();
      // The character after the blank opens the next word, whatever it is.
      if (i + 1 < consulta.size()) atual.push_back(consulta[++i]);
    } else {
      atual.push_back(consulta[i]);
    }
  }
  palavras.push_back(trimmed(atual));
  return palavras;
}

// One search in progress: the range, and the marks of the verses found so far.
class IndicePesquisa::Busca {
 public:
  Busca(const IndicePesquisa& indice, FaixaVersiculos faixa) : indice_(indice) {
    int n = indice.lista_.quantidade();
    inicio_ = std::clamp(faixa.inicio, 0, n);
    fim_ = std::clamp(faixa.fim, inicio_, n);
    marcas_.assign(static_cast<size_t>(fim_ - inicio_), 0);
  }

  bool vazia() const { return fim_ == inicio_; }

  // Marks every verse of the range whose field holds the needle.
  template <typename Campo>
  void marcarCampo(const Campo& campo, const Agulha& agulha) {
    const int e0 = campo.primeiraEntrada(inicio_);
    const int e1 = campo.primeiraEntrada(fim_);
    if (e0 == e1) return;
    const Tabela& tabela = tabelaDe(agulha.comparacao);
    if (agulha.procurada.empty()) {
      if (agulha.palavraInteira) marcarPalavraVazia(campo, e0, e1, tabela);
      return;
    }
    const size_t k = agulha.procurada.size();
    const Localizador localizador(agulha.procurada, tabela, indice_.frequencia());
    // The texts of the entries stand one after the other, in order, with other bytes (the
    // rest of the file's lines) between them: a place found there, or across the end of an
    // entry, is passed over.
    int e = e0;
    const char* pos = campo.texto(e0).data();
    const char* const limite = fimDe(campo.texto(e1 - 1));
    while (pos < limite) {
      const char* p = localizador.procurar(pos, limite);
      if (p == nullptr) break;
      while (fimDe(campo.texto(e)) <= p) ++e;  // ends at e1 - 1 at the latest: p < limite
      const std::string_view texto = campo.texto(e);
      if (p < texto.data()) {
        pos = texto.data();
        continue;
      }
      const int v = campo.versiculo(e);
      if (marcado(v)) {
        pos = fimDe(texto);
        continue;
      }
      bool achou = p + k <= fimDe(texto);
      if (achou && agulha.palavraInteira) {
        achou = p + k < fimDe(texto) &&
                seguePalavra(static_cast<char>(tabela[static_cast<unsigned char>(p[k])])) &&
                (p == texto.data() || p[-1] == ' ');
      }
      if (achou) {
        marcar(v);
        pos = fimDe(texto);
      } else {
        pos = p + 1;
      }
    }
  }

  // Marks the verses of the range whose text, heading 1 or heading 3 holds the needle.
  void marcarTextoETitulos(const Agulha& agulha) {
    marcarCampo(CampoDeTextos(indice_.lista_), agulha);
    marcarCampo(CampoDeTitulos(indice_.titulos1_), agulha);
    marcarCampo(CampoDeTitulos(indice_.titulos3_), agulha);
  }

  // Unmarks the marked verses in which the folded word stands in none of the text, heading 1
  // and heading 3.
  void manterOsQueContem(const std::string& dobrada) {
    const Localizador palavra(dobrada, tabelaDobrada(), indice_.frequencia());
    for (int v = inicio_; v < fim_; ++v) {
      char& marca = marcas_[static_cast<size_t>(v - inicio_)];
      if (marca && !contem(v, palavra)) marca = 0;
    }
  }

  ResultadoPesquisa resultado() const {
    ResultadoPesquisa r;
    for (int v = inicio_; v < fim_; ++v) {
      if (marcas_[static_cast<size_t>(v - inicio_)]) r.adicionar(Versiculo(indice_.lista_.em(v)));
    }
    return r;
  }

 private:
  // Heading 1 or heading 3 as a searched field.
  class CampoDeTitulos {
   public:
    explicit CampoDeTitulos(const Titulos& t) : t_(t) {}
    int primeiraEntrada(int versiculo) const {
      return static_cast<int>(
          std::lower_bound(t_.versiculo.begin(), t_.versiculo.end(), versiculo) -
          t_.versiculo.begin());
    }
    int versiculo(int e) const { return t_.versiculo[static_cast<size_t>(e)]; }
    std::string_view texto(int e) const {
      const uint32_t a = t_.inicio[static_cast<size_t>(e)];
      return std::string_view(t_.texto).substr(a, t_.inicio[static_cast<size_t>(e) + 1] - a);
    }

   private:
    const Titulos& t_;
  };

  static const char* fimDe(std::string_view t) { return t.data() + t.size(); }

  bool marcado(int v) const { return marcas_[static_cast<size_t>(v - inicio_)] != 0; }
  void marcar(int v) { marcas_[static_cast<size_t>(v - inicio_)] = 1; }

  // A whole-word search for the empty query: a blank (or the start of the text) followed by a
  // character that may follow a word.
  template <typename Campo>
  void marcarPalavraVazia(const Campo& campo, int e0, int e1, const Tabela& tabela) {
    for (int e = e0; e < e1; ++e) {
      const std::string_view t = campo.texto(e);
      for (size_t j = 0; j < t.size() && !marcado(campo.versiculo(e)); ++j) {
        if ((j == 0 || t[j - 1] == ' ') &&
            seguePalavra(static_cast<char>(tabela[static_cast<unsigned char>(t[j])]))) {
          marcar(campo.versiculo(e));
        }
      }
    }
  }

  static bool contemEm(std::string_view texto, const Localizador& palavra) {
    return palavra.procurar(texto.data(), fimDe(texto)) != nullptr;
  }

  static bool tituloContem(const Titulos& titulos, int v, const Localizador& palavra) {
    const CampoDeTitulos campo(titulos);
    for (int e = campo.primeiraEntrada(v);
         e < static_cast<int>(titulos.versiculo.size()) && campo.versiculo(e) == v; ++e) {
      if (contemEm(campo.texto(e), palavra)) return true;
    }
    return false;
  }

  bool contem(int v, const Localizador& palavra) const {
    return contemEm(indice_.lista_.textoEm(v), palavra) ||
           tituloContem(indice_.titulos1_, v, palavra) ||
           tituloContem(indice_.titulos3_, v, palavra);
  }

  const IndicePesquisa& indice_;
  int inicio_ = 0;
  int fim_ = 0;
  std::vector<char> marcas_;
};

IndicePesquisa::Titulos IndicePesquisa::prepararTitulos(const ListaVersiculos& lista, int qual) {
  Titulos t;
  for (int v = 0; v < lista.quantidade(); ++v) {
    if (!lista.temTitulos(v)) continue;
    const VistaDoVersiculo verso = lista.em(v);
    const std::string_view titulo = qual == 1 ? verso.titulo1 : verso.titulo3;
    // An empty heading holds nothing.
    if (titulo.empty()) continue;
    t.inicio.push_back(static_cast<uint32_t>(t.texto.size()));
    t.versiculo.push_back(v);
    t.texto += titulo;
  }
  t.inicio.push_back(static_cast<uint32_t>(t.texto.size()));
  return t;
}

IndicePesquisa::IndicePesquisa(const ListaVersiculos& lista)
    : lista_(lista), titulos1_(prepararTitulos(lista, 1)), titulos3_(prepararTitulos(lista, 3)) {}

const std::array<uint32_t, 256>& IndicePesquisa::frequencia() const {
  std::call_once(frequenciaContada_, [this] {
    // The bytes of about 2000 verses spread over the whole list.
    const int n = lista_.quantidade();
    const int passo = std::max(1, n / 2048);
    for (int v = 0; v < n; v += passo) {
      for (char c : lista_.textoEm(v)) ++frequencia_[static_cast<unsigned char>(c)];
    }
  });
  return frequencia_;
}

ResultadoPesquisa IndicePesquisa::buscarTrecho(std::string_view consulta,
                                               FaixaVersiculos faixa) const {
  Busca busca(*this, faixa);
  busca.marcarCampo(CampoDeTextos(lista_), criarAgulha(consulta, Comparacao::kExata, false));
  return busca.resultado();
}

ResultadoPesquisa IndicePesquisa::buscarTrechoSemCaixa(std::string_view consulta,
                                                       FaixaVersiculos faixa) const {
  Busca busca(*this, faixa);
  busca.marcarTextoETitulos(criarAgulha(consulta, Comparacao::kMinusculas, false));
  return busca.resultado();
}

ResultadoPesquisa IndicePesquisa::buscarPalavraInteira(std::string_view consulta,
                                                       FaixaVersiculos faixa) const {
  Busca busca(*this, faixa);
  busca.marcarTextoETitulos(criarAgulha(consulta, Comparacao::kExata, true));
  return busca.resultado();
}

ResultadoPesquisa IndicePesquisa::buscarPalavraInteiraSemCaixa(std::string_view consulta,
                                                               FaixaVersiculos faixa) const {
  Busca busca(*this, faixa);
  busca.marcarTextoETitulos(criarAgulha(consulta, Comparacao::kMinusculas, true));
  return busca.resultado();
}

namespace {

// The words of a flexible query as the searches compare them: lower-cased and folded, the
// empty ones dropped, and each word once (a repeated word finds nothing more), in the order of
// their first appearance.
std::vector<Agulha> palavrasDobradas(std::string_view consulta) {
  std::vector<Agulha> palavras;
  std::unordered_set<std::string> vistas;
  for (const std::string& p : cortarPalavras(consulta)) {
    if (p.empty()) continue;
    Agulha agulha = criarAgulha(p, Comparacao::kDobrada, false);
    if (vistas.insert(agulha.procurada).second) palavras.push_back(std::move(agulha));
  }
  return palavras;
}

}  // namespace

ResultadoPesquisa IndicePesquisa::buscarTodasAsPalavras(std::string_view consulta,
                                                        FaixaVersiculos faixa) const {
  Busca busca(*this, faixa);
  const std::vector<Agulha> palavras = palavrasDobradas(consulta);
  if (palavras.empty() || busca.vazia()) return busca.resultado();
  busca.marcarTextoETitulos(palavras[0]);
  for (size_t i = 1; i < palavras.size(); ++i) busca.manterOsQueContem(palavras[i].procurada);
  return busca.resultado();
}

ResultadoPesquisa IndicePesquisa::buscarQualquerPalavra(std::string_view consulta,
                                                        FaixaVersiculos faixa) const {
  Busca busca(*this, faixa);
  for (const Agulha& palavra : palavrasDobradas(consulta)) {
    busca.marcarCampo(CampoDeTextos(lista_), palavra);
  }
  return busca.resultado();
}

}  // namespace velarim
