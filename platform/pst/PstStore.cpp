/*
 * Reads an Outlook .pst file through libpff and presents it as a small object model.
 * NameSpace::open opens the file into a Store that every folder, item list, message and attachment
 * then shares by shared_ptr, so the file stays open while any of them lives. Each object holds an
 * ItemHandle, which owns one libpff item and its node number. Attachments and items reached
 * through a list are re-read from the file by node number and index when needed. Hard libpff
 * failures go through Store::fail and become EOrvIoError, while damaged single properties read as
 * missing. MailItem::emlText turns a message, with its attachments and nested messages, into mail
 * text through Eml::MailBuilder.
 */
#include "platform/pst/PstStore.h"

#include "platform/pst/PstFilter.h"
#include "platform/pst/RtfHtml.h"

#include "platform/eml/StoreBuilder.h"

#include "base/Errors.h"
#include "base/Paths.h"
#include "base/RtfText.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QStringDecoder>

#include <libpff.h>

#include <cstdio>

// Every warning in this file goes to this category, including the details that Store::fail logs
// before throwing.
Q_LOGGING_CATEGORY(lcPst, "orvanta.platform.pst")

namespace Pst {

namespace {

// Gives the free functions here a tr() whose translation context is Pst::Store, so their texts are
// translated with the class's own.
struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(Pst::Store)
};

// MAPI property tags that libpff has no convenience call for.
constexpr uint32_t PropSubject = 0x0037;
// Read from the message store item; storeRecordKey expects exactly RecordKeyBytes of it.
constexpr uint32_t PropRecordKey = 0x0FF9;
// Read from the message store item; GetIpmSubtree takes the folder's node number from its last
// four bytes.
constexpr uint32_t PropIpmSubtreeEntryId = 0x35E0;
constexpr uint32_t PropSentRepresentingName = 0x0042;
constexpr uint32_t PropSentRepresentingEmail = 0x0065;
// Read per recipient record set; emlText writes type 1 as To and type 2 as Cc, and Recipients()
// uses 1 when the property is absent.
constexpr uint32_t PropRecipientType = 0x0C15;
constexpr uint32_t PropSenderName = 0x0C1A;
constexpr uint32_t PropSenderEmail = 0x0C1F;
constexpr uint32_t PropDisplayTo = 0x0E04;
constexpr uint32_t PropInternetMessageId = 0x1035;
constexpr uint32_t PropDisplayName = 0x3001;
constexpr uint32_t PropEmailAddress = 0x3003;
constexpr uint32_t PropContainerClass = 0x3613;
constexpr uint32_t PropAttachFilename = 0x3704;
constexpr uint32_t PropAttachLongFilename = 0x3707;
constexpr uint32_t PropSmtpAddress = 0x39FE;
// Read from the message's first record set to choose the decoder for the HTML body in decodeHtml.
constexpr uint32_t PropInternetCodepage = 0x3FDE;
constexpr uint32_t PropSenderSmtp = 0x5D01;
// Messages attached inside attached messages are written this deep, no deeper.
constexpr int MaxAttachedDepth = 8;
constexpr uint32_t PropSentRepresentingSmtp = 0x5D02;

struct PffErrorFree
{
    void operator()(libpff_error_t *e) const { libpff_error_free(&e); }
};
using PffErrorPtr = std::unique_ptr<libpff_error_t, PffErrorFree>;
struct PffItemFree
{
    void operator()(libpff_item_t *i) const { libpff_item_free(&i, nullptr); }
};
using PffItemPtr = std::unique_ptr<libpff_item_t, PffItemFree>;
struct PffRecordSetFree
{
    void operator()(libpff_record_set_t *s) const { libpff_record_set_free(&s, nullptr); }
};
using PffRecordSetPtr = std::unique_ptr<libpff_record_set_t, PffRecordSetFree>;
struct PffRecordEntryFree
{
    void operator()(libpff_record_entry_t *e) const { libpff_record_entry_free(&e, nullptr); }
};
using PffRecordEntryPtr = std::unique_ptr<libpff_record_entry_t, PffRecordEntryFree>;

// Collects libpff's error chain and frees it; every failing call goes through here.
class PffError
{
public:
    // Overloads unary & so that `&error` passes the libpff_error_t** that every libpff call
    // expects as its last argument.
    libpff_error_t **operator&() { return &m_error; }
    // Frees a chain that text() did not already consume, so an error that is only logged or
    // ignored is not leaked.
    ~PffError()
    {
        if (m_error)
            libpff_error_free(&m_error);
    }
    // Prints the chain into a fixed 2048-byte buffer and frees it. simplified() folds libpff's
    // multi-line output into one line for the log and the exception detail.
    QString text()
    {
        if (!m_error)
            return QStringLiteral("unknown libpff error");
        char buffer[2048] = {};
        libpff_error_sprint(m_error, buffer, sizeof buffer);
        libpff_error_free(&m_error);
        return QString::fromUtf8(buffer).simplified();
    }

private:
    libpff_error_t *m_error = nullptr;
};

// The user-facing text shows only the file name, not the path; the full path goes into the detail
// that fail() builds.
QString msgCannotRead(const QString &fileName)
{
    return Tr::tr("Poštovní soubor „%1“ nelze přečíst, je poškozený nebo to není soubor .pst.")
        .arg(QFileInfo(fileName).fileName());
}

// A message identifier: eight zeros, the store's record key in hex, the node number.
const QString MessageIdPrefix = QStringLiteral("00000000");
// A record key in bytes; as upper-case hex it takes RecordKeyDigits characters.
constexpr int RecordKeyBytes = 16;
constexpr int RecordKeyDigits = 2 * RecordKeyBytes;
// 8 + 32 + 8 = 48 characters. messageNode uses this length to tell a store-qualified identifier
// from a bare node number.
constexpr int MessageIdLength = 8 + RecordKeyDigits + 8;

// Eight upper-case hex digits with leading zeros, e.g. node 255 gives "000000FF"; this is the bare
// form of folder and message identifiers.
QString idText(quint32 id)
{
    return QStringLiteral("%1").arg(id, 8, 16, QLatin1Char('0')).toUpper();
}

// Accepts 1 to 8 hex digits, ignoring surrounding blanks, so every value idText writes reads back.
// An empty text, a longer text or a non-hex character gives nullopt, e.g. " 1a2B " gives 0x1A2B
// and "123456789" is refused.
std::optional<quint32> idFromText(const QString &text)
{
    bool ok = false;
    const QString t = text.trimmed();
    const quint32 id = t.toUInt(&ok, 16);
    if (!ok || t.isEmpty() || t.size() > 8)
        return std::nullopt;
    return id;
}

// FILETIME counts 100 ns ticks, so dividing by 10000 gives milliseconds. For example
// 116444736000000000 ticks gives 11644473600000 ms, which minus the difference is 0 ms after the
// Unix epoch. Zero is treated as "no time" and gives an invalid QDateTime.
QDateTime fromFiletime(uint64_t filetime)
{
    if (filetime == 0)
        return {};
    constexpr qint64 EpochDifferenceMs = 11644473600000LL; // 1601-01-01 to 1970-01-01
    const qint64 ms = qint64(filetime / 10000) - EpochDifferenceMs;
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toLocalTime();
}

// Subjects in .pst files may start with U+0001 and a length character that mark the
// prefix ("RE: "); Outlook shows the text without them.
QString cleanSubject(QString subject)
{
    if (subject.size() >= 2 && subject.at(0) == QChar(0x01))
        subject.remove(0, 2);
    return subject;
}

} // namespace

namespace Internal {

// Closes, then frees the file; used only once the file has been opened successfully (see
// NameSpace::open).
struct PffFileFree
{
    void operator()(libpff_file_t *file) const
    {
        libpff_file_close(file, nullptr);
        libpff_file_free(&file, nullptr);
    }
};

// One per opened .pst, shared by every object built from it; its members are set once in
// NameSpace::open and then only read.
struct Store
{
    std::unique_ptr<libpff_file_t, PffFileFree> file;
    QString fileName;
    // The message store's record key as 32 upper-case hex digits: node numbers repeat from
    // one .pst to the next, the key tells the stores apart.
    QString recordKey;

    // E.g. node 0x1234 gives "00000000", the 32-digit key, then "00001234", 48 characters in all.
    QString messageEntryId(quint32 id) const { return MessageIdPrefix + recordKey + idText(id); }

    // A message's node number from its identifier: the store-qualified form of this
    // store, or the bare node number that earlier versions stored.
    std::optional<quint32> messageNode(const QString &entryID) const
    {
        // The key part is compared without regard to case, so an identifier that was upper- or
        // lower-cased elsewhere is still recognised; a 48-character identifier of another store
        // gives nullopt.
        const QString t = entryID.trimmed();
        if (t.size() == MessageIdLength) {
            if (!t.startsWith(MessageIdPrefix)
                || t.mid(MessageIdPrefix.size(), RecordKeyDigits).compare(recordKey, Qt::CaseInsensitive) != 0)
                return std::nullopt;
            return idFromText(t.right(8));
        }
        // Any other length is read as a bare node number, which idFromText refuses when it is
        // longer than 8 digits.
        return idFromText(t);
    }

    // Logs the full detail (file, what was being read, libpff's text) and throws a user-readable
    // EOrvIoError, so callers may treat it as not returning.
    [[noreturn]] void fail(PffError &error, const QString &what) const
    {
        const QString detail = QStringLiteral("%1: %2: %3").arg(fileName, what, error.text());
        qCWarning(lcPst).noquote() << detail;
        throw EOrvIoError(msgCannotRead(fileName), detail);
    }

    // libpff returns 1 when found, 0 when no item has that node number and -1 on error. Only -1
    // throws; 0 gives a null pointer that the callers check.
    PffItemPtr itemById(quint32 id) const
    {
        libpff_item_t *item = nullptr;
        PffError error;
        const int rc = libpff_file_get_item_by_identifier(file.get(), id, &item, &error);
        if (rc == -1)
            fail(error, QStringLiteral("item %1").arg(idText(id)));
        return PffItemPtr(rc == 1 ? item : nullptr);
    }
};

// A libpff item owned together with its node number, which is read once so that re-opening by id
// and building identifiers need no further libpff call.
struct ItemHandle
{
    PffItemPtr item;
    quint32 id = 0;

    // Takes ownership of `raw` before asking for its identifier, so the item is still freed when
    // that call fails and fail() throws.
    static std::unique_ptr<ItemHandle> adopt(const Store &store, libpff_item_t *raw)
    {
        auto handle = std::make_unique<ItemHandle>();
        handle->item.reset(raw);
        PffError error;
        if (libpff_item_get_identifier(raw, &handle->id, &error) != 1)
            store.fail(error, QStringLiteral("item identifier"));
        return handle;
    }
};

} // namespace Internal

namespace {

using Internal::ItemHandle;
using Internal::Store;

// The entry of that property type in one record set of the item. The set is kept with the
// entry: libpff's entry points into it. `entry` is null when the property is absent.
struct RecordEntry
{
    PffRecordSetPtr set;
    PffRecordEntryPtr entry; // destroyed before its set
};

// Both libpff calls pass no error object, so a missing set, a missing property and a read error
// all look alike: an empty `entry`. `set` is an index into the item's record sets; recipients have
// one set each.
RecordEntry recordEntry(libpff_item_t *item, int set, uint32_t type)
{
    RecordEntry found;
    libpff_record_set_t *rawSet = nullptr;
    if (libpff_item_get_record_set_by_index(item, set, &rawSet, nullptr) != 1)
        return found;
    found.set.reset(rawSet);
    libpff_record_entry_t *rawEntry = nullptr;
    // MATCH_ANY_VALUE_TYPE finds the property whatever value type it was stored with, so e.g. an
    // 8-bit and a Unicode string are both found.
    if (libpff_record_set_get_entry_by_type(found.set.get(), type, 0, &rawEntry,
                                            LIBPFF_ENTRY_VALUE_FLAG_MATCH_ANY_VALUE_TYPE, nullptr)
        == 1)
        found.entry.reset(rawEntry);
    return found;
}

// A string property read through the item's record set (folders, attachments, recipients).
std::optional<QString> recordString(libpff_item_t *item, int set, uint32_t type)
{
    const RecordEntry found = recordEntry(item, set, type);
    libpff_record_entry_t *entry = found.entry.get();
    size_t size = 0;
    // The size counts the terminating zero; a size of 0 means no text and reads as absent.
    if (!entry || libpff_record_entry_get_data_as_utf8_string_size(entry, &size, nullptr) != 1 || size == 0)
        return std::nullopt;
    QByteArray buffer(qsizetype(size), '\0');
    if (libpff_record_entry_get_data_as_utf8_string(entry, reinterpret_cast<uint8_t *>(buffer.data()), size, nullptr)
        != 1)
        return std::nullopt;
    // fromUtf8 on constData() stops at the first zero byte, so the terminator is not part of the
    // result.
    return QString::fromUtf8(buffer.constData());
}

// Unlike recordString, a present property with no data gives an empty array rather than nullopt,
// so "absent" and "empty" stay apart.
std::optional<QByteArray> recordBytes(libpff_item_t *item, int set, uint32_t type)
{
    const RecordEntry found = recordEntry(item, set, type);
    size_t size = 0;
    if (!found.entry || libpff_record_entry_get_data_size(found.entry.get(), &size, nullptr) != 1)
        return std::nullopt;
    QByteArray data(qsizetype(size), '\0');
    if (size > 0
        && libpff_record_entry_get_data(found.entry.get(), reinterpret_cast<uint8_t *>(data.data()), size, nullptr)
               != 1)
        return std::nullopt;
    return data;
}

// The message store's record key; a store without a readable one gets zeros (its
// messages are then told apart from other stores' only by node number, as before).
QString storeRecordKey(const Store &store)
{
    libpff_item_t *raw = nullptr;
    PffError error;
    // The message store item is freed when this block ends; only the hex key is kept.
    if (libpff_file_get_message_store(store.file.get(), &raw, &error) == 1) {
        const PffItemPtr messageStore(raw);
        const std::optional<QByteArray> key = recordBytes(messageStore.get(), 0, PropRecordKey);
        // A key of any length other than 16 bytes is treated as unreadable, because identifiers
        // need exactly RecordKeyDigits digits.
        if (key && key->size() == RecordKeyBytes)
            return QString::fromLatin1(key->toHex().toUpper());
    }
    qCWarning(lcPst).noquote() << store.fileName << "has no record key; message identifiers use zeros";
    return QString(RecordKeyDigits, QLatin1Char('0'));
}

// libpff reads an unsigned 32-bit value, which is returned as signed, so values above 0x7FFFFFFF
// come out negative.
std::optional<qint32> recordInt32(libpff_item_t *item, int set, uint32_t type)
{
    const RecordEntry found = recordEntry(item, set, type);
    uint32_t value = 0;
    if (!found.entry || libpff_record_entry_get_data_as_32bit_integer(found.entry.get(), &value, nullptr) != 1)
        return std::nullopt;
    return qint32(value);
}

// A message string property; libpff converts with the message's code page. A damaged
// property reads as missing (logged), so that one bad field does not hide the message.
std::optional<QString> messageString(libpff_item_t *message, uint32_t type)
{
    size_t size = 0;
    PffError error;
    // rc 0 means the property is absent and is not logged; only -1 is logged. The error object
    // still holds the chain from the size call only if text() did not run.
    const int rc = libpff_message_get_entry_value_utf8_string_size(message, type, &size, &error);
    if (rc == -1)
        qCWarning(lcPst).noquote() << "property" << Qt::hex << type << error.text();
    if (rc != 1 || size == 0)
        return std::nullopt;
    QByteArray buffer(qsizetype(size), '\0');
    if (libpff_message_get_entry_value_utf8_string(message, type, reinterpret_cast<uint8_t *>(buffer.data()), size,
                                                   &error)
        != 1) {
        qCWarning(lcPst).noquote() << "property" << Qt::hex << type << error.text();
        return std::nullopt;
    }
    return QString::fromUtf8(buffer.constData());
}

// Tries the tags in order and returns the first value that is not blank, untrimmed. If every one
// is absent or blank the result is empty.
QString firstOf(libpff_item_t *message, std::initializer_list<uint32_t> types)
{
    for (uint32_t type : types) {
        const std::optional<QString> value = messageString(message, type);
        if (value && !value->trimmed().isEmpty())
            return *value;
    }
    return {};
}

// `get` is one of libpff's message time getters, so every time property is read and logged the
// same way.
QDateTime messageTime(libpff_item_t *message, int (*get)(libpff_item_t *, uint64_t *, libpff_error_t **))
{
    uint64_t filetime = 0;
    PffError error;
    const int rc = get(message, &filetime, &error);
    if (rc == -1)
        qCWarning(lcPst).noquote() << "message time:" << error.text();
    return rc == 1 ? fromFiletime(filetime) : QDateTime();
}

// Two code page values are taken as UTF-8 at once. The named ones get their charset, and any other
// value is tried as "windows-N", e.g. 1250 gives "windows-1250". When that decoder is unknown to
// Qt or reports an error, UTF-8 is tried, and when UTF-8 also fails, Latin-1, which accepts any
// bytes, so some text is always returned.
QString decodeHtml(const QByteArray &bytes, std::optional<qint32> codepage)
{
    if (codepage && *codepage != 65001 && *codepage != 20127) {
        const QByteArray name = *codepage == 28591   ? QByteArrayLiteral("ISO-8859-1")
                                : *codepage == 28592 ? QByteArrayLiteral("ISO-8859-2")
                                : *codepage == 932   ? QByteArrayLiteral("Shift_JIS")
                                : *codepage == 50220 ? QByteArrayLiteral("ISO-2022-JP")
                                : *codepage == 51932 ? QByteArrayLiteral("EUC-JP")
                                                     : "windows-" + QByteArray::number(*codepage);
        QStringDecoder decoder(name.constData());
        if (decoder.isValid()) {
            const QString text = decoder.decode(bytes);
            if (!decoder.hasError())
                return text;
        }
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

QByteArray readBody(libpff_item_t *message, int (*sizeOf)(libpff_item_t *, size_t *, libpff_error_t **),
                    int (*read)(libpff_item_t *, uint8_t *, size_t, libpff_error_t **))
{
    size_t size = 0;
    PffError error;
    // A failed size call returns empty without logging; a body that is simply absent is common and
    // not worth a warning.
    if (sizeOf(message, &size, &error) != 1 || size == 0)
        return {};
    QByteArray buffer(qsizetype(size), '\0');
    if (read(message, reinterpret_cast<uint8_t *>(buffer.data()), size, &error) != 1) {
        qCWarning(lcPst).noquote() << "message body:" << error.text();
        return {};
    }
    // The sizes include the terminating zero.
    const qsizetype end = buffer.indexOf('\0');
    // Cuts at the first zero, not at the last byte, so a body that ends early inside the buffer
    // loses its trailing garbage too.
    if (end >= 0)
        buffer.truncate(end);
    return buffer;
}

QString plainToHtml(const QString &plain)
{
    // Escaping comes first so that the <br> inserted afterwards is not escaped. CRLF is folded
    // before lone CR, so "a\r\nb" gives a single <br>, not two.
    QString escaped = plain.toHtmlEscaped();
    escaped.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    escaped.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    escaped.replace(QLatin1Char('\n'), QLatin1String("<br>\n"));
    return QStringLiteral("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"
                          "</head><body>%1</body></html>")
        .arg(escaped);
}

// Throws when the index is out of range or the attachment cannot be read; never returns null.
PffItemPtr attachmentOf(const Store &store, libpff_item_t *message, int index)
{
    libpff_item_t *raw = nullptr;
    PffError error;
    if (libpff_message_get_attachment(message, index, &raw, &error) != 1)
        store.fail(error, QStringLiteral("attachment %1").arg(index));
    return PffItemPtr(raw);
}

// The type is a libpff attachment type constant: data, item (an attached message) or a reference.
int attachmentType(const Store &store, libpff_item_t *attachment)
{
    int type = 0;
    PffError error;
    if (libpff_attachment_get_type(attachment, &type, &error) != 1)
        store.fail(error, QStringLiteral("attachment type"));
    return type;
}

// The bytes of a file attachment. `name` is for the error texts.
QByteArray attachmentBytes(const Store &store, libpff_item_t *attachment, const QString &name)
{
    size64_t size = 0;
    PffError error;
    // Only -1 throws; a result of 0 leaves size at 0 and the attachment reads as empty.
    if (libpff_attachment_get_data_size(attachment, &size, &error) == -1)
        store.fail(error, QStringLiteral("attachment size"));
    // QByteArray sizes are used as int here, so anything over INT_MAX is refused with its own
    // message instead of being read.
    if (size > size64_t(std::numeric_limits<int>::max()))
        throw EOrvIoError(Tr::tr("Příloha „%1“ je příliš velká.").arg(name),
                          QStringLiteral("attachment of %1 bytes").arg(size));
    QByteArray data(qsizetype(size), '\0');
    if (size == 0)
        return data;
    // Rewinds first so the read does not depend on where an earlier read of the same attachment
    // stopped.
    if (libpff_attachment_data_seek_offset(attachment, 0, SEEK_SET, &error) == -1)
        store.fail(error, QStringLiteral("attachment seek"));
    qsizetype done = 0;
    // libpff may return fewer bytes than asked, so reading goes on until the buffer is full. A
    // return of 0 ends the loop early and is reported below as truncated data.
    while (done < data.size()) {
        const ssize_t n = libpff_attachment_data_read_buffer(attachment,
                                                             reinterpret_cast<uint8_t *>(data.data()) + done,
                                                             size_t(data.size() - done), &error);
        if (n < 0)
            store.fail(error, QStringLiteral("attachment data"));
        if (n == 0)
            break;
        done += n;
    }
    // A short read is treated as a damaged file, not silently saved as a partial attachment.
    if (done != data.size())
        throw EOrvIoError(msgCannotRead(store.fileName),
                          QStringLiteral("attachment data ends after %1 of %2 bytes").arg(done).arg(data.size()));
    return data;
}

// The message an attachment of type item holds; null when libpff gives none.
PffItemPtr attachedItem(const Store &store, libpff_item_t *attachment)
{
    libpff_item_t *raw = nullptr;
    PffError error;
    // Like itemById: 1 found, 0 none (null result), -1 throws.
    const int rc = libpff_attachment_get_item(attachment, &raw, &error);
    if (rc == -1)
        store.fail(error, QStringLiteral("attached message"));
    return PffItemPtr(rc == 1 ? raw : nullptr);
}

// The name an attachment is offered and saved under: its long file name, else its short
// one, else its display name; an attached message is saved as .eml, named by its display
// name or subject.
QString attachmentFileName(const Store &store, libpff_item_t *attachment, int type, QString *displayName)
{
    *displayName = recordString(attachment, 0, PropDisplayName).value_or(QString());
    // `displayName` is always written, also when a file name is found, because Attachments() keeps
    // it separately.
    QString name = recordString(attachment, 0, PropAttachLongFilename).value_or(QString());
    if (name.trimmed().isEmpty())
        name = recordString(attachment, 0, PropAttachFilename).value_or(QString());
    if (name.trimmed().isEmpty())
        name = *displayName;
    // For an attached message the subject is read only when all three names are blank. For example
    // a display name "Report" becomes "Report.eml", a name already ending in ".EML" is kept, and
    // with nothing at all the name is "zprava.eml".
    if (type == LIBPFF_ATTACHMENT_TYPE_ITEM) {
        if (name.trimmed().isEmpty()) {
            if (const PffItemPtr item = attachedItem(store, attachment))
                name = cleanSubject(messageString(item.get(), PropSubject).value_or(QString()));
        }
        if (name.trimmed().isEmpty())
            name = QStringLiteral("zprava");
        if (!name.endsWith(QLatin1String(".eml"), Qt::CaseInsensitive))
            name += QLatin1String(".eml");
    }
    // Every name, also the fallbacks, goes through safeFileName before it is offered or used for
    // saving.
    return Orv::safeFileName(name);
}

// What the bodies of a message give: its HTML (also the HTML an RTF body encapsulates) and
// its plain text (also the text of an RTF body without HTML).
struct MessageBodies
{
    QString html;
    QString plain;
};

// The HTML body is decoded with the message's code page, while the plain body is always read as
// UTF-8.
MessageBodies messageBodies(libpff_item_t *message)
{
    MessageBodies bodies;
    const QByteArray html = readBody(message, libpff_message_get_html_body_size, libpff_message_get_html_body);
    if (!html.trimmed().isEmpty())
        bodies.html = decodeHtml(html, recordInt32(message, 0, PropInternetCodepage));
    bodies.plain = QString::fromUtf8(
        readBody(message, libpff_message_get_plain_text_body_size, libpff_message_get_plain_text_body));
    // The RTF body is read only when no HTML body was found, since RTF reading and conversion are
    // the costly part.
    if (!bodies.html.isEmpty())
        return bodies;
    // Outlook keeps many messages only as compressed RTF (libpff decompresses it); the
    // plain body beside it is then often a few blank lines.
    const QByteArray rtf = readBody(message, libpff_message_get_rtf_body_size, libpff_message_get_rtf_body);
    if (rtf.isEmpty())
        return bodies;
    // HTML encapsulated in the RTF is preferred over the plain body. Otherwise the RTF is
    // converted to text only when the plain body is blank, so a real plain body is never replaced.
    if (const std::optional<QString> encapsulated = Internal::htmlFromRtf(rtf);
        encapsulated && !encapsulated->trimmed().isEmpty()) {
        bodies.html = *encapsulated;
    } else if (bodies.plain.trimmed().isEmpty()) {
        // Latin-1 maps each RTF byte to one character unchanged; RtfText then deals with the RTF's
        // own escapes.
        const QString text = Orv::RtfText::toPlainText(QString::fromLatin1(rtf));
        if (!text.trimmed().isEmpty())
            bodies.plain = text;
    }
    return bodies;
}

} // namespace

// --- NameSpace ---

std::unique_ptr<NameSpace> NameSpace::open(const QString &pstFile)
{
    // fileName is set before anything can fail, because fail() and the messages use it.
    auto store = std::make_shared<Store>();
    store->fileName = pstFile;
    if (!QFileInfo(pstFile).isFile())
        throw EOrvIoError(Tr::tr("Poštovní soubor „%1“ neexistuje.").arg(pstFile),
                          QStringLiteral("%1: no such file").arg(pstFile));
    libpff_file_t *raw = nullptr;
    PffError error;
    if (libpff_file_initialize(&raw, &error) != 1)
        store->fail(error, QStringLiteral("initialize"));
    const QByteArray path = QFile::encodeName(pstFile);
    // On failure the file is freed by hand, since it is not yet owned by store->file, whose
    // deleter would also try to close it.
    if (libpff_file_open(raw, path.constData(), LIBPFF_OPEN_READ, &error) != 1) {
        libpff_file_free(&raw, nullptr);
        store->fail(error, QStringLiteral("open"));
    }
    store->file.reset(raw);
    // Needs store->file set; the key is fixed for the store's lifetime, so every message
    // identifier from this store uses it.
    store->recordKey = storeRecordKey(*store);

    auto ns = std::unique_ptr<NameSpace>(new NameSpace);
    ns->m_store = std::move(store);
    // The folder is discarded; the call is made for the throw it gives when the root cannot be
    // read.
    ns->GetRootFolder(); // a store without a readable root is not usable at all
    return ns;
}

NameSpace::~NameSpace() = default;

QString NameSpace::fileName() const
{
    return m_store->fileName;
}

// Throws instead of returning null; open() relies on this to refuse an unusable store.
std::unique_ptr<MAPIFolder> NameSpace::GetRootFolder() const
{
    libpff_item_t *raw = nullptr;
    PffError error;
    if (libpff_file_get_root_folder(m_store->file.get(), &raw, &error) != 1)
        m_store->fail(error, QStringLiteral("root folder"));
    return std::unique_ptr<MAPIFolder>(new MAPIFolder(m_store, ItemHandle::adopt(*m_store, raw)));
}

std::unique_ptr<MAPIFolder> NameSpace::GetIpmSubtree() const
{
    // The message store names it by an entry identifier whose last four bytes are the
    // folder's node number (little-endian).
    libpff_item_t *raw = nullptr;
    // Every step uses no error object and any failure falls through to the root folder, so this
    // method only throws where GetRootFolder would.
    if (libpff_file_get_message_store(m_store->file.get(), &raw, nullptr) == 1) {
        const PffItemPtr messageStore(raw);
        const std::optional<QByteArray> entryId = recordBytes(messageStore.get(), 0, PropIpmSubtreeEntryId);
        if (entryId && entryId->size() >= 8) {
            const auto *tail = reinterpret_cast<const uchar *>(entryId->constData() + entryId->size() - 4);
            // Little-endian: tail bytes 0x22 0x80 0x00 0x00 give node 0x8022. The node must exist
            // and be a folder, else the root is returned.
            const quint32 id = quint32(tail[0]) | quint32(tail[1]) << 8 | quint32(tail[2]) << 16
                               | quint32(tail[3]) << 24;
            PffItemPtr item = m_store->itemById(id);
            uint8_t type = 0;
            if (item && libpff_item_get_type(item.get(), &type, nullptr) == 1 && type == LIBPFF_ITEM_TYPE_FOLDER)
                return std::unique_ptr<MAPIFolder>(
                    new MAPIFolder(m_store, ItemHandle::adopt(*m_store, item.release())));
        }
    }
    return GetRootFolder();
}

// Accepts only the bare 8-digit form that MAPIFolder::EntryID writes, and ignores the second
// parameter. A missing node and a non-folder both throw the same "not found" error.
std::unique_ptr<MAPIFolder> NameSpace::GetFolderFromID(const QString &entryID, const QString &) const
{
    const std::optional<quint32> id = idFromText(entryID);
    PffItemPtr item = id ? m_store->itemById(*id) : nullptr;
    uint8_t type = 0;
    if (!item || libpff_item_get_type(item.get(), &type, nullptr) != 1 || type != LIBPFF_ITEM_TYPE_FOLDER)
        throw EOrvIoError(Tr::tr("Složka pošty nebyla nalezena."),
                          QStringLiteral("%1: no folder with entry id '%2'").arg(m_store->fileName, entryID));
    return std::unique_ptr<MAPIFolder>(new MAPIFolder(m_store, ItemHandle::adopt(*m_store, item.release())));
}

// Unlike GetFolderFromID this returns null for an identifier of another store, a missing node, a
// folder or an undefined item. itemById can still throw when libpff reports an error.
std::unique_ptr<MailItem> NameSpace::GetItemFromID(const QString &entryID, const QString &) const
{
    const std::optional<quint32> id = m_store->messageNode(entryID);
    if (!id)
        return nullptr;
    PffItemPtr item = m_store->itemById(*id);
    uint8_t type = 0;
    if (!item || libpff_item_get_type(item.get(), &type, nullptr) != 1 || type == LIBPFF_ITEM_TYPE_FOLDER
        || type == LIBPFF_ITEM_TYPE_UNDEFINED)
        return nullptr;
    return std::unique_ptr<MailItem>(new MailItem(m_store, ItemHandle::adopt(*m_store, item.release())));
}

// --- MAPIFolder ---

MAPIFolder::MAPIFolder(std::shared_ptr<Store> store, std::unique_ptr<ItemHandle> item)
    : m_store(std::move(store))
    , m_item(std::move(item))
{
}

MAPIFolder::~MAPIFolder() = default;

// Folders keep the bare node number; unlike MailItem::EntryID it is not qualified by the store
// key.
QString MAPIFolder::EntryID() const
{
    return idText(m_item->id);
}

QString MAPIFolder::Name() const
{
    size_t size = 0;
    // The size counts the terminating zero. A missing or unreadable name gives an empty string,
    // not an exception.
    if (libpff_folder_get_utf8_name_size(m_item->item.get(), &size, nullptr) != 1 || size == 0)
        return {};
    QByteArray buffer(qsizetype(size), '\0');
    if (libpff_folder_get_utf8_name(m_item->item.get(), reinterpret_cast<uint8_t *>(buffer.data()), size, nullptr) != 1)
        return {};
    return QString::fromUtf8(buffer.constData());
}

// The container class is matched by case-insensitive prefix, so "IPF.Contact.Custom" counts as
// contacts. A missing class or any other class gives the mail item type.
int MAPIFolder::DefaultItemType() const
{
    const QString cls = recordString(m_item->item.get(), 0, PropContainerClass).value_or(QString());
    const auto is = [&cls](const char *prefix) { return cls.startsWith(QLatin1String(prefix), Qt::CaseInsensitive); };
    if (is("IPF.Appointment"))
        return olAppointmentItem;
    if (is("IPF.Contact"))
        return olContactItem;
    if (is("IPF.Task"))
        return olTaskItem;
    if (is("IPF.Journal"))
        return olJournalItem;
    if (is("IPF.StickyNote"))
        return olNoteItem;
    return olMailItem;
}

int MAPIFolder::ItemCount() const
{
    int count = 0;
    PffError error;
    if (libpff_folder_get_number_of_sub_messages(m_item->item.get(), &count, &error) != 1)
        m_store->fail(error, QStringLiteral("messages of folder %1").arg(EntryID()));
    return count;
}

// Any sub-folder that cannot be read throws, so the list is either complete or not returned at
// all.
std::vector<std::unique_ptr<MAPIFolder>> MAPIFolder::Folders() const
{
    int count = 0;
    PffError error;
    if (libpff_folder_get_number_of_sub_folders(m_item->item.get(), &count, &error) != 1)
        m_store->fail(error, QStringLiteral("sub folders of %1").arg(EntryID()));
    std::vector<std::unique_ptr<MAPIFolder>> folders;
    for (int i = 0; i < count; ++i) {
        libpff_item_t *raw = nullptr;
        if (libpff_folder_get_sub_folder(m_item->item.get(), i, &raw, &error) != 1)
            m_store->fail(error, QStringLiteral("sub folder %1 of %2").arg(i).arg(EntryID()));
        folders.push_back(std::unique_ptr<MAPIFolder>(new MAPIFolder(m_store, ItemHandle::adopt(*m_store, raw))));
    }
    return folders;
}

std::unique_ptr<Items> MAPIFolder::Items() const
{
    // Opens the folder node again, so the Items list owns a libpff item of its own and does not
    // depend on this MAPIFolder staying alive. A node that has gone missing throws.
    PffItemPtr reopened = m_store->itemById(m_item->id);
    if (!reopened)
        throw EOrvIoError(msgCannotRead(m_store->fileName), QStringLiteral("folder %1 vanished").arg(EntryID()));
    auto handle = ItemHandle::adopt(*m_store, reopened.release());
    return std::unique_ptr<Pst::Items>(new Pst::Items(m_store, std::move(handle)));
}

// --- Items ---

struct Items::Private
{
    // Keeps the file open for as long as the list is used.
    std::shared_ptr<Store> store;
    std::unique_ptr<ItemHandle> folder;
    Internal::ItemFilter filter;
    // Message count read once in the constructor; Count() and iteration use this number, not a
    // fresh one.
    int count = 0;
    // Index of the next message FindNext examines; Find resets it to 0.
    int next = 0;
};

Items::Items(std::shared_ptr<Store> store, std::unique_ptr<ItemHandle> folder)
    : d(std::make_unique<Private>())
{
    d->store = std::move(store);
    d->folder = std::move(folder);
    PffError error;
    if (libpff_folder_get_number_of_sub_messages(d->folder->item.get(), &d->count, &error) != 1)
        d->store->fail(error, QStringLiteral("messages of folder %1").arg(idText(d->folder->id)));
}

Items::~Items() = default;

int Items::Count() const
{
    return d->count;
}

std::unique_ptr<MailItem> Items::Find(const QString &filter)
{
    // parse throws before anything is assigned, so a bad filter leaves the previous filter and
    // position as they were.
    d->filter = Internal::ItemFilter::parse(filter);
    d->next = 0;
    return FindNext();
}

std::unique_ptr<MailItem> Items::FindNext()
{
    using Property = Internal::ItemFilter::Property;
    // Once `next` reaches `count`, every further call returns null until Find starts over. Before
    // any Find the filter is None and every readable message matches.
    while (d->next < d->count) {
        // Advanced before the read, so an unreadable index is skipped once and not retried on the
        // next call.
        const int index = d->next++;
        libpff_item_t *raw = nullptr;
        PffError error;
        if (libpff_folder_get_sub_message(d->folder->item.get(), index, &raw, &error) != 1) {
            // One unreadable message must not hide the rest of the folder.
            qCWarning(lcPst).noquote() << d->store->fileName << "message" << index << "skipped:" << error.text();
            continue;
        }
        std::unique_ptr<MailItem> item(new MailItem(d->store, ItemHandle::adopt(*d->store, raw)));
        bool matches = true;
        switch (d->filter.property()) {
        case Property::None:
            break;
        case Property::ReceivedTime:
            matches = d->filter.matchesDate(item->ReceivedTime());
            break;
        case Property::SentOn:
            matches = d->filter.matchesDate(item->SentOn());
            break;
        case Property::CreationTime:
            // Creation time is read straight from the libpff item; an absent time gives an invalid
            // QDateTime, which matchesDate never matches.
            matches = d->filter.matchesDate(messageTime(item->m_item->item.get(), libpff_message_get_creation_time));
            break;
        case Property::Subject:
            matches = d->filter.matchesText(item->Subject());
            break;
        }
        if (matches)
            return item;
    }
    return nullptr;
}

// --- Attachments, Recipients ---

void Attachment::SaveAsFile(const QString &path) const
{
    // The attachment is found again from the message's node number and index, so an Attachment can
    // be saved after the list that made it is gone.
    PffItemPtr message = m_store->itemById(m_messageId);
    if (!message)
        throw EOrvIoError(msgCannotRead(m_store->fileName),
                          QStringLiteral("message %1 vanished").arg(idText(m_messageId)));
    PffItemPtr attachment = attachmentOf(*m_store, message.get(), m_index);
    const int type = attachmentType(*m_store, attachment.get());
    if (type == LIBPFF_ATTACHMENT_TYPE_ITEM) {
        PffItemPtr item = attachedItem(*m_store, attachment.get());
        if (!item)
            throw EOrvIoError(
                Tr::tr("Přiloženou zprávu „%1“ nelze přečíst.").arg(m_fileName),
                QStringLiteral("attachment %1 of %2 holds no message").arg(m_index).arg(idText(m_messageId)));
        // An attached message is saved as mail text starting at depth 0, so its own nested
        // messages are embedded up to MaxAttachedDepth levels.
        const MailItem attached(m_store, ItemHandle::adopt(*m_store, item.release()));
        Orv::writeFileAtomically(path, attached.emlText(0));
        return;
    }
    // Anything that is neither an attached message nor data, such as a reference, cannot be saved;
    // the detail shows the libpff type as a character.
    if (type != LIBPFF_ATTACHMENT_TYPE_DATA)
        throw EOrvIoError(
            Tr::tr("Příloha „%1“ není soubor a nelze ji uložit.").arg(m_fileName),
            QStringLiteral("attachment %1 of %2 has type '%3'").arg(m_index).arg(idText(m_messageId)).arg(QChar(type)));
    Orv::writeFileAtomically(path, attachmentBytes(*m_store, attachment.get(), m_fileName));
}

const Attachment &Attachments::Item(int index) const
{
    // Indices start at 1; the range is asserted only in debug builds, and at() does the rest.
    Q_ASSERT(index >= 1 && index <= m_list.size());
    return m_list.at(index - 1);
}

const Recipient &Recipients::Item(int index) const
{
    Q_ASSERT(index >= 1 && index <= m_list.size());
    return m_list.at(index - 1);
}

// --- MailItem ---

MailItem::MailItem(std::shared_ptr<Store> store, std::unique_ptr<ItemHandle> item)
    : m_store(std::move(store))
    , m_item(std::move(item))
{
}

MailItem::~MailItem() = default;

// The store-qualified 48-character form that NameSpace::GetItemFromID reads back. A reply object
// has no item and gives an empty string.
QString MailItem::EntryID() const
{
    return m_item ? m_store->messageEntryId(m_item->id) : QString();
}

// The bare 8-digit node number that GetItemFromID still accepts.
QString MailItem::FormerEntryID() const
{
    return m_item ? idText(m_item->id) : QString();
}

QDateTime MailItem::ReceivedTime() const
{
    return m_item ? messageTime(m_item->item.get(), libpff_message_get_delivery_time) : QDateTime();
}

QDateTime MailItem::SentOn() const
{
    return m_item ? messageTime(m_item->item.get(), libpff_message_get_client_submit_time) : QDateTime();
}

// A reply object answers with the subject Reply() gave it.
QString MailItem::Subject() const
{
    if (!m_item)
        return m_replySubject;
    return cleanSubject(messageString(m_item->item.get(), PropSubject).value_or(QString()));
}

QString MailItem::SenderName() const
{
    // Stores written by some clients leave PR_SENDER_NAME empty; Outlook then shows the
    // "sent representing" name.
    return m_item ? firstOf(m_item->item.get(), {PropSenderName, PropSentRepresentingName}) : QString();
}

QString MailItem::To() const
{
    // For a reply object the names of its recipients are joined with "; ", and a recipient with no
    // name shows its address.
    if (!m_item) {
        QStringList names;
        for (const Recipient &r : m_replyRecipients.m_list)
            names << (r.Name.isEmpty() ? r.Address : r.Name);
        return names.join(QLatin1String("; "));
    }
    return messageString(m_item->item.get(), PropDisplayTo).value_or(QString());
}

QString MailItem::Body() const
{
    // This may be text converted from the RTF body when the message has no plain one.
    return m_item ? messageBodies(m_item->item.get()).plain : QString();
}

QString MailItem::HTMLBody() const
{
    if (!m_item)
        return {};
    const MessageBodies bodies = messageBodies(m_item->item.get());
    if (!bodies.html.isEmpty())
        return bodies.html;
    // A message with only a plain body gets it as escaped HTML; with neither, the result is empty.
    return bodies.plain.isEmpty() ? QString() : plainToHtml(bodies.plain);
}

QByteArray MailItem::emlText(int depth) const
{
    Eml::MailBuilder mail;
    // The sender is taken from the first recipient of Reply(), i.e. the address that a reply would
    // go to. When neither name nor address is known, From is left unset.
    const std::unique_ptr<MailItem> reply = Reply();
    if (reply->m_replyRecipients.Count() > 0) {
        const Recipient &sender = reply->m_replyRecipients.Item(1);
        mail.from(sender.Address.isEmpty() ? sender.Name : sender.Address, sender.Name);
    }
    const Pst::Recipients recipients = Recipients();
    for (int i = 1; i <= recipients.Count(); ++i) {
        const Recipient &r = recipients.Item(i);
        const QString address = r.Address.isEmpty() ? r.Name : r.Address;
        // Only types 1 and 2 are written; recipients of any other type are left out.
        if (r.Type == 1)
            mail.to(address, r.Name);
        else if (r.Type == 2)
            mail.cc(address, r.Name);
    }
    mail.subject(Subject());
    // SentOn is read twice; when it is invalid the received time is used.
    mail.date(SentOn().isValid() ? SentOn() : ReceivedTime());
    QString messageId = messageString(m_item->item.get(), PropInternetMessageId).value_or(QString()).trimmed();
    // Angle brackets are removed because the builder receives the bare identifier: "<abc@host>"
    // becomes "abc@host".
    if (messageId.startsWith(u'<') && messageId.endsWith(u'>'))
        messageId = messageId.mid(1, messageId.size() - 2);
    mail.messageId(messageId);
    const MessageBodies bodies = messageBodies(m_item->item.get());
    if (!bodies.html.isEmpty())
        mail.htmlBody(bodies.html);
    // The plain part is added when it has content or when there is no HTML, so the mail always has
    // at least one body.
    if (!bodies.plain.trimmed().isEmpty() || bodies.html.isEmpty())
        mail.plainBody(bodies.plain);

    int count = 0;
    PffError error;
    if (libpff_message_get_number_of_attachments(m_item->item.get(), &count, &error) != 1)
        m_store->fail(error, QStringLiteral("attachments of an attached message"));
    for (int i = 0; i < count; ++i) {
        PffItemPtr attachment = attachmentOf(*m_store, m_item->item.get(), i);
        const int type = attachmentType(*m_store, attachment.get());
        QString displayName;
        const QString name = attachmentFileName(*m_store, attachment.get(), type, &displayName);
        if (type == LIBPFF_ATTACHMENT_TYPE_DATA) {
            mail.attach(name, attachmentBytes(*m_store, attachment.get(), name));
        } else if (type == LIBPFF_ATTACHMENT_TYPE_ITEM && depth < MaxAttachedDepth) {
            if (PffItemPtr item = attachedItem(*m_store, attachment.get())) {
                const MailItem attached(m_store, ItemHandle::adopt(*m_store, item.release()));
                mail.attachMessage(name, attached.emlText(depth + 1));
            }
        }
        // A link to a file elsewhere has no content to carry.
    }
    return mail.build();
}

// Builds descriptions only; no attachment data is read until SaveAsFile.
Pst::Attachments MailItem::Attachments() const
{
    Pst::Attachments result;
    if (!m_item)
        return result;
    int count = 0;
    PffError error;
    if (libpff_message_get_number_of_attachments(m_item->item.get(), &count, &error) != 1)
        m_store->fail(error, QStringLiteral("attachments of %1").arg(EntryID()));
    for (int i = 0; i < count; ++i) {
        PffItemPtr raw = attachmentOf(*m_store, m_item->item.get(), i);
        Attachment attachment;
        attachment.m_store = m_store;
        attachment.m_messageId = m_item->id;
        attachment.m_index = i;
        attachment.m_fileName = attachmentFileName(*m_store, raw.get(), attachmentType(*m_store, raw.get()),
                                                   &attachment.m_displayName);
        // When the attachment has no display name, its file name is shown instead.
        if (attachment.m_displayName.isEmpty())
            attachment.m_displayName = attachment.m_fileName;
        size64_t size = 0;
        // When the size cannot be read, m_size keeps its default.
        if (libpff_attachment_get_data_size(raw.get(), &size, nullptr) == 1)
            attachment.m_size = qint64(size);
        result.m_list << attachment;
    }
    return result;
}

Pst::Recipients MailItem::Recipients() const
{
    // A reply object returns the sender that Reply() stored as its only recipient, if any.
    if (!m_item)
        return m_replyRecipients;
    Pst::Recipients result;
    libpff_item_t *raw = nullptr;
    PffError error;
    const int rc = libpff_message_get_recipients(m_item->item.get(), &raw, &error);
    if (rc == -1)
        m_store->fail(error, QStringLiteral("recipients of %1").arg(EntryID()));
    // rc 0 means the message has no recipient table, which gives an empty list rather than an
    // error.
    if (rc == 0)
        return result;
    PffItemPtr recipients(raw);
    int sets = 0;
    if (libpff_item_get_number_of_record_sets(recipients.get(), &sets, &error) != 1)
        m_store->fail(error, QStringLiteral("recipients of %1").arg(EntryID()));
    // Each record set of the recipients item is one recipient; sets are read in order, so Item(1)
    // is the first set.
    for (int i = 0; i < sets; ++i) {
        Recipient r;
        r.Name = recordString(recipients.get(), i, PropDisplayName).value_or(QString());
        r.Address = recordString(recipients.get(), i, PropSmtpAddress).value_or(QString());
        // The SMTP address is preferred; the plain e-mail address property is used only when it is
        // blank.
        if (r.Address.trimmed().isEmpty())
            r.Address = recordString(recipients.get(), i, PropEmailAddress).value_or(QString());
        r.Type = recordInt32(recipients.get(), i, PropRecipientType).value_or(1);
        result.m_list << r;
    }
    return result;
}

std::unique_ptr<MailItem> MailItem::Reply() const
{
    // The reply has no libpff item: Subject(), To() and Recipients() then answer from
    // m_replySubject and m_replyRecipients.
    std::unique_ptr<MailItem> reply(new MailItem);
    if (!m_item)
        return reply;
    libpff_item_t *message = m_item->item.get();
    Recipient sender;
    // Sent-representing properties come first, then the sender's own; each address tag is tried in
    // turn until one is not blank.
    sender.Name = firstOf(message, {PropSentRepresentingName, PropSenderName});
    sender.Address = firstOf(message,
                             {PropSentRepresentingSmtp, PropSentRepresentingEmail, PropSenderSmtp, PropSenderEmail});
    // A sender with neither name nor address is not added, so the reply may have no recipients.
    if (!sender.Address.isEmpty() || !sender.Name.isEmpty())
        reply->m_replyRecipients.m_list << sender;
    // The prefix is always added, even when the subject already starts with it: "RE: Hi" becomes
    // "RE: RE: Hi".
    reply->m_replySubject = QStringLiteral("RE: ") + Subject();
    return reply;
}

} // namespace Pst
