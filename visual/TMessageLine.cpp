/*
 * A ticker panel on a plain white fill that keeps a list of entries and the index of the one
 * shown. Its timer calls showNext, which drops expired entries and steps round the list.
 * showCurrent repairs an out-of-range index and updates the text, tool tip, colour and button. The
 * button and a double click on the text both emit the current entry's values.
 */
#include "visual/TMessageLine.h"

#include "visual/PaintHelpers.h"

#include "base/Clock.h"

#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <QToolButton>

namespace Visual {

TMessageLine::TMessageLine(QWidget *parent)
    : TInfoPanel(parent)
    , m_timer(new QTimer(this))
    , m_button(new QToolButton(this))
    , m_text(new QLabel(this))
{
    resize(width(), 22);
    setNoBackground(true);
    setFillColor(clWhite);
    m_button->setAutoRaise(true);
    m_button->setText(QStringLiteral("\u25B6"));
    m_button->setEnabled(false);
    m_text->installEventFilter(this);
    // The interval is held in seconds and the timer in milliseconds, so the default 10 gives
    // 10000.
    m_timer->setInterval(m_interval * 1000);
    connect(m_timer, &QTimer::timeout, this, &TMessageLine::showNext);
    connect(m_button, &QToolButton::clicked, this, [this] {
        if (m_current >= 0)
            emit messageSelect(m_entries[m_current].values);
    });
}

void TMessageLine::addEntry(const Entry &entry)
{
    m_entries.append(entry);
    // The first entry added to an empty line is shown at once; the timer still needs setActive
    // before the entries rotate.
    if (m_current < 0)
        showNext();
}

void TMessageLine::removeEntry(int id)
{
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].id == id) {
            m_entries.removeAt(i);
            // Removing an earlier entry keeps the index on the same entry. Removing the shown
            // entry steps back to the one before it, and from index 0 to -1, which showCurrent
            // turns into 0.
            if (m_current >= i)
                --m_current;
            break;
        }
    }
    showCurrent();
}

bool TMessageLine::isActive() const
{
    return m_timer->isActive();
}

void TMessageLine::setActive(bool active)
{
    if (active)
        m_timer->start();
    else
        m_timer->stop();
}

void TMessageLine::setMessageInterval(int seconds)
{
    m_interval = qMax(1, seconds);
    m_timer->setInterval(m_interval * 1000);
}

void TMessageLine::showNext()
{
    const QDateTime now = Orv::Clock::now();
    // The loop walks backwards so removeAt skips nothing; an entry with an invalid validTo never
    // expires.
    for (int i = int(m_entries.size()) - 1; i >= 0; --i) {
        if (m_entries[i].validTo.isValid() && m_entries[i].validTo < now) {
            m_entries.removeAt(i);
            if (m_current >= i)
                --m_current;
        }
    }
    // From -1 this gives 0; with 3 entries and index 2 it wraps to (2 + 1) % 3 = 0.
    m_current = m_entries.isEmpty() ? -1 : (m_current + 1) % int(m_entries.size());
    showCurrent();
}

void TMessageLine::showCurrent()
{
    // Any stale index is reset to the first entry, or to -1 when the list is empty.
    if (m_current < 0 || m_current >= m_entries.size()) {
        m_current = m_entries.isEmpty() ? -1 : 0;
    }
    const Entry *entry = m_current >= 0 ? &m_entries[m_current] : nullptr;
    m_text->setText(entry ? entry->text : QString());
    setToolTip(entry ? entry->text : QString());
    QPalette palette = m_text->palette();
    palette.setColor(QPalette::WindowText, Visual::vcl(entry && entry->interest ? clRed : clBlack));
    m_text->setPalette(palette);
    m_button->setEnabled(entry && entry->interest);
}

void TMessageLine::resizeEvent(QResizeEvent *event)
{
    TInfoPanel::resizeEvent(event);
    // The button takes the left 60 pixels and the text starts at 64, leaving a 4-pixel gap; the
    // text width is clamped at 0.
    m_button->setGeometry(0, 0, 60, height());
    m_text->setGeometry(64, 0, qMax(0, width() - 64), height());
}

bool TMessageLine::eventFilter(QObject *watched, QEvent *event)
{
    // Double clicks on the label are caught here and consumed; with no current entry they pass on
    // to the base filter.
    if (watched == m_text && event->type() == QEvent::MouseButtonDblClick && m_current >= 0) {
        emit messageSelect(m_entries[m_current].values);
        return true;
    }
    return TInfoPanel::eventFilter(watched, event);
}

} // namespace Visual
