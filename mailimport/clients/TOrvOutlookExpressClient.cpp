/*
 * Reads a Windows Mail style store of MIME message files through the Eml library. Nothing is
 * cached: the downloader, LoadDetail, AttachmentData, ListFolders and IsAvailable each open a
 * StoreNamespace of their own from the store location. The downloader walks the inbox and outbox
 * folders named by their numeric IDs. For each message that passes the date filter it opens the
 * file to read its Message-ID, addresses and attachments, then lists it with its folder direction
 * and message number. LoadDetail and AttachmentData find a listed message again from that folder
 * ID and number, and both count attachments by the same rule, so positions agree between them.
 */
#include "mailimport/clients/TOrvOutlookExpressClient.h"

#include "mailimport/clients/MailClientsSupport_p.h"
#include "mailimport/TOrvMailDownloader.h"
#include "mailimport/TOrvMailLog.h"
#include "mailimport/TOrvMailSettingsOutlookExpress.h"

#include "platform/eml/ExtractAddresses.h"
#include "platform/eml/StoreNamespace.h"

#include "base/Errors.h"

namespace Mail {

using Internal::lcClients;

namespace {

// Header values longer than this are cut to the addresses that fit.
constexpr int AddressLimit = 250;

const QString ClientName = QStringLiteral("Microsoft Windows Mail");

// The diagnostic log ("!Log.txt") gets the clients' address parsing and listed subjects.
void logLine(const QString &line)
{
    TOrvMailLog::add(line);
}

// The folder a listed message came from: InboxID or OutboxID as a 32-bit number.
std::optional<quint32> folderIdOf(const TOrvMailSettingsOutlook &settings, TOrvMailDirection direction)
{
    // Blanks at the ends are ignored, so " 17 " gives 17. Empty or non-numeric text gives nullopt,
    // as does a value too large for 32 bits.
    const QString text = direction == TOrvMailDirection::Inbox ? settings.InboxID : settings.OutboxID;
    bool ok = false;
    const quint32 id = text.trimmed().toUInt(&ok);
    return ok ? std::optional<quint32>(id) : std::nullopt;
}

class TOrvOutlookExpressDownloader : public TOrvMailDownloader
{
    Q_DECLARE_TR_FUNCTIONS(Mail::TOrvOutlookExpressDownloader)

public:
    TOrvOutlookExpressDownloader(std::shared_ptr<TOrvMailList> mails, const TOrvMailClientSettings &settings,
                                 QString store)
        : TOrvMailDownloader(std::move(mails), settings)
        , m_store(std::move(store))
    {
    }

protected:
    void Execute() override
    {
        // The constructor throws when the store does not open, which ends the download before any
        // folder is read.
        const Eml::StoreNamespace store(MailStoreClient::checkedStore(m_store, ClientName, settings().GetSection()));
        const auto &express = static_cast<const TOrvMailSettingsOutlook &>(settings());
        Internal::DownloadProblems problems;
        readFolder(store, express.InboxID, TOrvMailDirection::Inbox, problems);
        // The outbox is always attempted, but readFolder returns at once when a stop was already
        // requested.
        readFolder(store, express.OutboxID, TOrvMailDirection::Outbox, problems);
        problems.throwIfAny();
    }

private:
    void readFolder(const Eml::StoreNamespace &store, const QString &idText, TOrvMailDirection direction,
                    Internal::DownloadProblems &problems)
    {
        // A folder not chosen yet is no error: the other one is still listed.
        if (idText.trimmed().isEmpty()) {
            SetStatus(Internal::folderNotSetStatus(direction));
            return;
        }
        bool ok = false;
        const quint32 id = idText.trimmed().toUInt(&ok);
        // ID text that does not parse, or a stop already requested, leaves the folder unread with
        // no problem recorded.
        if (!ok || Terminated())
            return;
        const std::unique_ptr<Eml::StoreFolder> folder = store.OpenFolder(id);
        if (!folder) {
            // Not quiet: an inbox that vanished would otherwise look like an empty one.
            problems.add(EOrvUserError(tr("Složka pošty %1 v úložišti „%2“ neexistuje.").arg(idText, store.root())),
                         QStringLiteral("folder %1").arg(idText));
            return;
        }
        Eml::MessageProps props;
        int walked = 0;
        // GetFirstMessage and GetNextMessage fill props and return false at the end. A stop
        // request ends the walk early.
        for (bool more = folder->GetFirstMessage(props); more && !Terminated(); more = folder->GetNextMessage(props)) {
            // Counts every message the walk yields, whether filtered out or not, so only files the
            // walk itself passed over count as skipped below.
            ++walked;
            // A message without a valid received time is dated 1 January 1900 for both the filter
            // and the list.
            const QDateTime date = props.received.isValid() ? props.received
                                                            : QDateTime(QDate(1900, 1, 1), QTime(0, 0));
            if (PassesFilter(date))
                addMessage(*folder, props, date, direction);
            msleep(1);
        }
        // Closes the walk whether it ran to the end or was stopped.
        folder->GetMessageClose();
        // Files the walk passed over (unreadable, empty, not a MIME message) would vanish
        // from the list without a word; the user learns how many the folder has unlisted.
        const int skipped = folder->props().messageCount - walked;
        // Example: a folder of 10 files whose walk yields 8 reports 2 of 10. A stopped walk yields
        // fewer messages by design and is not reported.
        if (skipped > 0 && !Terminated()) {
            problems.add(EOrvUserError(tr("Ve složce „%1“ se nepodařilo přečíst %2 ze %3 souborů zpráv "
                                          "(prázdné nebo nejde o e-mail).")
                                           .arg(folder->props().name)
                                           .arg(skipped)
                                           .arg(folder->props().messageCount)),
                         QStringLiteral("folder %1: %2 message files skipped").arg(idText).arg(skipped));
        }
    }

    // A message that cannot be opened is listed with the values of the folder's walk.
    void addMessage(const Eml::StoreFolder &folder, const Eml::MessageProps &props, const QDateTime &date,
                    TOrvMailDirection direction)
    {
        // These defaults come from the walk's properties and stand if the message cannot be opened
        // or throws. This first key uses the walk's display sender, while the key built after
        // opening uses the parsed From.
        QString key = TOrvOutlookExpressClient::FallbackKey(props.received, props.displayFrom);
        QString from = props.displayFrom;
        QString to = props.displayTo;
        bool hasAttach = false;
        try {
            if (const std::unique_ptr<Eml::MimeMessage> message = folder.OpenMessage(props.messageId)) {
                // A missing header and an empty one both count as no Message-ID.
                const QString messageId = message->GetProp("Message-ID").value_or(QString()).trimmed();
                hasAttach = !message->GetAttachments().isEmpty();
                // Only a header that is present replaces the walk's display text. AddressLimit
                // caps the extracted text, and logLine receives the parser's trace.
                if (const std::optional<QString> value = message->GetProp("To"))
                    to = Eml::ExtractAddresses(AddressLimit, *value, logLine);
                if (const std::optional<QString> value = message->GetProp("From"))
                    from = Eml::ExtractAddresses(AddressLimit, *value, logLine);
                key = messageId.isEmpty() ? TOrvOutlookExpressClient::FallbackKey(props.received, from) : messageId;
            }
        } catch (const EOrvError &error) {
            // The message is still listed below with whatever was gathered before the error.
            qCWarning(lcClients) << "message" << props.filePath << "listed unopened:" << error.what() << error.detail();
        }
        // The message number lets openMessage find the file again. It is stored as qint32 and cast
        // back to quint32 there.
        AddMail(direction, key, date, props.subject, from, to, hasAttach, qint32(props.messageId));
    }

    QString m_store;
};

} // namespace

void TOrvOutlookExpressClient::CreateSettings()
{
    auto settings = std::make_unique<TOrvMailSettingsOutlookExpress>();
    TOrvMailCustomSettings::Load(*settings);
    setSettings(std::move(settings));
}

QString TOrvOutlookExpressClient::GetClientName() const
{
    return ClientName;
}

bool TOrvOutlookExpressClient::IsAvailable()
{
    const QString store = storeLocation();
    if (store.isEmpty())
        return false;
    try {
        // Building the namespace is the whole check: it throws when the path does not open as a
        // store, and is dropped at once.
        const Eml::StoreNamespace ns(store);
        return true;
    } catch (const EOrvError &error) {
        qCWarning(lcClients) << "Windows Mail store not available:" << error.what() << error.detail();
        return false;
    }
}

namespace {

// The message behind a listed one, or null when its folder or number is gone.
std::unique_ptr<Eml::MimeMessage> openMessage(const QString &storePath, const TOrvMailSettingsOutlook &settings,
                                              const TOrvMail &mail)
{
    // The folder is the one for the message's direction in the current settings, so after InboxID
    // or OutboxID changes, a message listed earlier is looked up in the new folder.
    const std::optional<quint32> folderId = folderIdOf(settings, mail.Direction());
    if (!folderId)
        return nullptr;
    const Eml::StoreNamespace store(storePath);
    const std::unique_ptr<Eml::StoreFolder> folder = store.OpenFolder(*folderId);
    if (!folder)
        return nullptr;
    return folder->OpenMessage(quint32(mail.MessageNumber()));
}

} // namespace

bool TOrvOutlookExpressClient::LoadDetail(TOrvMail &mail)
{
    try {
        const auto message = openMessage(requireStoreLocation(),
                                         static_cast<const TOrvMailSettingsOutlook &>(*settings()), mail);
        if (!message)
            return false;
        QString body;
        bool isPlain = false;
        // HTML is preferred. Plain text is taken only when there is no HTML body, and it marks the
        // detail as plain. With neither, the body is empty and isPlain stays false.
        if (const std::optional<QString> html = message->GetTextBody(Eml::TXT_HTML)) {
            body = *html;
        } else if (const std::optional<QString> plain = message->GetTextBody(Eml::TXT_PLAIN)) {
            body = *plain;
            isPlain = true;
        }
        // A body ends at its first zero character, as the store's text streams do.
        if (const qsizetype zero = body.indexOf(QChar(0)); zero >= 0)
            body.truncate(zero);
        // The decoded display names, in the order AttachmentData counts them.
        QStringList names;
        // Parts that fail to bind or are not attachments are neither listed nor counted, the same
        // rule AttachmentData applies.
        for (const Eml::HBODY handle : message->GetAttachments()) {
            const std::unique_ptr<Eml::MimeBody> part = message->BindToObject(handle);
            if (part && part->IsType(Eml::IBT_ATTACHMENT))
                names << part->GetDisplayName();
        }
        mail.SetDetail(Internal::quotedCommaText(names), body, isPlain);
        return true;
    } catch (const EOrvError &error) {
        qCWarning(lcClients) << "detail of" << mail.UniqueId() << "not loaded:" << error.what() << error.detail();
        return false;
    }
}

std::optional<QByteArray> TOrvOutlookExpressClient::AttachmentData(const TOrvMail &mail, int position)
{
    const auto message = openMessage(requireStoreLocation(), static_cast<const TOrvMailSettingsOutlook &>(*settings()),
                                     mail);
    if (!message)
        return std::nullopt;
    // Counted as LoadDetail lists them: the parts of attachment type, in message order.
    int index = 0;
    for (const Eml::HBODY handle : message->GetAttachments()) {
        const std::unique_ptr<Eml::MimeBody> part = message->BindToObject(handle);
        if (!part || !part->IsType(Eml::IBT_ATTACHMENT))
            continue;
        // index counts only attachment parts, so position 1 is the second attachment even when
        // other parts lie between. A negative position never matches and ends in nullopt below.
        if (index++ != position)
            continue;
        // The display name must equal the one LoadDetail listed at that position, compared
        // exactly. Otherwise the message has changed and nothing is returned.
        if (part->GetDisplayName() != mail.attachmentList().value(position))
            return std::nullopt;
        return part->GetData();
    }
    // Reached when position is beyond the number of attachment parts.
    return std::nullopt;
}

std::unique_ptr<TOrvMailDownloader> TOrvOutlookExpressClient::CreateDownloader(std::shared_ptr<TOrvMailList> mails)
{
    return std::make_unique<TOrvOutlookExpressDownloader>(std::move(mails), *settings(), storeLocation());
}

QList<MailFolder> TOrvOutlookExpressClient::ListFolders()
{
    // Only the folders directly under the root. Each id is the decimal text of the 32-bit folder
    // ID that folderIdOf parses back.
    const Eml::StoreNamespace store(requireStoreLocation());
    QList<MailFolder> result;
    for (const Eml::FolderProps &props : store.SubFolders()) {
        MailFolder folder;
        folder.id = QString::number(props.folderId);
        folder.name = props.name;
        folder.displayText = tr("$B1%1$B0 [%2 zpráv]").arg(props.name, QString::number(props.messageCount));
        folder.messageCount = props.messageCount;
        result << folder;
    }
    return result;
}

// Example: a time of 1970-01-01 00:00 UTC is 0 ms since the Unix epoch, giving fileTime
// 116444736000000000. Its low half is 3577643008 and its high half 27111902, so the key is
// {3577643008.27111902.sender}. An invalid time, or one before 1601, gives {0.0.sender}.
QString TOrvOutlookExpressClient::FallbackKey(const QDateTime &received, const QString &sender)
{
    // Windows file time: 100 ns steps since 1601-01-01 UTC.
    constexpr quint64 EpochDifference = 116444736000000000ULL;
    // The lower bound is the 1601 epoch in milliseconds, so the sum is never negative before the
    // cast to unsigned.
    const quint64 fileTime = received.isValid() && received.toMSecsSinceEpoch() >= -11644473600000LL
                                 ? quint64(received.toMSecsSinceEpoch() * 10000 + qint64(EpochDifference))
                                 : 0;
    return QStringLiteral("{%1.%2.%3}").arg(quint32(fileTime & 0xFFFFFFFFu)).arg(quint32(fileTime >> 32)).arg(sender);
}

} // namespace Mail
