// The date-format interpreter on arbitrary formats: the first eight bytes are the date-time
// (any double, NaN and infinities included), the rest is the format. Each format character
// yields a bounded piece of text, so the output must stay proportional to the format.
#include "base/DelphiDateTime.h"
#include "base/fuzz/FuzzCheck.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// The longest piece one format character can give: "dddddd" and "c" expand to a whole date
// and time such as "31. prosince 2024 23:59:59".
constexpr qsizetype LongestPiece = 32;

void checkLength(const QString &result, const QString &format)
{
    Orv::Fuzz::check(result.size() <= LongestPiece * std::max<qsizetype>(format.size(), 1));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Orv::TDateTime value = 0;
    if (size < sizeof value)
        return 0;
    std::memcpy(&value, data, sizeof value);
    const QString format = QString::fromUtf8(reinterpret_cast<const char *>(data + sizeof value),
                                             qsizetype(size - sizeof value));

    checkLength(Orv::formatDateTime(format, value), format);
    const QDateTime dateTime = Orv::fromDelphi(value);
    const QString fromDateTime = Orv::formatDateTime(format, dateTime);
    checkLength(fromDateTime, format);
    // An invalid date-time gives nothing at all; a valid one always gives the short date.
    Orv::Fuzz::check(dateTime.isValid() == !Orv::formatDateTime(QStringLiteral("ddddd"), dateTime).isEmpty());
    return 0;
}
