#include "base/ProgramIcon.h"

#include <QApplication>
#include <QImage>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_ProgramIcon : public QObject
{
    Q_OBJECT

private slots:
    void everySizeOfTheThemeIsBuiltIn_data();
    void everySizeOfTheThemeIsBuiltIn();
    void programsHaveTheirOwnIcons();
    void unknownIdHasNoIcon();
    void installSetsWindowIconAndDesktopEntry();
};

void tst_ProgramIcon::everySizeOfTheThemeIsBuiltIn_data()
{
    QTest::addColumn<QString>("programId");
    QTest::newRow("host") << QString::fromLatin1(Orv::ProgramIds::Host);
    QTest::newRow("mail import") << QString::fromLatin1(Orv::ProgramIds::MailImport);
    QTest::newRow("information browser") << QString::fromLatin1(Orv::ProgramIds::InfoBrowser);
}

void tst_ProgramIcon::everySizeOfTheThemeIsBuiltIn()
{
    QFETCH(QString, programId);
    const QIcon icon = Orv::programIcon(programId);
    QVERIFY(!icon.isNull());
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        QVERIFY2(icon.availableSizes().contains(QSize(size, size)), qPrintable(u"%1 px"_s.arg(size)));
        // Drawn, not an empty square: the tile's middle is opaque.
        const QImage image = icon.pixmap(size, size).toImage();
        QCOMPARE(image.size(), QSize(size, size));
        QCOMPARE(qAlpha(image.pixel(size / 2, size / 2)), 255);
    }
}

void tst_ProgramIcon::programsHaveTheirOwnIcons()
{
    const QImage host = Orv::programIcon(QString::fromLatin1(Orv::ProgramIds::Host)).pixmap(48).toImage();
    const QImage mail = Orv::programIcon(QString::fromLatin1(Orv::ProgramIds::MailImport)).pixmap(48).toImage();
    const QImage plus = Orv::programIcon(QString::fromLatin1(Orv::ProgramIds::InfoBrowser)).pixmap(48).toImage();
    QVERIFY(host != mail);
    QVERIFY(host != plus);
    QVERIFY(mail != plus);
}

void tst_ProgramIcon::unknownIdHasNoIcon()
{
    QVERIFY(Orv::programIcon(u"cz.orvanta.Nothing"_s).isNull());
    QVERIFY(Orv::programIcon(QString()).isNull());
}

void tst_ProgramIcon::installSetsWindowIconAndDesktopEntry()
{
    const QString id = QString::fromLatin1(Orv::ProgramIds::MailImport);
    Orv::installProgramIcon(id);
    QCOMPARE(QGuiApplication::desktopFileName(), id);
    QCOMPARE(QApplication::windowIcon().pixmap(32).toImage(), Orv::programIcon(id).pixmap(32).toImage());
}

QTEST_MAIN(tst_ProgramIcon)
#include "tst_ProgramIcon.moc"
