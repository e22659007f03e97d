/*
 * Builds the texts that show verses: readable references, plain passages and HTML passages. The
 * constructor fills three parallel lists from the language's livros.bbl, and the name lookups
 * index them by book number, while preencherLivros reads the file anew. The passage builders turn
 * book, chapter and verse into a position in the list behind versiculos_ and walk forward from it,
 * so they depend on the list's order. Until definirVersiculos supplies a list, that pointer stands
 * on a shared empty one and no verse is found.
 */
#include "bible/biblia_tools.h"

#include <optional>
#include <utility>

#include "bible/canon.h"
#include "bible/string_tokenizer.h"
#include "bible/textos_de_erro.h"
#include "util/files.h"
#include "util/cp1252.h"
#include "util/integer.h"
#include "util/paths.h"
#include "util/text.h"
#include "util/user_file.h"

namespace velarim {

namespace {

// Static, so its address stays valid for every BibliaTools that points at it; this is what lets
// versiculos_ be dereferenced without a null test.
const ListaVersiculos& listaVazia() {
  static const ListaVersiculos vazia;
  return vazia;
}

// Widened before adding 1 because textoDaReferencia accepts any int: the largest one would
// overflow in int arithmetic.
std::string numero(int indice) { return std::to_string(static_cast<long long>(indice) + 1); }

// Field i of a livros.bbl line split at ";"; empty when the line has fewer fields.
std::string campo(std::string_view linha, int i) {
  // Skips i separators, then cuts at the next one: for "a;b;c" and i = 1, inicio is 2 and fim is
  // 3, giving "b". A last field without a closing ";" runs to the end of the line.
  size_t inicio = 0;
  for (int k = 0; k < i; ++k) {
    const size_t p = linha.find(';', inicio);
    if (p == std::string_view::npos) return std::string();
    inicio = p + 1;
  }
  const size_t fim = linha.find(';', inicio);
  return std::string(linha.substr(inicio, fim == std::string_view::npos ? fim : fim - inicio));
}

// A decimal integer: an optional sign and digits, nothing else, within the range of int.
bool paraInteiro(std::string_view texto, int& valor) {
  // The plus sign goes only when a digit follows, so "+-5" is not turned into a valid "-5".
  if (texto.size() > 1 && texto.front() == '+' && ehDigito(texto[1])) texto.remove_prefix(1);
  const std::optional<int> n = parseInt(texto);
  // On failure valor keeps what the caller had put there.
  if (n) valor = *n;
  return n.has_value();
}

std::string cabecalhoTexto(int livro, int capitulo) {
  // \xCD is the Windows-1252 byte for the accented I; the escape ends there because T is not a
  // hexadecimal digit.
  return (livro == kLivroDosSalmos ? "SALMO " : "CAP\xCDTULO ") + numero(capitulo) + "\n";
}

std::string cabecalhoHtml(int livro, int capitulo, bool trecho) {
  std::string s = "<hr color=\"black\"><h4>";
  s += livro == kLivroDosSalmos ? "SALMO " : "CAP\xCDTULO ";
  s += numero(capitulo);
  s += "</h4>";
  s += trecho && livro != kLivroDosSalmos ? "<br>\n" : "\n";
  return s;
}

// Escapes in a single pass over the source, so the "&" of an entity just written is not escaped
// again: "a<b" becomes "a&lt;b".
void acrescentarHtml(std::string& destino, std::string_view texto) {
  for (char c : texto) {
    switch (c) {
      case '&':
        destino += "&amp;";
        break;
      case '<':
        destino += "&lt;";
        break;
      case '>':
        destino += "&gt;";
        break;
      default:
        destino += c;
    }
  }
}

void acrescentarVersiculo(std::string& destino, const VistaDoVersiculo& v, bool comEspaco) {
  destino += numero(v.versiculo);
  if (comEspaco) destino += ' ';
  destino += v.texto;
  destino += '\n';
}

}  // namespace

// pagina_ receives this object while it is still being built. It is declared last, so home_, the
// name lists (still empty) and versiculos_ already exist by then.
BibliaTools::BibliaTools(std::filesystem::path home)
    : home_(std::move(home)), versiculos_(&listaVazia()), pagina_(*this) {
  const auto linhas = carregarLinhas(arquivoDeLivros(home_), kSettingsFileLimit);
  if (!linhas) return;
  // One entry goes into each list per line, even when a field is missing, so the same index means
  // the same book in all three.
  for (const std::string& linha : *linhas) {
    nomesLivros_.push_back(campo(linha, 1));
    titulosLivros_.push_back(trocarCaractere(campo(linha, 0), '*', '\n'));
    terceiroCampoLivros_.push_back(campo(linha, 2));
  }
}

std::filesystem::path BibliaTools::arquivoDeLivros(const std::filesystem::path& home) {
  const Paths paths(home);
  const std::string idioma = lerLinha(0, paths.ponteiroDaLinguagem());
  return paths.pastaDasLinguagens() / pathFromWindows1252(idioma) / "livros.bbl";
}

std::string BibliaTools::nomeDoLivro(int livro) const {
  if (livro < 0 || livro >= static_cast<int>(nomesLivros_.size())) return "0";
  return nomesLivros_[static_cast<size_t>(livro)];
}

std::string BibliaTools::tituloDoLivro(int livro) const {
  if (livro < 0 || livro >= static_cast<int>(titulosLivros_.size())) return "0";
  return titulosLivros_[static_cast<size_t>(livro)];
}

void BibliaTools::preencherLivros(std::vector<std::string>& destino,
                                  std::string_view filtro) const {
  // Cleared before the file is read, so a missing file leaves destino empty rather than with old
  // names.
  destino.clear();
  const auto linhas = carregarLinhas(arquivoDeLivros(home_), kSettingsFileLimit);
  if (!linhas) return;
  const std::string f = toUpper(filtro);
  size_t de = 0;
  size_t ate = linhas->size();
  if (f == "AT") {
    ate = std::min<size_t>(ate, kLivrosAT);
  } else if (f == "NT") {
    // With fewer than 40 lines, ate ends up no greater than de and the loop adds nothing.
    de = kPrimeiroLivroNT;
    ate = std::min<size_t>(ate, kLivros);
  }
  for (size_t i = de; i < ate; ++i) destino.push_back(campo((*linhas)[i], 1));
}

std::string BibliaTools::textoDaReferencia(std::string_view chave) const {
  TStringTokenizer partes(chave, ' ');
  if (partes.countTokens() != 3) return textoReferenciaDesconhecida();
  int livro = 0;
  int capitulo = 0;
  int versiculo = 0;
  // The || operators run left to right, which makes the tokens come out as book, chapter, verse.
  // The numbers are not checked against the canon: "0 2 15" gives the first book's name and
  // "3:16", and an unknown book reads "0".
  if (!paraInteiro(partes.nextToken(), livro) || !paraInteiro(partes.nextToken(), capitulo) ||
      !paraInteiro(partes.nextToken(), versiculo)) {
    return textoErroStrToInt();
  }
  return nomeDoLivro(livro) + " " + numero(capitulo) + ":" + numero(versiculo);
}

std::string BibliaTools::textoDoCapitulo(int livro, int capitulo) const {
  const ListaVersiculos& lista = *versiculos_;
  if (!ehLivro(livro)) return textoLivroInvalido();
  if (capitulo < 0 || capitulo >= lista.capitulosDoLivro(livro)) {
    return textoCapituloInexistente(nomeDoLivro(livro), capitulo);
  }
  std::string r = cabecalhoTexto(livro, capitulo);
  for (int i = lista.procurarPosicao(livro, capitulo, 0); i < lista.quantidade(); ++i) {
    const VistaDoVersiculo v = lista.em(i);
    // The first verse outside the chapter ends the walk; if that is already the one at the
    // starting position, only the heading is returned.
    if (v.livro != livro || v.capitulo != capitulo) break;
    acrescentarVersiculo(r, v, true);
  }
  return r;
}

std::string BibliaTools::textoDoTrecho(int livro, int capitulo, int de, int ate) const {
  const ListaVersiculos& lista = *versiculos_;
  std::string r;
  int i = lista.procurarPosicao(livro, capitulo, de);
  // Must precede the loop, whose body reads em(i) before any test.
  if (i >= lista.quantidade()) return r;
  do {
    acrescentarVersiculo(r, lista.em(i), false);
    ++i;
  } while (i < lista.quantidade() && lista.em(i).versiculo <= ate);
  return r;
}

std::string BibliaTools::textoDeVersiculos(int livro, int de, int quantidade) const {
  const ListaVersiculos& lista = *versiculos_;
  const int n = lista.quantidade();
  int i = lista.primeiroVersiculoDoLivro(livro);
  while (i < n && lista.em(i).versiculo < de) ++i;
  std::string r;
  for (int k = 0; k < quantidade && i < n; ++k, ++i) {
    const VistaDoVersiculo v = lista.em(i);
    // The heading takes book and chapter from the verse, not from the arguments, because the run
    // may cross into later chapters or books.
    if (v.versiculo == 0) r += cabecalhoTexto(v.livro, v.capitulo);
    acrescentarVersiculo(r, v, true);
  }
  return r;
}

std::string BibliaTools::textoEntreCapitulos(int livro, int capDe, int versDe, int capAte,
                                             int versAte) const {
  const ListaVersiculos& lista = *versiculos_;
  if (!ehLivro(livro)) return textoLivroInvalido();
  const int capitulos = lista.capitulosDoLivro(livro);
  // Both chapters are checked before either verse, so versiculosDoCapitulo is only asked about
  // chapters that passed.
  for (int capitulo : {capDe, capAte}) {
    if (capitulo < 0 || capitulo >= capitulos) {
      return textoCapituloInexistente(nomeDoLivro(livro), capitulo);
    }
  }
  for (auto [capitulo, versiculo] : {std::pair{capDe, versDe}, std::pair{capAte, versAte}}) {
    if (versiculo < 0 || versiculo >= lista.versiculosDoCapitulo(livro, capitulo)) {
      return textoVersiculoInexistente(nomeDoLivro(livro), capitulo, versiculo);
    }
  }

  const int n = lista.quantidade();
  std::string r;
  int i = lista.procurarPosicao(livro, capDe, versDe);
  if (i >= n || lista.em(i).livro != livro) return r;
  auto acrescentar = [&](const VistaDoVersiculo& v) {
    if (v.versiculo == 0) r += cabecalhoTexto(v.livro, v.capitulo);
    acrescentarVersiculo(r, v, true);
  };
  // The first verse, and the rest of every chapter before capAte...
  for (;;) {
    // Appended before any test, since line i was just verified. For verses 15 to 17 of one chapter
    // this loop adds 15 and stops, and the next adds 16 and 17.
    acrescentar(lista.em(i));
    ++i;
    if (i >= n || lista.em(i).livro != livro || lista.em(i).capitulo >= capAte) break;
  }
  // ...then chapter capAte up to versAte. A range inside one chapter continues here after its
  // first verse, and ends with the chapter when versAte is its last verse.
  for (; i < n; ++i) {
    const VistaDoVersiculo v = lista.em(i);
    // The versAte test matters for a one-verse range, where i already stands past versAte on
    // entry.
    if (v.livro != livro || v.capitulo != capAte || v.versiculo > versAte) break;
    acrescentar(v);
    if (v.versiculo == versAte) break;
  }
  return r;
}

std::string BibliaTools::htmlDeVersiculos(int livro, int deslocamento, int quantidade) const {
  const ListaVersiculos& lista = *versiculos_;
  // Summed in long long so that a large deslocamento cannot overflow int.
  const long long inicio =
      static_cast<long long>(lista.primeiroVersiculoDoLivro(livro)) + deslocamento;
  std::string r;
  for (long long k = 0; k < quantidade; ++k) {
    const long long i = inicio + k;
    // Positions before the list still use up quantidade: from inicio -2 with quantidade 5, only
    // positions 0, 1 and 2 are written.
    if (i < 0) continue;
    if (i >= lista.quantidade()) break;
    const VistaDoVersiculo v = lista.em(static_cast<int>(i));
    if (v.versiculo == 0) r += cabecalhoHtml(v.livro, v.capitulo, false);
    r += "<dd><b>" + numero(v.versiculo) + "</b> ";
    acrescentarHtml(r, v.texto);
    r += "<br>\n";
  }
  return r;
}

std::string BibliaTools::htmlDoTrecho(int livro, int capDe, int versDe, int capAte,
                                      int versAte) const {
  const ListaVersiculos& lista = *versiculos_;
  const int n = lista.quantidade();
  const int primeiro = lista.procurarPosicao(livro, capDe, versDe);
  const int ultimo = (capDe == capAte && versDe == versAte)
                         ? primeiro
                         : lista.procurarPosicao(livro, capAte, versAte);
  std::string r;
  // The i == primeiro test lets the starting verse through even when ultimo lies before it, so a
  // reversed range yields one verse. Comparing positions carries the range across chapters without
  // further tests.
  for (int i = primeiro; i < n && (i == primeiro || i <= ultimo); ++i) {
    const VistaDoVersiculo v = lista.em(i);
    if (v.versiculo == 0) r += cabecalhoHtml(v.livro, v.capitulo, true);
    r += "<br><dd><b>" + numero(v.versiculo) + "</b> ";
    acrescentarHtml(r, v.texto);
  }
  return r;
}

// The list is only pointed at, and null falls back to the shared empty one.
void BibliaTools::definirVersiculos(const ListaVersiculos* lista) {
  versiculos_ = lista != nullptr ? lista : &listaVazia();
}

}  // namespace velarim
