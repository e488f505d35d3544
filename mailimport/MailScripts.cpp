/*
 * SQL script texts for the mail import, given to the interpreter with positional values '@n' and
 * named parameters :NAME. The lookup scripts find a stored message by its unique id, list the
 * firms (link 26) and persons (link 27) linked to it, and map e-mail connections to subjects and
 * back. LoadDatabaseStates builds one combined state query for a batch of ids in power-of-two
 * sizes, and LoadDatabaseStatesSlots picks the size a batch needs. The save scripts take new keys
 * by raising counters in SITESET before they insert.
 */
#include "mailimport/MailScripts.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace Mail::Scripts {

// Returns the two key columns of the stored copy, or no row when the message is not stored.
const QString IsEmailInDB = QStringLiteral("-- IsEmailInDB\n"
                                           "-- Vstup: 0=EMAIL Unique ID\n"
                                           "SELECT \"CPCEM\", \"CEM\" FROM \"EMAIL\" WHERE \"ENTRYID\" = '@0';\n");

const QString StoredEmail = QStringLiteral("-- Stored e-mail\n"
                                           "-- Vstup: 0=EMAIL Unique ID\n"
                                           "SELECT \"SUBJECT\", \"DATE\" FROM \"EMAIL\" WHERE \"ENTRYID\" = '@0';\n");

// Ordered by the link key, so the list shows the links in the order they were made.
const QString GetLinkedFirm = QStringLiteral(
    "-- GetLinkedFirm\n"
    "-- Vstup: 0=EMAIL Unique ID\n"
    "SELECT \"FIRM\".\"FIRMA\", \"FIRM\".\"CPCF\", \"FIRM\".\"CF\"\n"
    "FROM \"FIRM\", \"EMAIL\", \"LINK\"\n"
    "WHERE \"EMAIL\".\"ENTRYID\" = '@0' AND \"LINK\".\"ID\" = 26\n"
    "  AND \"LINK\".\"CPCY\" = \"EMAIL\".\"CPCEM\" AND \"LINK\".\"CY\" = \"EMAIL\".\"CEM\"\n"
    "  AND \"LINK\".\"CPCX\" = \"FIRM\".\"CPCF\" AND \"LINK\".\"CX\" = \"FIRM\".\"CF\"\n"
    "ORDER BY \"LINK\".\"CPCL\", \"LINK\".\"CL\";\n");

// Same shape as GetLinkedFirm, but with link kind 27 and the PERSON keys CPCO and CO.
const QString GetLinkedPerson = QStringLiteral(
    "-- GetLinkedPerson\n"
    "-- Vstup: 0=EMAIL Unique ID\n"
    "SELECT \"PERSON\".\"FNAME\", \"PERSON\".\"SNAME\", \"PERSON\".\"CPCO\", \"PERSON\".\"CO\"\n"
    "FROM \"PERSON\", \"EMAIL\", \"LINK\"\n"
    "WHERE \"EMAIL\".\"ENTRYID\" = '@0' AND \"LINK\".\"ID\" = 27\n"
    "  AND \"LINK\".\"CPCY\" = \"EMAIL\".\"CPCEM\" AND \"LINK\".\"CY\" = \"EMAIL\".\"CEM\"\n"
    "  AND \"LINK\".\"CPCX\" = \"PERSON\".\"CPCO\" AND \"LINK\".\"CX\" = \"PERSON\".\"CO\"\n"
    "ORDER BY \"LINK\".\"CPCL\", \"LINK\".\"CL\";\n");

// The stored state and both link lists of many messages in one query, as the reloader asks
// them of every listed message: a row per link of the two kinds, or one row without link
// columns for a stored copy without links, in the order the two queries above give.
QString LoadDatabaseStates(int slotCount)
{
    // Built once, on the first call; C++ makes this local static initialisation thread-safe. Sizes
    // run 1, 2, 4, …, 512, which gives ten texts, each with slots '@0' to '@size-1'. The LEFT
    // JOINs keep one row with null link columns for a copy without links. FIRM is joined only on
    // kind-26 rows and PERSON only on kind-27 rows, so each row fills at most one of the two
    // column groups.
    static const QList<QString> texts = [] {
        QList<QString> result;
        for (int count = 1; count <= LoadDatabaseStatesMaxSlots; count *= 2) {
            QStringList values;
            for (int i = 0; i < count; ++i)
                values << u"'@%1'"_s.arg(i);
            result
                << QStringLiteral(
                       "-- LoadDatabaseStates\n"
                       "-- Vstup: 0..n=EMAIL Unique IDs\n"
                       "SELECT \"EMAIL\".\"ENTRYID\" AS \"ENTRYID\", \"EMAIL\".\"SUBJECT\" AS \"SUBJECT\",\n"
                       "       \"EMAIL\".\"DATE\" AS \"DATE\", \"FIRM\".\"FIRMA\" AS \"FIRMA\",\n"
                       "       \"FIRM\".\"CPCF\" AS \"CPCF\", \"FIRM\".\"CF\" AS \"CF\", \"PERSON\".\"FNAME\" AS \"FNAME\",\n"
                       "       \"PERSON\".\"SNAME\" AS \"SNAME\", \"PERSON\".\"CPCO\" AS \"CPCO\", \"PERSON\".\"CO\" AS \"CO\"\n"
                       "FROM \"EMAIL\"\n"
                       "LEFT JOIN \"LINK\" ON \"LINK\".\"ID\" IN (26, 27)\n"
                       "  AND \"LINK\".\"CPCY\" = \"EMAIL\".\"CPCEM\" AND \"LINK\".\"CY\" = \"EMAIL\".\"CEM\"\n"
                       "LEFT JOIN \"FIRM\" ON \"LINK\".\"ID\" = 26\n"
                       "  AND \"FIRM\".\"CPCF\" = \"LINK\".\"CPCX\" AND \"FIRM\".\"CF\" = \"LINK\".\"CX\"\n"
                       "LEFT JOIN \"PERSON\" ON \"LINK\".\"ID\" = 27\n"
                       "  AND \"PERSON\".\"CPCO\" = \"LINK\".\"CPCX\" AND \"PERSON\".\"CO\" = \"LINK\".\"CX\"\n"
                       "WHERE \"EMAIL\".\"ENTRYID\" IN (%1)\n"
                       "ORDER BY \"LINK\".\"CPCL\", \"LINK\".\"CL\";\n")
                       .arg(values.join(u", "_s));
        }
        return result;
    }();
    // Picks the smallest text whose size is at least slotCount, capped at the last text. For
    // example, 5 gives index 3 (8 slots), 0 or 1 gives index 0, and 1000 stops at index 9 (512
    // slots).
    int index = 0;
    while ((1 << index) < slotCount && index + 1 < texts.size())
        ++index;
    return texts.at(index);
}

// Rounds count up to a power of two, capped at LoadDatabaseStatesMaxSlots. For example, 0 gives 1,
// 3 gives 4, 300 gives 512, and 600 also gives 512, so more than 512 values need more than one
// batch.
int LoadDatabaseStatesSlots(qsizetype count)
{
    int slotCount = 1;
    while (slotCount < count && slotCount < LoadDatabaseStatesMaxSlots)
        slotCount *= 2;
    return slotCount;
}

// Matches the address against the TELEFON column of connections of kind 61 or 62 with SPOJTYP 1.
// The ID column tells the caller which of the two kinds each row is.
const QString FindSubjectByUrl = QStringLiteral(
    "-- Find subject by URL\n"
    "-- Vstup: 0=URL\n"
    "SELECT \"ID\", \"CPCX\", \"CX\", \"SPOJTYP\", \"TYP\", \"TELEFON\" FROM \"CONNECT\"\n"
    "WHERE (\"ID\" = 61 OR \"ID\" = 62) AND \"SPOJTYP\" = 1 AND \"TELEFON\" = '@0';\n");

// Kind 1 reads a firm, joining FIRMA and PFORMA with a space. Kind 2 reads a person, joining both
// titles and both names with spaces. Any other kind runs no SELECT and returns nothing.
const QString FindSubjectById = QStringLiteral(
    "-- Find subject by ID\n"
    "-- Vstup: 0=ID, 1 = CPCX, 2 = CX\n"
    "DECLARE cID INTEGER;\n"
    "DECLARE cCPCX INTEGER;\n"
    "DECLARE cCX INTEGER;\n"
    "SET cID = @0;\n"
    "SET cCPCX = @1;\n"
    "SET cCX = @2;\n"
    "IF cID = 1 THEN\n"
    "  SELECT \"FIRMA\" || ' ' || \"PFORMA\" AS \"SUBJECT\", \"ULICE\", \"MISTO\", \"PSC\"\n"
    "  FROM \"FIRM\" WHERE \"CPCF\" = cCPCX AND \"CF\" = cCX;\n"
    "ELSEIF cID = 2 THEN\n"
    "  SELECT \"FTITUL\" || ' ' || \"FNAME\" || ' ' || \"SNAME\" || ' ' || \"STITUL\" AS \"SUBJECT\",\n"
    "         \"ULICE\", \"MISTO\", \"PSC\"\n"
    "  FROM \"PERSON\" WHERE \"CPCO\" = cCPCX AND \"CO\" = cCX;\n"
    "END IF\n");

// Maps kind 1 to connection kind 61 and kind 2 to 62. Any other value is used unchanged as the
// connection ID. Only rows with SPOJTYP 1 and TYP 1 are returned.
const QString FindMailAddressBySubjectId = QStringLiteral(
    "-- Find mail address by firm/person ID\n"
    "-- Vstup: 0=ID, 1 = CPCX, 2 = CX\n"
    "DECLARE cID INTEGER;\n"
    "DECLARE cCPCX INTEGER;\n"
    "DECLARE cCX INTEGER;\n"
    "SET cID = @0;\n"
    "SET cCPCX = @1;\n"
    "SET cCX = @2;\n"
    "IF cID = 1 THEN\n"
    "  SET cID = 61;\n"
    "ELSEIF cID = 2 THEN\n"
    "  SET cID = 62;\n"
    "END IF;\n"
    "SELECT \"CPCS\", \"CS\", \"SPOJTYP\", \"TYP\", \"VOLACKA\", \"TELEFON\" FROM \"CONNECT\"\n"
    "WHERE \"ID\" = cID AND \"CPCX\" = cCPCX AND \"CX\" = cCX AND \"SPOJTYP\" = 1 AND \"TYP\" = 1;\n");

// A counter is raised only in the branch that inserts; the interpreter runs the script as
// one transaction, so a failed insert takes its raise back with it.
const QString SaveEmail = QStringLiteral(
    "-- SaveEmail\n"
    "DECLARE cCPCEM INTEGER;\n"
    "DECLARE cCEM INTEGER;\n"
    "DECLARE cCL INTEGER;\n"
    "DECLARE cDate TIMESTAMP;\n"
    "SET cDate = CURRENT_TIMESTAMP;\n"
    "IF NOT EXISTS (SELECT \"CEM\" FROM \"EMAIL\" WHERE \"ENTRYID\" = :ENTRYID) THEN\n"
    "  UPDATE \"SITESET\" SET \"LASTCEM\" = \"LASTCEM\" + 1, \"LASTCL\" = \"LASTCL\" + 1;\n"
    "  SET cCEM = (SELECT TOP 1 \"LASTCEM\" FROM \"SITESET\");\n"
    "  SET cCL = (SELECT TOP 1 \"LASTCL\" FROM \"SITESET\");\n"
    "  INSERT INTO \"EMAIL\" (\"CPCEM\", \"CEM\", \"TO\", \"FROM\", \"SUBJECT\", \"DATE\", \"HAS_ATTACH\",\n"
    "      \"BODY\", \"BODYTYPE\", \"CREATOR\", \"LASTEDIT\", \"CRDATE\", \"EDDATE\", \"SYNDATE\",\n"
    "      \"SITE\", \"COUNTER\", \"UID\", \"ENTRYID\")\n"
    "    VALUES (:SITE, cCEM, :TO, :FROM, :SUBJECT, :DATE, :HAS_ATTACH,\n"
    "      :BODY, :BODYTYPE, :DOMNAME, :DOMNAME, cDate, cDate, cDate,\n"
    "      :SITE, 1, '', :ENTRYID);\n"
    "  INSERT INTO \"LINK\" (\"ID\", \"CPCL\", \"CL\", \"CPCX\", \"CX\", \"CPCY\", \"CY\", \"PRIORITA\",\n"
    "      \"SECTION\", \"FUNCTION\", \"CREATOR\", \"LASTEDIT\", \"CRDATE\", \"EDDATE\", \"SYNDATE\",\n"
    "      \"SITE\", \"COUNTER\")\n"
    "    VALUES (:LINKID, :SITE, cCL, :CPCX, :CX, :SITE, cCEM, :PRIORITA,\n"
    "      '', '', :DOMNAME, :DOMNAME, cDate, cDate, cDate,\n"
    "      :SITE, 1);\n"
    "ELSEIF NOT EXISTS (SELECT \"LINK\".\"CL\" FROM \"EMAIL\", \"LINK\"\n"
    "    WHERE \"EMAIL\".\"ENTRYID\" = :ENTRYID AND \"LINK\".\"ID\" = :LINKID\n"
    "      AND \"LINK\".\"CPCX\" = :CPCX AND \"LINK\".\"CX\" = :CX\n"
    "      AND \"LINK\".\"CPCY\" = \"EMAIL\".\"CPCEM\" AND \"LINK\".\"CY\" = \"EMAIL\".\"CEM\") THEN\n"
    "  UPDATE \"SITESET\" SET \"LASTCL\" = \"LASTCL\" + 1;\n"
    "  SET cCL = (SELECT TOP 1 \"LASTCL\" FROM \"SITESET\");\n"
    "  SET cCPCEM = (SELECT TOP 1 \"CPCEM\" FROM \"EMAIL\" WHERE \"ENTRYID\" = :ENTRYID);\n"
    "  SET cCEM = (SELECT TOP 1 \"CEM\" FROM \"EMAIL\" WHERE \"ENTRYID\" = :ENTRYID);\n"
    "  INSERT INTO \"LINK\" (\"ID\", \"CPCL\", \"CL\", \"CPCX\", \"CX\", \"CPCY\", \"CY\", \"PRIORITA\",\n"
    "      \"SECTION\", \"FUNCTION\", \"CREATOR\", \"LASTEDIT\", \"CRDATE\", \"EDDATE\", \"SYNDATE\",\n"
    "      \"SITE\", \"COUNTER\")\n"
    "    VALUES (:LINKID, :SITE, cCL, :CPCX, :CX, cCPCEM, cCEM, :PRIORITA,\n"
    "      '', '', :DOMNAME, :DOMNAME, cDate, cDate, cDate,\n"
    "      :SITE, 1);\n"
    "END IF;\n");

// Inserts only when no document with the same ID, CPCX, CX and DESC exists, and LASTCT is raised
// only in that branch. CATEGORY is always stored empty.
const QString SaveDocument = QStringLiteral(
    "-- Save dokument\n"
    "DECLARE cCT INTEGER;\n"
    "DECLARE cDate TIMESTAMP;\n"
    "SET cDate = CURRENT_TIMESTAMP;\n"
    "IF NOT EXISTS (SELECT \"CT\" FROM \"DOCUMENT\"\n"
    "    WHERE \"ID\" = :DOCUMENTID AND \"CPCX\" = :CPCX AND \"CX\" = :CX AND \"DESC\" = :DESC) THEN\n"
    "  UPDATE \"SITESET\" SET \"LASTCT\" = \"LASTCT\" + 1;\n"
    "  SET cCT = (SELECT TOP 1 \"LASTCT\" FROM \"SITESET\");\n"
    "  INSERT INTO \"DOCUMENT\" (\"ID\", \"CPCT\", \"CT\", \"CPCX\", \"CX\", \"DESC\", \"PATH\", \"CATEGORY\",\n"
    "      \"MEMO\", \"CREATOR\", \"LASTEDIT\", \"CRDATE\", \"EDDATE\", \"SYNDATE\", \"SITE\", \"COUNTER\")\n"
    "    VALUES (:DOCUMENTID, :SITE, cCT, :CPCX, :CX, :DESC, :PATH, '',\n"
    "      :MEMO, :DOMNAME, :DOMNAME, cDate, cDate, cDate, :SITE, 1);\n"
    "END IF;\n");

// Has no existence check: every run raises LASTCS and inserts a new row, so saving one address
// twice stores it twice. SPOJTYP 1 and TYP 1 match the filter used by FindMailAddressBySubjectId.
const QString SaveMailAddress = QStringLiteral(
    "-- Save mail address by subject ID\n"
    "-- Params: :ID :CPCX :CX :TELEFON :DOMNAME :SITE\n"
    "DECLARE cCS INTEGER;\n"
    "DECLARE cDate TIMESTAMP;\n"
    "SET cDate = CURRENT_TIMESTAMP;\n"
    "UPDATE \"SITESET\" SET \"LASTCS\" = \"LASTCS\" + 1;\n"
    "SET cCS = (SELECT TOP 1 \"SITESET\".\"LASTCS\" FROM \"SITESET\");\n"
    "INSERT INTO \"CONNECT\" (\"ID\", \"CPCS\", \"CS\", \"CPCX\", \"CX\", \"SPOJTYP\", \"TYP\", \"VOLACKA\",\n"
    "    \"TELEFON\", \"CREATOR\", \"LASTEDIT\", \"CRDATE\", \"EDDATE\", \"SYNDATE\", \"SITE\", \"COUNTER\")\n"
    "  VALUES (:ID, :SITE, cCS, :CPCX, :CX, 1, 1, 'mailto:',\n"
    "    :TELEFON, :DOMNAME, :DOMNAME, cDate, cDate, cDate, :SITE, 1);\n");

} // namespace Mail::Scripts
