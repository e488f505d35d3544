#pragma once

#include "hostapi/diary/TDiarManager.h"

#include "contactdb/Connection.h"

#include <QString>

#include <memory>

namespace Host {

// One open profile and the diary manager of the acting user, as every "diary" verb that
// works on a profile needs them. Refuses a missing profile or an unknown user.
struct DiarySession
{
    Db::Connection connection;
    std::unique_ptr<Diary::TDiarManager> manager;

    DiarySession(const QString &profile, const QString &user);
    void requireUser(const QString &user);
};

} // namespace Host
