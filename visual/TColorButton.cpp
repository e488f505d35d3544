/*
 * Paints a bevelled push button with a colour swatch and opens the standard colour dialog, either
 * on click or on the left-button press depending on the activation event. Only a colour the dialog
 * accepts replaces the stored one and raises colorChanged.
 */
#include "visual/TColorButton.h"

#include "visual/PaintHelpers.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

namespace Visual {

TColorButton::TColorButton(QWidget *parent)
    : QAbstractButton(parent)
{
    resize(44, 22);
    setFocusPolicy(Qt::StrongFocus);
    // With aeMouseDown the press handler opens the dialog itself, so the clicked signal it emits
    // does not open it a second time here.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_activationEvent == TActivationEvent::aeClick)
            chooseColor();
    });
}

void TColorButton::setColor(TColor color)
{
    m_color = color;
    update();
}

void TColorButton::setMargin(int margin)
{
    m_margin = qBound(0, margin, 1);
    update();
}

QRect TColorButton::swatchRect() const
{
    // The swatch is inset 7 pixels on each side, then grown by 2 pixels per margin step: at 44 ×
    // 22 with margin 1 it spans x 5 to 38 and y 5 to 16.
    const QRect swatch((width() - (width() - 14)) / 2, (height() - (height() - 14)) / 2, width() - 14, height() - 14);
    return swatch.adjusted(-2 * m_margin, -2 * m_margin, 2 * m_margin, 2 * m_margin);
}

void TColorButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionButton option;
    option.initFrom(this);
    option.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
    style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);
    QRect swatch = swatchRect();
    if (isDown())
        swatch.translate(1, 1);
    painter.fillRect(swatch, Visual::vcl(isEnabled() ? m_color : clBtnFace));
    painter.setPen(Qt::black);
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = QRect(2, 2, width() - 5, height() - 5);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

void TColorButton::mousePressEvent(QMouseEvent *event)
{
    QAbstractButton::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && m_activationEvent == TActivationEvent::aeMouseDown) {
        // Clearing the down state stops the later release from counting as a second click.
        setDown(false);
        chooseColor();
        emit clicked();
    }
}

void TColorButton::chooseColor()
{
    // Only as many custom colours as the dialog has slots are copied.
    for (int i = 0; i < m_customColors.size() && i < QColorDialog::customCount(); ++i)
        QColorDialog::setCustomColor(i, Visual::vcl(m_customColors[i]));
    const QColor chosen = QColorDialog::getColor(Visual::vcl(m_color), this, QString(), m_options);
    // An invalid colour means the dialog was cancelled, so nothing changes and no signal is
    // raised.
    if (!chosen.isValid())
        return;
    m_color = Orv::tColorFromColor(chosen);
    update();
    emit colorChanged(m_color);
}

} // namespace Visual
