/*
 * Builds the sample Bible as one string: a fixed header, then a book div for each code in
 * kOsisBooks, in that array's order, then the closing tags. Genesis, Exodus and Psalms get
 * hand-written markup that shows different ways of writing OSIS, while the other books share one
 * generated verse.
 */
#include "support/sample_osis.h"

#include <algorithm>
#include <string_view>

#include "importer/translation_import.h"

namespace velarim::test {

std::string sampleOsis(const std::vector<std::string>& missingBooks) {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<osis xmlns=\"http://www.bibletechnologies.net/2003/OSIS/namespace\">\n"
      "<osisText osisIDWork=\"BT\" xml:lang=\"pt-BR\">\n"
      "<header><work osisWork=\"BT\"><title>Bíblia de Teste</title>"
      "<rights>Domínio público</rights></work></header>\n";
  for (std::string_view nome : kOsisBooks) {
    const std::string livro(nome);
    // A book left out loses its whole div. A code that matches no entry of kOsisBooks has no
    // effect.
    if (std::find(missingBooks.begin(), missingBooks.end(), livro) != missingBooks.end()) {
      continue;
    }
    xml += "<div type=\"book\" osisID=\"" + livro + "\">";
    if (livro == "Gen") {
      // The note sits between "princípio" and the space before "criou", so taking it out gives
      // exactly kSampleOsisGenesis1; change the two together.
      xml +=
          "<chapter osisID=\"Gen.1\"><title>A criação</title>\n"
          "<verse osisID=\"Gen.1.1\">No princípio<note type=\"study\">Uma nota.</note> criou "
          "Deus os céus e a terra.</verse>\n"
          "<verse osisID=\"Gen.1.2-Gen.1.3\">A terra era sem forma<note type=\"crossReference\">"
          "<reference osisRef=\"Jer.4.23\">Jr 4.23</reference></note>, e o coração "
          "vazio.</verse>\n"
          "<verse osisID=\"Gen.1.4\">E viu Deus a luz.</verse></chapter>";
    } else if (livro == "Exod") {
      // Chapter and verse are empty marker elements here: sID opens, the same value in eID closes,
      // and the text lies between them.
      xml +=
          "<chapter sID=\"Exod.1\" osisID=\"Exod.1\"/><verse sID=\"Exod.1.1\" "
          "osisID=\"Exod.1.1\"/>Estes são os nomes, no Êxodo.<verse eID=\"Exod.1.1\"/>"
          "<chapter eID=\"Exod.1\"/>";
    } else if (livro == "Ps") {
      xml +=
          "<chapter osisID=\"Ps.3\"><title type=\"psalm\" canonical=\"true\">Salmo de "
          "Davi.</title><verse osisID=\"Ps.3.1\">SENHOR, como se multiplicam!</verse></chapter>";
    } else {
      xml += "<chapter osisID=\"" + livro + ".1\"><verse osisID=\"" + livro + ".1.1\">Texto de " +
             livro + ".</verse></chapter>";
    }
    xml += "</div>\n";
  }
  return xml + "</osisText>\n</osis>\n";
}

}  // namespace velarim::test
