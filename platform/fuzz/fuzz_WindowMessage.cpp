// The line of a window message as a listener reads it from its local socket, one line of
// the input at a time. A line that is accepted must come back the same from the line the
// sender writes for it.
#include "platform/ipc/WindowMessages.h"

#include "base/fuzz/FuzzCheck.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const QByteArray &line : input.split('\n')) {
        Ipc::WindowMessage message;
        if (!Ipc::WindowMessage::fromLine(line + '\n', &message))
            continue;
        const QByteArray written = message.toLine();
        Ipc::WindowMessage reread;
        Orv::Fuzz::check(written.endsWith('\n') && written.count('\n') == 1);
        Orv::Fuzz::check(Ipc::WindowMessage::fromLine(written, &reread) && reread == message);
    }
    return 0;
}
