// libFuzzer target: the Rich Text Format reader on any bytes (with "{\rtf" in front, so that
// every input reaches the reader rather than the plain-text path), then the writer on what it
// read, and the reader again on what the writer wrote, which must give the same text.
#include <stdlib.h>

#include <QGuiApplication>
#include <QTextDocument>
#include <cstddef>
#include <cstdint>
#include <string>

#include "richtext/rtf_reader.h"
#include "richtext/rtf_writer.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // Fonts and formats need the application object; it lives for the whole run.
  static QGuiApplication* app = new QGuiApplication(*argc, *argv);
  (void)app;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes = "{\\rtf1 ";
  bytes.append(reinterpret_cast<const char*>(data), size);
  QTextDocument document;
  velarim::readRtf(bytes, document);
  std::string written = velarim::writeRtf(document);
  QTextDocument back;
  velarim::readRtf(written, back);
  if (back.toPlainText() != document.toPlainText()) abort();
  return 0;
}
