/*
 * Qt Test suite for the enhanced controls: check boxes, radio buttons, gradient panel, title bar,
 * wizard, progress panel, background picture, day panel and float edit. Each slot builds a control
 * and drives it by code, mouse or keyboard. It then checks the control's state, emitted signals,
 * child geometry or grabbed pixels. init runs before every slot and resets two pieces of
 * process-wide state, the themed look and the background picture, so a test that changes them does
 * not affect later ones. Data-driven slots pair with a _data slot whose rows the body fetches.
 */
#include "visual/Look.h"
#include "visual/PaintHelpers.h"
#include "visual/TBackgroundPicture.h"
#include "visual/TButton95.h"
#include "visual/TCheckBox95.h"
#include "visual/TDayPanel.h"
#include "visual/TFloatEdit.h"
#include "visual/TGradPanel.h"
#include "visual/TGradientTitleBar.h"
#include "visual/TProgressPanel.h"
#include "visual/TRadioButton95.h"
#include "visual/TWizard.h"

#include "base/Clock.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>

using namespace Visual;

using State = TCustomCheckBox95::TCheckBoxState;

class tst_Controls : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void checkBoxClick_data();
    void checkBoxClick();
    void checkBoxCodeChangesRaiseNothing();
    void classicCheckBoxTick_data();
    void classicCheckBoxTick();
    void radioButtonFocusChecksOwnGroupOnly();
    void gradientEnds_data();
    void gradientEnds();
    void titleBarLayout_data();
    void titleBarLayout();
    void wizardButtonsAndCaptions();
    void wizardBusyRestoresAfterThrow();
    void progressPanelPositions_data();
    void progressPanelPositions();
    void progressPanelAutoHide();
    void backgroundSetRule();
    void dayPanelColumnsAndDates();
    void dayPanelTexts_data();
    void dayPanelTexts();
    void floatEdit_data();
    void floatEdit();
};

void tst_Controls::init()
{
    Visual::setThemesInUse(true);
    Visual::Background().clear();
}

void tst_Controls::checkBoxClick_data()
{
    QTest::addColumn<State>("before");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<State>("after");
    QTest::addColumn<int>("raised");
    QTest::newRow("unchecked → checked") << State::cbUnchecked << true << State::cbChecked << 1;
    QTest::newRow("checked → unchecked") << State::cbChecked << true << State::cbUnchecked << 1;
    // A grayed box keeps its state on a click but still raises clicked, so the count does not
    // depend on whether the state changed.
    QTest::newRow("grayed stays grayed") << State::cbGrayed << true << State::cbGrayed << 1;
    QTest::newRow("disabled: nothing") << State::cbUnchecked << false << State::cbUnchecked << 0;
}

void tst_Controls::checkBoxClick()
{
    QFETCH(State, before);
    QFETCH(bool, enabled);
    QFETCH(State, after);
    QFETCH(int, raised);
    // By mouse, by space (on release) and by the caption's accelerator.
    for (int way = 0; way < 3; ++way) {
        QWidget window;
        auto *box = new TCheckBox95(QStringLiteral("&Volba"), &window);
        box->setState(before);
        box->setEnabled(enabled);
        window.show();
        // Key events, including the accelerator, reach the box only in an active window.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QSignalSpy clicked(box, &TCustomCheckBox95::clicked);
        if (way == 0) {
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, 10));
        } else if (way == 1) {
            box->setFocus();
            // keyClick sends both press and release, and the release is what toggles the box.
            QTest::keyClick(box, Qt::Key_Space);
        } else {
            // Alt+V matches the accelerator given by the "&" before V in "&Volba".
            QTest::keyClick(&window, Qt::Key_V, Qt::AltModifier);
        }
        QCOMPARE(box->state(), after);
        QCOMPARE(clicked.count(), raised);
    }
}

void tst_Controls::checkBoxCodeChangesRaiseNothing()
{
    TCheckBox95 box;
    QSignalSpy clicked(&box, &TCustomCheckBox95::clicked);
    // A change made in code must not raise clicked, whether it goes through SetChecked or
    // SetCheckedWithoutChange.
    box.SetChecked(true);
    QVERIFY(box.GetChecked());
    box.SetCheckedWithoutChange(false);
    QVERIFY(!box.GetChecked());
    QCOMPARE(clicked.count(), 0);
    // The signal is connected again afterwards.
    box.click();
    QCOMPARE(clicked.count(), 1);
}

void tst_Controls::classicCheckBoxTick_data()
{
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<TColor>("tickPixel");
    QTest::newRow("unchecked: window colour") << false << true << clWindow;
    QTest::newRow("checked: window text") << true << true << clWindowText;
    // A disabled, checked box draws its tick in the grey text colour.
    QTest::newRow("checked, disabled: grey tick on button face") << true << false << clGrayText;
}

void tst_Controls::classicCheckBoxTick()
{
    QFETCH(bool, checked);
    QFETCH(bool, enabled);
    QFETCH(TColor, tickPixel);
    Visual::setThemesInUse(false);
    TCheckBox95 box(QStringLiteral("Volba"));
    box.resize(98, 20);
    box.SetChecked(checked);
    box.setEnabled(enabled);
    const QImage image = box.grab().toImage();
    // The box is centred vertically around a 10-pixel span. With height 20, top is 20/2 - 5 = 5,
    // so the frame runs from row 5 to row 15 and from column 1 to column 12.
    const int top = box.height() / 2 - 5;
    QCOMPARE(image.pixelColor(1, top), QColor(Qt::black));                               // the frame's corner
    QCOMPARE(image.pixelColor(12, top + 10), QColor(Qt::black));                         // and the opposite one
    // In the unchecked row tickPixel is clWindow, so this pixel is the interior colour there and
    // the tick colour in the other rows.
    QCOMPARE(image.pixelColor(4, top + 5), Visual::vcl(tickPixel));                      // on the tick's short stroke
    QCOMPARE(image.pixelColor(8, top + 3), Visual::vcl(checked ? tickPixel : clWindow)); // long stroke
}

void tst_Controls::radioButtonFocusChecksOwnGroupOnly()
{
    QWidget window;
    auto *a = new TRadioButton95(QStringLiteral("A"), &window);
    auto *b = new TRadioButton95(QStringLiteral("B"), &window);
    auto *other = new TRadioButton95(QStringLiteral("C"), &window);
    // Group index 1 puts C in a different group from A and B, which keep the default.
    other->setGroupIndex(1);
    a->SetChecked(true);
    other->SetChecked(true);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QSignalSpy clicked(b, &TCustomCheckBox95::clicked);
    // Gaining focus by Tab checks B as a click would. It raises clicked once and unchecks A in the
    // same group, while C in group 1 stays checked.
    b->setFocus(Qt::TabFocusReason);
    QVERIFY(b->GetChecked());
    QVERIFY(!a->GetChecked());
    QVERIFY(other->GetChecked());
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(b->focusPolicy(), Qt::StrongFocus);
    QCOMPARE(a->focusPolicy(), Qt::ClickFocus); // only the checked one is a tab stop
}

void tst_Controls::gradientEnds_data()
{
    QTest::addColumn<TColor>("from");
    QTest::addColumn<TColor>("to");
    QTest::addColumn<bool>("dual");
    QTest::addColumn<QColor>("left");
    QTest::addColumn<QColor>("middle");
    QTest::addColumn<QColor>("right");
    QTest::newRow("black to blue") << clBlack << clBlue << false << QColor(0, 0, 0) << QColor(0, 0, 128)
                                   << QColor(0, 0, 239);
    // Dual mode mirrors the gradient, so both edges take the first colour and the second colour is
    // reached at the centre column 79.
    QTest::newRow("dual: both edges from the first colour")
        << clBlack << clBlue << true << QColor(0, 0, 0) << QColor(0, 0, 239) << QColor(0, 0, 0);
    // With equal ends every column is the single colour. Teal is (0, 128, 128).
    QTest::newRow("equal colours: solid")
        << clTeal << clTeal << false << QColor(0, 128, 128) << QColor(0, 128, 128) << QColor(0, 128, 128);
}

void tst_Controls::gradientEnds()
{
    QFETCH(TColor, from);
    QFETCH(TColor, to);
    QFETCH(bool, dual);
    QFETCH(QColor, left);
    QFETCH(QColor, middle);
    QFETCH(QColor, right);
    TGradPanel panel;
    panel.resize(160, 10);
    panel.setGrad1Color(from);
    panel.setGrad2Color(to);
    panel.setDualColors(dual);
    panel.setGradColors(5); // below 8: ignored
    // 16 remains, not 8, so a count below 8 is rejected rather than clamped.
    QCOMPARE(panel.gradColors(), 16);
    const QImage image = panel.grab().toImage();
    QCOMPARE(image.pixelColor(0, 5), left);
    QCOMPARE(image.pixelColor(dual ? 79 : 80, 5), middle);
    // The blue values fit 16 steps over 160 pixels. Column 80 lies in step 8 and 8×255/16 ≈ 128.
    // Column 159 lies in step 15 and 15×255/16 ≈ 239, so the last column stops short of 255.
    QCOMPARE(image.pixelColor(159, 5), right);
}

void tst_Controls::titleBarLayout_data()
{
    QTest::addColumn<bool>("noBevel");
    QTest::addColumn<int>("stripHeight");
    QTest::newRow("with bevel") << false << 42;
    // The bottom strip is 42 pixels with the bevel and 40 without.
    QTest::newRow("without bevel") << true << 40;
}

void tst_Controls::titleBarLayout()
{
    QFETCH(bool, noBevel);
    QFETCH(int, stripHeight);
    QWidget form;
    auto *bar = new TGradientTitleBar(&form);
    bar->setNoBevel(noBevel);
    bar->resize(400, 300);
    form.show();
    // Buttons are 75 wide with 8-pixel gaps, placed from the right: help, then cancel, then OK. At
    // width 400 they start at 317, 234 and 151.
    QCOMPARE(bar->helpButton()->x(), 400 - 75 - 8);
    QCOMPARE(bar->cancelButton()->x(), 400 - 2 * 75 - 16);
    QCOMPARE(bar->okButton()->x(), 400 - 3 * 75 - 24);
    // The expected y is 300 - s + (s - 40) + 8, which is 268 for either strip height, so the bevel
    // moves the strip's top but not the buttons.
    QCOMPARE(bar->okButton()->mapTo(bar, QPoint()).y(), 300 - stripHeight + (stripHeight - 40) + 8);
    // The content area lies between the 40-pixel title at the top and the strip at the bottom.
    // With the bevel that is 300 - 40 - 42 = 218 pixels high.
    QCOMPARE(bar->contentsRect(), QRect(0, 40, 400, 300 - 40 - stripHeight));
    bar->resize(500, 300); // recomputed on resize
    QCOMPARE(bar->helpButton()->x(), 500 - 75 - 8);

    // String 0 becomes the title of the form that owns the bar.
    bar->SetString(0, QStringLiteral("Vlastnosti"));
    QCOMPARE(form.windowTitle(), QStringLiteral("Vlastnosti"));
    // Caption index 2 is the OK button's.
    bar->SetButCaption(2, QStringLiteral("&Uložit"));
    QCOMPARE(bar->okButton()->text(), QStringLiteral("&Uložit"));
    QSignalSpy ok(bar, &TGradientTitleBar::okClicked);
    bar->okButton()->click();
    QCOMPARE(ok.count(), 1);
}

void tst_Controls::wizardButtonsAndCaptions()
{
    TWizard wizard;
    wizard.resize(420, 300);
    wizard.show();
    QVERIFY(!wizard.prevButton()->isEnabled());
    QVERIFY(wizard.nextButton()->isDefault());
    QCOMPARE(wizard.offSetX(), 1);
    const QList<TButton95 *> order{wizard.helpButton(), wizard.cancelButton(), wizard.nextButton(),
                                   wizard.prevButton()};
    for (int i = 0; i < order.size(); ++i) {
        // Buttons sit right to left at 75 + 8 pixels per slot: help at 337, cancel at 254, next at
        // 171, prev at 88. SetButCaption indices follow the same order.
        QCOMPARE(order[i]->x(), 420 - (i + 1) * (75 + 8));
        wizard.SetButCaption(i, QString::number(i));
        QCOMPARE(order[i]->text(), QString::number(i));
    }
}

void tst_Controls::wizardBusyRestoresAfterThrow()
{
    TWizard wizard;
    wizard.prevButton()->setEnabled(true);
    bool insideDisabled = false;
    // While the function runs, runBusy disables prev and next and sets an override cursor. The
    // exception still leaves runBusy.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, wizard.runBusy([&] {
        insideDisabled = !wizard.prevButton()->isEnabled() && !wizard.nextButton()->isEnabled()
                         && QApplication::overrideCursor() != nullptr;
        throw std::runtime_error("import failed");
    }));
    QVERIFY(insideDisabled);
    // After the throw both buttons are enabled again and no override cursor is left.
    QVERIFY(wizard.prevButton()->isEnabled());
    QVERIFY(wizard.nextButton()->isEnabled());
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void tst_Controls::progressPanelPositions_data()
{
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QList<int>>("positions");
    QTest::addColumn<QList<int>>("shown");
    QTest::newRow("max 100: every position") << 100 << QList<int>{1, 2, 3} << QList<int>{1, 2, 3};
    // With maximum 1000 the bar moves only in steps of 10: 9 shows 0, 11 shows 10.
    QTest::newRow("max 1000: tenths") << 1000 << QList<int>{9, 10, 11, 20} << QList<int>{0, 10, 10, 20};
    // With maximum 1005, 1003 still shows 1000, but the maximum itself is shown exactly, so the
    // bar can reach its end.
    QTest::newRow("max 1005: reaches the end") << 1005 << QList<int>{1000, 1003, 1005} << QList<int>{1000, 1000, 1005};
}

void tst_Controls::progressPanelPositions()
{
    QFETCH(int, maximum);
    QFETCH(QList<int>, positions);
    QFETCH(QList<int>, shown);
    TProgressPanel panel;
    panel.resize(400, 20);
    for (int i = 0; i < positions.size(); ++i) {
        // Every call uses bar id 7, so the panel keeps one bar and updates it.
        panel.SetPosition(7, 0, true, QStringLiteral("Firmy"), positions[i], maximum);
        QCOMPARE(panel.bar(7)->value(), shown[i]);
    }
    QCOMPARE(panel.barCount(), 1);
    // The label uses the shown position, not the requested one, for example "Firmy 20/1000".
    QCOMPARE(panel.label(7)->text(), QStringLiteral("Firmy %1/%2").arg(shown.last()).arg(maximum));
}

void tst_Controls::progressPanelAutoHide()
{
    QWidget window;
    auto *panel = new TProgressPanel(&window);
    panel->setAutoHide(true);
    panel->hide();
    window.show();
    panel->Start();
    // Start is called twice, so two Done calls are needed before the panel hides.
    panel->Start();
    QVERIFY(panel->isVisible());
    panel->SetPosition(1, 0, false, QStringLiteral("A"), 1, 10);
    panel->SetPosition(2, 0, false, QStringLiteral("B"), 1, 10);
    panel->Done();
    QVERIFY(panel->isVisible());
    QCOMPARE(panel->barCount(), 2);
    panel->Done();
    QVERIFY(!panel->isVisible());
    QCOMPARE(panel->barCount(), 0);
    panel->Done(); // one too many is harmless
    QVERIFY(!panel->isVisible());
}

void tst_Controls::backgroundSetRule()
{
    TBackgroundPicture &background = Visual::Background();
    QVERIFY(!background.isSet());
    QPixmap tile(8, 8);
    tile.fill(QColor(10, 200, 30));
    background.assign(tile);
    QVERIFY(background.isSet());
    // A failed load keeps the picture that was assigned before.
    QVERIFY(!background.loadFromFile(QStringLiteral("/nonexistent/picture.bmp")));
    QVERIFY(background.isSet());

    // A panel tiles it.
    TCheckBox95 box;
    box.resize(98, 20);
    // A pixel on the check box's background, right of the caption, shows the tile's colour.
    QCOMPARE(box.grab().toImage().pixelColor(90, 1), QColor(10, 200, 30));

    background.clear();
    QVERIFY(!background.isSet());
    QCOMPARE(box.grab().toImage().pixelColor(90, 1), Visual::vcl(clBtnFace));
}

void tst_Controls::dayPanelColumnsAndDates()
{
    TDayPanel panel;
    panel.resize(100, 16);
    panel.setFirstDate(QDate(2024, 3, 4));
    panel.setDays(7);
    // 100 pixels over 7 columns gives 14 each with 2 left over, and the first two columns take one
    // extra pixel: 15 + 15 + 5×14 = 100.
    QCOMPARE(panel.columnWidths(), (QList<int>{15, 15, 14, 14, 14, 14, 14}));
    QSignalSpy clicked(&panel, &TDayPanel::daySingleClick);
    // x = 16 lies in the second column (pixels 15 to 29), which is 5 March.
    QTest::mouseClick(&panel, Qt::LeftButton, {}, QPoint(16, 8));
    // x = 99 lies in the seventh column, which is 10 March.
    QTest::mouseClick(&panel, Qt::LeftButton, {}, QPoint(99, 8));
    panel.setSpreadWidth(50); // the columns end at 50: a click right of them is the last day
    QTest::mouseClick(&panel, Qt::LeftButton, {}, QPoint(80, 8));
    QCOMPARE(clicked.count(), 3);
    QCOMPARE(clicked[0][0].toDate(), QDate(2024, 3, 5));
    QCOMPARE(clicked[1][0].toDate(), QDate(2024, 3, 10));
    QCOMPARE(clicked[2][0].toDate(), QDate(2024, 3, 10));

    panel.setDays(0);
    // Zero days switches to weekday letters, with 38 columns.
    QCOMPARE(panel.columnCount(), TDayPanel::WeekdayLetters);
    QCOMPARE(panel.columnWidths().size(), 38);
    panel.grab(); // paints without dividing by the day count
}

void tst_Controls::dayPanelTexts_data()
{
    QTest::addColumn<int>("days");
    QTest::addColumn<bool>("twoLined");
    QTest::addColumn<QStringList>("text");
    QTest::newRow("letters") << 0 << false << QStringList{u"p"_qs};
    QTest::newRow("week, one line") << 7 << false << QStringList{u"po 4.3"_qs};
    // Two lines in the week view put the date first and the full day name second.
    QTest::newRow("week, two lines") << 7 << true << QStringList{u"4.3"_qs, u"pondělí"_qs};
    QTest::newRow("month") << 31 << false << QStringList{u"4"_qs};
    // In the month view the short day name moves to a second line.
    QTest::newRow("month, two lines") << 31 << true << QStringList{u"4"_qs, u"po"_qs};
    // A single day shows the prefix, that day's text and the event count.
    QTest::newRow("one day with events") << 1 << false << QStringList{u"Svátek: Kazimír (aktivit: 3)"_qs};
}

void tst_Controls::dayPanelTexts()
{
    QFETCH(int, days);
    QFETCH(bool, twoLined);
    QFETCH(QStringList, text);
    TDayPanel panel;
    panel.setFirstDate(QDate(2024, 3, 4));
    panel.setDays(days);
    panel.SetTwoLined(twoLined);
    QStringList texts(366);
    // Indexing by day of year in the leap year 2000 gives slot 64 for 4 March, the same slot as 4
    // March 2024. The 366 slots also cover 29 February.
    texts[QDate(2000, 3, 4).dayOfYear() - 1] = u"Kazimír"_qs;
    panel.setDayTexts(texts, u"Svátek: "_qs);
    panel.SetEventCount(3);
    if (days == 0 && twoLined)
        return;
    QCOMPARE(panel.columnText(0), text);
}

void tst_Controls::floatEdit_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("shown");
    // A comma is accepted as the decimal separator, and the text is shown again with a point.
    QTest::newRow("number") << u"12,5"_qs << 12.5 << u"12.5"_qs;
    // Text that is not a number keeps the value 7 set before it.
    QTest::newRow("not a number: last value") << u"abc"_qs << 7.0 << u"7"_qs;
    QTest::newRow("above the maximum") << u"2500"_qs << 2000.0 << u"2000"_qs;
    // The rows bound the value to 0..2000: out-of-range input is clamped and the text rewritten to
    // the bound.
    QTest::newRow("below the minimum") << u"-3"_qs << 0.0 << u"0"_qs;
    // The stored value keeps full precision while the text is rounded to two decimals.
    QTest::newRow("two decimals shown") << u"1.239"_qs << 1.239 << u"1.24"_qs;
}

void tst_Controls::floatEdit()
{
    QFETCH(QString, typed);
    QFETCH(double, value);
    QFETCH(QString, shown);
    TFloatEdit edit;
    edit.setFloatValue(7);
    edit.setText(typed);
    edit.commitText();
    QCOMPARE(edit.floatValue(), value);
    QCOMPARE(edit.text(), shown);
}

QTEST_MAIN(tst_Controls)
#include "tst_Controls.moc"
