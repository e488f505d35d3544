/*
 * Wraps a system tray icon that starts with the application's window icon and turns its activation
 * reasons into three signals. With autoShow on, a double click runs the pop-up menu's first
 * action, and a right click makes that action the menu's default before the menu opens at the
 * cursor.
 */
#include "visual/TTrayIcon.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QSystemTrayIcon>

namespace Visual {

TTrayIcon::TTrayIcon(QObject *parent)
    : QObject(parent)
    , m_icon(new QSystemTrayIcon(QApplication::windowIcon(), this))
{
    connect(m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        switch (reason) {
        case QSystemTrayIcon::Trigger:
            emit leftBtnClick();
            break;
        case QSystemTrayIcon::DoubleClick:
            emit leftBtnDblClick();
            // The menu is held through a QPointer, so a deleted menu reads as null here and is
            // skipped, as is a menu with no actions.
            if (m_autoShow && m_menu && !m_menu->actions().isEmpty())
                m_menu->actions().first()->trigger();
            break;
        case QSystemTrayIcon::Context:
            // The signal is emitted before the menu pops up, so directly connected handlers can
            // change the menu first.
            emit rightBtnClick();
            if (m_menu) {
                if (m_autoShow && !m_menu->actions().isEmpty())
                    m_menu->setDefaultAction(m_menu->actions().first());
                m_menu->popup(QCursor::pos());
            }
            break;
        default:
            break;
        }
    });
}

TTrayIcon::~TTrayIcon() = default;

QIcon TTrayIcon::icon() const
{
    return m_icon->icon();
}

void TTrayIcon::setIcon(const QIcon &icon)
{
    m_icon->setIcon(icon);
}

QString TTrayIcon::hint() const
{
    return m_icon->toolTip();
}

void TTrayIcon::setHint(const QString &hint)
{
    m_icon->setToolTip(hint);
}

void TTrayIcon::setEnabled(bool enabled)
{
    m_enabled = enabled;
    // Disabling hides the icon. Because m_enabled starts false, a new tray icon stays hidden until
    // it is enabled.
    m_icon->setVisible(enabled);
}

void TTrayIcon::setPopupMenu(QMenu *menu)
{
    m_menu = menu;
}

void TTrayIcon::setAutoShow(bool autoShow)
{
    m_autoShow = autoShow;
}

} // namespace Visual
