#pragma once

#include "hostapi/HostCoreGlobal.h"
#include "hostapi/diary/TDiarLinkHolder.h"

#include <QObject>

#include <array>

namespace Diary {

// The pending link changes of one event, as the editor and the detail pane gather them:
// its contact links (firms, persons, notes), documents, additions and tree links. The
// manager posts them with the event's key inside the transaction that stores the event, so
// an event and its links are stored together or not at all. GUI thread only.
class ORV_HOSTCORE_EXPORT TEventHolders : public QObject
{
    Q_OBJECT

public:
    explicit TEventHolders(Db::Connection &connection, QObject *parent = nullptr);

    TDiarLinkHolder &holder(TDiarLinkHolder::Kind kind) const;
    TDiarLinkHolder &SubjectLinks(int subjectKind) const; // 1 firm, 2 person, 4 note
    TDiarLinkHolder &Additions() const { return holder(TDiarLinkHolder::Kind::Addition); }
    TDiarLinkHolder &Documents() const { return holder(TDiarLinkHolder::Kind::Document); }
    TDiarLinkHolder &TreeLinks() const { return holder(TDiarLinkHolder::Kind::TreeLink); }

    // Reads the stored links of an event; pending changes are dropped.
    void Load(const Db::DiaryKey &key);
    bool isModified() const;
    // Gives every holder the key and posts them; true when anything was stored. Throws
    // EOrvDatabaseError (the caller's transaction then stores nothing).
    bool Post(const Db::DiaryKey &key);

private:
    std::array<TDiarLinkHolder *, 6> m_holders{};
};

} // namespace Diary
