/*
 * Stores diary events in DIAR as one row per recipient copy, all copies of an event sharing one
 * key pair. Exclusion ranges per copy live in DIAREXC, state per occurrence in DIARSTATE, and user
 * settings and grant lists as text columns in USERS. DiaryRow fields are turned into stored values
 * by editedValues and read back by rowFrom, in the fixed orders of EditedColumns and RowColumns.
 * Times are stored as wall-time text, and zero means "no date" for the optional ones. loadCopies
 * reads the matching copies, then their exclusions and states, inside one deferred transaction,
 * and attaches them by key pair.
 */
#include "contactdb/DiaryRepository.h"

#include "contactdb/Connection.h"
#include "contactdb/RowSet.h"

#include "base/Clock.h"
#include "base/Errors.h"

#include <QCoreApplication>
#include <QHash>

using namespace Qt::StringLiterals;

namespace Db {

namespace {

// rowFrom reads this list by position: 0 and 1 are the key, 2 the recipient, 16 MEMO and 20
// RANGETO. loadCopies splits it at ", " to prefix each name, so the separator must stay exactly ",
// ".
const QString RowColumns =
    u"\"CPCDI\", \"CDI\", \"RECIPIENT\", \"OWNER\", \"KEY3\", \"EVENTTYPE\", \"START\", \"DURATION\","
    " \"SHOWFROM\", \"SHOWTO\", \"PRIVATE\", \"PRIORITY\", \"ICONTYPE\", \"DONEPERCENT\", \"REPEATED\","
    " \"ALARM\", \"MEMO\", \"EVENTSET\", \"MODDATE\", \"RANGEFROM\", \"RANGETO\""_s;
// The columns an edit writes: all but the key and the recipient.
const QStringList EditedColumns = {u"OWNER"_s,       u"KEY3"_s,      u"EVENTTYPE"_s, u"START"_s,    u"DURATION"_s,
                                   u"SHOWFROM"_s,    u"SHOWTO"_s,    u"PRIVATE"_s,   u"PRIORITY"_s, u"ICONTYPE"_s,
                                   u"DONEPERCENT"_s, u"REPEATED"_s,  u"ALARM"_s,     u"MEMO"_s,     u"EVENTSET"_s,
                                   u"MODDATE"_s,     u"RANGEFROM"_s, u"RANGETO"_s};

// Zero stands for "no date" in the event record; it is stored as NULL.
QVariant optionalTime(Orv::TDateTime value)
{
    // Nonzero values take the same wall-time text form as the required times.
    return value == 0 ? QVariant() : QVariant(Orv::wallTimeText(value));
}

// The storage form "yyyy-MM-ddTHH:mm:ss.zzz" read digit by digit: a range load reads five
// times per row, and the general date parser would cost more than the query.
std::optional<Orv::TDateTime> storedTime(QStringView text)
{
    // Only the exact 23-character shape passes. Anything else, such as a text without
    // milliseconds, returns nullopt, and timeFromText then falls back to the general parser.
    if (text.size() != 23 || text.at(4) != u'-' || text.at(7) != u'-' || text.at(10) != u'T' || text.at(13) != u':'
        || text.at(16) != u':' || text.at(19) != u'.')
        return std::nullopt;
    // 23 characters minus 6 separators leave 17 digits: 4 + 2 + 2 + 2 + 2 + 2 + 3.
    int digits[17];
    int n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i == 4 || i == 7 || i == 10 || i == 13 || i == 16 || i == 19)
            continue;
        // A character below '0' gives a negative digit and one above '9' gives more than 9, so
        // both are rejected.
        const int digit = text.at(i).unicode() - u'0';
        if (digit < 0 || digit > 9)
            return std::nullopt;
        digits[n++] = digit;
    }
    // Reads count digits starting at from. For example number(4, 2) takes digits[4] and digits[5],
    // the month, and number(14, 3) takes the milliseconds.
    const auto number = [&](int from, int count) {
        int value = 0;
        for (int i = from; i < from + count; ++i)
            value = value * 10 + digits[i];
        return value;
    };
    const QDate date(number(0, 4), number(4, 2), number(6, 2));
    const int hour = number(8, 2), minute = number(10, 2), second = number(12, 2);
    // QDate rejects a month of 13 or a day past the month's end. The milliseconds need no check,
    // because three digits are at most 999.
    if (!date.isValid() || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    // Milliseconds since midnight: 01:02:03.004 gives ((1 * 60 + 2) * 60 + 3) * 1000 + 4 =
    // 3723004.
    return Orv::toDelphi(date, ((hour * 60 + minute) * 60 + second) * 1000 + number(14, 3));
}

// NULL reads as 0 ("no date"). A text neither parser can read also becomes 0.
Orv::TDateTime timeFromText(const QVariant &value)
{
    if (value.isNull())
        return 0.0;
    const QString text = value.toString();
    if (const std::optional<Orv::TDateTime> stored = storedTime(text))
        return *stored;
    return Orv::wallTimeFromText(text).value_or(0.0);
}

// Line breaks inside an entry become spaces, so a list reads back with its own count of entries.
// For example {"a\nb", "c"} is stored as "a b\nc" and read back as two lines.
QString joinLines(const QStringList &lines)
{
    QStringList clean;
    clean.reserve(lines.size());
    // The line is taken by value, so replace changes a copy and not the caller's list.
    for (QString line : lines)
        clean << line.replace(u'\r', u' ').replace(u'\n', u' ');
    return clean.join(u'\n');
}

QStringList splitLines(const QString &text)
{
    // Empty text gives an empty list, not one empty line. An empty list and a list of one empty
    // string are therefore both stored as "" and both read back empty.
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}

// Values of EditedColumns in their order.
QVariantList editedValues(const DiaryRow &event)
{
    // The order must match EditedColumns. START, RANGEFROM and RANGETO are always written as text,
    // even at zero; only the other three times go through optionalTime.
    return {event.owner,
            event.key3,
            event.eventType,
            Orv::wallTimeText(event.start),
            event.duration,
            optionalTime(event.showFrom),
            optionalTime(event.showTo),
            event.isPrivate,
            event.priority,
            event.iconType,
            event.donePercent,
            event.repeated,
            event.alarm,
            joinLines(event.memo),
            joinLines(event.eventSet),
            optionalTime(event.modDate),
            Orv::wallTimeText(event.rangeFrom),
            Orv::wallTimeText(event.rangeTo)};
}

// Integer keys are read as 64-bit and cut to qint32. The flag columns count any nonzero value as
// true.
DiaryRow rowFrom(const QVariantList &v)
{
    DiaryRow row;
    row.key = {qint32(v.at(0).toLongLong()), qint32(v.at(1).toLongLong())};
    row.recipient = v.at(2).toString();
    row.owner = v.at(3).toString();
    row.key3 = qint32(v.at(4).toLongLong());
    row.eventType = v.at(5).toInt();
    row.start = timeFromText(v.at(6));
    row.duration = v.at(7).toDouble();
    row.showFrom = timeFromText(v.at(8));
    row.showTo = timeFromText(v.at(9));
    row.isPrivate = v.at(10).toLongLong() != 0;
    row.priority = v.at(11).toInt();
    row.iconType = v.at(12).toInt();
    row.donePercent = v.at(13).toInt();
    row.repeated = v.at(14).toLongLong() != 0;
    row.alarm = v.at(15).toLongLong() != 0;
    row.memo = splitLines(v.at(16).toString());
    row.eventSet = splitLines(v.at(17).toString());
    row.modDate = timeFromText(v.at(18));
    row.rangeFrom = timeFromText(v.at(19));
    row.rangeTo = timeFromText(v.at(20));
    return row;
}

// "" addresses every copy of the event.
QString recipientCondition(const QString &recipientScope)
{
    // With an empty scope, "? = ''" holds for every row, so the statement reaches all copies. The
    // placeholder still takes the bound scope value, so callers pass the same number of values
    // either way.
    return recipientScope.isEmpty() ? u"(? = '')"_s : u"\"RECIPIENT\" = ?"_s;
}

// A grant list with `name`'s entry replaced by `level`.
QString withGrant(const QString &list, const QString &name, int level)
{
    // An entry is dropped when the text after its first two characters (the level digit and comma)
    // equals name, ignoring case. The new "level,name" entry is appended last, so "2,A\n1,B" with
    // name "b" and level 3 becomes "2,A\n3,b".
    QStringList entries;
    for (const QString &entry : list.split(u'\n', Qt::SkipEmptyParts)) {
        if (entry.trimmed().mid(2).compare(name, Qt::CaseInsensitive) != 0)
            entries << entry.trimmed();
    }
    entries << u"%1,%2"_s.arg(level).arg(name);
    return entries.join(u'\n');
}

} // namespace

// Inserts one row per recipient, all with the same key. An empty recipient list throws before any
// transaction starts.
DiaryKey DiaryRepository::add(const DiaryRow &event, const QStringList &recipients)
{
    if (recipients.isEmpty())
        throw EOrvDatabaseError(QCoreApplication::translate("Db::DiaryRepository", "Událost nemá žádného příjemce."),
                                u"a diary event needs a recipient"_s);
    Transaction transaction(m_connection);
    // The key joins the site number with the next LASTCDI counter, taken inside the same
    // transaction as the inserts.
    const DiaryKey key{qint32(m_connection.site()), qint32(m_connection.nextCounter(u"LASTCDI"_s))};
    const QString now = Connection::dateTimeText(Orv::Clock::now());
    const QString user = m_connection.domainName();
    QStringList columns = {u"CPCDI"_s, u"CDI"_s, u"RECIPIENT"_s};
    columns << EditedColumns << u"CREATOR"_s << u"LASTEDIT"_s << u"CRDATE"_s << u"EDDATE"_s << u"SITE"_s
            << u"COUNTER"_s;
    QStringList quoted;
    for (const QString &column : columns)
        quoted << u'"' + column + u'"';
    // One placeholder per column: 3 + 18 edited + 6 bookkeeping columns gives 27. The values
    // appended below follow that same order.
    const QString sql = u"INSERT INTO \"DIAR\" (%1) VALUES (%2)"_s.arg(
        quoted.join(u", "_s), QStringList(columns.size(), u"?"_s).join(u", "_s));
    for (const QString &recipient : recipients) {
        QVariantList values = {key.key1, key.key2, recipient};
        // CREATOR and LASTEDIT both get the current domain name, CRDATE and EDDATE both get now,
        // and COUNTER starts at 1.
        values << editedValues(event) << user << user << now << now << m_connection.site() << 1;
        m_connection.execute(sql, values);
    }
    transaction.commit();
    return key;
}

// Rewrites the edited columns of the copies in scope and stamps LASTEDIT and EDDATE. The key and
// the recipient stay as they are. Values follow the placeholders: 18 edited values, then user and
// time for SET, then the key pair and the scope for WHERE.
int DiaryRepository::update(const DiaryRow &event, const QString &recipientScope)
{
    QStringList assignments;
    for (const QString &column : EditedColumns)
        assignments << u"\"%1\" = ?"_s.arg(column);
    assignments << u"\"LASTEDIT\" = ?"_s << u"\"EDDATE\" = ?"_s;
    QVariantList values = editedValues(event);
    values << m_connection.domainName() << Connection::dateTimeText(Orv::Clock::now()) << event.key.key1
           << event.key.key2 << recipientScope;
    Transaction transaction(m_connection);
    m_connection.execute(u"UPDATE \"DIAR\" SET %1 WHERE \"CPCDI\" = ? AND \"CDI\" = ? AND %2"_s.arg(
                             assignments.join(u", "_s), recipientCondition(recipientScope)),
                         values);
    // The number of copies the UPDATE changed; 0 when the key or the recipient matches none.
    const int changed = m_connection.changes();
    transaction.commit();
    return changed;
}

// Deletes the copies in scope. Only when that removed something and no copy of the key is left are
// the event's links and attached records deleted as well. Removing one of two copies leaves them
// in place.
int DiaryRepository::remove(const DiaryKey &key, const QString &recipientScope)
{
    // Exclusions and states go with their copy (ON DELETE CASCADE).
    Transaction transaction(m_connection);
    m_connection.execute(u"DELETE FROM \"DIAR\" WHERE \"CPCDI\" = ? AND \"CDI\" = ? AND %1"_s.arg(
                             recipientCondition(recipientScope)),
                         {key.key1, key.key2, recipientScope});
    const int changed = m_connection.changes();
    // The count runs inside the same transaction, so it already sees the delete above.
    const bool lastCopy = m_connection
                              .scalar(u"SELECT count(*) FROM \"DIAR\" WHERE \"CPCDI\" = ? AND \"CDI\" = ?"_s,
                                      {key.key1, key.key2})
                              .toLongLong()
                          == 0;
    if (changed > 0 && lastCopy) {
        // Records that hang on the event alone would be orphans nobody could reach.
        m_connection.execute(u"DELETE FROM \"LINK\" WHERE \"ID\" IN (21, 22, 24) AND \"CPCX\" = ? AND \"CX\" = ?"_s,
                             {key.key1, key.key2});
        // Each table is paired with the ID that marks its rows as belonging to a diary event. The
        // event key is matched in CPCX and CX.
        for (const auto &[table, id] :
             {std::pair{u"DOCUMENT"_s, 53}, {u"ADDVALUE"_s, 33}, {u"TREEMEMBER"_s, 83}, {u"CONNECT"_s, 63}})
            m_connection.execute(u"DELETE FROM \"%1\" WHERE \"ID\" = ? AND \"CPCX\" = ? AND \"CX\" = ?"_s.arg(table),
                                 {id, key.key1, key.key2});
    }
    transaction.commit();
    return changed;
}

// Sets MODDATE on every copy of the key and runs outside any transaction. Zero is written as
// wall-time text here, not as NULL as in optionalTime.
void DiaryRepository::touch(const DiaryKey &key, Orv::TDateTime modDate)
{
    m_connection.execute(u"UPDATE \"DIAR\" SET \"MODDATE\" = ? WHERE \"CPCDI\" = ? AND \"CDI\" = ?"_s,
                         {Orv::wallTimeText(modDate), key.key1, key.key2});
}

// INSERT … SELECT writes one exclusion per copy in scope, taking the recipient from that copy.
// With an empty scope every copy gets the range; a key with no copy inserts nothing and raises no
// error.
void DiaryRepository::exclude(const DiaryKey &key, const QString &recipientScope, const OccurrenceRange &range)
{
    Transaction transaction(m_connection);
    m_connection.execute(u"INSERT INTO \"DIAREXC\" (\"CPCDI\", \"CDI\", \"RECIPIENT\", \"OCCFROM\", \"OCCTO\")"
                         " SELECT \"CPCDI\", \"CDI\", \"RECIPIENT\", ?, ? FROM \"DIAR\""
                         " WHERE \"CPCDI\" = ? AND \"CDI\" = ? AND %1"_s.arg(recipientCondition(recipientScope)),
                         {range.from, range.to, key.key1, key.key2, recipientScope});
    transaction.commit();
}

// Matches the recipient exactly: here "" is only the empty name, not the "every copy" scope.
std::optional<DiaryRow> DiaryRepository::find(const DiaryKey &key, const QString &recipient)
{
    const RowSet rows = m_connection.query(
        u"SELECT %1 FROM \"DIAR\" WHERE \"CPCDI\" = ? AND \"CDI\" = ? AND \"RECIPIENT\" = ?"_s.arg(RowColumns),
        {key.key1, key.key2, recipient});
    if (rows.isEmpty())
        return std::nullopt;
    return rowFrom(rows.rows().first());
}

// Returns names in rowid order.
QStringList DiaryRepository::recipients(const DiaryKey &key)
{
    QStringList names;
    const RowSet rows =
        m_connection.query(u"SELECT \"RECIPIENT\" FROM \"DIAR\" WHERE \"CPCDI\" = ? AND \"CDI\" = ? ORDER BY rowid"_s,
                           {key.key1, key.key2});
    for (const QVariantList &row : rows.rows())
        names << row.first().toString();
    return names;
}

// Keeps copies whose range overlaps [from, to], both ends included: RANGEFROM no later than to and
// RANGETO no earlier than from.
QList<DiaryCopy> DiaryRepository::loadRange(const QString &recipient, Orv::TDateTime from, Orv::TDateTime to)
{
    // Wall-time texts of equal width sort as the times do.
    return loadCopies(u"d.\"RECIPIENT\" = ? AND d.\"RANGEFROM\" <= ? AND d.\"RANGETO\" >= ?"_s,
                      {recipient, Orv::wallTimeText(to), Orv::wallTimeText(from)});
}

// There is no upper bound: every alarmed copy whose range ends at or after from is returned.
QList<DiaryCopy> DiaryRepository::loadAlarmed(const QString &recipient, Orv::TDateTime from)
{
    return loadCopies(u"d.\"RECIPIENT\" = ? AND d.\"ALARM\" = 1 AND d.\"RANGETO\" >= ?"_s,
                      {recipient, Orv::wallTimeText(from)});
}

// The condition uses the alias d, and values bind its placeholders. The same pair is reused in all
// three queries, so exclusions and states are read only for the copies loaded here.
QList<DiaryCopy> DiaryRepository::loadCopies(const QString &condition, const QVariantList &values)
{
    // One read snapshot for the three queries.
    Transaction transaction(m_connection, Connection::TransactionMode::Deferred);
    QStringList prefixed;
    for (const QString &column : RowColumns.split(u", "_s))
        prefixed << u"d."_s + column;
    const RowSet rows = m_connection.query(
        u"SELECT %1 FROM \"DIAR\" d WHERE %2 ORDER BY d.\"START\", d.\"CPCDI\", d.\"CDI\""_s.arg(prefixed.join(u", "_s),
                                                                                                 condition),
        values);
    QList<DiaryCopy> copies;
    copies.reserve(rows.recordCount());
    // Maps a key pair to the copy's position in copies. It is built before any pointer into copies
    // is taken.
    QHash<QPair<qint32, qint32>, qsizetype> index;
    for (const QVariantList &row : rows.rows()) {
        DiaryCopy copy{rowFrom(row), {}, {}};
        index.insert({copy.row.key.key1, copy.row.key.key2}, copies.size());
        copies << copy;
    }
    // With no copies, the two other queries are skipped.
    if (copies.isEmpty())
        return copies;
    // One recipient holds one copy of an event: the key pair finds it.
    const auto copyOf = [&](const QVariantList &v) -> DiaryCopy * {
        const auto it = index.constFind({qint32(v.at(0).toLongLong()), qint32(v.at(1).toLongLong())});
        // The pointer stays valid because copies is not appended to after the index is built. A
        // key not among the loaded copies gives null, and that row is skipped.
        return it == index.cend() ? nullptr : &copies[*it];
    };
    const RowSet exclusions = m_connection.query(
        u"SELECT x.\"CPCDI\", x.\"CDI\", x.\"RECIPIENT\", x.\"OCCFROM\", x.\"OCCTO\" FROM \"DIAREXC\" x"
        " JOIN \"DIAR\" d USING (\"CPCDI\", \"CDI\", \"RECIPIENT\") WHERE %1 ORDER BY x.rowid"_s.arg(condition),
        values);
    for (const QVariantList &v : exclusions.rows()) {
        if (DiaryCopy *copy = copyOf(v))
            copy->exclusions << OccurrenceRange{v.at(3).toInt(), v.at(4).toInt()};
    }
    const RowSet states = m_connection.query(
        u"SELECT s.\"CPCDI\", s.\"CDI\", s.\"RECIPIENT\", s.\"OCCURRENCE\", s.\"DONEPERCENT\", s.\"ALARMCLEARED\","
        " s.\"DELIVERIES\", s.\"LASTDELIVERY\" FROM \"DIARSTATE\" s"
        " JOIN \"DIAR\" d USING (\"CPCDI\", \"CDI\", \"RECIPIENT\") WHERE %1 ORDER BY s.\"OCCURRENCE\""_s.arg(
            condition),
        values);
    for (const QVariantList &v : states.rows()) {
        if (DiaryCopy *copy = copyOf(v)) {
            OccurrenceState state;
            state.occurrence = v.at(3).toInt();
            // A NULL DONEPERCENT leaves state.donePercent as default-constructed.
            if (!v.at(4).isNull())
                state.donePercent = v.at(4).toInt();
            state.alarmCleared = v.at(5).toLongLong() != 0;
            state.deliveries = v.at(6).toInt();
            state.lastDelivery = timeFromText(v.at(7));
            copy->states << state;
        }
    }
    // Ends the deferred transaction that gave all three queries one snapshot.
    transaction.commit();
    return copies;
}

// Upsert: creates the state row for the occurrence, or on conflict changes only DONEPERCENT,
// leaving the alarm and delivery columns of an existing row as they were.
void DiaryRepository::setDonePercent(const DiaryKey &key, const QString &recipient, int occurrence, int percent)
{
    m_connection.execute(
        u"INSERT INTO \"DIARSTATE\" (\"CPCDI\", \"CDI\", \"RECIPIENT\", \"OCCURRENCE\", \"DONEPERCENT\")"
        " VALUES (?, ?, ?, ?, ?) ON CONFLICT DO UPDATE SET \"DONEPERCENT\" = excluded.\"DONEPERCENT\""_s,
        {key.key1, key.key2, recipient, occurrence, percent});
}

// Like setDonePercent, but only ALARMCLEARED is set to 1.
void DiaryRepository::clearAlarm(const DiaryKey &key, const QString &recipient, int occurrence)
{
    m_connection.execute(
        u"INSERT INTO \"DIARSTATE\" (\"CPCDI\", \"CDI\", \"RECIPIENT\", \"OCCURRENCE\", \"ALARMCLEARED\")"
        " VALUES (?, ?, ?, ?, 1) ON CONFLICT DO UPDATE SET \"ALARMCLEARED\" = 1"_s,
        {key.key1, key.key2, recipient, occurrence});
}

// The first call for an occurrence inserts DELIVERIES = 1, and later calls add 1. RETURNING hands
// back the new count, so the third call returns 3.
int DiaryRepository::countDelivery(const DiaryKey &key, const QString &recipient, int occurrence, Orv::TDateTime at)
{
    return m_connection
        .scalar(u"INSERT INTO \"DIARSTATE\" (\"CPCDI\", \"CDI\", \"RECIPIENT\", \"OCCURRENCE\", \"DELIVERIES\","
                " \"LASTDELIVERY\") VALUES (?, ?, ?, ?, 1, ?) ON CONFLICT DO UPDATE SET"
                " \"DELIVERIES\" = \"DELIVERIES\" + 1, \"LASTDELIVERY\" = excluded.\"LASTDELIVERY\""
                " RETURNING \"DELIVERIES\""_s,
                {key.key1, key.key2, recipient, occurrence, Orv::wallTimeText(at)})
        .toInt();
}

// Parses "KEY=value" lines. Unknown keys are ignored, and unreadable WORKWEEK or time values keep
// the defaults from DiaryUserSettings.
DiaryUserSettings DiaryRepository::userSettings(const QString &user)
{
    DiaryUserSettings settings;
    const QString text =
        m_connection.scalar(u"SELECT \"SET_DIAR\" FROM \"USERS\" WHERE \"DOMNAME\" = ?"_s, {user}).toString();
    const auto minutes = [](const QString &value, int fallback) {
        const QTime time = QTime::fromString(value, u"HH:mm"_s);
        // "08:30" gives 30600000 ms, which is 510 minutes.
        return time.isValid() ? time.msecsSinceStartOfDay() / 60000 : fallback;
    };
    for (const QString &line : splitLines(text)) {
        const qsizetype equals = line.indexOf(u'=');
        const QString key = line.left(equals), value = line.mid(equals + 1);
        bool ok = false;
        if (key == u"WORKWEEK") {
            const int word = value.toInt(&ok);
            if (ok)
                settings.workWeek = word;
        } else if (key == u"WORKSTART") {
            settings.workStartMinutes = minutes(value, settings.workStartMinutes);
        } else if (key == u"WORKEND") {
            settings.workEndMinutes = minutes(value, settings.workEndMinutes);
        } else if (key == u"REFRESH") {
            // As the settings dialog stores it: unreadable or below 1 is 10, above 59 is 59.
            const int seconds = value.toInt(&ok);
            // "0" and "x" give 10, "75" gives 59 and "30" stays 30.
            settings.refreshSeconds = !ok || seconds < 1 ? 10 : std::min(seconds, 59);
        } else if (key == u"USERDAYS") {
            const int days = value.toInt(&ok);
            // "0" becomes 1 and an unreadable value gives 2.
            settings.userDays = ok ? std::max(days, 1) : 2;
        }
    }
    return settings;
}

// Searches the viewer's DIAR_GETS list of "d,name" entries and returns the level of the first
// entry naming owner, ignoring case. It returns -1 when no entry names the owner; for example
// "3,B" for owner "b" gives 3.
int DiaryRepository::grantedLevel(const QString &viewer, const QString &owner)
{
    const QString gets =
        m_connection.scalar(u"SELECT \"DIAR_GETS\" FROM \"USERS\" WHERE \"DOMNAME\" = ?"_s, {viewer}).toString();
    for (const QString &entry : gets.split(u'\n', Qt::SkipEmptyParts)) {
        const QString trimmed = entry.trimmed();
        if (trimmed.size() >= 2 && trimmed.at(1) == u',' && trimmed.mid(2).compare(owner, Qt::CaseInsensitive) == 0) {
            // digitValue gives -1 for a character that is not a digit, so "x,B" falls into the 0
            // case.
            const int level = trimmed.at(0).digitValue();
            return level >= 0 && level <= 4 ? level : 0; // a level outside 0..4 counts as 0
        }
    }
    return -1;
}

// Any nonzero SUPERVISOR value counts as true.
bool DiaryRepository::isSupervisor(const QString &user)
{
    return m_connection.scalar(u"SELECT \"SUPERVISOR\" FROM \"USERS\" WHERE \"DOMNAME\" = ?"_s, {user}).toLongLong()
           != 0;
}

// The column name goes into the SQL text because a placeholder can stand only for a value. The
// callers in this file pass fixed names.
QString DiaryRepository::userText(const QString &column, const QString &user)
{
    return m_connection.scalar(u"SELECT \"%1\" FROM \"USERS\" WHERE \"DOMNAME\" = ?"_s.arg(column), {user}).toString();
}

// Throws when no USERS row has the name, so a write for an unknown user does not pass silently.
void DiaryRepository::setUserText(const QString &column, const QString &user, const QString &text)
{
    m_connection.execute(u"UPDATE \"USERS\" SET \"%1\" = ? WHERE \"DOMNAME\" = ?"_s.arg(column), {text, user});
    if (m_connection.changes() == 0)
        throw EOrvDatabaseError(
            QCoreApplication::translate("Db::DiaryRepository", "Uživatel %1 v profilu není.").arg(user),
            u"no user %1"_s.arg(user));
}

// Writes both sides at the same level: owner's DIAR_GRANTS names to, and to's DIAR_GETS names
// owner. If either user is missing, setUserText throws and commit is not reached.
void DiaryRepository::grant(const QString &owner, const QString &to, int level)
{
    Transaction transaction(m_connection);
    setUserText(u"DIAR_GRANTS"_s, owner, withGrant(userText(u"DIAR_GRANTS"_s, owner), to, level));
    setUserText(u"DIAR_GETS"_s, to, withGrant(userText(u"DIAR_GETS"_s, to), owner, level));
    transaction.commit();
}

// Templates are stored one per line in FILTER_TEMPLATES.
QStringList DiaryRepository::filterTemplates(const QString &user)
{
    return splitLines(userText(u"FILTER_TEMPLATES"_s, user));
}

// Line breaks inside a template become spaces, so each template stays one stored line.
void DiaryRepository::setFilterTemplates(const QString &user, const QStringList &lines)
{
    setUserText(u"FILTER_TEMPLATES"_s, user, joinLines(lines));
}

qint64 DiaryRepository::dataVersion()
{
    return m_connection.scalar(u"PRAGMA data_version"_s).toLongLong();
}

} // namespace Db
