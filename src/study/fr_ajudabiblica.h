// Tfr_ajudabiblica: the Bible-help tool ("Ajuda Bíblica - Leituras sugeridas para diversas
// ocasiões"): suggested readings for situations of life. The user picks a category (a file of
// dados/ferramentas/ajuda_biblica/dados/qdoestiver/, CategoriasDeAjuda), then one of its
// references, and reads the passage (textoDaPassagem on the reading view's translation). The
// options menu adds categories and references (through Tfr_ajudabiblica_categoria_dialog) and
// deletes them after a question; the passage can be copied, printed, given another font and
// background, and opened in the Bible.
//
// The translation provider, the message dialog and the opener of references are not owned.
// User-interface thread only.
#ifndef VELARIM_STUDY_FR_AJUDABIBLICA_H_
#define VELARIM_STUDY_FR_AJUDABIBLICA_H_

#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "study/categorias_de_ajuda.h"

class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QStatusBar;
class QTextEdit;

namespace velarim {

class Biblia;
class BotaoDeAnuncio;
class TDialog001;
class Tfr_ajudabiblica_categoria_dialog;

class Tfr_ajudabiblica : public QWidget {
  Q_OBJECT

 public:
  // The window of the home `home`; `biblia` gives the translation passages are read from
  // (null: none loaded).
  Tfr_ajudabiblica(const std::filesystem::path& home, std::function<const Biblia*()> biblia,
                   QWidget* parent = nullptr);
  ~Tfr_ajudabiblica() override;

  void definirDialogo(TDialog001* dialogo);
  void definirAbridorDeReferencia(std::function<void(std::string_view)> abridor) {
    abrirReferencia_ = std::move(abridor);
  }
  BotaoDeAnuncio& anuncio() { return *anuncio_; }
  const CategoriasDeAjuda& categorias() const { return categorias_; }
  Tfr_ajudabiblica_categoria_dialog& dialogoDeCategoria() { return *dialogoDeCategoria_; }

  // The category directory of the home.
  static std::filesystem::path diretorioDasCategorias(const std::filesystem::path& home);

  // Rebuilds the category list from the directory (done each time the window is shown).
  void mostrarJanela();
  // The category choice: its references, the first one chosen.
  void cb_cats_o_que_ler_quando_estiverChange();
  // The reference choice: the passage.
  void cb_refs_o_que_ler_quando_estiverChange();
  // The options menu's items.
  void inserirReferencia();
  void inserirCategoria();
  void deletarReferencia();
  void deletarCategoria();

  void bt_abrir_biblia_na_referenciaClick();
  void bt_copiarClick();
  void bt_fonteClick();
  void bt_fundoClick();
  void bt_imprimirClick();

 protected:
  void showEvent(QShowEvent* evento) override;

 private:
  TDialog001& dialogo();

  std::filesystem::path home_;
  std::function<const Biblia*()> biblia_;
  CategoriasDeAjuda categorias_;
  TDialog001* dialogo_ = nullptr;
  std::unique_ptr<TDialog001> dialogoProprio_;
  std::function<void(std::string_view)> abrirReferencia_;

  QComboBox* cb_cats_;
  QComboBox* cb_refs_;
  QPushButton* bt_auto_ajuda_opcoes_;
  QMenu* popAutoAjudaOpcoes_;
  QLabel* panel_referencia_;
  QTextEdit* re_texto_;
  QStatusBar* status_;
  QPushButton* bt_abrir_biblia_na_referencia_;
  QPushButton* bt_ads_;
  QPushButton* bt_copiar_;
  QPushButton* bt_fonte_;
  QPushButton* bt_fundo_;
  QPushButton* bt_imprimir_;
  std::unique_ptr<BotaoDeAnuncio> anuncio_;
  Tfr_ajudabiblica_categoria_dialog* dialogoDeCategoria_;
};

}  // namespace velarim

#endif  // VELARIM_STUDY_FR_AJUDABIBLICA_H_
