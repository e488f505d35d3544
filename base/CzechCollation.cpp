#include "base/CzechCollation.h"

#include <QChar>
#include <QString>

#include <array>

namespace Orv::CzechCollation {

namespace {

// A character's place in the order: `primary` decides, `secondary` (accents) breaks ties
// between words whose primaries are all equal. Ranges of primaries, lowest first.
enum : quint32 {
    Ignorable = 0, // controls, format characters, lone combining marks
    BlankWeight = 0x100,
    SymbolBase = 0x200,         // + code point: punctuation and symbols in code order
    DigitBase = 0x120000,       // + digit value
    LetterBase = 0x130000,      // + place in the Czech alphabet
    OtherLetterBase = 0x140000, // + code point: letters of other alphabets
};

struct Weight
{
    quint32 primary = Ignorable;
    quint32 secondary = 0;
};

// Places in the Czech alphabet: a b c č d e f g h ch i j k l m n o p q r ř s š t u v w x y z ž.
constexpr std::array<quint8, 26> AsciiLetterPlace = {0,  1,  2,  4,  5,  6,  7,  8,  10, 11, 12, 13, 14,
                                                     15, 16, 17, 18, 19, 21, 23, 24, 25, 26, 27, 28, 29};
constexpr quint32 PlaceCCaron = 3, PlaceCh = 9, PlaceRCaron = 20, PlaceSCaron = 22, PlaceZCaron = 30;

constexpr Weight letter(quint32 place, quint32 accent = 0)
{
    return {LetterBase + place, accent};
}

// Czech order of accents: none, acute (á), caron (ě), ring (ů), then all others.
quint32 accentWeight(char32_t mark)
{
    switch (mark) {
    case 0x301:
        return 1;
    case 0x30C:
        return 2;
    case 0x30A:
        return 3;
    default:
        return 4 + quint32(mark);
    }
}

char32_t folded(char32_t c)
{
    if (c < 0x80)
        return c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c;
    return QChar::toCaseFolded(c);
}

Weight classifyAscii(char32_t c)
{
    if (c >= u'a' && c <= u'z')
        return letter(AsciiLetterPlace[c - u'a']);
    if (c >= u'0' && c <= u'9')
        return {DigitBase + (c - u'0'), 0};
    if (c == u' ' || (c >= u'\t' && c <= u'\r'))
        return {BlankWeight, 0};
    if (c < 0x20 || c == 0x7f)
        return {Ignorable, 0};
    return {SymbolBase + c, 0};
}

// A folded character beyond ASCII. Accented Latin letters count as their base letter with
// an accent, except the four that are letters of their own in Czech.
Weight classify(char32_t c)
{
    switch (c) {
    case 0x10D:
        return letter(PlaceCCaron);
    case 0x159:
        return letter(PlaceRCaron);
    case 0x161:
        return letter(PlaceSCaron);
    case 0x17E:
        return letter(PlaceZCaron);
    default:
        break;
    }
    if (QChar::isDigit(c))
        return {DigitBase + quint32(QChar::digitValue(c)), 0};
    if (QChar::isSpace(c))
        return {BlankWeight, 0};
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Other_Control:
    case QChar::Other_Format:
        return {Ignorable, 0};
    default:
        break;
    }
    if (!QChar::isLetter(c))
        return {SymbolBase + c, 0};
    if (QChar::decompositionTag(c) == QChar::Canonical) {
        const QString parts = QChar::decomposition(c);
        const char32_t base = parts.isEmpty() ? 0 : folded(parts.at(0).unicode());
        if (base >= u'a' && base <= u'z')
            return letter(AsciiLetterPlace[base - u'a'], parts.size() > 1 ? accentWeight(parts.at(1).unicode()) : 0);
    }
    return {OtherLetterBase + c, 0};
}

// Latin-1 and Latin Extended-A/B are weighed once; QChar::decomposition() allocates.
constexpr char32_t TableEnd = 0x250;

const std::array<Weight, TableEnd - 0x80> &latinTable()
{
    static const std::array<Weight, TableEnd - 0x80> table = [] {
        std::array<Weight, TableEnd - 0x80> weights{};
        for (char32_t c = 0x80; c < TableEnd; ++c)
            weights[c - 0x80] = classify(c);
        return weights;
    }();
    return table;
}

Weight weigh(char32_t foldedChar)
{
    if (foldedChar < 0x80)
        return classifyAscii(foldedChar);
    if (foldedChar < TableEnd)
        return latinTable()[foldedChar - 0x80];
    return classify(foldedChar);
}

// The characters of a text, folded, one at a time: from UTF-16 or from UTF-8 (malformed
// bytes count as U+FFFD each, so every text has one reading).
class Utf16Reader
{
public:
    explicit Utf16Reader(QStringView text)
        : m_text(text)
    {
    }
    bool atEnd() const { return m_pos >= m_text.size(); }
    char32_t take()
    {
        const QChar c = m_text.at(m_pos++);
        if (c.isHighSurrogate() && m_pos < m_text.size() && m_text.at(m_pos).isLowSurrogate())
            return folded(QChar::surrogateToUcs4(c, m_text.at(m_pos++)));
        return folded(c.unicode());
    }
    char32_t peek() const { return Utf16Reader(*this).take(); }

private:
    QStringView m_text;
    qsizetype m_pos = 0;
};

class Utf8Reader
{
public:
    explicit Utf8Reader(QUtf8StringView text)
        : m_pos(reinterpret_cast<const uchar *>(text.data()))
        , m_end(m_pos + text.size())
    {
    }
    bool atEnd() const { return m_pos >= m_end; }
    char32_t take()
    {
        const uchar lead = *m_pos++;
        if (lead < 0x80)
            return folded(lead);
        int length = 0;
        char32_t c = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 1;
            c = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 2;
            c = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 3;
            c = lead & 0x07;
        } else {
            return Replacement;
        }
        if (m_end - m_pos < length)
            return Replacement;
        for (int i = 0; i < length; ++i) {
            if ((m_pos[i] & 0xC0) != 0x80)
                return Replacement;
            c = (c << 6) | (m_pos[i] & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are malformed too.
        if ((length == 2 && c < 0x800) || (length == 3 && (c < 0x10000 || c > 0x10FFFF))
            || (c >= 0xD800 && c <= 0xDFFF))
            return Replacement;
        m_pos += length;
        return folded(c);
    }
    char32_t peek() const { return Utf8Reader(*this).take(); }

private:
    static constexpr char32_t Replacement = 0xFFFD;
    const uchar *m_pos;
    const uchar *m_end;
};

// The weights of a text one collation element at a time; "ch" is one element.
template<typename Reader>
class Elements
{
public:
    explicit Elements(Reader reader)
        : m_reader(reader)
    {
    }

    bool next(Weight &weight)
    {
        while (!m_reader.atEnd()) {
            const char32_t c = m_reader.take();
            weight = weigh(c);
            if (weight.primary == Ignorable)
                continue;
            if (c == u'c' && !m_reader.atEnd() && m_reader.peek() == u'h') {
                m_reader.take();
                weight = letter(PlaceCh);
            }
            return true;
        }
        return false;
    }

private:
    Reader m_reader;
};

template<typename Reader>
int compareFolded(Reader left, Reader right)
{
    while (!left.atEnd() && !right.atEnd()) {
        const char32_t x = left.take();
        const char32_t y = right.take();
        if (x != y)
            return x < y ? -1 : 1;
    }
    return int(right.atEnd()) - int(left.atEnd());
}

template<typename Reader>
int compareTexts(Reader a, Reader b)
{
    Elements<Reader> left(a), right(b);
    int accents = 0;
    for (;;) {
        Weight x, y;
        const bool hasLeft = left.next(x);
        const bool hasRight = right.next(y);
        if (!hasLeft || !hasRight) {
            if (hasLeft != hasRight)
                return hasLeft ? 1 : -1;
            break;
        }
        if (x.primary != y.primary)
            return x.primary < y.primary ? -1 : 1;
        if (accents == 0 && x.secondary != y.secondary)
            accents = x.secondary < y.secondary ? -1 : 1;
    }
    if (accents != 0)
        return accents;
    // Texts that the letters cannot tell apart (other blanks, ignorable characters) still
    // differ unless they are equal ignoring case, so equality means exactly that.
    return compareFolded(a, b);
}

} // namespace

int compare(QStringView a, QStringView b)
{
    return compareTexts(Utf16Reader(a), Utf16Reader(b));
}

int compare(QUtf8StringView a, QUtf8StringView b)
{
    return compareTexts(Utf8Reader(a), Utf8Reader(b));
}

int compareIgnoringCase(QUtf8StringView a, QUtf8StringView b)
{
    return compareFolded(Utf8Reader(a), Utf8Reader(b));
}

} // namespace Orv::CzechCollation
