/*
 * Tree widget set up as a flat list with uniform rows. Its viewport shows the hovered item's
 * display text as a tool tip, or swallows tool-tip events when tool tips are off.
 */
#include "visual/TListView95.h"

#include "visual/Look.h"

#include <QHelpEvent>
#include <QToolTip>

namespace Visual {

TListView95::TListView95(QWidget *parent)
    : QTreeWidget(parent)
{
    setFont(Visual::defaultFont());
    setRootIsDecorated(false);
    setUniformRowHeights(true);
}

bool TListView95::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        // Returning true consumes the event, so no tool tip appears at all.
        if (!m_toolTips)
            return true;
        auto *help = static_cast<QHelpEvent *>(event);
        const QModelIndex index = indexAt(help->pos());
        if (index.isValid()) {
            QToolTip::showText(help->globalPos(), index.data().toString(), this);
            return true;
        }
    }
    // Tool-tip events over empty space, and all other events, go to the base view.
    return QTreeWidget::viewportEvent(event);
}

} // namespace Visual
