/*
 * Labels a run of days, one column per day, in a form chosen by the day count. 0 gives one-letter
 * columns, 1 gives a single text from the day-text table, 2 to 10 give longer labels and more days
 * give shorter ones. columnDate and columnText turn a column index into its date and its lines,
 * and columnWidths splits the width among the columns. paintEvent walks those widths left to
 * right, and clicks map an x back through the same widths. Each setter stores its value and asks
 * for a repaint.
 */
#include "visual/TDayPanel.h"

#include "visual/Look.h"
#include "visual/PaintHelpers.h"
#include "visual/TextLayout.h"
#include "visual/VisualMath.h"

#include "base/Clock.h"

#include <QMouseEvent>
#include <QPainter>

namespace Visual {

using Visual::TextFlag;

namespace {

// Formats the date at midnight through the shared formatter, so the patterns below only ever see a
// date.
QString format(const char *pattern, const QDate &date)
{
    return Orv::formatDateTime(QString::fromLatin1(pattern), QDateTime(date, QTime(0, 0)));
}

} // namespace

TDayPanel::TDayPanel(QWidget *parent)
    : QWidget(parent)
    , m_firstDate(Orv::Clock::now().date())
{
    setFont(Visual::vclFont(QStringLiteral("Arial"), 8));
    resize(width(), 16);
}

void TDayPanel::setFirstDate(const QDate &date)
{
    m_firstDate = date;
    update();
}

void TDayPanel::setDays(int days)
{
    // A negative count clamps to 0, which selects the one-letter mode.
    m_days = qMax(0, days);
    update();
}

void TDayPanel::setSpreadWidth(int width)
{
    m_spreadWidth = width;
    update();
}

void TDayPanel::SetTwoLined(bool twoLined)
{
    m_twoLined = twoLined;
    update();
}

void TDayPanel::SetEventCount(int count)
{
    m_eventCount = count;
    // Only the one-day text shows the count, so other modes skip the repaint.
    if (m_days == 1)
        update();
}

void TDayPanel::setDayTexts(const QStringList &texts, const QString &prefix)
{
    m_dayTexts = texts;
    m_prefix = prefix;
    update();
}

int TDayPanel::columnCount() const
{
    return m_days == 0 ? WeekdayLetters : m_days;
}

QList<int> TDayPanel::columnWidths() const
{
    return Visual::dayColumnWidths(m_spreadWidth > 0 ? m_spreadWidth : width(), columnCount());
}

QDate TDayPanel::startDate() const
{
    // Only the one-letter mode drawn in two lines ignores m_firstDate.
    if (m_days != 0 || !m_twoLined)
        return m_firstDate;
    // The week starts the day after the latest Sunday; a Sunday today is that Sunday.
    const QDate today = Orv::Clock::now().date();
    // Qt numbers Monday 1 to Sunday 7, so % 7 turns Sunday into 0. On a Wednesday (3) the offset
    // is -3 + 1 = -2, the Monday before. On a Sunday it is +1, the next day.
    return today.addDays(-(today.dayOfWeek() % 7) + 1);
}

QDate TDayPanel::columnDate(int column) const
{
    return startDate().addDays(column);
}

QStringList TDayPanel::columnText(int column) const
{
    const QDate date = columnDate(column);
    if (m_days == 0)
        return {format("ddd", date).left(1)};
    if (m_days == 1) {
        // 2000 is a leap year, so 29 February is valid and every date maps to 1 to 366. For
        // example, 1 March gives 31 + 29 + 1 = 61, which is text index 60. An index past the list
        // yields an empty string through value().
        const int leapDay = QDate(2000, date.month(), date.day()).dayOfYear();
        QString text = m_prefix + m_dayTexts.value(leapDay - 1);
        if (m_eventCount > 0)
            text += QStringLiteral(" (") + Visual::_rEvent() + QString::number(m_eventCount) + QLatin1Char(')');
        return {text};
    }
    if (m_days <= 10) {
        if (m_twoLined)
            return {format("d/m", date), format("dddd", date)};
        return {format("ddd", date) + QLatin1Char(' ') + format("d/m", date)};
    }
    if (m_twoLined)
        return {format("d", date), format("ddd", date)};
    return {format("d", date)};
}

void TDayPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Visual::vcl(clBtnFace));
    const bool small = m_days == 0 || m_days > 10;
    const QFont base = Visual::vclFont(QStringLiteral("Arial"), small ? 7 : 8);
    const QDate today = Orv::Clock::now().date();
    const QList<int> widths = columnWidths();
    int x = 0;
    for (int i = 0; i < widths.size(); ++i) {
        const QDate date = columnDate(i);
        QFont font = base;
        font.setUnderline(date == today);
        painter.setFont(font);
        painter.setPen(date == today ? Visual::vcl(clRed) : Visual::vcl(clWindowText));
        const QStringList lines = columnText(i);
        // Only the one-day text is left-aligned, and overlong text ends in an ellipsis.
        const Visual::TextFlags flags = TextFlag::NoPrefix | TextFlag::EndEllipsis
                                        | (m_days == 1 ? TextFlag::None : TextFlag::HCenter);
        const QRect column(x, 0, widths[i], height());
        if (lines.size() == 1) {
            Visual::drawText(painter, column, lines[0], flags | TextFlag::SingleLine | TextFlag::VCenter);
        } else {
            // Two lines split the height into halves: at height 16 the first line gets y 0 to 7
            // and the second y 8 to 15.
            Visual::drawText(painter, column.adjusted(0, 0, 0, -height() / 2), lines[0],
                             flags | TextFlag::SingleLine | TextFlag::VCenter);
            Visual::drawText(painter, column.adjusted(0, height() / 2, 0, 0), lines[1],
                             flags | TextFlag::SingleLine | TextFlag::VCenter);
        }
        x += widths[i];
    }
}

QDate TDayPanel::dateAt(int x) const
{
    // A negative column from dayColumnAt is clamped to the first column.
    return columnDate(qMax(0, Visual::dayColumnAt(columnWidths(), x)));
}

void TDayPanel::mouseReleaseEvent(QMouseEvent *event)
{
    // Only the left button reports a single click; a double click is reported for any button.
    if (event->button() == Qt::LeftButton)
        emit daySingleClick(dateAt(int(event->position().x())));
}

void TDayPanel::mouseDoubleClickEvent(QMouseEvent *event)
{
    emit dayDblClick(dateAt(int(event->position().x())));
}

} // namespace Visual
