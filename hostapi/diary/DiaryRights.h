#pragma once

#include "hostapi/HostCoreGlobal.h"

#include "base/Errors.h"

#include <QString>

namespace Diary {

class TTimelineEvent;

// The diary refused a change: no rights on that diary, an event hidden from the user, a
// recipient who is not a user of the profile.
class ORV_HOSTCORE_EXPORT EDiarRefused : public EOrvUserError
{
public:
    using EOrvUserError::EOrvUserError;
    ~EDiarRefused() override;
};

// Who sees what of a diary. Rights: -1 unrestricted, 0 none, 1 read, 2 add and edit,
// 3 and 4 full.

// The viewer's rights on `owner`'s diary: unrestricted in the viewer's own diary and for
// the supervisor; otherwise the level the owner granted (`grantedLevel`, -1 when none),
// else none.
ORV_HOSTCORE_EXPORT int listRights(const QString &viewer, const QString &owner, bool viewerIsSupervisor,
                                   int grantedLevel);
// A hidden event shows no text and no marks: no rights, or another user's private event.
ORV_HOSTCORE_EXPORT bool isHidden(const TTimelineEvent &event, int listRights, const QString &listOwner,
                                  const QString &diaryUser);
// Whether a delete notification removes a shown event. Mode 0 this copy, 1 every copy,
// 2 this and later occurrences, 3 this and earlier ones.
ORV_HOSTCORE_EXPORT bool matchesDelete(const TTimelineEvent &event, qint32 key1, qint32 key2, qint32 occurrence,
                                       const QString &owner, int mode);
// Diary search: the text is a substring of a memo line, ignoring case; hidden text never matches.
ORV_HOSTCORE_EXPORT bool matchesSearch(const TTimelineEvent &event, const QString &text, bool hidden);

} // namespace Diary
