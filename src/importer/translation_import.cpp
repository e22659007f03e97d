/*
 * Turns the books a ModuleReader gives into the lines of a translation's files and puts them on
 * disk as one folder. buildTranslation places each verse in a slot of the standard numbering,
 * joins what falls on the same slot and fails if a book has no text. writeTranslation writes to a
 * hidden folder beside the destination and swaps it in when it is complete, keeping the reader's
 * own files. ImportLock keeps two imports of the same destination apart; the other two functions
 * do not take it, so the caller has to hold it around them.
 */
#include "importer/translation_import.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <system_error>

#include "importer/standard_versification.h"
#include "importer/transliteration.h"
#include "util/cp1252.h"
#include "util/files.h"
#include "util/integer.h"

namespace velarim {

// The position in this list is the book number used everywhere here: it goes into the verse keys
// and selects the chapters in standardChapters. "Gen" is 0, "Mal" 38, "Matt" 39 and "Rev" 65, so a
// changed order would file verses under the wrong books.
const std::array<std::string_view, kLivros> kOsisBooks = {
    "Gen",   "Exod", "Lev",  "Num",  "Deut", "Josh", "Judg",  "Ruth",   "1Sam",   "2Sam",  "1Kgs",
    "2Kgs",  "1Chr", "2Chr", "Ezra", "Neh",  "Esth", "Job",   "Ps",     "Prov",   "Eccl",  "Song",
    "Isa",   "Jer",  "Lam",  "Ezek", "Dan",  "Hos",  "Joel",  "Amos",   "Obad",   "Jonah", "Mic",
    "Nah",   "Hab",  "Zeph", "Hag",  "Zech", "Mal",  "Matt",  "Mark",   "Luke",   "John",  "Acts",
    "Rom",   "1Cor", "2Cor", "Gal",  "Eph",  "Phil", "Col",   "1Thess", "2Thess", "1Tim",  "2Tim",
    "Titus", "Phlm", "Heb",  "Jas",  "1Pet", "2Pet", "1John", "2John",  "3John",  "Jude",  "Rev",
};

namespace {

// -1 marks a character that is no hex digit; aboutLines tests both digits for it before combining
// them.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The first sentence of a text: up to and including the first ". ", or all of it.
std::string firstSentence(std::string_view text) {
  const size_t end = text.find(". ");
  // The full stop is kept and the blank is not: "Public domain. Free to copy." gives "Public
  // domain."
  return std::string(end == std::string_view::npos ? text : text.substr(0, end + 1));
}

// The three information lines of bible.bbl, in Windows-1252.
std::vector<std::string> infoLines(const ModuleInfo& info) {
  std::string title = info.description.empty() ? info.name : info.description;
  // Without a version the line is made of the module's origin and name.
  std::string version =
      info.version.empty() ? info.origin + " " + info.name : "Versão " + info.version;
  std::string license = info.license;
  if (license.empty()) {
    // aboutLines drops blank lines at the start, so the front line, if there is one, has text to
    // take a sentence from.
    std::vector<std::string> about = aboutLines(info.about);
    if (!about.empty()) license = firstSentence(about.front());
  }
  // Three lines are returned even when one is empty, because they are told apart by position;
  // buildTranslation counts on the title being first.
  return {toWindows1252Line(title), toWindows1252Line(version), toWindows1252Line(license)};
}

}  // namespace

std::string formatVerseKey(int prefixo, int livro, int capitulo, int versiculo) {
  char key[16];
  // The caller passes numbers that count from 0, so Psalm 119:176 is "0 18 118 175". With a
  // one-digit prefix that is 12 characters, which fits the buffer with its end mark.
  std::snprintf(key, sizeof key, "%d %02d %03d %03d", prefixo, livro, capitulo, versiculo);
  return key;
}

std::string formatHeadingFields(const std::vector<ModuleHeading>& headings) {
  std::string fields[3];
  for (const ModuleHeading& heading : headings) {
    std::string text = toWindows1252HeadingLine(heading.text);
    // A heading that is empty after conversion takes no field, so a list of such headings gives
    // "@;@;@", which buildTranslation leaves out.
    if (text.empty()) continue;
    for (char& c : text) {
      // The semicolon separates the fields of the line, so one inside a heading would shift the
      // fields after it.
      if (c == ';') c = ',';
    }
    int field = 0;
    switch (heading.kind) {
      case ModuleHeading::Kind::kSection:
        // The first section heading gets field 0 and later ones join the subheadings in field 1.
        // Sections "A" and "B" with psalm title "C" give "A;B;C"; a psalm title alone gives
        // "@;@;C".
        field = fields[0].empty() ? 0 : 1;
        break;
      case ModuleHeading::Kind::kSubheading:
        field = 1;
        break;
      case ModuleHeading::Kind::kPsalmTitle:
        field = 2;
        break;
    }
    if (!fields[field].empty()) fields[field] += ' ';
    fields[field] += text;
  }
  std::string line;
  for (int i = 0; i < 3; ++i) {
    if (i > 0) line += ';';
    line += fields[i].empty() ? "@" : fields[i];
  }
  return line;
}

std::vector<std::string> aboutLines(std::string_view about) {
  // Starts with one empty line so that lines.back() is valid from the first character on.
  std::vector<std::string> lines(1);
  const size_t n = about.size();
  for (size_t i = 0; i < n; ++i) {
    const char c = about[i];
    if (c == '\n') {
      lines.emplace_back();
    } else if (c == '\r' || c == '{' || c == '}') {
      // dropped
    } else if (c != '\\' || i + 1 == n) {
      // A backslash that ends the text has nothing to escape and is kept as a character.
      lines.back().push_back(c);
    } else if (std::isalpha(static_cast<unsigned char>(about[i + 1]))) {
      // A control word: letters, an optional signed number, an optional space.
      size_t j = i + 1;
      while (j < n && std::isalpha(static_cast<unsigned char>(about[j]))) ++j;
      // In "\par Text" the word is "par", the number is empty and the blank belongs to the control
      // word, so the new line starts at "Text".
      const std::string_view word = about.substr(i + 1, j - i - 1);
      const size_t numberStart = j;
      if (j < n && about[j] == '-') ++j;
      while (j < n && std::isdigit(static_cast<unsigned char>(about[j]))) ++j;
      const std::string number(about.substr(numberStart, j - numberStart));
      if (j < n && about[j] == ' ') ++j;
      // Control words other than these and "u" vanish together with their number and blank, as the
      // loop goes on after them.
      if (word == "par" || word == "line") {
        lines.emplace_back();
      } else if (word == "u" && !number.empty() && number != "-") {
        // RTF writes code points above 32767 as negative 16-bit numbers. A number that is no
        // code point is dropped with its fallback.
        std::optional<int> cp = parseInt(number);
        if (cp && *cp < 0) *cp += 65536;
        if (cp && *cp >= 0 && *cp <= 0x10FFFF) {
          appendUtf8(lines.back(), static_cast<char32_t>(*cp));
        }
        if (j < n) ++j;  // the fallback character
      }
      // The loop's own ++i then lands on j, the first character not yet used.
      i = j - 1;
    } else if (about[i + 1] == '\'' && i + 3 < n && hexValue(about[i + 2]) >= 0 &&
               hexValue(about[i + 3]) >= 0) {
      // \'hh: a byte of the Windows-1252 code page.
      const char byte = static_cast<char>(hexValue(about[i + 2]) * 16 + hexValue(about[i + 3]));
      // "\'e9" is byte 0xE9, which becomes "é" in UTF-8. Without two hex digits the branch below
      // drops the backslash and the apostrophe, and what follows stays as text.
      lines.back() += windows1252ToUtf8(std::string_view(&byte, 1));
      i += 3;
    } else {
      // \\, \{, \}: the character itself; other control symbols are dropped.
      const char next = about[i + 1];
      if (next == '\\' || next == '{' || next == '}') lines.back().push_back(next);
      ++i;
    }
  }
  while (!lines.empty() && toWindows1252Line(lines.back()).empty()) lines.pop_back();
  // Both ends are trimmed by what is left after conversion to Windows-1252, so a line that
  // converts to nothing counts as blank. Blank lines between others stay, and a text with no
  // visible line gives an empty vector.
  size_t first = 0;
  while (first < lines.size() && toWindows1252Line(lines[first]).empty()) ++first;
  lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(first));
  return lines;
}

namespace {

// Drops the stray markers of another markup: "\", an optional "+", letters and digits, an
// optional "*" ("\nd", "\+nd*"). A backslash not followed by a letter stays.
std::string withoutMarkers(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out.push_back(text[i]);
      continue;
    }
    size_t j = i + 1;
    if (j < text.size() && text[j] == '+') ++j;
    if (j == text.size() || !std::isalpha(static_cast<unsigned char>(text[j]))) {
      out.push_back(text[i]);
      continue;
    }
    while (j < text.size() && std::isalnum(static_cast<unsigned char>(text[j]))) ++j;
    // The blank after an opening marker is not part of it: "\nd Lord\nd*" gives " Lord".
    if (j < text.size() && text[j] == '*') ++j;
    i = j - 1;
  }
  return out;
}

// One standard verse position of a book while it is filled.
struct Slot {
  std::string text;  // Windows-1252
  std::vector<ModuleHeading> headings;
};

// The slot of a verse the module numbers chapter:verse, by the rules of the header: chapter
// and verse below 1 count as 1, past the end as the last.
size_t slotOf(const std::vector<int>& chapters, const std::vector<size_t>& firstSlot, int chapter,
              int verse) {
  // A chapter past the end goes to the book's last verse whatever its own verse number: Joel has 3
  // chapters here, so every verse of a module's Joel 4 lands on 3:21.
  if (chapter > static_cast<int>(chapters.size())) return firstSlot.back() - 1;
  const size_t c = static_cast<size_t>(std::max(chapter, 1) - 1);
  // 3 John has 14 verses here, so a module's 1:15 gets slot 13, the one of verse 14, and its text
  // is joined there.
  const int v = std::clamp(verse, 1, chapters[c]);
  return firstSlot[c] + static_cast<size_t>(v - 1);
}

}  // namespace

bool buildTranslation(ModuleReader& reader, Translation* translation, std::string* error,
                      const ImportProgress& progress) {
  const ModuleInfo& info = reader.info();
  const std::string comment = "# velarim-importar " + toWindows1252Line(info.name);
  // Filled locally and moved to *translation at the very end, so a cancelled or failed build
  // leaves the caller's object as it was.
  Translation t;
  // The 6 lines before the verses are [INFO], the three information lines, [TEXT] and the comment.
  t.bible.reserve(6 + kStandardVerses);
  t.bible.push_back("[INFO]");
  for (std::string& line : infoLines(info)) t.bible.push_back(std::move(line));
  t.bible.push_back("[TEXT]");
  t.bible.push_back(comment);
  std::string missing;
  int missingCount = 0;
  for (int livro = 0; livro < static_cast<int>(kOsisBooks.size()); ++livro) {
    // Asked before each book is read, so a cancel takes effect at the next book, not within one.
    if (progress && !progress(livro, kOsisBooks[livro])) {
      if (error) *error = kImportCancelled;
      return false;
    }
    const std::vector<int>& chapters = standardChapters(livro);
    // firstSlot[c]: the slot of chapter c + 1's first verse; the last entry ends the book.
    std::vector<size_t> firstSlot(1, 0);
    // Ruth's chapters of 22, 23, 18 and 22 verses give 0, 22, 45, 63, 85: chapter 3 starts at slot
    // 45 and the book has 85 slots.
    for (int count : chapters) firstSlot.push_back(firstSlot.back() + static_cast<size_t>(count));
    std::vector<Slot> slots(firstSlot.back());
    bool hasText = false;
    for (ModuleVerse& verse : reader.readBook(kOsisBooks[livro])) {
      Slot& slot = slots[slotOf(chapters, firstSlot, verse.chapter, verse.verse)];
      for (ModuleHeading& h : verse.headings) {
        h.text = withoutMarkers(h.text);
        slot.headings.push_back(std::move(h));
      }
      const std::string text = toWindows1252Line(withoutMarkers(verse.text));
      // Headings were taken above, so a verse with headings and no text still passes them on to
      // its slot.
      if (text.empty()) continue;
      hasText = true;
      // Several module verses can fall on one slot; they are joined in reading order with a space.
      if (!slot.text.empty()) slot.text += ' ';
      slot.text += text;
    }
    // A book without text is noted and the loop goes on, so that the error can name every missing
    // book and not just the first.
    if (!hasText) {
      if (!missing.empty()) missing += ", ";
      missing += kOsisBooks[livro];
      ++missingCount;
      continue;
    }
    for (size_t c = 0; c < chapters.size(); ++c) {
      for (size_t v = 0; v < static_cast<size_t>(chapters[c]); ++v) {
        Slot& slot = slots[firstSlot[c] + v];
        // c and v count from 0, as the key expects.
        const std::string key = formatVerseKey(0, livro, static_cast<int>(c), static_cast<int>(v));
        if (!slot.headings.empty()) {
          const std::string fields = formatHeadingFields(slot.headings);
          if (fields != "@;@;@") {
            t.headings.push_back(key + " " + fields);
            ++t.headingCount;
          }
        }
        if (slot.text.empty()) {
          // A position without text gets a fixed text instead of being skipped, so the verse lines
          // keep their standard places.
          slot.text = kMissingVerseText;
          ++t.missingCount;
        }
        t.bible.push_back(key + " " + slot.text);
        ++t.verseCount;
      }
    }
  }
  if (missingCount > 0) {
    if (error) {
      *error = "o módulo \"" + info.name + "\" não tem todos os 66 livros; faltam " +
               std::to_string(missingCount) + ": " + missing;
    }
    return false;
  }
  // Without headings the list stays empty, comment included, and writeTranslation then makes no
  // titulos.bbl.
  if (!t.headings.empty()) t.headings.insert(t.headings.begin(), comment);
  for (const std::string& line : aboutLines(info.about)) {
    t.info.push_back(toWindows1252Line(line));
  }
  // bible[1] is the title line, right after [INFO], so the information file has at least one line.
  if (t.info.empty()) t.info.push_back(t.bible[1]);
  *translation = std::move(t);
  return true;
}

namespace {

// A new empty directory beside `directory`, hidden from the translation lists:
// ".NAME.<what>-XXXXXX". Empty, with errno in *errorNumber, when it cannot be made.
fs::path hiddenDirectoryBeside(const fs::path& directory, const char* what, int* errorNumber) {
  // The same parent folder keeps the new directory on the same file system in the usual case,
  // which the renames in writeTranslation need.
  std::string pattern =
      (directory.parent_path() / ("." + directory.filename().string() + "." + what + "-XXXXXX"))
          .string();
  // mkdtemp writes the chosen name over the X's, so it needs a writable copy that ends in a null
  // character.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (::mkdtemp(name.data()) == nullptr) {
    *errorNumber = errno;
    return {};
  }
  return fs::path(name.data());
}

bool isTranslationFile(const fs::path& name) {
  // These names are left behind when a translation is replaced, so an old titulos.bbl disappears
  // if the new translation has no headings.
  return name == "bible.bbl" || name == "titulos.bbl" || name == "info.bbl";
}

// Puts the entries of `from` other than the translation's own files (the reader's files, such
// as sublinhados.bbl) into `to` without changing `from`: files are linked, folders copied.
bool carryOver(const fs::path& from, const fs::path& to, std::string* error) {
  std::error_code ec;
  for (fs::directory_iterator it(from, ec); !ec && it != fs::directory_iterator();
       it.increment(ec)) {
    const fs::path name = it->path().filename();
    if (isTranslationFile(name)) continue;
    const fs::path target = to / name;
    std::error_code ec2;
    // is_directory follows symbolic links, hence the second test: a link to a folder is carried
    // over as a link and its target is not copied.
    if (it->is_directory(ec2) && !it->is_symlink(ec2)) {
      fs::copy(it->path(), target, fs::copy_options::recursive | fs::copy_options::copy_symlinks,
               ec2);
      if (ec2) {
        *error = "não foi possível copiar " + it->path().string() + ": " + ec2.message();
        return false;
      }
    } else if (::linkat(AT_FDCWD, it->path().c_str(), AT_FDCWD, target.c_str(), 0) != 0) {
      // Saved before fs::copy runs, which can change errno.
      const int linkError = errno;
      // Some file systems have no hard links, so a failed link is followed by a try at copying. If
      // that fails too, the message gives the copy's error where links are impossible (EXDEV,
      // EPERM) and the link's error otherwise.
      fs::copy(it->path(), target, fs::copy_options::copy_symlinks, ec2);
      if (ec2) {
        *error =
            "não foi possível copiar " + it->path().string() + ": " +
            (linkError == EXDEV || linkError == EPERM ? ec2.message() : std::strerror(linkError));
        return false;
      }
    }
  }
  // An error while listing ends the loop like the end of the folder does; without this test a
  // half-read folder would pass as complete and the reader's files would be lost in the swap.
  if (ec) {
    *error = "não foi possível ler " + from.string() + ": " + ec.message();
    return false;
  }
  return true;
}

}  // namespace

bool writeTranslation(const Translation& translation, const fs::path& directory,
                      std::string* error) {
  std::string ignored;
  std::string& message = error != nullptr ? *error : ignored;
  std::error_code ec;
  const fs::path parent = directory.parent_path();
  fs::create_directories(parent, ec);
  if (ec) {
    message = "não foi possível criar " + parent.string() + ": " + ec.message();
    return false;
  }
  int errorNumber = 0;
  const fs::path staged = hiddenDirectoryBeside(directory, "importando", &errorNumber);
  if (staged.empty()) {
    message = "não foi possível criar um diretório em " + parent.string() + ": " +
              std::strerror(errorNumber);
    return false;
  }
  // Used for failures before the new folder is in place: it removes the hidden folder and sets the
  // message. The argument is built before the body runs, so an errno in it is still that of the
  // failed call.
  auto fail = [&](std::string why) {
    std::error_code ignoredError;
    fs::remove_all(staged, ignoredError);
    message = std::move(why);
    return false;
  };
  ::chmod(staged.c_str(), 0755);  // a translation folder as any other, not mkdtemp's 0700
  struct File {
    const std::vector<std::string>* lines;
    const char* name;
  };
  std::vector<File> files = {{&translation.info, "info.bbl"}};
  if (!translation.headings.empty()) files.push_back({&translation.headings, "titulos.bbl"});
  files.push_back({&translation.bible, "bible.bbl"});
  for (const File& f : files) {
    // Written under the hidden folder, but the message names the final path, which the user knows.
    if (!writeFileAtomically(staged / f.name, joinLines(*f.lines), &errorNumber)) {
      return fail("não foi possível gravar " + (directory / f.name).string() + ": " +
                  std::strerror(errorNumber));
    }
  }

  // symlink_status does not follow links, so a link whose target is gone still counts as something
  // to replace.
  const bool replacing = fs::exists(fs::symlink_status(directory, ec));
  if (!replacing) {
    if (::rename(staged.c_str(), directory.c_str()) != 0) {
      return fail("não foi possível criar " + directory.string() + ": " + std::strerror(errno));
    }
    return true;
  }
  std::string why;
  // Done before the swap, so the folder that appears at the destination already holds the reader's
  // files.
  if (!carryOver(directory, staged, &why)) return fail(why);
  // The complete new translation takes the old one's place in one step; the old one, now
  // under the hidden name, is removed.
  if (::renameat2(AT_FDCWD, staged.c_str(), AT_FDCWD, directory.c_str(), RENAME_EXCHANGE) == 0) {
    // After the exchange this path holds the old translation. A failure to remove it is not
    // reported, as the new one is already in place.
    fs::remove_all(staged, ec);
    return true;
  }
  // A file system without the exchange: the old one is renamed aside, the new one in.
  const fs::path aside = hiddenDirectoryBeside(directory, "antiga", &errorNumber);
  // An empty directory is made for the old translation to be renamed onto, which rename allows for
  // directories; it also reserves a name nobody else uses.
  if (aside.empty()) {
    return fail("não foi possível substituir " + directory.string() + ": " +
                std::strerror(errorNumber));
  }
  if (::rename(directory.c_str(), aside.c_str()) != 0) {
    // Saved because the rmdir that follows can change errno.
    const int renameError = errno;
    ::rmdir(aside.c_str());
    return fail("não foi possível substituir " + directory.string() + ": " +
                std::strerror(renameError));
  }
  // Between the two renames the destination does not exist. If this one fails, the old translation
  // is renamed back before the error is reported.
  if (::rename(staged.c_str(), directory.c_str()) != 0) {
    const int renameError = errno;
    ::rename(aside.c_str(), directory.c_str());
    return fail("não foi possível substituir " + directory.string() + ": " +
                std::strerror(renameError));
  }
  fs::remove_all(aside, ec);
  return true;
}

std::optional<ImportLock> ImportLock::acquire(const fs::path& translationsDir,
                                              std::string_view languageDir,
                                              std::string_view versionDir, std::string* error,
                                              bool* busy) {
  std::string ignored;
  std::string& message = error != nullptr ? *error : ignored;
  if (busy != nullptr) *busy = false;
  for (std::string_view name : {languageDir, versionDir}) {
    // Each name has to be a single path component. The length 3 is given because the set contains
    // a null character, at which a plain literal would end.
    if (name.empty() || name == "." || name == ".." ||
        name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) {
      message = "nome de diretório inválido: \"" + std::string(name) + "\"";
      return std::nullopt;
    }
  }
  const fs::path destination = translationsDir / languageDir / versionDir;
  // The lock file lies beside the language folders and not in the destination, which
  // writeTranslation replaces as a whole. "pt" and "abc" give ".pt.abc.lock".
  const fs::path path =
      translationsDir / ("." + std::string(languageDir) + "." + std::string(versionDir) + ".lock");
  // The holder removes the file when it lets the lock go; a lock taken on a file that is no
  // longer the one at the path locks nothing, and the new file is tried.
  for (int attempt = 0; attempt < 100; ++attempt) {
    // O_CLOEXEC matters for the lock: flock belongs to the open file, so a program started
    // meanwhile with an inherited descriptor would keep it locked. O_NOFOLLOW makes the open fail
    // if a symbolic link stands at the path.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0644);
    if (fd < 0) {
      message = "não foi possível criar " + path.string() + ": " + std::strerror(errno);
      return std::nullopt;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int lockError = errno;
      ::close(fd);
      // An interrupted call says nothing about the lock, so it counts as one of the tries;
      // EWOULDBLOCK means another holder and ends the loop as busy.
      if (lockError == EINTR) continue;
      if (lockError != EWOULDBLOCK) {
        message = "não foi possível travar " + path.string() + ": " + std::strerror(lockError);
        return std::nullopt;
      }
      break;
    }
    struct stat locked, now;
    // Another process may open the file, wait out its removal and lock what no longer has a name,
    // while a third creates and locks a new file there. Equal device and inode numbers show that
    // the locked file is the one at the path.
    if (::fstat(fd, &locked) == 0 && ::stat(path.c_str(), &now) == 0 &&
        locked.st_dev == now.st_dev && locked.st_ino == now.st_ino) {
      return ImportLock(fd, path);
    }
    ::close(fd);
  }
  // Reached when the lock is held elsewhere, and also when 100 tries gave no lasting lock.
  if (busy != nullptr) *busy = true;
  message = "outra importação para " + destination.string() + " está em andamento";
  return std::nullopt;
}

// The source is left with -1, so its destructor does not remove the file or release the lock that
// has moved on.
ImportLock::ImportLock(ImportLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}

ImportLock& ImportLock::operator=(ImportLock&& other) noexcept {
  if (this != &other) {
    // The lock held so far is let go first; otherwise its descriptor would be lost and stay locked
    // until the process ends.
    release();
    fd_ = std::exchange(other.fd_, -1);
    path_ = std::move(other.path_);
  }
  return *this;
}

ImportLock::~ImportLock() { release(); }

void ImportLock::release() {
  if (fd_ < 0) return;
  // Removed while still locked, so that nobody locks it after this one lets it go.
  ::unlink(path_.c_str());
  ::close(fd_);
  // Makes a second release do nothing, as when the destructor runs after one.
  fd_ = -1;
}

}  // namespace velarim
