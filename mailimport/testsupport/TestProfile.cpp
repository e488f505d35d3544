/*
 * Builds a throwaway contact database for tests: the constructor opens a profile in a new
 * temporary directory and selects profile "Test" for site Site, helpers insert firms, persons and
 * their e-mail connections through the object's own connection, and query helpers read row counts,
 * SITESET counters and the site's largest key. Firms and persons take their numbers from the one
 * counter m_nextSubject, so a firm added first gets 1 and a person added next gets 2.
 */
#include "mailimport/testsupport/TestProfile.h"

#include "base/Errors.h"

namespace Mail::Test {

TestProfile::TestProfile()
{
    // Throws before anything is opened when the temporary directory could not be made, passing
    // along its error text.
    if (!m_dir.isValid())
        throw EOrvIoError(QStringLiteral("Dočasný adresář nelze vytvořit."), m_dir.errorString());
    m_connection.openProfile(m_dir.path());
    m_connection.setProfile(QStringLiteral("Test"), Site);
}

Host::TContactObject TestProfile::addFirm(const QString &firma, const QString &pforma, const QString &ulice,
                                          const QString &misto, const QString &psc)
{
    // The key is the subject kind plus (Site, next number); the returned key is what addAddress
    // expects for the connection.
    const Host::TContactObject key{Host::skFirm, {Site, m_nextSubject++}};
    m_connection.execute(QStringLiteral("INSERT INTO \"FIRM\" (\"CPCF\", \"CF\", \"FIRMA\", \"PFORMA\", "
                                        "\"ULICE\", \"MISTO\", \"PSC\") VALUES (?, ?, ?, ?, ?, ?, ?)"),
                         {key.key.cpc, key.key.c, firma, pforma, ulice, misto, psc});
    return key;
}

Host::TContactObject TestProfile::addPerson(const QString &fname, const QString &sname, const QString &ftitul,
                                            const QString &stitul)
{
    const Host::TContactObject key{Host::skPerson, {Site, m_nextSubject++}};
    m_connection.execute(QStringLiteral("INSERT INTO \"PERSON\" (\"CPCO\", \"CO\", \"FNAME\", \"SNAME\", "
                                        "\"FTITUL\", \"STITUL\") VALUES (?, ?, ?, ?, ?, ?)"),
                         {key.key.cpc, key.key.c, fname, sname, ftitul, stitul});
    return key;
}

void TestProfile::addAddress(const Host::TContactObject &subject, const QString &address)
{
    // The connection's own number comes from the database counter LASTCS, not from m_nextSubject.
    const qint64 cs = m_connection.nextCounter(QStringLiteral("LASTCS"));
    m_connection.execute(QStringLiteral("INSERT INTO \"CONNECT\" (\"ID\", \"CPCS\", \"CS\", \"CPCX\", \"CX\", "
                                        "\"SPOJTYP\", \"TYP\", \"VOLACKA\", \"TELEFON\") "
                                        "VALUES (?, ?, ?, ?, ?, 1, 1, 'mailto:', ?)"),
                         {Host::recordKind(Host::TKindRange::Connect, subject.kind), Site, cs, subject.key.cpc, subject.key.c,
                          address});
}

int TestProfile::rowCount(const QString &table)
{
    // The table name is put into the SQL text inside double quotes, because names cannot be bound
    // parameters; only the count is converted to int.
    return int(m_connection.scalar(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(table)).toLongLong());
}

qint64 TestProfile::counter(const QString &column)
{
    return m_connection.scalar(QStringLiteral("SELECT \"%1\" FROM \"SITESET\"").arg(column)).toLongLong();
}

qint64 TestProfile::maxKey(const QString &table, const QString &cpcColumn, const QString &cColumn)
{
    // COALESCE turns "no rows" into 0, and the WHERE clause restricts the maximum to rows written
    // by this site.
    return m_connection
        .scalar(QStringLiteral("SELECT COALESCE(MAX(\"%1\"), 0) FROM \"%2\" WHERE \"%3\" = ?")
                    .arg(cColumn, table, cpcColumn),
                {Site})
        .toLongLong();
}

} // namespace Mail::Test
