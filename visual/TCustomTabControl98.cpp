/*
 * Computes each tab's rectangle on demand from the captions, font, position, style and sizes, so
 * nothing is cached and each setter just calls relayout, which runs the layoutChanged hook and
 * repaints. Painting fills the background, draws the themed frame, then the tabs with the current
 * one last. Mouse presses and arrow keys go through selectTabByUser, which lets changing veto the
 * switch, then sets the index, calls the tabSelected hook and raises changed; setting the index by
 * code bypasses all three. Mouse movement tracks the tab under the pointer for hot drawing.
 */
#include "visual/TCustomTabControl98.h"

#include "visual/Look.h"
#include "visual/PaintHelpers.h"
#include "visual/TBackgroundPicture.h"

#include "base/Errors.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionTab>
#include <QMetaMethod>
#include <QTabBar>

namespace Visual {

using Visual::TextFlag;

namespace {
constexpr int RowIndent = 2; // the first tab's distance from the edge
constexpr int Raise = 2;     // how far the current tab stands out of the row
constexpr int Padding = 6;   // caption to tab edge
constexpr int Inset = 4;     // display area inside the frame
} // namespace

TCustomTabControl98::TCustomTabControl98(QWidget *parent)
    : QWidget(parent)
{
    setFont(Visual::defaultFont());
    setFocusPolicy(Qt::StrongFocus);
    // Tracking without a pressed button keeps m_hotIndex current for hot drawing.
    setMouseTracking(true);
    // paintEvent fills the whole widget with background first, so Qt need not clear it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(289, 193);
}

void TCustomTabControl98::setTabs(const QStringList &tabs)
{
    m_tabs = tabs;
    // Highlight flags stay with their positions; added tabs start unhighlighted and dropped ones
    // lose their flag.
    m_highlighted.resize(tabs.size());
    // A current index past the new end moves to the last tab, e.g. 4 with three tabs becomes 2, or
    // to -1 when there are none; this raises no signal and calls no hook.
    if (m_tabIndex >= tabs.size())
        m_tabIndex = tabs.isEmpty() ? -1 : int(tabs.size()) - 1;
    relayout();
}

void TCustomTabControl98::setTabIndex(int index)
{
    // Unlike selectTabByUser, this calls neither tabSelected nor the signals.
    m_tabIndex = index >= 0 && index < m_tabs.size() ? index : -1;
    update();
}

bool TCustomTabControl98::isTabHighlighted(int index) const
{
    return m_highlighted.value(index);
}

void TCustomTabControl98::setTabHighlighted(int index, bool highlighted)
{
    if (index < 0 || index >= m_highlighted.size())
        return;
    m_highlighted[index] = highlighted;
    update();
}

void TCustomTabControl98::SetStyle(TTabStyle style)
{
    // Checked before anything is assigned, so a refused style leaves the control unchanged.
    if (style != TTabStyle::tsTabs && m_position != TTabPosition::tpTop)
        throw EOrvSystemError(tr("Styl tlačítek vyžaduje záložky nahoře."),
                              QStringLiteral("invalid tab style: button styles need tpTop"));
    m_style = style;
    relayout();
}

void TCustomTabControl98::setTabPosition(TTabPosition position)
{
    m_position = position;
    // Keeps the rule that button styles appear only with the tabs on top.
    if (position != TTabPosition::tpTop)
        m_style = TTabStyle::tsTabs;
    relayout();
}

void TCustomTabControl98::setTabWidth(int width)
{
    m_tabWidth = qMax(0, width);
    relayout();
}

void TCustomTabControl98::setTabHeight(int height)
{
    m_tabHeight = qMax(0, height);
    relayout();
}

void TCustomTabControl98::setHotTrack(bool hotTrack)
{
    m_hotTrack = hotTrack;
    update();
}

void TCustomTabControl98::SetOwnerDraw(bool ownerDraw)
{
    m_ownerDraw = ownerDraw;
    update();
}

int TCustomTabControl98::rowHeight() const
{
    // Example: a font 13 pixels high gives rows 19 high.
    return m_tabHeight > 0 ? m_tabHeight : fontMetrics().height() + 6;
}

int TCustomTabControl98::naturalTabWidth(int index) const
{
    if (m_tabWidth > 0)
        return m_tabWidth;
    // A caption measuring 40 pixels gives a 52-pixel tab.
    return Visual::textSize(fontMetrics(), m_tabs.value(index), TextFlag::SingleLine).width() + 2 * Padding;
}

QRect TCustomTabControl98::tabRect(int index) const
{
    if (index < 0 || index >= m_tabs.size())
        return {};
    const int height = rowHeight();
    const bool vertical = m_position == TTabPosition::tpLeft || m_position == TTabPosition::tpRight;
    int columnWidth = 0;
    // Side tabs all take the widest natural width so the column is even.
    if (vertical) {
        for (int i = 0; i < m_tabs.size(); ++i)
            columnWidth = qMax(columnWidth, naturalTabWidth(i));
    }
    int along = RowIndent;
    // Side tabs stack by row height; top and bottom tabs add their widths, plus a 3-pixel gap for
    // button styles. Example: natural widths 52 and 60 with tsTabs put tab 1 at x 54 and tab 2 at
    // x 114.
    for (int i = 0; i < index; ++i)
        along += vertical ? height : naturalTabWidth(i) + (m_style == TTabStyle::tsTabs ? 0 : 3);

    QRect rect;
    switch (m_position) {
    case TTabPosition::tpTop:
        rect = QRect(along, Raise, naturalTabWidth(index), height);
        break;
    case TTabPosition::tpBottom:
        rect = QRect(along, this->height() - Raise - height, naturalTabWidth(index), height);
        break;
    case TTabPosition::tpLeft:
        rect = QRect(Raise, along, columnWidth, height);
        break;
    case TTabPosition::tpRight:
        rect = QRect(width() - Raise - columnWidth, along, columnWidth, height);
        break;
    }
    // Only the tsTabs style raises the current tab, growing it by Raise outward on three sides and
    // by 1 pixel toward the display area. Example on top: tab 1 at (54, 2), 60 × 19, becomes (52,
    // 0), 64 × 22.
    if (index == m_tabIndex && m_style == TTabStyle::tsTabs) {
        switch (m_position) {
        case TTabPosition::tpTop:
            rect.adjust(-Raise, -Raise, Raise, 1);
            break;
        case TTabPosition::tpBottom:
            rect.adjust(-Raise, -1, Raise, Raise);
            break;
        case TTabPosition::tpLeft:
            rect.adjust(-Raise, -Raise, 1, Raise);
            break;
        case TTabPosition::tpRight:
            rect.adjust(-1, -Raise, Raise, Raise);
            break;
        }
    }
    return rect;
}

int TCustomTabControl98::tabAt(const QPoint &point) const
{
    // The current tab is tested first: it overlaps its neighbours.
    if (tabRect(m_tabIndex).contains(point))
        return m_tabIndex;
    // With no current tab the test above gets an empty rectangle and never matches.
    for (int i = 0; i < m_tabs.size(); ++i) {
        if (tabRect(i).contains(point))
            return i;
    }
    return -1;
}

QRect TCustomTabControl98::displayRect() const
{
    QRect area = rect();
    if (m_tabs.isEmpty()) {
        // Without a tab row the button styles keep flat borders of 4 pixels and 6 on top.
        return m_style == TTabStyle::tsTabs ? area.adjusted(Inset, Inset, -Inset, -Inset) : area.adjusted(4, 6, -4, -4);
    }
    QRect row;
    // The union includes the raised current tab, so the area starts past its outer edge.
    for (int i = 0; i < m_tabs.size(); ++i)
        row = row.united(tabRect(i));
    switch (m_position) {
    case TTabPosition::tpTop:
        area.setTop(row.bottom() + 1);
        break;
    case TTabPosition::tpBottom:
        area.setBottom(row.top() - 1);
        break;
    case TTabPosition::tpLeft:
        area.setLeft(row.right() + 1);
        break;
    case TTabPosition::tpRight:
        area.setRight(row.left() - 1);
        break;
    }
    // Example with tsTabs on top and rows 19 high: the raised tab reaches y 21, so the area starts
    // at 22 and the display rectangle at 26.
    return m_style == TTabStyle::tsTabs ? area.adjusted(Inset, Inset, -Inset, -Inset) : area.adjusted(4, 2, -4, -4);
}

bool TCustomTabControl98::selectTabByUser(int index)
{
    // Out-of-range indexes, including -1 from a miss, and the current tab are refused without
    // asking changing.
    if (index < 0 || index >= m_tabs.size() || index == m_tabIndex)
        return false;
    bool allowChange = true;
    emit changing(&allowChange);
    if (!allowChange)
        return false;
    // The index is set before tabSelected, so the hook and the changed handlers see the new tab.
    m_tabIndex = index;
    tabSelected(index);
    update();
    emit changed();
    return true;
}

void TCustomTabControl98::tabSelected(int) {}

bool TCustomTabControl98::isTabEnabled(int) const
{
    // By default every tab is enabled or disabled together with the widget.
    return isEnabled();
}

void TCustomTabControl98::paintBackground(QPainter &painter, const QRect &area) const
{
    const TBackgroundPicture &background = TBackgroundPicture::instance();
    // The shared background picture, when set, replaces the button-face fill both here and for
    // classic tabs.
    if (background.isSet())
        Visual::DrawBitmap(painter, background.picture(), area, true);
    else
        painter.fillRect(area, Visual::vcl(clBtnFace));
}

void TCustomTabControl98::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(font());
    paintBackground(painter, rect());
    paintFrame(painter);
    // The current tab goes last so its raised edges overlap its neighbours.
    for (int i = 0; i < m_tabs.size(); ++i) {
        if (i != m_tabIndex)
            paintTab(painter, i);
    }
    if (m_tabIndex >= 0)
        paintTab(painter, m_tabIndex);
}

void TCustomTabControl98::paintFrame(QPainter &painter)
{
    // Only the tab style has a frame, and only the themed look paints it; the classic look leaves
    // the background showing.
    if (m_style != TTabStyle::tsTabs)
        return;
    // Growing the display rectangle back by Inset gives the frame; right and bottom grow one pixel
    // less so the outline stays inside.
    const QRect frame = displayRect().adjusted(-Inset, -Inset, Inset - 1, Inset - 1);
    if (Visual::themesInUse()) {
        painter.fillRect(frame, Visual::themedPageColor());
        painter.setPen(Visual::vcl(clBtnShadow));
        painter.drawRect(frame);
    }
}

void TCustomTabControl98::paintTab(QPainter &painter, int index)
{
    const bool active = index == m_tabIndex;
    QRect rect = tabRect(index);
    // Owner drawing also needs a connected drawTab handler; that handler then draws the whole tab,
    // including highlight, text and focus, since this returns early.
    if (m_ownerDraw && isSignalConnected(QMetaMethod::fromSignal(&TCustomTabControl98::drawTab))) {
        emit drawTab(&painter, index, rect, active);
        return;
    }
    const bool themed = Visual::themesInUse();
    if (m_style != TTabStyle::tsTabs) {
        QStyleOptionButton option;
        option.initFrom(this);
        option.rect = rect;
        option.state |= active ? QStyle::State_Sunken : QStyle::State_Raised;
        // Plain buttons draw a panel for every tab; flat buttons draw one only for the current,
        // sunken tab.
        if (m_style == TTabStyle::tsButtons || active)
            style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter, this);
    } else if (themed) {
        QStyleOptionTab option;
        option.initFrom(this);
        option.rect = rect;
        option.shape = m_position == TTabPosition::tpTop      ? QTabBar::RoundedNorth
                       : m_position == TTabPosition::tpBottom ? QTabBar::RoundedSouth
                       : m_position == TTabPosition::tpLeft   ? QTabBar::RoundedWest
                                                              : QTabBar::RoundedEast;
        // Focus is drawn once below for the current tab, so the style must not draw its own.
        option.state &= ~QStyle::State_HasFocus;
        if (active)
            option.state |= QStyle::State_Selected;
        if (index == m_hotIndex)
            option.state |= QStyle::State_MouseOver;
        // Every tab is drawn as a middle tab, with no special first or last shape.
        option.position = QStyleOptionTab::Middle;
        Visual::themedStyle()->drawControl(QStyle::CE_TabBarTabShape, &option, &painter, this);
    } else {
        // A flat classic tab: light edges left and on top, shadow on the right.
        paintBackground(painter, rect);
        const QRect r = rect.adjusted(0, 0, -1, -1);
        painter.setPen(Visual::vcl(clBtnHighlight));
        // The left and top edges stop 2 pixels short of the corner, and the point fills in a
        // bevelled corner.
        painter.drawLine(r.left(), r.bottom(), r.left(), r.top() + 2);
        painter.drawLine(r.left() + 2, r.top(), r.right() - 2, r.top());
        painter.drawPoint(r.left() + 1, r.top() + 1);
        painter.setPen(Visual::vcl(cl3DDkShadow));
        painter.drawLine(r.right(), r.top() + 2, r.right(), r.bottom());
        painter.setPen(Visual::vcl(clBtnShadow));
        painter.drawLine(r.right() - 1, r.top() + 1, r.right() - 1, r.bottom());
    }
    // The highlight is a lightened highlight colour inside the tab's edges, under the text.
    if (m_highlighted.value(index))
        painter.fillRect(rect.adjusted(3, 3, -3, -2), Visual::vcl(clHighlight).lighter(170));

    const QRect textRect = rect.adjusted(2, 2, -2, -2);
    const Visual::TextFlags flags = TextFlag::SingleLine | TextFlag::HCenter | TextFlag::VCenter
                                    | TextFlag::EndEllipsis;
    // Disabled captions are embossed: a highlight-coloured copy 1 pixel down and right, then the
    // text in shadow colour on top.
    if (!isTabEnabled(index)) {
        painter.setPen(Visual::vcl(clBtnHighlight));
        Visual::drawText(painter, textRect.translated(1, 1), m_tabs[index], flags);
        painter.setPen(Visual::vcl(clBtnShadow));
    } else {
        // The hot colour is used only with hot tracking on and the pointer over this tab.
        painter.setPen(m_hotTrack && index == m_hotIndex ? Visual::vcl(clHighlight) : Visual::vcl(clBtnText));
    }
    Visual::drawText(painter, textRect, m_tabs[index], flags);
    if (active && hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect.adjusted(3, 3, -3, -3);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

void TCustomTabControl98::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        selectTabByUser(tabAt(event->position().toPoint()));
    QWidget::mousePressEvent(event);
}

void TCustomTabControl98::mouseDoubleClickEvent(QMouseEvent *event)
{
    const int index = tabAt(event->position().toPoint());
    // The double click's first press has already selected the tab through mousePressEvent.
    if (index >= 0)
        emit tabDoubleClicked(index);
    QWidget::mouseDoubleClickEvent(event);
}

void TCustomTabControl98::mouseMoveEvent(QMouseEvent *event)
{
    const int hot = tabAt(event->position().toPoint());
    // Repaints only when the pointer moves onto another tab or off all tabs. The hot index is
    // tracked even without hot tracking, because the themed look draws mouse-over.
    if (hot != m_hotIndex) {
        m_hotIndex = hot;
        update();
    }
    QWidget::mouseMoveEvent(event);
}

void TCustomTabControl98::leaveEvent(QEvent *event)
{
    m_hotIndex = -1;
    update();
    QWidget::leaveEvent(event);
}

void TCustomTabControl98::keyPressEvent(QKeyEvent *event)
{
    const int count = int(m_tabs.size());
    if (count == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        // With no current tab, either key selects tab 0; at the first or last tab the clamped
        // index equals the current one and nothing happens.
        selectTabByUser(qMax(0, m_tabIndex - 1));
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        selectTabByUser(qMin(count - 1, m_tabIndex + 1));
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void TCustomTabControl98::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The display rectangle depends on the size, so subclasses are told through the hook.
    layoutChanged();
}

void TCustomTabControl98::changeEvent(QEvent *event)
{
    // Row height and natural tab widths both come from the font.
    if (event->type() == QEvent::FontChange)
        relayout();
    QWidget::changeEvent(event);
}

void TCustomTabControl98::layoutChanged() {}

void TCustomTabControl98::relayout()
{
    layoutChanged();
    update();
}

} // namespace Visual
