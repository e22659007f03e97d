/*
 * Opens a web or mail address with the desktop's default handler, refusing invalid addresses and
 * other schemes.
 */
#include "platform/enderecos.h"

#include <QDesktopServices>
#include <QUrl>

namespace velarim {

bool abrirEndereco(const QString& endereco) {
  const QUrl url(endereco.trimmed(), QUrl::StrictMode);
  if (!url.isValid()) return false;
  const QString esquema = url.scheme().toLower();
  if (esquema != QLatin1String("http") && esquema != QLatin1String("https") &&
      esquema != QLatin1String("mailto")) {
    return false;
  }
  // A mailto address has no host, so only web addresses must name one.
  if (esquema != QLatin1String("mailto") && url.host().isEmpty()) return false;
  return QDesktopServices::openUrl(url);
}

}  // namespace velarim
