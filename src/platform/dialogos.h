// The former name of platform/dialogs.h, with the former names of its functions.
#ifndef VELARIM_PLATFORM_DIALOGOS_H_
#define VELARIM_PLATFORM_DIALOGOS_H_

#include "platform/dialogs.h"
#include "util/qt_color.h"
#include "util/qt_text.h"

namespace velarim {

// When the caller gives no `padrao`, opaque black is what toQColor receives as its second
// argument.
inline QColor corParaQColor(uint32_t cor, const QColor& padrao = QColor(0, 0, 0)) {
  return toQColor(cor, padrao);
}
inline uint32_t qColorParaCor(const QColor& cor) { return fromQColor(cor); }
// The text becomes a QString first, because toQtFileFilter splits and trims QString parts.
inline QString filtroParaQt(std::string_view filtro) { return toQtFileFilter(toQString(filtro)); }
// The default `nome` equals the default of chooseImageFile, so both names open a dialog with the
// same object name.
inline std::filesystem::path escolherArquivoDeImagem(
    const QString& titulo, std::string_view filtro, const std::filesystem::path& inicio,
    QWidget* pai = nullptr, const QString& nome = QStringLiteral("escolherImagem")) {
  return chooseImageFile(titulo, filtro, inicio, pai, nome);
}
inline QImage carregarImagem(const std::filesystem::path& caminho) { return loadImage(caminho); }

}  // namespace velarim

#endif  // VELARIM_PLATFORM_DIALOGOS_H_
