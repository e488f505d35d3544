#pragma once

#include "visual/VisualGlobal.h"

#include <QListWidget>

namespace Visual {

// The platform's list box whose items carry objects (Visual::ObjectRole) and which can
// select the item under the mouse on a right press, so that a context menu acts on the
// item it was opened over. GUI thread.
class ORV_VISUAL_EXPORT TOvListBox : public QListWidget
{
    Q_OBJECT
public:
    explicit TOvListBox(QWidget *parent = nullptr);

    // Adds an item carrying the integer value.
    QListWidgetItem *AddObject(const QString &text, int value);
    // The selected item's object; invalid when none is selected.
    QVariant GetActualObject() const;
    int FindObject(int value) const;

    bool rightClickSelect() const { return m_rightClickSelect; }
    void setRightClickSelect(bool on) { m_rightClickSelect = on; }

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    bool m_rightClickSelect = false;
};

} // namespace Visual
