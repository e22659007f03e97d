/*
 * Reads a Bible module by moving one VerseKey that the library's module object follows, so setting
 * the key is what chooses the entry that getRawEntry and stripText work on. open checks that the
 * module exists, is keyed by verse and has the Bible type, then ties key and module together and
 * copies the module's information. readBook walks that same key through a book, so two calls must
 * not overlap. Markup and encoding are settled in open and decide how an entry becomes text.
 */
#include "importer/sword_module_reader.h"

#include <swlog.h>
#include <swmgr.h>
#include <swmodule.h>
#include <versekey.h>

#include <algorithm>
#include <utility>

#include "importer/osis_verse.h"
#include "util/cp1252.h"

namespace velarim {

namespace {

constexpr char kBibleType[] = "Biblical Texts";

void silenceLibrary() { sword::SWLog::getSystemLog()->setLogLevel(0); }

bool isBlankText(std::string_view s) {
  return s.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// Every option filter off (Strong's numbers, morphology, footnotes, cross-references,
// headings, red letters and the like add nothing to plain text), variants at their primary
// reading. Used for the modules that are not OSIS.
void setPlainOptions(sword::SWMgr& mgr) {
  for (const sword::SWBuf& option : mgr.getGlobalOptions()) {
    const sword::StringList values = mgr.getGlobalOptionValues(option.c_str());
    // This option is set by the name of the reading wanted; any other option that has no "Off"
    // value is left as it is.
    if (option == "Textual Variants") {
      mgr.setGlobalOption(option.c_str(), "Primary Reading");
    } else if (std::find(values.begin(), values.end(), sword::SWBuf("Off")) != values.end()) {
      mgr.setGlobalOption(option.c_str(), "Off");
    }
  }
}

}  // namespace

struct SwordModuleReader::Impl {
  // The module reads its position from `key` (a persistent key it does not own), also while
  // it is destroyed: `key` is declared first so that it outlives the manager.
  std::unique_ptr<sword::VerseKey> key;
  std::unique_ptr<sword::SWMgr> mgr;
  sword::SWModule* module = nullptr;  // owned by mgr
  ModuleInfo info;
  bool singleByte = false;  // the module is not UTF-8: read it as Windows-1252
  bool osis = false;

  std::string toUtf8(const char* text) const {
    // A configuration entry the module lacks comes back as null and becomes an empty string here.
    if (text == nullptr) return std::string();
    return singleByte ? windows1252ToUtf8(text) : std::string(text);
  }

  std::string configEntry(const char* name) const { return toUtf8(module->getConfigEntry(name)); }
};

SwordModuleReader::SwordModuleReader(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SwordModuleReader::~SwordModuleReader() = default;

std::unique_ptr<SwordModuleReader> SwordModuleReader::open(const std::string& name, Status* status,
                                                           std::string* type) {
  silenceLibrary();
  auto impl = std::make_unique<Impl>();
  impl->mgr = std::make_unique<sword::SWMgr>();
  impl->module = impl->mgr->getModule(name.c_str());
  if (impl->module == nullptr) {
    if (status) *status = Status::kUnknownModule;
    return nullptr;
  }
  sword::SWKey* key = impl->module->createKey();
  impl->key.reset(dynamic_cast<sword::VerseKey*>(key));
  // The cast gave null, so impl->key owns nothing and a key of another kind has to be freed by
  // hand.
  if (!impl->key) delete key;
  const char* moduleType = impl->module->getType();
  if (!impl->key || moduleType == nullptr || std::string(moduleType) != kBibleType) {
    if (status) *status = Status::kNotABible;
    if (type) *type = moduleType ? moduleType : "";
    return nullptr;
  }
  // A persistent key is used by the module itself instead of being copied, so readBook moves the
  // module by moving this object.
  impl->key->setPersist(true);
  // Without intros, verse 0 would be normalized into another verse and readBook could not reach a
  // chapter's introduction.
  impl->key->setIntros(true);
  impl->module->setKey(impl->key.get());
  impl->module->setProcessEntryAttributes(false);
  // An unknown encoding counts as UTF-8, and its bytes pass unchanged.
  impl->singleByte = impl->module->getEncoding() != sword::ENC_UTF8 &&
                     impl->module->getEncoding() != sword::ENC_UNKNOWN;
  impl->osis = impl->module->getMarkup() == sword::FMT_OSIS;
  setPlainOptions(*impl->mgr);

  ModuleInfo& info = impl->info;
  info.name = impl->module->getName();
  info.description = impl->toUtf8(impl->module->getDescription());
  info.version = impl->configEntry("Version");
  // The first entry that is not blank wins, so ShortCopyright is used when DistributionLicense is
  // missing.
  for (const char* entry : {"DistributionLicense", "ShortCopyright", "Copyright"}) {
    info.license = impl->configEntry(entry);
    if (!isBlankText(info.license)) break;
  }
  info.about = impl->configEntry("About");
  info.language = impl->configEntry("Lang");
  if (status) *status = Status::kOk;
  // The constructor is private, so make_unique cannot call it.
  return std::unique_ptr<SwordModuleReader>(new SwordModuleReader(std::move(impl)));
}

std::vector<std::string> SwordModuleReader::installedBibles() {
  silenceLibrary();
  sword::SWMgr mgr;
  std::vector<std::string> names;
  for (const auto& [name, module] : mgr.getModules()) {
    if (module->getType() != nullptr && std::string(module->getType()) == kBibleType) {
      names.emplace_back(name.c_str());
    }
  }
  return names;
}

const ModuleInfo& SwordModuleReader::info() const { return impl_->info; }

std::vector<ModuleVerse> SwordModuleReader::readBook(std::string_view osisName) {
  std::vector<ModuleVerse> verses;
  sword::VerseKey& key = *impl_->key;
  sword::SWModule& module = *impl_->module;
  key.setText((std::string(osisName) + ".1.1").c_str());
  // A name the module's versification does not know may leave the key on another book; the result
  // is then empty rather than that book's verses.
  if (key.popError() || osisName != key.getOSISBookName()) return verses;
  std::unique_ptr<sword::SWKey> previous(key.clone());
  const int chapters = key.getChapterMax();
  for (int chapter = 1; chapter <= chapters; ++chapter) {
    key.setChapter(chapter);
    key.setVerse(0);
    // The chapter's introduction: headings that stand before its first verse.
    std::vector<ModuleHeading> intro;
    if (impl_->osis) intro = parseOsisChapterIntro(impl_->toUtf8(module.getRawEntry()));
    key.setVerse(1);
    const int count = key.getVerseMax();
    for (int verse = 1; verse <= count; ++verse) {
      key.setVerse(verse);
      ModuleVerse v;
      v.chapter = chapter;
      v.verse = verse;
      if (verse == 1) v.headings = std::move(intro);
      // Each verse is compared with the one just before it, across chapters too, and previous
      // moves on over linked verses as well: when 5, 6 and 7 share an entry, 6 matches 5 and 7
      // matches 6, so the text stays at 5. At 1:1 previous equals the key itself, so the test is
      // skipped.
      const bool linked = (chapter > 1 || verse > 1) && module.isLinked(previous.get(), &key);
      previous->copyFrom(key);
      const std::string raw = impl_->toUtf8(module.getRawEntry());
      if (!linked && !isBlankText(raw)) {
        if (impl_->osis) {
          OsisVerse parsed = parseOsisVerse(raw, impl_->info.language);
          v.text = std::move(parsed.text);
          for (ModuleHeading& h : parsed.headings) v.headings.push_back(std::move(h));
        } else {
          // stripText takes the entry at the key's present position; raw served here for the blank
          // test alone.
          v.text = impl_->toUtf8(module.stripText());
        }
      }
      // Verses without text are returned too, so the list has one element per verse of the
      // module's numbering.
      verses.push_back(std::move(v));
    }
  }
  return verses;
}

}  // namespace velarim
