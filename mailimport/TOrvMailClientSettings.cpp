/*
 * Reads and writes a client's InboxName and OutboxName in the ini section named by GetSection(),
 * through one shared field table.
 */
#include "mailimport/TOrvMailClientSettings.h"

#include "base/IniFields.h"

namespace Mail {

namespace {

using Settings = TOrvMailClientSettings;

// Maps each ini key to the member it fills and saves.
const Orv::IniFields<Settings> Fields{
    {"InboxName", &Settings::InboxName},
    {"OutboxName", &Settings::OutboxName},
};

} // namespace

bool TOrvMailClientSettings::LoadFromIni(const Orv::IniFile &ini)
{
    // Returns true whatever the ini holds.
    Fields.load(*this, ini, GetSection());
    return true;
}

bool TOrvMailClientSettings::SaveToIni(Orv::IniFile &ini) const
{
    Fields.save(*this, ini, GetSection());
    return true;
}

} // namespace Mail
