#include "base/RtfText.h"

#include <QTest>

using namespace Qt::StringLiterals;

class tst_RtfText : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void escapesWithFallback_data();
    void escapesWithFallback();
    void readsForeignRtf_data();
    void readsForeignRtf();
};

void tst_RtfText::roundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("ascii") << u"Hello, world"_s;
    QTest::newRow("czech") << u"Příliš žluťoučký kůň úpěl ďábelské ódy"_s;
    QTest::newRow("rtf specials") << uR"(a\b {c} \par \u123?)"_s;
    QTest::newRow("lines and tabs") << u"one\ntwo\tcolumn"_s;
    QTest::newRow("not in cp1250") << u"日本語 €"_s;
    QTest::newRow("above the signed range") << QString(QChar(0xFF21)) + u"x"_s;
    QTest::newRow("surrogate pair") << u"\U0001F600 done"_s;
}

void tst_RtfText::roundTrip()
{
    QFETCH(QString, text);
    const QString rtf = Orv::RtfText::fromPlainText(text);
    for (const QChar c : rtf)
        QVERIFY2(c.unicode() < 0x80, qPrintable(rtf)); // an RTF file is 7-bit text
    // The round trip adds one trailing line feed to the original text.
    QCOMPARE(Orv::RtfText::toPlainText(rtf), text + u'\n');
}

void tst_RtfText::escapesWithFallback_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("rtf");
    QTest::newRow("czech letter has its cp1250 byte") << u"Č"_s << uR"(\u268\'c8)"_s;
    QTest::newRow("latin-1 letter") << u"á"_s << uR"(\u225\'e1)"_s;
    QTest::newRow("no cp1250 byte") << u"日"_s << uR"(\u26085?)"_s;
    QTest::newRow("negative above 32767") << QString(QChar(0xFF21)) << uR"(\u-223?)"_s;
    // CR LF becomes a single \par instead of two paragraph breaks.
    QTest::newRow("crlf is one paragraph") << u"a\r\nb"_s << uR"(a\par b)"_s;
    // Control characters other than line breaks and tabs are dropped from the output.
    QTest::newRow("control characters dropped") << u"a\u0001b"_s << u"ab"_s;
}

void tst_RtfText::escapesWithFallback()
{
    QFETCH(QString, text);
    QFETCH(QString, rtf);
    QCOMPARE(Orv::RtfText::escape(text), rtf);
}

void tst_RtfText::readsForeignRtf_data()
{
    QTest::addColumn<QString>("rtf");
    QTest::addColumn<QString>("text");
    // The code page follows the current font. Under \f2, \fcharset238 reads \'f8 as ř, while \'e1
    // and \'ed under \f0 read as á and í.
    QTest::newRow("font charsets choose the code page")
        << uR"({\rtf1\ansi{\fonttbl{\f0\fnil\fcharset0 Tahoma;}{\f2\fswiss\fcharset238 Tahoma;}}\f0 poch\'e1z\'ed \f2 P\'f8edm\'ect})"_s
        << u"pochází Předmět"_s;
    QTest::newRow("ansicpg1250 default") << uR"({\rtf1\ansi\ansicpg1250 \'e8as})"_s << u"čas"_s;
    QTest::newRow("uc2 skips two fallbacks") << uR"({\rtf1\uc2\u268??x})"_s << u"Čx"_s;
    QTest::newRow("ignorable destination") << uR"({\rtf1{\*\generator Writer;}text})"_s << u"text"_s;
    QTest::newRow("colour table and picture")
        << uR"({\rtf1{\colortbl;\red1\green2\blue3;}a{\pict\pngblip 89504e47}b})"_s << u"ab"_s;
    // Groups left open at the end still give their text.
    QTest::newRow("unbalanced") << uR"({\rtf1 open {group)"_s << u"open group"_s;
    // A \' with no hex digits after it is dropped, keeping the text before it.
    QTest::newRow("truncated hex") << uR"({\rtf1 x\')"_s << u"x"_s;
}

void tst_RtfText::readsForeignRtf()
{
    QFETCH(QString, rtf);
    QFETCH(QString, text);
    QCOMPARE(Orv::RtfText::toPlainText(rtf), text);
}

QTEST_GUILESS_MAIN(tst_RtfText)
#include "tst_RtfText.moc"
