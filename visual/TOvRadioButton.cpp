/*
 * A radio button whose checkClicked follows each switch to checked, except while
 * SetCheckedWithoutChange holds its flag up.
 */
#include "visual/TOvRadioButton.h"

#include <QScopedValueRollback>

namespace Visual {

TOvRadioButton::TOvRadioButton(QWidget *parent)
    : TOvRadioButton(QString(), parent)
{
}

TOvRadioButton::TOvRadioButton(const QString &text, QWidget *parent)
    : QRadioButton(text, parent)
{
    connect(this, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked && !m_withoutChange)
            emit checkClicked();
    });
}

void TOvRadioButton::SetCheckedWithoutChange(bool checked)
{
    // The rollback puts back the flag's earlier value on return, so nested calls leave it raised
    // until the outermost one ends.
    const QScopedValueRollback withoutChange(m_withoutChange, true);
    setChecked(checked);
}

} // namespace Visual
