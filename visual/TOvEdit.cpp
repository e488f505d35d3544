/*
 * Passes textChanged on as changed except while SetTextWithoutChange runs, and maps the form
 * alignment enum onto Qt flags, always centred vertically.
 */
#include "visual/TOvEdit.h"

#include <QScopedValueRollback>

namespace Visual {

TOvEdit::TOvEdit(QWidget *parent)
    : TOvEdit(QString(), parent)
{
}

TOvEdit::TOvEdit(const QString &text, QWidget *parent)
    : QLineEdit(text, parent)
{
    connect(this, &QLineEdit::textChanged, this, [this] {
        // Works because textChanged reaches this direct connection inside setText, while the flag
        // is still set.
        if (!m_withoutChange)
            emit changed();
    });
}

void TOvEdit::setAlignment(THorizontalAlignment alignment)
{
    switch (alignment) {
    case THorizontalAlignment::haLeft:
        setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        break;
    case THorizontalAlignment::haCenter:
        setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        break;
    case THorizontalAlignment::haRight:
        setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        break;
    }
}

void TOvEdit::SetTextWithoutChange(const QString &text)
{
    // The rollback restores the previous value, so nested calls leave the flag as they found it.
    const QScopedValueRollback withoutChange(m_withoutChange, true);
    setText(text);
}

} // namespace Visual
