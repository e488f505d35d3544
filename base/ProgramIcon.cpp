#include "base/ProgramIcon.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

// The icons live in a resource library of their own (packaging/); naming its initialiser
// here keeps the linker from dropping it out of the static libraries. Outside any namespace,
// as Q_INIT_RESOURCE requires.
static bool registerProgramIcons()
{
    Q_INIT_RESOURCE(programicons);
    return true;
}

namespace Orv {

QIcon programIcon(const QString &programId)
{
    static const bool registered = registerProgramIcons();
    Q_UNUSED(registered);
    // One folder per size, as in the hicolor theme: "<size>x<size>/apps/<id>.png".
    const QDir icons(QStringLiteral(":/orvanta/icons"));
    QIcon icon;
    for (const QString &size : icons.entryList(QDir::Dirs)) {
        const QString file = icons.filePath(size + QStringLiteral("/apps/") + programId + QStringLiteral(".png"));
        if (QFileInfo::exists(file))
            icon.addFile(file);
    }
    return icon;
}

void installProgramIcon(const QString &programId)
{
    QApplication::setWindowIcon(programIcon(programId));
    QGuiApplication::setDesktopFileName(programId);
}

} // namespace Orv
