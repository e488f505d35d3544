/*
 * Fills a TOrvMail in three parts that are loaded separately (header, detail, links), and each
 * setter ORs its bit into m_loaded. SetHeader cuts the identifier to UniqueIdLength. AdoptFormerId
 * swaps in an identifier found in the database, and attachmentList splits the stored attachment
 * text.
 */
#include "mailimport/TOrvMail.h"

#include "base/CommaText.h"

namespace Mail {

TOrvMail::TOrvMail(TOrvMailDirection direction, const QString &uniqueId, const QDateTime &date, const QString &subject,
                   const QString &from, const QString &to, bool hasAttach)
{
    SetHeader(direction, uniqueId, date, subject, from, to, hasAttach);
}

void TOrvMail::SetHeader(TOrvMailDirection direction, const QString &uniqueId, const QDateTime &date,
                         const QString &subject, const QString &from, const QString &to, bool hasAttach)
{
    m_direction = direction;
    // Cut to the 60 characters the database keeps, so lookups by UniqueId() use the same key that
    // SaveEmail stores.
    m_uniqueId = uniqueId.left(UniqueIdLength);
    m_date = date;
    m_subject = subject;
    m_from = from;
    m_to = to;
    m_hasAttach = hasAttach;
    // ORed rather than assigned, so calling SetHeader again keeps the LoadedDetail and LoadedLinks
    // bits set by earlier calls.
    m_loaded |= LoadedHeader;
}

void TOrvMail::SetDetail(const QString &attachments, const QString &body, bool isPlain)
{
    m_attachments = attachments;
    m_body = body;
    m_isPlain = isPlain;
    m_loaded |= LoadedDetail;
}

void TOrvMail::AdoptFormerId()
{
    // With no former identifier nothing changes, so a second call, or a call without SetFormerId,
    // is harmless.
    if (m_formerId.isEmpty())
        return;
    m_uniqueId = m_formerId;
    // Cleared so that a later database lookup does not try the former identifier again.
    m_formerId.clear();
}

void TOrvMail::SetLinks(bool inDatabase, const QString &linkedFirms, const QString &linkedPersons)
{
    m_inDatabase = inDatabase;
    m_linkedFirms = linkedFirms;
    m_linkedPersons = linkedPersons;
    m_loaded |= LoadedLinks;
}

QStringList TOrvMail::attachmentList() const
{
    // A position in this list is the index that AttachmentData and SaveAttachment take.
    return Orv::fromCommaText(m_attachments);
}

} // namespace Mail
