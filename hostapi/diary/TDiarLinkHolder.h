#pragma once

#include "hostapi/HostCoreGlobal.h"
#include "hostapi/THolder.h"

#include "contactdb/DiaryRepository.h"

namespace Diary {

// The records of one kind that hang on a diary event: contact links (LINK 21 firm, 22 person,
// 24 note), documents (DOCUMENT 53), additions (ADDVALUE 33) or tree links (TREEMEMBER 83),
// owned through CPCX/CX. A new event has no key yet: records added before it get the key
// when SetEventKey() gives it, just before posting. GUI thread only.
class ORV_HOSTCORE_EXPORT TDiarLinkHolder : public Host::THolder
{
    Q_OBJECT

public:
    enum class Kind { FirmLink, PersonLink, NoteLink, Document, Addition, TreeLink };

    TDiarLinkHolder(Db::Connection &connection, Kind kind, QObject *parent = nullptr);

    Kind kind() const { return m_kind; }
    int recordKind() const; // the ID column's value
    Db::DiaryKey eventKey() const { return m_event; }
    // Points the holder at an event; new records not yet stored take its key.
    void SetEventKey(const Db::DiaryKey &key);

    // `values` are the kind's own columns (CPCY/CY of a link, DESC and PATH of a document,
    // CPCM/CM/TYP/VALUE of an addition, CPCOB/COB of a tree link).
    int DisplayListAdd(const QVariantMap &values) { return addRecord(values); }
    void DisplayListEdit(int index, const QVariantMap &values) { editRecord(index, values); }
    void DisplayListDel(int index) { deleteRecord(index); }

protected:
    QString holderIndex() const override;
    QVariantList holderRange() const override;
    QVariantMap newRecordValues() const override;

private:
    Kind m_kind;
    Db::DiaryKey m_event;
};

} // namespace Diary
