/*
 * Check box that forwards every toggle as checkClicked, unless a guard flag is set while the state
 * is changed from code.
 */
#include "visual/TOvCheckBox.h"

#include <QScopedValueRollback>

namespace Visual {

TOvCheckBox::TOvCheckBox(QWidget *parent)
    : TOvCheckBox(QString(), parent)
{
}

TOvCheckBox::TOvCheckBox(const QString &text, QWidget *parent)
    : QCheckBox(text, parent)
{
    connect(this, &QCheckBox::toggled, this, [this] {
        if (!m_withoutChange)
            emit checkClicked();
    });
}

void TOvCheckBox::SetCheckedWithoutChange(bool checked)
{
    // The rollback restores the flag when the function returns, so the toggled signal fired inside
    // setChecked still sees it set; an unchanged state emits nothing at all.
    const QScopedValueRollback withoutChange(m_withoutChange, true);
    setChecked(checked);
}

} // namespace Visual
