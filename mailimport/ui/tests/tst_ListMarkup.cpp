/*
 * Tests the list markup and its drawing, plus the image-list strip cutter. Text cases check the
 * visible text, the command tokens and the contact key read from a hidden part. Drawing cases
 * render markup onto a white image and find ink by scanning columns, checking pixel positions
 * against the default style's tab stops, separator widths, colours and line height. Image-list
 * cases fill a strip with pixels that encode their own coordinates and check where each cell was
 * cut from.
 */
#include "mailimport/ui/ListMarkup.h"
#include "mailimport/ui/TFR_MailBody.h"
#include "mailimport/ui/ThtImageList.h"

#include "mailimport/TOrvMailContact.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <functional>

using namespace MailUi;
using namespace Qt::StringLiterals;

class tst_ListMarkup : public QObject
{
    Q_OBJECT

private slots:
    void readsItemTexts_data();
    void readsItemTexts();
    void escapedTextReadsBackAsTyped();
    void iconsOutsideTheStripDrawNothing();
    void linesPastTheBottomAreLeftOut();
    void drawsEveryCode_data();
    void drawsEveryCode();
    void fontsColoursAndIndent();
    void imageListCutsTheStrip_data();
    void imageListCutsTheStrip();
};

void tst_ListMarkup::readsItemTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("visible");
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<QString>("subject"); // "kind,cpc,c" as read back, or empty for none

    // The hidden part between $R1 and $R0 holds kind,cpc,c: here kind 1 with 5 and 7, read back as
    // "1,5,7", while only the name stays visible.
    QTest::newRow("firm entry") << u"$IC$R11,5,7$R0Alfa s.r.o."_s << u"Alfa s.r.o."_s
                                << QStringList{u"IC"_s, u"R1"_s, u"R0"_s} << u"1,5,7"_s;
    QTest::newRow("person entry") << u"$IB$R12,7,123$R0Karel Málek"_s << u"Karel Málek"_s
                                  << QStringList{u"IB"_s, u"R1"_s, u"R0"_s} << u"2,7,123"_s;
    // A subject is read only when the hidden part has three numeric fields; a letter or a missing
    // field gives none, though the name still shows.
    QTest::newRow("hidden part not a number")
        << u"$IC$R11,x,7$R0Alfa"_s << u"Alfa"_s << QStringList{u"IC"_s, u"R1"_s, u"R0"_s} << QString();
    QTest::newRow("hidden part too short")
        << u"$IC$R11,5$R0Alfa"_s << u"Alfa"_s << QStringList{u"IC"_s, u"R1"_s, u"R0"_s} << QString();
    // Names from the database go into the entries as typed, "$" and all.
    QTest::newRow("stored firm named with a dollar")
        << Mail::TOrvMailContact::firmEntry(5, 7, u"Cena $B1 s.r.o."_s) << u"Cena $B1 s.r.o."_s
        << QStringList{u"IC"_s, u"R1"_s, u"R0"_s} << u"1,5,7"_s;
    // First and last name are joined by a space and escaped, so "$R0" inside a name neither closes
    // the hidden part nor counts as a command.
    QTest::newRow("stored person named with a dollar")
        << Mail::TOrvMailContact::personEntry(7, 9, u"Jan$"_s, u"$R0Novák"_s) << u"Jan$ $R0Novák"_s
        << QStringList{u"IB"_s, u"R1"_s, u"R0"_s} << u"2,7,9"_s;
    QTest::newRow("no hidden part") << u"Alfa"_s << u"Alfa"_s << QStringList() << QString();
    // Without $R0, everything after $R1 stays hidden, leaving no visible text and no subject.
    QTest::newRow("hidden part never closed") << u"$R11,5,7"_s << QString() << QStringList{u"R1"_s} << QString();
    QTest::newRow("message line") << u"$IA$TA$ID$TB$FA1.2.2026 $FB<a@b.cz>$FA$B1 Ahoj$B0"_s
                                  << u"1.2.2026 <a@b.cz> Ahoj"_s
                                  << QStringList{u"IA"_s, u"TA"_s, u"ID"_s, u"TB"_s, u"FA"_s,
                                                 u"FB"_s, u"FA"_s, u"B1"_s, u"B0"_s}
                                  << QString();
    // Text from mail is escaped before it goes into a line; unescaped, "$" starts a code.
    QTest::newRow("escaped price") << u"Cena $$100"_s << u"Cena $100"_s << QStringList() << QString();
    // A code is the two characters after "$": "$10" reads as command "10", leaving only "0" of the
    // price visible.
    QTest::newRow("unescaped price: the code draws nothing")
        << u"Cena $100"_s << u"Cena 0"_s << QStringList{u"10"_s} << QString();
    QTest::newRow("escaped view name") << u"($$Inbox)"_s << u"($Inbox)"_s << QStringList() << QString();
    QTest::newRow("codes compared in upper case")
        << u"$b1tučně$fb$ic"_s << u"tučně"_s << QStringList{u"B1"_s, u"FB"_s, u"IC"_s} << QString();
    QTest::newRow("lower-case hidden part")
        << u"$ic$r11,5,7$r0Alfa"_s << u"Alfa"_s << QStringList{u"IC"_s, u"R1"_s, u"R0"_s} << u"1,5,7"_s;
    // A code cut short by the end of the text keeps what it has: "$Q" gives command "Q", and a
    // final lone "$" gives an empty one.
    QTest::newRow("unknown code") << u"$ZZtext$Q"_s << u"text"_s << QStringList{u"ZZ"_s, u"Q"_s} << QString();
    QTest::newRow("dollar at the end") << u"USD$"_s << u"USD"_s << QStringList{QString()} << QString();
    // A line break ends a code early and stays in the visible text: "$\r\n" gives an empty
    // command, and "$X\r\n" gives "X".
    QTest::newRow("a code stops at the line's end")
        << u"a$\r\nb$X\r\nc"_s << u"a\r\nb\r\nc"_s << QStringList{QString(), u"X"_s} << QString();
    QTest::newRow("doubled dollar") << u"$$B1"_s << u"$B1"_s << QStringList() << QString();
    QTest::newRow("every other code") << u"$TC$TD$TE$TF$AL$AR$D0$DA$DB$DC$DD$DE$DF$FC$P0$PA$PF$IZx"_s << u"x"_s
                                      << QStringList{u"TC"_s, u"TD"_s, u"TE"_s, u"TF"_s, u"AL"_s, u"AR"_s,
                                                     u"D0"_s, u"DA"_s, u"DB"_s, u"DC"_s, u"DD"_s, u"DE"_s,
                                                     u"DF"_s, u"FC"_s, u"P0"_s, u"PA"_s, u"PF"_s, u"IZ"_s}
                                      << QString();
    QTest::newRow("folder with count") << u"$B1Doručená pošta$B0 [12 zpráv]"_s << u"Doručená pošta [12 zpráv]"_s
                                       << QStringList{u"B1"_s, u"B0"_s} << QString();
}

void tst_ListMarkup::readsItemTexts()
{
    QFETCH(QString, text);
    QFETCH(QString, visible);
    QFETCH(QStringList, commands);
    QFETCH(QString, subject);

    QCOMPARE(ListMarkup::visibleText(text), visible);
    QStringList found;
    // Only command tokens are collected, in text order, so the comparison also checks how many
    // codes were found.
    for (const ListMarkup::Token &token : ListMarkup::parse(text)) {
        if (token.kind == ListMarkup::Token::Kind::Command)
            found << token.text;
    }
    QCOMPARE(found, commands);
    const std::optional<Host::TContactObject> key = TFR_MailBody::subjectOfEntry(text);
    QCOMPARE(key ? u"%1,%2,%3"_s.arg(key->kind).arg(key->key.cpc).arg(key->key.c) : QString(), subject);
}

void tst_ListMarkup::escapedTextReadsBackAsTyped()
{
    // Each typed string, even one holding codes, a hidden part or a lone "$", must come back
    // unchanged between bold codes and open no hidden part.
    for (const QString &typed : {u"Cena $100"_s, u"$B1$R1tajné$R0"_s, u"$$"_s, u"$"_s, u"$IA"_s}) {
        const QString line = u"$B1"_s + ListMarkup::escape(typed) + u"$B0"_s;
        QCOMPARE(ListMarkup::visibleText(line), typed);
        QCOMPARE(ListMarkup::hiddenPart(line), QString());
    }
}

namespace {

QImage render(const QString &text, const ListMarkup::Style &style, const QSize &size)
{
    // The image starts white and the pen black, so any non-white pixel found later was drawn by
    // the markup.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(style.font);
    painter.setPen(Qt::black);
    ListMarkup::draw(painter, QRect(QPoint(0, 0), size), text, style);
    return image;
}

// The leftmost column holding a non-white pixel, or -1.
int firstInkColumn(const QImage &image, int top = 0, int bottom = -1)
{
    if (bottom < 0)
        bottom = image.height() - 1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = top; y <= bottom; ++y)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return x;
    return -1;
}

} // namespace

void tst_ListMarkup::iconsOutsideTheStripDrawNothing()
{
    QPixmap icon(16, 16);
    icon.fill(Qt::red);
    ListMarkup::Style style;
    // One icon in the strip: $IA is index 0, while $IB, index 1, is already past it.
    style.icons = {icon};

    const QImage withIcon = render(u"$IA"_s, style, {100, 18});
    // Pixel (2,1) lies inside the 16-pixel icon drawn at the left edge, so it must be pure red.
    QCOMPARE(withIcon.pixel(2, 1), qRgb(255, 0, 0));
    // $IB is past the strip: nothing drawn and the text starts where it would without it.
    const QImage missing = render(u"$IBxx"_s, style, {100, 18});
    const QImage plain = render(u"xx"_s, style, {100, 18});
    QCOMPARE(missing, plain);
    // Hidden icons are not drawn either.
    QCOMPARE(render(u"$R1$IA$R0xx"_s, style, {100, 18}), plain);
}

void tst_ListMarkup::linesPastTheBottomAreLeftOut()
{
    ListMarkup::Style style;
    // The line step is the font's height over accented and descending letters plus two pixels. The
    // image fits two and a half lines, so the third line, which would only half fit, must leave no
    // ink.
    const int lineHeight = QFontMetrics(style.font).boundingRect(u"qweŘty"_s).height() + 2;
    const QSize size(200, lineHeight * 2 + lineHeight / 2);
    const QImage image = render(u"$TAprvní\r\n$TAdruhý\r\n$TAtřetí"_s, style, size);
    // $TA moves each line's text to the first stop, so no ink lies left of tabs[0].
    QVERIFY(firstInkColumn(image, 0, lineHeight - 1) >= style.tabs[0]);
    QVERIFY(firstInkColumn(image, lineHeight, 2 * lineHeight - 1) >= style.tabs[0]);
    QCOMPARE(firstInkColumn(image, 2 * lineHeight, size.height() - 1), -1);
}

namespace {

// The rightmost column holding a non-white pixel in the rows, or -1.
int lastInkColumn(const QImage &image, int top = 0, int bottom = -1)
{
    if (bottom < 0)
        bottom = image.height() - 1;
    for (int x = image.width() - 1; x >= 0; --x)
        for (int y = top; y <= bottom; ++y)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return x;
    return -1;
}

bool hasPixel(const QImage &image, const std::function<bool(QColor)> &test)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (test(QColor(image.pixel(x, y))))
                return true;
    return false;
}

} // namespace

void tst_ListMarkup::drawsEveryCode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("firstInk"); // the first column with ink, -1: nothing drawn
    QTest::addColumn<int>("lastInk");  // the last column with ink, -1: not checked
    // Default tab stops 20 … 120; separators 10 … 35 wide, from x + 2 to x + width - 1.
    QTest::newRow("TC") << u"$TCx"_s << 60 << -1;
    QTest::newRow("TF") << u"$TFx"_s << 120 << -1;
    // $AR right-aligns the following text to end at the current x, 120, so its last ink is column
    // 119. $AL afterwards restores left alignment from 120.
    QTest::newRow("AR ends the run at x") << u"$TF$ARxx"_s << -1 << 119;
    QTest::newRow("AL after AR") << u"$TF$AR$ALx"_s << 120 << -1;
    // $DA at x 0 is 10 wide, so it spans 2 … 9. $DF is 35 wide, so after $TB at 40 it spans 42 …
    // 74.
    QTest::newRow("DA") << u"$DA"_s << 2 << 9;
    QTest::newRow("DF after TB") << u"$TB$DF"_s << 42 << 74;
    // $D0 runs to the right edge: from $TE at 100 it covers 102 … 198 of the 200-pixel image.
    QTest::newRow("D0 to the edge") << u"$TE$D0"_s << 102 << 198;
    QTest::newRow("separator moves x") << u"$DBx"_s << 2 << -1;
    QTest::newRow("unknown codes draw nothing") << u"$ZZ$Q1$T9$D9$P9$I1"_s << -1 << -1;
    QTest::newRow("lower case") << u"$tc$d0"_s << 62 << 198;
}

void tst_ListMarkup::drawsEveryCode()
{
    QFETCH(QString, text);
    QFETCH(int, firstInk);
    QFETCH(int, lastInk);
    ListMarkup::Style style;
    const QImage image = render(text, style, {200, 18});
    // Both -1 means nothing may be drawn; otherwise each given column must match within one pixel
    // either way.
    if (firstInk < 0 && lastInk < 0) {
        QCOMPARE(firstInkColumn(image), -1);
        return;
    }
    if (firstInk >= 0)
        QVERIFY2(qAbs(firstInkColumn(image) - firstInk) <= 1, qPrintable(QString::number(firstInkColumn(image))));
    if (lastInk >= 0)
        QVERIFY2(qAbs(lastInkColumn(image) - lastInk) <= 1, qPrintable(QString::number(lastInkColumn(image))));
}

// Fonts, separators' colours and the indent of following lines.
void tst_ListMarkup::fontsColoursAndIndent()
{
    ListMarkup::Style style;
    // A colour counts only if one channel leads the other two by more than 60, so greys along
    // black text never match.
    const auto greenish = [](QColor c) { return c.green() > c.red() + 60 && c.green() > c.blue() + 60; };
    const auto reddish = [](QColor c) { return c.red() > c.green() + 60 && c.red() > c.blue() + 60; };
    QVERIFY(hasPixel(render(u"$FCxx"_s, style, {100, 18}), greenish));
    QVERIFY(hasPixel(render(u"$FBxx"_s, style, {100, 18}), reddish));
    // $FA after $FB switches back to font A, so no red remains.
    QVERIFY(!hasPixel(render(u"$FB$FAxx"_s, style, {100, 18}), reddish));
    // Font C has fixed pitch: "iiii" is as wide as "WWWW".
    const QImage narrow = render(u"$FCiiii"_s, style, {200, 18});
    const QImage wide = render(u"$FCWWWW"_s, style, {200, 18});
    // In a proportional font "WWWW" would end far right of "iiii"; the allowance is one average
    // character width.
    QVERIFY(qAbs(lastInkColumn(narrow) - lastInkColumn(wide)) <= QFontMetrics(style.font).averageCharWidth());

    const QImage separator = render(u"$DA"_s, style, {100, 18});
    // In the 18-pixel row the separator is a one-pixel grey line on row 8 only, with white just
    // above and below.
    QCOMPARE(separator.pixel(5, 8), qRgb(192, 192, 192));
    QCOMPARE(separator.pixel(5, 9), qRgb(255, 255, 255));
    QCOMPARE(separator.pixel(5, 7), qRgb(255, 255, 255));

    // The indent applies from the next line on and is gone at the next draw.
    const int lineHeight = QFontMetrics(style.font).boundingRect(u"qweŘty"_s).height() + 2;
    // $PB sets the indent to the second tab stop for the lines after it, so the first line still
    // starts before tabs[1].
    const QImage lines = render(u"$PBa\r\nb\r\n$P0c"_s, style, {200, lineHeight * 3});
    QVERIFY(firstInkColumn(lines, 0, lineHeight - 1) < style.tabs[1]);
    QVERIFY(firstInkColumn(lines, lineHeight, 2 * lineHeight - 1) >= style.tabs[1]);
    QVERIFY(firstInkColumn(lines, lineHeight, 2 * lineHeight - 1) < style.tabs[2]);
    // "$P0" at the start of the third line changes only the lines after it.
    QVERIFY(firstInkColumn(lines, 2 * lineHeight, 3 * lineHeight - 1) >= style.tabs[1]);
    // As a control, the same two lines without $PB put the second line left of the first tab stop.
    QVERIFY(firstInkColumn(render(u"a\r\nb"_s, style, {200, lineHeight * 2}), lineHeight, 2 * lineHeight - 1)
            < style.tabs[0]);
}

void tst_ListMarkup::imageListCutsTheStrip_data()
{
    QTest::addColumn<QSize>("strip");
    QTest::addColumn<QSize>("cell");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("index");
    QTest::addColumn<QPoint>("origin"); // where image `index` starts in the strip
    // Worked cuts: a 48×32 strip of 16×16 cells holds 3 × 2 = 6, and index 4 is offset 64, past
    // the usable width 48, so it starts at (16, 16). At 50 wide the usable width is still 48, so
    // index 3 wraps to (0, 16). A 10-pixel strip holds no whole cell.
    QTest::newRow("one row") << QSize(64, 16) << QSize(16, 16) << 4 << 3 << QPoint(48, 0);
    QTest::newRow("two rows") << QSize(48, 32) << QSize(16, 16) << 6 << 4 << QPoint(16, 16);
    QTest::newRow("ragged right edge unused") << QSize(50, 32) << QSize(16, 16) << 6 << 3 << QPoint(0, 16);
    QTest::newRow("strip smaller than a cell") << QSize(10, 16) << QSize(16, 16) << 0 << 0 << QPoint();
}

void tst_ListMarkup::imageListCutsTheStrip()
{
    QFETCH(QSize, strip);
    QFETCH(QSize, cell);
    QFETCH(int, count);
    QFETCH(int, index);
    QFETCH(QPoint, origin);
    // Each pixel of the strip holds its own coordinates, so a cut shows where it came from.
    QImage image(strip, QImage::Format_ARGB32);
    for (int y = 0; y < strip.height(); ++y)
        for (int x = 0; x < strip.width(); ++x)
            image.setPixel(x, y, qRgba(x, y, 7, 200));
    const ThtImageList list(image, cell.width(), cell.height());
    QCOMPARE(list.Count(), count);
    // Count and -1 lie just outside the valid range and must give null images.
    QVERIFY(list.Image(count).isNull());
    QVERIFY(list.Image(-1).isNull());
    if (count == 0)
        return;
    const QImage cut = list.Image(index);
    QCOMPARE(cut.size(), cell);
    QCOMPARE(cut.format(), QImage::Format_ARGB32);
    // The cut's top-left and bottom-right pixels must carry the strip coordinates of the cell's
    // corners, proving both its origin and its size.
    QCOMPARE(cut.pixel(0, 0), qRgba(origin.x(), origin.y(), 7, 200));
    QCOMPARE(cut.pixel(cell.width() - 1, cell.height() - 1),
             qRgba(origin.x() + cell.width() - 1, origin.y() + cell.height() - 1, 7, 200));
    QCOMPARE(list.pixmaps().size(), count);
}

QTEST_MAIN(tst_ListMarkup)
#include "tst_ListMarkup.moc"
