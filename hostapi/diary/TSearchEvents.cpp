/*
 * Runs a search by handing the list to the manager's LoadSearch.
 */
#include "hostapi/diary/TSearchEvents.h"

#include "hostapi/diary/TDiarManager.h"

namespace Diary {

void TSearchEvents::Search()
{
    manager().LoadSearch(*this);
}

} // namespace Diary
