/*
 * Keeps the Outlook inbox and outbox IDs in section "outlook2k" on top of the shared client
 * settings. Load and save run the base class part first, then this two-key table. clone copies the
 * concrete type, so a downloader gets the IDs too.
 */
#include "mailimport/TOrvMailSettingsOutlook.h"

#include "base/IniFields.h"

namespace Mail {

namespace {

using Settings = TOrvMailSettingsOutlook;

const Orv::IniFields<Settings> Fields{
    {"InboxID", &Settings::InboxID},
    {"OutboxID", &Settings::OutboxID},
};

} // namespace

QString TOrvMailSettingsOutlook::GetSection() const
{
    return QStringLiteral("outlook2k");
}

std::unique_ptr<TOrvMailClientSettings> TOrvMailSettingsOutlook::clone() const
{
    // The copy is made at the derived type. Copying through the base class would drop InboxID and
    // OutboxID.
    return std::make_unique<TOrvMailSettingsOutlook>(*this);
}

bool TOrvMailSettingsOutlook::LoadFromIni(const Orv::IniFile &ini)
{
    TOrvMailClientSettings::LoadFromIni(ini);
    Fields.load(*this, ini, GetSection());
    return true;
}

bool TOrvMailSettingsOutlook::SaveToIni(Orv::IniFile &ini) const
{
    TOrvMailClientSettings::SaveToIni(ini);
    Fields.save(*this, ini, GetSection());
    return true;
}

} // namespace Mail
