// An RTF body from a mail store, read by both RTF readers: the plain text of a memo and the
// HTML an e-mail body encapsulates. They share the control-word reader.
#include "platform/pst/RtfHtml.h"

#include "base/RtfText.h"
#include "base/fuzz/FuzzCheck.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray rtf(reinterpret_cast<const char *>(data), qsizetype(size));
    (void)Orv::RtfText::toPlainText(QString::fromLatin1(rtf));
    const std::optional<QString> html = Pst::Internal::htmlFromRtf(rtf);
    Orv::Fuzz::check(rtf.contains("\\fromhtml") || !html);
    return 0;
}
