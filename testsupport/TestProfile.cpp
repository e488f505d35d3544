/*
 * Creates a profile in a temporary directory and opens the profile's connection in it. It then
 * sets the connection's profile name, site and domain, and fills in the demo data when Demo is
 * asked for. The remaining methods run single queries on that connection for counts, counters and
 * the largest keys.
 */
#include "testsupport/TestProfile.h"

#include "contactdb/DemoData.h"

#include "base/Errors.h"

namespace Orv::Test {

TestProfile::TestProfile(int site, Content content)
    : m_site(site)
{
    if (!m_dir.isValid())
        throw EOrvIoError(QStringLiteral("Dočasný adresář nelze vytvořit."), m_dir.errorString());
    m_connection.openProfile(m_dir.path());
    m_connection.setProfile(QStringLiteral("Test"), site);
    m_connection.setDomainName(QStringLiteral("tester"));
    // The demo fill comes last, after the connection has its profile, site and domain.
    if (content == Content::Demo)
        Db::DemoData::fill(m_connection);
}

qint64 TestProfile::rowCount(const QString &table)
{
    // The table name is put into the SQL as a quoted identifier, because identifiers cannot be
    // bound as parameters.
    return m_connection.scalar(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(table)).toLongLong();
}

qint64 TestProfile::counter(const QString &column)
{
    return m_connection.scalar(QStringLiteral("SELECT \"%1\" FROM \"SITESET\"").arg(column)).toLongLong();
}

qint64 TestProfile::maxKey(const QString &table, const QString &cpcColumn, const QString &cColumn)
{
    // COALESCE turns the NULL that MAX gives with no rows into 0. Example: rows of site 7 with C
    // values 4 and 9 give 9, and rows of other sites are ignored.
    return m_connection
        .scalar(QStringLiteral("SELECT COALESCE(MAX(\"%1\"), 0) FROM \"%2\" WHERE \"%3\" = ?")
                    .arg(cColumn, table, cpcColumn),
                {m_site})
        .toLongLong();
}

} // namespace Orv::Test
