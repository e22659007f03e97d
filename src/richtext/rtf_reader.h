// Rich Text Format (or plain Windows-1252 text) read into a QTextDocument.
//
// The reader understands groups and destinations, the font table with its charsets, the colour
// table, character formatting (bold, italic, underline, strike-through, font, size, text and
// background colour), paragraph alignment, tabs and line breaks, `\'hh` in the code page of
// the document or of the font, and `\uN` with its `\ucN` fallback characters. Every
// destination it does not show (styles, document information, pictures, field instructions,
// page descriptions, anything behind `\*`) is skipped.
//
// Damaged input gives whatever text could be recovered: reading never fails, never recurses
// on nesting and always ends. Any thread may call it on a document that thread owns. A
// document that no editor shows has no layout and is only filled; one that an editor shows is
// laid out as well while it is read, which costs several times more for a large file.
#ifndef VELARIM_RICHTEXT_RTF_READER_H_
#define VELARIM_RICHTEXT_RTF_READER_H_

#include <atomic>
#include <cstddef>
#include <string_view>

class QTextDocument;

namespace velarim {

// How another thread follows a read: `read`, when given, receives now and then the number of
// bytes read so far; when `cancel` is given and becomes true, the read stops at the next check
// and the document holds what was read until then.
struct RtfReadProgress {
  std::atomic<size_t>* read = nullptr;
  const std::atomic<bool>* cancel = nullptr;
};

// Replaces the document's content with the text and formatting of the bytes. Bytes that begin
// with "{\rtf" are Rich Text Format; anything else is plain Windows-1252 text whose lines (CR
// LF, LF or CR) become paragraphs. A paragraph mark at the very end closes the last paragraph
// and adds no empty one after it.
void readRtf(std::string_view bytes, QTextDocument& document, const RtfReadProgress& progress = {});

}  // namespace velarim

#endif  // VELARIM_RICHTEXT_RTF_READER_H_
