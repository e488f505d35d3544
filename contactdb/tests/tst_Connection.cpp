/*
 * Qt Test cases for Db::Connection on profiles built by TestProfile. They cover schema creation,
 * reopening and refusal of newer files, how values are stored and compared under the profile's
 * collations, readability by plain SQLite, migration of a version 3 file, thread hand-over, nested
 * transactions, the step fault hook and the SITESET counters. Each case builds its own profile, so
 * the cases share no state. Two cases go past Connection to the sqlite3 C API, to check the file
 * as other tools see it or to build an old one.
 */
#include "contactdb/Connection.h"
#include "contactdb/RowSet.h"
#include "contactdb/Schema.h"

#include "testsupport/TestProfile.h"

#include "base/Errors.h"

#include <QFile>
#include <QTest>

#include <sqlite3.h>

#include <thread>

using namespace Qt::StringLiterals;
using Orv::Test::TestProfile;

class tst_Connection : public QObject
{
    Q_OBJECT

private slots:
    void schemaHasEveryTableAndIndex();
    void reopeningKeepsDataAndRefusesNewerFiles();
    void storageForms_data();
    void storageForms();
    void collations_data();
    void collations();
    void plainSqliteReadsEveryTable();
    void upgradeFromVersion3KeepsTheData();
    void oneThreadAtATime();
    void nestedTransactions();
    void faultHookFailsTheNthStep();
    void profileIdentityAndCounters();
};

// Checks a new profile's schema against Schema::tableNames and a fixed list of index names. It
// then checks the seeded state: one SITESET row, a SUPERVISOR user, WAL journaling and the current
// schema version.
void tst_Connection::schemaHasEveryTableAndIndex()
{
    TestProfile profile;
    for (const QString &table : Db::Schema::tableNames())
        QVERIFY2(profile.connection().tableExists(table), qPrintable(table));
    const QStringList indexes = {u"iFIRMA_MISTO"_s, u"iSNAME_MISTO"_s, u"iSUBJEKT_SPOJENI"_s, u"iID_SPOJTYP_TEL"_s,
                                 u"iTEL"_s,         u"iUID"_s,         u"iSUBJEKT_CX"_s,      u"iSUBJEKT_CY"_s,
                                 u"iDESC"_s,        u"iCC_STRING"_s,   u"iCPCOB_COB_ID_S"_s};
    for (const QString &index : indexes) {
        // Each listed index must exist exactly once, and its name is printed when the check fails.
        QVERIFY2(profile.connection()
                         .scalar(u"SELECT count(*) FROM sqlite_schema WHERE type = 'index' AND name = ?"_s, {index})
                         .toInt()
                     == 1,
                 qPrintable(index));
    }
    QCOMPARE(profile.connection().schemaVersion(), Db::Schema::currentVersion());
    QCOMPARE(profile.rowCount(u"SITESET"_s), 1);
    QCOMPARE(profile.connection().scalar(u"SELECT \"DOMNAME\" FROM \"USERS\""_s).toString(), u"SUPERVISOR"_s);
    QCOMPARE(profile.connection().scalar(u"PRAGMA journal_mode"_s).toString(), u"wal"_s);
    // SITESET stays a single row.
    QVERIFY_THROWS_EXCEPTION(EOrvDatabaseError,
                             profile.connection().execute(u"INSERT INTO \"SITESET\" (\"ID\") VALUES (2)"_s));
}

void tst_Connection::reopeningKeepsDataAndRefusesNewerFiles()
{
    TestProfile profile(7);
    // The profile name and site set here must survive close() and a fresh openProfile().
    profile.connection().setProfile(u"Kancelář"_s, 7);
    profile.connection().execute(u"INSERT INTO \"COUNTRY\" (\"CS\", \"STAT\") VALUES (9, 'Itálie')"_s);
    profile.connection().close();

    Db::Connection again;
    again.openProfile(profile.path());
    QCOMPARE(again.site(), 7);
    QCOMPARE(again.profileName(), u"Kancelář"_s);
    QCOMPARE(again.scalar(u"SELECT \"STAT\" FROM \"COUNTRY\" WHERE \"CS\" = 9"_s).toString(), u"Itálie"_s);

    // Raising user_version past Schema::currentVersion makes the file look newer than the code.
    // openProfile must then throw and leave the connection closed.
    again.executeMulti(u"PRAGMA user_version = %1"_s.arg(Db::Schema::currentVersion() + 1));
    again.close();
    QVERIFY_THROWS_EXCEPTION(EOrvDatabaseError, again.openProfile(profile.path()));
    QVERIFY(!again.isOpen());
}

void tst_Connection::storageForms_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("type");
    // Each row binds a value and compares what SQLite returns and its typeof. A date-time becomes
    // local ISO text with milliseconds (9 ms gives .009), bools become 1 or 0, and an empty
    // QByteArray stays a blob.
    QTest::newRow("date-time as local ISO text") << QVariant(QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58, 9)))
                                                 << QVariant(u"2024-02-29T23:59:58.009"_s) << u"text"_s;
    QTest::newRow("true") << QVariant(true) << QVariant(1) << u"integer"_s;
    QTest::newRow("false") << QVariant(false) << QVariant(0) << u"integer"_s;
    QTest::newRow("bytes as blob") << QVariant(QByteArray("\0\x01\xff", 3)) << QVariant(QByteArray("\0\x01\xff", 3))
                                   << u"blob"_s;
    QTest::newRow("empty bytes stay a blob") << QVariant(QByteArray("")) << QVariant(QByteArray("")) << u"blob"_s;
    QTest::newRow("czech text") << QVariant(u"Žluťoučký"_s) << QVariant(u"Žluťoučký"_s) << u"text"_s;
    // 1 << 40 needs more than 32 bits, so this row checks that integers are bound as 64-bit.
    QTest::newRow("64-bit integer") << QVariant(qint64(1) << 40) << QVariant(qint64(1) << 40) << u"integer"_s;
    QTest::newRow("null") << QVariant() << QVariant() << u"null"_s;
}

void tst_Connection::storageForms()
{
    QFETCH(QVariant, value);
    QFETCH(QVariant, stored);
    QFETCH(QString, type);
    TestProfile profile;
    // The same value is bound twice, so one query yields both the stored form and its SQLite type.
    const Db::RowSet rows = profile.connection().query(u"SELECT ?, typeof(?)"_s, {value, value});
    QCOMPARE(rows.value(0, 0), stored);
    QCOMPARE(rows.value(0, 1).toString(), type);
    // Only date-times are decoded back; dateTimeFromText must reproduce the original value,
    // milliseconds included.
    if (value.typeId() == QMetaType::QDateTime)
        QCOMPARE(Db::Connection::dateTimeFromText(rows.value(0, 0)), value.toDateTime());
}

void tst_Connection::collations_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("rows");
    // The expectations: TELEFON ignores case, Czech letters included, but not accents or a
    // trailing blank. ENTRYID compares exactly. STAT and DOMNAME ignore case.
    const QString telefon = u"SELECT count(*) FROM \"CONNECT\" WHERE \"TELEFON\" = ?"_s;
    const QString entryId = u"SELECT count(*) FROM \"EMAIL\" WHERE \"ENTRYID\" = ?"_s;
    QTest::newRow("TELEFON exact") << telefon << u"Jan@Example.cz"_s << 1;
    QTest::newRow("TELEFON other case") << telefon << u"jan@example.CZ"_s << 1;
    QTest::newRow("TELEFON trailing blank") << telefon << u"jan@example.cz "_s << 0;
    QTest::newRow("TELEFON Czech letters in other case") << telefon << u"JAN.ČERNÝ@EXAMPLE.CZ"_s << 1;
    QTest::newRow("TELEFON accents still count") << telefon << u"jan.cerny@example.cz"_s << 0;
    QTest::newRow("ENTRYID exact") << entryId << u"00AbCd"_s << 1;
    QTest::newRow("ENTRYID other case") << entryId << u"00abcd"_s << 0;
    const QString country = u"SELECT count(*) FROM \"COUNTRY\" WHERE \"STAT\" = ?"_s;
    QTest::newRow("country in capitals") << country << u"ČESKÁ REPUBLIKA"_s << 1;
    QTest::newRow("country in small letters") << country << u"česká republika"_s << 1;
    const QString user = u"SELECT count(*) FROM \"USERS\" WHERE \"DOMNAME\" = ?"_s;
    QTest::newRow("user name in small letters") << user << u"supervisor"_s << 1;
}

void tst_Connection::collations()
{
    QFETCH(QString, sql);
    QFETCH(QString, value);
    QFETCH(int, rows);
    TestProfile profile;
    // The two CONNECT rows differ only in CS, so both TELEFON values can be stored. The accented
    // second value lets the capitals row match while the unaccented spelling counts zero.
    profile.connection().execute(u"INSERT INTO \"CONNECT\" (\"ID\", \"CPCS\", \"CS\", \"CPCX\", \"CX\", \"TELEFON\")"
                                 " VALUES (61, 1, 1, 1, 1, 'Jan@Example.cz')"_s);
    profile.connection().execute(u"INSERT INTO \"CONNECT\" (\"ID\", \"CPCS\", \"CS\", \"CPCX\", \"CX\", \"TELEFON\")"
                                 " VALUES (61, 1, 2, 1, 1, 'Jan.Černý@example.cz')"_s);
    profile.connection().execute(u"INSERT INTO \"EMAIL\" (\"CPCEM\", \"CEM\", \"ENTRYID\") VALUES (1, 1, '00AbCd')"_s);
    QCOMPARE(profile.connection().scalar(sql, {value}).toInt(), rows);
}

// The sqlite3 shell knows none of the profile's collations; it must still read every table.
void tst_Connection::plainSqliteReadsEveryTable()
{
    // A demo profile, so the tables hold rows to read.
    TestProfile profile(1, TestProfile::Content::Demo);
    sqlite3 *raw = nullptr;
    // The file is opened read-only through the raw API, which registers none of the profile's
    // collations.
    QCOMPARE(sqlite3_open_v2(QFile::encodeName(Db::Connection::profileDatabasePath(profile.path())).constData(), &raw,
                             SQLITE_OPEN_READONLY, nullptr),
             SQLITE_OK);
    for (const QString &table : Db::Schema::tableNames()) {
        const QByteArray sql = "SELECT * FROM \"" + table.toUtf8() + '"';
        sqlite3_stmt *statement = nullptr;
        QVERIFY2(sqlite3_prepare_v2(raw, sql.constData(), -1, &statement, nullptr) == SQLITE_OK, sqlite3_errmsg(raw));
        int rc = SQLITE_ROW;
        // Stepping through to SQLITE_DONE, not just preparing, makes the check cover errors raised
        // during the scan. The failing table and SQLite's message are printed.
        while (rc == SQLITE_ROW)
            rc = sqlite3_step(statement);
        sqlite3_finalize(statement);
        QVERIFY2(rc == SQLITE_DONE, qPrintable(table + u": "_s + QString::fromUtf8(sqlite3_errmsg(raw))));
    }
    sqlite3_close(raw);
}

// A profile made before the collations, keys and columns of version 4 goes through the same
// migrations as a new one and keeps what it holds.
void tst_Connection::upgradeFromVersion3KeepsTheData()
{
    QTemporaryDir dir;
    const QString path = Db::Connection::profileDatabasePath(dir.path());
    sqlite3 *raw = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &raw), SQLITE_OK);
    // Only the first three migrations run, giving a version 3 schema. The script then adds data
    // the later migrations must carry over: two identical TREEMEMBER rows and ADDVALUE rows
    // identified only by CPCM and CM.
    QStringList scripts = Db::Schema::migrations().mid(0, 3);
    scripts
        << u"PRAGMA user_version = 3;"
           "UPDATE \"SITESET\" SET \"SITE\" = 7, \"LASTCL\" = 41;"
           "INSERT INTO \"USERS\" (\"CPCU\", \"CU\", \"DOMNAME\", \"DIAR_GETS\") VALUES (7, 1, 'Novák', '1,SUPERVISOR');"
           "INSERT INTO \"CONNECT\" (\"ID\", \"CPCS\", \"CS\", \"CPCX\", \"CX\", \"TELEFON\")"
           " VALUES (61, 7, 1, 7, 1, 'Info@Škoda.cz');"
           "INSERT INTO \"TREEMEMBER\" (\"ID\", \"CPCX\", \"CX\", \"CPCOB\", \"COB\") VALUES"
           " (81, 7, 1, 7, 2), (81, 7, 1, 7, 2), (82, 7, 1, 7, 2);"
           "INSERT INTO \"ADDVALUE\" (\"ID\", \"CPCX\", \"CX\", \"CPCM\", \"CM\", \"VALUE\") VALUES"
           " (31, 7, 1, 7, 1, 'a'), (31, 7, 1, 7, 2, 'b');"_s;
    for (const QString &script : scripts)
        QVERIFY2(sqlite3_exec(raw, script.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK,
                 sqlite3_errmsg(raw));
    sqlite3_close(raw);

    Db::Connection db;
    // open() on the raw file runs the remaining migrations.
    db.open(path);
    QCOMPARE(db.schemaVersion(), Db::Schema::currentVersion());
    QCOMPARE(db.scalar(u"SELECT \"LASTCL\" FROM \"SITESET\""_s).toInt(), 41);
    // NOTE_GETS, absent at version 3, reads as empty text for both the seeded SUPERVISOR row and
    // the inserted one.
    QCOMPARE(db.query(u"SELECT \"DOMNAME\", \"DIAR_GETS\", \"NOTE_GETS\" FROM \"USERS\" ORDER BY \"CPCU\""_s).rows(),
             (QList<QVariantList>{{u"SUPERVISOR"_s, u""_s, u""_s}, {u"Novák"_s, u"1,SUPERVISOR"_s, u""_s}}));
    // After the upgrade, DOMNAME and TELEFON compare ignoring case, Czech letters included.
    QCOMPARE(db.scalar(u"SELECT count(*) FROM \"USERS\" WHERE \"DOMNAME\" = 'NOVÁK'"_s).toInt(), 1);
    QCOMPARE(db.scalar(u"SELECT \"CS\" FROM \"CONNECT\" WHERE \"TELEFON\" = 'info@ŠKODA.CZ'"_s).toInt(), 1);
    // Two statistics rows for CONNECT show that the migration ran ANALYZE on it.
    QCOMPARE(db.scalar(u"SELECT count(*) FROM sqlite_stat1 WHERE tbl = 'CONNECT'"_s).toInt(), 2);
    QCOMPARE(db.scalar(u"SELECT count(*) FROM \"TREEMEMBER\""_s).toInt(), 2); // the exact twin is kept once
    // CPCM and CM reappear as CPCD and CD. Because nextCounter increments before it returns,
    // getting 3 means LASTCD was left at 2, the highest CD.
    QCOMPARE(db.query(u"SELECT \"CPCD\", \"CD\", \"VALUE\" FROM \"ADDVALUE\" ORDER BY \"CD\""_s).rows(),
             (QList<QVariantList>{{7, 1, u"a"_s}, {7, 2, u"b"_s}}));
    QCOMPARE(db.nextCounter(u"LASTCD"_s), 3);
    QCOMPARE(db.scalar(u"SELECT \"SUBJECT\" FROM \"PERSONVIEW\""_s), QVariant());
}

// The mail import hands its connection from one thread to another: that is allowed between
// uses, but a second thread coming while the first holds a transaction open is refused.
void tst_Connection::oneThreadAtATime()
{
    TestProfile profile;
    Db::Connection &db = profile.connection();
    // Runs one query on a new thread and joins it, reporting whether the connection refused it
    // with EOrvDatabaseError.
    const auto useFromAnotherThread = [&db] {
        bool refused = false;
        std::thread([&] {
            try {
                db.scalar(u"SELECT 1"_s);
            } catch (const EOrvDatabaseError &) {
                refused = true;
            }
        }).join();
        return refused;
    };
    // With no transaction open, use from another thread is accepted.
    QVERIFY(!useFromAnotherThread()); // a hand-over
    {
        Db::Transaction transaction(db);
        db.execute(u"UPDATE \"SITESET\" SET \"LASTCS\" = 5"_s);
        // While this thread holds a transaction, the other thread is refused. The refusal does not
        // disturb the transaction: LASTCS 5 is read back after the commit.
        QVERIFY(useFromAnotherThread());
        transaction.commit();
    }
    QVERIFY(!useFromAnotherThread());
    QCOMPARE(profile.counter(u"LASTCS"_s), 5);
}

void tst_Connection::nestedTransactions()
{
    TestProfile profile;
    Db::Connection &db = profile.connection();
    const QString insert = u"INSERT INTO \"COUNTRY\" (\"CS\", \"STAT\") VALUES (?, 'x')"_s;
    {
        // The first inner transaction ends without commit, so it rolls back only its own insert
        // and drops 11 while keeping 10. The second inner transaction commits 12 into the outer
        // one.
        Db::Transaction outer(db);
        db.execute(insert, {10});
        {
            Db::Transaction inner(db);
            db.execute(insert, {11});
        } // inner rolled back, outer goes on
        {
            Db::Transaction inner(db);
            db.execute(insert, {12});
            inner.commit();
        }
        QCOMPARE(db.transactionDepth(), 1);
        outer.commit();
    }
    QCOMPARE(db.scalar(u"SELECT group_concat(\"CS\") FROM \"COUNTRY\" WHERE \"CS\" >= 10"_s).toString(), u"10,12"_s);
    {
        // An outer transaction destroyed without commit rolls back entirely. Seven rows means 13
        // was not stored: the seeded countries plus 10 and 12.
        Db::Transaction outer(db);
        db.execute(insert, {13});
    }
    QCOMPARE(profile.rowCount(u"COUNTRY"_s), 7);
    QCOMPARE(db.transactionDepth(), 0);
}

void tst_Connection::faultHookFailsTheNthStep()
{
    TestProfile profile;
    Db::Connection &db = profile.connection();
    // failStep(2) arms a failure for a later step. The first query leaves it pending, and the
    // second throws and disarms it.
    db.failStep(2);
    db.scalar(u"SELECT 1"_s);
    QVERIFY(db.faultPending());
    QVERIFY_THROWS_EXCEPTION(EOrvDatabaseError, db.scalar(u"SELECT 2"_s));
    QVERIFY(!db.faultPending());
    QCOMPARE(db.scalar(u"SELECT 2"_s).toInt(), 2); // once only; the cached statement still works
}

void tst_Connection::profileIdentityAndCounters()
{
    // Counters start at 0 and nextCounter increments before returning, so LASTCEM yields 1 then 2
    // while LASTCL stays 0.
    TestProfile profile(5);
    Db::Connection &db = profile.connection();
    QCOMPARE(db.site(), 5);
    QCOMPARE(db.nextCounter(u"LASTCEM"_s), 1);
    QCOMPARE(db.nextCounter(u"LASTCEM"_s), 2);
    QCOMPARE(profile.counter(u"LASTCL"_s), 0);
    // A counter name carrying SQL and a name that is not a SITESET column are both refused with
    // EOrvDatabaseError.
    QVERIFY_THROWS_EXCEPTION(EOrvDatabaseError, db.nextCounter(u"LASTCEM\" = 0; --"_s));
    QVERIFY_THROWS_EXCEPTION(EOrvDatabaseError, db.nextCounter(u"LASTNOTHING"_s));
}

QTEST_GUILESS_MAIN(tst_Connection)
#include "tst_Connection.moc"
