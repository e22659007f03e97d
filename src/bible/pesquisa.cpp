#include "bible/pesquisa.h"

#include <algorithm>
#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "bible/canon.h"
#include "bible/remover_acentos.h"
#include "util/texto.h"

namespace velarim {

namespace {

using Tabela = std::array<unsigned char, 256>;

// Lower case of the code page.
const Tabela& tabelaMinusculas() {
  static const Tabela t = [] {
    Tabela r{};
    for (int c = 0; c < 256; ++c) {
      r[c] = static_cast<unsigned char>(minuscula(static_cast<char>(c)));
    }
    return r;
  }();
  return t;
}

// Lower case of the accent-folded character: the form the flexible searches compare, and the
// form of the prepared text. Lower-casing and folding commute over the code page, so this is
// also the folding of the lower-cased character.
const Tabela& tabelaDobrada() {
  static const Tabela t = [] {
    Tabela r{};
    for (int c = 0; c < 256; ++c) {
      r[c] = static_cast<unsigned char>(minuscula(removerAcento(static_cast<char>(c))));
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

// How a needle is found. Exact needles are searched in the text as written. Needles without
// case are searched in their folded form in the prepared text, and each place found is then
// compared, lower-cased, with the text as written. Flexible words are searched folded.
enum class Comparacao { kExata, kMinusculas, kDobrada };

// A needle of one search. Whole-word needles begin with the blank and need one more character
// after them, one of those that may follow a word.
struct Agulha {
  std::string procurada;  // what is searched
  std::string comparada;  // kMinusculas: the lower-cased needle, compared with the original
  Comparacao comparacao = Comparacao::kDobrada;
  bool palavraInteira = false;
};

Agulha criarAgulha(std::string_view consulta, Comparacao comparacao, bool palavraInteira) {
  Agulha a;
  std::string q;
  if (palavraInteira) q.push_back(' ');
  q.append(consulta);
  if (comparacao == Comparacao::kExata) {
    a.procurada = q;
  } else {
    a.procurada = aplicar(tabelaDobrada(), q);
    if (comparacao == Comparacao::kMinusculas) a.comparada = aplicar(tabelaMinusculas(), q);
  }
  a.comparacao = comparacao;
  a.palavraInteira = palavraInteira;
  return a;
}

Agulha agulhaDobrada(const std::string& palavra) {
  Agulha a;
  a.procurada = palavra;
  return a;
}

// Finds one needle in the prepared text. Two of the needle's bytes, the rarest in the
// translation, are compared 16 positions at a time; only where both match is the whole needle
// compared. Starting again at any position costs nothing, which the searches do after each
// verse found.
class Localizador {
 public:
  static constexpr size_t kNada = static_cast<size_t>(-1);

  Localizador(std::string_view agulha, const std::array<uint32_t, 256>& frequencia)
      : agulha_(agulha) {
    auto maisRara = [&](size_t evitar) {
      size_t melhor = kNada;
      for (size_t i = 0; i < agulha_.size(); ++i) {
        if (i == evitar) continue;
        if (melhor == kNada || frequencia[static_cast<unsigned char>(agulha_[i])] <
                                   frequencia[static_cast<unsigned char>(agulha_[melhor])]) {
          melhor = i;
        }
      }
      return melhor;
    };
    if (agulha_.size() >= 2) {
      ancora1_ = maisRara(kNada);
      ancora2_ = maisRara(ancora1_);
    }
  }

  // The first position in [inicio, fim) of base where the whole needle stands inside
  // [inicio, fim); kNada when there is none. The needle must not be empty.
  size_t procurar(const char* base, size_t inicio, size_t fim) const {
    const size_t k = agulha_.size();
    if (fim < inicio || fim - inicio < k) return kNada;
    if (k == 1) {
      const void* p = std::memchr(base + inicio, agulha_[0], fim - inicio);
      return p == nullptr ? kNada : static_cast<size_t>(static_cast<const char*>(p) - base);
    }
    const size_t ultimo = fim - k;  // the last position where the needle fits
    const char c1 = agulha_[ancora1_];
    const char c2 = agulha_[ancora2_];
    size_t i = inicio;
#if defined(__SSE2__)
    const __m128i v1 = _mm_set1_epi8(c1);
    const __m128i v2 = _mm_set1_epi8(c2);
    for (; i <= ultimo && ultimo - i >= 15; i += 16) {
      const __m128i b1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + i + ancora1_));
      const __m128i b2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + i + ancora2_));
      auto mascara = static_cast<unsigned>(
          _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(b1, v1), _mm_cmpeq_epi8(b2, v2))));
      while (mascara != 0) {
        const size_t p = i + static_cast<size_t>(__builtin_ctz(mascara));
        if (std::memcmp(base + p, agulha_.data(), k) == 0) return p;
        mascara &= mascara - 1;
      }
    }
#endif
    for (; i <= ultimo; ++i) {
      if (base[i + ancora1_] == c1 && base[i + ancora2_] == c2 &&
          std::memcmp(base + i, agulha_.data(), k) == 0) {
        return i;
      }
    }
    return kNada;
  }

 private:
  std::string_view agulha_;
  size_t ancora1_ = 0;
  size_t ancora2_ = 0;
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
      palavras.push_back(aparar(atual));
      atual.clear();
      // The character after the blank opens the next word, whatever it is.
      if (i + 1 < consulta.size()) atual.push_back(consulta[++i]);
    } else {
      atual.push_back(consulta[i]);
    }
  }
  palavras.push_back(aparar(atual));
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
  void marcarCampo(const Campo& campo, const Agulha& agulha) {
    if (agulha.procurada.empty()) return;
    const auto& versiculos = campo.versiculo;
    size_t e0 = static_cast<size_t>(
        std::lower_bound(versiculos.begin(), versiculos.end(), inicio_) - versiculos.begin());
    size_t e1 = static_cast<size_t>(std::lower_bound(versiculos.begin(), versiculos.end(), fim_) -
                                    versiculos.begin());
    if (e0 == e1) return;
    const char* base =
        agulha.comparacao == Comparacao::kExata ? campo.original.data() : campo.texto.data();
    const size_t precisa = agulha.procurada.size() + (agulha.palavraInteira ? 1 : 0);
    const Localizador localizador(agulha.procurada, indice_.frequencia_);
    // Entry e occupies [inicio[e] - 1, inicio[e + 1] - 1): its blank, then its text.
    size_t pos = campo.inicio[e0] - 1;
    const size_t limite = campo.inicio[e1] - 1;
    size_t e = e0;
    while (pos < limite) {
      const size_t p = localizador.procurar(base, pos, limite);
      if (p == Localizador::kNada) break;
      while (campo.inicio[e + 1] - 1 <= p) ++e;
      const size_t fimDaEntrada = campo.inicio[e + 1] - 1;
      const int v = versiculos[e];
      if (marcado(v)) {
        pos = fimDaEntrada;
        continue;
      }
      const size_t inicioDaEntrada = campo.inicio[e] - (agulha.palavraInteira ? 1 : 0);
      if (p >= inicioDaEntrada && p + precisa <= fimDaEntrada &&
          confirmar(campo.original.data() + p, agulha)) {
        marcas_[static_cast<size_t>(v - inicio_)] = 1;
        pos = fimDaEntrada;
      } else {
        pos = p + 1;
      }
    }
  }

  // Marks the verses of the range whose text, heading 1 or heading 3 holds the needle.
  void marcarTextoETitulos(const Agulha& agulha) {
    marcarCampo(indice_.textos_, agulha);
    marcarCampo(indice_.titulos1_, agulha);
    marcarCampo(indice_.titulos3_, agulha);
  }

  // Unmarks the marked verses in which the folded word stands in none of the text, heading 1
  // and heading 3.
  void manterOsQueContem(const std::string& dobrada) {
    const Localizador palavra(dobrada, indice_.frequencia_);
    for (int v = inicio_; v < fim_; ++v) {
      char& marca = marcas_[static_cast<size_t>(v - inicio_)];
      if (marca && !contemDobrada(v, palavra)) marca = 0;
    }
  }

  ResultadoPesquisa resultado() const {
    ResultadoPesquisa r;
    for (int v = inicio_; v < fim_; ++v) {
      if (marcas_[static_cast<size_t>(v - inicio_)]) r.adicionar(indice_.lista_.em(v));
    }
    return r;
  }

 private:
  bool marcado(int v) const { return marcas_[static_cast<size_t>(v - inicio_)] != 0; }

  // Whether the text as written, at a place where the needle was found, holds it as the
  // search compares it (the whole needle and, for a whole word, the character after it).
  static bool confirmar(const char* original, const Agulha& agulha) {
    const size_t n = agulha.procurada.size();
    if (agulha.comparacao == Comparacao::kMinusculas) {
      const Tabela& minusculas = tabelaMinusculas();
      for (size_t i = 0; i < n; ++i) {
        if (static_cast<char>(minusculas[static_cast<unsigned char>(original[i])]) !=
            agulha.comparada[i]) {
          return false;
        }
      }
    }
    return !agulha.palavraInteira || seguePalavra(original[n]);
  }

  static bool entradaContem(const Campo& campo, size_t e, const Localizador& palavra) {
    return palavra.procurar(campo.texto.data(), campo.inicio[e], campo.inicio[e + 1] - 1) !=
           Localizador::kNada;
  }

  static bool tituloContem(const Campo& campo, int v, const Localizador& palavra) {
    auto it = std::lower_bound(campo.versiculo.begin(), campo.versiculo.end(), v);
    for (; it != campo.versiculo.end() && *it == v; ++it) {
      if (entradaContem(campo, static_cast<size_t>(it - campo.versiculo.begin()), palavra)) {
        return true;
      }
    }
    return false;
  }

  bool contemDobrada(int v, const Localizador& palavra) const {
    return entradaContem(indice_.textos_, static_cast<size_t>(v), palavra) ||
           tituloContem(indice_.titulos1_, v, palavra) ||
           tituloContem(indice_.titulos3_, v, palavra);
  }

  const IndicePesquisa& indice_;
  int inicio_ = 0;
  int fim_ = 0;
  std::vector<char> marcas_;
};

IndicePesquisa::Campo IndicePesquisa::prepararCampo(const ListaVersiculos& lista, int qual) {
  Campo c;
  const Tabela& dobrada = tabelaDobrada();
  auto campoDe = [qual](const Versiculo& v) -> const std::string& {
    return qual == 0 ? v.texto : (qual == 1 ? v.titulo1 : v.titulo3);
  };
  size_t total = 0;
  for (int v = 0; v < lista.quantidade(); ++v) total += 1 + campoDe(lista.em(v)).size();
  c.original.reserve(total);
  for (int v = 0; v < lista.quantidade(); ++v) {
    const Versiculo& verso = lista.em(v);
    // Headings count only in a verse that has them; an empty heading holds nothing.
    if (qual != 0 && (!verso.temTitulos || campoDe(verso).empty())) continue;
    c.original.push_back(' ');
    c.inicio.push_back(static_cast<uint32_t>(c.original.size()));
    c.versiculo.push_back(v);
    c.original += campoDe(verso);
  }
  c.inicio.push_back(static_cast<uint32_t>(c.original.size() + 1));
  c.original.shrink_to_fit();
  c.texto = aplicar(dobrada, c.original);
  return c;
}

IndicePesquisa::IndicePesquisa(const ListaVersiculos& lista)
    : lista_(lista),
      textos_(prepararCampo(lista, 0)),
      titulos1_(prepararCampo(lista, 1)),
      titulos3_(prepararCampo(lista, 3)) {
  frequencia_.fill(0);
  for (char c : textos_.texto) ++frequencia_[static_cast<unsigned char>(c)];
}

ResultadoPesquisa IndicePesquisa::buscarTrecho(std::string_view consulta,
                                               FaixaVersiculos faixa) const {
  Busca busca(*this, faixa);
  busca.marcarCampo(textos_, criarAgulha(consulta, Comparacao::kExata, false));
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

// The words of a flexible query as the prepared text holds them: lower-cased and folded, the
// empty ones dropped.
std::vector<std::string> palavrasDobradas(std::string_view consulta) {
  std::vector<std::string> palavras;
  for (const std::string& p : cortarPalavras(consulta)) {
    if (!p.empty()) palavras.push_back(aplicar(tabelaDobrada(), p));
  }
  return palavras;
}

}  // namespace

ResultadoPesquisa IndicePesquisa::buscarTodasAsPalavras(std::string_view consulta,
                                                        FaixaVersiculos faixa) const {
  Busca busca(*this, faixa);
  std::vector<std::string> palavras = palavrasDobradas(consulta);
  if (palavras.empty() || busca.vazia()) return busca.resultado();
  busca.marcarTextoETitulos(agulhaDobrada(palavras[0]));
  for (size_t i = 1; i < palavras.size(); ++i) busca.manterOsQueContem(palavras[i]);
  return busca.resultado();
}

ResultadoPesquisa IndicePesquisa::buscarQualquerPalavra(std::string_view consulta,
                                                        FaixaVersiculos faixa) const {
  Busca busca(*this, faixa);
  for (const std::string& palavra : palavrasDobradas(consulta)) {
    busca.marcarCampo(textos_, agulhaDobrada(palavra));
  }
  return busca.resultado();
}

}  // namespace velarim
