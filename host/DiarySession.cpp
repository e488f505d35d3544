/*
 * Opens the profile a "diary" verb works on and builds the acting user's diary manager on it. A
 * missing --profile is a usage error and a directory without a profile database is a user error.
 * Only after the profile opens is the user checked against it, so an unknown user fails before
 * anything else is set.
 */
#include "DiarySession.h"

#include "HostCommand.h"

#include "contactdb/HostQueries.h"

#include "base/Errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace Host {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("Host::DiaryCommand", text);
}

} // namespace

// The order is required: requireUser() queries the open connection, and the connection takes the
// user as its domain name before the manager is built on it.
DiarySession::DiarySession(const QString &profile, const QString &user)
{
    if (profile.isEmpty())
        throw UsageError(tr("Chybí volba --profile."));
    if (!QFileInfo::exists(Db::Connection::profileDatabasePath(profile)))
        throw EOrvUserError(tr("V adresáři %1 není žádný profil.").arg(QDir::toNativeSeparators(profile)));
    connection.openProfile(profile);
    requireUser(user);
    connection.setDomainName(user);
    manager = std::make_unique<Diary::TDiarManager>(connection, user);
}

void DiarySession::requireUser(const QString &user)
{
    if (!Db::HostQueries::findUser(connection, user))
        throw RefusedError(tr("Uživatel %1 v profilu není.").arg(user));
}

} // namespace Host
