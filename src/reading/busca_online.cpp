/*
 * Builds the address and query strings of the online search, keeping no state. An empty base
 * yields an empty address, which tells the caller there is nothing to open.
 */
#include "reading/busca_online.h"

#include <QUrl>
#include <algorithm>

namespace velarim {

QString baseDaBuscaOnline(const QString& servicoWeb) {
  QString base = servicoWeb.trimmed();
  while (base.endsWith(QLatin1Char('/'))) base.chop(1);
  if (base.isEmpty()) return {};
  return base + QStringLiteral("/qorvi/buscaonline");
}

QString enderecoDaBuscaOnline(const QString& base, const QString& texto) {
  if (base.isEmpty()) return {};
  return base + QStringLiteral("/index.php?query=") +
         QString::fromLatin1(QUrl::toPercentEncoding(texto));
}

QString consultaDaReferencia(const QString& referencia) {
  return QStringLiteral("\\\"") + referencia + QStringLiteral("\\\"");
}

QString palavraNaPosicao(const QString& linha, int posicao) {
  const qsizetype p = std::clamp<qsizetype>(posicao, 0, linha.size());
  qsizetype inicio = p;
  while (inicio > 0 && linha[inicio - 1] != QLatin1Char(' ')) --inicio;
  // The end is sought from the word's start, not from the position: in "luz,paz" position 5 gives
  // "luz", because only a space stops the backward walk.
  qsizetype fim = inicio;
  static const QString kFins = QStringLiteral(" ;,.?!");
  while (fim < linha.size() && !kFins.contains(linha[fim])) ++fim;
  return linha.mid(inicio, fim - inicio).trimmed();
}

}  // namespace velarim
