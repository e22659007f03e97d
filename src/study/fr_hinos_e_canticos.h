// Tfr_hinos_e_canticos: the editor of the hymns-and-songs database
// (dados/ferramentas/hinos_e_canticos/dados/), a JanelaDeTextosRicos with the songs' texts.
// User-interface thread only.
#ifndef VELARIM_STUDY_FR_HINOS_E_CANTICOS_H_
#define VELARIM_STUDY_FR_HINOS_E_CANTICOS_H_

#include <filesystem>

#include "study/janela_de_textos_ricos.h"

namespace velarim {

class Tfr_hinos_e_canticos : public JanelaDeTextosRicos {
  Q_OBJECT

 public:
  explicit Tfr_hinos_e_canticos(const std::filesystem::path& home, QWidget* parent = nullptr);

  // Shows the home's one window of this kind, making it when there is none; it is freed when
  // closed.
  static Tfr_hinos_e_canticos* abrir(const std::filesystem::path& home, TDialog001* dialogo,
                                     QWidget* parent = nullptr);
};

}  // namespace velarim

#endif  // VELARIM_STUDY_FR_HINOS_E_CANTICOS_H_
