/*
 * Formats times and dates for a given locale, dropping the time-zone field from the long time
 * format.
 */
#include "platform/data_e_hora.h"

namespace velarim {

QString formatoSemFusoHorario(const QString& formato) {
  QString saida;
  bool entreAspas = false;
  for (QChar c : formato) {
    // Quotes are copied too; "H:mm 'Uhr' t" gives "H:mm 'Uhr'".
    if (c == u'\'') entreAspas = !entreAspas;
    if (!entreAspas && c == u't') continue;
    saida.append(c);
  }
  return saida.simplified();
}

QString textoDaHora(const QTime& hora, const QLocale& local) {
  return local.toString(hora, formatoSemFusoHorario(local.timeFormat(QLocale::LongFormat)));
}

QString textoDaData(const QDate& data, const QLocale& local) {
  return local.toString(data, QLocale::ShortFormat);
}

}  // namespace velarim
