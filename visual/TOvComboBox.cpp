#include "visual/TOvComboBox.h"

#include "visual/ObjectValues.h"

#include "base/IniFile.h"

#include <optional>

namespace Visual {

namespace {

const QString CountKey = QStringLiteral("Count");
const QString MainSection = QStringLiteral("MAIN");
const QString MaxCountKey = QStringLiteral("MaxCount");

QString valueKey(int number)
{
    return QStringLiteral("Value_%1").arg(number);
}

QStringList storedHistory(const Orv::IniFile &ini, const QString &section)
{
    QStringList values;
    const int count = ini.readInteger(section, CountKey, 0);
    for (int i = 1; i <= count; ++i) {
        const QString value = ini.readString(section, valueKey(i));
        if (!value.isEmpty())
            values.append(value);
    }
    return values;
}

// The integer stored under the key; nothing when the value does not read as one (two
// different defaults tell a stored number from a default).
std::optional<int> storedInteger(const Orv::IniFile &ini, const QString &section, const QString &key)
{
    const int first = ini.readInteger(section, key, 0);
    const int second = ini.readInteger(section, key, 1);
    if (first != second)
        return std::nullopt;
    return first;
}

// The history's maximum; a missing key is written with the default so users find it to
// change, but an unreadable one is left as the user wrote it.
int historyMaxCount(Orv::IniFile &ini)
{
    if (!ini.valueExists(MainSection, MaxCountKey)) {
        ini.writeInteger(MainSection, MaxCountKey, TOvComboBox::DefaultMaxCount);
        return TOvComboBox::DefaultMaxCount;
    }
    return storedInteger(ini, MainSection, MaxCountKey).value_or(TOvComboBox::DefaultMaxCount);
}

} // namespace

TOvComboBox::TOvComboBox(QWidget *parent)
    : QComboBox(parent)
{
}

int TOvComboBox::GetObjectValue() const
{
    return GetObjectValueDef(-1);
}

int TOvComboBox::GetObjectValueDef(int defaultValue) const
{
    if (currentIndex() < 0)
        return defaultValue;
    bool isNumber = false;
    const int value = itemData(currentIndex(), ObjectRole).toInt(&isNumber);
    return isNumber ? value : defaultValue;
}

void TOvComboBox::SetObjectValue(int value)
{
    setCurrentIndex(FindObject(value));
}

QVariant TOvComboBox::GetActualObject() const
{
    return currentIndex() < 0 ? QVariant() : itemData(currentIndex(), ObjectRole);
}

int TOvComboBox::FindObject(int value) const
{
    return findObjectRow(*model(), value);
}

void TOvComboBox::LoadHistory(const Orv::IniFile &ini, const QString &section)
{
    clear();
    addItems(storedHistory(ini, section));
}

void TOvComboBox::SaveHistory(Orv::IniFile &ini, const QString &section) const
{
    const QString text = currentText();
    if (text.isEmpty() || text == ini.readString(section, valueKey(1)))
        return;
    QStringList history{text};
    for (const QString &value : storedHistory(ini, section))
        if (value != text)
            history.append(value);
    const int maximum = historyMaxCount(ini);
    if (maximum > 0 && maximum < history.size())
        history.resize(maximum);
    // Values numbered above the new count stay in the file; Count keeps them from being read.
    ini.writeInteger(section, CountKey, int(history.size()));
    for (int i = 0; i < history.size(); ++i)
        ini.writeString(section, valueKey(i + 1), history.at(i));
}

} // namespace Visual
