// A Bible kept in files, opened as a ModuleReader: the one place that tells the format of a
// file or directory from what it holds, never from its name.
//
//   - a directory: USFM files (UsfmReader);
//   - a file whose first character, after a byte-order mark (UTF-8 or UTF-16) and blanks, is a
//     backslash: USFM (UsfmReader);
//   - any other file: an XML Bible, told by its root element (XmlBibleFile::open).
//
// Used from one thread.
#ifndef VELARIM_IMPORTER_BIBLE_SOURCE_H_
#define VELARIM_IMPORTER_BIBLE_SOURCE_H_

#include <filesystem>
#include <memory>
#include <string>

#include "importer/module_reader.h"

namespace velarim {

// The source read and ready, or nothing with a one-line reason in *error (UTF-8): the path
// cannot be read, or the reader of its format refused it ("formato não reconhecido: PATH ..."
// for a file of no known format, a USFM-looking file without a book, a directory without USFM
// files).
std::unique_ptr<ModuleReader> openBibleSource(const std::filesystem::path& path,
                                              std::string* error);

}  // namespace velarim

#endif  // VELARIM_IMPORTER_BIBLE_SOURCE_H_
