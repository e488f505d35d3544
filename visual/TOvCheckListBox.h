#pragma once

#include "visual/VisualGlobal.h"

#include <QListWidget>

namespace Visual {

// The platform's check list box that reads and writes its checked items as one text, the
// items' texts joined by a separator ("," by default). GUI thread.
class ORV_VISUAL_EXPORT TOvCheckListBox : public QListWidget
{
    Q_OBJECT
public:
    explicit TOvCheckListBox(QWidget *parent = nullptr);

    QListWidgetItem *AddItem(const QString &text, bool checked = false);
    bool isChecked(int row) const;
    void setChecked(int row, bool checked);

    QString separator() const { return m_separator; }
    void setSeparator(const QString &separator) { m_separator = separator; }

    // The checked items' texts in list order, joined by the separator.
    QString GetCheckedText() const;
    // Checks exactly the items whose text (ignoring case) is one of the text's parts
    // between separators; empty parts name no item.
    void SetCheckedText(const QString &text);

private:
    QString m_separator = QStringLiteral(",");
};

} // namespace Visual
