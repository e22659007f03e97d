// A QTextDocument written as Rich Text Format, in the form a system rich-text control writes:
// `\rtf1\ansi\ansicpg1252\deff0`, a font table and a colour table, `\uc1`, one `\pard`
// paragraph after another with its alignment, runs with their font, size, colour, highlight,
// bold, italic, underline and strike-through. Characters of Windows-1252 are written as
// themselves or `\'hh`, every other character as `\uN?`; lines end in CR LF.
//
// What it writes reads back through readRtf into the same text and formatting. Any thread may
// call it on a document that thread owns.
#ifndef VELARIM_RICHTEXT_RTF_WRITER_H_
#define VELARIM_RICHTEXT_RTF_WRITER_H_

#include <string>

class QTextDocument;

namespace velarim {

// The document as Rich Text Format bytes (ASCII only).
std::string writeRtf(const QTextDocument& document);

}  // namespace velarim

#endif  // VELARIM_RICHTEXT_RTF_WRITER_H_
