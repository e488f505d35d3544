/*
 * Data-driven Qt Test of the comma-text reader and writer. reads checks fromCommaText against a
 * table of inputs; writesAndReadsBack checks that toCommaText gives the exact expected text and
 * that reading that text gives the original list back. QTEST_GUILESS_MAIN runs it without a GUI.
 */
#include "base/CommaText.h"

#include <QTest>

using namespace Qt::StringLiterals;

class tst_CommaText : public QObject
{
    Q_OBJECT

private slots:
    void reads_data();
    void reads();
    void writesAndReadsBack_data();
    void writesAndReadsBack();
};

void tst_CommaText::reads_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("empty") << QString() << QStringList();
    // Blank-only input, like empty input, yields no items, while a pair of quotes yields one empty
    // item.
    QTest::newRow("blanks only") << u"   "_s << QStringList();
    QTest::newRow("commas") << u"a,b,c"_s << QStringList{u"a"_s, u"b"_s, u"c"_s};
    // Unquoted blanks and control characters separate items just as commas do.
    QTest::newRow("blank splits") << u"Novák, s.r.o."_s << QStringList{u"Novák"_s, u"s.r.o."_s};
    QTest::newRow("control chars split") << u"a\tb\nc"_s << QStringList{u"a"_s, u"b"_s, u"c"_s};
    QTest::newRow("quoted keeps blank and comma")
        << u"\"Novák, s.r.o.\",x"_s << QStringList{u"Novák, s.r.o."_s, u"x"_s};
    QTest::newRow("doubled quotes") << u"\"say \"\"hi\"\"\""_s << QStringList{u"say \"hi\""_s};
    QTest::newRow("empty quoted") << u"\"\""_s << QStringList{QString()};
    QTest::newRow("empty between commas") << u"a,,b"_s << QStringList{u"a"_s, QString(), u"b"_s};
    // A comma yields an empty item on its empty side, but a blank after the last comma ends the
    // list with no empty item, as the next two rows show.
    QTest::newRow("leading comma") << u",a"_s << QStringList{QString(), u"a"_s};
    QTest::newRow("trailing comma") << u"a,"_s << QStringList{u"a"_s, QString()};
    QTest::newRow("comma then blank at end") << u"a, "_s << QStringList{u"a"_s};
    // An unclosed quote runs to the end of the text; text straight after a closing quote starts a
    // new item.
    QTest::newRow("unterminated quote") << u"\"open, end"_s << QStringList{u"open, end"_s};
    QTest::newRow("text right after quote") << u"\"a\"b"_s << QStringList{u"a"_s, u"b"_s};
}

void tst_CommaText::reads()
{
    QFETCH(QString, text);
    QFETCH(QStringList, items);
    QCOMPARE(Orv::fromCommaText(text), items);
}

void tst_CommaText::writesAndReadsBack_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << QStringList() << QString();
    QTest::newRow("plain") << QStringList{u"a"_s, u"Příliš"_s} << u"a,Příliš"_s;
    QTest::newRow("blank") << QStringList{u"a b"_s} << u"\"a b\""_s;
    QTest::newRow("comma") << QStringList{u"a,b"_s} << u"\"a,b\""_s;
    QTest::newRow("quote") << QStringList{u"say \"hi\""_s} << u"\"say \"\"hi\"\"\""_s;
    QTest::newRow("control char") << QStringList{u"a\tb"_s} << u"\"a\tb\""_s;
    // An empty item is written as a pair of quotes, so a list of one empty item stays distinct
    // from an empty list.
    QTest::newRow("single empty") << QStringList{QString()} << u"\"\""_s;
    QTest::newRow("empty inside") << QStringList{u"a"_s, QString(), u"b"_s} << u"a,\"\",b"_s;
    QTest::newRow("empty last") << QStringList{u"a"_s, QString()} << u"a,\"\""_s;
}

void tst_CommaText::writesAndReadsBack()
{
    QFETCH(QStringList, items);
    QFETCH(QString, text);
    QCOMPARE(Orv::toCommaText(items), text);
    QCOMPARE(Orv::fromCommaText(text), items);
}

QTEST_GUILESS_MAIN(tst_CommaText)
#include "tst_CommaText.moc"
