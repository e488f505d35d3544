/*
 * Implements "profilebar". It builds the real profile bar widget offscreen on the host's profile
 * list, optionally with one profile opened. It applies the chosen theme, look, height, bitmap
 * folder and wheel turns. Then it either prints every visible item of the three panels as
 * tab-separated lines or saves the bar as a PNG. The process-wide settings (themes in use, the
 * bar's theme list, the bitmap folder, the beep hook and whether the profile list is saved) are
 * set before the bar is created. The beep hook counts into a local variable and is removed on
 * every exit.
 */
#include "ProfileBarCommand.h"

#include "ArgumentReader.h"

#include "components/profilebar/ProfilBar.h"
#include "components/profilebar/ProfilBarThemeServices.h"

#include "hostapi/TApplicationInfo.h"
#include "hostapi/TProfileManager.h"

#include "visual/Look.h"

#include "contactdb/Connection.h"

#include "base/Errors.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QWheelEvent>

using namespace Qt::StringLiterals;
using namespace ProfilBar;

namespace Host {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("Host::ProfileBarCommand", text);
}

// Builds the flags in a fixed order: active, expanded, logged, enabled. A plain active button
// gives "active", and one with none gives "-". Expanded and logged are read only from profile
// buttons, enabled only from scroll buttons.
QString flagsOf(const TpbButton &button)
{
    QStringList flags;
    if (button.Active())
        flags << u"active"_s;
    if (const auto *profil = dynamic_cast<const TpbButtonProfil *>(&button)) {
        if (profil->Expanded())
            flags << u"expanded"_s;
        if (profil->GetLogged())
            flags << u"logged"_s;
    }
    if (const auto *scroll = dynamic_cast<const TpbButtonScroll *>(&button); scroll && scroll->Enabled())
        flags << u"enabled"_s;
    return flags.isEmpty() ? u"-"_s : flags.join(u',');
}

void printItem(QTextStream &out, const QString &panel, int y, const TpbButton &button, const QString &kind, int number)
{
    // Newlines in a caption become spaces, so each item stays on one tab-separated line.
    out << panel << '\t' << y << '\t' << button.GetHeight() << '\t' << kind << '\t' << number << '\t'
        << QString(button.Caption()).replace(u'\n', u' ') << '\t' << flagsOf(button) << '\n';
}

// Prints only visible items. A profile button prints its profile number, or 0 when it has none.
// When expanded, it also prints one "app" line per visible application button. The y of these
// lines is summed from the header and app heights rather than asked of the panel. For example, top
// 40, header 24 and two apps 20 high give y 64 and 84.
void printPanel(QTextStream &out, const QString &name, const TpbPanel &panel)
{
    for (int i = 0; i < panel.Count(); ++i) {
        const TpbButton *item = panel.GetItem(i);
        if (!item->Visible())
            continue;
        const int top = panel.itemTop(item);
        if (const auto *profil = dynamic_cast<const TpbContactButtonProfil *>(item)) {
            printItem(out, name, top, *profil, u"profile"_s, profil->Profil() ? profil->Profil()->number : 0);
            if (!profil->Expanded())
                continue;
            int y = top + profil->HeaderHeight();
            for (int a = 0; a < profil->ButtonCount(); ++a) {
                const TpbButtonAgenda *application = profil->GetButton(a);
                if (!application->Visible())
                    continue;
                printItem(out, name, y, *application, u"app"_s, application->ID());
                y += application->GetHeight();
            }
        } else if (dynamic_cast<const TpbButtonScroll *>(item)) {
            printItem(out, name, top, *item, u"scroll"_s, 0);
        } else {
            printItem(out, name, top, *item, u"button"_s, 0);
        }
    }
}

// The theme of that command-line name; nullptr when the list has none (XP without themes).
TpbThemeService *themeNamed(const QString &name)
{
    // "classic" takes the first service that is not a TpbThemeButton. "xp" and "standard" need a
    // button theme of the matching style. When several fit, the first in list order wins.
    TpbThemeServices &themes = pbThemes();
    for (int i = 0; i < themes.Count(); ++i) {
        TpbThemeService *service = themes.GetService(i);
        const auto *button = dynamic_cast<const TpbThemeButton *>(service);
        if ((name == u"classic"_s && !button) || (name == u"xp"_s && button && button->style() == bsButtonXP)
            || (name == u"standard"_s && button && button->style() == bsButton))
            return service;
    }
    return nullptr;
}

// Sends |notches| events of 120 units each, one standard notch of angleDelta, at the panel's
// centre. Zero sends none. sendEvent delivers each event before returning, so the scroll is done
// when this returns.
void turnWheel(QWidget *panel, int notches)
{
    const QPointF centre(panel->width() / 2.0, panel->height() / 2.0);
    for (int i = 0; i < std::abs(notches); ++i) {
        // Negative notches turn the wheel up, towards the first profiles.
        QWheelEvent event(centre, panel->mapToGlobal(centre), QPoint(), QPoint(0, notches < 0 ? 120 : -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(panel, &event);
    }
}

} // namespace

QString ProfileBarCommand::name() const
{
    return u"profilebar"_s;
}

QString ProfileBarCommand::usage() const
{
    return u"  profilebar [--profile DIR] [--theme classic|xp|standard] [--look themed|classic]\n"
           "             [--height N] [--wheel N] [--bitmaps DIR] (--dump | --screenshot FILE.png)\n"
           "      the host's profile bar (N pixels high, 600 by default) on the profile list with\n"
           "      the profile DIR open; --wheel turns the wheel N notches over the profiles\n"
           "      (negative: up); --bitmaps reads the pictures from DIR (a missing DIR: none);\n"
           "      \"xp\" needs the themed look (the default). --dump prints per item\n"
           "      panel, y, height, kind (button|profile|app|scroll), profile or application\n"
           "      number, caption and flags (active,expanded,logged,enabled or -), then\n"
           "      panels, the three heights, offset=N, beeps=N and theme=NAME\n"_s;
}

int ProfileBarCommand::run(const QStringList &arguments, QTextStream &out)
{
    ArgumentReader reader(arguments);
    const QString profile = reader.takeValue(u"--profile"_s);
    const QString theme = reader.takeValue(u"--theme"_s, u"classic"_s);
    const QString look = reader.takeValue(u"--look"_s, u"themed"_s);
    // Heights outside 200 to 10000 are refused below; 600 is used when --height is absent.
    const int height = reader.takeInteger(u"--height"_s, 600);
    const int notches = reader.takeInteger(u"--wheel"_s, 0);
    // Presence is read from the raw argument list, so an explicitly empty --bitmaps value can be
    // told from a missing option and refused below.
    const bool bitmapsGiven = arguments.contains(u"--bitmaps"_s);
    const QString bitmaps = reader.takeValue(u"--bitmaps"_s);
    const bool dumping = reader.takeFlag(u"--dump"_s);
    const QString screenshot = reader.takeValue(u"--screenshot"_s);
    if (!reader.rest().isEmpty())
        throw UsageError(tr("Nadbytečný argument: %1").arg(reader.rest().first()));
    // Exactly one output is required: both options, or neither, make the two sides equal and are
    // refused.
    if (dumping == !screenshot.isEmpty())
        throw UsageError(tr("Zadejte právě jednu z voleb --dump a --screenshot."));
    if (theme != u"classic"_s && theme != u"xp"_s && theme != u"standard"_s)
        throw UsageError(tr("Neznámý vzhled lišty: %1 (classic, xp nebo standard)").arg(theme));
    if (look != u"themed"_s && look != u"classic"_s)
        throw UsageError(tr("Neznámý vzhled: %1 (themed nebo classic)").arg(look));
    if (height < 200 || height > 10'000)
        throw UsageError(tr("Výška lišty musí být 200 až 10000 bodů: %1").arg(height));
    if (bitmapsGiven && bitmaps.isEmpty())
        throw UsageError(tr("Volba --bitmaps potřebuje složku."));

    // The look is set before pbResetThemes() rebuilds the bar's theme list, so the lookup below
    // sees the list for that look. A null result is reported as xp asked for without themes.
    Visual::setThemesInUse(look == u"themed"_s);
    pbResetThemes();
    TpbThemeService *service = themeNamed(theme);
    if (!service)
        throw UsageError(tr("Vzhled xp potřebuje motivy vzhledu (--look themed)."));
    // A relative folder is made absolute against the current directory; without the option an
    // empty folder is passed.
    pbSetBitmapFolder(bitmapsGiven ? QDir(bitmaps).absolutePath() : QString());

    // The bar only looks: nothing of the user's profile list is written.
    PM().profilList().setPersistent(false);
    if (!profile.isEmpty()) {
        if (!QFileInfo::exists(Db::Connection::profileDatabasePath(profile)))
            throw EOrvUserError(tr("V adresáři %1 není žádný profil.").arg(QDir::toNativeSeparators(profile)));
        PM().openProfile(profile);
    }
    int beeps = 0;
    // Each beep the bar makes while it is built, scrolled or dumped is counted and printed as
    // beeps=N. The guard is declared after beeps, so it is destroyed first and clears the hook on
    // every exit, thrown exceptions included, before the counter goes away.
    pbSetBeepHook([&beeps] { ++beeps; });
    const auto unhook = qScopeGuard([] { pbSetBeepHook({}); });

    // The theme, height and application info are set before ProfilChange() fills the bar from the
    // profile list. show() and the first processEvents() lay the bar out, so the wheel acts on a
    // sized middle panel. The second processEvents() settles the scroll before dumping or
    // grabbing.
    TContactProfilBar bar;
    bar.setActiveTheme(service);
    bar.resize(bar.width(), height);
    bar.SetApplicationInfo(&ApplicationInfo());
    bar.ProfilChange();
    bar.show();
    QCoreApplication::processEvents();
    turnWheel(bar.PN_Middle, notches);
    QCoreApplication::processEvents();

    if (dumping) {
        dump(bar, theme, beeps, out);
    } else if (!bar.grab().save(screenshot, "PNG")) {
        throw EOrvUserError(tr("Obrázek %1 nelze uložit.").arg(QDir::toNativeSeparators(screenshot)));
    }
    PM().closeProfile();
    return 0;
}

// Prints the top, middle and bottom panels in that order. It ends with one line: "panels", the
// three panel heights, the middle panel's scroll offset, the counted beeps and the theme name as
// given on the command line.
void ProfileBarCommand::dump(const TContactProfilBar &bar, const QString &theme, int beeps, QTextStream &out)
{
    printPanel(out, u"top"_s, *bar.PN_Top);
    printPanel(out, u"middle"_s, *bar.PN_Middle);
    printPanel(out, u"bottom"_s, *bar.PN_Bottom);
    out << "panels\t" << bar.PN_Top->height() << '\t' << bar.PN_Middle->height() << '\t' << bar.PN_Bottom->height()
        << "\toffset=" << bar.PN_Middle->ScrollOffset() << "\tbeeps=" << beeps << "\ttheme=" << theme << '\n';
}

} // namespace Host
