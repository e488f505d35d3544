/*
 * Builds the SQL for a cursor's order, in which the index columns come first and the key columns
 * the index lacks come after them. It produces the ORDER BY list and the WHERE terms that place
 * rows before, at or after a position. Every column is named together with its collation, and its
 * values are collected in Conditions in the same order as their placeholders. term treats NULL as
 * the lowest value. lexicographicFrom nests per-column terms to compare several leading columns
 * with several values at once.
 */
#include "contactdb/KeyOrder_p.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Db::Internal {

namespace {

// Doubles any embedded double quote before wrapping the name: a"b becomes "a""b".
QString quoted(const QString &name)
{
    QString copy = name;
    return u'"' + copy.replace(u'"', u"\"\""_s) + u'"';
}

// Columns before the last one of a lexicographic comparison need a strict comparison; Equal, Less
// and Greater are already strict and pass through unchanged.
KeyOrder::Op strictOf(KeyOrder::Op op)
{
    switch (op) {
    case KeyOrder::Op::LessOrEqual:
        return KeyOrder::Op::Less;
    case KeyOrder::Op::GreaterOrEqual:
        return KeyOrder::Op::Greater;
    default:
        return op;
    }
}

} // namespace

QString Conditions::whereClause() const
{
    return terms.isEmpty() ? QString() : u" WHERE "_s + terms.join(u" AND "_s);
}

// The index columns are kept in their own order, and each key column is appended only when no
// index column has its name, compared ignoring case. For example, index (NAZEV) with key (CPCOB,
// COB) gives three columns and indexSize 1, while index (FIRMA, MISTO, CPCF, CF) with key (CPCF,
// CF) appends nothing.
KeyOrder::KeyOrder(const QList<OrderColumn> &index, const QList<OrderColumn> &key)
    : m_columns(index)
    , m_indexSize(int(index.size()))
{
    for (const OrderColumn &column : key) {
        const bool present = std::any_of(index.begin(), index.end(), [&](const OrderColumn &c) {
            return c.name.compare(column.name, Qt::CaseInsensitive) == 0;
        });
        if (!present)
            m_columns << column;
    }
}

QStringList KeyOrder::indexNames() const
{
    QStringList names;
    for (int i = 0; i < m_indexSize; ++i)
        names << m_columns.at(i).name;
    return names;
}

QString KeyOrder::expression(int column) const
{
    const OrderColumn &c = m_columns.at(column);
    return quoted(c.name) + u" COLLATE "_s + c.collation;
}

// With descending, every column gets DESC, which reverses the whole order and not just its first
// column.
QString KeyOrder::orderBy(bool descending) const
{
    QStringList parts;
    for (int i = 0; i < m_columns.size(); ++i)
        parts << (descending ? expression(i) + u" DESC"_s : expression(i));
    return u" ORDER BY "_s + parts.join(u", "_s);
}

// NULL is below every value: "x > NULL" holds for every x that is not NULL, "x < NULL" for none.
KeyOrder::Term KeyOrder::term(int column, Op op, const QVariant &value) const
{
    const QString c = expression(column);
    // A NULL value cannot be bound in a comparison, so each operator is turned into a test that
    // needs no value. "1" and "0" stand for always true and never true.
    if (value.isNull()) {
        switch (op) {
        case Op::Equal:
        case Op::LessOrEqual:
            return {c + u" IS NULL"_s, {}};
        case Op::Greater:
            return {c + u" IS NOT NULL"_s, {}};
        case Op::GreaterOrEqual:
            return {u"1"_s, {}};
        case Op::Less:
            return {u"0"_s, {}};
        }
    }
    const bool nullable = m_columns.at(column).nullable;
    switch (op) {
    case Op::Equal:
        return {c + u" = ?"_s, {value}};
    case Op::Greater:
        return {c + u" > ?"_s, {value}};
    case Op::GreaterOrEqual:
        return {c + u" >= ?"_s, {value}};
    case Op::Less:
        // A non-NULL value with a nullable column: NULL rows sort below every value, so Less and
        // LessOrEqual must take them in explicitly. Greater, GreaterOrEqual and Equal already
        // leave them out, because a comparison with NULL is not true.
        return {nullable ? u"(%1 < ? OR %1 IS NULL)"_s.arg(c) : c + u" < ?"_s, {value}};
    case Op::LessOrEqual:
        return {nullable ? u"(%1 <= ? OR %1 IS NULL)"_s.arg(c) : c + u" <= ?"_s, {value}};
    }
    return {};
}

void KeyOrder::compare(int column, Op op, const QVariant &value, Conditions &out) const
{
    const Term t = term(column, op, value);
    out.add(t.sql, t.values);
}

// values must hold at least count entries; values.at throws nothing and does not check the bound.
void KeyOrder::equalPrefix(const QVariantList &values, int count, Conditions &out) const
{
    for (int i = 0; i < count; ++i)
        compare(i, Op::Equal, values.at(i), out);
}

// (c0 > v0 OR (c0 = v0 AND (c1 > v1 OR (c1 = v1 AND … c(n-1) op v(n-1)))))
KeyOrder::Term KeyOrder::lexicographicFrom(int column, const QVariantList &values, Op op) const
{
    // The last column carries the caller's operator, inclusive or not. For example, (A, B) with
    // GreaterOrEqual gives "(A > ? OR (A = ? AND B >= ?))" bound to a, a, b.
    if (column == values.size() - 1)
        return term(column, op, values.at(column));
    const Term before = term(column, strictOf(op), values.at(column));
    const Term equal = term(column, Op::Equal, values.at(column));
    const Term rest = lexicographicFrom(column + 1, values, op);
    // The bound values are concatenated in the same order as the placeholders appear in the text:
    // before, equal, rest.
    return {u"(%1 OR (%2 AND %3))"_s.arg(before.sql, equal.sql, rest.sql), before.values + equal.values + rest.values};
}

void KeyOrder::lexicographic(const QVariantList &values, Op op, Conditions &out) const
{
    // An empty position adds no term, so the caller's conditions are left unrestricted.
    if (values.isEmpty())
        return;
    const Term t = lexicographicFrom(0, values, op);
    out.add(t.sql, t.values);
}

} // namespace Db::Internal
