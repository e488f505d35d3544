/*
 * Lays out the diary's day grid without any widget: it converts between times and grid rows and
 * columns, colours working-time cells, builds hint texts for pointer moves and selections, and
 * packs overlapping events into side-by-side columns. Events enter through AddTimeLineObject as
 * owned copies; RecalibrateTimeLine then rebuilds per-day, per-row holders, which hold raw
 * pointers to those objects and to one shared filler, so holders are dropped before the objects.
 * Per day, the widest row fixes the column count and every row is padded with the filler. Rows are
 * then taken top to bottom: objects keep columns won in earlier rows, free columns go to unplaced
 * events ending soonest, and spans shrink to the free run on their right. HolderToGrid turns the
 * result into pixel rectangles from the list shape, row interval, CreateGrid's column edges, axis
 * height and visible rows, so those should be current before a recalibration.
 */
#include "components/diary/timeline/TimeLineLayout.h"

#include "visual/VisualMath.h"

#include "hostapi/HostTexts.h"

#include "base/CommaText.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace Diary {

namespace {

constexpr int MinutesPerDay = 24 * 60;

struct IntervalShape
{
    int minutesPerRow;
    int rowsPerDay;
};

// Indexed by TTimeLineInterval in declaration order, so the two orders must stay matched; each
// pair multiplies to MinutesPerDay, e.g. 15 × 96 = 1440.
constexpr IntervalShape IntervalShapes[] = {{5, 288}, {6, 240}, {10, 144}, {15, 96}, {20, 72}, {30, 48}, {60, 24}};

bool isRealAndPlaced(const TEventsTimeLineObject *object)
{
    return !object->IsFiller && object->Column >= 0;
}

bool isRealAndUnplaced(const TEventsTimeLineObject *object)
{
    return !object->IsFiller && object->Column < 0;
}

QString shortTime(Orv::TDateTime value)
{
    return Orv::formatDateTime(u"t"_s, value);
}

QString dateAndTime(Orv::TDateTime value)
{
    return Orv::formatDateTime(u"ddddd t"_s, value);
}

// The day of a time rounded to the millisecond like its rows, so that a midnight stored a
// hair early still starts the next day.
qint64 dayNumber(Orv::TDateTime value)
{
    return qint64(Orv::toDelphi(Orv::delphiDate(value)));
}

} // namespace

TimeLineLayout::TimeLineLayout()
{
    m_filler.IsFiller = true;
}

TimeLineLayout::~TimeLineLayout() = default;

void TimeLineLayout::setList(ListInterval interval, Orv::TDateTime listFrom, qint64 listDuration)
{
    m_interval = interval;
    m_listFrom = listFrom;
    m_listDuration = listDuration;
}

int TimeLineLayout::dayCount() const
{
    switch (m_interval) {
    case ListInterval::Day:
        return 1;
    case ListInterval::Week:
        return 7;
    case ListInterval::Month:
    case ListInterval::User:
        // The duration is clamped to 0..366 and the start day added, so a duration of 30 gives 31
        // columns.
        return int(std::clamp<qint64>(m_listDuration, 0, 366)) + 1;
    case ListInterval::Year:
        break;
    }
    return 1; // the year view hides the day grid
}

TimeLineDetail TimeLineLayout::detailLevel() const
{
    switch (m_interval) {
    case ListInterval::Day:
        return TimeLineDetail::Full;
    case ListInterval::Week:
        return TimeLineDetail::Medium;
    case ListInterval::Month:
    case ListInterval::Year:
        return TimeLineDetail::Bar;
    case ListInterval::User:
        break;
    }
    // A user range of a single day (duration 0) is drawn as bars like a long one.
    const qint64 days = Orv::delphiRound(double(m_listDuration));
    // The duration is rounded to whole days first: 1 to 3 days draw full boxes and 4 to 10 medium
    // ones.
    if (days >= 1 && days <= 3)
        return TimeLineDetail::Full;
    if (days >= 4 && days <= 10)
        return TimeLineDetail::Medium;
    return TimeLineDetail::Bar;
}

void TimeLineLayout::SetTimeLineInterval(TTimeLineInterval interval)
{
    const IntervalShape shape = IntervalShapes[int(interval)];
    m_timeLineInterval = interval;
    m_minutesPerRow = shape.minutesPerRow;
    m_rowsPerDay = shape.rowsPerDay;
}

void TimeLineLayout::SetAxisHeight(int height)
{
    m_axisHeight = std::clamp(height, 14, 100);
}

void TimeLineLayout::CreateGrid(int availableWidth)
{
    m_columnWidths = Visual::dayColumnWidths(std::max(availableWidth, 0), dayCount());
    m_columnLefts.clear();
    // Day column lefts start right of the axis column (41 px) and add up the widths, so widths
    // {100, 120} give lefts {41, 141}.
    int left = axisColumnWidth();
    for (int width : std::as_const(m_columnWidths)) {
        m_columnLefts.append(left);
        left += width;
    }
}

int TimeLineLayout::cellLeft(int column) const
{
    if (column <= 0)
        return 0;
    // Grid column c reads the left stored for day c - 1; a column past the last day gives -1, and
    // the axis or anything left of it gives 0.
    return m_columnLefts.value(column - 1, -1);
}

int TimeLineLayout::cellWidth(int column) const
{
    if (column == 0)
        return axisColumnWidth();
    return m_columnWidths.value(column - 1, 0);
}

void TimeLineLayout::setVisibleRows(int topRow, int visibleRows)
{
    m_topRow = std::max(topRow, 0);
    m_visibleRows = std::max(visibleRows, 0);
}

void TimeLineLayout::setColors(TColor backColor, TColor workTimeColor)
{
    m_backColor = backColor;
    m_workTimeColor = workTimeColor;
}

TColor TimeLineLayout::GetCellColor(int column, int row) const
{
    const QDate day = Orv::delphiDate(m_listFrom + column - 1);
    // The day counts as working when bit workWeekBit(day) - 1 is set in workWeek; an invalid date
    // or a non-working day gets the background colour.
    if (!day.isValid() || !(m_work.workWeek & (1 << (Orv::workWeekBit(Qt::DayOfWeek(day.dayOfWeek())) - 1))))
        return m_backColor;
    if (m_work.workEndMinutes <= m_work.workStartMinutes)
        return m_backColor;
    const int slotStart = row * m_minutesPerRow;
    // A row is judged by its start only: with 15-minute rows and work from 480 to 1020 minutes,
    // row 32 (480) is working time and row 68 (1020) is not.
    return slotStart >= m_work.workStartMinutes && slotStart < m_work.workEndMinutes ? m_workTimeColor : m_backColor;
}

int TimeLineLayout::ConvertToRow(Orv::TDateTime time, bool start) const
{
    // Rounded to the millisecond first, so a stored 10:00 never reads as 9:59:59.999.
    const int msecs = Orv::delphiMSecsOfDay(time);
    int minutes = msecs / 60'000;
    if (start)
        return minutes / m_minutesPerRow;
    // A partial minute is rounded up, and minute - 1 picks the row, so an end on a row border
    // falls in the row before it: with 15-minute rows an end of 10:00 gives 599 / 15 = 39, a start
    // of 10:00 gives 40, and an end of 10:00:30 gives 40.
    if (msecs % 60'000 != 0 && minutes + 1 < MinutesPerDay)
        ++minutes;
    // Truncating division: an end at 00:00 gives (0 - 1) / rows = 0.
    return (minutes - 1) / m_minutesPerRow;
}

Orv::TDateTime TimeLineLayout::timeOfRow(int row) const
{
    const int minutes = row * m_minutesPerRow;
    // Rows past the day's end clamp to 23:59 instead of running into the next day.
    return minutes / 60 < 24 ? minutes / double(MinutesPerDay) : (MinutesPerDay - 1) / double(MinutesPerDay);
}

TimeLineMoveTime TimeLineLayout::GetMoveTime(int column, int row, int startColumn) const
{
    if (column == -1 || row == -1)
        return {QString(), Orv::delphiNow()};
    TimeLineMoveTime result;
    // Grid column 1 is listFrom's day, hence column - 1 whole days.
    result.time = m_listFrom + column - 1 + timeOfRow(row);
    switch (m_interval) {
    case ListInterval::Day:
        result.text = u" "_s + shortTime(result.time);
        break;
    case ListInterval::Week:
    case ListInterval::Month:
    case ListInterval::User:
        // Inside the column the move began in only the time is shown; another column adds the
        // date. The year view leaves the text empty.
        result.text = u" "_s + (column == startColumn ? shortTime(result.time) : dateAndTime(result.time));
        break;
    case ListInterval::Year:
        break;
    }
    return result;
}

QString TimeLineLayout::rangeText(Orv::TDateTime start, Orv::TDateTime end, bool sameColumn) const
{
    const double length = end - start;
    if (m_interval == ListInterval::Day || sameColumn)
        return u" %1 - %2  (%3)  "_s.arg(shortTime(start), shortTime(end), shortTime(length));
    // A range across columns splits its length into whole days and the rest, so a length of 1.5
    // shows 1 day and 12:00.
    const double days = std::trunc(length);
    return u" %1 - %2  (%3: %4, %5)  "_s.arg(dateAndTime(start), dateAndTime(end), Host::_cDiarUnitDays.text())
        .arg(qint64(days))
        .arg(shortTime(length - days));
}

TimeLineRange TimeLineLayout::GetTimeInterval(int column, int row, int otherRow, int otherColumn) const
{
    TimeLineRange result;
    Orv::TDateTime start = m_listFrom + column - 1 + timeOfRow(row);
    Orv::TDateTime other = m_listFrom + otherColumn - 1 + timeOfRow(otherRow);
    // The two cells may come in either order; the earlier becomes the start.
    if (start > other)
        std::swap(start, other);
    // The later point's row is included; computed from whole minutes so that day borders
    // are exact.
    const QDate otherDay = Orv::delphiDate(other);
    const int endMinutes = Orv::delphiMSecsOfDay(other) / 60'000 + m_minutesPerRow;
    // Minutes past the day carry into the next date: with 15-minute rows a later cell at 23:45
    // gives 1425 + 15 = 1440, i.e. 00:00 of the next day.
    const Orv::TDateTime end = Orv::toDelphi(otherDay.addDays(endMinutes / MinutesPerDay))
                               + (endMinutes % MinutesPerDay) / double(MinutesPerDay);
    result.text = rangeText(start, end, column == otherColumn);
    result.start = start;
    // The text keeps that midnight, while the returned end steps back to 23:59 of the later cell's
    // date.
    result.end = Orv::delphiMSecsOfDay(end) == 0 ? end - 1.0 / MinutesPerDay : end;
    result.singleCell = column == otherColumn && row == otherRow;
    return result;
}

std::optional<TimeLineNewEvent> TimeLineLayout::selectionEvent(int column, int row, int otherRow, int otherColumn) const
{
    const TimeLineRange range = GetTimeInterval(column, row, otherRow, otherColumn);
    if (range.singleCell)
        return std::nullopt;
    // Compared after the midnight step-back, so a selection ending in the day's last row still
    // adds an activity, not a multi-day event.
    const bool sameDay = Orv::delphiDate(range.start) == Orv::delphiDate(range.end);
    return TimeLineNewEvent{range.start, range.end - range.start, sameDay ? EventType::Activity : EventType::MultiDay};
}

QString TimeLineLayout::GetAxisTime(int row, bool *fullHour) const
{
    const int minutes = row * m_minutesPerRow;
    const bool full = minutes % 60 == 0;
    if (fullHour)
        *fullHour = full;
    const QString minutePart = u":%1"_s.arg(minutes % 60, 2, 10, QLatin1Char('0'));
    // Only full hours carry the hour: with 15-minute rows row 32 gives "08:00" and row 34 gives
    // ":30"; the hour wraps with % 24.
    return full ? u"%1"_s.arg(minutes / 60 % 24, 2, 10, QLatin1Char('0')) + minutePart : minutePart;
}

TEventsTimeLineObject *TimeLineLayout::AddTimeLineObject(const TTimelineEvent &event)
{
    if (event.type() != EventType::Activity && event.type() != EventType::MultiDay)
        return nullptr;
    auto object = std::make_unique<TEventsTimeLineObject>();
    object->Event = event;
    m_objects.push_back(std::move(object));
    // Each object has its own heap block, so the returned pointer stays valid while more objects
    // are added, until clearObjects.
    return m_objects.back().get();
}

void TimeLineLayout::clearObjects()
{
    // Holders go first because their slots point into m_objects.
    ClearHolders();
    m_objects.clear();
}

void TimeLineLayout::RecalibrateTimeLine()
{
    // Holders are rebuilt from scratch, so placements from an earlier layout do not carry over.
    ClearObjectSettings();
    const int days = int(m_holders.size());
    for (int day = 0; day < days; ++day) {
        if (MaximumInHolder(day) == 0)
            continue;
        // Rows run top to bottom, so the column an object wins in its first row is the one
        // ResetPosition keeps it in lower down, and its Span ends as the narrowest free run over
        // all its rows.
        for (Slot &slot : m_holders[std::size_t(day)]) {
            ResetPosition(slot);
            FreePosition(slot);
            ResetWidth(slot);
        }
    }
    HolderToGrid();
}

void TimeLineLayout::CreateHolders(int days, int rows)
{
    m_holders.assign(std::size_t(std::max(days, 0)), std::vector<Slot>(std::size_t(std::max(rows, 0))));
}

void TimeLineLayout::ClearHolders()
{
    m_holders.clear();
}

void TimeLineLayout::ClearObjectSettings()
{
    const int days = dayCount();
    CreateHolders(days, m_rowsPerDay);
    const qint64 firstDay = dayNumber(m_listFrom);
    const int lastRow = m_rowsPerDay - 1;
    for (const std::unique_ptr<TEventsTimeLineObject> &object : m_objects) {
        object->Columns = object->Column = object->Span = -1;
        object->IsFiller = false;
        // Day counts from listFrom's day; an object starting outside the shown days gets -1 and
        // enters no slot.
        const qint64 day = dayNumber(object->Event.ShowFrom) - firstDay;
        object->Day = day >= 0 && day < days ? int(day) : -1;
        // Rows use only the time of day and are clamped to the last row, so an object whose ShowTo
        // clock time lies before its first row, as across midnight, gets LastRow < FirstRow and no
        // slots.
        object->FirstRow = std::min(ConvertToRow(object->Event.ShowFrom, true), lastRow);
        object->LastRow = std::min(ConvertToRow(object->Event.ShowTo, false), lastRow);
        if (object->Day < 0 || object->LastRow < object->FirstRow)
            continue;
        std::vector<Slot> &rows = m_holders[std::size_t(object->Day)];
        for (int row = object->FirstRow; row <= object->LastRow; ++row)
            rows[std::size_t(row)].push_back(object.get());
    }
}

int TimeLineLayout::MaximumInHolder(int day)
{
    std::vector<Slot> &rows = m_holders[std::size_t(day)];
    std::size_t count = 0;
    for (const Slot &slot : rows)
        count = std::max(count, slot.size());
    if (count == 0)
        return 0;
    // Every object of the day gets the widest row's count as Columns, not only those in that row:
    // rows holding 1, 3 and 2 objects all become 3 wide, padded with the shared filler.
    for (Slot &slot : rows) {
        for (TEventsTimeLineObject *object : slot)
            object->Columns = int(count);
        slot.resize(count, &m_filler);
    }
    return int(count);
}

void TimeLineLayout::ResetPosition(Slot &slot)
{
    const int size = int(slot.size());
    for (int index = 0; index < size; ++index) {
        TEventsTimeLineObject *object = slot[std::size_t(index)];
        // Fillers, unplaced objects, objects already at their column and columns beyond this slot
        // are left where they are.
        if (!isRealAndPlaced(object) || object->Column == index || object->Column >= size)
            continue;
        // Two objects never claim one column; should they, the walk would never end.
        const TEventsTimeLineObject *holder = slot[std::size_t(object->Column)];
        if (isRealAndPlaced(holder) && holder->Column == object->Column)
            continue;
        std::swap(slot[std::size_t(index)], slot[std::size_t(object->Column)]);
        // The moved entry may itself need moving, so the scan starts over; e.g. [B, A] with A
        // placed at column 0 and B unplaced becomes [A, B].
        index = -1; // restart from the first entry
    }
}

void TimeLineLayout::FreePosition(Slot &slot)
{
    const std::size_t size = slot.size();
    // Each entry not yet placed goes to the later unplaced object ending soonest, else a real one
    // takes it itself: [filler, X ending 11:00, Y ending 10:00] becomes [Y, X, filler] with Y in
    // column 0 and X in column 1.
    for (std::size_t index = 0; index < size; ++index) {
        TEventsTimeLineObject *current = slot[index];
        if (isRealAndPlaced(current))
            continue;
        std::size_t pick = size;
        for (std::size_t later = index + 1; later < size; ++later) {
            const TEventsTimeLineObject *candidate = slot[later];
            if (!isRealAndUnplaced(candidate))
                continue;
            // An unplaced object gives way only to one ending strictly earlier than itself.
            if (!current->IsFiller && !(candidate->Event.ShowTo < current->Event.ShowTo))
                continue;
            // The earliest ShowTo wins; a tie keeps the first found.
            if (pick == size || candidate->Event.ShowTo < slot[pick]->Event.ShowTo)
                pick = later;
        }
        if (pick != size) {
            // The entry swapped out lands at the picked index and is weighed again when the scan
            // reaches it.
            std::swap(slot[index], slot[pick]);
            slot[index]->Column = int(index);
        } else if (!current->IsFiller) {
            current->Column = int(index);
        }
    }
}

void TimeLineLayout::ResetWidth(Slot &slot)
{
    const std::size_t size = slot.size();
    for (std::size_t index = 0; index < size; ++index) {
        TEventsTimeLineObject *object = slot[index];
        if (object->IsFiller)
            continue;
        // The span counts this column plus the run of fillers to its right, and the object keeps
        // its smallest span over its rows: [A, filler, filler] in one row and [A, B, filler] in
        // another leave A one column wide.
        int span = 1;
        for (std::size_t next = index + 1; next < size && slot[next]->IsFiller; ++next)
            ++span;
        if (object->Span < 0 || span < object->Span)
            object->Span = span;
    }
}

void TimeLineLayout::HolderToGrid()
{
    m_scrollUp = m_scrollDown = false;
    const double rowDays = m_minutesPerRow / double(MinutesPerDay);
    const qint64 firstDay = dayNumber(m_listFrom);
    for (const std::unique_ptr<TEventsTimeLineObject> &object : m_objects) {
        // An object that got no slot (outside the shown days or rows, or ending before its
        // first row) is not drawn at all rather than with a height of zero or less.
        object->Shown = object->placed() && object->Day >= 0;
        if (!object->Shown) {
            object->Bounds = QRect();
            continue;
        }
        // Measured from the top visible row: with axis height 16, topRow 32 and rows 36..39, top
        // is 64 and height 64.
        const int top = m_axisHeight * (object->FirstRow - m_topRow);
        const int height = m_axisHeight * (object->LastRow + 1 - object->FirstRow);
        // Row borders as day fractions: with 15-minute rows, row 36 starts at 36 / 96 = 0.375,
        // i.e. 09:00.
        object->SlotStart = object->FirstRow * rowDays;
        object->SlotEnd = (object->LastRow + 1) * rowDays;
        const int column = int(dayNumber(object->Event.ShowFrom) - firstDay + 1);
        const int cellLeftEdge = cellLeft(column);
        const int cellWidthPx = cellWidth(column);
        int left = cellLeftEdge, width = cellWidthPx;
        if (object->Columns > 0) {
            // The cell is split into Columns equal shares, truncated: a 100 px cell with Columns
            // 3, Column 1 and Span 2 gives left + 33 and width 66.
            const double share = double(cellWidthPx) / object->Columns;
            left = cellLeftEdge + int(std::trunc(share * object->Column));
            width = int(std::trunc(share * object->Span));
        }
        object->Bounds = QRect(left, top, width, height);
        // Down is flagged only when a visible row count is known; up only for an object lying
        // wholly above topRow, not one cut at the top.
        if (m_visibleRows > 0 && object->FirstRow >= m_topRow + m_visibleRows)
            m_scrollDown = true;
        if (object->LastRow + 1 <= m_topRow)
            m_scrollUp = true;
    }
}

TColor userEventColor(const QString &userColors, const QString &owner, TColor fallback)
{
    for (const QString &entry : Orv::fromCommaText(userColors)) {
        const qsizetype bar = entry.indexOf(u'|');
        // The first entry whose text after its first '|' equals owner, ignoring case, decides;
        // later entries for that name are not read, even when the first holds an unreadable
        // colour.
        if (bar < 0 || entry.mid(bar + 1).compare(owner, Qt::CaseInsensitive) != 0)
            continue;
        bool ok = false;
        const QString hex = entry.left(bar).trimmed();
        const uint value = hex.toUInt(&ok, 16);
        return ok && hex.size() == 8 ? TColor(value) : fallback;
    }
    return fallback;
}

} // namespace Diary
