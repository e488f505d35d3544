// bench_timeline: what the timeline's layout costs against the least work any layout of the
// same events must do. 10,000 activities and multi-day parts between 08:00 and 18:00, each
// 15 minutes to 2 hours long, spread over the 31 days of March 2025, 15-minute rows.
// Measured: the month view's layout (RecalibrateTimeLine: holders, columns, spans,
// rectangles; nothing painted) and the year view's counters (FillYearGrid and one
// AddYearLineObject per event inside an update bracket). Baseline, in the same run: one pass
// that files the events by day with the same row arithmetic and stable-sorts each day by
// (first row, end). Also printed: 1,000 year-grid adds that each ask for a repaint of their
// cell against the same adds inside a bracket (one repaint of the whole grid); the pending
// paint runs once after either.
// Usage: bench_timeline [events=10000] [repeats=20]

#include "components/diary/timeline/TimeLineLayout.h"
#include "components/diary/timeline/TimeLineYearGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QDate FirstDay(2025, 3, 1);
constexpr int Days = 31;

QList<Diary::TTimelineEvent> makeEvents(int count)
{
    QList<Diary::TTimelineEvent> events;
    events.reserve(count);
    quint32 seed = 12345;
    const auto next = [&seed](quint32 range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % range;
    };
    for (int i = 0; i < count; ++i) {
        Diary::TTimelineEvent event;
        event.Key1 = 1;
        event.Key2 = i + 1;
        event.Priority = quint8(next(4));
        const int length = 15 + int(next(106));                     // 15 to 120 minutes
        const int start = 8 * 60 + int(next(10 * 60 - length + 1)); // ends by 18:00
        const QDate day = FirstDay.addDays(next(Days));
        event.ShowFrom = Orv::toDelphi(day, start * 60'000);
        event.ShowTo = Orv::toDelphi(day, (start + length) * 60'000);
        if (i % 10 == 0) {
            // One day's part of an event that began the day before.
            event.EventType = quint8(Diary::EventType::MultiDay);
            event.Start = event.ShowFrom - 1;
            event.Duration = event.ShowTo - event.Start;
        } else {
            event.EventType = quint8(Diary::EventType::Activity);
            event.Start = event.ShowFrom;
            event.Duration = event.ShowTo - event.ShowFrom;
        }
        events.append(event);
    }
    return events;
}

// The least a layout does: each event filed under its day with its rows, each day's events
// in the order a sweep over the rows needs.
struct Filed
{
    int firstRow;
    int lastRow;
    Orv::TDateTime end;
    const Diary::TTimelineEvent *event;
};

std::size_t baseline(const QList<Diary::TTimelineEvent> &events, Orv::TDateTime listFrom,
                     std::vector<std::vector<Filed>> &days)
{
    for (std::vector<Filed> &day : days)
        day.clear();
    const qint64 firstDay = qint64(Orv::delphiTrunc(listFrom));
    for (const Diary::TTimelineEvent &event : events) {
        const qint64 day = qint64(Orv::delphiTrunc(event.ShowFrom)) - firstDay;
        if (day < 0 || day >= qint64(days.size()))
            continue;
        const int startMs = Orv::delphiMSecsOfDay(event.ShowFrom);
        const int endMs = Orv::delphiMSecsOfDay(event.ShowTo);
        int endMinutes = endMs / 60'000;
        if (endMs % 60'000 != 0 && endMinutes + 1 < 1440)
            ++endMinutes;
        days[std::size_t(day)].push_back({startMs / 60'000 / 15, (endMinutes - 1) / 15, event.ShowTo, &event});
    }
    std::size_t filed = 0;
    for (std::vector<Filed> &day : days) {
        std::stable_sort(day.begin(), day.end(), [](const Filed &a, const Filed &b) {
            return a.firstRow != b.firstRow ? a.firstRow < b.firstRow : a.end < b.end;
        });
        filed += day.size();
    }
    return filed;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Milliseconds of one run: the median of `repeats` runs after one to warm the caches.
double millisecondsPer(int repeats, const std::function<void()> &work)
{
    work();
    std::vector<double> times;
    for (int i = 0; i < repeats; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return median(times);
}

// A stand-in for the year grid's widget: repaints the rectangles it is asked to.
class YearCanvas : public QWidget
{
public:
    YearCanvas() { resize(55 + 37 * 20, 13 * 24); }
    QRect cellRect(int column, int row) const { return {55 + (column - 1) * 20, row * 24, 20, 24}; }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        painter.fillRect(event->rect(), Qt::white);
    }
};

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int count = args.size() > 1 ? args.at(1).toInt() : 10'000;
    const int repeats = args.size() > 2 ? args.at(2).toInt() : 20;
    const QList<Diary::TTimelineEvent> events = makeEvents(count);
    const Orv::TDateTime listFrom = Orv::toDelphi(FirstDay);

    std::vector<std::vector<Filed>> filedDays(Days);
    std::size_t filed = 0;
    const double base = millisecondsPer(repeats, [&] { filed = baseline(events, listFrom, filedDays); });

    Diary::TimeLineLayout layout;
    layout.setList(Diary::ListInterval::Month, listFrom, Days - 1);
    layout.CreateGrid(31 * 40);
    layout.setVisibleRows(32, 40);
    for (const Diary::TTimelineEvent &event : events)
        layout.AddTimeLineObject(event);
    const double month = millisecondsPer(repeats, [&] { layout.RecalibrateTimeLine(); });
    int shown = 0, maxColumns = 0;
    for (const auto &object : layout.objects()) {
        shown += object->Shown ? 1 : 0;
        maxColumns = std::max(maxColumns, object->Columns);
    }

    Diary::TimeLineYearGrid grid;
    const double year = millisecondsPer(repeats, [&] {
        grid.FillYearGrid(2025, Qt::Monday, 125);
        grid.BeginUpdate();
        for (const Diary::TTimelineEvent &event : events)
            grid.AddYearLineObject(event);
        grid.EndUpdate();
    });
    int counted = 0;
    for (int row = 1; row <= 12; ++row) {
        for (int column = 1; column <= Diary::TimeLineYearGrid::DayColumns; ++column)
            counted += grid.cell(column, row).total();
    }

    YearCanvas canvas;
    canvas.show();
    grid.setRepaint([&canvas](int column, int row) {
        if (column < 0)
            canvas.update();
        else
            canvas.update(canvas.cellRect(column, row));
    });
    const QList<Diary::TTimelineEvent> thousand = events.mid(0, 1000);
    const auto adds = [&](bool bracket) {
        return millisecondsPer(repeats, [&] {
            grid.FillYearGrid(2025, Qt::Monday, 125);
            if (bracket)
                grid.BeginUpdate();
            for (const Diary::TTimelineEvent &event : thousand)
                grid.AddYearLineObject(event);
            if (bracket)
                grid.EndUpdate();
            QCoreApplication::processEvents();
        });
    };
    const double unbracketed = adds(false);
    const double bracketed = adds(true);

    std::printf("%d events over %d days; %zu filed by the baseline, %d shown, up to %d columns a day, %d counted "
                "in the year grid (median of %d runs)\n",
                count, Days, filed, shown, maxColumns, counted, repeats);
    std::printf("baseline (file by day, sort by first row and end)  %8.3f ms\n", base);
    std::printf("month layout (RecalibrateTimeLine)                 %8.3f ms  %6.1fx baseline  goal <= 25x  %s\n",
                month, month / base, month / base <= 25 ? "met" : "MISSED");
    std::printf("year view (FillYearGrid + adds in a bracket)       %8.3f ms  %6.1fx baseline  goal <= 3x   %s\n", year,
                year / base, year / base <= 3 ? "met" : "MISSED");
    std::printf("1,000 year adds, each repainting its cell          %8.3f ms\n", unbracketed);
    std::printf("1,000 year adds in a bracket, one repaint          %8.3f ms  %6.1fx faster\n", bracketed,
                unbracketed / bracketed);
    return 0;
}
