#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace Orv {

// Delphi TDateTime: days since 1899-12-30 00:00 as a double, local time; the fraction is
// the time of day (also for negative values, where it counts forward from the day's start).
using TDateTime = double;

constexpr TDateTime DelphiEpochOffsetDays = 25569.0; // 1970-01-01 as a TDateTime

TDateTime toDelphi(const QDateTime &dateTime); // in local time; an invalid one gives 0
// Local time, rounded to the millisecond; invalid for NaN and outside years 1..9999. A time
// skipped by a daylight-saving change moves forward by the gap.
QDateTime fromDelphi(TDateTime value);
TDateTime delphiTrunc(TDateTime value); // the day, time 00:00
TDateTime endOfDay(TDateTime value);    // 23:59:59.999 of that day
TDateTime delphiNow();                  // through Orv::Clock

// Wall time: the calendar day and time of day a TDateTime names, with no time zone in
// between. A local QDateTime would move 30.3.2025 02:30 (skipped in Central Europe) to 03:30
// and could not tell the two 26.10.2025 02:30 apart; stored and computed diary times keep
// exactly what the user wrote. Days outside years 1..9999 give an invalid QDate / empty text.
TDateTime toDelphi(const QDate &date, int msecsOfDay = 0);
QDate delphiDate(TDateTime value);
int delphiMSecsOfDay(TDateTime value); // rounded to the millisecond, 0..86399999
// Storage form "yyyy-MM-ddTHH:mm:ss.zzz" (the profile database's timestamp form).
QString wallTimeText(TDateTime value);
// Also reads "yyyy-MM-dd", "yyyy-MM-dd HH:mm" and seconds without milliseconds.
std::optional<TDateTime> wallTimeFromText(QStringView text);

// Delphi IncMonth: the same day and time `months` later, cut to the month's last day
// (31.1.2024 + 1 = 29.2.2024).
TDateTime incMonth(TDateTime value, int months = 1);
// Delphi Round: half to even (0.5 → 0, 1.5 → 2, -2.5 → -2).
qint64 delphiRound(double value);

// Weekdays are counted three ways: Delphi's DayOfWeek (Sunday = 1 … Saturday = 7), Qt's
// (Monday = 1 … Sunday = 7) and the bit of a work-week word (Sunday = bit 2 … Saturday = bit 8).
int delphiDayOfWeek(const QDate &date);
int qtDayOfWeekFromDelphi(int delphiDayOfWeek);
int workWeekBit(Qt::DayOfWeek day);
// The first day of the week holding `date`, weeks starting on `firstDay`.
QDate startOfWeek(const QDate &date, Qt::DayOfWeek firstDay);

// Delphi FormatDateTime with a pinned Czech table, independent of the process locale:
// d dd ddd dddd ddddd dddddd m mm mmm mmmm yy yyyy h hh n nn s ss z zzz t tt c am/pm a/p
// ampm / : and quoted text ('…' or "…"). Short date "d.M.yyyy", long date "d. mmmm yyyy",
// short time "H:mm", long time "H:mm:ss", date separator ".", time separator ":".
// "mmmm" standing alone (no day number "d"/"dd" in the format) gives the nominative month
// name ("leden"), with a day number the genitive ("ledna"). An empty format means "c".
// Invalid input gives an empty string.
QString formatDateTime(const QString &format, const QDateTime &dateTime);
QString formatDateTime(const QString &format, TDateTime value);

// "c": short date + " " + long time (time left out when it is 00:00:00) — the system's
// date-time format.
QString dateTimeToStr(const QDateTime &dateTime);
QString dateToStr(const QDate &date); // "d.M.yyyy"

} // namespace Orv
