#pragma once

#include <QStringList>

namespace Db {

class Connection;

// The contact database schema as numbered migrations. Migration i (0-based) brings
// PRAGMA user_version from i to i+1; Connection::open() applies the missing ones, each in
// its own transaction. To change the schema, append one SQL text to the list in
// Schema.cpp — never edit one that has shipped.
//
// Tables (SQL words among the column names are double-quoted in every statement):
//   FIRM, PERSON, CONNECT, EMAIL, LINK, DOCUMENT, SITESET (one row: the profile's SITE and
//   PROFILNAME and one LAST<C-column> counter per keyed table), and the host's other
//   tables under names of our own: USERS (users; a built-in SUPERVISOR row), NOTE
//   (notes), ADDSET (addition definitions), ADDVALUE (addition values), ADDVIEW (view:
//   addition sets as offered for display), LISTVALUE (values of list additions), COUNTRY
//   (countries), TREEFOLDER (contact tree folders), TREEMEMBER (records placed in them),
//   and the display views FIRMVIEW / PERSONVIEW (every column of their table and "UNIQUE",
//   SUBJECT, ADDR); the diary: DIAR (one row per recipient copy of an event), DIAREXC
//   (occurrences of a series taken out), DIARSTATE (per-occurrence state).
//
// Every row has a key. Keyed tables have PRIMARY KEY (CPC…, C…); the counter for C-column X
// is SITESET.LASTX (LASTCF, LASTCO, LASTCS, LASTCT, LASTCEM, LASTCL, LASTCN, LASTCOB, LASTCM,
// LASTCU, LASTCD, LASTCDI), a 32-bit key that a CHECK keeps at most 2147483647. COUNTRY is keyed by
// CS, LISTVALUE by (CPCC, CC, STRING), TREEMEMBER by its placement (ID, CPCX, CX, CW, CPCO,
// CO, CPCOB, COB), DIAR by its event key and recipient (CPCDI, CDI, RECIPIENT).
//
// Storage forms: timestamps as local ISO text "yyyy-MM-ddTHH:mm:ss.zzz"; booleans 0/1;
// text UTF-8; blobs as bytes. Collations (Collations_p.h): CONNECT.TELEFON, COUNTRY.STAT
// and USERS.DOMNAME compare ignoring the case of every letter (UNICODE_CI); the name
// indexes iFIRMA_MISTO, iSNAME_MISTO (both ending in the key pair), iSTAT, iCC_STRING and
// iCPCOB_COB_ID_S sort in Czech order ignoring case (CZECH_CI); EMAIL.ENTRYID compares
// exactly (BINARY).
class Schema
{
public:
    static const QStringList &migrations();
    static int currentVersion() { return int(migrations().size()); }
    static QStringList tableNames(); // every table and view of the current version

    // The index that "the primary index" of a table object means, where it is not the
    // table's key: CONNECT (ID, CPCS, CS), DOCUMENT (ID, CPCT, CT), LINK (ID, CPCL, CL),
    // ADDSET (ID, CPCM, CM), ADDVALUE (ID, CPCM, CM, CPCX, CX), LISTVALUE (CPCC, CC,
    // STRING in Czech order). Empty for the others (names ignore case).
    static QString primaryIndexName(const QString &table);
    // The table behind a view that opens as a read-only table object (FIRMVIEW → FIRM,
    // PERSONVIEW → PERSON, ADDVIEW → ADDSET); empty for any other name. Such a view orders
    // and seeks by the indexes of its table.
    static QString viewTable(const QString &view);

    // Applies the missing migrations. Throws EOrvDatabaseError, also when the file was made
    // by a newer program (user_version above currentVersion()).
    static void upgrade(Connection &connection);
};

} // namespace Db
