#pragma once

#include "visual/VisualGlobal.h"

#include <QRadioButton>

namespace Visual {

// The platform's radio button with a way to set it without raising the form's click
// handler. `checkClicked` is raised when the button becomes checked, by the user or by
// code, except inside SetCheckedWithoutChange (a button unchecked by its neighbour raises
// nothing); Qt's own signals are never held back. GUI thread.
class ORV_VISUAL_EXPORT TOvRadioButton : public QRadioButton
{
    Q_OBJECT
public:
    explicit TOvRadioButton(QWidget *parent = nullptr);
    explicit TOvRadioButton(const QString &text, QWidget *parent = nullptr);

    void SetCheckedWithoutChange(bool checked);

signals:
    void checkClicked();

private:
    bool m_withoutChange = false;
};

} // namespace Visual
