/*
 * Draws the shared list's small icons in code instead of loading images. Each index maps to a
 * Picture (glyph, colour, optional accent): named indexes go through a switch, and every other
 * index in range gets a generated shape and colour. render paints that picture, antialiased, onto
 * a transparent Size×Size pixmap. pixmap caches each result in a function-local vector, so each
 * index is drawn once and then reused. icon wraps the cached pixmap and gives an empty icon for an
 * index out of range. Glyph coordinates span 0 to 16 and are not scaled to Size.
 */
#include "hostapi/widgets/TSharedImageList.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace Host {

namespace {

// The order is significant: drawGlyph's final check, glyph >= Glyph::Disc, treats Disc and
// everything after it as generated shapes. New named glyphs therefore belong before Disc.
enum class Glyph {
    Bell,
    Repeat,
    Key,
    Page,
    Lock,
    Folder,
    FolderOpen,
    Connector,
    ConnectorLast,
    Note,
    Document,
    Magnifier,
    Person,
    NoEntry,
    Star,
    ArrowUp,
    ArrowDown,
    Calendar,
    Clock,
    Marker,
    ChevronDown,
    ChevronUp,
    Building,
    Funnel,
    Ring,
    Ruler,
    Menu,
    Plus,
    Swap,
    Cross,
    Envelope,
    Pencil,
    ArrowRight,
    Paperclip,
    // Shapes for the numbers no caller names.
    Disc,
    Square,
    Diamond,
    Triangle,
    Flag,
    Hexagon,
};

// An invalid accent means none. A valid accent means something different for each glyph: a badge
// on Person, a sent or added mark on Envelope, the fill of Ring, and a white dot on the generated
// shapes.
struct Picture
{
    Glyph glyph;
    QColor colour;
    QColor accent = QColor();
};

// drawEnvelope compares accents with these colours by value, so Red used as an accent selects the
// outgoing arrow.
const QColor Navy(0x1f, 0x3a, 0x7a);
const QColor Green(0x2e, 0x8b, 0x3a);
const QColor Red(0xc0, 0x28, 0x28);
const QColor Amber(0xd9, 0x9a, 0x12);
const QColor Grey(0x8c, 0x8c, 0x8c);

// The shapes and colours of the unnamed numbers: consecutive numbers differ in shape, a
// shape repeats only with another colour, and the next 60 numbers carry a white dot.
constexpr std::array FreeShapes{Glyph::Disc,     Glyph::Square, Glyph::Diamond,
                                Glyph::Triangle, Glyph::Flag,   Glyph::Hexagon};
const std::array<QColor, 10> FreeColours{QColor(0xc0, 0x28, 0x28), QColor(0x1f, 0x5f, 0xbf), QColor(0x2e, 0x8b, 0x3a),
                                         QColor(0xd9, 0x9a, 0x12), QColor(0x7b, 0x3f, 0xa8), QColor(0x1a, 0x9a, 0x9a),
                                         QColor(0xd2, 0x5f, 0x1e), QColor(0x5a, 0x5a, 0x5a), QColor(0xc2, 0x3b, 0x85),
                                         QColor(0x6b, 0x8e, 0x23)};

// Example: there are 6 shapes × 10 colours = 60 combinations. Index 7 gives shape 7 % 6 = 1
// (Square) and colour (7 / 6) % 10 = 1, the second colour. Index 67 gives Square and colour (67 /
// 6) % 10 = 1 again, but 67 / 60 = 1 is odd, so it gets the white dot. Indexes 120 to 179 are
// plain again.
Picture freePicture(int index)
{
    // Cast to int so the odd-block test below divides int by int.
    const auto combinations = int(FreeShapes.size() * FreeColours.size());
    // Each step of the index changes the shape. A shape comes back every 6 indexes, always with
    // the next colour.
    Picture picture{FreeShapes[index % FreeShapes.size()],
                    FreeColours[(index / FreeShapes.size()) % FreeColours.size()]};
    // Indexes in odd blocks of 60 get a white accent, which drawGlyph paints as a centre dot.
    if ((index / combinations) % 2 == 1)
        picture.accent = Qt::white;
    return picture;
}

// Every number without a case falls to freePicture, including any named constant that is missing
// here, so each index in range gets some picture.
Picture pictureFor(int index)
{
    using L = TSharedImageList;
    switch (index) {
    case L::imAlarmMark:
        return {Glyph::Bell, Amber};
    case L::imRepeatMark:
        return {Glyph::Repeat, Green};
    case L::imPrivateMark:
        return {Glyph::Key, Amber};
    case L::imPeriodNode:
        return {Glyph::Page, Navy};
    case L::imPrivateState:
        return {Glyph::Lock, Amber};
    case L::imFolder:
        return {Glyph::Folder, Amber};
    case L::imFolderOpen:
        return {Glyph::FolderOpen, Amber};
    case L::imTreeConnector:
        return {Glyph::Connector, Grey};
    case L::imTreeConnectorLast:
        return {Glyph::ConnectorLast, Grey};
    case L::imNote:
        return {Glyph::Note, Amber};
    case L::imDocument:
        return {Glyph::Document, Navy};
    case L::imBrowse:
        return {Glyph::Magnifier, Navy};
    case L::imUserLogged:
        // Same as imUser, but the Green accent adds the badge that drawPerson draws at the lower
        // right.
        return {Glyph::Person, Navy, Green};
    case L::imNoAccess:
        return {Glyph::NoEntry, Red};
    case L::imSupervisor:
        return {Glyph::Star, Amber};
    case L::imMoveUp:
        return {Glyph::ArrowUp, Navy};
    case L::imMoveDown:
        return {Glyph::ArrowDown, Navy};
    case L::imUser:
        return {Glyph::Person, Navy};
    case L::imCalendar:
        return {Glyph::Calendar, Red};
    case L::imClock:
        return {Glyph::Clock, Navy};
    case L::imTimeMarker:
        return {Glyph::Marker, Red};
    case L::imScrollDown:
        return {Glyph::ChevronDown, Qt::black};
    case L::imScrollUp:
        return {Glyph::ChevronUp, Qt::black};
    case L::imFirm:
        return {Glyph::Building, Navy};
    case L::imPerson:
        return {Glyph::Person, Green};
    case L::imFilterOff:
        return {Glyph::Funnel, Grey};
    case L::imFilterOn:
        return {Glyph::Funnel, Red};
    case L::imProfileCurrent:
        // For Ring, the accent is the fill colour. imProfileClosed has no accent and is filled
        // white.
        return {Glyph::Ring, Green, Green};
    case L::imProfileOpen:
        return {Glyph::Ring, Amber, Amber};
    case L::imProfileClosed:
        return {Glyph::Ring, Grey};
    case L::imTimeLineInterval:
        return {Glyph::Ruler, Navy};
    case L::imToolsMenu:
        return {Glyph::Menu, Navy};
    case L::imAdd:
        return {Glyph::Plus, Green};
    case L::imReplace:
        return {Glyph::Swap, Navy};
    case L::imDelete:
        return {Glyph::Cross, Red};
    case L::imEmailAdd:
        // Green as the accent draws a plus. In the disabled and received variants the accent
        // equals the colour, so no mark is drawn; imEmailSent's Red accent draws an arrow.
        return {Glyph::Envelope, Navy, Green};
    case L::imEmailAddDisabled:
        return {Glyph::Envelope, Grey, Grey};
    case L::imEmailEdit:
        return {Glyph::Pencil, Navy};
    case L::imEmailEditDisabled:
        return {Glyph::Pencil, Grey};
    case L::imEmailForward:
        return {Glyph::ArrowRight, Navy};
    case L::imEmailForwardDisabled:
        return {Glyph::ArrowRight, Grey};
    case L::imAttachment:
        return {Glyph::Paperclip, Grey};
    case L::imEmailReceived:
        return {Glyph::Envelope, Navy, Navy};
    case L::imEmailSent:
        return {Glyph::Envelope, Navy, Red};
    default:
        return freePicture(index);
    }
}

QPolygonF polygon(std::initializer_list<QPointF> points)
{
    return QPolygonF(QList<QPointF>(points));
}

// Keeps the outline pen that drawGlyph set. The head is a circle, and the body is a closed curve
// from (2.5, 15) to (13.5, 15). A valid accent adds a 3-unit badge with a white outline.
void drawPerson(QPainter &p, const Picture &picture)
{
    p.setBrush(picture.colour);
    p.drawEllipse(QPointF(8, 4.5), 3, 3);
    QPainterPath body;
    body.moveTo(2.5, 15);
    body.cubicTo(2.5, 8, 13.5, 8, 13.5, 15);
    body.closeSubpath();
    p.drawPath(body);
    if (picture.accent.isValid()) {
        p.setBrush(picture.accent);
        p.setPen(QPen(Qt::white, 1));
        p.drawEllipse(QPointF(12.5, 12.5), 3, 3);
    }
}

// The white body and the flap polyline use the pen from drawGlyph. A mark is drawn only when the
// accent is valid and differs from the colour. An accent of exactly Red draws the arrow; any other
// accent draws the plus.
void drawEnvelope(QPainter &p, const Picture &picture)
{
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1.5, 3.5, 13, 9));
    p.drawPolyline(polygon({{1.5, 3.5}, {8, 9}, {14.5, 3.5}}));
    if (!picture.accent.isValid() || picture.accent == picture.colour)
        return;
    // Sent: an arrow leaving; added: a plus.
    p.setPen(QPen(picture.accent, 2));
    if (picture.accent == Red) {
        p.drawLine(QPointF(9, 13), QPointF(15, 13));
        p.drawLine(QPointF(12.5, 10.5), QPointF(15, 13));
    } else {
        p.drawLine(QPointF(12.5, 9.5), QPointF(12.5, 15.5));
        p.drawLine(QPointF(9.5, 12.5), QPointF(15.5, 12.5));
    }
}

// A darker outline pen and a fill of the picture's colour are set first. Each case changes only
// what it needs, and the helpers inherit that painter state. Half-unit offsets put 1-unit lines on
// pixel centres.
void drawGlyph(QPainter &p, const Picture &picture)
{
    const QColor c = picture.colour;
    p.setPen(QPen(c.darker(140), 1));
    p.setBrush(c);
    switch (picture.glyph) {
    case Glyph::Bell: {
        QPainterPath bell;
        bell.moveTo(3, 12);
        bell.cubicTo(5, 11, 4, 2, 8, 2);
        bell.cubicTo(12, 2, 11, 11, 13, 12);
        bell.closeSubpath();
        p.drawPath(bell);
        p.drawEllipse(QPointF(8, 13.5), 1.5, 1.5);
        break;
    }
    case Glyph::Repeat:
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(c, 2));
        // Qt angles are in sixteenths of a degree: the arc starts at 30° and spans 280°, and the
        // arrowhead sits in the gap that is left.
        p.drawArc(QRectF(3, 3, 10, 10), 30 * 16, 280 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawPolygon(polygon({{10, 1}, {15, 5}, {9, 7}}));
        break;
    case Glyph::Key:
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(c, 2));
        p.drawEllipse(QPointF(5, 5), 3, 3);
        p.drawLine(QPointF(7, 7), QPointF(14, 14));
        p.drawLine(QPointF(11, 11), QPointF(13, 9));
        break;
    case Glyph::Page:
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2.5, 2.5, 11, 11));
        p.fillRect(QRectF(3, 3, 10, 3), c);
        break;
    case Glyph::Lock:
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(c.darker(140), 2));
        // An arc from 0° to 180° draws only the upper half, which forms the shackle above the body
        // drawn next.
        p.drawArc(QRectF(4.5, 1.5, 7, 8), 0, 180 * 16);
        p.setPen(QPen(c.darker(140), 1));
        p.setBrush(c);
        p.drawRect(QRectF(3.5, 6.5, 9, 8));
        break;
    case Glyph::Folder:
        p.drawPolygon(polygon({{1.5, 3.5}, {6, 3.5}, {7.5, 5}, {14.5, 5}, {14.5, 13.5}, {1.5, 13.5}}));
        break;
    case Glyph::FolderOpen:
        p.drawPolygon(polygon({{1.5, 3.5}, {6, 3.5}, {7.5, 5}, {13.5, 5}, {13.5, 7}, {1.5, 7}}));
        p.setBrush(c.lighter(130));
        p.drawPolygon(polygon({{1.5, 13.5}, {3.5, 7}, {15.5, 7}, {13.5, 13.5}}));
        break;
    case Glyph::Connector:
    case Glyph::ConnectorLast:
        p.setPen(QPen(c, 1, Qt::DotLine));
        // Connector runs the full height. ConnectorLast stops at the middle row and so ends in a
        // corner.
        p.drawLine(QPointF(7.5, 0), QPointF(7.5, picture.glyph == Glyph::Connector ? 16 : 8));
        p.drawLine(QPointF(7.5, 8), QPointF(15, 8));
        break;
    case Glyph::Note:
        p.drawPolygon(polygon({{2.5, 2.5}, {13.5, 2.5}, {13.5, 10}, {10, 13.5}, {2.5, 13.5}}));
        p.setPen(QPen(c.darker(160), 1));
        p.drawLine(QPointF(4.5, 6), QPointF(11.5, 6));
        p.drawLine(QPointF(4.5, 9), QPointF(9.5, 9));
        break;
    case Glyph::Document:
        p.setBrush(Qt::white);
        p.drawPolygon(polygon({{3.5, 1.5}, {10, 1.5}, {12.5, 4}, {12.5, 14.5}, {3.5, 14.5}}));
        p.setPen(QPen(c, 1));
        for (double y : {5.5, 8.5, 11.5})
            p.drawLine(QPointF(5.5, y), QPointF(10.5, y));
        break;
    case Glyph::Magnifier:
        p.setBrush(Qt::white);
        p.setPen(QPen(c, 2));
        p.drawEllipse(QPointF(6.5, 6.5), 4, 4);
        p.drawLine(QPointF(9.5, 9.5), QPointF(14, 14));
        break;
    case Glyph::Person:
        drawPerson(p, picture);
        break;
    case Glyph::NoEntry:
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(c, 2));
        p.drawEllipse(QPointF(8, 8), 6, 6);
        p.drawLine(QPointF(4, 12), QPointF(12, 4));
        break;
    case Glyph::Star: {
        QPolygonF star;
        // Ten vertices alternate between radius 7 and radius 3, starting at -90° and stepping 36°.
        // Example: i = 0 gives (8 + 0, 8.5 - 7) = (8, 1.5), the top point.
        for (int i = 0; i < 10; ++i) {
            const double radius = i % 2 ? 3 : 7;
            const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
            star << QPointF(8 + radius * std::cos(angle), 8.5 + radius * std::sin(angle));
        }
        p.drawPolygon(star);
        break;
    }
    case Glyph::ArrowUp:
        p.drawPolygon(polygon({{8, 2}, {14, 8}, {10, 8}, {10, 14}, {6, 14}, {6, 8}, {2, 8}}));
        break;
    case Glyph::ArrowDown:
        p.drawPolygon(polygon({{8, 14}, {14, 8}, {10, 8}, {10, 2}, {6, 2}, {6, 8}, {2, 8}}));
        break;
    case Glyph::Calendar:
        p.setBrush(Qt::white);
        p.setPen(QPen(Qt::darkGray, 1));
        p.drawRect(QRectF(1.5, 2.5, 13, 12));
        p.fillRect(QRectF(2, 3, 12, 3), c);
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 4; ++column)
                p.fillRect(QRectF(3 + column * 3, 7 + row * 2.5, 2, 1.5), Qt::darkGray);
        break;
    case Glyph::Clock:
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
        p.setPen(QPen(c, 1.5));
        p.drawLine(QPointF(8, 8), QPointF(8, 3.5));
        p.drawLine(QPointF(8, 8), QPointF(11, 9.5));
        break;
    case Glyph::Marker:
        p.drawPolygon(polygon({{1, 2}, {7, 6}, {1, 10}}));
        break;
    case Glyph::ChevronDown:
        p.setPen(Qt::NoPen);
        p.drawPolygon(polygon({{3, 6}, {13, 6}, {8, 11}}));
        break;
    case Glyph::ChevronUp:
        p.setPen(Qt::NoPen);
        p.drawPolygon(polygon({{3, 11}, {13, 11}, {8, 6}}));
        break;
    case Glyph::Building:
        p.drawRect(QRectF(3.5, 1.5, 9, 13));
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 2; ++column)
                p.fillRect(QRectF(5 + column * 4, 3 + row * 3, 2, 2), Qt::white);
        break;
    case Glyph::Funnel:
        p.drawPolygon(polygon({{1.5, 2.5}, {14.5, 2.5}, {9.5, 8}, {9.5, 14}, {6.5, 12}, {6.5, 8}}));
        break;
    case Glyph::Ring:
        p.setBrush(picture.accent.isValid() ? picture.accent : QColor(Qt::white));
        p.drawEllipse(QPointF(8, 8), 5, 5);
        break;
    case Glyph::Ruler:
        p.setBrush(Qt::white);
        p.drawRect(QRectF(5.5, 0.5, 6, 15));
        p.setPen(QPen(c, 1));
        // Ticks sit at y = 2, 5, 8, 11 and 14. Odd rows (5 and 11) end at x = 9 and even rows at x
        // = 11, so long and short ticks alternate.
        for (int y = 2; y < 15; y += 3)
            p.drawLine(QPointF(6, y + 0.5), QPointF(y % 2 ? 9 : 11, y + 0.5));
        break;
    case Glyph::Menu:
        p.setPen(Qt::NoPen);
        for (int y : {3, 7, 11})
            p.drawRect(QRectF(2, y, 12, 2));
        break;
    case Glyph::Plus:
        p.drawPolygon(polygon({{6, 2},
                               {10, 2},
                               {10, 6},
                               {14, 6},
                               {14, 10},
                               {10, 10},
                               {10, 14},
                               {6, 14},
                               {6, 10},
                               {2, 10},
                               {2, 6},
                               {6, 6}}));
        break;
    case Glyph::Swap:
        p.setPen(Qt::NoPen);
        p.drawPolygon(polygon({{1, 5}, {5, 1}, {5, 3.5}, {14, 3.5}, {14, 6.5}, {5, 6.5}, {5, 9}}));
        p.drawPolygon(polygon({{15, 11}, {11, 7}, {11, 9.5}, {2, 9.5}, {2, 12.5}, {11, 12.5}, {11, 15}}));
        break;
    case Glyph::Cross:
        p.setPen(QPen(c, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4, 4), QPointF(12, 12));
        p.drawLine(QPointF(12, 4), QPointF(4, 12));
        break;
    case Glyph::Envelope:
        drawEnvelope(p, picture);
        break;
    case Glyph::Pencil:
        p.drawPolygon(polygon({{2, 14}, {3, 10}, {11, 2}, {14, 5}, {6, 13}}));
        p.setBrush(Qt::white);
        p.drawPolygon(polygon({{2, 14}, {3, 10}, {6, 13}}));
        break;
    case Glyph::ArrowRight:
        p.drawPolygon(polygon({{14, 8}, {8, 2}, {8, 6}, {2, 6}, {2, 10}, {8, 10}, {8, 14}}));
        break;
    case Glyph::Paperclip:
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(c.darker(130), 1.5));
        p.drawRoundedRect(QRectF(5, 1.5, 6, 13), 3, 3);
        p.drawLine(QPointF(8, 4.5), QPointF(8, 11));
        break;
    case Glyph::Disc:
        p.drawEllipse(QPointF(8, 8), 5.5, 5.5);
        break;
    case Glyph::Square:
        p.drawRect(QRectF(2.5, 2.5, 11, 11));
        break;
    case Glyph::Diamond:
        p.drawPolygon(polygon({{8, 1.5}, {14.5, 8}, {8, 14.5}, {1.5, 8}}));
        break;
    case Glyph::Triangle:
        p.drawPolygon(polygon({{8, 2}, {14.5, 14}, {1.5, 14}}));
        break;
    case Glyph::Flag:
        p.drawRect(QRectF(3, 1.5, 1.5, 13));
        p.drawPolygon(polygon({{4.5, 2}, {14, 5}, {4.5, 8.5}}));
        break;
    case Glyph::Hexagon:
        p.drawPolygon(polygon({{4.5, 2}, {11.5, 2}, {15, 8}, {11.5, 14}, {4.5, 14}, {1, 8}}));
        break;
    }
    // Only the generated shapes take the centre dot here; the named glyphs have already used their
    // accents in their own cases.
    if (picture.glyph >= Glyph::Disc && picture.accent.isValid()) {
        p.setPen(Qt::NoPen);
        p.setBrush(picture.accent);
        p.drawEllipse(QPointF(8, 9), 2, 2);
    }
}

QPixmap render(int index)
{
    QPixmap pixmap(TSharedImageList::Size, TSharedImageList::Size);
    // QPixmap content starts out uninitialised, so it is cleared to transparent before painting.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    drawGlyph(painter, pictureFor(index));
    return pixmap;
}

} // namespace

QPixmap TSharedImageList::pixmap(int index)
{
    // An index out of range returns a null pixmap and touches neither the cache nor render.
    if (index < 0 || index >= Count)
        return {};
    // Built with Count null entries on the first valid call. A null entry means that index has not
    // been drawn yet.
    static std::vector<QPixmap> cache(Count);
    if (cache[index].isNull())
        cache[index] = render(index);
    return cache[index];
}

QIcon TSharedImageList::icon(int index)
{
    const QPixmap picture = pixmap(index);
    // The null pixmap of an index out of range becomes an empty QIcon rather than an icon with no
    // image.
    return picture.isNull() ? QIcon() : QIcon(picture);
}

} // namespace Host
