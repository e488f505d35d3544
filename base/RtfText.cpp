#include "base/RtfText.h"

#include "base/Cp1250.h"

#include <QHash>
#include <QList>

#include <optional>

namespace Orv::RtfText {

namespace {

constexpr int Cp1250 = 1250;
constexpr int Cp1252 = 1252;

// Windows-1252 differs from Latin-1 only in 0x80–0x9F.
constexpr char16_t Cp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                     0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                     0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The Windows-1250 byte of each character the code page has (above ASCII).
const QHash<char16_t, uchar> &cp1250Bytes()
{
    // Built on first use and kept for the program's life. A byte whose decoding differs from its
    // own value maps that character to the byte; other bytes from 0xA0 up map the character of the
    // same value to themselves, so bytes 0x80–0x9F that decode to their own value get no entry and
    // escape writes "?" for that character.
    static const QHash<char16_t, uchar> table = [] {
        QHash<char16_t, uchar> bytes;
        for (int b = 0x80; b <= 0xFF; ++b) {
            const char byte = char(b);
            const QString decoded = decodeCp1250(QByteArrayView(&byte, 1));
            // Undefined bytes decode to the C1 control of the same value: no character.
            if (decoded.size() == 1 && decoded.at(0).unicode() != b)
                bytes.insert(decoded.at(0).unicode(), uchar(b));
            else if (b >= 0xA0)
                bytes.insert(char16_t(b), uchar(b));
        }
        return bytes;
    }();
    return table;
}

// Two lower-case hex digits, zero-padded: 0xE9 gives "\'e9".
QString hexByte(uchar byte)
{
    return QStringLiteral("\\'%1").arg(byte, 2, 16, QLatin1Char('0'));
}

// Bytes below 0x80 are ASCII in both code pages. Code page 1250 goes through decodeCp1250; any
// other value is read as Windows-1252, 0x80–0x9F through Cp1252High at index byte − 0x80 (0x85 is
// entry 5), 0xA0 and up as the Latin-1 character of the same value.
QChar decodeByte(uchar byte, int codePage)
{
    if (byte < 0x80)
        return QChar(byte);
    if (codePage == Cp1250) {
        const char c = char(byte);
        return decodeCp1250(QByteArrayView(&c, 1)).at(0);
    }
    if (byte < 0xA0)
        return QChar(Cp1252High[byte - 0x80]);
    return QChar(byte);
}

// Maps an \fcharset value to one of the two code pages the reader decodes: 238 gives 1250, 1 gives
// the document's default, every other value 1252.
int codePageOfCharset(int charset, int defaultCodePage)
{
    switch (charset) {
    case 238:
        return Cp1250;
    case 1: // the default charset: the document's code page
        return defaultCodePage;
    default:
        return Cp1252;
    }
}

// Groups whose text is not part of what a reader shows.
bool isSkippedDestination(QStringView word)
{
    // Searched linearly each time a control word reaches the body branch of controlWord; a match
    // sets skip on the current group, so the group and its nested groups add no text.
    static const QStringList words = {
        QStringLiteral("colortbl"),     QStringLiteral("stylesheet"), QStringLiteral("info"),
        QStringLiteral("pict"),         QStringLiteral("object"),     QStringLiteral("header"),
        QStringLiteral("footer"),       QStringLiteral("headerl"),    QStringLiteral("headerr"),
        QStringLiteral("headerf"),      QStringLiteral("footerl"),    QStringLiteral("footerr"),
        QStringLiteral("footerf"),      QStringLiteral("listtable"),  QStringLiteral("listoverridetable"),
        QStringLiteral("revtbl"),       QStringLiteral("rsidtbl"),    QStringLiteral("generator"),
        QStringLiteral("xmlnstbl"),     QStringLiteral("themedata"),  QStringLiteral("colorschememapping"),
        QStringLiteral("latentstyles"), QStringLiteral("datastore"),  QStringLiteral("fldinst"),
        QStringLiteral("filetbl"),      QStringLiteral("footnote"),   QStringLiteral("comment")};
    return words.contains(word);
}

// One pass over RTF text. Each group keeps its own state; "\*" groups, the tables and
// pictures are skipped whole, the font table is read for the fonts' charsets.
class Reader
{
public:
    // Keeps a reference to the input, so the Reader must not outlive that string; toPlainText
    // creates and uses it within one expression.
    explicit Reader(const QString &rtf)
        : m_rtf(rtf)
    {
    }

    QString read()
    {
        // The root state; surplus "}" never remove it, so state() always has a group to return.
        m_stack.append(State());
        while (m_pos < m_rtf.size()) {
            const QChar c = m_rtf.at(m_pos++);
            if (c == u'{') {
                // A new group starts as a copy of its parent, so changes inside it vanish at its
                // "}". A "{" directly followed by "\*" marks the group skipped before its first
                // control word is read.
                m_stack.append(m_stack.last());
                if (m_rtf.mid(m_pos, 2) == QLatin1String("\\*"))
                    m_stack.last().skip = true;
            } else if (c == u'}') {
                if (m_stack.size() > 1)
                    m_stack.removeLast();
            } else if (c == u'\\') {
                readControl();
            } else if (c != u'\r' && c != u'\n') {
                // Raw CR and LF carry no text in RTF and are dropped above; only a backslash
                // followed by a line break yields a newline.
                text(c);
            }
        }
        return m_out;
    }

private:
    enum class Destination { Body, FontTable };
    struct State
    {
        bool skip = false;
        Destination destination = Destination::Body;
        int unicodeSkip = 1;
        int codePage = Cp1252;
    };

    State &state() { return m_stack.last(); }

    void text(QChar c)
    {
        if (m_pendingFallback > 0) {
            --m_pendingFallback;
            return;
        }
        if (!state().skip && state().destination == Destination::Body)
            m_out += c;
    }

    void readControl()
    {
        if (m_pos >= m_rtf.size())
            return;
        const QChar c = m_rtf.at(m_pos);
        // A non-letter after the backslash is a one-character control symbol; non-ASCII letters
        // are treated as symbols too and fall to the default branch, giving no text.
        if (c.unicode() > 0x7F || !c.isLetter()) {
            ++m_pos;
            controlSymbol(c);
            return;
        }
        const ControlWord control = readControlWord(m_rtf, m_pos);
        controlWord(control.word, control.parameter);
    }

    void controlSymbol(QChar c)
    {
        switch (c.unicode()) {
        case '\'': {
            // "\'" needs two more characters; when the text ends early, pos is clamped to the end
            // and nothing is emitted.
            const bool ok = m_pos + 2 <= m_rtf.size();
            const uint byte = ok ? QStringView(m_rtf).mid(m_pos, 2).toUInt(nullptr, 16) : 0;
            m_pos = qMin(m_pos + 2, m_rtf.size());
            if (ok)
                text(decodeByte(uchar(byte), state().codePage));
            break;
        }
        case '*':
            state().skip = true;
            break;
        case '~':
            text(QChar(0x00A0));
            break;
        case '_':
            text(QChar(0x2011));
            break;
        case '\r':
        case '\n':
            text(u'\n');
            break;
        case '\\':
        case '{':
        case '}':
            text(c);
            break;
        default: // "\-" (optional hyphen) and symbols without text
            break;
        }
    }

    void controlWord(QStringView word, std::optional<int> parameter)
    {
        State &current = state();
        // Inside the font table only \f and \fcharset matter: "{\f1\fcharset238 Arial;}" records
        // font 1 as code page 1250, and the font name is text of a non-body destination, so it is
        // dropped.
        if (current.destination == Destination::FontTable) {
            if (word == u"f")
                m_fontTableFont = parameter.value_or(0);
            else if (word == u"fcharset")
                m_fontCodePages.insert(m_fontTableFont, codePageOfCharset(parameter.value_or(0), m_defaultCodePage));
            return;
        }
        if (word == u"fonttbl") {
            current.destination = Destination::FontTable;
        } else if (isSkippedDestination(word)) {
            current.skip = true;
        } else if (word == u"ansicpg") {
            // Only 1250 is kept as a document code page; any other \ansicpg value, or none, means
            // 1252. Charset 1 fonts take this value when their \fcharset is read, so it only
            // counts for fonts listed after it.
            m_defaultCodePage = parameter.value_or(Cp1252) == Cp1250 ? Cp1250 : Cp1252;
            current.codePage = m_defaultCodePage;
        } else if (word == u"f") {
            // Fonts absent from the table, and \f without a number (font 0 when not listed),
            // decode with the document code page.
            current.codePage = m_fontCodePages.value(parameter.value_or(0), m_defaultCodePage);
        } else if (word == u"uc") {
            // Clamped to 0–8; a missing number means 1.
            current.unicodeSkip = qBound(0, parameter.value_or(1), 8);
        } else if (word == u"u" && parameter) {
            const int code = *parameter < 0 ? *parameter + 65536 : *parameter;
            if (code >= 0 && code <= 0xFFFF)
                text(QChar(char16_t(code)));
            m_pendingFallback = current.unicodeSkip;
        } else if (word == u"par" || word == u"line" || word == u"sect" || word == u"page" || word == u"row") {
            text(u'\n');
        } else if (word == u"tab" || word == u"cell") {
            text(u'\t');
        } else if (const QChar c = characterOfWord(word); !c.isNull()) {
            text(c);
        }
    }

    const QString &m_rtf;
    qsizetype m_pos = 0;
    QList<State> m_stack;
    QString m_out;
    int m_pendingFallback = 0;
    int m_defaultCodePage = Cp1252;
    int m_fontTableFont = 0;
    QHash<int, int> m_fontCodePages;
};

} // namespace

// The sign counts toward the 11-character limit on the number. When toInt rejects what was
// collected (a bare "-", or 11 digits beyond int range), pos returns to where the number began and
// those characters stay unconsumed. Example: "\fs16 x" gives word "fs", parameter 16, and leaves
// pos on "x".
ControlWord readControlWord(QStringView rtf, qsizetype &pos)
{
    const auto isLetter = [](QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); };
    const auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    ControlWord control;
    const qsizetype start = pos;
    while (pos < rtf.size() && isLetter(rtf.at(pos)))
        ++pos;
    control.word = rtf.mid(start, pos - start);
    const qsizetype digits = pos;
    if (pos < rtf.size() && rtf.at(pos) == u'-')
        ++pos;
    while (pos < rtf.size() && isDigit(rtf.at(pos)) && pos - digits < 11)
        ++pos;
    if (pos > digits) {
        bool ok = false;
        const int value = rtf.mid(digits, pos - digits).toInt(&ok);
        if (ok)
            control.parameter = value;
        else
            pos = digits;
    }
    if (pos < rtf.size() && rtf.at(pos) == u' ')
        ++pos;
    return control;
}

QChar characterOfWord(QStringView word)
{
    struct Named
    {
        const char16_t *word;
        char16_t character;
    };
    // Searched linearly; any other word gives the null QChar, which controlWord takes as no text.
    static constexpr Named characters[] = {{u"emdash", 0x2014}, {u"endash", 0x2013},    {u"lquote", 0x2018},
                                           {u"rquote", 0x2019}, {u"ldblquote", 0x201C}, {u"rdblquote", 0x201D},
                                           {u"bullet", 0x2022}};
    for (const Named &named : characters) {
        if (word == QStringView(named.word))
            return QChar(named.character);
    }
    return {};
}

QString escape(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            result += u'\\';
            result += c;
        } else if (u == '\r' || u == '\n') {
            // A CR LF pair becomes one \par, a lone CR or LF one each; the trailing space ends the
            // control word so following letters cannot join it.
            if (u == '\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            result += QLatin1String("\\par ");
        } else if (u == '\t') {
            result += QLatin1String("\\tab ");
        } else if (u >= 0x20 && u < 0x7F) {
            // Printable ASCII is copied; 0x7F matches neither this range nor the next, so it is
            // dropped.
            result += c;
        } else if (u >= 0x80) {
            // A reader takes "\uN" as a signed 16-bit number and skips one fallback character.
            result += QStringLiteral("\\u%1").arg(u > 0x7FFF ? int(u) - 0x10000 : int(u));
            const auto byte = cp1250Bytes().constFind(u);
            result += byte != cp1250Bytes().cend() ? hexByte(*byte) : QStringLiteral("?");
        }
        // Other control characters have no meaning in RTF text and are left out.
    }
    return result;
}

QString fromPlainText(const QString &text)
{
    return QStringLiteral("{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset238 Tahoma;}}"
                          "\\uc1\\pard\\f0\\fs16 ")
           + escape(text) + QStringLiteral("\\par }");
}

QString toPlainText(const QString &rtf)
{
    return Reader(rtf).read();
}

} // namespace Orv::RtfText
