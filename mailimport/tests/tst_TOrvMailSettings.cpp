/*
 * Checks the mail import's settings file: defaults without a file, loading with range limits and
 * directory clean-up, saving and reading back, separate sections per mail client, the window
 * position check against a set of monitors, and the scrambled Lotus password. Before every test,
 * init() points XDG_CONFIG_HOME at a new temporary directory, so each test starts without a
 * settings file from an earlier one. Each data-driven test pairs a _data slot that builds named
 * rows with a slot that fetches and checks one row at a time.
 */
#include "mailimport/TOrvMailGlobalSettings.h"
#include "mailimport/TOrvMailSettingsLotus.h"
#include "mailimport/TOrvMailSettingsOutlookExpress.h"
#include "mailimport/TOrvMailSettingsPosition.h"

#include "testsupport/TestDirectory.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Mail;
using namespace Qt::StringLiterals;

// Qt Test runs each private slot below as a test and calls init() before each one.
class tst_TOrvMailSettings : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void globalDefaultsWithoutFile();
    void globalLoad_data();
    void globalLoad();
    void globalSaveClampsAndRoundTrips();
    void clientSectionsKeepTheirOwnKeys();
    void positionValidity_data();
    void positionValidity();
    void passwordRoundTrip_data();
    void passwordRoundTrip();
    void passwordIsNotStoredPlain();

private:
    // Owns the current test's configuration directory; reassigning it in init() destroys the
    // previous QTemporaryDir, which deletes that directory.
    std::unique_ptr<QTemporaryDir> m_config;
};

void tst_TOrvMailSettings::init()
{
    m_config = std::make_unique<QTemporaryDir>();
    // Set after the directory exists, so every settings read and write in the following test lands
    // in the new, empty directory.
    qputenv("XDG_CONFIG_HOME", m_config->path().toUtf8());
}

void tst_TOrvMailSettings::globalDefaultsWithoutFile()
{
    TOrvMailGlobalSettings settings;
    // Load reports false when there is no file, and comparing with a default-constructed object
    // shows it left every field at its default.
    QVERIFY(!TOrvMailCustomSettings::Load(settings));
    QCOMPARE(settings, TOrvMailGlobalSettings());
    QVERIFY(settings.DataPath.isEmpty());
    QCOMPARE(settings.InboxSortMode, 1);
    QVERIFY(settings.DownloadAfterStart);
    QVERIFY(settings.PromptForImport);
    QVERIFY(!settings.Filter);
}

void tst_TOrvMailSettings::globalLoad_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("filterValue");
    QTest::addColumn<QString>("dataPath");
    // FilterValue is kept within 0 … 7300: 9000 reads as 7300, and both -5 and a value that is not
    // a number read as 0.
    QTest::newRow("above the range") << "[Global]\nFilterValue=9000\n"_ba << 7300 << QString();
    QTest::newRow("negative") << "[Global]\nFilterValue=-5\n"_ba << 0 << QString();
    QTest::newRow("not a number") << "[Global]\nFilterValue=abc\n"_ba << 0 << QString();
    // A stored directory without a trailing delimiter gets "/" appended, so "…/prilohy" reads back
    // as "…/prilohy/".
    QTest::newRow("in range, directory gets its delimiter")
        << "[Global]\nFilterValue=30\nDataPath=/home/jana/prilohy\n"_ba << 30 << u"/home/jana/prilohy/"_s;
    // No stored directory and a lone delimiter both mean "none": never "/" or the cwd.
    QTest::newRow("lone backslash") << "[Global]\nDataPath=\\\n"_ba << 0 << QString();
    QTest::newRow("lone slash") << "[global]\ndatapath=/\n"_ba << 0 << QString();
    QTest::newRow("windows delimiters") << "[Global]\nDataPath=\\srv\\prilohy\\\n"_ba << 0 << u"/srv/prilohy/"_s;
}

void tst_TOrvMailSettings::globalLoad()
{
    QFETCH(QByteArray, content);
    QFETCH(int, filterValue);
    QFETCH(QString, dataPath);
    // The raw bytes go straight to the settings file, so Load sees exactly this text and reports
    // true because the file exists.
    QVERIFY(Orv::Test::writeFile(TOrvMailCustomSettings::fileName(), content));
    TOrvMailGlobalSettings settings;
    QVERIFY(TOrvMailCustomSettings::Load(settings));
    QCOMPARE(settings.FilterValue, filterValue);
    QCOMPARE(settings.DataPath, dataPath);
}

void tst_TOrvMailSettings::globalSaveClampsAndRoundTrips()
{
    TOrvMailGlobalSettings settings;
    settings.MailClientID = u"notes7"_s;
    settings.DataPath = u"/tmp/přílohy"_s;
    settings.Filter = true;
    // 100000 is above the 7300 limit, so Save must write 7300.
    settings.FilterValue = 100000;
    settings.InboxSortMode = 9; // kept: the lists treat unknown modes as 1
    settings.AlwaysOnTop = true;
    settings.PromptForImport = false;
    QVERIFY(TOrvMailCustomSettings::Save(settings));

    QFile file(TOrvMailCustomSettings::fileName());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // Checks the text on disk: the clamped value, and booleans written as 1 and 0.
    QVERIFY(text.contains("FilterValue=7300"));
    QVERIFY(text.contains("Filter=1"));
    QVERIFY(text.contains("PromptForImport=0"));

    TOrvMailGlobalSettings loaded;
    QVERIFY(TOrvMailCustomSettings::Load(loaded));
    // The expected object takes what Save and Load produce: the clamped value and the added
    // trailing slash; every other field, the unknown sort mode 9 included, must come back
    // unchanged.
    settings.FilterValue = 7300;
    settings.DataPath = u"/tmp/přílohy/"_s;
    QCOMPARE(loaded, settings);
}

void tst_TOrvMailSettings::clientSectionsKeepTheirOwnKeys()
{
    TOrvMailSettingsOutlookExpress express;
    express.InboxName = u"Doručená pošta"_s;
    express.InboxID = u"inbox-1"_s;
    // Both clients write into the same file, each into its own section, so the second save must
    // not touch the first one's keys.
    QVERIFY(TOrvMailCustomSettings::Save(express));
    TOrvMailSettingsLotus lotus;
    lotus.OutboxName = u"Odeslaná"_s;
    QVERIFY(TOrvMailCustomSettings::Save(lotus));

    TOrvMailSettingsOutlook outlook;
    // Load reports true because the file exists, even though this client's section is absent and
    // its fields stay empty.
    QVERIFY(TOrvMailCustomSettings::Load(outlook));
    QVERIFY(outlook.InboxName.isEmpty()); // "outlook2k" was never written
    TOrvMailSettingsOutlookExpress expressLoaded;
    QVERIFY(TOrvMailCustomSettings::Load(expressLoaded));
    QCOMPARE(expressLoaded.GetSection(), u"outlookexpress"_s);
    QCOMPARE(expressLoaded.InboxName, u"Doručená pošta"_s);
    QCOMPARE(expressLoaded.InboxID, u"inbox-1"_s);
    TOrvMailSettingsLotus lotusLoaded;
    QVERIFY(TOrvMailCustomSettings::Load(lotusLoaded));
    QCOMPARE(lotusLoaded.OutboxName, u"Odeslaná"_s);
}

void tst_TOrvMailSettings::positionValidity_data()
{
    QTest::addColumn<QRect>("window");
    QTest::addColumn<bool>("valid");
    // Two monitors side by side: 0..1919 and 1920..3199.
    QTest::newRow("on the first monitor") << QRect(100, 100, 776, 529) << true;
    // The left edge at -300 puts the right edge at 476, inside the first monitor, so the window
    // still counts as on screen.
    QTest::newRow("left edge off screen, right corner on") << QRect(-300, 10, 776, 529) << true;
    // The right edge at -1224 lies left of x = 0, so no part touches any monitor.
    QTest::newRow("wholly left of the screens") << QRect(-2000, 10, 776, 529) << false;
    // 2500 … 3100 across and 50 … 500 down fit the second monitor's 1920 … 3199 by 0 … 1023.
    QTest::newRow("on the second monitor") << QRect(2500, 50, 600, 450) << true;
    // The top at 1300 is below both monitors (1080 and 1024 high).
    QTest::newRow("below every monitor") << QRect(100, 1300, 600, 450) << false;
    // A zero-sized rectangle is invalid even at a point that lies on the first monitor.
    QTest::newRow("never saved") << QRect(0, 0, 0, 0) << false;
    QTest::newRow("negative height") << QRect(10, 10, 600, -1) << false;
}

void tst_TOrvMailSettings::positionValidity()
{
    QFETCH(QRect, window);
    QFETCH(bool, valid);
    TOrvMailSettingsPosition position;
    position.Left = window.x();
    position.Top = window.y();
    position.Width = window.width();
    position.Height = window.height();
    const QList<QRect> monitors = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
    QCOMPARE(position.isValid(monitors), valid);
}

void tst_TOrvMailSettings::passwordRoundTrip_data()
{
    QTest::addColumn<QString>("password");
    QTest::newRow("empty") << QString();
    QTest::newRow("ascii") << u"Heslo123!"_s;
    QTest::newRow("czech") << u"žluťoučký kůň"_s;
    // Row for a password made only of the scramble key's own character.
    QTest::newRow("key byte itself") << QString(QChar(TOrvMailSettingsLotus::ScrambleKey));
    // Row with "=", quotes and ";", characters that mean something in the settings file's syntax.
    QTest::newRow("equals and quotes") << u"a=\"b\";c"_s;
}

void tst_TOrvMailSettings::passwordRoundTrip()
{
    QFETCH(QString, password);
    const QString scrambled = TOrvMailSettingsLotus::scramblePassword(password);
    // The scrambled form has no lower-case letters: it equals its own upper-case form.
    QCOMPARE(scrambled, scrambled.toUpper());
    QCOMPARE(TOrvMailSettingsLotus::unscramblePassword(scrambled), password);

    // Besides the direct call, the password must also survive a Save and a Load through the
    // settings file.
    TOrvMailSettingsLotus settings;
    settings.Password = password;
    QVERIFY(TOrvMailCustomSettings::Save(settings));
    TOrvMailSettingsLotus loaded;
    QVERIFY(TOrvMailCustomSettings::Load(loaded));
    QCOMPARE(loaded.Password, password);
}

void tst_TOrvMailSettings::passwordIsNotStoredPlain()
{
    TOrvMailSettingsLotus settings;
    settings.Password = u"tajne"_s;
    QVERIFY(TOrvMailCustomSettings::Save(settings));
    QFile file(TOrvMailCustomSettings::fileName());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // The plain password must not appear anywhere in the file, and the Password key must hold
    // exactly the scrambled form as Latin-1 bytes.
    QVERIFY(!text.contains("tajne"));
    QVERIFY(text.contains("Password=" + TOrvMailSettingsLotus::scramblePassword(u"tajne"_s).toLatin1()));
    // A damaged value reads up to the damage and never fails.
    const QString damaged = TOrvMailSettingsLotus::scramblePassword(u"ab"_s) + u"Z"_s;
    // A trailing "Z" after a valid scrambled "ab" is dropped, and the part before it still
    // decodes.
    QCOMPARE(TOrvMailSettingsLotus::unscramblePassword(damaged), u"ab"_s);
    // Damage at the very start leaves nothing decodable, so the result is empty instead of an
    // error.
    QCOMPARE(TOrvMailSettingsLotus::unscramblePassword(u"G1"_s + damaged), QString());
}

// Builds main() with a QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(tst_TOrvMailSettings)
#include "tst_TOrvMailSettings.moc"
