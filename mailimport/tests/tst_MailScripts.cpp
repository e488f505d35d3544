/*
 * Runs the mail import's scripts from Mail::Scripts through Db::ScriptInterpreter against
 * TestProfile databases, then checks the rows and LAST* counters they leave. init installs a clock
 * override that returns m_now, and cleanup removes it, so the creation and sync timestamps the
 * scripts write can be compared exactly. saveEmailParams builds the whole parameter map SaveEmail
 * reads, so each test varies only the entry id, link id, subject key and site. The save tests
 * check that a message is stored once and linked once per subject, and that a failed step leaves
 * nothing behind. The lookup tests are data-driven over a demo profile of site 3.
 */
#include "mailimport/MailScripts.h"

#include "testsupport/FaultLoop.h"
#include "testsupport/TestProfile.h"

#include "contactdb/Connection.h"
#include "contactdb/ScriptInterpreter.h"

#include "base/Clock.h"
#include "base/Errors.h"

#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using Orv::Test::TestProfile;

using Rows = QList<QVariantList>;

// The mail import's scripts as the interpreter runs them on a profile of the real schema.
class tst_MailScripts : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void saveEmailStoresOnceAndLinksPerSubject();
    void saveEmailIsAtomic();
    void twoSitesGiveEqualCountersAndDistinctPairs();
    void saveDocumentAndAddress();
    void findSubjectByUrl_data();
    void findSubjectByUrl();
    void findSubjectById_data();
    void findSubjectById();
    void linkedSubjectsAndAddresses();

private:
    QVariantMap saveEmailParams(const QString &entryId, int linkId, qint64 cpcx, qint64 cx, int site = 1);
    // Fixed instant that the clock override returns. Its 250 ms show up in CRDATE and SYNDATE, so
    // the stored timestamps must keep their milliseconds.
    QDateTime m_now = QDateTime(QDate(2024, 3, 15), QTime(9, 30, 15, 250));
};

void tst_MailScripts::init()
{
    // The override is process-wide state and the lambda reads m_now on every call. cleanup resets
    // it with an empty function so it does not outlive the test function.
    Orv::Clock::setOverride([this] { return m_now; });
}

void tst_MailScripts::cleanup()
{
    Orv::Clock::setOverride({});
}

// A body with a NUL inside: blobs are stored whole, not cut at the first zero byte.
constexpr char BodyWithNul[] = "<p>Dobr\xc3\xbd den</p>\0end";

QVariantMap tst_MailScripts::saveEmailParams(const QString &entryId, int linkId, qint64 cpcx, qint64 cx, int site)
{
    // The subject holds a semicolon, quotes and an "@1" marker, and it must come back unchanged.
    // The date's 7 ms must be stored as ".007". BODY is built with an explicit length, sizeof
    // minus the literal's terminator, so the embedded zero byte and the text after it are kept.
    return {{u"TO"_s, u"jan.novak@alfastavby.cz"_s},
            {u"FROM"_s, u"info@alfastavby.cz"_s},
            {u"SUBJECT"_s, u"Nabídka; 'cena' @1"_s},
            {u"DATE"_s, QDateTime(QDate(2024, 3, 1), QTime(14, 5, 0, 7))},
            {u"HAS_ATTACH"_s, true},
            {u"BODY"_s, QByteArray(BodyWithNul, sizeof BodyWithNul - 1)},
            {u"BODYTYPE"_s, 1},
            {u"SITE"_s, site},
            {u"ENTRYID"_s, entryId},
            {u"DOMNAME"_s, u"NOVAK"_s},
            {u"PRIORITA"_s, 2},
            {u"LINKID"_s, linkId},
            {u"CPCX"_s, cpcx},
            {u"CX"_s, cx}};
}

void tst_MailScripts::saveEmailStoresOnceAndLinksPerSubject()
{
    // The demo content already holds LINK rows, so the link count and LASTCL are read first and
    // the expectations are relative to them. EMAIL starts empty, so LASTCEM is expected to become
    // exactly 1.
    TestProfile profile(1, TestProfile::Content::Demo);
    Db::ScriptInterpreter interpreter(profile.connection());
    const qint64 linksBefore = profile.rowCount(u"LINK"_s);
    const qint64 clBefore = profile.counter(u"LASTCL"_s);

    interpreter.run(Mail::Scripts::SaveEmail, saveEmailParams(u"ID-1"_s, 26, 1, 1));
    QCOMPARE(profile.rowCount(u"EMAIL"_s), 1);
    QCOMPARE(profile.rowCount(u"LINK"_s), linksBefore + 1);
    QCOMPARE(profile.counter(u"LASTCEM"_s), 1);
    QCOMPARE(profile.counter(u"LASTCL"_s), clBefore + 1);

    const Db::RowSet email = profile.connection().query(
        u"SELECT \"CPCEM\", \"CEM\", \"SUBJECT\", \"DATE\", \"HAS_ATTACH\", \"BODY\", \"CREATOR\", \"LASTEDIT\","
        " \"CRDATE\", \"SYNDATE\", \"SITE\", \"COUNTER\", \"UID\" FROM \"EMAIL\""_s);
    // CPCEM is the site and CEM is the new LASTCEM value. The date and both clock columns come
    // back as ISO text with milliseconds, and HAS_ATTACH true comes back as 1. DOMNAME fills both
    // CREATOR and LASTEDIT, COUNTER starts at 1, and UID is left null.
    QCOMPARE(email.rows().first(),
             (QVariantList{1, 1, u"Nabídka; 'cena' @1"_s, u"2024-03-01T14:05:00.007"_s, 1,
                           QByteArray(BodyWithNul, sizeof BodyWithNul - 1), u"NOVAK"_s, u"NOVAK"_s,
                           u"2024-03-15T09:30:15.250"_s, u"2024-03-15T09:30:15.250"_s, 1, 1, QString()}));
    const Db::RowSet link = profile.connection().query(
        u"SELECT \"ID\", \"CPCX\", \"CX\", \"CPCY\", \"CY\", \"PRIORITA\", \"CL\" FROM \"LINK\" WHERE \"ID\" = 26"_s);
    // The link takes its ID from LINKID and points from the subject (CPCX, CX) to the stored
    // e-mail (CPCY, CY = 1, 1). It copies PRIORITA and gets CL from the raised LASTCL.
    QCOMPARE(link.rows(), Rows{(QVariantList{26, 1, 1, 1, 1, 2, clBefore + 1})});

    // The same message for the same subject writes nothing and raises nothing.
    interpreter.run(Mail::Scripts::SaveEmail, saveEmailParams(u"ID-1"_s, 26, 1, 1));
    QCOMPARE(profile.rowCount(u"LINK"_s), linksBefore + 1);
    QCOMPARE(profile.counter(u"LASTCEM"_s), 1);
    QCOMPARE(profile.counter(u"LASTCL"_s), clBefore + 1);

    // For a person: only a second link, pointing at the stored e-mail.
    interpreter.run(Mail::Scripts::SaveEmail, saveEmailParams(u"ID-1"_s, 27, 1, 2));
    QCOMPARE(profile.rowCount(u"EMAIL"_s), 1);
    QCOMPARE(profile.rowCount(u"LINK"_s), linksBefore + 2);
    QCOMPARE(profile.counter(u"LASTCEM"_s), 1);
    QCOMPARE(profile.counter(u"LASTCL"_s), clBefore + 2);
    // The second link's target is the e-mail key found by ENTRYID, the same (1, 1), not a new one.
    QCOMPARE(profile.connection().query(u"SELECT \"CPCY\", \"CY\" FROM \"LINK\" WHERE \"ID\" = 27"_s).rows(),
             Rows{(QVariantList{1, 1})});
}

void tst_MailScripts::saveEmailIsAtomic()
{
    std::unique_ptr<TestProfile> profile;
    // The first lambda builds a fresh profile without demo content, so every count and counter
    // starts at 0. The second lambda is the action that runs under injected failures, and the
    // third checks each run's outcome.
    QVERIFY(Orv::Test::failEveryStep(
        [&]() -> Db::Connection & {
            profile = std::make_unique<TestProfile>(1);
            return profile->connection();
        },
        [&] {
            Db::ScriptInterpreter(profile->connection())
                .run(Mail::Scripts::SaveEmail, saveEmailParams(u"ID-1"_s, 26, 1, 1));
        },
        [&](const Orv::Test::FaultRun &run) {
            QVERIFY2(run.threw || run.completed, "a failed step was swallowed");
            // Whether the script finished or threw, no transaction may stay open on the
            // connection.
            QCOMPARE(profile->connection().transactionDepth(), 0);
            if (run.completed) {
                QCOMPARE(profile->rowCount(u"EMAIL"_s), 1);
                // A completion counts only after more than five steps, so a hook that never
                // injected a failure cannot pass as success.
                QVERIFY2(run.step > 5, "the hook never failed a step");
                return;
            }
            QCOMPARE(profile->rowCount(u"EMAIL"_s), 0); // nothing half-written ...
            QCOMPARE(profile->rowCount(u"LINK"_s), 0);
            QCOMPARE(profile->counter(u"LASTCEM"_s), 0); // ... and no counter raised
            QCOMPARE(profile->counter(u"LASTCL"_s), 0);
        }));
}

void tst_MailScripts::twoSitesGiveEqualCountersAndDistinctPairs()
{
    // Each site has its own database with counters starting at 0, and SaveEmail gets that site's
    // subject key (CPCX 1 and 2).
    TestProfile site1(1), site2(2);
    Db::ScriptInterpreter run1(site1.connection()), run2(site2.connection());
    run1.run(Mail::Scripts::SaveEmail, saveEmailParams(u"A"_s, 26, 1, 1, 1));
    run2.run(Mail::Scripts::SaveEmail, saveEmailParams(u"B"_s, 26, 2, 1, 2));
    const Db::RowSet a = run1.run(Mail::Scripts::IsEmailInDB, QStringList{u"A"_s});
    const Db::RowSet b = run2.run(Mail::Scripts::IsEmailInDB, QStringList{u"B"_s});
    // IsEmailInDB returns the stored (CPCEM, CEM). Both CEM values are 1 because each site counts
    // on its own; only CPCEM, which equals the saving site, differs.
    QCOMPARE(a.rows(), Rows{(QVariantList{1, 1})});
    QCOMPARE(b.rows(), Rows{(QVariantList{2, 1})});

    // Brought together, the pair tells them apart; the same pair twice is refused.
    const QString copy = u"INSERT INTO \"EMAIL\" (\"CPCEM\", \"CEM\", \"ENTRYID\") VALUES (?, ?, ?)"_s;
    site1.connection().execute(copy, {2, 1, u"B"_s});
    QCOMPARE(run1.run(Mail::Scripts::IsEmailInDB, QStringList{u"B"_s}).rows(), Rows{(QVariantList{2, 1})});
    // Inserting (1, 1) collides with site 1's own e-mail, which the first save stored under that
    // pair.
    QVERIFY_THROWS_EXCEPTION(EOrvDatabaseError, site1.connection().execute(copy, {1, 1, u"C"_s}));
}

void tst_MailScripts::saveDocumentAndAddress()
{
    TestProfile profile(1);
    Db::ScriptInterpreter interpreter(profile.connection());
    const QVariantMap document{{u"DOCUMENTID"_s, 51},
                               {u"CPCX"_s, 1},
                               {u"CX"_s, 1},
                               {u"DESC"_s, u"faktura.pdf"_s},
                               {u"PATH"_s, u"/home/u/prilohy/faktura.pdf"_s},
                               {u"MEMO"_s, u"{\\rtf1 x}"_s},
                               {u"SITE"_s, 1},
                               {u"DOMNAME"_s, u"NOVAK"_s}};
    interpreter.run(Mail::Scripts::SaveDocument, document);
    QVariantMap changed = document;
    changed[u"PATH"_s] = u"/elsewhere/faktura.pdf"_s;
    // A second save with the same DOCUMENTID and subject but another PATH adds no row and raises
    // no counter.
    interpreter.run(Mail::Scripts::SaveDocument, changed);
    QCOMPARE(profile.rowCount(u"DOCUMENT"_s), 1);
    QCOMPARE(profile.counter(u"LASTCT"_s), 1);
    changed[u"DOCUMENTID"_s] = 52; // same file name for a person is a new document
    interpreter.run(Mail::Scripts::SaveDocument, changed);
    QCOMPARE(profile.rowCount(u"DOCUMENT"_s), 2);
    QCOMPARE(profile.counter(u"LASTCT"_s), 2);

    interpreter.run(Mail::Scripts::SaveMailAddress, QVariantMap{{u"ID"_s, 62},
                                                                {u"CPCX"_s, 1},
                                                                {u"CX"_s, 4},
                                                                {u"TELEFON"_s, u"novy@example.cz"_s},
                                                                {u"DOMNAME"_s, u"NOVAK"_s},
                                                                {u"SITE"_s, 1}});
    // The new CONNECT row is keyed by site 1 and the raised LASTCS value 1. SPOJTYP, TYP and the
    // "mailto:" VOLACKA come from the script itself, since none of them is a parameter, and
    // DOMNAME becomes CREATOR.
    QCOMPARE(profile.connection()
                 .query(u"SELECT \"CPCS\", \"CS\", \"SPOJTYP\", \"TYP\", \"VOLACKA\", \"TELEFON\","
                        " \"CREATOR\" FROM \"CONNECT\""_s)
                 .rows(),
             Rows{(QVariantList{1, 1, 1, 1, u"mailto:"_s, u"novy@example.cz"_s, u"NOVAK"_s})});
    QCOMPARE(profile.counter(u"LASTCS"_s), 1);
}

void tst_MailScripts::findSubjectByUrl_data()
{
    // Each row gives an address and the number of records FindSubjectByUrl returns on the site 3
    // demo profile. Letter case is ignored, but the address must otherwise equal a stored value,
    // so a trailing blank or a list of several addresses finds nothing.
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("rows");
    QTest::newRow("stored as written") << u"info@alfastavby.cz"_s << 1;
    QTest::newRow("different letter case matches") << u"INFO@AlfaStavby.cz"_s << 1;
    QTest::newRow("stored in upper case") << u"obchod@betasoft.cz"_s << 1;
    QTest::newRow("shared by a firm and a person") << u"kancelar@gama-ucto.cz"_s << 2;
    QTest::newRow("trailing blank does not match") << u"info@alfastavby.cz "_s << 0;
    QTest::newRow("several addresses in one field") << u"info@alfastavby.cz; jan.novak@alfastavby.cz"_s << 0;
    QTest::newRow("a web address is no e-mail") << u"www.alfastavby.cz"_s << 1; // TYP is not tested
    QTest::newRow("a telephone is not internet") << u"+420 543 210 987"_s << 0;
}

void tst_MailScripts::findSubjectByUrl()
{
    QFETCH(QString, address);
    QFETCH(int, rows);
    TestProfile profile(3, TestProfile::Content::Demo);
    Db::ScriptInterpreter interpreter(profile.connection());
    QCOMPARE(interpreter.run(Mail::Scripts::FindSubjectByUrl, QStringList{address}).recordCount(), rows);
}

void tst_MailScripts::findSubjectById_data()
{
    // The key holds three positional values: the subject kind (1 firm, 2 person, going by the row
    // names), then the site, then the number within it. The expected rows are name, street, city
    // and postal code.
    QTest::addColumn<QStringList>("key");
    QTest::addColumn<Rows>("expected");
    QTest::newRow("firm") << QStringList{u"1"_s, u"3"_s, u"1"_s}
                          << Rows{{u"Alfa Stavby s.r.o."_s, u"Husova 12"_s, u"Brno"_s, u"602 00"_s}};
    // A person's name joins a title before, the first name, the last name and a title after with
    // blanks, so a missing title leaves its blank at the start or end.
    QTest::newRow("person with a title before only")
        << QStringList{u"2"_s, u"3"_s, u"1"_s} << Rows{{u"Ing. Jan Novák "_s, u"Husova 12"_s, u"Brno"_s, u"602 00"_s}};
    QTest::newRow("person without titles keeps the blanks")
        << QStringList{u"2"_s, u"3"_s, u"2"_s}
        << Rows{{u" Jana Dvořáková "_s, u"Horní náměstí 5"_s, u"Olomouc"_s, u"779 00"_s}};
    // A key from another site or of an unknown kind returns no row rather than an error.
    QTest::newRow("other site") << QStringList{u"1"_s, u"4"_s, u"1"_s} << Rows{};
    QTest::newRow("unknown kind") << QStringList{u"3"_s, u"3"_s, u"1"_s} << Rows{};
}

void tst_MailScripts::findSubjectById()
{
    QFETCH(QStringList, key);
    QFETCH(Rows, expected);
    TestProfile profile(3, TestProfile::Content::Demo);
    Db::ScriptInterpreter interpreter(profile.connection());
    Db::RowSet result = interpreter.run(Mail::Scripts::FindSubjectById, key);
    QCOMPARE(result.rows(), expected);
    if (!expected.isEmpty()) {
        // The rows compare as plain values first. The cursor is then moved to the first record so
        // the name can also be read through its column alias.
        result.first();
        QCOMPARE(result.stringByName(u"subject"_s), expected.first().first().toString());
    }
}

void tst_MailScripts::linkedSubjectsAndAddresses()
{
    TestProfile profile(3, TestProfile::Content::Demo);
    Db::ScriptInterpreter interpreter(profile.connection());
    // Both saves use the same entry id, so one e-mail gets a firm link (3, 1) and a person link
    // (3, 2).
    interpreter.run(Mail::Scripts::SaveEmail, saveEmailParams(u"M1"_s, 26, 3, 1, 3));
    interpreter.run(Mail::Scripts::SaveEmail, saveEmailParams(u"M1"_s, 27, 3, 2, 3));

    // GetLinkedFirm returns the firm's name, which is shorter than the name FindSubjectById builds
    // for the same firm, plus its site and number. GetLinkedPerson returns the first and last name
    // as separate columns.
    QCOMPARE(interpreter.run(Mail::Scripts::GetLinkedFirm, QStringList{u"M1"_s}).rows(),
             Rows{(QVariantList{u"Alfa Stavby"_s, 3, 1})});
    QCOMPARE(interpreter.run(Mail::Scripts::GetLinkedPerson, QStringList{u"M1"_s}).rows(),
             Rows{(QVariantList{u"Jana"_s, u"Dvořáková"_s, 3, 2})});
    QCOMPARE(interpreter.run(Mail::Scripts::IsEmailInDB, QStringList{u"m1"_s}).recordCount(), 0); // ENTRYID is exact
    QCOMPARE(interpreter.run(Mail::Scripts::GetLinkedFirm, QStringList{u"other"_s}).recordCount(), 0);

    // FindMailAddressBySubjectId takes the same kind, site and number key as FindSubjectById. It
    // returns address rows whose TELEFON column holds the e-mail address.
    const Db::RowSet addresses = interpreter.run(Mail::Scripts::FindMailAddressBySubjectId,
                                                 QStringList{u"1"_s, u"3"_s, u"1"_s});
    QCOMPARE(addresses.recordCount(), 1);
    QCOMPARE(addresses.value(0, u"TELEFON"_s).toString(), u"info@alfastavby.cz"_s);
    QCOMPARE(
        interpreter.run(Mail::Scripts::FindMailAddressBySubjectId, QStringList{u"2"_s, u"3"_s, u"2"_s}).recordCount(),
        1);
}

QTEST_GUILESS_MAIN(tst_MailScripts)
#include "tst_MailScripts.moc"
