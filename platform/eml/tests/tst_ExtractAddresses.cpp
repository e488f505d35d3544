/*
 * Table tests for Eml::ExtractAddresses(limit, text, log). Addresses in angle brackets are joined
 * with ";", text without brackets comes back whole, and an address that would push the result past
 * limit is dropped along with everything after it. A log callback receives a Start line and, only
 * when the scan was not cut, an End line.
 */
#include "platform/eml/ExtractAddresses.h"

#include <QTest>

using namespace Qt::StringLiterals;

class tst_ExtractAddresses : public QObject
{
    Q_OBJECT

private slots:
    void extracts_data();
    void extracts();
    void logsStartAndEnd_data();
    void logsStartAndEnd();
};

void tst_ExtractAddresses::extracts_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    // Only the bracket contents are kept, so the quoted comma inside "Eva, B." does not split
    // anything.
    QTest::newRow("two named addresses") << 250 << u"Jan Novák <jan@alfa.cz>, \"Eva, B.\" <eva@beta.cz>"_s
                                         << u"jan@alfa.cz;eva@beta.cz"_s;
    QTest::newRow("no brackets taken whole") << 250 << u"jan@alfa.cz, eva@beta.cz"_s << u"jan@alfa.cz, eva@beta.cz"_s;
    QTest::newRow("no brackets kept whole even past the limit") << 5 << u"jan@alfa.cz"_s << u"jan@alfa.cz"_s;
    QTest::newRow("empty") << 250 << QString() << QString();
    // An unclosed bracket still yields the characters read after it.
    QTest::newRow("unclosed bracket keeps what it read") << 250 << u"Jan <jan@alfa"_s << u"jan@alfa"_s;
    QTest::newRow("empty brackets add nothing") << 250 << u"<> <a@b.cz>"_s << u"a@b.cz"_s;

    // Three addresses of 100 characters: the third would pass 250 and is dropped with its ";".
    const QString a = QString(96, u'a') + u"@a.cz"_s.left(4);
    const QString b = QString(96, u'b') + u"@b.c"_s;
    const QString c = QString(96, u'c') + u"@c.c"_s;
    QTest::newRow("third address passes 250") << 250 << u"<%1>, <%2>, <%3>"_s.arg(a, b, c) << a + u';' + b;
    // a, ";" and b come to 100 + 1 + 100 = 201 characters, so a limit of 201 keeps both.
    QTest::newRow("exactly at the limit is kept") << 201 << u"<%1>,<%2>"_s.arg(a, b) << a + u';' + b;
    QTest::newRow("one over the limit is cut") << 200 << u"<%1>,<%2>"_s.arg(a, b) << a;
    // When even the first address exceeds the limit, the result is empty, not a cut address.
    QTest::newRow("first address alone too long") << 10 << u"<%1>"_s.arg(a) << QString();
}

void tst_ExtractAddresses::extracts()
{
    QFETCH(int, limit);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(Eml::ExtractAddresses(limit, text), expected);
}

void tst_ExtractAddresses::logsStartAndEnd_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("whole scan") << 250 << u"A <a@b.cz>"_s
                                << QStringList{u"  EA Start: A <a@b.cz>"_s, u"  EA End: a@b.cz"_s};
    // The 6-character address already exceeds a limit of 3, so only the Start line is logged.
    QTest::newRow("no end line after a cut") << 3 << u"<a@b.cz>"_s << QStringList{u"  EA Start: <a@b.cz>"_s};
}

void tst_ExtractAddresses::logsStartAndEnd()
{
    QFETCH(int, limit);
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QStringList logged;
    Eml::ExtractAddresses(limit, text, [&logged](const QString &line) { logged << line; });
    QCOMPARE(logged, lines);
}

QTEST_GUILESS_MAIN(tst_ExtractAddresses)
#include "tst_ExtractAddresses.moc"
