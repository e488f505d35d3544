#pragma once

#include "visual/VisualGlobal.h"

#include <QLineEdit>

namespace Visual {

// The platform's line edit with the text alignment of the forms and a way to put text in
// without raising the form's change handler. Forms connect their handler to `changed`, not
// to `textChanged`: Qt's own links (completers, mappers) keep seeing every change. GUI thread.
class ORV_VISUAL_EXPORT TOvEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TOvEdit(QWidget *parent = nullptr);
    explicit TOvEdit(const QString &text, QWidget *parent = nullptr);

    using QLineEdit::setAlignment;
    void setAlignment(THorizontalAlignment alignment);
    void SetTextWithoutChange(const QString &text);

signals:
    // The text changed, by the user or by code other than SetTextWithoutChange.
    void changed();

private:
    bool m_withoutChange = false;
};

} // namespace Visual
