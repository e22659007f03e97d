// JanelaDeTextosRicos: the editor window of a rich-text database (BancoDeTextosRicos), the
// common body of the hymns-and-songs window and the sermons window.
//
// Left, the categories (`lvCategorias`, with the all-entries item first) and the entries of the
// chosen category; right, the buttons, the name box, the entry's categories and the categories
// it lacks, the formatting bar and the display area holding the rich-text editor `re1`; below,
// the status bar of two panels. The window is either browsing or entering (a new entry or an
// edited one): `bt_inserir` is disabled exactly while entering. Saving writes the text file and
// the index through the database; a save that fails tells the user and stays entering.
//
// Messages and questions go to the program's message dialog. The advertisement buttons are read
// from their file each time the window is shown and open only http and https targets.
// User-interface thread only.
#ifndef VELARIM_STUDY_JANELA_DE_TEXTOS_RICOS_H_
#define VELARIM_STUDY_JANELA_DE_TEXTOS_RICOS_H_

#include <QString>
#include <QStringList>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>

#include "study/banco_de_textos_ricos.h"

class QCheckBox;
class QFontComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QStatusBar;
class QTextEdit;
class QToolButton;

namespace velarim {

class TDialog001;

// The texts and names that tell the two windows apart (UTF-8 in QString).
struct TextosDaJanela {
  QString titulo;
  QString objectName;
  QString todos;               // "@Todas as Letras de Música"
  QString nomeDaListaDeItens;  // "lvLetraMusica"
  QString nomeDoNome;          // "ed_nome_musica"
  QString nomeDasCategorias;   // "lbCategoriasLetrasMusicas"
  QString nomeDaArea;          // "sb_letramusica"
  QString grupo;               // caption of the group box of the two lists
  QString dicaCategorias, dicaItens, dicaCategoriasDoItem;
  QString inserir, alterar, excluir, gravar;
  QString dicaInserir, dicaAlterar, dicaExcluir, dicaGravar;
  QString rotuloNome, dicaNome;
  QString dicaNovaCategoria, dicaInserirCategoria, dicaRetirarCategoria, dicaMemorizar;
  QString coisa;   // "música"
  QString coisas;  // "Músicas"
  QString nomeVazio, duplicado, semCategoria;
  QString inserida, atualizada, excluida;
  QString semItensEdicao, semItensExclusao;
  QString perguntaExcluir;    // "Deseja excluir a música ["
  QString contagemExcluidos;  // " letrasmusicas."
  QString vazio;
  QString perguntaCancelar;
  QString tituloExcluir;      // the caption of the delete question
  bool ocuparATela = false;   // shown at the top of the screen, as wide as it
  QString tituloCancelar;     // the caption of the cancel question
  QString arquivoDeAnuncios;  // "hinos_e_canticos_ads"
};

class JanelaDeTextosRicos : public QWidget {
  Q_OBJECT

 public:
  ~JanelaDeTextosRicos() override;

  void definirDialogo(TDialog001* dialogo) { dialogo_ = dialogo; }
  TDialog001& dialogo();
  // Replaces the opener of advertisement targets (openAddress by default).
  void definirAbridor(std::function<bool(const QString&)> abridor) {
    abridor_ = std::move(abridor);
  }

  BancoDeTextosRicos& banco() { return *banco_; }
  const ItemDeTextoRico& atual() const { return atual_; }
  bool entrando() const;
  const QString& modo() const { return modo_; }

  // The largest height alturaDoTexto gives.
  static constexpr int kMaiorAlturaDoTexto = QWIDGETSIZE_MAX;

  // Places text object j of the item in `view` inside `area` (the database's rtf directory):
  // its left, top and width within the area's visible part (lerPosicaoDoObjeto), its height
  // from 1 up to what the area's scrolled widget can take, which grows to hold it.
  // `caretAoInicio`: the caret goes back to the start of the text afterwards.
  void mostrarObjetoTexto(int j, QTextEdit* view, QScrollArea* area, bool caretAoInicio);
  // The height in pixels of the view's text, estimated line by line (a line break of the
  // document counts as CR LF, and a run of 71 characters without one ends a line); at most
  // kMaiorAlturaDoTexto, where the estimate stops.
  static int alturaDoTexto(QTextEdit* view);

  void mostrarJanela();
  void lvCategoriasChange();
  void itemChange();
  void bt_inserirClick();
  void bt_alterarClick();
  void bt_gravarClick();
  void bt_cancelarClick();
  void bt_excluirClick();
  void adicionarNovaCategoria();
  // Adds the category to the entry being entered, without the check of a typed name.
  void acrescentarCategoria(const QString& nome);
  void inserirCategoria();
  void retirarCategoria();
  void abrirAnuncio(int n);
  void aplicarTamanhoDaFonte();

 protected:
  JanelaDeTextosRicos(std::unique_ptr<BancoDeTextosRicos> banco, TextosDaJanela textos,
                      std::filesystem::path home, bool caretAoInicio, QWidget* parent);

  void showEvent(QShowEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;

  // Hooks of the sermons' date box.
  virtual void aoMostrarItem() {}
  virtual void aoEntrar(bool /*inserindo*/) {}
  virtual void aoSair() {}
  virtual void aoEsvaziar() {}
  // Checks run after the name check and before the duplicate check; false refuses the save.
  virtual bool validarAntesDeGravar() { return true; }
  // The widget the subclass adds under the name box (the date box), or none.
  QWidget* linhaExtra_ = nullptr;

  void avisar(const QString& texto);
  QListWidget* lbCategoriasDoItem() const { return lbCategoriasDoItem_; }
  ItemDeTextoRico& atualEditavel() { return atual_; }
  void setStatus(int painel, const QString& texto);
  void montar();

 private:
  void estadoDeEntrada(bool entrar);
  void preencherItens();
  void preencherTodasCategorias();
  void selecionarPorLegenda(QListWidget* lista, const QString& legenda);
  void atualizarBarra();
  void lerAnuncios();
  QStringList categoriasDaLista() const;

  std::unique_ptr<BancoDeTextosRicos> banco_;
  TextosDaJanela t_;
  std::filesystem::path home_;
  bool caretAoInicio_;
  ItemDeTextoRico atual_;
  QString modo_;
  int indiceEditado_ = -1;
  QString categoriaLembrada_;
  bool jaMostrada_ = false;
  bool posicionada_ = false;  // placed on the screen at its first show
  bool avisouFalta_ = false;
  QStringList memorizadas_;
  QString alvos_[2];
  TDialog001* dialogo_ = nullptr;
  std::unique_ptr<TDialog001> dialogoProprio_;
  std::function<bool(const QString&)> abridor_;

 protected:
  QListWidget* lvCategorias_;
  QListWidget* lvItens_;
  QPushButton* bt_inserir_;
  QPushButton* bt_alterar_;
  QPushButton* bt_excluir_;
  QPushButton* bt_gravar_;
  QPushButton* bt_cancelar_;
  QStatusBar* status_;
  QLabel* painel0_;
  QLabel* painel1_;
  QLineEdit* edNome_;
  QListWidget* lbCategoriasDoItem_;
  QListWidget* lbTodasCategorias_;
  QLineEdit* ed_nova_categoria_;
  QPushButton* bt_adicionar_nova_categoria_;
  QPushButton* bt_inserir_categoria_;
  QPushButton* bt_retirar_categoria_;
  QCheckBox* check_memorizar_;
  QPushButton* bt_ads_[2];
  QScrollArea* area_;
  QTextEdit* re1_;
  QWidget* barra_;
  QFontComboBox* FontName_;
  QLineEdit* FontSize_;
  QSpinBox* FontSizeUpDown_;
  QToolButton* BoldButton_;
  QToolButton* ItalicButton_;
  QToolButton* UnderlineButton_;
  QToolButton* LeftAlign_;
  QToolButton* CenterAlign_;
  QToolButton* RightAlign_;
  QToolButton* BulletsButton_;
  QToolButton* panel_cor_da_fonte_;
  QMenu* popre_;
};

}  // namespace velarim

#endif  // VELARIM_STUDY_JANELA_DE_TEXTOS_RICOS_H_
