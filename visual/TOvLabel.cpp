/*
 * Creates labels transparent by default through setTransparent.
 */
#include "visual/TOvLabel.h"

namespace Visual {

TOvLabel::TOvLabel(QWidget *parent)
    : TOvLabel(QString(), parent)
{
}

TOvLabel::TOvLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    setTransparent(true);
}

} // namespace Visual
