// ModeloDeResultados: the rows of the search panel's result list, read straight from the kept
// search result.
//
// The model owns the last ResultadoPesquisa. Row r is item r of the result: column 0 its
// reference (the book name of the interface language, a space, chapter + 1, ":", verse + 1),
// column 1 its text. A result without items still has one row, whose two cells are empty, as
// the list shows after a search that found nothing. Cells are built when the view asks for
// them, so a result of any size is listed at once.
//
// User-interface thread only.
#ifndef VELARIM_READING_MODELO_DE_RESULTADOS_H_
#define VELARIM_READING_MODELO_DE_RESULTADOS_H_

#include <QAbstractTableModel>
#include <QString>
#include <string>
#include <vector>

#include "bible/resultado_pesquisa.h"

namespace velarim {

class ModeloDeResultados : public QAbstractTableModel {
 public:
  explicit ModeloDeResultados(QObject* parent = nullptr);

  // Replaces the kept result; `nomesDosLivros` (Windows-1252, index = book) name the books of
  // the references.
  void definirResultado(ResultadoPesquisa resultado, std::vector<std::string> nomesDosLivros);

  const ResultadoPesquisa& resultado() const { return resultado_; }

  // The cells of row `linha` as the list shows them; empty outside the result.
  QString referencia(int linha) const;
  QString texto(int linha) const;

  int rowCount(const QModelIndex& pai = QModelIndex()) const override;
  int columnCount(const QModelIndex& pai = QModelIndex()) const override;
  QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;

 private:
  ResultadoPesquisa resultado_;
  std::vector<std::string> nomesDosLivros_;
};

}  // namespace velarim

#endif  // VELARIM_READING_MODELO_DE_RESULTADOS_H_
