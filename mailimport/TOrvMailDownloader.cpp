/*
 * Holds what a client downloader keeps while it runs: the message list it shares with the manager,
 * its own copy of the client settings and a copy of the global settings. AddMail builds each
 * message, sets its number and former identifier, and appends it to the list. The count that the
 * list returns drives the progress status. PassesFilter applies the global day filter to a message
 * date.
 */
#include "mailimport/TOrvMailDownloader.h"

#include "mailimport/TOrvMailList.h"

#include "base/Clock.h"

#include <QCoreApplication>

namespace Mail {

TOrvMailDownloader::TOrvMailDownloader(std::shared_ptr<TOrvMailList> mails, const TOrvMailClientSettings &settings,
                                       const TOrvMailGlobalSettings &global)
    : m_mails(std::move(mails))
    , m_settings(settings.clone())
    , m_global(global)
{
    Q_ASSERT(m_mails);
}

TOrvMailDownloader::~TOrvMailDownloader() = default;

void TOrvMailDownloader::AddMail(TOrvMailDirection direction, const QString &uniqueId, const QDateTime &date,
                                 const QString &subject, const QString &from, const QString &to, bool hasAttach,
                                 qint32 messageNumber, const QString &formerId)
{
    auto mail = std::make_shared<TOrvMail>(direction, uniqueId, date, subject, from, to, hasAttach);
    mail->SetMessageNumber(messageNumber);
    mail->SetFormerId(formerId);
    // The count comes from the same locked append, so the status goes out when this message makes
    // the list 10, 20, 30 and so on long.
    const int count = m_mails->add(std::move(mail));
    if (count % 10 == 0) {
        SetStatus(QCoreApplication::translate("Mail::TOrvMailDownloader",
                                              "Probíhá načítaní e-mailů. Počet načtených e-mailů: ")
                  + QString::number(count));
    }
}

bool TOrvMailDownloader::PassesFilter(const QDateTime &date) const
{
    if (!m_global.Filter)
        return true;
    // Only calendar dates count here. A message dated 23:59 yesterday is 1 day old at 00:01 today.
    // A future date gives a negative count and passes. With FilterValue 0, only today's messages
    // pass.
    const qint64 days = date.date().daysTo(Orv::Clock::now().date());
    return days <= m_global.FilterValue;
}

} // namespace Mail
