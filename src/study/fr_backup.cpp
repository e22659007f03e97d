/*
 * Runs a fixed-size window of six buttons, each saving or restoring one kind of data on the
 * interface thread and reporting through a single status label. The annotation buttons pack or
 * unpack a whole folder; the other four go through salvarCopia and restaurarCopia, which are told
 * the store's path, extension, dialog filter and, for a restore, its shape check. An operation
 * chooses a path, shows the start text, does its checks and writes, then shows the result; a
 * cancelled choice ends it before the status changes. A restore emits restaurado only after its
 * files are written, so listeners read the new data.
 */
#include "study/fr_backup.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

#include "bible/biblia.h"
#include "language/layout_linguagem.h"
#include "language/linguagem_interface.h"
#include "platform/dialogs.h"
#include "util/cp1252.h"
#include "util/files.h"
#include "util/pack_file.h"
#include "util/paths.h"
#include "util/qt_text.h"
#include "util/text.h"
#include "util/user_file.h"
#include "windows/dialog001.h"

namespace velarim {

namespace fs = std::filesystem;

namespace {

constexpr int kLarguraDoBotao = 180;
constexpr int kAlturaDoBotao = 40;
constexpr size_t kTamanhoDoCabecalho = 8;
constexpr size_t kTamanhoDoRegistro = 1020;
// The largest backup of a single store the window reads.
constexpr size_t kMaiorCopia = size_t{256} << 20;

const QString kArquivoErrado = QString::fromUtf8("O Arquivo parece não ser o correto");
const QString kTituloAbrir = QStringLiteral("Selecione o arquivo de Backup");
// The filters hold Windows-1252 bytes, E7 and F5 being the accented letters. The literal is split
// after \xF5 because a hex escape takes in every hex digit that follows and would swallow the "e"
// of "es".
constexpr std::string_view kFiltroAnotacoes =
    "Backup de anota\xE7\xF5"
    "es (*.bka)|*.bka";
constexpr std::string_view kFiltroSublinhados = "Backup de sublinhados (*.bks)|*.bks";
constexpr std::string_view kFiltroRestaurarSublinhados =
    "Backup de anota\xE7\xF5"
    "es (*.bks)|*.bks";
constexpr std::string_view kFiltroPortaVersiculos =
    "Backup de anota\xE7\xF5"
    "es (*.bpv)|*.bpv";

// Accepts 1 to 10 ASCII digits, after one leading minus when `sinal` is set: "-12" passes with it
// and fails without. The length is tested once the sign is gone, so "-" alone counts as empty and
// is refused.
bool soDigitos(std::string_view t, bool sinal) {
  if (sinal && t.starts_with('-')) t.remove_prefix(1);
  if (t.empty() || t.size() > 10) return false;
  for (char c : t) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// Whether the path's extension, in capitals, is `extensao` ("bka").
bool temExtensao(const fs::path& caminho, const char* extensao) {
  return toUpper(extensaoDoArquivo(windows1252FromPath(caminho))) == toUpper(extensao);
}

// Appends and never replaces: for "bka", "notas.txt" becomes "notas.txt.bka", while "notas.BKA"
// comes back unchanged. The += operator joins plain text, where /= would start a new path
// component.
fs::path comExtensao(const fs::path& caminho, const char* extensao) {
  if (temExtensao(caminho, extensao)) return caminho;
  fs::path r = caminho;
  r += ".";
  r += extensao;
  return r;
}

}  // namespace

bool pareceArquivoDeSublinhados(std::string_view bytes) {
  // A NUL byte marks the data as binary, so it is refused before the split into lines.
  if (bytes.find('\0') != std::string_view::npos) return false;
  const std::vector<std::string_view> linhas = splitLineViews(bytes);
  if (linhas.size() % 4 != 0) return false;
  for (size_t i = 0; i < linhas.size(); i += 4) {
    std::string_view chave = linhas[i];
    // For "57e" the last character must be e or d and the rest, "57", digits; the size test comes
    // first so that back() has a character to read. In the same way the colour line must be
    // exactly one character long before its [0] is read.
    if (chave.size() < 2 || (chave.back() != 'e' && chave.back() != 'd') ||
        !soDigitos(chave.substr(0, chave.size() - 1), false) || !soDigitos(linhas[i + 1], true) ||
        !soDigitos(linhas[i + 2], true) || linhas[i + 3].size() != 1 ||
        std::string_view("rgbe").find(linhas[i + 3][0]) == std::string_view::npos) {
      return false;
    }
  }
  return true;
}

bool pareceArquivoDoPortaVersiculos(std::string_view bytes) {
  // Has to come first: with fewer than 8 bytes the unsigned subtraction below would wrap round to
  // a huge number.
  if (bytes.size() < kTamanhoDoCabecalho) return false;
  const size_t registros = (bytes.size() - kTamanhoDoCabecalho) / kTamanhoDoRegistro;
  // The division rounds down, so multiplying back exposes stray bytes. 2048 bytes give 2 records
  // and 2 * 1020 + 8 = 2048, accepted; 2049 bytes also give 2 and are refused.
  if (registros * kTamanhoDoRegistro + kTamanhoDoCabecalho != bytes.size()) return false;
  uint32_t bruto = 0;
  // Reads bytes 4 to 7 as a little-endian number, from the highest byte down, whatever the
  // machine's own order: 2C 01 00 00 gives 300. The cast to unsigned char keeps a byte of 0x80 or
  // more from spreading its sign over the other bits.
  for (int i = 3; i >= 0; --i) bruto = (bruto << 8) | static_cast<unsigned char>(bytes[4 + i]);
  const int32_t quantidade = static_cast<int32_t>(bruto);
  // The sign is tested before the cast to size_t, which would turn a negative count into a very
  // large one.
  return quantidade >= 0 && static_cast<size_t>(quantidade) <= registros;
}

Tfr_backup::Tfr_backup(const fs::path& home, QWidget* parent) : QDialog(parent), home_(home) {
  setObjectName(QStringLiteral("Tfr_backup"));
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral("Backup"));
  const int margem = 10;
  // Each column is one store, with saving above and restoring below. The step is 190, so columns
  // start at 10, 200 and 390 and the window is 10 + 3 * 190 = 580 wide.
  const int passo = kLarguraDoBotao + margem;
  botao("bt_realizar_backup_anotacoes", margem, margem,
        &Tfr_backup::bt_realizar_backup_anotacoesClick);
  botao("bt_realizar_backup_sublinhados", margem + passo, margem,
        &Tfr_backup::bt_realizar_backup_sublinhadosClick);
  botao("bt_realizar_backup_porta_versiculos", margem + 2 * passo, margem,
        &Tfr_backup::bt_realizar_backup_porta_versiculosClick);
  const int y2 = margem * 2 + kAlturaDoBotao;
  botao("bt_restaurar_backup_anotacoes", margem, y2,
        &Tfr_backup::bt_restaurar_backup_anotacoesClick);
  botao("bt_restaurar_backup_sublinhados", margem + passo, y2,
        &Tfr_backup::bt_restaurar_backup_sublinhadosClick);
  botao("bt_restaurar_backup_porta_versiculos", margem + 2 * passo, y2,
        &Tfr_backup::bt_restaurar_backup_porta_versiculosClick);

  auto* barra = new QStatusBar(this);
  barra->setObjectName(QStringLiteral("StatusBar1"));
  barra->setSizeGripEnabled(false);
  status_ = new QLabel(QStringLiteral("Pronto."), barra);
  status_->setObjectName(QStringLiteral("status"));
  barra->addWidget(status_, 1);
  const int largura = margem + 3 * passo;
  const int alturaDaBarra = 22;
  barra->setGeometry(0, y2 + kAlturaDoBotao + margem, largura, alturaDaBarra);
  setFixedSize(largura, y2 + kAlturaDoBotao + margem + alturaDaBarra);
}

Tfr_backup::~Tfr_backup() = default;

// `nome` becomes both the object name and the first caption. The window is the button's parent and
// frees it.
QPushButton* Tfr_backup::botao(const char* nome, int x, int y, void (Tfr_backup::*acao)()) {
  auto* b = new QPushButton(QString::fromLatin1(nome), this);
  b->setObjectName(QString::fromLatin1(nome));
  b->setGeometry(x, y, kLarguraDoBotao, kAlturaDoBotao);
  connect(b, &QPushButton::clicked, this, acao);
  return b;
}

// The dialog given to definirDialogo has precedence and stays the caller's, so it must outlive its
// use here. Without one, the window makes its own on first need and keeps it for later messages.
TDialog001& Tfr_backup::dialogo() {
  if (dialogo_ != nullptr) return *dialogo_;
  if (!dialogoProprio_) dialogoProprio_ = std::make_unique<TDialog001>();
  return *dialogoProprio_;
}

std::span<const LayoutDeLinguagem* const> Tfr_backup::arquivosDeLinguagem() {
  static const LayoutDeLinguagem* const kArquivos[] = {&kLayoutBackup};
  return kArquivos;
}

ResultadoAplicacao Tfr_backup::aplicarLinguagem(const TLinguagemInterface& linguagem) {
  return linguagem.aplicarBackup(this);
}

void Tfr_backup::mostrar(const fs::path& home, const TLinguagemInterface& linguagem,
                         TDialog001* dialogo, QWidget* parent,
                         std::function<void(Restaurado)> aoRestaurar) {
  Tfr_backup backup(home, parent);
  backup.definirDialogo(dialogo);
  // An empty function is not connected, since calling it on the signal would throw. The window is
  // also the connection's context, so the callback ends with this stack object.
  if (aoRestaurar) connect(&backup, &Tfr_backup::restaurado, &backup, std::move(aoRestaurar));
  const ResultadoAplicacao r = backup.aplicarLinguagem(linguagem);
  if (!r.ok()) throw std::runtime_error(fromQString(r.erro));
  backup.exec();
}

QString Tfr_backup::textoDoStatus() const { return status_->text(); }

void Tfr_backup::mostrarStatus(const QString& texto) {
  status_->setText(texto);
  // The start text is seen while the operation runs on this thread.
  status_->repaint();
}

// The lambda is not mutable and may be copied, so the clock and the time of the last report live
// behind shared pointers that all copies use. The start text is captured once, when the operation
// begins.
Progresso Tfr_backup::progresso() {
  // An operation of more than a second shows how far it is after its start text.
  auto relogio = std::make_shared<QElapsedTimer>();
  relogio->start();
  auto ultimo = std::make_shared<qint64>(-1);
  return [this, relogio, ultimo, inicio = textoDaJanela(this, "textoInicio")](
             unsigned long long feitos, unsigned long long total) {
    const qint64 agora = relogio->elapsed();
    // A total of 0 would divide by zero below. After the first second, reports less than 100 ms
    // apart are dropped: one shown at 1000 lets 1060 pass in silence and shows 1100. The initial
    // -1 means that nothing has been shown yet.
    if (agora < 1000 || total == 0 || (*ultimo >= 0 && agora - *ultimo < 100)) return;
    *ultimo = agora;
    // 9 of 20 gives 900 / 20 = 45. The division rounds down, so 100% appears only when `feitos`
    // reaches `total`.
    mostrarStatus(inicio + QStringLiteral(" %1%").arg(feitos * 100 / total));
  };
}

fs::path Tfr_backup::escolherParaSalvar(const QString& titulo, std::string_view filtro,
                                        const char* extensao) {
  return chooseSaveFile(titulo, filtro, QString::fromLatin1(extensao), Paths(home_).dados(), this,
                        QStringLiteral("salvar"));
}

fs::path Tfr_backup::escolherParaAbrir(std::string_view filtro) {
  return chooseImageFile(kTituloAbrir, filtro, Paths(home_).dados(), this, QStringLiteral("abrir"));
}

// Worked out at each click instead of being kept from construction, so the path follows the
// translation that is current then.
fs::path Tfr_backup::arquivoDeSublinhados() const {
  return Paths::sublinhados(Biblia::diretorioDaTraducaoAtual(home_));
}

void Tfr_backup::bt_realizar_backup_anotacoesClick() {
  const fs::path escolhido = escolherParaSalvar(
      QString::fromUtf8("Escolha o local e o nome do arquivo de backup das anotações"),
      kFiltroAnotacoes, "bka");
  if (escolhido.empty()) return;
  mostrarStatus(textoDaJanela(this, "textoInicio"));
  const bool ok = PackDirectoryIntoFile(
      Paths(home_).pastaDeNotas(), comExtensao(escolhido, "bka"), true,
      [this](const std::string& m) { dialogo().mostrarErro(toQString(m)); }, progresso());
  mostrarStatus(ok ? textoDaJanela(this, "textoFim") : QStringLiteral("ERROR!"));
}

void Tfr_backup::bt_restaurar_backup_anotacoesClick() {
  const fs::path escolhido = escolherParaAbrir(kFiltroAnotacoes);
  if (escolhido.empty()) return;
  mostrarStatus(textoDaJanela(this, "textoInicio"));
  // Tested before the folder is made or the pack opened, so a wrong choice changes nothing on
  // disk.
  if (!temExtensao(escolhido, "bka")) {
    mostrarStatus(kArquivoErrado);
    return;
  }
  const fs::path notas = Paths(home_).pastaDeNotas();
  std::error_code erro;
  // True only when this call made the folder; one that already existed is never removed after a
  // failure.
  const bool criada = !fs::exists(notas, erro) && criarDiretorios(notas);
  const bool ok = UnPackFile(
      escolhido, notas, true, [this](const std::string& m) { dialogo().mostrarErro(toQString(m)); },
      progresso());
  // fs::remove takes away a directory only when it is empty, so a folder that already received
  // files stays; `erro` receives that failure in place of an exception.
  if (!ok && criada) fs::remove(notas, erro);  // a refused restore leaves the home as it was
  mostrarStatus(ok ? textoDaJanela(this, "textoFim") : QStringLiteral("ERROR!"));
  if (ok) Q_EMIT restaurado(Restaurado::kAnotacoes);
}

void Tfr_backup::salvarCopia(const fs::path& dados, const char* extensao, const QString& titulo,
                             std::string_view filtro) {
  const fs::path escolhido = escolherParaSalvar(titulo, filtro, extensao);
  if (escolhido.empty()) return;
  mostrarStatus(textoDaJanela(this, "textoInicio"));
  const FileRead lido = readUserFile(dados, kMaiorCopia);
  // The read is tested first, so a store that could not be read never overwrites an older backup
  // with empty contents.
  const bool ok = lido.ok() && writeFileAtomically(comExtensao(escolhido, extensao), lido.bytes);
  mostrarStatus(ok ? textoDaJanela(this, "textoFim") : QStringLiteral("ERROR!"));
}

// All grounds for refusing the chosen file (extension, reading, shape) are tested before the lock
// is taken and the store touched.
void Tfr_backup::restaurarCopia(const fs::path& dados, const char* extensao,
                                std::string_view filtro, bool (*pareceCorreto)(std::string_view),
                                Restaurado restaurados) {
  const fs::path escolhido = escolherParaAbrir(filtro);
  if (escolhido.empty()) return;
  mostrarStatus(textoDaJanela(this, "textoInicio"));
  if (!temExtensao(escolhido, extensao)) {
    mostrarStatus(kArquivoErrado);
    return;
  }
  const FileRead copia = readUserFile(escolhido, kMaiorCopia);
  if (!copia.ok()) {
    mostrarStatus(QStringLiteral("ERROR!"));
    return;
  }
  if (!pareceCorreto(copia.bytes)) {
    mostrarStatus(kArquivoErrado);
    return;
  }
  bool ok = false;
  {
    // Held from reading the current store until the new one is written, so that no other holder of
    // this lock changes the store in between. The block releases it before restaurado is emitted,
    // so listeners run without it.
    FileLock trava(dados);
    const FileRead atual = readUserFile(dados, kMaiorCopia);
    fs::path anterior = dados;
    anterior += ".anterior";
    if (atual.ok()) {
      // Keeping the old contents is a condition for replacing them: if the .anterior file cannot
      // be written, the store stays as it is.
      ok = writeFileAtomically(anterior, atual.bytes) && writeFileAtomically(dados, copia.bytes);
    } else if (atual.missing()) {
      // With no store yet there is nothing to keep, but its folder may be missing too. A store
      // that fails to read for another reason enters neither branch and leaves `ok` false.
      ok = criarDiretorios(dados.parent_path()) && writeFileAtomically(dados, copia.bytes);
    }
  }
  mostrarStatus(ok ? textoDaJanela(this, "textoFim") : QStringLiteral("ERROR!"));
  if (ok) Q_EMIT restaurado(restaurados);
}

void Tfr_backup::bt_realizar_backup_sublinhadosClick() {
  salvarCopia(arquivoDeSublinhados(), "bks",
              QString::fromUtf8("Escolha o local e o nome do arquivo de backup dos sublinhados"),
              kFiltroSublinhados);
}

void Tfr_backup::bt_restaurar_backup_sublinhadosClick() {
  restaurarCopia(arquivoDeSublinhados(), "bks", kFiltroRestaurarSublinhados,
                 &pareceArquivoDeSublinhados, Restaurado::kSublinhados);
}

void Tfr_backup::bt_realizar_backup_porta_versiculosClick() {
  salvarCopia(
      Paths(home_).portaVersiculos(), "bpv",
      QString::fromUtf8("Escolha o local e o nome do arquivo de backup do Porta Versículos"),
      kFiltroPortaVersiculos);
}

void Tfr_backup::bt_restaurar_backup_porta_versiculosClick() {
  restaurarCopia(Paths(home_).portaVersiculos(), "bpv", kFiltroPortaVersiculos,
                 &pareceArquivoDoPortaVersiculos, Restaurado::kPortaVersiculos);
}

}  // namespace velarim
