/*
 * Tests that TFM_OrvDialog stores its geometry in the contact registry under its object name and
 * restores it inside the primary screen's available area. It also tests that Escape closes the
 * dialog only while EnabledEscape returns true. initTestCase points XDG_CONFIG_HOME at a temporary
 * directory, so settings written under that location do not touch the user's own.
 */
#include "hostapi/TContactRegistry.h"
#include "hostapi/widgets/TFM_OrvDialog.h"

#include "visual/TGradientTitleBar.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

class NoEscapeDialog : public Host::TFM_OrvDialog
{
protected:
    // Returning false keeps the dialog open when Escape is pressed. The second half of
    // escapeClosesOnlyWhenEnabled checks this.
    bool EnabledEscape() override { return false; }
};

} // namespace

class tst_TFM_OrvDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void positionIsSavedAndRestored_data();
    void positionIsSavedAndRestored();
    void escapeClosesOnlyWhenEnabled();

private:
    QTemporaryDir m_config;
};

void tst_TFM_OrvDialog::initTestCase()
{
    qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
}

void tst_TFM_OrvDialog::positionIsSavedAndRestored_data()
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QTest::addColumn<QRect>("placed");
    QTest::addColumn<bool>("keepsPlace");
    QTest::newRow("on screen") << QRect(100, 120, 400, 300) << true;
    // Only the first row must come back exactly. The other rows must be moved or shrunk to fit the
    // screen with their height kept. For example, a width of screen.width() + 100 cannot fit, but
    // the height of 250 still can.
    QTest::newRow("beyond the right edge") << QRect(screen.right() + 500, 50, 300, 200) << false;
    QTest::newRow("above the top left corner") << QRect(-400, -300, 300, 200) << false;
    QTest::newRow("larger than the screen") << QRect(-40, -40, screen.width() + 100, 250) << false;
}

void tst_TFM_OrvDialog::positionIsSavedAndRestored()
{
    QFETCH(QRect, placed);
    QFETCH(bool, keepsPlace);
    {
        Host::TFM_OrvDialog dialog;
        dialog.setObjectName(u"FM_Position"_s);
        dialog.show();
        dialog.setGeometry(placed);
        // Emitting the title bar's okClicked accepts the dialog. Leaving the block destroys it,
        // and the test then expects a stored Width value.
        emit dialog.GB_Main->okClicked();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
    Host::TContactRegistry registry;
    QCOMPARE(registry.lookup(Host::TContactRegistry::positionKey(u"FM_Position"_s), u"Width"_s),
             Host::TContactRegistry::Lookup::Found);

    Host::TFM_OrvDialog again;
    again.setObjectName(u"FM_Position"_s);
    again.show();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // In every row, the whole frame, title included, must lie inside the available area.
    QVERIFY2(screen.contains(again.frameGeometry()), qPrintable(QDebug::toString(again.frameGeometry())));
    if (keepsPlace)
        QCOMPARE(again.geometry(), placed);
    else
        QCOMPARE(again.height(), placed.height());
}

void tst_TFM_OrvDialog::escapeClosesOnlyWhenEnabled()
{
    Host::TFM_OrvDialog closing;
    closing.show();
    QTest::keyClick(&closing, Qt::Key_Escape);
    QVERIFY(!closing.isVisible());

    NoEscapeDialog staying;
    staying.show();
    QTest::keyClick(&staying, Qt::Key_Escape);
    QVERIFY(staying.isVisible());
}

QTEST_MAIN(tst_TFM_OrvDialog)
#include "tst_TFM_OrvDialog.moc"
