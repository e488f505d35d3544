/*
 * Emulates a registry on top of an ini file, with one section per key named by its full path.
 * openKey sets the current key, and every value read, write and delete then works on that section,
 * so a key must be opened before its values are used. The form-position helpers build on this and
 * store one integer per edge plus a flag. CloseKey saves the file and forgets the open key.
 */
#include "hostapi/TContactRegistry.h"

#include "base/IniFile.h"
#include "base/Paths.h"

#include <algorithm>

namespace Host {

namespace {

constexpr char LeftValue[] = "Left";
constexpr char TopValue[] = "Top";
constexpr char WidthValue[] = "Width";
constexpr char HeightValue[] = "Height";
constexpr char MaximizedValue[] = "Maximized";

// Trailing backslashes are stripped, so "A\B\" and "A\B" name the same section.
QString normalizedKey(QString key)
{
    while (key.endsWith(u'\\'))
        key.chop(1);
    return key;
}

} // namespace

TContactRegistry::TContactRegistry(const QString &fileName)
    : m_ini(std::make_unique<Orv::IniFile>(fileName))
{
}

TContactRegistry::~TContactRegistry() = default;

QString TContactRegistry::defaultFileName()
{
    return Orv::programFile(QStringLiteral("registry.ini"));
}

// With "HKEY_CURRENT_USER\X" open, "Positions" becomes "HKEY_CURRENT_USER\X\Positions". A path
// starting with HKEY_ (ignoring case), or any path when no key is open, is taken as it stands.
QString TContactRegistry::absoluteKey(const QString &key) const
{
    if (key.startsWith(u"HKEY_", Qt::CaseInsensitive) || m_currentKey.isEmpty())
        return normalizedKey(key);
    return normalizedKey(m_currentKey + u'\\' + key);
}

bool TContactRegistry::keyExists(const QString &key) const
{
    const QString path = absoluteKey(key);
    // The trailing backslash keeps a sibling from counting. A section "A\B\C" makes "A\B" exist,
    // but "A\BC" does not.
    const QString subkeyPrefix = path + u'\\';
    const QStringList sections = m_ini->sections();
    return std::any_of(sections.cbegin(), sections.cend(), [&](const QString &section) {
        return section.compare(path, Qt::CaseInsensitive) == 0 || section.startsWith(subkeyPrefix, Qt::CaseInsensitive);
    });
}

bool TContactRegistry::openKey(const QString &key, bool canCreate)
{
    const QString path = absoluteKey(key);
    if (!keyExists(path)) {
        if (!canCreate)
            return false;
        // An empty section is how a key without values is kept: the ini file keeps a
        // section whose last value is deleted, as the Windows profile functions do.
        m_ini->writeString(path, QStringLiteral("_"), QString());
        m_ini->deleteKey(path, QStringLiteral("_"));
    }
    // The open key changes only on success. A failed open leaves the previous key and its reads
    // untouched.
    m_currentKey = path;
    return true;
}

QString TContactRegistry::currentKey() const
{
    return m_currentKey;
}

bool TContactRegistry::valueExists(const QString &name) const
{
    // With no key open there is no value to find.
    return !m_currentKey.isEmpty() && m_ini->valueExists(m_currentKey, name);
}

TContactRegistry::Lookup TContactRegistry::lookup(const QString &key, const QString &name) const
{
    // Unlike openKey, lookup leaves the open key as it was.
    const QString path = absoluteKey(key);
    if (!keyExists(path))
        return Lookup::KeyMissing;
    return m_ini->valueExists(path, name) ? Lookup::Found : Lookup::ValueMissing;
}

QString TContactRegistry::readString(const QString &name, const QString &defaultValue) const
{
    return m_ini->readString(m_currentKey, name, defaultValue);
}

int TContactRegistry::readInteger(const QString &name, int defaultValue) const
{
    return m_ini->readInteger(m_currentKey, name, defaultValue);
}

bool TContactRegistry::readBool(const QString &name, bool defaultValue) const
{
    return m_ini->readBool(m_currentKey, name, defaultValue);
}

void TContactRegistry::writeString(const QString &name, const QString &value)
{
    Q_ASSERT(!m_currentKey.isEmpty());
    m_ini->writeString(m_currentKey, name, value);
}

void TContactRegistry::writeInteger(const QString &name, int value)
{
    Q_ASSERT(!m_currentKey.isEmpty());
    m_ini->writeInteger(m_currentKey, name, value);
}

void TContactRegistry::writeBool(const QString &name, bool value)
{
    Q_ASSERT(!m_currentKey.isEmpty());
    m_ini->writeBool(m_currentKey, name, value);
}

void TContactRegistry::deleteValue(const QString &name)
{
    m_ini->deleteKey(m_currentKey, name);
}

QString TContactRegistry::positionKey(const QString &formName)
{
    // For "Main" this gives RegistryContact + "\Positions\Main". The result begins with HKEY_, so
    // it does not depend on the open key.
    return QStringLiteral("%1\\Positions\\%2").arg(QLatin1String(RegistryContact), formName);
}

bool TContactRegistry::OpenKeyPosition(const QString &formName)
{
    return openKey(positionKey(formName), true);
}

std::optional<TFormPosition> TContactRegistry::readPosition() const
{
    // All four edges must be present, so a half-written position is never used. Maximized is
    // optional and defaults to false.
    for (const char *name : {LeftValue, TopValue, WidthValue, HeightValue}) {
        if (!valueExists(QLatin1String(name)))
            return std::nullopt;
    }
    const QRect rect(readInteger(QLatin1String(LeftValue)), readInteger(QLatin1String(TopValue)),
                     readInteger(QLatin1String(WidthValue)), readInteger(QLatin1String(HeightValue)));
    // A stored width or height of zero or less is rejected, because it could not show the form.
    if (rect.width() <= 0 || rect.height() <= 0)
        return std::nullopt;
    return TFormPosition{rect, readBool(QLatin1String(MaximizedValue))};
}

void TContactRegistry::writePosition(const TFormPosition &position)
{
    // QRect's width() and height() count inclusively, which matches the QRect(x, y, w, h)
    // constructor in readPosition, so a write followed by a read returns the same rectangle.
    writeInteger(QLatin1String(LeftValue), position.rect.left());
    writeInteger(QLatin1String(TopValue), position.rect.top());
    writeInteger(QLatin1String(WidthValue), position.rect.width());
    writeInteger(QLatin1String(HeightValue), position.rect.height());
    writeBool(QLatin1String(MaximizedValue), position.maximized);
}

void TContactRegistry::CloseKey()
{
    // Saving comes first: if it throws, the key stays open and nothing is lost from the open
    // state.
    m_ini->save();
    m_currentKey.clear();
}

} // namespace Host
