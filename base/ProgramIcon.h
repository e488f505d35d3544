#pragma once

#include <QIcon>
#include <QString>

namespace Orv {

// Each program's name on the desktop: its icon in the hicolor theme, its desktop entry
// (<name>.desktop) and its AppStream component are all called so.
namespace ProgramIds {
inline constexpr char Host[] = "cz.orvanta.VelmoraHost";
inline constexpr char MailImport[] = "cz.orvanta.MailImport";
inline constexpr char InfoBrowser[] = "cz.orvanta.Plus";
} // namespace ProgramIds

// The program's icon as built into the program, in every size drawn; null for an unknown id.
QIcon programIcon(const QString &programId);

// Called once by main() after the QApplication exists: the icon becomes the window icon of
// every window and dialog of the program, and the desktop matches the windows to the entry.
void installProgramIcon(const QString &programId);

} // namespace Orv
