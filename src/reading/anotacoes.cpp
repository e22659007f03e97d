/*
 * Keeps the reader's page notes as files in one folder, and their background colour in a small
 * binary settings file. A note's name carries its page and side, so listar recovers both by
 * parsing names, without opening the notes. linhasDaLista adds the book name from the page layout
 * and sorts the lines for display; arquivoDaLinha gets the file name back from such a line, and
 * caminho turns it into a path. Writes go through atomic replacement.
 */
#include "reading/anotacoes.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <system_error>

#include "bible/biblia_tools.h"
#include "bible/canon.h"
#include "bible/pagina_biblica.h"
#include "util/cp1252.h"
#include "util/files.h"
#include "util/integer.h"

namespace velarim {

namespace fs = std::filesystem;

namespace {

// Four bytes written as zero, then the colour in four bytes, lowest byte first.
constexpr size_t kTamanhoDaConfiguracao = 8;

// " Página Nº " in Windows-1252.
constexpr std::string_view kPaginaN = " P\xE1gina N\xBA ";

// Text order without regard to letter case (ASCII letters), then byte order.
bool antes(const std::string& a, const std::string& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const int x = std::tolower(static_cast<unsigned char>(a[i]));
    const int y = std::tolower(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y;
  }
  // Equal so far apart from case: the shorter comes first, and at equal length the bytes decide,
  // so "Ab" sorts before "ab".
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;
}

}  // namespace

Anotacoes::Anotacoes(const fs::path& home) : paths_(home) {}

fs::path Anotacoes::arquivoDeAnotacao(int pagina, std::string_view lado) const {
  // Any value other than "esq" selects the right-hand side.
  return paths_.notaDaPagina(pagina, lado == "esq" ? 0 : 1);
}

fs::path Anotacoes::caminho(std::string_view arquivo) const {
  return paths_.pastaDeNotas() / pathFromWindows1252(arquivo);
}

bool Anotacoes::existe(int pagina, std::string_view lado) const {
  std::error_code erro;
  return fs::exists(arquivoDeAnotacao(pagina, lado), erro);
}

FileRead Anotacoes::ler(const fs::path& arquivo) const {
  return readFileQuietly(arquivo, kLimiteDoArquivo);
}

std::uintmax_t Anotacoes::tamanho(const fs::path& arquivo) {
  std::error_code erro;
  const std::uintmax_t bytes = fs::file_size(arquivo, erro);
  return erro ? 0 : bytes;
}

bool Anotacoes::gravar(const fs::path& arquivo, std::string_view bytes, int* erro) const {
  std::error_code pasta;
  fs::create_directories(arquivo.parent_path(), pasta);  // a failure shows in the write
  // The bytes go to the temporary file first: a failure to create or fill it (a read-only
  // folder, a full disk) is the caller's to tell, and the old file is untouched.
  AtomicFile arquivoNovo(arquivo);
  if (arquivoNovo.write(bytes) && arquivoNovo.commit()) return true;
  // EIO stands in when the failure left no error number, so the caller never gets 0 for a failed
  // write.
  if (erro != nullptr) *erro = arquivoNovo.error() != 0 ? arquivoNovo.error() : EIO;
  return false;
}

bool Anotacoes::excluir(const fs::path& arquivo, int* erro) const {
  std::error_code falha;
  fs::remove(arquivo, falha);
  // Removing a file that does not exist sets no error, so it counts as success.
  if (!falha) return true;
  if (erro != nullptr) *erro = falha.value();
  return false;
}

std::optional<NotaListada> Anotacoes::interpretarNome(std::string_view nome) {
  const size_t traco = nome.find('_');
  if (traco == std::string_view::npos) return std::nullopt;
  // The number before the first underscore is the zero-based page; names without a valid one are
  // not notes and are left out of the list.
  const std::optional<int> pagina = parseInt(nome.substr(0, traco));
  if (!pagina || !ehPagina(*pagina)) return std::nullopt;
  NotaListada nota;
  nota.arquivo = std::string(nome);
  nota.pagina = *pagina;
  // Only the letter after the underscore decides the side: "41_d" is page 41 on the right, and
  // anything else, even nothing, is the left.
  nota.direita = traco + 1 < nome.size() && nome[traco + 1] == 'd';
  return nota;
}

std::vector<NotaListada> Anotacoes::listar() const {
  std::vector<NotaListada> notas;
  for (const std::string& nome : listarArquivos(paths_.pastaDeNotas(), "*")) {
    if (std::optional<NotaListada> nota = interpretarNome(nome)) notas.push_back(std::move(*nota));
  }
  return notas;
}

std::vector<std::string> Anotacoes::linhasDaLista(const BibliaTools& tools,
                                                  std::string_view palavraDireita,
                                                  std::string_view palavraEsquerda) const {
  std::vector<NotaListada> notas = listar();
  // Each page is laid out once for both of its sides.
  std::stable_sort(notas.begin(), notas.end(),
                   [](const NotaListada& a, const NotaListada& b) { return a.pagina < b.pagina; });
  TPaginaBiblica pagina(tools);
  // No valid page is -1, so the first note always triggers a layout.
  int paginaMontada = -1;
  std::vector<std::string> linhas;
  linhas.reserve(notas.size());
  const std::string espacos(25, ' ');
  for (const NotaListada& nota : notas) {
    if (nota.pagina != paginaMontada) {
      pagina.montarPagina(nota.pagina);
      paginaMontada = nota.pagina;
    }
    std::string linha = tools.nomeDoLivro(pagina.coluna(nota.direita ? 1 : 0).livro);
    linha += kPaginaN;
    // Pages count from 0 in file names and from 1 for the reader: page 41 is shown as 42.
    linha += std::to_string(nota.pagina + 1);
    linha += " (";
    linha += nota.direita ? palavraDireita : palavraEsquerda;
    linha += ")";
    linha += espacos;
    linha += nota.arquivo;
    linhas.push_back(std::move(linha));
  }
  // This replaces the page order, which served only to group the layouts, with the alphabetical
  // order shown.
  std::sort(linhas.begin(), linhas.end(), antes);
  return linhas;
}

std::string Anotacoes::arquivoDaLinha(std::string_view linha) {
  // linhasDaLista ends each line with spaces and the file name, so the name starts after the last
  // space; a line without spaces is returned whole.
  const size_t espaco = linha.rfind(' ');
  return std::string(espaco == std::string_view::npos ? linha : linha.substr(espaco + 1));
}

uint32_t Anotacoes::lerCorDeFundo() const {
  const fs::path arquivo = paths_.configuracaoDasNotas();
  FileRead lido = readUserFile(arquivo, kSettingsFileLimit);
  if (lido.missing()) {
    // Created empty, as the editor has always left it before a colour is chosen.
    std::error_code erro;
    // The empty file is created only when its folder already exists; reading a colour does not
    // create folders.
    if (fs::is_directory(arquivo.parent_path(), erro)) writeFileAtomically(arquivo, {});
    return kCorDeFundoPadrao;
  }
  if (!lido.ok() || lido.bytes.size() < kTamanhoDaConfiguracao) return kCorDeFundoPadrao;
  uint32_t cor = 0;
  // Going from byte 7 down to 4 puts the lowest byte last: 01 02 03 00 gives 0x00030201.
  for (int i = 7; i >= 4; --i) cor = (cor << 8) | static_cast<unsigned char>(lido.bytes[i]);
  return cor;
}

bool Anotacoes::gravarCorDeFundo(uint32_t cor) const {
  const fs::path arquivo = paths_.configuracaoDasNotas();
  // Taken before the read and held until the write is done, so both steps work on the same
  // contents.
  FileLock trava(arquivo);
  FileRead lido = readUserFile(arquivo, kSettingsFileLimit);
  if (!lido.ok()) return false;  // never created here, never written over unread
  std::string bytes = std::move(lido.bytes);
  // A shorter file, such as the empty one lerCorDeFundo creates, is padded to 8 bytes; bytes
  // beyond the eighth are kept.
  if (bytes.size() < kTamanhoDaConfiguracao) bytes.resize(kTamanhoDaConfiguracao);
  for (int i = 0; i < 4; ++i) bytes[i] = '\0';
  for (int i = 0; i < 4; ++i) bytes[4 + i] = static_cast<char>((cor >> (8 * i)) & 0xFF);
  return writeFileAtomically(arquivo, bytes);
}

}  // namespace velarim
