/*
 * Tests printableText and printableField, which make text safe to show. printableText replaces
 * every C0 and C1 control and DEL with U+FFFD, except tab and line feed, and reduces CR LF to a
 * line feed. printableField also turns tab, line feed and carriage return into spaces, so the
 * result stays on one line. Format characters and characters outside the BMP are kept unchanged.
 */
#include "base/PrintableText.h"

#include <QTest>

using namespace Qt::StringLiterals;

class tst_PrintableText : public QObject
{
    Q_OBJECT

private slots:
    void printable_data();
    void printable();
    void noControlCharacterSurvives();
};

void tst_PrintableText::printable_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expectedText");
    QTest::addColumn<QString>("expectedField");
    QTest::newRow("plain czech") << u"Příloha č. 1"_s << u"Příloha č. 1"_s << u"Příloha č. 1"_s;
    QTest::newRow("colour sequence") << u"\u001B[31mPOZOR\u001B[0m"_s << u"\uFFFD[31mPOZOR\uFFFD[0m"_s
                                     << u"\uFFFD[31mPOZOR\uFFFD[0m"_s;
    QTest::newRow("window title sequence")
        << u"\u001B]0;titulek\u0007x"_s << u"\uFFFD]0;titulek\uFFFDx"_s << u"\uFFFD]0;titulek\uFFFDx"_s;
    QTest::newRow("c1 csi and osc") << u"a\u009B2Jb\u009Dc\u009Cd"_s << u"a\uFFFD2Jb\uFFFDc\uFFFDd"_s
                                    << u"a\uFFFD2Jb\uFFFDc\uFFFDd"_s;
    QTest::newRow("del and nul") << u"a\u007Fb\u0000c"_s << u"a\uFFFDb\uFFFDc"_s << u"a\uFFFDb\uFFFDc"_s;
    QTest::newRow("backspace overwriting")
        << u"ano\b\b\bne "_s << u"ano\uFFFD\uFFFD\uFFFDne "_s << u"ano\uFFFD\uFFFD\uFFFDne "_s;
    // A lone carriage return becomes U+FFFD in text but a space in the field form.
    QTest::newRow("lone carriage return") << u"dobré\rzlé"_s << u"dobré\uFFFDzlé"_s << u"dobré zlé"_s;
    // CR LF gives one line feed in text, but two spaces in the field form; that is why the field
    // has two spaces between b and c.
    QTest::newRow("line breaks and tabs") << u"a\tb\r\nc\nd"_s << u"a\tb\nc\nd"_s << u"a b  c d"_s;
    QTest::newRow("format characters are not controls") << u"\u202Eabc"_s << u"\u202Eabc"_s << u"\u202Eabc"_s;
    QTest::newRow("outside the bmp") << u"\U0001F600"_s << u"\U0001F600"_s << u"\U0001F600"_s;
}

void tst_PrintableText::printable()
{
    QFETCH(QString, text);
    QFETCH(QString, expectedText);
    QFETCH(QString, expectedField);
    QCOMPARE(Orv::printableText(text), expectedText);
    QCOMPARE(Orv::printableField(text), expectedField);
}

// Every C0 and C1 control and DEL, alone and in a run: none reaches the output except tab and
// line feed, and the field form keeps none at all.
void tst_PrintableText::noControlCharacterSurvives()
{
    QString all;
    // Collects 0x00 to 0x1F and 0x7F to 0x9F, 65 characters in one run.
    for (char16_t c = 0; c < 0xA0; ++c) {
        if (c < 0x20 || c >= 0x7F)
            all.append(QChar(c));
    }
    const QString text = Orv::printableText(all);
    const QString field = Orv::printableField(all);
    for (const QChar c : text)
        QVERIFY2(c == u'\t' || c == u'\n' || !Orv::isControlCharacter(c.unicode()),
                 qPrintable(QString::number(c.unicode(), 16)));
    for (const QChar c : field)
        QVERIFY2(!Orv::isControlCharacter(c.unicode()), qPrintable(QString::number(c.unicode(), 16)));
    // CR (0x0D) sits between 0x0C and 0x0E here, so there is no CR LF pair to merge and every
    // character maps to exactly one output character.
    QCOMPARE(text.size(), all.size());
}

QTEST_GUILESS_MAIN(tst_PrintableText)
#include "tst_PrintableText.moc"
