/*
 * Fills and counts the year view's day cells and splits its pixel size. FillYearGrid must run
 * first: it sets the year, each month's first column and every cell's date and kind. cellOf and
 * AddYearLineObject rely on these to place an event by its ShowFrom day. AddYearLineObject asks
 * for a one-cell repaint unless a BeginUpdate/EndUpdate bracket is open; in that case the
 * outermost EndUpdate asks once for the whole grid. ReplaceYearGrid does not depend on the dates.
 */
#include "components/diary/timeline/TimeLineYearGrid.h"

#include "visual/VisualMath.h"

#include "base/DelphiDateTime.h"

#include <QPoint>

#include <numeric>

namespace Diary {

int TEventsYearLineObject::total() const
{
    // Each counted event adds one to a type counter and one to a priority counter, so summing the
    // type counters alone gives the event count.
    return std::accumulate(TypeCount.begin(), TypeCount.end(), 0);
}

TimeLineYearGrid::TimeLineYearGrid() = default;

void TimeLineYearGrid::FillYearGrid(int year, Qt::DayOfWeek firstDay, int workWeek)
{
    m_year = year;
    m_firstDay = firstDay;
    for (int month = 1; month <= 12; ++month) {
        const QDate first(year, month, 1);
        // Days from the first weekday to the 1st, plus one. With Monday first, Thursday 1 February
        // 2024 gives (4 - 1 + 7) % 7 + 1 = 4. An invalid date falls back to column 1 and leaves
        // the whole row outside.
        const int firstColumn = first.isValid() ? (first.dayOfWeek() - int(firstDay) + 7) % 7 + 1 : 1;
        m_firstColumns[std::size_t(month - 1)] = firstColumn;
        for (int column = 1; column <= DayColumns; ++column) {
            TEventsYearLineObject &cell = cellAt(column, month);
            // Resetting to the default outside cell also zeroes the counters, so refilling a year
            // drops earlier counts.
            cell = TEventsYearLineObject();
            // The day number this column would show; columns before firstColumn or past the
            // month's length stay outside.
            const int day = column - firstColumn + 1;
            if (!first.isValid() || day < 1 || day > first.daysInMonth())
                continue;
            cell.OutsideMonth = false;
            cell.Date = QDate(year, month, day);
            cell.Year = quint16(year);
            cell.Month = quint16(month);
            cell.Day = quint16(day);
            const int bit = Orv::workWeekBit(Qt::DayOfWeek(cell.Date.dayOfWeek()));
            // The day is working when the bit numbered by workWeekBit (1-based) is set in
            // workWeek.
            cell.Kind = (workWeek & (1 << (bit - 1))) ? TEventsYearLineObject::WorkingDay
                                                      : TEventsYearLineObject::OtherDay;
        }
    }
}

QPoint TimeLineYearGrid::cellOf(const QDate &date) const
{
    if (!date.isValid() || date.year() != m_year)
        return {-1, -1};
    // With Monday first, December 2024 starts in column 7, so 31 December lands in 7 + 31 - 1 =
    // 37, the last column.
    return {firstColumn(date.month()) + date.day() - 1, date.month()};
}

bool TimeLineYearGrid::AddYearLineObject(const TTimelineEvent &event)
{
    // Only types 0..4 have a counter; higher types are refused.
    if (event.EventType > 4)
        return false;
    const QPoint place = cellOf(Orv::delphiDate(event.ShowFrom));
    if (place.x() < 0)
        return false;
    TEventsYearLineObject &cell = cellAt(place.x(), place.y());
    // Priorities above 3 are counted in the last slot.
    ++cell.PriorityCount[std::min<std::size_t>(event.Priority, 3)];
    ++cell.TypeCount[event.EventType];
    if (!updating() && m_repaint)
        m_repaint(place.x(), place.y());
    return true;
}

void TimeLineYearGrid::ClearYearObjects()
{
    // Dates and kinds stay, so counting can restart without another FillYearGrid.
    for (TEventsYearLineObject &cell : m_cells) {
        cell.TypeCount = {};
        cell.PriorityCount = {};
    }
}

void TimeLineYearGrid::EndUpdate()
{
    // The > 0 check ignores an unmatched EndUpdate; only the call that brings the count to zero
    // repaints.
    if (m_updating > 0 && --m_updating == 0 && m_repaint)
        m_repaint(-1, -1);
}

const TEventsYearLineObject &TimeLineYearGrid::cell(int column, int row) const
{
    // Row-major with 1-based column and row; at() throws for a place outside the 12 × 37 cells.
    return m_cells.at(std::size_t((row - 1) * DayColumns + column - 1));
}

TEventsYearLineObject &TimeLineYearGrid::cellAt(int column, int row)
{
    return m_cells.at(std::size_t((row - 1) * DayColumns + column - 1));
}

void TimeLineYearGrid::ReplaceYearGrid(int width, int height)
{
    m_columnWidths = {YearAxisWidth};
    m_columnWidths += Visual::dayColumnWidths(std::max(width - YearAxisWidth, 0), DayColumns);
    m_rowHeights.clear();
    const int rowsHeight = std::max(height - 1, 0);
    // With height 395, 394 pixels remain: 394 / 13 = 30 and 394 % 13 + 1 = 5, so the first five
    // rows are 31 pixels high.
    const int higher = rowsHeight % RowCount + 1;
    for (int row = 0; row < RowCount; ++row)
        m_rowHeights.append(rowsHeight / RowCount + (row < higher ? 1 : 0));
}

} // namespace Diary
