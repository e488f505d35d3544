/*
 * Implements the in-memory mail client used by tests: a list of MemoryMessage records as its
 * store, settings in section "memory", a downloader that lists matching messages into a
 * TOrvMailList, and detail and attachment lookups that match a listed TOrvMail back to its stored
 * message. CreateDownloader hands the downloader a copy of the store, so messages added afterwards
 * do not reach a running download. Switches for availability, failing detail loads and a hold
 * point, plus a counter of detail loads, let a test steer and observe the client.
 */
#include "mailimport/testsupport/TOrvMemoryMailClient.h"

#include "mailimport/TOrvMailDownloader.h"

namespace Mail {

namespace {

// Lists the inbox, then the outbox, as every client's downloader does.
class TOrvMemoryMailDownloader : public TOrvMailDownloader
{
public:
    TOrvMemoryMailDownloader(std::shared_ptr<TOrvMailList> mails, const TOrvMailClientSettings &settings,
                             QList<MemoryMessage> messages, int holdAfter)
        : TOrvMailDownloader(std::move(mails), settings)
        , m_messages(std::move(messages))
        , m_holdAfter(holdAfter)
    {
    }

protected:
    // Makes two passes, inbox then outbox, listing messages in store order within each.
    // Terminated() is checked before each message, so a stop request ends the listing within one
    // message. PassesFilter decides by date which messages are listed.
    void Execute() override
    {
        // Counts only the messages actually listed, across both passes: with a hold of 2, one
        // inbox message and three outbox messages, it holds after the first outbox message.
        int listed = 0;
        for (const TOrvMailDirection direction : {TOrvMailDirection::Inbox, TOrvMailDirection::Outbox}) {
            for (const MemoryMessage &message : std::as_const(m_messages)) {
                if (Terminated())
                    return;
                if (message.direction != direction || !PassesFilter(message.date))
                    continue;
                AddMail(direction, message.uniqueId, message.date, message.subject, message.from, message.to,
                        !message.attachments.isEmpty(), message.messageNumber);
                // listed is at least 1 after the increment, so a hold count of 0 never matches and
                // the downloader never waits.
                if (++listed == m_holdAfter) {
                    while (!Terminated())
                        msleep(1);
                }
                // A short pause after each listed message keeps the listing slow enough for a test
                // to stop it part way.
                msleep(1);
            }
        }
    }

private:
    QList<MemoryMessage> m_messages;
    int m_holdAfter;
};

} // namespace

QString TOrvMemoryMailSettings::GetSection() const
{
    return QStringLiteral("memory");
}

std::unique_ptr<TOrvMailClientSettings> TOrvMemoryMailSettings::clone() const
{
    return std::make_unique<TOrvMemoryMailSettings>(*this);
}

void TOrvMemoryMailClient::addMessage(const MemoryMessage &message)
{
    m_messages.append(message);
}

void TOrvMemoryMailClient::CreateSettings()
{
    auto settings = std::make_unique<TOrvMemoryMailSettings>();
    // The result of Load is ignored: without a settings file the defaults stay.
    TOrvMailCustomSettings::Load(*settings);
    setSettings(std::move(settings));
}

QString TOrvMemoryMailClient::GetClientName() const
{
    return QStringLiteral("Testovací poštovní klient");
}

bool TOrvMemoryMailClient::IsAvailable()
{
    return m_available;
}

const MemoryMessage *TOrvMemoryMailClient::find(const TOrvMail &mail) const
{
    for (const MemoryMessage &message : m_messages) {
        // Compares only the first UniqueIdLength characters of the stored identifier with the
        // listed, shortened one; the first match in store order wins.
        if (message.direction == mail.Direction() && message.uniqueId.left(TOrvMail::UniqueIdLength) == mail.UniqueId())
            return &message;
    }
    return nullptr;
}

bool TOrvMemoryMailClient::LoadDetail(TOrvMail &mail)
{
    // Counted before any check, so calls that fail are counted too.
    ++m_loadDetailCalls;
    const MemoryMessage *message = find(mail);
    if (m_loadDetailFails || !message)
        return false;
    QStringList names;
    for (const auto &attachment : message->attachments)
        names << u'"' + QString(attachment.fileName).replace(u'"', QLatin1String("\"\"")) + u'"';
    // An empty detail address keeps the value that was listed.
    if (!message->detailFrom.isEmpty())
        mail.SetFrom(message->detailFrom);
    if (!message->detailTo.isEmpty())
        mail.SetTo(message->detailTo);
    mail.SetDetail(names.join(u','), message->body, message->isPlain);
    return true;
}

std::unique_ptr<TOrvMailDownloader> TOrvMemoryMailClient::CreateDownloader(std::shared_ptr<TOrvMailList> mails)
{
    return std::make_unique<TOrvMemoryMailDownloader>(std::move(mails), *settings(), m_messages, m_holdAfter);
}

std::optional<QByteArray> TOrvMemoryMailClient::AttachmentData(const TOrvMail &mail, int position)
{
    const MemoryMessage *message = find(mail);
    // Gives no data unless the position is in range and the stored attachment name at that
    // position equals the one in the mail's attachment list; value() yields an empty name for a
    // position the list lacks.
    if (!message || position < 0 || position >= message->attachments.size()
        || message->attachments.at(position).fileName != mail.attachmentList().value(position))
        return std::nullopt;
    return message->attachments.at(position).data;
}

} // namespace Mail
