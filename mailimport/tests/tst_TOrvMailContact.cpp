/*
 * Drives TOrvMailContact against real TestProfile databases. Each test adds firms, persons and
 * addresses through the ContactBuilders helpers and opens the contact on the profile path. It then
 * checks what the contact's calls return and which rows and LAST* counters the profile's own
 * connection shows. Counts snapshots four tables and their counters, and counterMismatch compares
 * three counters with the largest keys their tables used. Values reach the scripts as whole
 * literals, whatever quotes, markers or zero characters they hold; SaveEmail runs under
 * failEveryStep to show it writes all or nothing, and DocumentMemo's RTF is checked as exact text
 * and read back as plain text.
 */
#include "mailimport/MailScripts.h"
#include "mailimport/TOrvMailContact.h"

#include "testsupport/ContactBuilders.h"
#include "testsupport/FaultLoop.h"
#include "testsupport/TestProfile.h"

#include "base/CommaText.h"
#include "base/RtfText.h"
#include "base/Errors.h"
#include "contactdb/Connection.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

using namespace Mail;
using namespace Orv::Test;
using namespace Qt::StringLiterals;

namespace {

// Fixed so the memo's date text is known: 2024-03-05 14:07:09 prints as "5.3.2024 14:07:09".
const QDateTime MailDate(QDate(2024, 3, 5), QTime(14, 7, 9));

// An inbox mail, so address lookups use its From value.
TOrvMail inboxMail(const QString &uniqueId, const QString &from = u"novak@alfa.cz"_s)
{
    TOrvMail mail(TOrvMailDirection::Inbox, uniqueId, MailDate, u"Nabídka"_s, from, u"jana@orvanta.cz"_s, false);
    mail.SetDetail({}, u"Dobrý den"_s, true);
    return mail;
}

// The defaulted equality compares all eight fields, so one QCOMPARE catches any row count or
// counter that moved.
struct Counts
{
    qint64 emails, links, documents, connects;
    qint64 lastCem, lastCl, lastCt, lastCs;
    bool operator==(const Counts &) const = default;
};

Counts countsOf(TestProfile &profile)
{
    return {profile.rowCount(u"EMAIL"_s),   profile.rowCount(u"LINK"_s),   profile.rowCount(u"DOCUMENT"_s),
            profile.rowCount(u"CONNECT"_s), profile.counter(u"LASTCEM"_s), profile.counter(u"LASTCL"_s),
            profile.counter(u"LASTCT"_s),   profile.counter(u"LASTCS"_s)};
}

// Every counter equals the largest key its table used: no key handed out twice or lost.
// Empty when they do, else which counter differs.
QString counterMismatch(TestProfile &profile)
{
    // Only the e-mail, link and document counters are checked here; LASTCS is not.
    const struct
    {
        QString counter, table, cpc, c;
    } keys[] = {{u"LASTCEM"_s, u"EMAIL"_s, u"CPCEM"_s, u"CEM"_s},
                {u"LASTCL"_s, u"LINK"_s, u"CPCL"_s, u"CL"_s},
                {u"LASTCT"_s, u"DOCUMENT"_s, u"CPCT"_s, u"CT"_s}};
    for (const auto &key : keys) {
        const qint64 counter = profile.counter(key.counter);
        const qint64 used = profile.maxKey(key.table, key.cpc, key.c);
        if (counter != used)
            return u"%1 is %2, but %3 used keys up to %4"_s.arg(key.counter).arg(counter).arg(key.table).arg(used);
    }
    return {};
}

} // namespace

class tst_TOrvMailContact : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void openNeedsAnExistingDatabase();
    void closedDatabaseAnswersEmpty();
    void headerValuesAreStoredAsTheyAre_data();
    void headerValuesAreStoredAsTheyAre();
    void positionalValueIsNeverSearchedAgain();
    void saveEmailLinksEachSubjectOnce();
    void loadDatabaseState_data();
    void loadDatabaseState();
    void saveEmailIsAtomic_data();
    void saveEmailIsAtomic();
    void saveDocumentStoresOnce();
    void findSubjectByAddress_data();
    void findSubjectByAddress();
    void findSubjectById();
    void subjectAddresses();
    void documentMemo();
    void documentMemoReadsBack();

private:
    QTemporaryDir m_config;
};

void tst_TOrvMailContact::initTestCase()
{
    // Keeps the configuration files written during the tests inside a temporary directory.
    qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
}

void tst_TOrvMailContact::openNeedsAnExistingDatabase()
{
    TOrvMailContact contact;
    // Open takes the profile directory and the attachment directory; an empty profile directory
    // makes it fail.
    QVERIFY(!contact.Open({}, u"/tmp/"_s));
    QTemporaryDir empty;
    QVERIFY(!contact.Open(empty.path(), {}));
    QVERIFY(!contact.Opened());
    // A directory without a database is not turned into one, because the failed open creates no
    // database file.
    QVERIFY(!QFile::exists(Db::Connection::profileDatabasePath(empty.path())));

    TestProfile profile;
    QVERIFY(contact.Open(profile.path(), u"/srv/prilohy"_s));
    // The attachment directory gains a trailing slash.
    QCOMPARE(contact.attachmentDirectory(), u"/srv/prilohy/"_s);
    QVERIFY(!contact.Open(empty.path(), {})); // a failed open leaves nothing open
    QVERIFY(!contact.dataSource().Connected());
}

void tst_TOrvMailContact::closedDatabaseAnswersEmpty()
{
    TOrvMailContact contact;
    TOrvMail mail = inboxMail(u"id"_s);
    // On a contact that was never opened, each call here answers with false, empty or no value
    // instead of throwing, and so does RunScript.
    QVERIFY(!contact.IsEmailInDB(mail));
    QVERIFY(contact.GetLinkedFirms(mail).isEmpty());
    QVERIFY(!contact.FindSubjectByAddress(mail));
    QVERIFY(!contact.GetSubjectAddresses({Host::skFirm, {7, 1}}));
    QVERIFY(!contact.SaveEmail(7, u"d"_s, mail, {Host::skFirm, {7, 1}}));
    QVERIFY(!contact.dataSource().RunScript(Scripts::IsEmailInDB, {u"id"_s}));
    // LoadDatabaseState still marks the links as loaded, while the mail stays out of the database.
    contact.LoadDatabaseState(mail);
    QVERIFY(mail.Loaded() & TOrvMail::LoadedLinks);
    QVERIFY(!mail.InDatabase());
}

void tst_TOrvMailContact::headerValuesAreStoredAsTheyAre_data()
{
    // Each value only comes through intact if it is bound as one literal: quotes, "@N" markers,
    // parameter syntax, a zero character, and 5000 characters.
    QTest::addColumn<QString>("value");
    QTest::newRow("apostrophe") << u"O'Brien's <ob'rien@firma.ie>"_s;
    QTest::newRow("positional marker") << u"user@0domain.cz"_s;
    QTest::newRow("two markers") << u"@1 a @0"_s;
    QTest::newRow("statement break") << u"x'); DELETE FROM \"EMAIL\"; --"_s;
    QTest::newRow("parameter syntax") << u":ENTRYID"_s;
    QTest::newRow("NUL inside") << u"a"_s + QChar(0) + u"b"_s;
    QTest::newRow("quotes and comma") << u"\"Novák, Jan\" <jan@x.cz>"_s;
    QTest::newRow("very long") << QString(5000, u'ř');
}

void tst_TOrvMailContact::headerValuesAreStoredAsTheyAre()
{
    QFETCH(QString, value);
    TestProfile profile;
    const Host::TContactObject firm = addFirm(profile, u"Alfa"_s);
    // The firm's address equals the value, so the sender lookup must find the firm.
    addAddress(profile, firm, value);
    TOrvMailContact contact;
    QVERIFY(contact.Open(profile.path(), {}));

    // The same value serves as unique id, subject, sender, recipient and body, and below as
    // DOMNAME too, so every bound place is exercised at once.
    TOrvMail mail(TOrvMailDirection::Inbox, value, MailDate, value, value, value, false);
    mail.SetDetail({}, value, true);
    QVERIFY(!contact.IsEmailInDB(mail));
    QVERIFY(contact.SaveEmail(TestProfile::Site, value, mail, firm));

    QVERIFY(contact.IsEmailInDB(mail));
    QCOMPARE(profile.rowCount(u"EMAIL"_s), 1);
    const Db::RowSet rows = profile.connection().query(
        u"SELECT \"SUBJECT\", \"FROM\", \"TO\", \"ENTRYID\", \"BODY\", \"CREATOR\" FROM \"EMAIL\""_s);
    QCOMPARE(rows.value(0, u"SUBJECT"_s).toString(), value);
    QCOMPARE(rows.value(0, u"FROM"_s).toString(), value);
    // ENTRYID keeps only the first UniqueIdLength characters, which matters for the 5000-character
    // row.
    QCOMPARE(rows.value(0, u"ENTRYID"_s).toString(), value.left(TOrvMail::UniqueIdLength));
    // BODY holds the body text as UTF-8 bytes.
    QCOMPARE(rows.value(0, u"BODY"_s).toByteArray(), value.toUtf8());
    QCOMPARE(rows.value(0, u"CREATOR"_s).toString(), value);
    // The positional scripts see the value as one literal as well.
    QCOMPARE(contact.FindSubjectByAddress(mail), std::optional<Host::TContactObject>(firm));
    // GetLinkedFirms returns comma text with exactly one entry for the single link.
    QCOMPARE(Orv::fromCommaText(contact.GetLinkedFirms(mail)).size(), 1);
}

void tst_TOrvMailContact::positionalValueIsNeverSearchedAgain()
{
    TestProfile profile;
    TOrvDataSource source;
    QVERIFY(source.Open(profile.path()));
    // The substituted values themselves contain "@1", "@0" and a quote. Since each comes back
    // unchanged, each marker is replaced once and the inserted text is not scanned for markers
    // again.
    auto rows = source.RunScript(u"-- test\nSELECT '@0' AS \"A\", '@1' AS \"B\";\n"_s, {u"x@1y"_s, u"z'@0"_s});
    QVERIFY(rows);
    QCOMPARE(rows->value(0, u"A"_s).toString(), u"x@1y"_s);
    QCOMPARE(rows->value(0, u"B"_s).toString(), u"z'@0"_s);
}

void tst_TOrvMailContact::saveEmailLinksEachSubjectOnce()
{
    TestProfile profile;
    const Host::TContactObject firm = addFirm(profile, u"Alfa"_s);
    const Host::TContactObject person = addPerson(profile, u"Jana"_s, u"Nováková"_s);
    TOrvMailContact contact;
    QVERIFY(contact.Open(profile.path(), {}));
    TOrvMail mail = inboxMail(u"msg-1"_s);

    QVERIFY(contact.SaveEmail(TestProfile::Site, u"jana"_s, mail, firm));
    const Counts afterFirst = countsOf(profile);
    QCOMPARE(afterFirst.emails, 1);
    QCOMPARE(afterFirst.links, 1);
    // The profile starts empty, so LASTCEM becomes 1 with the first e-mail.
    QCOMPARE(afterFirst.lastCem, 1);

    // The same message for the same subject: nothing written, no counter raised.
    QVERIFY(contact.SaveEmail(TestProfile::Site, u"jana"_s, mail, firm));
    // The repeated call still returns true.
    QCOMPARE(countsOf(profile), afterFirst);

    // For a second subject: only a link, to the stored row.
    QVERIFY(contact.SaveEmail(TestProfile::Site, u"jana"_s, mail, person));
    const Counts afterSecond = countsOf(profile);
    QCOMPARE(afterSecond.emails, 1);
    QCOMPARE(afterSecond.links, 2);
    QCOMPARE(afterSecond.lastCem, 1);
    QCOMPARE(afterSecond.lastCl, 2);
    const Db::RowSet link = profile.connection().query(
        u"SELECT \"ID\", \"CPCY\", \"CY\", \"PRIORITA\", \"SECTION\" FROM \"LINK\" WHERE \"CPCX\" = ? AND \"CX\" = ?"_s,
        {person.key.cpc, person.key.c});
    // The person's link, expected with ID 27, points at the stored e-mail (site, 1) and has
    // PRIORITA 2.
    QCOMPARE(link.value(0, u"ID"_s).toInt(), 27);
    QCOMPARE(link.value(0, u"CPCY"_s).toInt(), TestProfile::Site);
    QCOMPARE(link.value(0, u"CY"_s).toInt(), 1);
    QCOMPARE(link.value(0, u"PRIORITA"_s).toInt(), 2);

    contact.LoadDatabaseState(mail);
    QVERIFY(mail.InDatabase());
    // Each list is comma text of quoted entries, each holding the subject's key and display name.
    // A person shows the first and last name joined by a blank.
    QCOMPARE(mail.LinkedFirms(), u"\"$IC$R11,7,1$R0Alfa\""_s);
    QCOMPARE(mail.LinkedPersons(), u"\"$IB$R12,7,2$R0Jana Nováková\""_s);

    // Kinds other than firm and person store nothing.
    QVERIFY(!contact.SaveEmail(TestProfile::Site, u"jana"_s, inboxMail(u"msg-2"_s), {Host::skEvent, {7, 1}}));
    QCOMPARE(countsOf(profile), afterSecond);
    // After the saves, the repeats and the refused kind, each checked counter still equals the
    // largest key used.
    const QString mismatch = counterMismatch(profile);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

void tst_TOrvMailContact::loadDatabaseState_data()
{
    QTest::addColumn<QString>("uniqueId");
    QTest::addColumn<QString>("formerId");
    QTest::addColumn<bool>("inDatabase");
    QTest::addColumn<QString>("uniqueIdAfter");
    QTest::addColumn<QString>("firms");
    QTest::addColumn<QString>("persons");
    // Entries follow link key order, not name or kind. A "$" in a name is written doubled, so a
    // name with one "$" shows two and a name with "$$" shows four.
    const QString linkedFirms = u"\"$IC$R11,7,3$R0Dolar $$ s.r.o.\",\"$IC$R11,7,2$R0Beta\",\"$IC$R11,7,1$R0Alfa\""_s;
    const QString linkedPersons = u"\"$IB$R12,7,5$R0Jana Nováková\",\"$IB$R12,7,6$R0Petr $$$$Bohatý\""_s;
    QTest::newRow("not stored") << u"m-none"_s << QString() << false << u"m-none"_s << QString() << QString();
    QTest::newRow("firms and persons in link key order, $ doubled")
        << u"m-links"_s << QString() << true << u"m-links"_s << linkedFirms << linkedPersons;
    QTest::newRow("link to a removed firm, link of another kind")
        << u"m-dangling"_s << QString() << true << u"m-dangling"_s << u"\"$IC$R11,7,1$R0Alfa\""_s << QString();
    QTest::newRow("stored without links") << u"m-bare"_s << QString() << true << u"m-bare"_s << QString() << QString();
    // A mail listed under a new id with its former id set is found through the former id, and its
    // UniqueId switches to the former one.
    QTest::newRow("former id of the same message")
        << u"store-1/node-17"_s << u"node-17"_s << true << u"node-17"_s << u"\"$IC$R11,7,2$R0Beta\""_s << QString();
    // The stored "node-18" differs from the listed mail in its subject, so a former id alone does
    // not make a match. The mail stays unstored under its own id.
    QTest::newRow("former id of another message")
        << u"store-2/node-18"_s << u"node-18"_s << false << u"store-2/node-18"_s << QString() << QString();
    // When the mail's own id is stored, the former id is not used.
    QTest::newRow("own id before the former one")
        << u"m-links"_s << u"node-17"_s << true << u"m-links"_s << linkedFirms << linkedPersons;
}

// The stored state and both link lists, as the lists show them, from the one query.
void tst_TOrvMailContact::loadDatabaseState()
{
    QFETCH(QString, uniqueId);
    QFETCH(QString, formerId);
    QFETCH(bool, inDatabase);
    QFETCH(QString, uniqueIdAfter);
    QFETCH(QString, firms);
    QFETCH(QString, persons);

    TestProfile profile;
    const Host::TContactObject alfa = addFirm(profile, u"Alfa"_s);
    const Host::TContactObject beta = addFirm(profile, u"Beta"_s);
    const Host::TContactObject dolar = addFirm(profile, u"Dolar $ s.r.o."_s);
    const Host::TContactObject removed = addFirm(profile, u"Zrušená"_s);
    const Host::TContactObject jana = addPerson(profile, u"Jana"_s, u"Nováková"_s);
    const Host::TContactObject petr = addPerson(profile, u"Petr"_s, u"$$Bohatý"_s);
    TOrvMailContact contact;
    QVERIFY(contact.Open(profile.path(), {}));
    const auto save = [&](const QString &id, const Host::TContactObject &subject, int site = TestProfile::Site,
                          const QString &subjectText = u"Nabídka"_s) {
        TOrvMail mail(TOrvMailDirection::Inbox, id, MailDate, subjectText, u"novak@alfa.cz"_s, u"jana@orvanta.cz"_s,
                      false);
        QVERIFY(contact.SaveEmail(site, u"jana"_s, mail, subject));
    };
    // Linked in an order that is neither by name nor by kind; the link made on site 3
    // has the smallest key.
    save(u"m-links"_s, beta);
    save(u"m-links"_s, jana);
    save(u"m-links"_s, alfa);
    save(u"m-links"_s, petr);
    save(u"m-links"_s, dolar, 3);
    save(u"m-dangling"_s, removed);
    save(u"m-dangling"_s, alfa);
    // Deleting the firm leaves its link dangling, so the expected list names only the firm that
    // still exists. The extra link added next runs from that same firm to the message, yet it must
    // not make the firm appear twice.
    profile.connection().execute(u"DELETE FROM \"FIRM\" WHERE \"CPCF\" = ? AND \"CF\" = ?"_s,
                                 {removed.key.cpc, removed.key.c});
    // A link of another kind (a document's, say) from the same firm to the message.
    profile.connection().execute(
        u"INSERT INTO \"LINK\" (\"ID\", \"CPCL\", \"CL\", \"CPCX\", \"CX\", \"CPCY\", \"CY\") "
        "SELECT 28, 9, 1, ?, ?, \"CPCEM\", \"CEM\" FROM \"EMAIL\" WHERE \"ENTRYID\" = 'm-dangling'"_s,
        {alfa.key.cpc, alfa.key.c});
    save(u"m-bare"_s, alfa);
    // Deleting the links that target the message's CEM leaves "m-bare" stored with no link.
    profile.connection().execute(
        u"DELETE FROM \"LINK\" WHERE \"CY\" = (SELECT \"CEM\" FROM \"EMAIL\" WHERE \"ENTRYID\" = 'm-bare')"_s);
    save(u"node-17"_s, beta);
    // Same sender and recipient as the listed mails, but another subject.
    save(u"node-18"_s, alfa, TestProfile::Site, u"Jiná zpráva"_s);

    TOrvMail mail = inboxMail(uniqueId);
    // For rows without a former id, this sets an empty string.
    mail.SetFormerId(formerId);
    contact.LoadDatabaseState(mail);
    QVERIFY(mail.Loaded() & TOrvMail::LoadedLinks);
    QCOMPARE(mail.InDatabase(), inDatabase);
    QCOMPARE(mail.UniqueId(), uniqueIdAfter);
    QCOMPARE(mail.LinkedFirms(), firms);
    QCOMPARE(mail.LinkedPersons(), persons);
    // The same as the single look-ups give for the identifier the message ends up with.
    QCOMPARE(contact.IsEmailInDB(mail), inDatabase);
    if (inDatabase) {
        QCOMPARE(contact.GetLinkedFirms(mail), firms);
        QCOMPARE(contact.GetLinkedPersons(mail), persons);
    }

    // The same in a batch, listed twice behind more messages than one query asks about.
    std::vector<TOrvMail> batch;
    for (int i = 0; i < 600; ++i)
        batch.push_back(inboxMail(u"unknown-%1"_s.arg(i)));
    for (int copy = 0; copy < 2; ++copy) {
        batch.push_back(inboxMail(uniqueId));
        batch.back().SetFormerId(formerId);
    }
    QList<TOrvMail *> pointers;
    for (TOrvMail &listed : batch)
        pointers << &listed;
    // All push_back calls happen before any address is taken, so the vector no longer reallocates
    // and the pointers stay valid. Both copies of the message must get the same state.
    contact.LoadDatabaseStates(pointers);
    for (qsizetype i = 0; i < 600; ++i)
        QVERIFY(!batch.at(i).InDatabase() && batch.at(i).Loaded() & TOrvMail::LoadedLinks);
    for (qsizetype i = 600; i < 602; ++i) {
        QCOMPARE(batch.at(i).InDatabase(), inDatabase);
        QCOMPARE(batch.at(i).UniqueId(), uniqueIdAfter);
        QCOMPARE(batch.at(i).LinkedFirms(), firms);
        QCOMPARE(batch.at(i).LinkedPersons(), persons);
    }
}

void tst_TOrvMailContact::saveEmailIsAtomic_data()
{
    QTest::addColumn<bool>("alreadyStored");
    // One case inserts both the e-mail and a link; the other inserts only a link to an e-mail
    // saved beforehand.
    QTest::newRow("new message and link") << false;
    QTest::newRow("link to a stored message") << true;
}

void tst_TOrvMailContact::saveEmailIsAtomic()
{
    QFETCH(bool, alreadyStored);
    TestProfile profile;
    const Host::TContactObject firm = addFirm(profile, u"Alfa"_s);
    const Host::TContactObject person = addPerson(profile, u"Jana"_s, u"Nováková"_s);
    TOrvMailContact contact;
    QVERIFY(contact.Open(profile.path(), {}));
    const TOrvMail mail = inboxMail(u"msg-1"_s);
    if (alreadyStored)
        QVERIFY(contact.SaveEmail(TestProfile::Site, u"jana"_s, mail, firm));
    const Counts before = countsOf(profile);

    bool saved = false;
    // The factory returns the contact's own open connection, so the failures hit the statements
    // SaveEmail itself runs, and every run works on the same database.
    QVERIFY(failEveryStep([&]() -> Db::Connection & { return *contact.dataSource().connection(); },
                          [&] { saved = contact.SaveEmail(TestProfile::Site, u"jana"_s, mail, person); },
                          [&](const FaultRun &run) {
                              QVERIFY2(run.threw || run.completed, "a failed step was swallowed");
                              if (run.threw) {
                                  QCOMPARE(countsOf(profile), before); // nothing half-written, no counter raised
                                  return;
                              }
                              QVERIFY(saved);
                              const QString mismatch = counterMismatch(profile);
                              QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
                              const Counts after = countsOf(profile);
                              // There is one e-mail in either case, because a stored message is
                              // reused, not copied.
                              QCOMPARE(after.emails, 1);
                              QCOMPARE(after.links, before.links + 1);
                              // A completion counts only after more than three steps, so a hook
                              // that failed nothing cannot pass.
                              QVERIFY2(run.step > 3, "the hook never failed a step");
                          }));
}

void tst_TOrvMailContact::saveDocumentStoresOnce()
{
    TestProfile profile;
    const Host::TContactObject person = addPerson(profile, u"Jana"_s, u"Nováková"_s);
    TOrvMailContact contact;
    QVERIFY(contact.Open(profile.path(), {}));
    QVERIFY(contact.SaveDocument(TestProfile::Site, u"jana"_s, u"{\\rtf1 memo}"_s, u"/srv/p/faktura.pdf"_s,
                                 u"faktura.pdf"_s, person));
    const Counts first = countsOf(profile);
    QCOMPARE(first.documents, 1);
    QCOMPARE(first.lastCt, 1);
    QVERIFY(contact.SaveDocument(TestProfile::Site, u"jana"_s, u"jiná poznámka"_s, u"/srv/p/jiny.pdf"_s,
                                 u"faktura.pdf"_s, person));
    // Same file name and subject: the second call succeeds but writes nothing, and the row keeps
    // the first path and memo, with ID 52 and COUNTER 1 expected.
    QCOMPARE(countsOf(profile), first);
    const Db::RowSet rows = profile.connection().query(
        u"SELECT \"ID\", \"PATH\", \"MEMO\", \"CATEGORY\", \"COUNTER\" FROM \"DOCUMENT\""_s);
    QCOMPARE(rows.value(0, u"ID"_s).toInt(), 52);
    QCOMPARE(rows.value(0, u"PATH"_s).toString(), u"/srv/p/faktura.pdf"_s);
    QCOMPARE(rows.value(0, u"MEMO"_s).toString(), u"{\\rtf1 memo}"_s);
    QCOMPARE(rows.value(0, u"COUNTER"_s).toInt(), 1);
}

void tst_TOrvMailContact::findSubjectByAddress_data()
{
    QTest::addColumn<TOrvMailDirection>("direction");
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("kind"); // 0: no match
    QTest::newRow("firm's address") << TOrvMailDirection::Inbox << u"info@alfa.cz"_s << 1;
    QTest::newRow("person's address, sent") << TOrvMailDirection::Outbox << u"jana@beta.cz"_s << 2;
    // An address stored for both a firm and a person is ambiguous and matches neither.
    QTest::newRow("at a firm and a person") << TOrvMailDirection::Inbox << u"spolecna@gama.cz"_s << 0;
    QTest::newRow("unknown") << TOrvMailDirection::Inbox << u"nikdo@nikde.cz"_s << 0;
    // The address is compared unchanged: no trimming, and a list matches no single address.
    QTest::newRow("leading blank") << TOrvMailDirection::Inbox << u" info@alfa.cz"_s << 0;
    QTest::newRow("two addresses") << TOrvMailDirection::Outbox << u"info@alfa.cz; jana@beta.cz"_s << 0;
    // Letter case follows the column's collation, which ignores it.
    QTest::newRow("other letter case") << TOrvMailDirection::Inbox << u"INFO@Alfa.cz"_s << 1;
}

void tst_TOrvMailContact::findSubjectByAddress()
{
    QFETCH(TOrvMailDirection, direction);
    QFETCH(QString, address);
    QFETCH(int, kind);
    TestProfile profile;
    const Host::TContactObject firm = addFirm(profile, u"Alfa"_s);
    const Host::TContactObject person = addPerson(profile, u"Jana"_s, u"Nováková"_s);
    addAddress(profile, firm, u"info@alfa.cz"_s);
    addAddress(profile, person, u"jana@beta.cz"_s);
    addAddress(profile, firm, u"spolecna@gama.cz"_s);
    addAddress(profile, person, u"spolecna@gama.cz"_s);
    TOrvMailContact contact;
    QVERIFY(contact.Open(profile.path(), {}));

    // Inbox mails are looked up by sender and sent mails by recipient.
    const bool outbox = direction == TOrvMailDirection::Outbox;
    // The other address field holds a known address, so a wrong choice of field shows.
    const TOrvMail mail(direction, u"id"_s, MailDate, {}, outbox ? u"info@alfa.cz"_s : address,
                        outbox ? address : u"jana@beta.cz"_s, false);
    const std::optional<Host::TContactObject> found = contact.FindSubjectByAddress(mail);
    if (kind == 0) {
        QVERIFY(!found);
        return;
    }
    QVERIFY(found);
    // kind 1 means the firm and 2 means the person.
    QCOMPARE(*found, kind == 1 ? firm : person);
}

void tst_TOrvMailContact::findSubjectById()
{
    TestProfile profile;
    const Host::TContactObject firm = addFirm(profile, u"Alfa"_s, u"s.r.o."_s, u"Dlouhá 5"_s, u"Brno"_s, u"602 00"_s);
    const Host::TContactObject person = addPerson(profile, u"Jana"_s, u"Nováková"_s);
    TOrvMailContact contact;
    QVERIFY(contact.Open(profile.path(), {}));

    // The firm's name joins its name and the second value given to addFirm with a blank; street,
    // city and postal code follow.
    QCOMPARE(contact.FindSubjectById(firm),
             std::optional<SubjectDetail>({u"Alfa s.r.o."_s, u"Dlouhá 5"_s, u"Brno"_s, u"602 00"_s}));
    // Empty titles keep their blanks.
    QCOMPARE(contact.FindSubjectById(person)->name, u" Jana Nováková "_s);
    // An unknown number, or a kind other than firm and person, gives no value.
    QVERIFY(!contact.FindSubjectById({Host::skFirm, {firm.key.cpc, 999}}));
    QVERIFY(!contact.FindSubjectById({Host::skEvent, firm.key}));
}

void tst_TOrvMailContact::subjectAddresses()
{
    TestProfile profile;
    const Host::TContactObject firm = addFirm(profile, u"Alfa"_s);
    const Host::TContactObject other = addFirm(profile, u"Beta"_s);
    addAddress(profile, firm, u"info@alfa.cz"_s);
    addAddress(profile, firm, u"Obchod@Alfa.cz"_s);
    addAddress(profile, other, u"beta@beta.cz"_s);
    TOrvMailContact contact;
    QVERIFY(contact.Open(profile.path(), {}));
    // Addresses come as comma text of quoted values, with their letter case kept. A firm without
    // addresses gives an empty string, not an empty optional, which is reserved for a closed
    // database.
    QCOMPARE(contact.GetSubjectAddresses(firm), std::optional<QString>(u"\"info@alfa.cz\",\"Obchod@Alfa.cz\""_s));
    QCOMPARE(contact.GetSubjectAddresses(addFirm(profile, u"Gama"_s)), std::optional<QString>(QString()));

    QVERIFY(contact.SaveAddress(TestProfile::Site, u"jana"_s, u"novy@alfa.cz"_s, firm));
    const Db::RowSet row = profile.connection().query(
        u"SELECT \"ID\", \"SPOJTYP\", \"TYP\", \"VOLACKA\", \"CS\", \"CREATOR\" FROM \"CONNECT\" WHERE \"TELEFON\" = 'novy@alfa.cz'"_s);
    QCOMPARE(row.recordCount(), 1);
    // The new row, expected with ID 61, is keyed by the counter value just raised in LASTCS and
    // records the caller's name as CREATOR.
    QCOMPARE(row.value(0, u"ID"_s).toInt(), 61);
    QCOMPARE(row.value(0, u"VOLACKA"_s).toString(), u"mailto:"_s);
    QCOMPARE(row.value(0, u"CS"_s).toLongLong(), profile.counter(u"LASTCS"_s));
    QCOMPARE(row.value(0, u"CREATOR"_s).toString(), u"jana"_s);
}

void tst_TOrvMailContact::documentMemo()
{
    TOrvMail mail(TOrvMailDirection::Inbox, u"id"_s, MailDate, u"Faktura $SENDER {č. 12}"_s, u"novak@alfa.cz"_s,
                  u"jana@orvanta.cz"_s, true);
    const QString expected =
        QStringList{
            uR"({\rtf1\ansi\deff0{\fonttbl{\f0\fnil\fcharset0 Tahoma;}{\f1\fswiss\fcharset0 Tahoma;}{\f2\fswiss\fcharset238 Tahoma;}{\f3\fnil MS Sans Serif;}})"_s,
            uR"({\colortbl ;\red128\green128\blue128;\red0\green0\blue255;})"_s,
            uR"(\viewkind4\uc1\pard\cf1\lang1033\b\f0\fs16 Dokument \lang1029 poch\'e1z\'ed z n\'e1sleduj\'edc\'edho e-mailu\lang1033 :\cf0)"_s,
            uR"(\par \f1)"_s,
            // A marker brought in by the subject stays as it is; braces are escaped.
            uR"(\par P\lang1029\f2\'f8edm\'ect: \b0\f3 Faktura $SENDER \{\u269\'e8. 12\} \f2)"_s,
            uR"(\par \b Datum a \f2\'e8as: \b0 5.3.2024 14:07:09\b\f2)"_s,
            uR"(\par \b Odes\'edlatel\b0 : \cf2\ul novak@alfa.cz)"_s,
            uR"(\par \cf0\ulnone\b P\f2\'f8\'edjemce:\b0  \cf2\ul jana@orvanta.cz\cf0\ulnone\f2)"_s,
            uR"(\par })"_s,
        }
            .join(u"\r\n"_s);
    // Lines are joined with CR LF, non-ASCII characters appear as RTF escapes, and the date prints
    // day and month without leading zeros.
    QCOMPARE(TOrvMailContact::DocumentMemo(mail), expected);
}

void tst_TOrvMailContact::documentMemoReadsBack()
{
    TOrvMail mail(TOrvMailDirection::Outbox, u"id"_s, MailDate, u"Příliš žluťoučký kůň {úpěl} \\ ódy"_s,
                  u"Jiří Čermák <jiri@alfa.cz>"_s, u"日本 <nihon@example.jp>"_s, true);
    const QString memo = TOrvMailContact::DocumentMemo(mail);
    for (const QChar c : memo)
        QVERIFY2(c.unicode() < 0x80, qPrintable(memo)); // an \ansi document is 7-bit text
    // Reading the memo back through RtfText::toPlainText must restore the accented text, braces,
    // backslash and non-Latin names exactly.
    const QString text = Orv::RtfText::toPlainText(memo);
    QVERIFY2(text.contains(u"Dokument pochází z následujícího e-mailu:"_s), qPrintable(text));
    QVERIFY2(text.contains(u"Předmět: Příliš žluťoučký kůň {úpěl} \\ ódy \n"_s), qPrintable(text));
    QVERIFY2(text.contains(u"Datum a čas: 5.3.2024 14:07:09"_s), qPrintable(text));
    QVERIFY2(text.contains(u"Odesílatel: Jiří Čermák <jiri@alfa.cz>"_s), qPrintable(text));
    QVERIFY2(text.contains(u"Příjemce: 日本 <nihon@example.jp>"_s), qPrintable(text));
}

QTEST_GUILESS_MAIN(tst_TOrvMailContact)
#include "tst_TOrvMailContact.moc"
