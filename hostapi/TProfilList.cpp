/*
 * Reads and writes the profile list as numbered registry values: Count, LastNumber, and Number,
 * Path, Name and Shown with indexes from 1. When the list key is missing, the former folder list
 * is taken over. load() fills m_items and the lookups search it linearly. registerProfile() and
 * setShownInBar() change it and call save(), which rewrites every entry. Registry errors are
 * logged, not thrown, so callers always keep the list in memory.
 */
#include "hostapi/TProfilList.h"

#include "hostapi/TContactRegistry.h"

#include "base/Errors.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace Host {

namespace {

Q_LOGGING_CATEGORY(lcProfilList, "orvanta.host.profiles")

QString listKey()
{
    return QLatin1String(RegistryContact) + u"\\ProfilList"_s;
}

// The shell kept its recently opened folders here before the profile list existed.
QString formerKey()
{
    return QLatin1String(RegistryContact) + u"\\Profiles"_s;
}

QString cleanPath(const QString &path)
{
    // The path is made absolute and then cleaned, so "a/../b" and "./b" name the same folder as
    // "b" in byPath().
    return QDir::cleanPath(QDir(path).absolutePath());
}

} // namespace

void TProfilList::load(const QString &registryFile)
{
    m_file = registryFile.isEmpty() ? TContactRegistry::defaultFileName() : registryFile;
    m_items.clear();
    // These are reset before reading, so a registry that throws leaves an empty list that numbers
    // from 1.
    m_lastNumber = 0;
    try {
        TContactRegistry registry(m_file);
        if (registry.openKey(listKey(), false)) {
            // LastNumber keeps the highest number ever given, including numbers of items since
            // removed. The max below covers a stored value lower than an item's number.
            m_lastNumber = registry.readInteger(u"LastNumber"_s);
            const int count = registry.readInteger(u"Count"_s);
            for (int i = 1; i <= count; ++i) {
                TProfilItem item;
                item.number = registry.readInteger(u"Number%1"_s.arg(i));
                item.path = registry.readString(u"Path%1"_s.arg(i));
                item.name = registry.readString(u"Name%1"_s.arg(i));
                item.shownInBar = registry.readBool(u"Shown%1"_s.arg(i), true);
                // A damaged entry is left out rather than given a number another item has.
                if (item.number <= 0 || item.path.isEmpty() || byNumber(item.number))
                    continue;
                m_items.append(item);
                m_lastNumber = std::max(m_lastNumber, item.number);
            }
            // When the list key is present, loading ends here; the former list is read only when
            // the list key is missing.
            return;
        }
        if (!registry.openKey(formerKey(), false))
            return;
        const int count = registry.readInteger(u"Count"_s);
        QStringList paths;
        for (int i = 1; i <= count; ++i)
            paths.append(registry.readString(u"Path%1"_s.arg(i)));
        // The former key is closed before the items are built; save() opens the file through a
        // registry object of its own.
        registry.CloseKey();
        for (const QString &path : std::as_const(paths)) {
            // Empty and repeated paths are skipped. The others are numbered 1, 2 and so on in
            // stored order, and named after the last part of the folder path.
            if (!path.isEmpty() && !byPath(path))
                m_items.append({++m_lastNumber, QFileInfo(path).fileName(), cleanPath(path), true});
        }
        // The taken-over list is written at once under the list key, so the next load() reads it
        // and the former list is not taken over again.
        if (!m_items.isEmpty() && m_persistent)
            save();
    } catch (const EOrvError &error) {
        qCWarning(lcProfilList).noquote() << "Profile list not read:" << error.detail();
    }
}

const TProfilItem *TProfilList::GetProfil(int index) const
{
    return index >= 0 && index < m_items.size() ? &m_items.at(index) : nullptr;
}

const TProfilItem *TProfilList::byNumber(int number) const
{
    for (const TProfilItem &item : m_items) {
        if (item.number == number)
            return &item;
    }
    return nullptr;
}

const TProfilItem *TProfilList::byPath(const QString &path) const
{
    const QString clean = cleanPath(path);
    for (const TProfilItem &item : m_items) {
        if (item.path == clean)
            return &item;
    }
    return nullptr;
}

TProfilItem *TProfilList::find(int number)
{
    return const_cast<TProfilItem *>(byNumber(number));
}

TProfilItem TProfilList::registerProfile(const QString &path, const QString &name)
{
    if (const TProfilItem *listed = byPath(path)) {
        if (name.isEmpty() || listed->name == name)
            return *listed;
        // byPath() gives a const item; find() reaches the same item for the change.
        TProfilItem *item = find(listed->number);
        item->name = name;
        save();
        return *item;
    }
    const QString clean = cleanPath(path);
    // A new folder gets the next number and, when no name is given, its folder name, so
    // "C:/data/Firms" becomes "Firms".
    m_items.append({++m_lastNumber, name.isEmpty() ? QFileInfo(clean).fileName() : name, clean, true});
    save();
    return m_items.last();
}

void TProfilList::setShownInBar(int number, bool shown)
{
    TProfilItem *item = find(number);
    if (!item || item->shownInBar == shown)
        return;
    item->shownInBar = shown;
    save();
}

void TProfilList::save() const
{
    if (!m_persistent)
        return;
    try {
        TContactRegistry registry(m_file.isEmpty() ? TContactRegistry::defaultFileName() : m_file);
        registry.openKey(listKey(), true);
        const int stored = registry.readInteger(u"Count"_s);
        // Entries above the new count are deleted. With 5 stored and 3 listed, the values with
        // indexes 4 and 5 are removed.
        for (int i = int(m_items.size()) + 1; i <= stored; ++i) {
            for (const QString &value : {u"Number"_s, u"Path"_s, u"Name"_s, u"Shown"_s})
                registry.deleteValue(value + QString::number(i));
        }
        registry.writeInteger(u"LastNumber"_s, m_lastNumber);
        registry.writeInteger(u"Count"_s, int(m_items.size()));
        for (int i = 0; i < m_items.size(); ++i) {
            const TProfilItem &item = m_items.at(i);
            registry.writeInteger(u"Number%1"_s.arg(i + 1), item.number);
            registry.writeString(u"Path%1"_s.arg(i + 1), item.path);
            registry.writeString(u"Name%1"_s.arg(i + 1), item.name);
            registry.writeBool(u"Shown%1"_s.arg(i + 1), item.shownInBar);
        }
        registry.CloseKey();
    } catch (const EOrvError &error) {
        qCWarning(lcProfilList).noquote() << "Profile list not written:" << error.detail();
    }
}

} // namespace Host
