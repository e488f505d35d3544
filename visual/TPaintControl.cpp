/*
 * Paints nothing itself: the painter passed by painted lives only while the signal's handlers run.
 */
#include "visual/TPaintControl.h"

#include <QMouseEvent>
#include <QPainter>

namespace Visual {

void TPaintControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    emit painted(&painter);
}

void TPaintControl::mouseReleaseEvent(QMouseEvent *event)
{
    // Releasing outside the control after pressing inside raises no clicked.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void TPaintControl::mouseDoubleClickEvent(QMouseEvent *)
{
    emit doubleClicked();
}

} // namespace Visual
