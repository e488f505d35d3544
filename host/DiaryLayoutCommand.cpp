/*
 * Lays out one diary view the way the timeline control would, then prints the placement instead of
 * drawing it. run loads the owner's main list for the chosen view and date, then branches on the
 * list's resulting interval. The year view fills a TimeLineYearGrid and prints one line per
 * in-month day with events. Every other view builds a TimeLineLayout of the chosen row interval
 * and width and prints one line per object that got a slot, with its detail level. Both printers
 * read only the already reloaded list.
 */
#include "DiaryLayoutCommand.h"

#include "ArgumentReader.h"
#include "DiarySession.h"
#include "HostCommand.h"

#include "components/diary/timeline/TimeLineLayout.h"
#include "components/diary/timeline/TimeLineYearGrid.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace Host {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("Host::DiaryCommand", text);
}

const QString Usage = u"Použití: diary layout --profile DIR [--user U] [--owner U] --view day|week|month|user|year"
                      " --date YYYY-MM-DD [--interval 5|6|10|15|20|30|60] [--width PX]"_s;

// Indexed by the layout's detail level, so its order must follow that enum.
const QString LevelNames[] = {u"full"_s, u"medium"_s, u"bar"_s};

// Returns the position in Minutes as the interval enum, so the table must stay in the enum's
// order. For example, 15 maps to index 3, and any value not in the table is a usage error.
Diary::TTimeLineInterval intervalOf(int minutes)
{
    static constexpr int Minutes[] = {5, 6, 10, 15, 20, 30, 60};
    for (int i = 0; i < 7; ++i) {
        if (Minutes[i] == minutes)
            return Diary::TTimeLineInterval(i);
    }
    throw UsageError(tr("Volba --interval musí být 5, 6, 10, 15, 20, 30 nebo 60."));
}

void printDayGrid(const Diary::TListEvents &list, Diary::TTimeLineInterval interval, int width, QTextStream &out)
{
    Diary::TimeLineLayout layout;
    // The layout needs the list's interval, start and duration before the grid is created, because
    // CreateGrid uses them with the width.
    layout.setList(list.ListInterval(), list.ListFrom(), list.ListDuration());
    layout.SetTimeLineInterval(interval);
    layout.CreateGrid(width);
    // All rows of a day are made visible, so TOP is measured as if row 0 were the top row rather
    // than from a scrolled position.
    layout.setVisibleRows(0, layout.RowsPerDay());
    for (const Diary::TTimelineEvent &event : list.events())
        layout.AddTimeLineObject(event);
    // Placement happens here, after every event has been added, so columns and spans reflect all
    // overlaps.
    layout.RecalibrateTimeLine();
    const QString level = LevelNames[int(layout.detailLevel())];
    for (const auto &object : layout.objects()) {
        // Objects that found no slot stay in the list with Shown false and are left out.
        if (!object->Shown)
            continue;
        const QRect &bounds = object->Bounds;
        QStringList fields;
        // Day is stored from 0 and printed from 1; the bounds already include the time axis.
        for (const int value : {object->Event.Key1, object->Event.Key2, object->Event.Occurrence, object->Day + 1,
                                object->FirstRow, object->LastRow, object->Columns, object->Column, object->Span,
                                bounds.left(), bounds.top(), bounds.width(), bounds.height()})
            fields << QString::number(value);
        out << fields.join(u'\t') << '\t' << level << '\n';
    }
}

void printYearGrid(const Diary::TListEvents &list, const Db::DiaryUserSettings &settings, QTextStream &out)
{
    Diary::TimeLineYearGrid grid;
    // The grid is built for the year of the list's start, with the user's first weekday and work
    // week.
    grid.FillYearGrid(Orv::delphiDate(list.ListFrom()).year(), settings.firstDayOfWeek(), settings.workWeek);
    // Events are added between BeginUpdate and EndUpdate so the counters are final when the cells
    // are read.
    grid.BeginUpdate();
    for (const Diary::TTimelineEvent &event : list.events())
        grid.AddYearLineObject(event);
    grid.EndUpdate();
    for (int row = 1; row <= 12; ++row) {
        for (int column = 1; column <= Diary::TimeLineYearGrid::DayColumns; ++column) {
            const Diary::TEventsYearLineObject &cell = grid.cell(column, row);
            // Cells padding a month's rows and days without events print nothing.
            if (cell.OutsideMonth || cell.total() == 0)
                continue;
            QStringList fields{cell.Date.toString(Qt::ISODate), QString::number(row), QString::number(column),
                               QString::number(cell.Kind)};
            // Per-type counts come first, then per-priority counts, in the arrays' own order.
            for (const int count : cell.TypeCount)
                fields << QString::number(count);
            for (const int count : cell.PriorityCount)
                fields << QString::number(count);
            out << fields.join(u'\t') << '\n';
        }
    }
}

} // namespace

int DiaryLayoutCommand::run(const QStringList &arguments, QTextStream &out)
{
    ArgumentReader reader(arguments);
    DiarySession session(reader.takeValue(u"--profile"_s), reader.takeValue(u"--user"_s, u"SUPERVISOR"_s));
    const QString owner = reader.takeValue(u"--owner"_s, session.manager->DiaryUser());
    const QString view = reader.takeValue(u"--view"_s);
    const QString dateText = reader.takeValue(u"--date"_s);
    const Diary::TTimeLineInterval interval = intervalOf(reader.takeInteger(u"--interval"_s, 15));
    const int width = reader.takeInteger(u"--width"_s, 700);
    if (!reader.rest().isEmpty())
        throw UsageError(tr("Nadbytečný argument: %1").arg(reader.rest().first()));
    const QStringList views = {u"day"_s, u"week"_s, u"month"_s, u"year"_s, u"user"_s};
    // The date must be strict ISO "YYYY-MM-DD"; other forms fail here as a usage error.
    const QDate date = QDate::fromString(dateText, Qt::ISODate);
    if (!views.contains(view) || !date.isValid())
        throw UsageError(Usage);
    if (width < 1 || width > 100'000)
        throw UsageError(tr("Volba --width musí být od 1 do 100000."));
    session.requireUser(owner);

    Diary::TListEvents &list = session.manager->MainList();
    list.SetEnableControls(false);
    list.SetListOwner(owner);
    list.SetListInterval(Diary::ListInterval(views.indexOf(view)));
    list.SetListDate(date);
    list.SetEnableControls(true);
    list.Reload();
    // The printer is chosen by the interval the list reports after Reload, not by the view text.
    if (list.ListInterval() == Diary::ListInterval::Year)
        printYearGrid(list, session.manager->settings(), out);
    else
        printDayGrid(list, interval, width, out);
    return 0;
}

QString DiaryLayoutCommand::usage()
{
    return u"  diary layout --profile DIR [--user U] [--owner U] --view day|week|month|user|year\n"
           "               --date YYYY-MM-DD [--interval 5|6|10|15|20|30|60] [--width PX]\n"
           "      the timeline's layout of that view (rows of --interval minutes, default 15; day\n"
           "      columns sharing --width pixels right of the 41-pixel time axis, default 700); per\n"
           "      placed object (tabs): KEY1 KEY2 OCC DAYCOL FIRSTROW LASTROW COLUMNS COLUMN SPAN\n"
           "      LEFT TOP WIDTH HEIGHT LEVEL; DAYCOL counts from 1, LEFT includes the axis, TOP as if\n"
           "      row 0 were the top row, LEVEL full|medium|bar; objects without a slot are left out;\n"
           "      the year view prints per day with events: DATE GRIDROW GRIDCOL KIND T0..T4 P0..P3\n"
           "      (KIND 1 working day, 2 other day; T by event type, P by priority)\n"_s;
}

} // namespace Host
