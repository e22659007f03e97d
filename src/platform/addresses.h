// Opening web and mail addresses with the system's default handler.
//
// User-interface thread only; needs a running QGuiApplication.
#ifndef VELARIM_PLATFORM_ADDRESSES_H_
#define VELARIM_PLATFORM_ADDRESSES_H_

#include <QString>

namespace velarim {

// Opens an http, https or mailto address (surrounding blanks ignored) and returns whether the
// system took it. Anything else — an empty text, a file, a program, another scheme — is not
// opened: these addresses come from settings and language files, and must never start a
// program or open a local file.
bool openAddress(const QString& address);

// Whether the text is a web address: the http or https scheme and a host (surrounding blanks
// ignored).
bool isWebAddress(const QString& address);

// Opens a web address (isWebAddress) and returns whether the system took it; any other text,
// a mail address included, is not opened. For addresses that come from downloaded content.
bool openWebAddress(const QString& address);

}  // namespace velarim

#endif  // VELARIM_PLATFORM_ADDRESSES_H_
