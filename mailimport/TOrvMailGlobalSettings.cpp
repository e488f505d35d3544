/*
 * Reads and writes the "Global" section through one table that ties each ini key to a member.
 * DataPath goes through normalizedDataPath and FilterValue through a clamp. instance() keeps one
 * process-wide copy, filled from the file on the first call. Every other member uses the same
 * section name.
 */
#include "mailimport/TOrvMailGlobalSettings.h"

#include "base/IniFields.h"

#include <algorithm>

namespace Mail {

namespace {

const QString Section = QStringLiteral("Global");

int clampFilterValue(int days)
{
    // A hand-edited -5 becomes 0 and 99999 becomes MaxFilterValue (7300).
    return std::clamp(days, 0, TOrvMailGlobalSettings::MaxFilterValue);
}

using Settings = TOrvMailGlobalSettings;

// A member missing from this table is neither loaded nor saved. operator== lists the members
// separately and has to be kept in step with this table by hand.
const Orv::IniFields<Settings> Fields{
    {"MailClientID", &Settings::MailClientID},
    {"DataPath", &Settings::DataPath, Settings::normalizedDataPath},
    {"Filter", &Settings::Filter},
    {"FilterValue", &Settings::FilterValue, clampFilterValue},
    {"InboxSortMode", &Settings::InboxSortMode},
    {"OutboxSortMode", &Settings::OutboxSortMode},
    {"DownloadAfterStart", &Settings::DownloadAfterStart},
    {"AlwaysOnTop", &Settings::AlwaysOnTop},
    {"HideMailAfterImport", &Settings::HideMailAfterImport},
    {"InboxAutomat", &Settings::InboxAutomat},
    {"OutboxAutomat", &Settings::OutboxAutomat},
    {"PromptForImport", &Settings::PromptForImport},
};

} // namespace

TOrvMailGlobalSettings &TOrvMailGlobalSettings::instance()
{
    // A function-local static is built once, on the first call, even when threads race. Load's
    // result is ignored, so a missing file leaves the defaults.
    static TOrvMailGlobalSettings settings = [] {
        TOrvMailGlobalSettings loaded;
        Load(loaded);
        return loaded;
    }();
    return settings;
}

QString TOrvMailGlobalSettings::GetSection() const
{
    return Section;
}

QString TOrvMailGlobalSettings::normalizedDataPath(const QString &path)
{
    QString result = path.trimmed();
    result.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (result.endsWith(QLatin1String("//")))
        result.chop(1);
    if (result.isEmpty() || result == QLatin1String("/"))
        return {};
    if (!result.endsWith(QLatin1Char('/')))
        result += QLatin1Char('/');
    return result;
}

bool TOrvMailGlobalSettings::LoadFromIni(const Orv::IniFile &ini)
{
    Fields.load(*this, ini, Section);
    return true;
}

bool TOrvMailGlobalSettings::SaveToIni(Orv::IniFile &ini) const
{
    Fields.save(*this, ini, Section);
    return true;
}

// Compares the same twelve members as the field table, one by one.
bool TOrvMailGlobalSettings::operator==(const TOrvMailGlobalSettings &other) const
{
    return MailClientID == other.MailClientID && DataPath == other.DataPath && Filter == other.Filter
           && FilterValue == other.FilterValue && InboxSortMode == other.InboxSortMode
           && OutboxSortMode == other.OutboxSortMode && DownloadAfterStart == other.DownloadAfterStart
           && AlwaysOnTop == other.AlwaysOnTop && HideMailAfterImport == other.HideMailAfterImport
           && InboxAutomat == other.InboxAutomat && OutboxAutomat == other.OutboxAutomat
           && PromptForImport == other.PromptForImport;
}

} // namespace Mail
