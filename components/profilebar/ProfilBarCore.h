#pragma once

#include "components/ComponentsGlobal.h"
#include "components/profilebar/ProfilBarThemeServices.h"

#include <QImage>
#include <QPoint>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QMenu;

// The profile bar's buttons, panels and the generic bar, free of host knowledge.
//
// Buttons are not widgets: a panel owns them, lays them out top to bottom and paints them.
// Each button records what changed (TpbStateChange); a panel's Draw() walk turns the
// changes into update() of the changed buttons' rectangles (after a size change: of all
// below), and paintEvent() alone paints. Handlers that a button fires may change the
// panel's items; walks stop when the panel's generation moved. GUI thread only.
namespace ProfilBar {

class TpbPanel;
class TpbButtonProfil;

// The mouse as a button sees it: the point in the panel, and the point relative to the
// top of the button asked (the scroll offset taken into account).
struct TpbMouseInfo
{
    QPoint pos;
    int x = 0;
    int y = 0;
    Qt::KeyboardModifiers shift;
    Qt::MouseButton button = Qt::NoButton;
};

class TpbButton;
using TpbQueryEvent = std::function<bool(TpbButtonProfil *sender)>;
using TpbButtonMouseDownEvent = std::function<void(TpbButton *sender, const TpbMouseInfo &info)>;
using TpbPanelMouseDownEvent =
    std::function<void(TpbPanel *sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)>;
using TpbScrollBarNeededEvent = std::function<void(TpbPanel *sender, bool needed)>;

class ORV_COMPONENTS_EXPORT TpbButton
{
public:
    TpbButton() = default;
    virtual ~TpbButton();
    TpbButton(const TpbButton &) = delete;
    TpbButton &operator=(const TpbButton &) = delete;

    bool Active() const { return m_active; }
    void SetActive(bool active);
    QString Caption() const { return m_caption; }
    void SetCaption(const QString &caption);
    bool Highlight() const { return m_highlight; }
    void SetHighlight(bool highlight);
    int ID() const { return m_id; }
    void SetID(int id) { m_id = id; }
    bool Visible() const { return m_visible; }
    void SetVisible(bool visible);
    TpbPanel *Panel() const { return m_panel; }
    virtual void SetPanel(TpbPanel *panel) { m_panel = panel; }
    QString ImageName() const { return m_imageName; }
    void SetImageName(const QString &name);
    // Raises the recorded change; drawing sets it back to schNone.
    void MarkStateChange(TpbStateChange change);
    void SetStateChange(TpbStateChange change) { m_stateChange = change; }

    TpbButtonMouseDownEvent OnMouseDown;

    virtual Qt::CursorShape GetCursor() const { return Qt::ArrowCursor; }
    virtual int GetHeight() const;
    virtual TpbStateChange GetStateChange() const { return m_stateChange; }
    virtual void Draw(QPainter &canvas, const QRect &rect);
    // Takes a click inside the button's height (any mouse button) and fires OnMouseDown.
    virtual bool MouseDown(const TpbMouseInfo &info);
    // Sets the highlight to whether the point lies inside; answers that.
    virtual bool MouseMove(const TpbMouseInfo &info);
    virtual TpbButton *HitTest(const TpbMouseInfo &info);
    // The button's width: its panel's, else the theme's.
    int width() const;

protected:
    bool contains(const TpbMouseInfo &info) const;

private:
    bool m_active = false;
    QString m_caption;
    bool m_highlight = false;
    TpbStateChange m_stateChange = schNone;
    int m_id = 0;
    bool m_visible = true;
    TpbPanel *m_panel = nullptr;
    QString m_imageName;
};

// An application button.
class ORV_COMPONENTS_EXPORT TpbButtonAgenda : public TpbButton
{
public:
    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool autoSize);

    Qt::CursorShape GetCursor() const override { return Qt::PointingHandCursor; }
    int GetHeight() const override;
    void Draw(QPainter &canvas, const QRect &rect) override;

private:
    bool m_autoSize = false;
};

// The scroll strip: its left half scrolls up, its right half down.
class ORV_COMPONENTS_EXPORT TpbButtonScroll : public TpbButton
{
public:
    int HoveredHalf() const { return m_half; } // 0 none, 1 left, 2 right
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);

    int GetHeight() const override;
    void Draw(QPainter &canvas, const QRect &rect) override;
    bool MouseMove(const TpbMouseInfo &info) override;

private:
    int m_half = 0;
    bool m_enabled = false;
};

// A profile: its header and, expanded, its application buttons below it.
class ORV_COMPONENTS_EXPORT TpbButtonProfil : public TpbButton
{
public:
    TpbButtonProfil();
    ~TpbButtonProfil() override;

    bool Expanded() const { return m_expanded; }
    void SetExpanded(bool expanded);
    TpbQueryEvent OnBeforeCollapse;
    TpbQueryEvent OnBeforeExpand;

    // Each fires its event and answers its answer, True when none is assigned.
    virtual bool BeforeCollapse();
    virtual bool BeforeExpand();
    virtual bool GetLogged() const { return false; }

    // Takes ownership.
    void AddButton(TpbButtonAgenda *button);
    int ButtonCount() const { return int(m_buttons.size()); }
    TpbButtonAgenda *GetButton(int index) const; // nullptr outside the list
    void Clear();
    void DeActiveButtons();

    void SetPanel(TpbPanel *panel) override;
    int GetHeight() const override;
    TpbStateChange GetStateChange() const override;
    void Draw(QPainter &canvas, const QRect &rect) override;
    bool MouseDown(const TpbMouseInfo &info) override;
    bool MouseMove(const TpbMouseInfo &info) override;
    TpbButton *HitTest(const TpbMouseInfo &info) override;

    int HeaderHeight() const;
    // Sets its own and its application buttons' recorded changes back to schNone.
    void resetStateChanges();

private:
    std::vector<std::unique_ptr<TpbButtonAgenda>> m_buttons;
    bool m_expanded = false;
};

// A column of buttons with a scroll offset. Paints only in paintEvent, from a buffer that
// the themes read back for their shading and transparency.
class ORV_COMPONENTS_EXPORT TpbPanel : public QWidget
{
    Q_OBJECT

public:
    explicit TpbPanel(QWidget *parent = nullptr);
    ~TpbPanel() override;

    int ScrollOffset() const { return m_offset; }
    bool ScrollBarNeeded() const { return m_scrollBarNeeded; }
    TpbScrollBarNeededEvent OnScrollBarNeeded;
    TpbQueryEvent OnBeforeExpand;
    TpbPanelMouseDownEvent OnMouseDown;

    // Takes ownership; a profile button gets the panel's own before-expand handler.
    void AddItem(TpbButton *item);
    void Clear();
    int Count() const { return int(m_items.size()); }
    TpbButton *GetItem(int index) const; // nullptr outside the list
    void CollapseButtons();
    // Repaints what changed since the last walk; everything when `full`.
    void Draw(bool full);
    int GetButtonsHeight() const;
    TpbButton *HitTest(int x, int y);
    void Scroll(int delta);
    void ScrollBarNeededCheck();
    bool ValidateSize();
    // Clears every highlight, as when the mouse leaves the panel.
    void MouseLeave();
    // The top of a visible item in the panel (the offset taken into account); -1 otherwise.
    int itemTop(const TpbButton *item) const;
    // Bumped whenever the items or a profile's application buttons change; walks that
    // call out stop when it moved.
    quint64 generation() const { return m_generation; }
    void itemsChanged() { ++m_generation; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    TpbMouseInfo infoFor(const QPoint &pos, int itemTop, Qt::MouseButton button, Qt::KeyboardModifiers shift) const;
    bool beforeExpand(TpbButtonProfil *sender);
    void moveTo(const QPoint &pos);

    std::vector<std::unique_ptr<TpbButton>> m_items;
    int m_offset = 0;
    bool m_scrollBarNeeded = false;
    quint64 m_generation = 0;
    int m_wheelRest = 0;
    QImage m_buffer;
};

// The generic bar: a top, a middle and a bottom panel and a popup menu with the theme item.
// A descendant calls initialize() at the end of its constructor (the items and the menu
// items come from virtual operations).
class ORV_COMPONENTS_EXPORT TCustomProfilBar : public QWidget
{
    Q_OBJECT

public:
    explicit TCustomProfilBar(QWidget *parent = nullptr);
    ~TCustomProfilBar() override;

    TpbPanel *PN_Top = nullptr;
    TpbPanel *PN_Middle = nullptr;
    TpbPanel *PN_Bottom = nullptr;
    QMenu *PM_Popup = nullptr;
    QAction *MI_Theme = nullptr; // "Vzhled profilové lišty", hidden unless the host shows it

    virtual void setThemeMenuVisible(bool visible);
    // Makes the theme active as the theme menu does: sizes checked, all panels repainted.
    void setActiveTheme(TpbThemeService *service);

    virtual bool ExOnBeforeExpand(TpbButtonProfil *button);
    virtual void ExOnPanelMouseDown(TpbPanel *panel, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    virtual void LoadItems() {}
    virtual void CreateMenuItems();
    virtual void ExOnScrollBarNeeded(TpbPanel *panel, bool needed);

protected:
    void initialize();
    void paintEvent(QPaintEvent *event) override;
    // Where the popup opens for a click at (x, y) of the panel.
    void popupAt(TpbPanel *panel, int x, int y);
    void applyMetrics();

private:
    QMenu *m_themeMenu = nullptr;
};

} // namespace ProfilBar
