/*
 * A line edit holding a double within [m_minimum, m_maximum]. When editing finishes or focus
 * leaves, the text is parsed, clamped and shown again through formatValue; a changed value is
 * stored, painted red and signalled. Setting the value or a bound from code clamps and reformats
 * without a signal and paints the text black.
 */
#include "visual/TFloatEdit.h"

#include "visual/Look.h"

#include <cmath>

namespace Visual {

TFloatEdit::TFloatEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setFont(Visual::defaultFont());
    resize(75, sizeHint().height());
    setText(formatValue(m_value));
    connect(this, &QLineEdit::editingFinished, this, &TFloatEdit::commitText);
}

QString TFloatEdit::formatValue(double value)
{
    // "0.##": at most two decimals, trailing zeros dropped, "." as separator.
    QString text = QString::number(std::round(value * 100) / 100, 'f', 2);
    // Examples: 3.456 gives "3.46", 2.5 gives "2.50" then "2.5", and 4 gives "4.00" then "4". A
    // tiny negative such as -0.001 gives "-0.00", then "-0", then "0".
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

void TFloatEdit::setFloatValue(double value)
{
    m_value = qBound(m_minimum, value, m_maximum);
    setText(formatValue(m_value));
    setTextColor(Qt::black);
}

void TFloatEdit::setFloatValueMin(double minimum)
{
    m_minimum = minimum;
    // Re-clamps the current value against the new bound; a value moved this way emits no
    // floatValueChanged.
    setFloatValue(m_value);
}

void TFloatEdit::setFloatValueMax(double maximum)
{
    m_maximum = maximum;
    setFloatValue(m_value);
}

void TFloatEdit::commitText()
{
    bool ok = false;
    // A comma is read as the decimal point, so "1,5" gives 1.5. Unparsable or empty text restores
    // the last value without a signal.
    const double typed = QString(text()).replace(u',', u'.').trimmed().toDouble(&ok);
    if (!ok) {
        setText(formatValue(m_value));
        return;
    }
    const double value = qBound(m_minimum, typed, m_maximum);
    setText(formatValue(value));
    // The comparison follows clamping, so a typed value beyond a bound that clamps to the current
    // value emits nothing. A second commit from the focus-out after editingFinished finds the
    // value unchanged and emits nothing.
    if (value != m_value) {
        m_value = value;
        setTextColor(Qt::red);
        emit floatValueChanged(value);
    }
}

void TFloatEdit::focusOutEvent(QFocusEvent *event)
{
    commitText();
    QLineEdit::focusOutEvent(event);
}

void TFloatEdit::setTextColor(const QColor &color)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Text, color);
    setPalette(palette);
}

} // namespace Visual
