// The standard dialogs the windows use to pick a colour or a picture, and the file filters
// and pictures they work with.
//
// Colours are the program's 32-bit values 0x00BBGGRR (util/qt_color.h converts them). File
// filters are given in the program's form, pairs of description and pattern separated by "|"
// ("Bitmaps (*.bmp)|*.bmp"). Texts and paths that come from the program's files are
// Windows-1252; the dialogs return file-system paths.
//
// Every dialog is modal, runs on the user-interface thread and carries an object name, so a
// test can find it (QApplication::activeModalWidget()), fill it and press its buttons.
#ifndef VELARIM_PLATFORM_DIALOGS_H_
#define VELARIM_PLATFORM_DIALOGS_H_

#include <QFont>
#include <QImage>
#include <QString>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

class QWidget;

namespace velarim {

// A filter in the program's form as a Qt file-dialog filter ("desc (patterns);;..."): the
// patterns of a pair, separated by ";", become blank-separated, and a description that ends
// with patterns in parentheses keeps only its words before them. An empty filter gives an
// empty text (every file).
QString toQtFileFilter(const QString& filter);

// The colour dialog (object name "escolherCor"), starting at `inicial`; the chosen colour, or
// `inicial` when the user cancels.
uint32_t escolherCor(uint32_t inicial, QWidget* pai = nullptr);

// The font dialog (object name "escolherFonte"), starting at `inicial`; the chosen font, or
// nothing when the user cancels.
std::optional<QFont> escolherFonte(const QFont& inicial, QWidget* pai = nullptr);

// A picture-opening dialog (object name `name`) with that title, filter (Windows-1252, may be
// empty) and starting directory. The chosen file, or an empty path when the user cancels.
std::filesystem::path chooseImageFile(const QString& title, std::string_view filter,
                                      const std::filesystem::path& start, QWidget* parent = nullptr,
                                      const QString& name = QStringLiteral("escolherImagem"));

// A file-opening dialog (object name `name`) with that title, filter (Windows-1252, may be
// empty), extension added to a name typed without one (`defaultSuffix`, without the dot) and
// starting directory. The chosen file, or an empty path when the user cancels.
std::filesystem::path chooseOpenFile(const QString& title, std::string_view filter,
                                     const QString& defaultSuffix,
                                     const std::filesystem::path& start, QWidget* parent,
                                     const QString& name);

// A folder-choosing dialog (object name `name`) with that title and starting directory. The
// chosen folder, or an empty path when the user cancels.
std::filesystem::path chooseDirectory(const QString& title, const std::filesystem::path& start,
                                      QWidget* parent, const QString& name);

// A saving dialog (object name `name`) with that title, filter (Windows-1252, may be empty),
// extension added to a name typed without one (`defaultSuffix`, without the dot) and starting
// file or directory `start`. The chosen file, whose directory exists, or an empty path when
// the user cancels.
std::filesystem::path chooseSaveFile(const QString& title, std::string_view filter,
                                     const QString& defaultSuffix,
                                     const std::filesystem::path& start, QWidget* parent,
                                     const QString& name);

// The dialog titled "Escolher Imagem" with that filter and starting directory. On OK the chosen
// picture is loaded into `imagem` and its path returned; when cancelled `imagem` is unchanged
// and the path is empty. A file that is not a picture the program can decode throws
// std::runtime_error (a Windows-1252 message) and leaves `imagem` unchanged.
std::filesystem::path escolherImagem(QImage& imagem, std::string_view filtro,
                                     const std::filesystem::path& inicio, QWidget* pai = nullptr);

// The picture file decoded; throws std::runtime_error (a Windows-1252 message naming the file)
// when it cannot be read or decoded.
QImage loadImage(const std::filesystem::path& path);

// The picture as an RGB32 bitmap of its size, its transparent parts drawn over white (no
// transparency left); an opaque picture keeps its pixels.
QImage imagemParaBitmap(const QImage& imagem);

}  // namespace velarim

#endif  // VELARIM_PLATFORM_DIALOGS_H_
