// Tcaixa_1: the verse box, a modal window that shows one verse found by a search in large
// type, with the searched words marked.
//
// The read-only text `re_versiculo` fills the window over `Panel1` ("Marcando ocorrências...",
// seen while the text is hidden during marking); the button bar `gb_menu` sits at the bottom or,
// after `bt_alinhar_menu`, at the top. Most buttons only post a request in pedidoCaixa, which
// the desktop serves: the previous and next result (`bt_vers_anterior`, `bt_prox_versiculo`),
// the whole chapter (`bt_ver_capitulo`), the verse's page (`bt_Abrir_na_pagina`, which also
// closes the box), the background colour (`bt_fundo`) and the font (`bt_fonte`), and storing
// the verse in the verse holder (`bt_copiar_porta_versiculo`, which also closes the box).
// `bt_copiar` copies the whole text; `bt_fechar` and Esc close the box; `bt_pesquisar_online`
// opens the online-search address the desktop gave with the verse (disabled without one);
// `bt_print` prints the text. The context menu `pop_re_versiculo` offers the same
// actions with their shortcuts. Texts come from linguagem_caixa1.bbl.
//
// Marking compares the word with the text ignoring letter case only (accents count): every
// occurrence, overlapping ones too, becomes green and two points larger; a word of one
// character or none is not marked.
//
// Created and owned by the program's start-up; shown by the desktop. User-interface thread
// only.
#ifndef VELARIM_STUDY_CAIXA_1_H_
#define VELARIM_STUDY_CAIXA_1_H_

#include <QDialog>
#include <QString>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "language/aplicador_linguagem.h"
#include "windows/pedidos.h"

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QTextEdit;

namespace velarim {

class TDialog001;
class TLinguagemInterface;
struct LayoutDeLinguagem;

class Tcaixa_1 : public QDialog {
  Q_OBJECT

 public:
  explicit Tcaixa_1(QWidget* parent = nullptr);

  // The box's requests to the desktop.
  Pedido<PedidoCaixa> pedidoCaixa;

  static std::span<const LayoutDeLinguagem* const> arquivosDeLinguagem();
  ResultadoAplicacao aplicarLinguagem(const TLinguagemInterface& linguagem);

  // The box's text, as plain text in the box's font; nothing is marked.
  void definirTexto(const QString& texto);
  QString texto() const;

  // The font of the whole text (the marks are cleared).
  void definirFonte(const QFont& fonte);
  QFont fonte() const;

  // The background colour of the text.
  void definirCorDeFundo(const QColor& cor);
  QColor corDeFundo() const;

  // Marks every occurrence of `palavra` (letter case ignored) green and two points larger.
  void marcarOcorrencias(const QString& palavra);
  // The whole text back to the box's font and colour, without style.
  void limparMarcas();
  // limparMarcas, then marcarOcorrencias of the first `quantidade` words of `lista`
  // (Windows-1252).
  void marcarPalavras(const std::vector<std::string>& lista, int quantidade);

  // The online-search address of the shown verse; empty disables the online search.
  void definirEnderecoOnline(const QString& endereco);
  const QString& enderecoOnline() const { return enderecoOnline_; }
  void bt_pesquisar_onlineClick();

  void bt_alinhar_menuClick();
  // Copies the whole text to the clipboard; copies the selection.
  void copiarVersiculo();
  void copiarSelecao();

  // Where the box prints (the program's home, for dados/cfg/impressora.var) and the message
  // dialog that tells a failed print (not owned; it must outlive the box).
  void definirImpressao(const std::filesystem::path& home, TDialog001* dialogo);
  // Prints the text as shown, with the box's caption as the document title, without a print
  // dialog; true when printed.
  bool imprimir();

  QTextEdit* areaDeTexto() const { return re_versiculo_; }
  // True while the button bar is at the top.
  bool menuNoTopo() const { return menuNoTopo_; }

 protected:
  void resizeEvent(QResizeEvent* evento) override;

 private:
  QPushButton* botao(const char* nome, const QString& legenda);
  void posicionar();
  // The size of the text control's font in points, however the font was given.
  qreal tamanhoEmPontos() const;
  void pedir(PedidoCaixa pedido);

  QTextEdit* re_versiculo_;
  QLabel* Panel1_;
  QFrame* gb_menu_;
  QPushButton* bt_alinhar_menu_;
  QMenu* pop_re_versiculo_;
  std::vector<QPushButton*> botoes_;
  bool menuNoTopo_ = false;
  std::optional<QString> outraDicaDoAlinhar_;
  QString enderecoOnline_;
  QPushButton* bt_pesquisar_online_;
  QAction* pesquisarOnline_;
  std::filesystem::path home_;
  TDialog001* dialogo_ = nullptr;
};

}  // namespace velarim

#endif  // VELARIM_STUDY_CAIXA_1_H_
