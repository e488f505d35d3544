/*
 * Reads an Outlook personal-folders store through the Pst library for the mail import. The client
 * keeps one opened NameSpace in its Session. LoadDetail, AttachmentData, ListFolders and
 * IsAvailable reuse it as long as the same thread asks for the same store, and any change reopens
 * it. Downloading runs in a TOrvOutlookDownloader thread that opens its own NameSpace. It walks
 * the inbox and then the outbox with the date restriction from FindFilter and lists each message
 * through AddMail. AttachmentData returns a file only when its name matches the one LoadDetail
 * listed at that position.
 */
#include "mailimport/clients/TOrvOutlookClient.h"

#include "mailimport/clients/MailClientsSupport_p.h"
#include "mailimport/TOrvMailDownloader.h"
#include "mailimport/TOrvMailGlobalSettings.h"
#include "mailimport/TOrvMailSettingsOutlook.h"

#include "platform/pst/PstStore.h"

#include "base/Clock.h"
#include "base/Errors.h"

#include <QThread>

namespace Mail {

using Internal::lcClients;

namespace {

// A damaged store must not lead the folder listing round a loop for ever.
constexpr int MaxFolderDepth = 64;

// Collection indexes run from 1 to Count(), so the loop bound is inclusive. Two recipients give
// "a;b", and an empty collection gives an empty string.
QString joinedAddresses(const Pst::Recipients &recipients)
{
    QStringList addresses;
    for (int i = 1; i <= recipients.Count(); ++i)
        addresses << recipients.Item(i).Address;
    return addresses.join(u';');
}

// Builds the folder and, recursively, its subfolders. Past MaxFolderDepth the folder is still
// listed but its children are not: a folder reached at depth 64 appears with an empty children
// list, which also ends any cycle in the folder graph.
MailFolder folderTree(const Pst::MAPIFolder &folder, int depth)
{
    MailFolder entry;
    entry.id = folder.EntryID();
    entry.name = folder.Name();
    entry.displayText = entry.name;
    entry.messageCount = folder.ItemCount();
    entry.isMailFolder = folder.DefaultItemType() == Pst::olMailItem;
    if (depth < MaxFolderDepth) {
        for (const auto &child : folder.Folders())
            entry.children << folderTree(*child, depth + 1);
    }
    return entry;
}

class TOrvOutlookDownloader : public TOrvMailDownloader
{
public:
    TOrvOutlookDownloader(std::shared_ptr<TOrvMailList> mails, const TOrvMailClientSettings &settings, QString store)
        : TOrvMailDownloader(std::move(mails), settings)
        , m_store(std::move(store))
    {
    }

protected:
    void Execute() override
    {
        // Opened here: libpff handles belong to the thread that uses them.
        const std::unique_ptr<Pst::NameSpace> ns = Pst::NameSpace::open(
            MailStoreClient::checkedStore(m_store, QStringLiteral("Microsoft Outlook"), settings().GetSection()));
        const auto &outlook = static_cast<const TOrvMailSettingsOutlook &>(settings());
        // Computed once from the clock at the start, so both folders share the same cut-off day.
        const QString filter = TOrvOutlookClient::FindFilter(globalSettings(), Orv::Clock::now());
        Internal::DownloadProblems problems;
        readFolder(*ns, outlook.InboxID, TOrvMailDirection::Inbox, filter, problems);
        // A stop requested while the inbox was read skips the outbox, and the problems collected
        // so far are still thrown below.
        if (!Terminated())
            readFolder(*ns, outlook.OutboxID, TOrvMailDirection::Outbox, filter, problems);
        // Thrown only after both folders, so one unreadable message does not keep the others from
        // being listed.
        problems.throwIfAny();
    }

private:
    // A folder that cannot be opened ends the download; a message that cannot be read is
    // skipped (the walk goes on) and reported at the end.
    void readFolder(const Pst::NameSpace &ns, const QString &folderId, TOrvMailDirection direction,
                    const QString &filter, Internal::DownloadProblems &problems)
    {
        // A folder not chosen yet is no error: the other one is still listed.
        if (folderId.trimmed().isEmpty()) {
            SetStatus(Internal::folderNotSetStatus(direction));
            return;
        }
        // Outside the try below: an error opening the folder or its items leaves readFolder and
        // ends Execute.
        const std::unique_ptr<Pst::MAPIFolder> folder = ns.GetFolderFromID(folderId);
        const std::unique_ptr<Pst::Items> items = folder->Items();
        // Find returns the first item that meets the restriction and FindNext the following ones,
        // with null at the end. A stop request ends the walk between items.
        for (auto item = items->Find(filter); item && !Terminated(); item = items->FindNext()) {
            try {
                const QDateTime received = item->ReceivedTime();
                const QString entryId = item->EntryID();
                const QString subject = item->Subject();
                const bool hasAttach = item->Attachments().Count() > 0;
                const QString senderName = item->SenderName();
                const QString to = item->To();
                // Every property is read before AddMail, so a failure in any of them lists nothing
                // for that item.
                AddMail(direction, entryId, received, subject, senderName, to, hasAttach, 0, item->FormerEntryID());
            } catch (const EOrvError &error) {
                problems.add(error, QStringLiteral("message %1 of folder %2").arg(item->EntryID(), folderId));
            }
            msleep(1);
        }
    }

    QString m_store;
};

} // namespace

// The NameSpace together with the thread and store it was opened for, which nameSpace() compares
// on every call.
struct TOrvOutlookClient::Session
{
    QThread *thread = nullptr;
    QString store;
    std::unique_ptr<Pst::NameSpace> nameSpace;
};

TOrvOutlookClient::TOrvOutlookClient()
    : m_session(std::make_unique<Session>())
{
}

TOrvOutlookClient::~TOrvOutlookClient() = default;

void TOrvOutlookClient::CreateSettings()
{
    auto settings = std::make_unique<TOrvMailSettingsOutlook>();
    TOrvMailCustomSettings::Load(*settings);
    setSettings(std::move(settings));
}

QString TOrvOutlookClient::GetClientName() const
{
    return QStringLiteral("Microsoft Outlook");
}

// Returns the cached NameSpace, reopening it when there is none, when another thread calls or when
// the store location changed. The old handle is released before the new one is opened. If opening
// throws, nameSpace stays null, so the next call tries again.
Pst::NameSpace &TOrvOutlookClient::nameSpace()
{
    const QString store = requireStoreLocation();
    if (!m_session->nameSpace || m_session->thread != QThread::currentThread() || m_session->store != store) {
        m_session->nameSpace.reset();
        m_session->nameSpace = Pst::NameSpace::open(store);
        m_session->thread = QThread::currentThread();
        m_session->store = store;
    }
    return *m_session->nameSpace;
}

bool TOrvOutlookClient::IsAvailable()
{
    // An empty store location answers false without touching the cached session.
    if (storeLocation().isEmpty())
        return false;
    try {
        // Opening or reusing the session is the whole check, and a success leaves it cached for
        // later calls.
        nameSpace();
        return true;
    } catch (const EOrvError &error) {
        qCWarning(lcClients) << "Outlook store not available:" << error.what() << error.detail();
        return false;
    }
}

bool TOrvOutlookClient::LoadDetail(TOrvMail &mail)
{
    try {
        const std::unique_ptr<Pst::MailItem> item = nameSpace().GetItemFromID(mail.UniqueId());
        if (!item)
            return false;
        QStringList names;
        const Pst::Attachments attachments = item->Attachments();
        for (int i = 1; i <= attachments.Count(); ++i)
            names << attachments.Item(i).FileName();
        // The body is always taken as HTML, hence the false passed to SetDetail.
        const QString body = item->HTMLBody();
        const QString to = joinedAddresses(item->Recipients());
        // The From text is the recipient list of a reply to the item, that is, the addresses a
        // reply would go to.
        const QString from = joinedAddresses(item->Reply()->Recipients());
        mail.SetDetail(Internal::quotedCommaText(names), body, false);
        mail.SetTo(to);
        mail.SetFrom(from);
        return true;
    } catch (const EOrvError &error) {
        qCWarning(lcClients) << "detail of" << mail.UniqueId() << "not loaded:" << error.what() << error.detail();
        return false;
    }
}

// Unlike LoadDetail, this method does not catch errors from the store, so they reach the caller.
std::optional<QByteArray> TOrvOutlookClient::AttachmentData(const TOrvMail &mail, int position)
{
    const std::unique_ptr<Pst::MailItem> item = nameSpace().GetItemFromID(mail.UniqueId());
    if (!item)
        return std::nullopt;
    const Pst::Attachments attachments = item->Attachments();
    // position counts from 0 here while Item counts from 1, so position 0 is Item(1). A negative
    // position, or one equal to Count() or more, gives nothing.
    if (position < 0 || position >= attachments.Count())
        return std::nullopt;
    const Pst::Attachment &attachment = attachments.Item(position + 1);
    // The file must still carry the name LoadDetail listed at that position, so a message whose
    // attachments changed since then yields nothing rather than another file.
    if (attachment.FileName() != mail.attachmentList().value(position))
        return std::nullopt;
    return Internal::readThroughTemporaryFile([&](const QString &path) { attachment.SaveAsFile(path); });
}

std::unique_ptr<TOrvMailDownloader> TOrvOutlookClient::CreateDownloader(std::shared_ptr<TOrvMailList> mails)
{
    // The store location is taken now, so a later change to it does not reach a downloader already
    // made.
    return std::make_unique<TOrvOutlookDownloader>(std::move(mails), *settings(), storeLocation());
}

QList<MailFolder> TOrvOutlookClient::ListFolders()
{
    // The folders Outlook shows, under the top of the store: its search folders ("Search
    // Root", "SPAM Search Folder 2" …) lie beside that top and are not offered.
    return {folderTree(*nameSpace().GetIpmSubtree(), 0)};
}

// Example: now 2024-03-10 with the filter on and FilterValue 30 gives since 2024-02-09. The result
// is [ReceivedTime] >= "9/2/2024 0:00am": day, then month, then year, without leading zeros.
QString TOrvOutlookClient::FindFilter(const TOrvMailGlobalSettings &global, const QDateTime &now)
{
    const QDate since = global.Filter ? now.date().addDays(-global.FilterValue) : QDate(1980, 1, 1);
    return QStringLiteral("[ReceivedTime] >= \"%1/%2/%3 0:00am\"")
        .arg(since.day())
        .arg(since.month())
        .arg(since.year());
}

} // namespace Mail
