/*
 * Pure rules for diary visibility and matching; user names are always compared ignoring case.
 */
#include "hostapi/diary/DiaryRights.h"

#include "hostapi/diary/TTimelineEvent.h"

namespace Diary {

EDiarRefused::~EDiarRefused() = default;

int listRights(const QString &viewer, const QString &owner, bool viewerIsSupervisor, int grantedLevel)
{
    if (viewerIsSupervisor || viewer.compare(owner, Qt::CaseInsensitive) == 0)
        return -1;
    // A grant of -1 (none granted) becomes 0, no rights.
    return std::max(grantedLevel, 0);
}

bool isHidden(const TTimelineEvent &event, int listRights, const QString &listOwner, const QString &diaryUser)
{
    // A private event stays hidden whenever the list owner differs from the diary user, even with
    // unrestricted rights (-1).
    return listRights == 0 || (event.Private && listOwner.compare(diaryUser, Qt::CaseInsensitive) != 0);
}

bool matchesDelete(const TTimelineEvent &event, qint32 key1, qint32 key2, qint32 occurrence, const QString &owner,
                   int mode)
{
    if (event.Key1 != key1 || event.Key2 != key2 || event.Owner.compare(owner, Qt::CaseInsensitive) != 0)
        return false;
    switch (mode) {
    case 0:
        return event.Occurrence == occurrence;
    case 1:
        return true;
    case 2:
        return event.Occurrence >= occurrence;
    case 3:
        return event.Occurrence <= occurrence;
    }
    // An unknown mode removes nothing.
    return false;
}

bool matchesSearch(const TTimelineEvent &event, const QString &text, bool hidden)
{
    if (hidden)
        return false;
    for (const QString &line : event.GetMemo()) {
        // An empty text is contained in every string, so it matches any shown event that has at
        // least one memo line.
        if (line.contains(text, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace Diary
