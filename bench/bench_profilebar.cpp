// bench_profilebar: the profile bar's incremental painting against a full redraw of the
// same frames. 40 profiles (one open, with its applications), the mouse swept down and up
// over the middle panel; after every move the frame is painted: once with what the bar's
// walk asked to repaint, once with the whole panel. Pictures are read from files at every
// paint in both runs. Prints both times and their ratio (goal: at most 0.2).

#include "components/profilebar/ProfilBar.h"
#include "components/profilebar/ProfilBarThemeServices.h"

#include "hostapi/TApplicationInfo.h"
#include "hostapi/TProfileManager.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>

using namespace Qt::StringLiterals;
using namespace ProfilBar;

namespace {

constexpr int Profiles = 40;
constexpr int Passes = 3;
constexpr int Step = 3;

struct Run
{
    qint64 nanoseconds = 0;
    int frames = 0;
};

void move(QWidget *panel, const QPoint &at)
{
    QMouseEvent event(QEvent::MouseMove, at, panel->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(panel, &event);
}

// One sweep per pass, down and up the middle panel; `full` repaints the whole panel.
Run sweep(TContactProfilBar &bar, bool full)
{
    TpbPanel *panel = bar.PN_Middle;
    QList<int> ys;
    for (int y = 0; y < panel->height(); y += Step)
        ys << y;
    for (int y = panel->height() - 1; y >= 0; y -= Step)
        ys << y;
    Run run;
    QElapsedTimer timer;
    timer.start();
    for (int pass = 0; pass < Passes; ++pass) {
        for (const int y : std::as_const(ys)) {
            move(panel, QPoint(40, y));
            if (full)
                panel->update();
            QCoreApplication::processEvents();
            ++run.frames;
        }
    }
    run.nanoseconds = timer.nsecsElapsed();
    return run;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", dir.filePath(u"config"_s).toUtf8());

    // The pictures as files, so every paint reads them from disk.
    const QString pictures = dir.filePath(u"pictures"_s);
    QDir().mkpath(pictures);
    for (QDirIterator it(u":/profilbar"_s); it.hasNext();) {
        const QString file = it.next();
        QFile::copy(file, pictures + u'/' + QFileInfo(file).fileName());
    }
    pbSetBitmapFolder(pictures);

    Host::PM().profilList().setPersistent(false);
    const QString open = dir.filePath(u"profil"_s);
    Host::TProfileManager::createProfile(open, u"Otevřený profil"_s, 1, false);
    for (int i = 1; i < Profiles; ++i)
        Host::PM().profilList().registerProfile(dir.filePath(u"p%1"_s.arg(i)), u"Profil číslo %1"_s.arg(i));
    Host::PM().openProfile(open);

    TContactProfilBar bar;
    bar.resize(bar.width(), 600);
    bar.SetApplicationInfo(&Host::ApplicationInfo());
    bar.ProfilChange();
    bar.show();
    QCoreApplication::processEvents();

    sweep(bar, false); // warm-up: fonts, caches
    const Run incremental = sweep(bar, false);
    const Run full = sweep(bar, true);
    const double ratio = double(incremental.nanoseconds) / double(full.nanoseconds);
    out << "profiles: " << Profiles << ", frames per run: " << incremental.frames << '\n'
        << "incremental: " << QString::number(incremental.nanoseconds / 1e6, 'f', 1) << " ms\n"
        << "full redraw: " << QString::number(full.nanoseconds / 1e6, 'f', 1) << " ms\n"
        << "ratio incremental/full: " << QString::number(ratio, 'f', 3) << " (goal <= 0.2)\n";
    Host::PM().closeProfile();
    return 0;
}
