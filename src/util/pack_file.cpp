#include "util/pack_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "util/cp1252.h"
#include "util/files.h"
#include "util/user_file.h"

namespace velarim {

namespace {

constexpr std::string_view kTagTexto = "[STRID]=";
constexpr std::string_view kTagArquivo = "[FILEID]=";
constexpr std::string_view kInicio = "\r\n";
constexpr std::string_view kIdDaRaiz = "levelInfoPath";
constexpr std::string_view kIdDaQuantidade = "number__of__files__packed";
constexpr std::string_view kPrefixoDoNome = "nome_fileid";
constexpr std::string_view kPrefixoDosDados = "dados_fileid";
constexpr size_t kMaiorId = 1024;
constexpr size_t kMaisDigitos = 10;

// A message text written in this source (UTF-8) as the program's Windows-1252.
std::string w(std::string_view utf8) { return utf8ToWindows1252(utf8); }

void mostrarSe(const MostrarMensagem& mostrar, const std::string& mensagem) {
  if (mostrar) mostrar(mensagem);
}

// Appends bytes at the end of the file, creating it when missing.
bool acrescentarAoArquivo(const fs::path& arquivo, std::string_view bytes) {
  int fd = ::open(arquivo.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) {
    reportFileProblem({arquivo, true, causeFromErrno(errno), errno});
    return false;
  }
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      int erro = n < 0 ? errno : EIO;
      ::close(fd);
      reportFileProblem({arquivo, true, causeFromErrno(erro), erro});
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return ::close(fd) == 0;
}

// The count of the last closing record as an unsigned number; nothing when it is empty or holds
// anything but the digits 0 to 9.
std::optional<unsigned long long> lerQuantidade(std::string_view texto) {
  if (texto.empty()) return std::nullopt;
  unsigned long long n = 0;
  for (char c : texto) {
    if (c < '0' || c > '9') return std::nullopt;
    // A count beyond any pack's size saturates; the unpacking stops at its first missing name.
    n = n > 1'000'000'000'000ULL ? n : n * 10 + static_cast<unsigned>(c - '0');
  }
  return n;
}

// The entries of a directory that are packed: regular files or real directories (no links),
// whose names do not start with ".", in byte order of their names.
std::vector<fs::path> entradas(const fs::path& diretorio, bool diretorios, std::error_code& ec) {
  std::vector<fs::path> nomes;
  for (fs::directory_iterator it(diretorio, ec), fim; !ec && it != fim; it.increment(ec)) {
    const fs::path nome = it->path().filename();
    if (nome.string().starts_with('.')) continue;
    std::error_code ecTipo;
    fs::file_status s = it->symlink_status(ecTipo);
    if (ecTipo) continue;
    if (diretorios ? fs::is_directory(s) : fs::is_regular_file(s)) nomes.push_back(nome);
  }
  std::sort(nomes.begin(), nomes.end());
  return nomes;
}

struct Empacotamento {
  // A file to pack: where it is, its name in the pack and its size when listed.
  struct Item {
    fs::path caminho;
    std::string completo;
    uintmax_t tamanho = 0;
  };

  std::vector<Item> itens;
  unsigned long long contador = 0;
  bool mostrarErros = false;
  const MostrarMensagem* mostrar = nullptr;

  void erro(const std::string& mensagem) const {
    if (mostrarErros) mostrarSe(*mostrar, mensagem);
  }

  // Lists the files below the directory in the order they are packed.
  bool listar(const fs::path& diretorio, const std::string& nomeDoDiretorio) {
    std::error_code ec;
    if (!fs::is_directory(diretorio, ec)) {
      erro(w("PackDirectoryIntoFile :: ERRO\n\n DIRETÓRIO \"") + nomeDoDiretorio +
           w("\" não existe"));
      return false;
    }
    std::vector<fs::path> arquivos = entradas(diretorio, false, ec);
    std::vector<fs::path> subdiretorios =
        ec ? std::vector<fs::path>{} : entradas(diretorio, true, ec);
    if (ec) {
      reportFileProblem({diretorio, false, causeFromErrno(ec.value()), ec.value()});
      erro(w("PackDirectoryIntoFile :: ERRO\n\n DIRETÓRIO \"") + nomeDoDiretorio +
           w("\" não existe"));
      return false;
    }
    for (const fs::path& arquivo : arquivos) {
      const std::string nome = windows1252FromPath(arquivo);
      Item item{diretorio / arquivo, nomeDoDiretorio + "\\" + nome, 0};
      // A name Windows-1252 cannot spell would unpack under another name.
      if (pathFromWindows1252(nome) != arquivo) {
        erro("PackDirectoryIntoFile :: ERRO\n\n adicionado arquivo \"" + item.completo + "\".");
        return false;
      }
      std::error_code ecTamanho;
      item.tamanho = fs::file_size(item.caminho, ecTamanho);
      if (ecTamanho) item.tamanho = 0;
      itens.push_back(std::move(item));
    }
    for (const fs::path& sub : subdiretorios) {
      const std::string nome = windows1252FromPath(sub);
      if (pathFromWindows1252(nome) != sub) {
        erro(w("PackDirectoryIntoFile :: ERRO\n\n DIRETÓRIO \"") + nomeDoDiretorio + "\\" + nome +
             w("\" não existe"));
        return false;
      }
      if (!listar(diretorio / sub, nomeDoDiretorio + "\\" + nome)) return false;
    }
    return true;
  }

  // Writes the records of every listed file to the pack. False when a file cannot be read or
  // a record is refused (both shown) or the pack cannot be written (`saida` tells).
  bool empacotar(AtomicFile& saida, const Progresso& progresso) {
    for (const Item& item : itens) {
      if (!acrescentarArquivo(item, saida)) {
        if (saida.error() == 0) {
          erro("PackDirectoryIntoFile :: ERRO\n\n adicionado arquivo \"" + item.completo + "\".");
        }
        return false;
      }
      ++contador;
      if (progresso) progresso(contador, itens.size());
    }
    return true;
  }

  bool acrescentarArquivo(const Item& item, AtomicFile& saida) {
    const std::string n = std::to_string(contador);
    std::optional<std::string> registros =
        textRecord(std::string(kPrefixoDoNome) + n, item.completo, *mostrar);
    if (!registros) return false;
    FileRead lido = readUserFile(item.caminho, kWholeFileLimit);
    if (!lido.ok()) return false;
    std::optional<std::string> cabecalho =
        fileRecordHeader(std::string(kPrefixoDosDados) + n, lido.bytes.size(), *mostrar);
    if (!cabecalho) return false;
    *registros += *cabecalho;
    return saida.write(*registros) && saida.write(lido.bytes);
  }
};

}  // namespace

std::optional<std::string> textRecord(std::string_view id, std::string_view valor,
                                      const MostrarMensagem& mostrar) {
  auto reservado = [](std::string_view t) {
    return t.find("[STRID]") != std::string_view::npos || t.find(';') != std::string_view::npos;
  };
  if (reservado(id) || reservado(valor)) {
    mostrarSe(mostrar,
              w("Não é possível inserir Conteúdo. Palavra(s) reservada(s) encontrada(s).\nNão é "
                "permitido inserir \"[STRID]\" nem \";\" "));
    return std::nullopt;
  }
  std::string r;
  r.reserve(kTagTexto.size() + id.size() + valor.size() + 13);
  r += kTagTexto;
  r += id;
  r += ';';
  r += std::to_string(valor.size());
  r += ';';
  r += valor;
  return r;
}

std::optional<std::string> fileRecordHeader(std::string_view id, size_t tamanho,
                                            const MostrarMensagem& mostrar) {
  if (id.find("[FILEID]") != std::string_view::npos || id.find(';') != std::string_view::npos) {
    mostrarSe(mostrar,
              w("Não é possível inserir Arquivo. Palavra(s) reservada(s) encontrada(s).\nNão é "
                "permitido inserir \"[FILEID]\" nem \";\" "));
    return std::nullopt;
  }
  std::string r(kTagArquivo);
  r += id;
  r += ';';
  r += std::to_string(tamanho);
  r += ';';
  return r;
}

bool addStringToBinaryFile(std::string_view id, std::string_view valor, const fs::path& pacote,
                           const MostrarMensagem& mostrar) {
  std::optional<std::string> r = textRecord(id, valor, mostrar);
  return r && acrescentarAoArquivo(pacote, *r);
}

bool addFileToBinaryFile(std::string_view id, const fs::path& origem, const fs::path& pacote,
                         const MostrarMensagem& mostrar) {
  if (id.find("[FILEID]") != std::string_view::npos || id.find(';') != std::string_view::npos) {
    fileRecordHeader(id, 0, mostrar);
    return false;
  }
  FileRead lido = readUserFile(origem, kWholeFileLimit);
  if (!lido.ok()) return false;
  std::optional<std::string> r = fileRecordHeader(id, lido.bytes.size(), mostrar);
  if (!r) return false;
  *r += lido.bytes;
  return acrescentarAoArquivo(pacote, *r);
}

RegistrosDoPacote::RegistrosDoPacote(std::string_view bytes) {
  // One record at `pos`; false at damage.
  auto lerRegistro = [&](size_t& pos) {
    std::string_view resto = bytes.substr(pos);
    bool texto;
    if (resto.starts_with(kTagTexto)) {
      texto = true;
      resto.remove_prefix(kTagTexto.size());
    } else if (resto.starts_with(kTagArquivo)) {
      texto = false;
      resto.remove_prefix(kTagArquivo.size());
    } else {
      return false;
    }
    size_t fimDoId = resto.substr(0, kMaiorId).find(';');
    if (fimDoId == std::string_view::npos) return false;
    std::string_view id = resto.substr(0, fimDoId);
    resto.remove_prefix(fimDoId + 1);
    size_t fimDoTamanho = resto.substr(0, kMaisDigitos + 1).find(';');
    if (fimDoTamanho == 0 || fimDoTamanho == std::string_view::npos) return false;
    unsigned long long tamanho = 0;
    for (char c : resto.substr(0, fimDoTamanho)) {
      if (c < '0' || c > '9') return false;
      tamanho = tamanho * 10 + static_cast<unsigned>(c - '0');
    }
    resto.remove_prefix(fimDoTamanho + 1);
    if (tamanho > resto.size()) return false;
    std::string_view valor = resto.substr(0, static_cast<size_t>(tamanho));
    if (texto) {
      valor = valor.substr(0, valor.find('\0'));
      textos_.try_emplace(id, valor);
    } else {
      arquivos_.try_emplace(id, valor);
    }
    pos = static_cast<size_t>(valor.data() - bytes.data()) + static_cast<size_t>(tamanho);
    return true;
  };

  if (!bytes.starts_with(kInicio)) return;
  size_t pos = kInicio.size();
  while (pos < bytes.size() && lerRegistro(pos)) {
  }
  inteiro_ = pos == bytes.size();
  if (inteiro_) return;
  // After damage, the closing records are still read at the end of the pack, so that the
  // unpacking names the first entry it cannot read.
  std::string fechamento = std::string(kTagTexto) + std::string(kIdDaRaiz) + ";";
  size_t ultimo = bytes.rfind(fechamento);
  if (ultimo == std::string_view::npos || ultimo < pos) return;
  size_t p = ultimo;
  if (lerRegistro(p)) lerRegistro(p);
}

std::optional<std::string_view> RegistrosDoPacote::texto(std::string_view id) const {
  auto it = textos_.find(id);
  if (it == textos_.end()) return std::nullopt;
  return it->second;
}

std::optional<std::string_view> RegistrosDoPacote::arquivo(std::string_view id) const {
  auto it = arquivos_.find(id);
  if (it == arquivos_.end()) return std::nullopt;
  return it->second;
}

std::string getStringFromBinaryFile(const fs::path& pacote, std::string_view id) {
  FileRead lido = readUserFile(pacote, kWholeFileLimit);
  if (!lido.ok()) return {};
  RegistrosDoPacote registros(lido.bytes);
  return std::string(registros.texto(id).value_or(std::string_view{}));
}

bool extractFileFromBinaryFile(const fs::path& pacote, std::string_view id,
                               const fs::path& destino) {
  FileRead lido = readUserFile(pacote, kWholeFileLimit);
  if (!lido.ok()) return false;
  RegistrosDoPacote registros(lido.bytes);
  std::optional<std::string_view> dados = registros.arquivo(id);
  return dados && writeFileAtomically(destino, *dados);
}

std::string nomeEmPacote(const fs::path& caminho) {
  std::string nome = windows1252FromPath(caminho);
  std::replace(nome.begin(), nome.end(), '/', '\\');
  return nome;
}

bool PackDirectoryIntoFile(const fs::path& raiz, const fs::path& pacote, bool mostrarErros,
                           const MostrarMensagem& mostrar, const Progresso& progresso) {
  Empacotamento e;
  e.mostrarErros = mostrarErros;
  e.mostrar = &mostrar;
  const std::string nomeDaRaiz = nomeEmPacote(raiz);
  if (!e.listar(raiz, nomeDaRaiz)) return false;
  // The records go straight to a temporary file beside the pack, renamed into place after the
  // closing records: a failure leaves no unfinished pack.
  AtomicFile saida(pacote);
  const std::string gravacaoFalhou =
      w("PackDirectoryIntoFile :: ERRO\n\n adicionado informações da quantidade de arquivos");
  if (!saida.write(kInicio) || !e.empacotar(saida, progresso)) {
    if (saida.error() != 0) {
      saida.commit();  // reports the failed write
      e.erro(gravacaoFalhou);
    }
    return false;
  }
  std::optional<std::string> r = textRecord(kIdDaRaiz, nomeDaRaiz, mostrar);
  if (!r) {
    e.erro("PackDirectoryIntoFile :: ERRO\n\n addStringToBinaryFile FALHOU.");
    return false;
  }
  *r += *textRecord(kIdDaQuantidade, std::to_string(e.contador), mostrar);
  if (!saida.write(*r) || !saida.commit()) {
    e.erro(gravacaoFalhou);
    return false;
  }
  return true;
}

namespace {

// The components of a packed name below its root, or nothing when it does not lie below it.
std::optional<std::vector<std::string_view>> componentesAbaixoDaRaiz(std::string_view nome,
                                                                     std::string_view raiz) {
  if (!nome.starts_with(raiz) || nome.substr(raiz.size(), 1) != "\\") return std::nullopt;
  std::string_view resto = nome.substr(raiz.size() + 1);
  std::vector<std::string_view> partes;
  while (true) {
    size_t barra = resto.find('\\');
    std::string_view parte = resto.substr(0, barra);
    if (parte.empty() || parte == "." || parte == ".." ||
        parte.find_first_of(":/") != std::string_view::npos) {
      return std::nullopt;
    }
    partes.push_back(parte);
    if (barra == std::string_view::npos) break;
    resto.remove_prefix(barra + 1);
  }
  return partes;
}

}  // namespace

bool UnPackFile(const fs::path& pacote, const fs::path& destino, bool mostrarErros,
                const MostrarMensagem& mostrar, const Progresso& progresso) {
  auto erro = [&](const std::string& mensagem) {
    if (mostrarErros) mostrarSe(mostrar, "UnPackFile :: ERRO\n\n " + mensagem);
    return false;
  };
  std::error_code ec;
  if (!fs::is_directory(destino, ec)) {
    return erro(w("DIRETÓRIO \"") + windows1252FromPath(destino) + w("\" não existe"));
  }
  FileRead lido = readUserFile(pacote, kWholeFileLimit);
  if (lido.missing()) {
    return erro("ARQUIVO \"PACKED\" [\"" + windows1252FromPath(pacote) + w("\"] não existe"));
  }
  RegistrosDoPacote registros(lido.ok() ? std::string_view(lido.bytes) : std::string_view{});
  std::optional<unsigned long long> quantidade =
      lerQuantidade(registros.texto(kIdDaQuantidade).value_or(std::string_view{}));
  if (!quantidade) return erro("Quantidade de arquivos informada incorretamente");
  std::string_view raiz = registros.texto(kIdDaRaiz).value_or(std::string_view{});
  if (raiz.empty()) return erro(w("Path Relativo Inválido."));

  // The whole pack is checked before anything is written: every entry's name, its way below
  // the target and its bytes. One refused entry writes nothing at all.
  struct Entrada {
    fs::path caminho;
    std::string_view dados;
  };
  std::vector<Entrada> entradas;
  // The places the entries take below the target, as files or as directories on their way.
  std::unordered_map<std::string, bool> lugares;  // path -> is a directory
  for (unsigned long long n = 0; n < *quantidade; ++n) {
    const std::string idDoNome = std::string(kPrefixoDoNome) + std::to_string(n);
    std::string_view nome = registros.texto(idDoNome).value_or(std::string_view{});
    if (nome.empty()) return erro("Erro recuperando nome de arquivo [" + idDoNome + "]");
    std::optional<std::vector<std::string_view>> partes = componentesAbaixoDaRaiz(nome, raiz);
    if (!partes) return erro(w("Erro extraíndo arquivo [") + std::string(nome) + "]");
    fs::path caminho = destino;
    for (size_t i = 0; i < partes->size(); ++i) {
      caminho /= pathFromWindows1252((*partes)[i]);
      const bool pasta = i + 1 < partes->size();
      const fs::file_status s = fs::symlink_status(caminho, ec);
      // A link on the way is never written through; a directory is never replaced by a file.
      if (fs::is_symlink(s) || (!pasta && fs::is_directory(s))) {
        return erro(w("Erro extraíndo arquivo [") + windows1252FromPath(caminho) + "]");
      }
      const auto [lugar, novo] = lugares.try_emplace(caminho.string(), pasta);
      const bool outroUso = !novo && lugar->second != pasta;
      if (pasta && ((fs::exists(s) && !fs::is_directory(s)) || outroUso)) {
        return erro("Erro criando path [" + windows1252FromPath(caminho) + "/]");
      }
      if (!pasta && outroUso) {
        return erro(w("Erro extraíndo arquivo [") + windows1252FromPath(caminho) + "]");
      }
    }
    std::optional<std::string_view> dados =
        registros.arquivo(std::string(kPrefixoDosDados) + std::to_string(n));
    if (!dados) return erro(w("Erro extraíndo arquivo [") + windows1252FromPath(caminho) + "]");
    entradas.push_back({std::move(caminho), *dados});
  }

  // The missing directories, then every file's temporary file; the files replace the old ones
  // together when all are written. A failure before that removes the temporary files and the
  // directories made for them.
  std::optional<AtomicBatch> lote(std::in_place);
  std::vector<fs::path> criados;
  auto desfazer = [&](const std::string& mensagem) {
    lote.reset();
    for (auto it = criados.rbegin(); it != criados.rend(); ++it) fs::remove(*it, ec);
    return erro(mensagem);
  };
  for (unsigned long long n = 0; n < entradas.size(); ++n) {
    const Entrada& e = entradas[n];
    const fs::path pasta = e.caminho.parent_path();
    if (!fs::is_directory(fs::symlink_status(pasta, ec))) {
      // The directories missing on the way, innermost first; those made are recorded from the
      // outermost, so that they can be taken back innermost first.
      std::vector<fs::path> faltando;
      for (fs::path p = pasta; p != destino && !fs::exists(fs::symlink_status(p, ec));
           p = p.parent_path()) {
        faltando.push_back(p);
      }
      const bool feito = criarDiretorios(pasta);
      for (auto it = faltando.rbegin(); it != faltando.rend(); ++it) {
        if (fs::is_directory(fs::symlink_status(*it, ec))) criados.push_back(*it);
      }
      if (!feito) return desfazer("Erro criando path [" + windows1252FromPath(pasta) + "/]");
    }
    if (!lote->add(e.caminho, e.dados)) {
      return desfazer(w("Erro extraíndo arquivo [") + windows1252FromPath(e.caminho) + "]");
    }
    if (progresso) progresso(n + 1, entradas.size());
  }
  if (!lote->commit()) {
    return erro(w("Erro extraíndo arquivo [") + windows1252FromPath(lote->failed()) + "]");
  }
  return true;
}

}  // namespace velarim
