/*
 * Runs the host binary's "profile list" and "profilebar" subcommands as child processes, and
 * checks their text output, exit codes and screenshot sizes. Before each test function, init makes
 * a new temporary directory, and run points XDG_CONFIG_HOME into it, so the registered profiles
 * belong to that test alone. create registers a profile through "profile create", which later
 * commands read back. A --dump prints one tab-separated line per bar item (panel, y, height, kind,
 * number, caption, flags) and ends with a "panels" line of the panel sizes, wheel offset, beep
 * count and theme.
 */
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// "velmora-host profile list" and "velmora-host profilebar", run as a script would.
class tst_ProfileBarCommand : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void listsTheProfilesInTheirOrder();
    void dumpShowsTheOpenProfileWithItsApplications();
    void wheelStopsAtTheEndWithOneBeep();
    void screenshotsEveryTheme_data();
    void screenshotsEveryTheme();
    void badInput_data();
    void badInput();

private:
    // No default here: run fills every field, with -1 for a process that did not finish.
    struct Result
    {
        int exitCode;
        QString out;
        QString err;
    };
    Result run(const QStringList &arguments) const
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The path comes from m_dir, so run may only be called after init.
        environment.insert(u"XDG_CONFIG_HOME"_s, m_dir->filePath(u"config"_s));
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(ORV_BINARY_DIR "/bin/velmora-host"), arguments);
        // On timeout or a failed start: exit code -1 and empty output.
        if (!process.waitForFinished(60'000))
            return {-1, {}, {}};
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }
    QString profile(const QString &name) const { return m_dir->filePath(name); }
    void create(const QString &directory, const QString &name) const
    {
        const Result created = run({u"profile"_s, u"create"_s, profile(directory), u"--name"_s, name});
        QVERIFY2(created.exitCode == 0, qPrintable(created.err));
    }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_ProfileBarCommand::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
}

void tst_ProfileBarCommand::listsTheProfilesInTheirOrder()
{
    create(u"b"_s, u"Beta"_s);
    create(u"a"_s, u"Alfa"_s);
    // The list is numbered in creation order, not by name. The same name on a second profile is
    // accepted.
    create(u"a2"_s, u"Alfa"_s); // names need not be unique; numbers are
    const Result listed = run({u"profile"_s, u"list"_s});
    QCOMPARE(listed.exitCode, 0);
    QCOMPARE(listed.out.split(u'\n', Qt::SkipEmptyParts),
             (QStringList{u"1\tBeta\t%1\t1"_s.arg(profile(u"b"_s)), u"2\tAlfa\t%1\t1"_s.arg(profile(u"a"_s)),
                          u"3\tAlfa\t%1\t1"_s.arg(profile(u"a2"_s))}));
    // An extra argument after "list" is an argument error, 2.
    QCOMPARE(run({u"profile"_s, u"list"_s, u"extra"_s}).exitCode, 2);
}

void tst_ProfileBarCommand::dumpShowsTheOpenProfileWithItsApplications()
{
    create(u"a"_s, u"Alfa"_s);
    create(u"b"_s, u"Beta"_s);
    const Result dumped = run({u"profilebar"_s, u"--profile"_s, profile(u"b"_s), u"--dump"_s});
    QVERIFY2(dumped.exitCode == 0, qPrintable(dumped.err));
    const QStringList lines = dumped.out.split(u'\n', Qt::SkipEmptyParts);
    // Ten lines: the top button, two profile headers, four applications, the scroll strip, the
    // bottom button and the panels line.
    QCOMPARE(lines.size(), 10);
    QCOMPARE(lines.at(0), u"top\t0\t58\tbutton\t0\tSprávce profilů\t-"_s);
    QCOMPARE(lines.at(1), u"middle\t0\t58\tprofile\t1\tAlfa\t-"_s);
    // The first header is 58 pixels high, so the second starts at 58. Only its y is pinned here,
    // not its height.
    QVERIFY2(lines.at(2).startsWith(u"middle\t58\t"_s), qPrintable(lines.at(2)));
    QCOMPARE(lines.at(2).section(u'\t', 3), u"profile\t2\tBeta\tactive,expanded,logged"_s);
    // The supervisor may use every application; they follow their profile's header.
    int y = 58 + 58;
    const QStringList applications = {u"1\tFirmy"_s, u"2\tOsoby"_s, u"3\tDiář"_s, u"4\tPoznámky"_s};
    for (int i = 0; i < 4; ++i) {
        const QStringList fields = lines.at(3 + i).split(u'\t');
        QCOMPARE(fields.at(0), u"middle"_s);
        QCOMPARE(fields.at(1).toInt(), y);
        QCOMPARE(fields.mid(3).join(u'\t'), u"app\t"_s + applications.at(i) + u"\t-"_s);
        y += fields.at(2).toInt();
    }
    // The bottom panel's y values restart at 0: the 23-pixel scroll strip, then the button at 23.
    QCOMPARE(lines.at(7), u"bottom\t0\t23\tscroll\t0\t\t-"_s);
    QCOMPARE(lines.at(8), u"bottom\t23\t58\tbutton\t0\tOrvanta plus\t-"_s);
    // The panels are 58 + 461 + 81 = 600 pixels high, the height the screenshots have.
    QCOMPARE(lines.at(9), u"panels\t58\t461\t81\toffset=0\tbeeps=0\ttheme=classic"_s);
    // Looking at the bar registers nothing.
    QCOMPARE(run({u"profile"_s, u"list"_s}).out.count(u'\n'), 2);
}

void tst_ProfileBarCommand::wheelStopsAtTheEndWithOneBeep()
{
    for (int i = 0; i < 10; ++i)
        create(u"p%1"_s.arg(i), u"Profil %1"_s.arg(i));
    // A middle panel of 300 pixels under ten closed profiles of 58.
    const Result dumped = run({u"profilebar"_s, u"--height"_s, u"439"_s, u"--wheel"_s, u"10"_s, u"--dump"_s});
    QVERIFY2(dumped.exitCode == 0, qPrintable(dumped.err));
    // The notches past the end give a single beep, not one per notch.
    QVERIFY2(dumped.out.contains(u"panels\t58\t300\t81\toffset=280\tbeeps=1\ttheme=classic\n"_s),
             qPrintable(dumped.out));
    // At offset 280 the first profile's header is drawn 280 pixels above the panel's top.
    QVERIFY(dumped.out.contains(u"middle\t-280\t58\tprofile\t1\tProfil 0\t-\n"_s));
    // The scroll strip is enabled because the profiles do not fit in the middle panel.
    QVERIFY(dumped.out.contains(u"bottom\t0\t23\tscroll\t0\t\tenabled\n"_s));
    // A new process starts again at offset 0, so both upward notches hit the top.
    const Result up = run({u"profilebar"_s, u"--height"_s, u"439"_s, u"--wheel"_s, u"-2"_s, u"--dump"_s});
    QVERIFY(up.out.contains(u"offset=0\tbeeps=2"_s)); // at the top already: a beep per notch
}

void tst_ProfileBarCommand::screenshotsEveryTheme_data()
{
    QTest::addColumn<QString>("theme");
    QTest::newRow("classic") << u"classic"_s;
    QTest::newRow("xp") << u"xp"_s;
    QTest::newRow("standard") << u"standard"_s;
}

void tst_ProfileBarCommand::screenshotsEveryTheme()
{
    QFETCH(QString, theme);
    create(u"a"_s, u"Alfa"_s);
    const QString file = m_dir->filePath(u"bar-%1.png"_s.arg(theme));
    const Result shot = run(
        {u"profilebar"_s, u"--profile"_s, profile(u"a"_s), u"--theme"_s, theme, u"--screenshot"_s, file});
    QVERIFY2(shot.exitCode == 0, qPrintable(shot.err));
    const QImage image(file);
    // Every theme renders an 80 × 600 image.
    QCOMPARE(image.size(), QSize(80, 600));
}

void tst_ProfileBarCommand::badInput_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("unknown theme") << QStringList{u"--theme"_s, u"modern"_s, u"--dump"_s} << 2;
    // The xp theme together with --look classic is refused as an argument error.
    QTest::newRow("xp without themes") << QStringList{u"--theme"_s, u"xp"_s, u"--look"_s, u"classic"_s, u"--dump"_s}
                                       << 2;
    // A missing profile gives 1, unlike the argument errors, which give 2.
    QTest::newRow("no profile there") << QStringList{u"--profile"_s, u"/nonexistent/profil"_s, u"--dump"_s} << 1;
    QTest::newRow("neither dump nor screenshot") << QStringList{} << 2;
    QTest::newRow("both dump and screenshot") << QStringList{u"--dump"_s, u"--screenshot"_s, u"x.png"_s} << 2;
    QTest::newRow("height not a number") << QStringList{u"--height"_s, u"vysoká"_s, u"--dump"_s} << 2;
    QTest::newRow("stray argument") << QStringList{u"navic"_s, u"--dump"_s} << 2;
}

void tst_ProfileBarCommand::badInput()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    const Result result = run(QStringList{u"profilebar"_s} + arguments);
    QCOMPARE(result.exitCode, exitCode);
    // Every refusal goes to stderr only, and stdout stays empty.
    QVERIFY(!result.err.isEmpty());
    QVERIFY(result.out.isEmpty());
}

QTEST_GUILESS_MAIN(tst_ProfileBarCommand)
#include "tst_ProfileBarCommand.moc"
