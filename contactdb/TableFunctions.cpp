/*
 * Thin wrappers through which callers drive a Db::Table cursor: each ST_ function forwards to one
 * Table method and, where that method returns nothing, adds a boolean result. The post and delete
 * wrappers go through attempt(), which either lets an EOrvError reach the caller or logs its
 * detail to lcDb and reports false. ST_PostWithCancel also cancels the pending change before it
 * decides whether to rethrow.
 */
#include "contactdb/TableFunctions.h"

#include "contactdb/Connection_p.h"

#include "base/Errors.h"

using namespace Qt::StringLiterals;

namespace Db {

namespace {

// With raiseErrors set, the body runs unguarded and its EOrvError reaches the caller. Otherwise
// any EOrvError is logged with its detail and turned into false. Exceptions of other types pass
// through in both modes.
bool attempt(bool raiseErrors, const std::function<bool()> &body)
{
    if (raiseErrors)
        return body();
    try {
        return body();
    } catch (const EOrvError &error) {
        qCWarning(lcDb).noquote() << error.detail();
        return false;
    }
}

} // namespace

bool ST_IndexName(Table &table, const QString &name)
{
    table.setIndexName(name);
    return true;
}

bool ST_Findkey(Table &table, const QVariantList &values)
{
    return table.findKey(values);
}
bool ST_FindNearest(Table &table, const QVariantList &values)
{
    return table.findNearest(values);
}
void ST_SetRange(Table &table, const QVariantList &from, const QVariantList &to)
{
    table.setRange(from, to);
}
void ST_CancelRange(Table &table)
{
    table.cancelRange();
}

void ST_First(Table &table)
{
    table.first();
}
void ST_Next(Table &table)
{
    table.next();
}
void ST_Prior(Table &table)
{
    table.prior();
}
bool ST_Eof(const Table &table)
{
    return table.eof();
}
bool ST_IsEmpty(const Table &table)
{
    return table.isEmpty();
}
int ST_RecordCount(const Table &table)
{
    return table.recordCount();
}
void ST_Refresh(Table &table)
{
    table.refresh();
}

bool ST_Open(Table &table)
{
    table.open();
    return table.isOpen();
}

void ST_Close(Table &table)
{
    table.close();
}

bool ST_Append(Table &table)
{
    table.append();
    return true;
}

bool ST_Edit(Table &table)
{
    // A browsing cursor at EOF has no record, so false is returned without calling edit(). In Edit
    // or Insert state the call goes on to edit().
    if (table.state() == Table::State::Browse && table.eof())
        return false;
    table.edit();
    return true;
}

bool ST_Post(Table &table, bool raiseErrors)
{
    return attempt(raiseErrors, [&] { return table.post(); });
}

bool ST_PostWithCancel(Table &table, bool raiseErrors)
{
    try {
        return table.post();
    } catch (const EOrvError &error) {
        // Cancel runs before the rethrow decision, so in both modes the pending change is
        // discarded. ST_Post instead leaves the buffer as it was.
        table.cancel();
        if (raiseErrors)
            throw;
        qCWarning(lcDb).noquote() << error.detail();
        return false;
    }
}

void ST_Cancel(Table &table)
{
    table.cancel();
}

bool ST_Delete(Table &table, bool raiseErrors)
{
    // This is checked before attempt(), so a delete at EOF reports false even when raiseErrors is
    // set.
    if (table.eof())
        return false;
    return attempt(raiseErrors, [&] {
        table.remove();
        return true;
    });
}

Field ST_FieldByName(Table &table, const QString &name)
{
    return table.fieldByName(name);
}

void SetFieldString(Table &table, const QString &name, const QString &value, bool existingRecord)
{
    // Only existing-record writes call edit(). An appended record is already being inserted, so it
    // goes straight to setValue.
    if (existingRecord)
        table.edit();
    table.setValue(name, value);
}

void SetFieldInteger(Table &table, const QString &name, qint64 value, bool existingRecord)
{
    if (existingRecord)
        table.edit();
    table.setValue(name, value);
}

bool ST_Locate(Table &table, const QString &columns, const QVariantList &values, bool caseInsensitive)
{
    // Empty pieces are dropped, so "ID;;CX" or a trailing ";" yields just the columns ID and CX.
    return table.locate(columns.split(u';', Qt::SkipEmptyParts), values, caseInsensitive);
}

bool ST_GotoCurrent(Table &destination, const Table &source)
{
    return destination.gotoCurrent(source);
}

} // namespace Db
