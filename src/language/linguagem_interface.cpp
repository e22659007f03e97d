/*
 * Resolves the files of the current language directory and applies their lines to windows.
 * `diretorio_`, read from the pointer file or replaced by setDiretorioLinguagem, steers the rest:
 * caminhoDoArquivo builds paths from it at the time of the call, so a change takes effect with the
 * next read. The per-window operations choose a layout and end in the span form of aplicar, which
 * hands aplicarArquivoDeLinguagem the path, the parameters and a callback for book names. Windows
 * filled before a language change keep their texts until the operations run again.
 */
#include "language/linguagem_interface.h"

#include <QComboBox>
#include <QWidget>

#include "bible/canon.h"
#include "util/cp1252.h"
#include "util/files.h"
#include "util/paths.h"
#include "util/qt_text.h"
#include "util/text.h"
#include "util/versao.h"

namespace velarim {

namespace {

QString paraMensagem(const std::filesystem::path& caminho) {
  return QString::fromStdString(caminho.string());
}

}  // namespace

std::optional<TLinguagemInterface> TLinguagemInterface::criar(const std::filesystem::path& home,
                                                              QString* erro) {
  // The object stays local until both files have been read, so a caller gets either a language
  // with its testament names loaded or nothing.
  TLinguagemInterface linguagem(home);
  const std::filesystem::path ponteiro = Paths(home).ponteiroDaLinguagem();
  std::optional<std::vector<std::string>> linhas = carregarLinhas(ponteiro);
  if (!linhas) {
    if (erro) *erro = QStringLiteral("Arquivo não encontrado: %1").arg(paraMensagem(ponteiro));
    return std::nullopt;
  }
  // An empty pointer file is not an error at this point: the name becomes empty, and creation then
  // hinges on whether testamentos.bbl loads for that name.
  linguagem.diretorio_ = linhas->empty() ? std::string() : linhas->front();
  if (!linguagem.lerNomesDosTestamentos(erro)) return std::nullopt;
  return linguagem;
}

bool TLinguagemInterface::lerNomesDosTestamentos(QString* erro) {
  const std::filesystem::path arquivo = caminhoDoArquivo("testamentos.bbl");
  std::optional<std::vector<std::string>> linhas = carregarLinhas(arquivo);
  if (!linhas) {
    if (erro) *erro = QStringLiteral("Arquivo não encontrado: %1").arg(paraMensagem(arquivo));
    return false;
  }
  // The names are assigned after the load has succeeded, so a failed call leaves the earlier ones
  // in place. With a one-line file the New Testament name becomes empty.
  antigoTestamento_ = linhas->size() > 0 ? toQString((*linhas)[0]) : QString();
  novoTestamento_ = linhas->size() > 1 ? toQString((*linhas)[1]) : QString();
  return true;
}

bool TLinguagemInterface::setDiretorioLinguagem(const QString& diretorio, QString* erro) {
  const std::string nome = fromQString(diretorio);
  const std::filesystem::path ponteiro = Paths(home_).ponteiroDaLinguagem();
  // The pointer file is written before `diretorio_` changes, so a failed write returns with the
  // object still on the old directory.
  if (!gravarLinha(nome, ponteiro)) {
    if (erro) {
      *erro = QStringLiteral("Não foi possível gravar o arquivo %1").arg(paraMensagem(ponteiro));
    }
    return false;
  }
  // This must come before the read below, because caminhoDoArquivo looks in the directory named by
  // `diretorio_`. If that read fails, the new directory stays in force together with the previous
  // testament names.
  diretorio_ = nome;
  return lerNomesDosTestamentos(erro);
}

QString TLinguagemInterface::getDiretorioLinguagem() const { return toQString(diretorio_); }

std::filesystem::path TLinguagemInterface::diretorioDasLinguagens() const {
  return Paths(home_).pastaDasLinguagens();
}

std::filesystem::path TLinguagemInterface::caminhoDoArquivo(const char* arquivo) const {
  return diretorioDasLinguagens() / pathFromWindows1252(diretorio_) / arquivo;
}

bool TLinguagemInterface::preencherLivros(QStringList* destino, const QString& filtro,
                                          QString* erro) const {
  const std::filesystem::path arquivo = caminhoDoArquivo("livros.bbl");
  std::optional<std::vector<std::string>> linhas = carregarLinhas(arquivo);
  if (!linhas) {
    if (erro) *erro = QStringLiteral("Arquivo não encontrado: %1").arg(paraMensagem(arquivo));
    return false;
  }
  const std::string qual = toUpper(fromQString(filtro));
  size_t inicio = 0;
  size_t fim = linhas->size();
  // The two testaments are half-open ranges of line positions: "AT" runs from 0 up to but not
  // including kLivrosAT, "NT" from kLivrosAT up to kLivros. Lines past kLivros are left out of
  // both, while another filter takes the whole file and needs no minimum length.
  if (qual == "AT" || qual == "NT") {
    if (linhas->size() < kLivros) {
      if (erro) {
        *erro = QStringLiteral("O arquivo %1 tem %2 linhas; são necessárias %3.")
                    .arg(paraMensagem(arquivo))
                    .arg(linhas->size())
                    .arg(kLivros);
      }
      return false;
    }
    inicio = qual == "AT" ? 0 : kLivrosAT;
    fim = qual == "AT" ? kLivrosAT : kLivros;
  }
  QStringList livros;
  livros.reserve(static_cast<qsizetype>(fim - inicio));
  // Names gather in a local list that is moved into `destino` at the end, so the early returns
  // leave the caller's list as it was. Field 1 follows the first ";": in "a;b;c" it is "b".
  for (size_t i = inicio; i < fim; ++i) livros << toQString(getCampo((*linhas)[i], 1, ';'));
  *destino = std::move(livros);
  return true;
}

bool TLinguagemInterface::preencherLivros(QComboBox* destino, const QString& filtro,
                                          QString* erro) const {
  QStringList livros;
  if (!preencherLivros(&livros, filtro, erro)) return false;
  // The combo box is emptied once the names are in hand, so a failed read keeps its old items.
  destino->clear();
  destino->addItems(livros);
  return true;
}

ResultadoAplicacao TLinguagemInterface::aplicar(const LayoutDeLinguagem& layout,
                                                std::span<QWidget* const> janelas,
                                                const QHash<QString, QString>& parametros) const {
  ContextoDeAplicacao contexto;
  contexto.parametros = parametros;
  contexto.livros = [this](const QString& filtro, QStringList* livros, QString* erro) {
    return preencherLivros(livros, filtro, erro);
  };
  // A layout without a file name, such as kLayoutListaIrPara, gets an empty path.
  const std::filesystem::path arquivo =
      layout.arquivo != nullptr ? caminhoDoArquivo(layout.arquivo) : std::filesystem::path();
  return aplicarArquivoDeLinguagem(layout, janelas, arquivo, contexto);
}

ResultadoAplicacao TLinguagemInterface::aplicar(const LayoutDeLinguagem& layout, QWidget* janela,
                                                const QHash<QString, QString>& parametros) const {
  return aplicar(layout, std::span<QWidget* const>(&janela, 1), parametros);
}

ResultadoAplicacao TLinguagemInterface::aplicarArquivos(
    std::span<const LayoutDeLinguagem* const> layouts, QWidget* janela,
    QHash<QString, QString> parametros) const {
  // `parametros` is this function's own copy, so the caller's hash is not altered. insert replaces
  // an existing key, so the values set here win over a caller's under the same names.
  parametros.insert(QStringLiteral("mes"), toQString(lerLinha(10, caminhoDoArquivo("meses.bbl"))));
  parametros.insert(QStringLiteral("versao"), toQString(kVersaoDoPrograma));
  parametros.insert(QStringLiteral("antigoTestamento"), antigoTestamento_);
  parametros.insert(QStringLiteral("novoTestamento"), novoTestamento_);
  ResultadoAplicacao total;
  for (const LayoutDeLinguagem* layout : layouts) {
    ResultadoAplicacao r = aplicar(*layout, janela, parametros);
    // Missing controls are gathered before the error check, so those of the failing layout count
    // too, and a name reported twice is listed once. If the second of three layouts fails, the
    // result covers the first two and the third is not applied.
    for (const QString& nome : r.ausentes) {
      if (!total.ausentes.contains(nome)) total.ausentes << nome;
    }
    if (!r.ok()) {
      total.erro = std::move(r.erro);
      break;
    }
  }
  return total;
}

namespace {
// One window as the span the apply function takes.
std::span<QWidget* const> uma(QWidget* const& janela) { return {&janela, 1}; }
}  // namespace

// `uma` takes the pointer by reference, so the span refers to the parameter `desktop`, which lives
// until aplicar returns. Taking it by value would leave the span pointing at a dead copy.
ResultadoAplicacao TLinguagemInterface::aplicarDesktop(QWidget* desktop) const {
  return aplicar(kLayoutDesktop, uma(desktop));
}
ResultadoAplicacao TLinguagemInterface::aplicarCapaBiblica(QWidget* desktop) const {
  return aplicar(kLayoutCapaBiblica, uma(desktop));
}
ResultadoAplicacao TLinguagemInterface::aplicarDialogs(QWidget* desktop) const {
  return aplicar(kLayoutDialogs, uma(desktop));
}
ResultadoAplicacao TLinguagemInterface::aplicarDicasRapidas(QWidget* dicasRapidas) const {
  return aplicar(kLayoutDicasRapidas, uma(dicasRapidas));
}
ResultadoAplicacao TLinguagemInterface::aplicarCaixaDeMusica(QWidget* musicaFundo) const {
  return aplicar(kLayoutCaixaDeMusica, uma(musicaFundo));
}
ResultadoAplicacao TLinguagemInterface::aplicarSobre(QWidget* sobre) const {
  return aplicar(kLayoutSobre, uma(sobre));
}
ResultadoAplicacao TLinguagemInterface::aplicarIdioma(QWidget* idioma) const {
  return aplicar(kLayoutIdioma, uma(idioma));
}
ResultadoAplicacao TLinguagemInterface::aplicarDicaDoDia(QWidget* dicaDoDia) const {
  return aplicar(kLayoutDicaDoDia, uma(dicaDoDia));
}
ResultadoAplicacao TLinguagemInterface::aplicarBackup(QWidget* backup) const {
  return aplicar(kLayoutBackup, uma(backup));
}
ResultadoAplicacao TLinguagemInterface::aplicarNotas(QWidget* notas) const {
  return aplicar(kLayoutNotas, uma(notas));
}
ResultadoAplicacao TLinguagemInterface::aplicarPortaVersiculos(QWidget* portaVersiculos) const {
  return aplicar(kLayoutPortaVersiculos, uma(portaVersiculos));
}
ResultadoAplicacao TLinguagemInterface::aplicarPagAberta(QWidget* aberta, const QString& autor,
                                                         const QString& site) const {
  // Goes through aplicarArquivos even for one layout, so that the month, the version and the
  // testament names join "autor" and "site"; aplicar passes on just the parameters it is given.
  const LayoutDeLinguagem* const layout[] = {&kLayoutPagAberta};
  return aplicarArquivos(layout, aberta,
                         {{QStringLiteral("autor"), autor}, {QStringLiteral("site"), site}});
}
ResultadoAplicacao TLinguagemInterface::aplicarPopUpCols(QWidget* aberta) const {
  return aplicar(kLayoutPopUpCols, uma(aberta));
}
ResultadoAplicacao TLinguagemInterface::aplicarIndiceDigital(QWidget* aberta) const {
  return aplicar(kLayoutIndiceDigital, uma(aberta));
}
ResultadoAplicacao TLinguagemInterface::aplicarFerramentaBusca(QWidget* aberta) const {
  return aplicar(kLayoutFerramentaBusca, uma(aberta));
}
ResultadoAplicacao TLinguagemInterface::aplicarFerramentaBiblia2html(QWidget* aberta) const {
  return aplicar(kLayoutFerramentaBiblia2html, uma(aberta));
}
ResultadoAplicacao TLinguagemInterface::aplicarFerramentaImpressao(QWidget* aberta) const {
  return aplicar(kLayoutFerramentaImpressao, uma(aberta));
}
ResultadoAplicacao TLinguagemInterface::aplicarOpcaoPreferencias(QWidget* aberta) const {
  return aplicar(kLayoutOpcaoPreferencias, uma(aberta));
}
ResultadoAplicacao TLinguagemInterface::aplicarFerramentaMarcador(QWidget* aberta) const {
  return aplicar(kLayoutFerramentaMarcador, uma(aberta));
}
ResultadoAplicacao TLinguagemInterface::aplicarKitMarcaTextos(QWidget* aberta) const {
  return aplicar(kLayoutKitMarcaTextos, uma(aberta));
}
ResultadoAplicacao TLinguagemInterface::aplicarCaixa1(QWidget* caixa) const {
  return aplicar(kLayoutCaixa1, uma(caixa));
}
ResultadoAplicacao TLinguagemInterface::aplicarBlocoDeNotas(QWidget* anotacoes,
                                                            QWidget* subMenu) const {
  // Positions in this array are what Atribuicao::janela selects: 0 is `anotacoes`, 1 is `subMenu`.
  // Swapping them would send texts to the wrong window.
  QWidget* const janelas[] = {anotacoes, subMenu};
  return aplicar(kLayoutBlocoDeNotas, janelas);
}
ResultadoAplicacao TLinguagemInterface::aplicarHistoricoVersiculos(QWidget* historico) const {
  return aplicar(kLayoutHistoricoVersiculos, uma(historico));
}
// The book names reach this layout through the callback to preencherLivros, so they come from
// livros.bbl of the current directory and the list must be filled again after a language change.
ResultadoAplicacao TLinguagemInterface::preencherListaIrPara(QWidget* aberta) const {
  return aplicar(kLayoutListaIrPara, uma(aberta));
}

}  // namespace velarim
