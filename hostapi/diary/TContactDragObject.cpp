/*
 * Builds the drag payload for the host's lists and reads it back at a drop. The constructor writes
 * kind, keys and date as one blank-separated text under MimeType, and forEvent adds the dragged
 * event itself. read() prefers the in-process object, whose fields it copies directly, and only
 * parses the text when the payload came from elsewhere.
 */
#include "hostapi/diary/TContactDragObject.h"

using namespace Qt::StringLiterals;

namespace Diary {

namespace {

// "yymmddhhnn" from the day number itself: a local QDateTime would move a skipped hour.
QString startText(Orv::TDateTime start)
{
    // Date and minutes come straight from the day number; for example, 615 minutes of the day
    // gives hour 10 and minute 15, written "1015".
    const QDate date = Orv::delphiDate(start);
    const int minutes = Orv::delphiMSecsOfDay(start) / 60'000;
    return u"%1%2%3%4%5"_s.arg(date.year() % 100, 2, 10, QChar(u'0'))
        .arg(date.month(), 2, 10, QChar(u'0'))
        .arg(date.day(), 2, 10, QChar(u'0'))
        .arg(minutes / 60, 2, 10, QChar(u'0'))
        .arg(minutes % 60, 2, 10, QChar(u'0'));
}

bool knownKind(int kind)
{
    // Kinds a parsed text may carry; any other kind makes read() reject the drop.
    return (kind >= 1 && kind <= 4) || kind == 70;
}

} // namespace

// The date goes last and an empty date is written as "-", so the text always splits into five
// fields.
TContactDragObject::TContactDragObject(int kind, qint32 key1, qint32 key2, qint32 key3, const QString &date)
    : m_kind(kind)
    , m_keys{key1, key2, key3}
    , m_date(date)
{
    // The date text holds no blanks, so the line splits back into its five parts.
    setData(QString::fromLatin1(MimeType),
            u"%1 %2 %3 %4 %5"_s.arg(kind).arg(key1).arg(key2).arg(key3).arg(date.isEmpty() ? u"-"_s : date).toUtf8());
}

TContactDragObject *TContactDragObject::forEvent(const TTimelineEvent &event)
{
    // The result has no parent; the caller hands it to the QDrag.
    auto *object = new TContactDragObject(3, event.Key1, event.Key2, event.Key3, startText(event.Start));
    // The event copy travels only inside this process; the MIME text carries the kind, keys and
    // start text alone.
    object->m_event = event;
    return object;
}

std::optional<TContactDragObject::Data> TContactDragObject::read(const QMimeData *mime)
{
    // Our own object is read from its fields without parsing, and this is checked before the null
    // test.
    if (const auto *object = qobject_cast<const TContactDragObject *>(mime))
        return Data{object->m_kind, {object->m_keys[0], object->m_keys[1], object->m_keys[2]}, object->m_date};
    if (!mime || !mime->hasFormat(QString::fromLatin1(MimeType)))
        return std::nullopt;
    const QStringList parts = QString::fromUtf8(mime->data(QString::fromLatin1(MimeType))).split(u' ');
    // A date text containing a blank, or any missing field, gives a count other than five and is
    // rejected.
    if (parts.size() != 5)
        return std::nullopt;
    Data data;
    bool ok = true;
    data.kind = parts.at(0).toInt(&ok);
    // The loop stops at the first field that is not an integer, so ok reports the first failure.
    for (int i = 0; i < 3 && ok; ++i)
        data.keys[i] = parts.at(i + 1).toInt(&ok);
    if (!ok || !knownKind(data.kind))
        return std::nullopt;
    // Turns the "-" written for an empty date back into an empty string.
    data.date = parts.at(4) == u"-" ? QString() : parts.at(4);
    return data;
}

} // namespace Diary
