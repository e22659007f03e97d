/*
 * Lists the recorded verses in a four-column table, newest first, and records new ones without
 * making the interface wait for the disk. registrarHistorico queues an entry under a mutex;
 * gravarPendentes writes the queue in batches on a worker thread and posts each result back, where
 * aplicarRegistro either adds the rows or asks for a reload. A reload is only marked in
 * recarregar_, and atualizar does it from a one-second timer or when the window is shown. Clearing
 * or shortening the file first calls aguardarGravacao, so that queued entries are not written
 * afterwards.
 */
#include "study/fr_historico_versiculos.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <string>

#include "bible/biblia.h"
#include "language/aplicador_linguagem.h"
#include "language/layout_linguagem.h"
#include "language/linguagem_interface.h"
#include "platform/clock.h"
#include "platform/date_time.h"
#include "util/files.h"
#include "util/integer.h"
#include "util/qt_text.h"
#include "util/text.h"
#include "windows/dialog001.h"

namespace velarim {

namespace {

constexpr int kLargurasDasColunas[] = {109, 120, 398, 123};
constexpr int kAlturaDaLinha = 18;

// Where a row's first cell keeps the verse of its entry.
constexpr int kPapelDoLivro = Qt::UserRole;
constexpr int kPapelDoCapitulo = Qt::UserRole + 1;
constexpr int kPapelDoVersiculo = Qt::UserRole + 2;

// The width of the date column: at least its design width, and room for the longest date and
// time the current locale writes ("31/12/2026::23:59:59", "12/31/26::11:59:59 PM").
int larguraDaData(const QTableWidget& grade) {
  const QString maisLonga = dateText(QDate(2026, 12, 31)) + QStringLiteral("::") +
                            timeText(QTime(23, 59, 59));
  const QFontMetrics medida = grade.fontMetrics();
  return std::max(kLargurasDasColunas[0],
                  medida.horizontalAdvance(maisLonga) + 2 * medida.averageCharWidth() + 8);
}

// Leaving out Qt::ItemIsEditable makes the cell read-only. The table owns the item once setItem
// has taken it.
QTableWidgetItem* celula(const QString& texto) {
  auto* item = new QTableWidgetItem(texto);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  return item;
}

}  // namespace

Tfr_historico_versiculos::Tfr_historico_versiculos(std::filesystem::path home, QWidget* parent)
    : QDialog(parent), arquivo_(std::move(home)) {
  setObjectName(QStringLiteral("Tfr_historico_versiculos"));
  // gravarPendentes clears gravando_ just before it returns, so a new task can be started while
  // the old one is ending. A single thread keeps the two from overlapping and the entries in
  // order.
  gravador_.setMaxThreadCount(1);

  grid_actions_ = new QTableWidget(0, 4, this);
  grid_actions_->setObjectName(QStringLiteral("grid_actions"));
  grid_actions_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_actions_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_actions_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_actions_->verticalHeader()->hide();
  grid_actions_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid_actions_->verticalHeader()->setDefaultSectionSize(kAlturaDaLinha);
  grid_actions_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  grid_actions_->horizontalHeader()->setHighlightSections(false);
  grid_actions_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  for (int c = 0; c < 4; ++c) grid_actions_->setColumnWidth(c, kLargurasDasColunas[c]);
  grid_actions_->setColumnWidth(0, larguraDaData(*grid_actions_));
  grid_actions_->setWordWrap(false);
  connect(grid_actions_, &QTableWidget::cellDoubleClicked, this,
          [this](int, int) { bt_abrir_no_versiculoClick(); });

  bt_abrir_no_versiculo_ =
      new QPushButton(QStringLiteral("Abrir Bíblia no versículo selecionado"), this);
  bt_abrir_no_versiculo_->setObjectName(QStringLiteral("bt_abrir_no_versiculo"));
  bt_copiar_ = new QPushButton(QStringLiteral("Copiar Versículo Selecionado"), this);
  bt_copiar_->setObjectName(QStringLiteral("bt_copiar"));
  bt_limpar_historico_ = new QPushButton(QStringLiteral("Limpar Histórico"), this);
  bt_limpar_historico_->setObjectName(QStringLiteral("bt_limpar_historico"));
  // Buttons in a QDialog are auto-default, so Enter in the number field would also press one of
  // them.
  for (QPushButton* b : {bt_abrir_no_versiculo_, bt_copiar_, bt_limpar_historico_}) {
    b->setAutoDefault(false);
  }
  connect(bt_abrir_no_versiculo_, &QPushButton::clicked, this,
          &Tfr_historico_versiculos::bt_abrir_no_versiculoClick);
  connect(bt_copiar_, &QPushButton::clicked, this, &Tfr_historico_versiculos::bt_copiarClick);
  connect(bt_limpar_historico_, &QPushButton::clicked, this,
          &Tfr_historico_versiculos::bt_limpar_historicoClick);

  gb_qtd_linhas_ = new QGroupBox(QStringLiteral("Quantidade de Linhas do Histórico"), this);
  gb_qtd_linhas_->setObjectName(QStringLiteral("gb_qtd_linhas"));
  ed_qtd_linhas_ = new QLineEdit(gb_qtd_linhas_);
  ed_qtd_linhas_->setObjectName(QStringLiteral("ed_qtd_linhas"));
  ed_qtd_linhas_->setMaximumWidth(80);
  bt_ok_qtd_linhas_ = new QPushButton(QStringLiteral("OK"), gb_qtd_linhas_);
  bt_ok_qtd_linhas_->setObjectName(QStringLiteral("bt_ok_qtd_linhas"));
  bt_ok_qtd_linhas_->setAutoDefault(false);
  connect(bt_ok_qtd_linhas_, &QPushButton::clicked, this,
          &Tfr_historico_versiculos::bt_ok_qtd_linhasClick);
  // Enter in the number field applies it, as its "OK" does.
  connect(ed_qtd_linhas_, &QLineEdit::returnPressed, this,
          &Tfr_historico_versiculos::bt_ok_qtd_linhasClick);
  auto* linhaQtd = new QHBoxLayout(gb_qtd_linhas_);
  linhaQtd->addWidget(ed_qtd_linhas_);
  linhaQtd->addWidget(bt_ok_qtd_linhas_);

  auto* botoes = new QHBoxLayout;
  botoes->addWidget(bt_abrir_no_versiculo_);
  botoes->addWidget(bt_copiar_);
  botoes->addWidget(bt_limpar_historico_);
  botoes->addStretch(1);
  botoes->addWidget(gb_qtd_linhas_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(grid_actions_, 1);
  layout->addLayout(botoes);

  int largura = 0;
  for (int w : kLargurasDasColunas) largura += w;
  // The design widths add up to 109 + 120 + 398 + 123 = 750, to which both frame edges and 40
  // pixels are added.
  resize(largura + 2 * grid_actions_->frameWidth() + 40, 420);

  reloadTimer_ = new QTimer(this);
  reloadTimer_->setObjectName(QStringLiteral("reloadTimer"));
  reloadTimer_->setInterval(1000);
  connect(reloadTimer_, &QTimer::timeout, this, &Tfr_historico_versiculos::reloadTimerTimer);
  // The window is not visible yet, so this only sets recarregar_ and the first showEvent fills the
  // table.
  pedirRecarga();
}

void Tfr_historico_versiculos::definirBiblia(std::shared_ptr<const Biblia> biblia) {
  biblia_ = std::move(biblia);
  // Book names and verse texts in the rows come from the Bible, so all rows have to be made again.
  pedirRecarga();
}

std::span<const LayoutDeLinguagem* const> Tfr_historico_versiculos::arquivosDeLinguagem() {
  static const LayoutDeLinguagem* const kArquivos[] = {&kLayoutHistoricoVersiculos};
  return kArquivos;
}

ResultadoAplicacao Tfr_historico_versiculos::aplicarLinguagem(
    const TLinguagemInterface& linguagem) {
  ResultadoAplicacao r = linguagem.aplicarArquivos(arquivosDeLinguagem(), this);
  // The interface language chose the locale the dates are written in.
  grid_actions_->setColumnWidth(0, larguraDaData(*grid_actions_));
  // The mode names in the last column come from the language too, so the rows are rebuilt.
  pedirRecarga();
  return r;
}

// The worker uses this object's queue, mutex and file, so it must end first. It empties the queue
// before it ends, so entries still waiting are written; results posted to this window are
// discarded with it.
Tfr_historico_versiculos::~Tfr_historico_versiculos() { gravador_.waitForDone(); }

void Tfr_historico_versiculos::registrarHistorico(std::string_view livro, std::string_view capitulo,
                                                  std::string_view versiculo,
                                                  std::string_view ferramenta) {
  // The time is taken at the call, so an entry that waits in the queue still carries the moment of
  // its use.
  const QDateTime agora = Clock::now();
  const QString quando = dateText(agora.date()) + QStringLiteral("::") + timeText(agora.time());
  {
    std::lock_guard<std::mutex> guarda(mutexPendentes_);
    pendentes_.push_back({fromQString(quando), std::string(livro), std::string(capitulo),
                          std::string(versiculo), std::string(ferramenta)});
    // A running task looks at the queue again before it ends and will find this entry. The push
    // and the flag share one lock, so no entry can slip in between that last look and the end of
    // the task.
    if (gravando_) return;
    gravando_ = true;
  }
  gravador_.start([this] { gravarPendentes(); });
}

void Tfr_historico_versiculos::gravarPendentes() {
  while (true) {
    std::vector<NovaEntrada> lote;
    {
      std::lock_guard<std::mutex> guarda(mutexPendentes_);
      // Takes the whole queue and leaves it empty, so the lock is not held during the file work
      // and entries that arrive close together are written as one batch.
      lote.swap(pendentes_);
      if (lote.empty()) {
        // Cleared under the lock that found the queue empty. Done after unlocking, an entry pushed
        // in between would see a running task and stay unwritten.
        gravando_ = false;
        return;
      }
    }
    ArquivoHistorico::Registro registro = arquivo_.registrar(lote);
    // Widgets may be touched only on the interface thread, so the result is queued to run there.
    QMetaObject::invokeMethod(
        this, [this, registro = std::move(registro)] { aplicarRegistro(registro); },
        Qt::QueuedConnection);
  }
}

// After waitForDone the results are still posted events; delivering them here brings the table's
// state up to date before the caller goes on. Must be called on the interface thread.
void Tfr_historico_versiculos::aguardarGravacao() {
  gravador_.waitForDone();
  QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void Tfr_historico_versiculos::aplicarRegistro(const ArquivoHistorico::Registro& registro) {
  if (registro.acrescentadas.empty() && !registro.relido) return;
  // Rows are changed in place only when the table shows the file exactly as it was before this
  // write: visible, no reload due, the file not reread and the versions equal. An empty history is
  // reloaded as well, because its placeholder row would otherwise stay below the new entry.
  if (!isVisible() || recarregar_ || registro.relido || registro.versaoAnterior != versaoExibida_ ||
      linhasComEntradas() == 0) {
    pedirRecarga();
    return;
  }
  // The newest entries at the top, the entries the limit removed from the bottom.
  linhasNaUltimaAtualizacao_ +=
      static_cast<int>(registro.acrescentadas.size()) - registro.removidas;
  for (int i = 0; i < registro.removidas && grid_actions_->rowCount() > 0; ++i) {
    grid_actions_->removeRow(grid_actions_->rowCount() - 1);
  }
  // Each line goes in at row 0, so the last of the batch ends on top, the order atualizar gives.
  for (const std::string& linha : registro.acrescentadas) {
    if (const auto entrada = ArquivoHistorico::interpretarLinha(linha)) {
      grid_actions_->insertRow(0);
      preencherLinha(0, *entrada);
    }
  }
  // The next result's versaoAnterior is compared with this; left unchanged, it would turn each
  // later write into a full reload.
  versaoExibida_ = registro.versao;
  // Goes through atualizar so that a table left without rows gets its placeholder row back.
  if (grid_actions_->rowCount() == 0) atualizar();
}

// A timer already running is not restarted, so requests within the same second share one reload.
// While the window is hidden only the flag is set, and showEvent acts on it.
void Tfr_historico_versiculos::pedirRecarga() {
  recarregar_ = true;
  if (isVisible() && !reloadTimer_->isActive()) reloadTimer_->start();
}

// One row with an empty date is the placeholder of an empty history and counts as 0 entries.
int Tfr_historico_versiculos::linhasComEntradas() const {
  const int linhas = grid_actions_->rowCount();
  if (linhas == 1) {
    const QTableWidgetItem* data = grid_actions_->item(0, 0);
    if (data == nullptr || data->text().isEmpty()) return 0;
  }
  return linhas;
}

void Tfr_historico_versiculos::preencherLinha(int linha, const EntradaHistorico& entrada) {
  QString referencia;
  QString texto;
  if (biblia_) {
    referencia = toQString(biblia_->tools().nomeDoLivro(entrada.livro));
    texto = toQString(biblia_->versiculos()
                          .buscarVersiculo(entrada.livro, entrada.capitulo, entrada.versiculo)
                          .texto);
  } else {
    // Without a Bible the book is shown as "0" and the verse text stays empty until definirBiblia
    // asks for a reload.
    referencia = QStringLiteral("0");
  }
  // Chapter and verse are counted from zero in the entry: 2 and 15 are shown as "3 : 16".
  referencia += QStringLiteral(" %1 : %2").arg(entrada.capitulo + 1).arg(entrada.versiculo + 1);
  QTableWidgetItem* data = celula(toQString(entrada.dataHora));
  // The date cell keeps the numbers themselves, still counted from zero, so that opening a verse
  // need not take the shown reference apart.
  data->setData(kPapelDoLivro, entrada.livro);
  data->setData(kPapelDoCapitulo, entrada.capitulo);
  data->setData(kPapelDoVersiculo, entrada.versiculo);
  grid_actions_->setItem(linha, 0, data);
  grid_actions_->setItem(linha, 1, celula(referencia));
  grid_actions_->setItem(linha, 2, celula(texto));
  grid_actions_->setItem(linha, 3, celula(nomeDoModo(entrada.ferramenta)));
}

void Tfr_historico_versiculos::reloadTimerTimer() {
  if (recarregar_) atualizar();
  // Makes the repeating timer act once for each request; pedirRecarga starts it again.
  reloadTimer_->stop();
}

// A code's place in kCodigos is the index of its name: "-1" takes name 0 and "3" takes name 4.
// "-2" is shown as it is, a code past the end of a shorter list gives an empty text, and an
// unknown code gives "?".
QString Tfr_historico_versiculos::nomeDoModo(const std::string& ferramenta) const {
  static const char* const kCodigos[] = {"-1", "0", "1", "2", "3", "4", "5", "6", "7", "8"};
  if (ferramenta == "-2") return QStringLiteral("-2");
  const QStringList nomes = textosDaJanela(this, "nomesDosModos");
  for (int i = 0; i < 10; ++i) {
    if (ferramenta == kCodigos[i]) return i < nomes.size() ? nomes[i] : QString();
  }
  return QStringLiteral("?");
}

void Tfr_historico_versiculos::atualizar() {
  recarregar_ = false;
  grid_actions_->setHorizontalHeaderLabels(textosDaJanela(this, "titulosDasColunas"));
  // Also stores the version of the lines read, which aplicarRegistro later compares with each
  // write.
  const std::vector<std::string> linhas = arquivo_.linhas(&versaoExibida_);
  linhasNaUltimaAtualizacao_ = static_cast<int>(linhas.size());
  grid_actions_->clearContents();
  grid_actions_->setRowCount(0);
  grid_actions_->setRowCount(static_cast<int>(linhas.size()));
  int linha = 0;
  for (int i = static_cast<int>(linhas.size()) - 1; i >= 1; --i) {
    const auto entrada = ArquivoHistorico::interpretarLinha(linhas[static_cast<size_t>(i)]);
    if (!entrada) continue;  // a damaged line is left out, never shown half-read
    preencherLinha(linha, *entrada);
    ++linha;
  }
  if (linha == 0) {
    // An empty history still shows one empty row under the titles.
    grid_actions_->setRowCount(1);
    for (int c = 0; c < 4; ++c) grid_actions_->setItem(0, c, celula(QString()));
  } else {
    // Rows were made for all lines, so the surplus is cut: 6 lines with one damaged make 6 rows,
    // of which 4 stay.
    grid_actions_->setRowCount(linha);
  }
}

// Selection is by single whole rows, so the first selected cell tells the row. Returns -1 for no
// selection and for the placeholder row, whose date is empty.
int Tfr_historico_versiculos::linhaSelecionadaComEntrada() const {
  const QList<QTableWidgetItem*> selecao = grid_actions_->selectedItems();
  if (selecao.isEmpty()) return -1;
  const int linha = selecao.first()->row();
  const QTableWidgetItem* data = grid_actions_->item(linha, 0);
  if (!data || data->text().isEmpty()) return -1;
  return linha;
}

void Tfr_historico_versiculos::bt_abrir_no_versiculoClick() {
  const int linha = linhaSelecionadaComEntrada();
  if (linha < 0) return;
  const QTableWidgetItem* data = grid_actions_->item(linha, 0);
  // Posted before accept closes the window, so the choice is already in place when the window
  // ends.
  versiculoSelecionado.postar(ChaveVersiculo{data->data(kPapelDoLivro).toInt(),
                                             data->data(kPapelDoCapitulo).toInt(),
                                             data->data(kPapelDoVersiculo).toInt()});
  accept();
}

void Tfr_historico_versiculos::bt_copiarClick() {
  const int linha = linhaSelecionadaComEntrada();
  if (linha < 0) return;
  // Joins the verse text of column 2 and the reference of column 1, as in "text (book 3 : 16)".
  QApplication::clipboard()->setText(grid_actions_->item(linha, 2)->text() + QStringLiteral(" (") +
                                     grid_actions_->item(linha, 1)->text() + QStringLiteral(")"));
}

void Tfr_historico_versiculos::bt_limpar_historicoClick() {
  // Without a dialog the question cannot be asked, and nothing is cleared.
  if (!dialogo_ ||
      !dialogo_->perguntar(QStringLiteral("Você realmente deseja limpar o histórico?"))) {
    return;
  }
  // An entry still queued would otherwise be written after the clearing and show up in the emptied
  // history.
  aguardarGravacao();
  arquivo_.limpar();
  pedirRecarga();
}

void Tfr_historico_versiculos::bt_ok_qtd_linhasClick() {
  const std::string texto = fromQString(ed_qtd_linhas_->text().trimmed());
  // Text with a sign or a letter and digits that parseInt cannot turn into an int both end as
  // nullopt and share the error below.
  const std::optional<int> lido = somenteDigitos(texto) ? parseInt(texto) : std::nullopt;
  if (!lido) {
    if (dialogo_) {
      dialogo_->mostrarErro(
          QStringLiteral("Informe um valor válido para a quantidade de linhas do histórico."));
    }
    ed_qtd_linhas_->setText(QStringLiteral("5"));
    ed_qtd_linhas_->setFocus();
    return;
  }
  const int n = *lido;
  if (n > kMaximoDeLinhas) {
    if (dialogo_) {
      dialogo_->mostrarInformacao(QStringLiteral(
          "Informe um valor de no máximo 100000 para a quantidade de linhas do histórico."));
    }
    ed_qtd_linhas_->setFocus();
    return;
  }
  // Together with the test above, this accepts 5 up to kMaximoDeLinhas. A refused number stays in
  // the field to be corrected, and the stored limit does not change.
  if (n <= 4) {
    if (dialogo_) {
      dialogo_->mostrarInformacao(
          QStringLiteral("Informe um valor maior para a quantidade de linhas do histórico."));
    }
    ed_qtd_linhas_->setFocus();
    return;
  }
  aguardarGravacao();
  arquivo_.gravarLimite(n);
  // Compares with the lines counted at the last update, adjusted by aplicarRegistro since. With 10
  // lines, a limit of 10 trims the file (9 < 10), while 11 only stores the limit.
  if (n - 1 < linhasNaUltimaAtualizacao_) {
    arquivo_.manterUltimas(n);
    pedirRecarga();
  }
}

void Tfr_historico_versiculos::showEvent(QShowEvent* evento) {
  ed_qtd_linhas_->setText(toQString(arquivo_.textoDoLimite()));
  // Drops the choice of an earlier showing, so closing the window without choosing does not hand
  // on an old verse.
  versiculoSelecionado.limpar();
  grid_actions_->setHorizontalHeaderLabels(textosDaJanela(this, "titulosDasColunas"));
  // Does at once any reload asked for while the window was hidden, so it opens with current rows
  // instead of waiting for the timer.
  if (recarregar_) atualizar();
  QDialog::showEvent(evento);
}

}  // namespace velarim
