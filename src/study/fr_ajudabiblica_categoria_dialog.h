// Tfr_ajudabiblica_categoria_dialog: the Bible-help tool's modal dialog that adds a reference
// to a category (reference mode: the passage is shown as it is typed, and a reference the
// parser does not take is refused) or adds a category (category mode: an existing file or a
// name that cannot be a plain file name is refused). Both cancel buttons close it without
// writing. The categories store and the translation are not owned. User-interface thread only.
#ifndef VELARIM_STUDY_FR_AJUDABIBLICA_CATEGORIA_DIALOG_H_
#define VELARIM_STUDY_FR_AJUDABIBLICA_CATEGORIA_DIALOG_H_

#include <QDialog>
#include <QString>
#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace velarim {

class Biblia;
class CategoriasDeAjuda;
class TDialog001;

class Tfr_ajudabiblica_categoria_dialog : public QDialog {
  Q_OBJECT

 public:
  Tfr_ajudabiblica_categoria_dialog(const CategoriasDeAjuda& categorias,
                                    std::function<const Biblia*()> biblia,
                                    QWidget* parent = nullptr);

  void definirDialogo(TDialog001* dialogo) { dialogo_ = dialogo; }

  // Prepares reference mode for the category (boxes emptied, its panel alone shown).
  void prepararReferencia(const QString& categoria);
  // Prepares category mode.
  void prepararCategoria();
  bool modoReferencia() const;

  void ed_referenciaChange();
  void bt_okClick();
  void ed_categoriaChange();
  void bt_ok_inserir_categoriaClick();

 protected:
  void showEvent(QShowEvent* evento) override;

 private:
  void avisar(const QString& texto);

  const CategoriasDeAjuda& categorias_;
  std::function<const Biblia*()> biblia_;
  TDialog001* dialogo_ = nullptr;
  QString categoria_;

  QGroupBox* painelReferencia_;
  QLabel* lb_categoria_;
  QLineEdit* ed_referencia_;
  QTextEdit* ed_resultado_;
  QPushButton* bt_ok_;
  QPushButton* bt_cancelar_;
  QGroupBox* painelCategoria_;
  QLineEdit* ed_categoria_;
  QLabel* lb_resultado_inserir_categoria_;
  QPushButton* bt_ok_inserir_categoria_;
  QPushButton* Button2_;
};

}  // namespace velarim

#endif  // VELARIM_STUDY_FR_AJUDABIBLICA_CATEGORIA_DIALOG_H_
