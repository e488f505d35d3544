#pragma once

#include "hostapi/HostCoreGlobal.h"
#include "hostapi/diary/TTimelineEvent.h"

#include <QMimeData>

#include <optional>

namespace Diary {

// What the host's lists drag: a kind (1 firm, 2 person, 3 diary event, 4 note, 70 tree
// node), up to three integer keys, a date text and, inside this program, the dragged
// record. The kind, keys and date also travel as the MIME type MimeType ("KIND K1 K2 K3
// DATE"), so a drop from another window of the program can be read. Owned by the QDrag.
class ORV_HOSTCORE_EXPORT TContactDragObject : public QMimeData
{
    Q_OBJECT

public:
    static constexpr char MimeType[] = "application/x-orvanta-contact";

    TContactDragObject(int kind, qint32 key1, qint32 key2, qint32 key3 = 0, const QString &date = {});
    // A diary event: kind 3, Key1, Key2, Key3 and its start as "yymmddhhnn" in wall time.
    static TContactDragObject *forEvent(const TTimelineEvent &event);

    int Kind() const { return m_kind; }
    qint32 Key1() const { return m_keys[0]; }
    qint32 Key2() const { return m_keys[1]; }
    qint32 Key3() const { return m_keys[2]; }
    QString DateText() const { return m_date; }
    // The dragged event, when a diary event is dragged inside this program.
    const std::optional<TTimelineEvent> &Event() const { return m_event; }

    // Reads what a drop carries: the object itself, or its MIME text from another window;
    // nullopt for anything else or a malformed text.
    struct Data
    {
        int kind = 0;
        qint32 keys[3] = {0, 0, 0};
        QString date;
    };
    static std::optional<Data> read(const QMimeData *mime);

private:
    int m_kind;
    qint32 m_keys[3];
    QString m_date;
    std::optional<TTimelineEvent> m_event;
};

} // namespace Diary
