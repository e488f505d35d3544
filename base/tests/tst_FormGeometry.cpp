/*
 * Checks FormGeometry, which places a widget from a FormPlacement kept in a FormPlacementStore.
 * place moves and sizes the widget into the primary screen's available area. restore reads the
 * store once per instance, and save writes back the normal geometry and the maximized state. A
 * memory store counts its loads and can throw on save, so the tests can see how often restore
 * reads and that a failed save is only logged.
 */
#include "base/Errors.h"
#include "base/FormGeometry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

// A store in memory that counts its calls and can refuse to write.
struct MemoryStore : Orv::FormPlacementStore
{
    // Holds the placement that load returns and that save replaces; empty means nothing is stored.
    std::optional<Orv::FormPlacement> stored;
    int loads = 0;
    bool failSave = false;

    std::optional<Orv::FormPlacement> load() override
    {
        ++loads;
        return stored;
    }
    void save(const Orv::FormPlacement &placement) override
    {
        // Fails with the same error type a failed file write raises.
        if (failSave)
            throw EOrvIoError(u"Soubor nelze zapsat."_s, u"test"_s);
        stored = placement;
    }
};

QRect available()
{
    // Expectations are computed from this area, so the tests follow whatever screen they run on.
    return QGuiApplication::primaryScreen()->availableGeometry();
}

} // namespace

Q_DECLARE_METATYPE(Orv::FormPlacement)

class tst_FormGeometry : public QObject
{
    Q_OBJECT

private slots:
    void placesOnTheScreen_data();
    void placesOnTheScreen();
    void restoresOnceAndOnlyWhatIsStored();
    void savesTheNormalGeometryOfAMaximisedForm();
    void failedSaveIsNotThrown();
};

void tst_FormGeometry::placesOnTheScreen_data()
{
    QTest::addColumn<Orv::FormPlacement>("placement");
    QTest::addColumn<QRect>("expected");

    const QRect screen = available();
    QTest::newRow("inside stays") << Orv::FormPlacement{QRect(20, 30, 300, 200)} << QRect(20, 30, 300, 200);
    // A rectangle right of the screen moves left until its right edge meets the screen's. QRect's
    // right() is x + width - 1, so for width 300 the new x is right - 299, and y is kept.
    QTest::newRow("off to the right moves back")
        << Orv::FormPlacement{QRect(screen.right() + 500, 30, 300, 200)} << QRect(screen.right() - 299, 30, 300, 200);
    QTest::newRow("above the screen moves down")
        << Orv::FormPlacement{QRect(20, -150, 300, 200)} << QRect(20, screen.top(), 300, 200);
    // A form larger than the area shrinks to fill exactly the available area.
    QTest::newRow("larger than the screen shrinks")
        << Orv::FormPlacement{QRect(0, 0, screen.width() + 400, screen.height() + 300)} << screen;
    QRect centred(0, 0, 300, 200);
    centred.moveCenter(screen.center());
    // With the third placement flag set, only the size is kept and the form is centred on the
    // area.
    QTest::newRow("centred ignores the position")
        << Orv::FormPlacement{QRect(5000, 5000, 300, 200), false, true} << centred;
}

void tst_FormGeometry::placesOnTheScreen()
{
    QFETCH(Orv::FormPlacement, placement);
    QFETCH(QRect, expected);
    QWidget form;
    Orv::FormGeometry::place(&form, placement);
    QCOMPARE(form.geometry(), expected);
}

void tst_FormGeometry::restoresOnceAndOnlyWhatIsStored()
{
    QWidget form;
    form.setGeometry(10, 10, 100, 100);
    auto store = std::make_unique<MemoryStore>();
    MemoryStore *memory = store.get();
    {
        Orv::FormGeometry geometry(&form, std::move(store));
        // With nothing stored, restore reports false and leaves the geometry alone.
        QVERIFY(!geometry.restore());
        QCOMPARE(form.geometry(), QRect(10, 10, 100, 100));
        memory->stored = Orv::FormPlacement{QRect(40, 50, 320, 240)};
        // A form shown again (after a dialog) keeps where the user moved it.
        QVERIFY(!geometry.restore());
        // The second restore did not read the store again, so the placement stored in between was
        // not applied.
        QCOMPARE(memory->loads, 1);
    }

    auto second = std::make_unique<MemoryStore>();
    second->stored = Orv::FormPlacement{QRect(40, 50, 320, 240), true};
    Orv::FormGeometry geometry(&form, std::move(second));
    // A fresh instance reads the store, applies the geometry and maximizes the form.
    QVERIFY(geometry.restore());
    QCOMPARE(form.geometry(), QRect(40, 50, 320, 240));
    QVERIFY(form.windowState() & Qt::WindowMaximized);
}

void tst_FormGeometry::savesTheNormalGeometryOfAMaximisedForm()
{
    QWidget form;
    form.setGeometry(30, 40, 300, 200);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.showMaximized();
    // Maximizing can be asynchronous under a window system, so the test waits until the state is
    // reported.
    QTRY_VERIFY(form.isMaximized());

    auto store = std::make_unique<MemoryStore>();
    MemoryStore *memory = store.get();
    const Orv::FormGeometry geometry(&form, std::move(store));
    geometry.save();
    QVERIFY(memory->stored);
    // The stored rectangle is the geometry from before maximizing, so a later restore knows the
    // normal size.
    QCOMPARE(memory->stored->geometry, QRect(30, 40, 300, 200));
    QVERIFY(memory->stored->maximized);
}

void tst_FormGeometry::failedSaveIsNotThrown()
{
    QWidget form;
    auto store = std::make_unique<MemoryStore>();
    store->failSave = true;
    const Orv::FormGeometry geometry(&form, std::move(store));
    // The IO error is caught inside save and reported as this warning; the test fails if the
    // warning never appears.
    QTest::ignoreMessage(QtWarningMsg, "Window position not saved: Soubor nelze zapsat.");
    geometry.save();
}

QTEST_MAIN(tst_FormGeometry)
#include "tst_FormGeometry.moc"
