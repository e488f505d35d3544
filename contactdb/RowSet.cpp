/*
 * Holds a query's column names and rows. Columns are found by name ignoring case, and values are
 * read either from the current row, throwing on an unknown name or past the last row, or from any
 * row by position, giving an invalid QVariant when out of range.
 */
#include "contactdb/RowSet.h"

#include "contactdb/Connection.h"
#include "contactdb/Connection_p.h"

using namespace Qt::StringLiterals;

namespace Db {

RowSet::RowSet(QStringList columns, QList<QVariantList> rows)
    : m_columns(std::move(columns))
    , m_rows(std::move(rows))
{
}

int RowSet::columnIndex(const QString &name) const
{
    // Returns the first match, so with duplicate column names the later ones can't be reached by
    // name.
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant RowSet::fieldByName(const QString &name) const
{
    const int column = columnIndex(name);
    // The name is checked before the position, so an unknown column is reported even on an empty
    // result.
    if (column < 0)
        throwDatabaseError(u"no column %1 in the result (%2)"_s.arg(name, m_columns.join(u", "_s)));
    if (eof())
        throwDatabaseError(u"reading %1 past the last row"_s.arg(name));
    return m_rows.at(m_current).at(column);
}

QString RowSet::stringByName(const QString &name) const
{
    return fieldByName(name).toString();
}

qint64 RowSet::integerByName(const QString &name) const
{
    return fieldByName(name).toLongLong();
}

QDateTime RowSet::dateTimeByName(const QString &name) const
{
    // The stored timestamp text is converted by Connection::dateTimeFromText.
    return Connection::dateTimeFromText(fieldByName(name));
}

QVariant RowSet::value(int row, int column) const
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_columns.size())
        return QVariant();
    return m_rows.at(row).at(column);
}

QVariant RowSet::value(int row, const QString &name) const
{
    // An unknown name gives column -1, which the range check turns into an invalid QVariant.
    return value(row, columnIndex(name));
}

} // namespace Db
