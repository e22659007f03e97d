/*
 * Serves a search result to a table view. definirResultado swaps in the result and the book names
 * together, and data then builds each cell on request through referencia or texto, which check the
 * row themselves.
 */
#include "reading/modelo_de_resultados.h"

#include <algorithm>

#include "util/qt_text.h"

namespace velarim {

ModeloDeResultados::ModeloDeResultados(QObject* parent) : QAbstractTableModel(parent) {}

void ModeloDeResultados::definirResultado(ResultadoPesquisa resultado,
                                          std::vector<std::string> nomesDosLivros) {
  // The reset makes attached views drop their indexes and row count before asking again.
  beginResetModel();
  resultado_ = std::move(resultado);
  nomesDosLivros_ = std::move(nomesDosLivros);
  endResetModel();
}

QString ModeloDeResultados::referencia(int linha) const {
  if (linha < 0 || linha >= resultado_.quantidade()) return {};
  const Versiculo v = resultado_.item(linha);
  // A book number without a name shows as "0". Chapter and verse count from zero, so 2 and 15 read
  // "3:16".
  const std::string livro = v.livro >= 0 && v.livro < static_cast<int>(nomesDosLivros_.size())
                                ? nomesDosLivros_[static_cast<size_t>(v.livro)]
                                : std::string("0");
  return toQString(livro) + QLatin1Char(' ') + QString::number(v.capitulo + 1) + QLatin1Char(':') +
         QString::number(v.versiculo + 1);
}

QString ModeloDeResultados::texto(int linha) const {
  if (linha < 0 || linha >= resultado_.quantidade()) return {};
  return toQString(resultado_.item(linha).texto);
}

int ModeloDeResultados::rowCount(const QModelIndex& pai) const {
  if (pai.isValid()) return 0;
  // For an empty result this yields row 0, which both cell methods find out of range and leave
  // empty.
  return std::max(1, resultado_.quantidade());
}

int ModeloDeResultados::columnCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : 2; }

QVariant ModeloDeResultados::data(const QModelIndex& indice, int papel) const {
  if (!indice.isValid() || papel != Qt::DisplayRole) return {};
  return indice.column() == 0 ? referencia(indice.row()) : texto(indice.row());
}

}  // namespace velarim
