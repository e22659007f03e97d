/*
 * Gives the base editor JanelaDeTextosRicos what makes it a song editor: its texts, its object
 * name and the store in the tool's data folder. textosDosHinos fills the texts, the constructor
 * passes them on with the store and then calls montar, and abrir reuses one window for as long as
 * it is open.
 */
#include "study/fr_hinos_e_canticos.h"

#include <QPointer>

#include "util/paths.h"

namespace velarim {

namespace {

TextosDaJanela textosDosHinos() {
  TextosDaJanela t;
  t.titulo = QStringLiteral("Editor Hinos e Corinhos");
  t.objectName = QStringLiteral("fr_hinos_e_canticos");
  t.todos = QStringLiteral("@Todas as Letras de Música");
  t.nomeDaListaDeItens = QStringLiteral("lvLetraMusica");
  t.nomeDoNome = QStringLiteral("ed_nome_musica");
  t.nomeDasCategorias = QStringLiteral("lbCategoriasLetrasMusicas");
  t.nomeDaArea = QStringLiteral("sb_letramusica");
  t.grupo = QStringLiteral("Categorias");
  t.dicaCategorias = QStringLiteral("Escolha a categoria de música desejada");
  t.dicaItens = QStringLiteral("A música selecionada aparecerá ao lado");
  t.dicaCategoriasDoItem = QStringLiteral("Escolha a(s) categoria(s) desta música");
  t.inserir = QStringLiteral("Cadastrar Nova Música");
  t.alterar = QStringLiteral("Editar Música");
  t.excluir = QStringLiteral("Excluir (!!) Música");
  t.gravar = QStringLiteral("Gravar Música");
  t.dicaInserir = QStringLiteral("Inserir uma nova música no banco de dados");
  t.dicaAlterar = QStringLiteral("Editar dados da música selecionada");
  t.dicaExcluir = QStringLiteral("escluir música do banco de dados");
  t.dicaGravar = QStringLiteral("Gravar Dados da Música na Base de Dados");
  t.rotuloNome = QStringLiteral("Nome da Música:");
  t.dicaNome = QStringLiteral("Nome da Música");
  t.dicaNovaCategoria = QStringLiteral(
      "Se a categoria que você está procurando não existe na caixa de categorias da direita, "
      "digite aqui para que a mesma seja cirada no sistema, podendo, assim, classificar a "
      "música");
  t.dicaInserirCategoria =
      QStringLiteral("ao clicar, a música passará a pertencer à categoria selecionada à direita");
  t.dicaRetirarCategoria =
      QStringLiteral("ao clicar, a música não mais pertencerá à categoria selecionada à esquerda");
  t.dicaMemorizar = QStringLiteral(
      "Memoriza as Categorias da última música adicionada/editada e, na próxima inserção de "
      "música, as insere como categorias desta");
  t.coisa = QStringLiteral("música");
  t.coisas = QStringLiteral("Músicas");
  // The line breaks leave a blank line between the bracketed problem and the advice on what to do.
  t.nomeVazio = QStringLiteral("[Nome da música não preenchido]\n\nPreencha um nome para a música");
  t.duplicado = QStringLiteral(
      "[Uma música com este nome já existe no cadastro]\n\nPreencha um outro nome para a música");
  t.semCategoria = QStringLiteral(
      "[A Música não pertence à nenhuma categoria]\n\nEscolha ao menos uma categoria para a "
      "música");
  t.inserida = QStringLiteral("Música inserida");
  t.atualizada = QStringLiteral("Música atualizada");
  t.excluida = QStringLiteral("Música Excluida.");
  t.semItensEdicao = QStringLiteral("Não existem músicas no base de dados");
  t.semItensExclusao = QStringLiteral("Não existem músicas no caderno");
  // Only the start of a question: the bracket has to be closed and the sentence finished where it
  // is shown.
  t.perguntaExcluir = QStringLiteral("Deseja excluir a música [");
  t.contagemExcluidos = QStringLiteral(" letrasmusicas.");
  t.vazio = QStringLiteral("O Cadastro está vazio!! Sem música alguma!");
  t.perguntaCancelar = QStringLiteral(
      "Você está (inserindo/editando) uma música. Deeja cancelar seu trabalho para visualizar "
      "outra música?");
  t.tituloExcluir = QStringLiteral("O Escritor de LetraMusica :: Excluir Música");
  t.tituloCancelar =
      QStringLiteral("Cadastro Digital de Hinos e Cânticos :: Confirmar Cancelamento de atividade");
  t.ocuparATela = true;
  t.arquivoDeAnuncios = QStringLiteral("hinos_e_canticos_ads");
  return t;
}

}  // namespace

// The store is handed over as a unique_ptr, so the base owns it and no pointer to it is kept here.
Tfr_hinos_e_canticos::Tfr_hinos_e_canticos(const std::filesystem::path& home, QWidget* parent)
    : JanelaDeTextosRicos(
          std::make_unique<TLetrasMusicas>(Paths(home).ferramenta("hinos_e_canticos") / "dados"),
          textosDosHinos(), home, true, parent) {
  // Runs once the base constructor has ended, when the store, texts and home passed to it are in
  // place.
  montar();
}

Tfr_hinos_e_canticos* Tfr_hinos_e_canticos::abrir(const std::filesystem::path& home,
                                                  TDialog001* dialogo, QWidget* parent) {
  // QPointer becomes null when the window is destroyed, so the call after a close makes a new
  // window instead of using a dead pointer. While the window lives, the `home`, `dialogo` and
  // `parent` of later calls have no effect; those of the first call stay.
  static QPointer<Tfr_hinos_e_canticos> janela;
  if (!janela) {
    janela = new Tfr_hinos_e_canticos(home, parent);
    // Deleting on close is what empties `janela`. Without it a close would only hide the window,
    // and the next call would bring the same one back.
    janela->setAttribute(Qt::WA_DeleteOnClose);
    janela->definirDialogo(dialogo);
  }
  // Runs for a new and for an existing window alike, so a second call brings an open editor to the
  // front.
  janela->show();
  janela->raise();
  janela->activateWindow();
  // The pointer is valid only until the window closes, so a caller that keeps it should hold it in
  // a QPointer.
  return janela;
}

}  // namespace velarim
