/*
 * Runs the host binary's diary subcommands as child processes and checks their exit codes, printed
 * text and what they leave stored. Before each test function, init makes a new temporary
 * directory, creates a profile in it and adds two users, so no test sees another's events. run
 * starts the binary, can override TZ for that one child, waits for it and returns the exit code
 * with stdout and stderr decoded as UTF-8. diary puts the verb first and the profile path after
 * it. records and column then split the tab-separated output into lines and fields.
 */
#include <QDateTime>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// The diary commands of velmora-host run as a script would, on a new profile, under
// TZ=Europe/Prague: what they print, what they store and their exit codes.
class tst_DiaryCommands : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void storesAndListsWallTimes();
    void exitCodes_data();
    void exitCodes();
    void alarmsRingOnceThroughTicks();
    void deletesPartOfASeries_data();
    void deletesPartOfASeries();
    void withoutRightsTheTextIsHidden();
    void layoutPlacesOverlappingEvents();
    void moonInstantsDoNotDependOnTheZone_data();
    void moonInstantsDoNotDependOnTheZone();
    void moonScreenshotShowsThePhase_data();
    void moonScreenshotShowsThePhase();

private:
    struct Result
    {
        // Stays -1 when run gives up on a process that never finished, so it can never match a
        // real exit code.
        int exitCode = -1;
        QString out;
        QString err;
    };
    // An empty zone leaves the child with the test's own environment. A non-empty one copies the
    // system environment and overrides TZ only.
    Result run(QStringList arguments, const QString &zone = {}) const
    {
        QProcess process;
        if (!zone.isEmpty()) {
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(u"TZ"_s, zone);
            process.setProcessEnvironment(environment);
        }
        // ORV_BINARY_DIR is a string macro from the build, joined to the literal at compile time.
        process.start(QStringLiteral(ORV_BINARY_DIR "/bin/velmora-host"), arguments);
        // waitForFinished also returns false when the process could not start. Either way the
        // default Result comes back: exit code -1, empty out and err.
        if (!process.waitForFinished(30'000))
            return {};
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }
    // A diary command on the test's profile.
    Result diary(const QStringList &arguments) const
    {
        // The verb goes before --profile and everything else after it: {"add", "--user", X} runs
        // as "diary add --profile <path> --user X". The argument list must not be empty.
        return run(QStringList{u"diary"_s, arguments.first(), u"--profile"_s, m_profile} + arguments.mid(1));
    }
    // Returns the trimmed stdout, which callers use as the new event's key; deletesPartOfASeries
    // splits it at a tab. On failure stderr is only logged, so callers check the result for
    // emptiness themselves.
    QString addEvent(const QStringList &arguments) const
    {
        const Result added = diary(QStringList{u"add"_s} + arguments);
        if (added.exitCode != 0)
            qWarning() << added.err;
        return added.out.trimmed();
    }
    // Drops the first line when it starts with '#' or has no tab. That covers the header of list
    // and the bare count printed by search, alarms and expired. So "0\n" yields ["0"], which is
    // then dropped, leaving an empty list.
    static QStringList records(const QString &out)
    {
        QStringList lines = out.split(u'\n', Qt::SkipEmptyParts);
        if (!lines.isEmpty() && (lines.first().startsWith(u'#') || !lines.first().contains(u'\t')))
            lines.removeFirst();
        return lines;
    }
    // value() gives an empty string for a column that is not there, instead of asserting.
    static QString column(const QString &line, int index) { return line.split(u'\t').value(index); }

    // Held by pointer so that init can replace it on each run. The old directory is deleted with
    // everything in it when it is destroyed.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_profile;
};

void tst_DiaryCommands::init()
{
    // A new directory on every call, so every test function and every data row starts from an
    // empty profile.
    m_dir = std::make_unique<QTemporaryDir>();
    m_profile = m_dir->filePath(u"profil"_s);
    // A failing setup step aborts the test before its body runs.
    QCOMPARE(run({u"profile"_s, u"create"_s, m_profile}).exitCode, 0);
    for (const QString &user : {u"NOVAK"_s, u"SVOBODA"_s})
        QCOMPARE(run({u"user"_s, u"add"_s, u"--profile"_s, m_profile, user}).exitCode, 0);
}

void tst_DiaryCommands::storesAndListsWallTimes()
{
    // Both start times lie in the Central European clock change: 02:30 on 30 March does not exist,
    // and 02:30 on 26 October occurs twice.
    for (const QString &start : {u"2025-03-30 02:30"_s, u"2025-10-26 02:30"_s})
        QVERIFY(!addEvent({u"--user"_s, u"NOVAK"_s, u"--type"_s, u"0"_s, u"--start"_s, start, u"--minutes"_s, u"30"_s,
                           u"--text"_s, u"Porada"_s})
                     .isEmpty());
    // A repeating event with two text lines. Its series starts on 20 March, and the list checks
    // below count occurrences from that day.
    QVERIFY(!addEvent({u"--user"_s, u"NOVAK"_s, u"--type"_s, u"0"_s, u"--start"_s, u"2025-03-20 09:00"_s,
                       u"--minutes"_s, u"60"_s, u"--text"_s, u"Ranní"_s, u"--text"_s, u"druhý řádek"_s, u"--repeat"_s,
                       u"--set"_s, u"RSQ=0"_s, u"--set"_s, u"RCT=60"_s})
                 .isEmpty());

    const Result spring = diary(
        {u"list"_s, u"--user"_s, u"NOVAK"_s, u"--view"_s, u"day"_s, u"--date"_s, u"2025-03-30"_s});
    QCOMPARE(spring.exitCode, 0);
    // The header line comes before the records. For a day view duration is 0, i.e. the number of
    // days after "from".
    QVERIFY(spring.out.startsWith(u"# from=2025-03-30 duration=0 rights=-1 owner=NOVAK\n"_s));
    QStringList lines = records(spring.out);
    // The single 02:30 event, then that day's occurrence of the series.
    QCOMPARE(lines.size(), 2);
    QCOMPARE(column(lines.at(0), 8), u"2025-03-30 02:30:00"_s); // START, not moved to 03:30
    // End is start plus 30 minutes in wall time, 03:00, even though the hour from 02:00 to 03:00
    // is skipped that night.
    QCOMPARE(column(lines.at(0), 9), u"2025-03-30 03:00:00"_s);
    // Column 12 holds four flag places; the single event sets none, while the series occurrence
    // below shows R in the second place.
    QCOMPARE(column(lines.at(0), 12), u"----"_s);
    // Several --text values are stored as lines and listed joined by " | ".
    QCOMPARE(column(lines.at(1), 13), u"Ranní | druhý řádek"_s);
    QCOMPARE(column(lines.at(1), 12), u"-R--"_s);

    const Result autumn = diary(
        {u"list"_s, u"--user"_s, u"NOVAK"_s, u"--view"_s, u"day"_s, u"--date"_s, u"2025-10-26"_s});
    // The repeated autumn hour keeps the time as it was entered, too.
    QCOMPARE(column(records(autumn.out).first(), 8), u"2025-10-26 02:30:00"_s);

    const Result days = diary(
        {u"list"_s, u"--user"_s, u"NOVAK"_s, u"--from"_s, u"2025-03-28"_s, u"--to"_s, u"2025-04-01"_s});
    // From 28 March to 1 April is four days after "from", hence duration=4.
    QVERIFY(days.out.startsWith(u"# from=2025-03-28 duration=4 "_s));
    QStringList series;
    // Column 2 is 0 for single events and the occurrence number for the series. Example: 20 March
    // is occurrence 1, so 28 March is 1 + 8 = 9.
    for (const QString &line : records(days.out)) {
        if (column(line, 2) != u"0")
            series << column(line, 2) + u' ' + column(line, 8);
    }
    QCOMPARE(series, (QStringList{u"9 2025-03-28 09:00:00"_s, u"10 2025-03-29 09:00:00"_s, u"11 2025-03-30 09:00:00"_s,
                                  u"12 2025-03-31 09:00:00"_s, u"13 2025-04-01 09:00:00"_s}));

    const Result week = diary(
        {u"list"_s, u"--user"_s, u"NOVAK"_s, u"--view"_s, u"week"_s, u"--date"_s, u"2025-03-12"_s});
    // 12 March 2025 is a Wednesday. The week view starts on Monday the 10th and spans six more
    // days.
    QVERIFY(week.out.startsWith(u"# from=2025-03-10 duration=6 "_s));

    const Result found = diary({u"search"_s, u"--user"_s, u"NOVAK"_s, u"RANNÍ"_s});
    // The search is typed in upper case against the stored "Ranní" and still matches. The first
    // output line is a count, and the series counts once, not once per occurrence.
    QCOMPARE(found.out.section(u'\n', 0, 0), u"1"_s); // the series once
}

void tst_DiaryCommands::exitCodes_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    // A valid tail for add (type, start, length and text), reused by the rows that must fail for
    // some other reason.
    const QStringList activity = {u"--type"_s,    u"0"_s,  u"--start"_s, u"2025-06-02 10:00"_s,
                                  u"--minutes"_s, u"30"_s, u"--text"_s,  u"x"_s};
    // Rows expecting 3 are well-formed commands refused for what they refer to or lack: an unknown
    // user, another user's diary, an unknown recipient, no text, a link to a missing record.
    QTest::newRow("add by an unknown user") << QStringList{u"add"_s, u"--user"_s, u"KOVAR"_s} + activity << 3;
    QTest::newRow("add in another's name")
        << QStringList{u"add"_s, u"--user"_s, u"SVOBODA"_s, u"--owner"_s, u"NOVAK"_s} + activity << 3;
    QTest::newRow("add to an unknown recipient") << QStringList{u"add"_s, u"--recipient"_s, u"KOVAR"_s} + activity << 3;
    QTest::newRow("add without text") << QStringList{u"add"_s, u"--type"_s, u"0"_s, u"--start"_s, u"2025-06-02"_s} << 3;
    QTest::newRow("add with a link to a missing firm")
        << QStringList{u"add"_s, u"--link"_s, u"firm:1:99"_s} + activity << 3;
    // Rows expecting 2 are refused arguments: out-of-range numbers, an unparsable date, an unknown
    // verb or view, or a missing required option.
    QTest::newRow("add of type 9") << QStringList{u"add"_s, u"--type"_s, u"9"_s} << 2;
    QTest::newRow("add with a bad date") << QStringList{u"add"_s,   u"--type"_s, u"0"_s, u"--start"_s,
                                                        u"včera"_s, u"--text"_s, u"x"_s}
                                         << 2;
    QTest::newRow("grant level 7") << QStringList{u"grant"_s,   u"--owner"_s, u"NOVAK"_s, u"--to"_s,
                                                  u"SVOBODA"_s, u"--level"_s, u"7"_s}
                                   << 2;
    QTest::newRow("grant by another user")
        << QStringList{u"grant"_s, u"--user"_s,  u"SVOBODA"_s, u"--owner"_s, u"NOVAK"_s,
                       u"--to"_s,  u"SVOBODA"_s, u"--level"_s, u"3"_s}
        << 3;
    QTest::newRow("list without a view") << QStringList{u"list"_s} << 2;
    // A delete of keys with no event behind them returns 1.
    QTest::newRow("delete of a missing event") << QStringList{u"delete"_s, u"7"_s, u"99"_s} << 1;
    QTest::newRow("alarms without now") << QStringList{u"alarms"_s} << 2;
    QTest::newRow("unknown verb") << QStringList{u"frobnicate"_s} << 2;
    QTest::newRow("layout without a date") << QStringList{u"layout"_s, u"--view"_s, u"day"_s} << 2;
    QTest::newRow("layout of a bad view")
        << QStringList{u"layout"_s, u"--view"_s, u"decade"_s, u"--date"_s, u"2025-06-02"_s} << 2;
    QTest::newRow("layout with 7-minute rows")
        << QStringList{u"layout"_s, u"--view"_s, u"day"_s, u"--date"_s, u"2025-06-02"_s, u"--interval"_s, u"7"_s} << 2;
    QTest::newRow("layout 0 pixels wide")
        << QStringList{u"layout"_s, u"--view"_s, u"day"_s, u"--date"_s, u"2025-06-02"_s, u"--width"_s, u"0"_s} << 2;
    // --test-only returns 0, yet the list check in exitCodes finds nothing stored.
    QTest::newRow("test-only add") << QStringList{u"add"_s, u"--test-only"_s} + activity << 0;
}

void tst_DiaryCommands::exitCodes()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    // Each row runs on a fresh profile, so the June window listed below can only hold what this
    // row's command stored; activity's 2 June start falls inside it.
    const Result result = diary(arguments);
    QCOMPARE(result.exitCode, exitCode);
    // Every failure must explain itself on stderr.
    if (exitCode != 0)
        QVERIFY(!result.err.isEmpty());
    // Nothing is written unless the command succeeds; a test-only add writes nothing either.
    QCOMPARE(records(diary({u"list"_s, u"--from"_s, u"2025-06-01"_s, u"--to"_s, u"2025-06-30"_s}).out).size(), 0);
}

void tst_DiaryCommands::layoutPlacesOverlappingEvents()
{
    // Tabs in the returned key become spaces so it can be spliced into the space-separated
    // expected lines, which are then turned back into tabs.
    const auto add = [this](const QString &start, const QString &minutes, const QString &text) {
        return addEvent({u"--user"_s, u"NOVAK"_s, u"--type"_s, u"0"_s, u"--start"_s, start, u"--minutes"_s, minutes,
                         u"--text"_s, text})
            .replace(u'\t', u' ');
    };
    // A runs 09:00–10:00 and B 09:30–11:00. They overlap, so the day view splits them into two
    // columns.
    const QString a = add(u"2025-03-10 09:00"_s, u"60"_s, u"A"_s);
    const QString b = add(u"2025-03-10 09:30"_s, u"90"_s, u"B"_s);
    // A zero-length event and one across the spring clock change; they must be stored, though the
    // day layout of the 10th leaves the first one out.
    QVERIFY(!add(u"2025-03-10 12:00"_s, u"0"_s, u"bez délky"_s).isEmpty());
    QVERIFY(!add(u"2025-03-30 01:30"_s, u"120"_s, u"přes změnu času"_s).isEmpty());
    const auto layout = [this](const QStringList &options) {
        const Result result = diary(QStringList{u"layout"_s, u"--user"_s, u"NOVAK"_s} + options);
        if (result.exitCode != 0)
            qWarning() << result.err;
        return result.out.split(u'\n', Qt::SkipEmptyParts);
    };

    // KEY1 KEY2 OCC DAYCOL FIRSTROW LASTROW COLUMNS COLUMN SPAN LEFT TOP WIDTH HEIGHT LEVEL; the
    // event without length gets no slot and is left out.
    const QStringList day = layout({u"--view"_s, u"day"_s, u"--date"_s, u"2025-03-10"_s});
    // Default rows are 15 minutes of 16 pixels each. A: 09:00 is row 36, its last row is 39
    // (09:45), TOP is 36×16 = 576 and HEIGHT is 4×16 = 64. B: rows 38–43, TOP 608, HEIGHT 96.
    // Column 1 sits 350 pixels right of column 0 (41 + 350 = 391).
    QCOMPARE(day,
             QStringList({a + u" 0 1 36 39 2 0 1 41 576 350 64 full"_s, b + u" 0 1 38 43 2 1 1 391 608 350 96 full"_s})
                 .replaceInStrings(u" "_s, u"\t"_s));
    const QStringList week = layout({u"--view"_s, u"week"_s, u"--date"_s, u"2025-03-12"_s, u"--width"_s, u"703"_s});
    QCOMPARE(week.size(), 2);
    // Monday's column is 101 pixels wide; each half is cut to 50.
    QCOMPARE(week.first().split(u'\t').mid(9, 3), QStringList({u"41"_s, u"576"_s, u"50"_s}));
    // The second half starts 50 pixels after the first: 41 + 50 = 91.
    QCOMPARE(week.last().split(u'\t').mid(9, 3), QStringList({u"91"_s, u"608"_s, u"50"_s}));
    // LEVEL differs from the "full" that the day view gives.
    QCOMPARE(column(week.first(), 13), u"medium"_s);
    const QStringList spring = layout({u"--view"_s, u"day"_s, u"--date"_s, u"2025-03-30"_s});
    QCOMPARE(spring.size(), 1);
    // 01:30 is row 6. The last row is 13 (03:15), so eight quarter-hours end at 03:30 wall time:
    // 120 minutes counted on the wall clock, not moved by the skipped hour.
    QCOMPARE(spring.first().split(u'\t').mid(4, 2), QStringList({u"6"_s, u"13"_s}));
    const QStringList hours = layout({u"--view"_s, u"day"_s, u"--date"_s, u"2025-03-10"_s, u"--interval"_s, u"60"_s});
    // With 60-minute rows, the 09:00–10:00 event takes row 9 alone.
    QCOMPARE(column(hours.first(), 4) + u'-' + column(hours.first(), 5), u"9-9"_s);

    // DATE GRIDROW GRIDCOL KIND T0..T4 P0..P3: March 2025 starts on a Saturday (column 6).
    const QStringList year = layout({u"--view"_s, u"year"_s, u"--date"_s, u"2025-07-01"_s});
    // GRIDCOL counts on from March's first column, 6: the 10th is 6 + 9 = 15 and the 30th is 6 +
    // 29 = 35. The 10th's count of 3 includes the zero-length event that the day layout leaves
    // out.
    QCOMPARE(year, QStringList({u"2025-03-10 3 15 1 3 0 0 0 0 0 0 0 3"_s, u"2025-03-30 3 35 2 1 0 0 0 0 0 0 0 1"_s})
                       .replaceInStrings(u" "_s, u"\t"_s));
}

void tst_DiaryCommands::alarmsRingOnceThroughTicks()
{
    // Its start falls in the skipped spring hour, and it carries an alarm.
    addEvent({u"--user"_s, u"NOVAK"_s, u"--type"_s, u"0"_s, u"--start"_s, u"2025-03-30 02:30"_s, u"--minutes"_s,
              u"60"_s, u"--text"_s, u"Budík"_s, u"--set"_s, u"ABT=0"_s});
    QStringList counts;
    // One tick before the start, one at 03:00 (the first existing time after 02:00), and one ten
    // minutes later. Each tick is a separate process, so whether the alarm already rang must be
    // stored in the profile.
    for (const QString &now : {u"2025-03-30 01:59"_s, u"2025-03-30 03:00"_s, u"2025-03-30 03:10"_s}) {
        const Result tick = diary({u"alarms"_s, u"--user"_s, u"NOVAK"_s, u"--now"_s, now});
        QCOMPARE(tick.exitCode, 0);
        // The first output line is the count of alarms due.
        counts << tick.out.section(u'\n', 0, 0);
        if (counts.last() == u"1")
            QCOMPARE(column(records(tick.out).first(), 13), u"Budík"_s);
    }
    // The alarm rings once, at the 03:00 tick, and not again at 03:10.
    QCOMPARE(counts, (QStringList{u"0"_s, u"1"_s, u"0"_s}));

    // By the next morning the event counts as expired. Its two key fields from columns 0 and 1 are
    // passed to done.
    const Result expired = diary({u"expired"_s, u"--user"_s, u"NOVAK"_s, u"--now"_s, u"2025-03-31 08:00"_s});
    QCOMPARE(expired.out.section(u'\n', 0, 0), u"1"_s);
    const QString keys = column(records(expired.out).first(), 0) + u' ' + column(records(expired.out).first(), 1);
    QCOMPARE(diary({u"done"_s, u"--user"_s, u"NOVAK"_s, keys.section(u' ', 0, 0), keys.section(u' ', 1, 1)}).exitCode,
             0);
    // After done, the same query prints only a zero count.
    QCOMPARE(diary({u"expired"_s, u"--user"_s, u"NOVAK"_s, u"--now"_s, u"2025-03-31 08:00"_s}).out, u"0\n"_s);
}

void tst_DiaryCommands::deletesPartOfASeries_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("novak");
    QTest::addColumn<QString>("svoboda");
    // Both columns list the occurrence numbers still in each diary's May view after a delete at
    // occurrence 5. Mode 2 leaves 1–4 and mode 3 leaves 6–7. With --all-diaries both diaries
    // change; with --recipient only the second user's diary does.
    QTest::newRow("mode 2, all diaries") << QStringList{u"--mode"_s, u"2"_s, u"--all-diaries"_s} << u"1 2 3 4"_s
                                         << u"1 2 3 4"_s;
    QTest::newRow("mode 3, all diaries") << QStringList{u"--mode"_s, u"3"_s, u"--all-diaries"_s} << u"6 7"_s
                                         << u"6 7"_s;
    QTest::newRow("mode 2, one recipient")
        << QStringList{u"--mode"_s, u"2"_s, u"--recipient"_s, u"SVOBODA"_s} << u"1 2 3 4 5 6 7"_s << u"1 2 3 4"_s;
    QTest::newRow("mode 3, one recipient")
        << QStringList{u"--mode"_s, u"3"_s, u"--recipient"_s, u"SVOBODA"_s} << u"1 2 3 4 5 6 7"_s << u"6 7"_s;
}

void tst_DiaryCommands::deletesPartOfASeries()
{
    QFETCH(QStringList, options);
    QFETCH(QString, novak);
    QFETCH(QString, svoboda);
    // The first user owns the series and both users are recipients, so it shows in two diaries.
    const QString key = addEvent({u"--user"_s, u"NOVAK"_s, u"--recipient"_s, u"NOVAK"_s, u"--recipient"_s, u"SVOBODA"_s,
                                  u"--type"_s, u"0"_s, u"--start"_s, u"2025-05-01 09:00"_s, u"--minutes"_s, u"60"_s,
                                  u"--text"_s, u"Řada"_s, u"--repeat"_s, u"--set"_s, u"RCT=7"_s});
    // The key's two tab-separated parts become the two positional keys of delete.
    const Result deleted = diary(QStringList{u"delete"_s, u"--user"_s, u"NOVAK"_s, key.section(u'\t', 0, 0),
                                             key.section(u'\t', 1, 1), u"--occurrence"_s, u"5"_s}
                                 + options);
    QVERIFY2(deleted.exitCode == 0, qPrintable(deleted.err));
    // Each diary's month view is listed, and column 2, the occurrence number, is collected in list
    // order.
    for (const auto &[owner, expected] : {std::pair{u"NOVAK"_s, novak}, {u"SVOBODA"_s, svoboda}}) {
        QStringList shown;
        for (const QString &line :
             records(diary({u"list"_s, u"--user"_s, owner, u"--view"_s, u"month"_s, u"--date"_s, u"2025-05-01"_s}).out))
            shown << column(line, 2);
        QCOMPARE(shown.join(u' '), expected);
    }
}

void tst_DiaryCommands::withoutRightsTheTextIsHidden()
{
    addEvent({u"--user"_s, u"NOVAK"_s, u"--type"_s, u"0"_s, u"--start"_s, u"2025-06-02 10:00"_s, u"--minutes"_s,
              u"60"_s, u"--text"_s, u"Banka"_s});
    // The second user gets level 0 on the first user's diary.
    QCOMPARE(diary({u"grant"_s, u"--owner"_s, u"NOVAK"_s, u"--to"_s, u"SVOBODA"_s, u"--level"_s, u"0"_s}).exitCode, 0);
    const Result listed = diary({u"list"_s, u"--user"_s, u"SVOBODA"_s, u"--owner"_s, u"NOVAK"_s, u"--view"_s, u"day"_s,
                                 u"--date"_s, u"2025-06-02"_s});
    // The header reports the reader's level as rights=0.
    QVERIFY(listed.out.startsWith(u"# from=2025-06-02 duration=0 rights=0 owner=NOVAK"_s));
    QCOMPARE(records(listed.out).size(), 1);
    // At this level the event is listed, but its text column comes back empty.
    QCOMPARE(column(records(listed.out).first(), 13), QString());
    // A hidden text is not searchable either: a case-insensitive match on it still counts 0.
    QCOMPARE(diary({u"search"_s, u"--user"_s, u"SVOBODA"_s, u"--owner"_s, u"NOVAK"_s, u"banka"_s}).out, u"0\n"_s);
}

void tst_DiaryCommands::moonInstantsDoNotDependOnTheZone_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("published"); // UT
    QTest::newRow("new moon 6.1.2000") << u"2000-01-10"_s << u"last_newmoon"_s << u"2000-01-06 18:14"_s;
    QTest::newRow("full moon 21.1.2000") << u"2000-01-10"_s << u"next_fullmoon"_s << u"2000-01-21 04:40"_s;
    QTest::newRow("new moon 8.4.2024") << u"2024-04-01"_s << u"next_newmoon"_s << u"2024-04-08 18:21"_s;
    QTest::newRow("full moon 14.3.2025") << u"2025-03-20"_s << u"last_fullmoon"_s << u"2025-03-14 06:55"_s;
}

void tst_DiaryCommands::moonInstantsDoNotDependOnTheZone()
{
    QFETCH(QString, date);
    QFETCH(QString, name);
    QFETCH(QString, published);
    // The moon command needs no profile. It runs with explicit zones, and the whole output must be
    // the same under Prague time and UTC.
    const Result prague = run({u"diary"_s, u"moon"_s, date}, u"Europe/Prague"_s);
    QCOMPARE(prague.exitCode, 0);
    QCOMPARE(run({u"diary"_s, u"moon"_s, date}, u"UTC"_s).out, prague.out);
    QString value;
    // Picks the line whose first field is the wanted name and keeps the rest of it. If no line
    // matches, value stays empty and the validity check below fails.
    for (const QString &line : prague.out.split(u'\n')) {
        if (line.section(u'\t', 0, 0) == name)
            value = line.section(u'\t', 1);
    }
    // Both strings are parsed the same way, without a zone, so secsTo compares the printed UT
    // values directly.
    const QDateTime computed = QDateTime::fromString(value, u"yyyy-MM-dd HH:mm:ss"_s);
    const QDateTime expected = QDateTime::fromString(published, u"yyyy-MM-dd HH:mm"_s);
    // Allows the computed instant to be up to 120 seconds from the expected one.
    QVERIFY2(computed.isValid() && std::abs(computed.secsTo(expected)) <= 120, qPrintable(value));
}

void tst_DiaryCommands::moonScreenshotShowsThePhase_data()
{
    QTest::addColumn<QString>("date"); // UT instants of the phases in April 2024
    QTest::addColumn<bool>("leftLit");
    QTest::addColumn<bool>("rightLit");
    QTest::newRow("new moon") << u"2024-04-08 18:21"_s << false << false;
    QTest::newRow("first quarter") << u"2024-04-15 19:13"_s << false << true;
    QTest::newRow("full moon") << u"2024-04-23 23:49"_s << true << true;
    QTest::newRow("last quarter") << u"2024-05-01 11:27"_s << true << false;
}

void tst_DiaryCommands::moonScreenshotShowsThePhase()
{
    QFETCH(QString, date);
    QFETCH(bool, leftLit);
    QFETCH(bool, rightLit);
    const QString file = m_dir->filePath(u"moon.png"_s);
    // The UT instant goes to --date, and the image is written inside the test's temporary
    // directory.
    const Result shot = run(
        {u"diary"_s, u"screenshot"_s, u"--component"_s, u"moon"_s, u"--date"_s, date, u"--out"_s, file});
    QVERIFY2(shot.exitCode == 0, qPrintable(shot.err));
    const QImage image(file);
    QCOMPARE(image.size(), QSize(64, 64));
    // Mean brightness of the disc's outer thirds (centre 31/28, radius 28).
    const auto brightness = [&](int fromX, int toX) {
        qint64 sum = 0, count = 0;
        // Rows 10–46 lie within 18 pixels of the centre row 28. Columns 8–20 and 42–54 lie 11–23
        // pixels left and right of the centre column 31. Each band averages 13 × 37 = 481 pixels.
        for (int y = 10; y <= 46; ++y) {
            for (int x = fromX; x <= toX; ++x) {
                sum += qGray(image.pixel(x, y));
                ++count;
            }
        }
        return double(sum) / double(count);
    };
    const double left = brightness(8, 20), right = brightness(42, 54);
    // A band counts as lit when its mean grey is above 60 on the 0–255 scale of qGray.
    QVERIFY2((left > 60) == leftLit, qPrintable(QString::number(left)));
    QVERIFY2((right > 60) == rightLit, qPrintable(QString::number(right)));
}

QTEST_GUILESS_MAIN(tst_DiaryCommands)
#include "tst_DiaryCommands.moc"
