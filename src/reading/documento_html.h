// The HTML document of a passage that the reading view's export group writes: a page titled
// with the book's name, a centred table holding the passage's verses in the chosen font and
// size on the chosen background colour, a footer crediting the program with the maker's site
// and the author's contact address, and a script that shows the author-credit text when the
// page is right-clicked.
//
// Every value that enters the document from outside the engine (the book name, the font, the
// size, the colour, the settings) is escaped for its place, element text or a quoted attribute
// value, so that none of them can add markup or script; the verses come from the engine's HTML
// builders, which escape verse text. The site enters the link only when it is an http or https
// address. Texts are Windows-1252; the document's line breaks are single line feeds. Pure
// functions, any thread.
#ifndef VELARIM_READING_DOCUMENTO_HTML_H_
#define VELARIM_READING_DOCUMENTO_HTML_H_

#include <string>
#include <string_view>

namespace velarim {

class Biblia;

struct PassagemHtml {
  int livro = 0;
  bool livroInteiro = true;  // else the range capDe:versDe to capAte:versAte (0-based)
  int capDe = 0;
  int versDe = 0;
  int capAte = 0;
  int versAte = 0;
  std::string fonte = "Arial";  // the font face
  std::string tamanho = "3";    // the HTML font size
  std::string corDeFundo = "#AFD7E0";
  std::string site;               // the maker's web site
  std::string autor = "Velarim";  // the author-credit name
  std::string email;              // the author's contact address
};

// `texto` with "&", "<", ">", '"' and "'" as character references: fit for element text and
// for an attribute value in double or single quotes.
std::string escaparHtml(std::string_view texto);

// `texto` as the contents of a JavaScript string literal inside a script element: letters,
// digits, blanks and harmless punctuation as they are, every other character as \uXXXX.
std::string escaparJavaScript(std::string_view texto);

// The alert's author-credit text, as JavaScript string contents (its "\n" line breaks are the
// two characters backslash and n).
std::string textoDoAlerta(std::string_view autor, std::string_view email);

// The document of the passage in the translation `biblia`, with the book name of the interface
// language.
std::string documentoHtml(const Biblia& biblia, const PassagemHtml& p);

}  // namespace velarim

#endif  // VELARIM_READING_DOCUMENTO_HTML_H_
