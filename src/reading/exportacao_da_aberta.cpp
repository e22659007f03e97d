/*
 * Lets the reader export a book or a range of it as an HTML file from the index page. The
 * constructor builds the controls and connects them; from then on the options list and the view's
 * paginaExibida signal decide whether the group shows, and both use the same test: book -1, page
 * 3, export entry chosen. On export, passagem gathers the controls and settings into a plain
 * value, documentoHtml turns it into text, and exportarHtml asks for a file and writes it. Between
 * exports only the last folder is remembered.
 */
#include "reading/exportacao_da_aberta.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "bible/biblia.h"
#include "platform/dialogs.h"
#include "platform/printer.h"
#include "reading/fr_aberta.h"
#include "reading/listas_de_trecho.h"
#include "reading/pagina_exibida.h"
#include "util/files.h"
#include "util/paths.h"
#include "util/qt_text.h"
#include "windows/dialog001.h"

namespace velarim {

namespace {

constexpr int kAlturaDaLinha = 22;
// Must hold the rows that posicionar lays out: the button starts at 156 and is 24 high, so they
// end at 180.
constexpr int kAlturaDoGrupo = 196;

const char* const kCores[] = {"White", "Snow",    "Blue",     "Aqua",   "LightBlue",  "DarkBlue",
                              "Navy",  "Red",     "LightRed", "Yellow", "Brown",      "Purple",
                              "Teal",  "Fuschia", "Gold",     "Green",  "LightGreen", "Lime",
                              "Pink",  "Silver",  "Gray",     "Olive",  "maroon"};

// A list with nothing selected reports -1; it counts as the first entry, so callers get a usable
// index.
int indice(const QComboBox* lista) { return std::max(0, lista->currentIndex()); }

// The first line of a settings file, trimmed; `padrao` when it is missing or empty.
std::string configuracao(const std::filesystem::path& arquivo, const char* padrao) {
  const QString texto = toQString(lerLinha(0, arquivo)).trimmed();
  return texto.isEmpty() ? std::string(padrao) : fromQString(texto);
}

}  // namespace

// The options list is fetched from the view here, so the view must have created it before this
// object is built.
ExportacaoDaAberta::ExportacaoDaAberta(Tfr_aberta& vista)
    : QObject(&vista), vista_(vista), cb_opcoes_(vista.opcoes()) {
  gb_exportar2html_ = new QGroupBox(&vista);
  gb_exportar2html_->setObjectName(QStringLiteral("gb_exportar2html"));
  auto nomear = [](QWidget* w, const char* nome) { w->setObjectName(QString::fromLatin1(nome)); };
  auto rotulo = [&](const char* nome, const QString& texto) {
    auto* l = new QLabel(texto, gb_exportar2html_);
    // Plain text keeps Qt from guessing that a label holds markup.
    l->setTextFormat(Qt::PlainText);
    nomear(l, nome);
    return l;
  };
  auto lista = [&](const char* nome) {
    auto* c = new QComboBox(gb_exportar2html_);
    c->setMaxVisibleItems(20);
    nomear(c, nome);
    return c;
  };
  lb_exp_html_ = rotulo("lb_exp_html", QStringLiteral("Livro:"));
  cb_livro_a_exportar_para_html_ = lista("cb_livro_a_exportar_para_html");
  radio_livro_inteiro_blb2html_ =
      new QRadioButton(QStringLiteral("Livro inteiro"), gb_exportar2html_);
  nomear(radio_livro_inteiro_blb2html_, "radio_livro_inteiro_blb2html");
  radio_trecho_blb2html_ = new QRadioButton(QStringLiteral("Trecho"), gb_exportar2html_);
  nomear(radio_trecho_blb2html_, "radio_trecho_blb2html");
  lb_exp_html_de_ = rotulo("lb_exp_html_de", QStringLiteral("de"));
  cb_cap_de_blb2html_ = lista("cb_cap_de_blb2html");
  cb_vers_de_blb2html_ = lista("cb_vers_de_blb2html");
  lb_exp_html_ate_ = rotulo("lb_exp_html_ate", QStringLiteral("até"));
  cb_cap_ate_blb2html_ = lista("cb_cap_ate_blb2html");
  cb_vers_ate_blb2html_ = lista("cb_vers_ate_blb2html");
  lb_exp_html_fonte_ = rotulo("lb_exp_html_fonte", QStringLiteral("Fonte:"));
  FontName_ = lista("FontName");
  FontName_->setEditable(true);
  FontName_->setEditText(QStringLiteral("Arial"));
  cb_font_size_ = lista("cb_font_size");
  // The 2 is a 0-based position: it selects "3".
  preencherNumeros(cb_font_size_, 8, 2);
  lb_exp_html_cor_fundo_ = rotulo("lb_exp_html_cor_fundo", QStringLiteral("Cor de fundo:"));
  ed_cor_fundo_ = lista("ed_cor_fundo");
  ed_cor_fundo_->setEditable(true);
  for (const char* cor : kCores) ed_cor_fundo_->addItem(QString::fromLatin1(cor));
  // Filling an empty list selects its first entry. Clearing the selection also clears the edit
  // text, so the default colour has to be set after it.
  ed_cor_fundo_->setCurrentIndex(-1);
  ed_cor_fundo_->setEditText(QStringLiteral("#AFD7E0"));
  bt_exportar_para_html_ = new QPushButton(QStringLiteral("Exportar"), gb_exportar2html_);
  nomear(bt_exportar_para_html_, "bt_exportar_para_html");

  // The translation is asked from the view at each use instead of being held, so the lists follow
  // the view when it changes translation.
  trecho_ =
      new ListasDeTrecho([this]() -> const Biblia& { return vista_.biblia(); }, cb_cap_de_blb2html_,
                         cb_vers_de_blb2html_, cb_cap_ate_blb2html_, cb_vers_ate_blb2html_, this);
  radio_livro_inteiro_blb2html_->setChecked(true);
  trecho_->habilitar(false);
  // The two radio buttons exclude each other, so this one toggles on either choice and a single
  // connection serves both modes.
  connect(radio_trecho_blb2html_, &QRadioButton::toggled, this, [this] { modoEscolhido(); });
  // Also runs when the book list is filled or cleared from outside, since that changes its current
  // index.
  connect(cb_livro_a_exportar_para_html_, &QComboBox::currentIndexChanged, this,
          [this] { livroEscolhido(); });
  connect(bt_exportar_para_html_, &QPushButton::clicked, this, [this] { exportarHtml(); });
  connect(cb_opcoes_, &QComboBox::currentIndexChanged, this, [this](int i) { opcaoMudou(i); });
  connect(&vista, &Tfr_aberta::paginaExibida, this, &ExportacaoDaAberta::paginaExibida);
  gb_exportar2html_->hide();
  // The filter lets the group follow the view's size without the view knowing about it.
  vista.installEventFilter(this);
}

void ExportacaoDaAberta::livroEscolhido() {
  trecho_->definirLivro(indice(cb_livro_a_exportar_para_html_));
}

// Choosing a range enables the lists and restarts them; going back to the whole book only disables
// them.
void ExportacaoDaAberta::modoEscolhido() {
  const bool trecho = radio_trecho_blb2html_->isChecked();
  trecho_->habilitar(trecho);
  if (trecho) trecho_->reiniciar();
}

void ExportacaoDaAberta::preencherFontes() {
  QStringList familias = QFontDatabase::families();
  familias.sort(Qt::CaseInsensitive);
  // The typed font is saved first because clear() empties the text and addItems selects the first
  // family; it is put back even when no installed family has that name.
  const QString texto = FontName_->currentText();
  FontName_->clear();
  FontName_->addItems(familias);
  FontName_->setCurrentIndex(-1);
  FontName_->setEditText(texto);
}

// The range is copied in whole-book mode too; documentoHtml ignores it then. The settings files
// are read on each call, so an edited one counts from the next export.
PassagemHtml ExportacaoDaAberta::passagem() const {
  const Paths paths(vista_.home());
  PassagemHtml p;
  p.livro = indice(cb_livro_a_exportar_para_html_);
  p.livroInteiro = !radio_trecho_blb2html_->isChecked();
  p.capDe = trecho_->capDe();
  p.versDe = trecho_->versDe();
  p.capAte = trecho_->capAte();
  p.versAte = trecho_->versAte();
  p.fonte = fromQString(FontName_->currentText());
  p.tamanho = fromQString(cb_font_size_->currentText());
  p.corDeFundo = fromQString(ed_cor_fundo_->currentText());
  p.site = configuracao(paths.site(), "");
  p.autor = configuracao(paths.autor(), "Velarim");
  p.email = configuracao(paths.configuracao("email.var"), "");
  return p;
}

// The passage is taken before the dialog opens, so the file holds what the group showed when the
// button was pressed.
bool ExportacaoDaAberta::exportarHtml() {
  const PassagemHtml p = passagem();
  const QString livro = toQString(vista_.biblia().tools().nomeDoLivro(p.livro));
  if (ultimaPasta_.empty()) ultimaPasta_ = QDir::homePath().toStdString();
  const std::filesystem::path sugestao =
      ultimaPasta_ / (pdfBaseName(livro) + QStringLiteral(".html")).toStdString();
  const std::filesystem::path arquivo =
      chooseSaveFile(QString(), "Hypertext (*.html;*.htm)|*.html;*.htm", QStringLiteral("html"),
                     sugestao, &vista_, QStringLiteral("savehtml_dialog"));
  if (arquivo.empty()) return false;
  // Remembered before writing, so the next dialog starts in this folder even if the write fails. A
  // cancelled dialog has already returned and leaves the old folder.
  ultimaPasta_ = arquivo.parent_path();
  const std::string documento = documentoHtml(vista_.biblia(), p) + "\r\n";
  if (!writeFileAtomically(arquivo, documento)) {
    vista_.dialogo().mostrarErro(
        QStringLiteral("Não foi possível gravar o arquivo \"%1\". Nenhum arquivo foi alterado.")
            .arg(QString::fromStdString(arquivo.string())));
    return false;
  }
  vista_.dialogo().mostrarInformacao(QStringLiteral("Exportação Concluída!"));
  return true;
}

// Choosing the entry refreshes the fonts even when the group stays hidden, because paginaExibida
// can show it later without filling them.
void ExportacaoDaAberta::opcaoMudou(int i) {
  const bool noIndice = vista_.livroAtual == -1 && vista_.paginaAtual == 3;
  const bool mostrar = i == kEntradaDaExportacao && noIndice;
  if (i == kEntradaDaExportacao) preencherFontes();
  gb_exportar2html_->setVisible(mostrar);
  if (mostrar) {
    posicionar();
    gb_exportar2html_->raise();
  }
}

// Decides from the page carried by the signal, not from the view's fields, and hides the group as
// soon as the reader leaves the index page.
void ExportacaoDaAberta::paginaExibida(const PaginaExibida& pagina) {
  const bool noIndice = pagina.livro == -1 && pagina.pagina == 3;
  gb_exportar2html_->setVisible(noIndice && cb_opcoes_->currentIndex() == kEntradaDaExportacao);
  posicionar();
}

void ExportacaoDaAberta::posicionar() {
  // The group sits 6 pixels below the options list but is pulled up to stay inside the view: with
  // the list's bottom at 340 and a view 500 high, the limit 500 - 196 - 4 = 300 wins over 346.
  const QRect direita = vista_.geometriaDaColuna(1);
  const int topo =
      std::min(cb_opcoes_->geometry().bottom() + 6, vista_.height() - kAlturaDoGrupo - 4);
  gb_exportar2html_->setGeometry(direita.x(), topo, direita.width(), kAlturaDoGrupo);
  const int x = 6;
  const int w = direita.width() - 2 * x;
  const int h = kAlturaDaLinha;
  // The 70 covers two labels of 30 and five gaps of 2; the four number lists share the rest. A
  // width of 282 gives 53 each, and from 294 on they stay at 56.
  const int numeros = std::min(56, (w - 70) / 4);
  int linha = 20;
  lb_exp_html_->setGeometry(x, linha, 50, h);
  cb_livro_a_exportar_para_html_->setGeometry(x + 52, linha, w - 52, h);
  linha += 26;
  radio_livro_inteiro_blb2html_->setGeometry(x, linha, w / 2, h);
  radio_trecho_blb2html_->setGeometry(x + w / 2, linha, w - w / 2, h);
  linha += 24;
  int coluna = x;
  // The order here is the order on screen, left to right; labels get the fixed width and lists the
  // computed one.
  for (QWidget* c : std::initializer_list<QWidget*>{lb_exp_html_de_, cb_cap_de_blb2html_,
                                                    cb_vers_de_blb2html_, lb_exp_html_ate_,
                                                    cb_cap_ate_blb2html_, cb_vers_ate_blb2html_}) {
    const int largura = qobject_cast<QLabel*>(c) != nullptr ? 30 : numeros;
    c->setGeometry(coluna, linha, largura, h);
    coluna += largura + 2;
  }
  linha += 28;
  lb_exp_html_fonte_->setGeometry(x, linha, 90, h);
  // Ends 4 pixels before the size list, which takes the last 46 of the row.
  FontName_->setGeometry(x + 92, linha, w - 92 - 50, h);
  cb_font_size_->setGeometry(x + w - 46, linha, 46, h);
  linha += 26;
  lb_exp_html_cor_fundo_->setGeometry(x, linha, 90, h);
  ed_cor_fundo_->setGeometry(x + 92, linha, w - 92, h);
  linha += 32;
  bt_exportar_para_html_->setGeometry(x + w - 110, linha, 110, 24);
}

bool ExportacaoDaAberta::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto == &vista_ && (evento->type() == QEvent::Resize || evento->type() == QEvent::Show)) {
    posicionar();
  }
  // The base filter returns false, so the view still handles its own resize and show events.
  return QObject::eventFilter(objeto, evento);
}

}  // namespace velarim
