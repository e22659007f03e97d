/*
 * Manages the owner's name and the reading preferences as child controls laid over the reading
 * view. Showing the view rereads the name, the view's paginaExibida signal decides which controls
 * are visible, and the buttons save a choice and then apply it to the view. The saved name, the
 * readability of its file and whether the owner's page is showing are kept between events, so a
 * reread or a save can refresh the right controls. Colour and font changes go through
 * aplicarFonteDoDono, because the name's colour depends on the page colour and on both fonts.
 */
#include "reading/preferencias_da_aberta.h"

#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <iterator>
#include <optional>

#include "language/aplicador_linguagem.h"
#include "language/textos_de_arquivos.h"
#include "platform/dialogs.h"
#include "reading/cor_das_paginas.h"
#include "reading/formatador_de_pagina.h"
#include "reading/fr_aberta.h"
#include "reading/nome_do_dono.h"
#include "reading/pagina_exibida.h"
#include "util/qt_color.h"
#include "util/qt_text.h"
#include "windows/dialog001.h"

namespace velarim {

namespace {

// Holds accented characters, so it has to be decoded with fromUtf8.
const char* const kErroDeAcesso = "Erro de acesso a arquivo! É possível continuar normalmente!";

constexpr double kTopoDoNome = 0.30;  // the caption "Pertence A" on the owner's page
constexpr int kAbaixoDoTitulo = 50;
constexpr int kAlturaDaLinha = 24;

// Builds a one-rule style sheet: class QLabel with pure red gives "QLabel { color: #ff0000; }".
QString estiloDeCor(const char* classe, const QColor& cor) {
  return QStringLiteral("%1 { color: %2; }").arg(QString::fromLatin1(classe), cor.name());
}

}  // namespace

PreferenciasDaAberta::PreferenciasDaAberta(Tfr_aberta& vista)
    : QObject(&vista), vista_(vista), paths_(vista.home()), cb_opcoes_(vista.opcoes()) {
  label_pertence_a_ = new QLabel(&vista);
  label_pertence_a_->setObjectName(QStringLiteral("label_pertence_a"));
  // The name is free text; plain format keeps Qt from interpreting something like "<b>" in it as
  // markup.
  label_pertence_a_->setTextFormat(Qt::PlainText);
  label_pertence_a_->setAttribute(Qt::WA_TranslucentBackground);
  ed_pertence_a_ = new QLineEdit(&vista);
  ed_pertence_a_->setObjectName(QStringLiteral("ed_pertence_a"));
  ed_pertence_a_->setMaxLength(static_cast<int>(kMaiorNomeDoDono));
  bt_gravar_pertence_a_ = new QPushButton(QStringLiteral("Gravar"), &vista);
  bt_gravar_pertence_a_->setObjectName(QStringLiteral("bt_gravar_pertence_a"));
  // Children that are not hidden explicitly would appear together with the view, before a page has
  // been reported.
  for (QWidget* w :
       std::initializer_list<QWidget*>{label_pertence_a_, ed_pertence_a_, bt_gravar_pertence_a_}) {
    w->hide();
  }
  connect(bt_gravar_pertence_a_, &QPushButton::clicked, this,
          [this] { bt_gravar_pertence_aClick(); });
  connect(ed_pertence_a_, &QLineEdit::returnPressed, this, [this] { bt_gravar_pertence_aClick(); });

  gb_preferencias_ = new QGroupBox(&vista);
  gb_preferencias_->setObjectName(QStringLiteral("gb_preferencias"));
  label_mini_pertence_a_ = new QLabel(gb_preferencias_);
  label_mini_pertence_a_->setObjectName(QStringLiteral("label_mini_pertence_a"));
  ed_pertence_a1_ = new QLineEdit(gb_preferencias_);
  ed_pertence_a1_->setObjectName(QStringLiteral("ed_pertence_a1"));
  ed_pertence_a1_->setMaxLength(static_cast<int>(kMaiorNomeDoDono));
  auto botao = [this](const char* nome, const QString& legenda) {
    auto* b = new QPushButton(legenda, gb_preferencias_);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
  };
  bt_gravar_pretence_a1_ = botao("bt_gravar_pretence_a1", QStringLiteral("ok"));
  bt_fonte_pertence_a_ = botao("bt_fonte_pertence_a", QStringLiteral("F"));
  bt_definir_fonte_ = botao("bt_definir_fonte", QStringLiteral("Fonte"));
  bt_definir_cor_de_fundo_das_paginas_ =
      botao("bt_definir_cor_de_fundo_das_paginas", QStringLiteral("Cor"));
  bt_definir_idioma_ = botao("bt_definir_idioma", QStringLiteral("idioma"));
  gb_preferencias_->hide();
  connect(bt_gravar_pretence_a1_, &QPushButton::clicked, this,
          [this] { bt_gravar_pretence_a1Click(); });
  connect(ed_pertence_a1_, &QLineEdit::returnPressed, this,
          [this] { bt_gravar_pretence_a1Click(); });
  connect(bt_fonte_pertence_a_, &QPushButton::clicked, this,
          [this] { bt_fonte_pertence_aClick(); });
  connect(bt_definir_fonte_, &QPushButton::clicked, this, [this] { bt_definir_fonteClick(); });
  // The language and translation chooser is the desktop's: the view asks for it.
  connect(bt_definir_idioma_, &QPushButton::clicked, this,
          [this] { vista_.pedidoDesktop.postar(PedidoDesktop::kAbrirIdioma); });
  connect(bt_definir_cor_de_fundo_das_paginas_, &QPushButton::clicked, this,
          [this] { bt_definir_cor_de_fundo_das_paginasClick(); });

  // The options list, filled by the language files: each entry opens its panel.
  cb_opcoes_->setEnabled(true);
  connect(cb_opcoes_, &QComboBox::currentIndexChanged, this,
          [this](int indice) { opcaoMudou(indice); });

  fonteDoDono_ =
      lerFonte(paths_.fontePertenceA(), fonteDoDonoDeDesign()).value_or(fonteDoDonoDeDesign());
  // The saved font may not be installed on this machine. Just the family falls back to the design
  // font; size, style and colour stay as saved.
  if (!QFontDatabase::families().contains(toQString(fonteDoDono_.nome))) {
    fonteDoDono_.nome = fonteDoDonoDeDesign().nome;
  }
  // Needs all the controls above to exist, since it ends in posicionar, which places every one of
  // them.
  aplicarFonteDoDono();
  vista.installEventFilter(this);
  connect(&vista, &Tfr_aberta::paginaExibida, this, &PreferenciasDaAberta::paginaExibida);
}

// Works from the current sizes of the view, its right column and the options list, so it has to
// run again when the name or its font changes the label's width.
void PreferenciasDaAberta::posicionar() {
  const int largura = vista_.width();
  // A view 600 high puts the row at 180 + 50 = 230.
  const int y = static_cast<int>(vista_.height() * kTopoDoNome) + kAbaixoDoTitulo;
  // Three quarters of the width is the middle of the right-hand page.
  const int centro = largura * 3 / 4;
  label_pertence_a_->adjustSize();
  label_pertence_a_->move(centro - label_pertence_a_->width() / 2, y);
  // Edit and button together span 130 on each side of the centre: with the centre at 600, the edit
  // covers 470 to 660 and the button 664 to 730.
  ed_pertence_a_->setGeometry(centro - 130, y, 190, kAlturaDaLinha);
  bt_gravar_pertence_a_->setGeometry(centro + 64, y, 66, kAlturaDaLinha);

  const QRect coluna = vista_.geometriaDaColuna(1);
  const int topo = cb_opcoes_->geometry().bottom() + 10;
  // The height is what remains under the options list, held between 150 and 190: 120 left gives
  // 150, 170 stays 170, and 300 gives 190.
  gb_preferencias_->setGeometry(coluna.x(), topo, coluna.width(),
                                std::min(190, std::max(150, coluna.bottom() - topo)));
  // Leaves a margin of 10 on both sides. In a column 300 wide w is 280, and the name row runs as
  // edit 10 to 220, ok 224 to 256 and font button 260 to 290.
  const int w = coluna.width() - 20;
  label_mini_pertence_a_->setGeometry(10, 22, w, 18);
  ed_pertence_a1_->setGeometry(10, 42, w - 70, kAlturaDaLinha);
  bt_gravar_pretence_a1_->setGeometry(w - 56, 42, 32, kAlturaDaLinha);
  bt_fonte_pertence_a_->setGeometry(w - 20, 42, 30, kAlturaDaLinha);
  bt_definir_fonte_->setGeometry(10, 76, w, kAlturaDaLinha);
  bt_definir_cor_de_fundo_das_paginas_->setGeometry(10, 104, w, kAlturaDaLinha);
  bt_definir_idioma_->setGeometry(10, 132, w, kAlturaDaLinha);
}

// Serves failed reads and failed writes alike; the cause chooses the reason text at the end of the
// message.
void PreferenciasDaAberta::erroDeAcesso(FileCause causa) {
  vista_.dialogo().mostrarErro(QString::fromUtf8(kErroDeAcesso) + QStringLiteral("\n\n") +
                               QString::fromStdString(paths_.nomeDoDono().string()) +
                               QStringLiteral(": ") + TextosDeArquivos(vista_.home()).motivo(causa));
}

// Each call starts from a clean cause, so a file that has become readable again lifts the block on
// saving. On a failed read the name becomes empty, which makes mostrarDono offer the edit instead
// of the label.
void PreferenciasDaAberta::carregarNome() {
  causaDoNomeIlegivel_ = FileCause::kNone;
  const std::optional<std::string> lido = lerNomeDoDono(paths_.nomeDoDono(), &causaDoNomeIlegivel_);
  nomeIlegivel_ = !lido.has_value();
  nome_ = lido.value_or(std::string());
  if (nomeIlegivel_) erroDeAcesso(causaDoNomeIlegivel_);
  label_pertence_a_->setText(toQString(nome_));
  ed_pertence_a_->setText(toQString(nome_));
  posicionar();
  mostrarDono(naPaginaDoDono_);
}

// Returns true only after the file has been written. On failure the message has already been shown
// and nome_ keeps its former value, so callers just stop.
bool PreferenciasDaAberta::gravarNome(const QString& texto) {
  // A name file that could not be read is never written over.
  const std::string nome = fromQString(texto).substr(0, kMaiorNomeDoDono);
  if (nomeIlegivel_) {
    erroDeAcesso(causaDoNomeIlegivel_);
    return false;
  }
  FileCause causa = FileCause::kNone;
  if (!gravarNomeDoDono(nome, paths_.nomeDoDono(), &causa)) {
    erroDeAcesso(causa);
    return false;
  }
  nome_ = nome;
  label_pertence_a_->setText(toQString(nome_) + QStringLiteral("   "));
  // The new text changes the label's width, and the label is centred by its width.
  posicionar();
  return true;
}

// Label and edit exclude each other: a name shows the label, an empty name shows the edit with its
// button, and away from the owner's page all three are hidden. Saving an empty name therefore
// brings the edit back.
void PreferenciasDaAberta::mostrarDono(bool naPaginaDoDono) {
  const bool temNome = !nome_.empty();
  label_pertence_a_->setVisible(naPaginaDoDono && temNome);
  ed_pertence_a_->setVisible(naPaginaDoDono && !temNome);
  bt_gravar_pertence_a_->setVisible(naPaginaDoDono && !temNome);
  if (naPaginaDoDono) label_pertence_a_->raise();
}

void PreferenciasDaAberta::bt_gravar_pertence_aClick() {
  if (gravarNome(ed_pertence_a_->text())) mostrarDono(naPaginaDoDono_);
}

void PreferenciasDaAberta::bt_gravar_pretence_a1Click() {
  // Keeps the edit of the owner's page in step with the one in the group, and the save then reads
  // from it.
  ed_pertence_a_->setText(ed_pertence_a1_->text());
  if (!gravarNome(ed_pertence_a_->text())) return;
  // This button belongs to the index page, where the name must not show; paginaExibida brings the
  // label back on the owner's page.
  label_pertence_a_->hide();
  const QString margem(21, QLatin1Char(' '));
  vista_.dialogo().mostrarInformacao(margem + textoDaJanela(&vista_, "legendaDono") +
                                     QStringLiteral(": ") + toQString(nome_) + margem);
}

// Has to run after a change of the owner's font, the reading font or the page colour, since the
// name's colour is worked out from all three.
void PreferenciasDaAberta::aplicarFonteDoDono() {
  QColor cor = toQColor(fonteDoDono_.cor, Qt::black);
  if (fonteDoDono_.cor == vista_.fonteDeLeitura().cor || isSystemColor(fonteDoDono_.cor)) {
    const uint32_t fundo = vista_.corDasPaginas();
    // Each channel is inverted separately: a page of 255, 250, 240 gives a name of 0, 5, 15.
    cor = QColor(255 - colorRed(fundo), 255 - colorGreen(fundo), 255 - colorBlue(fundo));
  }
  label_pertence_a_->setFont(formatador::fonteQt(fonteDoDono_));
  label_pertence_a_->setStyleSheet(estiloDeCor("QLabel", cor));
  QFont mini = label_mini_pertence_a_->font();
  // Takes over just the family; the small label keeps its own size because its row is only 18
  // high.
  mini.setFamily(toQString(fonteDoDono_.nome));
  label_mini_pertence_a_->setFont(mini);
  label_mini_pertence_a_->setStyleSheet(
      estiloDeCor("QLabel", toQColor(fonteDoDono_.cor, Qt::black)));
  gb_preferencias_->setStyleSheet(
      estiloDeCor("QGroupBox", toQColor(vista_.fonteDeLeitura().cor, Qt::black)));
  posicionar();
}

bool PreferenciasDaAberta::escolherFonteECor(FonteTexto& fonte) {
  const std::optional<QFont> escolhida = escolherFonte(formatador::fonteQt(fonte), &vista_);
  if (!escolhida) return false;
  fonte.nome = fromQString(escolhida->family());
  // Qt reports -1 as the point size of a font set in pixels; the previous size is kept then.
  if (escolhida->pointSize() > 0) {
    fonte.tamanho = std::min(escolhida->pointSize(), kMaiorTamanhoDeFonte);
  }
  fonte.negrito = escolhida->bold();
  fonte.italico = escolhida->italic();
  fonte.sublinhado = escolhida->underline();
  fonte.riscado = escolhida->strikeOut();
  // Cancelling the colour dialog gives back the starting colour, so the font chosen before it
  // still counts.
  fonte.cor = escolherCor(fonte.cor, &vista_);
  return true;
}

void PreferenciasDaAberta::bt_fonte_pertence_aClick() {
  // The dialogs edit a copy, so a cancelled choice leaves the font in use untouched.
  FonteTexto fonte = fonteDoDono_;
  if (!escolherFonteECor(fonte)) return;
  gravarFonte(fonte, paths_.fontePertenceA());
  fonteDoDono_ = fonte;
  aplicarFonteDoDono();
}

void PreferenciasDaAberta::bt_definir_fonteClick() {
  FonteTexto fonte = vista_.fonteDeLeitura();
  if (!escolherFonteECor(fonte)) return;
  gravarFonte(fonte, paths_.fonteDeLeitura());
  vista_.definirFonteDeLeitura(fonte);
  // The name's colour is compared with the reading font's colour, so this must follow
  // definirFonteDeLeitura.
  aplicarFonteDoDono();
  vista_.exibirPagina(4, 1);
  vista_.exibirPagina(7, 1);
  // If the list stands on another entry by now, this change of index runs opcaoMudou, which opens
  // the group again on the index page. With the entry already selected, Qt sends no signal.
  cb_opcoes_->setCurrentIndex(kEntradaDasPreferencias);
}

void PreferenciasDaAberta::bt_definir_cor_de_fundo_das_paginasClick() {
  const uint32_t antiga = vista_.corDasPaginas();
  const uint32_t nova = escolherCor(antiga, &vista_);
  if (nova == antiga) return;  // cancelled, or the same colour: the file stays as it is
  // The view gets the new colour first, because aplicarFonteDoDono reads it back from there to
  // invert it.
  vista_.definirCorDasPaginas(nova);
  gravarCorDasPaginas(nova, paths_.corDasPaginas());
  aplicarFonteDoDono();
}

void PreferenciasDaAberta::opcaoMudou(int indice) {
  const bool preferencias = indice == kEntradaDasPreferencias;
  // Opening the entry refills the edit with the saved name and discards text typed earlier but not
  // saved.
  if (preferencias) ed_pertence_a1_->setText(toQString(nome_));
  // Read from the view's current state, as a change in the list brings no page with it;
  // paginaExibida makes the same test on the page it receives.
  const bool noIndice = vista_.livroAtual == -1 && vista_.paginaAtual == 3;
  gb_preferencias_->setVisible(preferencias && noIndice);
  if (preferencias && noIndice) gb_preferencias_->raise();
}

void PreferenciasDaAberta::paginaExibida(const PaginaExibida& pagina) {
  // Remembered because carregarNome and the save button refresh the owner's controls without a
  // page event.
  naPaginaDoDono_ = pagina.livro == -1 && pagina.pagina == 1;
  mostrarDono(naPaginaDoDono_);
  const bool noIndice = pagina.livro == -1 && pagina.pagina == 3;
  gb_preferencias_->setVisible(noIndice && cb_opcoes_->currentIndex() == kEntradaDasPreferencias);
}

bool PreferenciasDaAberta::eventFilter(QObject* objeto, QEvent* evento) {
  // Spontaneous show events come from the window system, for example when a minimised window is
  // restored; they do not reread the file, so text being typed in the edit survives.
  if (objeto == &vista_ && evento->type() == QEvent::Show && !evento->spontaneous()) {
    carregarNome();
    aplicarFonteDoDono();
  }
  return QObject::eventFilter(objeto, evento);
}

}  // namespace velarim
