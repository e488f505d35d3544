/*
 * Tests the proportional sizing of TOvDBGrid's columns and a few other grid behaviours.
 * TOvDBGridProportions is checked through table rows: Assign records the widths, MarkChanged
 * reports whether a drag changed any, and Reproportion keeps the dragged columns and spreads the
 * rest of the client width over the later columns by their recorded shares. autoColumnWidth is
 * checked with plain numbers, and a live grid is checked for the same results under a real header
 * drag and a resize. Further tests cover the mouse wheel moving the current record, lookup of
 * columns by name, the total width and the sort mark's geometry.
 */
#include "visual/TOvDBGrid.h"
#include "visual/TOvDBGridHeader.h"
#include "visual/TOvDBGridProportions.h"

#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace Visual;

namespace {

struct ReproportionCase
{
    // Each column's share is its recorded width out of the recorded total.
    QList<int> recorded; // the widths when the shares were taken
    QList<int> dragged;  // the widths after the user's drag, or the recorded ones
    QList<bool> visible; // empty: all visible
    // The width to fill; hidden columns keep their own width and take none of it.
    int clientWidth = 0;
    // Widths after Reproportion, one per column, hidden ones included.
    QList<int> expected;
};

QList<TOvGridColumn> columnsOf(const QList<int> &widths, const QList<bool> &visible)
{
    QList<TOvGridColumn> columns;
    // QList::value gives true past the end of the list, so an empty visible list makes every
    // column visible.
    for (int i = 0; i < widths.size(); ++i)
        columns.append({widths.at(i), visible.value(i, true)});
    return columns;
}

QList<int> widthsOf(const TOvDBGrid &grid)
{
    QList<int> widths;
    for (int i = 0; i < grid.horizontalHeader()->count(); ++i)
        widths.append(grid.columnWidth(i));
    return widths;
}

// A grid whose cells' area is the whole widget, so its width is the client width.
void makeBare(TOvDBGrid &grid, QStandardItemModel &model)
{
    grid.setModel(&model);
    grid.setFrameShape(QFrame::NoFrame);
    grid.verticalHeader()->hide();
    // Without scroll bars the viewport keeps the whole widget's width whatever the columns' widths
    // are.
    grid.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

} // namespace

// Needed so addColumn and QFETCH can carry a ReproportionCase in a QVariant.
Q_DECLARE_METATYPE(ReproportionCase)

class tst_TOvDBGrid : public QObject
{
    Q_OBJECT
private slots:
    void reproportion_data();
    void reproportion();
    void autoColumn_data();
    void autoColumn();
    void userDragReproportionsOnRelease();
    void wheelMovesTheCurrentRecord();
    void columnByNameAndSortMark();
};

void tst_TOvDBGrid::reproportion_data()
{
    QTest::addColumn<ReproportionCase>("data");
    // Columns up to the dragged one keep 100 and 150; the remaining 400 - 250 = 150 goes to C and
    // D by their equal recorded shares, 75 each.
    QTest::newRow("second of four widened: first two kept, rest re-shared")
        << ReproportionCase{{100, 100, 100, 100}, {100, 150, 100, 100}, {}, 400, {100, 150, 75, 75}};
    // Nothing changed, so every width scales with the client width: 100 of 400 becomes 200 of 800.
    QTest::newRow("grid resized, nothing dragged: shares kept")
        << ReproportionCase{{100, 150, 75, 75}, {100, 150, 75, 75}, {}, 800, {200, 300, 150, 150}};
    QTest::newRow("one third of 300 stays 100")
        << ReproportionCase{{100, 100, 100}, {100, 100, 100}, {}, 300, {100, 100, 100}};
    // The hidden B keeps its 50 and is not subtracted from 400; after A and the dragged C (250), D
    // and E share 150 as 75 each.
    QTest::newRow("hidden column takes no part") << ReproportionCase{{100, 50, 100, 100, 100},
                                                                     {100, 50, 150, 100, 100},
                                                                     {true, false, true, true, true},
                                                                     400,
                                                                     {100, 50, 150, 75, 75}};
    // The hidden D keeps 40; after the dragged A takes 150, B and C share the other 150 as 75
    // each.
    QTest::newRow("hidden last column: last visible takes the rest") << ReproportionCase{
        {100, 100, 100, 40}, {150, 100, 100, 40}, {true, true, true, false}, 300, {150, 75, 75, 40}};
    // Zero recorded widths give no shares, so the remaining 150 is split equally into 75 and 75.
    QTest::newRow("free columns of no width share equally")
        << ReproportionCase{{100, 100, 0, 0}, {100, 150, 0, 0}, {}, 400, {100, 150, 75, 75}};
    // Dragging B to 390 would leave 10 for C and D together; each keeps the minimum of 10, so B
    // shrinks to 400 - 100 - 10 - 10 = 280.
    QTest::newRow("right-most dragged column gives way to the minimum")
        << ReproportionCase{{100, 100, 100, 100}, {100, 390, 100, 100}, {}, 400, {100, 280, 10, 10}};
    // 20 cannot hold three columns of the minimum width, so each gets 10 and together they
    // overflow to 30.
    QTest::newRow("too narrow for everything: minimum widths")
        << ReproportionCase{{100, 100, 100}, {100, 100, 100}, {}, 20, {10, 10, 10}};
}

void tst_TOvDBGrid::reproportion()
{
    QFETCH(ReproportionCase, data);
    TOvDBGridProportions proportions;
    proportions.Assign({u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s}, columnsOf(data.recorded, data.visible));
    const QList<TOvGridColumn> dragged = columnsOf(data.dragged, data.visible);
    // True only when some width differs from the recorded one.
    QCOMPARE(proportions.MarkChanged(dragged), data.dragged != data.recorded);
    QCOMPARE(proportions.Reproportion(dragged, data.clientWidth), data.expected);
    // Reproportion records its result as the new last widths and clears every changed flag, so a
    // later resize starts from the result.
    for (int i = 0; i < proportions.count(); ++i) {
        QCOMPARE(proportions.at(i).LastWidth, data.expected.at(i));
        QVERIFY(!proportions.at(i).Changed);
    }
}

void tst_TOvDBGrid::autoColumn_data()
{
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<int>("hidden");
    QTest::addColumn<int>("clientWidth");
    QTest::addColumn<int>("expected");
    // The auto column is index 3 (64); its own width is ignored, and the other widths add up to 16
    // + 16 + 16 + 100 + 108 + 108 = 364.
    const QList<int> userList{16, 16, 16, 64, 100, 108, 108};
    // 500 - 364 = 136.
    QTest::newRow("user list in 500") << userList << -1 << 500 << 136;
    // 370 - 364 = 6 is below the minimum, so the column gets 10.
    QTest::newRow("user list in 370: minimum") << userList << -1 << 370 << 10;
    // Hiding the 100-wide column leaves 264 for the others, and 500 - 264 = 236.
    QTest::newRow("hidden column left out") << userList << 4 << 500 << 236;
}

void tst_TOvDBGrid::autoColumn()
{
    QFETCH(QList<int>, widths);
    QFETCH(int, hidden);
    QFETCH(int, clientWidth);
    QFETCH(int, expected);
    QList<TOvGridColumn> columns = columnsOf(widths, {});
    if (hidden >= 0)
        columns[hidden].visible = false;
    // The second argument is the index of the auto column.
    QCOMPARE(autoColumnWidth(columns, 3, clientWidth), expected);
}

void tst_TOvDBGrid::userDragReproportionsOnRelease()
{
    QStandardItemModel model(3, 4);
    TOvDBGrid grid;
    makeBare(grid, model);
    for (int i = 0; i < 4; ++i)
        grid.setColumnWidth(i, 100);
    grid.resize(400, 200);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.SetResizeType(TOvDBGrid::TOvGridResizeType::grProportional);
    // The four 100-wide columns already fill 400, so switching to proportional keeps them.
    QCOMPARE(widthsOf(grid), (QList<int>{100, 100, 100, 100}));

    // Drag the right edge of the second title 50 pixels to the right.
    QWidget *titles = grid.horizontalHeader()->viewport();
    const int y = grid.horizontalHeader()->height() / 2;
    // With columns at 0-99 and 100-199, x 199 is the right edge of the second title; two moves of
    // 25 widen it by 50.
    QTest::mousePress(titles, Qt::LeftButton, {}, QPoint(199, y));
    QTest::mouseMove(titles, QPoint(224, y));
    QTest::mouseMove(titles, QPoint(249, y));
    // While the mouse is down the grid keeps what the user drags.
    QCOMPARE(grid.columnWidth(1), 150);
    QCOMPARE(grid.columnWidth(2), 100);
    // The release reproportions as in the first reproportion row.
    QTest::mouseRelease(titles, Qt::LeftButton, {}, QPoint(249, y));
    QCOMPARE(widthsOf(grid), (QList<int>{100, 150, 75, 75}));

    grid.resize(800, 200);
    // The shares recorded after the drag are kept, so every width doubles.
    QCOMPARE(widthsOf(grid), (QList<int>{200, 300, 150, 150}));
}

void tst_TOvDBGrid::wheelMovesTheCurrentRecord()
{
    QStandardItemModel model(3, 2);
    TOvDBGrid grid;
    grid.setModel(&model);
    grid.resize(200, 150);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.setCurrentIndex(model.index(0, 1));
    const auto turn = [&grid](int delta) {
        const QPoint at = grid.viewport()->rect().center();
        QWheelEvent wheel(at, grid.viewport()->mapToGlobal(at), {}, QPoint(0, delta), Qt::NoButton, {},
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid.viewport(), &wheel);
    };
    // One notch down (-120) moves to the next row and keeps column 1.
    turn(-120);
    QCOMPARE(grid.currentIndex(), model.index(1, 1));
    // Half a notch alone does not move the record.
    turn(-60);
    QCOMPARE(grid.currentIndex().row(), 1);
    turn(-60);
    turn(-120);
    QCOMPARE(grid.currentIndex().row(), 2); // stays on the last record
    // Two notches up go from row 2 back to row 0 in the same column.
    turn(240);
    QCOMPARE(grid.currentIndex(), model.index(0, 1));
}

void tst_TOvDBGrid::columnByNameAndSortMark()
{
    QStandardItemModel model(1, 3);
    model.setHorizontalHeaderLabels({u"Jméno"_s, u"Telefon"_s, u"Město"_s});
    // A field name set in FieldNameRole is used for lookup instead of the title, so "Telefon" is
    // no longer found.
    model.setHeaderData(1, Qt::Horizontal, u"TELEFON_1"_s, TOvDBGrid::FieldNameRole);
    TOvDBGrid grid;
    grid.setModel(&model);
    // Lookup ignores case, accented letters included.
    QCOMPARE(grid.ColumnByName(u"JMÉNO"_s), 0);
    QCOMPARE(grid.ColumnByName(u"telefon_1"_s), 1);
    QCOMPARE(grid.ColumnByName(u"Telefon"_s), -1);
    // The hidden column is left out of the total, so 70 + 30 = 100.
    grid.horizontalHeader()->hideSection(2);
    grid.setColumnWidth(0, 70);
    grid.setColumnWidth(1, 30);
    QCOMPARE(grid.TotalColumnWidth(), 100);

    // The mark sits 20 pixels left of the title's right edge, but never left of its left edge.
    const QPolygon wide = TOvDBGridHeader::sortMarkTriangle(QRect(0, 0, 100, 20), true);
    // 100 - 20 = 80, and the mark is SortMarkWidth wide.
    QCOMPARE(wide.boundingRect().left(), 80);
    QCOMPARE(wide.boundingRect().width(), TOvDBGridHeader::SortMarkWidth);
    const QPolygon narrow = TOvDBGridHeader::sortMarkTriangle(QRect(50, 0, 12, 20), false);
    // 62 - 20 = 42 would lie left of the title's left edge at 50, so the mark starts at 50.
    QCOMPARE(narrow.boundingRect().left(), 50);
    QVERIFY(narrow.point(2).y() > narrow.point(0).y()); // descending points down
}

QTEST_MAIN(tst_TOvDBGrid)
#include "tst_TOvDBGrid.moc"
