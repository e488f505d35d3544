#pragma once

#include "base/DelphiDateTime.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace Db {

class Connection;

// The key pair of a diary event, shared by all its recipient copies.
struct DiaryKey
{
    qint32 key1 = 0; // the creating site (CPCDI)
    qint32 key2 = 0; // that site's counter (CDI)
    bool operator==(const DiaryKey &) const = default;
};

// One stored recipient copy of a diary event: a row of DIAR. Times are wall-clock day
// numbers (Orv::TDateTime), stored as text exactly as they are.
struct DiaryRow
{
    DiaryKey key;
    QString recipient;
    QString owner;
    qint32 key3 = 0;
    int eventType = 0;
    Orv::TDateTime start = 0;
    double duration = 0;         // days
    Orv::TDateTime showFrom = 0; // kept for the new to-do only (0 = none)
    Orv::TDateTime showTo = 0;
    bool isPrivate = false;
    int priority = 3;
    int iconType = 0;
    int donePercent = 0;
    bool repeated = false;
    bool alarm = false;
    QStringList memo;
    QStringList eventSet; // KEY=value lines; line breaks inside a line are stored as blanks
    Orv::TDateTime modDate = 0;
    // Bounds of every occurrence, for range queries.
    Orv::TDateTime rangeFrom = 0;
    Orv::TDateTime rangeTo = 0;
    bool operator==(const DiaryRow &) const = default;
};

// Occurrences from..to (inclusive) of a series are taken out of one copy.
struct OccurrenceRange
{
    int from = 0;
    int to = 0;
    bool contains(int occurrence) const { return occurrence >= from && occurrence <= to; }
    bool operator==(const OccurrenceRange &) const = default;
};

// What happened to one occurrence (0 for an event that does not repeat).
struct OccurrenceState
{
    int occurrence = 0;
    std::optional<int> donePercent; // none: the event's own percentage
    bool alarmCleared = false;
    int deliveries = 0;
    Orv::TDateTime lastDelivery = 0;
    bool operator==(const OccurrenceState &) const = default;
};

// A copy with what its occurrences need, as a range load returns it.
struct DiaryCopy
{
    DiaryRow row;
    QList<OccurrenceRange> exclusions;
    QList<OccurrenceState> states;
};

// A user's diary settings from USERS.SET_DIAR (KEY=value lines; a missing or unreadable
// key is its default).
struct DiaryUserSettings
{
    // Work-week word: bit 1 week starts on Monday, bits 2..8 working days Sunday..Saturday,
    // high byte the first-week rule. Default: Monday first, Monday to Friday.
    int workWeek = 0b1111101;
    int workStartMinutes = 8 * 60;
    int workEndMinutes = 16 * 60 + 30;
    int refreshSeconds = 10; // the diary timer's period, 1..59
    int userDays = 2;        // days of the user-defined interval, at least 1
    Qt::DayOfWeek firstDayOfWeek() const { return (workWeek & 1) ? Qt::Monday : Qt::Sunday; }
};

// All SQL of the diary. Values are bound; every write that touches several rows runs in
// one transaction (a savepoint inside the caller's) and stores nothing when a step fails.
// Throws EOrvDatabaseError. Uses the connection of its creator's thread.
class DiaryRepository
{
public:
    explicit DiaryRepository(Connection &connection)
        : m_connection(connection)
    {
    }

    // Stores one copy per recipient (the row's own recipient is ignored) under a new key.
    DiaryKey add(const DiaryRow &event, const QStringList &recipients);
    // Writes the event's fields into the copy of `recipientScope`, or into every copy when it
    // is empty (each keeps its recipient). Returns the number of copies changed.
    int update(const DiaryRow &event, const QString &recipientScope);
    // Deletes the copy of `recipientScope` (every copy when empty). When no copy is left, the
    // event's contact links, documents, additions and tree links go with it.
    int remove(const DiaryKey &key, const QString &recipientScope);
    // Marks every copy of the event changed at `modDate` (its links changed).
    void touch(const DiaryKey &key, Orv::TDateTime modDate);
    // Takes occurrences out of the copy of `recipientScope` (all copies when empty).
    void exclude(const DiaryKey &key, const QString &recipientScope, const OccurrenceRange &range);

    std::optional<DiaryRow> find(const DiaryKey &key, const QString &recipient);
    QStringList recipients(const DiaryKey &key);
    // Copies in `recipient`'s diary with an occurrence that may touch [from, to].
    QList<DiaryCopy> loadRange(const QString &recipient, Orv::TDateTime from, Orv::TDateTime to);
    // Copies in `recipient`'s diary with the alarm set whose occurrences last until `from` or later.
    QList<DiaryCopy> loadAlarmed(const QString &recipient, Orv::TDateTime from);

    void setDonePercent(const DiaryKey &key, const QString &recipient, int occurrence, int percent);
    void clearAlarm(const DiaryKey &key, const QString &recipient, int occurrence);
    // Counts one alarm delivery made at `at`; returns the deliveries made so far.
    int countDelivery(const DiaryKey &key, const QString &recipient, int occurrence, Orv::TDateTime at);

    DiaryUserSettings userSettings(const QString &user);
    // The viewer's received grants: level (0..4) per diary owner, "level,UNIQUE" lines of
    // USERS.DIAR_GETS; -1 when the viewer has none for that owner.
    int grantedLevel(const QString &viewer, const QString &owner);
    bool isSupervisor(const QString &user);
    // `owner` offers the diary to `to` at `level`: one "level,UNIQUE" entry in the owner's
    // DIAR_GRANTS and the matching one in `to`'s DIAR_GETS, replacing earlier entries, in one
    // transaction.
    void grant(const QString &owner, const QString &to, int level);
    // The user's named filter templates (USERS.FILTER_TEMPLATES, one "NAME=definition" line each).
    QStringList filterTemplates(const QString &user);
    void setFilterTemplates(const QString &user, const QStringList &lines);
    // Changes when another connection committed to the database (PRAGMA data_version).
    qint64 dataVersion();

private:
    QList<DiaryCopy> loadCopies(const QString &condition, const QVariantList &values);
    QString userText(const QString &column, const QString &user);
    void setUserText(const QString &column, const QString &user, const QString &text);

    Connection &m_connection;
};

} // namespace Db
