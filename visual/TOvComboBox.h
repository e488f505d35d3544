#pragma once

#include "visual/VisualGlobal.h"

#include <QComboBox>

namespace Orv {
class IniFile;
}

namespace Visual {

// The platform's combo box whose items carry integer object values (Visual::ObjectRole,
// as `addItem(text, value)` stores them) and whose list can be kept as a history in an ini
// section: keys "Count" and "Value_1" … "Value_<Count>", the newest first, at most
// [MAIN] "MaxCount" entries (written as 20 when missing; 0 or less: no limit). GUI thread.
class ORV_VISUAL_EXPORT TOvComboBox : public QComboBox
{
    Q_OBJECT
public:
    static constexpr int DefaultMaxCount = 20;

    explicit TOvComboBox(QWidget *parent = nullptr);

    // The selected item's value; -1 when none is selected.
    int GetObjectValue() const;
    // The selected item's value, or `defaultValue` instead of -1.
    int GetObjectValueDef(int defaultValue) const;
    // Selects the first item with the value, or none.
    void SetObjectValue(int value);
    // The selected item's object; invalid when none is selected.
    QVariant GetActualObject() const;
    int FindObject(int value) const;

    // Replaces the items by the section's non-empty values 1 … Count.
    void LoadHistory(const Orv::IniFile &ini, const QString &section);
    // Puts the text at the head of the section's history; nothing when the text is empty
    // or already the newest entry. The caller saves the file.
    void SaveHistory(Orv::IniFile &ini, const QString &section) const;
};

} // namespace Visual
