#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace Pst::Internal {

// The HTML that Outlook encapsulated in an RTF body ("\fromhtml1"): the text of the
// "\*\htmltag" groups and the body text outside "\htmlrtf … \htmlrtf0", with "\par" and
// "\tab" as line breaks and tabs and "\'hh" decoded with the document's code page
// ("\ansicpg"). Nothing when the RTF holds no encapsulated HTML. Malformed input never
// fails: unbalanced groups end at the end of the text.
std::optional<QString> htmlFromRtf(const QByteArray &rtf);

} // namespace Pst::Internal
