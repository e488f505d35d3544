/*
 * Drives the mail import program. It builds the available clients from factories, owns the
 * database object and the shared message list, and runs the download, automatic-import and reload
 * workers one at a time from a queue. Start fills the queue and starts its head. Each worker's
 * queued finished signal, matched by serial, collects the worker's error, asks the host to refresh
 * after an automat stored messages, and starts the next worker; an empty queue emits finished.
 * Stop interrupts and waits for every worker, and the main-thread operations that read the list or
 * write the database refuse to run while a worker is running.
 */
#include "mailimport/manager/TOrvMailManager.h"

#include "mailimport/TOrvMailClient.h"
#include "mailimport/TOrvMailDownloader.h"
#include "mailimport/TOrvMailGlobalSettings.h"
#include "mailimport/TOrvMailList.h"
#include "mailimport/manager/MailHostMessages.h"
#include "mailimport/manager/TOrvMailAutomat.h"
#include "mailimport/manager/TOrvMailContactReloader.h"
#include "mailimport/manager/TOrvMailListOrder.h"

#include "hostapi/ContactInfo.h"

#include "base/MessageService.h"

#include "mailimport/clients/MailClients.h"

#include <QCoreApplication>
#include <QLoggingCategory>

namespace Mail {

Q_LOGGING_CATEGORY(lcManager, "orvanta.mail.manager")

namespace {

// A function-local static, so main() can register factories before any manager exists; while it is
// empty, the built-in client factories are used.
QList<TOrvMailManager::ClientFactory> &registeredFactories()
{
    static QList<TOrvMailManager::ClientFactory> factories;
    return factories;
}

} // namespace

TOrvMailManager::TOrvMailManager(const QList<ClientFactory> &clientFactories, QObject *parent)
    : QObject(parent)
    , m_mails(std::make_shared<TOrvMailList>())
{
    for (const ClientFactory &factory : clientFactories) {
        try {
            // A null factory, or one that returns null, is skipped, and a client that reports
            // itself unavailable is dropped, so clients() and the settings dialog list only the
            // kept ones.
            std::unique_ptr<TOrvMailClient> client = factory ? factory() : nullptr;
            if (client && client->IsAvailable())
                m_clients.push_back(std::move(client));
        } catch (const std::exception &error) {
            // A client that cannot even be made is as good as not installed.
            qCWarning(lcManager) << "mail client not created:" << error.what();
        }
    }
    // When MailClientID names none of the kept clients, m_current stays null and Start asks
    // whether to set the program up.
    SelectClient(TOrvMailGlobalSettings::instance().MailClientID);
}

TOrvMailManager::~TOrvMailManager()
{
    Stop();
}

QList<TOrvMailManager::ClientFactory> TOrvMailManager::defaultClientFactories()
{
    if (!registeredFactories().isEmpty())
        return registeredFactories();
    return mailClientFactories();
}

void TOrvMailManager::setDefaultClientFactories(const QList<ClientFactory> &factories)
{
    registeredFactories() = factories;
}

QList<TOrvMailClient *> TOrvMailManager::clients() const
{
    QList<TOrvMailClient *> result;
    for (const auto &client : m_clients)
        result << client.get();
    return result;
}

void TOrvMailManager::SelectClient(const QString &id)
{
    // Reset first, so an unknown id leaves no stale client selected.
    m_current = nullptr;
    for (const auto &client : m_clients) {
        if (client->settings()->GetSection() == id) {
            m_current = client.get();
            return;
        }
    }
}

bool TOrvMailManager::OpenDatabase(const QString &profilePath)
{
    // The workers hold the database; never swap it under them.
    StopAll();
    // The attachment directory is taken from the global DataPath each time a database is opened.
    return m_contact.Open(profilePath, TOrvMailGlobalSettings::instance().DataPath);
}

bool TOrvMailManager::Start(StartFlags flags)
{
    // Stop() emits no finished(), so the caller of Start sees only the started() of the new run.
    Stop();
    if (!m_current) {
        const Orv::MsgButton answer = Orv::showMessage(
            tr("Neplatné nastavení"), tr("Import e-mailů dosud nebyl nastaven.\r\nPřejete si program nastavit nyní ?"),
            Orv::MsgIcon::Warning, Orv::MsgButtons::YesNo);
        if (answer == Orv::MsgButton::Yes)
            RunSettingsDialog();
        return false;
    }
    // Errors of the previous run are dropped only once a new run gets past the client check, so a
    // refused Start keeps the old errors in Status().
    m_failures.clear();
    // enqueue skips a null worker, so a client whose CreateDownloader returns null simply leaves
    // the download out of the queue.
    if (flags & Download)
        enqueue(m_current->CreateDownloader(m_mails), tr("Načítání e-mailů selhalo: "));
    if (flags & AutoImport)
        enqueue(std::make_unique<TOrvMailAutomat>(m_mails, &m_contact, m_current),
                tr("Automatizovaný import selhal: "));
    if (flags & Reload)
        enqueue(std::make_unique<TOrvMailContactReloader>(m_mails, &m_contact), tr("Načítání vazeb selhalo: "));
    // With no flags, or with only null workers, nothing is queued: the answer is false, and
    // neither started() nor finished() is emitted.
    if (m_queue.empty())
        return false;
    emit started();
    // The list object itself is kept because every queued worker shares it; only its contents go,
    // so the automat and the reloader walk just the fresh download.
    if (flags & Download)
        m_mails->clear();
    startNext();
    return true;
}

void TOrvMailManager::enqueue(std::unique_ptr<TOrvMailAction> worker, const QString &description)
{
    if (!worker)
        return;
    // Serials start at 1 and only grow, so a finished call left by a stopped worker never matches
    // a later m_running.
    const quint64 serial = m_nextSerial++;
    connect(worker.get(), &TOrvMailAction::statusChanged, this, &TOrvMailManager::statusChanged);
    // `finished` comes from the worker's thread and is queued to this object. A stopped
    // worker may have queued it already: the serial tells a stale one apart.
    connect(worker.get(), &QThread::finished, this, [this, serial] { onWorkerFinished(serial); });
    m_queue.push_back(Queued{std::move(worker), description, serial});
}

void TOrvMailManager::startNext()
{
    if (m_queue.empty()) {
        // Reset before finished(), so IsRunning() is false inside any slot connected to it.
        m_running.reset();
        emit finished();
        return;
    }
    // The head leaves the queue before start(), so Stop finds a started worker only through
    // m_running.
    m_running = std::make_unique<Queued>(std::move(m_queue.front()));
    m_queue.pop_front();
    m_running->worker->start();
}

void TOrvMailManager::onWorkerFinished(quint64 serial)
{
    if (!m_running || m_running->serial != serial)
        return;
    // Moving the entry out clears IsRunning() for the rest of this call; the worker object is
    // destroyed when done goes out of scope, after the next worker has started.
    const std::unique_ptr<Queued> done = std::move(m_running);
    // The signal arrives queued, so the thread may still be winding down; wait() ensures it has
    // ended before its error text is read and the object is deleted.
    done->worker->wait();
    const QString error = done->worker->errorText();
    if (!error.isEmpty()) {
        const QString text = done->description + error;
        // Errors collect across the run in the order the workers end, and Status() joins them with
        // "; ".
        m_failures << text;
        emit statusChanged(text);
        emit workerFailed(text);
    }
    // The host shows stored e-mails only after a refresh; one per run is enough.
    if (const auto *automat = qobject_cast<const TOrvMailAutomat *>(done->worker.get());
        automat && automat->storedCount() > 0) {
        MailHostMessages::sendRefresh();
    }
    startNext();
}

bool TOrvMailManager::Stop()
{
    bool stopped = false;
    const auto end = [&](Queued &queued) {
        // Disconnecting first keeps this worker's status text and finished calls from reaching the
        // manager; anything still delivered is told apart by its serial, because m_running no
        // longer holds the worker.
        disconnect(queued.worker.get(), nullptr, this, nullptr);
        // Interruption is only a request the worker has to notice, and wait() then blocks the main
        // thread until the thread has ended.
        queued.worker->requestInterruption();
        queued.worker->wait();
        queued.worker.reset();
        stopped = true;
    };
    if (m_running) {
        end(*m_running);
        m_running.reset();
    }
    while (!m_queue.empty()) {
        // Queued workers were never started, so wait() returns at once for them; they are removed
        // from the back of the queue.
        end(m_queue.back());
        m_queue.pop_back();
    }
    return stopped;
}

void TOrvMailManager::StopAll()
{
    // Only StopAll announces the end; Start and the destructor call Stop() silently.
    if (Stop())
        emit finished();
}

bool TOrvMailManager::LoadDetail(TOrvMail &mail, bool force)
{
    if (!m_current || IsRunning())
        return false;
    // The detail comes from the client when it is not loaded yet or when forced; for example,
    // force false on a message that already has LoadedDetail skips the client.
    if (!(mail.Loaded() & TOrvMail::LoadedDetail) || force)
        m_current->LoadDetail(mail);
    // A message whose links are loaded returns here unless forced; otherwise its database state is
    // read again.
    if (!force && (mail.Loaded() & TOrvMail::LoadedLinks))
        return true;
    m_contact.LoadDatabaseState(mail);
    return true;
}

TOrvMailManager::Lists TOrvMailManager::FillLists(int inboxMode, int outboxMode) const
{
    Lists lists;
    if (IsRunning())
        return lists;
    // Each message is inserted by bisection into its direction's list; every direction other than
    // Outbox goes to the inbox.
    for (const TOrvMailPtr &mail : m_mails->snapshot()) {
        if (mail->Direction() == TOrvMailDirection::Outbox)
            TOrvMailListOrder::insert(lists.outbox, mail, outboxMode);
        else
            TOrvMailListOrder::insert(lists.inbox, mail, inboxMode);
    }
    return lists;
}

TOrvMailManagerStatus TOrvMailManager::Status() const
{
    TOrvMailManagerStatus status;
    // For example, 14 listed messages and two failed workers A and B give the count text followed
    // by "14 (A; B)", with kind Failed.
    status.text = tr("Celkový počet načtených e-mailů: ") + QString::number(m_mails->count());
    if (!m_failures.isEmpty()) {
        status.kind = TOrvMailManagerStatus::Failed;
        status.text += QStringLiteral(" (") + m_failures.join(QStringLiteral("; ")) + u')';
    }
    return status;
}

TOrvMailSaver::Result TOrvMailManager::SaveMessage(TOrvMail &mail, const QList<int> &tickedAttachments)
{
    if (IsRunning())
        return {};
    // ContactInfo is read on each save, so the target is whatever subject the host has open at
    // that moment.
    TOrvMailSaver saver(m_contact, m_current, Host::ContactInfo::read());
    TOrvMailSaver::Result result = saver.saveMessage(mail, tickedAttachments);
    if (result.saved)
        MailHostMessages::sendRefresh();
    return result;
}

bool TOrvMailManager::SaveAddress(const TOrvMail &mail)
{
    if (IsRunning())
        return false;
    TOrvMailSaver saver(m_contact, m_current, Host::ContactInfo::read());
    const bool saved = saver.saveAddress(mail);
    if (saved)
        MailHostMessages::sendRefresh();
    return saved;
}

bool TOrvMailManager::RunSettingsDialog()
{
    // A missing dialog and a cancelled one both return false and leave the client and the
    // attachment directory unchanged.
    if (!m_settingsDialog || !m_settingsDialog(clients()))
        return false;
    // The next save must write to the directory just confirmed, not the one of start-up.
    m_contact.setAttachmentDirectory(TOrvMailGlobalSettings::instance().DataPath);
    // The client is reselected only when the id changed; a chosen id that names no kept client
    // leaves no current client.
    const QString current = m_current ? m_current->settings()->GetSection() : QString();
    const QString chosen = TOrvMailGlobalSettings::instance().MailClientID;
    if (current != chosen)
        SelectClient(chosen);
    return true;
}

} // namespace Mail
