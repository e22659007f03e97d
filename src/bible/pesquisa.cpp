#include "bible/pesquisa.h"

#include <algorithm>
#include <array>
#include <cstring>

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

const std::string& campoDoVersiculo(const Versiculo& v, int qual) {
  return qual == 0 ? v.texto : (qual == 1 ? v.titulo1 : v.titulo3);
}

bool seguePalavra(char c) { return c == ' ' || c == ',' || c == ';' || c == ')' || c == '.'; }

// How a candidate found in the prepared text is confirmed against the verse's own text.
enum class Comparacao { kExata, kMinusculas, kDobrada };

// A needle of one search. Whole-word needles begin with the blank and need one more character
// after them, one of those that may follow a word.
struct Agulha {
  std::string dobrada;    // searched in the prepared text
  std::string comparada;  // compared with the verse's own text (kExata, kMinusculas)
  Comparacao comparacao = Comparacao::kDobrada;
  bool palavraInteira = false;
};

Agulha criarAgulha(std::string_view consulta, Comparacao comparacao, bool palavraInteira) {
  Agulha a;
  std::string q = palavraInteira ? " " + std::string(consulta) : std::string(consulta);
  a.dobrada = aplicar(tabelaDobrada(), q);
  if (comparacao == Comparacao::kMinusculas) {
    a.comparada = aplicar(tabelaMinusculas(), q);
  } else if (comparacao == Comparacao::kExata) {
    a.comparada = q;
  }
  a.comparacao = comparacao;
  a.palavraInteira = palavraInteira;
  return a;
}

}  // namespace

FaixaVersiculos faixaBibliaToda(const ListaVersiculos& lista) {
  return {0, lista.quantidade()};
}

FaixaVersiculos faixaAntigoTestamento(const ListaVersiculos& lista) {
  return {0, lista.primeiroVersiculoDoLivro(39)};
}

FaixaVersiculos faixaNovoTestamento(const ListaVersiculos& lista) {
  return {lista.primeiroVersiculoDoLivro(39), lista.quantidade()};
}

FaixaVersiculos faixaIntervaloDeLivros(const ListaVersiculos& lista, int b1, int b2) {
  if (b1 < 0 || b1 > 65 || b2 < 0 || b2 > 65 || b2 < b1) return {0, 0};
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
    if (agulha.dobrada.empty()) return;
    const auto& versiculos = campo.versiculo;
    size_t e0 = static_cast<size_t>(
        std::lower_bound(versiculos.begin(), versiculos.end(), inicio_) - versiculos.begin());
    size_t e1 = static_cast<size_t>(
        std::lower_bound(versiculos.begin(), versiculos.end(), fim_) - versiculos.begin());
    if (e0 == e1) return;
    const char* base = campo.texto.data();
    const size_t tamanho = agulha.dobrada.size();
    const size_t precisa = tamanho + (agulha.palavraInteira ? 1 : 0);
    // Entry e occupies [inicio[e] - 1, inicio[e + 1] - 1): its blank, then its text.
    size_t pos = campo.inicio[e0] - 1;
    const size_t limite = campo.inicio[e1] - 1;
    size_t e = e0;
    while (pos < limite) {
      const void* achado = memmem(base + pos, limite - pos, agulha.dobrada.data(), tamanho);
      if (achado == nullptr) break;
      size_t p = static_cast<size_t>(static_cast<const char*>(achado) - base);
      while (campo.inicio[e + 1] - 1 <= p) ++e;
      const size_t fimDaEntrada = campo.inicio[e + 1] - 1;
      const int v = versiculos[e];
      if (marcado(v)) {
        pos = fimDaEntrada;
        continue;
      }
      const size_t inicioDaEntrada = campo.inicio[e] - (agulha.palavraInteira ? 1 : 0);
      if (p >= inicioDaEntrada && p + precisa <= fimDaEntrada &&
          confirmar(campo, v, static_cast<long>(p) - static_cast<long>(campo.inicio[e]),
                    agulha)) {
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
  void manterOsQueContem(const std::string& palavra) {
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

  // Whether the verse's own field, from offset on (-1 is the blank put in front of it), holds
  // the needle as the search compares it.
  bool confirmar(const Campo& campo, int v, long offset, const Agulha& agulha) const {
    if (agulha.comparacao == Comparacao::kDobrada) return true;
    const std::string& s = campoDoVersiculo(indice_.lista_.em(v), campo.qual);
    auto caractere = [&s](long i) { return i < 0 ? ' ' : s[static_cast<size_t>(i)]; };
    const Tabela& minusculas = tabelaMinusculas();
    const size_t n = agulha.comparada.size();
    for (size_t i = 0; i < n; ++i) {
      char c = caractere(offset + static_cast<long>(i));
      if (agulha.comparacao == Comparacao::kMinusculas) {
        c = static_cast<char>(minusculas[static_cast<unsigned char>(c)]);
      }
      if (c != agulha.comparada[i]) return false;
    }
    return !agulha.palavraInteira || seguePalavra(caractere(offset + static_cast<long>(n)));
  }

  static bool entradaContem(const Campo& campo, size_t e, const std::string& palavra) {
    const char* inicio = campo.texto.data() + campo.inicio[e];
    size_t tamanho = campo.inicio[e + 1] - 1 - campo.inicio[e];
    return memmem(inicio, tamanho, palavra.data(), palavra.size()) != nullptr;
  }

  static bool tituloContem(const Campo& campo, int v, const std::string& palavra) {
    auto it = std::lower_bound(campo.versiculo.begin(), campo.versiculo.end(), v);
    for (; it != campo.versiculo.end() && *it == v; ++it) {
      if (entradaContem(campo, static_cast<size_t>(it - campo.versiculo.begin()), palavra)) {
        return true;
      }
    }
    return false;
  }

  bool contemDobrada(int v, const std::string& palavra) const {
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
  c.qual = qual;
  const Tabela& dobrada = tabelaDobrada();
  size_t total = 0;
  for (int v = 0; v < lista.quantidade(); ++v) total += campoDoVersiculo(lista.em(v), qual).size();
  c.texto.reserve(total + static_cast<size_t>(lista.quantidade()));
  for (int v = 0; v < lista.quantidade(); ++v) {
    const Versiculo& verso = lista.em(v);
    // Headings count only in a verse that has them; an empty heading holds nothing.
    if (qual != 0 && (!verso.temTitulos || campoDoVersiculo(verso, qual).empty())) continue;
    c.texto.push_back(' ');
    c.inicio.push_back(static_cast<uint32_t>(c.texto.size()));
    c.versiculo.push_back(v);
    for (char ch : campoDoVersiculo(verso, qual)) {
      c.texto.push_back(static_cast<char>(dobrada[static_cast<unsigned char>(ch)]));
    }
  }
  c.inicio.push_back(static_cast<uint32_t>(c.texto.size() + 1));
  c.texto.shrink_to_fit();
  return c;
}

IndicePesquisa::IndicePesquisa(const ListaVersiculos& lista)
    : lista_(lista),
      textos_(prepararCampo(lista, 0)),
      titulos1_(prepararCampo(lista, 1)),
      titulos3_(prepararCampo(lista, 3)) {}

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
  Agulha primeira;
  primeira.dobrada = palavras[0];
  busca.marcarTextoETitulos(primeira);
  for (size_t i = 1; i < palavras.size(); ++i) busca.manterOsQueContem(palavras[i]);
  return busca.resultado();
}

ResultadoPesquisa IndicePesquisa::buscarQualquerPalavra(std::string_view consulta,
                                                        FaixaVersiculos faixa) const {
  Busca busca(*this, faixa);
  for (const std::string& palavra : palavrasDobradas(consulta)) {
    Agulha agulha;
    agulha.dobrada = palavra;
    busca.marcarCampo(textos_, agulha);
  }
  return busca.resultado();
}

}  // namespace velarim
