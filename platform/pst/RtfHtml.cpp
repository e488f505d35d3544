/*
 * Pulls the HTML that a mail client encapsulated in an RTF body out of that RTF. htmlFromRtf first
 * looks for the "\fromhtml" bytes, then hands the bytes, widened one-to-one to Latin-1 characters,
 * to a Reader that walks them once. Reader keeps a stack of group states, each copied from its
 * enclosing group on "{", while "\fromhtml", "\htmlrtf", the code page and the Unicode fallback
 * count are switches for the whole document. Text bytes are buffered and decoded in one go when a
 * decoded character arrives, the code page changes or the input ends, so a multi-byte character
 * written as several "\'hh" escapes decodes whole.
 */
#include "platform/pst/RtfHtml.h"

#include "base/RtfText.h"

#include <QList>
#include <QStringDecoder>

namespace Pst::Internal {

namespace {

using Orv::RtfText::ControlWord;

// Groups whose text is no part of the HTML, even where "\htmlrtf" does not hide them.
bool isSkippedDestination(QStringView word)
{
    // Only the word is checked. Once a group sets skip, its nested groups inherit it, because "{"
    // copies the enclosing state.
    return word == u"fonttbl" || word == u"colortbl" || word == u"stylesheet" || word == u"info" || word == u"pict"
           || word == u"object" || word == u"pntext";
}

// Turns a Windows code page into a name QStringDecoder accepts. For example, 932 gives
// "Shift_JIS", and 1250 falls to the default and gives "windows-1250".
QByteArray codecName(int codePage)
{
    switch (codePage) {
    case 932:
        return QByteArrayLiteral("Shift_JIS");
    case 936:
        return QByteArrayLiteral("GBK");
    case 949:
        return QByteArrayLiteral("EUC-KR");
    case 950:
        return QByteArrayLiteral("Big5");
    case 65001:
        return QByteArrayLiteral("UTF-8");
    default:
        return "windows-" + QByteArray::number(codePage);
    }
}

// A Reader is used once: read() moves m_pos from the start to the end of the text and builds m_out
// on the way.
class Reader
{
public:
    // The RTF's bytes as Latin-1 characters: the reader works on bytes and decodes text runs
    // with the document's code page itself.
    explicit Reader(const QString &rtf)
        : m_rtf(rtf)
    {
    }

    // The base state pushed first is never popped, because "}" pops only while more than one state
    // is left. Stray closing braces are therefore ignored, and groups that are never closed just
    // end with the input. CR and LF in the RTF source only lay out the source, so they are
    // dropped.
    std::optional<QString> read()
    {
        m_stack.append(State());
        while (m_pos < m_rtf.size()) {
            const char c = char(m_rtf.at(m_pos++).unicode());
            if (c == '{') {
                // The new group starts out hidden or HTML like its parent; starting stays set so
                // that a "\*" right after the brace can still mark it.
                State inner = m_stack.last();
                inner.starting = true;
                m_stack.append(inner);
            } else if (c == '}') {
                if (m_stack.size() > 1)
                    m_stack.removeLast();
            } else if (c == '\\') {
                readControl();
                // Control symbols and control words clear starting themselves, after checking it
                // for "\*".
                continue; // a control word keeps the group's start open for "\*\htmltag"
            } else if (c != '\r' && c != '\n') {
                text(c);
            }
            // Any plain byte or "}" ends the group's start, so a later "\*" hides the group
            // instead of marking it.
            if (c != '{')
                m_stack.last().starting = false;
        }
        flushBytes();
        // Text is collected even before "\fromhtml" is seen, and it is all thrown away when no
        // nonzero "\fromhtml" was read.
        if (!m_fromHtml)
            return std::nullopt;
        return m_out;
    }

private:
    struct State
    {
        bool skip = false;     // a destination that is not HTML
        bool htmlTag = false;  // inside "\*\htmltag": always HTML
        bool starting = false; // only control words seen since the group's "{"
        bool starred = false;  // the group began with "\*"
    };

    State &state() { return m_stack.last(); }

    // A skipped group never emits. An htmltag group emits even while "\htmlrtf" is on; any other
    // text emits only while it is off. In "\htmlrtf {\b \htmlrtf0 tu\htmlrtf }", "tu" is emitted.
    bool emitting() const
    {
        const State &s = m_stack.last();
        return !s.skip && (s.htmlTag || !m_htmlRtf);
    }

    void text(char c)
    {
        if (m_pendingFallback > 0) {
            --m_pendingFallback;
            return;
        }
        if (emitting())
            m_bytes += c;
    }

    // Flushing first keeps buffered bytes ahead of this character in the output.
    void character(QChar c)
    {
        if (!emitting())
            return;
        flushBytes();
        m_out += c;
    }

    // A code page with no known decoder, or bytes the decoder rejects, come out as Latin-1, so
    // decoding never fails.
    void flushBytes()
    {
        if (m_bytes.isEmpty())
            return;
        QStringDecoder decoder(codecName(m_codePage).constData());
        if (decoder.isValid()) {
            const QString decoded = decoder.decode(m_bytes);
            m_out += decoder.hasError() ? QString::fromLatin1(m_bytes) : decoded;
        } else {
            m_out += QString::fromLatin1(m_bytes);
        }
        m_bytes.clear();
    }

    // A backslash at the very end is dropped. A letter starts a control word, which
    // Orv::RtfText::readControlWord reads while moving m_pos past it. Any other character is a
    // one-character control symbol.
    void readControl()
    {
        if (m_pos >= m_rtf.size())
            return;
        const char c = char(m_rtf.at(m_pos).unicode());
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) {
            ++m_pos;
            controlSymbol(c);
            return;
        }
        const ControlWord control = Orv::RtfText::readControlWord(m_rtf, m_pos);
        controlWord(control.word, control.parameter);
    }

    void controlSymbol(char c)
    {
        switch (c) {
        case '\'': {
            // Fewer than two characters left: the rest of the input is consumed. A pair that is
            // not hex is consumed too but gives no byte.
            if (m_pos + 2 > m_rtf.size()) {
                m_pos = m_rtf.size();
                break;
            }
            bool ok = false;
            const uint byte = QStringView(m_rtf).mid(m_pos, 2).toUInt(&ok, 16);
            m_pos += 2;
            if (ok)
                text(char(byte));
            break;
        }
        // Right after "{", "\*" lets the next control word decide the group's fate; anywhere else
        // it hides the rest of the group.
        case '*':
            if (state().starting)
                state().starred = true;
            else
                state().skip = true;
            break;
        case '~':
            character(QChar(0x00A0));
            break;
        // The escaped characters "\\", "\{" and "\}" become literal bytes.
        case '\\':
        case '{':
        case '}':
            text(c);
            break;
        default:
            break;
        }
        state().starting = false;
    }

    // In a starred group only "htmltag" makes the group HTML: "{\*\htmltag64 <p>}" gives "<p>",
    // while "{\*\generator Word;}" is hidden. The htmltag's number is not used.
    void controlWord(QStringView word, std::optional<int> parameter)
    {
        State &current = state();
        if (current.starred) {
            // A "\*" group is ignored unless it is an HTML tag.
            current.starred = false;
            current.starting = false;
            if (word == u"htmltag")
                current.htmlTag = true;
            else
                current.skip = true;
            return;
        }
        current.starting = false;
        // A switch with no number counts as on, so "\fromhtml" and "\fromhtml1" turn it on and
        // "\fromhtml0" turns it off.
        if (word == u"fromhtml") {
            m_fromHtml = parameter.value_or(1) != 0;
        } else if (word == u"htmlrtf") {
            m_htmlRtf = parameter.value_or(1) != 0;
        } else if (isSkippedDestination(word)) {
            current.skip = true;
        } else if (word == u"ansicpg" && parameter) {
            // Bytes read under the old code page are decoded with it before the switch.
            flushBytes();
            m_codePage = *parameter;
        } else if (word == u"uc") {
            m_unicodeSkip = qBound(0, parameter.value_or(1), 8);
        } else if (word == u"u" && parameter) {
            // Code points above 32767 are written as negative numbers: -3913 becomes 61623. Codes
            // outside 0..0xFFFF give no character, but their fallback is still dropped.
            const int code = *parameter < 0 ? *parameter + 65536 : *parameter;
            if (code >= 0 && code <= 0xFFFF)
                character(QChar(char16_t(code)));
            // In hidden text the fallback characters are suppressed anyway, so no count is set
            // there.
            if (emitting())
                m_pendingFallback = m_unicodeSkip;
        } else if (word == u"par" || word == u"line") {
            character(u'\r');
            character(u'\n');
        } else if (word == u"tab") {
            character(u'\t');
        } else if (const QChar c = Orv::RtfText::characterOfWord(word); !c.isNull()) {
            character(c);
        }
    }

    const QString m_rtf;
    qsizetype m_pos = 0;
    QList<State> m_stack;
    QString m_out;
    QByteArray m_bytes; // "\'hh" and plain bytes not yet decoded: multi-byte code pages
    bool m_fromHtml = false;
    bool m_htmlRtf = false; // a switch of the document, not of the group
    int m_codePage = 1252;
    int m_unicodeSkip = 1;
    int m_pendingFallback = 0;
};

} // namespace

std::optional<QString> htmlFromRtf(const QByteArray &rtf)
{
    // This byte search keeps plain RTF from being parsed at all. A "\fromhtml0" still passes it
    // and is then rejected by read().
    if (!rtf.contains("\\fromhtml"))
        return std::nullopt;
    return Reader(QString::fromLatin1(rtf)).read();
}

} // namespace Pst::Internal
