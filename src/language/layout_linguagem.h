// The line layouts of the interface-language files, written as data.
//
// Every language file feeds one window (or a panel, or two windows) by line position: line 0
// always goes to the same control and property, line 1 to the next one, and so on. A layout
// lists, in the order they are assigned, what each line feeds: a caption, a hint, an item of a
// list, a cell of a grid, or a text slot that the window reads later (its messages and the
// second state of a control). Controls are found by their object name, so a window only has to
// name its controls as the layout does. The function that assigns a file by its layout is
// aplicarArquivoDeLinguagem (aplicador_linguagem.h).
//
// The tables are constant data, defined in layout_linguagem.cpp; any thread may read them.
#ifndef VELARIM_LANGUAGE_LAYOUT_LINGUAGEM_H_
#define VELARIM_LANGUAGE_LAYOUT_LINGUAGEM_H_

#include <span>

namespace velarim {

// What receives the text of a line.
enum class Destino {
  kTitulo,              // the window's title (the window is `janela`; `controle` is unused)
  kLegenda,             // caption: the text of a button, label, check box, radio button, menu
                        // item (QAction) or line edit, the title of a group box or menu, the
                        // whole text of a memo
  kDica,                // hint: the tool tip of a control or menu item
  kItem,                // the next item of a list (combo box, list box, or a group box of radio
                        // buttons); the list is cleared before the first item a file gives it
  kSelecionarPrimeiro,  // select item 0 of a list (reads no line of its own)
  kCelula,              // the cell (linhaDaGrade, colunaDaGrade) of a grid (QTableWidget)
  kTexto,               // the text slot `controle` of the window (textoDaJanela)
  kItemDeTexto,         // the next entry of the list slot `controle` (textosDaJanela); the list
                        // is cleared before the first entry
  kTextosAteOFim,       // every line from `linha` to the end of the file becomes the list slot
                        // `controle` (cleared first; may be empty)
  kDicaOuTexto,         // when the caption of `controle` is `condicao`, the hint of `controle`;
                        // otherwise the text slot `texto`
  kTextoOuDica,         // the reverse: the text slot `texto` when the caption is `condicao`,
                        // otherwise the hint of `controle`
  kLivros,              // the list `controle` is cleared and filled with book names (`modelo`
                        // is the filter "AT", "NT" or "TUDO"); `texto`, when set, is put first
  kNenhum,              // a line that is read and shown nowhere (the file must still have it)
};

// One assignment of a layout.
//
// When `modelo` is set (other than for kLivros), the text is composed from it: "{n}" stands for
// line n of the file, "{nome}" for the parameter of that name that the caller supplies (the
// author's name, the web address, a month...), and everything else is copied as it is. The
// assignment then needs every line it names and line `linha` (-1: none).
struct Atribuicao {
  int linha;
  Destino destino;
  const char* controle;
  const char* modelo = nullptr;
  int janela = 0;  // which of the windows given to the apply function
  int linhaDaGrade = 0;
  int colunaDaGrade = 0;
  const char* condicao = nullptr;
  const char* texto = nullptr;
};

// The layout of one language file: the file name (nullptr for an assignment list that reads no
// file, such as the go-to list of the reading view) and its assignments in order.
struct LayoutDeLinguagem {
  const char* arquivo;
  std::span<const Atribuicao> atribuicoes;
};

// The number of lines a file must have for its layout to be applied whole.
int linhasNecessarias(const LayoutDeLinguagem& layout);

// The highest line one assignment needs; -1 when it needs none.
int linhaNecessaria(const Atribuicao& atribuicao);

// The layouts, one per language file.
extern const LayoutDeLinguagem kLayoutDesktop;          // linguagem_desktop.bbl
extern const LayoutDeLinguagem kLayoutCapaBiblica;      // linguagem_capa_biblica.bbl
extern const LayoutDeLinguagem kLayoutDialogs;          // linguagem_dialogs.bbl
extern const LayoutDeLinguagem kLayoutDicasRapidas;     // linguagem_dicas_rapidas.bbl
extern const LayoutDeLinguagem kLayoutCaixaDeMusica;    // linguagem_caixa_de_musica.bbl
extern const LayoutDeLinguagem kLayoutSobre;            // linguagem_sobre.bbl
extern const LayoutDeLinguagem kLayoutIdioma;           // linguagem_idioma.bbl
extern const LayoutDeLinguagem kLayoutDicaDoDia;        // linguagem_dica_do_dia.bbl
extern const LayoutDeLinguagem kLayoutBackup;           // linguagem_backup.bbl
extern const LayoutDeLinguagem kLayoutNotas;            // linguagem_notas.bbl
extern const LayoutDeLinguagem kLayoutPortaVersiculos;  // linguagem_porta_versiculos.bbl
extern const LayoutDeLinguagem kLayoutPagAberta;        // linguagem_pag_aberta.bbl
extern const LayoutDeLinguagem kLayoutPopUpCols;        // linguagem_pop_up_cols.bbl
extern const LayoutDeLinguagem kLayoutIndiceDigital;    // linguagem_indice_digital.bbl
extern const LayoutDeLinguagem kLayoutFerramentaBusca;  // linguagem_ferramenta_busca.bbl
extern const LayoutDeLinguagem
    kLayoutFerramentaBiblia2html;                           // linguagem_ferramenta_biblia2html.bbl
extern const LayoutDeLinguagem kLayoutFerramentaImpressao;  // linguagem_ferramenta_impressao.bbl
extern const LayoutDeLinguagem kLayoutOpcaoPreferencias;    // linguagem_opcao_preferencias.bbl
extern const LayoutDeLinguagem kLayoutFerramentaMarcador;   // linguagem_ferramenta_marcador.bbl
extern const LayoutDeLinguagem kLayoutKitMarcaTextos;       // linguagem_kit_marca_textos.bbl
extern const LayoutDeLinguagem kLayoutCaixa1;               // linguagem_caixa1.bbl
extern const LayoutDeLinguagem kLayoutBlocoDeNotas;         // linguagem_bloco_de_notas.bbl
extern const LayoutDeLinguagem kLayoutHistoricoVersiculos;  // linguagem_historico_versiculos.bbl
extern const LayoutDeLinguagem kLayoutCaixaDeReferencia;    // linguagem_caixa_de_referencia.bbl
// The messages about files that could not be read or saved (linguagem_arquivos.bbl).
extern const LayoutDeLinguagem kLayoutArquivos;

// The go-to list `cb_ir_para` of the reading view: 27 hyphens, then every book. Reads no file.
extern const LayoutDeLinguagem kLayoutListaIrPara;

// Every layout that reads a file (all of the above but kLayoutListaIrPara).
std::span<const LayoutDeLinguagem* const> layoutsDosArquivos();

}  // namespace velarim

#endif  // VELARIM_LANGUAGE_LAYOUT_LINGUAGEM_H_
