/*
 * Shows the user's notes in a frameless window drawn as a notepad, where they can be read, edited
 * and deleted. mostrar applies the language, fills the list and runs the window modally. The
 * current list row determines arquivo_, the file that opening, saving and deleting act on. Two
 * widget states double as the window's mode: the list is disabled while a note is open, and the
 * save button is unhidden while one is being edited. Methods that move between notes therefore go
 * through abrirNota, voltarALista and terminarEdicao, which keep those states consistent.
 */
#include "study/fr_notas.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTextDocument>
#include <QTextEdit>
#include <stdexcept>

#include "language/layout_linguagem.h"
#include "language/linguagem_interface.h"
#include "platform/sound_player.h"
#include "richtext/rtf_writer.h"
#include "util/paths.h"
#include "util/qt_text.h"
#include "windows/dialog001.h"

namespace velarim {

namespace {

// Holds accented UTF-8 text and must be converted with fromUtf8; the style sheet below is plain
// ASCII, so fromLatin1 serves for it.
const char* const kNaoLida =
    "Esta anotação não pôde ser lida e não será gravada por cima: o arquivo fica como está.";

// Shared by the list and the note view, which take turns in the same place on the paper.
const QRect kAreaDoTexto(22, 46, 236, 262);

// The window's picture: a spiral-bound notepad of ruled yellow paper on a dark cover.
QPixmap figuraDoBloco() {
  QPixmap figura(Tfr_notas::kLargura, Tfr_notas::kAltura);
  figura.fill(Qt::transparent);
  QPainter p(&figura);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient capa(0, 0, 0, Tfr_notas::kAltura);
  capa.setColorAt(0, QColor(92, 52, 30));
  capa.setColorAt(1, QColor(60, 32, 18));
  p.setPen(QPen(QColor(40, 20, 10), 2));
  p.setBrush(capa);
  // The rectangle is inset by 1 because the pen is 2 wide: the stroke reaches 1 pixel outside it
  // and would otherwise be cut at the edge of the picture.
  p.drawRoundedRect(QRectF(1, 1, Tfr_notas::kLargura - 2, Tfr_notas::kAltura - 2), 12, 12);
  const QRectF papel(14, 30, Tfr_notas::kLargura - 28, Tfr_notas::kAltura - 44);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(252, 246, 196));
  p.drawRect(papel);
  p.setPen(QPen(QColor(170, 200, 225), 1));
  // The paper starts at y = 30, so the rules fall at 54, 70, 86 and so on, stopping short of the
  // bottom edge.
  for (qreal y = papel.top() + 24; y < papel.bottom() - 4; y += 16) {
    p.drawLine(QPointF(papel.left() + 2, y), QPointF(papel.right() - 2, y));
  }
  p.setPen(QPen(QColor(220, 120, 120), 1));
  p.drawLine(QPointF(papel.left() + 18, papel.top()), QPointF(papel.left() + 18, papel.bottom()));
  p.setPen(QPen(QColor(190, 190, 200), 3));
  p.setBrush(Qt::NoBrush);
  for (int x = 30; x < Tfr_notas::kLargura - 20; x += 18) {
    // drawArc takes sixteenths of a degree: 180 * 16 is a half turn, here the upper half of each
    // ring. Rings 9 wide at steps of 18 leave gaps of 9.
    p.drawArc(QRectF(x, 18, 9, 22), 0, 180 * 16);
  }
  return figura;
}

const char* const kEstiloDosBotoes =
    "QPushButton { background-color: rgba(92, 52, 30, 230); color: #fbeec0;"
    " border: 1px solid #3a1e0e; border-radius: 3px; font-weight: bold; padding: 0px 4px; }"
    "QPushButton:hover { background-color: rgba(130, 78, 44, 240); }"
    "QPushButton:disabled { color: #a08870; }";

}  // namespace

Tfr_notas::Tfr_notas(const std::filesystem::path& home, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      anotacoes_(home),
      avisos_(home),
      home_(home) {
  setObjectName(QStringLiteral("Tfr_notas"));
  setModal(true);
  setFixedSize(kLargura, kAltura);
  // Lets the transparent corners around the rounded cover show what is behind the window.
  setAttribute(Qt::WA_TranslucentBackground);

  // Created first so that it lies beneath the list, the view and the buttons, which are later
  // siblings. As the window has no frame, the filter on this label is what lets the user drag it.
  Image1_ = new QLabel(this);
  Image1_->setObjectName(QStringLiteral("Image1"));
  Image1_->setPixmap(figuraDoBloco());
  Image1_->setGeometry(0, 0, kLargura, kAltura);
  Image1_->installEventFilter(this);

  lista_ = new QListWidget(this);
  lista_->setObjectName(QStringLiteral("lista"));
  lista_->setGeometry(kAreaDoTexto);
  lista_->setStyleSheet(QStringLiteral("QListWidget { background: transparent; border: none; }"));
  lista_->installEventFilter(this);
  connect(lista_, &QListWidget::itemClicked, this, [this] { selecionarNota(); });
  // Catches changes of row made by keyboard or by code, which itemClicked does not report.
  connect(lista_, &QListWidget::currentRowChanged, this, [this] { selecionarNota(); });
  connect(lista_, &QListWidget::itemDoubleClicked, this, [this] { abrirNota(); });

  re_view_ = new QTextEdit(this);
  re_view_->setObjectName(QStringLiteral("re_view"));
  re_view_->setGeometry(kAreaDoTexto);
  re_view_->setReadOnly(true);
  re_view_->setStyleSheet(QStringLiteral("QTextEdit { background: transparent; border: none; }"));
  re_view_->installEventFilter(this);
  re_view_->hide();

  const int y = kAltura - 40;
  bt_esq_ = botao("bt_esq", QStringLiteral("<"), QRect(22, y, 24, 22));
  bt_back_to_menu_ = botao("bt_back_to_menu", QStringLiteral("Lista"), QRect(50, y, 44, 22));
  bt_edit_ = botao("bt_edit", QStringLiteral("Editar"), QRect(98, y, 44, 22));
  bt_gravar_ = botao("bt_gravar", QStringLiteral("Gravar"), QRect(146, y, 44, 22));
  bt_del_ = botao("bt_del", QStringLiteral("Excluir"), QRect(194, y, 36, 22));
  bt_dir_ = botao("bt_dir", QStringLiteral(">"), QRect(234, y, 24, 22));
  bt_fechar_ = botao("bt_fechar", QStringLiteral("X"), QRect(kLargura - 30, 6, 22, 20));
  // Hidden means not editing; editando reads this state, so the button must start hidden.
  bt_gravar_->hide();
  connect(bt_esq_, &QPushButton::clicked, this, &Tfr_notas::bt_esqClick);
  connect(bt_dir_, &QPushButton::clicked, this, &Tfr_notas::bt_dirClick);
  connect(bt_back_to_menu_, &QPushButton::clicked, this, &Tfr_notas::voltarALista);
  connect(bt_edit_, &QPushButton::clicked, this, &Tfr_notas::bt_editClick);
  connect(bt_gravar_, &QPushButton::clicked, this, &Tfr_notas::bt_gravarClick);
  connect(bt_del_, &QPushButton::clicked, this, &Tfr_notas::bt_delClick);
  connect(bt_fechar_, &QPushButton::clicked, this, &Tfr_notas::bt_fecharClick);
}

Tfr_notas::~Tfr_notas() = default;

QPushButton* Tfr_notas::botao(const char* nome, const QString& legenda, const QRect& lugar) {
  auto* b = new QPushButton(legenda, this);
  b->setObjectName(QString::fromLatin1(nome));
  // Without focus of their own, the buttons leave it on the list or the note, where eventFilter
  // handles the keys.
  b->setFocusPolicy(Qt::NoFocus);
  b->setGeometry(lugar);
  b->setStyleSheet(QString::fromLatin1(kEstiloDosBotoes));
  b->setCursor(Qt::PointingHandCursor);
  return b;
}

TDialog001& Tfr_notas::dialogo() {
  if (dialogo_ != nullptr) return *dialogo_;
  if (!dialogoProprio_) dialogoProprio_ = std::make_unique<TDialog001>();
  return *dialogoProprio_;
}

std::span<const LayoutDeLinguagem* const> Tfr_notas::arquivosDeLinguagem() {
  static const LayoutDeLinguagem* const kArquivos[] = {&kLayoutNotas};
  return kArquivos;
}

ResultadoAplicacao Tfr_notas::aplicarLinguagem(const TLinguagemInterface& linguagem) {
  return linguagem.aplicarNotas(this);
}

// Returns the number of rows, which mostrar uses to detect that there are no notes. The words for
// the right and left page are read from the window's texts, so the language is applied before this
// is called.
int Tfr_notas::preencherLista(const BibliaTools& tools) {
  lista_->clear();
  const std::vector<std::string> linhas =
      anotacoes_.linhasDaLista(tools, fromQString(textoDaJanela(this, "palavraPaginaDireita")),
                               fromQString(textoDaJanela(this, "palavraPaginaEsquerda")));
  for (const std::string& linha : linhas) lista_->addItem(toQString(linha));
  return lista_->count();
}

void Tfr_notas::mostrar(const std::filesystem::path& home, const BibliaTools& tools,
                        const TLinguagemInterface& linguagem, TDialog001* dialogo,
                        QWidget* parent) {
  Tfr_notas notas(home, parent);
  notas.definirDialogo(dialogo);
  const ResultadoAplicacao r = notas.aplicarLinguagem(linguagem);
  // A language that cannot be applied stops the window before it is shown; the caller has to
  // handle the exception.
  if (!r.ok()) throw std::runtime_error(fromQString(r.erro));
  // With no notes only the message appears and exec is never reached; the spaces pad the text on
  // both sides.
  if (notas.preencherLista(tools) == 0) {
    const QString espacos(11, u' ');
    notas.dialogo().mostrarInformacao(espacos + textoDaJanela(&notas, "mensagemSemNotas") +
                                      espacos);
    return;
  }
  notas.exec();
}

// Uses isHidden, not isVisible, because the latter is also false whenever the window itself is not
// shown.
bool Tfr_notas::editando() const { return !bt_gravar_->isHidden(); }

void Tfr_notas::selecionarNota() {
  QListWidgetItem* item = lista_->currentItem();
  // The file is worked out from the text of the row, so rows must keep the form linhasDaLista
  // gives them. With no current row arquivo_ becomes empty, which the other methods take as no
  // note.
  arquivo_ = item ? Anotacoes::arquivoDaLinha(fromQString(item->text())) : std::string();
}

// Leaves edit mode without writing anything; saving happens only in bt_gravarClick.
void Tfr_notas::terminarEdicao() {
  if (!editando()) return;
  bt_gravar_->hide();
  re_view_->setReadOnly(true);
}

void Tfr_notas::voltarALista() {
  terminarEdicao();
  re_view_->hide();
  // Enabled before setFocus, since a disabled widget cannot take the focus. The first row becomes
  // current, whichever note was open.
  lista_->setEnabled(true);
  if (lista_->count() > 0) lista_->setCurrentRow(0);
  lista_->setFocus();
}

// Loads the current row's note into the view. True means the view may be edited: the note was
// read, or there is no file and it starts empty. False means that reading was cancelled or failed,
// and bt_editClick then does not enter edit mode.
bool Tfr_notas::abrirNota() {
  terminarEdicao();
  selecionarNota();
  re_view_->show();
  lista_->setEnabled(false);
  // Cleared before reading, so a note that fails to load does not leave the previous one's text
  // under its name.
  re_view_->clear();
  ilegivel_ = false;
  if (arquivo_.empty()) return true;
  const std::filesystem::path caminho = anotacoes_.caminho(arquivo_);
  AnotacaoLida lida =
      lerAnotacao(anotacoes_, caminho, this, avisos_.abrindo(caminho), opcoesDeLeitura_);
  switch (lida.estado) {
    case AnotacaoLida::Estado::kLida:
      instalarDocumento(*re_view_, std::move(lida.documento));
      return true;
    case AnotacaoLida::Estado::kAusente:
      return true;
    case AnotacaoLida::Estado::kCancelada:
      voltarALista();
      return false;
    case AnotacaoLida::Estado::kGrandeDemais:
      // The view is empty but the file is not known to be; the flag makes bt_gravarClick refuse to
      // replace the file with that emptiness.
      ilegivel_ = true;
      dialogo().mostrarErro(avisos_.grandeDemais(caminho, lida.tamanho));
      return false;
    case AnotacaoLida::Estado::kIlegivel:
      ilegivel_ = true;
      dialogo().mostrarErro(avisos_.falhaAoLer(caminho, lida.causa, lida.erro));
      return false;
  }
  return false;
}

void Tfr_notas::tocarSom() { SoundPlayer::instance().play(Paths(home_).som("fechar1.wav")); }

void Tfr_notas::bt_esqClick() {
  terminarEdicao();
  tocarSom();
  const int atual = lista_->currentRow();
  // On the first note, or with no current row (-1), going back leads to the list.
  if (atual <= 0) {
    voltarALista();
    return;
  }
  lista_->setCurrentRow(atual - 1);
  abrirNota();
}

void Tfr_notas::bt_dirClick() {
  terminarEdicao();
  tocarSom();
  // With no current row this gives 0, the first note. With three notes and row 2 current it gives
  // 3, which is past the end, so the last note stays.
  const int proxima = lista_->currentRow() + 1;
  if (proxima >= lista_->count()) return;
  lista_->setCurrentRow(proxima);
  abrirNota();
}

void Tfr_notas::bt_editClick() {
  if (lista_->count() == 0) return;
  if (lista_->currentRow() < 0) lista_->setCurrentRow(0);
  // The note is read again from its file, so editing begins with the stored text. The save button
  // appears only once that has succeeded.
  if (!abrirNota()) return;
  re_view_->setReadOnly(false);
  bt_gravar_->show();
  re_view_->setFocus();
}

void Tfr_notas::bt_gravarClick() {
  if (arquivo_.empty()) return;
  // A failed reading already leaves the save button hidden; this check also covers a call that
  // does not come from the button.
  if (ilegivel_) {
    dialogo().mostrarErro(QString::fromUtf8(kNaoLida));
    return;
  }
  const std::filesystem::path caminho = anotacoes_.caminho(arquivo_);
  int erro = 0;
  if (!anotacoes_.gravar(caminho, writeRtf(*re_view_->document()), &erro)) {
    dialogo().mostrarErro(avisos_.falhaAoGravar(caminho, erro));
    return;  // still editing, with the text
  }
  terminarEdicao();
}

void Tfr_notas::bt_delClick() {
  if (lista_->count() == 0) return;
  if (lista_->currentRow() < 0) lista_->setCurrentRow(0);
  selecionarNota();
  if (!dialogo().perguntar(textoDaJanela(this, "perguntaExcluir"))) return;
  const std::filesystem::path caminho = anotacoes_.caminho(arquivo_);
  int erro = 0;
  // The file goes first and the row only after it, so a failed deletion leaves the note in the
  // list.
  if (!anotacoes_.excluir(caminho, &erro)) {
    dialogo().mostrarErro(avisos_.falhaAoExcluir(caminho, erro));
    return;
  }
  const int linha = lista_->currentRow();
  // takeItem hands the item to the caller, which must delete it.
  delete lista_->takeItem(linha);
  // The note before the deleted one becomes current: deleting row 2 selects row 1. Deleting row 0
  // selects the note that moved up into row 0.
  if (lista_->count() > 0) lista_->setCurrentRow(linha > 0 ? linha - 1 : 0);
  // Called explicitly because the row number may end up unchanged; arquivo_ must not keep naming
  // the deleted file, and becomes empty when no rows are left.
  selecionarNota();
  // A disabled list means a note was open, so its neighbour is opened in its place, or the list
  // returns when none remains. Both calls also end any editing.
  if (!lista_->isEnabled()) {
    if (lista_->count() > 0) {
      abrirNota();
    } else {
      voltarALista();
    }
  }
}

void Tfr_notas::bt_fecharClick() {
  terminarEdicao();
  voltarALista();
  accept();
}

// Returns true when the key was used to turn a page. While editing it refuses, so the left and
// right arrows move the caret in the text.
bool Tfr_notas::seta(int tecla) {
  if (editando()) return false;
  if (tecla == Qt::Key_Left) {
    bt_esqClick();
    return true;
  }
  if (tecla == Qt::Key_Right) {
    bt_dirClick();
    return true;
  }
  return false;
}

// Handles arrows that reach the window itself; those pressed in the list or the note are taken
// earlier by eventFilter and do not arrive here, so a key turns one page.
void Tfr_notas::keyPressEvent(QKeyEvent* evento) {
  if (seta(evento->key())) return;
  QDialog::keyPressEvent(evento);
}

bool Tfr_notas::eventFilter(QObject* objeto, QEvent* evento) {
  if (evento->type() == QEvent::KeyPress) {
    auto* tecla = static_cast<QKeyEvent*>(evento);
    if (seta(tecla->key())) return true;
    if (objeto == lista_) {
      if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
        if (lista_->currentItem() != nullptr) abrirNota();
        // Consumed even with no current row; passed on, Enter could reach QDialog and press its
        // default button.
        return true;
      }
      if (tecla->key() == Qt::Key_Delete) {
        bt_delClick();
        return true;
      }
    }
    return false;
  }
  if (objeto == Image1_) {
    // Only the mouse events below are QMouseEvents; the cast is made for them alone.
    const auto mouseDe = [evento] { return static_cast<QMouseEvent*>(evento); };
    switch (evento->type()) {
      case QEvent::MouseButtonPress:
        if (QMouseEvent* mouse = mouseDe(); mouse->button() == Qt::LeftButton) {
          arrastando_ = true;
          // Keeps the distance from the window's corner to the pointer. With the window at (100,
          // 80) and a press at (150, 95) it is (50, 15); moving the pointer to (170, 100) puts the
          // window at (120, 85).
          arraste_ = mouse->globalPosition().toPoint() - frameGeometry().topLeft();
        }
        return true;
      case QEvent::MouseMove:
        if (arrastando_) move(mouseDe()->globalPosition().toPoint() - arraste_);
        return true;
      case QEvent::MouseButtonRelease:
        arrastando_ = false;
        return true;
      default:
        break;
    }
  }
  return QDialog::eventFilter(objeto, evento);
}

}  // namespace velarim
