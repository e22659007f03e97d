/*
 * Shows one Bible verse at a time with the user's comment on it, taken from a stored list, and
 * lets the user add, annotate, delete, print and search those verses. Most buttons hand a request
 * to pedidoPortaVersiculos through pedir; the reading, saving and printing methods do the work.
 * preencherLista reads arquivo_ into the list widget and must run before an entry is picked, since
 * the selected row's text carries the record's position in the file. The stepping methods end in
 * mostrarRegistro, which fills the verse view and the comment editor. Books, chapters and verses
 * are zero-based inside and one-based on screen, and biblia_ may be absent.
 */
#include "study/fr_porta_versiculos.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "bible/biblia.h"
#include "language/layout_linguagem.h"
#include "language/linguagem_interface.h"
#include "platform/addresses.h"
#include "platform/clock.h"
#include "reading/busca_online.h"
#include "util/integer.h"
#include "util/paths.h"
#include "util/qt_text.h"
#include "windows/dialog001.h"
#include "windows/impressao.h"

namespace velarim {

namespace {

constexpr int kLargura = 540;
// Spaces between the reference and the file position in a row's text; they push the position far
// to the right of what the user reads.
constexpr int kEspacosDaEntrada = 88;
constexpr int kPapelDaPosicao = Qt::UserRole;

// A comment as the file keeps it (Windows-1252, CR LF line breaks) and as the editor shows it.
std::string comentarioDoEditor(const QString& texto) {
  // Existing CR LF pairs are reduced to LF first; otherwise the second replacement would turn
  // "a\r\nb" into "a\r\r\nb".
  QString t = texto;
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return fromQString(t);
}

QString comentarioParaOEditor(const std::string& comentario) {
  QString t = toQString(comentario);
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return t;
}

// Makes a new generator from the clock's seed for each use, so no random state is kept between
// draws.
std::mt19937 geradorDoMomento() { return std::mt19937(Clock::seed()); }

// Gives a number from 0 to quantidade - 1, both included. The quantity must be at least 1, as the
// distribution needs its lower bound not above its upper one; callers check or clamp it first.
int sortear(std::mt19937& gerador, int quantidade) {
  return std::uniform_int_distribution<int>(0, quantidade - 1)(gerador);
}

}  // namespace

Tfr_porta_versiculos::Tfr_porta_versiculos(std::filesystem::path home, QWidget* parent)
    : QDialog(parent),
      home_(home),
      caminhoDoPeriodo_(Paths(home).periodico()),
      arquivo_(Paths(home).portaVersiculos()) {
  setObjectName(QStringLiteral("Tfr_porta_versiculos"));
  setWindowTitle(QStringLiteral("Porta Versículos"));
  setWindowModality(Qt::ApplicationModal);
  // Fixes the minimum and the maximum size together, so bt_clickClick has to move both limits to
  // change the height.
  setFixedSize(kLargura, kAlturaFechada);

  view_ = new QPlainTextEdit(this);
  view_->setObjectName(QStringLiteral("view"));
  view_->setReadOnly(true);
  view_->setGeometry(8, 8, kLargura - 16, 150);
  QFont fonte = view_->font();
  fonte.setPointSize(12);
  view_->setFont(fonte);

  bt_anterior_ = botao("bt_anterior", QStringLiteral("<<"), QRect(8, 166, 40, 26));
  bt_aleatorio_ = botao("bt_aleatorio", QStringLiteral("Aleatório"), QRect(52, 166, 90, 26));
  bt_proximo_ = botao("bt_proximo", QStringLiteral(">>"), QRect(146, 166, 40, 26));
  bt_copiar_ = botao("bt_copiar", QStringLiteral("Copiar"), QRect(194, 166, 80, 26));
  bt_imprimir_versiculo_ =
      botao("bt_imprimir_versiculo", QStringLiteral("Imprimir"), QRect(278, 166, 80, 26));
  bt_pesquisar_online_ =
      botao("bt_pesquisar_online", QStringLiteral("www"), QRect(362, 166, 50, 26));
  bt_pesquisar_online_->setToolTip(QStringLiteral("Pesquisar On-Line"));
  bt_pesquisar_online_->setEnabled(false);
  bt_fechar_ = botao("bt_fechar", QStringLiteral("Fechar"), QRect(452, 166, 80, 26));

  check_exibir_na_inicializacao_ = new QCheckBox(QStringLiteral("Exibir ao iniciar"), this);
  check_exibir_na_inicializacao_->setObjectName(QStringLiteral("check_exibir_na_inicializacao"));
  check_exibir_na_inicializacao_->setGeometry(8, 204, 200, 22);
  cb_periodicidade_ = new QComboBox(this);
  cb_periodicidade_->setObjectName(QStringLiteral("cb_periodicidade"));
  cb_periodicidade_->setGeometry(216, 204, 200, 24);
  // The entries 0 to 7 match the range definirPeriodo accepts; the index of the entry is the
  // period itself.
  for (int i = 0; i < 8; ++i) cb_periodicidade_->addItem(QString::number(i));
  bt_click_ = botao("bt_click", QStringLiteral("v"), QRect(kLargura - 40, 250, 32, 26));

  label_comentario_ = new QLabel(QStringLiteral("Comentário:"), this);
  label_comentario_->setObjectName(QStringLiteral("label_comentario"));
  label_comentario_->setGeometry(8, 294, 260, 18);
  memo_comentario_ = new QPlainTextEdit(this);
  memo_comentario_->setObjectName(QStringLiteral("memo_comentario"));
  memo_comentario_->setGeometry(8, 314, 260, 104);
  // The filter sees the keys typed here, which allows even an emptied comment to be saved.
  memo_comentario_->installEventFilter(this);
  bt_gravar_comentario_ =
      botao("bt_gravar_comentario", QStringLiteral("Gravar"), QRect(8, 422, 80, 24));
  bt_clear_ = botao("bt_clear", QStringLiteral("Limpar"), QRect(92, 422, 80, 24));

  label_conteudo_ = new QLabel(QStringLiteral("Versículos guardados:"), this);
  label_conteudo_->setObjectName(QStringLiteral("label_conteudo"));
  label_conteudo_->setGeometry(276, 294, 256, 18);
  lista_porta_versiculos_ = new QListWidget(this);
  lista_porta_versiculos_->setObjectName(QStringLiteral("lista_porta_versiculos"));
  lista_porta_versiculos_->setGeometry(276, 314, 256, 104);
  lista_porta_versiculos_->installEventFilter(this);
  bt_delete_ = botao("bt_delete", QStringLiteral("X"), QRect(276, 422, 30, 24));
  bt_imprimir_lista_ =
      botao("bt_imprimir_lista", QStringLiteral("Imprimir"), QRect(310, 422, 80, 24));

  cb_livro_ = new QComboBox(this);
  cb_livro_->setObjectName(QStringLiteral("cb_livro"));
  cb_livro_->setGeometry(8, 454, 150, 24);
  cb_livro_->installEventFilter(this);
  ed_cap_ = new QLineEdit(this);
  ed_cap_->setObjectName(QStringLiteral("ed_cap"));
  ed_cap_->setGeometry(162, 454, 40, 24);
  ed_vers_ = new QLineEdit(this);
  ed_vers_->setObjectName(QStringLiteral("ed_vers"));
  ed_vers_->setGeometry(206, 454, 40, 24);
  for (QLineEdit* e : {ed_cap_, ed_vers_}) {
    e->setMaxLength(3);
    // textEdited comes from the user's typing and not from setText, so putting "1" here does not
    // call the handler again, and the numbers set by guardarVersiculoDaCaixa do not pass through
    // it.
    connect(e, &QLineEdit::textEdited, this, [e](const QString& texto) {
      if (!parseInt(fromQString(texto))) e->setText(QStringLiteral("1"));
    });
  }
  bt_incluir_ = botao("bt_incluir", QStringLiteral("Incluir"), QRect(254, 453, 80, 26));
  bt_gravar_versiculo_ =
      botao("bt_gravar_versiculo", QStringLiteral("Guardar"), QRect(338, 453, 80, 26));

  for (QPushButton* b : {bt_aleatorio_, bt_anterior_, bt_proximo_}) {
    // The request is worked out once per button and captured by value, so one handler serves the
    // three buttons.
    const PedidoPortaVersiculos pedido = b == bt_aleatorio_  ? PedidoPortaVersiculos::kAleatorio
                                         : b == bt_anterior_ ? PedidoPortaVersiculos::kAnterior
                                                             : PedidoPortaVersiculos::kProximo;
    connect(b, &QPushButton::clicked, this, [this, pedido] {
      // The comment in the editor belongs to the entry being left, so saving is turned off before
      // another one is asked for.
      bt_gravar_comentario_->setEnabled(false);
      pedir(pedido);
    });
  }
  connect(bt_copiar_, &QPushButton::clicked, this, &Tfr_porta_versiculos::bt_copiarClick);
  connect(bt_imprimir_versiculo_, &QPushButton::clicked, this,
          &Tfr_porta_versiculos::bt_imprimir_versiculoClick);
  connect(bt_imprimir_lista_, &QPushButton::clicked, this,
          &Tfr_porta_versiculos::bt_imprimir_listaClick);
  connect(bt_pesquisar_online_, &QPushButton::clicked, this,
          &Tfr_porta_versiculos::bt_pesquisar_onlineClick);
  connect(bt_fechar_, &QPushButton::clicked, this, [this] { close(); });
  connect(bt_click_, &QPushButton::clicked, this, &Tfr_porta_versiculos::bt_clickClick);
  // clicked, unlike toggled, is not emitted by setChecked, so inicializar can show the stored
  // choice without writing it back to the file.
  connect(check_exibir_na_inicializacao_, &QCheckBox::clicked, this,
          [this](bool marcado) { arquivo_.definirExibirNaInicializacao(marcado); });
  // activated reports a choice by the user and not a change of index from code, so restoring the
  // selection does not restart the period.
  connect(cb_periodicidade_, &QComboBox::activated, this,
          [this](int entrada) { definirPeriodo(entrada); });
  connect(memo_comentario_, &QPlainTextEdit::textChanged, this, [this] {
    // The editor keeps at most 999 characters as the file counts them.
    const QString texto = memo_comentario_->toPlainText();
    // The length is measured in the file's form, where a line break takes two characters, and not
    // in the editor's, where it takes one.
    const std::string guardado = comentarioDoEditor(texto);
    if (guardado.size() > ArquivoPortaVersiculos::kMaximoDoComentario) {
      QString cortado = texto;
      // Cuts from the end and measures again after each character, because dropping a line break
      // frees two places. With the limit of 999, 998 letters and a final break count 1000; the
      // break goes and 998 remain.
      while (comentarioDoEditor(cortado).size() > ArquivoPortaVersiculos::kMaximoDoComentario) {
        cortado.chop(1);
      }
      // Without the blocker setPlainText would emit textChanged and run this handler inside
      // itself. It also puts the cursor at the start, hence the move to the end.
      const QSignalBlocker bloqueio(memo_comentario_);
      memo_comentario_->setPlainText(cortado);
      memo_comentario_->moveCursor(QTextCursor::End);
    }
    bt_gravar_comentario_->setEnabled(!memo_comentario_->toPlainText().isEmpty());
  });
  connect(bt_gravar_comentario_, &QPushButton::clicked, this,
          &Tfr_porta_versiculos::bt_gravar_comentarioClick);
  connect(bt_clear_, &QPushButton::clicked, this, &Tfr_porta_versiculos::bt_clearClick);
  connect(lista_porta_versiculos_, &QListWidget::itemClicked, this,
          [this] { pedir(PedidoPortaVersiculos::kSelecionado); });
  connect(bt_delete_, &QPushButton::clicked, this, &Tfr_porta_versiculos::bt_deleteClick);
  connect(bt_incluir_, &QPushButton::clicked, this, &Tfr_porta_versiculos::bt_incluirClick);
  connect(bt_gravar_versiculo_, &QPushButton::clicked, this,
          &Tfr_porta_versiculos::bt_gravar_versiculoClick);
  // Enter leads from the chapter to the verse, and from the verse to saving; eventFilter does the
  // same step from the book to the chapter.
  connect(ed_cap_, &QLineEdit::returnPressed, this, [this] { ed_vers_->setFocus(); });
  connect(ed_vers_, &QLineEdit::returnPressed, this,
          &Tfr_porta_versiculos::bt_gravar_versiculoClick);

  bt_gravar_comentario_->setEnabled(false);
  // The window starts closed, so the controls of the hidden half must not take the focus or keys.
  habilitarMetadeDeBaixo(false);
}

// Makes a button owned by the window. Buttons in a QDialog are auto-default unless told otherwise,
// and Enter in the chapter or verse field would then also click one of them.
QPushButton* Tfr_porta_versiculos::botao(const char* nome, const QString& legenda, QRect lugar) {
  auto* b = new QPushButton(legenda, this);
  b->setObjectName(QString::fromLatin1(nome));
  b->setAutoDefault(false);
  b->setGeometry(lugar);
  return b;
}

std::span<const LayoutDeLinguagem* const> Tfr_porta_versiculos::arquivosDeLinguagem() {
  static const LayoutDeLinguagem* const kArquivos[] = {&kLayoutPortaVersiculos};
  return kArquivos;
}

ResultadoAplicacao Tfr_porta_versiculos::aplicarLinguagem(const TLinguagemInterface& linguagem) {
  // The chosen book is remembered by index, because applying the language may refill the combo
  // boxes; it is put back if the new list still has that index.
  const int livro = cb_livro_->currentIndex();
  ResultadoAplicacao r = linguagem.aplicarArquivos(arquivosDeLinguagem(), this);
  outraDicaDoClick_ = textoDaJanela(this, "dicaAlternativaClick");
  restaurarSelecaoDoPeriodo();
  if (livro >= 0 && livro < cb_livro_->count()) cb_livro_->setCurrentIndex(livro);
  return r;
}

// An empty or blank address leaves the online search button disabled, as the constructor set it.
void Tfr_porta_versiculos::definirEnderecoDeBusca(const QString& base) {
  enderecoDeBusca_ = base;
  bt_pesquisar_online_->setEnabled(!base.trimmed().isEmpty());
}

void Tfr_porta_versiculos::pedir(PedidoPortaVersiculos pedido) {
  pedidoPortaVersiculos.postar(pedido);
}

// Without a message dialog the answer counts as no, so deleting, clearing a comment and printing
// the list do not go ahead.
bool Tfr_porta_versiculos::perguntar(const QString& pergunta) {
  return dialogo_ != nullptr && dialogo_->perguntar(pergunta);
}

void Tfr_porta_versiculos::mostrarErro(const QString& mensagem) {
  if (dialogo_ != nullptr) dialogo_->mostrarErro(mensagem);
}

// ---- the list and the shown verse ----

void Tfr_porta_versiculos::preencherLista() {
  // The file is read first because both the row texts and the positions below come from its
  // entries, in the same order.
  arquivo_.ler();
  lista_porta_versiculos_->clear();
  const QString espacos(kEspacosDaEntrada, QLatin1Char(' '));
  QStringList textos;
  textos.reserve(static_cast<qsizetype>(arquivo_.entradas().size()));
  for (const EntradaPortaVersiculos& e : arquivo_.entradas()) {
    // Without a Bible the book name becomes "0", and the rows still carry their positions, so
    // selecting and deleting go on working.
    const QString nome =
        biblia_ ? toQString(biblia_->tools().nomeDoLivro(e.livro)) : QStringLiteral("0");
    // The sum is made in 64 bits, so a chapter or verse of INT_MAX read from the file does not
    // overflow when 1 is added.
    textos << nome + QLatin1Char(' ') + QString::number(int64_t{e.capitulo} + 1) +
                  QLatin1Char(':') + QString::number(int64_t{e.versiculo} + 1) + espacos +
                  QString::number(e.posicao);
  }
  lista_porta_versiculos_->addItems(textos);
  const auto& entradas = arquivo_.entradas();
  for (int i = 0; i < lista_porta_versiculos_->count(); ++i) {
    lista_porta_versiculos_->item(i)->setData(kPapelDaPosicao,
                                              entradas[static_cast<size_t>(i)].posicao);
  }
  // Refilling leaves no row selected; a caller that wants an entry shown has to pick one
  // afterwards, as abrir and recarregar do with lerAleatorio.
  lista_porta_versiculos_->setCurrentRow(-1);
}

QStringList Tfr_porta_versiculos::entradas() const {
  QStringList textos;
  for (int i = 0; i < lista_porta_versiculos_->count(); ++i) {
    textos << lista_porta_versiculos_->item(i)->text();
  }
  return textos;
}

// Gives the file position of the current row, or nothing when no row is current or its text does
// not end in a number.
std::optional<int> Tfr_porta_versiculos::posicaoSelecionada() const {
  const QListWidgetItem* item = lista_porta_versiculos_->currentItem();
  if (item == nullptr || lista_porta_versiculos_->currentRow() < 0) return std::nullopt;
  // The position is the number after the last space of the entry.
  const QString texto = item->text();
  // For "João 3:16", the 88 spaces and "42", the last space is the one before 42, so the result is
  // 42; spaces inside a book name do no harm.
  return parseInt(fromQString(texto.mid(texto.lastIndexOf(QLatin1Char(' ')) + 1)));
}

QString Tfr_porta_versiculos::texto() const { return view_->toPlainText(); }

void Tfr_porta_versiculos::mostrarRegistro(int livro, int capitulo, int versiculo,
                                           const std::string& comentario) {
  std::string textoDoVersiculo;
  QString nome = QStringLiteral("0");
  if (biblia_) {
    textoDoVersiculo = biblia_->versiculos().buscarVersiculo(livro, capitulo, versiculo).texto;
    nome = toQString(biblia_->tools().nomeDoLivro(livro));
  }
  // Chapter 2 and verse 15 are shown as "3:16".
  const QString referencia = nome + QLatin1Char(' ') + QString::number(int64_t{capitulo} + 1) +
                             QLatin1Char(':') + QString::number(int64_t{versiculo} + 1);
  view_->clear();
  // The reference stands alone on the last line, in parentheses; enderecoDaPesquisa takes it from
  // there, so a change of this layout must be made in both places.
  view_->setPlainText(QLatin1Char('"') + toQString(textoDoVersiculo) + QStringLiteral("\"\n(") +
                      referencia + QLatin1Char(')'));
  memo_comentario_->setPlainText(comentarioParaOEditor(comentario));
  // Has to come after setPlainText, whose textChanged handler enables the button for a comment
  // that is not empty.
  bt_gravar_comentario_->setEnabled(false);  // nothing typed yet
}

void Tfr_porta_versiculos::mostrarEntrada(int linha) {
  // The row is made current first, because posicaoSelecionada reads the position from the current
  // row.
  lista_porta_versiculos_->setCurrentRow(linha);
  const std::optional<int> posicao = posicaoSelecionada();
  const std::optional<RegistroPortaVersiculos> r =
      posicao ? arquivo_.lerRegistro(*posicao) : std::nullopt;
  // When the record cannot be read, the verse and the comment already on screen stay as they are.
  if (!r) return;
  mostrarRegistro(r->livro, r->capitulo, r->versiculo, r->comentario);
}

void Tfr_porta_versiculos::mostrarVersiculoAoAcaso() {
  // A verse near the start of a random book that the translation has: chapter 1 or 2, verse
  // 1 to 5, within the book and the chapter (the books without verses are left out).
  std::mt19937 gerador = geradorDoMomento();
  std::vector<int> livros;
  // With no Bible the list stays empty, and the book is drawn from the 66 numbers instead.
  for (int b = 0; biblia_ && b < 66; ++b) {
    if (biblia_->versiculosDoLivro(b) > 0) livros.push_back(b);
  }
  const int livro =
      livros.empty()
          ? sortear(gerador, 66)
          : livros[static_cast<size_t>(sortear(gerador, static_cast<int>(livros.size())))];
  int capitulo = 0;
  int versiculo = 0;
  if (biblia_) {
    // The clamp keeps the count given to sortear at 1 or more. A book of one chapter gives index
    // 0, and a chapter of three verses gives an index from 0 to 2; the chapter is drawn first
    // because the verse count depends on it.
    capitulo = sortear(gerador, std::clamp(biblia_->capitulosDoLivro(livro), 1, 2));
    versiculo = sortear(gerador, std::clamp(biblia_->versiculosDoCapitulo(livro, capitulo), 1, 5));
  }
  mostrarRegistro(livro, capitulo, versiculo, std::string());
}

// Shows a random entry other than the current one, or a random verse of the Bible when the list is
// empty.
void Tfr_porta_versiculos::lerAleatorio() {
  const int n = lista_porta_versiculos_->count();
  if (n == 0) return mostrarVersiculoAoAcaso();
  // With no selection row 0 counts as the current one, so it is left out of the draw when there
  // are other rows.
  if (lista_porta_versiculos_->currentRow() < 0) lista_porta_versiculos_->setCurrentRow(0);
  const int antes = lista_porta_versiculos_->currentRow();
  int linha = antes;
  // With a single entry the loop below would not end, as there is no other row to draw; that entry
  // is shown again.
  if (n > 1) {
    std::mt19937 gerador = geradorDoMomento();
    while (linha == antes) linha = sortear(gerador, n);
  }
  mostrarEntrada(linha);
}

void Tfr_porta_versiculos::lerAnterior() {
  const int n = lista_porta_versiculos_->count();
  if (n == 0) return mostrarVersiculoAoAcaso();
  const int atual = lista_porta_versiculos_->currentRow();
  // Wraps round at the start. With 5 entries, row 3 leads to 2, and both row 0 and no selection
  // (-1) lead to 4.
  mostrarEntrada(atual <= 0 ? n - 1 : atual - 1);
}

void Tfr_porta_versiculos::lerProximo() {
  const int n = lista_porta_versiculos_->count();
  if (n == 0) return mostrarVersiculoAoAcaso();
  const int atual = lista_porta_versiculos_->currentRow();
  // Wraps round at the end. With 5 entries, row 2 leads to 3, and both row 4 and no selection lead
  // to 0.
  mostrarEntrada(atual < 0 || atual >= n - 1 ? 0 : atual + 1);
}

// Shows the current row again without moving; with entries but no selection it changes nothing.
void Tfr_porta_versiculos::lerSelecionado() {
  if (lista_porta_versiculos_->count() == 0) return mostrarVersiculoAoAcaso();
  const int atual = lista_porta_versiculos_->currentRow();
  if (atual >= 0) mostrarEntrada(atual);
}

// ---- opening ----

void Tfr_porta_versiculos::abrir() {
  // The list must be filled before lerAleatorio, which would otherwise draw from the rows of an
  // earlier reading or from none.
  preencherLista();
  lerAleatorio();
  show();
  raise();
  activateWindow();
}

// Loads the saved period and the saved "show at startup" choice and returns that choice; it does
// not open the window itself.
bool Tfr_porta_versiculos::inicializar() {
  definirPeriodo(ArquivoPortaVersiculos::lerPeriodo(caminhoDoPeriodo_));
  arquivo_.criarSeFaltar();
  // Creating the file can fail, so its presence is checked again before reading.
  if (arquivo_.existe()) arquivo_.ler();
  const bool exibir = arquivo_.exibirNaInicializacao();
  check_exibir_na_inicializacao_->setChecked(exibir);
  return exibir;
}

void Tfr_porta_versiculos::showEvent(QShowEvent* evento) {
  // Gives the box a visible entry if it has none; periodo_ is not touched.
  if (cb_periodicidade_->currentIndex() < 0) cb_periodicidade_->setCurrentIndex(0);
  QDialog::showEvent(evento);
}

void Tfr_porta_versiculos::definirPeriodo(int entrada) {
  // An entry outside 0 to 7 counts as 0, so 9 or -1 both give 0. This must come first, since the
  // selection and the saving below use periodo_.
  periodo_ = (entrada >= 0 && entrada <= 7) ? entrada : 0;
  restaurarSelecaoDoPeriodo();
  // The wait is counted from now, so choosing the same period again starts it afresh.
  momentoDoVersiculo_ = Clock::now().addSecs(segundosDoPeriodo());
  // Writes only on a difference, which spares a write at each start.
  if (ArquivoPortaVersiculos::lerPeriodo(caminhoDoPeriodo_) != periodo_) {
    ArquivoPortaVersiculos::gravarPeriodo(caminhoDoPeriodo_, periodo_);
  }
}

void Tfr_porta_versiculos::restaurarSelecaoDoPeriodo() {
  // The box may hold fewer entries than the period needs; the selection is then left alone.
  if (periodo_ < cb_periodicidade_->count()) {
    const QSignalBlocker bloqueio(cb_periodicidade_);
    cb_periodicidade_->setCurrentIndex(periodo_);
  }
}

// ---- the lower half ----

void Tfr_porta_versiculos::habilitarMetadeDeBaixo(bool sim) {
  memo_comentario_->setEnabled(sim);
  lista_porta_versiculos_->setEnabled(sim);
  if (!sim) fecharEntrada();
}

// Undoes what bt_incluirClick enables and makes that button available again; the typed values stay
// in the fields.
void Tfr_porta_versiculos::fecharEntrada() {
  bt_incluir_->setEnabled(true);
  // The list's type is written out because the compiler cannot deduce one from these different
  // pointer types.
  for (QWidget* w :
       std::initializer_list<QWidget*>{cb_livro_, ed_cap_, ed_vers_, bt_gravar_versiculo_}) {
    w->setEnabled(false);
  }
}

void Tfr_porta_versiculos::bt_clickClick() {
  // Swaps the button's tip with the kept one, so two clicks bring back the first tip.
  const QString outra = std::exchange(outraDicaDoClick_, bt_click_->toolTip());
  bt_click_->setToolTip(outra);
  if (!aberta_) {
    const int alta = kAlturaFechada + kAlturaDaMetadeDeBaixo;
    // The maximum is raised before growing and the minimum after it, because resize keeps within
    // both limits; the window ends with a fixed height again.
    setMaximumHeight(alta);
    for (int h = height() + 1; h <= alta; ++h) resize(width(), h);
    setMinimumHeight(alta);
    // guardarVersiculoDaCaixa reads this caption to tell whether the half is open, so "v" and "^"
    // cannot be changed here alone.
    bt_click_->setText(QStringLiteral("^"));
    aberta_ = true;
    habilitarMetadeDeBaixo(true);
  } else {
    // The reverse order for shrinking: the minimum goes down first, the maximum last.
    setMinimumHeight(kAlturaFechada);
    for (int h = height() - 2; h >= kAlturaFechada + 1; h -= 2) resize(width(), h);
    // Steps of two pixels may stop one short of the closed height, so the exact height is set
    // here.
    resize(width(), kAlturaFechada);
    setMaximumHeight(kAlturaFechada);
    bt_click_->setText(QStringLiteral("v"));
    aberta_ = false;
    habilitarMetadeDeBaixo(false);
  }
}

void Tfr_porta_versiculos::bt_incluirClick() {
  bt_incluir_->setEnabled(false);
  // Starts at the first book, 1:1, if no book is chosen; otherwise the book, chapter and verse
  // left from the last time are offered again.
  if (cb_livro_->currentIndex() < 0) {
    if (cb_livro_->count() > 0) cb_livro_->setCurrentIndex(0);
    ed_cap_->setText(QStringLiteral("1"));
    ed_vers_->setText(QStringLiteral("1"));
  }
  for (QWidget* w :
       std::initializer_list<QWidget*>{cb_livro_, ed_cap_, ed_vers_, bt_gravar_versiculo_}) {
    w->setEnabled(true);
  }
  cb_livro_->setFocus();
}

void Tfr_porta_versiculos::bt_gravar_versiculoClick() {
  const QString noveEspacos(9, QLatin1Char(' '));
  const QString dezEspacos(10, QLatin1Char(' '));
  if (ed_cap_->text().isEmpty() || ed_vers_->text().isEmpty()) {
    mostrarErro(noveEspacos + textoDaJanela(this, "mensagemCapituloVersiculo") + QLatin1Char('!') +
                dezEspacos);
    return;
  }
  // An entry reads "<book> <chapter>:<verse>" up to the first space after the colon.
  const std::optional<int> capitulo = parseInt(fromQString(ed_cap_->text()));
  const std::optional<int> versiculo = parseInt(fromQString(ed_vers_->text()));
  // The numbers are rewritten so that "03" and "16" compare as "3:16". The final space keeps "1:1"
  // from matching an entry "1:10". Text that is not a number is kept as typed and turned down
  // later by guardarVersiculoDigitado.
  const QString digitado =
      cb_livro_->currentText() + QLatin1Char(' ') +
      (capitulo ? QString::number(*capitulo) : ed_cap_->text()) + QLatin1Char(':') +
      (versiculo ? QString::number(*versiculo) : ed_vers_->text()) + QLatin1Char(' ');
  for (const QString& entrada : entradas()) {
    if (entrada.startsWith(digitado)) {
      mostrarErro(noveEspacos + textoDaJanela(this, "mensagemVersiculoRepetido") +
                  QLatin1Char('!') + dezEspacos);
      // The comment set for this verse is dropped, or the next verse typed by hand would be stored
      // with it instead of the editor's text.
      comentarioDoNovo_.reset();
      return;
    }
  }
  pedir(PedidoPortaVersiculos::kGuardar);
}

// Checks the typed verse against the Bible and appends it with its comment. The result tells apart
// a verse that does not exist, a failed write, whose cause is left in problemaDoArquivo_, and
// success.
Tfr_porta_versiculos::Guardado Tfr_porta_versiculos::guardarVersiculoDigitado() {
  const std::string comentario =
      comentarioDoNovo_.value_or(comentarioDoEditor(memo_comentario_->toPlainText()));
  // Reset before the checks, so that a verse turned down leaves nothing behind for the next one.
  comentarioDoNovo_.reset();
  const int livro = cb_livro_->currentIndex();
  const std::optional<int> capitulo = parseInt(fromQString(ed_cap_->text()));
  const std::optional<int> versiculo = parseInt(fromQString(ed_vers_->text()));
  if (!biblia_ || livro < 0 || livro > 65 || !capitulo || !versiculo) return Guardado::kNaoExiste;
  // From here on the numbers are zero-based: 3:16 typed gives c = 2 and v = 15.
  const int c = *capitulo - 1;
  const int v = *versiculo - 1;
  // The order matters: the chapter is checked before its verse count is asked for.
  if (biblia_->versiculosDoLivro(livro) == 0 || c < 0 || c >= biblia_->capitulosDoLivro(livro) ||
      v < 0 || v >= biblia_->versiculosDoCapitulo(livro, c)) {
    return Guardado::kNaoExiste;
  }
  {
    // Has to exist before the write to collect the problems it reports. The first one is kept; if
    // none was reported, a general one with the file's path stands in.
    FileProblemCapture captura;
    if (!arquivo_.acrescentarRegistro(comentario, livro, c, v)) {
      problemaDoArquivo_ = captura.problems().empty()
                               ? FileProblem{arquivo_.caminho(), true, FileCause::kOther, 0}
                               : captura.problems().front();
      return Guardado::kFalhaDoArquivo;
    }
  }
  // Reading the file again gives the new entry its row and position. After a failure this is not
  // reached, so the fields stay open for another try.
  preencherLista();
  fecharEntrada();
  return Guardado::kGuardado;
}

void Tfr_porta_versiculos::recarregar() {
  if (!isVisible()) return;  // opening the window reads the file
  preencherLista();
  lerAleatorio();
}

void Tfr_porta_versiculos::guardarVersiculoDaCaixa(int livro, int capitulo, int versiculo) {
  // The window and its lower half are opened first; abrir also fills the list that the duplicate
  // check in bt_gravar_versiculoClick compares with.
  if (!isVisible()) abrir();
  if (bt_click_->text() == QStringLiteral("v")) bt_clickClick();
  bt_incluirClick();
  if (livro >= 0 && livro < cb_livro_->count()) cb_livro_->setCurrentIndex(livro);
  ed_cap_->setText(QString::number(capitulo + 1));
  ed_vers_->setText(QString::number(versiculo + 1));
  // The editor still shows the comment of another entry, so an empty one is set for the new verse
  // to keep that text from being stored with it.
  comentarioDoNovo_ = std::string();
  bt_gravar_versiculoClick();
}

void Tfr_porta_versiculos::bt_gravar_comentarioClick() {
  const std::optional<int> posicao = posicaoSelecionada();
  if (lista_porta_versiculos_->count() == 0 || !posicao) return;
  bt_gravar_comentario_->setEnabled(false);
  // The entry as last read goes along with the position, so the save is not based on the position
  // alone if the file has changed since.
  const EntradaPortaVersiculos* mostrada = arquivo_.entradaNaPosicao(*posicao);
  if (mostrada == nullptr ||
      !arquivo_.gravarComentario(*posicao, comentarioDoEditor(memo_comentario_->toPlainText()),
                                 mostrada)) {
    bt_gravar_comentario_->setEnabled(true);  // not saved: the comment can be saved again
  }
}

void Tfr_porta_versiculos::bt_clearClick() {
  if (memo_comentario_->toPlainText().isEmpty()) return;
  if (!perguntar(textoDaJanela(this, "perguntaLimparComentario"))) return;
  memo_comentario_->clear();
  // Saves the emptied comment at once. With no entry selected this call returns early and only the
  // editor is cleared.
  bt_gravar_comentarioClick();
}

void Tfr_porta_versiculos::bt_deleteClick() {
  // No selection means there is nothing to delete, so the question is not asked.
  const std::optional<int> posicao = posicaoSelecionada();
  if (!posicao) return;
  if (!perguntar(textoDaJanela(this, "perguntaExcluir"))) return;
  const EntradaPortaVersiculos* mostrada = arquivo_.entradaNaPosicao(*posicao);
  if (mostrada == nullptr || !arquivo_.excluir(*posicao, mostrada)) {
    // The file changed since the list was read: the list shows it as it is now.
    if (!arquivo_.ilegivel()) preencherLista();
    return;
  }
  // takeItem hands the item over to the caller, so it is deleted here. The other rows keep the
  // positions they were listed with, so this depends on excluir leaving those positions valid.
  delete lista_porta_versiculos_->takeItem(lista_porta_versiculos_->currentRow());
  // Selects the first remaining row, or none. The request below then shows that entry, or a random
  // verse once the list is empty.
  lista_porta_versiculos_->setCurrentRow(lista_porta_versiculos_->count() > 0 ? 0 : -1);
  pedir(PedidoPortaVersiculos::kSelecionado);
}

bool Tfr_porta_versiculos::eventFilter(QObject* objeto, QEvent* evento) {
  // The press is consumed, so the list itself does not handle the Delete key as well.
  if (objeto == lista_porta_versiculos_ && evento->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Delete) {
    bt_deleteClick();
    return true;
  }
  // Arrow keys move the selection on the press, so by the release the new row is current and can
  // be shown. Delete is left out because bt_deleteClick asks for the next entry itself.
  if (objeto == lista_porta_versiculos_ && evento->type() == QEvent::KeyRelease &&
      static_cast<QKeyEvent*>(evento)->key() != Qt::Key_Delete) {
    pedir(PedidoPortaVersiculos::kSelecionado);
  }
  if (objeto == cb_livro_ && evento->type() == QEvent::KeyPress) {
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
      ed_cap_->setFocus();
      return true;
    }
  }
  // A Backspace that empties the comment makes textChanged disable the button; the queued call
  // runs after that and enables it, so an empty comment can be saved too.
  if (objeto == memo_comentario_ && evento->type() == QEvent::KeyPress &&
      !static_cast<QKeyEvent*>(evento)->text().isEmpty()) {
    // A key typed in the comment enables saving, after the change it makes.
    QMetaObject::invokeMethod(
        this, [this] { bt_gravar_comentario_->setEnabled(true); }, Qt::QueuedConnection);
  }
  return QDialog::eventFilter(objeto, evento);
}

// ---- copy and online search ----

void Tfr_porta_versiculos::bt_copiarClick() {
  QApplication::clipboard()->setText(view_->toPlainText());
}

QString Tfr_porta_versiculos::enderecoDaPesquisa() const {
  // The shown verse has at least two blocks, the text and the reference; with fewer there is
  // nothing to search for.
  if (view_->document()->blockCount() < 2) return {};
  QString referencia = view_->document()->lastBlock().text();
  // Turns "(João 3:16)" into "João 3:16" before the query is built.
  if (referencia.startsWith(QLatin1Char('('))) referencia.remove(0, 1);
  if (referencia.endsWith(QLatin1Char(')'))) referencia.chop(1);
  return enderecoDaBuscaOnline(enderecoDeBusca_.trimmed(), consultaDaReferencia(referencia));
}

void Tfr_porta_versiculos::bt_pesquisar_onlineClick() {
  const QString endereco = enderecoDaPesquisa();
  if (!endereco.isEmpty()) openAddress(endereco);
}

// ---- printing ----

bool Tfr_porta_versiculos::bt_imprimir_versiculoClick() {
  if (dialogo_ == nullptr) return false;
  // Prints the view's own document, so the page carries what is on screen, the quoted verse and
  // its reference, without the comment.
  return imprimirDocumento(*view_->document(), windowTitle(), home_, false, *dialogo_, this);
}

void Tfr_porta_versiculos::bt_imprimir_listaClick() {
  const size_t quantidade = arquivo_.entradas().size();
  if (quantidade == 0) return;
  QString pergunta = textoDaJanela(this, "perguntaImprimirLista");
  // With 12 entries "[X]" in the question becomes 12; the printing is asked for only after a yes.
  pergunta.replace(QStringLiteral("[X]"), QString::number(quantidade));
  if (perguntar(pergunta)) pedir(PedidoPortaVersiculos::kImprimirLista);
}

bool Tfr_porta_versiculos::imprimirLista() {
  if (dialogo_ == nullptr) return false;
  QStringList linhas;
  for (const EntradaPortaVersiculos& e : arquivo_.entradas()) {
    // Here a missing Bible gives the book's number as its name, and the line has no verse text.
    const QString nome =
        biblia_ ? toQString(biblia_->tools().nomeDoLivro(e.livro)) : QString::number(e.livro);
    const QString texto =
        biblia_ ? toQString(
                      biblia_->versiculos().buscarVersiculo(e.livro, e.capitulo, e.versiculo).texto)
                : QString();
    linhas << nome + QLatin1Char(' ') + QString::number(e.capitulo + 1) + QLatin1Char(':') +
                  QString::number(e.versiculo + 1) + QLatin1Char(' ') + texto;
  }
  // One line per entry, in the file's order; the verse texts are looked up in the Bible at this
  // moment and the comments are not printed.
  QTextDocument documento;
  documento.setPlainText(linhas.join(QLatin1Char('\n')));
  return imprimirDocumento(documento, QStringLiteral("QORVI PRINT JOB"), home_, false, *dialogo_,
                           this);
}

}  // namespace velarim
