// The former name of platform/date_time.h, with the former names of its functions.
#ifndef VELARIM_PLATFORM_DATA_E_HORA_H_
#define VELARIM_PLATFORM_DATA_E_HORA_H_

#include "platform/date_time.h"

namespace velarim {

inline QString textoDaHora(const QTime& hora, const QLocale& local = QLocale::system()) {
  return timeText(hora, local);
}
inline QString textoDaData(const QDate& data, const QLocale& local = QLocale::system()) {
  return dateText(data, local);
}
inline QString formatoSemFusoHorario(const QString& formato) { return withoutTimeZone(formato); }

}  // namespace velarim

#endif  // VELARIM_PLATFORM_DATA_E_HORA_H_
