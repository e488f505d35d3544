/*
 * Filters text for display: control characters become U+FFFD except tab and line breaks, and
 * single-line fields turn tabs and breaks into blanks first.
 */
#include "base/PrintableText.h"

#include <QChar>

namespace Orv {

namespace {

constexpr QChar Replacement(0xFFFD);

} // namespace

bool isControlCharacter(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

bool isFormatCharacter(char32_t c)
{
    return QChar::category(c) == QChar::Other_Format;
}

QString printableText(const QString &text)
{
    QString result;
    result.reserve(text.size());
    // The CR of each CR LF pair is dropped and the LF kept, so "a\r\nb" gives "a\nb"; a CR on its
    // own becomes U+FFFD.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            continue;
        const bool kept = c == u'\t' || c == u'\n' || !isControlCharacter(c.unicode());
        result.append(kept ? c : Replacement);
    }
    return result;
}

QString printableField(const QString &text)
{
    QString result = text;
    for (QChar &c : result) {
        if (c == u'\t' || c == u'\r' || c == u'\n')
            c = u' ';
    }
    return printableText(result);
}

} // namespace Orv
