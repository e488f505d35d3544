#pragma once

#include "hostapi/TContactObject.h"

#include <QtGlobal>

#include <optional>

namespace Host {

// The windows of the programs by the class name each listens as, and the messages they
// send each other: the numbers of the Windows originals (WM_USER + n), so that a message
// means the same on both ends.
inline constexpr char ContactMainWindowClass[] = "TFM_ContactMain";   // the host's main window
inline constexpr char MailImportWindowClass[] = "TFM_MailImportMain"; // the e-mail import's

enum TWindowMessage : quint32 {
    MsgRefresh = 2124,      // to the host: stored data changed, reload
    MsgOpenFirm = 2046,     // to the host: open the firm wParam/lParam = CPCF/CF
    MsgOpenPerson = 2047,   // to the host: open the person wParam/lParam = CPCO/CO
    MsgBringToFront = 1367, // to the e-mail import: posted by a second copy
};

// The message that opens a subject of that kind in the host; nullopt for other kinds.
constexpr std::optional<quint32> openSubjectMessage(int subjectKind)
{
    switch (subjectKind) {
    case skFirm:
        return MsgOpenFirm;
    case skPerson:
        return MsgOpenPerson;
    default:
        return std::nullopt;
    }
}

// The subject kind an open message asks for; nullopt for other messages.
constexpr std::optional<int> subjectKindOfOpenMessage(quint32 msg)
{
    switch (msg) {
    case MsgOpenFirm:
        return skFirm;
    case MsgOpenPerson:
        return skPerson;
    default:
        return std::nullopt;
    }
}

} // namespace Host
