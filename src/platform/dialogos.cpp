/*
 * Connects stored colours, filter texts and image files with Qt's dialogs and image classes.
 * Colours pass through corParaQColor on the way into the colour dialog and through qColorParaCor
 * on the way out. escolherImagem chains the file dialog and carregarImagem, which reports an
 * unreadable picture by throwing.
 */
#include "platform/dialogos.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QImageReader>
#include <QPainter>
#include <QStringList>
#include <stdexcept>
#include <string>

#include "util/cor_texto.h"
#include "util/cp1252.h"
#include "util/qt_text.h"

namespace velarim {

namespace fs = std::filesystem;

namespace {

// The usual values of the system colours a settings file may name.
QColor corDoSistema(uint32_t indice, const QColor& padrao) {
  switch (indice) {
    case 4:   // clMenu
    case 5:   // clWindow
    case 14:  // clHighlightText
      return Qt::white;
    case 7:   // clMenuText
    case 8:   // clWindowText
    case 18:  // clBtnText
      return Qt::black;
    case 13:  // clHighlight
      return QColor(0, 120, 215);
    case 15:  // clBtnFace
      return QColor(240, 240, 240);
    case 16:  // clBtnShadow
      return QColor(160, 160, 160);
    default:
      return padrao;
  }
}

}  // namespace

QColor corParaQColor(uint32_t cor, const QColor& padrao) {
  // Tested first so that the "none" value yields the caller's default and is not split into red,
  // green and blue.
  if (cor == kClNone) return padrao;
  // The low byte of a system colour is its index; an index without an entry in the table also
  // gives the default.
  if (isSystemColor(cor)) return corDoSistema(cor & 0xFF, padrao);
  return QColor(colorRed(cor), colorGreen(cor), colorBlue(cor));
}

uint32_t qColorParaCor(const QColor& cor) {
  // Red goes into the lowest byte and blue into the third, so QColor(0, 120, 215) becomes
  // 0x00D77800. Transparency is dropped.
  return static_cast<uint32_t>(cor.red() & 0xFF) |
         (static_cast<uint32_t>(cor.green() & 0xFF) << 8) |
         (static_cast<uint32_t>(cor.blue() & 0xFF) << 16);
}

QString filtroParaQt(std::string_view filtro) {
  if (filtro.empty()) return QString();
  const QStringList partes = toQString(filtro).split(u'|');
  QStringList saida;
  // Parts go in pairs, description then patterns; a last description without patterns is skipped.
  // "Bitmaps (*.bmp)|*.bmp;*.dib" becomes "Bitmaps (*.bmp *.dib)".
  for (qsizetype i = 0; i + 1 < partes.size(); i += 2) {
    QString descricao = partes[i].trimmed();
    const QString padroes = partes[i + 1].split(u';', Qt::SkipEmptyParts).join(u' ').trimmed();
    // Qt reads the patterns from the last parentheses: a description that already shows its
    // patterns there keeps its words only.
    if (descricao.endsWith(u')')) {
      const qsizetype abre = descricao.lastIndexOf(u'(');
      // A parenthesis at position 0 is left, since cutting there would leave no description.
      if (abre > 0) descricao = descricao.left(abre).trimmed();
    }
    saida << descricao + QStringLiteral(" (") + padroes + QStringLiteral(")");
  }
  return saida.join(QStringLiteral(";;"));
}

uint32_t escolherCor(uint32_t inicial, QWidget* pai) {
  QColorDialog dialogo(corParaQColor(inicial), pai);
  dialogo.setObjectName(QStringLiteral("escolherCor"));
  // Cancelling returns the initial value itself, so a system colour stays one and is not turned
  // into plain red, green and blue.
  if (dialogo.exec() != QDialog::Accepted) return inicial;
  return qColorParaCor(dialogo.selectedColor());
}

fs::path escolherArquivoDeImagem(const QString& titulo, std::string_view filtro,
                                 const fs::path& inicio, QWidget* pai, const QString& nome) {
  QFileDialog dialogo(pai, titulo, QString::fromStdString(inicio.string()), filtroParaQt(filtro));
  dialogo.setObjectName(nome);
  dialogo.setFileMode(QFileDialog::ExistingFile);
  dialogo.setAcceptMode(QFileDialog::AcceptOpen);
  if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return {};
  return fs::path(dialogo.selectedFiles().first().toStdString());
}

QImage carregarImagem(const fs::path& caminho) {
  QImageReader leitor(QString::fromStdString(caminho.string()));
  // Applies the orientation stored in the file, so a rotated photo is read upright.
  leitor.setAutoTransform(true);
  QImage imagem = leitor.read();
  if (imagem.isNull()) {
    // The message is Windows-1252 text, in which \xE1 is "á"; the path and Qt's error text are
    // converted to match.
    throw std::runtime_error("Arquivo de imagem inv\xE1lido [" + windows1252FromPath(caminho) +
                             "]: " + fromQString(leitor.errorString()));
  }
  return imagem;
}

fs::path escolherImagem(QImage& imagem, std::string_view filtro, const fs::path& inicio,
                        QWidget* pai) {
  fs::path caminho =
      escolherArquivoDeImagem(QStringLiteral("Escolher Imagem"), filtro, inicio, pai);
  if (caminho.empty()) return {};
  // If loading throws, the assignment does not happen and the caller's image stays as it was.
  imagem = carregarImagem(caminho);
  return caminho;
}

QImage imagemParaBitmap(const QImage& imagem) {
  QImage bitmap(imagem.size(), QImage::Format_RGB32);
  // RGB32 has no transparency, so the white must be laid down first: transparent pixels come out
  // white and half-transparent ones are blended with it.
  bitmap.fill(Qt::white);
  QPainter pintor(&bitmap);
  pintor.drawImage(0, 0, imagem);
  return bitmap;
}

}  // namespace velarim
