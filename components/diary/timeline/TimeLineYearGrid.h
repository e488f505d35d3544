#pragma once

#include "components/ComponentsGlobal.h"

#include "hostapi/diary/TTimelineEvent.h"

#include <QDate>
#include <QList>

#include <array>
#include <functional>

namespace Diary {

// One day cell of the year grid: its date and the events of that day counted by type
// (0..4) and by priority (0..3). Outside cells are the places before the 1st and after the
// last day of a month.
struct ORV_COMPONENTS_EXPORT TEventsYearLineObject
{
    enum DayKind { Outside = 0, WorkingDay = 1, OtherDay = 2 };

    bool OutsideMonth = true;
    QDate Date;
    quint16 Year = 0;
    quint16 Month = 0;
    quint16 Day = 0;
    int Kind = Outside;
    std::array<int, 5> TypeCount{};
    std::array<int, 4> PriorityCount{};

    int total() const;
};

// The counters and geometry of the timeline's year view: twelve month rows (1..12) of 37
// day columns (1..37) after a fixed row of weekday letters and a fixed column of month
// names; the 1st of a month lies in the column of its weekday. Widget-free; the timeline
// paints it. Not thread-safe (GUI thread).
class ORV_COMPONENTS_EXPORT TimeLineYearGrid
{
public:
    static constexpr int ColumnCount = 38;
    static constexpr int RowCount = 13;
    static constexpr int DayColumns = 37;
    static constexpr int YearAxisWidth = 55;

    TimeLineYearGrid();

    // Lays out `year` and resets every counter. `workWeek` is the user's work-week word.
    void FillYearGrid(int year, Qt::DayOfWeek firstDay, int workWeek);
    // Counts an event in the cell of its ShowFrom day; false when it is not counted (a new
    // to-do, a day outside the year). The cell is repainted unless an update runs.
    bool AddYearLineObject(const TTimelineEvent &event);
    void ClearYearObjects(); // zero every counter
    void BeginUpdate() { ++m_updating; }
    // Ends an update; the outermost end repaints the whole grid once.
    void EndUpdate();
    bool updating() const { return m_updating > 0; }
    // Repaint requests: one cell (column, row), or (-1, -1) for the whole grid.
    void setRepaint(std::function<void(int column, int row)> repaint) { m_repaint = std::move(repaint); }

    int year() const { return m_year; }
    Qt::DayOfWeek firstDay() const { return m_firstDay; }
    // The grid column of a month's 1st (1..7).
    int firstColumn(int month) const { return m_firstColumns.at(std::size_t(month - 1)); }
    // Column and row of a day's cell; (-1, -1) for a day outside the year.
    QPoint cellOf(const QDate &date) const;
    // A day cell (columns 1..37, rows 1..12).
    const TEventsYearLineObject &cell(int column, int row) const;

    // Splits the grid's size: columns after the axis column evenly over the width minus
    // the axis, rows over the height minus one, the first rows one pixel higher.
    void ReplaceYearGrid(int width, int height);
    const QList<int> &columnWidths() const { return m_columnWidths; } // 38 entries
    const QList<int> &rowHeights() const { return m_rowHeights; }     // 13 entries

private:
    TEventsYearLineObject &cellAt(int column, int row);

    int m_year = 0;
    Qt::DayOfWeek m_firstDay = Qt::Monday;
    std::array<int, 12> m_firstColumns{};
    std::array<TEventsYearLineObject, 12 * DayColumns> m_cells{};
    int m_updating = 0;
    std::function<void(int, int)> m_repaint;
    QList<int> m_columnWidths;
    QList<int> m_rowHeights;
};

} // namespace Diary
