/*
 * Builds a passage's export page as one string, in page order: head with the right-click script,
 * heading, table of verses, footer. documentoHtml takes the verse markup from the engine as it
 * comes and passes the names, settings and style values through escaparHtml; the alert text goes
 * through textoDoAlerta instead, since a script literal needs its own escaping. Nothing is kept
 * between calls, and chapters and verses stay 0-based until they are printed.
 */
#include "reading/documento_html.h"

#include <cstdio>

#include "bible/biblia.h"
#include "util/cp1252.h"
#include "util/versao.h"

namespace velarim {

namespace {

std::string numero(int indice) { return std::to_string(indice + 1); }

bool enderecoWeb(std::string_view site) {
  auto comeca = [&](std::string_view prefixo) {
    if (site.size() < prefixo.size()) return false;
    for (size_t i = 0; i < prefixo.size(); ++i) {
      const char c = site[i];
      if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != prefixo[i]) {
        return false;
      }
    }
    return true;
  };
  return comeca("http://") || comeca("https://");
}

}  // namespace

std::string escaparHtml(std::string_view texto) {
  std::string saida;
  saida.reserve(texto.size());
  // Each input character is handled once, so the ampersand of an added reference is not escaped
  // again.
  for (const char c : texto) {
    switch (c) {
      case '&':
        saida += "&amp;";
        break;
      case '<':
        saida += "&lt;";
        break;
      case '>':
        saida += "&gt;";
        break;
      case '"':
        saida += "&quot;";
        break;
      case '\'':
        saida += "&#39;";
        break;
      default:
        saida += c;
    }
  }
  return saida;
}

std::string escaparJavaScript(std::string_view texto) {
  std::string saida;
  saida.reserve(texto.size());
  for (const char c : texto) {
    // Quotes, the backslash, "<" and "/" are off this list, so the text can end neither the
    // literal nor the script element.
    const bool simples = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                         (c >= '0' && c <= '9') ||
                         std::string_view(" .,:;@()_+-!?#*").find(c) != std::string_view::npos;
    if (simples) {
      saida += c;
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04X",
                    static_cast<unsigned>(windows1252ToUnicode(static_cast<unsigned char>(c))));
      saida += escape;
    }
  }
  return saida;
}

std::string textoDoAlerta(std::string_view autor, std::string_view email) {
  // The literal is split after \xED because the hex escape would also take the following "b" as a
  // digit.
  std::string texto = escaparJavaScript(
      "Texto B\xED"
      "blico Gerado por Velarim ");
  texto += escaparJavaScript(kVersaoDoPrograma);
  texto += "\\n";
  texto += escaparJavaScript("Software By ");
  texto += escaparJavaScript(autor);
  if (!email.empty()) {
    texto += escaparJavaScript(" - ");
    texto += escaparJavaScript(email);
  }
  return texto;
}

std::string documentoHtml(const Biblia& biblia, const PassagemHtml& p) {
  const BibliaTools& tools = biblia.tools();
  const std::string n = escaparHtml(tools.nomeDoLivro(p.livro));
  const std::string versao(kVersaoDoPrograma);
  const std::string fonte =
      "<font face=\"" + escaparHtml(p.fonte) + "\" size=\"" + escaparHtml(p.tamanho) + "\">";
  std::string d;
  d += "<html>\n<head>\n<script language=\"JavaScript\">\nfunction biblia_digital()\n"
       "{ if (event.button==2)\n { window.alert('";
  d += textoDoAlerta(p.autor, p.email);
  d += "')\n}\n}</script>";
  d += "<title>" + n +
       " - Trecho B\xED"
       "blico em HTML - Velarim " +
       versao + "</title></head>\n<body onmousedown=\"biblia_digital()\" bgcolor=\"" +
       escaparHtml(p.corDeFundo) + "\">";
  d += "<center><h1>" + n + "</h1></center>";
  d += "<table width=\"700\" align=\"center\" border=\"1\" bordercolor=\"black\" "
       "cellpadding=\"0\" cellspacing=\"0\">\n<tr><td>";
  if (p.livroInteiro) {
    d += fonte + "\n\n" + tools.htmlDeVersiculos(p.livro, 0, biblia.versiculosDoLivro(p.livro));
  } else {
    // Indices 2:15 to 2:17 print "3:16-18", 2:15 to 3:1 print "3:16 - 4:2", and a single verse
    // prints just "3:16".
    d += "<h2>" + n + " " + numero(p.capDe) + ":" + numero(p.versDe);
    if (p.capDe == p.capAte && p.versDe != p.versAte) {
      d += "-" + numero(p.versAte);
    } else if (p.capDe != p.capAte) {
      d += " - " + numero(p.capAte) + ":" + numero(p.versAte);
    }
    d += "</h2>";
    d += fonte;
    d += tools.htmlDoTrecho(p.livro, p.capDe, p.versDe, p.capAte, p.versAte);
  }
  d += "</td></tr>\n</table></body>";
  // A site that is not an http or https address leaves the link's target empty; the footer text
  // stays.
  d += "<p align=center><font size=2><b>Texto B\xED"
       "blico Gerado por: <a href=\"" +
       escaparHtml(enderecoWeb(p.site) ? p.site : std::string()) +
       "\"><font color=\"green\" face=\"arial,times,adobe-times\">QORVI/Velarim " + versao +
       "</a><br><b>Software By</b> <a href=\"mailto:" + escaparHtml(p.email) + "\">" +
       escaparHtml(p.autor) + ".</a></p></font>";
  d += "</html>";
  return d;
}

}  // namespace velarim
