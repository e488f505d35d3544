/*
 * Drives a TDiarManager on a fresh profile with three diary users. The tests check how its main,
 * search, alarm and expired lists load, filter and notify, how series edits and deletes split
 * occurrences by mode and owner, how grants gate what another user sees and may change, and that
 * adds with links store all or nothing. Recorder stands in for a bound component: a TEventLink
 * attached to one of the manager's lists forwards each notification to it, and the tests count
 * what arrives. showRange is the common way to point a list at a diary and a span of days.
 */
#include "hostapi/diary/DiaryRights.h"
#include "hostapi/diary/TDiarManager.h"
#include "hostapi/diary/TEventHolders.h"
#include "hostapi/diary/TEventLink.h"
#include "hostapi/diary/TFilterEvent.h"

#include "contactdb/Connection.h"
#include "testsupport/FaultLoop.h"
#include "testsupport/TestProfile.h"

#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using Orv::Test::TestProfile;

// The diary manager on a real profile under TZ=Europe/Prague: its lists and what their
// links hear, rights, series scopes, alarms through ticks, and all-or-nothing stores.
class tst_TDiarManager : public QObject
{
    Q_OBJECT

private slots:
    void loadsTheListOfARange();
    void enableControlsBracketsOneNotification();
    void deletesInSeriesModeAndScope_data();
    void deletesInSeriesModeAndScope();
    void rightsDecideWhatIsShownAndAllowed_data();
    void rightsDecideWhatIsShownAndAllowed();
    void editsAnOccurrenceApart_data();
    void editsAnOccurrenceApart();
    void answersConflictsWithoutStoring();
    void alarmsRingOnceAcrossDaylightSaving_data();
    void alarmsRingOnceAcrossDaylightSaving();
    void expiredListsUnfinishedPastEvents();
    void searchFindsEachEventOnceAndNoHiddenText();
    void filterTemplatesRoundTrip();
    void addWithLinksIsAllOrNothing();
    void deletingTheLastCopyRemovesItsLinks();
    void tickReloadsWhenAnotherProgramChangedTheDiary();
};

namespace {

Orv::TDateTime at(int year, int month, int day, int hour = 0, int minute = 0)
{
    return Orv::toDelphi(QDate(year, month, day), (hour * 60 + minute) * 60'000);
}

// Inserts a diary-enabled user at site 7. The static counter is pre-incremented, so the first call
// gets CU 101 and each later call in the process gets a new number, even across profiles.
void addUser(Db::Connection &db, const QString &name, bool supervisor = false)
{
    static int counter = 100;
    db.execute(u"INSERT INTO \"USERS\" (\"CPCU\", \"CU\", \"DOMNAME\", \"FULLNAME\", \"SUPERVISOR\", \"ACCESS_DIAR\")"
               " VALUES (7, ?, ?, ?, ?, 1)"_s,
               {++counter, name, name, supervisor});
}

// Every test refers to these three users by domain name.
struct Profile
{
    TestProfile database;
    Profile()
    {
        for (const QString &user : {u"NOVAK"_s, u"SVOBODA"_s, u"DVORAK"_s})
            addUser(database.connection(), user);
    }
    Db::Connection &db() { return database.connection(); }
};

// Duration is a fraction of a day, so 60 minutes is 60 / 1440.0. The memo's first line is text,
// followed by one fixed second line.
Diary::TTimelineEvent activity(Orv::TDateTime start, int minutes, const QString &text = u"Porada"_s)
{
    Diary::TTimelineEvent event;
    event.Owner = u"NOVAK"_s;
    event.Start = start;
    event.Duration = minutes / 1440.0;
    event.SetMemo({text, u"zasedačka"_s});
    return event;
}

// An hour-long repeated event. SUC holds the recipient count and SUB_1 to SUB_n name them in
// order, so {NOVAK, SVOBODA} gives SUC 2, SUB_1 NOVAK and SUB_2 SVOBODA.
Diary::TTimelineEvent daily(Orv::TDateTime start, int count, const QStringList &recipients = {u"NOVAK"_s})
{
    Diary::TTimelineEvent event = activity(start, 60);
    event.Repeated = true;
    event.setSetting(u"RSD"_s, QString::number(Orv::delphiTrunc(start)));
    event.setSetting(u"RSQ"_s, 0);
    event.setSetting(u"RCT"_s, count);
    event.setSetting(u"SUC"_s, int(recipients.size()));
    for (int i = 0; i < recipients.size(); ++i)
        event.setSetting(u"SUB_%1"_s.arg(i + 1), recipients.at(i));
    return event;
}

// Passes false as the second argument; the conflict test passes true and nothing is stored.
// Returns the keys the manager writes into key1 and key2.
Db::DiaryKey add(Diary::TDiarManager &manager, const Diary::TTimelineEvent &event,
                 Diary::TEventHolders *holders = nullptr)
{
    qint32 key1 = 0, key2 = 0;
    manager.AddTimelineEvent(event, false, key1, key2, holders);
    return {key1, key2};
}

// Disabling controls around the setters makes the list reload and notify once, when they are
// re-enabled, instead of after each setter. ListDuration counts days after the first, so 5 days is
// duration 4.
void showRange(Diary::TListEvents &list, const QString &owner, Orv::TDateTime from, int days)
{
    list.SetEnableControls(false);
    list.SetListOwner(owner);
    list.SetListInterval(Diary::ListInterval::User);
    list.SetListFrom(from);
    list.SetListDuration(days - 1);
    list.SetEnableControls(true);
}

QList<int> occurrences(const Diary::TListEvents &list)
{
    QList<int> numbers;
    for (const Diary::TTimelineEvent &event : list.events())
        numbers << event.Occurrence;
    return numbers;
}

// What a bound component hears.
class Recorder : public Diary::TEventLinkReceiver
{
public:
    // added counts ExOnAddEvent calls, which the alarm test reads as alarms rung.
    int changed = 0, cleared = 0, added = 0, ticks = 0, rights = 0;
    // One "occurrence owner mode" entry per delete notification.
    QStringList deletes;
    // Flags from the latest ExOnChanged call.
    std::array<bool, 6> lastFlags{};
    void ExOnChanged(const std::array<bool, 6> &flags) override
    {
        ++changed;
        lastFlags = flags;
    }
    void ExOnClearEvents() override { ++cleared; }
    void ExOnAddEvent(const Diary::TTimelineEvent &) override { ++added; }
    void ExOnTick() override { ++ticks; }
    void ExOnRightsChange() override { ++rights; }
    void ExOnDeleteEvent(qint32, qint32, qint32 occurrence, const QString &owner, int mode) override
    {
        deletes << u"%1 %2 %3"_s.arg(occurrence).arg(owner).arg(mode);
    }
};

} // namespace

void tst_TDiarManager::loadsTheListOfARange()
{
    Profile profile;
    Diary::TDiarManager manager(profile.db(), u"NOVAK"_s);
    // A 60-day series at 09:00, a half-hour one-off at 14:00 inside the shown range, and a to-do
    // with no start.
    add(manager, daily(at(2025, 3, 20, 9), 60));
    add(manager, activity(at(2025, 3, 29, 14), 30));
    Diary::TTimelineEvent todo;
    todo.EventType = quint8(Diary::EventType::NewToDo);
    todo.SetMemo({u"Zavolat"_s});
    add(manager, todo);

    showRange(manager.MainList(), u"NOVAK"_s, at(2025, 3, 28), 5);
    // -1 is what ListRights reports when a list shows the user's own diary.
    QCOMPARE(manager.MainList().ListRights(), -1);
    QStringList shown;
    for (const Diary::TTimelineEvent &event : manager.MainList().events())
        shown << u"%1 %2 %3"_s.arg(event.EventType).arg(event.Occurrence).arg(Orv::wallTimeText(event.ShowFrom));
    // A new to-do comes with every range; the series keeps 09:00 over the spring change.
    QCOMPARE(shown, (QStringList{u"5 0 1899-12-30T00:00:00.000"_s, u"0 9 2025-03-28T09:00:00.000"_s,
                                 u"0 10 2025-03-29T09:00:00.000"_s, u"0 0 2025-03-29T14:00:00.000"_s,
                                 u"0 11 2025-03-30T09:00:00.000"_s, u"0 12 2025-03-31T09:00:00.000"_s,
                                 u"0 13 2025-04-01T09:00:00.000"_s}));
    // The to-do is at index 0, so index 1 is occurrence 9. identity joins both keys, the
    // occurrence and the owner with hyphens, and IndexOfEvent maps it back to index 1.
    const Diary::TTimelineEvent &first = manager.MainList().events().at(1);
    QCOMPARE(Diary::TListEvents::identity(first), u"%1-%2-9-NOVAK"_s.arg(first.Key1).arg(first.Key2));
    QCOMPARE(manager.MainList().IndexOfEvent(Diary::TListEvents::identity(first)), 1);
}

void tst_TDiarManager::enableControlsBracketsOneNotification()
{
    Profile profile;
    Diary::TDiarManager manager(profile.db(), u"NOVAK"_s);
    Recorder recorder;
    Diary::TEventLink link(&recorder);
    link.SetListEvents(&manager.MainList());

    // While controls are disabled, the interval and date setters must not notify.
    manager.MainList().SetEnableControls(false);
    manager.MainList().SetListInterval(Diary::ListInterval::Week);
    manager.MainList().SetListDate(QDate(2025, 3, 12));
    QCOMPARE(recorder.changed, 0);
    // Re-enabling sends exactly one change and one clear, with the first two flags set.
    manager.MainList().SetEnableControls(true);
    QCOMPARE(recorder.changed, 1);
    QCOMPARE(recorder.cleared, 1); // one reload
    QVERIFY(recorder.lastFlags[0] && recorder.lastFlags[1]);
    // A Week list snaps to the Monday of the given date's week and spans seven days, which is
    // duration 6.
    QCOMPARE(Orv::delphiDate(manager.MainList().ListFrom()), QDate(2025, 3, 10)); // Monday first
    QCOMPARE(manager.MainList().ListDuration(), 6);

    // A disabled link stops forwarding: the list changes, but the count stays at 1.
    link.SetEnabled(false);
    manager.MainList().SetListDate(QDate(2025, 3, 20));
    QCOMPARE(recorder.changed, 1);
}

void tst_TDiarManager::deletesInSeriesModeAndScope_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("allDiaries");
    QTest::addColumn<QList<int>>("novak");
    QTest::addColumn<QList<int>>("svoboda");
    const QList<int> all = {1, 2, 3, 4, 5, 6, 7};
    // Occurrence 5 of a seven-day series shared by NOVAK and SVOBODA. "All copies" applies the
    // delete to both diaries; "recipient's copy" applies it only to SVOBODA's.
    QTest::newRow("mode 2, all copies") << 2 << true << QList<int>{1, 2, 3, 4} << QList<int>{1, 2, 3, 4};
    QTest::newRow("mode 3, all copies") << 3 << true << QList<int>{6, 7} << QList<int>{6, 7};
    QTest::newRow("mode 2, recipient's copy") << 2 << false << all << QList<int>{1, 2, 3, 4};
    QTest::newRow("mode 3, recipient's copy") << 3 << false << all << QList<int>{6, 7};
    // Mode 1 removes the whole series in both diaries.
    QTest::newRow("mode 1, all copies") << 1 << true << QList<int>{} << QList<int>{};
    // Mode 2 from occurrence 1 takes every occurrence, leaving SVOBODA's copy empty.
    QTest::newRow("mode 2 from the first, recipient's copy") << 2 << false << all << QList<int>{};
}

void tst_TDiarManager::deletesInSeriesModeAndScope()
{
    QFETCH(int, mode);
    QFETCH(bool, allDiaries);
    QFETCH(QList<int>, novak);
    QFETCH(QList<int>, svoboda);
    Profile profile;
    Diary::TDiarManager manager(profile.db(), u"NOVAK"_s);
    const Db::DiaryKey key = add(manager, daily(at(2025, 5, 1, 9), 7, {u"NOVAK"_s, u"SVOBODA"_s}));
    Recorder recorder;
    Diary::TEventLink link(&recorder);
    link.SetListEvents(&manager.AlarmList());

    // Only the last row acts on occurrence 1; every other row acts on occurrence 5.
    const int occurrence = QTest::currentDataTag() == QByteArray("mode 2 from the first, recipient's copy") ? 1 : 5;
    // An empty owner reaches every copy; SVOBODA limits the delete to that diary.
    manager.DeleteTimelineEvent(key.key1, key.key2, occurrence, allDiaries ? QString() : u"SVOBODA"_s, mode);

    // 31 days from the first cover all seven occurrences.
    showRange(manager.MainList(), u"NOVAK"_s, at(2025, 5, 1), 31);
    QCOMPARE(occurrences(manager.MainList()), novak);
    showRange(manager.MainList(), u"SVOBODA"_s, at(2025, 5, 1), 31);
    QCOMPARE(occurrences(manager.MainList()), svoboda);
    // The alarm list shows NOVAK's diary: it hears the delete only when NOVAK's copy goes too.
    QCOMPARE(recorder.deletes.size(), allDiaries ? 1 : 0);
}

void tst_TDiarManager::rightsDecideWhatIsShownAndAllowed_data()
{
    QTest::addColumn<int>("level"); // NOVAK's grant to SVOBODA; -1 none
    QTest::addColumn<int>("rights");
    QTest::addColumn<bool>("textShown");
    QTest::addColumn<bool>("mayEdit");
    QTest::addColumn<bool>("mayDelete");
    // Without a grant, list rights read 0, the same as a free-time-only grant; from read upward,
    // rights equal the level.
    QTest::newRow("no grant") << -1 << 0 << false << false << false;
    QTest::newRow("free time only") << 0 << 0 << false << false << false;
    QTest::newRow("read") << 1 << 1 << true << false << false;
    QTest::newRow("edit") << 2 << 2 << true << true << false;
    QTest::newRow("full") << 3 << 3 << true << true << true;
}

void tst_TDiarManager::rightsDecideWhatIsShownAndAllowed()
{
    QFETCH(int, level);
    QFETCH(int, rights);
    QFETCH(bool, textShown);
    QFETCH(bool, mayEdit);
    QFETCH(bool, mayDelete);
    Profile profile;
    Db::DiaryKey key;
    {
        // The owner's manager lives only in this block, so it is destroyed before SVOBODA's
        // manager opens the diary.
        Diary::TDiarManager owner(profile.db(), u"NOVAK"_s);
        key = add(owner, activity(at(2025, 6, 2, 10), 60, u"Schůzka s bankou"_s));
        if (level >= 0)
            owner.repository().grant(u"NOVAK"_s, u"SVOBODA"_s, level);
    }
    Diary::TDiarManager viewer(profile.db(), u"SVOBODA"_s);
    showRange(viewer.MainList(), u"NOVAK"_s, at(2025, 6, 1), 7);
    QCOMPARE(viewer.MainList().ListRights(), rights);
    QCOMPARE(viewer.MainList().events().size(), 1); // free time shows even without rights
    // The event's text is withheld unless the grant is at least read.
    QCOMPARE(!viewer.MainList().isHidden(viewer.MainList().events().first()), textShown);

    // The search spans every date: from 0 with the largest duration. BANK finding "bankou" means
    // case is ignored, and hidden text is never matched.
    viewer.SearchList().SetListOwner(u"NOVAK"_s);
    viewer.SearchList().SetListFrom(0);
    viewer.SearchList().SetListDuration(2147483647);
    viewer.SearchList().SetSearchText(u"BANK"_s);
    viewer.SearchList().Search();
    QCOMPARE(viewer.SearchList().events().size(), textShown ? 1 : 0);

    Diary::TTimelineEvent edited = viewer.MainList().events().first();
    edited.SetMemo({u"Schůzka přesunuta"_s});
    // A refusal arrives as EDiarRefused; any other exception fails the test.
    bool edits = true;
    try {
        viewer.EditTimelineEvent(edited, u"NOVAK"_s, 0, false);
    } catch (const Diary::EDiarRefused &) {
        edits = false;
    }
    QCOMPARE(edits, mayEdit);
    bool deletes = true;
    try {
        viewer.DeleteTimelineEvent(key.key1, key.key2, 0, u"NOVAK"_s, 0);
    } catch (const Diary::EDiarRefused &) {
        deletes = false;
    }
    QCOMPARE(deletes, mayDelete);
    // Nobody creates events in another's name without delegation.
    Diary::TTimelineEvent forged = activity(at(2025, 6, 3, 10), 30);
    QVERIFY_THROWS_EXCEPTION(Diary::EDiarRefused, add(viewer, forged));
}

void tst_TDiarManager::editsAnOccurrenceApart_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("shown"); // occurrence:hour of the edited copy's diary
    // Editing occurrence 3 alone detaches it as occurrence 0 at 11:00; the rest keep 09:00 and
    // their numbers.
    QTest::newRow("this one") << 0 << QStringList{u"1:9"_s, u"2:9"_s, u"0:11"_s, u"4:9"_s, u"5:9"_s};
    QTest::newRow("the series") << 1 << QStringList{u"1:11"_s, u"2:11"_s, u"3:11"_s, u"4:11"_s, u"5:11"_s};
    // The first two stay at 09:00, and the moved part from the third day restarts its numbering at
    // 1.
    QTest::newRow("this and later") << 2 << QStringList{u"1:9"_s, u"2:9"_s, u"1:11"_s, u"2:11"_s, u"3:11"_s};
    // The first three move to 11:00, while 4 and 5 keep their hour and numbers.
    QTest::newRow("this and earlier") << 3 << QStringList{u"1:11"_s, u"2:11"_s, u"3:11"_s, u"4:9"_s, u"5:9"_s};
}

void tst_TDiarManager::editsAnOccurrenceApart()
{
    QFETCH(int, mode);
    QFETCH(QStringList, shown);
    Profile profile;
    Diary::TDiarManager manager(profile.db(), u"NOVAK"_s);
    add(manager, daily(at(2025, 5, 5, 9), 5));
    showRange(manager.MainList(), u"NOVAK"_s, at(2025, 5, 5), 5);
    // The five-day range holds one occurrence a day, so index 2 is occurrence 3.
    Diary::TTimelineEvent third = manager.MainList().events().at(2);
    QCOMPARE(third.Occurrence, 3);
    // Two hours later on the same day, edited with an empty owner.
    third.Start = at(2025, 5, 7, 11);
    manager.EditTimelineEvent(third, QString(), mode, false);

    QStringList result;
    for (const Diary::TTimelineEvent &event : manager.MainList().events())
        result << u"%1:%2"_s.arg(event.Occurrence).arg(Orv::delphiMSecsOfDay(event.Start) / 3'600'000);
    QCOMPARE(result, shown);
}

void tst_TDiarManager::answersConflictsWithoutStoring()
{
    Profile profile;
    Diary::TDiarManager manager(profile.db(), u"NOVAK"_s);
    add(manager, activity(at(2025, 6, 2, 10), 60));
    qint32 key1 = 0, key2 = 0;
    // Passing true only checks: 10:30–11:30 overlaps the stored 10:00–11:00, so a conflict is
    // found.
    QVERIFY(manager.AddTimelineEvent(activity(at(2025, 6, 2, 10, 30), 60), true, key1, key2));
    QVERIFY(manager.ConflictFound());
    QVERIFY(manager.AddTimelineEvent(activity(at(2025, 6, 2, 11), 60), true, key1, key2)); // touching is free
    QVERIFY(!manager.ConflictFound());
    // Neither check stored anything; DIAR holds only the first add.
    QCOMPARE(profile.database.rowCount(u"DIAR"_s), 1);
}

void tst_TDiarManager::alarmsRingOnceAcrossDaylightSaving_data()
{
    QTest::addColumn<double>("start");
    // ticks are the clock values passed to Tick, in order; rung is how many alarms each tick adds
    // to the alarm list.
    QTest::addColumn<QList<double>>("ticks");
    QTest::addColumn<QList<int>>("rung");
    // The skipped 02:30 does not ring at 01:59; it rings at the first tick after the gap, 03:00.
    QTest::newRow("skipped 02:30") << at(2025, 3, 30, 2, 30)
                                   << QList<double>{at(2025, 3, 30, 1, 59), at(2025, 3, 30, 3, 0)} << QList<int>{0, 1};
    // It rings at the first 02:31; after the clock falls back to 02:00, passing 02:31 again rings
    // nothing.
    QTest::newRow("doubled 02:30, passed twice") << at(2025, 10, 26, 2, 30)
                                                 << QList<double>{at(2025, 10, 26, 2, 29), at(2025, 10, 26, 2, 31),
                                                                  at(2025, 10, 26, 2, 0), at(2025, 10, 26, 2, 31)}
                                                 << QList<int>{0, 1, 0, 0};
}

void tst_TDiarManager::alarmsRingOnceAcrossDaylightSaving()
{
    QFETCH(double, start);
    QFETCH(QList<double>, ticks);
    QFETCH(QList<int>, rung);
    Profile profile;
    Diary::TDiarManager manager(profile.db(), u"NOVAK"_s);
    Diary::TTimelineEvent event = activity(start, 60);
    event.Alarm = true;
    // ABT is set to 0 alongside Alarm.
    event.setSetting(u"ABT"_s, 0);
    add(manager, event);
    Recorder recorder;
    Diary::TEventLink link(&recorder);
    link.SetListEvents(&manager.AlarmList());
    QList<int> result;
    for (const double now : ticks) {
        // The growth of added during one tick is what that tick rang.
        const int before = recorder.added;
        manager.Tick(now);
        result << recorder.added - before;
    }
    QCOMPARE(result, rung);
    // Each Tick call also sends one tick notification.
    QCOMPARE(recorder.ticks, ticks.size());
}

void tst_TDiarManager::expiredListsUnfinishedPastEvents()
{
    Profile profile;
    Diary::TDiarManager manager(profile.db(), u"NOVAK"_s);
    // A past unfinished event at 10:00, a finished one at 12:00, one on the next day, and a to-do
    // from the day before.
    add(manager, activity(at(2025, 6, 2, 10), 60, u"prošlá"_s));
    Diary::TTimelineEvent done = activity(at(2025, 6, 2, 12), 60, u"splněná"_s);
    done.DonePercent = 100;
    add(manager, done);
    add(manager, activity(at(2025, 6, 3, 12), 60, u"budoucí"_s));
    Diary::TTimelineEvent todo = activity(at(2025, 6, 1), 1, u"úkol"_s);
    todo.EventType = quint8(Diary::EventType::ToDo);
    add(manager, todo);

    // At 18:00, with the second flag off, only the unfinished past event is listed; the finished
    // and future events are not.
    manager.ExecuteExpired({true, false, true, true, true, true}, 0, at(2025, 6, 2, 18));
    QCOMPARE(manager.ExpiredList().events().size(), 1);
    QCOMPARE(manager.ExpiredList().events().first().GetMemo().first(), u"prošlá"_s);
    // Marking it 100 percent done removes it from the next run.
    manager.ExecuteDone(manager.ExpiredList(), manager.ExpiredList().events().first(), 100);
    manager.ExecuteExpired({true, true, true, true, true, true}, 0, at(2025, 6, 2, 18));
    QCOMPARE(manager.ExpiredList().events().size(), 1); // the to-do of 1 June
}

void tst_TDiarManager::searchFindsEachEventOnceAndNoHiddenText()
{
    Profile profile;
    Diary::TDiarManager manager(profile.db(), u"NOVAK"_s);
    add(manager, daily(at(2025, 1, 1, 9), 500)); // "Porada" 500 times
    Diary::TTimelineEvent secret = activity(at(2025, 2, 1, 9), 60, u"Porada u lékaře"_s);
    secret.Private = true;
    add(manager, secret);
    // A full grant to SVOBODA, used by the second half of the test.
    manager.repository().grant(u"NOVAK"_s, u"SVOBODA"_s, 3);

    manager.SearchList().SetListFrom(0);
    manager.SearchList().SetListDuration(2147483647);
    manager.SearchList().SetSearchText(u"PORADA"_s);
    manager.SearchList().Search();
    // The series counts once, as its first occurrence, and the owner also finds their own private
    // event.
    QCOMPARE(manager.SearchList().events().size(), 2);
    QCOMPARE(manager.SearchList().events().first().Occurrence, 1);

    Diary::TDiarManager other(profile.db(), u"SVOBODA"_s);
    other.SearchList().SetListOwner(u"NOVAK"_s);
    other.SearchList().SetListFrom(0);
    other.SearchList().SetListDuration(2147483647);
    other.SearchList().SetSearchText(u"lékaře"_s);
    other.SearchList().Search();
    QCOMPARE(other.SearchList().events().size(), 0); // another's private text never matches
}

void tst_TDiarManager::filterTemplatesRoundTrip()
{
    Profile profile;
    Diary::TDiarManager manager(profile.db(), u"NOVAK"_s);
    Diary::TFilterEvent filter;
    filter.Active = true;
    // EventTypes is a bit mask. The text holds a comma and quotes to check that they survive
    // template storage.
    filter.EventTypes = 0b000011;
    filter.Done = Diary::TFilterEvent::DoneState::NotDone;
    filter.Text = u"a, \"b\" c"_s;
    Diary::TFilterEvent::saveTemplate(manager.repository(), u"NOVAK"_s, u"Moje porady"_s, filter);
    // A default filter is saved as well, and the two names come back in this order.
    Diary::TFilterEvent::saveTemplate(manager.repository(), u"NOVAK"_s, u"Vše"_s, Diary::TFilterEvent());
    QCOMPARE(Diary::TFilterEvent::templateNames(manager.repository(), u"NOVAK"_s),
             (QStringList{u"Moje porady"_s, u"Vše"_s}));
    // Loading by the name in other letter case returns the same filter.
    QCOMPARE(Diary::TFilterEvent::loadTemplate(manager.repository(), u"NOVAK"_s, u"moje PORADY"_s), filter);
    // A name containing = is refused as a user error.
    QVERIFY_THROWS_EXCEPTION(EOrvUserError,
                             Diary::TFilterEvent::saveTemplate(manager.repository(), u"NOVAK"_s, u"a=b"_s, filter));

    add(manager, activity(at(2025, 6, 2, 10), 60, u"porada"_s));
    Diary::TTimelineEvent done = activity(at(2025, 6, 2, 12), 60, u"porada"_s);
    done.DonePercent = 100;
    add(manager, done);
    // Both events of the day match PORADA; NotDone drops the finished one.
    manager.MainList().Filter() = filter;
    manager.MainList().Filter().Text = u"PORADA"_s;
    showRange(manager.MainList(), u"NOVAK"_s, at(2025, 6, 2), 1);
    QCOMPARE(manager.MainList().events().size(), 1);
}

void tst_TDiarManager::addWithLinksIsAllOrNothing()
{
    // Held by pointer so each run can rebuild everything from scratch.
    std::unique_ptr<Profile> profile;
    std::unique_ptr<Diary::TDiarManager> manager;
    std::unique_ptr<Diary::TEventHolders> holders;
    QVERIFY(Orv::Test::failEveryStep(
        [&]() -> Db::Connection & {
            // The manager and holders refer to the old profile's connection, so they are destroyed
            // before the profile is replaced.
            manager.reset();
            holders.reset();
            profile = std::make_unique<Profile>();
            manager = std::make_unique<Diary::TDiarManager>(profile->db(), u"NOVAK"_s);
            holders = std::make_unique<Diary::TEventHolders>(profile->db());
            holders->SubjectLinks(1).DisplayListAdd({{u"CPCY"_s, 7}, {u"CY"_s, 1}});
            holders->Documents().DisplayListAdd({{u"DESC"_s, u"zápis.pdf"_s}, {u"PATH"_s, u"/data/zápis.pdf"_s}});
            return profile->db();
        },
        [&] {
            // One add of a two-recipient series carrying a subject link and a document.
            add(*manager, daily(at(2025, 6, 2, 9), 3, {u"NOVAK"_s, u"SVOBODA"_s}), holders.get());
        },
        [&](const Orv::Test::FaultRun &) {
            TestProfile &db = profile->database;
            // "Nothing" also requires the LASTCDI and LASTCL counters to be untouched. "All" means
            // one DIAR row per recipient plus the link and the document.
            const bool nothing = db.rowCount(u"DIAR"_s) == 0 && db.rowCount(u"LINK"_s) == 0
                                 && db.rowCount(u"DOCUMENT"_s) == 0 && db.counter(u"LASTCDI"_s) == 0
                                 && db.counter(u"LASTCL"_s) == 0;
            const bool all = db.rowCount(u"DIAR"_s) == 2 && db.rowCount(u"LINK"_s) == 1
                             && db.rowCount(u"DOCUMENT"_s) == 1;
            QVERIFY2(nothing || all, "an add stored part of the event");
        }));
    // After the last run, the link row names the event by its CPCX and CX.
    const QVariant linkOwner = profile->db().scalar(u"SELECT \"CPCX\" || '/' || \"CX\" FROM \"LINK\""_s);
    QCOMPARE(linkOwner.toString(), u"7/1"_s); // the event's key
}

void tst_TDiarManager::deletingTheLastCopyRemovesItsLinks()
{
    Profile profile;
    Diary::TDiarManager manager(profile.db(), u"NOVAK"_s);
    Diary::TEventHolders holders(profile.db());
    holders.SubjectLinks(2).DisplayListAdd({{u"CPCY"_s, 7}, {u"CY"_s, 3}});
    const Db::DiaryKey key = add(manager, daily(at(2025, 6, 2, 9), 3, {u"NOVAK"_s, u"SVOBODA"_s}), &holders);
    // Mode 1 on SVOBODA's copy removes only that diary's series.
    manager.DeleteTimelineEvent(key.key1, key.key2, 1, u"SVOBODA"_s, 1);
    QCOMPARE(profile.database.rowCount(u"LINK"_s), 1); // NOVAK's copy still needs it
    // An empty owner removes the remaining copy, and the link goes with it.
    manager.DeleteTimelineEvent(key.key1, key.key2, 1, QString(), 1);
    QCOMPARE(profile.database.rowCount(u"DIAR"_s), 0);
    QCOMPARE(profile.database.rowCount(u"LINK"_s), 0);
}

void tst_TDiarManager::tickReloadsWhenAnotherProgramChangedTheDiary()
{
    Profile profile;
    Diary::TDiarManager manager(profile.db(), u"NOVAK"_s);
    showRange(manager.MainList(), u"NOVAK"_s, at(2025, 6, 2), 1);
    // An active manager polls every 10,000 ms.
    manager.Activate();
    QVERIFY(manager.isActive());
    QCOMPARE(manager.TimerInterval(), 10'000);
    Recorder recorder;
    Diary::TEventLink link(&recorder);
    link.SetListEvents(&manager.MainList());

    // A tick with nothing changed elsewhere leaves the list as loaded.
    manager.Tick(at(2025, 6, 2, 8));
    QCOMPARE(recorder.cleared, 0); // nothing changed: no reload

    // A second connection to the same profile file, opened as NOVAK, adds an event to NOVAK's
    // diary behind the manager's back.
    Db::Connection other;
    other.openProfile(profile.database.path());
    other.setDomainName(u"NOVAK"_s);
    Db::DiaryRepository(other).add(Diary::storedRow(activity(at(2025, 6, 2, 10), 60)), {u"NOVAK"_s});
    // The next tick notices the change, clears and reloads once, and the shown day then holds the
    // new event.
    manager.Tick(at(2025, 6, 2, 8, 1));
    QCOMPARE(recorder.cleared, 1);
    QCOMPARE(manager.MainList().events().size(), 1);
    manager.Deactivate();
}

QTEST_GUILESS_MAIN(tst_TDiarManager)
#include "tst_TDiarManager.moc"
