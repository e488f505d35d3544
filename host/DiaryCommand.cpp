/*
 * Drives the diary manager from the command line, dispatching on the first argument. Each verb
 * handler reads its own options through an ArgumentReader, opens a DiarySession on the profile as
 * --user (SUPERVISOR by default) and calls the manager. Results are printed as tab-separated
 * lines. Bad options raise UsageError, while validation and rights failures raise RefusedError,
 * including the manager's EDiarRefused translated in run. The layout, moon and screenshot verbs
 * are handed to DiaryLayoutCommand and DiaryMoon with the raw remaining arguments.
 */
#include "DiaryCommand.h"

#include "ArgumentReader.h"
#include "DiaryLayoutCommand.h"
#include "DiaryMoon.h"
#include "DiarySession.h"

#include "hostapi/TUserInfo.h"
#include "hostapi/diary/DiaryRights.h"
#include "hostapi/diary/TDiarManager.h"
#include "hostapi/diary/TEventHolders.h"

#include "contactdb/Connection.h"
#include "contactdb/Table.h"

#include "base/Errors.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace Host {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("Host::DiaryCommand", text);
}

// Calls takeValue until it returns a null string, collecting every occurrence of a repeatable
// option in command-line order; an absent option gives an empty list.
QStringList takeAll(ArgumentReader &reader, const QString &option)
{
    QStringList values;
    for (QString value = reader.takeValue(option); !value.isNull(); value = reader.takeValue(option))
        values << value;
    return values;
}

// Trims the text and accepts a date or a date with time, read as wall time. Anything else is a
// usage error naming the option.
Orv::TDateTime parseTime(const QString &option, const QString &text)
{
    const std::optional<Orv::TDateTime> value = Orv::wallTimeFromText(text.trimmed());
    if (!value)
        throw UsageError(
            tr("Volba %1 potřebuje datum \"YYYY-MM-DD\" nebo \"YYYY-MM-DD HH:MM[:SS]\": %2").arg(option, text));
    return *value;
}

// The fallback is range-checked too. A fallback outside [low, high], such as -1 for --level in
// 0..4, therefore makes the option required: omitting it fails with the range message.
int takeBounded(ArgumentReader &reader, const QString &option, int fallback, int low, int high)
{
    const int value = reader.takeInteger(option, fallback);
    if (value < low || value > high)
        throw UsageError(tr("Volba %1 musí být od %2 do %3.").arg(option).arg(low).arg(high));
    return value;
}

qint32 positionalInteger(const QString &text)
{
    bool ok = false;
    const qint32 value = text.toInt(&ok);
    if (!ok)
        throw UsageError(tr("Klíč události musí být celé číslo: %1").arg(text));
    return value;
}

// Zero is the empty time and prints as an empty field. Otherwise the first 19 characters of the
// wall-time text are kept with the T turned into a space, giving "YYYY-MM-DD HH:MM:SS".
QString timeText(Orv::TDateTime value)
{
    return value == 0 ? QString() : Orv::wallTimeText(value).left(19).replace(u'T', u' ');
}

// Four fixed positions P, R, A and D, each '-' when unset. For example, a private event with an
// alarm gives "P-A-".
QString flagsOf(const Diary::TTimelineEvent &event)
{
    return QString(event.Private ? u'P' : u'-') + (event.Repeated ? u'R' : u'-') + (event.Alarm ? u'A' : u'-')
           + (event.HaveDetail ? u'D' : u'-');
}

// An event hidden from the user keeps its keys and times but prints an empty text. Memo lines are
// joined by " | " and tabs become spaces, so the text cannot add columns. A new to-do prints an
// empty END because 0 is passed for it.
void printRecord(const Diary::TListEvents &list, const Diary::TTimelineEvent &event, QTextStream &out)
{
    QString text;
    if (!list.isHidden(event))
        text = event.GetMemo().join(u" | "_s).replace(u'\t', u' ');
    out << QStringList{QString::number(event.Key1),
                       QString::number(event.Key2),
                       QString::number(event.Occurrence),
                       event.Recipient,
                       event.Owner,
                       QString::number(event.EventType),
                       timeText(event.ShowFrom),
                       timeText(event.ShowTo),
                       timeText(event.Start),
                       timeText(event.type() == Diary::EventType::NewToDo ? 0 : event.end()),
                       QString::number(event.Priority),
                       QString::number(event.DonePercent),
                       flagsOf(event),
                       text}
               .join(u'\t')
        << '\n';
}

// The event count comes first so a reader knows how many record lines follow.
void printList(const Diary::TListEvents &list, QTextStream &out)
{
    out << list.events().size() << '\n';
    for (const Diary::TTimelineEvent &event : list.events())
        printRecord(list, event, out);
}

// Maps the link kind to its table name and sets subjectKind to 1, 2 or 4 through the reference;
// each branch assigns and returns in one statement with the comma operator.
QString subjectTable(const QString &kind, int &subjectKind)
{
    if (kind == u"firm")
        return subjectKind = 1, u"FIRM"_s;
    if (kind == u"person")
        return subjectKind = 2, u"PERSON"_s;
    if (kind == u"note")
        return subjectKind = 4, u"NOTE"_s;
    throw UsageError(tr("Vazba musí být firm, person nebo note: %1").arg(kind));
}

// "--link firm|person|note:CPC:C": the record must exist.
void addLink(DiarySession &session, Diary::TEventHolders &holders, const QString &link)
{
    const QStringList parts = link.split(u':');
    if (parts.size() != 3)
        throw UsageError(tr("Vazba má tvar druh:CPC:C: %1").arg(link));
    int kind = 0;
    const QString table = subjectTable(parts.at(0), kind);
    const qint32 cpc = positionalInteger(parts.at(1)), c = positionalInteger(parts.at(2));
    Db::Table records(session.connection, table);
    records.open();
    // The record is found by the table's key fields with the CPC and C values. A missing record is
    // refused (exit 3) rather than treated as a usage error.
    if (!records.locate(records.keyFields(), {cpc, c}))
        throw RefusedError(tr("Záznam %1 %2/%3 v profilu není.").arg(parts.at(0)).arg(cpc).arg(c));
    // The link goes to the holder list for that subject kind under the fields CPCY and CY.
    holders.SubjectLinks(kind).DisplayListAdd({{u"CPCY"_s, cpc}, {u"CY"_s, c}});
}

int grant(ArgumentReader &reader, QTextStream &out)
{
    DiarySession session(reader.takeValue(u"--profile"_s), reader.takeValue(u"--user"_s, u"SUPERVISOR"_s));
    const QString owner = reader.takeValue(u"--owner"_s);
    const QString to = reader.takeValue(u"--to"_s);
    const int level = takeBounded(reader, u"--level"_s, -1, 0, 4);
    if (owner.isEmpty() || to.isEmpty() || !reader.rest().isEmpty())
        throw UsageError(tr("Použití: diary grant --profile DIR --owner U --to U2 --level 0-4"));
    // Both users must exist before the rights check and the grant.
    session.requireUser(owner);
    session.requireUser(to);
    const QString user = session.manager->DiaryUser();
    // Only the owner, compared case-insensitively, or a supervisor may share this diary; anyone
    // else is refused.
    if (user.compare(owner, Qt::CaseInsensitive) != 0 && !session.manager->repository().isSupervisor(user))
        throw RefusedError(tr("Diář uživatele %1 může sdílet jen on sám nebo správce.").arg(owner));
    session.manager->repository().grant(owner, to, level);
    out << u"%1,%2"_s.arg(level).arg(to) << '\n';
    return 0;
}

int add(ArgumentReader &reader, QTextStream &out)
{
    DiarySession session(reader.takeValue(u"--profile"_s), reader.takeValue(u"--user"_s, u"SUPERVISOR"_s));
    Diary::TTimelineEvent event;
    // The owner defaults to the session's diary user, that is, --user.
    event.Owner = reader.takeValue(u"--owner"_s, session.manager->DiaryUser());
    const QStringList recipients = takeAll(reader, u"--recipient"_s);
    event.EventType = quint8(takeBounded(reader, u"--type"_s, 0, 0, 5));
    const QString startText = reader.takeValue(u"--start"_s);
    const QString endText = reader.takeValue(u"--end"_s);
    const int minutes = reader.takeInteger(u"--minutes"_s, -1);
    event.SetMemo(takeAll(reader, u"--text"_s));
    event.Private = reader.takeFlag(u"--private"_s);
    event.Priority = quint8(takeBounded(reader, u"--priority"_s, 3, 0, 3));
    event.Repeated = reader.takeFlag(u"--repeat"_s);
    const QStringList settings = takeAll(reader, u"--set"_s);
    const QStringList links = takeAll(reader, u"--link"_s);
    const bool testOnly = reader.takeFlag(u"--test-only"_s);
    if (!reader.rest().isEmpty())
        throw UsageError(tr("Nadbytečný argument: %1").arg(reader.rest().first()));
    // Checked after every option has been taken, so an unknown extra argument is reported first.
    if (event.GetMemo().isEmpty())
        throw RefusedError(tr("Událost potřebuje alespoň jeden řádek textu (--text)."));

    // A new to-do may omit --start, which then counts as 0. Every other type requires it.
    const bool newToDo = event.type() == Diary::EventType::NewToDo;
    if (startText.isEmpty() && !newToDo)
        throw UsageError(tr("Chybí volba --start."));
    const Orv::TDateTime start = startText.isEmpty() ? 0 : parseTime(u"--start"_s, startText);
    // --end wins over --minutes, and with neither the end equals the start. Minutes become
    // fractional days (1440 per day), so --minutes 90 adds 0.0625 to the start.
    const Orv::TDateTime end = !endText.isEmpty() ? parseTime(u"--end"_s, endText)
                               : minutes >= 0     ? start + minutes / 1440.0
                                                  : start;
    // A new to-do uses the show window instead of Start and Duration. ShowTo is set only when
    // --end was given, and repetition is forced off.
    if (newToDo) {
        event.ShowFrom = start;
        event.ShowTo = endText.isEmpty() ? 0 : end;
        event.Repeated = false;
    } else {
        // An end equal to the start is allowed and gives zero duration; only an earlier end is
        // refused.
        if (end < start)
            throw RefusedError(tr("Konec události musí následovat po jejím začátku."));
        event.Start = start;
        event.Duration = end - start;
    }
    for (const QString &setting : settings) {
        if (!setting.contains(u'='))
            throw UsageError(tr("Volba --set má tvar KLÍČ=hodnota: %1").arg(setting));
        // Splits at the first '=', so "X=a=b" stores key X with value "a=b".
        event.setSetting(setting.section(u'=', 0, 0), setting.section(u'=', 1));
    }
    // A repeated event without an explicit RSD gets the whole-day part of its start, printed
    // without decimals.
    if (event.Repeated && !event.hasSetting(u"RSD"_s))
        event.setSetting(u"RSD"_s, QString::number(Orv::delphiTrunc(start), 'f', 0));
    // Any ABT setting turns the alarm on, whatever its value.
    if (event.hasSetting(u"ABT"_s))
        event.Alarm = true;
    if (!recipients.isEmpty()) {
        // Recipients are stored as a count SUC plus SUB_1..SUB_n in command-line order; for
        // example, two recipients give SUC=2, SUB_1 and SUB_2.
        event.setSetting(u"SUC"_s, int(recipients.size()));
        for (int i = 0; i < recipients.size(); ++i)
            event.setSetting(u"SUB_%1"_s.arg(i + 1), recipients.at(i));
    }
    Diary::TEventHolders holders(session.connection);
    // Links are checked before the event is stored, so a missing record aborts with nothing
    // written.
    for (const QString &link : links)
        addLink(session, holders, link);

    qint32 key1 = 0, key2 = 0;
    session.manager->AddTimelineEvent(event, testOnly, key1, key2, &holders);
    // With --test-only the keys stay unused and only the manager's conflict result is printed.
    if (testOnly)
        out << (session.manager->ConflictFound() ? "CONFLICT" : "FREE") << '\n';
    else
        out << key1 << '\t' << key2 << '\n';
    return 0;
}

int list(ArgumentReader &reader, QTextStream &out)
{
    DiarySession session(reader.takeValue(u"--profile"_s), reader.takeValue(u"--user"_s, u"SUPERVISOR"_s));
    const QString owner = reader.takeValue(u"--owner"_s, session.manager->DiaryUser());
    const QString view = reader.takeValue(u"--view"_s);
    const QString date = reader.takeValue(u"--date"_s);
    const QString from = reader.takeValue(u"--from"_s);
    const QString to = reader.takeValue(u"--to"_s);
    if (!reader.rest().isEmpty())
        throw UsageError(tr("Nadbytečný argument: %1").arg(reader.rest().first()));
    // Viewing another owner's diary requires that user to exist.
    session.requireUser(owner);
    Diary::TListEvents &events = session.manager->MainList();
    // The list settings are changed while controls are disabled; they are re-enabled before the
    // explicit Reload.
    events.SetEnableControls(false);
    events.SetListOwner(owner);
    // The explicit range is used only when both --from and --to are given and --view is not. With
    // a view, --from and --to are ignored, and --from alone falls through and needs --view and
    // --date.
    if (!from.isEmpty() && !to.isEmpty() && view.isEmpty()) {
        // Both ends are truncated to whole days, so the duration is the day difference. For
        // example, from the 1st at 18:00 to the 3rd at 08:00 gives 2.
        const Orv::TDateTime first = Orv::delphiTrunc(parseTime(u"--from"_s, from));
        const Orv::TDateTime last = Orv::delphiTrunc(parseTime(u"--to"_s, to));
        if (last < first)
            throw UsageError(tr("--to nesmí ležet před --from."));
        events.SetListInterval(Diary::ListInterval::User);
        events.SetListDate(Orv::delphiDate(first));
        events.SetListFrom(first);
        events.SetListDuration(qint64(last - first));
    } else {
        const QStringList views = {u"day"_s, u"week"_s, u"month"_s, u"year"_s, u"user"_s};
        if (!views.contains(view) || date.isEmpty())
            throw UsageError(tr("Zadejte --view day|week|month|year|user s --date, nebo --from a --to."));
        // The position in views is cast to ListInterval, so the list's order must match the
        // enum's: day 0, week 1, month 2, year 3, user 4.
        events.SetListInterval(Diary::ListInterval(views.indexOf(view)));
        events.SetListDate(Orv::delphiDate(parseTime(u"--date"_s, date)));
    }
    events.SetEnableControls(true);
    events.Reload();
    // The header reports the interval the list actually settled on after Reload, with the start
    // cut to its date part.
    out << u"# from=%1 duration=%2 rights=%3 owner=%4"_s.arg(Orv::wallTimeText(events.ListFrom()).left(10))
               .arg(events.ListDuration())
               .arg(events.ListRights())
               .arg(events.ListOwner())
        << '\n';
    for (const Diary::TTimelineEvent &event : events.events())
        printRecord(events, event, out);
    return 0;
}

// delete, done and move name one copy and occurrence of an event.
int change(const QString &verb, ArgumentReader &reader, QTextStream &out)
{
    DiarySession session(reader.takeValue(u"--profile"_s), reader.takeValue(u"--user"_s, u"SUPERVISOR"_s));
    Diary::TDiarManager &manager = *session.manager;
    const QString recipient = reader.takeValue(u"--recipient"_s, manager.DiaryUser());
    const int occurrence = reader.takeInteger(u"--occurrence"_s, 0);
    const int mode = takeBounded(reader, u"--mode"_s, 0, 0, 3);
    const bool allDiaries = reader.takeFlag(u"--all-diaries"_s);
    const int percent = takeBounded(reader, u"--percent"_s, 100, 0, 100);
    const QString startText = reader.takeValue(u"--start"_s);
    const QStringList keys = reader.rest();
    if (keys.size() != 2)
        throw UsageError(tr("Zadejte klíč události: KEY1 KEY2."));
    const qint32 key1 = positionalInteger(keys.at(0)), key2 = positionalInteger(keys.at(1));
    // An empty scope stands for every recipient's copy; otherwise only the recipient's copy is
    // changed.
    const QString scope = allDiaries ? QString() : recipient;
    if (verb == u"delete") {
        // Delete passes the keys straight to the manager without reading the event first, unlike
        // done and move.
        manager.DeleteTimelineEvent(key1, key2, occurrence, scope, mode);
        out << key1 << '\t' << key2 << '\n';
        return 0;
    }
    std::optional<Diary::TTimelineEvent> event = manager.ReadEvent(key1, key2, recipient);
    if (!event)
        throw EOrvUserError(tr("Událost %1/%2 v diáři uživatele %3 není.").arg(key1).arg(key2).arg(recipient));
    // The occurrence number only matters for repeated events; a single event always uses 0.
    event->Occurrence = event->Repeated ? occurrence : 0;
    if (verb == u"done") {
        manager.ExecuteDone(manager.MainList(), *event, percent);
    } else {
        if (startText.isEmpty())
            throw UsageError(tr("Chybí volba --start."));
        // Move sets a new Start and re-derives the show window from it and the event's end, before
        // the manager repositions it in the given scope and mode.
        event->Start = parseTime(u"--start"_s, startText);
        event->ShowFrom = event->Start;
        event->ShowTo = event->end();
        manager.ChangePosTimelineEvent(*event, scope, mode);
    }
    out << key1 << '\t' << key2 << '\n';
    return 0;
}

int results(const QString &verb, ArgumentReader &reader, QTextStream &out)
{
    DiarySession session(reader.takeValue(u"--profile"_s), reader.takeValue(u"--user"_s, u"SUPERVISOR"_s));
    Diary::TDiarManager &manager = *session.manager;
    if (verb == u"search") {
        const QString owner = reader.takeValue(u"--owner"_s, manager.DiaryUser());
        const QStringList text = reader.rest();
        if (text.size() != 1)
            throw UsageError(tr("Zadejte hledaný text."));
        session.requireUser(owner);
        Diary::TSearchEvents &search = manager.SearchList();
        search.SetListOwner(owner);
        search.SetListFrom(0);
        // 2147483647 is the largest 32-bit integer, so with a start of 0 the search covers every
        // stored time.
        search.SetListDuration(2147483647);
        search.SetSearchText(text.first());
        search.Search();
        printList(search, out);
        return 0;
    }
    const QString nowText = reader.takeValue(u"--now"_s);
    // --days defaults to 0 and is only used by the expired check.
    const int days = takeBounded(reader, u"--days"_s, 0, 0, 100000);
    if (nowText.isEmpty() || !reader.rest().isEmpty())
        throw UsageError(tr("Zadejte --now \"YYYY-MM-DD HH:MM[:SS]\"."));
    const Orv::TDateTime now = parseTime(u"--now"_s, nowText);
    if (verb == u"alarms") {
        // One alarm tick at the given instant, so tests can fix "now" instead of using the clock.
        manager.CheckAlarms(now);
        printList(manager.AlarmList(), out);
    } else {
        manager.ExecuteExpired({true, true, true, true, true, true}, days, now);
        printList(manager.ExpiredList(), out);
    }
    return 0;
}

} // namespace

QString DiaryCommand::name() const
{
    return u"diary"_s;
}

QString DiaryCommand::usage() const
{
    return u"  diary grant --profile DIR --owner U --to U2 --level 0-4\n"
           "      U offers the diary to U2 (0 free time, 1 read, 2 edit and add, 3 full, 4 delegate)\n"
           "  diary add --profile DIR [--user U] [--owner U] [--recipient U]... --type 0-5\n"
           "            --start \"YYYY-MM-DD HH:MM\" (--end \"...\"|--minutes N) --text LINE...\n"
           "            [--private] [--priority 0-3] [--repeat] [--set KEY=VALUE]...\n"
           "            [--link firm|person|note:CPC:C]... [--test-only]\n"
           "      stores an event and prints KEY1<TAB>KEY2; --test-only stores nothing and prints\n"
           "      CONFLICT or FREE; --set ABT=... sets the alarm\n"
           "  diary list --profile DIR [--user U] [--owner U]\n"
           "             (--view day|week|month|year|user --date D | --from D --to D)\n"
           "      prints \"# from=D duration=N rights=R owner=U\", then per record (tabs): KEY1 KEY2\n"
           "      OCC RECIPIENT OWNER TYPE SHOWFROM SHOWTO START END PRIORITY DONE FLAGS TEXT;\n"
           "      FLAGS: P private, R repeated, A alarm, D details, '-' when not; TEXT is the memo\n"
           "      lines joined by \" | \", empty when the event is hidden from the user\n"
           "  diary delete|done|move --profile DIR [--user U] [--recipient U] KEY1 KEY2\n"
           "             [--occurrence N] [--mode 0-3] [--all-diaries] [--percent P] [--start \"...\"]\n"
           "      mode 0 this occurrence, 1 the series, 2 this and later, 3 this and earlier;\n"
           "      --all-diaries changes every recipient's copy, else the recipient's (the user's)\n"
           "  diary alarms|expired --profile DIR [--user U] --now \"YYYY-MM-DD HH:MM[:SS]\" [--days N]\n"
           "      one tick of the alarms / the expired check: the count, then list lines\n"
           "  diary search --profile DIR [--user U] [--owner U] TEXT\n"
           "      events whose memo holds TEXT (ignoring case): the count, then list lines\n"
           "  diary moon \"YYYY-MM-DD[ HH:MM]\"\n"
           "      the moon's functions for that instant of Universal Time (NAME<TAB>VALUE), then the\n"
           "      last and next instant of every phase (UT)\n"
           "  diary screenshot --component moon --date D [--size 64|32] --out FILE.png\n"
           "      draws the moon-phase control for that instant (UT)\n"_s
           + DiaryLayoutCommand::usage()
           + u"  exit codes: 0 done, 1 failed, 2 bad usage, 3 refused (rights, validation)\n"_s;
}

// Only the screenshot verb draws a widget; every other verb runs without one.
bool DiaryCommand::needsWidgets(const QStringList &arguments) const
{
    return arguments.value(0) == u"screenshot";
}

int DiaryCommand::run(const QStringList &arguments, QTextStream &out)
{
    const QString verb = arguments.value(0);
    // The verb is removed before option parsing, so each handler sees only its own options and
    // keys.
    ArgumentReader reader(arguments.mid(1));
    try {
        if (verb == u"grant")
            return grant(reader, out);
        if (verb == u"add")
            return add(reader, out);
        if (verb == u"list")
            return list(reader, out);
        if (verb == u"delete" || verb == u"done" || verb == u"move")
            return change(verb, reader, out);
        if (verb == u"alarms" || verb == u"expired" || verb == u"search")
            return results(verb, reader, out);
        if (verb == u"layout")
            return DiaryLayoutCommand::run(arguments.mid(1), out);
        if (verb == u"moon")
            return DiaryMoon::print(arguments.mid(1), out);
        if (verb == u"screenshot")
            return DiaryMoon::screenshot(arguments.mid(1), out);
    } catch (const Diary::EDiarRefused &refused) {
        throw RefusedError(refused.userText());
    }
    // Reached for an empty or unknown verb.
    throw UsageError(tr("Neznámý příkaz diáře: %1").arg(verb));
}

} // namespace Host
