/*
 * Configures a frameless QFrame that paints its own button-coloured background.
 */
#include "mailimport/ui/TOrvPanel.h"

namespace MailUi {

TOrvPanel::TOrvPanel(QWidget *parent)
    : QFrame(parent)
{
    setFrameShape(QFrame::NoFrame);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
}

} // namespace MailUi
