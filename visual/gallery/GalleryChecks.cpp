/*
 * Implements two command-line checks that drive library controls without a visible window and
 * report the results as text lines. historySave round-trips a new entry through a combo box's
 * history in an INI file and prints the history read back through a fresh file object. gridWidths
 * checks its arguments, builds an off-screen grid of the given column widths, and prints the
 * widths three times: after set-up, after a simulated header drag, and after a resize. Usage
 * errors end with code 2 and library errors with code 1.
 */
#include "GalleryChecks.h"

#include "visual/TOvComboBox.h"
#include "visual/TOvDBGrid.h"

#include "base/Errors.h"
#include "base/IniFile.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QStandardItemModel>

#include <cstdio>
#include <optional>

namespace {

using Visual::TOvDBGrid;

// Marks the single "auto" column in the width list; real widths must be at least 1, so this value
// never clashes with one.
constexpr int AutoWidthToken = -1;
// Every resize uses the same height, so only the width changes between reports.
constexpr int GridHeight = 200;

// Prints the message after the program name and returns 2, so a caller can end with return
// usage(...).
int usage(const QString &message)
{
    std::fprintf(stderr, "orv-gallery: %s\n", qPrintable(message));
    return 2;
}

void printLine(const QString &line)
{
    std::fputs(qPrintable(line + u'\n'), stdout);
}

// Parses the trimmed text as a decimal int and gives nullopt for a non-number or a value below
// minimum. For example, " 5 " with minimum 1 gives 5, while "0" or "x" gives nullopt.
std::optional<int> number(const QString &text, int minimum)
{
    bool isNumber = false;
    const int value = text.trimmed().toInt(&isNumber);
    if (!isNumber || value < minimum)
        return std::nullopt;
    return value;
}

// Joins the width of every header section in column order, for example "120,80,200".
QString widthsLine(const TOvDBGrid &grid)
{
    QStringList widths;
    for (int i = 0; i < grid.horizontalHeader()->count(); ++i)
        widths.append(QString::number(grid.columnWidth(i)));
    return widths.join(u',');
}

// Drags the right edge of the column's title with the mouse, as a user resizes a column.
void dragColumnEdge(TOvDBGrid &grid, int column, int width)
{
    QHeaderView *header = grid.horizontalHeader();
    QWidget *target = header->viewport();
    const int y = header->height() / 2;
    // The press lands on the last pixel of the section, which is its right border.
    const QPoint edge(header->sectionViewportPosition(column) + header->sectionSize(column) - 1, y);
    // Moving by the difference between the wanted and the current size leaves the section `width`
    // wide. For example, a 100-pixel section dragged to 150 moves 50 pixels right.
    const QPoint to = edge + QPoint(width - header->sectionSize(column), 0);
    const auto send = [target](QEvent::Type type, const QPoint &at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, at, target->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    };
    // Press, move with the left button held, then release, as one drag sequence.
    send(QEvent::MouseButtonPress, edge, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

} // namespace

int historySave(const QStringList &arguments)
{
    // The arguments are the INI path, the section and the new text, in that order.
    if (arguments.size() != 3)
        return usage(QStringLiteral("--history-save needs INI SECTION TEXT"));
    const QString &section = arguments.at(1);
    if (section.isEmpty())
        return usage(QStringLiteral("--history-save needs a section name"));
    try {
        Orv::IniFile ini(arguments.at(0));
        Visual::TOvComboBox combo;
        combo.setEditable(true);
        // Loading first puts the section's existing entries into the box before the new text is
        // set and saved.
        combo.LoadHistory(ini, section);
        combo.setCurrentText(arguments.at(2));
        combo.SaveHistory(ini, section);
        ini.save();
        // Reading through a new IniFile on the same path shows what the saved file holds, not the
        // copy kept in memory.
        combo.LoadHistory(Orv::IniFile(arguments.at(0)), section);
        for (int i = 0; i < combo.count(); ++i)
            printLine(combo.itemText(i));
        return 0;
    } catch (const EOrvError &error) {
        std::fprintf(stderr, "orv-gallery: %s (%s)\n", qPrintable(error.userText()), qPrintable(error.detail()));
        return 1;
    }
}

int gridWidths(const QString &widths, const QString &client, const QString &drag, const QString &clientAfter)
{
    QList<int> columns;
    int autoColumn = -1;
    for (const QString &width : widths.split(u',')) {
        // Only the first "auto" takes the auto role. A second one then fails the number check and
        // is reported as a bad width.
        if (width.trimmed().compare(u"auto", Qt::CaseInsensitive) == 0 && autoColumn < 0) {
            autoColumn = int(columns.size());
            columns.append(AutoWidthToken);
        } else if (const std::optional<int> value = number(width, 1)) {
            columns.append(*value);
        } else {
            return usage(QStringLiteral("bad column width \"%1\" (a number from 1, or one \"auto\")").arg(width));
        }
    }
    const std::optional<int> clientWidth = number(client, 1);
    if (!clientWidth)
        return usage(QStringLiteral("--client needs a width from 1"));
    std::optional<int> dragColumn;
    std::optional<int> dragWidth;
    if (!drag.isEmpty()) {
        const QStringList parts = drag.split(u'=');
        // COL=WIDTH must split into exactly two numbers from 1, and COL counts from 1 up to the
        // column count. With three columns, "2=150" passes and "4=150" fails.
        dragColumn = parts.size() == 2 ? number(parts.at(0), 1) : std::nullopt;
        dragWidth = parts.size() == 2 ? number(parts.at(1), 1) : std::nullopt;
        if (!dragColumn || !dragWidth || *dragColumn > columns.size())
            return usage(QStringLiteral("--drag needs COL=WIDTH with COL from 1 to the number of columns"));
    }
    std::optional<int> widthAfter;
    // The assignment inside the condition keeps the parsed width, so a bad value is rejected,
    // while an empty one leaves widthAfter unset.
    if (!clientAfter.isEmpty() && !(widthAfter = number(clientAfter, 1)))
        return usage(QStringLiteral("--client-after needs a width from 1"));

    QStandardItemModel model(3, int(columns.size()));
    TOvDBGrid grid;
    grid.setModel(&model);
    // The cells' area is the whole widget, so the client width is the widget's width.
    grid.setFrameShape(QFrame::NoFrame);
    // With the row header and both scroll bars gone, the columns share the full widget width.
    grid.verticalHeader()->hide();
    grid.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The auto column keeps the header's default width here.
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i) != AutoWidthToken)
            grid.setColumnWidth(i, columns.at(i));
    // The widget is shown without appearing on screen, so it gets show and resize events as a real
    // window would.
    grid.setAttribute(Qt::WA_DontShowOnScreen);
    grid.resize(*clientWidth, GridHeight);
    grid.show();
    // Pending show and resize events are delivered before the resize type is chosen.
    QApplication::processEvents();
    if (autoColumn >= 0) {
        // The auto column is set before the resize type that uses it.
        grid.SetAutoColumn(autoColumn);
        grid.SetResizeType(TOvDBGrid::TOvGridResizeType::grAutoColumn);
    } else {
        grid.SetResizeType(TOvDBGrid::TOvGridResizeType::grProportional);
    }
    printLine(widthsLine(grid));
    if (dragColumn) {
        dragColumnEdge(grid, *dragColumn - 1, *dragWidth);
        printLine(widthsLine(grid));
    }
    if (widthAfter) {
        grid.resize(*widthAfter, GridHeight);
        // Lets any events the resize posted be handled before the third report.
        QApplication::processEvents();
        printLine(widthsLine(grid));
    }
    return 0;
}
