/*
 * Checks that interpretarPassagem turns a typed Bible reference, in Portuguese or English, into a
 * PassagemBiblica with book, chapter and verses counted from zero. The cases are UTF-8 literals
 * that interpretar converts to Windows-1252 before parsing, and the tests then compare the
 * resulting fields with expected values. In tipo, 0 goes with a single verse, 1 with a verse
 * range, 2 with a chapter alone and 255 with text that forms no reference. Separate tests cover
 * the number syntax, the abbreviations, the full names of the 66 books and spellings that must be
 * rejected.
 */
#include "bible/passagem_biblica.h"

#include <gtest/gtest.h>

#include <string>

#include "util/cp1252.h"

namespace velarim {
namespace {

// Stands in the tables for a field the parser must leave unwritten. A chapter-only reference, for
// example, expects it in both verse fields, so the tests also notice a parser that fills in verse
// 0 on its own.
constexpr int kN = PassagemBiblica::kNaoEscrito;

// The parser works on Windows-1252 bytes, where an accented letter takes one byte, while the
// literals here hold two UTF-8 bytes for it. Without the conversion "Jó" would reach the parser as
// three bytes and the accented rows would test the wrong input.
PassagemBiblica interpretar(const char* utf8) {
  return interpretarPassagem(utf8ToWindows1252(utf8));
}

// Pins the number syntax: a colon or a full stop separates chapter and verse, blanks around the
// parts are optional, and leading zeros are ignored. An incomplete tail falls back to the shorter
// form, so "Gn 1:" is the chapter and "Gn 1:2-" the single verse. A range of chapters such as "Gn
// 1-3" is not accepted.
TEST(InterpretarPassagem, ReadsTheThreeShapes) {
  static const struct {
    const char* texto;
    // Expected numbers are the typed ones minus one: "Sl 23:1-6" gives livro 18, capitulo 22,
    // inicial 0 and final_ 5. The subtraction has no lower limit, so "Gn 0:0" expects -1 twice.
    // The largest int still fits, 2147483647 becoming 2147483646, while 99999999999 does not fit
    // and makes the reference fail.
    int tipo, livro, capitulo, inicial, final_;
  } kCasos[] = {
      {"Gn 1:1", 0, 0, 0, 0, kN},
      {"gn1:1", 0, 0, 0, 0, kN},
      {"GÊNESIS 1.1", 0, 0, 0, 0, kN},
      {"Genesis 1:1", 0, 0, 0, 0, kN},
      {"Sl 23", 2, 18, 22, kN, kN},
      {"Sl 23:1-6", 1, 18, 22, 0, 5},
      {"  1 Co 13 : 4 - 7 ", 1, 45, 12, 3, 6},
      {"Ap 22.21", 0, 65, 21, 20, kN},
      {"Gn 1:", 2, 0, 0, kN, kN},
      {"Gn 1:2-", 0, 0, 0, 1, kN},
      {"Gn 0:0", 0, 0, -1, -1, kN},
      {"Gn 007:010", 0, 0, 6, 9, kN},
      {"Gn 2147483647", 2, 0, 2147483646, kN, kN},
      // The book part was recognised but the numbers form no reference: only livro written.
      {"Gn 1:-5", 255, 0, kN, kN, kN},
      {"Gn 99999999999:1", 255, 0, kN, kN, kN},
      // Not a reference at all: nothing written.
      {"Gn", 255, kN, kN, kN, kN},
      {"1:1", 255, kN, kN, kN, kN},
      {"Gn a:1", 255, kN, kN, kN, kN},
      {"Gn 1:a", 255, kN, kN, kN, kN},
      {"Gn 1:1-b", 255, kN, kN, kN, kN},
      {"Gn 1-3", 255, kN, kN, kN, kN},
      {"Gn 1:2:3", 255, kN, kN, kN, kN},
      {"Xyz 1:1", 255, kN, kN, kN, kN},
      {"", 255, kN, kN, kN, kN},
      {"    ", 255, kN, kN, kN, kN},
  };
  for (const auto& caso : kCasos) {
    // Adds the typed text to a failure message; without it a mismatch would show only the numbers
    // and not the row they came from.
    SCOPED_TRACE(caso.texto);
    PassagemBiblica p = interpretar(caso.texto);
    // The five checks are EXPECT and not ASSERT, so one wrong field does not hide the others or
    // the rows that follow. The unwritten fields are compared too, which is what separates the two
    // kinds of 255: one with livro set and one with nothing set.
    EXPECT_EQ(caso.tipo, p.tipo);
    EXPECT_EQ(caso.livro, p.livro);
    EXPECT_EQ(caso.capitulo, p.capitulo);
    EXPECT_EQ(caso.inicial, p.versiculoInicial);
    EXPECT_EQ(caso.final_, p.versiculoFinal);
  }
}

// Checks which book a spelling leads to, above all where short forms lie close together: "Ez" is
// 25 but "Ezra" 14, and "Fil" is 49 but "Filemon" 56. A numeral may be Arabic or Roman, in either
// case, and may touch the name, as in "IISm". A change to the parser's book table can easily move
// one of these to its neighbour.
TEST(InterpretarPassagem, KnowsTheSpellingsOfTheBooks) {
  static const struct {
    const char* texto;
    // The zero-based book number, so Genesis would be 0 and Revelation is 65.
    int livro;
  } kCasos[] = {
      // "JO" is Job only with an accented O.
      {"Jó 1:1", 17},
      {"JÓ 1:1", 17},
      {"jó1:1", 17},
      {"Jo 1:1", 42},
      {"JO 1:1", 42},
      {"Jô 1:1", 42},
      {"Job 1:1", 17},
      {"João 3:16", 42},
      {"1 Jo 1:1", 61},
      {"IIIJo 1", 63},
      // Arabic and Roman numerals, accents, blanks, case.
      {"1 Co 13:4", 45},
      {"I Co 13:4", 45},
      {"1Coríntios 13:4", 45},
      {"i coríntios 13", 45},
      {"II Pe 1:1", 60},
      {"2Pet 1:1", 60},
      {"ii pedro 1", 60},
      {"III João 1", 63},
      {"I Samuel 1", 8},
      {"IISm 1", 9},
      {"1 Reis 1", 10},
      {"II Kings 1", 11},
      {"1 Crônicas 1", 12},
      {"2chr 1", 13},
      {"1 Tessalonicenses 1", 51},
      {"ii thess 1", 52},
      {"1 Timóteo 1", 53},
      {"IITM 1", 54},
      // Long names and the first row that matches.
      {"Cantares de Salomão 2:1", 21},
      {"Cântico dos Cânticos 1", 21},
      {"Song of Solomon 1", 21},
      {"Fil 1:1", 49},
      {"Filemon 1", 56},
      {"Philem 1", 56},
      {"Lamentações 1", 24},
      {"Ezequiel 1", 25},
      {"Ez 1", 25},
      {"Ezra 1", 14},
      {"Atos 1", 43},
      {"At 1", 43},
      {"Deuteronômio 1", 4},
      {"Êxodo 20", 1},
      {"Salmo 1", 18},
      {"Psalm 1", 18},
      {"Habacuque 1", 34},
      {"Obadias 1", 30},
      {"Jd 1", 64},
      {"Rev 1", 65},
  };
  for (const auto& caso : kCasos) {
    SCOPED_TRACE(caso.texto);
    PassagemBiblica p = interpretar(caso.texto);
    // The rows mix chapters and single verses, so the test asks only that a reference was
    // recognised. Checking livro alone would not be enough, because the parser also writes it for
    // a text such as "Gn 1:-5", which it then reports as 255.
    EXPECT_NE(255, p.tipo);
    EXPECT_EQ(caso.livro, p.livro);
  }
}

// Walks both name lists in step and expects the array index back as the book number. The numbered
// books are written with Arabic numerals here; the Roman forms are tested in the table of
// spellings.
TEST(InterpretarPassagem, KnowsEveryFullBookNameInPortugueseAndEnglish) {
  // The position of a name is its expected livro, so the order must stay canonical: swapping two
  // entries changes what the test demands. With fewer than 66 names the remaining pointers would
  // be null and building a std::string from them would be undefined, while more than 66 would not
  // compile.
  static const char* const kPortugues[66] = {"Gênesis",
                                             "Êxodo",
                                             "Levítico",
                                             "Números",
                                             "Deuteronômio",
                                             "Josué",
                                             "Juízes",
                                             "Rute",
                                             "1 Samuel",
                                             "2 Samuel",
                                             "1 Reis",
                                             "2 Reis",
                                             "1 Crônicas",
                                             "2 Crônicas",
                                             "Esdras",
                                             "Neemias",
                                             "Ester",
                                             "Jó",
                                             "Salmos",
                                             "Provérbios",
                                             "Eclesiastes",
                                             "Cantares",
                                             "Isaías",
                                             "Jeremias",
                                             "Lamentações",
                                             "Ezequiel",
                                             "Daniel",
                                             "Oséias",
                                             "Joel",
                                             "Amós",
                                             "Obadias",
                                             "Jonas",
                                             "Miquéias",
                                             "Naum",
                                             "Habacuque",
                                             "Sofonias",
                                             "Ageu",
                                             "Zacarias",
                                             "Malaquias",
                                             "Mateus",
                                             "Marcos",
                                             "Lucas",
                                             "João",
                                             "Atos",
                                             "Romanos",
                                             "1 Coríntios",
                                             "2 Coríntios",
                                             "Gálatas",
                                             "Efésios",
                                             "Filipenses",
                                             "Colossenses",
                                             "1 Tessalonicenses",
                                             "2 Tessalonicenses",
                                             "1 Timóteo",
                                             "2 Timóteo",
                                             "Tito",
                                             "Filemon",
                                             "Hebreus",
                                             "Tiago",
                                             "1 Pedro",
                                             "2 Pedro",
                                             "1 João",
                                             "2 João",
                                             "3 João",
                                             "Judas",
                                             "Apocalipse"};
  // Must stay parallel to kPortugues: the same index has to mean the same book in both arrays, for
  // instance 58 for "Tiago" and "James".
  static const char* const kIngles[66] = {"Genesis",
                                          "Exodus",
                                          "Leviticus",
                                          "Numbers",
                                          "Deuteronomy",
                                          "Joshua",
                                          "Judges",
                                          "Ruth",
                                          "1 Samuel",
                                          "2 Samuel",
                                          "1 Kings",
                                          "2 Kings",
                                          "1 Chronicles",
                                          "2 Chronicles",
                                          "Ezra",
                                          "Nehemiah",
                                          "Esther",
                                          "Job",
                                          "Psalms",
                                          "Proverbs",
                                          "Ecclesiastes",
                                          "Song of Solomon",
                                          "Isaiah",
                                          "Jeremiah",
                                          "Lamentations",
                                          "Ezekiel",
                                          "Daniel",
                                          "Hosea",
                                          "Joel",
                                          "Amos",
                                          "Obadiah",
                                          "Jonah",
                                          "Micah",
                                          "Nahum",
                                          "Habakkuk",
                                          "Zephaniah",
                                          "Haggai",
                                          "Zechariah",
                                          "Malachi",
                                          "Matthew",
                                          "Mark",
                                          "Luke",
                                          "John",
                                          "Acts",
                                          "Romans",
                                          "1 Corinthians",
                                          "2 Corinthians",
                                          "Galatians",
                                          "Ephesians",
                                          "Philippians",
                                          "Colossians",
                                          "1 Thessalonians",
                                          "2 Thessalonians",
                                          "1 Timothy",
                                          "2 Timothy",
                                          "Titus",
                                          "Philemon",
                                          "Hebrews",
                                          "James",
                                          "1 Peter",
                                          "2 Peter",
                                          "1 John",
                                          "2 John",
                                          "3 John",
                                          "Jude",
                                          "Revelation"};
  for (int livro = 0; livro < 66; ++livro) {
    for (const char* nome : {kPortugues[livro], kIngles[livro]}) {
      // The comparison is between pointers, not text. It works because the loop copies the very
      // pointer held in kIngles, and it skips only the English name, so "Jonas" is still checked
      // for book 31.
      if (livro == 31 && nome == kIngles[livro]) continue;  // "Jonah" is not a spelling
      // The same chapter and verse serve for each book, even for one-chapter books such as Obadiah
      // or Jude. Expecting tipo 0 there also shows that the parser does not check whether the
      // chapter exists.
      const std::string texto = std::string(nome) + " 3:16";
      SCOPED_TRACE(texto);
      PassagemBiblica p = interpretar(texto.c_str());
      EXPECT_EQ(0, p.tipo);
      EXPECT_EQ(livro, p.livro);
    }
  }
}

// Near misses must be refused and not matched to the closest book. A tab does not count as a
// blank, a stray character after the name spoils it, and a numeral that no book of that name
// carries, as in "4 Reis" or "IV Reis", is refused as well. The bytes C2 B9 are the UTF-8 form of
// a superscript one, which becomes the single byte B9 after conversion.
TEST(InterpretarPassagem, UnknownSpellingsAreNotReferences) {
  for (const char* texto : {"Jonah 1:1", "Filemom 1", "Gn\t1:1", "4 Reis 1", "IV Reis 1",
                            "Salmos\xC2\xB9 1", "Gn`1:1"}) {
    SCOPED_TRACE(texto);
    // Only tipo is checked, so these cases say nothing about whether livro was written before the
    // text was refused.
    EXPECT_EQ(255, interpretar(texto).tipo);
  }
}

}  // namespace
}  // namespace velarim
