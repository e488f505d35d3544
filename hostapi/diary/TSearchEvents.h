#pragma once

#include "hostapi/diary/TListEvents.h"

namespace Diary {

// The diary search's list: the events of the owner's diary whose memo holds the searched
// text (ignoring case), over the list's range; a search over ListFrom 0 and ListDuration
// 2147483647 covers the whole time axis. Each matching event comes once, at its first
// occurrence in the range: the copies of a series share their text. GUI thread only.
class ORV_HOSTCORE_EXPORT TSearchEvents : public TListEvents
{
    Q_OBJECT

public:
    using TListEvents::TListEvents;

    QString SearchText() const { return m_text; }
    void SetSearchText(const QString &text) { m_text = text; }
    // Clears the list and fills it with the hits.
    void Search();
    void Reload() override { Search(); }

private:
    QString m_text;
};

} // namespace Diary
