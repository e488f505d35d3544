#pragma once

#include "platform/ipc/SingleInstance.h"

namespace Mail {

// The mail import program runs once per user. The first copy owns the lock
// "OrvantaMailImport" for its lifetime; a later copy posts "bring to front" to the first
// copy's main window and must end without showing a window.
//
// Ownership: main() keeps the object alive as long as the program runs. Main thread.
class TOrvMailImportInstance
{
public:
    TOrvMailImportInstance();
    // True for the first copy. Otherwise posts MsgBringToFront to this program's main
    // window (when it listens) and answers false.
    bool tryStart();

private:
    Ipc::SingleInstance m_lock;
};

} // namespace Mail
