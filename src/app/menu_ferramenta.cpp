/*
 * Builds the tools panel and turns its clicks into tool launches, looking each tool up by display
 * name in the tools table and then dispatching on its directory name. Folding or opening the panel
 * refills the list, choosing an entry loads its files and enables the buttons, and running passes
 * the entry's text to executarFerramenta. The window pointers in janelas_ are tested before use,
 * so definirJanelas may come after construction. The names window, when there is one, decides what
 * the active mode is; otherwise the flag file does.
 */
#include "app/menu_ferramenta.h"

#include <QCheckBox>
#include <QFont>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <stdexcept>

#include "app/caixa_de_erro.h"
#include "platform/dialogs.h"
#include "study/fr_ajudabiblica.h"
#include "study/fr_hinos_e_canticos.h"
#include "study/fr_nomesbiblicos.h"
#include "study/fr_pregacoes.h"
#include "study/tabela_de_ferramentas.h"
#include "util/files.h"
#include "util/paths.h"
#include "util/qt_text.h"
#include "windows/dialog001.h"

namespace velarim {

namespace {

// The height is 463 only until the first fold; opening the panel again gives it 480.
constexpr int kLargura = 168;
constexpr int kAltura = 463;
constexpr int kAlturaAberta = 480;

// Null when the table has no tool of that name; the callers test for it.
const Ferramenta* ferramentaDe(const QString& nome) { return acharFerramenta(nome.toStdString()); }

}  // namespace

// The child widgets belong to the panel through Qt's parent link. The list starts empty and is
// filled by bt_ferramentasClick; the run button and the check box stay disabled until a tool is
// chosen.
MenuFerramenta::MenuFerramenta(std::filesystem::path home, QWidget* parent)
    : QGroupBox(parent), home_(std::move(home)) {
  setObjectName(QStringLiteral("menu_ferramenta"));
  QFont fonte;
  fonte.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
  fonte.setPointSize(11);
  setFont(fonte);
  setAutoFillBackground(true);

  bt_ferramentas_ = new QPushButton(QStringLiteral("FERRAMENTAS"), this);
  bt_ferramentas_->setObjectName(QStringLiteral("bt_ferramentas"));
  bt_ferramentas_->setGeometry(5, 5, 135, 30);
  bt_hide_bt_plugin_ = new QPushButton(QStringLiteral("<"), this);
  bt_hide_bt_plugin_->setObjectName(QStringLiteral("bt_hide_bt_plugin"));
  bt_hide_bt_plugin_->setToolTip(QStringLiteral("Esconder Menu de Plug-ins"));
  // Just right of bt_ferramentas: the panel slid left shows this button alone.
  bt_hide_bt_plugin_->setGeometry(145, 5, 20, 30);
  lb_plugins_disponiveis_ = new QLabel(QStringLiteral("Ferramentas Disponíveis"), this);
  lb_plugins_disponiveis_->setObjectName(QStringLiteral("lb_plugins_disponiveis"));
  lb_plugins_disponiveis_->setGeometry(8, 42, 155, 20);
  lb_ferramentas_ = new QListWidget(this);
  lb_ferramentas_->setObjectName(QStringLiteral("lb_ferramentas"));
  // Sorted rows need not follow the table's order, so a tool is found by its item's text, not by
  // its row number.
  lb_ferramentas_->setSortingEnabled(true);
  lb_ferramentas_->setGeometry(8, 64, 152, 88);
  img_ferramenta_ = new QLabel(this);
  img_ferramenta_->setObjectName(QStringLiteral("img_ferramenta"));
  img_ferramenta_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  img_ferramenta_->setScaledContents(true);
  img_ferramenta_->setGeometry(10, 158, 148, 148);
  memo_ferramenta_info_ = new QPlainTextEdit(this);
  memo_ferramenta_info_->setObjectName(QStringLiteral("memo_ferramenta_info"));
  memo_ferramenta_info_->setReadOnly(true);
  memo_ferramenta_info_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo_ferramenta_info_->setGeometry(8, 312, 152, 104);
  bt_ferramenta_executar_ = new QPushButton(QStringLiteral("e&xecutar"), this);
  bt_ferramenta_executar_->setObjectName(QStringLiteral("bt_ferramenta_executar"));
  bt_ferramenta_executar_->setToolTip(QStringLiteral("Executar o Plug-in selecionado"));
  bt_ferramenta_executar_->setGeometry(8, 424, 80, 30);
  bt_ferramenta_executar_->setEnabled(false);
  check_ferramenta_ativada_ = new QCheckBox(QStringLiteral("Ativada"), this);
  check_ferramenta_ativada_->setObjectName(QStringLiteral("check_ferramenta_ativada"));
  check_ferramenta_ativada_->setGeometry(94, 428, 70, 22);
  check_ferramenta_ativada_->setEnabled(false);
  resize(kLargura, kAltura);

  connect(bt_ferramentas_, &QPushButton::clicked, this, [this] { bt_ferramentasClick(); });
  connect(bt_hide_bt_plugin_, &QPushButton::clicked, this, [this] { bt_hide_bt_plugin_Click(); });
  connect(lb_ferramentas_, &QListWidget::itemClicked, this, [this] { lb_ferramentasClick(); });
  connect(lb_ferramentas_, &QListWidget::itemDoubleClicked, this,
          [this] { bt_ferramenta_executarClick(); });
  connect(bt_ferramenta_executar_, &QPushButton::clicked, this,
          [this] { bt_ferramenta_executarClick(); });
  // clicked, unlike toggled, is not emitted by setChecked, so showing the current mode in
  // lb_ferramentasClick does not write the flag file.
  connect(check_ferramenta_ativada_, &QCheckBox::clicked, this,
          [this] { check_ferramenta_ativadaClick(); });
}

// An empty path for an unknown name.
std::filesystem::path MenuFerramenta::pastaDaFerramenta(const QString& nome) const {
  const Ferramenta* f = ferramentaDe(nome);
  return f ? Paths(home_).ferramenta(f->diretorio) : std::filesystem::path();
}

void MenuFerramenta::executarFerramenta(const QString& nome) {
  const Ferramenta* f = ferramentaDe(nome);
  if (f == nullptr) {
    const QString mensagem =
        QStringLiteral("Ferramenta Desconhecida (") + nome + QStringLiteral("). Tente novamente");
    if (janelas_.dialogo) {
      janelas_.dialogo->mostrarErro(mensagem);
    } else {
      // Without a shared message dialog, a temporary one tells the error.
      TDialog001 dialogo(this);
      dialogo.mostrarErro(mensagem);
    }
    return;
  }
  const std::string_view diretorio = f->diretorio;
  // The branches compare the directory, so a changed display name in the table does not affect
  // them, while a changed directory does. When the names or help window is null, nothing is
  // opened.
  if (diretorio == "nomes_biblicos") {
    if (Tfr_nomesbiblicos* janela = janelas_.nomesBiblicos) {
      // Calling an empty std::function would throw, hence the test; without it the window keeps
      // its x. Its y is kept in both cases.
      if (janelas_.direitaDaCapa) janela->move(janelas_.direitaDaCapa(), janela->y());
      janela->show();
      janela->raise();
    }
  } else if (diretorio == "ajuda_biblica") {
    if (Tfr_ajudabiblica* janela = janelas_.ajudaBiblica) {
      janela->show();
      janela->raise();
    }
  } else if (diretorio == "hinos_e_canticos") {
    Tfr_hinos_e_canticos::abrir(home_, janelas_.dialogo);
  } else if (diretorio == "pregacoes") {
    Tfr_pregacoes::abrir(home_, janelas_.dialogo);
  }
}

void MenuFerramenta::bt_ferramentasClick() {
  // Clearing also drops the current row; indiceLembrado_ survives, so that
  // check_ferramenta_ativadaClick can select it again.
  lb_ferramentas_->clear();
  for (const Ferramenta& f : tabelaDeFerramentas()) {
    lb_ferramentas_->addItem(QString::fromUtf8(f.nome.data(), static_cast<int>(f.nome.size())));
  }
  // The folded height is 30 + 15 = 45. At 463 or 480 the panel is taller and folds to 45; at 45
  // the test 45 < 45 fails and it opens to 480.
  const int dobrado = bt_ferramentas_->height() + 15;
  if (dobrado < height()) {
    resize(width(), dobrado);
  } else {
    // The refilled list has no selection, so the previous tool's logo and description go too.
    img_ferramenta_->clear();
    img_ferramenta_->setToolTip(QString());
    memo_ferramenta_info_->clear();
    memo_ferramenta_info_->setToolTip(QString());
    resize(width(), kAlturaAberta);
  }
}

void MenuFerramenta::lb_ferramentasClick() {
  if (lb_ferramentas_->count() == 0 || lb_ferramentas_->currentRow() < 0) return;
  const QString nome = lb_ferramentas_->currentItem()->text();
  const Ferramenta* f = ferramentaDe(nome);
  if (f == nullptr) {
    QMessageBox::information(this, QString(),
                             QStringLiteral("Ferramenta Desconhecida: Reinicie o aplicativo e "
                                            "tente novamente."));
    return;
  }
  const std::filesystem::path pasta = pastaDaFerramenta(nome);
  try {
    img_ferramenta_->setPixmap(QPixmap::fromImage(loadImage(pasta / "conf" / "logo.jpg")));
  } catch (const std::exception& e) {
    // A logo that cannot be loaded ends the choice here: the description, the remembered row and
    // the buttons keep their earlier state.
    mostrarErroPadrao(toQString(e.what()), window());
    return;
  }
  const QString info = toQString(lerTextoDoArquivo(pasta / "conf" / "info.txt"));
  memo_ferramenta_info_->setPlainText(info);
  memo_ferramenta_info_->setToolTip(info);
  // The tool-tip is the description's first line alone; trimmed also removes a CR left before the
  // LF.
  img_ferramenta_->setToolTip(info.section(QLatin1Char('\n'), 0, 0).trimmed());
  indiceLembrado_ = lb_ferramentas_->currentRow();
  bt_ferramenta_executar_->setEnabled(true);
  if (f->temModoAtivo) {
    check_ferramenta_ativada_->setEnabled(true);
    // The window's own state comes before the file, which is read only when there is no names
    // window.
    const bool ativo = janelas_.nomesBiblicos
                           ? janelas_.nomesBiblicos->modoAtivo()
                           : lerModoAtivo(Tfr_nomesbiblicos::arquivoDoModoAtivo(home_));
    check_ferramenta_ativada_->setChecked(ativo);
  } else {
    check_ferramenta_ativada_->setEnabled(false);
  }
}

void MenuFerramenta::bt_ferramenta_executarClick() {
  // The button stays enabled after the list is refilled, when no row is current.
  if (lb_ferramentas_->currentRow() < 0 || !lb_ferramentas_->currentItem()) return;
  bt_ferramenta_executar_->setText(QStringLiteral("Aguarde..."));
  executarFerramenta(lb_ferramentas_->currentItem()->text());
  bt_ferramenta_executar_->setText(QStringLiteral("executar"));
}

void MenuFerramenta::check_ferramenta_ativadaClick() {
  // After a refill no row is current though the check box may still be enabled; the remembered row
  // is selected again if it is still within the list.
  if (lb_ferramentas_->currentRow() < 0 && lb_ferramentas_->count() > 0 && indiceLembrado_ >= 0 &&
      indiceLembrado_ < lb_ferramentas_->count()) {
    lb_ferramentas_->setCurrentRow(indiceLembrado_);
  }
  const std::filesystem::path flag = Tfr_nomesbiblicos::arquivoDoModoAtivo(home_);
  const bool ativo =
      janelas_.nomesBiblicos ? janelas_.nomesBiblicos->modoAtivo() : lerModoAtivo(flag);
  // Qt has already flipped the box when clicked arrives, so this is the mode being asked for; when
  // it equals the present one, nothing is written.
  const bool marcado = check_ferramenta_ativada_->isChecked();
  if (marcado == ativo) return;
  // Both are updated: the open window changes at once, and the file keeps the choice for later
  // reads.
  if (janelas_.nomesBiblicos) janelas_.nomesBiblicos->definirModoAtivo(marcado);
  gravarModoAtivo(flag, marcado);
}

int MenuFerramenta::esquerdaEscondida() const {
  // With the constructor's geometry, -(135 + 5 + 5) = -145, which brings bt_hide_bt_plugin, at x
  // 145, to the parent's left edge.
  return -(bt_ferramentas_->width() + bt_ferramentas_->x() + 5);
}

void MenuFerramenta::bt_hide_bt_plugin_Click() {
  // The button's caption is the only record of whether the panel is slid away, so caption and
  // position must change together.
  if (bt_hide_bt_plugin_->text() == QStringLiteral("<")) {
    move(esquerdaEscondida(), y());
    bt_hide_bt_plugin_->setText(QStringLiteral(">"));
    bt_hide_bt_plugin_->setToolTip(QStringLiteral("Mostrar Menu de Plug-ins"));
  } else {
    move(0, y());
    bt_hide_bt_plugin_->setText(QStringLiteral("<"));
    bt_hide_bt_plugin_->setToolTip(QStringLiteral("Esconder Menu de Plug-ins"));
  }
}

void MenuFerramenta::acompanharBarra(int topo, int base, bool barraVisivel) {
  // x is kept, so a panel slid away stays so. With a top of 0 and a bottom of 40, y is 37 while
  // the bar shows and 30 while it is hidden.
  move(x(), barraVisivel ? base - 3 : topo + 30);
}

}  // namespace velarim
