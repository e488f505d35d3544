#pragma once

#include "visual/VisualGlobal.h"

#include <QCheckBox>

namespace Visual {

// The platform's check box with a way to set it without raising the form's click handler.
// `checkClicked` is raised whenever the box changes, by the user or by code, except inside
// SetCheckedWithoutChange; Qt's own signals are never held back. GUI thread.
class ORV_VISUAL_EXPORT TOvCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    explicit TOvCheckBox(QWidget *parent = nullptr);
    explicit TOvCheckBox(const QString &text, QWidget *parent = nullptr);

    void SetCheckedWithoutChange(bool checked);

signals:
    void checkClicked();

private:
    bool m_withoutChange = false;
};

} // namespace Visual
