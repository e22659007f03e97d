/*
 * Offers the note commands as a floating column of buttons and records the chosen one as a single
 * pending code for its owner to collect. Simple buttons store their code directly, while colour,
 * font and delete first open a dialog and store a code only if it yields a choice. There is one
 * slot and no queue, so a second command replaces one not yet taken.
 */
#include "reading/sub_menu_do_bloco_de_notas.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "language/aplicador_linguagem.h"
#include "platform/dialogs.h"
#include "windows/dialog001.h"

namespace velarim {

Tfr_sub_menu_do_bloco_de_notas::Tfr_sub_menu_do_bloco_de_notas(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("Tfr_sub_menu_do_bloco_de_notas"));
  setWindowTitle(QStringLiteral("Comandos"));
  auto* coluna = new QVBoxLayout(this);
  coluna->setContentsMargins(4, 4, 4, 4);
  coluna->setSpacing(3);
  coluna->addWidget(botao("bt_limpar", QStringLiteral("Limpar"), kLimpar));
  coluna->addWidget(botao("bt_imprimir", QStringLiteral("Imprimir"), kImprimir));
  QPushButton* cor = botao("bt_cor_de_fundo", QStringLiteral("Cor de fundo"), kNenhum);
  connect(cor, &QPushButton::clicked, this, &Tfr_sub_menu_do_bloco_de_notas::bt_cor_de_fundoClick);
  coluna->addWidget(cor);
  QPushButton* fonte = botao("bt_fonte", QStringLiteral("Fonte"), kNenhum);
  connect(fonte, &QPushButton::clicked, this, &Tfr_sub_menu_do_bloco_de_notas::bt_fonteClick);
  coluna->addWidget(fonte);
  coluna->addWidget(botao("bt_copiar", QStringLiteral("Copiar"), kCopiar));
  coluna->addWidget(botao("bt_colar", QStringLiteral("Colar"), kColar));
  coluna->addWidget(botao("bt_data_e_hora", QStringLiteral("Data e hora"), kDataEHora));
  QPushButton* excluir = botao("bt_excluir", QStringLiteral("Excluir"), kNenhum);
  connect(excluir, &QPushButton::clicked, this, &Tfr_sub_menu_do_bloco_de_notas::bt_excluirClick);
  coluna->addWidget(excluir);
  coluna->addWidget(botao("bt_gravar", QStringLiteral("Gravar"), kGravar));
  coluna->addWidget(botao("bt_cancelar", QStringLiteral("Cancelar"), kCancelar));
  resize(120, 300);
}

// With kNenhum no handler is connected here, and the constructor attaches one that asks first. The
// button takes no focus, so a click does not move the keyboard focus to it.
QPushButton* Tfr_sub_menu_do_bloco_de_notas::botao(const char* nome, const QString& legenda,
                                                   int comando) {
  auto* b = new QPushButton(legenda, this);
  b->setObjectName(QString::fromLatin1(nome));
  b->setFocusPolicy(Qt::NoFocus);
  if (comando != kNenhum) {
    connect(b, &QPushButton::clicked, this, [this, comando] { comando_ = comando; });
  }
  return b;
}

// Reading and clearing go together, so one click is carried out once.
int Tfr_sub_menu_do_bloco_de_notas::tomarComando() {
  const int c = comando_;
  comando_ = kNenhum;
  return c;
}

void Tfr_sub_menu_do_bloco_de_notas::bt_cor_de_fundoClick() {
  const uint32_t cor = escolherCor(corAtual, this);
  // A cancelled dialog gives back the starting colour, so neither cancelling nor picking the same
  // colour issues a command.
  if (cor == corAtual) return;
  // The value is stored before the code, so whoever sees the code finds the matching colour.
  corEscolhida_ = cor;
  comando_ = kCorDeFundo;
}

void Tfr_sub_menu_do_bloco_de_notas::bt_fonteClick() {
  std::optional<QFont> fonte = escolherFonte(fonteAtual, this);
  if (!fonte) return;
  fonteEscolhida_ = *fonte;
  comando_ = kFonte;
}

void Tfr_sub_menu_do_bloco_de_notas::bt_excluirClick() {
  // An empty std::function would throw when called; without a dialog to ask the question, nothing
  // is deleted.
  if (!dialogo) return;
  QString pergunta = textoDaJanela(this, "perguntaExcluir");
  if (pergunta.isEmpty()) pergunta = QStringLiteral("Deseja realmente excluir esta anotação?");
  if (dialogo().perguntar(pergunta)) comando_ = kExcluir;
}

// close() runs closeEvent before it returns, so the flag needs to be set only around the call. A
// command already pending stays pending.
void Tfr_sub_menu_do_bloco_de_notas::fecharSemComando() {
  fechandoSemComando_ = true;
  close();
  fechandoSemComando_ = false;
}

void Tfr_sub_menu_do_bloco_de_notas::closeEvent(QCloseEvent* evento) {
  // Closing the window by its title bar counts as cancelling and replaces any code still waiting.
  if (!fechandoSemComando_) comando_ = kCancelar;
  QWidget::closeEvent(evento);
}

}  // namespace velarim
