#include "reading/menus_das_colunas.h"

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QMenu>
#include <QTextEdit>
#include <QWidget>
#include <algorithm>

namespace velarim {

MenusDasColunas::MenusDasColunas(QWidget* janela, QTextEdit* col1, QTextEdit* col2)
    : QObject(janela), janela_(janela) {
  criarMenu(col1, "popup_col1", "MenuItem1", "it_popup_col1__copiar",
            "it_popup_col1__selecionar_tudo_e_copiar", "MenuItem6", "MenuItem7", "it_fecharcapa1");
  criarMenu(col2, "popup_col2", "Irpara2", "it_popup_col2__copiar", "it_selecionar_tudo_dir",
            "Anotar2", "Imprimir2", "FecharCapaALTF41");

  cb_ir_para_ = new QComboBox(janela);
  cb_ir_para_->setObjectName(QStringLiteral("cb_ir_para"));
  cb_ir_para_->setMaxVisibleItems(24);
  cb_ir_para_->resize(220, 24);
  cb_ir_para_->installEventFilter(this);
  cb_ir_para_->hide();
  connect(cb_ir_para_, &QComboBox::activated, this, [this](int indice) {
    cb_ir_para_->hide();
    if (indice > 0) Q_EMIT livroEscolhido(indice - 1);
  });
}

QMenu* MenusDasColunas::criarMenu(QTextEdit* coluna, const char* nomeDoMenu, const char* irPara,
                                  const char* copiar, const char* selecionarTudo,
                                  const char* anotar, const char* imprimir, const char* fechar) {
  auto* menu = new QMenu(janela_);
  menu->setObjectName(QString::fromLatin1(nomeDoMenu));
  auto item = [&](const char* nome, const QKeySequence& atalho) {
    QAction* acao = menu->addAction(QString::fromLatin1(nome));
    acao->setObjectName(QString::fromLatin1(nome));
    if (!atalho.isEmpty()) {
      acao->setShortcut(atalho);
      acao->setShortcutContext(Qt::WidgetShortcut);
      acao->setShortcutVisibleInContextMenu(true);
      coluna->addAction(acao);
    }
    return acao;
  };
  connect(item(irPara, {}), &QAction::triggered, this, [this] { mostrarLista(); });
  menu->addSeparator();
  connect(item(copiar, QKeySequence(Qt::CTRL | Qt::Key_C)), &QAction::triggered, coluna,
          &QTextEdit::copy);
  connect(item(selecionarTudo, QKeySequence(Qt::CTRL | Qt::Key_T)), &QAction::triggered, coluna,
          [coluna] {
            coluna->selectAll();
            coluna->copy();
          });
  menu->addSeparator();
  item(anotar, QKeySequence(Qt::CTRL | Qt::Key_A))->setEnabled(false);
  item(imprimir, QKeySequence(Qt::CTRL | Qt::Key_P))->setEnabled(false);
  menu->addSeparator();
  connect(item(fechar, {}), &QAction::triggered, this, [this] { Q_EMIT fecharEscolhido(); });

  coluna->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(coluna, &QWidget::customContextMenuRequested, this, [this, coluna, menu](QPoint p) {
    Q_EMIT menuAberto();
    menu->popup(coluna->viewport()->mapToGlobal(p));
  });
  return menu;
}

void MenusDasColunas::mostrarLista() {
  const QPoint p = janela_->mapFromGlobal(QCursor::pos());
  cb_ir_para_->move(std::max(5, p.x() - 195), std::max(0, p.y() - 45));
  cb_ir_para_->show();
  cb_ir_para_->raise();
  cb_ir_para_->setFocus();
}

void MenusDasColunas::ocultarLista() { cb_ir_para_->hide(); }

bool MenusDasColunas::listaVisivel() const { return !cb_ir_para_->isHidden(); }

bool MenusDasColunas::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto == cb_ir_para_ && evento->type() == QEvent::KeyRelease) {
    // Esc, Enter or any other key let go in the list: it goes away (a choice is made on the
    // key press).
    cb_ir_para_->hide();
    return true;
  }
  return QObject::eventFilter(objeto, evento);
}

}  // namespace velarim
