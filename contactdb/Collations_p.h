#pragma once

// The collations of the contact database, registered on every connection this folder opens.
// Tables keep working without them for plain reading (the sqlite3 shell can SELECT every
// table); comparing, sorting or writing an indexed column needs them.

struct sqlite3;

namespace Db::Internal {

// Czech alphabetical order ignoring case (Orv::CzechCollation): name indexes.
inline constexpr char CzechCollation[] = "CZECH_CI";
// Equal ignoring the case of every letter, not A–Z only; ordered by the folded text
// (Orv::CzechCollation::compareIgnoringCase, the last level of the Czech order).
// Telephone numbers and addresses, country names, user names.
inline constexpr char CaseInsensitiveCollation[] = "UNICODE_CI";

// Throws EOrvDatabaseError when SQLite refuses one.
void registerCollations(sqlite3 *db);

} // namespace Db::Internal
