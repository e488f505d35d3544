/*
 * Wraps a horizontal header view around a private item model of captions, so callers set sections
 * by text alone. One flag switches section clicking and another switches interactive resizing.
 * Enter, leave and double-click events get their base handling first and are then forwarded as
 * signals.
 */
#include "visual/THeaderControl95.h"

#include "visual/Look.h"

#include <QStandardItemModel>

namespace Visual {

THeaderControl95::THeaderControl95(QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    setFont(Visual::defaultFont());
    // The header owns this model as its child, and setSections relies on it staying the installed
    // model.
    setModel(new QStandardItemModel(this));
    setSectionsClickable(true);
}

void THeaderControl95::setSections(const QStringList &captions)
{
    // The cast holds only while the model set in the constructor is still installed; a different
    // model passed to setModel would make it wrong.
    auto *items = static_cast<QStandardItemModel *>(model());
    items->clear();
    items->setHorizontalHeaderLabels(captions);
}

void THeaderControl95::setButtonLook(bool buttonLook)
{
    m_buttonLook = buttonLook;
    setSectionsClickable(buttonLook);
}

void THeaderControl95::setResizeCursor(bool resizeCursor)
{
    m_resizeCursor = resizeCursor;
    // Fixed mode stops the user dragging section borders, so no resize cursor is offered.
    setSectionResizeMode(resizeCursor ? QHeaderView::Interactive : QHeaderView::Fixed);
}

void THeaderControl95::enterEvent(QEnterEvent *event)
{
    QHeaderView::enterEvent(event);
    emit mouseEntered();
}

void THeaderControl95::leaveEvent(QEvent *event)
{
    QHeaderView::leaveEvent(event);
    emit mouseLeft();
}

void THeaderControl95::mouseDoubleClickEvent(QMouseEvent *event)
{
    QHeaderView::mouseDoubleClickEvent(event);
    emit doubleClicked();
}

} // namespace Visual
