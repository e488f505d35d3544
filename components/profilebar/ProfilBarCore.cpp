/*
 * Implements a button bar whose drawing and metrics come from the active theme of pbThemes.
 * TCustomProfilBar stacks three TpbPanel widgets: top, middle (which takes the spare height) and
 * bottom. Each panel owns its items, stacks them vertically from a scroll offset and paints them
 * through an off-screen image. Setters record pending changes on the buttons; a panel's Draw turns
 * these into repaint regions and resets them, and paintEvent redraws only the items in the dirty
 * area. Mouse events walk the items top to bottom with y made relative to each item's top, and
 * profile buttons pass them on to their application buttons when expanded. Click handlers may
 * rebuild a panel, so each panel counts list changes in a generation, and walkers stop when it
 * changes or the panel is destroyed.
 */
#include "components/profilebar/ProfilBarCore.h"

#include "visual/Look.h"
#include "visual/PaintHelpers.h"

#include "base/NamedControl.h"
#include "base/VclColor.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QPointer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace ProfilBar {

namespace {

// Gives tr() the fixed context ProfilBar::TCustomProfilBar for the texts translated in this file.
struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(ProfilBar::TCustomProfilBar)
};

// A point far outside any button; sending it to MouseMove clears highlights.
constexpr int FarOutside = -100000;
constexpr int WheelStep = 32;
// In Qt's angle delta a standard wheel notch is 120 (eighths of a degree), and each notch scrolls
// WheelStep pixels.
constexpr int WheelNotch = 120;

QColor buttonFace()
{
    return Visual::vcl(clBtnFace);
}

TpbMouseInfo shifted(const TpbMouseInfo &info, int above)
{
    TpbMouseInfo moved = info;
    // Turns a y relative to the outer item into one relative to a child; y = 70 with 40 pixels
    // above gives 30.
    moved.y -= above;
    return moved;
}

TpbMouseInfo outside()
{
    TpbMouseInfo info;
    info.pos = QPoint(FarOutside, FarOutside);
    info.x = FarOutside;
    info.y = FarOutside;
    return info;
}

} // namespace

// --- TpbButton ---

TpbButton::~TpbButton() = default;

void TpbButton::MarkStateChange(TpbStateChange change)
{
    // Keeps the larger of the pending and new values, so a later mark never lowers one already set
    // before Draw resets it.
    m_stateChange = std::max(m_stateChange, change);
}

void TpbButton::SetActive(bool active)
{
    // Unchanged values return early so no redraw is queued; each setter marks graphics only,
    // except SetVisible, which marks size because it changes the stack.
    if (m_active == active)
        return;
    m_active = active;
    MarkStateChange(schGraphics);
}

void TpbButton::SetCaption(const QString &caption)
{
    if (m_caption == caption)
        return;
    m_caption = caption;
    MarkStateChange(schGraphics);
}

void TpbButton::SetHighlight(bool highlight)
{
    if (m_highlight == highlight)
        return;
    m_highlight = highlight;
    MarkStateChange(schGraphics);
}

void TpbButton::SetVisible(bool visible)
{
    if (m_visible == visible)
        return;
    m_visible = visible;
    MarkStateChange(schSize);
}

void TpbButton::SetImageName(const QString &name)
{
    if (m_imageName == name)
        return;
    m_imageName = name;
    MarkStateChange(schGraphics);
}

int TpbButton::GetHeight() const
{
    // Height and width come from the active theme, so a theme change resizes every button.
    return pbThemes().GetButtonHeight();
}

void TpbButton::Draw(QPainter &canvas, const QRect &rect)
{
    // Whatever a theme leaves undrawn gets button face, never stale pixels.
    if (!pbThemes().DrawButton(*this, canvas, rect))
        canvas.fillRect(rect, buttonFace());
}

int TpbButton::width() const
{
    // Once placed, a button takes its panel's width; before that, the theme's width.
    return m_panel ? m_panel->width() : pbThemes().GetButtonWidth();
}

bool TpbButton::contains(const TpbMouseInfo &info) const
{
    // The ranges are half-open, in the button's own coordinates.
    return info.y >= 0 && info.y < GetHeight() && info.x >= 0 && info.x < width();
}

bool TpbButton::MouseDown(const TpbMouseInfo &info)
{
    if (!contains(info))
        return false;
    // The handler may free this button (it may rebuild the panel), and with it OnMouseDown:
    // it runs from a copy, and nothing of the button is touched after it.
    if (const TpbButtonMouseDownEvent handler = OnMouseDown)
        handler(this, info);
    // A click inside counts as taken even without a handler, so the panel stops walking and skips
    // its own OnMouseDown.
    return true;
}

bool TpbButton::MouseMove(const TpbMouseInfo &info)
{
    const bool inside = contains(info);
    SetHighlight(inside);
    return inside;
}

TpbButton *TpbButton::HitTest(const TpbMouseInfo &info)
{
    return contains(info) ? this : nullptr;
}

// --- TpbButtonAgenda ---

void TpbButtonAgenda::SetAutoSize(bool autoSize)
{
    if (m_autoSize == autoSize)
        return;
    m_autoSize = autoSize;
    MarkStateChange(schSize);
}

int TpbButtonAgenda::GetHeight() const
{
    return pbThemes().GetButtonAgendaHeight(*this);
}

void TpbButtonAgenda::Draw(QPainter &canvas, const QRect &rect)
{
    if (!pbThemes().DrawButtonAgenda(*this, canvas, rect))
        canvas.fillRect(rect, buttonFace());
}

// --- TpbButtonScroll ---

void TpbButtonScroll::SetEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    MarkStateChange(schGraphics);
}

int TpbButtonScroll::GetHeight() const
{
    return pbThemes().GetButtonScrollHeight();
}

void TpbButtonScroll::Draw(QPainter &canvas, const QRect &rect)
{
    if (!pbThemes().DrawButtonScroll(*this, canvas, rect))
        canvas.fillRect(rect, buttonFace());
}

bool TpbButtonScroll::MouseMove(const TpbMouseInfo &info)
{
    const bool inside = TpbButton::MouseMove(info);
    // 0 when outside, 1 for the left half, 2 for the right half; with a width of 120, x = 60 gives
    // 2. Only a change of half marks a redraw.
    const int half = !inside ? 0 : info.x < width() / 2 ? 1 : 2;
    if (half != m_half) {
        m_half = half;
        MarkStateChange(schGraphics);
    }
    return inside;
}

// --- TpbButtonProfil ---

TpbButtonProfil::TpbButtonProfil() = default;

TpbButtonProfil::~TpbButtonProfil() = default;

void TpbButtonProfil::SetExpanded(bool expanded)
{
    if (m_expanded == expanded)
        return;
    m_expanded = expanded;
    MarkStateChange(schSize);
}

// The queries run from copies: an answer may rebuild the panel and free this button.
bool TpbButtonProfil::BeforeCollapse()
{
    const TpbQueryEvent query = OnBeforeCollapse;
    // With no query set, the change is allowed.
    return query ? query(this) : true;
}

bool TpbButtonProfil::BeforeExpand()
{
    const TpbQueryEvent query = OnBeforeExpand;
    return query ? query(this) : true;
}

void TpbButtonProfil::AddButton(TpbButtonAgenda *button)
{
    // The child takes the profile button's panel, so its width follows that panel.
    button->SetPanel(Panel());
    m_buttons.emplace_back(button);
    MarkStateChange(schSize);
    if (Panel())
        Panel()->itemsChanged();
}

TpbButtonAgenda *TpbButtonProfil::GetButton(int index) const
{
    // An index out of range gives nullptr instead of throwing.
    return index >= 0 && index < ButtonCount() ? m_buttons.at(std::size_t(index)).get() : nullptr;
}

void TpbButtonProfil::Clear()
{
    // Clearing an empty list returns early, with no size mark and no panel notice.
    if (m_buttons.empty())
        return;
    m_buttons.clear();
    MarkStateChange(schSize);
    if (Panel())
        Panel()->itemsChanged();
}

void TpbButtonProfil::DeActiveButtons()
{
    for (const auto &button : m_buttons)
        button->SetActive(false);
}

void TpbButtonProfil::SetPanel(TpbPanel *panel)
{
    TpbButton::SetPanel(panel);
    // Children follow the profile button to its panel.
    for (const auto &button : m_buttons)
        button->SetPanel(panel);
}

int TpbButtonProfil::HeaderHeight() const
{
    return pbThemes().GetButtonProfilHeight();
}

int TpbButtonProfil::GetHeight() const
{
    // Collapsed, only the header counts. Expanded, the visible children and the footer are added:
    // header 40, two children of 24 and footer 4 give 92.
    int height = HeaderHeight();
    if (!m_expanded)
        return height;
    for (const auto &button : m_buttons) {
        if (button->Visible())
            height += button->GetHeight();
    }
    return height + pbThemes().GetButtonProfilFooterHeight();
}

TpbStateChange TpbButtonProfil::GetStateChange() const
{
    TpbStateChange change = TpbButton::GetStateChange();
    // Children's changes count only while expanded, since collapsed children are not drawn.
    if (m_expanded) {
        for (const auto &button : m_buttons)
            change = std::max(change, button->GetStateChange());
    }
    return change;
}

void TpbButtonProfil::resetStateChanges()
{
    SetStateChange(schNone);
    // Children are reset even while collapsed, so their old marks do not count once it unfolds.
    for (const auto &button : m_buttons)
        button->SetStateChange(schNone);
}

void TpbButtonProfil::Draw(QPainter &canvas, const QRect &rect)
{
    if (!pbThemes().DrawButtonProfil(*this, canvas, rect))
        canvas.fillRect(rect, buttonFace());
}

bool TpbButtonProfil::MouseDown(const TpbMouseInfo &info)
{
    if (!contains(info))
        return false;
    const int header = HeaderHeight();
    // On the header, the left button toggles subject to the query, the right button goes to
    // OnMouseDown, and every other button is taken without effect.
    if (info.y < header) {
        if (info.button == Qt::LeftButton) {
            // The queries call out; the answer may come after this button's panel changed.
            const QPointer<TpbPanel> panel = Panel();
            // hadPanel tells a button never placed from one whose panel was destroyed during the
            // query, when the QPointer turns null.
            const bool hadPanel = panel;
            const quint64 generation = panel ? panel->generation() : 0;
            const bool expand = !m_expanded;
            const bool allowed = expand ? BeforeExpand() : BeforeCollapse();
            // A new generation means the panel's items were rebuilt, so nothing of this button is
            // touched.
            if (hadPanel && (!panel || panel->generation() != generation))
                return true; // this button may be gone with the old items
            if (allowed)
                SetExpanded(expand);
        } else if (const TpbButtonMouseDownEvent handler = OnMouseDown; info.button == Qt::RightButton && handler) {
            handler(this, info);
        }
        return true;
    }
    // A collapsed button is only as tall as its header, so the click is taken with nothing to
    // forward.
    if (!m_expanded)
        return true;
    const QPointer<TpbPanel> panel = Panel();
    const quint64 generation = panel ? panel->generation() : 0;
    int above = header;
    // An index loop with the height read before the call, since a child's handler may free the
    // child.
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        TpbButtonAgenda *button = m_buttons.at(i).get();
        if (!button->Visible())
            continue;
        const int height = button->GetHeight();
        const bool taken = button->MouseDown(shifted(info, above));
        // The walk stops at the first child that takes the click, or once the panel is gone or
        // rebuilt; clicks on the footer are still taken.
        if (taken || !panel || panel->generation() != generation)
            break;
        above += height;
    }
    return true;
}

bool TpbButtonProfil::MouseMove(const TpbMouseInfo &info)
{
    const bool inside = TpbButton::MouseMove(info);
    int above = HeaderHeight();
    for (const auto &button : m_buttons) {
        if (!m_expanded || !button->Visible()) {
            // Hidden or folded children get a far-away point so their highlights go out.
            button->MouseMove(outside());
            continue;
        }
        button->MouseMove(shifted(info, above));
        above += button->GetHeight();
    }
    return inside;
}

TpbButton *TpbButtonProfil::HitTest(const TpbMouseInfo &info)
{
    if (!contains(info))
        return nullptr;
    if (m_expanded) {
        int above = HeaderHeight();
        for (const auto &button : m_buttons) {
            if (!button->Visible())
                continue;
            if (TpbButton *hit = button->HitTest(shifted(info, above)))
                return hit;
            above += button->GetHeight();
        }
    }
    // A hit on the header, the footer or a spot between children returns the profile button
    // itself.
    return this;
}

// --- TpbPanel ---

TpbPanel::TpbPanel(QWidget *parent)
    : QWidget(parent)
{
    // Every pixel comes from the buffer: no background erasing, no flicker.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // Mouse tracking delivers moves without a pressed button, so highlights follow the pointer.
    setMouseTracking(true);
    setFont(Visual::vclFont(u"Arial"_s, 8));
}

TpbPanel::~TpbPanel() = default;

void TpbPanel::AddItem(TpbButton *item)
{
    item->SetPanel(this);
    if (auto *profil = dynamic_cast<TpbButtonProfil *>(item))
        profil->OnBeforeExpand = [this](TpbButtonProfil *sender) { return beforeExpand(sender); };
    // A new item is marked as resized, so the next partial Draw repaints from it down.
    item->MarkStateChange(schSize);
    m_items.emplace_back(item);
    // Every add and every non-empty clear starts a new generation, which click walkers compare
    // against.
    ++m_generation;
}

void TpbPanel::Clear()
{
    if (m_items.empty())
        return;
    m_items.clear();
    ++m_generation;
    // Clearing schedules a repaint of the emptied area.
    update();
}

TpbButton *TpbPanel::GetItem(int index) const
{
    return index >= 0 && index < Count() ? m_items.at(std::size_t(index)).get() : nullptr;
}

void TpbPanel::CollapseButtons()
{
    for (const auto &item : m_items) {
        if (auto *profil = dynamic_cast<TpbButtonProfil *>(item.get()))
            profil->SetExpanded(false);
    }
}

bool TpbPanel::beforeExpand(TpbButtonProfil *sender)
{
    // Every button is folded before the query, so a refused expand leaves all of them folded.
    CollapseButtons();
    return OnBeforeExpand ? OnBeforeExpand(sender) : true;
}

void TpbPanel::Draw(bool full)
{
    QRegion changed;
    bool sizeChanged = false;
    // Items start above the top by the scroll offset.
    int y = -m_offset;
    for (const auto &item : m_items) {
        const TpbStateChange change = item->GetStateChange();
        // Hidden items take no height. Once a size change is seen, later items need no check: with
        // heights 40, 40, 40, offset 0, a panel 200 high and the second item resized, the region
        // is (0, 40, width, 160).
        const int height = item->Visible() ? item->GetHeight() : 0;
        if (!full && !sizeChanged) {
            if (change == schSize) {
                // Everything from here down may have moved, the area below the last item too.
                sizeChanged = true;
                changed += QRect(0, y, width(), std::max(0, this->height() - y));
            } else if (change == schGraphics && item->Visible()) {
                changed += QRect(0, y, width(), height);
            }
        }
        // Marks are reset on every item, hidden ones included, whether or not the item was
        // repainted.
        if (auto *profil = dynamic_cast<TpbButtonProfil *>(item.get()))
            profil->resetStateChanges();
        else
            item->SetStateChange(schNone);
        y += height;
    }
    if (full)
        update();
    else if (!changed.isEmpty())
        update(changed.intersected(rect()));
}

int TpbPanel::GetButtonsHeight() const
{
    int height = 0;
    for (const auto &item : m_items) {
        if (item->Visible())
            height += item->GetHeight();
    }
    return height;
}

int TpbPanel::itemTop(const TpbButton *item) const
{
    // Gives -1 for an item that is hidden or not in this panel.
    int y = -m_offset;
    for (const auto &candidate : m_items) {
        if (!candidate->Visible())
            continue;
        if (candidate.get() == item)
            return y;
        y += candidate->GetHeight();
    }
    return -1;
}

TpbMouseInfo TpbPanel::infoFor(const QPoint &pos, int above, Qt::MouseButton button, Qt::KeyboardModifiers shift) const
{
    TpbMouseInfo info;
    info.pos = pos;
    info.x = pos.x();
    // The panel y plus the offset gives the content y, minus the height above gives the item's own
    // y: pos.y 10, offset 32, above 40 give 2.
    info.y = pos.y() + m_offset - above;
    info.shift = shift;
    info.button = button;
    return info;
}

TpbButton *TpbPanel::HitTest(int x, int y)
{
    int above = 0;
    for (const auto &item : m_items) {
        if (!item->Visible())
            continue;
        if (TpbButton *hit = item->HitTest(infoFor(QPoint(x, y), above, Qt::NoButton, {})))
            return hit;
        above += item->GetHeight();
    }
    return nullptr;
}

void TpbPanel::Scroll(int delta)
{
    const int items = GetButtonsHeight();
    // Content that fits needs no scrolling. Otherwise the offset is clamped to [0, content -
    // height]: content 300, height 200, offset 90 and delta 32 give 100.
    if (items <= height())
        return;
    const int offset = std::clamp(m_offset + delta, 0, items - height());
    if (offset == m_offset) {
        // A scroll stopped at either end beeps and redraws nothing.
        pbBeep();
        return;
    }
    m_offset = offset;
    Draw(true);
}

bool TpbPanel::ValidateSize()
{
    const int items = GetButtonsHeight();
    // Only pulls the offset back when the content's bottom ends above the panel's bottom: content
    // 250, height 200, offset 80 leave 170 < 200, so the offset becomes 50. Returns true only when
    // it moved.
    if (m_offset < 1 || items - m_offset >= height())
        return false;
    const int offset = std::max(0, items - height());
    if (offset == m_offset)
        return false;
    m_offset = offset;
    return true;
}

void TpbPanel::ScrollBarNeededCheck()
{
    // A scroll bar is needed only when the content is strictly taller; the callback fires only on
    // a change.
    const bool needed = height() < GetButtonsHeight();
    if (needed == m_scrollBarNeeded)
        return;
    m_scrollBarNeeded = needed;
    if (OnScrollBarNeeded)
        OnScrollBarNeeded(this, needed);
}

void TpbPanel::MouseLeave()
{
    for (const auto &item : m_items)
        item->MouseMove(outside());
    // Every item is sent the far point, so no highlight stays after the pointer leaves.
    Draw(false);
}

void TpbPanel::moveTo(const QPoint &pos)
{
    int above = 0;
    for (const auto &item : m_items) {
        if (!item->Visible())
            continue;
        item->MouseMove(infoFor(pos, above, Qt::NoButton, {}));
        above += item->GetHeight();
    }
    Draw(false);
    const TpbButton *hit = HitTest(pos.x(), pos.y());
    // The cursor comes from the deepest button under the pointer, and is an arrow over empty
    // space.
    setCursor(hit ? hit->GetCursor() : Qt::ArrowCursor);
}

void TpbPanel::paintEvent(QPaintEvent *event)
{
    if (m_buffer.size() != size())
        m_buffer = QImage(size(), QImage::Format_RGB32);
    const QRect dirty = event->rect();
    {
        QPainter canvas(&m_buffer);
        canvas.setFont(font());
        int y = -m_offset;
        for (const auto &item : m_items) {
            if (!item->Visible())
                continue;
            const QRect area(0, y, width(), item->GetHeight());
            y += area.height();
            // Items outside the dirty area are skipped, and the image keeps their earlier pixels.
            if (!area.intersects(dirty))
                continue;
            // Save and restore keep one theme drawing's pen, brush or clip from reaching the next
            // item.
            canvas.save();
            item->Draw(canvas, area);
            canvas.restore();
        }
        if (y < height())
            canvas.fillRect(QRect(0, y, width(), height() - y), buttonFace());
    }
    QPainter screen(this);
    screen.setClipRegion(event->region());
    // Only the dirty part of the image is copied to the screen.
    screen.drawImage(dirty, m_buffer, dirty);
}

void TpbPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The offset and the scroll need are corrected before the repaint, since the panel's height
    // changed.
    ValidateSize();
    ScrollBarNeededCheck();
    update();
}

void TpbPanel::mouseMoveEvent(QMouseEvent *event)
{
    moveTo(event->position().toPoint());
}

void TpbPanel::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    const Qt::MouseButton button = event->button();
    const Qt::KeyboardModifiers shift = event->modifiers();
    // Watches for the panel itself being destroyed by a handler.
    const QPointer<TpbPanel> self(this);
    const quint64 generation = m_generation;
    bool taken = false;
    int above = 0;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        TpbButton *item = m_items.at(i).get();
        if (!item->Visible())
            continue;
        // Read before the call, since the handler may free the item.
        const int height = item->GetHeight();
        taken = item->MouseDown(infoFor(pos, above, button, shift));
        // A handler may have rebuilt the items (or removed the panel): stop walking them.
        if (!self)
            return;
        if (taken || m_generation != generation)
            break;
        above += height;
    }
    // A click may have folded a button, so the offset may need pulling back; a moved offset forces
    // a full redraw.
    const bool moved = ValidateSize();
    Draw(moved);
    ScrollBarNeededCheck();
    // The panel's own handler runs only when no item took the click, for example below the last
    // item.
    if (!taken && self && OnMouseDown)
        OnMouseDown(this, button, shift, pos.x(), pos.y());
}

void TpbPanel::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    MouseLeave();
}

void TpbPanel::wheelEvent(QWheelEvent *event)
{
    // The wheel is always taken, so it never scrolls a parent instead.
    event->accept();
    // Partial deltas from fine-grained wheels add up: two deltas of 60 make one step, and the rest
    // is kept for later.
    m_wheelRest += event->angleDelta().y();
    while (std::abs(m_wheelRest) >= WheelNotch) {
        const bool up = m_wheelRest > 0;
        m_wheelRest += up ? -WheelNotch : WheelNotch;
        // A positive delta scrolls up by WheelStep, a negative one down.
        Scroll(up ? -WheelStep : WheelStep);
    }
}

// --- TCustomProfilBar ---

TCustomProfilBar::TCustomProfilBar(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    ORV_CONTROL(PN_Top, new TpbPanel(this));
    ORV_CONTROL(PN_Middle, new TpbPanel(this));
    ORV_CONTROL(PN_Bottom, new TpbPanel(this));
    layout->addWidget(PN_Top);
    // Only the middle panel stretches; the top and bottom keep the fixed heights from
    // applyMetrics.
    layout->addWidget(PN_Middle, 1);
    layout->addWidget(PN_Bottom);
    applyMetrics();

    // Only the middle panel's expand queries and scroll needs reach the virtual hooks; clicks that
    // no item takes reach ExOnPanelMouseDown from all three panels.
    PN_Middle->OnBeforeExpand = [this](TpbButtonProfil *button) { return ExOnBeforeExpand(button); };
    PN_Middle->OnScrollBarNeeded = [this](TpbPanel *panel, bool needed) { ExOnScrollBarNeeded(panel, needed); };
    for (TpbPanel *panel : {PN_Top, PN_Middle, PN_Bottom}) {
        panel->OnMouseDown = [this](TpbPanel *sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                                    int y) { ExOnPanelMouseDown(sender, button, shift, x, y); };
    }
    ORV_CONTROL(PM_Popup, new QMenu(this));
    connect(PM_Popup, &QMenu::aboutToShow, this, [this] {
        // Every highlight is cleared before the menu shows.
        for (TpbPanel *panel : {PN_Top, PN_Middle, PN_Bottom})
            panel->MouseLeave();
    });
}

TCustomProfilBar::~TCustomProfilBar() = default;

// A subclass calls this from its own constructor, so LoadItems and CreateMenuItems reach its
// overrides.
void TCustomProfilBar::initialize()
{
    LoadItems();
    CreateMenuItems();
}

void TCustomProfilBar::applyMetrics()
{
    const TpbThemeServices &themes = pbThemes();
    PN_Top->setFixedHeight(themes.GetButtonHeight());
    // The bottom panel fits one button plus the scroll strip.
    PN_Bottom->setFixedHeight(themes.GetButtonHeight() + themes.GetButtonScrollHeight());
    setFixedWidth(themes.GetButtonWidth());
    // Activating the layout now gives the panels their new heights before setActiveTheme checks
    // offsets.
    layout()->activate();
}

void TCustomProfilBar::paintEvent(QPaintEvent *event)
{
    // The panels cover the bar; this only fills what a layout change may leave for a moment.
    QPainter painter(this);
    painter.fillRect(event->rect(), Visual::vcl(clBtnFace));
}

bool TCustomProfilBar::ExOnBeforeExpand(TpbButtonProfil *)
{
    // By default every expand is allowed.
    return true;
}

void TCustomProfilBar::ExOnPanelMouseDown(TpbPanel *panel, Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y)
{
    // By default a right click that no item takes opens the popup at the click.
    if (button == Qt::RightButton)
        popupAt(panel, x, y);
}

void TCustomProfilBar::popupAt(TpbPanel *panel, int x, int y)
{
    PM_Popup->popup(panel->mapToGlobal(QPoint(x, y)));
}

void TCustomProfilBar::ExOnScrollBarNeeded(TpbPanel *, bool) {}

void TCustomProfilBar::CreateMenuItems()
{
    // One checkable entry per theme in an exclusive group, with the active theme checked; the
    // submenu stays hidden until setThemeMenuVisible shows it.
    m_themeMenu = new QMenu(Tr::tr("Vzhled profilové lišty"), this);
    ORV_CONTROL(MI_Theme, PM_Popup->addMenu(m_themeMenu));
    auto *group = new QActionGroup(m_themeMenu);
    TpbThemeServices &themes = pbThemes();
    for (int i = 0; i < themes.Count(); ++i) {
        TpbThemeService *service = themes.GetService(i);
        QAction *item = m_themeMenu->addAction(service->GetDesc());
        item->setObjectName(u"MI_Theme%1"_s.arg(i));
        item->setCheckable(true);
        item->setChecked(service == themes.active());
        group->addAction(item);
        connect(item, &QAction::triggered, this, [this, service] { setActiveTheme(service); });
    }
    MI_Theme->setVisible(false);
}

void TCustomProfilBar::setThemeMenuVisible(bool visible)
{
    MI_Theme->setVisible(visible);
}

void TCustomProfilBar::setActiveTheme(TpbThemeService *service)
{
    TpbThemeServices &themes = pbThemes();
    themes.SetActive(service);
    if (m_themeMenu) {
        // The entries are matched to services by index, which holds while the submenu contains
        // only the entries added in service order.
        const QList<QAction *> items = m_themeMenu->actions();
        for (int i = 0; i < items.size(); ++i)
            items.at(i)->setChecked(themes.GetService(i) == themes.active());
    }
    applyMetrics();
    // Heights differ between themes: the offset and the strip must follow at once.
    for (TpbPanel *panel : {PN_Top, PN_Middle, PN_Bottom}) {
        panel->ValidateSize();
        panel->ScrollBarNeededCheck();
        panel->Draw(true);
    }
}

} // namespace ProfilBar
