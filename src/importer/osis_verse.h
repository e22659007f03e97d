// The plain text and headings of one verse entry of an OSIS module, as SWORD stores it.
//
// SWORD keeps each verse as a piece of OSIS markup: the verse's words (with Strong's numbers
// and morphology in attributes), notes, milestones of paragraphs and poetry lines, and the
// titles that stand before the verse. The last verse of a chapter also carries the end of the
// chapter and whatever the module put after it (the glossary that follows Revelation in some
// modules).
//
// The text is every character outside tags, with the entities decoded, except:
//   - notes (footnotes, cross-references) and textual variants (<rdg>) are left out; a note
//     between two words with no blank around it stands for a space (some modules lose the
//     space after a note: "God<note>...</note>created");
//   - titles are left out of the text; those that come before the first word of the verse are
//     its headings (see ModuleHeading for the kinds: type "psalm" is a psalm title; level 2,
//     type "sub" or type "parallel" a subheading; any other a section heading); titles after
//     the first word (the closing notes of Paul's letters in the KJV) are dropped;
//   - other text inside the division of what stands before the verse (<div
//     subType="x-preverse">, such as the speakers of the Song of Songs) is a subheading;
//   - everything after the chapter's end (<chapter eID=...>) is left out;
//   - paragraph, line, line-group, list and division tags stand for a space;
//   - a quotation or milestone with a marker attribute gives the marker (the module's own
//     quotation marks);
//   - a divine name is upper-cased (ASCII letters, up to an apostrophe: "Lord’s" gives
//     "LORD’s"), as printed Bibles set it in small capitals;
//   - where a word element (<w>) or an added-words element (<transChange>) starts right after
//     the end of another, with nothing between them, and letters meet there, the two hold
//     separate words and a space goes between them ("<w>allí</w><transChange>también"). In a
//     Spanish module an added object pronoun stays joined to the verb before it, as Spanish
//     writes it ("<w>sáca</w><transChange>lo</transChange>" gives "sácalo"; see
//     isSpanishEnclitic in the source for how the verb is told from other words).
// Blanks are kept as they come; collapsing them is the caller's business.
//
// Pure; any thread.
#ifndef VELARIM_IMPORTER_OSIS_VERSE_H_
#define VELARIM_IMPORTER_OSIS_VERSE_H_

#include <string>
#include <string_view>
#include <vector>

#include "importer/module_reader.h"

namespace velarim {

struct OsisVerse {
  std::string text;                     // UTF-8
  std::vector<ModuleHeading> headings;  // in order
};

// `language` is the module's language code ("en", "es"); it matters only for Spanish.
OsisVerse parseOsisVerse(std::string_view markup, std::string_view language = {});

// The headings of a chapter's introduction, the entry that stands before its first verse (the
// KJV's "ALEPH." before Psalm 119, the WEB's "BOOK 1" before Psalm 1 and its speakers before
// chapters of the Song of Songs): every title, in its kind, and every other text as a
// subheading, in order.
std::vector<ModuleHeading> parseOsisChapterIntro(std::string_view markup);

// Upper-cases a divine name, text[from..] (UTF-8), as printed Bibles set it in small capitals:
// its ASCII letters and the accented Latin letters à..þ, up to an apostrophe ("Lord’s" gives
// "LORD’s", "Jeová" gives "JEOVÁ").
void upperCaseDivineName(std::string& text, size_t from);

}  // namespace velarim

#endif  // VELARIM_IMPORTER_OSIS_VERSE_H_
