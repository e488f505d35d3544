/*
 * Defines the profile database's schema as six SQL scripts, one per version, and brings a database
 * up to the newest version. upgrade reads the stored version, refuses a database written by a
 * newer program, and then runs each missing script, writing the new user_version in one
 * transaction per version. The scripts build on one another in order: later ones rebuild tables of
 * earlier ones to change collations and keys, and re-create the indexes and planner hints the
 * rebuilds drop. tableNames, primaryIndexName and viewTable answer name-based questions about the
 * resulting schema, ignoring case.
 */
#include "contactdb/Schema.h"

#include "contactdb/Connection.h"
#include "contactdb/RowSet.h"

#include "base/Errors.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace Db {

namespace {

// Closing columns of every record the system writes.
#define ORV_AUDIT_COLUMNS \
    "\"CREATOR\" VARCHAR(60) NOT NULL DEFAULT '', \"LASTEDIT\" VARCHAR(60) NOT NULL DEFAULT '', " \
    "\"CRDATE\" TIMESTAMP, \"EDDATE\" TIMESTAMP, \"SYNDATE\" TIMESTAMP, " \
    "\"SITE\" INTEGER NOT NULL DEFAULT 0, \"COUNTER\" INTEGER NOT NULL DEFAULT 0"

// Address columns spliced into both FIRM and PERSON. Every text column is NOT NULL with '' as
// default, which lets the display expressions and views concatenate them without a NULL turning
// the whole string into NULL. CS defaults to 1, the key of the first COUNTRY row that version 1
// inserts.
#define ORV_ADDRESS_COLUMNS \
    "\"ULICE\" VARCHAR(80) NOT NULL DEFAULT '', \"ULICE2\" VARCHAR(80) NOT NULL DEFAULT '', " \
    "\"MISTO\" VARCHAR(60) NOT NULL DEFAULT '', \"PSC\" VARCHAR(15) NOT NULL DEFAULT '', " \
    "\"REGION\" VARCHAR(60) NOT NULL DEFAULT '', \"STAT\" VARCHAR(60) NOT NULL DEFAULT '', " \
    "\"POZN\" TEXT NOT NULL DEFAULT '', \"CS\" INTEGER NOT NULL DEFAULT 1"

// Version 1: the tables the programs and plug-ins name. Timestamp columns hold local ISO
// text; their declared type only documents that.
const char Migration1[] =
    "CREATE TABLE \"SITESET\" ("
    " \"ID\" INTEGER PRIMARY KEY CHECK (\"ID\" = 1),"
    " \"SITE\" INTEGER NOT NULL DEFAULT 0, \"PROFILNAME\" VARCHAR(80) NOT NULL DEFAULT '',"
    " \"LASTCF\" INTEGER NOT NULL DEFAULT 0, \"LASTCO\" INTEGER NOT NULL DEFAULT 0,"
    " \"LASTCS\" INTEGER NOT NULL DEFAULT 0, \"LASTCT\" INTEGER NOT NULL DEFAULT 0,"
    " \"LASTCEM\" INTEGER NOT NULL DEFAULT 0, \"LASTCL\" INTEGER NOT NULL DEFAULT 0,"
    " \"LASTCN\" INTEGER NOT NULL DEFAULT 0, \"LASTCOB\" INTEGER NOT NULL DEFAULT 0,"
    " \"LASTCM\" INTEGER NOT NULL DEFAULT 0, \"LASTCU\" INTEGER NOT NULL DEFAULT 0);"
    "INSERT INTO \"SITESET\" (\"ID\") VALUES (1);"

    "CREATE TABLE \"FIRM\" ("
    " \"CPCF\" INTEGER NOT NULL, \"CF\" INTEGER NOT NULL,"
    " \"FIRMA\" VARCHAR(120) NOT NULL DEFAULT '', \"PFORMA\" VARCHAR(30) NOT NULL DEFAULT '', " ORV_ADDRESS_COLUMNS
    ", " ORV_AUDIT_COLUMNS ","
    " PRIMARY KEY (\"CPCF\", \"CF\"));"
    "CREATE INDEX \"iFIRMA_MISTO\" ON \"FIRM\" (\"FIRMA\", \"MISTO\");"

    "CREATE TABLE \"PERSON\" ("
    " \"CPCO\" INTEGER NOT NULL, \"CO\" INTEGER NOT NULL,"
    " \"FTITUL\" VARCHAR(30) NOT NULL DEFAULT '', \"FNAME\" VARCHAR(60) NOT NULL DEFAULT '',"
    " \"SNAME\" VARCHAR(60) NOT NULL DEFAULT '', \"STITUL\" VARCHAR(30) NOT NULL DEFAULT '', " ORV_ADDRESS_COLUMNS
    ", " ORV_AUDIT_COLUMNS ","
    " PRIMARY KEY (\"CPCO\", \"CO\"));"
    "CREATE INDEX \"iSNAME_MISTO\" ON \"PERSON\" (\"SNAME\", \"MISTO\");"

    // TELEFON is an address as well as a number: e-mail addresses compare ignoring case.
    "CREATE TABLE \"CONNECT\" ("
    " \"ID\" INTEGER NOT NULL, \"CPCS\" INTEGER NOT NULL, \"CS\" INTEGER NOT NULL,"
    " \"CPCX\" INTEGER NOT NULL, \"CX\" INTEGER NOT NULL,"
    " \"SPOJTYP\" INTEGER NOT NULL DEFAULT 0, \"TYP\" INTEGER NOT NULL DEFAULT 0,"
    " \"VOLACKA\" VARCHAR(20) NOT NULL DEFAULT '',"
    " \"TELEFON\" VARCHAR(255) COLLATE NOCASE NOT NULL DEFAULT '',"
    " \"KATEGORIE\" VARCHAR(60) NOT NULL DEFAULT '', \"POZN\" TEXT NOT NULL DEFAULT '', " ORV_AUDIT_COLUMNS ","
    " PRIMARY KEY (\"CPCS\", \"CS\"));"
    "CREATE INDEX \"iSUBJEKT_SPOJENI\" ON \"CONNECT\" (\"ID\", \"CPCX\", \"CX\");"
    "CREATE INDEX \"iID_SPOJTYP_TEL\" ON \"CONNECT\" (\"ID\", \"SPOJTYP\", \"TELEFON\");"
    "CREATE INDEX \"iTEL\" ON \"CONNECT\" (\"TELEFON\");"

    // ENTRYID is the mail client's identifier: compared exactly, never folded.
    "CREATE TABLE \"EMAIL\" ("
    " \"CPCEM\" INTEGER NOT NULL, \"CEM\" INTEGER NOT NULL,"
    " \"TO\" TEXT NOT NULL DEFAULT '', \"FROM\" TEXT NOT NULL DEFAULT '',"
    " \"SUBJECT\" TEXT NOT NULL DEFAULT '', \"DATE\" TIMESTAMP,"
    " \"HAS_ATTACH\" BOOLEAN NOT NULL DEFAULT 0, \"BODY\" BLOB,"
    " \"BODYTYPE\" INTEGER NOT NULL DEFAULT 0, \"UID\" VARCHAR(255) NOT NULL DEFAULT '',"
    " \"ENTRYID\" VARCHAR(255) COLLATE BINARY NOT NULL DEFAULT '', " ORV_AUDIT_COLUMNS ","
    " PRIMARY KEY (\"CPCEM\", \"CEM\"));"
    "CREATE INDEX \"iENTRYID\" ON \"EMAIL\" (\"ENTRYID\");"
    "CREATE INDEX \"iUID\" ON \"EMAIL\" (\"UID\");"

    "CREATE TABLE \"LINK\" ("
    " \"ID\" INTEGER NOT NULL, \"CPCL\" INTEGER NOT NULL, \"CL\" INTEGER NOT NULL,"
    " \"CPCX\" INTEGER NOT NULL, \"CX\" INTEGER NOT NULL,"
    " \"CPCY\" INTEGER NOT NULL, \"CY\" INTEGER NOT NULL,"
    " \"PRIORITA\" INTEGER NOT NULL DEFAULT 0,"
    " \"SECTION\" VARCHAR(60) NOT NULL DEFAULT '', \"FUNCTION\" VARCHAR(60) NOT NULL DEFAULT '', " ORV_AUDIT_COLUMNS ","
    " PRIMARY KEY (\"CPCL\", \"CL\"));"
    "CREATE INDEX \"iSUBJEKT_CX\" ON \"LINK\" (\"ID\", \"CPCX\", \"CX\", \"CPCY\", \"CY\");"
    "CREATE INDEX \"iSUBJEKT_CY\" ON \"LINK\" (\"ID\", \"CPCY\", \"CY\", \"CPCX\", \"CX\");"

    "CREATE TABLE \"DOCUMENT\" ("
    " \"ID\" INTEGER NOT NULL, \"CPCT\" INTEGER NOT NULL, \"CT\" INTEGER NOT NULL,"
    " \"CPCX\" INTEGER NOT NULL, \"CX\" INTEGER NOT NULL,"
    " \"DESC\" VARCHAR(255) NOT NULL DEFAULT '', \"PATH\" VARCHAR(1024) NOT NULL DEFAULT '',"
    " \"CATEGORY\" VARCHAR(60) NOT NULL DEFAULT '', \"MEMO\" TEXT NOT NULL DEFAULT '', " ORV_AUDIT_COLUMNS ","
    " PRIMARY KEY (\"CPCT\", \"CT\"));"
    "CREATE INDEX \"iDESC\" ON \"DOCUMENT\" (\"DESC\");"
    "CREATE INDEX \"iSUBJEKT_DOKUMENT\" ON \"DOCUMENT\" (\"ID\", \"CPCX\", \"CX\", \"DESC\");"

    "CREATE TABLE \"USERS\" ("
    " \"CPCU\" INTEGER NOT NULL, \"CU\" INTEGER NOT NULL,"
    " \"DOMNAME\" VARCHAR(60) NOT NULL DEFAULT '', \"FULLNAME\" VARCHAR(120) NOT NULL DEFAULT '',"
    " \"ACCESS_TOTAL\" INTEGER NOT NULL DEFAULT 0, \"DIAR_GETS\" INTEGER NOT NULL DEFAULT 0,"
    " \"NOTE_GETS\" INTEGER NOT NULL DEFAULT 0, " ORV_AUDIT_COLUMNS ","
    " PRIMARY KEY (\"CPCU\", \"CU\"));"
    "CREATE INDEX \"iDOMNAME\" ON \"USERS\" (\"DOMNAME\" COLLATE NOCASE);"
    // The built-in supervisor exists in every profile, before any site is known.
    "INSERT INTO \"USERS\" (\"CPCU\", \"CU\", \"DOMNAME\", \"FULLNAME\", \"ACCESS_TOTAL\","
    " \"DIAR_GETS\", \"NOTE_GETS\", \"CREATOR\", \"LASTEDIT\", \"COUNTER\")"
    " VALUES (0, 0, 'SUPERVISOR', 'Supervisor', 3, -1, -1, 'SUPERVISOR', 'SUPERVISOR', 1);"

    "CREATE TABLE \"NOTE\" ("
    " \"CPCN\" INTEGER NOT NULL, \"CN\" INTEGER NOT NULL,"
    " \"PRIVATED\" BOOLEAN NOT NULL DEFAULT 0, \"MEMOOWNER\" VARCHAR(60) NOT NULL DEFAULT '', " ORV_AUDIT_COLUMNS ","
    " PRIMARY KEY (\"CPCN\", \"CN\"));"

    "CREATE TABLE \"ADDSET\" ("
    " \"ID\" INTEGER NOT NULL, \"CPCM\" INTEGER NOT NULL, \"CM\" INTEGER NOT NULL,"
    " \"CPCC\" INTEGER NOT NULL DEFAULT 0, \"CC\" INTEGER NOT NULL DEFAULT 0,"
    " \"DESC\" VARCHAR(120) NOT NULL DEFAULT '', \"TYP\" INTEGER NOT NULL DEFAULT 1,"
    " \"HINT\" VARCHAR(255) NOT NULL DEFAULT '', " ORV_AUDIT_COLUMNS ","
    " PRIMARY KEY (\"CPCM\", \"CM\"));"
    "CREATE INDEX \"iADDSET_ID\" ON \"ADDSET\" (\"ID\", \"CPCC\", \"CC\");"

    "CREATE TABLE \"ADDVALUE\" ("
    " \"ID\" INTEGER NOT NULL, \"CPCX\" INTEGER NOT NULL, \"CX\" INTEGER NOT NULL,"
    " \"CPCM\" INTEGER NOT NULL, \"CM\" INTEGER NOT NULL,"
    " \"TYP\" INTEGER NOT NULL DEFAULT 1, \"VALUE\" TEXT NOT NULL DEFAULT '', " ORV_AUDIT_COLUMNS ");"
    "CREATE INDEX \"iID_CM_CX\" ON \"ADDVALUE\" (\"ID\", \"CPCM\", \"CM\", \"CPCX\", \"CX\");"

    "CREATE VIEW \"ADDVIEW\" AS SELECT \"CPCC\", \"CC\", \"CPCM\", \"CM\", \"DESC\", \"HINT\", \"TYP\", \"ID\""
    " FROM \"ADDSET\";"

    "CREATE TABLE \"LISTVALUE\" ("
    " \"CPCC\" INTEGER NOT NULL, \"CC\" INTEGER NOT NULL, \"CK\" INTEGER NOT NULL DEFAULT 0,"
    " \"STRING\" VARCHAR(255) NOT NULL DEFAULT '');"
    "CREATE INDEX \"iCC_STRING\" ON \"LISTVALUE\" (\"CPCC\", \"CC\", \"STRING\");"

    "CREATE TABLE \"COUNTRY\" ("
    " \"CS\" INTEGER NOT NULL PRIMARY KEY, \"STAT\" VARCHAR(60) COLLATE NOCASE NOT NULL DEFAULT '');"
    "CREATE INDEX \"iSTAT\" ON \"COUNTRY\" (\"STAT\");"
    "INSERT INTO \"COUNTRY\" (\"CS\", \"STAT\") VALUES (1, 'Česká republika'), (2, 'Slovensko'),"
    " (3, 'Německo'), (4, 'Rakousko'), (5, 'Polsko');"

    "CREATE TABLE \"TREEFOLDER\" ("
    " \"CPCOB\" INTEGER NOT NULL, \"COB\" INTEGER NOT NULL,"
    " \"CPCOBPA\" INTEGER NOT NULL DEFAULT 0, \"COBPA\" INTEGER NOT NULL DEFAULT 0,"
    " \"NAZEV\" VARCHAR(120) NOT NULL DEFAULT '', " ORV_AUDIT_COLUMNS ","
    " PRIMARY KEY (\"CPCOB\", \"COB\"));"
    "CREATE INDEX \"iPARENT\" ON \"TREEFOLDER\" (\"CPCOBPA\", \"COBPA\", \"NAZEV\");"

    "CREATE TABLE \"TREEMEMBER\" ("
    " \"ID\" INTEGER NOT NULL, \"CPCX\" INTEGER NOT NULL, \"CX\" INTEGER NOT NULL,"
    " \"CPCOB\" INTEGER NOT NULL, \"COB\" INTEGER NOT NULL,"
    " \"CW\" INTEGER NOT NULL DEFAULT 0, \"CPCO\" INTEGER NOT NULL DEFAULT 0, \"CO\" INTEGER NOT NULL DEFAULT 0,"
    " \"SORTSTRING\" VARCHAR(255) NOT NULL DEFAULT '', \"POZN\" TEXT NOT NULL DEFAULT '',"
    " \"X\" INTEGER NOT NULL DEFAULT 0, \"Y\" INTEGER NOT NULL DEFAULT 0, " ORV_AUDIT_COLUMNS ");"
    "CREATE INDEX \"iCPCOB_COB_ID_S\" ON \"TREEMEMBER\" (\"CPCOB\", \"COB\", \"ID\", \"SORTSTRING\");"
    "CREATE INDEX \"iID_CX_CW\" ON \"TREEMEMBER\""
    " (\"ID\", \"CPCX\", \"CX\", \"CW\", \"CPCO\", \"CO\", \"CPCOB\", \"COB\");"

    // Display strings of the host's subject views.
    "CREATE VIEW \"FIRMVIEW\" AS SELECT \"CPCF\", \"CF\","
    " \"FIRMA\" || ' ' || \"PFORMA\" AS \"SUBJECT\","
    " \"ULICE\" || ', ' || \"PSC\" || ' ' || \"MISTO\" AS \"ADDR\","
    " \"FIRMA\" || ' ' || \"PFORMA\" || ', ' || \"MISTO\" AS \"UNIQUE\""
    " FROM \"FIRM\";"
    "CREATE VIEW \"PERSONVIEW\" AS SELECT \"CPCO\", \"CO\","
    " \"FTITUL\" || ' ' || \"FNAME\" || ' ' || \"SNAME\" || ' ' || \"STITUL\" AS \"SUBJECT\","
    " \"ULICE\" || ', ' || \"PSC\" || ' ' || \"MISTO\" AS \"ADDR\","
    " \"SNAME\" || ' ' || \"FNAME\" || ', ' || \"MISTO\" AS \"UNIQUE\""
    " FROM \"PERSON\";";

} // namespace

// Access levels per application area (0 none, 1 read, 2 edit and add, 3 full; diary and
// notes 0 or 1). New users start with none; the built-in supervisor has every right.
const char Migration2[] = "ALTER TABLE \"USERS\" ADD COLUMN \"LOGNAME\" VARCHAR(60) NOT NULL DEFAULT '';"
                          "ALTER TABLE \"USERS\" ADD COLUMN \"SUPERVISOR\" BOOLEAN NOT NULL DEFAULT 0;"
                          "ALTER TABLE \"USERS\" ADD COLUMN \"ACCESS_FIRM\" INTEGER NOT NULL DEFAULT 0;"
                          "ALTER TABLE \"USERS\" ADD COLUMN \"ACCESS_PERSON\" INTEGER NOT NULL DEFAULT 0;"
                          "ALTER TABLE \"USERS\" ADD COLUMN \"ACCESS_COMMON\" INTEGER NOT NULL DEFAULT 0;"
                          "ALTER TABLE \"USERS\" ADD COLUMN \"ACCESS_ADDSET\" INTEGER NOT NULL DEFAULT 0;"
                          "ALTER TABLE \"USERS\" ADD COLUMN \"ACCESS_TREE\" INTEGER NOT NULL DEFAULT 0;"
                          "ALTER TABLE \"USERS\" ADD COLUMN \"ACCESS_DIAR\" INTEGER NOT NULL DEFAULT 0;"
                          "ALTER TABLE \"USERS\" ADD COLUMN \"ACCESS_NOTE\" INTEGER NOT NULL DEFAULT 0;"
                          "UPDATE \"USERS\" SET \"LOGNAME\" = 'SUPERVISOR', \"SUPERVISOR\" = 1, \"ACCESS_FIRM\" = 3,"
                          " \"ACCESS_PERSON\" = 3, \"ACCESS_COMMON\" = 3, \"ACCESS_ADDSET\" = 3, \"ACCESS_TREE\" = 3,"
                          " \"ACCESS_DIAR\" = 1, \"ACCESS_NOTE\" = 1 WHERE \"CPCU\" = 0 AND \"CU\" = 0;";

// Planner hints for a profile that was never analysed: without them SQLite prefers the
// primary keys and scans every e-mail link per message when it reloads links. A later
// ANALYZE replaces them with real figures.
const char Migration3[] = "ANALYZE sqlite_schema;"
                          "INSERT INTO sqlite_stat1 (tbl, idx, stat) VALUES"
                          " ('EMAIL', 'iENTRYID', '100000 1'),"
                          " ('LINK', 'iSUBJEKT_CY', '100000 25000 2 2 1 1'),"
                          " ('LINK', 'iSUBJEKT_CX', '100000 25000 4 2 1 1'),"
                          " ('CONNECT', 'iTEL', '100000 2'),"
                          " ('CONNECT', 'iID_SPOJTYP_TEL', '100000 25000 12500 2');"
                          "ANALYZE sqlite_schema;"; // loads the hints into this connection too

// Version 4: letters of every alphabet and Czech order, a key for every row, the host's
// primary indexes, the columns that later forms read, display views.
//  - Collations (registered by each connection, Collations_p.h): CZECH_CI on the name
//    indexes, UNICODE_CI on TELEFON, country and user names. A column's collation changes
//    only by rebuilding its table (create, copy, drop, rename).
//  - Counters hand out 32-bit keys: a CHECK refuses a raise past 2147483647, also the raise
//    of a script.
//  - Every row has a key: ADDVALUE the pair CPCD/CD (counter LASTCD; rows made before are
//    numbered for the profile's site), LISTVALUE and TREEMEMBER their natural key (a row
//    stored twice exactly, which no form could tell apart, is kept once).
//  - Indexes behind the host's primary indexes that are not the key pair.
//  - DIAR_GETS and NOTE_GETS hold grant lists; an integer there (the supervisor's -1) was
//    no list and becomes an empty one.
//  - The views expose every column of their table besides the display strings.
#define ORV_COUNTER(name) " \"" name "\" INTEGER NOT NULL DEFAULT 0 CHECK (\"" name "\" BETWEEN 0 AND 2147483647)"
// Masks both key halves to 32 bits before printing, so a negative key prints as eight hex digits
// and not as a longer signed value. For example, CPC 1 and C -1 give "00000001&FFFFFFFF".
#define ORV_KEY_HEX(cpc, c) "printf('%08X&%08X', \"" cpc "\" & 4294967295, \"" c "\" & 4294967295)"
// The seven audit columns in the order ORV_AUDIT_COLUMNS declares them, for the copies whose
// column list is written out (USERS and ADDVALUE), so that source and target positions stay
// aligned.
#define ORV_AUDIT_COLUMN_NAMES "\"CREATOR\", \"LASTEDIT\", \"CRDATE\", \"EDDATE\", \"SYNDATE\", \"SITE\", \"COUNTER\""

// Runs as one script inside the upgrade's transaction. Each rebuilt table follows create _new,
// copy, drop, rename, and then re-creates its indexes, because dropping a table drops its indexes
// and hints. SELECT * copies only where the old and new column orders match. TREEMEMBER and
// LISTVALUE copy with INSERT OR IGNORE ordered by rowid, so among rows sharing the new primary key
// the earliest stays. ADDVALUE rows take CPCD from SITESET's site and CD numbered by rowid: three
// rows get CD 1, 2, 3, and LASTCD becomes 3. The views are dropped first and recreated last with
// SELECT *.
const char Migration4[] =
    "DROP VIEW \"FIRMVIEW\"; DROP VIEW \"PERSONVIEW\"; DROP VIEW \"ADDVIEW\";"

    "CREATE TABLE \"SITESET_new\" ("
    " \"ID\" INTEGER PRIMARY KEY CHECK (\"ID\" = 1),"
    " \"SITE\" INTEGER NOT NULL DEFAULT 0, \"PROFILNAME\" VARCHAR(80) NOT NULL DEFAULT ''," ORV_COUNTER("LASTCF") "," ORV_COUNTER("LASTCO") "," ORV_COUNTER("LASTCS") "," ORV_COUNTER("LASTCT") "," ORV_COUNTER("LASTCEM") "," ORV_COUNTER("LASTCL") "," ORV_COUNTER("LASTCN") "," ORV_COUNTER("LASTCOB") "," ORV_COUNTER("LASTCM") "," ORV_COUNTER(
        "LASTCU") "," ORV_COUNTER("LASTCD") ");"
                                            "INSERT INTO \"SITESET_new\" (\"ID\", \"SITE\", \"PROFILNAME\", \"LASTCF\", \"LASTCO\", \"LASTCS\", \"LASTCT\","
                                            " \"LASTCEM\", \"LASTCL\", \"LASTCN\", \"LASTCOB\", \"LASTCM\", \"LASTCU\")"
                                            " SELECT \"ID\", \"SITE\", \"PROFILNAME\", \"LASTCF\", \"LASTCO\", \"LASTCS\", \"LASTCT\","
                                            " \"LASTCEM\", \"LASTCL\", \"LASTCN\", \"LASTCOB\", \"LASTCM\", \"LASTCU\" FROM \"SITESET\";"
                                            "DROP TABLE \"SITESET\";"
                                            "ALTER TABLE \"SITESET_new\" RENAME TO \"SITESET\";"

                                            "CREATE TABLE \"CONNECT_new\" ("
                                            " \"ID\" INTEGER NOT NULL, \"CPCS\" INTEGER NOT NULL, \"CS\" INTEGER NOT NULL,"
                                            " \"CPCX\" INTEGER NOT NULL, \"CX\" INTEGER NOT NULL,"
                                            " \"SPOJTYP\" INTEGER NOT NULL DEFAULT 0, \"TYP\" INTEGER NOT NULL DEFAULT 0,"
                                            " \"VOLACKA\" VARCHAR(20) NOT NULL DEFAULT '',"
                                            " \"TELEFON\" VARCHAR(255) COLLATE UNICODE_CI NOT NULL DEFAULT '',"
                                            " \"KATEGORIE\" VARCHAR(60) NOT NULL DEFAULT '', \"POZN\" TEXT NOT NULL DEFAULT '', " ORV_AUDIT_COLUMNS
                                            ","
                                            " PRIMARY KEY (\"CPCS\", \"CS\"));"
                                            "INSERT INTO \"CONNECT_new\" SELECT * FROM \"CONNECT\";"
                                            "DROP TABLE \"CONNECT\";"
                                            "ALTER TABLE \"CONNECT_new\" RENAME TO \"CONNECT\";"
                                            "CREATE INDEX \"iSUBJEKT_SPOJENI\" ON \"CONNECT\" (\"ID\", \"CPCX\", \"CX\");"
                                            "CREATE INDEX \"iID_SPOJTYP_TEL\" ON \"CONNECT\" (\"ID\", \"SPOJTYP\", \"TELEFON\");"
                                            "CREATE INDEX \"iTEL\" ON \"CONNECT\" (\"TELEFON\");"
                                            "CREATE INDEX \"iID_CPCS_CS\" ON \"CONNECT\" (\"ID\", \"CPCS\", \"CS\");"

                                            "CREATE TABLE \"USERS_new\" ("
                                            " \"CPCU\" INTEGER NOT NULL, \"CU\" INTEGER NOT NULL,"
                                            " \"DOMNAME\" VARCHAR(60) COLLATE UNICODE_CI NOT NULL DEFAULT '',"
                                            " \"FULLNAME\" VARCHAR(120) NOT NULL DEFAULT '',"
                                            " \"ACCESS_TOTAL\" INTEGER NOT NULL DEFAULT 0, \"DIAR_GETS\" TEXT NOT NULL DEFAULT '',"
                                            " \"NOTE_GETS\" TEXT NOT NULL DEFAULT '', " ORV_AUDIT_COLUMNS ","
                                            " \"LOGNAME\" VARCHAR(60) NOT NULL DEFAULT '', \"SUPERVISOR\" BOOLEAN NOT NULL DEFAULT 0,"
                                            " \"ACCESS_FIRM\" INTEGER NOT NULL DEFAULT 0, \"ACCESS_PERSON\" INTEGER NOT NULL DEFAULT 0,"
                                            " \"ACCESS_COMMON\" INTEGER NOT NULL DEFAULT 0, \"ACCESS_ADDSET\" INTEGER NOT NULL DEFAULT 0,"
                                            " \"ACCESS_TREE\" INTEGER NOT NULL DEFAULT 0, \"ACCESS_DIAR\" INTEGER NOT NULL DEFAULT 0,"
                                            " \"ACCESS_NOTE\" INTEGER NOT NULL DEFAULT 0,"
                                            " PRIMARY KEY (\"CPCU\", \"CU\"));"
                                            "INSERT INTO \"USERS_new\" SELECT \"CPCU\", \"CU\", \"DOMNAME\", \"FULLNAME\", \"ACCESS_TOTAL\","
                                            " CASE WHEN typeof(\"DIAR_GETS\") = 'text' THEN \"DIAR_GETS\" ELSE '' END,"
                                            " CASE WHEN typeof(\"NOTE_GETS\") = 'text' THEN \"NOTE_GETS\" ELSE '' END, " ORV_AUDIT_COLUMN_NAMES
                                            ", \"LOGNAME\", \"SUPERVISOR\", \"ACCESS_FIRM\", \"ACCESS_PERSON\","
                                            " \"ACCESS_COMMON\", \"ACCESS_ADDSET\", \"ACCESS_TREE\", \"ACCESS_DIAR\", \"ACCESS_NOTE\" FROM \"USERS\";"
                                            "DROP TABLE \"USERS\";"
                                            "ALTER TABLE \"USERS_new\" RENAME TO \"USERS\";"
                                            "CREATE INDEX \"iDOMNAME\" ON \"USERS\" (\"DOMNAME\");"

                                            "CREATE TABLE \"COUNTRY_new\" ("
                                            " \"CS\" INTEGER NOT NULL PRIMARY KEY,"
                                            " \"STAT\" VARCHAR(60) COLLATE UNICODE_CI NOT NULL DEFAULT '');"
                                            "INSERT INTO \"COUNTRY_new\" SELECT * FROM \"COUNTRY\";"
                                            "DROP TABLE \"COUNTRY\";"
                                            "ALTER TABLE \"COUNTRY_new\" RENAME TO \"COUNTRY\";"
                                            "CREATE INDEX \"iSTAT\" ON \"COUNTRY\" (\"STAT\" COLLATE CZECH_CI);"

                                            "CREATE TABLE \"TREEMEMBER_new\" ("
                                            " \"ID\" INTEGER NOT NULL, \"CPCX\" INTEGER NOT NULL, \"CX\" INTEGER NOT NULL,"
                                            " \"CPCOB\" INTEGER NOT NULL, \"COB\" INTEGER NOT NULL,"
                                            " \"CW\" INTEGER NOT NULL DEFAULT 0, \"CPCO\" INTEGER NOT NULL DEFAULT 0, \"CO\" INTEGER NOT NULL DEFAULT 0,"
                                            " \"SORTSTRING\" VARCHAR(255) NOT NULL DEFAULT '', \"POZN\" TEXT NOT NULL DEFAULT '',"
                                            " \"X\" INTEGER NOT NULL DEFAULT 0, \"Y\" INTEGER NOT NULL DEFAULT 0, " ORV_AUDIT_COLUMNS
                                            ","
                                            " PRIMARY KEY (\"ID\", \"CPCX\", \"CX\", \"CW\", \"CPCO\", \"CO\", \"CPCOB\", \"COB\"));"
                                            "INSERT OR IGNORE INTO \"TREEMEMBER_new\" SELECT * FROM \"TREEMEMBER\" ORDER BY rowid;"
                                            "DROP TABLE \"TREEMEMBER\";"
                                            "ALTER TABLE \"TREEMEMBER_new\" RENAME TO \"TREEMEMBER\";"
                                            "CREATE INDEX \"iCPCOB_COB_ID_S\" ON \"TREEMEMBER\""
                                            " (\"CPCOB\", \"COB\", \"ID\", \"SORTSTRING\" COLLATE CZECH_CI);"

                                            "CREATE TABLE \"LISTVALUE_new\" ("
                                            " \"CPCC\" INTEGER NOT NULL, \"CC\" INTEGER NOT NULL, \"CK\" INTEGER NOT NULL DEFAULT 0,"
                                            " \"STRING\" VARCHAR(255) NOT NULL DEFAULT '',"
                                            " PRIMARY KEY (\"CPCC\", \"CC\", \"STRING\"));"
                                            "INSERT OR IGNORE INTO \"LISTVALUE_new\" SELECT * FROM \"LISTVALUE\" ORDER BY rowid;"
                                            "DROP TABLE \"LISTVALUE\";"
                                            "ALTER TABLE \"LISTVALUE_new\" RENAME TO \"LISTVALUE\";"
                                            "CREATE INDEX \"iCC_STRING\" ON \"LISTVALUE\" (\"CPCC\", \"CC\", \"STRING\" COLLATE CZECH_CI);"

                                            "CREATE TABLE \"ADDVALUE_new\" ("
                                            " \"ID\" INTEGER NOT NULL, \"CPCD\" INTEGER NOT NULL, \"CD\" INTEGER NOT NULL,"
                                            " \"CPCX\" INTEGER NOT NULL, \"CX\" INTEGER NOT NULL,"
                                            " \"CPCM\" INTEGER NOT NULL, \"CM\" INTEGER NOT NULL,"
                                            " \"TYP\" INTEGER NOT NULL DEFAULT 1, \"VALUE\" TEXT NOT NULL DEFAULT '', " ORV_AUDIT_COLUMNS
                                            ","
                                            " PRIMARY KEY (\"CPCD\", \"CD\"));"
                                            "INSERT INTO \"ADDVALUE_new\" SELECT \"ID\", (SELECT \"SITE\" FROM \"SITESET\"),"
                                            " row_number() OVER (ORDER BY rowid), \"CPCX\", \"CX\", \"CPCM\", \"CM\", \"TYP\", \"VALUE\", " ORV_AUDIT_COLUMN_NAMES
                                            " FROM \"ADDVALUE\";"
                                            "DROP TABLE \"ADDVALUE\";"
                                            "ALTER TABLE \"ADDVALUE_new\" RENAME TO \"ADDVALUE\";"
                                            "UPDATE \"SITESET\" SET \"LASTCD\" = (SELECT count(*) FROM \"ADDVALUE\");"
                                            "CREATE INDEX \"iID_CM_CX\" ON \"ADDVALUE\" (\"ID\", \"CPCM\", \"CM\", \"CPCX\", \"CX\");"

                                            "CREATE INDEX \"iID_CPCL_CL\" ON \"LINK\" (\"ID\", \"CPCL\", \"CL\");"
                                            "CREATE INDEX \"iID_CPCT_CT\" ON \"DOCUMENT\" (\"ID\", \"CPCT\", \"CT\");"
                                            "CREATE INDEX \"iID_CPCM_CM\" ON \"ADDSET\" (\"ID\", \"CPCM\", \"CM\");"

                                            "ALTER TABLE \"FIRM\" ADD COLUMN \"ICO\" VARCHAR(20) NOT NULL DEFAULT '';"
                                            "ALTER TABLE \"FIRM\" ADD COLUMN \"DIC\" VARCHAR(20) NOT NULL DEFAULT '';"
                                            // The name indexes end in the key: equal names keep one order that the index alone gives.
                                            "DROP INDEX \"iFIRMA_MISTO\";"
                                            "CREATE INDEX \"iFIRMA_MISTO\" ON \"FIRM\" (\"FIRMA\" COLLATE CZECH_CI, \"MISTO\" COLLATE CZECH_CI, \"CPCF\", \"CF\");"
                                            "DROP INDEX \"iSNAME_MISTO\";"
                                            "CREATE INDEX \"iSNAME_MISTO\" ON \"PERSON\" (\"SNAME\" COLLATE CZECH_CI, \"MISTO\" COLLATE CZECH_CI, \"CPCO\", \"CO\");"

                                            // MEMOTYPE 1 plain text, 2 rich text; colours are TColor values (BGR), white on black.
                                            "ALTER TABLE \"NOTE\" ADD COLUMN \"MEMO\" TEXT NOT NULL DEFAULT '';"
                                            "ALTER TABLE \"NOTE\" ADD COLUMN \"MEMOTYPE\" INTEGER NOT NULL DEFAULT 1;"
                                            "ALTER TABLE \"NOTE\" ADD COLUMN \"PRIORITY\" INTEGER NOT NULL DEFAULT 0;"
                                            "ALTER TABLE \"NOTE\" ADD COLUMN \"ICONTYPE\" INTEGER NOT NULL DEFAULT 0;"
                                            "ALTER TABLE \"NOTE\" ADD COLUMN \"NOTES_OWNER\" VARCHAR(60) NOT NULL DEFAULT '';"
                                            "ALTER TABLE \"NOTE\" ADD COLUMN \"BACKGROUND\" INTEGER NOT NULL DEFAULT 16777215;"
                                            "ALTER TABLE \"NOTE\" ADD COLUMN \"FOREGROUND\" INTEGER NOT NULL DEFAULT 0;"

                                            // SUBJECT and ADDR join their parts with a blank only after a part that is not empty;
                                            // UNIQUE is the key pair as two 8-digit hexadecimal numbers ("00000001&000000FF").
                                            "CREATE VIEW \"FIRMVIEW\" AS SELECT *,"
                                            " \"FIRMA\" || CASE WHEN \"FIRMA\" <> '' THEN ' ' ELSE '' END || \"PFORMA\" AS \"SUBJECT\","
                                            " \"ULICE\" || CASE WHEN \"ULICE\" <> '' THEN ' ' ELSE '' END"
                                            " || \"MISTO\" || CASE WHEN \"MISTO\" <> '' THEN ' ' ELSE '' END || \"PSC\" AS \"ADDR\","
                                            " " ORV_KEY_HEX(
                                                "CPCF",
                                                "CF") " AS \"UNIQUE\""
                                                      " FROM \"FIRM\";"
                                                      "CREATE VIEW \"PERSONVIEW\" AS SELECT *,"
                                                      " \"SNAME\" || CASE WHEN \"SNAME\" <> '' THEN ' ' ELSE '' END || \"FNAME\" AS \"SUBJECT\","
                                                      " \"ULICE\" || CASE WHEN \"ULICE\" <> '' THEN ' ' ELSE '' END"
                                                      " || \"MISTO\" || CASE WHEN \"MISTO\" <> '' THEN ' ' ELSE '' END || \"PSC\" AS \"ADDR\","
                                                      " " ORV_KEY_HEX(
                                                          "CPCO",
                                                          "CO") " AS \"UNIQUE\""
                                                                " FROM \"PERSON\";"
                                                                "CREATE VIEW \"ADDVIEW\" AS SELECT *, " ORV_KEY_HEX(
                                                                    "CPCM",
                                                                    "CM") " AS \"UNIQUE\" FROM \"ADDSET\";"

                                                                          // Dropping CONNECT dropped its planner hints of version 3.
                                                                          "INSERT INTO sqlite_stat1 (tbl, idx, stat) VALUES"
                                                                          " ('CONNECT', 'iTEL', '100000 2'),"
                                                                          " ('CONNECT', 'iID_SPOJTYP_TEL', '100000 25000 12500 2');"
                                                                          "ANALYZE sqlite_schema;";

#undef ORV_KEY_HEX
#undef ORV_AUDIT_COLUMN_NAMES

// Version 5: the diary.
//  - DIAR holds one row per recipient copy of an event; the event's key pair is CPCDI/CDI
//    (counter LASTCDI; CPCD/CD/LASTCD are the addition values'). Times are wall-clock text
//    "yyyy-MM-ddTHH:mm:ss.zzz" exactly as written, never shifted by a daylight-saving change;
//    DURATION is in days. RANGEFROM/RANGETO bound every occurrence of a series, so a
//    range query reads only the rows that can show in it. SHOWFROM/SHOWTO are kept only for
//    the type that has no start (the new to-do); the others derive them.
//  - DIAREXC: occurrences of a series deleted or stored apart, as ranges OCCFROM..OCCTO.
//  - DIARSTATE: per occurrence (0 for an event that does not repeat) the done percentage,
//    a cleared alarm and the alarm deliveries made.
//  - USERS: the diary settings. SET_DIAR holds KEY=value lines; a missing key means its
//    default. Grants and received grants are "level,UNIQUE" lines.
#define ORV_DIAR_COPY_KEY \
    "\"CPCDI\" INTEGER NOT NULL, \"CDI\" INTEGER NOT NULL, \"RECIPIENT\" VARCHAR(21) COLLATE UNICODE_CI NOT NULL"
// Ties a DIAREXC or DIARSTATE row to its DIAR copy by event key and recipient, the full primary
// key of DIAR. When the connection enforces foreign keys, deleting a copy deletes its exclusions
// and states, and a change of its key or recipient carries over to them. Without enforcement,
// SQLite ignores the clause.
#define ORV_DIAR_COPY_REFERENCE \
    "FOREIGN KEY (\"CPCDI\", \"CDI\", \"RECIPIENT\") REFERENCES \"DIAR\" (\"CPCDI\", \"CDI\", \"RECIPIENT\")" \
    " ON DELETE CASCADE ON UPDATE CASCADE"

// Adds LASTCDI with the same range CHECK as the other counters, then the diary tables. DIAR's
// CHECKs refuse an event type outside 0..5, a priority outside 0..3, a done percentage outside
// 0..100 and a negative duration, and DIAREXC refuses a range whose OCCFROM exceeds OCCTO. Of the
// state columns only DIARSTATE's DONEPERCENT may be NULL. RECIPIENT uses UNICODE_CI, so the
// primary key treats recipients that this collation considers equal as one copy. iRECIPIENT_RANGE
// leads with RECIPIENT, then RANGEFROM, so a per-recipient range query can seek in the index.
const char Migration5[] = "ALTER TABLE \"SITESET\" ADD COLUMN" ORV_COUNTER(
    "LASTCDI") ";"

               "CREATE TABLE \"DIAR\" (" ORV_DIAR_COPY_KEY ","
               " \"OWNER\" VARCHAR(25) COLLATE UNICODE_CI NOT NULL DEFAULT '',"
               " \"KEY3\" INTEGER NOT NULL DEFAULT 0,"
               " \"EVENTTYPE\" INTEGER NOT NULL DEFAULT 0 CHECK (\"EVENTTYPE\" BETWEEN 0 AND 5),"
               " \"START\" TIMESTAMP NOT NULL, \"DURATION\" REAL NOT NULL DEFAULT 0 CHECK (\"DURATION\" >= 0),"
               " \"SHOWFROM\" TIMESTAMP, \"SHOWTO\" TIMESTAMP,"
               " \"PRIVATE\" BOOLEAN NOT NULL DEFAULT 0,"
               " \"PRIORITY\" INTEGER NOT NULL DEFAULT 3 CHECK (\"PRIORITY\" BETWEEN 0 AND 3),"
               " \"ICONTYPE\" INTEGER NOT NULL DEFAULT 0,"
               " \"DONEPERCENT\" INTEGER NOT NULL DEFAULT 0 CHECK (\"DONEPERCENT\" BETWEEN 0 AND 100),"
               " \"REPEATED\" BOOLEAN NOT NULL DEFAULT 0, \"ALARM\" BOOLEAN NOT NULL DEFAULT 0,"
               " \"MEMO\" TEXT NOT NULL DEFAULT '', \"EVENTSET\" TEXT NOT NULL DEFAULT '',"
               " \"MODDATE\" TIMESTAMP,"
               " \"RANGEFROM\" TIMESTAMP NOT NULL, \"RANGETO\" TIMESTAMP NOT NULL, " ORV_AUDIT_COLUMNS ","
               " PRIMARY KEY (\"CPCDI\", \"CDI\", \"RECIPIENT\"));"
               "CREATE INDEX \"iRECIPIENT_RANGE\" ON \"DIAR\" (\"RECIPIENT\", \"RANGEFROM\", \"RANGETO\");"

               "CREATE TABLE \"DIAREXC\" (" ORV_DIAR_COPY_KEY ","
               " \"OCCFROM\" INTEGER NOT NULL, \"OCCTO\" INTEGER NOT NULL, CHECK (\"OCCFROM\" <= \"OCCTO\"),"
               " " ORV_DIAR_COPY_REFERENCE ");"
               "CREATE INDEX \"iDIAREXC_COPY\" ON \"DIAREXC\" (\"CPCDI\", \"CDI\", \"RECIPIENT\");"

               "CREATE TABLE \"DIARSTATE\" (" ORV_DIAR_COPY_KEY ","
               " \"OCCURRENCE\" INTEGER NOT NULL,"
               " \"DONEPERCENT\" INTEGER CHECK (\"DONEPERCENT\" BETWEEN 0 AND 100),"
               " \"ALARMCLEARED\" BOOLEAN NOT NULL DEFAULT 0,"
               " \"DELIVERIES\" INTEGER NOT NULL DEFAULT 0, \"LASTDELIVERY\" TIMESTAMP,"
               " PRIMARY KEY (\"CPCDI\", \"CDI\", \"RECIPIENT\", \"OCCURRENCE\"),"
               " " ORV_DIAR_COPY_REFERENCE ");"

               "ALTER TABLE \"USERS\" ADD COLUMN \"SET_DIAR\" TEXT NOT NULL DEFAULT '';"
               "ALTER TABLE \"USERS\" ADD COLUMN \"DIAR_GRANTS\" TEXT NOT NULL DEFAULT '';"
               "ALTER TABLE \"USERS\" ADD COLUMN \"DIAR_GROUPS\" TEXT NOT NULL DEFAULT '';"
               "ALTER TABLE \"USERS\" ADD COLUMN \"DIAR_OWNER\" VARCHAR(21) NOT NULL DEFAULT '';"
               "ALTER TABLE \"USERS\" ADD COLUMN \"DIAR_COLORS\" TEXT NOT NULL DEFAULT '';"
               "ALTER TABLE \"USERS\" ADD COLUMN \"DIAR_ICONS\" TEXT NOT NULL DEFAULT '';"
               "ALTER TABLE \"USERS\" ADD COLUMN \"DIAR_ICONNAMES\" TEXT NOT NULL DEFAULT '';"
               "ALTER TABLE \"USERS\" ADD COLUMN \"DIAR_MAILSET\" INTEGER NOT NULL DEFAULT 0;"
               "ALTER TABLE \"USERS\" ADD COLUMN \"DIAR_MAILEMAIL\" TEXT NOT NULL DEFAULT '';"
               "ALTER TABLE \"USERS\" ADD COLUMN \"DIAR_MAILSMS\" TEXT NOT NULL DEFAULT '';"
               "ALTER TABLE \"USERS\" ADD COLUMN \"DIAR_MAILTEMPLEMAIL\" TEXT NOT NULL DEFAULT '';"
               "ALTER TABLE \"USERS\" ADD COLUMN \"DIAR_MAILTEMPLSMS\" TEXT NOT NULL DEFAULT '';"
               "ALTER TABLE \"USERS\" ADD COLUMN \"FILTER_TEMPLATES\" TEXT NOT NULL DEFAULT '';";

#undef ORV_DIAR_COPY_KEY
#undef ORV_DIAR_COPY_REFERENCE

// Version 6: the additions of one record (an event's, a firm's …) are read by owner; the
// index of version 4 leads with the definition.
const char Migration6[] = "CREATE INDEX \"iID_CPCX_CX\" ON \"ADDVALUE\" (\"ID\", \"CPCX\", \"CX\");";

#undef ORV_COUNTER
#undef ORV_AUDIT_COLUMNS
#undef ORV_ADDRESS_COLUMNS

// Builds the list once, on the first call, and returns it by reference. Entry i is the script that
// raises the schema from version i to i + 1. The literals are read with fromUtf8 because the
// scripts hold non-ASCII text, such as the country names of version 1.
const QStringList &Schema::migrations()
{
    static const QStringList list = {
        QString::fromUtf8(Migration1), QString::fromUtf8(Migration2), QString::fromUtf8(Migration3),
        QString::fromUtf8(Migration4), QString::fromUtf8(Migration5), QString::fromUtf8(Migration6),
    };
    return list;
}

// Lists every table and view the scripts leave behind: first in the order version 1 created them,
// then the diary tables of version 5. HostQueries::tableRowCounts reports its counts in this
// order. Views stand beside tables here; viewTable tells which names are views.
QStringList Schema::tableNames()
{
    return {u"SITESET"_s,   u"FIRM"_s,    u"PERSON"_s,     u"CONNECT"_s,    u"EMAIL"_s,    u"LINK"_s,
            u"DOCUMENT"_s,  u"USERS"_s,   u"NOTE"_s,       u"ADDSET"_s,     u"ADDVALUE"_s, u"ADDVIEW"_s,
            u"LISTVALUE"_s, u"COUNTRY"_s, u"TREEFOLDER"_s, u"TREEMEMBER"_s, u"FIRMVIEW"_s, u"PERSONVIEW"_s,
            u"DIAR"_s,      u"DIAREXC"_s, u"DIARSTATE"_s};
}

namespace {

// Scans the pairs in order and returns the value of the first key equal to name ignoring case.
// When none matches it returns an empty string, which both callers hand on as their answer for an
// unknown name.
QString lookUp(const QString &name, std::initializer_list<std::pair<QString, QString>> pairs)
{
    for (const auto &[key, value] : pairs) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

} // namespace

// Maps a table to the index behind the host's primary index where that index is not the key pair.
// Any other table, FIRM and PERSON included, gets an empty string. Version 4 creates the four iID_
// indexes listed for CONNECT, DOCUMENT, LINK and ADDSET, and re-creates iID_CM_CX and iCC_STRING
// when it rebuilds their tables.
QString Schema::primaryIndexName(const QString &table)
{
    return lookUp(table, {{u"CONNECT"_s, u"iID_CPCS_CS"_s},
                          {u"DOCUMENT"_s, u"iID_CPCT_CT"_s},
                          {u"LINK"_s, u"iID_CPCL_CL"_s},
                          {u"ADDSET"_s, u"iID_CPCM_CM"_s},
                          {u"ADDVALUE"_s, u"iID_CM_CX"_s},
                          {u"LISTVALUE"_s, u"iCC_STRING"_s}});
}

// Maps each of the three views to the table it selects from; any other name, a table included,
// gives an empty string. Since version 4 each view selects every column of that table, so the
// table's columns can all be read through the view.
QString Schema::viewTable(const QString &view)
{
    return lookUp(view, {{u"FIRMVIEW"_s, u"FIRM"_s}, {u"PERSONVIEW"_s, u"PERSON"_s}, {u"ADDVIEW"_s, u"ADDSET"_s}});
}

void Schema::upgrade(Connection &connection)
{
    const int version = connection.schemaVersion();
    // A database written by a newer program is refused before anything changes. The first text is
    // a translated message, the second names both version numbers.
    if (version > currentVersion())
        throw EOrvDatabaseError(QCoreApplication::translate("Db::Schema",
                                                            "Databázi profilu vytvořila novější verze programu."),
                                u"schema version %1 is newer than %2"_s.arg(version).arg(currentVersion()));
    // If currentVersion() is 6, a database at version 3 runs entries 3, 4 and 5, that is versions
    // 4, 5 and 6, each committed before the next begins. A database already at the current version
    // runs nothing.
    for (int v = version; v < currentVersion(); ++v) {
        // One transaction per version. When a script throws, commit is never reached, and the
        // versions committed before it stay in place.
        Transaction transaction(connection);
        // Runs the script's statements in turn. Later statements rely on earlier ones, as the copy
        // into each _new table relies on its CREATE.
        connection.executeMulti(migrations().at(v));
        // The new version is written inside the same transaction as the script, so the version and
        // the script's changes commit together.
        connection.executeMulti(u"PRAGMA user_version = %1"_s.arg(v + 1));
        transaction.commit();
    }
}

} // namespace Db
