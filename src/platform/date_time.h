// Dates and times as people read them: the clock of the desktop and the dates of the reading
// history.
//
// The formats come from the default locale: the interface language's (idioma_do_qt.h), else the
// system's (LANG/LC_TIME). The long time format keeps hours, minutes and seconds; a time-zone
// name that some locales add is left out, so the text reads as a wall clock ("14:03:27",
// "2:03:27 PM"). Pure functions; any thread.
#ifndef VELARIM_PLATFORM_DATE_TIME_H_
#define VELARIM_PLATFORM_DATE_TIME_H_

#include <QDate>
#include <QLocale>
#include <QString>
#include <QTime>

namespace velarim {

// The time in the locale's long time format, without a time-zone name.
QString timeText(const QTime& time, const QLocale& locale = QLocale());

// The date in the locale's short date format.
QString dateText(const QDate& date, const QLocale& locale = QLocale());

// A Qt date/time format without its time-zone fields ("t", outside quotes) and the blanks
// that stood next to them ("h:mm:ss AP t" gives "h:mm:ss AP").
QString withoutTimeZone(const QString& format);

}  // namespace velarim

#endif  // VELARIM_PLATFORM_DATE_TIME_H_
