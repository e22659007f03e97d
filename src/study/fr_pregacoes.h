// Tfr_pregacoes: the editor of the sermons database (dados/ferramentas/pregacoes/dados/), a
// JanelaDeTextosRicos whose entries also carry a date (`ed_data_pregacao`, "dd/mm/yyyy" or
// blanks); a given date is also one of the sermon's categories. Stays on top of the program's
// other windows. User-interface thread only.
#ifndef VELARIM_STUDY_FR_PREGACOES_H_
#define VELARIM_STUDY_FR_PREGACOES_H_

#include <filesystem>

#include "study/janela_de_textos_ricos.h"

class QLineEdit;

namespace velarim {

class Tfr_pregacoes : public JanelaDeTextosRicos {
  Q_OBJECT

 public:
  // The date box's text when no date was given.
  static constexpr const char* kSemData = "  /  /    ";

  explicit Tfr_pregacoes(const std::filesystem::path& home, QWidget* parent = nullptr);

  // Shows the home's one window of this kind, making it when there is none; it is freed when
  // closed.
  static Tfr_pregacoes* abrir(const std::filesystem::path& home, TDialog001* dialogo,
                              QWidget* parent = nullptr);

 protected:
  void aoMostrarItem() override;
  void aoEntrar(bool inserindo) override;
  void aoSair() override;
  void aoEsvaziar() override;
  bool validarAntesDeGravar() override;

 private:
  QLineEdit* ed_data_pregacao_;
};

}  // namespace velarim

#endif  // VELARIM_STUDY_FR_PREGACOES_H_
