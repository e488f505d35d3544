/*
 * Tests the profile bar with QTest: the pixel rules of pbShade and pbTransparentOverlay, finding
 * pictures in the picture folder, painting with and without pictures, wheel and strip scrolling
 * counted through the beep hook, a click handler that rebuilds its own panel, and the bar bound to
 * the host's profile manager. init gives every test a fresh directory as XDG_CONFIG_HOME, a
 * counting beep hook, the default picture folder and a new theme list; cleanup closes the profile
 * and undoes the hook and folder before removing the directory. Tests of the bound bar call
 * openProfiles first and then makeBar.
 */
#include "components/profilebar/ProfilBar.h"
#include "components/profilebar/ProfilBarCore.h"
#include "components/profilebar/ProfilBarThemeServices.h"

#include "hostapi/TApplicationInfo.h"
#include "hostapi/TDataProfil.h"
#include "hostapi/TProfil.h"
#include "hostapi/TProfileManager.h"

#include "visual/PaintHelpers.h"

#include "contactdb/Connection.h"

#include "testsupport/TestDirectory.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

using namespace Qt::StringLiterals;
using namespace ProfilBar;

namespace {

// Format_RGB888 from the start, so the format check after a pixel operation shows the target is
// left in that format.
QImage rgb(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(colour);
    return image;
}

// Masks off the alpha byte, which pixel() returns as 255, so colours compare with qRgb values and
// with each other.
QRgb pixel(const QImage &image, int x, int y)
{
    return image.pixel(x, y) & 0xFFFFFF;
}

// One event per notch; a positive count sends an angle delta of −120, which the panel turns into
// scrolling towards larger offsets.
void wheel(QWidget *widget, int notches)
{
    const QPointF centre(widget->width() / 2.0, widget->height() / 2.0);
    for (int i = 0; i < std::abs(notches); ++i) {
        QWheelEvent event(centre, widget->mapToGlobal(centre), QPoint(), QPoint(0, notches > 0 ? -120 : 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(widget, &event);
    }
}

// The item of the middle panel whose caption is `caption`.
TpbButtonProfil *profilButton(TContactProfilBar &bar, const QString &caption)
{
    // dynamic_cast skips any item that is not a profile button; no matching caption answers
    // nullptr.
    for (int i = 0; i < bar.PN_Middle->Count(); ++i) {
        auto *button = dynamic_cast<TpbButtonProfil *>(bar.PN_Middle->GetItem(i));
        if (button && button->Caption() == caption)
            return button;
    }
    return nullptr;
}

QPoint headerPoint(TContactProfilBar &bar, TpbButton *button)
{
    // 10 pixels inside the item's top-left corner in the middle panel's coordinates, which lands
    // on the profile's header.
    return QPoint(10, bar.PN_Middle->itemTop(button) + 10);
}

} // namespace

// The profile bar: its pixel rules, pictures, scrolling and painting walk, and the bar bound
// to the host's profile manager.
class tst_ProfilBar : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void pixelOperations_data();
    void pixelOperations();
    void picturesAreFoundIgnoringCase();
    void classicPaintsPicturesOrButtonFace_data();
    void classicPaintsPicturesOrButtonFace();
    void wheelStopsAtTheEndWithOneBeep();
    void handlerThatRebuildsThePanelEndsTheWalk();
    void showsOnlyTheApplicationsTheUserMayUse();
    void headerOfAnotherProfileAsksForASwitch();
    void popupOffersWhatFitsTheProfile();
    void profilCloseLeavesNothingActive();
    void scrollStripFollowsTheMiddlePanel();
    void themeSwitchValidatesTheOffset();

private:
    // Profiles "Alfa", "Beta", "Gama" in the list; "Alfa" open as a user with the rights
    // {firm 3, person 0, diary 1, notes 2}.
    void openProfiles();
    std::unique_ptr<TContactProfilBar> makeBar(int height = 600);

    // Made in init and removed in cleanup, after the profile using it is closed.
    std::unique_ptr<Orv::Test::TestDirectory> m_dir;
    // Counted by the beep hook that init sets.
    int m_beeps = 0;
};

void tst_ProfilBar::init()
{
    m_dir = std::make_unique<Orv::Test::TestDirectory>();
    // Points the program's configuration, where the picture folder test later makes
    // config/orvanta/Bitmaps/ProfilBar, into this test's directory.
    qputenv("XDG_CONFIG_HOME", m_dir->filePath(u"config"_s).toUtf8());
    m_beeps = 0;
    // Counts beeps instead of sounding them; cleanup restores the system beep.
    pbSetBeepHook([this] { ++m_beeps; });
    pbSetBitmapFolder({});
    // Without this a theme switched in one test would stay active in the next.
    pbResetThemes();
}

void tst_ProfilBar::cleanup()
{
    // Closed before the directory holding the profile is removed.
    Host::PM().closeProfile();
    pbSetBeepHook({});
    pbSetBitmapFolder({});
    m_dir.reset();
}

void tst_ProfilBar::pixelOperations_data()
{
    QTest::addColumn<bool>("shade");
    QTest::addColumn<double>("factor");
    QTest::addColumn<QRgb>("picture");
    QTest::addColumn<QSize>("pictureSize");
    QTest::addColumn<QRgb>("expected");
    QTest::addColumn<bool>("done");
    // Only the picture's red counts: round(1.3 × (200 − 128)) = 94 gives 194, 244 and 344 clamped
    // to 255.
    QTest::newRow("shade hot, clamped at 255")
        << true << 1.3 << qRgb(200, 0, 0) << QSize(4, 3) << qRgb(194, 244, 255) << true;
    // 0.6 × (28 − 128) = −60 gives 40, 90, 190.
    QTest::newRow("shade normal, darker")
        << true << 0.6 << qRgb(28, 90, 90) << QSize(4, 3) << qRgb(40, 90, 190) << true;
    QTest::newRow("shade white leaves the target")
        << true << 1.3 << qRgb(255, 255, 255) << QSize(4, 3) << qRgb(100, 150, 250) << true;
    // A 3×3 picture against the 4×3 target: false, the target unchanged.
    QTest::newRow("shade unequal sizes") << true << 1.3 << qRgb(200, 0, 0) << QSize(3, 3) << qRgb(100, 150, 250)
                                         << false;
    QTest::newRow("overlay replaces") << false << 0.0 << qRgb(1, 2, 3) << QSize(4, 3) << qRgb(1, 2, 3) << true;
    // Only exact white is the key; 254 in one component is drawn.
    QTest::newRow("overlay near white replaces")
        << false << 0.0 << qRgb(255, 255, 254) << QSize(4, 3) << qRgb(255, 255, 254) << true;
    QTest::newRow("overlay white is the key")
        << false << 0.0 << qRgb(255, 255, 255) << QSize(4, 3) << qRgb(100, 150, 250) << true;
    QTest::newRow("overlay unequal sizes")
        << false << 0.0 << qRgb(1, 2, 3) << QSize(4, 4) << qRgb(100, 150, 250) << false;
}

void tst_ProfilBar::pixelOperations()
{
    QFETCH(bool, shade);
    QFETCH(double, factor);
    QFETCH(QRgb, picture);
    QFETCH(QSize, pictureSize);
    QFETCH(QRgb, expected);
    QFETCH(bool, done);
    QImage target = rgb(4, 3, qRgb(100, 150, 250));
    const QImage source = rgb(pictureSize.width(), pictureSize.height(), picture);
    QCOMPARE(shade ? pbShade(target, source, factor) : pbTransparentOverlay(target, source), done);
    // Holds whether or not the operation succeeded.
    QCOMPARE(target.format(), QImage::Format_RGB888);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x)
            QCOMPARE(pixel(target, x, y), expected & 0xFFFFFF);
    }
}

void tst_ProfilBar::picturesAreFoundIgnoringCase()
{
    const QString folder = m_dir->filePath(u"pictures"_s);
    m_dir->dir(u"pictures"_s);
    // Stored as classic-FOLDER2.BMP, so only the lookup ignoring case finds Folder 2.
    QVERIFY(rgb(5, 6, qRgb(10, 20, 30)).save(folder + u"/classic-FOLDER2.BMP"_s, "BMP"));
    // The file exists but holds no picture, so reading it answers false.
    QVERIFY(Orv::Test::writeFile(folder + u"/Classic-Folder3.bmp"_s, "not a picture"));
    pbSetBitmapFolder(folder);
    TpbThemeBitmap theme;
    QImage picture;
    QVERIFY(theme.GetBitmap(u"Folder"_s, 2, picture));
    QCOMPARE(picture.size(), QSize(5, 6));
    QCOMPARE(picture.format(), QImage::Format_RGB888);
    QVERIFY(!theme.GetBitmap(u"Folder"_s, 3, picture)); // unreadable
    QVERIFY(!theme.GetBitmap(u"Folder"_s, 4, picture)); // missing
    QVERIFY(!theme.GetBitmap(QString(), 0, picture));   // an application without a name

    // A folder that does not exist gives no pictures, not the built-in artwork.
    pbSetBitmapFolder(m_dir->filePath(u"none"_s));
    QVERIFY(!TpbThemeBitmap().GetBitmap(u"ButtonA"_s, 0, picture));
    // No folder in the program directory: the artwork built into the library.
    pbSetBitmapFolder({});
    // A Qt resource path, the artwork built into the library.
    QCOMPARE(pbBitmapFolder(), u":/profilbar/"_s);
    QVERIFY(TpbThemeBitmap().GetBitmap(u"ButtonA"_s, 0, picture));
    QCOMPARE(picture.size(), QSize(80, 58));
    // The button theme reads its own "Button-" pictures from the same folder.
    QVERIFY(TpbThemeButton().GetBitmap(u"AgendaD"_s, 0, picture));
    // A folder in the program directory replaces it.
    m_dir->dir(u"config/orvanta/Bitmaps/ProfilBar"_s);
    // The default is looked up again on each call, so the folder made after restoring it takes
    // effect at once.
    QVERIFY(pbBitmapFolder().endsWith(u"/orvanta/Bitmaps/ProfilBar/"_s));
    // The new folder is empty and replaces the built-in artwork, so ButtonA is now missing.
    QVERIFY(!TpbThemeBitmap().GetBitmap(u"ButtonA"_s, 0, picture));
}

void tst_ProfilBar::classicPaintsPicturesOrButtonFace_data()
{
    QTest::addColumn<bool>("artwork");
    QTest::newRow("built-in artwork") << true;
    QTest::newRow("no pictures") << false;
}

void tst_ProfilBar::classicPaintsPicturesOrButtonFace()
{
    QFETCH(bool, artwork);
    // A folder path that is never created, so the bitmap theme has no pictures.
    if (!artwork)
        pbSetBitmapFolder(m_dir->filePath(u"empty"_s));
    auto bar = makeBar(400);
    const QImage shot = bar->grab().toImage();
    const QRgb face = Visual::vcl(clBtnFace).rgb() & 0xFFFFFF;
    QImage picture;
    // Also confirms which case the row sets up.
    const bool found = TpbThemeBitmap().GetBitmap(u"ButtonA"_s, 0, picture);
    QCOMPARE(found, artwork);
    // Probes inside the profile manager's button and the information button.
    const QPoint top(40, 8);
    // The information button fills the bar's bottom 58 pixels; the probe is 8 below its top.
    const QPoint info(40, bar->height() - 58 + 8);
    if (artwork) {
        QCOMPARE(pixel(shot, top.x(), top.y()), pixel(picture, top.x(), top.y()));
        QVERIFY(pixel(shot, info.x(), info.y()) != face);
    } else {
        QCOMPARE(pixel(shot, top.x(), top.y()), face);
        QCOMPARE(pixel(shot, info.x(), info.y()), face);
    }
    // Below the last profile the panel is button face in both cases.
    QCOMPARE(pixel(shot, 40, bar->height() - 58 - 23 - 3), face);
}

void tst_ProfilBar::wheelStopsAtTheEndWithOneBeep()
{
    TpbPanel panel;
    panel.resize(80, 300);
    for (int i = 0; i < 10; ++i) {
        auto *button = new TpbButtonProfil;
        button->SetCaption(u"Profil %1"_s.arg(i + 1));
        panel.AddItem(button);
    }
    // Ten profile buttons of the bitmap theme's 58 pixels each.
    QCOMPARE(panel.GetButtonsHeight(), 580);
    wheel(&panel, 10);
    // The end is 580 − 300 = 280; at 32 per notch nine notches reach it, and the surplus notches
    // add only one beep.
    QCOMPARE(panel.ScrollOffset(), 280);
    QCOMPARE(m_beeps, 1);
    wheel(&panel, -3);
    // 280 − 3 × 32 = 184; scrolling away from the end never beeps.
    QCOMPARE(panel.ScrollOffset(), 184);
    QCOMPARE(m_beeps, 1);

    // Fewer items than the panel holds: the wheel does nothing at all.
    TpbPanel small;
    small.resize(80, 300);
    small.AddItem(new TpbButtonProfil);
    wheel(&small, 4);
    QCOMPARE(small.ScrollOffset(), 0);
    QCOMPARE(m_beeps, 1);
}

void tst_ProfilBar::handlerThatRebuildsThePanelEndsTheWalk()
{
    TpbPanel panel;
    panel.resize(80, 300);
    int panelClicks = 0;
    int secondClicks = 0;
    // The panel's own handler must not run once the item's handler has rebuilt the panel.
    panel.OnMouseDown = [&](TpbPanel *, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { ++panelClicks; };
    auto *first = new TpbButton;
    auto *second = new TpbButton;
    second->OnMouseDown = [&](TpbButton *, const TpbMouseInfo &) { ++secondClicks; };
    // A synchronous rebuild frees the clicked button while its click is handled.
    first->OnMouseDown = [&](TpbButton *, const TpbMouseInfo &) {
        panel.Clear();
        auto *fresh = new TpbButton;
        fresh->SetCaption(u"nový"_s);
        panel.AddItem(fresh);
    };
    panel.AddItem(first);
    panel.AddItem(second);
    panel.show();
    // (10, 10) lies inside the first button, the one whose handler clears the panel.
    QTest::mouseClick(&panel, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(panel.Count(), 1);
    QCOMPARE(panel.GetItem(0)->Caption(), u"nový"_s);
    // The click must not reach the second button, which Clear removed.
    QCOMPARE(secondClicks, 0);
    QCOMPARE(panelClicks, 0);
}

void tst_ProfilBar::openProfiles()
{
    for (const QString &name : {u"Alfa"_s, u"Beta"_s, u"Gama"_s}) {
        const QString path = m_dir->filePath(name.toLower());
        Host::TProfileManager::createProfile(path, name, 7, false);
        Host::PM().profilList().registerProfile(path, name);
    }
    const QString alfa = m_dir->filePath(u"alfa"_s);
    {
        Db::Connection db;
        db.openProfile(alfa);
        // ACCESS_PERSON 0 is what leaves the persons application out in
        // showsOnlyTheApplicationsTheUserMayUse.
        db.execute(u"INSERT INTO \"USERS\" (\"CPCU\", \"CU\", \"DOMNAME\", \"FULLNAME\", \"ACCESS_TOTAL\","
                   " \"ACCESS_FIRM\", \"ACCESS_PERSON\", \"ACCESS_DIAR\", \"ACCESS_NOTE\")"
                   " VALUES (7, 50, 'NOVAK', 'Jan Novák', 1, 3, 0, 1, 2)"_s);
    }
    Host::PM().openProfile(alfa, u"NOVAK"_s);
    // The renamed notes caption shows up as "4 Úkoly" in the application list.
    Host::PM().profil().setApplicationCaption(Host::caNote, u"Úkoly"_s);
}

std::unique_ptr<TContactProfilBar> tst_ProfilBar::makeBar(int height)
{
    auto bar = std::make_unique<TContactProfilBar>();
    // Only the height changes; the bar keeps its own width.
    bar->resize(bar->width(), height);
    bar->SetApplicationInfo(&Host::ApplicationInfo());
    // Fills the panels from the host's state; processEvents then lets pending layout and painting
    // run.
    bar->ProfilChange();
    bar->show();
    QCoreApplication::processEvents();
    return bar;
}

void tst_ProfilBar::showsOnlyTheApplicationsTheUserMayUse()
{
    openProfiles();
    auto bar = makeBar();
    // One profile button for each of the three registered profiles.
    QCOMPARE(bar->PN_Middle->Count(), 3);
    TpbButtonProfil *alfa = profilButton(*bar, u"Alfa"_s);
    QVERIFY(alfa && alfa->Active() && alfa->Expanded() && alfa->GetLogged());
    QStringList applications;
    for (int i = 0; i < alfa->ButtonCount(); ++i)
        applications << u"%1 %2"_s.arg(alfa->GetButton(i)->ID()).arg(alfa->GetButton(i)->Caption());
    // Persons (ID 2) is missing because its right is 0.
    QCOMPARE(applications, (QStringList{u"1 Firmy"_s, u"3 Diář"_s, u"4 Úkoly"_s}));
    QVERIFY(alfa->GetButton(2)->AutoSize());
    QVERIFY(!profilButton(*bar, u"Beta"_s)->Expanded());
    QVERIFY(!profilButton(*bar, u"Beta"_s)->GetLogged());

    // The diary's button asks the host to show the diary, once the click is over.
    QSignalSpy jumps(&Host::ApplicationInfo(), &Host::TApplicationInfo::subjectJumpRequested);
    // The diary is the second application button: below the header and the first button's height.
    const int diaryTop = bar->PN_Middle->itemTop(alfa) + alfa->HeaderHeight() + alfa->GetButton(0)->GetHeight();
    QTest::mouseClick(bar->PN_Middle, Qt::LeftButton, {}, QPoint(40, diaryTop + 5));
    QCOMPARE(jumps.count(), 1);
    QCOMPARE(jumps.at(0).at(0).toInt(), int(Host::caDiar));
    // The host is asked at once but switches only from the event loop, which QTRY_COMPARE lets
    // run.
    QCOMPARE(Host::PM().currentApplication(), 0);
    QTRY_COMPARE(Host::PM().currentApplication(), int(Host::caDiar));
    // The bar marks the active application only when told of the switch.
    bar->SwitchedTo(Host::caDiar);
    QVERIFY(alfa->GetButton(1)->Active());
    QVERIFY(!alfa->GetButton(0)->Active());
}

void tst_ProfilBar::headerOfAnotherProfileAsksForASwitch()
{
    openProfiles();
    auto bar = makeBar();
    // With this connection the bar is refilled after the profile changes, so the buttons are
    // looked up again below.
    connect(&Host::PM(), &Host::TProfileManager::AfterChangeProfil, bar.get(), &TContactProfilBar::ProfilChange);
    QSignalSpy switches(&Host::ApplicationInfo(), &Host::TApplicationInfo::profilSwitchRequested);
    TpbButtonProfil *beta = profilButton(*bar, u"Beta"_s);
    QTest::mouseClick(bar->PN_Middle, Qt::LeftButton, {}, headerPoint(*bar, beta));
    QCOMPARE(switches.count(), 1);
    // The clicked profile stays folded until the switch has happened.
    QVERIFY(!beta->Expanded());
    QCOMPARE(Host::PM().profil().name(), u"Alfa"_s); // the switch waits for the event loop

    QTRY_COMPARE(Host::PM().profil().name(), u"Beta"_s);
    TpbButtonProfil *shown = profilButton(*bar, u"Beta"_s);
    // Looked up again after the bar is refilled rather than reusing `beta`.
    QVERIFY(shown->Active());
    QVERIFY(shown->Expanded());
    QCOMPARE(shown->ButtonCount(), 4); // the supervisor may use all four
    QVERIFY(profilButton(*bar, u"Alfa"_s)->GetLogged());
    QVERIFY(!profilButton(*bar, u"Alfa"_s)->Expanded());

    // The open profile's header folds it up and unfolds it again without asking the host.
    QTest::mouseClick(bar->PN_Middle, Qt::LeftButton, {}, headerPoint(*bar, shown));
    QVERIFY(!shown->Expanded());
    QTest::mouseClick(bar->PN_Middle, Qt::LeftButton, {}, headerPoint(*bar, shown));
    QVERIFY(shown->Expanded());
    // Still the one switch request of the first click.
    QCOMPARE(switches.count(), 1);
}

void tst_ProfilBar::popupOffersWhatFitsTheProfile()
{
    openProfiles();
    auto bar = makeBar();
    const auto rightClick = [&](const QPoint &at) {
        QTest::mouseClick(bar->PN_Middle, Qt::RightButton, {}, at);
        // The menu is closed after every right click; QAction::isVisible reads each action's own
        // flag, so the checks still see what the click set.
        bar->PM_Popup->hide();
    };
    struct Expected
    {
        bool open, login, close;
    };
    const auto check = [&](const Expected &expected, const QString &name) {
        QCOMPARE(bar->MI_Open->isVisible(), expected.open);
        QCOMPARE(bar->MI_OpenLogin->isVisible(), expected.login);
        QCOMPARE(bar->MI_Close->isVisible(), expected.close);
        // The separator shows exactly when the login item does.
        QCOMPARE(bar->MI_Separator->isVisible(), expected.login);
        if (expected.login) {
            QCOMPARE(bar->MI_Open->text(), u"Otevřít profil ["_s + name + u']');
            QCOMPARE(bar->MI_OpenLogin->text(), u"Otevřít profil s přihlášením ["_s + name + u']');
            QCOMPARE(bar->MI_Close->text(), u"Zavřít profil ["_s + name + u']');
        }
    };
    // The open profile offers logging in and closing, not opening.
    rightClick(headerPoint(*bar, profilButton(*bar, u"Alfa"_s)));
    check({false, true, true}, u"Alfa"_s);
    rightClick(headerPoint(*bar, profilButton(*bar, u"Beta"_s)));
    check({true, true, false}, u"Beta"_s);
    // Below the profiles no profile item is offered, and the item texts are not checked.
    rightClick(QPoint(10, bar->PN_Middle->height() - 5)); // below the profiles
    check({false, false, false}, {});
    QVERIFY(bar->MI_ProfilManager->isVisible());
    // The theme item stays hidden until setThemeMenuVisible(true).
    QVERIFY(!bar->MI_Theme->isVisible());
    bar->setThemeMenuVisible(true);
    QVERIFY(bar->MI_Theme->isVisible() && bar->MI_LastSeparator->isVisible());

    // Closing from the menu logs out of the open profile, after the menu's handler.
    rightClick(headerPoint(*bar, profilButton(*bar, u"Alfa"_s)));
    // The profile is still current right after trigger; it closes later from the event loop.
    bar->MI_Close->trigger();
    QVERIFY(Host::PM().currentProfile());
    QTRY_VERIFY(!Host::PM().currentProfile());
    QVERIFY(Host::PM().loggedProfiles().isEmpty());
}

void tst_ProfilBar::profilCloseLeavesNothingActive()
{
    openProfiles();
    auto bar = makeBar();
    // The manager closes first, then the bar is told, as the host does.
    Host::PM().closeProfile();
    bar->ProfilClose();
    for (int i = 0; i < bar->PN_Middle->Count(); ++i) {
        auto *button = static_cast<TpbButtonProfil *>(bar->PN_Middle->GetItem(i));
        QVERIFY(!button->Active());
        QVERIFY(!button->Expanded());
        QCOMPARE(button->ButtonCount(), 0);
    }
    QVERIFY(!bar->activeProfilButton());
    // With no profile active both calls must leave the bar unchanged.
    bar->SwitchedTo(1); // nothing to switch in
    bar->ReloadApplications();
    // Three folded headers of 58 pixels and no application buttons.
    QCOMPARE(bar->PN_Middle->GetButtonsHeight(), 3 * 58);
}

void tst_ProfilBar::scrollStripFollowsTheMiddlePanel()
{
    openProfiles();
    auto bar = makeBar(600);
    // Three profiles fit in a 600-pixel bar, so scrolling is not needed.
    QVERIFY(!bar->scrollButton()->Enabled());
    // Eight more profiles, eleven in all, overflow the middle panel.
    for (int i = 0; i < 8; ++i)
        Host::PM().profilList().registerProfile(m_dir->filePath(u"dalsi%1"_s.arg(i)), u"Další %1"_s.arg(i));
    bar->ProfilChange();
    QVERIFY(bar->PN_Middle->GetButtonsHeight() > bar->PN_Middle->height());
    QVERIFY(bar->scrollButton()->Enabled());
    // The strip's right half scrolls down by 32, its left half up.
    const int stripY = bar->PN_Bottom->itemTop(bar->scrollButton()) + 5;
    // x = 60 lies in the strip's right half (40..79), x = 10 in its left.
    QTest::mouseClick(bar->PN_Bottom, Qt::LeftButton, {}, QPoint(60, stripY));
    // One strip click moves by 32, as a wheel notch does.
    QCOMPARE(bar->PN_Middle->ScrollOffset(), 32);
    QTest::mouseClick(bar->PN_Bottom, Qt::LeftButton, {}, QPoint(10, stripY));
    QCOMPARE(bar->PN_Middle->ScrollOffset(), 0);
    QCOMPARE(m_beeps, 0);
    // Already at offset 0, another click up beeps once.
    QTest::mouseClick(bar->PN_Bottom, Qt::LeftButton, {}, QPoint(10, stripY));
    QCOMPARE(m_beeps, 1);
}

void tst_ProfilBar::themeSwitchValidatesTheOffset()
{
    openProfiles();
    for (int i = 0; i < 8; ++i)
        Host::PM().profilList().registerProfile(m_dir->filePath(u"dalsi%1"_s.arg(i)), u"Další %1"_s.arg(i));
    auto bar = makeBar(500);
    // Fifty notches are far more than needed to reach the end.
    wheel(bar->PN_Middle, 50);
    const int classicEnd = bar->PN_Middle->GetButtonsHeight() - bar->PN_Middle->height();
    QCOMPARE(bar->PN_Middle->ScrollOffset(), classicEnd);

    TpbThemeService *standard = pbThemes().GetService(pbThemes().Count() - 1);
    QCOMPARE(standard->GetDesc(), u"Tlačítkový vzhled - Standard"_s);
    // The button theme's profile headers are 49 pixels instead of 58, so the content shrinks and
    // the offset must be clamped down to the new end.
    bar->setActiveTheme(standard);
    const int buttonEnd = bar->PN_Middle->GetButtonsHeight() - bar->PN_Middle->height();
    QVERIFY(buttonEnd < classicEnd);
    QCOMPARE(bar->PN_Middle->ScrollOffset(), buttonEnd);
    // The button theme's width; a bar without an active theme is 94 wide.
    QCOMPARE(bar->width(), 80);
    // The button themes draw the strip themselves, so it shows nothing stale.
    const QImage shot = bar->grab().toImage();
    // The strip's middle row: above the 58-pixel information button and 11 into the 23-pixel
    // strip; x = 20 is the left half's centre, where its arrow lies, and x = 5 is plain button
    // face.
    const int stripY = bar->height() - 58 - 23 + 11;
    QVERIFY(pixel(shot, 20, stripY) != pixel(shot, 5, stripY)); // an arrow on button face
}

QTEST_MAIN(tst_ProfilBar)
#include "tst_ProfilBar.moc"
