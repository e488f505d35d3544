/*
 * Turns fluent setter calls into RFC 822 message bytes and writes them into a directory tree laid
 * out as Windows Mail folders or as a Maildir. MailBuilder's setters only store values, except
 * that to() and cc() format each mailbox at once. build() then writes the headers and the body:
 * one text part or a multipart/alternative, wrapped in multipart/mixed when there are attachments.
 * StoreBuilder maps folder names to directories, creating them as it goes, and names files from
 * one counter shared by all folders. writeSample generates inbox and sent messages from a Sample.
 */
#include "platform/eml/StoreBuilder.h"

#include "base/Errors.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QUrl>

namespace Eml {

namespace {

bool isAscii(const QString &text)
{
    // Only printable ASCII 32 to 126 and tab pass, so CR, LF, other control characters and any
    // non-ASCII character force encoding.
    for (const QChar c : text)
        if (c.unicode() > 126 || (c.unicode() < 32 && c != QLatin1Char('\t')))
            return false;
    return true;
}

QByteArray encodeWord(const QString &text)
{
    if (isAscii(text))
        return text.toUtf8();
    // A non-ASCII subject or name becomes one RFC 2047 B-encoded UTF-8 word.
    return "=?UTF-8?B?" + text.toUtf8().toBase64() + "?=";
}

QByteArray mailbox(const QString &address, const QString &name)
{
    if (name.isEmpty())
        return address.toUtf8();
    // ASCII names are quoted with inner quotes escaped, e.g. Jan "J" Novak gives "Jan \"J\" Novak"
    // <address>. Non-ASCII names become an unquoted encoded word.
    const QByteArray shown = isAscii(name) ? '"' + name.toUtf8().replace('"', "\\\"") + '"' : encodeWord(name);
    return shown + " <" + address.toUtf8() + '>';
}

QByteArray zoneOffset(const QDateTime &dateTime)
{
    const int seconds = dateTime.offsetFromUtc();
    // The sign comes from seconds, so negative offsets keep their "-". For example 3600 s gives
    // "+0100" and -19800 s (330 minutes) gives "-0530".
    const int minutes = std::abs(seconds) / 60;
    return QByteArray(seconds < 0 ? "-" : "+") + QByteArray::number(minutes / 60).rightJustified(2, '0')
           + QByteArray::number(minutes % 60).rightJustified(2, '0');
}

QByteArray dateText(const QDateTime &dateTime)
{
    // The C locale keeps day and month names in English whatever the system locale, e.g. "Mon, 01
    // Jan 2024 08:00:00 +0100".
    return QLocale::c().toString(dateTime, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss ")).toLatin1()
           + zoneOffset(dateTime);
}

QByteArray base64Lines(const QByteArray &data)
{
    const QByteArray encoded = data.toBase64();
    QByteArray out;
    // The reservation allows two CRLF bytes per full line plus the final line. For example, 100
    // bytes encode to 136 characters, which become lines of 76 and 60. Empty data gives empty
    // output.
    out.reserve(encoded.size() + encoded.size() / 76 * 2 + 2);
    for (qsizetype i = 0; i < encoded.size(); i += 76)
        out += encoded.mid(i, 76) + "\r\n";
    return out;
}

QByteArray textPart(const QString &text, const char *subtype)
{
    // Text is always base64-encoded, so any characters and line lengths survive transport.
    return QByteArray("Content-Type: text/") + subtype
           + "; charset=UTF-8\r\n"
             "Content-Transfer-Encoding: base64\r\n\r\n"
           + base64Lines(text.toUtf8());
}

QByteArray fileNameParameter(const QString &fileName)
{
    // ASCII names use a quoted filename= with double quotes removed. Other names use the RFC 2231
    // filename* form with percent-encoded UTF-8.
    if (isAscii(fileName))
        return "filename=\"" + fileName.toUtf8().replace('"', "") + '"';
    return "filename*=UTF-8''" + QUrl::toPercentEncoding(fileName);
}

void writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    // A failed open and a short write both throw.
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
        throw EOrvIoError(QStringLiteral("Testovací zprávu nelze zapsat."),
                          QStringLiteral("%1: %2").arg(path, file.errorString()));
}

} // namespace

MailBuilder &MailBuilder::from(const QString &address, const QString &name)
{
    // The address and name are stored as a two-element list; build() reads them with at(0) and
    // at(1). Unlike to() and cc(), repeated calls replace the previous sender.
    m_from = {address, name};
    return *this;
}

MailBuilder &MailBuilder::to(const QString &address, const QString &name)
{
    m_to << QString::fromUtf8(mailbox(address, name));
    return *this;
}

MailBuilder &MailBuilder::cc(const QString &address, const QString &name)
{
    m_cc << QString::fromUtf8(mailbox(address, name));
    return *this;
}

MailBuilder &MailBuilder::subject(const QString &subject)
{
    m_subject = subject;
    return *this;
}
MailBuilder &MailBuilder::date(const QDateTime &date)
{
    m_date = date;
    return *this;
}
MailBuilder &MailBuilder::received(const QDateTime &received)
{
    m_received = received;
    return *this;
}
MailBuilder &MailBuilder::messageId(const QString &id)
{
    m_messageId = id;
    return *this;
}
MailBuilder &MailBuilder::plainBody(const QString &text)
{
    m_plain = text;
    return *this;
}
MailBuilder &MailBuilder::htmlBody(const QString &html)
{
    m_html = html;
    return *this;
}
MailBuilder &MailBuilder::rawHeader(const QByteArray &line)
{
    m_rawHeaders << line;
    return *this;
}

MailBuilder &MailBuilder::attach(const QString &fileName, const QByteArray &data, const QByteArray &mimeType)
{
    m_attachments << Attachment{fileName, data, mimeType};
    return *this;
}

MailBuilder &MailBuilder::attachMessage(const QString &fileName, const QByteArray &message)
{
    // The message flag makes build() insert these bytes without transfer encoding.
    m_attachments << Attachment{fileName, message, "message/rfc822", true};
    return *this;
}

QByteArray MailBuilder::build() const
{
    QByteArray out;
    // The date follows the last semicolon, where receivedTime looks for it.
    if (m_received.isValid())
        out += "Received: from mail.example.org by mx.orvanta.cz; " + dateText(m_received) + "\r\n";
    if (!m_from.isEmpty())
        out += "From: " + mailbox(m_from.at(0), m_from.at(1)) + "\r\n";
    if (!m_to.isEmpty())
        out += "To: " + m_to.join(QLatin1String(",\r\n ")).toUtf8() + "\r\n";
    if (!m_cc.isEmpty())
        out += "Cc: " + m_cc.join(QLatin1String(",\r\n ")).toUtf8() + "\r\n";
    // The subject is always written, and is empty when unset.
    out += "Subject: " + encodeWord(m_subject) + "\r\n";
    if (m_date.isValid())
        out += "Date: " + dateText(m_date) + "\r\n";
    if (!m_messageId.isEmpty())
        out += "Message-ID: <" + m_messageId.toUtf8() + ">\r\n";
    // Raw headers go verbatim after the standard ones and before MIME-Version.
    for (const QByteArray &line : m_rawHeaders)
        out += line + "\r\n";
    out += "MIME-Version: 1.0\r\n";

    QByteArray body;
    // isNull, not isEmpty, decides here: a body set to "" still counts as present. With neither
    // body set, an empty plain part is written.
    if (!m_html.isNull() && !m_plain.isNull()) {
        // The base64 alphabet has no "_", so this fixed boundary cannot occur inside the encoded
        // parts.
        const QByteArray boundary = "=_orv_alt";
        body = "Content-Type: multipart/alternative; boundary=\"" + boundary
               + "\"\r\n\r\n"
                 "--"
               + boundary + "\r\n" + textPart(m_plain, "plain") + "--" + boundary + "\r\n" + textPart(m_html, "html")
               + "--" + boundary + "--\r\n";
    } else if (!m_html.isNull()) {
        body = textPart(m_html, "html");
    } else {
        body = textPart(m_plain, "plain");
    }

    // Without attachments, the body's own Content-Type directly follows the message headers.
    if (m_attachments.isEmpty())
        return out + body;

    // An attached message is kept as it is, so its own boundaries must differ from this
    // one: the boundary then names a hash of what it encloses.
    QByteArray boundary = "=_orv_mixed";
    QCryptographicHash enclosed(QCryptographicHash::Sha1);
    bool hasMessage = false;
    for (const Attachment &a : m_attachments) {
        enclosed.addData(a.data);
        hasMessage = hasMessage || a.message;
    }
    // Example: with a message among two attachments, SHA-1 runs over both data blocks in order and
    // 20 hex digits are appended, giving "=_orv_mixed_" followed by the hash prefix. When every
    // attachment is base64-encoded, the fixed boundary is kept.
    if (hasMessage)
        boundary += '_' + enclosed.result().toHex().left(20);
    out += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
    out += "--" + boundary + "\r\n" + body;
    for (const Attachment &a : m_attachments) {
        out += "--" + boundary + "\r\n";
        out += "Content-Type: " + a.mimeType + "\r\n";
        out += "Content-Disposition: attachment; " + fileNameParameter(a.fileName) + "\r\n";
        if (a.message) {
            // 7 bit as built; a message must not be transfer-encoded (RFC 2046, 5.2.1).
            out += "\r\n" + a.data;
            // This makes sure the next delimiter starts on its own line.
            if (!a.data.endsWith("\r\n"))
                out += "\r\n";
            continue;
        }
        out += "Content-Transfer-Encoding: base64\r\n\r\n";
        out += base64Lines(a.data);
    }
    out += "--" + boundary + "--\r\n";
    return out;
}

StoreBuilder::StoreBuilder(const QString &root, Layout layout)
    : m_root(root)
    , m_layout(layout)
{
    QDir().mkpath(root);
}

QString StoreBuilder::sentName() const
{
    // The Maildir name "Sent" becomes the directory ".Sent" in folderPath.
    return m_layout == Layout::Maildir ? QStringLiteral("Sent") : QStringLiteral("Sent Items");
}

QString StoreBuilder::folderPath(const QString &folderName) const
{
    const QDir root(m_root);
    if (m_layout == Layout::WindowsMail) {
        const QString path = root.filePath(folderName);
        QDir().mkpath(path);
        return path;
    }
    // The inbox name is matched case-insensitively and maps to the root. For example, "Sent" maps
    // to root/.Sent, which gets cur, new and tmp. Repeated calls only recreate what already
    // exists.
    const QString path = folderName.compare(inboxName(), Qt::CaseInsensitive) == 0
                             ? m_root
                             : root.filePath(QLatin1Char('.') + folderName);
    for (const char *sub : {"cur", "new", "tmp"})
        QDir().mkpath(QDir(path).filePath(QString::fromLatin1(sub)));
    return path;
}

QString StoreBuilder::addMessage(const QString &folderName, const MailBuilder &mail)
{
    const QString dir = folderPath(folderName);
    // One counter serves the whole builder, so numbers are unique across folders and sort in write
    // order. Message 3 becomes 00000003.eml, or in a Maildir
    // cur/1700000000.M00000003P1.orvanta:2,S. The fixed time part keeps the output free of the
    // clock.
    const int n = ++m_sequence;
    const QString path = m_layout == Layout::WindowsMail
                             ? QDir(dir).filePath(QStringLiteral("%1.eml").arg(n, 8, 10, QLatin1Char('0')))
                             : QDir(dir).filePath(
                                 QStringLiteral("cur/1700000000.M%1P1.orvanta:2,S").arg(n, 8, 10, QLatin1Char('0')));
    writeFile(path, mail.build());
    return path;
}

void StoreBuilder::writeSample(const Sample &sample)
{
    // An empty address list falls back to one placeholder, so the modulo below never divides by
    // zero.
    const QStringList addresses = sample.addresses.isEmpty() ? QStringList{QStringLiteral("nekdo@example.org")}
                                                             : sample.addresses;
    const auto make = [&](int i, bool sent) {
        // Addresses rotate: with two addresses, even i uses the first and odd i the second.
        const QString other = addresses.at(i % addresses.size());
        // With the defaults of 08:00 and 37 minutes apart, i = 2 gives 09:14.
        const QDateTime when = sample.start.addSecs(qint64(i) * sample.minutesApart * 60);
        MailBuilder mail;
        // Only received messages get a Received header, and it carries the same time as Date.
        if (sent)
            mail.from(sample.ownAddress).to(other);
        else
            mail.from(other, QStringLiteral("Odesílatel %1").arg(i)).to(sample.ownAddress).received(when);
        mail.subject(QStringLiteral("%1 zpráva č. %2")
                         .arg(sent ? QStringLiteral("Odeslaná") : QStringLiteral("Přijatá"))
                         .arg(i))
            .date(when)
            .messageId(
                QStringLiteral("%1.%2@orvanta.test").arg(sent ? QStringLiteral("s") : QStringLiteral("i")).arg(i))
            .plainBody(QStringLiteral("Dobrý den,\r\ntoto je zpráva %1.\r\n").arg(i))
            .htmlBody(QStringLiteral("<p>Dobrý den,<br>toto je zpráva <b>%1</b>.</p>").arg(i));
        // With attachmentEvery = 5, messages 0, 5, 10 and so on get an attachment. 0 turns
        // attachments off and also keeps the modulo from dividing by zero.
        if (sample.attachmentEvery > 0 && i % sample.attachmentEvery == 0)
            mail.attach(QStringLiteral("příloha-%1.txt").arg(i), QByteArray("obsah ") + QByteArray::number(i),
                        "text/plain");
        return mail;
    };
    // Both folders are created even when their count is zero.
    folderPath(inboxName());
    folderPath(sentName());
    // Inbox and sent messages both number from 0; the message id prefixes "i" and "s" keep them
    // distinct.
    for (int i = 0; i < sample.inboxCount; ++i)
        addMessage(inboxName(), make(i, false));
    for (int i = 0; i < sample.sentCount; ++i)
        addMessage(sentName(), make(i, true));
}

} // namespace Eml
