/*
 * Lays out text in a rectangle in stages. Accelerator marks are stripped first, and the text is
 * split into paragraphs and optionally word-wrapped. When lines must be cut it keeps only those
 * that fit, then elides, aligns and places each line. drawText paints that layout, and textSize
 * measures it with the alignment and ellipsis flags removed. All widths go through lineWidth, so
 * tabs are measured exactly as drawLine places them.
 */
#include "visual/TextLayout.h"

#include <QFontMetrics>
#include <QPainter>

namespace Visual {

namespace {

// A half-open range [start, end) of character indices into the text being laid out.
struct Span
{
    int start;
    int end;
};

int tabStop(const QFontMetrics &metrics)
{
    // Tab stops fall every 8 average character widths. The stop is at least 1 pixel, so the
    // divisions by it can never divide by zero.
    return qMax(1, 8 * metrics.averageCharWidth());
}

// Splits the text into paragraphs at CR LF, LF or CR.
QList<Span> paragraphs(const QString &text)
{
    QList<Span> result;
    int start = 0;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n')
            continue;
        result.append({start, i});
        // CR LF counts as one break because the LF is skipped. For example, "a\r\nb" gives the
        // spans [0,1) and [3,4).
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // The last paragraph is always added, so an empty text gives one empty span and a trailing
    // break gives an empty last line.
    result.append({start, int(text.size())});
    return result;
}

// Greedy word wrap of one paragraph; a word wider than the line keeps a line of its own.
QList<Span> wrap(const QFontMetrics &metrics, const QString &text, Span paragraph, int width, bool tabs)
{
    QList<Span> lines;
    int pos = paragraph.start;
    while (pos < paragraph.end) {
        // lineEnd stays -1 until the first word is taken, so the first word of a line is always
        // taken even when it is too wide.
        int lineEnd = -1;
        int next = paragraph.end;
        int i = pos;
        while (i < paragraph.end) {
            int wordEnd = i;
            while (wordEnd < paragraph.end && text[wordEnd] != u' ')
                ++wordEnd;
            // Measures from the line start to the end of this word, blanks included. For "ab cd
            // ef" where only "ab cd" fits, the line is [0,5) and the next line starts at 6.
            if (lineEnd != -1 && lineWidth(metrics, text.mid(pos, wordEnd - pos), tabs) > width)
                break;
            lineEnd = wordEnd;
            // Blanks after a word belong to no line, so the next line starts at the next word.
            while (wordEnd < paragraph.end && text[wordEnd] == u' ')
                ++wordEnd;
            i = next = wordEnd;
        }
        lines.append({pos, lineEnd});
        pos = next;
    }
    // An empty paragraph never enters the loop but still gets one empty line.
    if (lines.isEmpty())
        lines.append(paragraph);
    return lines;
}

void drawLine(QPainter &painter, const QFontMetrics &metrics, const TextLine &line, bool tabs)
{
    const int baseline = line.rect.top() + metrics.ascent();
    int x = line.rect.left();
    if (tabs) {
        const QStringList parts = line.text.split(u'\t');
        for (int i = 0; i < parts.size(); ++i) {
            if (i > 0)
                x = (x - line.rect.left()) / tabStop(metrics) * tabStop(metrics) + tabStop(metrics) + line.rect.left();
            painter.drawText(x, baseline, parts[i]);
            x += metrics.horizontalAdvance(parts[i]);
        }
    } else {
        painter.drawText(x, baseline, line.text);
    }
    if (line.accelerator >= 0 && line.accelerator < line.text.size()) {
        const int left = line.rect.left() + lineWidth(metrics, line.text.left(line.accelerator), tabs);
        const int width = metrics.horizontalAdvance(line.text[line.accelerator]);
        // The underline spans the accelerator character's advance and lies below the baseline by
        // the font's underline position, at least 1 pixel down.
        const int y = baseline + qMax(1, metrics.underlinePos());
        painter.drawLine(left, y, left + width - 1, y);
    }
}

} // namespace

QString stripAccelerator(const QString &text, int *position)
{
    QString result;
    result.reserve(text.size());
    int marked = -1;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] != u'&') {
            result += text[i];
            continue;
        }
        if (++i >= text.size())
            break;
        // Only the first marked character counts, and "&&" adds a literal "&" and marks nothing.
        // For example, "&Save && E&xit" gives "Save & Exit" with position 0.
        if (text[i] != u'&' && marked < 0)
            marked = int(result.size());
        result += text[i];
    }
    if (position)
        *position = marked;
    return result;
}

int lineWidth(const QFontMetrics &metrics, const QString &line, bool expandTabs)
{
    // Without tab expansion, or when the line has no tab, the width is the plain advance.
    if (!expandTabs || !line.contains(u'\t'))
        return metrics.horizontalAdvance(line);
    int x = 0;
    const QStringList parts = line.split(u'\t');
    for (int i = 0; i < parts.size(); ++i) {
        // Uses the same stop rounding as drawLine, counted from 0, so the measured width matches
        // the drawn positions.
        if (i > 0)
            x = x / tabStop(metrics) * tabStop(metrics) + tabStop(metrics);
        x += metrics.horizontalAdvance(parts[i]);
    }
    return x;
}

QString elideEnd(const QFontMetrics &metrics, const QString &line, int width, bool expandTabs)
{
    if (lineWidth(metrics, line, expandTabs) <= width)
        return line;
    const QString ellipsis = QString::fromUtf16(Ellipsis);
    // The longest prefix that fits, found by bisection: widths grow with the prefix length.
    int low = 0;
    // high starts one below the full length because the whole line is already known to be too
    // wide. Ending with low at 0 gives "..." alone.
    int high = int(line.size()) - 1;
    while (low < high) {
        // Rounding the middle up makes `low = middle` always move forward, so the loop ends.
        const int middle = (low + high + 1) / 2;
        if (lineWidth(metrics, line.left(middle) + ellipsis, expandTabs) <= width)
            low = middle;
        else
            high = middle - 1;
    }
    return line.left(low) + ellipsis;
}

QString elidePath(const QFontMetrics &metrics, const QString &line, int width, bool expandTabs)
{
    if (lineWidth(metrics, line, expandTabs) <= width)
        return line;
    // Takes whichever separator comes later, a backslash or a slash.
    const int separator = int(qMax(line.lastIndexOf(u'\\'), line.lastIndexOf(u'/')));
    const QString ellipsis = QString::fromUtf16(Ellipsis);
    // With no separator, or only one at index 0, there is no head to shorten, so the end is cut
    // instead.
    if (separator <= 0)
        return elideEnd(metrics, line, width, expandTabs);
    const QString tail = line.mid(separator);
    if (lineWidth(metrics, ellipsis + tail, expandTabs) > width)
        return elideEnd(metrics, ellipsis + tail, width, expandTabs);
    int keep = separator;
    // Drops head characters one at a time from the right until the line fits. keep may fall to 0,
    // which leaves "...\tail".
    while (keep > 0 && lineWidth(metrics, line.left(keep) + ellipsis + tail, expandTabs) > width)
        --keep;
    return line.left(keep) + ellipsis + tail;
}

TextLayout layoutText(const QFontMetrics &metrics, const QRect &rect, const QString &text, TextFlags flags)
{
    const bool tabs = flags.testFlag(TextFlag::ExpandTabs);
    int accelerator = -1;
    // With NoPrefix the accelerator stays -1 and "&" remains ordinary text.
    QString plain = flags.testFlag(TextFlag::NoPrefix) ? text : stripAccelerator(text, &accelerator);
    // Each CR and each LF becomes a blank, so CR LF turns into two blanks and paragraphs yields a
    // single span.
    if (flags.testFlag(TextFlag::SingleLine))
        plain.replace(u'\r', u' ').replace(u'\n', u' ');

    QList<Span> spans;
    for (const Span &paragraph : paragraphs(plain)) {
        if (flags.testFlag(TextFlag::WordBreak))
            spans += wrap(metrics, plain, paragraph, rect.width(), tabs);
        else
            spans.append(paragraph);
    }

    const int lineHeight = metrics.height();
    bool cut = false;
    if (flags.testFlag(TextFlag::EndEllipsis) && spans.size() > 1) {
        // Cutting only applies when there is more than one line, and at least one line is kept
        // even in a rectangle lower than a line. For example, a height of 50 with a line height of
        // 16 keeps 3 lines.
        const int fitting = qMax(1, rect.height() / lineHeight);
        if (spans.size() > fitting) {
            spans.resize(fitting);
            cut = true;
        }
    }

    TextLayout layout;
    const int total = int(spans.size()) * lineHeight;
    int top = rect.top();
    // The lines are aligned as one block. With VCenter, a block taller than the rectangle starts
    // above its top.
    if (flags.testFlag(TextFlag::VCenter))
        top += (rect.height() - total) / 2;
    else if (flags.testFlag(TextFlag::Bottom))
        top = rect.bottom() + 1 - total;

    for (int i = 0; i < spans.size(); ++i) {
        TextLine line;
        line.text = plain.mid(spans[i].start, spans[i].end - spans[i].start);
        // accelerator is an index into `plain`; here it is turned into an index within this line.
        if (accelerator >= spans[i].start && accelerator < spans[i].end)
            line.accelerator = accelerator - spans[i].start;
        const bool last = i == spans.size() - 1;
        if (cut && last) {
            // The cut last line gets "..." appended before it is elided, so it ends in an ellipsis
            // even when its own text would fit.
            line.text = elideEnd(metrics, line.text + QString::fromUtf16(Ellipsis), rect.width(), tabs);
        } else if (lineWidth(metrics, line.text, tabs) > rect.width()) {
            if (flags.testFlag(TextFlag::PathEllipsis))
                line.text = elidePath(metrics, line.text, rect.width(), tabs);
            else if (flags.testFlag(TextFlag::EndEllipsis))
                line.text = elideEnd(metrics, line.text, rect.width(), tabs);
        }
        // An accelerator cut away by an ellipsis is no longer shown.
        if (line.accelerator >= 0
            && line.text.mid(line.accelerator, 1) != plain.mid(spans[i].start + line.accelerator, 1))
            line.accelerator = -1;

        const int width = lineWidth(metrics, line.text, tabs);
        int left = rect.left();
        if (flags.testFlag(TextFlag::HCenter))
            left += (rect.width() - width) / 2;
        else if (flags.testFlag(TextFlag::Right))
            left = rect.right() + 1 - width;
        line.rect = QRect(left, top + i * lineHeight, width, lineHeight);
        // A null rectangle means no line has been added yet, so the first line's rectangle starts
        // the union.
        layout.bounds = layout.bounds.isNull() ? line.rect : layout.bounds.united(line.rect);
        layout.lines.append(line);
    }
    return layout;
}

QRect drawText(QPainter &painter, const QRect &rect, const QString &text, TextFlags flags)
{
    // The metrics come from the painter's current font, so the font must be set before the call.
    const QFontMetrics metrics(painter.font());
    const TextLayout layout = layoutText(metrics, rect, text, flags);
    for (const TextLine &line : layout.lines)
        drawLine(painter, metrics, line, flags.testFlag(TextFlag::ExpandTabs));
    return layout.bounds;
}

QSize textSize(const QFontMetrics &metrics, const QString &text, TextFlags flags, int width)
{
    const bool blank = flags.testFlag(TextFlag::NoPrefix) ? text.isEmpty() : stripAccelerator(text).isEmpty();
    // The rectangle is 2^20 pixels high so no line is cut. Alignment and ellipsis flags are masked
    // out so that the unelided text is measured from the left edge.
    const TextLayout layout = layoutText(metrics, QRect(0, 0, width, 1 << 20), blank ? QStringLiteral(" ") : text,
                                         flags
                                             & ~(TextFlags(TextFlag::HCenter) | TextFlag::Right | TextFlag::VCenter
                                                 | TextFlag::Bottom | TextFlag::EndEllipsis | TextFlag::PathEllipsis));
    int widest = 0;
    for (const TextLine &line : layout.lines)
        widest = qMax(widest, line.rect.width());
    // The height is the number of lines times the line height, which is how layoutText stacks
    // them.
    return QSize(widest, int(layout.lines.size()) * metrics.height());
}

} // namespace Visual
