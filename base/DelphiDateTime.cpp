/*
 * Converts between Delphi TDateTime doubles and Qt dates and times, and formats either with
 * Delphi's format letters against a fixed Czech table. decode() is the one path from a double to a
 * calendar date and a millisecond time of day; fromDelphi, delphiDate, delphiMSecsOfDay,
 * wallTimeText, incMonth and the TDateTime formatDateTime all go through it and treat its invalid
 * result as out of range. Both toDelphi overloads subtract the time fraction for days before the
 * epoch, so decode() reads it back counting forward from the day's start. Formatter keeps the
 * date, time and growing output of one call and re-enters itself for nested formats.
 */
#include "base/DelphiDateTime.h"

#include "base/Clock.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace Orv {

namespace {

constexpr qint64 MSecsPerDay = 86'400'000;
// 0001-01-01 and 9999-12-31, the range Delphi's date functions accept.
constexpr TDateTime MinDateTime = -693'593.0;
constexpr TDateTime MaxDateTime = 2'958'466.0;

QDate epoch()
{
    return QDate(1899, 12, 30);
}

struct DateTimeParts
{
    QDate date;
    QTime time;
    bool isValid() const { return date.isValid() && time.isValid(); }
};

DateTimeParts decode(TDateTime value)
{
    // NaN, infinities and values outside [MinDateTime, MaxDateTime) give default parts, which
    // isValid() rejects.
    if (!std::isfinite(value) || value < MinDateTime || value >= MaxDateTime)
        return {};
    double day = std::trunc(value);
    // The fraction is taken by absolute value and rounded to the millisecond: 1.5 gives day 1 and
    // 43 200 000 ms (31.12.1899 12:00), -1.25 gives day -1 and 21 600 000 ms (29.12.1899 06:00).
    qint64 msecs = std::llround(std::abs(value - day) * MSecsPerDay);
    // The time counts forward from the day's start also for negative values, so a time that
    // rounds up to midnight belongs to the following day in both directions.
    if (msecs >= MSecsPerDay) {
        msecs -= MSecsPerDay;
        day += 1;
    }
    // msecs is below MSecsPerDay here, so the cast to int cannot overflow.
    return {epoch().addDays(static_cast<qint64>(day)), QTime::fromMSecsSinceStartOfDay(static_cast<int>(msecs))};
}

// The pinned Czech formats of the system; the process locale never takes part.
namespace Czech {
const QString ShortDateFormat = QStringLiteral("d.M.yyyy");
const QString LongDateFormat = QStringLiteral("d. mmmm yyyy");
const QString ShortTimeFormat = QStringLiteral("H:mm");
const QString LongTimeFormat = QStringLiteral("H:mm:ss");
constexpr QChar DateSeparator = u'.';
constexpr QChar TimeSeparator = u':';
const QString TimeAMString = QStringLiteral("dop.");
const QString TimePMString = QStringLiteral("odp.");
const QStringList ShortMonthNames = {u"led"_s, u"úno"_s, u"bře"_s, u"dub"_s, u"kvě"_s, u"čvn"_s,
                                     u"čvc"_s, u"srp"_s, u"zář"_s, u"říj"_s, u"lis"_s, u"pro"_s};
const QStringList LongMonthNames = {u"leden"_s,    u"únor"_s,  u"březen"_s, u"duben"_s, u"květen"_s,   u"červen"_s,
                                    u"červenec"_s, u"srpen"_s, u"září"_s,   u"říjen"_s, u"listopad"_s, u"prosinec"_s};
// Taken for "mmmm" instead of LongMonthNames when hasDayNumber() finds a "d" or "dd" in the same
// format text.
const QStringList GenitiveMonthNames = {u"ledna"_s,  u"února"_s,  u"března"_s,    u"dubna"_s,
                                        u"května"_s, u"června"_s, u"července"_s,  u"srpna"_s,
                                        u"září"_s,   u"října"_s,  u"listopadu"_s, u"prosince"_s};
// Sunday first, as Delphi's DayOfWeek counts.
const QStringList ShortDayNames = {u"ne"_s, u"po"_s, u"út"_s, u"st"_s, u"čt"_s, u"pá"_s, u"so"_s};
const QStringList LongDayNames = {u"neděle"_s,  u"pondělí"_s, u"úterý"_s, u"středa"_s,
                                  u"čtvrtek"_s, u"pátek"_s,   u"sobota"_s};
} // namespace Czech

// Delphi's DateTimeToString: format letters are read case-insensitively, a run of the same
// character is one token, "m" right after an hour token means minutes, quoted text is copied,
// any other character is copied as it is. Nested formats (c, t, ddddd …) go one level deep.
class Formatter
{
public:
    explicit Formatter(const DateTimeParts &parts)
        : m_date(parts.date)
        , m_time(parts.time)
    {
    }

    QString format(const QString &format)
    {
        appendFormat(format.isEmpty() ? QStringLiteral("c") : format);
        // m_result is never cleared, so each Formatter serves a single format() call.
        return m_result;
    }

private:
    void appendFormat(QStringView format);
    void appendNumber(int number, qsizetype digits)
    {
        // Pads with zeros up to `digits` but never cuts: hour 15 with one digit stays "15", minute
        // 5 with two becomes "05".
        m_result += QString::number(number).rightJustified(digits, u'0');
    }
    // Qt's Monday 1 … Sunday 7 becomes Sunday 0, Monday 1 … Saturday 6, the order of the day-name
    // lists.
    int dayOfWeekIndex() const { return m_date.dayOfWeek() % 7; }
    static bool hasDayNumber(QStringView format);

    QDate m_date;
    QTime m_time;
    QString m_result;
    int m_level = 0;
};

// Czech puts the month name in the genitive after a day ("5. ledna"), alone it is nominative.
bool Formatter::hasDayNumber(QStringView format)
{
    QChar quote;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        // Quoted text is skipped up to the same quote character, so a d between quotes counts for
        // nothing.
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'd' || c == u'D') {
            qsizetype count = 1;
            while (i + 1 < format.size() && format.at(i + 1) == c) {
                ++i;
                ++count;
            }
            // Only runs of one or two count: "ddd" and longer are day names or nested formats,
            // whose own text is checked when appendFormat() runs on it.
            if (count <= 2)
                return true;
        }
    }
    return false;
}

void Formatter::appendFormat(QStringView format)
{
    // The caller's format runs at level 1 and a nested one at level 2; anything nested deeper
    // produces nothing.
    if (m_level >= 2)
        return;
    ++m_level;
    // Decided once per format text: on the 5th of March "d. mmmm" gives "5. března", "mmmm" alone
    // gives "březen".
    const bool genitive = hasDayNumber(format);
    // Starts blank so a leading "m" is a month; only letters update it, so in "hh:mm" the colon
    // leaves H in place and "mm" becomes minutes.
    QChar lastToken = u' ';
    bool use12HourClock = false;
    qsizetype pos = 0;
    while (pos < format.size()) {
        const QChar starter = format.at(pos++);
        // Consumes the rest of a run of the exact starter character; case matters, so "yY" is two
        // one-letter tokens.
        const auto countRun = [&] {
            qsizetype count = 1;
            while (pos < format.size() && format.at(pos) == starter) {
                ++pos;
                ++count;
            }
            return count;
        };
        const auto lookingAt = [&](QStringView text) {
            return format.mid(pos - 1).startsWith(text, Qt::CaseInsensitive);
        };
        QChar token = starter.toUpper();
        if (token >= u'A' && token <= u'Z') {
            if (token == u'M' && lastToken == u'H')
                token = u'N';
            // Any letter resets it, even one with no meaning: in "h x m" the m is a month.
            lastToken = token;
        }
        switch (token.unicode()) {
        case u'Y':
            // One or two letters give the last two digits (1987 → "87"), three or more give four
            // digits (year 5 → "0005").
            if (countRun() <= 2)
                appendNumber(m_date.year() % 100, 2);
            else
                appendNumber(m_date.year(), 4);
            break;
        case u'M': {
            const qsizetype count = countRun();
            // One letter gives "3", two "03", three the short name, four or more the long or
            // genitive name.
            if (count <= 2)
                appendNumber(m_date.month(), count);
            else if (count == 3)
                m_result += Czech::ShortMonthNames.at(m_date.month() - 1);
            else
                m_result += (genitive ? Czech::GenitiveMonthNames : Czech::LongMonthNames).at(m_date.month() - 1);
            break;
        }
        case u'D': {
            const qsizetype count = countRun();
            if (count <= 2)
                appendNumber(m_date.day(), count);
            else if (count == 3)
                m_result += Czech::ShortDayNames.at(dayOfWeekIndex());
            else if (count == 4)
                m_result += Czech::LongDayNames.at(dayOfWeekIndex());
            else if (count == 5)
                appendFormat(Czech::ShortDateFormat);
            else
                appendFormat(Czech::LongDateFormat);
            break;
        }
        case u'H': {
            const qsizetype count = countRun();
            // A 12-hour marker later in the format (before the next hour) switches the clock.
            bool betweenQuotes = false;
            // Stops at the next h or the first unquoted a; an a that starts no marker stops it
            // without switching. "h:mm am/pm" switches, "h 'am/pm'" does not.
            for (qsizetype ahead = pos; ahead < format.size(); ++ahead) {
                const QChar c = format.at(ahead);
                if (c == u'\'' || c == u'"') {
                    betweenQuotes = !betweenQuotes;
                } else if ((c == u'a' || c == u'A') && !betweenQuotes) {
                    const QStringView rest = format.mid(ahead);
                    if (rest.startsWith(u"am/pm", Qt::CaseInsensitive) || rest.startsWith(u"a/p", Qt::CaseInsensitive)
                        || rest.startsWith(u"ampm", Qt::CaseInsensitive))
                        use12HourClock = true;
                    break;
                } else if (c == u'h' || c == u'H') {
                    break;
                }
            }
            int hour = m_time.hour();
            if (use12HourClock)
                hour = hour == 0 ? 12 : (hour > 12 ? hour - 12 : hour);
            appendNumber(hour, std::min<qsizetype>(count, 2));
            break;
        }
        case u'N':
            appendNumber(m_time.minute(), std::min<qsizetype>(countRun(), 2));
            break;
        case u'S':
            appendNumber(m_time.second(), std::min<qsizetype>(countRun(), 2));
            break;
        case u'Z':
            appendNumber(m_time.msec(), std::min<qsizetype>(countRun(), 3));
            break;
        case u'T':
            appendFormat(countRun() == 1 ? Czech::ShortTimeFormat : Czech::LongTimeFormat);
            break;
        case u'A':
            if (lookingAt(u"am/pm")) {
                // Copies the marker's own letters, keeping their case: at 15:00 "AM/PM" gives "PM"
                // (offset 3). pos is already past the a, hence 4 more for five letters.
                m_result += format.mid(pos - 1 + (m_time.hour() >= 12 ? 3 : 0), 2);
                pos += 4;
                use12HourClock = true;
            } else if (lookingAt(u"a/p")) {
                // Offset 2 picks the letter after the slash: "a/p" at 15:00 gives "p".
                m_result += format.mid(pos - 1 + (m_time.hour() >= 12 ? 2 : 0), 1);
                pos += 2;
                use12HourClock = true;
            } else if (lookingAt(u"ampm")) {
                m_result += m_time.hour() < 12 ? Czech::TimeAMString : Czech::TimePMString;
                pos += 3;
                use12HourClock = true;
            } else if (lookingAt(u"aaaa")) {
                m_result += Czech::LongDayNames.at(dayOfWeekIndex());
                pos += 3;
            } else if (lookingAt(u"aaa")) {
                m_result += Czech::ShortDayNames.at(dayOfWeekIndex());
                pos += 2;
            } else {
                m_result += starter;
            }
            break;
        case u'C':
            countRun();
            appendFormat(Czech::ShortDateFormat);
            // Milliseconds are not looked at: 00:00:00.500 prints the date alone, 14:07:09 prints
            // the date, a blank and "14:07:09".
            if (m_time.hour() != 0 || m_time.minute() != 0 || m_time.second() != 0) {
                m_result += u' ';
                appendFormat(Czech::LongTimeFormat);
            }
            break;
        case u'/':
            m_result += Czech::DateSeparator;
            break;
        case u':':
            m_result += Czech::TimeSeparator;
            break;
        case u'\'':
        case u'"': {
            // An unclosed quote copies the rest of the format, and "''" adds nothing. Example:
            // "'v' H:mm" at 9:05 gives "v 9:05".
            const qsizetype end = format.indexOf(starter, pos);
            const qsizetype stop = end < 0 ? format.size() : end;
            m_result += format.mid(pos, stop - pos);
            pos = end < 0 ? stop : stop + 1;
            break;
        }
        default:
            // Digits, blanks, punctuation and letters without meaning (x, b …) are copied
            // unchanged.
            m_result += starter;
            break;
        }
    }
    --m_level;
}

} // namespace

TDateTime toDelphi(const QDateTime &dateTime)
{
    // An invalid input gives 0.0, the value of 30.12.1899 00:00.
    if (!dateTime.isValid())
        return 0.0;
    const QDateTime local = dateTime.toLocalTime();
    const auto days = static_cast<double>(epoch().daysTo(local.date()));
    const double time = static_cast<double>(local.time().msecsSinceStartOfDay()) / MSecsPerDay;
    // 29.12.1899 06:00 gives -1 - 0.25 = -1.25, which decode() reads back as day -1 at 06:00;
    // 31.12.1899 06:00 gives 1.25.
    return days < 0 ? days - time : days + time;
}

QDateTime fromDelphi(TDateTime value)
{
    const DateTimeParts parts = decode(value);
    if (!parts.isValid())
        return QDateTime();
    QDateTime local(parts.date, parts.time);
    if (!local.isValid()) {
        // A wall-clock time skipped by a daylight-saving change (stored values may hold one)
        // moves forward by the gap instead of becoming no time at all.
        const int offsetBefore = QDateTime(parts.date.addDays(-1), parts.time).offsetFromUtc();
        local = QDateTime(parts.date, parts.time, Qt::UTC).addSecs(-offsetBefore).toLocalTime();
    }
    return local;
}

TDateTime delphiTrunc(TDateTime value)
{
    // Truncating toward zero gives the day also for negative values: -1.25 gives -1, 29.12.1899
    // 00:00.
    return std::trunc(value);
}

TDateTime endOfDay(TDateTime value)
{
    const double day = std::trunc(value);
    // 86 399 999 / 86 400 000 of a day, subtracted for negative days so decode() reads
    // 23:59:59.999; 1.25 gives about 1.9999999884.
    const double lastMSec = static_cast<double>(MSecsPerDay - 1) / MSecsPerDay;
    return day < 0 ? day - lastMSec : day + lastMSec;
}

TDateTime delphiNow()
{
    return toDelphi(Clock::now());
}

TDateTime toDelphi(const QDate &date, int msecsOfDay)
{
    // No time zone: date and msecsOfDay are stored as given; msecsOfDay is expected within 0..86
    // 399 999.
    if (!date.isValid())
        return 0.0;
    const auto days = static_cast<double>(epoch().daysTo(date));
    const double time = static_cast<double>(msecsOfDay) / MSecsPerDay;
    return days < 0 ? days - time : days + time;
}

QDate delphiDate(TDateTime value)
{
    return decode(value).date;
}

int delphiMSecsOfDay(TDateTime value)
{
    const DateTimeParts parts = decode(value);
    return parts.isValid() ? parts.time.msecsSinceStartOfDay() : 0;
}

QString wallTimeText(TDateTime value)
{
    const DateTimeParts parts = decode(value);
    if (!parts.isValid())
        return QString();
    // 25569.75 gives "1970-01-01T18:00:00.000".
    return parts.date.toString(u"yyyy-MM-dd"_s) + u'T' + parts.time.toString(u"HH:mm:ss.zzz"_s);
}

std::optional<TDateTime> wallTimeFromText(QStringView text)
{
    const QDate date = QDate::fromString(text.left(10).toString(), u"yyyy-MM-dd"_s);
    if (!date.isValid())
        return std::nullopt;
    // Exactly ten characters mean midnight.
    if (text.size() == 10)
        return toDelphi(date);
    if (text.at(10) != u'T' && text.at(10) != u' ')
        return std::nullopt;
    const QString timeText = text.mid(11).toString();
    QTime time;
    // Tried longest first: "14:07" fails the first two and matches "HH:mm"; a bare separator with
    // nothing after it fails all three.
    for (const QString &format : {u"HH:mm:ss.zzz"_s, u"HH:mm:ss"_s, u"HH:mm"_s}) {
        time = QTime::fromString(timeText, format);
        if (time.isValid())
            break;
    }
    if (!time.isValid())
        return std::nullopt;
    return toDelphi(date, time.msecsSinceStartOfDay());
}

TDateTime incMonth(TDateTime value, int months)
{
    const DateTimeParts parts = decode(value);
    // An out-of-range value is returned unchanged.
    if (!parts.isValid())
        return value;
    // QDate::addMonths already keeps the day when it exists and takes the month's last
    // day otherwise, which is IncMonth's rule.
    return toDelphi(parts.date.addMonths(months), parts.time.msecsSinceStartOfDay());
}

qint64 delphiRound(double value)
{
    return static_cast<qint64>(std::nearbyint(value)); // the default rounding mode is to even
}

int delphiDayOfWeek(const QDate &date)
{
    // Qt Sunday 7 → 1, Monday 1 → 2, Saturday 6 → 7.
    return date.dayOfWeek() % 7 + 1;
}

int qtDayOfWeekFromDelphi(int delphiDayOfWeek)
{
    // The inverse: Delphi 1 (Sunday) → 7, 2 → 1, 7 → 6.
    return (delphiDayOfWeek + 5) % 7 + 1;
}

int workWeekBit(Qt::DayOfWeek day)
{
    // Qt Sunday 7 → bit 2, Monday 1 → bit 3, Saturday 6 → bit 8.
    return int(day) % 7 + 2;
}

QDate startOfWeek(const QDate &date, Qt::DayOfWeek firstDay)
{
    // A Wednesday (3) with weeks from Monday (1) goes back (3 − 1 + 7) % 7 = 2 days, a Sunday goes
    // back 6, a date already on firstDay stays.
    return date.addDays(-((date.dayOfWeek() - int(firstDay) + 7) % 7));
}

QString formatDateTime(const QString &format, const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return QString();
    const QDateTime local = dateTime.toLocalTime();
    return Formatter({local.date(), local.time()}).format(format);
}

QString formatDateTime(const QString &format, TDateTime value)
{
    const DateTimeParts parts = decode(value);
    return parts.isValid() ? Formatter(parts).format(format) : QString();
}

QString dateTimeToStr(const QDateTime &dateTime)
{
    return formatDateTime(QStringLiteral("c"), dateTime);
}

QString dateToStr(const QDate &date)
{
    // The midnight time is only a filler: the short date has no time letters.
    return date.isValid() ? Formatter({date, QTime(0, 0)}).format(Czech::ShortDateFormat) : QString();
}

} // namespace Orv
