#pragma once

#include <QStringList>

// The gallery's checks from outside, each printing its result lines to standard output and
// returning the exit code (0 done, 1 failed, 2 bad usage).

// Loads the section's history into a combo box, makes `text` its text, saves the history,
// saves the file and prints the reloaded items, one per line.
int historySave(const QStringList &arguments);

// Lays out a proportional grid (or, when one width is "auto", a grid with that auto column)
// of the given widths in `client` pixels and prints its widths after set-up, after the user
// dragged column `drag` (from 1) to its width, and after a resize to `clientAfter`.
int gridWidths(const QString &widths, const QString &client, const QString &drag, const QString &clientAfter);
