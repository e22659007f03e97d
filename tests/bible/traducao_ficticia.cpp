/*
 * Builds the fictitious translation in memory and writes it, with a matching program home, as the
 * files the engine loads. The constructor or comoKjv() sets the chapter sizes, and referencias()
 * turns them, with gaps and duplicates applied, into one ordered list. Both conteudoBible() and
 * posicao() work from that list, so expected positions agree with the lines on disk. gravar()
 * writes the contents as the fields stand at that moment; later changes to them do not reach the
 * files.
 */
#include "traducao_ficticia.h"

#include <fstream>
#include <stdexcept>

#include "bible/canon.h"
#include "util/cp1252.h"
#include "util/text.h"

namespace velarim::teste {

namespace {

// UTF-8 here, Windows-1252 in the files.
const char* const kNomes[kLivros] = {"Gênesis",
                                     "Êxodo",
                                     "Levítico",
                                     "Números",
                                     "Deuteronômio",
                                     "Josué",
                                     "Juízes",
                                     "Rute",
                                     "1 Samuel",
                                     "2 Samuel",
                                     "1 Reis",
                                     "2 Reis",
                                     "1 Crônicas",
                                     "2 Crônicas",
                                     "Esdras",
                                     "Neemias",
                                     "Ester",
                                     "Jó",
                                     "Salmos",
                                     "Provérbios",
                                     "Eclesiastes",
                                     "Cantares",
                                     "Isaías",
                                     "Jeremias",
                                     "Lamentações",
                                     "Ezequiel",
                                     "Daniel",
                                     "Oséias",
                                     "Joel",
                                     "Amós",
                                     "Obadias",
                                     "Jonas",
                                     "Miquéias",
                                     "Naum",
                                     "Habacuque",
                                     "Sofonias",
                                     "Ageu",
                                     "Zacarias",
                                     "Malaquias",
                                     "Mateus",
                                     "Marcos",
                                     "Lucas",
                                     "João",
                                     "Atos",
                                     "Romanos",
                                     "1 Coríntios",
                                     "2 Coríntios",
                                     "Gálatas",
                                     "Efésios",
                                     "Filipenses",
                                     "Colossenses",
                                     "1 Tessalonicenses",
                                     "2 Tessalonicenses",
                                     "1 Timóteo",
                                     "2 Timóteo",
                                     "Tito",
                                     "Filemom",
                                     "Hebreus",
                                     "Tiago",
                                     "1 Pedro",
                                     "2 Pedro",
                                     "1 João",
                                     "2 João",
                                     "3 João",
                                     "Judas",
                                     "Apocalipse"};

// Pads with zeros on the left up to largura; a longer number is kept whole, so the fixed columns
// hold only while the indices fit their width.
std::string dd(int n, int largura) {
  std::string s = std::to_string(n);
  while (static_cast<int>(s.size()) < largura) s.insert(s.begin(), '0');
  return s;
}

// The first 12 characters of a verse or heading line.
std::string chave(int prefixo, const Referencia& r) {
  // Prefix 1 with {42, 2, 15} gives "1 42 002 015": the digit at column 0, the book at 2, the
  // chapter at 5 and the verse at 9.
  return std::to_string(prefixo) + " " + dd(r.livro, 2) + " " + dd(r.capitulo, 3) + " " +
         dd(r.versiculo, 3);
}

std::string arroba(const std::string& t) { return t.empty() ? "@" : t; }

void escrever(const fs::path& caminho, const std::string& conteudo) {
  // Binary mode keeps the line ends as juntar() made them; text mode on Windows would turn each
  // "\n" of a CR LF pair into another CR LF.
  std::ofstream f(caminho, std::ios::binary | std::ios::trunc);
  f << conteudo;
  // A failed open leaves the stream in error as well, so this one check also covers a missing
  // directory.
  if (!f) throw std::runtime_error("cannot write " + caminho.string());
}

std::string juntar(const std::vector<std::string>& linhas, bool crlf) {
  std::string s;
  // The last line gets its terminator too, so the text ends with a line break.
  for (const std::string& l : linhas) s.append(l).append(crlf ? "\r\n" : "\n");
  return s;
}

// Spreads `total` verses over `livros` books of `capitulos` chapters of `porCapitulo` verses;
// what is left goes into extra chapters of the last book.
void distribuir(std::vector<std::vector<int>>& v, int primeiro, int livros, int capitulos,
                int porCapitulo, int total) {
  // Replaces what the books held before. total must be at least livros * capitulos * porCapitulo;
  // with less, it goes negative, nothing is added below and the books hold more verses than asked
  // for.
  for (int b = primeiro; b < primeiro + livros; ++b) {
    v[static_cast<size_t>(b)] = std::vector<int>(static_cast<size_t>(capitulos), porCapitulo);
    total -= capitulos * porCapitulo;
  }
  auto& ultimo = v[static_cast<size_t>(primeiro + livros - 1)];
  // For 23090 verses over 38 books of 20 chapters of 30, 290 remain: nine more full chapters and
  // one of 20 go to the last book. porCapitulo must be above 0 or this loop would not end.
  while (total >= porCapitulo) {
    ultimo.push_back(porCapitulo);
    total -= porCapitulo;
  }
  if (total > 0) ultimo.push_back(total);
}

}  // namespace

TraducaoFicticia::TraducaoFicticia() : versiculos(kLivros) {
  for (int b = 0; b < kLivros; ++b) {
    const int capitulos = 3 + b % 3;
    for (int c = 0; c < capitulos; ++c) {
      // Sizes run from 20 to 30 and differ between neighbouring chapters, so an index off by one
      // tends to show up as a wrong count.
      versiculos[static_cast<size_t>(b)].push_back(20 + (b * 7 + c * 3) % 11);
    }
  }
}

TraducaoFicticia TraducaoFicticia::comoKjv() {
  TraducaoFicticia t;
  // The 55 verses held back are the 14 + 17 + 18 + 6 of book 38, set on the next line. Books 0 to
  // 37 get the rest, so book 39 starts at position 23145.
  distribuir(t.versiculos, 0, 38, 20, 30, 23145 - 55);
  t.versiculos[38] = {14, 17, 18, 6};
  distribuir(t.versiculos, 39, 27, 9, 30, 31102 - 23145);
  return t;
}

std::string TraducaoFicticia::textoGerado(int livro, int capitulo, int versiculo) {
  // Plain ASCII, so it needs no conversion; planted texts must already be Windows-1252.
  return "Texto do livro " + std::to_string(livro) + ", capitulo " + std::to_string(capitulo) +
         ", versiculo " + std::to_string(versiculo) + ".";
}

std::string TraducaoFicticia::texto(const Referencia& r) const {
  auto it = textos.find(r);
  return it != textos.end() ? it->second : textoGerado(r.livro, r.capitulo, r.versiculo);
}

std::vector<Referencia> TraducaoFicticia::referencias() const {
  std::vector<Referencia> refs;
  for (int b = 0; b < static_cast<int>(versiculos.size()); ++b) {
    const auto& caps = versiculos[static_cast<size_t>(b)];
    for (int c = 0; c < static_cast<int>(caps.size()); ++c) {
      for (int v = 0; v < caps[static_cast<size_t>(c)]; ++v) {
        const Referencia r{b, c, v};
        // Gaps are tested before duplicates, so a verse in both sets is left out altogether.
        if (lacunas.count(r)) continue;
        refs.push_back(r);
        if (duplicados.count(r)) refs.push_back(r);
      }
    }
  }
  return refs;
}

int TraducaoFicticia::posicao(const Referencia& r) const {
  // The list is rebuilt on each call. A gap moves every later verse one position down and a
  // duplicate one up; for a duplicated verse the scan returns the first of its two lines.
  const std::vector<Referencia> refs = referencias();
  for (size_t i = 0; i < refs.size(); ++i) {
    if (refs[i] == r) return static_cast<int>(i);
  }
  return -1;
}

std::string TraducaoFicticia::conteudoBible() const {
  std::vector<std::string> versos;
  for (const Referencia& r : referencias()) versos.push_back(chave(prefixo, r) + " " + texto(r));
  // With fewer than three verse lines these two faults are not planted, and the file comes out
  // valid.
  if (versos.size() > 2) {
    // Twelve characters are exactly the key, so the line loses its separating space and its text.
    if (defeito == Defeito::kLinhaCurta) versos[2].resize(12);
    // Column 6 is the middle digit of the chapter: "1 00 000 002" becomes "1 00 0x0 002".
    if (defeito == Defeito::kNumeroInvalido) versos[2][6] = 'x';
  }

  std::vector<std::string> cabeca;
  cabeca.push_back(defeito == Defeito::kInfoMinusculo    ? "[info]"
                   : defeito == Defeito::kInfoComEspacos ? "  [INFO]\t "
                                                         : "[INFO]");
  cabeca.push_back(info1);
  cabeca.push_back(info2);
  cabeca.push_back(info3);
  cabeca.push_back("Linha livre da descricao.");
  // The 2 stands for the "[TEXT]" line and the one after it, added further down. With the five
  // lines above, the default translation needs 5 + 2 + 6600 = 6607 lines.
  const int fixas = static_cast<int>(cabeca.size()) + 2 + static_cast<int>(versos.size());
  if (linhasTotais > 0) {
    // A total that is too small throws instead of dropping verses; a total equal to fixas adds no
    // lines.
    if (linhasTotais < fixas) throw std::logic_error("linhasTotais below the lines needed");
    // Starting at fixas adds exactly the difference: a total of 6610 gives three lines, numbered
    // 6607 to 6609.
    for (int i = fixas; i < linhasTotais; ++i) cabeca.push_back("Linha livre " + std::to_string(i));
  }
  // The faulty heading takes the place of the right one, so the number of lines stays the same.
  cabeca.push_back(defeito == Defeito::kSemText ? "[TEXTO]" : "[TEXT]");
  cabeca.push_back(linhaAposText);
  cabeca.insert(cabeca.end(), versos.begin(), versos.end());
  return juntar(cabeca, crlf);
}

std::string TraducaoFicticia::conteudoTitulos() const {
  std::vector<std::string> linhas{"[TITULOS]"};
  for (const auto& [r, t] : titulos) {
    // Headings are not checked against referencias(), so a test can plant one for a verse that has
    // no line.
    linhas.push_back(chave(t.prefixo >= 0 ? t.prefixo : prefixo, r) + " " + arroba(t.titulo1) +
                     ";" + arroba(t.titulo2) + ";" + arroba(t.titulo3));
  }
  return juntar(linhas, crlf);
}

void TraducaoFicticia::gravar(const fs::path& diretorio) const {
  fs::create_directories(diretorio);
  escrever(diretorio / "bible.bbl", conteudoBible());
  // Without headings an earlier titulos.bbl in the directory is left as it is, so such a
  // translation needs a fresh directory.
  if (!titulos.empty()) escrever(diretorio / "titulos.bbl", conteudoTitulos());
}

std::string nomeLivroFicticio(int livro) {
  // An index outside the table gives an empty name, and campoTituloFicticio() then ends right
  // after "DE*".
  if (livro < 0 || livro >= kLivros) return "";
  return utf8ToWindows1252(kNomes[livro]);
}

std::string campoTituloFicticio(int livro) {
  return "O LIVRO*DE*" + toUpper(nomeLivroFicticio(livro));
}

std::string tituloLivroFicticio(int livro) {
  // Built from the field itself, so the expected title cannot drift from what criarHome() writes.
  return trocarCaractere(campoTituloFicticio(livro), '*', '\n');
}

std::string terceiroCampoFicticio(int livro) { return "T" + std::to_string(livro); }

void criarHome(const fs::path& home, const std::string& idioma) {
  const fs::path linguagens = home / "dados" / "linguagens";
  // The directories must exist before the writes below, since opening a file does not create them.
  fs::create_directories(linguagens / idioma);
  escrever(linguagens / "diretorio_linguagem_atual.bbl", idioma + "\r\n");
  std::vector<std::string> linhas;
  for (int b = 0; b < kLivros; ++b) {
    // Book 18 gives "O LIVRO*DE*SALMOS;Salmos;T18;", with a semicolon closing the third field too.
    linhas.push_back(campoTituloFicticio(b) + ";" + nomeLivroFicticio(b) + ";" +
                     terceiroCampoFicticio(b) + ";");
  }
  escrever(linguagens / idioma / "livros.bbl", juntar(linhas, true));
}

fs::path instalarTraducao(const fs::path& home, const TraducaoFicticia& traducao,
                          const std::string& idioma, const std::string& versao) {
  const fs::path bbl = home / "dados" / "bbl";
  const fs::path dir = bbl / idioma / versao;
  // gravar() goes first because it creates the version directory and with it bbl, where the next
  // line writes.
  traducao.gravar(dir);
  // The file is replaced on each call, so after several installs in one home the last translation
  // is the current one.
  escrever(bbl / "diretorio_idioma_atual.bbl", idioma + "\r\n" + versao + "\r\n");
  return dir;
}

}  // namespace velarim::teste
