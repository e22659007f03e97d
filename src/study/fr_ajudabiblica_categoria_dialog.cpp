/*
 * Offers two panels in one stacked layout, one per mode, of which only the current one is seen.
 * The caller picks the mode with prepararReferencia or prepararCategoria before exec(). In both
 * modes typing refreshes a result field, and the OK button judges that field, not the typed text,
 * before it writes through the store. The dialog closes with accept() only after a successful
 * write; a refusal shows a message and leaves it open with the typed text intact.
 */
#include "study/fr_ajudabiblica_categoria_dialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedLayout>
#include <QTextEdit>
#include <QVBoxLayout>

#include "bible/texto_da_passagem.h"
#include "study/categorias_de_ajuda.h"
#include "util/qt_text.h"
#include "windows/dialog001.h"

namespace velarim {

// Keeps `categorias` as a reference, so the store has to outlive the use of this dialog.
Tfr_ajudabiblica_categoria_dialog::Tfr_ajudabiblica_categoria_dialog(
    const CategoriasDeAjuda& categorias, std::function<const Biblia*()> biblia, QWidget* parent)
    : QDialog(parent), categorias_(categorias), biblia_(std::move(biblia)) {
  setObjectName(QStringLiteral("fr_ajudabiblica_categoria_dialog"));
  setWindowTitle(QStringLiteral("QORVI Plugin :: Ajuda Bíblica :: Inserir Categoria"));
  setModal(true);

  // Reference mode.
  painelReferencia_ = new QGroupBox(QStringLiteral("Inserir referência"), this);
  painelReferencia_->setObjectName(QStringLiteral("panel_inserir_referencia"));
  lb_categoria_ = new QLabel(painelReferencia_);
  lb_categoria_->setObjectName(QStringLiteral("lb_categoria"));
  lb_categoria_->setTextFormat(Qt::PlainText);
  QFont negrito = lb_categoria_->font();
  negrito.setBold(true);
  lb_categoria_->setFont(negrito);
  ed_referencia_ = new QLineEdit(painelReferencia_);
  ed_referencia_->setObjectName(QStringLiteral("ed_referencia"));
  ed_resultado_ = new QTextEdit(painelReferencia_);
  ed_resultado_->setObjectName(QStringLiteral("ed_resultado"));
  ed_resultado_->setReadOnly(true);
  ed_resultado_->setAcceptRichText(false);
  bt_ok_ = new QPushButton(QStringLiteral("&OK"), painelReferencia_);
  bt_ok_->setObjectName(QStringLiteral("bt_ok"));
  bt_cancelar_ = new QPushButton(QStringLiteral("&CANCELAR"), painelReferencia_);
  bt_cancelar_->setObjectName(QStringLiteral("bt_cancelar"));
  auto* colunaRef = new QVBoxLayout(painelReferencia_);
  colunaRef->addWidget(lb_categoria_);
  auto* linhaRef = new QHBoxLayout;
  linhaRef->addWidget(new QLabel(QStringLiteral("Entre a referência aqui"), painelReferencia_));
  linhaRef->addWidget(new QLabel(QStringLiteral("(ex: João 3:16)"), painelReferencia_));
  linhaRef->addStretch();
  colunaRef->addLayout(linhaRef);
  colunaRef->addWidget(ed_referencia_);
  colunaRef->addWidget(new QLabel(QStringLiteral("Resultado:"), painelReferencia_));
  colunaRef->addWidget(ed_resultado_, 1);
  auto* botoesRef = new QHBoxLayout;
  botoesRef->addStretch();
  botoesRef->addWidget(bt_ok_);
  botoesRef->addWidget(bt_cancelar_);
  colunaRef->addLayout(botoesRef);

  // Category mode.
  painelCategoria_ = new QGroupBox(QStringLiteral("Inserir Categoria"), this);
  painelCategoria_->setObjectName(QStringLiteral("panel_inserir_categoria"));
  ed_categoria_ = new QLineEdit(painelCategoria_);
  ed_categoria_->setObjectName(QStringLiteral("ed_categoria"));
  lb_resultado_inserir_categoria_ = new QLabel(painelCategoria_);
  lb_resultado_inserir_categoria_->setObjectName(QStringLiteral("lb_resultado_inserir_categoria"));
  bt_ok_inserir_categoria_ = new QPushButton(QStringLiteral("&OK"), painelCategoria_);
  bt_ok_inserir_categoria_->setObjectName(QStringLiteral("bt_ok_inserir_categoria"));
  Button2_ = new QPushButton(QStringLiteral("&CANCELAR"), painelCategoria_);
  Button2_->setObjectName(QStringLiteral("Button2"));
  auto* colunaCat = new QVBoxLayout(painelCategoria_);
  colunaCat->addWidget(new QLabel(
      QStringLiteral("Entre a Categoria aqui: O que ler quando estiver..."), painelCategoria_));
  colunaCat->addWidget(ed_categoria_);
  auto* linhaCat = new QHBoxLayout;
  linhaCat->addWidget(new QLabel(QStringLiteral("Resultado:"), painelCategoria_));
  linhaCat->addWidget(lb_resultado_inserir_categoria_, 1);
  colunaCat->addLayout(linhaCat);
  colunaCat->addStretch();
  auto* botoesCat = new QHBoxLayout;
  botoesCat->addStretch();
  botoesCat->addWidget(bt_ok_inserir_categoria_);
  botoesCat->addWidget(Button2_);
  colunaCat->addLayout(botoesCat);

  // Installed as the dialog's layout, which the static_cast in prepararReferencia and
  // prepararCategoria relies on; another layout type here would make those casts undefined
  // behaviour.
  auto* pilha = new QStackedLayout(this);
  pilha->addWidget(painelReferencia_);
  pilha->addWidget(painelCategoria_);
  setFixedSize(460, 340);

  connect(ed_referencia_, &QLineEdit::textChanged, this, [this] { ed_referenciaChange(); });
  connect(bt_ok_, &QPushButton::clicked, this, [this] { bt_okClick(); });
  connect(bt_cancelar_, &QPushButton::clicked, this, &QDialog::reject);
  connect(ed_categoria_, &QLineEdit::textChanged, this, [this] { ed_categoriaChange(); });
  connect(bt_ok_inserir_categoria_, &QPushButton::clicked, this,
          [this] { bt_ok_inserir_categoriaClick(); });
  connect(Button2_, &QPushButton::clicked, this, &QDialog::reject);
}

void Tfr_ajudabiblica_categoria_dialog::prepararReferencia(const QString& categoria) {
  categoria_ = categoria;
  // The order of the two clears matters. Clearing a non-empty ed_referencia_ sends textChanged,
  // and ed_referenciaChange may then write the outcome for an empty reference into ed_resultado_,
  // so the result box is emptied second.
  ed_referencia_->clear();
  ed_resultado_->clear();
  lb_categoria_->setText(categoria);
  static_cast<QStackedLayout*>(layout())->setCurrentWidget(painelReferencia_);
}

void Tfr_ajudabiblica_categoria_dialog::prepararCategoria() {
  ed_categoria_->clear();
  // Cleared after ed_categoria_ for the same reason: if a name was left there, its removal runs
  // ed_categoriaChange, which finds no category for the empty name and writes "OK". With the label
  // empty, a click on OK before any typing is refused.
  lb_resultado_inserir_categoria_->clear();
  static_cast<QStackedLayout*>(layout())->setCurrentWidget(painelCategoria_);
}

// isVisibleTo tells which panel is current even while the dialog itself is hidden, when isVisible
// would be false for both.
bool Tfr_ajudabiblica_categoria_dialog::modoReferencia() const {
  return painelReferencia_->isVisibleTo(this);
}

void Tfr_ajudabiblica_categoria_dialog::showEvent(QShowEvent* evento) {
  QDialog::showEvent(evento);
  if (modoReferencia()) {
    ed_referencia_->setFocus();
  } else {
    ed_categoria_->setFocus();
  }
}

void Tfr_ajudabiblica_categoria_dialog::avisar(const QString& texto) {
  if (dialogo_) {
    dialogo_->mostrarErro(texto);
  } else {
    // Without a shared dialog, one is made for this message alone and destroyed on return.
    TDialog001 proprio(this);
    proprio.mostrarErro(texto);
  }
}

void Tfr_ajudabiblica_categoria_dialog::ed_referenciaChange() {
  const Biblia* biblia = biblia_ ? biblia_() : nullptr;
  // Without a translation the result box keeps what it had, which after prepararReferencia is
  // nothing, so bt_okClick refuses the reference.
  if (!biblia) return;
  ed_resultado_->setPlainText(
      toQString(textoDaPassagem(*biblia, fromQString(ed_referencia_->text()))));
}

// The result box is the validity test: text starting with the six characters "#ERROR", or no text,
// means the reference gave no passage. What is stored is the reference as typed, not the passage.
void Tfr_ajudabiblica_categoria_dialog::bt_okClick() {
  if (ed_resultado_->toPlainText().left(6) == QStringLiteral("#ERROR") ||
      ed_resultado_->toPlainText().isEmpty()) {
    avisar(QStringLiteral("Referência inválida. Não é possível inserir"));
    return;
  }
  if (!categorias_.acrescentarReferencia(fromQString(categoria_),
                                         fromQString(ed_referencia_->text()))) {
    avisar(QStringLiteral("Não foi possível gravar a categoria ") + categoria_);
    return;
  }
  accept();
}

// "OK" means just that no such file was found. A name such as "a/b" gets "OK" too, because existe
// answers false for it; criar is what refuses it.
void Tfr_ajudabiblica_categoria_dialog::ed_categoriaChange() {
  lb_resultado_inserir_categoria_->setText(categorias_.existe(fromQString(ed_categoria_->text()))
                                               ? QStringLiteral("Categoria já existente")
                                               : QStringLiteral("OK"));
}

void Tfr_ajudabiblica_categoria_dialog::bt_ok_inserir_categoriaClick() {
  if (lb_resultado_inserir_categoria_->text() != QStringLiteral("OK")) {
    avisar(QStringLiteral("Não é possível inserir esta categoria"));
    return;
  }
  switch (categorias_.criar(fromQString(ed_categoria_->text()))) {
    case CategoriasDeAjuda::Criacao::kCriada:
      accept();
      return;
    case CategoriasDeAjuda::Criacao::kExistente:
      // Reached when the file appeared after the last keystroke. The label is corrected too, so
      // further clicks are refused above until the name is edited.
      lb_resultado_inserir_categoria_->setText(QStringLiteral("Categoria já existente"));
      avisar(QStringLiteral("Não é possível inserir esta categoria"));
      return;
    case CategoriasDeAjuda::Criacao::kNomeInvalido:
    case CategoriasDeAjuda::Criacao::kFalhou:
      avisar(QStringLiteral(
          "Nome de categorias inválido como nome de um arquivo.\nNão utilize os caracteres < >  "
          "? * ... etc"));
      return;
  }
}

}  // namespace velarim
