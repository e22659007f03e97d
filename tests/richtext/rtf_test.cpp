/*
 * Feeds byte strings to readRtf and documents to writeRtf, then checks the text, character
 * formatting and paragraph alignment that come out. The input comes from sample files on disk,
 * from a document built in code by everyAttribute, and from literals in the tests and ReadCase
 * tables. Small predicates such as isBold, colored and sized are handed to everyCharacter, which
 * applies them across a found text, while expectSameTextAndFormatting walks two whole documents in
 * step for the round trips. The tests rely on the application object that GuiEnvironment creates
 * before the first of them runs and destroys after the last.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "richtext/rtf_reader.h"
#include "richtext/rtf_writer.h"
#include "support/files.h"

namespace velarim {
namespace {

// Fonts and formats need the application object; one lives for the whole program.
class GuiEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    // QGuiApplication keeps using argc and argv for as long as it lives, so all three variables
    // are static and outlast this call. The array ends in a null pointer, as the one given to main
    // does.
    static int argc = 1;
    static char name[] = "richtext_tests";
    static char* argv[] = {name, nullptr};
    app_ = std::make_unique<QGuiApplication>(argc, argv);
  }
  // Ends the application right after the last test instead of leaving it until GoogleTest deletes
  // the environment.
  void TearDown() override { app_.reset(); }

 private:
  std::unique_ptr<QGuiApplication> app_;
};
// Registration happens during static initialisation, but SetUp runs only once the tests are
// started, so nothing initialised at namespace scope can count on the application existing.
// GoogleTest takes ownership of the environment and deletes it; kGui must not be deleted here.
const auto* const kGui = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

const std::filesystem::path kSamples = std::filesystem::path(VELARIM_SHARED_FIXTURES) / "rtf";

std::unique_ptr<QTextDocument> read(std::string_view bytes) {
  auto document = std::make_unique<QTextDocument>();
  readRtf(bytes, *document);
  return document;
}

// The "<missing>" check does not stop the test: it records a failure that names the path, and the
// marker is then read like any other bytes, so the caller still gets a document and not null.
std::unique_ptr<QTextDocument> readSample(const std::string& name) {
  std::string bytes = test::fileBytes(kSamples / name);
  EXPECT_NE("<missing>", bytes) << "sample not found: " << (kSamples / name);
  return read(bytes);
}

// The plain text the sample's README gives: its UTF-8 lines, one paragraph each.
QString expectedText(const std::string& name) {
  QString text = QString::fromStdString(test::fileBytes(kSamples / name));
  // toPlainText puts a newline between paragraphs and none after the last, so one final newline is
  // dropped: "a\nb\n" becomes "a\nb". Only one goes, so a file ending in two newlines still
  // describes an empty last paragraph.
  if (text.endsWith(u'\n')) text.chop(1);
  return text;
}

// True when every character of the first occurrence of `text` has the format `check` wants.
bool everyCharacter(const QTextDocument& document, const QString& text,
                    const std::function<bool(const QTextCharFormat&)>& check) {
  // The search starts at the top, ignores case and stays within one paragraph, so `text` must not
  // span two paragraphs, and an earlier match in other letter case would be the one checked.
  QTextCursor found = document.find(text);
  if (found.isNull()) {
    ADD_FAILURE() << "text not in the document: " << text.toStdString();
    return false;
  }
  // QTextCursor takes only a non-const document. The cursor is moved and asked for formats but
  // never edits, so the caller's document stays unchanged.
  QTextCursor cursor(const_cast<QTextDocument*>(&document));
  // For a match at positions 0 to 4 the cursor visits 1, 2, 3 and 4, one stop after each of the
  // four characters.
  for (int p = found.selectionStart(); p < found.selectionEnd(); ++p) {
    cursor.setPosition(p + 1);  // the format of the character before the cursor
    if (!check(cursor.charFormat())) return false;
  }
  return true;
}

Qt::Alignment alignmentOf(const QTextDocument& document, const QString& text) {
  // The mask removes the vertical flags. A paragraph with no alignment set reports AlignLeft, so
  // it compares equal to one set to the left explicitly.
  return document.find(text).block().blockFormat().alignment() & Qt::AlignHorizontal_Mask;
}

// Any weight from DemiBold up counts as bold. A format with no weight set reports Normal and so
// counts as not bold.
bool isBold(const QTextCharFormat& f) { return f.fontWeight() >= QFont::DemiBold; }
bool isItalic(const QTextCharFormat& f) { return f.fontItalic(); }
bool isUnderlined(const QTextCharFormat& f) { return f.fontUnderline(); }
bool isStruck(const QTextCharFormat& f) { return f.fontStrikeOut(); }
std::function<bool(const QTextCharFormat&)> colored(QColor color) {
  return [color](const QTextCharFormat& f) {
    // An unset foreground yields a default brush whose colour is black, so without the property
    // test uncoloured text would pass as explicitly black.
    return f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().color() == color;
  };
}
std::function<bool(const QTextCharFormat&)> sized(double points) {
  // Exact comparison works because RTF sizes are whole half points, which a double holds exactly.
  // An unset size reads as 0, so a match also proves that the size is stated on the text and not
  // left to the document's default font.
  return [points](const QTextCharFormat& f) { return f.fontPointSize() == points; };
}
std::function<bool(const QTextCharFormat&)> family(const QString& name) {
  return [name](const QTextCharFormat& f) {
    // The emptiness test protects first(), which must not be called on an empty list. Only the
    // preferred family is compared; fallbacks after it are ignored.
    return !f.fontFamilies().toStringList().isEmpty() &&
           f.fontFamilies().toStringList().first() == name;
  };
}
// Passed to everyCharacter, this demands that every character lacks the attribute. Negating the
// result of everyCharacter instead would already be satisfied by a single character without it.
auto negated(std::function<bool(const QTextCharFormat&)> check) {
  return [check](const QTextCharFormat& f) { return !check(f); };
}

// The samples live outside the checkout; a checkout without them skips these cases and says so.
class RtfSamples : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip raised in SetUp keeps the test body from running, so readSample is not reached when
    // the directory is absent.
    if (!std::filesystem::is_directory(kSamples))
      GTEST_SKIP() << "the shared samples are not at " << kSamples
                   << " (configure with -DVELARIM_SHARED_FIXTURES=<dir>)";
  }
};

TEST_F(RtfSamples, WordProcessorSample) {
  auto doc = readSample("processador-de-texto.rtf");
  EXPECT_EQ(expectedText("processador-de-texto.txt"), doc->toPlainText());
  EXPECT_TRUE(everyCharacter(*doc, "João 3:16", isBold));
  EXPECT_TRUE(everyCharacter(*doc, "Estudo de ", negated(isBold)));
  EXPECT_TRUE(everyCharacter(*doc, "Porque Deus amou o mundo de tal maneira", isItalic));
  EXPECT_TRUE(everyCharacter(*doc, " que deu", negated(isItalic)));
  EXPECT_TRUE(everyCharacter(*doc, "unigênito", isUnderlined));
  EXPECT_TRUE(everyCharacter(*doc, "Lembrar:", colored(QColor(192, 0, 0))));
  EXPECT_TRUE(everyCharacter(*doc, "graça", colored(QColor(0, 128, 0))));
  EXPECT_TRUE(everyCharacter(*doc, "fé", colored(QColor(0, 0, 255))));
  EXPECT_TRUE(everyCharacter(*doc, " e ", negated(colored(QColor(0, 128, 0)))));
  EXPECT_TRUE(everyCharacter(*doc, "Lembrar: graça e fé", sized(16)));
  EXPECT_EQ(Qt::AlignHCenter, alignmentOf(*doc, "Lembrar:"));
  EXPECT_TRUE(everyCharacter(*doc, "rascunho antigo", isStruck));
  EXPECT_TRUE(everyCharacter(*doc, " revisão", negated(isStruck)));
  EXPECT_TRUE(everyCharacter(*doc, "rascunho antigo — revisão às 22h", sized(10)));
  EXPECT_EQ(Qt::AlignRight, alignmentOf(*doc, "rascunho antigo"));
  EXPECT_EQ(Qt::AlignLeft, alignmentOf(*doc, "Estudo de"));
  EXPECT_TRUE(everyCharacter(*doc, "Estudo de", family("Liberation Serif")));
}

TEST_F(RtfSamples, SystemEditorSample) {
  auto doc = readSample("editor-do-sistema.rtf");
  EXPECT_EQ(expectedText("editor-do-sistema.txt"), doc->toPlainText());
  EXPECT_EQ(5, doc->blockCount());
  EXPECT_TRUE(everyCharacter(*doc, "Pregação", isBold));
  EXPECT_TRUE(everyCharacter(*doc, " sobre ", negated(isBold)));
  EXPECT_TRUE(everyCharacter(*doc, "Salmo 23", isItalic));
  EXPECT_TRUE(everyCharacter(*doc, "o Senhor é o meu pastor", isUnderlined));
  EXPECT_TRUE(everyCharacter(*doc, ", nada", negated(isUnderlined)));
  EXPECT_TRUE(everyCharacter(*doc, "nada me faltará", colored(QColor(255, 0, 0))));
  const QString third = "Deitar-me faz em verdes pastos";
  EXPECT_EQ(Qt::AlignHCenter, alignmentOf(*doc, third));
  EXPECT_TRUE(everyCharacter(*doc, third, colored(QColor(0, 128, 0))));
  EXPECT_TRUE(everyCharacter(*doc, third, family("Arial")));
  EXPECT_TRUE(everyCharacter(*doc, third, sized(14)));
  // These paragraphs surround the centred Arial 14 one, so the loop shows that its font, size and
  // alignment do not leak into its neighbours.
  for (const QString& rest : {QString("Data: 15/12/2026"), QString("Pregação sobre Salmo 23"),
                              QString("Guia-me mansamente a águas tranqüilas.")}) {
    SCOPED_TRACE(rest.toStdString());
    EXPECT_TRUE(everyCharacter(*doc, rest, family("Times New Roman")));
    EXPECT_TRUE(everyCharacter(*doc, rest, sized(10)));
    EXPECT_EQ(Qt::AlignLeft, alignmentOf(*doc, rest));
  }
}

// readRtf receives bytes and no file name, so the choice of plain text rests on the content and
// not on the extension.
TEST_F(RtfSamples, PlainTextSampleIsReadAsWindows1252) {
  auto doc = readSample("texto-simples.bbl");
  EXPECT_EQ(expectedText("texto-simples.txt"), doc->toPlainText());
  EXPECT_EQ(2, doc->blockCount());
}

// A document that uses every attribute the writer knows, in runs and paragraphs.
std::unique_ptr<QTextDocument> everyAttribute() {
  auto doc = std::make_unique<QTextDocument>();
  // The first run below sets neither family nor size and takes both from this default font, so the
  // writer has to look them up there to write them out.
  QFont base("Times New Roman");
  base.setPointSize(10);
  doc->setDefaultFont(base);
  QTextCursor cursor(doc.get());
  // Each call starts from an empty format, so the attributes of one run do not pile up on the
  // next.
  auto format = [](auto change) {
    QTextCharFormat f;
    change(f);
    return f;
  };
  cursor.insertText("Data: 15/12/2026 - Hora:10:31:07");
  QTextBlockFormat centred;
  centred.setAlignment(Qt::AlignHCenter);
  cursor.insertBlock(centred);
  cursor.insertText("negrito", format([](auto& f) { f.setFontWeight(QFont::Bold); }));
  cursor.insertText(" itálico", format([](auto& f) { f.setFontItalic(true); }));
  cursor.insertText(" sublinhado", format([](auto& f) { f.setFontUnderline(true); }));
  cursor.insertText(" riscado", format([](auto& f) { f.setFontStrikeOut(true); }));
  QTextBlockFormat right;
  right.setAlignment(Qt::AlignRight);
  cursor.insertBlock(right, QTextCharFormat());
  cursor.insertText("Arial 14 vermelho", format([](auto& f) {
                      f.setFontFamilies({"Arial"});
                      f.setFontPointSize(14);
                      f.setForeground(QColor(255, 0, 0));
                    }));
  cursor.insertText(" marcado", format([](auto& f) { f.setBackground(QColor(255, 255, 0)); }));
  cursor.insertText(" 10,5 pt verde", format([](auto& f) {
                      // RTF counts sizes in half points, so 10.5 is the case that needs an odd
                      // number, 21.
                      f.setFontPointSize(10.5);
                      f.setForeground(QColor(0, 128, 0));
                    }));
  QTextBlockFormat justified;
  justified.setAlignment(Qt::AlignJustify);
  cursor.insertBlock(justified, QTextCharFormat());
  // Mixes a tab, characters that Windows-1252 has, characters it lacks, one beyond 16 bits that
  // needs a surrogate pair, and the three characters RTF itself reserves.
  cursor.insertText(QString::fromUtf8("\tação € “aspas” – Ω Ж 中 😀 {chaves} \\barra\\"));
  cursor.insertText(QString::fromUtf8("\u2028segunda linha\u00A0sem quebra"), format([](auto& f) {
                      f.setFontWeight(QFont::Bold);
                      f.setFontItalic(true);
                      f.setFontUnderline(true);
                      f.setFontStrikeOut(true);
                      f.setFontFamilies({"DejaVu Sans"});
                    }));
  // The reader adds no paragraph for a final paragraph mark, so this empty one survives only if
  // the writer gives it a mark of its own.
  cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());  // an empty last paragraph
  return doc;
}

// Every character's text and the formatting the writer keeps, and every paragraph's alignment.
void expectSameTextAndFormatting(const QTextDocument& expected, const QTextDocument& actual) {
  ASSERT_EQ(expected.toPlainText(), actual.toPlainText());
  // A line separator and a paragraph end both appear as a newline in toPlainText, so equal text
  // alone does not prove equal paragraphs. The loop below also steps both documents together and
  // needs equal counts.
  ASSERT_EQ(expected.blockCount(), actual.blockCount());
  for (QTextBlock a = expected.begin(), b = actual.begin(); a.isValid();
       a = a.next(), b = b.next()) {
    EXPECT_EQ(a.blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              b.blockFormat().alignment() & Qt::AlignHorizontal_Mask)
        << a.text().toStdString();
  }
  QTextCursor ca(const_cast<QTextDocument*>(&expected));
  QTextCursor cb(const_cast<QTextDocument*>(&actual));
  // characterCount includes the final paragraph separator, so the last valid cursor position is
  // one less. A document holding "ab" counts 3 and is checked at positions 1 and 2.
  for (int p = 1; p < expected.characterCount(); ++p) {
    ca.setPosition(p);
    cb.setPosition(p);
    QTextCharFormat fa = ca.charFormat(), fb = cb.charFormat();
    SCOPED_TRACE(p);
    QFont da = expected.defaultFont();
    // The expected side may fall back on its default font, but the read side gets no fallback: a
    // family missing there gives an empty string, and a missing size gives 0, so both must be
    // explicit after reading.
    QString familyA = fa.fontFamilies().toStringList().value(0, da.family());
    EXPECT_EQ(familyA, fb.fontFamilies().toStringList().value(0));
    EXPECT_EQ(fa.fontPointSize() > 0 ? fa.fontPointSize() : da.pointSizeF(), fb.fontPointSize());
    EXPECT_EQ(isBold(fa), isBold(fb));
    EXPECT_EQ(fa.fontItalic(), fb.fontItalic());
    EXPECT_EQ(fa.fontUnderline(), fb.fontUnderline());
    EXPECT_EQ(fa.fontStrikeOut(), fb.fontStrikeOut());
    // Presence is compared as well as colour, because an unset brush and an explicit black one
    // report the same colour.
    EXPECT_EQ(fa.hasProperty(QTextFormat::ForegroundBrush),
              fb.hasProperty(QTextFormat::ForegroundBrush));
    EXPECT_EQ(fa.foreground().color(), fb.foreground().color());
    EXPECT_EQ(fa.hasProperty(QTextFormat::BackgroundBrush),
              fb.hasProperty(QTextFormat::BackgroundBrush));
    EXPECT_EQ(fa.background().color(), fb.background().color());
    // Stops after the first differing position instead of reporting every later one. HasFailure
    // covers the whole running test, so a failure recorded before this call also ends the loop
    // after one position.
    if (::testing::Test::HasFailure()) return;
  }
}

TEST(RtfRoundTrip, EveryAttributeReadsBackTheSame) {
  auto original = everyAttribute();
  std::string bytes = writeRtf(*original);
  auto back = read(bytes);
  expectSameTextAndFormatting(*original, *back);
  // Reading and writing again changes nothing.
  EXPECT_EQ(bytes, writeRtf(*back));
}

// Only content is compared here, not bytes, since a sample need not use the control words the
// writer would choose.
TEST_F(RtfSamples, SurviveWritingAndReading) {
  for (const char* name : {"processador-de-texto.rtf", "editor-do-sistema.rtf"}) {
    SCOPED_TRACE(name);
    auto doc = readSample(name);
    auto back = read(writeRtf(*doc));
    expectSameTextAndFormatting(*doc, *back);
  }
}

TEST(RtfWriter, WritesTheSystemEditorForm) {
  auto doc = everyAttribute();
  std::string bytes = writeRtf(*doc);
  EXPECT_EQ(0u, bytes.find("{\\rtf1\\ansi\\ansicpg1252\\deff0")) << bytes;
  EXPECT_NE(std::string::npos, bytes.find("{\\fonttbl{\\f0\\fnil\\fcharset0 Times New Roman;}"));
  // The lone semicolon is entry 0, the automatic colour, so red is 1 and yellow 2, in the order
  // the runs first use them. The searched text stops before the green entry.
  EXPECT_NE(std::string::npos,
            bytes.find("{\\colortbl ;\\red255\\green0\\blue0;\\red255\\green255\\blue0;"));
  EXPECT_NE(std::string::npos, bytes.find("\\uc1\\pard\\f0\\fs20 Data: 15/12/2026"));
  // Only what changes between runs is written. Of the two spaces after \i, the first ends the
  // control word and the second is the text's own.
  EXPECT_NE(std::string::npos, bytes.find("\\pard\\qc\\b negrito\\b0\\i  it\\'e1lico"));
  EXPECT_NE(std::string::npos, bytes.find("\\tab a\\'e7\\'e3o \\'80 \\'93aspas\\'94 \\'96 "
                                          "\\u937? \\u1046? \\u20013? \\u-10179?\\u-8704? "
                                          "\\{chaves\\} \\\\barra\\\\"));
  // toPlainText turns a no-break space into an ordinary one, so the text comparison cannot tell
  // them apart; the \~ here does.
  EXPECT_NE(std::string::npos, bytes.find("\\line segunda linha\\~sem quebra\\par\r\n"));
  // Only ASCII, and every line ends in CR LF.
  for (size_t i = 0; i < bytes.size(); ++i) {
    // Where char is signed, a high byte would be negative and pass the comparison without the
    // cast.
    ASSERT_LT(static_cast<unsigned char>(bytes[i]), 0x80u) << i;
    if (bytes[i] == '\n') {
      ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << i;
    }
  }
  EXPECT_TRUE(bytes.ends_with("\\par\r\n}\r\n"));
}

TEST(RtfWriter, EmptyDocumentReadsBackEmpty) {
  QTextDocument empty;
  auto back = read(writeRtf(empty));
  EXPECT_EQ("", back->toPlainText());
  EXPECT_EQ(1, back->blockCount());
}

struct ReadCase {
  // Becomes the last part of the test's name, so it must be unique within its table and made of
  // letters, digits or underscores.
  const char* name;
  // Held as std::string because some inputs are assembled at run time, such as 100000 nested
  // braces, a depth at which one recursive call per group could exhaust the stack.
  std::string rtf;
  const char* text;  // UTF-8
};

class RtfReading : public ::testing::TestWithParam<ReadCase> {};

TEST_P(RtfReading, GivesTheText) {
  auto doc = read(GetParam().rtf);
  EXPECT_EQ(QString::fromUtf8(GetParam().text), doc->toPlainText());
}

INSTANTIATE_TEST_SUITE_P(
    Reader, RtfReading,
    ::testing::Values(
        ReadCase{"FinalParagraphMarkAddsNoParagraph", "{\\rtf1 a\\par}", "a"},
        ReadCase{"EmptyParagraphsKept", "{\\rtf1 a\\par\\par b\\par\\par}", "a\n\nb\n"},
        ReadCase{"LineEndsInTheSourceAreNotText", "{\\rtf1 a\r\nb\nc}", "abc"},
        ReadCase{"EscapedCharacters", "{\\rtf1 \\{x\\}\\\\ a\\~b\\-c\\_d}",
                 "{x}\\ a b\u00ADc\u2011d"},
        ReadCase{"SpecialCharacterWords",
                 "{\\rtf1 \\emdash\\endash\\lquote\\rquote\\ldblquote\\rdblquote\\bullet}",
                 "—–‘’“”•"},
        ReadCase{"TabAndLine", "{\\rtf1 a\\tab b\\line c}", "a\tb\nc"},
        ReadCase{"UnicodeSkipsOneFallback", "{\\rtf1 S\\u227\\'e3o}", "São"},
        ReadCase{"UnicodeSkipsTheCountGiven", "{\\rtf1\\uc2 \\u8364\\'80\\'80x}", "€x"},
        ReadCase{"UnicodeWithoutFallback", "{\\rtf1\\uc0 \\u8364 x}", "€x"},
        ReadCase{"FallbackCountIsPerGroup", "{\\rtf1{\\uc3 a}\\u233?b}", "aéb"},
        ReadCase{"BraceEndsFallback", "{\\rtf1\\uc4{\\u233}ab}", "éab"},
        ReadCase{"NegativeUnicode", "{\\rtf1 \\u-3913?}", "\uF0B7"},
        ReadCase{"SurrogatePair", "{\\rtf1 \\u-10179?\\u-8704?}", "😀"},
        ReadCase{"LoneSurrogate", "{\\rtf1 \\u-10179?x}", "\uFFFDx"},
        ReadCase{"DocumentCodePage", "{\\rtf1\\ansi\\ansicpg1251 \\'c0\\'e1}", "Аб"},
        ReadCase{"FontCharset",
                 "{\\rtf1{\\fonttbl{\\f0 A;}{\\f1\\fcharset238 B;}}\\f1\\'9a\\f0\\'9a}", "šš"},
        ReadCase{"RawHighBytesInTheCodePage", "{\\rtf1 \xe7\x80}", "ç€"},
        ReadCase{"SkippedDestinations",
                 "{\\rtf1{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}}{\\*\\generator G;}"
                 "{\\*\\unknown hidden}{\\pict 0102}shown}",
                 "shown"},
        ReadCase{"FieldShowsItsResult",
                 "{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt liga\\'e7\\'e3o}} fim}",
                 "ligação fim"},
        ReadCase{"BinaryDataSkipped", "{\\rtf1 x\\bin3 {}}y}", "xy"},
        ReadCase{"UnknownWordsIgnored", "{\\rtf1 \\foobar123 a\\zz-4 b}", "ab"},
        ReadCase{"TablesCellsAndRows", "{\\rtf1 a\\cell b\\cell\\row c}", "a\tb\t\nc"}),
    [](const auto& info) { return std::string(info.param.name); });

// Damaged input: reading ends, and what could be recovered is there.
INSTANTIATE_TEST_SUITE_P(
    Damaged, RtfReading,
    ::testing::Values(
        ReadCase{"ExtraClosingBraces", "{\\rtf1 a}} b}", "a"},
        ReadCase{"TruncatedInAGroup", "{\\rtf1 {\\b abc", "abc"},
        ReadCase{"TruncatedInAHexEscape", "{\\rtf1 ab\\'4", "ab"},
        ReadCase{"TruncatedAfterBackslash", "{\\rtf1 ab\\", "ab"},
        ReadCase{"TruncatedAfterStar", "{\\rtf1 ab{\\*", "ab"},
        ReadCase{"OnlyTheHeader", "{\\rtf", ""},
        ReadCase{"HugeBinaryLength", "{\\rtf1 a\\bin99999999999999 bc}", "a"},
        ReadCase{"NegativeBinaryLength", "{\\rtf1 a\\bin-5 bc}", "abc"},
        ReadCase{"UnicodeTooLarge", "{\\rtf1 \\u99999999999?a}", "\uFFFDa"},
        ReadCase{"UnicodeTooSmall", "{\\rtf1 \\u-99999?a}", "\uFFFDa"},
        ReadCase{"HugeFallbackCount", "{\\rtf1\\uc999999999 \\u233 abcdefghijklmnopqrstu}",
                 "éqrstu"},
        ReadCase{"DocumentStructureMarks", "{\\rtf1 a\\u65532?\\u64976?\\u64977?b\\u8233?c}",
                 "ab\nc"},
        ReadCase{"UnknownCodePageIsWindows1252", "{\\rtf1\\ansicpg99999 \\'e9}", "é"},
        ReadCase{"ColourIndexOutOfTheTable", "{\\rtf1{\\colortbl;\\red1;}\\cf99 a\\cf-3 b}", "ab"},
        ReadCase{"FontIndexOutOfTheTable", "{\\rtf1\\f12345 a\\'e9}", "aé"},
        ReadCase{"VeryLongControlWord",
                 "{\\rtf1 a\\" + std::string(100000, 'x') + "12345678901234567890 b}", "ab"},
        ReadCase{"ControlBytesInText", std::string("{\\rtf1 a\x01\x1f\x7f\\'00\\'07\\u127?b}"),
                 "ab"},
        ReadCase{
            "NestedVeryDeep",
            "{\\rtf1 " + std::string(100000, '{') + "fundo" + std::string(100000, '}') + " fim}",
            "fundo fim"},
        ReadCase{"NestedVeryDeepUnclosed", "{\\rtf1 " + std::string(100000, '{') + "fundo",
                 "fundo"},
        ReadCase{"DeepInsideSkippedGroup",
                 "{\\rtf1 {\\*\\x" + std::string(100000, '{') + "oculto" +
                     std::string(100000, '}') + "}visto}",
                 "visto"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RtfReader, NotRtfIsWindows1252PlainText) {
  // Without the opening brace, "rtf1" is ordinary text. CR LF, CR and LF each end one line, and
  // the break at the very end adds no paragraph.
  auto doc = read("rtf1 n\xe3o\r\nlinha\rtr\xeas\nquatro\r\n");
  EXPECT_EQ(QString::fromUtf8("rtf1 não\nlinha\ntrês\nquatro"), doc->toPlainText());
}

TEST(RtfReader, ParagraphKeepsItsAlignmentWhenTheLastMarkIsRemoved) {
  // \pard clears the right alignment before \qc sets the centre. The last \par must neither leave
  // a third paragraph nor cost "b" its own alignment.
  auto doc = read("{\\rtf1\\pard\\qr a\\par\\pard\\qc b\\par}");
  EXPECT_EQ("a\nb", doc->toPlainText());
  EXPECT_EQ(Qt::AlignRight, alignmentOf(*doc, "a"));
  EXPECT_EQ(Qt::AlignHCenter, alignmentOf(*doc, "b"));
}

TEST(RtfReader, GroupsRestoreFormattingAndPlainResetsIt) {
  // "a" gets Arial through \deff0 alone. In the group, \fs30 is 15 points and \cf1 is blue,
  // because the table's leading semicolon takes index 0. Closing the group brings "c" back to
  // Arial, to no colour at all, and to 12 points, the RTF default when no \fs is given.
  auto doc = read(
      "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}{\\colortbl;\\red0\\green0\\blue255;}"
      "\\deff0 a{\\b\\f1\\fs30\\cf1\\highlight1 b}c\\i\\ul\\strike d\\plain e}");
  EXPECT_TRUE(everyCharacter(*doc, "a", family("Arial")));
  EXPECT_TRUE(everyCharacter(*doc, "b", isBold));
  EXPECT_TRUE(everyCharacter(*doc, "b", family("Courier New")));
  EXPECT_TRUE(everyCharacter(*doc, "b", sized(15)));
  EXPECT_TRUE(everyCharacter(*doc, "b", colored(QColor(0, 0, 255))));
  EXPECT_TRUE(everyCharacter(*doc, "b", [](const QTextCharFormat& f) {
    return f.background().color() == QColor(0, 0, 255);
  }));
  EXPECT_TRUE(everyCharacter(*doc, "c", negated(isBold)));
  EXPECT_TRUE(everyCharacter(*doc, "c", family("Arial")));
  EXPECT_TRUE(everyCharacter(*doc, "c", sized(12)));
  EXPECT_TRUE(everyCharacter(*doc, "c", [](const QTextCharFormat& f) {
    return !f.hasProperty(QTextFormat::ForegroundBrush);
  }));
  EXPECT_TRUE(everyCharacter(*doc, "d", isItalic));
  EXPECT_TRUE(everyCharacter(*doc, "d", isUnderlined));
  EXPECT_TRUE(everyCharacter(*doc, "d", isStruck));
  EXPECT_TRUE(everyCharacter(*doc, "e", [](const QTextCharFormat& f) {
    return !f.fontItalic() && !f.fontUnderline() && !f.fontStrikeOut();
  }));
}

// A read followed from another thread: the count of bytes read reaches the end, and a read
// told to stop ends at its first look, long before the end, in both formats.
TEST(RtfReader, ReportsProgressAndStopsWhenCancelled) {
  constexpr int kParagraphs = 20000;
  std::string rtf = "{\\rtf1\\ansi ";
  std::string plain;
  for (int i = 0; i < kParagraphs; ++i) {
    rtf += "linha de texto\\par\r\n";
    plain += "linha de texto\r\n";
  }
  rtf += "}";
  for (const std::string* bytes : {&rtf, &plain}) {
    SCOPED_TRACE(bytes == &rtf ? "rtf" : "plain");
    // This local hides the read helper inside the loop, so the calls below go to readRtf directly.
    std::atomic<size_t> read{0};
    std::atomic<bool> cancel{false};
    QTextDocument whole;
    readRtf(*bytes, whole, {&read, &cancel});
    EXPECT_EQ(read.load(), bytes->size());
    EXPECT_EQ(whole.blockCount(), kParagraphs);

    // Set before the second read starts, so the outcome does not depend on thread timing. The
    // bounds require the flag to be looked at after some paragraphs are in, but before 5000 of the
    // 20000, and what was read must be a prefix of the full text.
    cancel = true;
    QTextDocument cut;
    readRtf(*bytes, cut, {&read, &cancel});
    EXPECT_GT(cut.blockCount(), 1);
    EXPECT_LT(cut.blockCount(), kParagraphs / 4);
    EXPECT_TRUE(whole.toPlainText().startsWith(cut.toPlainText()));
  }
}

}  // namespace
}  // namespace velarim
