/*
 * Implements "user add": it checks the arguments, refuses an unusable or already present unique
 * name, then opens the profile and appends one USERS row. That row carries the name as domain,
 * full and login name and sets three access flags to 1. On success it prints the name and returns
 * 0; every failure is thrown as an error object for the caller to report.
 */
#include "UserCommand.h"

#include "ArgumentReader.h"

#include "contactdb/Connection.h"
#include "contactdb/HostQueries.h"
#include "contactdb/Table.h"

#include "base/Errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace Host {

namespace {

// Gives the free functions below the translation context "Host::UserCommand".
QString tr(const char *text)
{
    return QCoreApplication::translate("Host::UserCommand", text);
}

} // namespace

QString UserCommand::name() const
{
    return u"user"_s;
}

QString UserCommand::usage() const
{
    return u"  user add --profile DIR UNIQUE\n"
           "      adds a user with that unique name (also its full and login name) who may open\n"
           "      the profile and use the diary\n"_s;
}

int UserCommand::run(const QStringList &arguments, QTextStream &out)
{
    // value(0) yields an empty string for an empty list, so a bare "user" is a usage error too.
    if (arguments.value(0) != u"add"_s)
        throw UsageError(tr("Chybí příkaz: add."));
    ArgumentReader reader(arguments.mid(1));
    const QString profile = reader.takeValue(u"--profile"_s);
    // What the reader leaves after taking --profile must be exactly one name, so "user add
    // --profile p a b" is refused.
    const QStringList names = reader.rest();
    if (profile.isEmpty())
        throw UsageError(tr("Chybí volba --profile."));
    if (names.size() != 1)
        throw UsageError(tr("Zadejte právě jedno unikátní jméno uživatele."));
    // Surrounding spaces are dropped before the checks, but the refusal message below quotes the
    // argument as given.
    const QString unique = names.first().trimmed();
    // The characters the settings dialog keeps out of unique names.
    if (unique.isEmpty() || unique.size() > 21 || unique.contains(QRegularExpression(u"[#\\s,;-]"_s)))
        throw RefusedError(tr("Neplatné unikátní jméno uživatele: %1").arg(names.first()));
    // Checked before any connection is opened, so a directory without a profile database is
    // reported with its native path.
    if (!QFileInfo::exists(Db::Connection::profileDatabasePath(profile)))
        throw EOrvUserError(tr("V adresáři %1 není žádný profil.").arg(QDir::toNativeSeparators(profile)));

    Db::Connection connection;
    connection.openProfile(profile);
    if (Db::HostQueries::findUser(connection, unique))
        throw RefusedError(tr("Uživatel %1 už v profilu je.").arg(unique));
    connection.setDomainName(unique);
    Db::Table users(connection, u"USERS"_s);
    users.open();
    users.append();
    users.setValue(u"DOMNAME"_s, unique);
    users.setValue(u"FULLNAME"_s, unique);
    users.setValue(u"LOGNAME"_s, unique);
    // All three flags set to 1 give the new user access to the profile, the diary and notes.
    users.setValue(u"ACCESS_TOTAL"_s, 1);
    users.setValue(u"ACCESS_DIAR"_s, 1);
    users.setValue(u"ACCESS_NOTE"_s, 1);
    users.post();
    out << unique << '\n';
    return 0;
}

} // namespace Host
