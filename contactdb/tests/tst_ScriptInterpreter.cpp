/*
 * Runs scripts in the interpreter's SQL dialect against a fresh test profile and compares the rows
 * returned. The dialect adds DECLARE/SET variables, IF/ELSEIF/ELSE/END IF, TOP n, `@n` positional
 * values and `:name` parameters on top of plain statements. A run returns the rows of the last
 * SELECT executed. Every failure surfaces as `EOrvDatabaseError`, with a detail text and a user
 * text, and leaves no transaction open. `init` and `cleanup` pin `Orv::Clock` around each test so
 * that CURRENT_TIMESTAMP is predictable.
 */
#include "contactdb/Connection.h"
#include "contactdb/ScriptInterpreter.h"

#include "testsupport/TestProfile.h"

#include "base/Clock.h"
#include "base/Errors.h"

#include <QTest>

using namespace Qt::StringLiterals;
using Orv::Test::TestProfile;

using Rows = QList<QVariantList>;

class tst_ScriptInterpreter : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void constructs_data();
    void constructs();
    void errors_data();
    void errors();
    void errorRollsBackEverything();
    void currentTimestampIsOneValuePerRun();

    void positionalValuesAreStoredUnchanged_data();
    void positionalValuesAreStoredUnchanged();
    void literalsStayWhenNoValuesAreGiven();

private:
    // The fixed clock time 2024-03-15 09:30:15.250 that `init` installs.
    QDateTime m_now = QDateTime(QDate(2024, 3, 15), QTime(9, 30, 15, 250));
};

void tst_ScriptInterpreter::init()
{
    // Every test sees this fixed time unless it installs its own override.
    Orv::Clock::setOverride([this] { return m_now; });
}

void tst_ScriptInterpreter::cleanup()
{
    // An empty function removes the override, so later tests read the real clock.
    Orv::Clock::setOverride({});
}

// --- the dialect ---------------------------------------------------------------------------

void tst_ScriptInterpreter::constructs_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("positional");
    QTest::addColumn<QVariantMap>("params");
    QTest::addColumn<Rows>("expected");

    // Line comments are dropped, including one after the last semicolon.
    QTest::newRow("comments and one select") << u"-- header\n-- Vstup: nic\nSELECT 1 AS \"A\"; -- trailing\n"_s
                                             << QStringList() << QVariantMap() << Rows{{1}};
    QTest::newRow("block comment") << u"/* a ; b */ SELECT 2;"_s << QStringList() << QVariantMap() << Rows{{2}};
    QTest::newRow("last select wins") << u"SELECT 1; SELECT 'b';"_s << QStringList() << QVariantMap() << Rows{{u"b"_s}};
    // A script with no SELECT returns an empty row set, not an error.
    QTest::newRow("no select gives no rows")
        << u"DECLARE a INTEGER; SET a = 1;"_s << QStringList() << QVariantMap() << Rows{};
    QTest::newRow("empty script") << u"-- nothing\n"_s << QStringList() << QVariantMap() << Rows{};
    QTest::newRow("no final semicolon") << u"SELECT 3"_s << QStringList() << QVariantMap() << Rows{{3}};

    // `%1` is filled with the value of `a`, so the three rows below select each branch in turn.
    const QString branches = u"DECLARE a INTEGER;\nSET a = %1;\n"
                             "IF a = 1 THEN SELECT 'one';\nELSEIF a = 2 THEN SELECT 'two';\n"
                             "ELSE SELECT 'other';\nEND IF"_s;
    QTest::newRow("if branch") << branches.arg(1) << QStringList() << QVariantMap() << Rows{{u"one"_s}};
    QTest::newRow("elseif branch") << branches.arg(2) << QStringList() << QVariantMap() << Rows{{u"two"_s}};
    QTest::newRow("else branch") << branches.arg(7) << QStringList() << QVariantMap() << Rows{{u"other"_s}};
    // `a` is NULL because it was never set. `a = 1` is then NULL, which counts as false and runs
    // the ELSE branch.
    QTest::newRow("null variable is false")
        << u"DECLARE a INTEGER; IF a = 1 THEN SELECT 'yes'; ELSE SELECT 'no'; END IF;"_s << QStringList()
        << QVariantMap() << Rows{{u"no"_s}};
    // THEN, ELSE and END IF also end the statement before them, so no semicolon is needed there.
    QTest::newRow("lower-case keywords and missing semicolons before branch words")
        << u"declare a integer; set a = 2; if a = 2 then select 'x' else select 'y' end if"_s << QStringList()
        << QVariantMap() << Rows{{u"x"_s}};
    QTest::newRow("nested if")
        << u"DECLARE a, b INTEGER; SET a = 1; SET b = 2;\n"
           "IF a = 1 THEN\n  IF b = 1 THEN SELECT 'a1b1'; ELSE\n    IF b = 2 THEN SELECT 'a1b2'; END IF;\n  END IF;\n"
           "ELSE SELECT 'a?'; END IF;"_s
        << QStringList() << QVariantMap() << Rows{{u"a1b2"_s}};
    // The earlier SELECT's rows remain the result because no branch ran a SELECT.
    QTest::newRow("select before if stays when no branch selects")
        << u"SELECT 'before'; IF 1 = 2 THEN SELECT 'inside'; END IF;"_s << QStringList() << QVariantMap()
        << Rows{{u"before"_s}};
    // The profile's `COUNTRY` table holds five rows, with `CS` from 1 to 5, which the later
    // expected values rely on.
    QTest::newRow("exists") << u"IF EXISTS (SELECT * FROM \"COUNTRY\" WHERE \"CS\" = 1) THEN SELECT 'yes'; END IF;"_s
                            << QStringList() << QVariantMap() << Rows{{u"yes"_s}};
    QTest::newRow("not exists")
        << u"IF NOT EXISTS(SELECT * FROM \"COUNTRY\" WHERE \"CS\" = 99) THEN SELECT 'none'; END IF;"_s << QStringList()
        << QVariantMap() << Rows{{u"none"_s}};
    // The END of a CASE expression must not be taken as the branch's END IF.
    QTest::newRow("case inside a branch") << u"IF 1 = 1 THEN SELECT CASE WHEN 1 = 2 THEN 'a' ELSE 'b' END; END IF"_s
                                          << QStringList() << QVariantMap() << Rows{{u"b"_s}};

    // TOP 2 with descending order gives 5 and 4.
    QTest::newRow("top n") << u"SELECT TOP 2 \"CS\" FROM \"COUNTRY\" ORDER BY \"CS\" DESC;"_s << QStringList()
                           << QVariantMap() << Rows{{5}, {4}};
    QTest::newRow("top in subquery") << u"SELECT count(*) FROM (SELECT TOP 3 \"CS\" FROM \"COUNTRY\");"_s
                                     << QStringList() << QVariantMap() << Rows{{3}};
    // DISTINCT may precede TOP. The first part gives no rows here, so only the 9 of the second
    // part remains.
    QTest::newRow("distinct top") << u"SELECT DISTINCT TOP 1 \"SPOJTYP\" FROM \"CONNECT\" UNION ALL SELECT 9;"_s
                                  << QStringList() << QVariantMap() << Rows{{9}};

    // 2 * (3 + 4) - 1 = 13.
    QTest::newRow("set arithmetic") << u"DECLARE a INTEGER; SET a = 2 * (3 + 4) - 1; SELECT a;"_s << QStringList()
                                    << QVariantMap() << Rows{{13}};
    QTest::newRow("set from variable and several names")
        << u"DECLARE a, b INTEGER, t VARCHAR(20); SET a = 5; SET b = a; SET t = 'x'; SELECT b + 1, t;"_s
        << QStringList() << QVariantMap() << Rows{{6, u"x"_s}};
    QTest::newRow("set scalar subquery with top")
        << u"DECLARE c INTEGER; SET c = (SELECT TOP 1 \"CS\" FROM \"COUNTRY\" ORDER BY \"CS\" DESC); SELECT c;"_s
        << QStringList() << QVariantMap() << Rows{{5}};
    // A SELECT without parentheses is also accepted as the right side of SET, here giving the
    // count 5.
    QTest::newRow("set bare select") << u"DECLARE c INTEGER; SET c = SELECT count(*) FROM \"COUNTRY\"; SELECT c;"_s
                                     << QStringList() << QVariantMap() << Rows{{5}};
    QTest::newRow("integer variable converts text")
        << u"DECLARE c INTEGER; SET c = '12'; SELECT c + 1;"_s << QStringList() << QVariantMap() << Rows{{13}};
    // The unquoted `CS` in the query stays the column. `CS = CS` is then true for all 5 rows,
    // instead of comparing with the variable's 2.
    QTest::newRow("a variable named like a column leaves the column alone")
        << u"DECLARE CS INTEGER; SET CS = 2; SELECT count(*) FROM \"COUNTRY\" WHERE CS = CS;"_s << QStringList()
        << QVariantMap() << Rows{{5}};
    QTest::newRow("a variable of its own name beside the column")
        << u"DECLARE cCS INTEGER; SET cCS = 2; SELECT \"STAT\" FROM \"COUNTRY\" WHERE CS = cCS;"_s << QStringList()
        << QVariantMap() << Rows{{u"Slovensko"_s}};
    // The alias `S` is not replaced by the variable. ORDER BY sorts by the name, and TOP 1 takes
    // the first.
    QTest::newRow("an alias named like a variable")
        << u"DECLARE S VARCHAR(10); SET S = 'x'; SELECT TOP 1 \"STAT\" AS S FROM \"COUNTRY\" ORDER BY S;"_s
        << QStringList() << QVariantMap() << Rows{{u"Německo"_s}};
    QTest::newRow("a table alias named like a variable")
        << u"DECLARE C INTEGER; SET C = 1; SELECT C.\"STAT\" FROM \"COUNTRY\" C WHERE C.\"CS\" = 2;"_s << QStringList()
        << QVariantMap() << Rows{{u"Slovensko"_s}};
    // TOP 1 limits only the first part (gives 1). The union then adds 9.
    QTest::newRow("top limits its own part of a union") << u"SELECT TOP 1 \"CS\" FROM \"COUNTRY\" UNION ALL SELECT 9;"_s
                                                        << QStringList() << QVariantMap() << Rows{{1}, {9}};
    // TOP 2 limits the last part to 1 and 2. ORDER BY 1 DESC then sorts the whole union: 2, 1, 0.
    QTest::newRow("top in the last part, the order for the whole union")
        << u"SELECT 0 UNION ALL SELECT TOP 2 \"CS\" FROM \"COUNTRY\" ORDER BY 1 DESC;"_s << QStringList()
        << QVariantMap() << Rows{{2}, {1}, {0}};
    // The first part gives 4. The subquery gives 5, 4, 3, and its outer TOP 1 takes 5.
    QTest::newRow("top in both parts and in a subquery")
        << u"SELECT TOP 1 \"CS\" FROM \"COUNTRY\" WHERE \"CS\" > 3 UNION"
           " SELECT TOP 1 \"CS\" FROM (SELECT TOP 3 \"CS\" FROM \"COUNTRY\" ORDER BY \"CS\" DESC);"_s
        << QStringList() << QVariantMap() << Rows{{4}, {5}};

    // A quoted `'@0'` is replaced by the value as text, so `typeof` reports text even for digits.
    QTest::newRow("quoted positional is text")
        << u"SELECT '@0', typeof('@0');"_s << QStringList{u"42"_s} << QVariantMap() << Rows{{u"42"_s, u"text"_s}};
    // Only a literal that is exactly `@n` is replaced. Longer literals stay as written, even when
    // values are given.
    QTest::newRow("a longer literal is never searched for @n")
        << u"SELECT '<@0|@1>', 'user@12.cz';"_s << QStringList{u"a"_s, u"b"_s} << QVariantMap()
        << Rows{{u"<@0|@1>"_s, u"user@12.cz"_s}};
    // A bare `@0` must be an integer. Blanks are trimmed, so " 41 " becomes 41, and 41 + 1 = 42.
    QTest::newRow("bare positional integer")
        << u"SELECT @0 + 1, typeof(@0);"_s << QStringList{u" 41 "_s} << QVariantMap() << Rows{{42, u"integer"_s}};
    QTest::newRow("set from bare positional") << u"DECLARE cID INTEGER; SET cID = @0; SELECT cID * 2;"_s
                                              << QStringList{u"-3"_s} << QVariantMap() << Rows{{-6}};
    // Parameter names match ignoring case, both in the script and in the map.
    QTest::newRow("named parameters ignore case")
        << u"SELECT :Name || ' ' || :NAME2;"_s << QStringList()
        << QVariantMap{{u"NAME"_s, u"Jan"_s}, {u"name2"_s, u"Novák"_s}} << Rows{{u"Jan Novák"_s}};
    // A byte array is bound as a blob, and its embedded zero byte is kept: length 3.
    QTest::newRow("blob parameter") << u"SELECT typeof(:B), length(:B);"_s << QStringList()
                                    << QVariantMap{{u"B"_s, QByteArray("a\0b", 3)}} << Rows{{u"blob"_s, 3}};
    // `true` and `false` arrive as 1 and 0, and an invalid QVariant arrives as NULL.
    QTest::newRow("bool and null parameters")
        << u"SELECT :T, :F, :N IS NULL;"_s << QStringList()
        << QVariantMap{{u"T"_s, true}, {u"F"_s, false}, {u"N"_s, QVariant()}} << Rows{{1, 0, 1}};
    QTest::newRow("concatenation of quoted names")
        << u"SELECT \"STAT\" || ' (' || \"CS\" || ')' AS \"X\" FROM \"COUNTRY\" WHERE \"CS\" = 3;"_s << QStringList()
        << QVariantMap() << Rows{{u"Německo (3)"_s}};
    // A doubled apostrophe is one apostrophe. The semicolon and the `--` inside the literal
    // neither split the statement nor start a comment.
    QTest::newRow("apostrophes in literals") << u"SELECT 'it''s; -- not a comment';"_s << QStringList() << QVariantMap()
                                             << Rows{{u"it's; -- not a comment"_s}};
}

void tst_ScriptInterpreter::constructs()
{
    QFETCH(QString, script);
    QFETCH(QStringList, positional);
    QFETCH(QVariantMap, params);
    QFETCH(Rows, expected);
    TestProfile profile;
    Db::ScriptInterpreter interpreter(profile.connection());
    const Db::RowSet result = interpreter.run(script, positional, params);
    QCOMPARE(result.rows(), expected);
    // A second run goes through the caches and must give the same.
    QCOMPARE(interpreter.run(script, positional, params).rows(), expected);
}

void tst_ScriptInterpreter::errors_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("positional");
    // `detail` only has to occur somewhere in the error's detail text.
    QTest::addColumn<QString>("detail");

    QTest::newRow("set of an unknown variable") << u"SET x = 1;"_s << QStringList() << u"unknown variable x"_s;
    QTest::newRow("unknown variable on the right")
        << u"DECLARE a INTEGER; SET a = y;"_s << QStringList() << u"unknown variable y"_s;
    QTest::newRow("unknown variable in a condition")
        << u"IF zz = 1 THEN SELECT 1; END IF"_s << QStringList() << u"unknown variable zz"_s;
    QTest::newRow("unterminated if") << u"IF 1 = 1 THEN\n SELECT 1;\n"_s << QStringList() << u"unterminated IF"_s;
    QTest::newRow("unterminated nested if")
        << u"IF 1 = 1 THEN IF 2 = 2 THEN SELECT 1; END IF;"_s << QStringList() << u"unterminated IF"_s;
    QTest::newRow("then missing") << u"IF 1 = 1 SELECT 1; END IF"_s << QStringList() << u"THEN expected"_s;
    QTest::newRow("end if without if") << u"SELECT 1; END IF;"_s << QStringList() << u"END without IF"_s;
    QTest::newRow("else without if") << u"ELSE SELECT 1;"_s << QStringList() << u"ELSE without IF"_s;
    QTest::newRow("elseif after else") << u"IF 1 = 1 THEN SELECT 1; ELSE SELECT 2; ELSEIF 2 = 2 THEN SELECT 3; END IF"_s
                                       << QStringList() << u"ELSEIF after ELSE"_s;
    QTest::newRow("declared twice") << u"DECLARE a INTEGER; DECLARE A INTEGER;"_s << QStringList()
                                    << u"declared twice"_s;
    QTest::newRow("bare positional not an integer") << u"SELECT @0;"_s << QStringList{u"abc"_s} << u"bad @0"_s;
    // The value is refused as not an integer, so nothing of it reaches the statement.
    QTest::newRow("bare positional with an apostrophe")
        << u"SELECT @0;"_s << QStringList{u"1'; DROP TABLE x; --"_s} << u"bad @0"_s;
    // Only one value is given, so index 1 is out of range even inside quotes.
    QTest::newRow("positional out of range") << u"SELECT '@1';"_s << QStringList{u"a"_s} << u"bad @1"_s;
    QTest::newRow("bare positional without values") << u"SELECT @0;"_s << QStringList() << u"bad @0"_s;
    QTest::newRow("malformed positional") << u"SELECT @0x;"_s << QStringList{u"1"_s} << u"malformed positional"_s;
    QTest::newRow("missing parameter") << u"SELECT :MISSING;"_s << QStringList() << u"missing parameter :MISSING"_s;
    // SQLite's own message is kept in the detail.
    QTest::newRow("sqlite error text") << u"SELECT * FROM \"NOPE\";"_s << QStringList() << u"no such table: NOPE"_s;
    QTest::newRow("error names its line")
        << u"SELECT 1;\n\nSELECT * FROM \"NOPE\";"_s << QStringList() << u"script line 3"_s;
    QTest::newRow("unterminated string") << u"SELECT 'abc;"_s << QStringList() << u"unterminated string"_s;
    QTest::newRow("unterminated quoted name") << u"SELECT \"abc;"_s << QStringList() << u"unterminated quoted name"_s;
    // SQLite's own placeholders are rejected, so values can enter only through `@n` and `:name`.
    QTest::newRow("sqlite placeholder refused") << u"SELECT ?;"_s << QStringList() << u"unexpected character"_s;
    QTest::newRow("sqlite named placeholder refused") << u"SELECT $a;"_s << QStringList() << u"unexpected character"_s;
    // The interpreter manages its transaction itself, so a script may not commit or roll back.
    QTest::newRow("transaction control refused") << u"COMMIT;"_s << QStringList() << u"not allowed"_s;
    QTest::newRow("unbalanced parenthesis") << u"SELECT (1;"_s << QStringList() << u"unbalanced"_s;
    QTest::newRow("top without a number")
        << u"SELECT TOP x FROM \"COUNTRY\";"_s << QStringList() << u"number expected after TOP"_s;
    QTest::newRow("integer variable refuses text")
        << u"DECLARE a INTEGER; SET a = 'abc';"_s << QStringList() << u"not an integer"_s;
    QTest::newRow("two statements without a separator")
        << u"SELECT 1 SELECT 2;"_s << QStringList() << u"syntax error"_s;
}

void tst_ScriptInterpreter::errors()
{
    QFETCH(QString, script);
    QFETCH(QStringList, positional);
    QFETCH(QString, detail);
    TestProfile profile;
    Db::ScriptInterpreter interpreter(profile.connection());
    try {
        interpreter.run(script, positional);
        QFAIL("the script ran");
    } catch (const EOrvDatabaseError &error) {
        QVERIFY2(error.detail().contains(detail), qPrintable(error.detail()));
        // Besides the technical detail, every error must carry a non-empty text for the user.
        QVERIFY(!error.userText().isEmpty());
    }
    // The transaction the run opened must be closed again even after the error.
    QCOMPARE(profile.connection().transactionDepth(), 0);
}

void tst_ScriptInterpreter::errorRollsBackEverything()
{
    TestProfile profile;
    Db::ScriptInterpreter interpreter(profile.connection());
    // The failing INSERT sits inside an IF, after two statements that already changed data.
    QVERIFY_THROWS_EXCEPTION(EOrvDatabaseError,
                             interpreter.run(u"UPDATE \"SITESET\" SET \"LASTCS\" = \"LASTCS\" + 1;\n"
                                             "INSERT INTO \"COUNTRY\" (\"CS\", \"STAT\") VALUES (50, 'X');\n"
                                             "IF 1 = 1 THEN INSERT INTO \"NOPE\" VALUES (1); END IF"_s));
    // The counter update and the inserted country are both undone: the counter is still 0 and
    // there are still 5 rows.
    QCOMPARE(profile.counter(u"LASTCS"_s), 0);
    QCOMPARE(profile.rowCount(u"COUNTRY"_s), 5);

    // Inside a caller's transaction the script rolls back only its own part.
    Db::Transaction outer(profile.connection());
    // Row 60 is kept. Row 61 from the failing run is undone, yet the outer transaction stays
    // usable, so the commit leaves 5 + 1 = 6 rows.
    interpreter.run(u"INSERT INTO \"COUNTRY\" (\"CS\", \"STAT\") VALUES (60, 'Y');"_s);
    QVERIFY_THROWS_EXCEPTION(
        EOrvDatabaseError,
        interpreter.run(u"INSERT INTO \"COUNTRY\" (\"CS\", \"STAT\") VALUES (61, 'Z'); SELECT * FROM \"NOPE\";"_s));
    outer.commit();
    QCOMPARE(profile.rowCount(u"COUNTRY"_s), 6);
}

void tst_ScriptInterpreter::currentTimestampIsOneValuePerRun()
{
    int calls = 0;
    // Each clock read advances one second from 09:30:15.250. This replaces the override from
    // `init`, and `cleanup` still removes it.
    Orv::Clock::setOverride([&] { return m_now.addSecs(++calls); });
    TestProfile profile;
    Db::ScriptInterpreter interpreter(profile.connection());
    const Db::RowSet first = interpreter.run(
        u"DECLARE t TIMESTAMP; SET t = CURRENT_TIMESTAMP; SELECT t, CURRENT_TIMESTAMP, t = CURRENT_TIMESTAMP;"_s);
    // `t` and a later CURRENT_TIMESTAMP are equal, so the clock is read once per run:
    // 09:30:16.250.
    QCOMPARE(first.value(0, 2), QVariant(1));
    QCOMPARE(first.value(0, 0).toString(), u"2024-03-15T09:30:16.250"_s); // local time, milliseconds
    const Db::RowSet second = interpreter.run(u"SELECT CURRENT_TIMESTAMP;"_s);
    // The second run reads the clock once more, at 09:30:17.250.
    QCOMPARE(second.value(0, 0).toString(), u"2024-03-15T09:30:17.250"_s);
}

// --- values never change the script ----------------------------------------------------------

void tst_ScriptInterpreter::positionalValuesAreStoredUnchanged_data()
{
    // Each value is stored through `'@0'` and must read back unchanged, however much it looks like
    // SQL.
    QTest::addColumn<QString>("value");
    QTest::newRow("apostrophe") << u"O'Brien <ob@example.com>"_s;
    QTest::newRow("semicolon") << u"a;b@example.com"_s;
    // Text already put in place is not searched again, so the "@1" inside the value stays as
    // written.
    QTest::newRow("contains @1 while a second value exists") << u"x@1y@0.cz"_s;
    QTest::newRow("injection attempt") << u"'); DELETE FROM \"COUNTRY\"; --"_s;
    QTest::newRow("comment marker") << u"-- not a comment"_s;
    QTest::newRow("czech text") << u"Příliš žluťoučký kůň"_s;
    QTest::newRow("empty") << QString();
}

void tst_ScriptInterpreter::positionalValuesAreStoredUnchanged()
{
    QFETCH(QString, value);
    TestProfile profile;
    Db::ScriptInterpreter interpreter(profile.connection());
    // `@1` is the bare integer 77 for the key, and `'@0'` carries the test value as text.
    interpreter.run(u"INSERT INTO \"COUNTRY\" (\"CS\", \"STAT\") VALUES (@1, '@0');"_s, {value, u"77"_s});
    const Db::RowSet rows = interpreter.run(u"SELECT \"STAT\" FROM \"COUNTRY\" WHERE \"CS\" = @0;"_s, {u"77"_s});
    QCOMPARE(rows.rows(), Rows{{value}});
    // Exactly one row was added to the five, so nothing in the value ran as a statement.
    QCOMPARE(profile.rowCount(u"COUNTRY"_s), 6);
}

void tst_ScriptInterpreter::literalsStayWhenNoValuesAreGiven()
{
    TestProfile profile;
    Db::ScriptInterpreter interpreter(profile.connection());
    // With no values given, a literal containing `@0` comes back as written.
    QCOMPARE(interpreter.run(u"SELECT 'user@0mail.cz';"_s).rows(), Rows{{u"user@0mail.cz"_s}});
}

QTEST_GUILESS_MAIN(tst_ScriptInterpreter)
#include "tst_ScriptInterpreter.moc"
