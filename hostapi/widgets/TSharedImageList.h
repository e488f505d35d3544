#pragma once

#include "hostapi/widgets/HostWidgetsGlobal.h"

#include <QIcon>
#include <QPixmap>

namespace Host {

// The host's common image list, shared by components and plug-ins and addressed by number:
// the diary's marks and event icons (icon type n is picture n + 5), button glyphs, tree and
// state pictures. The pictures are this project's own, drawn in code at 16 × 16; numbers
// no caller names get distinct shapes, so every event icon can be told apart.
// Needs a QGuiApplication. GUI thread only.
class ORV_HOSTWIDGETS_EXPORT TSharedImageList
{
public:
    static constexpr int Count = 120;
    static constexpr int Size = 16;

    enum Index : int {
        imAlarmMark = 0,
        imRepeatMark = 1,
        imPrivateMark = 2,
        imPeriodNode = 3,
        imPrivateState = 4,
        imFirstEventIcon = 5,
        imFolder = 12,
        imFolderOpen = 13,
        imTreeConnector = 14,
        imTreeConnectorLast = 15,
        imNote = 22,
        imDocument = 23,
        imBrowse = 25,
        imUserLogged = 28,
        imNoAccess = 29,
        imSupervisor = 30,
        imMoveUp = 36,
        imMoveDown = 37,
        imUser = 38,
        imCalendar = 39,
        imClock = 44,
        imTimeMarker = 54,
        imScrollDown = 55,
        imScrollUp = 56,
        imFirm = 57,
        imPerson = 58,
        imFilterOff = 83,
        imFilterOn = 84,
        imProfileCurrent = 91,
        imProfileOpen = 92,
        imProfileClosed = 93,
        imTimeLineInterval = 99,
        imToolsMenu = 103,
        imAdd = 104,
        imReplace = 105,
        imDelete = 108,
        imEmailAdd = 111,
        imEmailAddDisabled = 112,
        imEmailEdit = 113,
        imEmailEditDisabled = 114,
        imEmailForward = 115,
        imEmailForwardDisabled = 116,
        imAttachment = 117,
        imEmailReceived = 118,
        imEmailSent = 119,
    };

    // The event icon of the diary's icon type (0–58).
    static constexpr int eventIcon(int iconType) { return imFirstEventIcon + iconType; }

    // Null for an index out of range.
    static QPixmap pixmap(int index);
    static QIcon icon(int index);
};

} // namespace Host
