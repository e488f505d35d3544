/*
 * Builds one TGroupButton per item, forwards each button's clicked as the group's clicked, and
 * lays the buttons out column by column again whenever the items, the column count or the size
 * change.
 */
#include "visual/TRadioGroup95.h"

namespace Visual {

TRadioGroup95::TRadioGroup95(QWidget *parent)
    : TGroupBox95(parent)
{
}

void TRadioGroup95::setItems(const QStringList &items)
{
    // Old buttons are deleted before new ones are made, so any earlier check is lost.
    qDeleteAll(m_buttons);
    m_buttons.clear();
    m_items = items;
    for (const QString &item : items) {
        auto *button = new TGroupButton(item, this);
        connect(button, &TCustomCheckBox95::clicked, this, &TRadioGroup95::clicked);
        button->show();
        m_buttons.append(button);
    }
    arrange();
}

void TRadioGroup95::setColumns(int columns)
{
    // Held between 1 and 16, which also keeps the divisions in arrange away from zero.
    m_columns = qBound(1, columns, 16);
    arrange();
}

int TRadioGroup95::itemIndex() const
{
    for (int i = 0; i < m_buttons.size(); ++i) {
        if (m_buttons[i]->GetChecked())
            return i;
    }
    return -1;
}

void TRadioGroup95::SetItemIndex(int index)
{
    // An index in range checks that button, which unchecks the others and raises clicked; any
    // other index unchecks all without clicked.
    if (TGroupButton *button = m_buttons.value(index)) {
        button->SetChecked(true);
        return;
    }
    for (TGroupButton *button : std::as_const(m_buttons))
        button->SetCheckedWithoutChange(false);
}

void TRadioGroup95::resizeEvent(QResizeEvent *event)
{
    TGroupBox95::resizeEvent(event);
    arrange();
}

void TRadioGroup95::arrange()
{
    if (m_buttons.isEmpty())
        return;
    const int text = fontMetrics().height();
    // Buttons fill each column top to bottom: 5 items in 2 columns give 3 rows, items 0–2 in
    // column 0 and 3–4 in column 1.
    const int rows = int((m_buttons.size() + m_columns - 1) / m_columns);
    const int columnWidth = (width() - 10) / m_columns;
    const int rowHeight = (height() - text - 5) / rows;
    for (int i = 0; i < m_buttons.size(); ++i) {
        const int column = i / rows;
        const int row = i % rows;
        const int buttonHeight = qMin(rowHeight, 20);
        m_buttons[i]->setGeometry(8 + column * columnWidth, text + row * rowHeight + (rowHeight - buttonHeight) / 2,
                                  columnWidth - 4, buttonHeight);
    }
}

} // namespace Visual
