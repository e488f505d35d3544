/*
 * Registers two SQLite collations that compare stored UTF-8 text through Orv::CzechCollation, one
 * in Czech alphabetical order and one ignoring case. SQLite calls the compare callbacks with raw
 * byte spans, and these are wrapped as string views without being copied.
 */
#include "contactdb/Collations_p.h"

#include "contactdb/Connection_p.h"

#include "base/CzechCollation.h"

#include <QUtf8StringView>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace Db::Internal {

namespace {

// SQLite keeps text as UTF-8 and hands it over as stored: compared in place, no conversion.
QUtf8StringView utf8(const void *text, int bytes)
{
    return QUtf8StringView(static_cast<const char *>(text), bytes);
}

// The unused first argument is the user-data pointer, passed as nullptr when the collation is
// registered.
int compareCzech(void *, int leftBytes, const void *left, int rightBytes, const void *right)
{
    return Orv::CzechCollation::compare(utf8(left, leftBytes), utf8(right, rightBytes));
}

int compareIgnoringCase(void *, int leftBytes, const void *left, int rightBytes, const void *right)
{
    return Orv::CzechCollation::compareIgnoringCase(utf8(left, leftBytes), utf8(right, rightBytes));
}

void create(sqlite3 *db, const char *name, int (*compare)(void *, int, const void *, int, const void *))
{
    // SQLITE_UTF8 means SQLite converts text to UTF-8 before calling compare, which is why utf8()
    // can view the bytes directly.
    if (sqlite3_create_collation_v2(db, name, SQLITE_UTF8, nullptr, compare, nullptr) != SQLITE_OK)
        throwDatabaseError(
            u"cannot register collation %1: %2"_s.arg(QLatin1StringView(name), QString::fromUtf8(sqlite3_errmsg(db))));
}

} // namespace

void registerCollations(sqlite3 *db)
{
    create(db, CzechCollation, compareCzech);
    create(db, CaseInsensitiveCollation, compareIgnoringCase);
}

} // namespace Db::Internal
