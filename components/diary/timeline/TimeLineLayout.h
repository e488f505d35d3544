#pragma once

#include "components/ComponentsGlobal.h"
#include "components/diary/timeline/TEventsTimeLineObject.h"

#include "hostapi/diary/EventExpansion.h"

#include "contactdb/DiaryRepository.h"

#include "base/DelphiDateTime.h"
#include "base/VclColor.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace Diary {

enum class TTimeLineInterval { ti5Min, ti6Min, ti10Min, ti15Min, ti20Min, ti30Min, ti60Min };

// How much of an event box is drawn: frame, time bar and marks; frame and icon; a bar.
enum class TimeLineDetail { Full, Medium, Bar };

// A point of the grid as a time, and its hint text.
struct TimeLineMoveTime
{
    QString text;
    Orv::TDateTime time = 0;
};

// A range of cells as times, and its hint text. `end` is the later cell's end, one minute
// earlier when that is midnight, so the range stays in its day.
struct TimeLineRange
{
    QString text;
    bool singleCell = false;
    Orv::TDateTime start = 0;
    Orv::TDateTime end = 0;
};

// What releasing a drag selection over empty cells adds.
struct TimeLineNewEvent
{
    Orv::TDateTime start = 0;
    double duration = 0;
    EventType type = EventType::Activity;
};

// The widget-free part of the event timeline's day grid: the row arithmetic, the day
// columns, the working-time colours and the layout of overlapping events into columns and
// rectangles. Grid columns count the time axis as column 0, so day d is grid column d + 1;
// rows are the time slots of a day. Owns its objects; not thread-safe (GUI thread).
class ORV_COMPONENTS_EXPORT TimeLineLayout
{
public:
    // Slot lists of one row of one day: the objects lying in it, padded with the filler.
    using Slot = std::vector<TEventsTimeLineObject *>;

    TimeLineLayout();
    ~TimeLineLayout();
    TimeLineLayout(const TimeLineLayout &) = delete;
    TimeLineLayout &operator=(const TimeLineLayout &) = delete;

    // The bound list's shape. Objects already added keep their records.
    void setList(ListInterval interval, Orv::TDateTime listFrom, qint64 listDuration);
    ListInterval listInterval() const { return m_interval; }
    Orv::TDateTime listFrom() const { return m_listFrom; }
    qint64 listDuration() const { return m_listDuration; }
    // Day columns of the day grid: 1 for a day, 7 for a week, otherwise the list's days.
    int dayCount() const;
    TimeLineDetail detailLevel() const;

    TTimeLineInterval TimeLineInterval() const { return m_timeLineInterval; }
    void SetTimeLineInterval(TTimeLineInterval interval);
    int MinutesPerRow() const { return m_minutesPerRow; }
    int RowsPerDay() const { return m_rowsPerDay; }
    int AxisHeight() const { return m_axisHeight; }
    void SetAxisHeight(int height); // kept within 14..100
    static constexpr int AxisWidth = 42;
    static constexpr int axisColumnWidth() { return AxisWidth - 1; }

    // Splits the width right of the axis column over the day columns.
    void CreateGrid(int availableWidth);
    const QList<int> &columnWidths() const { return m_columnWidths; }
    // Left edge and width of a grid column in grid coordinates (column 0 is the axis).
    int cellLeft(int column) const;
    int cellWidth(int column) const;
    // The visible part: the first visible row and how many rows fit.
    void setVisibleRows(int topRow, int visibleRows);
    int topRow() const { return m_topRow; }
    int visibleRows() const { return m_visibleRows; }
    // Whether objects lie above or below the visible part (set by HolderToGrid).
    bool scrollUpShown() const { return m_scrollUp; }
    bool scrollDownShown() const { return m_scrollDown; }

    void setWorkTime(const Db::DiaryUserSettings &settings) { m_work = settings; }
    void setColors(TColor backColor, TColor workTimeColor);
    TColor GetCellColor(int column, int row) const;

    int ConvertToRow(Orv::TDateTime time, bool start) const;
    // `startColumn` is the column a move began in; -1 for column or row gives now.
    TimeLineMoveTime GetMoveTime(int column, int row, int startColumn) const;
    TimeLineRange GetTimeInterval(int column, int row, int otherRow, int otherColumn) const;
    // The event a selection from one cell to another adds; none for a single cell.
    std::optional<TimeLineNewEvent> selectionEvent(int column, int row, int otherRow, int otherColumn) const;
    QString GetAxisTime(int row, bool *fullHour = nullptr) const;

    // Only activities and multi-day events become objects; nullptr for the others.
    TEventsTimeLineObject *AddTimeLineObject(const TTimelineEvent &event);
    void clearObjects();
    const std::vector<std::unique_ptr<TEventsTimeLineObject>> &objects() const { return m_objects; }

    // The whole layout: settings, columns per day, placement per slot, rectangles.
    void RecalibrateTimeLine();
    // Its steps, public so each can be checked alone.
    void CreateHolders(int days, int rows);
    void ClearHolders();
    void ClearObjectSettings();
    int MaximumInHolder(int day);
    void ResetPosition(Slot &slot);
    void FreePosition(Slot &slot);
    void ResetWidth(Slot &slot);
    void HolderToGrid();
    Slot &holder(int day, int row) { return m_holders[std::size_t(day)][std::size_t(row)]; }
    const TEventsTimeLineObject *fillerObject() const { return &m_filler; }

private:
    Orv::TDateTime timeOfRow(int row) const;
    QString rangeText(Orv::TDateTime start, Orv::TDateTime end, bool sameColumn) const;

    ListInterval m_interval = ListInterval::Day;
    Orv::TDateTime m_listFrom = 0;
    qint64 m_listDuration = 0;
    TTimeLineInterval m_timeLineInterval = TTimeLineInterval::ti15Min;
    int m_minutesPerRow = 15;
    int m_rowsPerDay = 96;
    int m_axisHeight = 16;
    QList<int> m_columnWidths;
    QList<int> m_columnLefts;
    int m_topRow = 0;
    int m_visibleRows = 0;
    bool m_scrollUp = false;
    bool m_scrollDown = false;
    Db::DiaryUserSettings m_work;
    TColor m_backColor = clWhite;
    TColor m_workTimeColor = 0x00E0FFFF;
    std::vector<std::unique_ptr<TEventsTimeLineObject>> m_objects;
    std::vector<std::vector<Slot>> m_holders; // [day][row]
    TEventsTimeLineObject m_filler;
};

// The box colour of another user's event: the colour given to `owner` in the user-colour
// text (comma text of "BBGGRR as 8 hex digits|UNIQUE" entries), else `fallback`. The name
// must match an entry's whole name; an unreadable colour keeps `fallback`.
ORV_COMPONENTS_EXPORT TColor userEventColor(const QString &userColors, const QString &owner, TColor fallback);

} // namespace Diary
