/*
 * Gives the forms' status bar the library's default font and turns off its size grip.
 */
#include "visual/TStatusBar95.h"

#include "visual/Look.h"

namespace Visual {

TStatusBar95::TStatusBar95(QWidget *parent)
    : QStatusBar(parent)
{
    setFont(Visual::defaultFont());
    setSizeGripEnabled(false);
}

} // namespace Visual
