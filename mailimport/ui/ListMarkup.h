#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <array>

class QPainter;
class QRect;

namespace MailUi {

// The in-line markup of the mail import's list lines: plain text with "$" + two-letter
// commands that pick icons and fonts, move to tab stops, draw separators and hide key data
// inside the visible text ("$IC$R11,5,7$R0Alfa s.r.o." shows a firm icon and "Alfa s.r.o.").
//
// Every "$" starts a command of the next two characters, compared in upper case:
//   B1 B0            bold on / off in the current font
//   TA … TF          move to tab stop A … F
//   AL AR            following runs left- / right-aligned (a right-aligned run ends at x)
//   D0, DA … DF      a separator to the right edge / of 10, 15 … 35 pixels
//   FA FB FC         font A (normal), B (emphasis), C (fixed pitch)
//   P0, PA … PF      indent of the following lines: none / tab stop A … F
//   R1 R0            hidden on / off: runs and icons are not drawn while hidden
//   IA … IZ          icon 0 … 25 of the icon strip (nothing when the strip has fewer)
// Any other code draws nothing, and a "$" closer than two characters to the end of its line
// is a command without code. "$$" is a literal "$": escape() protects text from mail or the
// database inside a line, so a "$" there shows as typed.
class ListMarkup
{
public:
    struct Token
    {
        enum class Kind { Text, Command, LineBreak };
        Kind kind = Kind::Text;
        QString text; // the run (Text) or the code in upper case (Command)
        bool operator==(const Token &other) const = default;
    };

    // What a list draws with. Tab stops in pixels from the item's left edge.
    struct Style
    {
        std::array<int, 6> tabs{20, 40, 60, 80, 100, 120};
        QFont font; // font A; B and C derive from it
        QColor colorA = Qt::black;
        QColor colorB = Qt::red;
        bool boldB = true;
        bool underlineB = false;
        QStringList familiesC{QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")};
        QColor colorC = QColor(0, 128, 0);
        QList<QPixmap> icons; // icon strip: $IA is icons[0]
    };

    static QList<Token> parse(const QString &text);
    // The text between the first "$R1" and the following "$R0" (empty when none).
    static QString hiddenPart(const QString &text);
    // What a user sees: the text runs outside hidden parts, commands removed.
    static QString visibleText(const QString &text);
    // `text` as a literal inside a line ("$" doubled).
    static QString escape(const QString &text);

    // Draws `text` into `rect`. The painter's pen colour is the text colour until a font
    // command changes it. Lines separated by CR LF are stacked; lines that would pass the
    // bottom of `rect` are left out.
    static void draw(QPainter &painter, const QRect &rect, const QString &text, const Style &style);

    // The main window's look: tab A 16, tab B 32, font B navy and underlined, not bold.
    static Style mainWindowStyle(const QFont &font, const QList<QPixmap> &icons);
};

} // namespace MailUi
