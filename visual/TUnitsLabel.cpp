/*
 * A label showing a unit text kept in one file-level string that every instance reads when it is
 * created.
 */
#include "visual/TUnitsLabel.h"

namespace Visual {

namespace {
QString s_unitsLabel = QStringLiteral("mm");
}

TUnitsLabel::TUnitsLabel(QWidget *parent)
    : TLabel95(parent)
{
    setTransparent(true);
    setFontColor(clBlack);
    setShowAccelChar(false);
    setCaption(s_unitsLabel);
    setAutoSize(false);
    // Auto size is off, so the width is fixed here as the text's size hint plus 2 pixels. A later
    // setUnitsLabel does not change labels that already exist.
    resize(sizeHint() + QSize(2, 0));
}

QString TUnitsLabel::unitsLabel()
{
    return s_unitsLabel;
}

void TUnitsLabel::setUnitsLabel(const QString &units)
{
    s_unitsLabel = units;
}

} // namespace Visual
