#include "components/diary/moon/MoonAstronomy.h"
#include "components/diary/moon/TMoon.h"

#include <QDir>
#include <QTest>

#include <cmath>

// Renders the control at the four principal phases, checks which side of the disc is dark
// and leaves the pictures in <build>/screenshots/moon/ for a look.
class tst_TMoon : public QObject
{
    Q_OBJECT

private slots:
    void drawsThePhase_data();
    void drawsThePhase();
    void smallSize();
};

Q_DECLARE_METATYPE(Diary::TMoonPhase)

namespace {

constexpr QPoint Centre(31, 28);
constexpr int Radius = 28;

bool isDark(const QImage &image, int dx, int dy)
{
    return qGray(image.pixel(Centre + QPoint(dx, dy))) < 16;
}

// The shadow's pixels farthest from the limb, seen against the full-Moon picture: at full
// moon the phase angle is only near 0 (the Moon passes above or below the Sun's line), so
// a thin crescent of shadow at the limb remains.
double deepestShadow(const QImage &image)
{
    const QImage full = Diary::TMoon::fullMoonPicture(Diary::ms64);
    double deepest = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != full.pixel(x, y))
                deepest = std::max(deepest, Radius - std::hypot(x - Centre.x(), y - Centre.y()));
        }
    }
    return deepest;
}

} // namespace

void tst_TMoon::drawsThePhase_data()
{
    QTest::addColumn<Diary::TMoonPhase>("phase");
    QTest::addColumn<QString>("name");
    QTest::newRow("new moon") << Diary::Newmoon << QStringLiteral("new");
    QTest::newRow("first quarter") << Diary::FirstQuarter << QStringLiteral("first-quarter");
    QTest::newRow("full moon") << Diary::Fullmoon << QStringLiteral("full");
    QTest::newRow("last quarter") << Diary::LastQuarter << QStringLiteral("last-quarter");
}

void tst_TMoon::drawsThePhase()
{
    QFETCH(Diary::TMoonPhase, phase);
    QFETCH(QString, name);
    Diary::TMoon moon;
    moon.SetDate(Diary::next_phase(phase, 45658.0)); // after 2025-01-01
    QCOMPARE(moon.size(), QSize(64, 64));
    const QImage image = moon.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QString dir = QStringLiteral(ORV_BINARY_DIR "/screenshots/moon");
    QVERIFY(QDir().mkpath(dir));
    QVERIFY(image.save(dir + QStringLiteral("/moon-%1.png").arg(name)));

    const int inner = Radius / 2;
    switch (phase) {
    case Diary::Newmoon:
        for (const QPoint p : {QPoint(0, 0), QPoint(-inner, 0), QPoint(inner, 0), QPoint(0, -inner), QPoint(0, inner)})
            QVERIFY(isDark(image, p.x(), p.y()));
        break;
    case Diary::FirstQuarter: // waxing: the left half is dark
        QVERIFY(isDark(image, -inner, 0) && isDark(image, -inner, inner));
        QVERIFY(!isDark(image, inner, 0) && !isDark(image, inner, -inner));
        break;
    case Diary::Fullmoon:
        QVERIFY2(deepestShadow(image) <= 2.0, qPrintable(QString::number(deepestShadow(image))));
        break;
    case Diary::LastQuarter: // waning: the right half is dark
        QVERIFY(isDark(image, inner, 0) && isDark(image, inner, -inner));
        QVERIFY(!isDark(image, -inner, 0) && !isDark(image, -inner, inner));
        break;
    }
}

void tst_TMoon::smallSize()
{
    Diary::TMoon moon;
    moon.Set_Size(Diary::ms32);
    moon.SetDate(Diary::next_phase(Diary::FirstQuarter, 45658.0));
    QCOMPARE(moon.size(), QSize(32, 32));
    const QImage image = moon.grab().toImage();
    QVERIFY(qGray(image.pixel(15 - 7, 14)) < 16);
    QVERIFY(qGray(image.pixel(15 + 7, 14)) > 100);
    QVERIFY(image.save(QStringLiteral(ORV_BINARY_DIR "/screenshots/moon/moon-first-quarter-32.png")));
}

QTEST_MAIN(tst_TMoon)
#include "tst_TMoon.moc"
