/*
 * Keeps a page and its page control in step. Each change to the caption, tab visibility or
 * highlight, and each enabled-state change, is passed to the control so that it can redraw its
 * tabs. Joining or leaving a control always goes through the control's InsertPage and RemovePage.
 */
#include "visual/TTabSheet98.h"

#include "visual/TPageControl98.h"

#include <QEvent>

namespace Visual {

TTabSheet98::TTabSheet98(TPageControl98 *pageControl, const QString &caption)
    : TBackPanel(nullptr)
    , m_caption(caption)
{
    hide();
    setPageControl(pageControl);
}

TTabSheet98::~TTabSheet98()
{
    // Detaches the page from its control so that the control is not left holding a pointer to a
    // destroyed page.
    if (m_pageControl)
        m_pageControl->RemovePage(this);
}

void TTabSheet98::setCaption(const QString &caption)
{
    m_caption = caption;
    if (m_pageControl)
        m_pageControl->updateTabs();
}

void TTabSheet98::setPageControl(TPageControl98 *pageControl)
{
    // Setting the same control again returns early, so the page is not removed and inserted a
    // second time.
    if (pageControl == m_pageControl)
        return;
    if (m_pageControl)
        m_pageControl->RemovePage(this);
    m_pageControl = pageControl;
    // When no new control is given, the page is unparented and belongs to no widget tree.
    if (pageControl)
        pageControl->InsertPage(this);
    else
        setParent(nullptr);
}

int TTabSheet98::pageIndex() const
{
    // Gives the position in the control's full page list, pages with hidden tabs included, or -1
    // when the page has no control.
    return m_pageControl ? m_pageControl->pages().indexOf(const_cast<TTabSheet98 *>(this)) : -1;
}

void TTabSheet98::setPageIndex(int index)
{
    if (m_pageControl)
        m_pageControl->MoveTab(pageIndex(), index);
}

int TTabSheet98::tabIndex() const
{
    if (!tabShowing())
        return -1;
    // Counts only the earlier pages whose tabs are showing. For pages A (shown), B (tab hidden)
    // and C, C's tab index is 1 while its page index is 2.
    int index = 0;
    for (const TTabSheet98 *page : m_pageControl->pages()) {
        if (page == this)
            return index;
        if (page->tabShowing())
            ++index;
    }
    return -1;
}

void TTabSheet98::SetTabVisible(bool visible)
{
    // An unchanged value returns early, so the control is not told of a change that did not
    // happen.
    if (visible == m_tabVisible)
        return;
    m_tabVisible = visible;
    if (m_pageControl)
        m_pageControl->tabVisibilityChanged(this);
}

void TTabSheet98::setHighlighted(bool highlighted)
{
    m_highlighted = highlighted;
    if (m_pageControl)
        m_pageControl->UpdateTabHighlights();
}

void TTabSheet98::changeEvent(QEvent *event)
{
    // A disabled page shows its tab caption embossed.
    if (event->type() == QEvent::EnabledChange && m_pageControl)
        m_pageControl->update();
    TBackPanel::changeEvent(event);
}

} // namespace Visual
