/*
 * Runs the Bible search of the reading view: a group box with the query, mode and range, and a
 * panel with the results. Both show only while the spread is book -1, page 3, and the search entry
 * is chosen in the view's options list. executarBusca turns the controls into a verse range and
 * one call to the search index, then moves the result into modelo_, from which the list, the
 * printing, the hints and the selection all read. Choosing a row stores its verse and posts a
 * request to the view. The event filter feeds in the keys of the query field and the keys and
 * pointer of the list.
 */
#include "reading/busca_da_aberta.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QToolTip>
#include <algorithm>

#include "bible/pesquisa.h"
#include "language/aplicador_linguagem.h"
#include "platform/addresses.h"
#include "platform/sound_player.h"
#include "reading/busca_online.h"
#include "reading/fr_aberta.h"
#include "reading/modelo_de_resultados.h"
#include "reading/pagina_exibida.h"
#include "util/qt_text.h"
#include "windows/impressao.h"

namespace velarim {

namespace {

constexpr int kAlturaDaLinha = 18;
constexpr int kAlturaDaGrade = 14;  // rows of the result list
constexpr int kLarguraDaReferencia = 101;
constexpr int kLarguraDoTexto = 1076;
constexpr int kAlturaDoGrupo = 176;
constexpr int kAtrasoDaBuscaImediata = 1000;  // milliseconds
constexpr int kDicaDaListaVisivel = 10000;    // milliseconds a hint of the list stays
const char* const kSomEncontrou = "bip2.wav";
const char* const kSomNadaEncontrado = "bip1.wav";

}  // namespace

// The view's options list must already exist. The group and panel are built before the signals are
// connected and the hint is made, because those handlers use their controls.
BuscaDaAberta::BuscaDaAberta(Tfr_aberta& vista)
    : QObject(&vista), vista_(vista), paths_(vista.home()), cb_opcoes_(vista.opcoes()) {
  criarGrupo();
  criarPainel();

  timer_busca_imediata_ = new QTimer(&vista);
  timer_busca_imediata_->setObjectName(QStringLiteral("timer_busca_imediata"));
  timer_busca_imediata_->setInterval(kAtrasoDaBuscaImediata);
  connect(timer_busca_imediata_, &QTimer::timeout, this, [this] { timerBuscaImediataTimer(); });

  connect(cb_opcoes_, &QComboBox::currentIndexChanged, this,
          [this](int indice) { opcaoMudou(indice); });
  connect(&vista, &Tfr_aberta::paginaExibida, this, &BuscaDaAberta::paginaExibida);
  atualizarDicaBusca();
}

void BuscaDaAberta::criarGrupo() {
  gb_busca_ = new QGroupBox(&vista_);
  gb_busca_->setObjectName(QStringLiteral("gb_busca"));
  QFont pequena = gb_busca_->font();
  pequena.setPointSize(8);
  gb_busca_->setFont(pequena);
  auto nomear = [](QWidget* w, const char* nome) {
    w->setObjectName(QString::fromLatin1(nome));
    return w;
  };
  label_op_busca_procurar_ = new QLabel(QStringLiteral("Procurar:"), gb_busca_);
  nomear(label_op_busca_procurar_, "label_op_busca_procurar");
  ed_busca_ = new QLineEdit(gb_busca_);
  nomear(ed_busca_, "ed_busca");
  ed_busca_->setMaxLength(kMaiorConsulta);
  ed_busca_->installEventFilter(this);
  bt_procurar_ = new QPushButton(QStringLiteral("Ok"), gb_busca_);
  nomear(bt_procurar_, "bt_procurar");
  bt_procurar_qorvi_buscaonline_ = new QPushButton(QStringLiteral("www"), gb_busca_);
  nomear(bt_procurar_qorvi_buscaonline_, "bt_procurar_qorvi_buscaonline");
  // Stays off until definirBuscaOnline supplies an address.
  bt_procurar_qorvi_buscaonline_->setEnabled(false);

  cb_exata_ = new QCheckBox(QStringLiteral("Exata"), gb_busca_);
  nomear(cb_exata_, "cb_exata");
  cb_busca_flex_ = new QCheckBox(QStringLiteral("Flexível"), gb_busca_);
  nomear(cb_busca_flex_, "cb_busca_flex");
  cb_busca_flex_->setChecked(true);
  cb_imediata_ = new QCheckBox(QStringLiteral("Imediata"), gb_busca_);
  nomear(cb_imediata_, "cb_imediata");

  // A borderless box that only holds the two radios: sharing this parent makes them exclusive
  // between themselves, and disabling the box disables both.
  rd_busca_flex_ = new QGroupBox(gb_busca_);
  nomear(rd_busca_flex_, "rd_busca_flex");
  rd_busca_flex_->setFlat(true);
  rd_busca_flex_->setStyleSheet(QStringLiteral("QGroupBox { border: none; margin: 0; }"));
  rd_todas_ = new QRadioButton(QStringLiteral("Todas"), rd_busca_flex_);
  rd_qualquer_ = new QRadioButton(QStringLiteral("Qualquer"), rd_busca_flex_);
  rd_todas_->setChecked(true);

  // This option and the next belong to the exact mode, so they start hidden, the flexible mode
  // being the one checked at first.
  cb_palavra_inteira_ = new QCheckBox(QStringLiteral("Palavra inteira"), gb_busca_);
  nomear(cb_palavra_inteira_, "cb_palavra_inteira");
  cb_palavra_inteira_->hide();
  cb_diferenciar_maiusculas_de_minusculas_ = new QCheckBox(QStringLiteral("Aa"), gb_busca_);
  nomear(cb_diferenciar_maiusculas_de_minusculas_, "cb_diferenciar_maiusculas_de_minusculas");
  cb_diferenciar_maiusculas_de_minusculas_->setChecked(true);
  cb_diferenciar_maiusculas_de_minusculas_->hide();

  // The range radios are one group of their own: the two radios of the flexible mode, inside
  // the same group box, are another choice.
  auto* faixas = new QButtonGroup(gb_busca_);
  auto radio = [this, &nomear, faixas](const char* nome) {
    auto* r = new QRadioButton(gb_busca_);
    nomear(r, nome);
    faixas->addButton(r);
    // clicked comes from the user and not from setChecked, so the default chosen below does not
    // run the hint code while controls are still missing.
    connect(r, &QRadioButton::clicked, this, [this] { atualizarDicaBusca(); });
    return r;
  };
  radio_busca_biblia_toda_ = radio("radio_busca_biblia_toda");
  radio_busca_biblia_toda_->setText(QStringLiteral("Bíblia toda"));
  radio_busca_biblia_toda_->setChecked(true);
  radio_busca_at_ = radio("radio_busca_at");
  radio_busca_at_->setText(QStringLiteral("AT"));
  radio_busca_nt_ = radio("radio_busca_nt");
  radio_busca_nt_->setText(QStringLiteral("NT"));
  radio_busca_int_ = radio("radio_busca_int");
  radio_busca_int_->setText(QStringLiteral("Intervalo"));

  // The two range lists are left empty here, with a current index of -1; the code that uses them
  // has to allow for that.
  cb_busca_intervalo_de_ = new QComboBox(gb_busca_);
  nomear(cb_busca_intervalo_de_, "cb_busca_intervalo_de");
  lb_busca_ate_ = new QLabel(QStringLiteral("até"), gb_busca_);
  nomear(lb_busca_ate_, "lb_busca_ate");
  lb_busca_ate_->setAlignment(Qt::AlignCenter);
  cb_busca_intervalo_ate_ = new QComboBox(gb_busca_);
  nomear(cb_busca_intervalo_ate_, "cb_busca_intervalo_ate");
  for (QComboBox* lista : {cb_busca_intervalo_de_, cb_busca_intervalo_ate_}) {
    lista->setMaxVisibleItems(20);
  }

  label_referencias_encontradas_ = new QLabel(gb_busca_);
  nomear(label_referencias_encontradas_, "label_referencias_encontradas");
  label_referencias_encontradas_->setTextFormat(Qt::PlainText);
  bt_imprimir_lista_de_ocorrencias_ = new QPushButton(QStringLiteral("P"), gb_busca_);
  nomear(bt_imprimir_lista_de_ocorrencias_, "bt_imprimir_lista_de_ocorrencias");
  bt_imprimir_lista_de_ocorrencias_->hide();
  gb_busca_->hide();

  connect(bt_procurar_, &QPushButton::clicked, this, [this] { executarBusca(); });
  connect(bt_procurar_qorvi_buscaonline_, &QPushButton::clicked, this,
          [this] { bt_procurar_qorvi_buscaonlineClick(); });
  connect(bt_imprimir_lista_de_ocorrencias_, &QPushButton::clicked, this,
          [this] { bt_imprimir_lista_de_ocorrenciasClick(); });
  // clicked, unlike toggled, is not emitted by setChecked, so the two mode handlers can set each
  // other's box without calling each other in a loop.
  connect(cb_exata_, &QCheckBox::clicked, this, [this] { cb_exataClick(); });
  connect(cb_busca_flex_, &QCheckBox::clicked, this, [this] { cb_busca_flexClick(); });
  // currentIndexChanged does fire when code sets the index, so the two range handlers re-enter
  // each other; ajustandoIntervalo_ keeps the inner call from correcting again.
  connect(cb_busca_intervalo_de_, &QComboBox::currentIndexChanged, this,
          [this] { intervaloDeMudou(); });
  connect(cb_busca_intervalo_ate_, &QComboBox::currentIndexChanged, this,
          [this] { intervaloAteMudou(); });
}

void BuscaDaAberta::criarPainel() {
  panel_referencias_encontradas_ = new QFrame(&vista_);
  panel_referencias_encontradas_->setObjectName(QStringLiteral("panel_referencias_encontradas"));
  modelo_ = new ModeloDeResultados(this);
  lista_de_referencias_encontradas_ = new QTableView(panel_referencias_encontradas_);
  QTableView* lista = lista_de_referencias_encontradas_;
  lista->setObjectName(QStringLiteral("lista_de_referencias_encontradas"));
  // The model comes before the column widths, since a width set for a column the header does not
  // have yet is lost.
  lista->setModel(modelo_);
  lista->setSelectionBehavior(QAbstractItemView::SelectRows);
  lista->setSelectionMode(QAbstractItemView::SingleSelection);
  lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lista->setWordWrap(false);
  lista->setShowGrid(true);
  lista->horizontalHeader()->hide();
  lista->verticalHeader()->hide();
  lista->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  lista->verticalHeader()->setMinimumSectionSize(kAlturaDaGrade);
  lista->verticalHeader()->setDefaultSectionSize(kAlturaDaGrade);
  lista->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  lista->setColumnWidth(0, kLarguraDaReferencia);
  lista->setColumnWidth(1, kLarguraDoTexto);
  QFont pequena = lista->font();
  pequena.setPointSize(8);
  lista->setFont(pequena);
  // Without tracking, move events would arrive only while a button is held, and the hint could not
  // follow the pointer.
  lista->setMouseTracking(true);
  lista->viewport()->setMouseTracking(true);
  // Both need the filter: keys go to the table itself, mouse moves to its viewport.
  lista->installEventFilter(this);
  lista->viewport()->installEventFilter(this);
  connect(lista, &QTableView::doubleClicked, this, [this] { escolherResultado(); });

  bt_expandir_lista_de_referencias_encontradas_ =
      new QPushButton(QStringLiteral("<"), panel_referencias_encontradas_);
  bt_expandir_lista_de_referencias_encontradas_->setObjectName(
      QStringLiteral("bt_expandir_lista_de_referencias_encontradas"));
  connect(bt_expandir_lista_de_referencias_encontradas_, &QPushButton::clicked, this,
          [this] { bt_expandir_lista_de_referencias_encontradasClick(); });
  panel_referencias_encontradas_->hide();
}

void BuscaDaAberta::posicionar() {
  // Lays out the group in the right column and the result panel over the left one. All places come
  // from the current column geometry, so it can be run again whenever that or expandido_ changes.
  const QRect direita = vista_.geometriaDaColuna(1);
  // Just below the options list, or higher when the group would pass the bottom: in a view 600
  // high the lowest top is 600 - 176 - 4 = 420, so a list ending at 450 gives 420, not 456.
  const int topo =
      std::min(cb_opcoes_->geometry().bottom() + 6, vista_.height() - kAlturaDoGrupo - 4);
  gb_busca_->setGeometry(direita.x(), topo, direita.width(), kAlturaDoGrupo);
  const int x = 6;
  const int w = direita.width() - 2 * x;
  const int terco = w / 3;
  const int metade = w / 2;
  // From here y steps down the rows: 18, 42, 60, 78, 96, 114, 132 and 154. The last row ends at
  // 172, within the group's 176, so a further row needs a larger kAlturaDoGrupo.
  int y = 18;
  label_op_busca_procurar_->setGeometry(x, y, 56, 22);
  bt_procurar_qorvi_buscaonline_->setGeometry(x + w - 34, y, 34, 22);
  bt_procurar_->setGeometry(x + w - 72, y, 36, 22);
  // The field takes what the label and buttons leave: with w = 288 it covers 64 to 219, Ok starts
  // at 222 and www at 260.
  ed_busca_->setGeometry(x + 58, y, w - 58 - 74, 22);
  y += 24;
  cb_exata_->setGeometry(x, y, terco, kAlturaDaLinha);
  cb_busca_flex_->setGeometry(x + terco, y, terco, kAlturaDaLinha);
  // The last third takes the rounding remainder: w = 290 gives 96, 96 and 98.
  cb_imediata_->setGeometry(x + 2 * terco, y, w - 2 * terco, kAlturaDaLinha);
  y += kAlturaDaLinha;
  rd_busca_flex_->setGeometry(x, y, w, kAlturaDaLinha);
  // The radios come in the order they were created, all words on the left and any word on the
  // right. Their places are relative to their own box, hence y = 0.
  const QList<QRadioButton*> modos = rd_busca_flex_->findChildren<QRadioButton*>();
  for (int i = 0; i < modos.size(); ++i) {
    modos[i]->setGeometry(i * metade, 0, metade, kAlturaDaLinha);
  }
  y += kAlturaDaLinha;
  cb_palavra_inteira_->setGeometry(x, y, metade, kAlturaDaLinha);
  cb_diferenciar_maiusculas_de_minusculas_->setGeometry(x + metade, y, w - metade, kAlturaDaLinha);
  y += kAlturaDaLinha;
  radio_busca_biblia_toda_->setGeometry(x, y, metade, kAlturaDaLinha);
  radio_busca_at_->setGeometry(x + metade, y, w - metade, kAlturaDaLinha);
  y += kAlturaDaLinha;
  radio_busca_nt_->setGeometry(x, y, metade, kAlturaDaLinha);
  radio_busca_int_->setGeometry(x + metade, y, w - metade, kAlturaDaLinha);
  y += kAlturaDaLinha;
  // The two lists share what the 30 pixels of the word between them leave; an odd pixel goes to
  // the second.
  const int lista = (w - 30) / 2;
  cb_busca_intervalo_de_->setGeometry(x, y, lista, 20);
  lb_busca_ate_->setGeometry(x + lista, y, 30, 20);
  cb_busca_intervalo_ate_->setGeometry(x + lista + 30, y, w - lista - 30, 20);
  y += 22;
  label_referencias_encontradas_->setGeometry(x, y, w - 26, kAlturaDaLinha);
  bt_imprimir_lista_de_ocorrencias_->setGeometry(x + w - 22, y, 22, kAlturaDaLinha);

  // The result panel: the left page, or the whole width of the window while widened.
  const QRect esquerda = vista_.geometriaDaColuna(0);
  if (expandido_) {
    panel_referencias_encontradas_->setGeometry(0, esquerda.y(), vista_.width(), esquerda.height());
  } else {
    panel_referencias_encontradas_->setGeometry(esquerda);
  }
  const QSize painel = panel_referencias_encontradas_->size();
  bt_expandir_lista_de_referencias_encontradas_->setGeometry(painel.width() - 24, 0, 24, 20);
  // The top 22 pixels stay free for the widening button.
  lista_de_referencias_encontradas_->setGeometry(0, 22, painel.width(), painel.height() - 22);
}

// The model holds the only copy of the last result, because executarBusca moves it there.
const ResultadoPesquisa& BuscaDaAberta::resultado() const { return modelo_->resultado(); }

// The page and the options entry can change in either order, so this and paginaExibida each test
// both conditions.
void BuscaDaAberta::opcaoMudou(int indice) {
  const bool noIndice = vista_.livroAtual == -1 && vista_.paginaAtual == 3;
  mostrar(indice == kEntradaDaBusca && noIndice);
}

void BuscaDaAberta::paginaExibida(const PaginaExibida& pagina) {
  const bool noIndice = pagina.livro == -1 && pagina.pagina == 3;
  mostrar(noIndice && cb_opcoes_->currentIndex() == kEntradaDaBusca);
}

void BuscaDaAberta::mostrar(bool visivel) {
  if (visivel == gb_busca_->isVisible()) return;
  // Placed before being shown, so that the controls do not appear first at an old position.
  if (visivel) posicionar();
  gb_busca_->setVisible(visivel);
  panel_referencias_encontradas_->setVisible(visivel);
  if (visivel) {
    gb_busca_->raise();
    panel_referencias_encontradas_->raise();
  }
}

// Keeps exactly one mode on: clearing the exact box turns the flexible one back on. Entering the
// exact mode clears the whole-word option, while the case option keeps its last setting.
void BuscaDaAberta::cb_exataClick() {
  if (cb_exata_->isChecked()) {
    cb_busca_flex_->setChecked(false);
    rd_busca_flex_->setEnabled(false);
    cb_palavra_inteira_->setChecked(false);
    cb_palavra_inteira_->show();
    cb_diferenciar_maiusculas_de_minusculas_->show();
  } else {
    cb_busca_flex_->setChecked(true);
    rd_busca_flex_->setEnabled(true);
    cb_palavra_inteira_->hide();
    cb_diferenciar_maiusculas_de_minusculas_->hide();
  }
}

void BuscaDaAberta::cb_busca_flexClick() {
  // Sets the exact box to the opposite and lets its handler do the rest, so both boxes follow one
  // set of rules.
  cb_exata_->setChecked(!cb_busca_flex_->isChecked());
  cb_exataClick();
}

void BuscaDaAberta::intervaloDeMudou() {
  const int de = cb_busca_intervalo_de_->currentIndex();
  // A start past the end pulls the end along: with 2 to 5 chosen, a start of 8 gives 8 to 8. A
  // field of -1 means nothing is chosen there yet, and nothing is corrected.
  if (!ajustandoIntervalo_ && de >= 0 && intervaloAte_ >= 0 && de > intervaloAte_) {
    ajustandoIntervalo_ = true;
    cb_busca_intervalo_ate_->setCurrentIndex(de);
    ajustandoIntervalo_ = false;
  }
  intervaloDe_ = de;
  intervaloAte_ = cb_busca_intervalo_ate_->currentIndex();
  atualizarDicaBusca();
}

void BuscaDaAberta::intervaloAteMudou() {
  const int ate = cb_busca_intervalo_ate_->currentIndex();
  if (!ajustandoIntervalo_ && ate >= 0 && intervaloDe_ >= 0 && ate < intervaloDe_) {
    // An end before the start swaps the two: with 10 to 20 chosen, an end of 4 gives 4 to 10. The
    // old start is copied first because setting the start list re-enters intervaloDeMudou, which
    // overwrites intervaloDe_ with 4.
    const int deAntigo = intervaloDe_;
    ajustandoIntervalo_ = true;
    cb_busca_intervalo_de_->setCurrentIndex(ate);
    cb_busca_intervalo_ate_->setCurrentIndex(deAntigo);
    ajustandoIntervalo_ = false;
  }
  // Read back from the lists, so the fields hold the corrected range for the next comparison.
  intervaloDe_ = cb_busca_intervalo_de_->currentIndex();
  intervaloAte_ = cb_busca_intervalo_ate_->currentIndex();
  atualizarDicaBusca();
}

// Besides the Ok button's hint, this shows or hides the range lists, so it must run whenever the
// range radios change. The hint is joined from the captions as they stand: the query "amor" in the
// NT range ends in "amor" in quotes, then NT and a full stop.
void BuscaDaAberta::atualizarDicaBusca() {
  const bool intervalo = radio_busca_int_->isChecked();
  cb_busca_intervalo_de_->setVisible(intervalo);
  cb_busca_intervalo_ate_->setVisible(intervalo);
  lb_busca_ate_->setVisible(intervalo);
  const QString texto = ed_busca_->text();
  if (texto.trimmed().isEmpty()) {
    bt_procurar_->setToolTip(textoDaJanela(&vista_, "statusBuscaVazia"));
    return;
  }
  QString dica =
      textoDaJanela(&vista_, "dicaProcurar") + QStringLiteral(" \"") + texto + QLatin1Char('"');
  if (radio_busca_nt_->isChecked()) {
    dica += QLatin1Char(' ') + radio_busca_nt_->text() + QLatin1Char('.');
  } else if (radio_busca_at_->isChecked()) {
    dica += QLatin1Char(' ') + radio_busca_at_->text() + QLatin1Char('.');
  } else if (radio_busca_biblia_toda_->isChecked()) {
    dica += QLatin1Char(' ') + radio_busca_biblia_toda_->text() + QLatin1Char('.');
  } else {
    dica += QLatin1Char(' ') + radio_busca_int_->text() + QLatin1Char(' ') +
            cb_busca_intervalo_de_->currentText() + QLatin1Char(' ') + lb_busca_ate_->text() +
            QLatin1Char(' ') + cb_busca_intervalo_ate_->currentText() + QLatin1Char('.');
  }
  bt_procurar_->setToolTip(dica);
}

void BuscaDaAberta::definirBuscaOnline(const QString& base) {
  baseDaBuscaOnline_ = base;
  bt_procurar_qorvi_buscaonline_->setEnabled(!base.isEmpty());
}

void BuscaDaAberta::bt_procurar_qorvi_buscaonlineClick() {
  const QString consulta = ed_busca_->text().trimmed();
  if (consulta.isEmpty()) {
    label_referencias_encontradas_->setText(textoDaJanela(&vista_, "statusBuscaVazia"));
    return;
  }
  openAddress(enderecoDaBuscaOnline(baseDaBuscaOnline_, consulta));
}

// Searches with the controls as they are now. An empty query only changes the status and hides the
// print button; the previous list stays.
void BuscaDaAberta::executarBusca() {
  bt_imprimir_lista_de_ocorrencias_->hide();
  consulta_ = fromQString(ed_busca_->text().trimmed());
  if (consulta_.empty()) {
    label_referencias_encontradas_->setText(textoDaJanela(&vista_, "statusBuscaVazia"));
    return;
  }
  label_referencias_encontradas_->setText(textoDaJanela(&vista_, "statusProcurando"));
  // Painted at once, because the search runs on this same thread and the event loop cannot paint
  // until it ends.
  label_referencias_encontradas_->repaint();

  const Biblia& biblia = vista_.biblia();
  const ListaVersiculos& lista = biblia.versiculos();
  FaixaVersiculos faixa;
  if (radio_busca_at_->isChecked()) {
    faixa = faixaAntigoTestamento(lista);
  } else if (radio_busca_nt_->isChecked()) {
    faixa = faixaNovoTestamento(lista);
  } else if (radio_busca_biblia_toda_->isChecked()) {
    faixa = faixaBibliaToda(lista);
  } else {
    // The list index serves as the book number, so both lists must hold the books in that order
    // from 0.
    const int de = cb_busca_intervalo_de_->currentIndex();
    const int ate = cb_busca_intervalo_ate_->currentIndex();
    if (de >= 0 && ate >= 0) {
      faixa.inicio = biblia.primeiroVersiculoDoLivro(de);
      // The end is one past the last verse: a last book starting at verse 100 with 20 verses gives
      // 120. Without a choice in both lists faixa stays as it was constructed.
      faixa.fim = biblia.primeiroVersiculoDoLivro(ate) + biblia.versiculosDoLivro(ate);
    }
  }

  const IndicePesquisa& pesquisa = biblia.pesquisa();
  ResultadoPesquisa resultado;
  if (cb_exata_->isChecked()) {
    tipoDeMarcacao_ = kMarcacaoExata;
    // The exact mode looks for the query as one piece, so it is kept as a single entry, spaces
    // included.
    palavrasMarcadas_.assign(1, consulta_);
    const bool inteira = cb_palavra_inteira_->isChecked();
    const bool caixa = cb_diferenciar_maiusculas_de_minusculas_->isChecked();
    if (inteira && caixa) {
      resultado = pesquisa.buscarPalavraInteira(consulta_, faixa);
    } else if (inteira) {
      resultado = pesquisa.buscarPalavraInteiraSemCaixa(consulta_, faixa);
    } else if (caixa) {
      resultado = pesquisa.buscarTrecho(consulta_, faixa);
    } else {
      resultado = pesquisa.buscarTrechoSemCaixa(consulta_, faixa);
    }
  } else if (cb_busca_flex_->isChecked()) {
    palavrasMarcadas_ = cortarPalavras(consulta_);
    // Only the list of words kept for marking is cut; the search below still gets the whole query.
    if (palavrasMarcadas_.size() > static_cast<size_t>(kMaximoDePalavrasMarcadas)) {
      palavrasMarcadas_.resize(kMaximoDePalavrasMarcadas);
    }
    tipoDeMarcacao_ = kMarcacaoFlexivel;
    resultado = rd_todas_->isChecked() ? pesquisa.buscarTodasAsPalavras(consulta_, faixa)
                                       : pesquisa.buscarQualquerPalavra(consulta_, faixa);
  } else {
    return;
  }

  // Counted before the result is moved into the model, after which the local object must not be
  // relied on.
  const int encontrados = resultado.quantidade();
  modelo_->definirResultado(std::move(resultado), biblia.tools().nomesLivros());
  lista_de_referencias_encontradas_->scrollToTop();
  lista_de_referencias_encontradas_->setCurrentIndex(modelo_->index(0, 0));
  // Clears the hint of the previous search: ponteiroSobreALista ignores a row whose text equals
  // the current hint, so an old one could hide a new row.
  lista_de_referencias_encontradas_->setToolTip(QString());
  if (encontrados > 0) {
    label_referencias_encontradas_->setText(QString::number(encontrados) + QLatin1Char(' ') +
                                            textoDaJanela(&vista_, "statusEncontrados") +
                                            QLatin1Char('.'));
    tocar(kSomEncontrou);
    bt_imprimir_lista_de_ocorrencias_->show();
  } else {
    label_referencias_encontradas_->setText(textoDaJanela(&vista_, "statusNadaEncontrado"));
    tocar(kSomNadaEncontrado);
  }
}

bool BuscaDaAberta::bt_imprimir_lista_de_ocorrenciasClick() {
  QTextDocument documento;
  QTextCursor cursor(&documento);
  for (int linha = 0; linha < modelo_->rowCount(); ++linha) {
    // A block is opened before each row but the first, so the printout has one paragraph per
    // result and no empty one at either end.
    if (linha > 0) cursor.insertBlock();
    cursor.insertText(modelo_->referencia(linha) + QStringLiteral(" : ") + modelo_->texto(linha));
  }
  return imprimirDocumento(documento, QStringLiteral("Lista de Ocorrências"), vista_.home(), false,
                           vista_.dialogo(), &vista_);
}

void BuscaDaAberta::tocar(const char* arquivo) {
  SoundPlayer::instance().play(paths_.som(arquivo));
}

void BuscaDaAberta::timerBuscaImediataTimer() {
  // The timer repeats by itself; stopping it makes each start lead to one search and lets
  // ed_buscaKeyUp start it again.
  timer_busca_imediata_->stop();
  if (!ed_busca_->text().isEmpty()) executarBusca();
}

void BuscaDaAberta::ed_buscaKeyUp(int tecla) {
  atualizarDicaBusca();
  // With the immediate option on, Enter does not search at once but counts as one more key for the
  // timer.
  if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && !cb_imediata_->isChecked()) {
    executarBusca();
  }
  // A running timer is not restarted, so the delay counts from the first key: releases at 0, 300
  // and 900 ms lead to one search at about 1000 ms with all three letters, and a key at 1200
  // starts the next wait.
  if (cb_imediata_->isChecked() && !timer_busca_imediata_->isActive()) {
    timer_busca_imediata_->start();
  }
}

int BuscaDaAberta::linhaSelecionada() const {
  const QModelIndex atual = lista_de_referencias_encontradas_->currentIndex();
  return atual.isValid() ? atual.row() : -1;
}

std::optional<Versiculo> BuscaDaAberta::moverSelecao(int passo) {
  const int quantidade = resultado().quantidade();
  if (quantidade == 0) return std::nullopt;
  // Having no current row counts as row 0, and the move stops at the ends: with 40 results, row 39
  // plus 1 stays at 39, and row 3 minus 10 gives 0.
  const int linha = std::clamp(std::max(0, linhaSelecionada()) + passo, 0, quantidade - 1);
  lista_de_referencias_encontradas_->setCurrentIndex(modelo_->index(linha, 0));
  return resultado().item(linha);
}

void BuscaDaAberta::escolherResultado() {
  const int linha = linhaSelecionada();
  if (linha < 0 || linha >= resultado().quantidade()) return;  // the empty row
  const Versiculo v = resultado().item(linha);
  // Stored before the request is posted, since the request names only the action and not the
  // verse.
  versiculoAAbrir_ = ChaveVersiculo{v.livro, v.capitulo, v.versiculo};
  vista_.pedidoDesktop.postar(PedidoDesktop::kAbrirCaixaNoVersiculo);
}

void BuscaDaAberta::bt_expandir_lista_de_referencias_encontradasClick() {
  QPushButton* botao = bt_expandir_lista_de_referencias_encontradas_;
  // The button's caption is the state: "<" means the panel is narrow and this click widens it.
  // Changing the caption elsewhere would break the switch.
  expandido_ = botao->text() == QStringLiteral("<");
  botao->setText(expandido_ ? QStringLiteral(">") : QStringLiteral("<"));
  if (!outraDicaDoExpandir_)
    outraDicaDoExpandir_ = textoDaJanela(&vista_, "dicaAlternativaExpandir");
  // The two hints trade places at each click: the first click shows the alternative and keeps the
  // original, and the second brings the original back.
  const QString dica = botao->toolTip();
  botao->setToolTip(*outraDicaDoExpandir_);
  outraDicaDoExpandir_ = dica;
  // Needs the new expandido_, from which it takes the panel's width; the panel is then raised to
  // lie over the search group it may now cover.
  posicionar();
  panel_referencias_encontradas_->raise();
}

void BuscaDaAberta::definirDicaDaLista(const QString& dica) {
  lista_de_referencias_encontradas_->setToolTip(dica);
}

void BuscaDaAberta::ponteiroSobreALista(const QPoint& lugar) {
  if (resultado().quantidade() == 0) return;
  QTableView* lista = lista_de_referencias_encontradas_;
  // The point must be in viewport coordinates, as indexAt expects, which is how the filter on the
  // viewport delivers it.
  const QModelIndex indice = lista->indexAt(lugar);
  if (!indice.isValid()) return;
  const QString texto = modelo_->texto(indice.row());
  // The same text means the pointer is still on the row already hinted, so small moves do not make
  // the hint flicker.
  if (texto == lista->toolTip()) return;
  // The current row follows the pointer, so Enter afterwards opens the verse last pointed at.
  lista->setCurrentIndex(modelo_->index(indice.row(), 0));
  QToolTip::hideText();
  definirDicaDaLista(texto);
  // The hint of the list shows at once and stays ten seconds.
  QToolTip::showText(lista->viewport()->mapToGlobal(lugar), texto, lista->viewport(), QRect(),
                     kDicaDaListaVisivel);
}

bool BuscaDaAberta::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto == ed_busca_) {
    if (evento->type() == QEvent::KeyPress) {
      const int tecla = static_cast<QKeyEvent*>(evento)->key();
      // Enter is the search's own: it never reaches the book's keyboard.
      if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) return true;
    } else if (evento->type() == QEvent::KeyRelease) {
      auto* tecla = static_cast<QKeyEvent*>(evento);
      // A key held down sends repeated releases; only the real one updates the hint and may start
      // a search.
      if (!tecla->isAutoRepeat()) ed_buscaKeyUp(tecla->key());
      // The release is kept back like the press, once ed_buscaKeyUp has acted on it.
      if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) return true;
    }
  } else if (objeto == lista_de_referencias_encontradas_) {
    if (evento->type() == QEvent::KeyPress) {
      const int tecla = static_cast<QKeyEvent*>(evento)->key();
      if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        escolherResultado();
        return true;
      }
    } else if (evento->type() == QEvent::KeyRelease) {
      // Done on release because the filter sees a press before the table does, when an arrow key
      // has not yet moved the row.
      const int linha = linhaSelecionada();
      if (linha >= 0) definirDicaDaLista(modelo_->texto(linha));
    }
  } else if (objeto == lista_de_referencias_encontradas_->viewport()) {
    if (evento->type() == QEvent::MouseMove) {
      ponteiroSobreALista(static_cast<QMouseEvent*>(evento)->position().toPoint());
    }
  }
  return QObject::eventFilter(objeto, evento);
}

}  // namespace velarim
