/*
 * Check box on the custom base class. A click toggles between checked and unchecked and leaves a
 * grayed box as it is. The box is painted either as a drawn classic box with a tick or as the
 * themed indicator.
 */
#include "visual/TCheckBox95.h"

#include "visual/Look.h"
#include "visual/PaintHelpers.h"

#include <QPainter>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionButton>

namespace Visual {

TCheckBox95::TCheckBox95(QWidget *parent)
    : TCustomCheckBox95(parent)
{
}

TCheckBox95::TCheckBox95(const QString &caption, QWidget *parent)
    : TCustomCheckBox95(parent)
{
    setCaption(caption);
}

void TCheckBox95::click()
{
    if (!isEnabled())
        return;
    // A grayed box keeps its state on a click, but clicked is still emitted.
    if (state() != TCheckBoxState::cbGrayed)
        assignState(GetChecked() ? TCheckBoxState::cbUnchecked : TCheckBoxState::cbChecked);
    emit clicked();
    update();
}

void TCheckBox95::SetChecked(bool checked)
{
    assignState(checked ? TCheckBoxState::cbChecked : TCheckBoxState::cbUnchecked);
}

void TCheckBox95::SetCheckedWithoutChange(bool checked)
{
    // Blocks this object's signals during the change, so no signal it emits meanwhile reaches
    // receivers.
    const QSignalBlocker blocker(this);
    SetChecked(checked);
}

void TCheckBox95::paintClassicBox(QPainter &painter)
{
    // The 11-pixel box is centred vertically: for a height of 21, top = 5 and the box covers rows
    // 5 to 15.
    const int top = height() / 2 - 5;
    const QRect box(1, top, 12, 11);
    painter.fillRect(box, Visual::vcl(isEnabled() ? clWindow : clBtnFace));
    painter.setPen(Qt::black);
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    // A grayed box gets the same tick as a checked one.
    if (state() == TCheckBoxState::cbUnchecked)
        return;
    // The tick: two strokes, each two pixels thick.
    painter.setPen(Visual::vcl(isEnabled() ? clWindowText : clGrayText));
    painter.drawLine(3, top + 4, 5, top + 6);
    painter.drawLine(3, top + 5, 5, top + 7);
    painter.drawLine(6, top + 5, 10, top + 1);
    painter.drawLine(6, top + 6, 10, top + 2);
}

void TCheckBox95::paintThemedBox(QPainter &painter)
{
    QStyleOptionButton option;
    option.initFrom(this);
    // A 14-pixel indicator, centred vertically, one pixel from the left.
    option.rect = QRect(1, height() / 2 - 7, 14, 14);
    // The focus flag is removed, so the indicator never draws a focus frame.
    option.state &= ~QStyle::State_HasFocus;
    option.state |= state() == TCheckBoxState::cbChecked  ? QStyle::State_On
                    : state() == TCheckBoxState::cbGrayed ? QStyle::State_NoChange
                                                          : QStyle::State_Off;
    if (isHot())
        option.state |= QStyle::State_MouseOver;
    Visual::themedStyle()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, this);
}

} // namespace Visual
