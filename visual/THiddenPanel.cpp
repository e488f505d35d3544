/*
 * A plain container widget that turns off its background fill, so it paints nothing itself.
 */
#include "visual/THiddenPanel.h"

namespace Visual {

THiddenPanel::THiddenPanel(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
}

} // namespace Visual
