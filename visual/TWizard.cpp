/*
 * Builds the wizard frame: a bold header label along the top, a button strip along the bottom, and
 * the space between them kept as the contents rectangle through margins. layoutStrips recomputes
 * all three from the header height and the strip's own height after construction, on each resize
 * and on each header height change. Button clicks are only forwarded as signals. runBusy guards a
 * long step with a scope object that disables Prev and Next and shows a wait cursor.
 */
#include "visual/TWizard.h"

#include "visual/TButton95.h"
#include "visual/TDialogButtonStrip.h"
#include "visual/TLabel95.h"

#include <QApplication>

namespace Visual {

namespace {

// Restores the buttons' enabled states and the cursor when the busy step ends, also by an
// exception.
class BusyScope
{
public:
    // Records the enabled states before disabling the buttons, so the destructor restores them as
    // they were rather than simply enabling them.
    BusyScope(TButton95 *prev, TButton95 *next)
        : m_prev(prev)
        , m_next(next)
        , m_prevEnabled(prev->isEnabled())
        , m_nextEnabled(next->isEnabled())
    {
        prev->setEnabled(false);
        next->setEnabled(false);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    // Also runs while the stack unwinds, so a step that throws still gets its cursor and buttons
    // back.
    ~BusyScope()
    {
        QApplication::restoreOverrideCursor();
        m_prev->setEnabled(m_prevEnabled);
        m_next->setEnabled(m_nextEnabled);
    }
    // Copying is not allowed, so each override cursor set here is restored exactly once.
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;

private:
    TButton95 *m_prev;
    TButton95 *m_next;
    bool m_prevEnabled;
    bool m_nextEnabled;
};

} // namespace

TWizard::TWizard(QWidget *parent)
    : TInfoPanel(parent)
    , m_header(new TLabel95(this))
    , m_strip(new TDialogButtonStrip(this))
{
    setOffSetX(1);
    setOffSetY(1);
    QFont bold = m_header->font();
    bold.setBold(true);
    m_header->setFont(bold);
    m_header->setTransparent(true);
    m_header->setFontColor(clBlack);
    m_header->setShowEllipses(TEllipsesStyle::esEnd);
    m_header->setVerticalAlignment(TVerticalAlignment::vaCenter);
    m_header->setCaption(QStringLiteral("  "));

    // The buttons are added as Help, Cancel, Next and Prev, the same order as the indices of
    // SetButCaption.
    m_help = m_strip->addButton(Visual::_cButHelp());
    m_cancel = m_strip->addButton(Visual::_cButCancel());
    m_next = m_strip->addButton(Visual::_cButNext());
    m_prev = m_strip->addButton(Visual::_cButPrev());
    m_prev->setEnabled(false);
    m_next->setDefault(true);
    m_cancel->setCancel(true);
    connect(m_next, &QPushButton::clicked, this, &TWizard::nextClicked);
    connect(m_prev, &QPushButton::clicked, this, &TWizard::prevClicked);
    connect(m_cancel, &QPushButton::clicked, this, &TWizard::cancelClicked);
    connect(m_help, &QPushButton::clicked, this, &TWizard::helpClicked);
    // The first layout runs here. The header starts 0 pixels high, so it starts hidden.
    layoutStrips();
}

void TWizard::setCaption(const QString &caption)
{
    m_caption = caption;
    m_header->setCaption(QStringLiteral("  ") + caption);
}

void TWizard::setHeaderHeight(int height)
{
    // A negative height is clamped to 0, which hides the header.
    m_headerHeight = qMax(0, height);
    layoutStrips();
}

QString TWizard::helpCaption() const
{
    return m_help->text();
}

QString TWizard::cancelCaption() const
{
    return m_cancel->text();
}

QString TWizard::nextCaption() const
{
    return m_next->text();
}

QString TWizard::prevCaption() const
{
    return m_prev->text();
}

void TWizard::setHelpCaption(const QString &caption)
{
    m_help->setText(caption);
}

void TWizard::setCancelCaption(const QString &caption)
{
    m_cancel->setText(caption);
}

void TWizard::setNextCaption(const QString &caption)
{
    m_next->setText(caption);
}

void TWizard::setPrevCaption(const QString &caption)
{
    m_prev->setText(caption);
}

void TWizard::SetString(int index, const QString &text)
{
    // Any index other than 0 is ignored.
    if (index == 0)
        setCaption(text);
}

void TWizard::SetButCaption(int index, const QString &caption)
{
    switch (index) {
    case 0:
        setHelpCaption(caption);
        break;
    case 1:
        setCancelCaption(caption);
        break;
    case 2:
        setNextCaption(caption);
        break;
    case 3:
        setPrevCaption(caption);
        break;
    default:
        break;
    }
}

void TWizard::runBusy(const std::function<void()> &operation)
{
    // The scope lives until `operation` returns or throws.
    const BusyScope busy(m_prev, m_next);
    operation();
}

void TWizard::resizeEvent(QResizeEvent *event)
{
    TInfoPanel::resizeEvent(event);
    layoutStrips();
}

void TWizard::mouseDoubleClickEvent(QMouseEvent *event)
{
    TInfoPanel::mouseDoubleClickEvent(event);
    emit doubleClicked();
}

void TWizard::layoutStrips()
{
    m_header->setGeometry(0, 0, width(), m_headerHeight);
    m_header->setVisible(m_headerHeight > 0);
    const int strip = m_strip->stripHeight();
    m_strip->setGeometry(0, height() - strip, width(), strip);
    // The margins keep the contents rectangle between the header and the strip. For example, a
    // header of 40, a strip of 30 and a height of 300 leave 230 pixels for the pages.
    setContentsMargins(0, m_headerHeight, 0, strip);
}

} // namespace Visual
