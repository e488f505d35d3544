/*
 * Implements the "profile" verb and its three sub-verbs, chosen by the first argument, each of
 * which parses only the arguments after it. create writes a new profile database, optionally with
 * demo rows, and registers its directory in PM()'s profile list. show opens an existing database
 * and prints its name, site, schema version, table row counts, and its firms and persons with
 * their e-mail addresses. list prints the profile list. Malformed arguments throw UsageError, and
 * problems with files or directories throw EOrvUserError.
 */
#include "ProfileCommand.h"

#include "hostapi/TContactObject.h"
#include "hostapi/TProfileManager.h"

#include "contactdb/Connection.h"
#include "contactdb/DemoData.h"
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
    return QCoreApplication::translate("Host::ProfileCommand", text);
}

// Prints the firms or persons of the profile, each followed by its e-mail addresses.
void printSubjects(Db::Connection &connection, int kind, QTextStream &out)
{
    using Db::HostQueries::SubjectTable;
    // Only skFirm selects the firm table; any other kind reads persons.
    const SubjectTable table = kind == skFirm ? SubjectTable::Firm : SubjectTable::Person;
    for (const Db::HostQueries::SubjectRow &subject : Db::HostQueries::subjects(connection, table)) {
        // Each subject prints as "  [cpc/c] name, town". simplified() folds the name's line breaks
        // and runs of spaces into single spaces.
        out << u"  [%1/%2] %3, %4"_s.arg(subject.cpc).arg(subject.c).arg(subject.name.simplified(), subject.town)
            << '\n';
        // The connect record kind depends only on kind, so it is the same for every subject of the
        // loop. It is passed to the e-mail lookup together with the subject's two key parts.
        const int connectId = recordKind(TKindRange::Connect, kind);
        for (const QString &email : Db::HostQueries::emailAddresses(connection, connectId, subject.cpc, subject.c))
            out << u"      "_s << email << '\n';
    }
}

} // namespace

QString ProfileCommand::name() const
{
    return u"profile"_s;
}

QString ProfileCommand::usage() const
{
    return u"  profile create DIR [--name NAME] [--site N] [--demo]\n"
           "      creates a new profile database DIR/contacts.sqlite (site 1 and the directory's\n"
           "      name unless given); --demo adds sample firms, persons and e-mail addresses\n"
           "  profile show DIR\n"
           "      prints the profile's name, site, row counts and its firms and persons\n"
           "  profile list\n"
           "      prints the host's profile list, one profile a line: number, name, path and\n"
           "      whether the profile bar shows it (1 or 0), separated by tabs\n"_s;
}

int ProfileCommand::run(const QStringList &arguments, QTextStream &out)
{
    // The sub-verb gets the arguments without the verb: "create work --demo" hands "work --demo"
    // to create().
    if (arguments.isEmpty())
        throw UsageError(tr("Chybí příkaz: create, show nebo list."));
    const QString verb = arguments.first();
    if (verb == u"create"_s)
        return create(arguments.mid(1), out);
    if (verb == u"show"_s)
        return show(arguments.mid(1), out);
    if (verb == u"list"_s)
        return list(arguments.mid(1), out);
    throw UsageError(tr("Neznámý příkaz profilu: %1").arg(verb));
}

int ProfileCommand::create(const QStringList &arguments, QTextStream &out)
{
    QString directory, name;
    int site = 1;
    bool demo = false;
    // Options and the directory may come in any order, and a repeated --name or --site keeps the
    // last value. A value option takes the next argument even if it starts with "--": "--name
    // --demo" names the profile "--demo" and does not turn on demo data.
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == u"--demo"_s) {
            demo = true;
        } else if (argument == u"--name"_s || argument == u"--site"_s) {
            if (i + 1 >= arguments.size())
                throw UsageError(tr("Volba %1 potřebuje hodnotu.").arg(argument));
            const QString value = arguments.at(++i);
            if (argument == u"--name"_s) {
                name = value;
            } else {
                bool ok = false;
                // A failed conversion or a value of 0 or less is refused, so "0", "-3" and "x" all
                // give the same error.
                site = value.toInt(&ok);
                if (!ok || site <= 0)
                    throw UsageError(tr("Číslo pobočky musí být kladné celé číslo: %1").arg(value));
            }
        } else if (argument.startsWith(u"--"_s)) {
            throw UsageError(tr("Neznámá volba: %1").arg(argument));
        } else if (directory.isEmpty()) {
            directory = argument;
        } else {
            throw UsageError(tr("Nadbytečný argument: %1").arg(argument));
        }
    }
    if (directory.isEmpty())
        throw UsageError(tr("Chybí adresář profilu."));

    const QString path = Db::Connection::profileDatabasePath(directory);
    // Never reuse a file: a second "create" must not mix demo rows into a real profile.
    if (QFileInfo::exists(path))
        throw EOrvUserError(tr("Profil v adresáři %1 už existuje.").arg(QDir::toNativeSeparators(directory)));
    // mkpath also succeeds when the directory already exists, so an existing directory without a
    // database is accepted.
    if (!QDir().mkpath(directory))
        throw EOrvUserError(tr("Adresář %1 nelze vytvořit.").arg(QDir::toNativeSeparators(directory)));
    if (name.isEmpty())
        name = QFileInfo(QDir(directory).absolutePath()).fileName();

    // Every write, demo data included, happens inside the try, so any failure removes the files
    // before rethrowing.
    try {
        Db::Connection connection;
        connection.open(path);
        connection.setProfile(name, site);
        if (demo)
            Db::DemoData::fill(connection);
        connection.close();
    } catch (...) {
        // A half-made profile would be taken for a real one next time.
        for (const QString &suffix : {u""_s, u"-wal"_s, u"-shm"_s})
            QFile::remove(path + suffix);
        throw;
    }
    // The directory is registered only after the database is complete and closed. The absolute
    // path keeps the list entry independent of the current directory.
    PM().profilList().registerProfile(QDir(directory).absolutePath(), name);
    out << tr("Profil \"%1\" (pobočka %2) vytvořen: %3").arg(name).arg(site).arg(path) << '\n';
    return 0;
}

int ProfileCommand::list(const QStringList &arguments, QTextStream &out)
{
    // "list" takes no arguments; any extra one prints the usage.
    if (!arguments.isEmpty())
        throw UsageError(tr("Použití: profile list"));
    const TProfilList &profiles = PM().profilList();
    for (int i = 0; i < profiles.Count(); ++i) {
        const TProfilItem *item = profiles.GetProfil(i);
        // One tab-separated line per entry: number, name, native path, and 1 or 0 for shownInBar.
        out << item->number << '\t' << item->name << '\t' << QDir::toNativeSeparators(item->path) << '\t'
            << (item->shownInBar ? 1 : 0) << '\n';
    }
    return 0;
}

int ProfileCommand::show(const QStringList &arguments, QTextStream &out)
{
    // Exactly one argument is accepted, and it must not look like an option.
    if (arguments.size() != 1 || arguments.first().startsWith(u"--"_s))
        throw UsageError(tr("Použití: profile show DIR"));
    const QString path = Db::Connection::profileDatabasePath(arguments.first());
    if (!QFileInfo::exists(path))
        throw EOrvUserError(tr("V adresáři %1 není žádný profil (%2 chybí).")
                                .arg(QDir::toNativeSeparators(arguments.first()), Db::Connection::databaseFileName()));
    Db::Connection connection;
    connection.open(path);
    printSummary(connection, out);
    return 0;
}

void ProfileCommand::printSummary(Db::Connection &connection, QTextStream &out)
{
    out << tr("Profil: %1").arg(connection.profileName()) << '\n'
        << tr("Pobočka: %1").arg(connection.site()) << '\n'
        << tr("Databáze: %1 (verze schématu %2)").arg(connection.filePath()).arg(connection.schemaVersion()) << '\n'
        << '\n'
        << tr("Počty řádků:") << '\n';
    for (const auto &[table, count] : Db::HostQueries::tableRowCounts(connection))
        out << u"  %1 %2"_s.arg(table, -12).arg(count, 6) << '\n';
    out << '\n' << tr("Firmy:") << '\n';
    printSubjects(connection, skFirm, out);
    out << '\n' << tr("Osoby:") << '\n';
    printSubjects(connection, skPerson, out);
}

} // namespace Host
