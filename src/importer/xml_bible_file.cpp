/*
 * Runs expat over a file twice: XmlParse::run first stops at the root element so that open can
 * choose a reader, then streams the whole file into that reader's event methods. The reader
 * gathers verses by book through addVerse, and readBook later moves them out. A parse can be ended
 * early by the XmlParse handlers through stopHere or by the reader through refuse. The cause stays
 * in stop and refusal_, from which run and open make the message. The parser's memory is counted
 * through a thread-local pointer that is set only while run is working.
 */
#include "importer/xml_bible_file.h"

#include <expat.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "importer/osis_file_reader.h"
#include "importer/usfx_file_reader.h"
#include "importer/zefania_file_reader.h"
#include "util/cp1252.h"

namespace velarim {

namespace {

// Cuts at the first colon: "osis:verse" gives "verse". The parser is created without namespace
// processing, so prefixes arrive inside the names.
std::string_view localName(const char* name) {
  const std::string_view n(name);
  const size_t colon = n.find(':');
  return colon == std::string_view::npos ? n : n.substr(colon + 1);
}

bool isWindows1252(std::string_view name) {
  std::string lower;
  for (char c : name) lower.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  return lower == "windows-1252" || lower == "cp1252" || lower == "cp-1252";
}

// Teaches expat the Windows-1252 code page, which it does not know by itself.
int unknownEncoding(void*, const XML_Char* name, XML_Encoding* info) {
  if (!isWindows1252(name)) return XML_STATUS_ERROR;
  for (int byte = 0; byte < 256; ++byte) {
    // A non-negative entry stands for a whole character in one byte. A convert function is needed
    // only for multi-byte sequences, so it stays null.
    info->map[byte] = static_cast<int>(windows1252ToUnicode(static_cast<unsigned char>(byte)));
  }
  info->data = nullptr;
  info->convert = nullptr;
  info->release = nullptr;
  return XML_STATUS_OK;
}

// The bytes expat holds in the parse under way on this thread (XmlParse::run), kept against
// kMaxXmlParserBytes by the memory functions below. Each block carries its size in front.
thread_local size_t* t_parserBytes = nullptr;
// As large as the strictest fundamental alignment, so the address handed to expat after the header
// is still aligned for any ordinary type.
constexpr size_t kBlockHeader = alignof(std::max_align_t);

void* parserMalloc(size_t size) {
  size_t& used = *t_parserBytes;
  // Subtracting from the limit avoids an overflow in used + size, and used never passes the limit,
  // so the difference cannot wrap. With 7 MB of the 8 in use, a request over 1 MB gives null,
  // which expat reports as out of memory.
  if (size > kMaxXmlParserBytes - used) return nullptr;
  char* block = static_cast<char*>(std::malloc(kBlockHeader + size));
  if (block == nullptr) return nullptr;
  std::memcpy(block, &size, sizeof size);
  used += size;
  return block + kBlockHeader;
}

void parserFree(void* pointer) {
  if (pointer == nullptr) return;
  char* block = static_cast<char*>(pointer) - kBlockHeader;
  size_t size;
  std::memcpy(&size, block, sizeof size);
  *t_parserBytes -= size;
  std::free(block);
}

// Changes the count only after realloc has succeeded, as on failure the old block is still valid
// and still counted. Only growth is tested against the limit. Growing 60 bytes to 90 with 100 in
// use leaves 100 - 60 + 90 = 130.
void* parserRealloc(void* pointer, size_t size) {
  if (pointer == nullptr) return parserMalloc(size);
  char* block = static_cast<char*>(pointer) - kBlockHeader;
  size_t old;
  std::memcpy(&old, block, sizeof old);
  size_t& used = *t_parserBytes;
  if (size > old && size - old > kMaxXmlParserBytes - used) return nullptr;
  char* moved = static_cast<char*>(std::realloc(block, kBlockHeader + size));
  if (moved == nullptr) return nullptr;
  std::memcpy(moved, &size, sizeof size);
  used = used - old + size;
  return moved + kBlockHeader;
}

const XML_Memory_Handling_Suite kParserMemory = {parserMalloc, parserRealloc, parserFree};

std::string refusalMessage(const fs::path& path, const std::string& why) {
  return "arquivo recusado: " + path.string() + why;
}

std::string megabytes(size_t bytes) { return std::to_string(bytes >> 20) + " MB"; }

}  // namespace

// One run of expat over a file: the detection of the root element (reader == nullptr) or the
// whole reading.
struct XmlParse {
  // Why a handler ended the parse; kNone also covers errors expat finds by itself. kRoot is the
  // one stop that run counts as success.
  enum class Stop { kNone, kRoot, kEntity, kDepth, kRefused };

  XML_Parser parser = nullptr;
  XmlBibleFile* reader = nullptr;
  std::string root;
  int depth = 0;
  Stop stop = Stop::kNone;
  unsigned long line = 0;
  unsigned long column = 0;

  // Takes the position inside the handler, while it is still that of the event that caused the
  // stop. XML_FALSE means the parse cannot be resumed; XML_Parse then returns an error status,
  // which run interprets by stop.
  void stopHere(Stop why) {
    stop = why;
    line = XML_GetCurrentLineNumber(parser);
    column = XML_GetCurrentColumnNumber(parser);
    XML_StopParser(parser, XML_FALSE);
  }

  static void onStart(void* data, const XML_Char* name, const XML_Char** attributes) {
    auto* self = static_cast<XmlParse*>(data);
    // Expat may still deliver some events after XML_StopParser, such as the end of an empty
    // element, so the handlers test stop first.
    if (self->stop != Stop::kNone) return;
    // The root makes depth 1, so 256 levels pass and the 257th stops the parse before the reader
    // sees it.
    if (++self->depth > kMaxXmlDepth) {
      self->stopHere(Stop::kDepth);
      return;
    }
    if (self->reader == nullptr) {
      self->root = localName(name);
      self->stopHere(Stop::kRoot);
      return;
    }
    self->reader->startElement(localName(name), attributes, self->depth);
  }

  static void onEnd(void* data, const XML_Char* name) {
    auto* self = static_cast<XmlParse*>(data);
    if (self->stop != Stop::kNone) return;
    // Expat gives a byte count of 0 for the end of an empty-element tag. Depth goes down only
    // after the call, so an element's start and end carry the same depth, which readers use to
    // pair them.
    self->reader->endElement(localName(name), self->depth,
                             XML_GetCurrentByteCount(self->parser) == 0);
    --self->depth;
  }

  static void onText(void* data, const XML_Char* text, int length) {
    auto* self = static_cast<XmlParse*>(data);
    if (self->stop != Stop::kNone || self->reader == nullptr) return;
    self->reader->characters(std::string_view(text, static_cast<size_t>(length)));
  }

  // Stops at the first declaration, before the content can use it, so no declared entity is
  // expanded there. The predefined ones, such as the ampersand's, need no declaration and still
  // work.
  static void onEntityDeclaration(void* data, const XML_Char*, int, const XML_Char*, int,
                                  const XML_Char*, const XML_Char*, const XML_Char*,
                                  const XML_Char*) {
    auto* self = static_cast<XmlParse*>(data);
    if (self->stop == Stop::kNone) self->stopHere(Stop::kEntity);
  }

  // Reads the file through the parser. False, with *error, when the file cannot be read or
  // the parse ends in an error that is not a stop at the root; *syntax tells a parse error
  // (true) from a read error.
  bool run(const fs::path& path, std::string* error, bool* syntax) {
    *syntax = false;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
      *error = "não foi possível ler " + path.string() + ": " + std::strerror(errno);
      return false;
    }
    size_t parserBytes = 0;
    // Must be set before the parser is created and stay until XML_ParserFree has returned, since
    // both go through the memory functions above.
    t_parserBytes = &parserBytes;
    parser = XML_ParserCreate_MM(nullptr, &kParserMemory, nullptr);
    if (parser == nullptr) {
      t_parserBytes = nullptr;
      std::fclose(file);
      *error = "não foi possível ler " + path.string() + ": " + std::strerror(ENOMEM);
      return false;
    }
    if (reader != nullptr) reader->parse_ = this;
    XML_SetUserData(parser, this);
    XML_SetElementHandler(parser, onStart, onEnd);
    XML_SetCharacterDataHandler(parser, onText);
    XML_SetEntityDeclHandler(parser, onEntityDeclaration);
    XML_SetUnknownEncodingHandler(parser, unknownEncoding, nullptr);
    XML_SetParamEntityParsing(parser, XML_PARAM_ENTITY_PARSING_NEVER);
    std::vector<char> buffer(1 << 16);
    bool ok = true;
    for (;;) {
      const size_t n = std::fread(buffer.data(), 1, buffer.size(), file);
      if (n < buffer.size() && std::ferror(file)) {
        *error = "não foi possível ler " + path.string() + ": " + std::strerror(errno);
        ok = false;
        break;
      }
      // A short read without an error is the end of the file. A file of exactly 65536 bytes fills
      // the buffer once; the next read gives 0 bytes and makes the final call, which expat needs
      // to notice an unfinished document.
      const bool last = n < buffer.size();
      if (XML_Parse(parser, buffer.data(), static_cast<int>(n), last ? XML_TRUE : XML_FALSE) ==
          XML_STATUS_ERROR) {
        if (stop == Stop::kRoot) break;
        *syntax = true;
        ok = false;
        if (stop == Stop::kRefused) {
          *error = refusalMessage(path, reader->refusal_);
          break;
        }
        if (XML_GetErrorCode(parser) == XML_ERROR_NO_MEMORY) {
          *error = refusalMessage(
              path, ", linha " + std::to_string(XML_GetCurrentLineNumber(parser)) + ", coluna " +
                        std::to_string(XML_GetCurrentColumnNumber(parser) + 1) +
                        ": uma marcação XML grande demais (mais de " +
                        megabytes(kMaxXmlParserBytes) + ")");
          break;
        }
        std::string why;
        if (stop == Stop::kEntity) {
          why = "declarações de entidade não são aceitas";
        } else if (stop == Stop::kDepth) {
          why = "elementos aninhados em mais de " + std::to_string(kMaxXmlDepth) + " níveis";
        } else {
          line = XML_GetCurrentLineNumber(parser);
          column = XML_GetCurrentColumnNumber(parser);
          why = XML_ErrorString(XML_GetErrorCode(parser));
        }
        *error = "XML inválido em " + path.string() + ", linha " + std::to_string(line) +
                 ", coluna " + std::to_string(column + 1) + ": " + why;
        break;
      }
      if (last) break;
    }
    XML_ParserFree(parser);
    parser = nullptr;
    t_parserBytes = nullptr;
    // The parser is gone and this object is a local of open, so the reader must not keep the
    // pointer.
    if (reader != nullptr) reader->parse_ = nullptr;
    std::fclose(file);
    return ok;
  }
};

std::unique_ptr<XmlBibleFile> XmlBibleFile::open(const fs::path& path, std::string* error) {
  std::string ignored;
  std::string& message = error != nullptr ? *error : ignored;
  bool syntax = false;
  XmlParse detect;
  const bool detected = detect.run(path, &message, &syntax);
  // An unreadable file or an entity declaration keeps the message from run. Other syntax errors
  // before the root fall through, so a plain text file is reported as an unknown format, not as
  // bad XML.
  if (!detected && (!syntax || detect.stop == XmlParse::Stop::kEntity)) return nullptr;
  std::unique_ptr<XmlBibleFile> reader;
  if (detected && detect.stop == XmlParse::Stop::kRoot && detect.root == "osis") {
    reader = std::make_unique<OsisFileReader>();
    reader->info_.origin = "Arquivo OSIS";
  } else if (detected && detect.stop == XmlParse::Stop::kRoot && detect.root == "usfx") {
    reader = std::make_unique<UsfxFileReader>();
    reader->info_.origin = "Arquivo USFX";
  } else if (detected && detect.stop == XmlParse::Stop::kRoot && detect.root == "XMLBIBLE") {
    reader = std::make_unique<ZefaniaFileReader>();
    reader->info_.origin = "Arquivo Zefania XML";
  } else {
    message = "formato não reconhecido: " + path.string() +
              " (são lidos arquivos OSIS, USFX, Zefania XML e USFM)";
    return nullptr;
  }
  reader->info_.name = path.filename().string();
  XmlParse parse;
  parse.reader = reader.get();
  if (!parse.run(path, &message, &syntax)) return nullptr;
  reader->endDocument();
  // A refusal made in endDocument comes when no parse is left to stop, so it has to be tested
  // here.
  if (reader->refused()) {
    message = refusalMessage(path, reader->refusal_);
    return nullptr;
  }
  return reader;
}

// Moves the verses out and erases the entry, so memory shrinks as books are read. An unknown book
// and one already handed out both give an empty list.
std::vector<ModuleVerse> XmlBibleFile::readBook(std::string_view osisName) {
  const auto it = books_.find(osisName);
  if (it == books_.end()) return {};
  std::vector<ModuleVerse> verses = std::move(it->second);
  books_.erase(it);
  return verses;
}

// Steps over name and value pairs up to the null. A missing attribute and an empty one give the
// same empty view; a found value is the parser's memory and lasts only during the event.
std::string_view XmlBibleFile::attribute(Attributes attributes, std::string_view name) {
  for (Attributes a = attributes; a != nullptr && a[0] != nullptr; a += 2) {
    if (name == a[0]) return a[1];
  }
  return {};
}

std::string XmlBibleFile::collapseBlanks(std::string_view text) {
  std::string out;
  bool blank = false;
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      // A blank is only noted here and written when a later character follows, which drops leading
      // and trailing ones: "  a \t b " gives "a b".
      blank = !out.empty();
    } else {
      if (blank) out.push_back(' ');
      blank = false;
      out.push_back(c);
    }
  }
  return out;
}

void XmlBibleFile::addVerse(std::string_view osisBook, ModuleVerse verse) {
  if (refused()) return;
  size_t bytes = sizeof verse + verse.text.size();
  for (const ModuleHeading& h : verse.headings) bytes += sizeof h + h.text.size();
  auto it = books_.find(osisBook);
  if (it == books_.end()) bytes += sizeof *it + osisBook.size();
  kept_ += bytes;
  // Tested before storing, so the verse that passes the limit is dropped and not kept.
  if (kept_ > kMaxXmlKeptBytes) {
    refuse("mais de " + megabytes(kMaxXmlKeptBytes) +
           " de versículos e títulos, muito além de uma Bíblia inteira");
    return;
  }
  if (it == books_.end()) {
    it = books_.emplace(std::string(osisBook), std::vector<ModuleVerse>()).first;
  }
  it->second.push_back(std::move(verse));
}

XmlBibleFile::Position XmlBibleFile::position() const {
  if (parse_ == nullptr || parse_->parser == nullptr) return {};
  return {XML_GetCurrentLineNumber(parse_->parser), XML_GetCurrentColumnNumber(parse_->parser)};
}

void XmlBibleFile::refuse(std::string_view why, Position where) {
  if (refused()) return;
  if (where.line > 0) {
    refusal_ =
        ", linha " + std::to_string(where.line) + ", coluna " + std::to_string(where.column + 1);
  }
  // Added even without a place, so refusal_ is never empty after a refusal, which is what
  // refused() tests.
  refusal_ += ": ";
  refusal_ += why;
  if (parse_ != nullptr && parse_->stop == XmlParse::Stop::kNone) {
    parse_->stopHere(XmlParse::Stop::kRefused);
  }
}

void XmlBibleFile::refuse(std::string_view why) { refuse(why, Position()); }

bool XmlBibleFile::tooLong(const std::string& buffer, std::string_view what, Position where) {
  // Exactly 1 MB is accepted and one byte more is refused.
  if (buffer.size() <= kMaxXmlTextBytes) return false;
  refuse(std::string(what) + " com mais de " + megabytes(kMaxXmlTextBytes), where);
  return true;
}

}  // namespace velarim
