/*
 * Describes, as constant tables, where the text of each numbered line of the interface language
 * files goes: a caption, a hint, a list item, a grid cell or a named text. Small constexpr
 * builders make the rows, a LayoutDeLinguagem ties each table to its file name, and
 * layoutsDosArquivos lists the layouts that have a file. linhaNecessaria and linhasNecessarias go
 * through the same rows to work out how many lines a file must hold. Line numbers start at 0, so a
 * row and its file must change together. The code here reads no file and touches no control.
 */
#include "language/layout_linguagem.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace velarim {

namespace {

// Shorthands that keep each table one assignment per row, in the order of the file's lines.
constexpr Atribuicao titulo(int linha, int janela = 0) {
  // A title belongs to a window, not to a control, so the window number alone tells it apart: 0
  // unless given, 1 for the sub-menu in kBlocoDeNotas.
  return {.linha = linha, .destino = Destino::kTitulo, .controle = "", .janela = janela};
}
constexpr Atribuicao legenda(int linha, const char* controle, int janela = 0) {
  return {.linha = linha, .destino = Destino::kLegenda, .controle = controle, .janela = janela};
}
constexpr Atribuicao composta(int linha, const char* controle, const char* modelo) {
  return {.linha = linha, .destino = Destino::kLegenda, .controle = controle, .modelo = modelo};
}
// Hints have their own rows, so a button with both caption and hint usually takes two neighbouring
// lines, such as 2 and 3 for bt_abrir_musica.
constexpr Atribuicao dica(int linha, const char* controle, int janela = 0) {
  return {.linha = linha, .destino = Destino::kDica, .controle = controle, .janela = janela};
}
constexpr Atribuicao item(int linha, const char* controle) {
  return {.linha = linha, .destino = Destino::kItem, .controle = controle};
}
constexpr Atribuicao selecionarPrimeiro(int depoisDaLinha, const char* controle) {
  return {.linha = depoisDaLinha, .destino = Destino::kSelecionarPrimeiro, .controle = controle};
}
constexpr Atribuicao celula(int linha, const char* controle, int linhaDaGrade, int colunaDaGrade) {
  return {.linha = linha,
          .destino = Destino::kCelula,
          .controle = controle,
          .linhaDaGrade = linhaDaGrade,
          .colunaDaGrade = colunaDaGrade};
}
// Here `controle` carries the name of a text, not of a control; the destination tells which of the
// two it is.
constexpr Atribuicao texto(int linha, const char* nome, int janela = 0) {
  return {.linha = linha, .destino = Destino::kTexto, .controle = nome, .janela = janela};
}
constexpr Atribuicao textoComposto(int linha, const char* nome, const char* modelo) {
  return {.linha = linha, .destino = Destino::kTexto, .controle = nome, .modelo = modelo};
}
constexpr Atribuicao itemDeTexto(int linha, const char* lista) {
  return {.linha = linha, .destino = Destino::kItemDeTexto, .controle = lista};
}
// Covers an open number of lines, so it must be the last row that reads from the file: a later
// line would also be part of the list. linhasNecessarias treats it apart because the list may be
// empty.
constexpr Atribuicao textosAteOFim(int primeiraLinha, const char* lista) {
  return {.linha = primeiraLinha, .destino = Destino::kTextosAteOFim, .controle = lista};
}
constexpr Atribuicao dicaOuTexto(int linha, const char* controle, const char* legendaAtual,
                                 const char* nomeDoTexto) {
  return {.linha = linha,
          .destino = Destino::kDicaOuTexto,
          .controle = controle,
          .condicao = legendaAtual,
          .texto = nomeDoTexto};
}
// The mirror of dicaOuTexto. Used as a pair with the same control, caption and text name, the two
// send one line to the hint and the other to the named text, whatever the caption is.
constexpr Atribuicao textoOuDica(int linha, const char* controle, const char* legendaAtual,
                                 const char* nomeDoTexto) {
  return {.linha = linha,
          .destino = Destino::kTextoOuDica,
          .controle = controle,
          .condicao = legendaAtual,
          .texto = nomeDoTexto};
}
// Books are filled once every line before `depoisDaLinha` was assigned.
constexpr Atribuicao livros(int depoisDaLinha, const char* controle, const char* filtro,
                            const char* primeiroItem = nullptr) {
  // Two fields are reused here: `modelo` holds the book filter ("TUDO", "AT" or "NT"), not a
  // template, and `texto` holds an optional entry to put before the books, null when there is
  // none. Code that reads `modelo` must look at the destination first.
  return {.linha = depoisDaLinha,
          .destino = Destino::kLivros,
          .controle = controle,
          .modelo = filtro,
          .texto = primeiroItem};
}
constexpr Atribuicao nenhum(int linha) {
  return {.linha = linha, .destino = Destino::kNenhum, .controle = ""};
}

// Desktop `Tfr_QORVIdesktop`.
constexpr Atribuicao kDesktop[] = {
    dica(0, "bt_dicas_rapidas"),
    dica(1, "bt_dica_do_dia"),
    dica(2, "bt_backup"),
    dica(3, "bt_cor_do_fundo"),
    legenda(4, "menu_cor_do_fundo__escolher_cor"),
    legenda(5, "menu_cor_do_fundo__cor_aleatoria"),
    legenda(6, "menu_cor_do_fundo__cor_pela_capa"),
    dica(7, "bt_fundo_musical"),
    dica(8, "bt_skin"),
    dica(9, "bt_bloco_de_notas"),
    dica(10, "bt_porta_versiculos"),
    dica(11, "bt_pag_aleatoria"),
    dica(12, "bt_indice_digital"),
    dica(13, "bt_minimizar"),
    dica(14, "bt_fechar"),
    dica(15, "click"),
    texto(16, "dicaAlternativaClick"),
    dica(17, "bt_idioma"),
    dica(18, "bt_imagem_de_fundo"),
    legenda(19, "it_abrir_imagem_de_fundo"),
    legenda(20, "it_img_fundo_centralizado"),
    legenda(21, "it_img_fundoLadoalado1"),
    legenda(22, "it_img_fundo_Expandido1"),
    legenda(23, "it_img_fundo_Limpar1"),
    dica(24, "bt_trayIcon"),
    legenda(25, "MenuItem1"),
    legenda(26, "MenuItem3"),
    dica(27, "bt_historico_ultimas_acoes"),
};

// Cover buttons of the desktop.
constexpr Atribuicao kCapaBiblica[] = {
    dica(0, "capa_bt_sobre"),
    dica(1, "capa_bt_fechar"),
    nenhum(2),
};

// The desktop's cover-picture dialog `AbrirFiguraDialog`.
constexpr Atribuicao kDialogs[] = {
    texto(0, "filtroAbrirFigura"),
    texto(1, "tituloAbrirFigura"),
};

// Quick tips `Tfr_dicas_rapidas`.
constexpr Atribuicao kDicasRapidas[] = {
    titulo(0),
    legenda(1, "lb_titulo"),
    celula(2, "grid_help", 0, 0),
    celula(3, "grid_help", 0, 1),
    celula(4, "grid_help", 1, 0),
    celula(5, "grid_help", 1, 1),
    celula(6, "grid_help", 2, 0),
    celula(7, "grid_help", 2, 1),
    celula(8, "grid_help", 3, 0),
    celula(9, "grid_help", 3, 1),
    celula(10, "grid_help", 4, 0),
    celula(11, "grid_help", 4, 1),
    celula(12, "grid_help", 5, 0),
    celula(13, "grid_help", 5, 1),
    celula(14, "grid_help", 6, 0),
    celula(15, "grid_help", 6, 1),
    celula(16, "grid_help", 7, 0),
    celula(17, "grid_help", 7, 1),
    legenda(18, "bt_abrir_biblia"),
    legenda(19, "bt_fechar"),
    legenda(20, "cb_nao_mostrar_mais"),
};

// Background music `Tfr_musica_fundo`.
constexpr Atribuicao kCaixaDeMusica[] = {
    titulo(0),
    legenda(1, "lb_fundo_musical"),
    legenda(2, "bt_abrir_musica"),
    dica(3, "bt_abrir_musica"),
    legenda(4, "check_repetir"),
    legenda(5, "check_tocar_na_inicializacao"),
    legenda(6, "bt_play"),
    dica(7, "bt_play"),
    legenda(8, "bt_stop"),
    dica(9, "bt_stop"),
    legenda(10, "bt_fechar"),
    dica(11, "bt_fechar"),
    texto(12, "filtroAbrirMusica"),
    texto(13, "tituloAbrirMusica"),
};

// About window `Tfr_sobre`.
constexpr Atribuicao kSobre[] = {
    titulo(0),
    legenda(1, "bt_leiame"),
    legenda(2, "bt_ok"),
    texto(3, "tituloLeiame"),
    legenda(4, "memo_mensagem"),
};

// Language and translation chooser `Tfr_idioma`.
constexpr Atribuicao kIdioma[] = {
    titulo(0),
    legenda(1, "gb_interface"),
    legenda(2, "gb_traducao"),
    legenda(3, "bt_ok"),
    legenda(4, "bt_cancelar"),
    texto(5, "marcaDeDanificada"),
    // The import dialog Tfr_importar_traducao, a child of the chooser.
    legenda(6, "bt_importar_traducao"),
    legenda(7, "Tfr_importar_traducao"),
    legenda(8, "lb_modulo_sword"),
    legenda(9, "bt_escolher_arquivo"),
    legenda(10, "bt_escolher_pasta"),
    legenda(11, "lb_diretorio_idioma"),
    legenda(12, "lb_diretorio_versao"),
    legenda(13, "bt_importar"),
    legenda(14, "bt_cancelar_importacao"),
    texto(15, "tituloDoArquivo"),
    texto(16, "filtroDoArquivo"),
    texto(17, "tituloDaPasta"),
    texto(18, "escolhaUmModulo"),
    texto(19, "semImportador"),
    texto(20, "lendoOrigem"),
    texto(21, "rotuloTitulo"),
    texto(22, "rotuloLicenca"),
    texto(23, "importando"),
    texto(24, "importacaoConcluida"),
    texto(25, "importacaoCancelada"),
    texto(26, "importacaoFalhou"),
    texto(27, "xmlInvalido"),
    texto(28, "formatoNaoReconhecido"),
    texto(29, "faltamLivros"),
    texto(30, "substituirTraducao"),
    texto(31, "nomeDePastaInvalido"),
    texto(32, "destinoOcupado"),
};

// Tip of the day `TDicaDoDia`.
constexpr Atribuicao kDicaDoDia[] = {
    titulo(0),
    legenda(1, "lb_voce_sabia"),
    legenda(2, "check_mostrar_na_inicilizacao"),
    legenda(3, "bt_proxima_dica"),
    legenda(4, "bt_fechar"),
    textosAteOFim(5, "dicas"),
};

// Backup window `Tfr_backup`.
constexpr Atribuicao kBackup[] = {
    titulo(0),
    legenda(1, "bt_realizar_backup_anotacoes"),
    dica(2, "bt_realizar_backup_anotacoes"),
    legenda(3, "bt_restaurar_backup_anotacoes"),
    dica(4, "bt_restaurar_backup_anotacoes"),
    legenda(5, "bt_realizar_backup_sublinhados"),
    dica(6, "bt_realizar_backup_sublinhados"),
    legenda(7, "bt_restaurar_backup_sublinhados"),
    dica(8, "bt_restaurar_backup_sublinhados"),
    legenda(9, "bt_realizar_backup_porta_versiculos"),
    dica(10, "bt_realizar_backup_porta_versiculos"),
    legenda(11, "bt_restaurar_backup_porta_versiculos"),
    dica(12, "bt_restaurar_backup_porta_versiculos"),
    texto(13, "textoInicio"),
    texto(14, "textoFim"),
};

// Notes list `Tfr_notas`.
constexpr Atribuicao kNotas[] = {
    legenda(0, "bt_edit"),
    dica(1, "bt_edit"),
    legenda(2, "bt_del"),
    dica(3, "bt_del"),
    legenda(4, "bt_gravar"),
    dica(5, "bt_gravar"),
    dica(6, "bt_fechar"),
    legenda(7, "bt_back_to_menu"),
    dica(8, "bt_back_to_menu"),
    dica(9, "bt_esq"),
    dica(10, "bt_dir"),
    texto(11, "palavraPaginaDireita"),
    texto(12, "palavraPaginaEsquerda"),
    texto(13, "mensagemSemNotas"),
    texto(14, "perguntaExcluir"),
};

// Verse holder `Tfr_porta_versiculos`.
constexpr Atribuicao kPortaVersiculos[] = {
    titulo(0),
    legenda(1, "check_exibir_na_inicializacao"),
    dica(2, "bt_anterior"),
    dica(3, "bt_proximo"),
    legenda(4, "bt_aleatorio"),
    dica(5, "bt_aleatorio"),
    legenda(6, "bt_copiar"),
    dica(7, "bt_copiar"),
    legenda(8, "bt_imprimir_versiculo"),
    dica(9, "bt_imprimir_versiculo"),
    legenda(10, "bt_fechar"),
    dica(11, "bt_fechar"),
    // Line 12 is the hint while the lower half is closed (caption "v"), line 13 while it is open.
    dicaOuTexto(12, "bt_click", "v", "dicaAlternativaClick"),
    textoOuDica(13, "bt_click", "v", "dicaAlternativaClick"),
    legenda(14, "label_comentario"),
    legenda(15, "label_conteudo"),
    legenda(16, "bt_gravar_comentario"),
    dica(17, "bt_gravar_comentario"),
    legenda(18, "bt_clear"),
    dica(19, "bt_clear"),
    legenda(20, "bt_incluir"),
    dica(21, "bt_incluir"),
    legenda(22, "bt_gravar_versiculo"),
    dica(23, "bt_gravar_versiculo"),
    dica(24, "bt_delete"),
    texto(25, "perguntaExcluir"),
    item(26, "cb_periodicidade"),
    item(27, "cb_periodicidade"),
    item(28, "cb_periodicidade"),
    item(29, "cb_periodicidade"),
    item(30, "cb_periodicidade"),
    item(31, "cb_periodicidade"),
    item(32, "cb_periodicidade"),
    item(33, "cb_periodicidade"),
    texto(34, "perguntaLimparComentario"),
    texto(35, "mensagemCapituloVersiculo"),
    texto(36, "mensagemFalhaAoGuardar"),
    texto(37, "mensagemVersiculoRepetido"),
    livros(37, "cb_livro", "TUDO"),
    dica(38, "bt_imprimir_lista"),
    texto(39, "perguntaImprimirLista"),
};

// Reading view `Tfr_aberta`. Parameters: autor, site, mes (line 10 of meses.bbl),
// antigoTestamento, novoTestamento.
constexpr Atribuicao kPagAberta[] = {
    dica(0, "bt_ir_para_o_indice"),
    dica(1, "bt_livro_a_esquerda"),
    dica(2, "bot_seta_esquerda"),
    dica(3, "bt_print_left"),
    dica(4, "bt_lapis_esq"),
    dica(4, "bt_clip_esq"),
    dica(4, "bt_lapis_dir"),
    dica(4, "bt_clip_dir"),
    dica(5, "bt_livro_a_direita"),
    dica(6, "bot_seta_direita"),
    dica(7, "bt_print_right"),
    dica(8, "bt_zoom_fonte_menos"),
    dica(9, "bt_zoom_fonte_mais"),
    dica(10, "bt_fechar"),
    texto(11, "legendaDono"),
    composta(12, "label_pag2d_abibliasagrada", "{12}\n{13}"),
    legenda(14, "label_pag2d_antigoenovotestamento"),
    composta(15, "label_pag2d_programadapor", "{15} {autor}"),
    dica(16, "label_pag2d_link_site"),
    composta(16, "label_pag2d_link_site", "{site}"),
    legenda(17, "memo_pag3e"),
    composta(18, "label_pag2d_versao", "{18}\n{versao}"),
    legenda(19, "lb_nao_esqueca_de_orar_antes_de_ler_a_biblia"),
    composta(20, "label_titulo_pertence_a", "{20}  "),
    composta(20, "label_pag2d_data", "{mes}/2014"),
    textoComposto(20, "nomeAntigoTestamento", "{antigoTestamento}"),
    textoComposto(20, "nomeNovoTestamento", "{novoTestamento}"),
};

// The reference box of the reading view.
constexpr Atribuicao kCaixaDeReferencia[] = {
    dica(0, "bt_referencia"),           dica(1, "ed_referencia"),
    texto(2, "referenciaDesconhecida"), texto(3, "capituloInexistente"),
    texto(4, "versiculoInexistente"),
};

// Column menus `popup_col1` and `popup_col2` of the reading view, both alike.
constexpr Atribuicao kPopUpCols[] = {
    legenda(0, "MenuItem1"),
    legenda(0, "Irpara2"),
    legenda(1, "it_popup_col1__copiar"),
    legenda(1, "it_popup_col2__copiar"),
    legenda(2, "it_popup_col1__selecionar_tudo_e_copiar"),
    legenda(2, "it_selecionar_tudo_dir"),
    legenda(3, "MenuItem6"),
    legenda(3, "Anotar2"),
    legenda(4, "MenuItem7"),
    legenda(4, "Imprimir2"),
    legenda(5, "it_fecharcapa1"),
    legenda(5, "FecharCapaALTF41"),
};

// Index page of the reading view.
constexpr Atribuicao kIndiceDigital[] = {
    legenda(0, "label_titulo_do_indice"),
    legenda(1, "label_at"),
    legenda(2, "label_nt"),
    dica(3, "cb_livro_at"),
    dica(4, "cb_livro_nt"),
    texto(5, "dicaCapitulo"),
    texto(6, "dicaVersiculo"),
    texto(7, "dicaVersiculoLivro"),
    dica(8, "bt_ok_do_at"),
    dica(8, "bt_ok_do_nt"),
    legenda(9, "label_opcoes"),
    item(10, "cb_opcoes"),
    item(11, "cb_opcoes"),
    item(12, "cb_opcoes"),
    item(13, "cb_opcoes"),
    livros(13, "cb_livro_at", "AT"),
    livros(13, "cb_livro_nt", "NT"),
    selecionarPrimeiro(13, "cb_livro_at"),
    selecionarPrimeiro(13, "cb_livro_nt"),
};

// Search panel of the reading view.
constexpr Atribuicao kFerramentaBusca[] = {
    legenda(0, "gb_busca"),
    legenda(1, "label_op_busca_procurar"),
    dica(2, "bt_procurar"),
    legenda(3, "cb_exata"),
    dica(4, "cb_exata"),
    legenda(5, "cb_busca_flex"),
    dica(6, "cb_busca_flex"),
    dica(7, "rd_busca_flex"),
    item(8, "rd_busca_flex"),
    item(9, "rd_busca_flex"),
    selecionarPrimeiro(9, "rd_busca_flex"),
    legenda(10, "cb_imediata"),
    dica(11, "cb_imediata"),
    legenda(12, "cb_palavra_inteira"),
    dica(13, "cb_palavra_inteira"),
    legenda(14, "cb_diferenciar_maiusculas_de_minusculas"),
    dica(15, "cb_diferenciar_maiusculas_de_minusculas"),
    legenda(16, "radio_busca_biblia_toda"),
    legenda(17, "radio_busca_at"),
    legenda(18, "radio_busca_nt"),
    dica(19, "bt_imprimir_lista_de_ocorrencias"),
    texto(20, "statusBuscaVazia"),
    texto(21, "statusProcurando"),
    texto(22, "statusEncontrados"),
    texto(23, "statusNadaEncontrado"),
    nenhum(24),
    dica(25, "bt_expandir_lista_de_referencias_encontradas"),
    texto(26, "dicaAlternativaExpandir"),
    texto(27, "dicaProcurar"),
    legenda(28, "radio_busca_int"),
    legenda(29, "lb_busca_ate"),
    livros(29, "cb_busca_intervalo_de", "TUDO"),
    selecionarPrimeiro(29, "cb_busca_intervalo_de"),
    livros(29, "cb_busca_intervalo_ate", "TUDO"),
    selecionarPrimeiro(29, "cb_busca_intervalo_ate"),
};

// HTML export panel of the reading view.
constexpr Atribuicao kFerramentaBiblia2html[] = {
    legenda(0, "gb_exportar2html"),
    legenda(1, "lb_exp_html"),
    dica(2, "cb_livro_a_exportar_para_html"),
    legenda(3, "radio_livro_inteiro_blb2html"),
    legenda(4, "radio_trecho_blb2html"),
    legenda(5, "lb_exp_html_de"),
    legenda(6, "lb_exp_html_ate"),
    legenda(7, "lb_exp_html_fonte"),
    legenda(8, "lb_exp_html_cor_fundo"),
    legenda(9, "bt_exportar_para_html"),
    dica(10, "bt_exportar_para_html"),
    livros(10, "cb_livro_a_exportar_para_html", "TUDO"),
};

// Print panel of the reading view.
constexpr Atribuicao kFerramentaImpressao[] = {
    legenda(0, "gb_impressao"),
    legenda(1, "lb_imprimir"),
    dica(2, "cb_livro_a_imprimir"),
    legenda(3, "radio_livro_inteiro"),
    legenda(4, "radio_imprimir_capitulo_inteiro"),
    legenda(5, "radio_imprimir_trecho_de_um_capitulo"),
    legenda(6, "radio_trecho"),
    legenda(7, "lb_imprimir_cap"),
    legenda(8, "lb_imprimir_cap_de"),
    legenda(8, "lb_imprimir_de"),
    legenda(9, "lb_imprimir_cap_ate"),
    legenda(9, "lb_imprimir_ate"),
    legenda(10, "bt_imprimir_especial"),
    dica(11, "bt_imprimir_especial"),
    livros(11, "cb_livro_a_imprimir", "TUDO"),
};

// Preferences panel of the reading view.
constexpr Atribuicao kOpcaoPreferencias[] = {
    legenda(0, "gb_preferencias"),       dica(1, "bt_gravar_pretence_a1"),
    legenda(2, "bt_definir_fonte"),      dica(3, "bt_definir_fonte"),
    dica(4, "bt_fonte_pertence_a"),      legenda(5, "bt_definir_idioma"),
    legenda(6, "label_mini_pertence_a"), legenda(7, "bt_definir_cor_de_fundo_das_paginas"),
};

// Bookmark controls of the reading view.
constexpr Atribuicao kFerramentaMarcador[] = {
    dica(0, "bt_marcador"),           dica(1, "bt_marcador2"),
    dica(2, "img_mini_marcador"),     dica(3, "img_mini_marcador2"),
    dica(4, "bt_desativar_marcador"), texto(5, "perguntaRetirarMarcador"),
};

// Highlighting pens of the reading view.
constexpr Atribuicao kKitMarcaTextos[] = {
    dica(0, "borracha"),          dica(1, "lapis_vermelho"),
    dica(2, "lapis_verde"),       dica(3, "lapis_azul"),
    dica(4, "ponteiro"),          dica(5, "bt_del_marcas_esq"),
    dica(6, "bt_del_marcas_dir"), texto(7, "perguntaApagarMarcas"),
};

// Verse box `Tcaixa_1`.
constexpr Atribuicao kCaixa1[] = {
    dica(0, "bt_vers_anterior"),
    dica(1, "bt_prox_versiculo"),
    legenda(2, "bt_ver_capitulo"),
    dica(3, "bt_ver_capitulo"),
    legenda(4, "bt_Abrir_na_pagina"),
    dica(5, "bt_Abrir_na_pagina"),
    legenda(6, "bt_copiar"),
    dica(7, "bt_copiar"),
    legenda(8, "bt_print"),
    dica(9, "bt_print"),
    legenda(10, "bt_fundo"),
    dica(11, "bt_fundo"),
    legenda(12, "bt_fonte"),
    dica(13, "bt_fonte"),
    legenda(14, "bt_fechar"),
    dica(15, "bt_fechar"),
    dica(16, "bt_alinhar_menu"),
    texto(17, "dicaAlternativaAlinharMenu"),
    legenda(18, "bt_copiar_porta_versiculo"),
    dica(19, "bt_copiar_porta_versiculo"),
};

// Annotation editor `Tfr_anotacoes` (window 0) and its sub-menu
// `Tfr_sub_menu_do_bloco_de_notas` (window 1).
constexpr Atribuicao kBlocoDeNotas[] = {
    titulo(0, 0),
    legenda(1, "Desfazer1"),
    legenda(2, "Recortar1"),
    legenda(3, "Copiar1"),
    legenda(4, "colar1"),
    legenda(5, "Excluir1"),
    legenda(6, "Selecionartudo1"),
    legenda(7, "Imprimir1"),
    titulo(8, 1),
    legenda(9, "bt_limpar", 1),
    dica(10, "bt_limpar", 1),
    legenda(11, "bt_imprimir", 1),
    dica(12, "bt_imprimir", 1),
    legenda(13, "bt_cor_de_fundo", 1),
    dica(14, "bt_cor_de_fundo", 1),
    legenda(15, "bt_fonte", 1),
    dica(16, "bt_fonte", 1),
    legenda(17, "bt_copiar", 1),
    dica(18, "bt_copiar", 1),
    legenda(19, "bt_colar", 1),
    dica(20, "bt_colar", 1),
    legenda(21, "bt_data_e_hora", 1),
    dica(22, "bt_data_e_hora", 1),
    legenda(23, "bt_excluir", 1),
    dica(24, "bt_excluir", 1),
    legenda(25, "bt_gravar", 1),
    dica(26, "bt_gravar", 1),
    legenda(27, "bt_cancelar", 1),
    dica(28, "bt_cancelar", 1),
    texto(29, "perguntaExcluir", 1),
};

// Reading history `Tfr_historico_versiculos`: the four column titles, then the names of the
// move codes -1, 0, 1, ..., 8 (list entries 0..9).
constexpr Atribuicao kHistoricoVersiculos[] = {
    titulo(0),
    itemDeTexto(1, "titulosDasColunas"),
    itemDeTexto(2, "titulosDasColunas"),
    itemDeTexto(3, "titulosDasColunas"),
    itemDeTexto(4, "titulosDasColunas"),
    nenhum(5),
    itemDeTexto(6, "nomesDosModos"),
    itemDeTexto(7, "nomesDosModos"),
    itemDeTexto(8, "nomesDosModos"),
    itemDeTexto(9, "nomesDosModos"),
    itemDeTexto(10, "nomesDosModos"),
    itemDeTexto(11, "nomesDosModos"),
    itemDeTexto(12, "nomesDosModos"),
    itemDeTexto(13, "nomesDosModos"),
    itemDeTexto(14, "nomesDosModos"),
    itemDeTexto(15, "nomesDosModos"),
};

// This list takes nothing from a file, hence -1: no line has to come before it. linhasNecessarias
// then gives -1 + 1 = 0. The dashes are the entry ahead of the books.
constexpr Atribuicao kListaIrPara[] = {
    livros(-1, "cb_ir_para", "TUDO", "---------------------------"),
};

// The highest line "{n}" names in a composed text; -1 when it names none.
int maiorLinhaDoModelo(std::string_view modelo) {
  // Stays -1 for templates made of parameters alone, such as "{mes}/2014", so that the std::max in
  // linhaNecessaria keeps the row's own line.
  int maior = -1;
  // With "{12}\n{13}" the first brace is at 0 and closes at 3, giving 12; the scan goes on at 4,
  // finds the next brace at 5, closed at 8, and the result is 13.
  for (size_t i = 0; i < modelo.size(); ++i) {
    if (modelo[i] != '{') continue;
    size_t fim = modelo.find('}', i);
    // With no closing brace from here on, no later name can be closed either, so the scan ends
    // with what it has.
    if (fim == std::string_view::npos) break;
    std::string_view nome = modelo.substr(i + 1, fim - i - 1);
    if (!nome.empty() && std::all_of(nome.begin(), nome.end(), [](char c) {
          return std::isdigit(static_cast<unsigned char>(c));
        })) {
      int n = 0;
      // Builds the number digit by digit: "13" gives 0 * 10 + 1 = 1, then 1 * 10 + 3 = 13.
      for (char c : nome) n = n * 10 + (c - '0');
      maior = std::max(maior, n);
    }
    // Moves to the closing brace, and the loop's increment steps past it. A second opening brace
    // inside a name is therefore part of that name: "{a{3}" is read as "a{3", which is not a
    // number.
    i = fim;
  }
  return maior;
}

// The messages about the reader's files that could not be read or saved, about a home the
// program does not run on (its lock file held by another user or unusable), with "{arquivo}",
// "{motivo}" and "{casa}" replaced when shown, and the one about a translation cut short, with
// "{arquivo}" and "{versiculos}" replaced.
constexpr Atribuicao kArquivos[] = {
    texto(0, "falhaAoGravar"),
    texto(1, "falhaAoLer"),
    texto(2, "motivoDiscoCheio"),
    texto(3, "motivoSomenteLeitura"),
    texto(4, "motivoPermissao"),
    texto(5, "motivoNaoRegular"),
    texto(6, "motivoGrandeDemais"),
    texto(7, "motivoPastaInexistente"),
    texto(8, "motivoOutro"),
    texto(9, "falhaAoGuardar"),
    texto(10, "casaEmUso"),
    texto(11, "casaSemTrava"),
    texto(12, "traducaoIncompleta"),
    // The annotations' own messages ("{tamanho}" and "{limite}" replaced too).
    texto(13, "falhaAoGravarAnotacao"),
    texto(14, "falhaAoLerAnotacao"),
    texto(15, "falhaAoExcluirAnotacao"),
    texto(16, "anotacaoGrandeDemais"),
    texto(17, "abrindoAnotacao"),
};

}  // namespace

// Gives the highest line index, counted from 0, that this row alone needs, or -1 when it needs
// none. A new destination that uses `modelo` for something other than a template needs its own
// case here.
int linhaNecessaria(const Atribuicao& a) {
  switch (a.destino) {
    case Destino::kTextosAteOFim:
      return -1;  // from its line to the end, possibly nothing
    case Destino::kLivros:
    case Destino::kSelecionarPrimeiro:
      // Leaves before the template scan, since `modelo` of a book list is a filter. The line is
      // still required because the row applies after it: 13 for the lists of kIndiceDigital, -1
      // for kListaIrPara.
      return a.linha;
    default:
      break;
  }
  int linha = a.linha;
  if (a.modelo != nullptr) linha = std::max(linha, maiorLinhaDoModelo(a.modelo));
  return linha;
}

// Takes the maximum over the rows, so neither their order nor several rows on one line matter.
int linhasNecessarias(const LayoutDeLinguagem& layout) {
  int maior = -1;
  for (const Atribuicao& a : layout.atribuicoes) {
    maior = std::max(maior, linhaNecessaria(a));
    // The first tip may be missing, but the lines before it may not.
    if (a.destino == Destino::kTextosAteOFim) maior = std::max(maior, a.linha - 1);
  }
  return maior + 1;
}

// Each layout pairs a file name with its table. A const object at namespace scope is visible to
// other source files only when it is declared extern, so a new layout needs that declaration as
// well as its definition here.
const LayoutDeLinguagem kLayoutDesktop{"linguagem_desktop.bbl", kDesktop};
const LayoutDeLinguagem kLayoutCapaBiblica{"linguagem_capa_biblica.bbl", kCapaBiblica};
const LayoutDeLinguagem kLayoutDialogs{"linguagem_dialogs.bbl", kDialogs};
const LayoutDeLinguagem kLayoutDicasRapidas{"linguagem_dicas_rapidas.bbl", kDicasRapidas};
const LayoutDeLinguagem kLayoutCaixaDeMusica{"linguagem_caixa_de_musica.bbl", kCaixaDeMusica};
const LayoutDeLinguagem kLayoutSobre{"linguagem_sobre.bbl", kSobre};
const LayoutDeLinguagem kLayoutIdioma{"linguagem_idioma.bbl", kIdioma};
const LayoutDeLinguagem kLayoutDicaDoDia{"linguagem_dica_do_dia.bbl", kDicaDoDia};
const LayoutDeLinguagem kLayoutBackup{"linguagem_backup.bbl", kBackup};
const LayoutDeLinguagem kLayoutNotas{"linguagem_notas.bbl", kNotas};
const LayoutDeLinguagem kLayoutPortaVersiculos{"linguagem_porta_versiculos.bbl", kPortaVersiculos};
const LayoutDeLinguagem kLayoutPagAberta{"linguagem_pag_aberta.bbl", kPagAberta};
// Twelve rows but six lines: each line is written to the matching entry of both column menus, so a
// change to one row usually needs the same change in its twin.
const LayoutDeLinguagem kLayoutPopUpCols{"linguagem_pop_up_cols.bbl", kPopUpCols};
const LayoutDeLinguagem kLayoutCaixaDeReferencia{"linguagem_caixa_de_referencia.bbl",
                                                 kCaixaDeReferencia};
const LayoutDeLinguagem kLayoutIndiceDigital{"linguagem_indice_digital.bbl", kIndiceDigital};
const LayoutDeLinguagem kLayoutFerramentaBusca{"linguagem_ferramenta_busca.bbl", kFerramentaBusca};
const LayoutDeLinguagem kLayoutFerramentaBiblia2html{"linguagem_ferramenta_biblia2html.bbl",
                                                     kFerramentaBiblia2html};
const LayoutDeLinguagem kLayoutFerramentaImpressao{"linguagem_ferramenta_impressao.bbl",
                                                   kFerramentaImpressao};
const LayoutDeLinguagem kLayoutOpcaoPreferencias{"linguagem_opcao_preferencias.bbl",
                                                 kOpcaoPreferencias};
const LayoutDeLinguagem kLayoutFerramentaMarcador{"linguagem_ferramenta_marcador.bbl",
                                                  kFerramentaMarcador};
const LayoutDeLinguagem kLayoutKitMarcaTextos{"linguagem_kit_marca_textos.bbl", kKitMarcaTextos};
const LayoutDeLinguagem kLayoutCaixa1{"linguagem_caixa1.bbl", kCaixa1};
const LayoutDeLinguagem kLayoutBlocoDeNotas{"linguagem_bloco_de_notas.bbl", kBlocoDeNotas};
const LayoutDeLinguagem kLayoutHistoricoVersiculos{"linguagem_historico_versiculos.bbl",
                                                   kHistoricoVersiculos};
// Placeholders such as "{arquivo}" are in the file's own lines, not in `modelo`, so they play no
// part in linhasNecessarias; the 18 rows alone decide it.
const LayoutDeLinguagem kLayoutArquivos{"linguagem_arquivos.bbl", kArquivos};
// The null file name marks a layout with nothing to load. Code that takes a file name from a
// layout must allow for it or use layoutsDosArquivos, where this one is absent.
const LayoutDeLinguagem kLayoutListaIrPara{nullptr, kListaIrPara};

// Lists every layout defined above with a file name, so a caller can go through them without
// testing for null. A new layout with a file has to be added by hand, or such a pass will miss it.
std::span<const LayoutDeLinguagem* const> layoutsDosArquivos() {
  // Static because the returned span does not own the array: a local one would be gone after the
  // return. It holds addresses, not copies, so an entry is the same object as the named constant.
  static const LayoutDeLinguagem* const kTodos[] = {
      &kLayoutDesktop,
      &kLayoutCapaBiblica,
      &kLayoutDialogs,
      &kLayoutDicasRapidas,
      &kLayoutCaixaDeMusica,
      &kLayoutSobre,
      &kLayoutIdioma,
      &kLayoutDicaDoDia,
      &kLayoutBackup,
      &kLayoutNotas,
      &kLayoutPortaVersiculos,
      &kLayoutPagAberta,
      &kLayoutPopUpCols,
      &kLayoutIndiceDigital,
      &kLayoutFerramentaBusca,
      &kLayoutFerramentaBiblia2html,
      &kLayoutFerramentaImpressao,
      &kLayoutOpcaoPreferencias,
      &kLayoutFerramentaMarcador,
      &kLayoutKitMarcaTextos,
      &kLayoutCaixa1,
      &kLayoutBlocoDeNotas,
      &kLayoutHistoricoVersiculos,
      &kLayoutCaixaDeReferencia,
      &kLayoutArquivos,
  };
  return kTodos;
}

}  // namespace velarim
