#pragma once

#include "testsupport/TestProfile.h"

#include "hostapi/TContactObject.h"

#include <QTemporaryDir>

namespace Host {
class TProfil;
}

namespace Orv::Test {

// A test profile with the demo data, open in the host's profile manager for the object's
// life, and the program directory pointed at a folder of its own so that registry and ini
// files of one test do not reach the next. GUI thread only.
class OpenedProfile
{
public:
    OpenedProfile();
    ~OpenedProfile();
    OpenedProfile(const OpenedProfile &) = delete;
    OpenedProfile &operator=(const OpenedProfile &) = delete;

    QString path() const { return m_database.path(); }
    TestProfile &database() { return m_database; }
    Host::TProfil &profile() const;

    // The first `count` demo firms and then persons, in key order.
    Host::TContactObjectList subjects(int count);
    // The first three of them, made the profile's selection.
    Host::TContactObjectList selectThree();

private:
    QTemporaryDir m_config;
    TestProfile m_database;
};

} // namespace Orv::Test
