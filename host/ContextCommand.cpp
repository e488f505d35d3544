/*
 * Implements the "context" host command, which writes the current working context for the host to
 * ContactInfo.ini. It reads the profile directory, an optional site, a subject triple, a name, a
 * user and a domain name. Leftover arguments and a missing profile are rejected before the
 * profile's database is opened. The database supplies the site when none was given, the profile
 * name and, for a real subject without --name, the subject's display name. The filled ContactInfo
 * is then written, and its file name is printed.
 */
#include "ContextCommand.h"

#include "ArgumentReader.h"

#include "hostapi/ContactInfo.h"
#include "hostapi/TUserInfo.h"

#include "contactdb/Connection.h"
#include "contactdb/HostQueries.h"

#include "base/Errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace Host {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("Host::ContextCommand", text);
}

// The display name of a firm or person as the host's lists show it.
QString subjectName(Db::Connection &connection, const TContactObject &subject)
{
    using Db::HostQueries::SubjectTable;
    // Only skFirm reads the firm table; every other kind reads the person table.
    const SubjectTable table = subject.kind == skFirm ? SubjectTable::Firm : SubjectTable::Person;
    // An empty result means no row for this CPC/C key. It is reported as a user error rather than
    // written as a blank name.
    const std::optional<QString> name = Db::HostQueries::subjectName(connection, table, subject.key.cpc, subject.key.c);
    if (!name)
        throw EOrvUserError(tr("Subjekt %1/%2 v profilu není.").arg(subject.key.cpc).arg(subject.key.c));
    // Empty titles leave blanks at the ends and doubled inside ("  Jana Dvořáková ").
    return name->simplified();
}

} // namespace

QString ContextCommand::name() const
{
    return u"context"_s;
}

QString ContextCommand::usage() const
{
    return u"  context --profile DIR [--site N] --subject KIND CPC C [--name TEXT] [--user U] [--domname D]\n"
           "      writes ContactInfo.ini in the program directory: the profile, the user and the\n"
           "      current subject (KIND 1 firm, 2 person, 0 none); the name is read from the\n"
           "      profile when not given\n"_s;
}

int ContextCommand::run(const QStringList &arguments, QTextStream &out)
{
    ArgumentReader reader(arguments);
    const QString profile = reader.takeValue(u"--profile"_s);
    // 0 stands for "not given" and is replaced by the profile's own site, so an explicit --site 0
    // behaves like omitting the option.
    const int site = reader.takeInteger(u"--site"_s, 0);
    const QStringList subject = reader.takeValues(u"--subject"_s, 3);
    const QString name = reader.takeValue(u"--name"_s);
    const QString user = reader.takeValue(u"--user"_s, u"Supervisor"_s);
    const QString domainName = reader.takeValue(u"--domname"_s, QLatin1String(TUserInfo::SupervisorDomName));
    if (!reader.rest().isEmpty())
        throw UsageError(tr("Nadbytečný argument: %1").arg(reader.rest().first()));
    if (profile.isEmpty())
        throw UsageError(tr("Chybí volba --profile."));

    ContactInfo info;
    // Without --subject the context keeps NoSubject, so no current subject is written.
    info.subject = ContactInfo::NoSubject;
    if (!subject.isEmpty()) {
        bool okKind = false, okCpc = false, okC = false;
        // Each of the three parts must parse as an integer. For example, "1 12 345" gives firm
        // 12/345, while "1 x 345" fails okCpc and becomes a usage error.
        info.subject = {subject.at(0).toInt(&okKind), {subject.at(1).toInt(&okCpc), subject.at(2).toInt(&okC)}};
        if (!okKind || !okCpc || !okC)
            throw UsageError(tr("--subject potřebuje tři celá čísla: druh, CPC a C."));
    }

    const QString databasePath = Db::Connection::profileDatabasePath(profile);
    // Checked before opening, so a wrong directory gives a profile-not-found message instead of
    // whatever open would report.
    if (!QFileInfo::exists(databasePath))
        throw EOrvUserError(tr("V adresáři %1 není žádný profil.").arg(QDir::toNativeSeparators(profile)));
    Db::Connection connection;
    connection.open(databasePath);
    // An explicit --name always wins. Otherwise the name is looked up only for a real subject, and
    // an unknown subject aborts before anything is written.
    info.subjectName = name.isEmpty() && info.subject.isSubject() ? subjectName(connection, info.subject) : name;
    info.site = site == 0 ? connection.site() : site;
    info.profileName = connection.profileName();
    info.profilePath = profile;
    info.userName = user;
    info.domName = domainName;
    info.write();
    out << ContactInfo::fileName() << '\n';
    return 0;
}

} // namespace Host
