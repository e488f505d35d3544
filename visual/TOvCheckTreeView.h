#pragma once

#include "visual/VisualGlobal.h"

#include <QTreeWidget>

namespace Visual {

// The platform's tree with a check box on every node. The tree itself toggles a box when
// the mouse is pressed on it and when space is released (without Ctrl) on the selected
// node, and raises `changeChecked` then; setting a box by code raises nothing. GUI thread.
class ORV_VISUAL_EXPORT TOvCheckTreeView : public QTreeWidget
{
    Q_OBJECT
public:
    explicit TOvCheckTreeView(QWidget *parent = nullptr);

    static bool GetChecked(const QTreeWidgetItem *node);
    static void SetChecked(QTreeWidgetItem *node, bool checked);
    // Replaces every node by a copy of `tree`'s nodes, each copied whole with its children.
    void AssignTreeView(const QTreeWidget &tree);

signals:
    void changeChecked(QTreeWidgetItem *node);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    bool onCheckBox(const QTreeWidgetItem *node, const QPoint &position) const;
    void toggle(QTreeWidgetItem *node);
};

} // namespace Visual
