/*
 * Runs the browser's two command-line tasks without a window. printTree prints the outline of the
 * page tree. runUpdate lists the server's update items and may download the checked ones. Both
 * read the settings file first and report problems through the message service. Both return 1 when
 * a step fails and 0 otherwise, so the result can serve as an exit code.
 */
#include "infobrowser/Headless.h"

#include "infobrowser/DataInfoSettings.h"
#include "infobrowser/DataInfoTree.h"
#include "infobrowser/TDataInfoUpdate.h"

#include "base/MessageService.h"
#include "base/PrintableText.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

namespace InfoBrowser {

int printTree(const QString &settingsFile, QTextStream &out)
{
    const DataInfoSettings settings = DataInfoSettings::load(settingsFile);
    // Nothing is built or printed when the page directory does not exist.
    if (!QFileInfo(settings.directory).isDir()) {
        Orv::showError(
            QCoreApplication::translate("InfoBrowser", "Adresář se zdroji %1 neexistuje.").arg(settings.directory));
        return 1;
    }
    DataInfoTree tree;
    tree.build(settings.directory);
    for (const QString &line : tree.outline())
        out << line << '\n';
    out.flush();
    return 0;
}

int runUpdate(const QString &settingsFile, bool download, QTextStream &out, QTextStream &progress)
{
    const DataInfoSettings settings = DataInfoSettings::load(settingsFile);
    TDataInfoUpdate update;
    update.setPageDirectory(settings.directory);
    update.setUpdateUrl(settings.urlUpdate);
    QObject::connect(&update, &TDataInfoUpdate::progress, &update,
                     [&progress, last = QString()](qint64, qint64, const QString &text) mutable {
                         if (text == last)
                             return;
                         last = text;
                         progress << Orv::printableText(text) << Qt::endl;
                     });
    // loadList reports its own errors, so only the exit code is set here.
    if (!update.loadList())
        return 1;

    bool anyChecked = false;
    for (TDataInfoUpdateItem &item : update.items()) {
        // Hidden items are neither printed nor counted as checked, yet download still handles
        // them.
        if (item.hidden)
            continue;
        // Items marked Always count as checked even when they are up to date.
        item.selected = item.selected || item.always;
        anyChecked = anyChecked || item.selected;
        // Title, date and directory come from the server: printed so that none can drive the
        // terminal or split the line.
        out << (item.selected ? "[x] " : "[ ] ") << Orv::printableField(item.title) << '\t'
            << Orv::printableField(item.date) << '\t'
            << (item.directory.isEmpty() ? QStringLiteral(".") : Orv::printableField(item.directory)) << '\n';
    }
    out.flush();
    if (!download)
        return 0;
    // With nothing visible checked there is no download, and the run still returns 0.
    if (!anyChecked) {
        Orv::showMessage(QLatin1String(ApplicationTitle),
                         QCoreApplication::translate("InfoBrowser", "Není označena žádná položka pro aktualizaci."),
                         Orv::MsgIcon::Warning);
        return 0;
    }
    const TDataInfoUpdate::Result result = update.download();
    // Both Aborted and Failed give exit code 1.
    if (result != TDataInfoUpdate::Result::Succeeded)
        return 1;
    Orv::showMessage(QLatin1String(ApplicationTitle),
                     QCoreApplication::translate("InfoBrowser", "Aktualizace proběhla úspěšně."),
                     Orv::MsgIcon::Information);
    return 0;
}

} // namespace InfoBrowser
