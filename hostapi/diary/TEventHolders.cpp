/*
 * Creates one link holder per kind and sends load and post calls for an event to all of them with
 * the same key. Each holder sits at the index equal to its kind's value, and the named accessors
 * look it up there. The key is set on every holder before each Load or Post.
 */
#include "hostapi/diary/TEventHolders.h"

namespace Diary {

TEventHolders::TEventHolders(Db::Connection &connection, QObject *parent)
    : QObject(parent)
{
    // The index doubles as the Kind value, so holder(kind) finds each holder at position
    // int(kind).
    for (int i = 0; i < int(m_holders.size()); ++i)
        m_holders[i] = new TDiarLinkHolder(connection, TDiarLinkHolder::Kind(i), this);
}

TDiarLinkHolder &TEventHolders::holder(TDiarLinkHolder::Kind kind) const
{
    return *m_holders.at(int(kind));
}

TDiarLinkHolder &TEventHolders::SubjectLinks(int subjectKind) const
{
    // Subject kind 1 selects firm links and 2 person links; any other value, including 4, falls
    // back to note links.
    switch (subjectKind) {
    case 1:
        return holder(TDiarLinkHolder::Kind::FirmLink);
    case 2:
        return holder(TDiarLinkHolder::Kind::PersonLink);
    default:
        return holder(TDiarLinkHolder::Kind::NoteLink);
    }
}

void TEventHolders::Load(const Db::DiaryKey &key)
{
    for (TDiarLinkHolder *h : m_holders) {
        h->SetEventKey(key);
        h->Load();
    }
}

bool TEventHolders::isModified() const
{
    return std::any_of(m_holders.cbegin(), m_holders.cend(), [](const TDiarLinkHolder *h) { return h->isModified(); });
}

bool TEventHolders::Post(const Db::DiaryKey &key)
{
    bool stored = false;
    for (TDiarLinkHolder *h : m_holders) {
        h->SetEventKey(key);
        // Post() comes before || so every holder posts even after an earlier one stored something;
        // with stored first, short-circuiting would skip the remaining holders.
        stored = h->Post() || stored;
    }
    return stored;
}

} // namespace Diary
