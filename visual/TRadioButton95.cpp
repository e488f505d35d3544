/*
 * A radio button on the shared check-box base that unchecks its same-group siblings and raises
 * clicked when checked, and paints its circle either classically or through the themed style.
 */
#include "visual/TRadioButton95.h"

#include "visual/Look.h"
#include "visual/PaintHelpers.h"

#include <QPainter>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionButton>

namespace Visual {

TRadioButton95::TRadioButton95(QWidget *parent)
    : TCustomCheckBox95(parent)
{
    // An unchecked button takes the focus only from a click; once checked it is also reached by
    // Tab.
    setFocusPolicy(Qt::ClickFocus);
}

TRadioButton95::TRadioButton95(const QString &caption, QWidget *parent)
    : TRadioButton95(parent)
{
    setCaption(caption);
}

void TRadioButton95::setGroupIndex(int groupIndex)
{
    m_groupIndex = groupIndex;
}

void TRadioButton95::SetChecked(bool checked)
{
    // A disabled button ignores every change, also from code.
    if (!isEnabled())
        return;
    assignState(checked ? TCheckBoxState::cbChecked : TCheckBoxState::cbUnchecked);
    setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
    if (!checked)
        return;
    if (parentWidget()) {
        // Only direct children of the same parent with an equal groupIndex form the group.
        const auto siblings = parentWidget()->findChildren<TRadioButton95 *>(Qt::FindDirectChildrenOnly);
        for (TRadioButton95 *sibling : siblings) {
            if (sibling != this && sibling->groupIndex() == m_groupIndex)
                sibling->SetCheckedWithoutChange(false);
        }
    }
    emit clicked();
}

void TRadioButton95::SetCheckedWithoutChange(bool checked)
{
    // The blocker mutes every signal of this button during the call, not only clicked.
    const QSignalBlocker blocker(this);
    SetChecked(checked);
}

void TRadioButton95::click()
{
    SetChecked(true);
}

void TRadioButton95::focusInEvent(QFocusEvent *event)
{
    TCustomCheckBox95::focusInEvent(event);
    if (!GetChecked())
        SetChecked(true);
}

void TRadioButton95::paintClassicBox(QPainter &painter)
{
    // A 12-pixel circle centred vertically at x = 1; the dot is that circle inset by 4, so 4
    // pixels across.
    const QRect circle(1, height() / 2 - 6, 12, 12);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Visual::vcl(isEnabled() ? clWindow : clBtnFace));
    painter.setPen(QPen(Visual::vcl(clBtnShadow), 1));
    painter.drawEllipse(QRectF(circle).adjusted(0.5, 0.5, -0.5, -0.5));
    if (GetChecked()) {
        painter.setBrush(Visual::vcl(isEnabled() ? clWindowText : clGrayText));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QRectF(circle).adjusted(4, 4, -4, -4));
    }
    painter.restore();
}

void TRadioButton95::paintThemedBox(QPainter &painter)
{
    QStyleOptionButton option;
    option.initFrom(this);
    option.rect = QRect(1, height() / 2 - 7, 14, 14);
    // The focus state is dropped, so the style draws no focus frame around the indicator.
    option.state &= ~QStyle::State_HasFocus;
    option.state |= GetChecked() ? QStyle::State_On : QStyle::State_Off;
    if (isHot())
        option.state |= QStyle::State_MouseOver;
    Visual::themedStyle()->drawPrimitive(QStyle::PE_IndicatorRadioButton, &option, &painter, this);
}

} // namespace Visual
