#pragma once

#include <QString>

namespace Orv {

// Text from mail, downloads or the database made safe for a terminal and for file names.
// A subject or page title can carry escape sequences that would recolour, retitle or rewrite
// the user's terminal when a headless run prints it.

// C0 controls, DEL and C1 controls (ESC and CSI, U+009B, among them).
bool isControlCharacter(char32_t c);
// Unicode format characters (category Cf): bidi overrides and isolates, zero-width marks,
// the byte order mark, tags.
bool isFormatCharacter(char32_t c);

// Every control character except tab and line feed becomes U+FFFD, so an escape sequence
// shows as text instead of acting; a CR of a CR LF pair is dropped.
QString printableText(const QString &text);
// One field of a tab-separated line: tab and line breaks also become a blank, so a field
// never splits the line.
QString printableField(const QString &text);

} // namespace Orv
