// Comma text read from arbitrary bytes must read back the same after it is written again, and
// any list of items (the input's lines) must survive a write and a read unchanged.
#include "base/CommaText.h"
#include "base/fuzz/FuzzCheck.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));

    const QStringList read = Orv::fromCommaText(text);
    Orv::Fuzz::check(Orv::fromCommaText(Orv::toCommaText(read)) == read);

    const QStringList items = text.split(u'\n');
    Orv::Fuzz::check(Orv::fromCommaText(Orv::toCommaText(items)) == items);
    return 0;
}
