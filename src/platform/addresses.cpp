/*
 * Passes addresses to the desktop's handler after checking scheme and host; openWebAddress narrows
 * openAddress by testing isWebAddress first, which rules out mailto.
 */
#include "platform/addresses.h"

#include <QDesktopServices>
#include <QUrl>

namespace velarim {

bool openAddress(const QString& address) {
  const QUrl url(address.trimmed(), QUrl::StrictMode);
  if (!url.isValid()) return false;
  const QString scheme = url.scheme().toLower();
  if (scheme != QLatin1String("http") && scheme != QLatin1String("https") &&
      scheme != QLatin1String("mailto")) {
    return false;
  }
  // A mailto address has no host part, so the host is required of the web schemes alone.
  if (scheme != QLatin1String("mailto") && url.host().isEmpty()) return false;
  return QDesktopServices::openUrl(url);
}

bool isWebAddress(const QString& address) {
  const QUrl url(address.trimmed(), QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  return url.isValid() && !url.host().isEmpty() &&
         (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

bool openWebAddress(const QString& address) {
  return isWebAddress(address) && openAddress(address);
}

}  // namespace velarim
