/*
 * Covers the mail model: TOrvMail headers and load state, fetching from TOrvMailList, and
 * TOrvMailDownloader. The downloader runs on a QThread, where its Execute reports each mail to the
 * shared TOrvMailList through AddMail and reports progress through statusChanged. An exception
 * thrown by Execute ends the thread with its message in errorText and as the last status.
 * PassesFilter compares a mail date with the global day filter against the clock, which
 * initTestCase fixes to Now. Two small downloaders defined here replace Execute, one to force a
 * failure and one to do nothing.
 */
#include "mailimport/TOrvMail.h"
#include "mailimport/TOrvMailDownloader.h"
#include "mailimport/TOrvMailList.h"
#include "mailimport/testsupport/TOrvMemoryMailClient.h"

#include "base/Clock.h"
#include "base/Errors.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Mail;
using namespace Qt::StringLiterals;

namespace {

// Every date in the filter rows is derived from this instant, so the results do not depend on when
// the test runs.
const QDateTime Now(QDate(2024, 3, 15), QTime(10, 30));

// A downloader whose Execute throws, as a client whose store vanished would.
class FailingDownloader : public TOrvMailDownloader
{
public:
    using TOrvMailDownloader::TOrvMailDownloader;

protected:
    void Execute() override
    {
        // One mail is added before the throw, so the test can check that mails read before a
        // failure stay in the list.
        AddMail(TOrvMailDirection::Inbox, u"x"_s, Now, {}, {}, {}, false, 0);
        throw EOrvUserError(u"Poštovní složku nelze otevřít."_s);
    }
};

// Only the filter is under test here.
class IdleDownloader : public TOrvMailDownloader
{
public:
    using TOrvMailDownloader::TOrvMailDownloader;

protected:
    // Nothing is downloaded, so the object is never started and PassesFilter is called on it
    // directly.
    void Execute() override {}
};

} // namespace

class tst_TOrvMail : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void headerCutsUniqueIdAndMarksLoaded();
    void downloaderListsInboxThenOutboxAndReportsEveryTenth();
    void passesFilter_data();
    void passesFilter();
    void failingWorkerEndsWithItsErrorAsStatus();
    void fetchPastTheEndGivesNothing();

private:
    QTemporaryDir m_config;
};

void tst_TOrvMail::initTestCase()
{
    // Set before any test creates settings, so configuration written under XDG_CONFIG_HOME lands
    // in the temporary directory.
    qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
    Orv::Clock::setOverride([] { return Now; });
}

void tst_TOrvMail::cleanupTestCase()
{
    Orv::Clock::setOverride({});
}

void tst_TOrvMail::headerCutsUniqueIdAndMarksLoaded()
{
    // The id has 65 characters; UniqueId keeps the first 60 and drops the "-tail" part.
    const QString longId = QString(60, u'A') + u"-tail"_s;
    TOrvMail mail(TOrvMailDirection::Outbox, longId, Now, u"Předmět"_s, u"a@b.cz"_s, u"c@d.cz"_s, true);
    QCOMPARE(mail.UniqueId(), QString(60, u'A'));
    // The constructor alone counts as the header only. LoadedAll is reached once the links and the
    // detail are set as well.
    QCOMPARE(mail.Loaded(), TOrvMail::LoadedParts(TOrvMail::LoadedHeader));
    QCOMPARE(mail.address(), u"c@d.cz"_s); // the recipient identifies a sent message

    mail.SetLinks(false, {}, {});
    // The attachment names arrive as comma text. attachmentList splits it and removes the quotes,
    // keeping the blank inside a quoted name.
    mail.SetDetail(uR"("a b.pdf","c.txt")"_s, u"<p>x</p>"_s, false);
    QCOMPARE(mail.Loaded(), TOrvMail::LoadedParts(TOrvMail::LoadedAll));
    QCOMPARE(mail.attachmentList(), QStringList({u"a b.pdf"_s, u"c.txt"_s}));

    // Two identifiers that share their first 60 characters are one stored message.
    TOrvMail other(TOrvMailDirection::Outbox, QString(60, u'A') + u"-other"_s, Now, {}, {}, {}, false);
    QCOMPARE(other.UniqueId(), mail.UniqueId());
}

void tst_TOrvMail::downloaderListsInboxThenOutboxAndReportsEveryTenth()
{
    auto client = TOrvMailClient::Create<TOrvMemoryMailClient>();
    for (int i = 1; i <= 25; ++i) {
        MemoryMessage message;
        // Odd numbers are sent and even numbers received, giving 12 inbox and 13 outbox mails.
        message.direction = i % 2 ? TOrvMailDirection::Outbox : TOrvMailDirection::Inbox;
        message.uniqueId = u"id-%1"_s.arg(i);
        message.date = Now;
        message.messageNumber = i;
        client->addMessage(message);
    }
    auto mails = std::make_shared<TOrvMailList>();
    std::unique_ptr<TOrvMailDownloader> downloader = client->CreateDownloader(mails);
    QSignalSpy status(downloader.get(), &TOrvMailAction::statusChanged);
    QSignalSpy finished(downloader.get(), &QThread::finished);
    downloader->start();
    QVERIFY(finished.wait());

    QCOMPARE(mails->count(), 25);
    QCOMPARE(mails->at(0)->Direction(), TOrvMailDirection::Inbox);
    QCOMPARE(mails->at(12)->Direction(), TOrvMailDirection::Outbox);
    // The inbox is listed first, so index 0 is message 2, the first even number, and index 12 is
    // the first sent message.
    QCOMPARE(mails->at(0)->MessageNumber(), 2);
    // Progress is reported at every tenth mail, so 25 mails give a status at 10 and at 20 only.
    QTRY_COMPARE(status.count(), 2);
    QCOMPARE(status.at(0).at(0).toString(), u"Probíhá načítaní e-mailů. Počet načtených e-mailů: 10"_s);
    QCOMPARE(status.at(1).at(0).toString(), u"Probíhá načítaní e-mailů. Počet načtených e-mailů: 20"_s);
    QVERIFY(downloader->errorText().isEmpty());
}

void tst_TOrvMail::passesFilter_data()
{
    QTest::addColumn<bool>("filter");
    QTest::addColumn<int>("days");
    QTest::addColumn<QDateTime>("date");
    QTest::addColumn<bool>("passes");
    // The filter works by calendar day. With 0 days, anything from today's midnight passes and
    // 23:59 yesterday fails, while 1 day admits all of yesterday. With 7 days, a date exactly
    // seven days back passes and eight days back fails. A date two days ahead passes, and with the
    // filter off any date passes.
    const QDateTime yesterdayLate(Now.date().addDays(-1), QTime(23, 59));
    QTest::newRow("filter off, old") << false << 0 << Now.addYears(-5) << true;
    QTest::newRow("0 days, earlier today") << true << 0 << QDateTime(Now.date(), QTime(0, 0)) << true;
    QTest::newRow("0 days, late yesterday") << true << 0 << yesterdayLate << false;
    QTest::newRow("1 day, late yesterday") << true << 1 << yesterdayLate << true;
    QTest::newRow("7 days, 7 days back") << true << 7 << Now.addDays(-7) << true;
    QTest::newRow("7 days, 8 days back") << true << 7 << Now.addDays(-8) << false;
    QTest::newRow("future date") << true << 0 << Now.addDays(2) << true;
}

void tst_TOrvMail::passesFilter()
{
    QFETCH(bool, filter);
    QFETCH(int, days);
    QFETCH(QDateTime, date);
    QFETCH(bool, passes);
    TOrvMailGlobalSettings global;
    global.Filter = filter;
    global.FilterValue = days;
    TOrvMemoryMailSettings settings;
    IdleDownloader downloader(std::make_shared<TOrvMailList>(), settings, global);
    QCOMPARE(downloader.PassesFilter(date), passes);
}

void tst_TOrvMail::failingWorkerEndsWithItsErrorAsStatus()
{
    auto mails = std::make_shared<TOrvMailList>();
    FailingDownloader downloader(mails, TOrvMemoryMailSettings());
    QSignalSpy status(&downloader, &TOrvMailAction::statusChanged);
    QSignalSpy finished(&downloader, &QThread::finished);
    downloader.start();
    QVERIFY(finished.wait());
    // The exception's message becomes errorText and the only status signal, because no progress
    // point was reached.
    QCOMPARE(downloader.errorText(), u"Poštovní složku nelze otevřít."_s);
    QTRY_COMPARE(status.count(), 1);
    QCOMPARE(status.at(0).at(0).toString(), downloader.errorText());
    QCOMPARE(mails->count(), 1); // what was read before the failure stays listed
}

void tst_TOrvMail::fetchPastTheEndGivesNothing()
{
    TOrvMailList mails;
    mails.add(std::make_shared<TOrvMail>());
    mails.add(std::make_shared<TOrvMail>());
    // fetch takes a zero-based index and reports a one-based number together with the list total.
    const TOrvMailList::Fetched second = mails.fetch(1);
    QVERIFY(second.mail);
    QCOMPARE(second.number, 2);
    QCOMPARE(second.total, 2);
    // Past the end, both number and total are 0 rather than the list size.
    const TOrvMailList::Fetched past = mails.fetch(2);
    QVERIFY(!past.mail);
    QCOMPARE(past.number, 0);
    QCOMPARE(past.total, 0);
}

QTEST_GUILESS_MAIN(tst_TOrvMail)
#include "tst_TOrvMail.moc"
