#pragma once

#include "hostapi/HostCoreGlobal.h"

#include <QList>
#include <QString>

namespace Host {

// One profile of the host's profile list. A value.
struct TProfilItem
{
    int number = 0;         // given once when the profile is registered, never reused
    QString name;           // the profile's name as the bar and the lists show it
    QString path;           // the profile folder, absolute
    bool shownInBar = true; // shown on the profile bar and in the profile folder

    bool operator==(const TProfilItem &other) const = default;
};

// The host's list of known profiles, kept in the registry stand-in under
// RegistryContact\ProfilList. Opening a profile and "profile create" register it; a profile
// keeps its number for good, and a number is never given to another folder, so a number
// held by a button or a menu item never names a different profile later.
//
// When the list is missing, the shell's former list of recently opened folders
// (RegistryContact\Profiles) is taken over once. GUI thread only.
class ORV_HOSTCORE_EXPORT TProfilList
{
public:
    // Reads the list from `registryFile` (empty: TContactRegistry::defaultFileName()).
    // A registry that cannot be read gives an empty list.
    void load(const QString &registryFile = {});
    QString registryFile() const { return m_file; }

    int Count() const { return int(m_items.size()); }
    const TProfilItem *GetProfil(int index) const; // nullptr outside the list
    const TProfilItem *byNumber(int number) const;
    // The item of that folder (compared as absolute, cleaned paths); nullptr when not listed.
    const TProfilItem *byPath(const QString &path) const;

    // Lists the folder unless it is listed (a listed one only takes a changed non-empty
    // name) and returns its item. Writes the registry when the list is persistent; a write
    // failure is logged and the item stays in memory.
    TProfilItem registerProfile(const QString &path, const QString &name);
    void setShownInBar(int number, bool shown);

    // A list that is not persistent changes only in memory (screenshots and read-only
    // commands must not write the user's registry).
    void setPersistent(bool persistent) { m_persistent = persistent; }
    bool isPersistent() const { return m_persistent; }

private:
    TProfilItem *find(int number);
    void save() const;

    QString m_file;
    QList<TProfilItem> m_items;
    int m_lastNumber = 0;
    bool m_persistent = true;
};

} // namespace Host
