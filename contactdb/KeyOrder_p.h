#pragma once

// The order of a table cursor and the SQL that compares rows with a position in it.
// Internal to contactdb/.

#include "contactdb/TableShape_p.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace Db::Internal {

// Terms of a WHERE clause with their values, bound in order.
struct Conditions
{
    QStringList terms;
    QVariantList values;

    void add(const QString &term, const QVariantList &bound = {})
    {
        terms << term;
        values << bound;
    }
    QString whereClause() const; // "" or " WHERE a AND b"
};

// A cursor's order: the columns of its index, each compared by the index's collation,
// then the key columns the index lacks, so that every record has one place. NULL sorts
// first, as SQLite sorts it. Each comparison names the column with its collation, which
// lets SQLite seek in the index instead of scanning.
class KeyOrder
{
public:
    enum class Op { Less, LessOrEqual, Equal, GreaterOrEqual, Greater };

    KeyOrder() = default;
    KeyOrder(const QList<OrderColumn> &index, const QList<OrderColumn> &key);

    const QList<OrderColumn> &columns() const { return m_columns; }
    int indexSize() const { return m_indexSize; }
    QStringList indexNames() const;

    QString orderBy(bool descending) const; // " ORDER BY …"
    // Column `column` of the order compared with `value` (NULL-aware).
    void compare(int column, Op op, const QVariant &value, Conditions &out) const;
    // The first `count` columns equal to the first `count` values.
    void equalPrefix(const QVariantList &values, int count, Conditions &out) const;
    // The leading columns, as many as there are values, compared with the values in the
    // order's sense (Less, LessOrEqual, GreaterOrEqual or Greater), as one term.
    void lexicographic(const QVariantList &values, Op op, Conditions &out) const;

private:
    struct Term
    {
        QString sql;
        QVariantList values;
    };
    Term term(int column, Op op, const QVariant &value) const;
    Term lexicographicFrom(int column, const QVariantList &values, Op op) const;
    QString expression(int column) const;

    QList<OrderColumn> m_columns;
    int m_indexSize = 0;
};

} // namespace Db::Internal
