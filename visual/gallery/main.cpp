// orv-gallery: every control of the library in both looks, and checks from outside.
//   orv-gallery                    a window listing the samples, with a look switch
//   orv-gallery --screenshot DIR   writes DIR/<look>-<control>.png for each sample and look
//   orv-gallery --history-save INI SECTION TEXT
//   orv-gallery --grid-widths W1,W2,... --client N [--drag COL=W] [--client-after M]

#include "GalleryChecks.h"
#include "GalleryWindow.h"
#include "Showcase.h"

#include "visual/TBackgroundPicture.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>

#include <cstdio>

namespace {

// Renders every sample offscreen in both looks and saves each as a PNG in the directory. It
// returns 0 when all files are written and 1 on the first directory or file that cannot be
// written.
int screenshots(const QString &directory)
{
    // mkpath also succeeds when the directory already exists, so a run can write into an existing
    // screenshot folder.
    if (!QDir().mkpath(directory)) {
        std::fprintf(stderr, "orv-gallery: cannot create %s\n", qPrintable(directory));
        return 1;
    }
    // The look is applied before the showcases are built, so each factory creates its control
    // under the current look. The themed pass runs first, then the classic one.
    for (bool themed : {true, false}) {
        applyLook(themed);
        for (const Showcase &sample : showcases()) {
            // Clears the process-wide background picture before each sample, so a picture left set
            // by an earlier sample is not tiled into this capture.
            Visual::Background().clear();
            QWidget *widget = sample.create();
            // WA_DontShowOnScreen lets show() polish and lay out the widget without a visible
            // window. processEvents then delivers the pending layout and paint events before
            // grab() renders it.
            widget->setAttribute(Qt::WA_DontShowOnScreen);
            widget->show();
            QApplication::processEvents();
            // For example, the themed look and a sample named "button" give DIR/themed-button.png.
            const QString file = QStringLiteral("%1/%2-%3.png")
                                     .arg(directory, themed ? QStringLiteral("themed") : QStringLiteral("classic"),
                                          sample.name);
            if (!widget->grab().save(file)) {
                std::fprintf(stderr, "orv-gallery: cannot write %s\n", qPrintable(file));
                return 1;
            }
            delete widget;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Shows every control of the Orvanta control library."));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("screenshot"),
                      QStringLiteral("Write DIR/<look>-<name>.png for every control and form, in the themed and the "
                                     "classic look."),
                      QStringLiteral("DIR")});
    parser.addOption({QStringLiteral("history-save"),
                      QStringLiteral("Load the combo box history of SECTION (the first argument) from the ini file "
                                     "INI, make TEXT (the second argument) its text, save the history and print the "
                                     "reloaded items one per line: orv-gallery --history-save INI SECTION TEXT."),
                      QStringLiteral("INI")});
    parser.addOption({QStringLiteral("grid-widths"),
                      QStringLiteral("Lay out a proportional grid of these column widths (one of them may be "
                                     "\"auto\": a grid with that auto column) and print its widths, comma-separated, "
                                     "after set-up, after --drag and after --client-after, one line each."),
                      QStringLiteral("W1,W2,...")});
    parser.addOption(
        {QStringLiteral("client"), QStringLiteral("The grid's client width for --grid-widths."), QStringLiteral("N")});
    parser.addOption({QStringLiteral("drag"),
                      QStringLiteral("Drag the right edge of column COL (from 1) until it is W wide, as a user does."),
                      QStringLiteral("COL=W")});
    parser.addOption({QStringLiteral("client-after"), QStringLiteral("Then resize the grid to client width M."),
                      QStringLiteral("M")});
    parser.addPositionalArgument(QStringLiteral("SECTION TEXT"), QStringLiteral("With --history-save."));
    // process() handles --help and unknown options itself and ends the program, so the checks
    // below see only valid options.
    parser.process(app);
    // The modes are checked in a fixed order: --screenshot wins over --history-save, which wins
    // over --grid-widths. The window opens only when none of them is set.
    if (parser.isSet(QStringLiteral("screenshot")))
        return screenshots(parser.value(QStringLiteral("screenshot")));
    if (parser.isSet(QStringLiteral("history-save")))
        return historySave(QStringList{parser.value(QStringLiteral("history-save"))} + parser.positionalArguments());
    if (parser.isSet(QStringLiteral("grid-widths"))) {
        if (!parser.isSet(QStringLiteral("client"))) {
            std::fprintf(stderr, "orv-gallery: --grid-widths needs --client N\n");
            // Usage errors return 2, while file failures in the modes return 1.
            return 2;
        }
        // A --drag or --client-after that is not given reaches gridWidths as an empty string.
        return gridWidths(parser.value(QStringLiteral("grid-widths")), parser.value(QStringLiteral("client")),
                          parser.value(QStringLiteral("drag")), parser.value(QStringLiteral("client-after")));
    }
    // Positional arguments belong only to --history-save, so any left over in window mode is a
    // usage error.
    if (!parser.positionalArguments().isEmpty()) {
        std::fprintf(stderr, "orv-gallery: unexpected arguments; see --help\n");
        return 2;
    }

    GalleryWindow window;
    window.show();
    return app.exec();
}
