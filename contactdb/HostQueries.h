#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

namespace Db {

class Connection;

// The host's reads of a profile's database, one named query each, returning values: the
// host and its library write no SQL of their own. Text comparisons and orders follow the
// columns' declared collations; rows are told apart by their key columns. Each function
// throws EOrvDatabaseError when the database fails.
namespace HostQueries {

// A user of the profile with the access level of every area.
struct UserRow
{
    QString domName;
    QString fullName;
    bool accessTotal = false;
    bool supervisor = false;
    int accessFirm = 0;
    int accessPerson = 0;
    int accessCommon = 0;
    int accessAddSet = 0;
    int accessTree = 0;
    int accessDiar = 0;
    int accessNote = 0;
};

// The user whose DOMNAME equals `domName`; nullopt when the profile has none.
std::optional<UserRow> findUser(Connection &connection, const QString &domName);

// A folder of the contact tree: its key, its parent's key (0/0 at the root) and its name.
struct TreeFolderRow
{
    qint32 cpcob = 0;
    qint32 cob = 0;
    qint32 cpcobpa = 0;
    qint32 cobpa = 0;
    QString nazev;
};

// Every folder, grouped by parent and ordered by name within it.
QList<TreeFolderRow> treeFolders(Connection &connection);

// A record placed in a folder: its membership kind (80 + subject kind) and its key.
struct TreeMemberRow
{
    int id = 0;
    qint32 cpcx = 0;
    qint32 cx = 0;
};

// The records placed directly in folder `cpcob`/`cob` whose membership kind is one of
// `ids`, by kind, then by their sort text, then by key.
QList<TreeMemberRow> treeMembers(Connection &connection, qint32 cpcob, qint32 cob, const QList<int> &ids);

enum class SubjectTable { Firm, Person };

// A firm or person as the host shows it: its display name (a firm's FIRMA and PFORMA, a
// person's FTITUL, FNAME, SNAME and STITUL, joined with blanks that empty parts keep) and
// its address.
struct SubjectRow
{
    qint32 cpc = 0;
    qint32 c = 0;
    QString name;
    QString street;
    QString postcode;
    QString town;
};

// Every firm by name, legal form and town, or every person by surname, first name and town.
QList<SubjectRow> subjects(Connection &connection, SubjectTable table);
// The display name of one firm or person; nullopt when the profile has no such record.
std::optional<QString> subjectName(Connection &connection, SubjectTable table, qint32 cpc, qint32 c);

// The e-mail addresses (CONNECT rows of SPOJTYP 1, TYP 1) of the record `cpcx`/`cx` whose
// owner kind is `connectId` (61 firm, 62 person, …), in key order.
QStringList emailAddresses(Connection &connection, int connectId, qint32 cpcx, qint32 cx);

// The number of rows of every table and view of the schema, in the schema's order.
QList<QPair<QString, qint64>> tableRowCounts(Connection &connection);

} // namespace HostQueries

} // namespace Db
