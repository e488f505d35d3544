#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// Plain text to and from RTF, for the rich-text notes and memos the contact database keeps.
// Writing puts every character outside printable ASCII as a Unicode escape "\uN" followed by
// its Windows-1250 byte ("\'hh") as the fallback for readers without Unicode, or "?" when
// the code page has none; so Czech text reads back right in any RTF reader. Reading keeps
// the text runs of the body and drops the font, colour and style tables, pictures and
// "\*" destinations; "\'hh" is decoded with the code page of the current font's charset.
namespace Orv::RtfText {

// `text` as RTF body text: "\", "{", "}" escaped, line breaks as "\par ", tabs as "\tab ",
// other characters as described above. The result starts no group and ends none.
QString escape(const QString &text);

// A whole RTF document holding `text` in one plain paragraph style.
QString fromPlainText(const QString &text);

// The text an RTF reader shows: paragraphs and line breaks as "\n", tabs as "\t".
// Malformed input never fails: unbalanced groups end at the end of the text.
QString toPlainText(const QString &rtf);

// For RTF readers of other kinds (the HTML an e-mail body encapsulates): the pieces every
// reader needs the same.
struct ControlWord
{
    QStringView word;
    std::optional<int> parameter;
};

// Reads the control word whose letters start at `pos` and moves `pos` past it: the ASCII
// letters, a signed parameter of at most ten digits (a longer one is no parameter) and the
// one space that ends the word.
ControlWord readControlWord(QStringView rtf, qsizetype &pos);

// The character a typographic control word stands for ("emdash", "bullet", the quotes), or
// a null QChar.
QChar characterOfWord(QStringView word);

} // namespace Orv::RtfText
