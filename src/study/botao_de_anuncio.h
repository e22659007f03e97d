// The link button of a study tool's window: labelled from line 2 of the tool's advertisement
// file (dados/downloads/<arquivo>/<arquivo>.data) each time the window is shown; it opens its
// target only when that is an http or https address.
#ifndef VELARIM_STUDY_BOTAO_DE_ANUNCIO_H_
#define VELARIM_STUDY_BOTAO_DE_ANUNCIO_H_

#include <QString>
#include <filesystem>
#include <functional>

class QPushButton;

namespace velarim {

class BotaoDeAnuncio {
 public:
  BotaoDeAnuncio(QPushButton* botao, std::filesystem::path home, QString arquivo);

  // Reads the advertisement line again; a missing file or line leaves the button as it is.
  void ler();
  // Opens the target through `abridor` (openAddress by default).
  void abrir() const;
  void definirAbridor(std::function<bool(const QString&)> abridor) {
    abridor_ = std::move(abridor);
  }
  const QString& alvo() const { return alvo_; }

 private:
  QPushButton* botao_;
  std::filesystem::path home_;
  QString arquivo_;
  QString alvo_;
  std::function<bool(const QString&)> abridor_;
};

}  // namespace velarim

#endif  // VELARIM_STUDY_BOTAO_DE_ANUNCIO_H_
