#pragma once

#include <QList>
#include <QtGlobal>

#include <optional>

namespace Host {

// Subject kinds of the contact database (the owner kind k of the record-kind numbers).
enum TSubjectKind { skFirm = 1, skPerson = 2, skEvent = 3, skNote = 4 };

// The tables that keep records for an owner of any kind store the record kind
// range + k in their ID column (CONNECT 61 firm, 62 person, …).
enum class TKindRange {
    EmailLink = 25,  // LINK.ID of a subject → e-mail link
    Document = 50,   // DOCUMENT.ID
    Connect = 60,    // CONNECT.ID
    TreeMember = 80, // TREEMEMBER.ID
};

constexpr int recordKind(TKindRange range, int subjectKind)
{
    return int(range) + subjectKind;
}

// The subject kind of a record kind of `range`; nullopt when `id` lies outside the range.
constexpr std::optional<int> subjectKindOf(TKindRange range, qint64 id)
{
    const qint64 kind = id - int(range);
    return kind >= skFirm && kind <= skNote ? std::optional<int>(int(kind)) : std::nullopt;
}

// A record's key pair: the creating site and that site's counter.
struct TRecordKey
{
    qint32 cpc = 0;
    qint32 c = 0;
    friend bool operator==(const TRecordKey &, const TRecordKey &) = default;
};

// One record by its subject kind and key pair: a plug-in data source's record, the host's
// current subject, the firm or person an e-mail is saved to.
struct TContactObject
{
    int kind = 0;
    TRecordKey key;

    // The key when this record is of `kind`.
    std::optional<TRecordKey> GetID(int wantedKind) const
    {
        return kind == wantedKind ? std::optional<TRecordKey>(key) : std::nullopt;
    }
    // A firm or a person: what e-mails, documents and addresses can be saved to.
    bool isSubject() const { return kind == skFirm || kind == skPerson; }
    friend bool operator==(const TContactObject &, const TContactObject &) = default;
};

using TContactObjectList = QList<TContactObject>;

} // namespace Host
