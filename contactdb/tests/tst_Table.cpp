/*
 * Exercises the Db table cursor, mostly through the ST_ free functions and partly through Table
 * and TInMemoryTable methods. It covers key allocation from the SITESET counters, audit columns,
 * the post and cancel rules, conflicts between cursors, index lookups in Czech collation, ranges,
 * navigation, read-only views and an in-memory table. Every test except the in-memory one builds
 * its own TestProfile, so no state carries between tests. init pins Orv::Clock to one fixed moment
 * so that audit dates can be compared as exact strings. The anonymous-namespace helpers append and
 * post one row each and hand back ST_Post's result for the caller's QVERIFY.
 */
#include "contactdb/Connection.h"
#include "contactdb/ScriptInterpreter.h"
#include "contactdb/TInMemoryTable.h"
#include "contactdb/TableFunctions.h"

#include "testsupport/FaultLoop.h"
#include "testsupport/TestProfile.h"

#include "base/Clock.h"
#include "base/Errors.h"

#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using Orv::Test::TestProfile;
using namespace Db;

// QtTest runs each private slot as a test, calling init before and cleanup after every one; a slot
// ending in _data fills the rows that its namesake reads with QFETCH.
class tst_Table : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Every audit date a test writes comes from this override, which is why the expected
        // strings below are fixed text with milliseconds.
        Orv::Clock::setOverride([] { return QDateTime(QDate(2024, 5, 1), QTime(8, 0)); });
    }
    // Passes setOverride an empty function, so neither init's fixed clock nor a test's own
    // override (editKeepsKeyAndUpdatesAudit sets one) is left to the next test.
    void cleanup() { Orv::Clock::setOverride({}); }

    void newRecordsGetKeysPerSiteAndAudit();
    void editKeepsKeyAndUpdatesAudit();
    void failedPostRaisesNoCounter();
    void exhaustedCounterStoresNothing();
    void postWithCancel();
    void staleCursorNeverWritesOverOthers_data();
    void staleCursorNeverWritesOverOthers();
    void editOfAStoredRowIsNoConflict();
    void primaryIndexFindsTheHostsTuples_data();
    void primaryIndexFindsTheHostsTuples();
    void czechCaseAndOrder_data();
    void czechCaseAndOrder();
    void indexesFindAndRange_data();
    void indexesFindAndRange();
    void findNearestAndNavigation();
    void locateAndSecondCursor();
    void deleteAndEditingRules();
    void viewsOpenReadOnly_data();
    void viewsOpenReadOnly();
    void inMemoryTable();
};

namespace {

// Helpers report failure by their result, so that the calling test fails with them.
[[nodiscard]] bool appendFirm(Table &firms, const QString &name, const QString &town = {})
{
    // Neither key column is set here, so the post must allocate CPCF and CF itself; the tests read
    // them back afterwards.
    ST_Append(firms);
    SetFieldString(firms, u"FIRMA"_s, name, false);
    SetFieldString(firms, u"MISTO"_s, town, false);
    // An exception from the post is not caught here and reaches the test unchanged.
    return ST_Post(firms);
}

[[nodiscard]] bool appendPerson(Table &persons, const QString &surname)
{
    ST_Append(persons);
    SetFieldString(persons, u"SNAME"_s, surname, false);
    return ST_Post(persons);
}

// CPCL and CL are left unset, so each post draws CL from LASTCL; three links appended in a row get
// CL 1, 2 and 3.
[[nodiscard]] bool appendLink(Table &links, int id, int cpcx, int cx, int cpcy, int cy)
{
    ST_Append(links);
    SetFieldInteger(links, u"ID"_s, id, false);
    SetFieldInteger(links, u"CPCX"_s, cpcx, false);
    SetFieldInteger(links, u"CX"_s, cx, false);
    SetFieldInteger(links, u"CPCY"_s, cpcy, false);
    SetFieldInteger(links, u"CY"_s, cy, false);
    return ST_Post(links);
}

// Visits rows in the order of the currently selected index and leaves the cursor at EOF; integer
// columns come out as text, for example "3".
QStringList walk(Table &table, const QString &column)
{
    QStringList values;
    for (ST_First(table); !ST_Eof(table); ST_Next(table))
        values << table.value(column).toString();
    return values;
}

} // namespace

// Two profiles built with different numbers keep separate counters, so each one numbers its keys
// from 1.
void tst_Table::newRecordsGetKeysPerSiteAndAudit()
{
    TestProfile site1(1), site2(2);
    Table firms1(site1.connection(), u"FIRM"_s), firms2(site2.connection(), u"FIRM"_s);
    QVERIFY(ST_Open(firms1));
    QVERIFY(ST_Open(firms2));
    QVERIFY(appendFirm(firms1, u"Alfa"_s, u"Brno"_s));
    QVERIFY(appendFirm(firms1, u"Beta"_s, u"Praha"_s));
    QVERIFY(appendFirm(firms2, u"Gama"_s, u"Olomouc"_s));

    // CPCF takes the number given to TestProfile; CF is the next LASTCF value, here 2 after two
    // posts on the first profile.
    QCOMPARE(ST_FieldByName(firms1, u"CPCF"_s).asInteger(), 1);
    QCOMPARE(ST_FieldByName(firms1, u"CF"_s).asInteger(), 2); // positioned on the posted record
    QCOMPARE(firms1.recordKey(), (QVariantList{1, 2}));
    QCOMPARE(ST_FieldByName(firms2, u"CPCF"_s).asInteger(), 2);
    QCOMPARE(ST_FieldByName(firms2, u"CF"_s).asInteger(), 1);
    // One LASTCF per profile: 2 for the first after two firms, 1 for the second; LASTCO stays 0
    // because no person was posted.
    QCOMPARE(site1.counter(u"LASTCF"_s), 2);
    QCOMPARE(site2.counter(u"LASTCF"_s), 1);
    QCOMPARE(site1.counter(u"LASTCO"_s), 0);

    // The audit is read with plain SQL, so this checks the stored text and not the cursor's
    // buffer; CREATOR and LASTEDIT hold the connection's domain name.
    const auto audit = site1.connection().query(
        u"SELECT \"CREATOR\", \"LASTEDIT\", \"CRDATE\", \"EDDATE\", \"SYNDATE\", \"SITE\", \"COUNTER\" FROM \"FIRM\""
        " WHERE \"CF\" = 1"_s);
    const QString now = u"2024-05-01T08:00:00.000"_s;
    QCOMPARE(audit.rows().first(), (QVariantList{u"tester"_s, u"tester"_s, now, now, now, 1, 1}));
    // Through the field API the same stored text comes back as a QDateTime equal to the clock's
    // value.
    QCOMPARE(ST_FieldByName(firms1, u"CRDATE"_s).asDateTime(), QDateTime(QDate(2024, 5, 1), QTime(8, 0)));
}

void tst_Table::editKeepsKeyAndUpdatesAudit()
{
    TestProfile profile(1);
    Table firms(profile.connection(), u"FIRM"_s);
    ST_Open(firms);
    QVERIFY(appendFirm(firms, u"Alfa"_s, u"Brno"_s));
    // The clock and the domain name both change before the edit, so the row must show new EDDATE
    // and LASTEDIT values beside the old CRDATE and CREATOR.
    Orv::Clock::setOverride([] { return QDateTime(QDate(2024, 6, 2), QTime(9, 0)); });
    profile.connection().setDomainName(u"editor"_s);
    // No ST_Edit comes first: called with true on a browsing cursor, the setter is expected to let
    // the post that follows store the change.
    SetFieldString(firms, u"FIRMA"_s, u"Alfa Nová"_s, true);
    QVERIFY(ST_Post(firms));
    const auto row = profile.connection().query(
        u"SELECT \"CPCF\", \"CF\", \"FIRMA\", \"CREATOR\", \"LASTEDIT\", \"CRDATE\", \"EDDATE\" FROM \"FIRM\""_s);
    QCOMPARE(row.rows().first(), (QVariantList{1, 1, u"Alfa Nová"_s, u"tester"_s, u"editor"_s,
                                               u"2024-05-01T08:00:00.000"_s, u"2024-06-02T09:00:00.000"_s}));
    QCOMPARE(firms.value(u"FIRMA"_s).toString(), u"Alfa Nová"_s);
    // An edit keeps CPCF and CF, and it draws no new value from LASTCF.
    QCOMPARE(profile.counter(u"LASTCF"_s), 1);
}

// A fault at any step of a post leaves the counters equal to the rows.
void tst_Table::failedPostRaisesNoCounter()
{
    // failEveryStep rebuilds the scene with the first function for every run, makes that run's
    // connection fail at one step while the second function posts, and hands each run to the third
    // function.
    std::unique_ptr<TestProfile> profile;
    std::unique_ptr<Table> connect;
    QVERIFY(Orv::Test::failEveryStep(
        [&]() -> Connection & {
            // The old cursor is dropped before its profile is replaced, so it never outlives the
            // profile whose connection it was built on.
            connect.reset();
            profile = std::make_unique<TestProfile>(1);
            connect = std::make_unique<Table>(profile->connection(), u"CONNECT"_s);
            ST_Open(*connect);
            ST_Append(*connect);
            SetFieldInteger(*connect, u"ID"_s, 61, false);
            SetFieldInteger(*connect, u"CPCX"_s, 1, false);
            SetFieldInteger(*connect, u"CX"_s, 1, false);
            SetFieldString(*connect, u"TELEFON"_s, u"a@b.cz"_s, false);
            return profile->connection();
        },
        [&] { QVERIFY(connect->post()); },
        [&](const Orv::Test::FaultRun &run) {
            // Each run must end either with an exception or with a finished post; neither a silent
            // failure nor a half state is accepted.
            QVERIFY2(run.threw || run.completed, "a failed step was swallowed");
            if (run.completed) {
                // A run only finishes when the fault lies past step 2, so a fault at step 1 or 2
                // must always make the post fail.
                QVERIFY(run.step > 2);
                QCOMPARE(profile->counter(u"LASTCS"_s), 1);
                QCOMPARE(profile->rowCount(u"CONNECT"_s), 1);
                return;
            }
            // After a failed post the counter, the row count and the transaction depth all stand
            // where they stood before the post.
            QCOMPARE(profile->counter(u"LASTCS"_s), 0);
            QCOMPARE(profile->rowCount(u"CONNECT"_s), 0);
            QCOMPARE(profile->connection().transactionDepth(), 0);
            // The buffer is as the caller left it: a retry allocates the first key afresh.
            QCOMPARE(connect->state(), Table::State::Insert);
            // The failed attempt left no key in the buffer, so the retry, now without a fault,
            // draws CS 1 from the unchanged counter.
            QVERIFY(connect->value(u"CS"_s).isNull());
            QVERIFY(connect->post());
            QCOMPARE(connect->value(u"CS"_s).toInt(), 1);
        }));
}

// Keys are 32-bit signed: the last counter value hands out nothing, through a table object
// or through a script.
void tst_Table::exhaustedCounterStoresNothing()
{
    TestProfile profile(1);
    Connection &db = profile.connection();
    // 2147483647 is 2^31 − 1, the largest signed 32-bit value, so the next CL would be 2^31, which
    // the key cannot hold.
    db.execute(u"UPDATE \"SITESET\" SET \"LASTCL\" = 2147483647"_s);
    Table links(db, u"LINK"_s);
    ST_Open(links);
    try {
        (void)appendLink(links, 10, 1, 1, 1, 2);
        QFAIL("a key beyond 32 bits was handed out");
    } catch (const EOrvDatabaseError &error) {
        QVERIFY2(error.userText().contains(u"LASTCL"_s), qPrintable(error.userText()));
    }
    // The failed post leaves the cursor in Insert, and ST_Cancel drops the pending row before the
    // script is run on the same connection.
    QCOMPARE(links.state(), Table::State::Insert);
    ST_Cancel(links);

    // The script raises the counter itself, so this checks that the same limit holds outside the
    // table object.
    ScriptInterpreter interpreter(db);
    QVERIFY_THROWS_EXCEPTION(EOrvDatabaseError,
                             interpreter.run(
                                 u"UPDATE \"SITESET\" SET \"LASTCL\" = \"LASTCL\" + 1;"
                                 "INSERT INTO \"LINK\" (\"ID\", \"CPCL\", \"CL\", \"CPCX\", \"CX\", \"CPCY\", \"CY\")"
                                 " VALUES (10, 1, (SELECT \"LASTCL\" FROM \"SITESET\"), 1, 1, 1, 2);"_s));
    // Neither path stores a link, and the counter is read back at its old value, so the script's
    // UPDATE does not persist either.
    QCOMPARE(profile.rowCount(u"LINK"_s), 0);
    QCOMPARE(profile.counter(u"LASTCL"_s), 2147483647);
}

void tst_Table::postWithCancel()
{
    TestProfile profile(1);
    Table firms(profile.connection(), u"FIRM"_s);
    ST_Open(firms);
    ST_Append(firms);
    // With both key columns given, no counter is read, which is why LASTCF stays 0.
    SetFieldInteger(firms, u"CPCF"_s, 1, false);
    SetFieldInteger(firms, u"CF"_s, 5, false); // a given key is kept
    QVERIFY(ST_Post(firms));
    QCOMPARE(profile.counter(u"LASTCF"_s), 0);
    ST_Append(firms);
    SetFieldInteger(firms, u"CPCF"_s, 1, false);
    SetFieldInteger(firms, u"CF"_s, 5, false); // the same key again
    // The duplicate key makes this post fail: it returns false, leaves the cursor browsing and
    // stores no second row.
    QVERIFY(!ST_PostWithCancel(firms, false));
    QCOMPARE(firms.state(), Table::State::Browse);
    QCOMPARE(profile.rowCount(u"FIRM"_s), 1);
    ST_Append(firms);
    SetFieldInteger(firms, u"CPCF"_s, 1, false);
    SetFieldInteger(firms, u"CF"_s, 5, false);
    // The same duplicate posted the plain way throws instead of returning false.
    QVERIFY_THROWS_EXCEPTION(EOrvDatabaseError, ST_Post(firms));
    QCOMPARE(firms.state(), Table::State::Insert); // a plain post keeps the change for a retry
    ST_Cancel(firms);
}

// Cursor A stands on "Gama Účetnictví"; cursor B (or another program) changes the table
// before or while A edits. A must never write into another record or over B's change.
void tst_Table::staleCursorNeverWritesOverOthers_data()
{
    QTest::addColumn<QString>("meddle");    // what happens to A's record
    QTest::addColumn<bool>("whileEditing"); // after A's edit() (else before it)
    QTest::addColumn<QString>("step");      // what A does then
    QTest::addColumn<QString>("outcome");   // "stored", "nothing", "deleted" or "changed"

    // Each row pairs what happens to A's record, with whileEditing deciding whether it comes
    // before or after A's ST_Edit, with what A then does; the outcome names the error the test
    // expects, or the result of the post.
    QTest::newRow("deleted, a new firm appended, then A edits")
        << u"delete and append"_s << false << u"edit and post"_s << u"deleted"_s;
    QTest::newRow("deleted, a new firm appended, then A deletes")
        << u"delete and append"_s << false << u"delete"_s << u"deleted"_s;
    QTest::newRow("deleted while A edits") << u"delete"_s << true << u"post"_s << u"deleted"_s;
    QTest::newRow("changed by the other cursor, then A edits")
        << u"edit"_s << false << u"edit and post"_s << u"changed"_s;
    QTest::newRow("changed by the other cursor while A edits") << u"edit"_s << true << u"post"_s << u"changed"_s;
    QTest::newRow("changed by another program while A edits")
        << u"edit elsewhere"_s << true << u"post"_s << u"changed"_s;
    QTest::newRow("changed by another program, then A deletes")
        << u"edit elsewhere"_s << false << u"delete"_s << u"changed"_s;
    QTest::newRow("untouched: the edit is stored") << u"none"_s << true << u"post"_s << u"stored"_s;
    // A enters edit mode and posts without setting any field, so ST_Post is expected to return
    // false and store nothing.
    QTest::newRow("untouched, nothing set: nothing stored") << u"none"_s << false << u"post nothing"_s << u"nothing"_s;
}

void tst_Table::staleCursorNeverWritesOverOthers()
{
    QFETCH(QString, meddle);
    QFETCH(bool, whileEditing);
    QFETCH(QString, step);
    QFETCH(QString, outcome);
    TestProfile profile(1);
    Table a(profile.connection(), u"FIRM"_s), b(profile.connection(), u"FIRM"_s);
    ST_Open(a);
    ST_Open(b);
    QVERIFY(appendFirm(a, u"Alfa Stavby"_s, u"Brno"_s));
    QVERIFY(appendFirm(a, u"Gama Účetnictví"_s, u"Olomouc"_s));
    // The second firm appended got CF 2, so b stands on the same row as a, Gama Účetnictví.
    QVERIFY(ST_Findkey(b, {1, 2}));

    // Returns whether b's change succeeded; "edit elsewhere" goes through a second Connection
    // opened on the same profile path, so neither cursor sees the change being made.
    const auto interfere = [&] {
        if (meddle == u"delete and append"_s)
            return ST_Delete(b) && appendFirm(b, u"Nová firma"_s, u"Zlín"_s); // SQLite gives it Gama's rowid
        if (meddle == u"delete"_s)
            return ST_Delete(b);
        if (meddle == u"edit"_s) {
            SetFieldString(b, u"MISTO"_s, u"Prostějov"_s, true);
            return ST_Post(b);
        }
        if (meddle == u"edit elsewhere"_s) {
            Connection other;
            other.openProfile(profile.path());
            other.execute(u"UPDATE \"FIRM\" SET \"MISTO\" = 'Prostějov' WHERE \"CF\" = 2"_s);
        }
        return true;
    };
    QString result;
    try {
        // whileEditing decides whether A's edit starts before or after the interference.
        if (whileEditing)
            QVERIFY(ST_Edit(a));
        QVERIFY(interfere());
        if (step == u"delete"_s) {
            // A delete that goes through also counts as "stored", the outcome that means A's step
            // took effect.
            QVERIFY(ST_Delete(a));
            result = u"stored"_s;
        } else if (step == u"post nothing"_s) {
            QVERIFY(ST_Edit(a));
            result = ST_Post(a) ? u"stored"_s : u"nothing"_s;
        } else {
            SetFieldString(a, u"FIRMA"_s, u"Gama Audit"_s, true);
            result = ST_Post(a) ? u"stored"_s : u"nothing"_s;
        }
    } catch (const EOrvDatabaseError &error) {
        // The error text is matched on a word to name the outcome; any other error turns into its
        // detail, so a failing QCOMPARE prints it.
        result = error.userText().contains(u"smazal"_s)   ? u"deleted"_s
                 : error.userText().contains(u"změnil"_s) ? u"changed"_s
                                                          : error.detail();
    }
    QCOMPARE(result, outcome);
    // A conflict must not leave a transaction open on the shared connection.
    QCOMPARE(profile.connection().transactionDepth(), 0);
    Connection &db = profile.connection();
    if (outcome != u"stored"_s)
        QCOMPARE(db.scalar(u"SELECT count(*) FROM \"FIRM\" WHERE \"FIRMA\" = 'Gama Audit'"_s).toInt(), 0);
    if (meddle == u"delete and append"_s)
        QCOMPARE(db.scalar(u"SELECT \"FIRMA\" FROM \"FIRM\" WHERE \"CF\" = 3"_s).toString(), u"Nová firma"_s);
    if (meddle.startsWith(u"edit"_s) && outcome == u"changed"_s)
        QCOMPARE(db.scalar(u"SELECT \"MISTO\" FROM \"FIRM\" WHERE \"CF\" = 2"_s).toString(), u"Prostějov"_s);
    if (outcome == u"stored"_s)
        QCOMPARE(a.value(u"FIRMA"_s).toString(), u"Gama Audit"_s);
    // The first firm is never touched in any row of the table.
    QCOMPARE(db.scalar(u"SELECT \"FIRMA\" FROM \"FIRM\" WHERE \"CF\" = 1"_s).toString(), u"Alfa Stavby"_s);
}

// The row as read must compare equal to the row as stored, whatever the storage form.
void tst_Table::editOfAStoredRowIsNoConflict()
{
    TestProfile profile(1);
    Connection &db = profile.connection();
    // Rows made by raw SQL hold an empty blob and a NULL date, storage forms the cursor must read
    // back as equal to what is stored.
    db.execute(u"INSERT INTO \"EMAIL\" (\"CPCEM\", \"CEM\", \"BODY\", \"DATE\", \"ENTRYID\")"
               " VALUES (1, 1, x'', NULL, 'E')"_s);
    db.execute(u"INSERT INTO \"CONNECT\" (\"ID\", \"CPCS\", \"CS\", \"CPCX\", \"CX\", \"TELEFON\")"
               " VALUES (61, 1, 1, 1, 1, 'Ján@Example.cz')"_s);
    Table emails(db, u"EMAIL"_s), connect(db, u"CONNECT"_s);
    ST_Open(emails);
    ST_Open(connect);
    SetFieldString(emails, u"SUBJECT"_s, u"Nabídka"_s, true);
    QVERIFY(ST_Post(emails));
    // The untouched BODY stays a blob of length 0, giving "blob0", and is not turned into text or
    // NULL by the post.
    QCOMPARE(db.scalar(u"SELECT typeof(\"BODY\") || length(\"BODY\") FROM \"EMAIL\""_s).toString(), u"blob0"_s);

    // A change of letter case only is still a change of the row as read.
    db.execute(u"UPDATE \"CONNECT\" SET \"TELEFON\" = 'JÁN@EXAMPLE.CZ'"_s);
    // The outside change touched letter case only, yet the cursor's copy now differs from the row,
    // so ST_Edit throws; after ST_Refresh the edit and post go through.
    QVERIFY_THROWS_EXCEPTION(EOrvDatabaseError, ST_Edit(connect));
    ST_Refresh(connect);
    SetFieldString(connect, u"POZN"_s, u"kancelář"_s, true);
    QVERIFY(ST_Post(connect));
}

void tst_Table::primaryIndexFindsTheHostsTuples_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QVariantList>("key");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("expected"); // null: not found

    // LINK's primary key is (ID, CPCL, CL): {27, 1, 2} matches the second link, while ID 26 with
    // CL 2 matches none.
    QTest::newRow("link (ID, CPCL, CL)") << u"LINK"_s << QVariantList{27, 1, 2} << u"FUNCTION"_s << QVariant(u"b"_s);
    QTest::newRow("link of another kind") << u"LINK"_s << QVariantList{26, 1, 2} << u"FUNCTION"_s << QVariant();
    QTest::newRow("connection (ID, CPCS, CS)")
        << u"CONNECT"_s << QVariantList{62, 1, 5} << u"TELEFON"_s << QVariant(u"jana@example.cz"_s);
    QTest::newRow("document (ID, CPCT, CT)")
        << u"DOCUMENT"_s << QVariantList{52, 1, 7} << u"DESC"_s << QVariant(u"smlouva.pdf"_s);
    // All eight key values must match; the next row differs only in its last value, and nothing is
    // found.
    QTest::newRow("tree membership, all eight")
        << u"TREEMEMBER"_s << QVariantList{82, 1, 4, 0, 0, 0, 1, 9} << u"SORTSTRING"_s << QVariant(u"DVOŘÁKOVÁ JANA"_s);
    QTest::newRow("tree membership, other folder")
        << u"TREEMEMBER"_s << QVariantList{82, 1, 4, 0, 0, 0, 1, 8} << u"SORTSTRING"_s << QVariant();
    // Only two key values are given, so the first of the three CC 17 strings in index order is
    // found: Cukr before Čaj before Dort.
    QTest::newRow("list values on (CPCC, CC), first in Czech order")
        << u"LISTVALUE"_s << QVariantList{1, 17} << u"STRING"_s << QVariant(u"Cukr"_s);
    QTest::newRow("list value ignoring case")
        << u"LISTVALUE"_s << QVariantList{1, 17, u"ČAJ"_s} << u"STRING"_s << QVariant(u"Čaj"_s);
    // The rows are inserted into ADDSET and read back through ADDVIEW with the key {42, 1, 3}.
    QTest::newRow("addition view (ID, CPCM, CM)")
        << u"ADDVIEW"_s << QVariantList{42, 1, 3} << u"DESC"_s << QVariant(u"Koníček"_s);
    QTest::newRow("firm (CPCF, CF)") << u"FIRM"_s << QVariantList{1, 1} << u"FIRMA"_s << QVariant(u"Alfa"_s);
}

void tst_Table::primaryIndexFindsTheHostsTuples()
{
    QFETCH(QString, table);
    QFETCH(QVariantList, key);
    QFETCH(QString, column);
    QFETCH(QVariant, expected);
    TestProfile profile(1);
    Connection &db = profile.connection();
    db.executeMulti(
        u"INSERT INTO \"FIRM\" (\"CPCF\", \"CF\", \"FIRMA\") VALUES (1, 1, 'Alfa');"
        "INSERT INTO \"LINK\" (\"ID\", \"CPCL\", \"CL\", \"CPCX\", \"CX\", \"CPCY\", \"CY\", \"FUNCTION\") VALUES"
        " (26, 1, 1, 1, 1, 1, 1, 'a'), (27, 1, 2, 1, 1, 1, 2, 'b'), (10, 1, 3, 1, 1, 1, 2, 'c');"
        "INSERT INTO \"CONNECT\" (\"ID\", \"CPCS\", \"CS\", \"CPCX\", \"CX\", \"TELEFON\") VALUES"
        " (61, 1, 4, 1, 1, 'info@alfa.cz'), (62, 1, 5, 1, 4, 'jana@example.cz');"
        "INSERT INTO \"DOCUMENT\" (\"ID\", \"CPCT\", \"CT\", \"CPCX\", \"CX\", \"DESC\") VALUES"
        " (51, 1, 6, 1, 1, 'faktura.pdf'), (52, 1, 7, 1, 4, 'smlouva.pdf');"
        "INSERT INTO \"TREEMEMBER\" (\"ID\", \"CPCX\", \"CX\", \"CPCOB\", \"COB\", \"SORTSTRING\") VALUES"
        " (81, 1, 1, 1, 9, 'ALFA'), (82, 1, 4, 1, 9, 'DVOŘÁKOVÁ JANA');"
        "INSERT INTO \"LISTVALUE\" (\"CPCC\", \"CC\", \"STRING\") VALUES"
        " (1, 17, 'Dort'), (1, 17, 'Čaj'), (1, 17, 'Cukr'), (1, 14, 'Bonbon');"
        "INSERT INTO \"ADDSET\" (\"ID\", \"CPCM\", \"CM\", \"DESC\") VALUES (41, 1, 4, 'Obor'), (42, 1, 3, 'Koníček');"_s);
    Table cursor(db, table);
    QVERIFY(ST_Open(cursor));
    // An empty index name selects the primary index.
    QVERIFY(ST_IndexName(cursor, QString()));
    // Findkey must succeed exactly when the row names an expected value, and it then stands on
    // that record.
    QCOMPARE(ST_Findkey(cursor, key), !expected.isNull());
    if (!expected.isNull())
        QCOMPARE(cursor.value(column), expected);
}

// Every letter has a case, and names sort as a Czech reader expects.
void tst_Table::czechCaseAndOrder_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("index");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("expected"); // empty: not found

    QTest::newRow("country in capitals") << u"COUNTRY"_s << u"iSTAT"_s << u"findKey"_s << u"ČESKÁ REPUBLIKA"_s
                                         << u"STAT"_s << u"Česká republika"_s;
    QTest::newRow("country in small letters")
        << u"COUNTRY"_s << u"iSTAT"_s << u"findKey"_s << u"česká republika"_s << u"STAT"_s << u"Česká republika"_s;
    // The unaccented spelling finds nothing: the indexes ignore case but not accents.
    QTest::newRow("accents still count") << u"COUNTRY"_s << u"iSTAT"_s << u"findKey"_s << u"Ceska republika"_s
                                         << u"STAT"_s << QString();
    QTest::newRow("user name in small letters")
        << u"USERS"_s << u"iDOMNAME"_s << u"findKey"_s << u"supervisor"_s << u"DOMNAME"_s << u"SUPERVISOR"_s;
    QTest::newRow("Ř ignoring case") << u"PERSON"_s << u"iSNAME_MISTO"_s << u"locate"_s << u"ŘEHOŘ"_s << u"SNAME"_s
                                     << u"Řehoř"_s;
    QTest::newRow("name found in other case")
        << u"FIRM"_s << u"iFIRMA_MISTO"_s << u"findKey"_s << u"ZETA"_s << u"FIRMA"_s << u"Zeta"_s;
    QTest::newRow("nearest on a prefix in small letters")
        << u"FIRM"_s << u"iFIRMA_MISTO"_s << u"findNearest"_s << u"beta"_s << u"FIRMA"_s << u"Beta Software"_s;
    // "Hs" sorts after Hrubý and before Chalupa because ch sorts after h.
    QTest::newRow("nearest: ch follows h")
        << u"PERSON"_s << u"iSNAME_MISTO"_s << u"findNearest"_s << u"Hs"_s << u"SNAME"_s << u"Chalupa"_s;
    // "Cz" sorts after Cyril, and Č follows C, so the nearest record is Čapek.
    QTest::newRow("nearest: Č follows C")
        << u"PERSON"_s << u"iSNAME_MISTO"_s << u"findNearest"_s << u"Cz"_s << u"SNAME"_s << u"Čapek"_s;
    // Nothing sorts after Ž, so the nearest search runs off the end and reports no record.
    QTest::newRow("nearest after the last name")
        << u"PERSON"_s << u"iSNAME_MISTO"_s << u"findNearest"_s << u"Ž"_s << u"SNAME"_s << QString();
}

void tst_Table::czechCaseAndOrder()
{
    QFETCH(QString, table);
    QFETCH(QString, index);
    QFETCH(QString, operation);
    QFETCH(QString, value);
    QFETCH(QString, column);
    QFETCH(QString, expected);
    TestProfile profile(1);
    Table firms(profile.connection(), u"FIRM"_s), persons(profile.connection(), u"PERSON"_s);
    ST_Open(firms);
    ST_Open(persons);
    for (const QString &name :
         {u"Zeta"_s, u"alfa malá"_s, u"Česká pošta"_s, u"Beta Software"_s, u"Chemie"_s, u"Cihelna"_s, u"Hrad"_s})
        QVERIFY(appendFirm(firms, name));
    for (const QString &name : {u"Řehoř"_s, u"Rudolf"_s, u"Chalupa"_s, u"Hrubý"_s, u"Cyril"_s, u"Čapek"_s})
        QVERIFY(appendPerson(persons, name));

    // A third cursor on the row's table does the search, while firms and persons stay in their
    // state from appending.
    Table cursor(profile.connection(), table);
    ST_Open(cursor);
    QVERIFY(ST_IndexName(cursor, index));
    bool found = false;
    if (operation == u"findKey"_s)
        found = ST_Findkey(cursor, {value});
    else if (operation == u"findNearest"_s)
        found = ST_FindNearest(cursor, {value});
    else
        found = ST_Locate(cursor, column, {value}, true);
    // An empty expected value means the search must fail.
    QCOMPARE(found, !expected.isEmpty());
    if (found)
        QCOMPARE(cursor.value(column).toString(), expected);

    QVERIFY(ST_IndexName(firms, u"iFIRMA_MISTO"_s));
    // The walk on iFIRMA_MISTO shows the collation: lower-case "alfa malá" first, Cihelna before
    // Česká pošta, Hrad before Chemie because ch follows h.
    QCOMPARE(walk(firms, u"FIRMA"_s), (QStringList{u"alfa malá"_s, u"Beta Software"_s, u"Cihelna"_s, u"Česká pošta"_s,
                                                   u"Hrad"_s, u"Chemie"_s, u"Zeta"_s}));
}

void tst_Table::indexesFindAndRange_data()
{
    QTest::addColumn<QString>("index");
    QTest::addColumn<QVariantList>("key");
    QTest::addColumn<bool>("found");
    QTest::addColumn<int>("cl");
    // The links get CL 1, 2 and 3 in the order appended; iSUBJEKT_CX is searched with ID, CPCX,
    // CX, CPCY and CY, so {26, 1, 7, 1, 2} finds CL 2.
    QTest::newRow("all five values find the link") << u"iSUBJEKT_CX"_s << QVariantList{26, 1, 7, 1, 2} << true << 2;
    // Three leading values match the links with CL 1 and CL 2, and the search stands on the first
    // of them.
    QTest::newRow("leading values find the first") << u"iSUBJEKT_CX"_s << QVariantList{26, 1, 7} << true << 1;
    QTest::newRow("no such link") << u"iSUBJEKT_CX"_s << QVariantList{26, 1, 7, 1, 9} << false << 0;
    // iSUBJEKT_CY takes ID, CPCY and CY: {27, 1, 2} matches only the third link.
    QTest::newRow("to side") << u"iSUBJEKT_CY"_s << QVariantList{27, 1, 2} << true << 3;
    // The primary index takes ID, CPCL and CL, so {27, 1, 3} finds CL 3.
    QTest::newRow("primary index") << QString() << QVariantList{27, 1, 3} << true << 3;
    QTest::newRow("index names ignore case") << u"isubjekt_cx"_s << QVariantList{27} << true << 3;
}

void tst_Table::indexesFindAndRange()
{
    QFETCH(QString, index);
    QFETCH(QVariantList, key);
    QFETCH(bool, found);
    QFETCH(int, cl);
    TestProfile profile(1);
    Table links(profile.connection(), u"LINK"_s);
    ST_Open(links);
    QVERIFY(appendLink(links, 26, 1, 7, 1, 1));
    QVERIFY(appendLink(links, 26, 1, 7, 1, 2));
    QVERIFY(appendLink(links, 27, 1, 8, 1, 2));
    QVERIFY(ST_IndexName(links, index));
    // The cursor starts on CL 1, the first row in each selected index, so a failed search must
    // leave it there.
    ST_First(links);
    QCOMPARE(ST_Findkey(links, key), found);
    if (found)
        QCOMPARE(ST_FieldByName(links, u"CL"_s).asInteger(), cl);
    else
        QCOMPARE(ST_FieldByName(links, u"CL"_s).asInteger(), 1); // a failed search does not move
}

void tst_Table::findNearestAndNavigation()
{
    TestProfile profile(1);
    Table firms(profile.connection(), u"FIRM"_s);
    ST_Open(firms);
    // Appended in this order, the firms get CF 1 to 5: Delta 1, Alfa/Brno 2, Alfa/Aš 3, Gama 4 and
    // Alfa/Aš 5.
    for (const auto &[name, town] : {std::pair{u"Delta"_s, u"Zlín"_s},
                                     {u"Alfa"_s, u"Brno"_s},
                                     {u"Alfa"_s, u"Aš"_s},
                                     {u"Gama"_s, u"Jihlava"_s},
                                     {u"Alfa"_s, u"Aš"_s}})
        QVERIFY(appendFirm(firms, name, town));
    QVERIFY_THROWS_EXCEPTION(EOrvDatabaseError, ST_IndexName(firms, u"iNOPE"_s));
    QVERIFY(ST_IndexName(firms, u"iFIRMA_MISTO"_s));
    // The index fields end with the key columns, which is why the two equal Alfa/Aš rows come out
    // as CF 3, then 5.
    QCOMPARE(firms.indexFields(), (QStringList{u"FIRMA"_s, u"MISTO"_s, u"CPCF"_s, u"CF"_s}));

    // Equal index values keep the key's order, forwards and backwards.
    QStringList order;
    for (ST_First(firms); !ST_Eof(firms); ST_Next(firms))
        order << firms.value(u"FIRMA"_s).toString() + u'/' + firms.value(u"MISTO"_s).toString() + u'/'
                     + firms.value(u"CF"_s).toString();
    QCOMPARE(order,
             (QStringList{u"Alfa/Aš/3"_s, u"Alfa/Aš/5"_s, u"Alfa/Brno/2"_s, u"Delta/Zlín/1"_s, u"Gama/Jihlava/4"_s}));
    // recNo counts from zero: at EOF it reads 4, the last row's place, and Delta, fourth in index
    // order, reads 3 below.
    QCOMPARE(firms.recNo(), 4);
    QStringList backwards;
    // The first row is still collected before bof turns true, and prepend puts the list back in
    // forward order.
    for (firms.last(); !firms.bof(); ST_Prior(firms))
        backwards.prepend(firms.value(u"CF"_s).toString());
    QCOMPARE(backwards, (QStringList{u"3"_s, u"5"_s, u"2"_s, u"1"_s, u"4"_s})); // bof stands on the first
    QCOMPARE(firms.value(u"CF"_s).toInt(), 3);

    // "B" sorts between Alfa and Delta, so the nearest record is Delta.
    QVERIFY(ST_FindNearest(firms, {u"B"_s}));
    QCOMPARE(firms.value(u"FIRMA"_s).toString(), u"Delta"_s);
    QCOMPARE(firms.recNo(), 3);
    ST_Prior(firms);
    QCOMPARE(firms.value(u"MISTO"_s).toString(), u"Brno"_s);
    // {Alfa, B} sorts after Alfa/Aš and before Alfa/Brno, which holds CF 2.
    QVERIFY(ST_FindNearest(firms, {u"Alfa"_s, u"B"_s}));
    QCOMPARE(firms.value(u"CF"_s).toInt(), 2);
    // Nothing follows Gama, so the search fails and leaves the cursor at EOF.
    QVERIFY(!ST_FindNearest(firms, {u"Zeta"_s}));
    QVERIFY(ST_Eof(firms));
    ST_Prior(firms); // from EOF back onto the last
    QCOMPARE(firms.value(u"FIRMA"_s).toString(), u"Gama"_s);

    // A range on the first index column alone covers the three Alfa rows.
    ST_SetRange(firms, {u"Alfa"_s}, {u"Alfa"_s});
    QCOMPARE(ST_RecordCount(firms), 3);
    QVERIFY(!ST_Findkey(firms, {u"Gama"_s})); // outside the range
    // From {Alfa, B} up to {Delta}: Alfa/Brno and Delta, with the cursor on the first of them.
    ST_SetRange(firms, {u"Alfa"_s, u"B"_s}, {u"Delta"_s});
    QCOMPARE(ST_RecordCount(firms), 2);
    QCOMPARE(firms.value(u"MISTO"_s).toString(), u"Brno"_s);
    QCOMPARE(walk(firms, u"CF"_s), (QStringList{u"2"_s, u"1"_s}));
    // No firm falls between X and Y: the cursor is empty and at EOF, and its values read as null.
    ST_SetRange(firms, {u"X"_s}, {u"Y"_s});
    QVERIFY(ST_IsEmpty(firms));
    QVERIFY(ST_Eof(firms));
    QVERIFY(firms.value(u"FIRMA"_s).isNull());
    ST_CancelRange(firms);
    QCOMPARE(ST_RecordCount(firms), 5);
    // The index has four columns, so a five-value key throws.
    QVERIFY_THROWS_EXCEPTION(EOrvDatabaseError, ST_Findkey(firms, {1, 2, 3, 4, 5})); // more values than columns
}

void tst_Table::locateAndSecondCursor()
{
    TestProfile profile(3, TestProfile::Content::Demo);
    Table connect(profile.connection(), u"CONNECT"_s);
    ST_Open(connect);
    QVERIFY(ST_IndexName(connect, u"iTEL"_s));
    // The index compares ignoring case, so the upper-case address still finds its record.
    QVERIFY(ST_Findkey(connect, {u"OBCHOD@betasoft.cz"_s})); // the index compares ignoring case
    // The column list is split on semicolons and takes one value per column.
    QVERIFY(ST_Locate(connect, u"ID;SPOJTYP;TELEFON"_s, {62, 1, u"kancelar@gama-ucto.cz"_s}));
    QCOMPARE(connect.value(u"CX"_s).toInt(), 2);

    {
        Table second(profile.connection(), u"CONNECT"_s);
        ST_Open(second);
        // The second cursor lands on the first cursor's record, with the same key.
        QVERIFY(ST_GotoCurrent(second, connect));
        QCOMPARE(second.recordKey(), connect.recordKey());
        QCOMPARE(second.keyFields(), (QStringList{u"CPCS"_s, u"CS"_s}));
        ST_Next(second); // moving the second leaves the first
        QCOMPARE(connect.value(u"CX"_s).toInt(), 2);
        Table firms(profile.connection(), u"FIRM"_s);
        ST_Open(firms);
        // A cursor on another table cannot go to a CONNECT record, so this throws.
        QVERIFY_THROWS_EXCEPTION(EOrvDatabaseError, ST_GotoCurrent(firms, connect));
    }
    // A locate with no match returns false.
    QVERIFY(!ST_Locate(connect, u"TELEFON"_s, {u"nikdo@nikde.cz"_s}));
}

void tst_Table::deleteAndEditingRules()
{
    TestProfile profile(1);
    Table firms(profile.connection(), u"FIRM"_s);
    ST_Open(firms);
    // An empty table has no record to edit, so ST_Edit returns false.
    QVERIFY(!ST_Edit(firms)); // nothing to edit
    QVERIFY(appendFirm(firms, u"Alfa"_s, u"Brno"_s));
    QVERIFY(appendFirm(firms, u"Beta"_s, u"Praha"_s));
    QVERIFY(ST_Edit(firms));
    // Moving while editing throws instead of posting; ST_Cancel then drops the edit.
    QVERIFY_THROWS_EXCEPTION(EOrvDatabaseError, ST_Next(firms)); // nothing is posted implicitly
    ST_Cancel(firms);
    ST_First(firms);
    // After a delete the cursor stands on the next row, and deleting the last row leaves it at
    // EOF.
    QVERIFY(ST_Delete(firms));
    QCOMPARE(ST_RecordCount(firms), 1);
    QCOMPARE(firms.value(u"FIRMA"_s).toString(), u"Beta"_s); // stands on the next
    QVERIFY(ST_Delete(firms));
    QVERIFY(ST_Eof(firms));
    QCOMPARE(profile.counter(u"LASTCF"_s), 2); // deleting gives no key back
    // An unknown field name throws.
    QVERIFY_THROWS_EXCEPTION(EOrvDatabaseError, ST_FieldByName(firms, u"NOPE"_s));
}

void tst_Table::viewsOpenReadOnly_data()
{
    QTest::addColumn<QString>("view");
    QTest::addColumn<QString>("insert");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("unique");

    // UNIQUE is CPCF and CF in eight hex digits each, joined by &: 1 and 255 give
    // 00000001&000000FF.
    QTest::newRow("firm")
        << u"FIRMVIEW"_s
        << u"INSERT INTO \"FIRM\" (\"CPCF\", \"CF\", \"FIRMA\", \"PFORMA\", \"ULICE\", \"MISTO\", \"PSC\")"
           " VALUES (1, 255, 'Alfa Stavby', 's.r.o.', 'Husova 12', 'Brno', '602 00')"_s
        << u"Alfa Stavby s.r.o."_s << u"Husova 12 Brno 602 00"_s << u"00000001&000000FF"_s;
    // Missing name parts are left out of SUBJECT and ADDR; CPCF −1 prints in two's complement as
    // FFFFFFFF, and 2147483647 as 7FFFFFFF.
    QTest::newRow("firm without name, street or town")
        << u"FIRMVIEW"_s
        << u"INSERT INTO \"FIRM\" (\"CPCF\", \"CF\", \"PFORMA\", \"PSC\") VALUES (-1, 2147483647, 'a.s.', '110 00')"_s
        << u"a.s."_s << u"110 00"_s << u"FFFFFFFF&7FFFFFFF"_s;
    // SUBJECT puts the surname before the first name and leaves out FTITUL; ADDR here is the town
    // followed by a space; 16 and 17 print as 00000010 and 00000011.
    QTest::newRow("person: surname first")
        << u"PERSONVIEW"_s
        << u"INSERT INTO \"PERSON\" (\"CPCO\", \"CO\", \"FTITUL\", \"FNAME\", \"SNAME\", \"MISTO\")"
           " VALUES (3, 16, 'Ing.', 'Jan', 'Novák', 'Brno')"_s
        << u"Novák Jan"_s << u"Brno "_s << u"00000003&00000010"_s;
    QTest::newRow("person without surname")
        << u"PERSONVIEW"_s << u"INSERT INTO \"PERSON\" (\"CPCO\", \"CO\", \"FNAME\") VALUES (3, 17, 'Jana')"_s
        << u"Jana"_s << QString() << u"00000003&00000011"_s;
}

void tst_Table::viewsOpenReadOnly()
{
    QFETCH(QString, view);
    QFETCH(QString, insert);
    QFETCH(QString, subject);
    QFETCH(QString, address);
    QFETCH(QString, unique);
    TestProfile profile(1);
    profile.connection().execute(insert);
    Table cursor(profile.connection(), view);
    QVERIFY(ST_Open(cursor));
    QVERIFY(cursor.isReadOnly());
    QCOMPARE(ST_RecordCount(cursor), 1);
    QCOMPARE(cursor.value(u"SUBJECT"_s).toString(), subject);
    QCOMPARE(cursor.value(u"ADDR"_s).toString(), address);
    QCOMPARE(cursor.value(u"UNIQUE"_s).toString(), unique);
    // Each view takes the index of its table, and a nearest search on an empty string must find
    // the single row.
    QVERIFY(ST_IndexName(cursor, view == u"FIRMVIEW"_s ? u"iFIRMA_MISTO"_s : u"iSNAME_MISTO"_s));
    QVERIFY(ST_FindNearest(cursor, {QString()}));
    // Append, edit and delete each throw on a view, and the cursor stays browsing.
    QVERIFY_THROWS_EXCEPTION(EOrvDatabaseError, ST_Append(cursor));
    QVERIFY_THROWS_EXCEPTION(EOrvDatabaseError, ST_Edit(cursor));
    QVERIFY_THROWS_EXCEPTION(EOrvDatabaseError, ST_Delete(cursor));
    QCOMPARE(cursor.state(), Table::State::Browse);
}

void tst_Table::inMemoryTable()
{
    // The columns are declared as text, and the index is added before the table is opened.
    TInMemoryTable list(u"NAME TEXT, CPCX INTEGER, CX INTEGER"_s);
    list.addIndex(u"iNAME"_s, {u"NAME"_s});
    ST_Open(list);
    for (const auto &[name, cx] : {std::pair{u"Cyril"_s, 3}, {u"Adam"_s, 1}, {u"Bára"_s, 2}}) {
        ST_Append(list);
        SetFieldString(list, u"NAME"_s, name, false);
        SetFieldInteger(list, u"CX"_s, cx, false);
        QVERIFY(ST_Post(list));
    }
    ST_Append(list); // a row without a name sorts first
    SetFieldInteger(list, u"CX"_s, 4, false);
    QVERIFY(ST_Post(list));
    // The primary order is the order appended, so the unnamed row with CX 4 comes last.
    QCOMPARE(walk(list, u"CX"_s), (QStringList{u"3"_s, u"1"_s, u"2"_s, u"4"_s})); // primary: as appended
    QVERIFY(ST_IndexName(list, u"iNAME"_s));
    // In iNAME order the row without a name comes first, then Adam, Bára and Cyril.
    QCOMPARE(walk(list, u"CX"_s), (QStringList{u"4"_s, u"1"_s, u"2"_s, u"3"_s}));
    QVERIFY(ST_Findkey(list, {u"Cyril"_s}));
    QCOMPARE(list.value(u"CX"_s).toInt(), 3);
    ST_Prior(list);
    QCOMPARE(list.value(u"NAME"_s).toString(), u"Bára"_s);
    // After clear the table is empty.
    list.clear();
    QVERIFY(ST_IsEmpty(list));
}

// QTEST_GUILESS_MAIN runs the tests without a GUI application; the moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(tst_Table)
#include "tst_Table.moc"
