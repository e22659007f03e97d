/*
 * Runs the modal colour, font, file and folder dialogs and turns their outcome into plain values,
 * with a cancelled dialog giving back the initial colour, nothing or an empty path. Filters pass
 * through toQtFileFilter before they reach a file dialog. Picking a picture chains two steps: the
 * dialog yields a path, then loadImage decodes it or throws. Flattening a picture onto white is a
 * separate step that the caller requests.
 */
#include "platform/dialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QImageReader>
#include <QPainter>
#include <QRegularExpression>
#include <QStringList>
#include <stdexcept>
#include <string>

#include "util/cp1252.h"
#include "util/qt_color.h"
#include "util/qt_text.h"

namespace velarim {

namespace fs = std::filesystem;

QString toQtFileFilter(const QString& filter) {
  // Matches one parenthesised group at the very end, with the blanks around it: "Bitmaps (*.bmp)"
  // becomes "Bitmaps", while parentheses in the middle of a description stay.
  static const QRegularExpression kTrailingPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
  const QStringList parts = filter.split(u'|');
  QStringList out;
  // Steps over whole pairs, so a last part without a partner is dropped. An empty filter splits
  // into one empty part, which forms no pair, and the result is empty.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString description = parts[i].trimmed();
    // Qt reads the patterns from the last parentheses: a description that already shows its
    // patterns there keeps its words only.
    description.remove(kTrailingPatterns);
    QStringList patterns;
    // "*.bmp; *.jpg;" gives "*.bmp *.jpg": empty pieces are skipped and blanks around each pattern
    // are cut.
    for (const QString& pattern : parts[i + 1].split(u';', Qt::SkipEmptyParts)) {
      if (!pattern.trimmed().isEmpty()) patterns << pattern.trimmed();
    }
    out << description + QStringLiteral(" (") + patterns.join(u' ') + QStringLiteral(")");
  }
  return out.join(QStringLiteral(";;"));
}

uint32_t escolherCor(uint32_t inicial, QWidget* pai) {
  QColorDialog dialog(toQColor(inicial), pai);
  dialog.setObjectName(QStringLiteral("escolherCor"));
  // Cancelling returns the caller's own value, which has not gone through QColor and back.
  if (dialog.exec() != QDialog::Accepted) return inicial;
  return fromQColor(dialog.selectedColor());
}

std::optional<QFont> escolherFonte(const QFont& inicial, QWidget* pai) {
  QFontDialog dialog(inicial, pai);
  dialog.setObjectName(QStringLiteral("escolherFonte"));
  // Keeps the dialog a Qt widget, so its object name and buttons can be reached through
  // QApplication; a native dialog would offer neither.
  dialog.setOption(QFontDialog::DontUseNativeDialog);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.selectedFont();
}

fs::path chooseImageFile(const QString& title, std::string_view filter, const fs::path& start,
                         QWidget* parent, const QString& name) {
  QFileDialog dialog(parent, title, QString::fromStdString(start.string()),
                     toQtFileFilter(toQString(filter)));
  dialog.setObjectName(name);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // The emptiness test guards first() below, which needs a non-empty list.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return fs::path(dialog.selectedFiles().first().toStdString());
}

fs::path chooseOpenFile(const QString& title, std::string_view filter, const QString& defaultSuffix,
                        const fs::path& start, QWidget* parent, const QString& name) {
  QFileDialog dialog(parent, title, QString::fromStdString(start.string()),
                     toQtFileFilter(toQString(filter)));
  dialog.setObjectName(name);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setDefaultSuffix(defaultSuffix);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return fs::path(dialog.selectedFiles().first().toStdString());
}

fs::path chooseDirectory(const QString& title, const fs::path& start, QWidget* parent,
                         const QString& name) {
  QFileDialog dialog(parent, title, QString::fromStdString(start.string()));
  dialog.setObjectName(name);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly, true);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return fs::path(dialog.selectedFiles().first().toStdString());
}

fs::path chooseSaveFile(const QString& title, std::string_view filter, const QString& defaultSuffix,
                        const fs::path& start, QWidget* parent, const QString& name) {
  QFileDialog dialog(parent, title, QString::fromStdString(start.string()),
                     toQtFileFilter(toQString(filter)));
  dialog.setObjectName(name);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(defaultSuffix);
  // Accepting a name in a folder that does not exist shows the same dialog again, with its
  // settings kept, until the folder exists or the user cancels.
  while (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
    const fs::path chosen(dialog.selectedFiles().first().toStdString());
    std::error_code error;
    // With `error` passed, a folder that cannot be examined counts as missing instead of throwing,
    // and so also leads to another round.
    if (fs::is_directory(chosen.parent_path(), error)) return chosen;
  }
  return {};
}

QImage loadImage(const fs::path& path) {
  QImageReader reader(QString::fromStdString(path.string()));
  // Applies the orientation stored in the file, such as the EXIF rotation of a photo; without it
  // the picture would come out as stored.
  reader.setAutoTransform(true);
  QImage image = reader.read();
  if (image.isNull()) {
    // The escape is one Windows-1252 byte, matching the encoding of the path beside it. It ends at
    // the "l", which is not a hexadecimal digit.
    throw std::runtime_error("Arquivo de imagem inv\xE1lido [" + windows1252FromPath(path) +
                             "]: " + fromQString(reader.errorString()));
  }
  return image;
}

fs::path escolherImagem(QImage& imagem, std::string_view filtro, const fs::path& inicio,
                        QWidget* pai) {
  fs::path path = chooseImageFile(QStringLiteral("Escolher Imagem"), filtro, inicio, pai);
  if (path.empty()) return {};
  // The assignment happens only after loadImage returns, so an exception leaves the caller's
  // picture as it was.
  imagem = loadImage(path);
  return path;
}

QImage imagemParaBitmap(const QImage& imagem) {
  // An opaque picture is its own bitmap: only its format may change, and a picture that is
  // already RGB32 is shared, not copied.
  if (!imagem.hasAlphaChannel()) return imagem.convertToFormat(QImage::Format_RGB32);
  QImage bitmap(imagem.size(), QImage::Format_RGB32);
  // A new QImage has uninitialised pixels; the white must be there before drawing, since the
  // blending below mixes with it.
  bitmap.fill(Qt::white);
  QPainter painter(&bitmap);
  // The painter's default mode blends by alpha: black at half opacity comes out as mid grey, and a
  // fully transparent pixel stays white.
  painter.drawImage(0, 0, imagem);
  return bitmap;
}

}  // namespace velarim
