/*
 * Shows a two-column table of quick tips in a modal window and tells the caller whether to go on
 * to the Bible. mostrar is the way in: it may skip the window when the reader has dismissed it;
 * otherwise it builds one, applies the language texts, runs it and returns the choice. showEvent
 * clears abrirBiblia_, so only a click made while the window is open can set it. The checkbox
 * writes the dismissal to a flag file, which dispensado reads back.
 */
#include "windows/fr_dicas_rapidas.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <optional>
#include <stdexcept>

#include "language/layout_linguagem.h"
#include "language/linguagem_interface.h"
#include "util/files.h"
#include "util/paths.h"
#include "util/qt_text.h"
#include "util/text.h"

namespace velarim {

namespace fs = std::filesystem;

namespace {

constexpr int kColuna0 = 190;
constexpr int kAlturaDaLinha = 20;

}  // namespace

Tfr_dicas_rapidas::Tfr_dicas_rapidas(const fs::path& home, QWidget* parent)
    : QDialog(parent), home_(home), arquivoDaMarca_(Paths(home).dicasRapidas()) {
  setObjectName(QStringLiteral("Tfr_dicas_rapidas"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral("Dicas Rápidas"));
  // Above the open book, which stays on top of the desktop.
  setWindowFlag(Qt::WindowStaysOnTopHint, true);
  setFixedSize(kLargura, kAltura);

  lb_titulo_ = new QLabel(this);
  lb_titulo_->setObjectName(QStringLiteral("lb_titulo"));
  QFont titulo = lb_titulo_->font();
  titulo.setBold(true);
  titulo.setPointSize(titulo.pointSize() + 4);
  lb_titulo_->setFont(titulo);
  lb_titulo_->setGeometry(12, 10, kLargura - 24, 30);

  grid_help_ = new QTableWidget(kLinhas, 2, this);
  grid_help_->setObjectName(QStringLiteral("grid_help"));
  grid_help_->setGeometry(12, 50, kLargura - 24, 290);
  grid_help_->horizontalHeader()->hide();
  grid_help_->verticalHeader()->hide();
  // The second column takes the rest of the width; a text longer than it wraps, and its row
  // grows from the usual 20 pixels.
  grid_help_->setColumnWidth(0, kColuna0);
  grid_help_->horizontalHeader()->setStretchLastSection(true);
  grid_help_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid_help_->setWordWrap(true);
  grid_help_->verticalHeader()->setDefaultSectionSize(kAlturaDaLinha);
  // resizeRowsToContents does not go below this minimum, so a row with a short text keeps the
  // usual height while a wrapped one grows.
  grid_help_->verticalHeader()->setMinimumSectionSize(kAlturaDaLinha);
  grid_help_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_help_->setSelectionMode(QAbstractItemView::NoSelection);
  grid_help_->setFocusPolicy(Qt::NoFocus);
  // Only horizontal lines between the rows.
  grid_help_->setShowGrid(false);
  grid_help_->setStyleSheet(
      QStringLiteral("QTableWidget::item { border-bottom: 1px solid #c0c0c0; }"));
  // A cell never given an item returns null from item(); filling all of them lets later code set
  // texts without creating items. The table owns and deletes them.
  for (int linha = 0; linha < kLinhas; ++linha) {
    for (int coluna = 0; coluna < 2; ++coluna) {
      grid_help_->setItem(linha, coluna, new QTableWidgetItem());
    }
  }

  bt_abrir_biblia_ = new QPushButton(QStringLiteral("Abrir a Bíblia"), this);
  bt_abrir_biblia_->setObjectName(QStringLiteral("bt_abrir_biblia"));
  bt_abrir_biblia_->setToolTip(QStringLiteral("Abrir Bíblia"));
  bt_abrir_biblia_->setGeometry(12, 352, 200, 30);
  bt_abrir_biblia_->setDefault(true);
  bt_fechar_ = new QPushButton(QStringLiteral("Fechar"), this);
  bt_fechar_->setObjectName(QStringLiteral("bt_fechar"));
  // Subtracting the 120 of the button and a margin of 12 lines its right edge up with that of the
  // grid.
  bt_fechar_->setGeometry(kLargura - 12 - 120, 352, 120, 30);
  cb_nao_mostrar_mais_ = new QCheckBox(this);
  cb_nao_mostrar_mais_->setObjectName(QStringLiteral("cb_nao_mostrar_mais"));
  cb_nao_mostrar_mais_->setGeometry(12, 396, kLargura - 24, 22);

  connect(bt_abrir_biblia_, &QPushButton::clicked, this, &Tfr_dicas_rapidas::bt_abrir_bibliaClick);
  connect(bt_fechar_, &QPushButton::clicked, this, &QDialog::close);
  // clicked is not emitted by setChecked(), so the tick that showEvent restores is not written
  // back to the file.
  connect(cb_nao_mostrar_mais_, &QCheckBox::clicked, this,
          &Tfr_dicas_rapidas::cb_nao_mostrar_maisClick);
}

Tfr_dicas_rapidas::~Tfr_dicas_rapidas() = default;

std::span<const LayoutDeLinguagem* const> Tfr_dicas_rapidas::arquivosDeLinguagem() {
  static const LayoutDeLinguagem* const kArquivos[] = {&kLayoutDicasRapidas};
  return kArquivos;
}

ResultadoAplicacao Tfr_dicas_rapidas::aplicarLinguagem(const TLinguagemInterface& linguagem) {
  ResultadoAplicacao r = linguagem.aplicarArquivos(arquivosDeLinguagem(), this);
  // New texts may wrap differently, so the row heights are measured again after each change of
  // language.
  grid_help_->resizeRowsToContents();
  return r;
}

bool Tfr_dicas_rapidas::dispensado(const fs::path& home) {
  return trimmed(lerLinha(0, Paths(home).dicasRapidas())) == "OK";
}

bool Tfr_dicas_rapidas::mostrar(const fs::path& home, Modo modo, QWidget* parent) {
  // A dismissed window counts as the answer "open the Bible". In any other mode the window is
  // shown even when it was dismissed.
  if (modo == Modo::kSalvoSeDispensado && dispensado(home)) return true;
  Tfr_dicas_rapidas janela(home, parent);
  QString erro;
  std::optional<TLinguagemInterface> linguagem = TLinguagemInterface::criar(home, &erro);
  // Both failures throw before exec(), so a window without its texts never appears; callers must
  // be ready for std::runtime_error.
  if (!linguagem) throw std::runtime_error(fromQString(erro));
  const ResultadoAplicacao r = janela.aplicarLinguagem(*linguagem);
  if (!r.ok()) throw std::runtime_error(fromQString(r.erro));
  janela.exec();
  // exec() has returned by now, but the window is still alive on the stack, so its answer can be
  // read.
  return janela.abrirBiblia();
}

void Tfr_dicas_rapidas::showEvent(QShowEvent* evento) {
  abrirBiblia_ = false;
  // Taken from the file at each showing, so the box reflects what is stored and not the last state
  // of the control.
  cb_nao_mostrar_mais_->setChecked(dispensado(home_));
  if (QScreen* tela = screen() ? screen() : QGuiApplication::primaryScreen()) {
    move(tela->geometry().center() - rect().center());
  }
  QDialog::showEvent(evento);
  // Wrapping depends on the width of the stretched second column, so the heights are measured
  // again once the window has its layout.
  grid_help_->resizeRowsToContents();
}

void Tfr_dicas_rapidas::bt_abrir_bibliaClick() {
  // Set before close(), which ends the exec() in mostrar.
  abrirBiblia_ = true;
  close();
}

void Tfr_dicas_rapidas::cb_nao_mostrar_maisClick() {
  // Unticking writes an empty line, which dispensado does not take for "OK", so the window is no
  // longer skipped.
  gravarLinha(cb_nao_mostrar_mais_->isChecked() ? "OK" : "", arquivoDaMarca_);
}

}  // namespace velarim
