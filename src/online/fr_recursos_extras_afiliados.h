// Tfr_recursos_extras_afiliados: the extras window ("Recursos Extras"), a gallery of the extra
// resources offered online, three to a row. Each entry of downloads/recursosextras/content.data
// is a frame with its title, its picture (recursosextras/img/<name>, stretched to 300 x 300)
// and its description; clicking any of them opens the entry's address when it is a web
// address (http or https). The window never goes online itself.
//
// The gallery is built on the first showing and kept for the life of the window. An entry
// whose picture is missing, unreadable or not a plain file name shows its frame without a
// picture. Entry n's controls are named moldura_n, titulo_n, imagem_n and descricao_n.
// User-interface thread only.
#ifndef VELARIM_ONLINE_FR_RECURSOS_EXTRAS_AFILIADOS_H_
#define VELARIM_ONLINE_FR_RECURSOS_EXTRAS_AFILIADOS_H_

#include <QDialog>
#include <QString>
#include <QStringList>
#include <filesystem>

class QScrollArea;
class QWidget;

namespace velarim {

class Tfr_recursos_extras_afiliados : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kLarguraDaMoldura = 430;
  static constexpr int kAlturaDaMoldura = 450;
  static constexpr int kLadoDaFigura = 300;

  explicit Tfr_recursos_extras_afiliados(std::filesystem::path home, QWidget* parent = nullptr);

  // The entries' addresses, in entry order (filled by the first showing).
  const QStringList& enderecos() const { return enderecos_; }
  // The surface the entries are laid out on (scrolls when they do not fit).
  QWidget* galeria() const { return galeria_; }

 protected:
  void showEvent(QShowEvent* evento) override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void construirGaleria();
  void entradaClick(int numero);

  std::filesystem::path home_;
  bool construida_ = false;
  QStringList enderecos_;
  QScrollArea* rolagem_ = nullptr;
  QWidget* galeria_ = nullptr;
};

}  // namespace velarim

#endif  // VELARIM_ONLINE_FR_RECURSOS_EXTRAS_AFILIADOS_H_
