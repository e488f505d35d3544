/*
 * Checks the shared image list: each index below Count gives a Size by Size pixmap whose pixels
 * differ from every earlier one, plus a non-null icon, while -1 and Count give null pictures.
 */
#include "hostapi/widgets/TSharedImageList.h"

#include <QSet>
#include <QTest>

using Host::TSharedImageList;

class tst_TSharedImageList : public QObject
{
    Q_OBJECT

private slots:
    void everyNumberHasItsOwnPicture();
    void numbersOutsideTheListAreNull();
};

// Users pick event icons by picture, so no two numbers may look alike.
void tst_TSharedImageList::everyNumberHasItsOwnPicture()
{
    QSet<QByteArray> seen;
    for (int index = 0; index < TSharedImageList::Count; ++index) {
        const QPixmap picture = TSharedImageList::pixmap(index);
        QCOMPARE(picture.size(), QSize(TSharedImageList::Size, TSharedImageList::Size));
        const QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
        // The raw ARGB32 bytes stand for the picture, so two pictures count as alike only when
        // every pixel matches.
        const QByteArray pixels(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes());
        // The failure message names the index whose picture repeats an earlier one.
        QVERIFY2(!seen.contains(pixels), qPrintable(QString::number(index)));
        seen.insert(pixels);
        QVERIFY(!TSharedImageList::icon(index).isNull());
    }
    // Event icon number 58 must map to an index inside the list.
    QVERIFY(TSharedImageList::eventIcon(58) < TSharedImageList::Count);
}

void tst_TSharedImageList::numbersOutsideTheListAreNull()
{
    QVERIFY(TSharedImageList::pixmap(-1).isNull());
    QVERIFY(TSharedImageList::pixmap(TSharedImageList::Count).isNull());
    QVERIFY(TSharedImageList::icon(TSharedImageList::Count).isNull());
}

QTEST_MAIN(tst_TSharedImageList)
#include "tst_TSharedImageList.moc"
