/*
 * Edits a database of named rich texts grouped by categories. Choosing a category fills the item
 * list, and choosing an item copies it into atual_ and loads its RTF into re1_. The window is
 * either browsing or entering, and estadoDeEntrada switches between the two; while entering,
 * changes of selection load nothing. A save builds a fresh entry from the controls, hands it to
 * banco_ with the document's RTF, and then refills the lists by clearing jaMostrada_ and calling
 * mostrarJanela. A derived class must call montar() from its constructor before the window is
 * used, and adds its own behaviour through the hooks.
 */
#include "study/janela_de_textos_ricos.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/addresses.h"
#include "richtext/rtf_reader.h"
#include "richtext/rtf_writer.h"
#include "util/files.h"
#include "util/integer.h"
#include "util/paths.h"
#include "util/qt_text.h"
#include "util/text.h"
#include "util/user_file.h"
#include "windows/dialog001.h"

namespace velarim {

namespace {

// Byte-wise comparison as unsigned Windows-1252 codes.
bool ateOReservado(const QString& nome, const QString& reservado) {
  // True when nome sorts before reservado or equals it, so an empty name gives true. Against
  // "@Todas as Pregações", "10" gives true because the code of "1" is 0x31 and that of "@" is
  // 0x40, while "Natal" starts with 0x4E and gives false.
  const std::string a = fromQString(nome);
  const std::string b = fromQString(reservado);
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) {
                                        // Where char is signed, accented letters are negative: "É"
                                        // (0xC9) would sort before "@" and a category such as
                                        // "Épocas" would be refused.
                                        return static_cast<unsigned char>(x) <
                                               static_cast<unsigned char>(y);
                                      }) ||
         a == b;
}

// Ignores case, so the category lists do not gain a second entry that differs only in capitals.
bool listaTem(QListWidget* lista, const QString& texto) {
  for (int i = 0; i < lista->count(); ++i) {
    if (iguaisSemCaixa(fromQString(lista->item(i)->text()), fromQString(texto))) return true;
  }
  return false;
}

// Walks from the end because takeItem moves the later rows up by one. The taken item no longer
// belongs to the list, so it has to be deleted here.
void tirarDaLista(QListWidget* lista, const QString& texto) {
  for (int i = lista->count() - 1; i >= 0; --i) {
    if (iguaisSemCaixa(fromQString(lista->item(i)->text()), fromQString(texto))) {
      delete lista->takeItem(i);
    }
  }
}

QToolButton* botaoDaBarra(QWidget* pai, const char* nome, const QString& texto, const QString& dica,
                          bool marcavel) {
  auto* b = new QToolButton(pai);
  b->setObjectName(QString::fromLatin1(nome));
  b->setText(texto);
  b->setToolTip(dica);
  b->setCheckable(marcavel);
  return b;
}

}  // namespace

// Creates no controls: those come from montar(), which the derived constructor calls once its own
// row is ready. The notice callbacks are set before carregar() so that a notice given while
// loading reaches the user; avisar needs only the dialog, not the controls.
JanelaDeTextosRicos::JanelaDeTextosRicos(std::unique_ptr<BancoDeTextosRicos> banco,
                                         TextosDaJanela textos, std::filesystem::path home,
                                         bool caretAoInicio, QWidget* parent)
    : QWidget(parent, Qt::Window),
      banco_(std::move(banco)),
      t_(std::move(textos)),
      home_(std::move(home)),
      caretAoInicio_(caretAoInicio),
      abridor_([](const QString& a) { return openAddress(a); }) {
  setObjectName(t_.objectName);
  setWindowTitle(t_.titulo);
  banco_->setAviso([this](const std::string& m) { avisar(toQString(m)); });
  atual_.setAviso([this](const std::string& m) { avisar(toQString(m)); });
  banco_->carregar();
}

JanelaDeTextosRicos::~JanelaDeTextosRicos() = default;

// A dialog supplied from outside takes precedence. The window's own is made at the first need and
// kept, and it stops being used as soon as one is supplied.
TDialog001& JanelaDeTextosRicos::dialogo() {
  if (dialogo_) return *dialogo_;
  if (!dialogoProprio_) dialogoProprio_ = std::make_unique<TDialog001>(this);
  return *dialogoProprio_;
}

void JanelaDeTextosRicos::avisar(const QString& texto) { dialogo().mostrarInformacao(texto); }

// Builds the controls, then connects their signals, so the starting values set on the way (font
// size 12, the checked box) set off no handler. The lists stay empty here; mostrarJanela fills
// them when the window is first shown.
void JanelaDeTextosRicos::montar() {
  auto* grupo = new QGroupBox(t_.grupo, this);
  lvCategorias_ = new QListWidget(grupo);
  lvCategorias_->setObjectName(QStringLiteral("lvCategorias"));
  lvCategorias_->setToolTip(t_.dicaCategorias);
  lvCategorias_->setSortingEnabled(true);
  lvItens_ = new QListWidget(grupo);
  lvItens_->setObjectName(t_.nomeDaListaDeItens);
  lvItens_->setToolTip(t_.dicaItens);
  // Sorting makes the row numbers differ from the database's indexes, so an item is looked up by
  // its name and never by its row.
  lvItens_->setSortingEnabled(true);
  auto* colunaEsquerda = new QVBoxLayout(grupo);
  colunaEsquerda->addWidget(lvCategorias_);
  colunaEsquerda->addWidget(lvItens_);

  auto botao = [this](const char* nome, const QString& texto, const QString& dica) {
    auto* b = new QPushButton(texto, this);
    b->setObjectName(QString::fromLatin1(nome));
    b->setToolTip(dica);
    return b;
  };
  bt_inserir_ = botao("bt_inserir", t_.inserir, t_.dicaInserir);
  bt_alterar_ = botao("bt_alterar", t_.alterar, t_.dicaAlterar);
  bt_excluir_ = botao("bt_excluir", t_.excluir, t_.dicaExcluir);
  bt_gravar_ = botao("bt_gravar", t_.gravar, t_.dicaGravar);
  bt_cancelar_ = botao("bt_cancelar", QStringLiteral("Cancelar"),
                       QStringLiteral("Cancela operação de inserção / edição"));
  bt_ads_[0] = botao("bt_ads1", QString(), QString());
  bt_ads_[1] = botao("bt_ads2", QString(), QString());
  bt_ads_[0]->setFlat(true);
  bt_ads_[1]->setFlat(true);
  auto* linhaBotoes = new QHBoxLayout;
  for (QPushButton* b : {bt_inserir_, bt_alterar_, bt_excluir_, bt_gravar_, bt_cancelar_}) {
    linhaBotoes->addWidget(b);
  }
  linhaBotoes->addStretch();
  linhaBotoes->addWidget(bt_ads_[0]);
  linhaBotoes->addWidget(bt_ads_[1]);

  edNome_ = new QLineEdit(this);
  edNome_->setObjectName(t_.nomeDoNome);
  edNome_->setToolTip(t_.dicaNome);
  auto* linhaNome = new QHBoxLayout;
  linhaNome->addWidget(new QLabel(t_.rotuloNome, this));
  linhaNome->addWidget(edNome_, 1);
  if (linhaExtra_) linhaNome->addWidget(linhaExtra_);

  lbCategoriasDoItem_ = new QListWidget(this);
  lbCategoriasDoItem_->setObjectName(t_.nomeDasCategorias);
  lbCategoriasDoItem_->setToolTip(t_.dicaCategoriasDoItem);
  lbCategoriasDoItem_->setSortingEnabled(true);
  lbTodasCategorias_ = new QListWidget(this);
  lbTodasCategorias_->setObjectName(QStringLiteral("lbTodasCategorias"));
  lbTodasCategorias_->setToolTip(
      QStringLiteral("Categorias atualmente disponíveis na base de dados"));
  lbTodasCategorias_->setSortingEnabled(true);
  // Wrapping a top-to-bottom flow produces columns, and Adjust lays them out again on a resize.
  // Their width comes from eventFilter.
  lbTodasCategorias_->setFlow(QListView::TopToBottom);
  lbTodasCategorias_->setWrapping(true);
  lbTodasCategorias_->setResizeMode(QListView::Adjust);
  // The viewport is watched for its resizes; the list itself is watched separately further down,
  // since key presses go to it and not to the viewport.
  lbTodasCategorias_->viewport()->installEventFilter(this);
  ed_nova_categoria_ = new QLineEdit(this);
  ed_nova_categoria_->setObjectName(QStringLiteral("ed_nova_categoria"));
  ed_nova_categoria_->setToolTip(t_.dicaNovaCategoria);
  bt_adicionar_nova_categoria_ =
      botao("bt_adicionar_nova_categoria", QStringLiteral(">"), t_.dicaRetirarCategoria);
  bt_inserir_categoria_ =
      botao("bt_inserir_categoria", QStringLiteral("<"), t_.dicaInserirCategoria);
  bt_retirar_categoria_ =
      botao("bt_retirar_categoria", QStringLiteral(">"), t_.dicaRetirarCategoria);
  check_memorizar_ = new QCheckBox(QStringLiteral("Mem. p/ próx. inserção"), this);
  check_memorizar_->setObjectName(QStringLiteral("check_memorizar_categorias_proxima_insercao"));
  check_memorizar_->setToolTip(t_.dicaMemorizar);
  // Starts checked, but it has an effect only after a save, which is what fills memorizadas_.
  check_memorizar_->setChecked(true);
  auto* categorias = new QGridLayout;
  categorias->addWidget(lbCategoriasDoItem_, 0, 0, 3, 1);
  categorias->addWidget(bt_inserir_categoria_, 0, 1);
  categorias->addWidget(bt_retirar_categoria_, 1, 1);
  categorias->addWidget(lbTodasCategorias_, 0, 2, 3, 1);
  categorias->addWidget(ed_nova_categoria_, 3, 0);
  categorias->addWidget(bt_adicionar_nova_categoria_, 3, 1);
  categorias->addWidget(check_memorizar_, 3, 2);

  barra_ = new QWidget(this);
  auto* linhaBarra = new QHBoxLayout(barra_);
  linhaBarra->setContentsMargins(0, 0, 0, 0);
  QToolButton* undo =
      botaoDaBarra(barra_, "UndoButton", QStringLiteral("↶"), QStringLiteral("Desfazer"), false);
  QToolButton* cut =
      botaoDaBarra(barra_, "CutButton", QStringLiteral("✂"), QStringLiteral("Recortar"), false);
  QToolButton* copy =
      botaoDaBarra(barra_, "CopyButton", QStringLiteral("⎘"), QStringLiteral("Copiar"), false);
  QToolButton* paste =
      botaoDaBarra(barra_, "PasteButton", QStringLiteral("📋"), QStringLiteral("Colar"), false);
  FontName_ = new QFontComboBox(barra_);
  FontName_->setObjectName(QStringLiteral("FontName"));
  FontName_->setEditText(QStringLiteral("Arial"));
  FontSize_ = new QLineEdit(QStringLiteral("12"), barra_);
  FontSize_->setObjectName(QStringLiteral("FontSize"));
  FontSize_->setMaximumWidth(50);
  FontSizeUpDown_ = new QSpinBox(barra_);
  FontSizeUpDown_->setObjectName(QStringLiteral("FontSizeUpDown"));
  FontSizeUpDown_->setRange(1, 1638);
  FontSizeUpDown_->setValue(12);
  BoldButton_ =
      botaoDaBarra(barra_, "BoldButton", QStringLiteral("N"), QStringLiteral("Negrito"), true);
  ItalicButton_ =
      botaoDaBarra(barra_, "ItalicButton", QStringLiteral("I"), QStringLiteral("Itálico"), true);
  UnderlineButton_ = botaoDaBarra(barra_, "UnderlineButton", QStringLiteral("S"),
                                  QStringLiteral("Sublinhado"), true);
  LeftAlign_ = botaoDaBarra(barra_, "LeftAlign", QStringLiteral("⇤"),
                            QStringLiteral("Alinhar à esquerda"), true);
  CenterAlign_ =
      botaoDaBarra(barra_, "CenterAlign", QStringLiteral("↔"), QStringLiteral("Centralizar"), true);
  RightAlign_ = botaoDaBarra(barra_, "RightAlign", QStringLiteral("⇥"),
                             QStringLiteral("Alinhar à direita"), true);
  BulletsButton_ =
      botaoDaBarra(barra_, "BulletsButton", QStringLiteral("•"), QStringLiteral("Tópicos"), true);
  panel_cor_da_fonte_ = botaoDaBarra(barra_, "panel_cor_da_fonte", QStringLiteral("A"),
                                     QStringLiteral("Escolher cor da Fonte"), false);
  for (QWidget* w : std::initializer_list<QWidget*>{
           undo, cut, copy, paste, FontName_, FontSize_, FontSizeUpDown_, BoldButton_,
           ItalicButton_, UnderlineButton_, LeftAlign_, CenterAlign_, RightAlign_, BulletsButton_,
           panel_cor_da_fonte_}) {
    linhaBarra->addWidget(w);
  }
  linhaBarra->addStretch();

  area_ = new QScrollArea(this);
  area_->setObjectName(t_.nomeDaArea);
  // The background gets no layout on purpose: mostrarObjetoTexto places re1_ at the position
  // stored with the text, and a layout would override that.
  auto* fundo = new QWidget;
  fundo->setMinimumSize(400, 300);
  area_->setWidget(fundo);
  area_->setWidgetResizable(true);
  re1_ = new QTextEdit(fundo);
  re1_->setObjectName(QStringLiteral("re1"));
  re1_->setReadOnly(true);
  re1_->hide();
  re1_->setContextMenuPolicy(Qt::CustomContextMenu);
  popre_ = new QMenu(this);
  popre_->setObjectName(QStringLiteral("popre"));
  QAction* copiar = popre_->addAction(QStringLiteral("&Copiar"));
  QAction* colar = popre_->addAction(QStringLiteral("Co&lar"));
  QAction* desfazer = popre_->addAction(QStringLiteral("&Desfazer"));
  popre_->addSeparator();
  QAction* tudo = popre_->addAction(QStringLiteral("Selecionar Tudo"));

  status_ = new QStatusBar(this);
  status_->setObjectName(QStringLiteral("status"));
  painel0_ = new QLabel(status_);
  painel0_->setObjectName(QStringLiteral("status0"));
  painel0_->setFixedWidth(300);
  painel1_ = new QLabel(status_);
  painel1_->setObjectName(QStringLiteral("status1"));
  painel1_->setMinimumWidth(200);
  status_->addWidget(painel0_);
  status_->addWidget(painel1_, 1);

  auto* direita = new QVBoxLayout;
  direita->addLayout(linhaBotoes);
  direita->addLayout(linhaNome);
  direita->addLayout(categorias);
  direita->addWidget(barra_);
  direita->addWidget(area_, 1);
  auto* corpo = new QHBoxLayout;
  corpo->addWidget(grupo, 1);
  corpo->addLayout(direita, 3);
  auto* tudoLayout = new QVBoxLayout(this);
  tudoLayout->addLayout(corpo, 1);
  tudoLayout->addWidget(status_);

  // These signals also fire when code changes the selection, and the window relies on that to load
  // entries. Code that fills or clears the lists therefore blocks the signals or sets the current
  // item on purpose.
  connect(lvCategorias_, &QListWidget::currentItemChanged, this, [this] { lvCategoriasChange(); });
  connect(lvItens_, &QListWidget::currentItemChanged, this, [this] { itemChange(); });
  connect(bt_inserir_, &QPushButton::clicked, this, &JanelaDeTextosRicos::bt_inserirClick);
  connect(bt_alterar_, &QPushButton::clicked, this, &JanelaDeTextosRicos::bt_alterarClick);
  connect(bt_excluir_, &QPushButton::clicked, this, &JanelaDeTextosRicos::bt_excluirClick);
  connect(bt_gravar_, &QPushButton::clicked, this, &JanelaDeTextosRicos::bt_gravarClick);
  connect(bt_cancelar_, &QPushButton::clicked, this, &JanelaDeTextosRicos::bt_cancelarClick);
  connect(bt_ads_[0], &QPushButton::clicked, this, [this] { abrirAnuncio(0); });
  connect(bt_ads_[1], &QPushButton::clicked, this, [this] { abrirAnuncio(1); });
  connect(bt_adicionar_nova_categoria_, &QPushButton::clicked, this,
          &JanelaDeTextosRicos::adicionarNovaCategoria);
  connect(ed_nova_categoria_, &QLineEdit::returnPressed, this, [this] {
    if (bt_adicionar_nova_categoria_->isEnabled()) adicionarNovaCategoria();
  });
  connect(bt_inserir_categoria_, &QPushButton::clicked, this,
          &JanelaDeTextosRicos::inserirCategoria);
  connect(bt_retirar_categoria_, &QPushButton::clicked, this,
          &JanelaDeTextosRicos::retirarCategoria);
  // A double click on the list also arrives while browsing, so the state of the button decides
  // whether it may change the categories. The other list works the same way.
  connect(lbTodasCategorias_, &QListWidget::itemDoubleClicked, this, [this] {
    if (bt_inserir_categoria_->isEnabled()) inserirCategoria();
  });
  connect(lbCategoriasDoItem_, &QListWidget::itemDoubleClicked, this, [this] {
    if (bt_retirar_categoria_->isEnabled()) retirarCategoria();
  });
  // textEdited fires for typing but not for setText, so showing an item does not write back into
  // atual_. While the user types, the name in atual_ is already the new one, which is why
  // bt_alterarClick notes the index of the entry beforehand.
  connect(edNome_, &QLineEdit::textEdited, this,
          [this](const QString& s) { atual_.setNome(fromQString(s.trimmed())); });
  connect(edNome_, &QLineEdit::returnPressed, this, [this] { lbCategoriasDoItem_->setFocus(); });
  lbCategoriasDoItem_->installEventFilter(this);
  lbTodasCategorias_->installEventFilter(this);
  bt_inserir_categoria_->installEventFilter(this);
  lvCategorias_->installEventFilter(this);

  connect(undo, &QToolButton::clicked, re1_, &QTextEdit::undo);
  connect(cut, &QToolButton::clicked, re1_, &QTextEdit::cut);
  connect(copy, &QToolButton::clicked, re1_, &QTextEdit::copy);
  connect(paste, &QToolButton::clicked, re1_, &QTextEdit::paste);
  // The format carries only the family, so merging it leaves size, weight and colour of the
  // selection as they are. The other buttons of the bar rely on the same merging.
  connect(FontName_, &QFontComboBox::currentFontChanged, this, [this](const QFont& f) {
    QTextCharFormat formato;
    formato.setFontFamilies({f.family()});
    re1_->mergeCurrentCharFormat(formato);
  });
  // The match ignores case and moves the box to a listed font. A name that is not in the list is
  // still applied to the text as typed, after capitalisation.
  connect(FontName_->lineEdit(), &QLineEdit::returnPressed, this, [this] {
    const QString nome = toQString(capitalizarPalavras(fromQString(FontName_->currentText())));
    const int i = FontName_->findText(nome, Qt::MatchFixedString);
    if (i >= 0) FontName_->setCurrentIndex(i);
    QTextCharFormat formato;
    formato.setFontFamilies({nome});
    re1_->mergeCurrentCharFormat(formato);
  });
  connect(FontSize_, &QLineEdit::textEdited, this, [this] { aplicarTamanhoDaFonte(); });
  // setText does not fire textEdited, so the size has to be applied explicitly. The spin box goes
  // up to 1638, but aplicarTamanhoDaFonte limits the result: 150 ends as 100 in the field and in
  // the text.
  connect(FontSizeUpDown_, &QSpinBox::valueChanged, this, [this](int v) {
    if (FontSize_->text() == QString::number(v)) return;
    FontSize_->setText(QString::number(v));
    aplicarTamanhoDaFonte();
  });
  auto estilo = [this](QToolButton* b, auto aplicar) {
    connect(b, &QToolButton::clicked, this, [this, aplicar](bool marcado) {
      QTextCharFormat formato;
      aplicar(formato, marcado);
      re1_->mergeCurrentCharFormat(formato);
    });
  };
  estilo(BoldButton_,
         [](QTextCharFormat& f, bool m) { f.setFontWeight(m ? QFont::Bold : QFont::Normal); });
  estilo(ItalicButton_, [](QTextCharFormat& f, bool m) { f.setFontItalic(m); });
  estilo(UnderlineButton_, [](QTextCharFormat& f, bool m) { f.setFontUnderline(m); });
  // A click toggles the checkable button by itself. atualizarBarra then sets all three from the
  // real alignment, so clicking the active button does not leave it unchecked and the previous one
  // is released.
  connect(LeftAlign_, &QToolButton::clicked, this, [this] {
    re1_->setAlignment(Qt::AlignLeft);
    atualizarBarra();
  });
  connect(CenterAlign_, &QToolButton::clicked, this, [this] {
    re1_->setAlignment(Qt::AlignHCenter);
    atualizarBarra();
  });
  connect(RightAlign_, &QToolButton::clicked, this, [this] {
    re1_->setAlignment(Qt::AlignRight);
    atualizarBarra();
  });
  connect(BulletsButton_, &QToolButton::clicked, this, [this](bool marcado) {
    QTextCursor cursor = re1_->textCursor();
    if (marcado) {
      cursor.createList(QTextListFormat::ListDisc);
    } else if (QTextList* lista = cursor.currentList()) {
      // Taking the block out of the list leaves it with the list's indent as its own, so the
      // indent is reset to bring the paragraph back to the margin. Only the paragraph that holds
      // the caret is changed.
      lista->remove(cursor.block());
      QTextBlockFormat bloco = cursor.blockFormat();
      bloco.setIndent(0);
      cursor.setBlockFormat(bloco);
    }
  });
  connect(panel_cor_da_fonte_, &QToolButton::clicked, this, [this] {
    // The font box is disabled together with the bar, so it tells whether the text may be changed.
    if (!FontName_->isEnabled()) return;
    const QColor cor = QColorDialog::getColor(re1_->textColor(), this);
    // An invalid colour means the colour dialog was cancelled.
    if (!cor.isValid()) return;
    panel_cor_da_fonte_->setStyleSheet(QStringLiteral("color: %1").arg(cor.name()));
    re1_->setTextColor(cor);
  });
  connect(re1_, &QTextEdit::cursorPositionChanged, this, [this] { atualizarBarra(); });
  connect(re1_, &QTextEdit::customContextMenuRequested, this,
          [this, copiar, colar, desfazer, tudo](const QPoint& p) {
            // Undo and paste are enabled for the moment the menu opens. Copying and selecting stay
            // possible while browsing. When the menu is dismissed, exec returns null and none of
            // the comparisons holds.
            desfazer->setEnabled(re1_->document()->isUndoAvailable());
            colar->setEnabled(entrando());
            QAction* escolhida = popre_->exec(re1_->mapToGlobal(p));
            if (escolhida == copiar) re1_->copy();
            if (escolhida == colar) re1_->paste();
            if (escolhida == desfazer) re1_->undo();
            if (escolhida == tudo) re1_->selectAll();
          });

  estadoDeEntrada(false);
  resize(1000, 700);
}

// There is no separate flag: a disabled bt_inserir_ is what marks the entry mode. Code that
// disables this button for another reason would make the window ignore its lists, which is why the
// handlers for an empty database disable only bt_alterar_ and bt_excluir_.
bool JanelaDeTextosRicos::entrando() const { return !bt_inserir_->isEnabled(); }

void JanelaDeTextosRicos::setStatus(int painel, const QString& texto) {
  (painel == 0 ? painel0_ : painel1_)->setText(texto);
}

// Switches all the common controls at once; disabling barra_ disables the tools inside it.
// Controls of a derived class are not covered, so callers follow this with aoEntrar or aoSair.
void JanelaDeTextosRicos::estadoDeEntrada(bool entrar) {
  bt_inserir_->setEnabled(!entrar);
  bt_alterar_->setEnabled(!entrar);
  bt_excluir_->setEnabled(!entrar);
  bt_gravar_->setEnabled(entrar);
  bt_cancelar_->setEnabled(entrar);
  re1_->setReadOnly(!entrar);
  edNome_->setReadOnly(!entrar);
  ed_nova_categoria_->setEnabled(entrar);
  bt_adicionar_nova_categoria_->setEnabled(entrar);
  bt_inserir_categoria_->setEnabled(entrar);
  bt_retirar_categoria_->setEnabled(entrar);
  barra_->setEnabled(entrar);
}

void JanelaDeTextosRicos::showEvent(QShowEvent* evento) {
  QWidget::showEvent(evento);
  mostrarJanela();
}

// Closing during an entry drops it without asking and leaves the window browsing, so a later show
// starts from a consistent state.
void JanelaDeTextosRicos::closeEvent(QCloseEvent* evento) {
  if (entrando()) bt_cancelarClick();
  QWidget::closeEvent(evento);
}

// Runs at each show and also serves as the refresh. Positioning and the notice about a missing
// file happen once; the lists are refilled whenever jaMostrada_ is false, which other methods set
// to ask for a reload.
void JanelaDeTextosRicos::mostrarJanela() {
  if (!posicionada_) {
    posicionada_ = true;
    // The songs window takes the top of the screen, as wide as it and 50 pixels less high.
    if (t_.ocuparATela && screen() != nullptr) {
      const QRect tela = screen()->availableGeometry();
      // On an available area 1080 pixels high the window gets 1030; the floor of 300 keeps it
      // usable on very low screens.
      setGeometry(tela.x(), tela.y(), tela.width(), std::max(tela.height() - 50, 300));
    }
  }
  if (banco_->faltando() && !avisouFalta_) {
    avisouFalta_ = true;
    avisar(QStringLiteral("Não foi possível abrir o arquivo ") +
           QString::fromStdString(banco_->caminhoDoIndice().string()));
  }
  if (!jaMostrada_) {
    jaMostrada_ = true;
    {
      // Filling the list would otherwise fire the selection handler halfway through. The inner
      // block ends the silence before the selection below, which has to fire so that the items are
      // loaded.
      const QSignalBlocker bloqueio(lvCategorias_);
      lvCategorias_->clear();
      lvCategorias_->addItem(t_.todos);
      for (const std::string& c : banco_->getCategorias()) lvCategorias_->addItem(toQString(c));
      // With no current item, the selection that follows counts as a change even when it falls on
      // the first row.
      lvCategorias_->setCurrentItem(nullptr);
    }
    QListWidgetItem* escolhido = nullptr;
    if (!categoriaLembrada_.isEmpty()) {
      const auto achados = lvCategorias_->findItems(categoriaLembrada_, Qt::MatchExactly);
      if (!achados.isEmpty()) escolhido = achados.first();
    }
    // The line searched for was added just above, so the result is not empty. It is the fallback
    // at the first show and when the remembered category no longer exists.
    if (!escolhido) escolhido = lvCategorias_->findItems(t_.todos, Qt::MatchExactly).first();
    lvCategorias_->setCurrentItem(escolhido);
    setStatus(0, QStringLiteral("Base com %1 %2.").arg(banco_->numero()).arg(t_.coisas));
    preencherTodasCategorias();
  }
  lerAnuncios();
}

// The two buttons take announcements 2 and 3 of the file. One that cannot be read leaves its
// button, and the address behind it, as they were.
void JanelaDeTextosRicos::lerAnuncios() {
  const std::filesystem::path arquivo = Paths(home_).pastaDeDownloads() /
                                        fromQString(t_.arquivoDeAnuncios) /
                                        (fromQString(t_.arquivoDeAnuncios) + ".data");
  for (int i = 0; i < 2; ++i) {
    const std::optional<Anuncio> a = lerAnuncio(arquivo, 2 + i);
    if (!a) continue;
    bt_ads_[i]->setText(toQString(a->legenda));
    bt_ads_[i]->setToolTip(toQString(a->dica));
    alvos_[i] = toQString(a->alvo);
  }
}

// The target is text read from the announcements file, so only http and https addresses go on to
// abridor_. A button without an announcement has an empty target, which has no scheme and is
// ignored.
void JanelaDeTextosRicos::abrirAnuncio(int n) {
  const QUrl url(alvos_[n].trimmed());
  const QString esquema = url.scheme().toLower();
  if (!url.isValid() || (esquema != QStringLiteral("http") && esquema != QStringLiteral("https"))) {
    return;
  }
  abridor_(alvos_[n].trimmed());
}

// Also brings back the categories that an entry in progress had taken out of this list, so it runs
// after both a save and a cancel.
void JanelaDeTextosRicos::preencherTodasCategorias() {
  lbTodasCategorias_->clear();
  for (const std::string& c : banco_->getCategorias()) {
    lbTodasCategorias_->addItem(toQString(c));
  }
}

// While entering, the highlighted line may move but nothing is loaded, so the text being written
// is not replaced. The category must be remembered before preencherItens, which reads it from
// there.
void JanelaDeTextosRicos::lvCategoriasChange() {
  if (entrando()) {
    re1_->setFocus();
    return;
  }
  if (QListWidgetItem* item = lvCategorias_->currentItem()) {
    categoriaLembrada_ = item->text();
    preencherItens();
    // preencherItens leaves no item current, so choosing row 0 is a change and itemChange shows
    // the first entry.
    if (lvItens_->count() > 0) lvItens_->setCurrentRow(0);
  }
}

void JanelaDeTextosRicos::preencherItens() {
  if (!lvCategorias_->currentItem() && lvCategorias_->count() > 0) {
    const QSignalBlocker bloqueio(lvCategorias_);
    lvCategorias_->setCurrentRow(0);
  }
  // Stays in force to the end of the method; without it, clearing and filling the list could call
  // itemChange with the list half done.
  const QSignalBlocker bloqueio(lvItens_);
  lvItens_->clear();
  if (!lvCategorias_->currentItem()) return;
  // This first line is no category of the database, so it is recognised by its text and lists
  // every entry.
  if (lvCategorias_->currentItem()->text() == t_.todos) {
    for (int i = 0; i < banco_->numero(); ++i) {
      lvItens_->addItem(toQString(banco_->item(i).getNome()));
    }
  } else {
    // The category yields positions in the database as decimal strings: "12" becomes 12 and gives
    // the name of item 12.
    for (const std::string& i : banco_->itensDaCategoria(fromQString(categoriaLembrada_))) {
      lvItens_->addItem(toQString(banco_->item(std::stoi(i)).getNome()));
    }
  }
  lvItens_->setCurrentItem(nullptr);
}

// Works on a copy in atual_, so what is typed later does not touch the database until a save.
void JanelaDeTextosRicos::itemChange() {
  if (entrando()) {
    re1_->setFocus();
    return;
  }
  if (!lvCategorias_->currentItem() || !lvItens_->currentItem()) return;
  // The name in the list is no longer in the database: the lists are refilled from it, and the
  // selection made there shows an entry again.
  if (!banco_->copiar(fromQString(lvItens_->currentItem()->text()), atual_)) {
    jaMostrada_ = false;
    mostrarJanela();
    return;
  }
  edNome_->setText(toQString(atual_.getNome()));
  aoMostrarItem();
  lbCategoriasDoItem_->clear();
  for (const std::string& c : atual_.categorias()) lbCategoriasDoItem_->addItem(toQString(c));
  mostrarObjetoTexto(0, re1_, area_, caretAoInicio_);
  // A short text is stretched to the height of the item list to leave room for writing. The
  // background must grow with it, or the added part could not be scrolled to. As bottom() is the
  // last pixel inside, a box at 0 with height 500 gives 499, hence the 1.
  if (re1_->height() < lvItens_->height()) {
    re1_->resize(re1_->width(), lvItens_->height());
    if (QWidget* fundo = area_->widget()) {
      fundo->setMinimumHeight(std::max(fundo->minimumHeight(), re1_->geometry().bottom() + 1));
    }
  }
}

// Places text object j of atual_ at its stored position and loads its RTF. An index out of range
// gives a notice and leaves the view untouched.
void JanelaDeTextosRicos::mostrarObjetoTexto(int j, QTextEdit* view, QScrollArea* area,
                                             bool caretAoInicio) {
  if (j < 0 || j >= atual_.getNumeroObjetosTexto()) {
    avisar(QStringLiteral("OUT OF RANGE ERROR :: RichEdit Out of Range"));
    return;
  }
  view->hide();
  const QSize tamanho = area->viewport()->size();
  const PosicaoDoObjeto p =
      lerPosicaoDoObjeto(atual_.getObjetoTexto(j), {tamanho.width(), tamanho.height()});
  // Cleared before loading, so a text without a file, or one that cannot be read, shows as empty
  // instead of keeping the previous entry's text.
  view->document()->clear();
  if (const auto caminho = banco_->caminhoDoTexto(p.id)) {
    const FileRead lido = readUserFile(*caminho, BancoDeTextosRicos::kTamanhoMaximoDoIndice);
    if (lido.ok()) {
      readRtf(lido.bytes, *view->document());
    } else {
      avisar(QStringLiteral("Não foi possível abrir o arquivo ") +
             QString::fromStdString(caminho->string()));
    }
  }
  int altura = p.altura;
  // A page-high text takes what is left below its top: with 600 pixels visible and a top of 40 it
  // gets 560. If nothing is left, the number of paragraphs stands in, and the clamp below
  // guarantees at least 1.
  if (p.tipoDaAltura == PosicaoDoObjeto::Altura::kPagina) {
    altura = tamanho.height() - p.topo;
    if (altura < 1) altura = view->document()->blockCount();
  } else if (p.tipoDaAltura == PosicaoDoObjeto::Altura::kTexto) {
    altura = alturaDoTexto(view);
  }
  // A text taller than the area is scrolled to, up to the largest widget there can be.
  altura = std::clamp(altura, 1, QWIDGETSIZE_MAX - p.topo);
  view->setGeometry(p.esquerda, p.topo, p.largura, altura);
  // The background has no layout to measure its content, so this minimum size is what makes the
  // scroll bars reach the end of the text.
  if (area->widget()) area->widget()->setMinimumSize(p.esquerda + p.largura, p.topo + altura);
  view->show();
  // Must come after the height is worked out, because alturaDoTexto moves the caret of the view.
  if (caretAoInicio) view->moveCursor(QTextCursor::Start);
}

// Estimates the height without laying the text out: a line ends at a break or at the character
// after 70 others, and each line end adds its font size plus 10. With 12-point text, "ab", a
// break, "cd" and a break give 2 x 22 = 44. Characters after the last line end add nothing, so a
// single short line gives 0 and the caller raises it to 1.
int JanelaDeTextosRicos::alturaDoTexto(QTextEdit* view) {
  const QString texto = view->document()->toPlainText();
  int n = 70;
  int total = 0;
  QTextCursor cursor(view->document());
  for (int i = 0; i < texto.size(); ++i) {
    const QChar c = texto.at(i);
    // A line break of the document stands for CR LF: its CR is a line end, and its LF then
    // takes one unit of the new line's budget.
    const bool quebra = c == QChar(u'\n') || c == QChar::ParagraphSeparator;
    bool fim = false;
    if (c == QChar(u'\r') || quebra) {
      fim = true;
    } else if (n >= 1) {
      --n;
    } else {
      fim = true;
    }
    if (!fim) continue;
    // Selecting the one character makes charFormat report that character's format, so each line is
    // measured by the font at its end.
    cursor.setPosition(i);
    cursor.setPosition(i + 1, QTextCursor::KeepAnchor);
    view->setTextCursor(cursor);
    const QTextCharFormat formato = cursor.charFormat();
    // The size is 0 when the text does not set one, and then the document's default font counts.
    // That font reports -1 when its size is given in pixels, in which case the line adds only the
    // 10.
    double pontos = formato.fontPointSize();
    if (!(pontos > 0)) pontos = view->document()->defaultFont().pointSizeF();
    if (!(pontos > 0)) pontos = 0;
    // The size is limited before the conversion, as a huge value from a file would not fit in an
    // int. With the return below, the sum cannot overflow either, and a very long text stops being
    // scanned early.
    total += static_cast<int>(std::min(pontos, double{kMaiorAlturaDoTexto})) + 10;
    n = quebra ? 69 : 70;
    if (total >= kMaiorAlturaDoTexto) return kMaiorAlturaDoTexto;
  }
  return total;
}

// Starts an empty entry. The content of atual_ is cleared before the memorised categories are
// added, as the reverse order would wipe them out again.
void JanelaDeTextosRicos::bt_inserirClick() {
  modo_ = QStringLiteral("inserindo");
  estadoDeEntrada(true);
  aoEntrar(true);
  lbCategoriasDoItem_->clear();
  atual_.limparConteudo();
  // The memorised categories were accepted when they were saved, sermon dates among them (which
  // a typed new category could not be): they go to the new entry as they are.
  if (check_memorizar_->isChecked()) {
    for (const QString& c : memorizadas_) acrescentarCategoria(c);
  }
  edNome_->clear();
  ed_nova_categoria_->clear();
  atual_.setNome(std::string());
  re1_->clear();
  re1_->show();
  re1_->setReadOnly(false);
  // A new entry has no stored position, so the text box takes the visible area: in a viewport 800
  // wide it starts at 2 and is 775 wide.
  re1_->setGeometry(2, 0, area_->viewport()->width() - 25, area_->viewport()->height());
  edNome_->setFocus();
}

// With an empty database there is nothing to edit, so the edit and delete buttons are switched off
// until estadoDeEntrada enables them again.
void JanelaDeTextosRicos::bt_alterarClick() {
  if (banco_->numero() == 0) {
    avisar(t_.semItensEdicao);
    bt_alterar_->setEnabled(false);
    bt_excluir_->setEnabled(false);
    return;
  }
  modo_ = QStringLiteral("editando");
  // Noted before typing can change the name in atual_. The save uses it to replace this same entry
  // and to tell its own name from another's.
  indiceEditado_ = banco_->indice(atual_.getNome());
  estadoDeEntrada(true);
  aoEntrar(false);
  setStatus(1, QStringLiteral("Editando [") + toQString(atual_.getNome()) + QStringLiteral("]"));
  edNome_->setFocus();
}

QStringList JanelaDeTextosRicos::categoriasDaLista() const {
  QStringList lista;
  for (int i = 0; i < lbCategoriasDoItem_->count(); ++i) {
    lista << lbCategoriasDoItem_->item(i)->text();
  }
  return lista;
}

// Each refusal returns before anything is written and leaves the entry mode on, so the user can
// correct the data and try again.
void JanelaDeTextosRicos::bt_gravarClick() {
  // The name is trimmed and put in capitals first, so the check for duplicates sees exactly what
  // will be stored.
  edNome_->setText(toQString(toUpper(trimmed(fromQString(edNome_->text())))));
  const std::string nome = fromQString(edNome_->text());
  if (nome.empty()) {
    avisar(t_.nomeVazio);
    edNome_->setFocus();
    return;
  }
  // Comes before the check for an empty category list because a derived window may add a category
  // here, as the sermon window does with the date.
  if (!validarAntesDeGravar()) return;
  // A name already in use is refused for a new entry. When editing entry 3, finding the name at 3
  // is the entry itself and passes; finding it at 5 is refused.
  if (banco_->existe(nome) &&
      (modo_ == QStringLiteral("inserindo") || banco_->indice(nome) != indiceEditado_)) {
    avisar(t_.duplicado);
    edNome_->setFocus();
    return;
  }
  if (lbCategoriasDoItem_->count() == 0) {
    avisar(t_.semCategoria);
    lbCategoriasDoItem_->setFocus();
    return;
  }
  const QStringList categorias = categoriasDaLista();
  ItemDeTextoRico entrada;
  entrada.setNome(nome);
  entrada.setData(atual_.getData());
  // The categories come from the list on screen, not from atual_: removals and the sermon's date
  // are made only in that list.
  for (const QString& c : categorias) entrada.addCategoria(fromQString(c));
  const bool inserindo = modo_ == QStringLiteral("inserindo");
  // An index of -1 asks for a new entry; otherwise the edited one is replaced. On failure the
  // window stays in entry mode with the text intact.
  if (!banco_->gravar(entrada, writeRtf(*re1_->document()), inserindo ? -1 : indiceEditado_)) {
    avisar(QStringLiteral("Não foi possível gravar o arquivo ") +
           QString::fromStdString(banco_->caminhoDoIndice().string()));
    return;
  }
  atual_.setNome(nome);
  setStatus(1, inserindo ? t_.inserida : t_.atualizada);
  modo_.clear();
  estadoDeEntrada(false);
  aoSair();
  preencherTodasCategorias();
  if (check_memorizar_->isChecked()) memorizadas_ = categorias;
  QString categoria;
  // Stays in the selected category when the saved entry belongs to it, and otherwise moves to the
  // entry's first one. The list was checked above not to be empty, so first() is valid.
  if (lvCategorias_->currentItem() &&
      entrada.temCategoria(fromQString(lvCategorias_->currentItem()->text()))) {
    categoria = lvCategorias_->currentItem()->text();
  } else {
    categoria = categorias.first();
  }
  // The database's spelling of the category, as lvCategorias lists it.
  for (const std::string& c : banco_->getCategorias()) {
    if (iguaisSemCaixa(c, fromQString(categoria))) categoria = toQString(c);
  }
  // The category is set before mostrarJanela because the refill selects the remembered one. The
  // entry mode must already be off at this point, or the selection handlers would load nothing.
  jaMostrada_ = false;
  categoriaLembrada_ = categoria;
  mostrarJanela();
  selecionarPorLegenda(lvCategorias_, categoria);
  selecionarPorLegenda(lvItens_, toQString(nome));
  setStatus(0, QStringLiteral("Cadastro com %1 %2.").arg(banco_->numero()).arg(t_.coisas));
}

void JanelaDeTextosRicos::selecionarPorLegenda(QListWidget* lista, const QString& legenda) {
  const auto achados = lista->findItems(legenda, Qt::MatchExactly);
  if (!achados.isEmpty()) {
    // Dropping the selection first makes choosing the item that is already current count as a
    // change, so the entry is loaded again.
    lista->setCurrentItem(nullptr);
    lista->setCurrentItem(achados.first());
  }
}

// The mode is switched off first, since the reload below does nothing while entering. The selected
// category is then listed again from its first item, whose copy replaces the abandoned entry in
// atual_.
void JanelaDeTextosRicos::bt_cancelarClick() {
  modo_.clear();
  estadoDeEntrada(false);
  aoSair();
  preencherTodasCategorias();
  lvCategoriasChange();
  itemChange();
}

void JanelaDeTextosRicos::bt_excluirClick() {
  if (banco_->numero() == 0) {
    avisar(t_.semItensExclusao);
    bt_alterar_->setEnabled(false);
    bt_excluir_->setEnabled(false);
    return;
  }
  const QString nome = toQString(atual_.getNome());
  if (!dialogo().perguntar(t_.perguntaExcluir + nome + QStringLiteral("] ?"), t_.tituloExcluir))
    return;
  // The position is looked up by name only after the user has agreed, and the deletion uses it
  // directly.
  const int k = banco_->indice(atual_.getNome());
  if (!banco_->excluir(k)) {
    avisar(QStringLiteral("Não foi possível gravar o arquivo ") +
           QString::fromStdString(banco_->caminhoDoIndice().string()));
    return;
  }
  setStatus(1, t_.excluida);
  if (banco_->numero() > 0) {
    setStatus(0,
              QStringLiteral("Cadastro com %1%2").arg(banco_->numero()).arg(t_.contagemExcluidos));
    // Refills both lists from the reduced database. The first remaining item is then selected
    // anew, so the deleted text does not stay on screen.
    jaMostrada_ = false;
    mostrarJanela();
    preencherItens();
    if (lvItens_->count() > 0) {
      lvItens_->setCurrentItem(nullptr);
      lvItens_->setCurrentRow(0);
    }
  } else {
    setStatus(0, t_.vazio);
    {
      // Both lists are emptied silently, because their handlers would otherwise look for entries
      // that no longer exist.
      const QSignalBlocker b1(lvCategorias_);
      const QSignalBlocker b2(lvItens_);
      lvCategorias_->clear();
      lvItens_->clear();
    }
    re1_->clear();
    edNome_->clear();
    ed_nova_categoria_->clear();
    lbCategoriasDoItem_->clear();
    lbTodasCategorias_->clear();
    atual_.limparConteudo();
    atual_.setNome(std::string());
    // Lets a derived window clear its own fields, which this method does not know about.
    aoEsvaziar();
  }
  // Reached only after a successful deletion, whether or not entries remain. The folder is created
  // first so that the line can be written even when it does not exist yet.
  const std::filesystem::path recarga = Paths(home_).escritorDeMensagens();
  criarDiretorios(recarga.parent_path());
  gravarLinha("RELOAD ALL", recarga);
}

void JanelaDeTextosRicos::adicionarNovaCategoria() {
  const QString nome = ed_nova_categoria_->text().trimmed();
  // A typed name must sort after the line that lists everything. This refuses an empty name, that
  // line's own text, and names that begin with a digit when the line begins with "@".
  if (ateOReservado(nome, t_.todos)) {
    avisar(QStringLiteral("Categoria inválida. Escolha um outro nome para esta categoria"));
    edNome_->setFocus();
    return;
  }
  acrescentarCategoria(nome);
}

// Puts the category in the entry and moves it from the available list to the entry's list. If
// "Natal" is already listed, adding "natal" shows no second line. It does not check the name; the
// caller does that when it was typed.
void JanelaDeTextosRicos::acrescentarCategoria(const QString& nome) {
  atual_.addCategoria(fromQString(nome));
  if (!listaTem(lbCategoriasDoItem_, nome)) lbCategoriasDoItem_->addItem(nome);
  tirarDaLista(lbTodasCategorias_, nome);
  ed_nova_categoria_->clear();
  setStatus(1, nome + QStringLiteral(" acrescentada à ") + t_.coisa);
}

void JanelaDeTextosRicos::inserirCategoria() {
  QListWidgetItem* item = lbTodasCategorias_->currentItem();
  if (!item || listaTem(lbCategoriasDoItem_, item->text())) return;
  const QString nome = item->text();
  atual_.addCategoria(fromQString(nome));
  lbCategoriasDoItem_->addItem(nome);
  // The item is deleted last, after its text has been copied, because takeItem hands it over to
  // the caller.
  delete lbTodasCategorias_->takeItem(lbTodasCategorias_->row(item));
}

void JanelaDeTextosRicos::retirarCategoria() {
  QListWidgetItem* item = lbCategoriasDoItem_->currentItem();
  if (!item) return;
  const QString nome = item->text();
  // The category may still be among the available ones, as editing an entry does not take its
  // categories out of that list, so it is added only when absent.
  if (!listaTem(lbTodasCategorias_, nome)) lbTodasCategorias_->addItem(nome);
  delete lbCategoriasDoItem_->takeItem(lbCategoriasDoItem_->row(item));
}

// Applies the size in the field to the selection or to what is typed next. An empty or unreadable
// field and 0 change nothing, so the field can be cleared while typing. Small values must pass,
// since typing "12" goes through 1 first; 250 is reported and becomes 100.
void JanelaDeTextosRicos::aplicarTamanhoDaFonte() {
  const int tamanho = parseIntTrimmed(fromQString(FontSize_->text())).value_or(0);
  if (tamanho == 0) return;
  int aplicado = tamanho;
  if (tamanho < 0) {
    avisar(QStringLiteral("Tamanho de fonte abaixo de 4"));
    FontSize_->setText(QStringLiteral("4"));
    aplicado = 4;
  } else if (tamanho > 100) {
    avisar(QStringLiteral("Tamanho de fonte acima 100"));
    FontSize_->setText(QStringLiteral("100"));
    aplicado = 100;
  }
  QTextCharFormat formato;
  formato.setFontPointSize(aplicado);
  re1_->mergeCurrentCharFormat(formato);
}

// Makes the bar follow the format at the caret without changing the text: setChecked fires no
// clicked and setText no textEdited. The font box needs the blocker, as its change signal would
// apply the family to the selection.
void JanelaDeTextosRicos::atualizarBarra() {
  const QTextCharFormat f = re1_->currentCharFormat();
  BoldButton_->setChecked(f.fontWeight() >= QFont::Bold);
  ItalicButton_->setChecked(f.fontItalic());
  UnderlineButton_->setChecked(f.fontUnderline());
  BulletsButton_->setChecked(re1_->textCursor().currentList() != nullptr);
  if (f.fontPointSize() > 0) {
    // The field shows whole points, so 10.5 appears as 10. A text that sets no size leaves the
    // previous number there.
    FontSize_->setText(QString::number(static_cast<int>(f.fontPointSize())));
  }
  if (!f.fontFamilies().toStringList().isEmpty()) {
    const QSignalBlocker b(FontName_);
    FontName_->setEditText(f.fontFamilies().toStringList().first());
  }
  const Qt::Alignment a = re1_->alignment();
  LeftAlign_->setChecked(a & Qt::AlignLeft);
  CenterAlign_->setChecked(a & Qt::AlignHCenter);
  RightAlign_->setChecked(a & Qt::AlignRight);
}

// Gathers the reactions of several controls. Returning false lets the control handle the event as
// well, and returning true keeps it from the control.
bool JanelaDeTextosRicos::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto == lbTodasCategorias_->viewport() && evento->type() == QEvent::Resize) {
    // Three columns of equal width, filled from top to bottom.
    const int largura = std::max(lbTodasCategorias_->viewport()->width() / 3, 1);
    lbTodasCategorias_->setGridSize(QSize(largura, lbTodasCategorias_->fontMetrics().height() + 2));
    return false;
  }
  // Going to the category list during an entry means leaving it, so the user is asked. Yes cancels
  // the entry, and no sends the focus back to the text.
  if (objeto == lvCategorias_ && evento->type() == QEvent::FocusIn && entrando()) {
    if (dialogo().perguntar(t_.perguntaCancelar, t_.tituloCancelar)) {
      bt_cancelarClick();
    } else {
      re1_->setFocus();
    }
    return false;
  }
  if (evento->type() == QEvent::KeyPress) {
    auto* tecla = static_cast<QKeyEvent*>(evento);
    const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
    if (objeto == lbCategoriasDoItem_ && tecla->key() == Qt::Key_Delete) {
      retirarCategoria();
      return true;
    }
    // Enter walks through the fields in order: the entry's categories, the available ones, the
    // insert button, and the new category. The event is consumed so that the control left behind
    // does not act on it too.
    if (enter && objeto == lbCategoriasDoItem_) {
      lbTodasCategorias_->setFocus();
      return true;
    }
    if (enter && objeto == lbTodasCategorias_) {
      bt_inserir_categoria_->setFocus();
      return true;
    }
    if (enter && objeto == bt_inserir_categoria_) {
      ed_nova_categoria_->setFocus();
      return true;
    }
  }
  return QWidget::eventFilter(objeto, evento);
}

}  // namespace velarim
