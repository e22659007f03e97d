// The online search of the maker's web service.
//
// The reading view's search panel, its word-picking mode, the verse box and the verse holder
// open addresses of the form <base>/index.php?query=<text>, where <base> is the web service's
// address (dados/cfg/servico_web.var) followed by "/qorvi/buscaonline". The text goes into the
// address as UTF-8, percent-encoded (every byte outside letters, digits and "-._~"), so that a
// space, a quote, "&" or "#" in what the reader searched for stays part of the query. Without a
// web service address there is no online search.
#ifndef VELARIM_READING_BUSCA_ONLINE_H_
#define VELARIM_READING_BUSCA_ONLINE_H_

#include <QString>

namespace velarim {

// The base of the online search for a web service address (blanks and a final "/" ignored);
// empty when the address is empty.
QString baseDaBuscaOnline(const QString& servicoWeb);

// base + "/index.php?query=" + the encoded text; empty when the base is empty.
QString enderecoDaBuscaOnline(const QString& base, const QString& texto);

// The query of the verse box and the verse holder for a reference: a backslash and a double
// quote, the reference, a backslash and a double quote.
QString consultaDaReferencia(const QString& referencia);

// The word of `linha` at `posicao`: from the character after the nearest space before the
// position (or the line start) up to, not including, the first space, ";", ",", ".", "?" or
// "!" (or the line end), trimmed.
QString palavraNaPosicao(const QString& linha, int posicao);

}  // namespace velarim

#endif  // VELARIM_READING_BUSCA_ONLINE_H_
