/*
 * Builds a small dictionary window and keeps its boxes in step with the chosen entry. Typing, a
 * click on the list and the timer's check of the reading view all end in detalhes, which takes an
 * entry index and fills the boxes; the same index is the row in the list. The reference box then
 * feeds the open button, which passes its text to the opener set from outside. The reading view is
 * polled, and the last page examined is remembered so that staying on a page does not repeat the
 * work.
 */
#include "study/fr_nomesbiblicos.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>

#include "bible/biblia.h"
#include "bible/canon.h"
#include "bible/passagem_biblica.h"
#include "bible/texto_da_passagem.h"
#include "reading/fr_aberta.h"
#include "study/botao_de_anuncio.h"
#include "study/tabela_de_ferramentas.h"
#include "util/color_text.h"
#include "util/cp1252.h"
#include "util/paths.h"
#include "util/qt_text.h"
#include "util/text.h"
#include "windows/dialog001.h"

namespace velarim {

std::filesystem::path Tfr_nomesbiblicos::pastaDeDados(const std::filesystem::path& home) {
  return Paths(home).ferramenta("nomes_biblicos") / "dados";
}

std::filesystem::path Tfr_nomesbiblicos::arquivoDoModoAtivo(const std::filesystem::path& home) {
  return pastaDeDados(home) / "toolisactive.flag";
}

Tfr_nomesbiblicos::Tfr_nomesbiblicos(const std::filesystem::path& home, Tfr_aberta* aberta,
                                     QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint),
      home_(home),
      aberta_(aberta) {
  setObjectName(QStringLiteral("fr_nomesbiblicos"));
  setWindowTitle(QStringLiteral("Nomes Bíblicos"));

  auto* grade = new QGridLayout(this);
  auto* rotulo = new QLabel(QStringLiteral("Nome:"), this);
  ed_busca_ = new QLineEdit(this);
  ed_busca_->setObjectName(QStringLiteral("ed_busca"));
  rotulo->setBuddy(ed_busca_);
  lb_nomes_ = new QListWidget(this);
  lb_nomes_->setObjectName(QStringLiteral("lb_nomes"));
  lb_nomes_->setUniformItemSizes(true);
  ed_ref_ = new QLineEdit(this);
  ed_ref_->setObjectName(QStringLiteral("ed_ref"));
  ed_ref_->setReadOnly(true);
  memo_info_ = new QPlainTextEdit(this);
  memo_info_->setObjectName(QStringLiteral("memo_info"));
  memo_info_->setReadOnly(true);
  memo_texto_ = new QPlainTextEdit(this);
  memo_texto_->setObjectName(QStringLiteral("memo_texto"));
  memo_texto_->setReadOnly(true);
  bt_abrir_biblia_na_referencia_ = new QPushButton(QStringLiteral("abrir"), this);
  bt_abrir_biblia_na_referencia_->setObjectName(QStringLiteral("bt_abrir_biblia_na_referencia"));
  bt_abrir_biblia_na_referencia_->setToolTip(QStringLiteral("Abrir Bíblia na referência"));
  bt_ads_ = new QPushButton(this);
  bt_ads_->setObjectName(QStringLiteral("bt_ads"));
  bt_ads_->setFlat(true);
  bt_ads_->setCursor(Qt::PointingHandCursor);
  anuncio_ = std::make_unique<BotaoDeAnuncio>(bt_ads_, home_, QStringLiteral("nomes_biblicos_ads"));

  grade->addWidget(rotulo, 0, 0);
  grade->addWidget(ed_busca_, 0, 1);
  grade->addWidget(lb_nomes_, 1, 0, 4, 2);
  grade->addWidget(ed_ref_, 0, 2);
  grade->addWidget(bt_abrir_biblia_na_referencia_, 0, 3);
  grade->addWidget(memo_info_, 1, 2, 2, 2);
  grade->addWidget(memo_texto_, 3, 2, 2, 2);
  grade->addWidget(bt_ads_, 5, 0, 1, 4);
  grade->setColumnMinimumWidth(1, 150);
  grade->setColumnMinimumWidth(2, 260);
  setFixedSize(620, 340);

  connect(ed_busca_, &QLineEdit::textChanged, this, [this] { ed_buscaChange(); });
  connect(lb_nomes_, &QListWidget::itemClicked, this,
          [this] { detalhes(lb_nomes_->currentRow()); });
  // The first click of a double click has already run detalhes for the row, so ed_ref_ holds that
  // row's reference when this handler reads it.
  connect(lb_nomes_, &QListWidget::itemDoubleClicked, this,
          [this] { bt_abrir_biblia_na_referenciaClick(); });
  connect(bt_abrir_biblia_na_referencia_, &QPushButton::clicked, this,
          [this] { bt_abrir_biblia_na_referenciaClick(); });

  // The two files, then the list of keys; nothing when either cannot be read.
  std::string arquivo;
  // On failure nomes_ stays empty and erro_ is set, which showEvent reports; the rest of the
  // window is still built.
  if (std::optional<NomesBiblicos> lidos = NomesBiblicos::carregar(pastaDeDados(home_), &arquivo)) {
    nomes_ = std::move(*lidos);
    QStringList chaves;
    chaves.reserve(nomes_.quantidade());
    for (int i = 0; i < nomes_.quantidade(); ++i) chaves << toQString(nomes_.entrada(i).chave);
    // Row i of the list is entry i of nomes_. The handlers pass row numbers straight to detalhes
    // and back, so the list must not be sorted or filtered by itself.
    lb_nomes_->addItems(chaves);
  } else {
    erro_ = QStringLiteral("Não foi possível abrir o arquivo ") + toQString(arquivo);
  }
  ativo_ = lerModoAtivo(arquivoDoModoAtivo(home_));

  // The timer runs whether or not the active mode is on; verificarModoAtivo returns at once while
  // it is off, so definirModoAtivo takes effect on the next tick without touching the timer.
  timer_ = new QTimer(this);
  timer_->setObjectName(QStringLiteral("timer_verificar_ativo"));
  timer_->setInterval(1000);
  connect(timer_, &QTimer::timeout, this, [this] { verificarModoAtivo(); });
  timer_->start();
}

// Defined here because the header only forward-declares TDialog001 and BotaoDeAnuncio, and their
// unique_ptr members need the complete types to be destroyed.
Tfr_nomesbiblicos::~Tfr_nomesbiblicos() = default;

// Prefers the program's dialog and creates the window's own only at the first message without one.
// The choice is made on each call, so a dialog set later takes over.
TDialog001& Tfr_nomesbiblicos::dialogo() {
  if (dialogo_) return *dialogo_;
  if (!dialogoProprio_) dialogoProprio_ = std::make_unique<TDialog001>();
  return *dialogoProprio_;
}

void Tfr_nomesbiblicos::showEvent(QShowEvent* evento) {
  QWidget::showEvent(evento);
  ed_busca_->setFocus();
  anuncio_->ler();
  if (!erro_.isEmpty()) {
    const QString mensagem = erro_;
    // Posted to the event loop so that the show event finishes before the message opens. With
    // `this` as context, the call is dropped if the window is destroyed first.
    QTimer::singleShot(0, this, [this, mensagem] { dialogo().mostrarErro(mensagem); });
  }
}

// Selecting a row from code does not emit itemClicked, so detalhes is called explicitly. With no
// match the selection is removed, but detalhes(-1) returns at once and the boxes keep the last
// entry shown.
void Tfr_nomesbiblicos::ed_buscaChange() {
  const int i = nomes_.procurar(fromQString(ed_busca_->text()));
  if (i < 0) {
    lb_nomes_->setCurrentRow(-1);
    lb_nomes_->clearSelection();
  } else {
    lb_nomes_->setCurrentRow(i);
  }
  detalhes(i);
  ed_busca_->setCursorPosition(static_cast<int>(ed_busca_->text().size()));
}

void Tfr_nomesbiblicos::detalhes(int i) {
  if (i < 0 || i >= nomes_.quantidade()) return;
  {
    // Without the blocker, setText would emit textChanged and run ed_buscaChange, which calls this
    // method again.
    const QSignalBlocker bloqueio(ed_busca_);
    ed_busca_->setText(toQString(nomes_.entrada(i).chave));
  }
  const std::string referencia = nomes_.referenciaMostrada(i);
  ed_ref_->setText(toQString(referencia));
  memo_info_->setPlainText(toQString(nomes_.significado(i)));
  // An entry without a reference must clear the verse box, or the previous name's verse would stay
  // beside it.
  if (referencia.empty()) {
    memo_texto_->clear();
    return;
  }
  if (!aberta_) return;
  const Biblia& biblia = aberta_->biblia();
  const PassagemBiblica p = interpretarPassagem(referencia);
  if (p.tipo == PassagemBiblica::kInvalida) {
    memo_texto_->setPlainText(toQString(textoDaPassagem(biblia, referencia)));
    return;
  }
  // A reference to a whole chapter is looked up as verse 0; one with verses uses its first, so a
  // range starting at verse 3 shows verse 3.
  const int versiculo = p.tipo == PassagemBiblica::kCapitulo ? 0 : p.versiculoInicial;
  const Versiculo v = biblia.versiculos().buscarVersiculo(p.livro, p.capitulo, versiculo);
  memo_texto_->setPlainText(toQString(v.texto + " (" + referencia + ")"));
}

void Tfr_nomesbiblicos::bt_abrir_biblia_na_referenciaClick() {
  const std::string referencia = trimmed(fromQString(ed_ref_->text()));
  if (abrirReferencia_) abrirReferencia_(referencia);
}

void Tfr_nomesbiblicos::verificarModoAtivo() {
  if (!ativo_ || ocupado_ || !aberta_) return;
  ocupado_ = true;
  // Clears the busy flag on every way out of the method, including the early returns below; a flag
  // left set would stop all later checks.
  struct Liberar {
    bool& flag;
    ~Liberar() { flag = false; }
  } liberar{ocupado_};

  const int pagina = aberta_->paginaAtual;
  if (pagina < 0 || pagina == ultimaPagina_) return;
  // Recorded before the book test, so a front page is also examined once. Going from page 40 to a
  // front page and back to 40 makes 40 count as new again, provided a tick saw the front page.
  ultimaPagina_ = pagina;
  // Only a Bible page shows verses; the front and title pages leave the last layout behind.
  if (!ehLivro(aberta_->livroAtual)) return;

  const Biblia& biblia = aberta_->biblia();
  const TPaginaBiblica& layout = biblia.tools().paginaBiblica();
  for (int coluna = 0; coluna < 2; ++coluna) {
    for (const std::string& chave : layout.coluna(coluna).referencias) {
      const std::string texto = biblia.tools().textoDaReferencia(chave);
      const PassagemBiblica p = interpretarPassagem(texto);
      if (p.tipo == PassagemBiblica::kInvalida) continue;
      const int versiculo = p.tipo == PassagemBiblica::kCapitulo ? 0 : p.versiculoInicial;
      const int i = nomes_.entradaDoVersiculo(p.livro, p.capitulo, versiculo);
      if (i < 0) continue;
      // If the reader has turned the page meanwhile, this match is stale. ultimaPagina_ still
      // holds the old page, so the next tick examines the new one.
      if (aberta_->paginaAtual != pagina) return;
      lb_nomes_->setCurrentRow(i);
      detalhes(i);
      show();
      raise();
      const Versiculo v = biblia.versiculos().buscarVersiculo(p.livro, p.capitulo, versiculo);
      // The verse is marked by its text, and both columns are tried. The return that follows ends
      // the search, so a page with several listed verses shows only the first, in column order.
      aberta_->marcarVersiculo(aberta_->coluna(0), v.texto, kClPurple);
      aberta_->marcarVersiculo(aberta_->coluna(1), v.texto, kClPurple);
      return;
    }
  }
}

}  // namespace velarim
