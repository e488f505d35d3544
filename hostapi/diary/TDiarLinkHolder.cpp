/*
 * Holds the records of one kind attached to a diary event through the THolder base. The kind picks
 * the table and ID value passed to the base and the index and range used to load. newRecordValues
 * and SetEventKey both fill CPCX/CX from the held event key. Records added before the event has a
 * key are rewritten by SetEventKey, so it must be called before the records are posted.
 */
#include "hostapi/diary/TDiarLinkHolder.h"

using namespace Qt::StringLiterals;

namespace Diary {

namespace {

QString tableOf(TDiarLinkHolder::Kind kind)
{
    switch (kind) {
    case TDiarLinkHolder::Kind::FirmLink:
    case TDiarLinkHolder::Kind::PersonLink:
    case TDiarLinkHolder::Kind::NoteLink:
        return u"LINK"_s;
    case TDiarLinkHolder::Kind::Document:
        return u"DOCUMENT"_s;
    case TDiarLinkHolder::Kind::Addition:
        return u"ADDVALUE"_s;
    case TDiarLinkHolder::Kind::TreeLink:
        return u"TREEMEMBER"_s;
    }
    // Reached only for a value outside the enum, which gets an empty table name.
    return {};
}

int idOf(TDiarLinkHolder::Kind kind)
{
    switch (kind) {
    case TDiarLinkHolder::Kind::FirmLink:
        return 21;
    case TDiarLinkHolder::Kind::PersonLink:
        return 22;
    case TDiarLinkHolder::Kind::NoteLink:
        return 24;
    case TDiarLinkHolder::Kind::Document:
        return 53;
    case TDiarLinkHolder::Kind::Addition:
        return 33;
    case TDiarLinkHolder::Kind::TreeLink:
        return 83;
    }
    // A value outside the enum gets ID 0.
    return 0;
}

} // namespace

TDiarLinkHolder::TDiarLinkHolder(Db::Connection &connection, Kind kind, QObject *parent)
    : THolder(connection, tableOf(kind), idOf(kind), parent)
    , m_kind(kind)
{
}

int TDiarLinkHolder::recordKind() const
{
    return idOf(m_kind);
}

void TDiarLinkHolder::SetEventKey(const Db::DiaryKey &key)
{
    m_event = key;
    // Only records not yet stored take the new key; stored records keep their owner.
    for (int i = 0; i < records().size(); ++i) {
        if (records().at(i).isNew())
            editRecord(i, {{u"CPCX"_s, key.key1}, {u"CX"_s, key.key2}});
    }
}

QString TDiarLinkHolder::holderIndex() const
{
    switch (m_kind) {
    case Kind::FirmLink:
    case Kind::PersonLink:
    case Kind::NoteLink:
        return u"iSUBJEKT_CX"_s;
    case Kind::Document:
        return u"iSUBJEKT_DOKUMENT"_s;
    case Kind::Addition:
        return u"iID_CPCX_CX"_s;
    case Kind::TreeLink:
        return u"iID_CX_CW"_s;
    }
    return {};
}

QVariantList TDiarLinkHolder::holderRange() const
{
    // Bound to the index holderIndex() names: the kind's ID first, then the two parts of the event
    // key.
    return {recordKind(), m_event.key1, m_event.key2};
}

QVariantMap TDiarLinkHolder::newRecordValues() const
{
    // Every new record starts with the kind's ID and the current event key, which SetEventKey
    // later replaces while the record is still new.
    return {{u"ID"_s, recordKind()}, {u"CPCX"_s, m_event.key1}, {u"CX"_s, m_event.key2}};
}

} // namespace Diary
