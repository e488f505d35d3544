#pragma once

#include <QString>

namespace Mail {

// Text put into a line of the list markup, where every "$" starts a command: a "$" of the
// text is written "$$". Mail text and firm or person names go through it before they are
// joined with commands.
inline QString markupEscaped(QString text)
{
    return text.replace(u'$', QStringLiteral("$$"));
}

// The text of a markup run back as it was given to markupEscaped().
inline QString markupUnescaped(QString text)
{
    return text.replace(QStringLiteral("$$"), QStringLiteral("$"));
}

} // namespace Mail
