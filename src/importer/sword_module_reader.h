// ModuleReader on an installed SWORD Bible module, through libsword.
//
// The module is found where libsword looks for modules (SWORD_PATH, ~/.sword,
// /usr/share/sword). libsword locates, decompresses and numbers the verses; the verse entries
// of an OSIS module (the markup of the modules SWORD publishes today) are turned into text and
// headings by parseOsisVerse, those of other markups by libsword's plain-text filters with
// every option off (such modules give no headings). libsword's filters allocate for every
// markup token and made a sanitized import of one Bible take over a minute; the OSIS reading
// is a single pass over the entry.
//
// A verse whose entry the module shares with the verse before it (linked verses) is returned
// once, at its first verse; the later ones have an empty text. The headings of a chapter's
// introduction (the entry before its first verse) go to its first verse. Texts are UTF-8; a module
// stored in a single-byte encoding is read as Windows-1252.
//
// libsword's own log is silenced. An instance owns its module manager; use it from one
// thread.
#ifndef VELARIM_IMPORTER_SWORD_MODULE_READER_H_
#define VELARIM_IMPORTER_SWORD_MODULE_READER_H_

#include <memory>
#include <string>
#include <vector>

#include "importer/module_reader.h"

namespace velarim {

class SwordModuleReader : public ModuleReader {
 public:
  enum class Status {
    kOk,
    kUnknownModule,  // no installed module has that name
    kNotABible,      // the module is not a Bible text (not "Biblical Texts" keyed by verse)
  };

  // Opens the installed module `name`. Nothing, with the reason in *status (and the module's
  // type, e.g. "Commentaries", in *type for kNotABible), when it cannot be imported.
  static std::unique_ptr<SwordModuleReader> open(const std::string& name, Status* status,
                                                 std::string* type);

  // The names of the installed Bible text modules, sorted.
  static std::vector<std::string> installedBibles();

  ~SwordModuleReader() override;

  const ModuleInfo& info() const override;
  std::vector<ModuleVerse> readBook(std::string_view osisName) override;

 private:
  struct Impl;
  explicit SwordModuleReader(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace velarim

#endif  // VELARIM_IMPORTER_SWORD_MODULE_READER_H_
