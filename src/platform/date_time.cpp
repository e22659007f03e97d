/*
 * Turns times and dates into locale text; timeText filters the format through withoutTimeZone
 * first.
 */
#include "platform/date_time.h"

namespace velarim {

QString withoutTimeZone(const QString& format) {
  QString out;
  bool quoted = false;
  for (QChar c : format) {
    if (c == u'\'') quoted = !quoted;
    if (!quoted && c == u't') continue;
    out.append(c);
  }
  // Trims the blank a dropped field leaves behind and reduces inner runs to one.
  return out.simplified();
}

QString timeText(const QTime& time, const QLocale& locale) {
  return locale.toString(time, withoutTimeZone(locale.timeFormat(QLocale::LongFormat)));
}

QString dateText(const QDate& date, const QLocale& locale) {
  return locale.toString(date, QLocale::ShortFormat);
}

}  // namespace velarim
