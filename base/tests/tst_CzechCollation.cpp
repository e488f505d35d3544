/*
 * Checks Orv::CzechCollation, which compares texts in Czech alphabetical order, through its
 * QString overload, its UTF-8 overload and lessThan. Each pair row fixes one rule: ch counts as
 * one letter after h, caron letters follow their base letter, case is ignored, and accents only
 * break ties. A sorted list checks the rules together. The consistency tests check every pair and
 * triple of tricky words, and malformed UTF-8 too, so that the order never contradicts itself.
 * Only the sign of compare is tested, never its size.
 */
#include "base/CzechCollation.h"

#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

class tst_CzechCollation : public QObject
{
    Q_OBJECT

private slots:
    void comparesPairs_data();
    void comparesPairs();
    void sortsAList();
    void isAConsistentOrder();
    void malformedUtf8HasOneReading();
};

void tst_CzechCollation::comparesPairs_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("expected");

    QTest::newRow("ch follows h") << u"hrad"_s << u"chata"_s << -1;
    QTest::newRow("ch comes before i") << u"chata"_s << u"izba"_s << -1;
    QTest::newRow("CH in capitals is one letter too") << u"HUSA"_s << u"CHATA"_s << -1;
    QTest::newRow("c then h apart is no ch") << u"cihla"_s << u"chata"_s << -1;
    QTest::newRow("Č follows C") << u"Cyril"_s << u"Čapek"_s << -1;
    QTest::newRow("Č comes before D") << u"Čapek"_s << u"Dan"_s << -1;
    QTest::newRow("Ř follows R") << u"Rudolf"_s << u"Řehoř"_s << -1;
    QTest::newRow("Š follows S") << u"Sýkora"_s << u"Šťastný"_s << -1;
    QTest::newRow("Ž follows Z") << u"Zeta"_s << u"Žába"_s << -1;
    QTest::newRow("upper and lower case are equal") << u"ČESKÁ REPUBLIKA"_s << u"Česká republika"_s << 0;
    QTest::newRow("Ř and ř are equal") << u"ŘEPA"_s << u"řepa"_s << 0;
    // Letters decide first: Novak and Novák tie on their letters, and only then does the acute put
    // the plain a first; the next row shows that a later letter outweighs the accent.
    QTest::newRow("acute only breaks a tie") << u"Novak"_s << u"Novák"_s << -1;
    QTest::newRow("an accent does not outweigh a later letter") << u"Novák"_s << u"Novakova"_s << -1;
    QTest::newRow("acute before caron") << u"dé"_s << u"dě"_s << -1;
    QTest::newRow("acute before ring") << u"kúra"_s << u"kůra"_s << -1;
    QTest::newRow("a prefix comes first") << u"beta"_s << u"Beta Software"_s << -1;
    QTest::newRow("blank before letters") << u"a b"_s << u"ab"_s << -1;
    QTest::newRow("digits before letters") << u"9 životů"_s << u"alfa"_s << -1;
    // Traced: ü reads as u, so Müller and Mulac tie through "Mul"; then l is greater than a, which
    // gives a positive result.
    QTest::newRow("German umlaut counts as its base letter") << u"Müller"_s << u"Mulac"_s << 1;
    QTest::newRow("other alphabets after ž") << u"žák"_s << u"Ωmega"_s << -1;
    QTest::newRow("equal texts") << u"Gama Účetnictví"_s << u"Gama Účetnictví"_s << 0;
    QTest::newRow("empty first") << QString() << u"a"_s << -1;
    // Only letter case folds texts to equal: a blank and a tab differ, and the row expects the
    // text with the blank to come second.
    QTest::newRow("differing blanks are not equal") << u"a b"_s << u"a\tb"_s << 1;
}

void tst_CzechCollation::comparesPairs()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, expected);
    // compare promises only a sign, so any negative or positive value is folded to -1 or 1 before
    // it is compared with the row.
    const auto sign = [](int v) { return (v > 0) - (v < 0); };
    QCOMPARE(sign(Orv::CzechCollation::compare(a, b)), expected);
    // Swapping the arguments must flip the sign, which catches an order that is not antisymmetric
    // for this pair.
    QCOMPARE(sign(Orv::CzechCollation::compare(b, a)), -expected);
    // The database compares the UTF-8 it stores; the lists compare QStrings.
    const QByteArray a8 = a.toUtf8(), b8 = b.toUtf8();
    // The UTF-8 overload must give the same sign as the QString overload for the same texts.
    QCOMPARE(sign(Orv::CzechCollation::compare(QUtf8StringView(a8), QUtf8StringView(b8))), expected);
}

void tst_CzechCollation::sortsAList()
{
    QStringList names = {u"Zeta"_s, u"alfa malá"_s, u"Česká pošta"_s, u"Chrudim"_s,  u"Cihelna"_s,      u"Hradec"_s,
                         u"Ústí"_s, u"Uherský"_s,   u"Řevnice"_s,     u"Rokycany"_s, u"Beta Software"_s};
    std::sort(names.begin(), names.end(), Orv::CzechCollation::lessThan);
    QCOMPARE(names, (QStringList{u"alfa malá"_s, u"Beta Software"_s, u"Cihelna"_s, u"Česká pošta"_s, u"Hradec"_s,
                                 u"Chrudim"_s, u"Rokycany"_s, u"Řevnice"_s, u"Uherský"_s, u"Ústí"_s, u"Zeta"_s}));
}

// A database index kept in this order is corrupt as soon as the order contradicts itself,
// so every pair and triple of tricky words must agree: antisymmetric and transitive.
void tst_CzechCollation::isAConsistentOrder()
{
    // Twenty-eight words mix the hard cases: the empty text, mixed-case ch, accented and plain
    // vowels, blanks, a hyphen and a soft hyphen, a digit, another alphabet, the long s and a
    // character outside the Basic Multilingual Plane, which gives 21,952 ordered triples.
    const QStringList words = {u""_s,    u"c"_s,   u"C"_s,  u"ch"_s,  u"cH"_s,       u"č"_s, u"h"_s,
                               u"chh"_s, u"cch"_s, u"e"_s,  u"é"_s,   u"ě"_s,        u"E"_s, u"é1"_s,
                               u"e2"_s,  u"a b"_s, u"ab"_s, u"a-b"_s, u"a\u00ADb"_s, u"1"_s, u"ž"_s,
                               u"Ω"_s,   u"ſ"_s,   u"s"_s,  u"ů"_s,   u"ú"_s,        u"u"_s, u"\U0001D400"_s};
    const auto cmp = [](const QString &x, const QString &y) {
        const int v = Orv::CzechCollation::compare(x, y);
        return (v > 0) - (v < 0);
    };
    for (const QString &a : words) {
        for (const QString &b : words) {
            QVERIFY2(cmp(a, b) == -cmp(b, a), qPrintable(a + u" / "_s + b));
            // Equality means exactly case-insensitive QString equality, so accents, blanks and the
            // soft hyphen keep otherwise equal texts apart.
            QCOMPARE(cmp(a, b) == 0, a.compare(b, Qt::CaseInsensitive) == 0);
            const QByteArray a8 = a.toUtf8(), b8 = b.toUtf8();
            // compareIgnoringCase on the UTF-8 bytes must report equality exactly when compare
            // does.
            QCOMPARE(Orv::CzechCollation::compareIgnoringCase(a8, b8) == 0, cmp(a, b) == 0);
            for (const QString &c : words) {
                // Transitivity: whenever a ≤ b and b ≤ c hold, a ≤ c must hold too.
                if (cmp(a, b) <= 0 && cmp(b, c) <= 0)
                    QVERIFY2(cmp(a, c) <= 0, qPrintable(a + u" / "_s + b + u" / "_s + c));
            }
        }
    }
}

// Bytes that are no UTF-8 still order consistently, each as one replacement character.
void tst_CzechCollation::malformedUtf8HasOneReading()
{
    // Byte sequences that are no valid UTF-8 are mixed with valid ones and checked pairwise for
    // antisymmetry.
    const QList<QByteArray> texts = {"a\xff", "a\xc3", "a\xc3\xa1", "a\xed\xa0\x80", "a\xe0\x80\xaf", "a", "ab"};
    for (const QByteArray &x : texts) {
        for (const QByteArray &y : texts) {
            const int xy = Orv::CzechCollation::compare(QUtf8StringView(x), QUtf8StringView(y));
            const int yx = Orv::CzechCollation::compare(QUtf8StringView(y), QUtf8StringView(x));
            QVERIFY2((xy > 0) == (yx < 0) && (xy == 0) == (yx == 0), x.toHex() + " / " + y.toHex());
        }
    }
    // Two different invalid bytes each read as the same single replacement character, so these
    // texts compare equal.
    QVERIFY(Orv::CzechCollation::compare(QUtf8StringView("a\xff"), QUtf8StringView("a\xfe")) == 0);
}

QTEST_GUILESS_MAIN(tst_CzechCollation)
#include "tst_CzechCollation.moc"
