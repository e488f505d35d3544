/*
 * Parses and draws the list-line markup. parse() turns a string into text, command and line-break
 * tokens, and hiddenPart, visibleText and draw all work from those tokens. draw splits the tokens
 * into lines at CR LF and runs drawLine on each with one DrawState, so font, colour, the hidden
 * flag and the indent carry over from line to line, while the x position and alignment restart on
 * every line. The painter is saved before drawing and restored after it.
 */
#include "mailimport/ui/ListMarkup.h"

#include "mailimport/MarkupText.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRect>

namespace MailUi {

namespace {

using Token = ListMarkup::Token;

// Adds a run, joining it to a preceding text token so consecutive text stays one token; an empty
// run adds nothing.
void appendText(QList<Token> &tokens, const QString &text)
{
    if (text.isEmpty())
        return;
    if (!tokens.isEmpty() && tokens.last().kind == Token::Kind::Text)
        tokens.last().text += text;
    else
        tokens.append({Token::Kind::Text, text});
}

// The index 0 … 5 of a tab letter A … F, else -1.
int tabIndex(QChar letter)
{
    // Only upper case counts; parse upper-cases command codes, so "$tc" also selects tab C (index
    // 2).
    return letter >= u'A' && letter <= u'F' ? letter.unicode() - u'A' : -1;
}

// What one draw call carries from run to run and from line to line.
struct DrawState
{
    QFont font;
    QColor color;
    bool hidden = false;
    int indent = 0;
};

// Draws an etched two-pixel line, grey over white, across the given width; 3 pixels or less draw
// nothing.
void drawSeparator(QPainter &painter, const QRect &rect, int x, int width)
{
    if (width <= 3)
        return;
    // Centred vertically: for a rect 20 high the grey line is at top + 9 and the white one at top
    // + 10.
    const int y = rect.top() + (rect.height() - 2) / 2;
    const int from = rect.left() + x + 2;
    // Leaves 2 pixels free on the left and 1 on the right: width 10 at x 0 spans left + 2 … left +
    // 9.
    const int to = from + width - 3;
    painter.setPen(QColor(192, 192, 192));
    painter.drawLine(from, y, to, y);
    painter.setPen(Qt::white);
    painter.drawLine(from, y + 1, to, y + 1);
}

void drawLine(QPainter &painter, const QRect &rect, const QList<Token> &line, const ListMarkup::Style &style,
              DrawState &state)
{
    // Every line starts at the indent set by a P command on an earlier line.
    int x = state.indent;
    bool rightAligned = false;
    for (const Token &token : line) {
        if (token.kind == Token::Kind::Text) {
            if (state.hidden)
                continue;
            painter.setFont(state.font);
            painter.setPen(state.color);
            const int width = QFontMetrics(state.font).horizontalAdvance(token.text);
            // A right-aligned run ends at x and x moves left by its width: at x 100 a 30-pixel run
            // is drawn from 70 and x becomes 70, so the next right-aligned run lands to its left.
            if (rightAligned)
                x -= width;
            // The target shrinks to zero width once x passes the right edge.
            const QRect target(rect.left() + x, rect.top(), qMax(0, rect.width() - x), rect.height());
            painter.drawText(target, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, token.text);
            if (!rightAligned)
                x += width;
            continue;
        }
        // A "$" too close to the end of its line yields a code shorter than two characters, which
        // is skipped here.
        if (token.text.size() != 2)
            continue;
        const QChar a = token.text.at(0);
        const QChar b = token.text.at(1);
        if (a == u'B' && (b == u'0' || b == u'1')) {
            state.font.setBold(b == u'1');
        } else if (a == u'T' && tabIndex(b) >= 0) {
            // Tab commands set x absolutely, not relative to the indent: TC moves to tabs[2].
            x = style.tabs[size_t(tabIndex(b))];
        } else if (a == u'A' && (b == u'L' || b == u'R')) {
            rightAligned = b == u'R';
        } else if (a == u'D' && (b == u'0' || tabIndex(b) >= 0)) {
            // D0 runs to the right edge; DA … DF are 10 … 35 pixels (DC is 20), and x advances by
            // that width even when the separator is too short to draw.
            const int width = b == u'0' ? rect.width() - x : 10 + 5 * tabIndex(b);
            drawSeparator(painter, rect, x, width);
            x += width;
        } else if (a == u'F' && (b == u'A' || b == u'B' || b == u'C')) {
            // Each F command starts again from the style's font, so a bold set earlier with B1 is
            // dropped.
            state.font = style.font;
            state.color = style.colorA;
            if (b == u'B') {
                state.font.setBold(style.boldB);
                state.font.setUnderline(style.underlineB);
                state.color = style.colorB;
            } else if (b == u'C') {
                state.font.setFamilies(style.familiesC);
                state.font.setStyleHint(QFont::TypeWriter);
                state.color = style.colorC;
            }
        } else if (a == u'P' && (b == u'0' || tabIndex(b) >= 0)) {
            // Only the following lines use the new indent: drawLine reads it once, at the start of
            // a line.
            state.indent = b == u'0' ? 0 : style.tabs[size_t(tabIndex(b))];
        } else if (a == u'R' && (b == u'0' || b == u'1')) {
            state.hidden = b == u'1';
        } else if (a == u'I' && b >= u'A' && b <= u'Z') {
            const int index = b.unicode() - u'A';
            // A hidden or missing icon leaves x where it is.
            if (state.hidden || index >= style.icons.size())
                continue;
            const QPixmap &icon = style.icons.at(index);
            painter.drawPixmap(rect.left() + x + 2, rect.top() + 1, icon);
            // Advances by the icon's logical width plus 2: a 32-pixel pixmap at device pixel ratio
            // 2 moves x by 18.
            x += int(icon.width() / qMax<qreal>(1.0, icon.devicePixelRatio())) + 2;
        }
        // Any other code draws nothing.
    }
}

} // namespace

QList<ListMarkup::Token> ListMarkup::parse(const QString &text)
{
    QList<Token> tokens;
    QString run;
    const auto flush = [&] {
        appendText(tokens, run);
        run.clear();
    };
    const auto lineBreakAt = [&text](qsizetype i) {
        return i + 1 < text.size() && text.at(i) == u'\r' && text.at(i + 1) == u'\n';
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // "$$" adds one literal "$" to the run and skips the second character.
        if (c == u'$' && i + 1 < text.size() && text.at(i + 1) == u'$') {
            run += u'$';
            ++i;
        } else if (c == u'$') {
            // The code ends at the line's end: a command never swallows the CR LF.
            flush();
            QString code;
            // Takes up to two characters, stopping at the end of the text or before a CR LF: "ab$"
            // yields an empty code and "$B" right before CR LF yields "B".
            while (code.size() < 2 && i + 1 < text.size() && !lineBreakAt(i + 1))
                code += text.at(++i).toUpper();
            tokens.append({Token::Kind::Command, code});
        } else if (lineBreakAt(i)) {
            flush();
            tokens.append({Token::Kind::LineBreak, {}});
            ++i;
        } else {
            run += c;
        }
    }
    flush();
    return tokens;
}

QString ListMarkup::hiddenPart(const QString &text)
{
    QString hidden;
    bool inside = false;
    for (const Token &token : parse(text)) {
        // An "$R0" before any "$R1" is ignored; for "$IC$R11,5,7$R0Alfa" the result is "1,5,7".
        // Line breaks between the two commands add nothing.
        if (token.kind == Token::Kind::Command && token.text == u"R1") {
            inside = true;
        } else if (token.kind == Token::Kind::Command && token.text == u"R0") {
            if (inside)
                return hidden;
        } else if (inside && token.kind == Token::Kind::Text) {
            hidden += token.text;
        }
    }
    return QString(); // an unclosed part hides the rest of the line but is no key
}

QString ListMarkup::visibleText(const QString &text)
{
    QString visible;
    bool hidden = false;
    for (const Token &token : parse(text)) {
        // A hidden part stays hidden across line breaks until "$R0", while the CR LF itself is
        // always kept.
        if (token.kind == Token::Kind::Command && (token.text == u"R1" || token.text == u"R0"))
            hidden = token.text == u"R1";
        else if (token.kind == Token::Kind::LineBreak)
            visible += QStringLiteral("\r\n");
        else if (!hidden && token.kind == Token::Kind::Text)
            visible += token.text;
    }
    return visible;
}

QString ListMarkup::escape(const QString &text)
{
    return Mail::markupEscaped(text);
}

void ListMarkup::draw(QPainter &painter, const QRect &rect, const QString &text, const Style &style)
{
    const QList<Token> tokens = parse(text);
    painter.save();
    // Text starts in the painter's own font and pen colour until a font command changes them.
    DrawState state{painter.font(), painter.pen().color(), false, 0};

    // Starts with one empty line, so text without CR LF is a single line and a trailing CR LF
    // leaves an empty last line.
    QList<QList<Token>> lines(1);
    for (const Token &token : tokens) {
        if (token.kind == Token::Kind::LineBreak)
            lines.append(QList<Token>());
        else
            lines.last().append(token);
    }
    // A single line is drawn into the whole rect and centred vertically in it; several lines are
    // stacked at a fixed height.
    if (lines.size() == 1) {
        drawLine(painter, rect, lines.first(), style, state);
    } else {
        // The height is that of a sample text with accents and descenders in font A, plus 2
        // pixels.
        const int lineHeight = QFontMetrics(style.font).boundingRect(QStringLiteral("qweŘty")).height() + 2;
        QRect lineRect(rect.left(), rect.top(), rect.width(), lineHeight);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            // Stops at the first line whose bottom would pass the rect's bottom.
            if (lineRect.bottom() > rect.bottom())
                break;
            // An empty final line, left by text that ends in CR LF, is not drawn.
            if (i + 1 < lines.size() || !lines.at(i).isEmpty())
                drawLine(painter, lineRect, lines.at(i), style, state);
            lineRect.translate(0, lineHeight);
        }
    }
    painter.restore();
}

ListMarkup::Style ListMarkup::mainWindowStyle(const QFont &font, const QList<QPixmap> &icons)
{
    Style style;
    // Only tabs A and B change; tabs C … F keep their defaults of 60 … 120.
    style.tabs[0] = 16;
    style.tabs[1] = 32;
    style.font = font;
    style.colorB = QColor(0, 0, 128);
    style.boldB = false;
    style.underlineB = true;
    style.icons = icons;
    return style;
}

} // namespace MailUi
