#pragma once

#include "visual/VisualGlobal.h"

#include <QLabel>

namespace Visual {

// The platform's label, transparent unless told otherwise: it shows what lies under it.
class ORV_VISUAL_EXPORT TOvLabel : public QLabel
{
    Q_OBJECT
public:
    explicit TOvLabel(QWidget *parent = nullptr);
    explicit TOvLabel(const QString &text, QWidget *parent = nullptr);

    bool transparent() const { return !autoFillBackground(); }
    // Not transparent: the label fills its rectangle with its palette's window colour.
    void setTransparent(bool transparent) { setAutoFillBackground(!transparent); }
};

} // namespace Visual
