/*
 * Opens a test profile filled with demo data in the host's profile manager and keeps it open until
 * the object is destroyed. It also hands out the profile's first subjects and can make the first
 * three of them the profile's selection.
 */
#include "testsupport/OpenedProfile.h"

#include "testsupport/ContactBuilders.h"

#include "hostapi/TProfil.h"
#include "hostapi/TProfileManager.h"
#include "hostapi/TRecordListServer.h"

namespace Orv::Test {

OpenedProfile::OpenedProfile()
    : m_database(TestProfile::Site, TestProfile::Content::Demo)
{
    // The variable is set before openProfile, so the opening already uses the temporary folder.
    // m_config is declared before m_database, so it exists first.
    qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
    Host::PM().openProfile(path());
}

OpenedProfile::~OpenedProfile()
{
    Host::PM().closeProfile();
}

Host::TProfil &OpenedProfile::profile() const
{
    return Host::PM().profil();
}

Host::TContactObjectList OpenedProfile::subjects(int count)
{
    return firstSubjects(m_database, count);
}

Host::TContactObjectList OpenedProfile::selectThree()
{
    const Host::TContactObjectList records = subjects(3);
    // The records are read through the test profile's own connection and then handed to the host's
    // selection server.
    profile().selectionServer().setRecords(QStringLiteral("Tři"), records);
    return records;
}

} // namespace Orv::Test
