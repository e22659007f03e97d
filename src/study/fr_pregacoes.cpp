/*
 * Turns the general rich-text window into the sermon editor by giving it wording, object names, a
 * database folder and one extra control, a date box in the name row. The constructor builds that
 * row and then calls montar(), which lays out everything else around it. After that the base
 * window drives the date box through the overridden hooks: it is filled when an entry is shown,
 * writable while one is being entered, and checked before a save. A valid date also joins the
 * entry's category list, so the save stores it as a category too.
 */
#include "study/fr_pregacoes.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>

#include "util/paths.h"
#include "util/qt_text.h"
#include "util/text.h"

namespace velarim {

namespace {

TextosDaJanela textosDasPregacoes() {
  TextosDaJanela t;
  t.titulo = QStringLiteral("Editor de Sermões/Pregações");
  t.objectName = QStringLiteral("fr_pregacoes");
  t.todos = QStringLiteral("@Todas as Pregações");
  t.nomeDaListaDeItens = QStringLiteral("lvConteudoPregacao");
  t.nomeDoNome = QStringLiteral("ed_titulo_pregacao");
  t.nomeDasCategorias = QStringLiteral("lbCategoriasListaPregacoes");
  t.nomeDaArea = QStringLiteral("sb_conteudopregacao");
  t.grupo = QStringLiteral("Categorias/Datas");
  t.dicaCategorias = QStringLiteral("Escolha a categoria de pregação desejada");
  t.dicaItens = QStringLiteral("A pregação selecionada aparecerá ao lado");
  t.dicaCategoriasDoItem = QStringLiteral("Escolha a(s) categoria(s) desta pregação");
  t.inserir = QStringLiteral("Cadastrar Nova Pregação");
  t.alterar = QStringLiteral("Editar Pregação");
  t.excluir = QStringLiteral("Excluir (!!!) Pregação");
  t.gravar = QStringLiteral("Gravar Pregação");
  t.dicaInserir = QStringLiteral("Inserir uma nova pregação no banco de dados");
  t.dicaAlterar = QStringLiteral("Editar dados da pregação selecionada");
  t.dicaExcluir = QStringLiteral("escluir pregação do banco de dados");
  t.dicaGravar = QStringLiteral("Gravar Dados da Pregação na Base de Dados");
  t.rotuloNome = QStringLiteral("Título da Mensagem");
  t.dicaNome = QStringLiteral("Nome da Pregação");
  t.dicaNovaCategoria = QStringLiteral(
      "Se a categoria que você está procurando não existe na caixa de categorias da direita, "
      "digite aqui para que a mesma seja cirada no sistema, podendo, assim, classificar a "
      "pregação");
  t.dicaInserirCategoria =
      QStringLiteral("ao clicar, a pregação passará a pertencer à categoria selecionada à direita");
  t.dicaRetirarCategoria = QStringLiteral(
      "ao clicar, a pregação não mais pertencerá à categoria selecionada à esquerda");
  t.dicaMemorizar = QStringLiteral(
      "Memoriza as Categorias da última pregação adicionada/editada e, na próxima inserção de "
      "pregação, as insere como categorias desta");
  t.coisa = QStringLiteral("pregação");
  t.coisas = QStringLiteral("Pregações");
  t.nomeVazio =
      QStringLiteral("[Nome da pregação não preenchido]\n\nPreencha um nome para a pregação");
  t.duplicado = QStringLiteral(
      "[Uma pregação com este nome já existe no cadastro]\n\nPreencha um outro nome para a "
      "pregação");
  t.semCategoria = QStringLiteral(
      "[A Pregação não pertence à nenhuma categoria]\n\nEscolha ao menos uma categoria para a "
      "pregação");
  t.inserida = QStringLiteral("Pregação inserida");
  t.atualizada = QStringLiteral("Pregação atualizada");
  t.excluida = QStringLiteral("Pregação Excluida.");
  t.semItensEdicao = QStringLiteral("Não existem pregações no base de dados");
  t.semItensExclusao = QStringLiteral("Não existem pregações no caderno");
  t.perguntaExcluir = QStringLiteral("Deseja excluir a pregação [");
  // The leading space is needed: the base window joins the count and this text directly, while it
  // puts its own space before coisas.
  t.contagemExcluidos = QStringLiteral(" letraspregacoes.");
  t.vazio = QStringLiteral("O Cadastro está vazio!! Sem pregação alguma!");
  t.perguntaCancelar = QStringLiteral(
      "Você está (inserindo/editando) uma pregação. Deeja cancelar seu trabalho para visualizar "
      "outra pregação?");
  t.tituloExcluir = QStringLiteral("O Escritor de Pregacao :: Excluir Pregação");
  t.tituloCancelar =
      QStringLiteral("Cadastro Digital de Hinos e Cânticos :: Confirmar Cancelamento de atividade");
  t.arquivoDeAnuncios = QStringLiteral("pregacoes_ads");
  return t;
}

}  // namespace

// The row with the date box must be in linhaExtra_ before montar() runs, because montar() adds it
// to the name row only when the pointer is set. The false argument leaves the caret alone when a
// sermon is shown, instead of moving it to the start.
Tfr_pregacoes::Tfr_pregacoes(const std::filesystem::path& home, QWidget* parent)
    : JanelaDeTextosRicos(
          std::make_unique<TListaPregacoes>(Paths(home).ferramenta("pregacoes") / "dados"),
          textosDasPregacoes(), home, false, parent) {
  setWindowFlag(Qt::WindowStaysOnTopHint, true);
  auto* linha = new QWidget(this);
  auto* layout = new QHBoxLayout(linha);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new QLabel(QStringLiteral("Data:"), linha));
  ed_data_pregacao_ = new QLineEdit(linha);
  ed_data_pregacao_->setObjectName(QStringLiteral("ed_data_pregacao"));
  // The blank character after the semicolon is a space, so an empty box displays exactly kSemData.
  // With a mask, text() leaves the blanks out, which is why validarAntesDeGravar reads
  // displayText().
  ed_data_pregacao_->setInputMask(QStringLiteral("99/99/9999; "));
  ed_data_pregacao_->setMaxLength(10);
  ed_data_pregacao_->setReadOnly(true);
  layout->addWidget(ed_data_pregacao_);
  linhaExtra_ = linha;
  montar();
}

void Tfr_pregacoes::aoMostrarItem() { ed_data_pregacao_->setText(toQString(atual().getData())); }

// A new sermon starts without a date, while editing keeps the date already shown. The base's
// estadoDeEntrada does not know this box, so it is unlocked here and locked again in aoSair, after
// a save or a cancel.
void Tfr_pregacoes::aoEntrar(bool inserindo) {
  if (inserindo) ed_data_pregacao_->clear();
  ed_data_pregacao_->setReadOnly(false);
}

void Tfr_pregacoes::aoSair() { ed_data_pregacao_->setReadOnly(true); }

// Called when the last sermon has been deleted: no other entry will be shown, so the old date
// would otherwise stay in the box.
void Tfr_pregacoes::aoEsvaziar() { ed_data_pregacao_->clear(); }

// Runs during the save after the name check and before the check for at least one category, so a
// sermon whose only category is its date is accepted. Returning false stops the save with the
// window still in entry mode.
bool Tfr_pregacoes::validarAntesDeGravar() {
  const QString data = ed_data_pregacao_->displayText();
  // The base copies the date of the saved entry from here, so it must be set even when the box is
  // blank; otherwise an edit that removes the date would keep the old one.
  atualEditavel().setData(fromQString(data));
  if (data == QLatin1String(kSemData)) return true;
  if (!validarData(fromQString(data))) {
    avisar(
        QStringLiteral("[Data da pregação incorreta]\n\nPreencha uma data válida para a pregação"));
    ed_data_pregacao_->setFocus();
    return false;
  }
  // Without this search, each later save of the same sermon would add its date to the list once
  // more.
  bool tem = false;
  for (int i = 0; i < lbCategoriasDoItem()->count(); ++i) {
    if (lbCategoriasDoItem()->item(i)->text() == data) tem = true;
  }
  if (!tem) lbCategoriasDoItem()->addItem(data);
  return true;
}

// The QPointer turns null by itself when the closed window is deleted, so the next call builds a
// new one. The arguments take effect only when a window is built; while one is open, a call just
// brings it to the front.
Tfr_pregacoes* Tfr_pregacoes::abrir(const std::filesystem::path& home, TDialog001* dialogo,
                                    QWidget* parent) {
  static QPointer<Tfr_pregacoes> janela;
  if (!janela) {
    janela = new Tfr_pregacoes(home, parent);
    janela->setAttribute(Qt::WA_DeleteOnClose);
    janela->definirDialogo(dialogo);
  }
  janela->show();
  janela->raise();
  janela->activateWindow();
  return janela;
}

}  // namespace velarim
