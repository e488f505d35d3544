#pragma once

#include <QStringView>
#include <QUtf8StringView>

namespace Orv {

// Czech alphabetical order, as dictionaries and telephone books sort: "ch" is one letter
// after "h"; č, ř, š and ž are letters of their own after c, r, s and z; the other accents
// (á, ď, é, ě, í, ň, ó, ť, ú, ů, ý and foreign ones) only decide between words that are
// otherwise equal, plain before acute before caron before ring. Letter case is ignored:
// texts that differ only in case compare equal, and texts compare equal only when they do.
// Blanks and punctuation sort before digits, digits before letters, other alphabets after ž.
//
// The order is computed here from the characters alone, without locale data, so it stays
// the same across library upgrades: the contact database keeps indexes in this order.
// Pure functions, safe from any thread.
namespace CzechCollation {

// < 0, 0, > 0. Both forms give the same answer for the same texts.
int compare(QStringView a, QStringView b);
int compare(QUtf8StringView a, QUtf8StringView b);
inline bool lessThan(QStringView a, QStringView b)
{
    return compare(a, b) < 0;
}

// The last level of the order alone: 0 exactly when the texts are equal ignoring the case
// of every letter (simple case folding); otherwise by the folded characters' code points.
int compareIgnoringCase(QUtf8StringView a, QUtf8StringView b);

} // namespace CzechCollation

} // namespace Orv
