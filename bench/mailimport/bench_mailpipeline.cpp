// bench_mailpipeline: the mail import's pipeline as the headless run drives it (download,
// automatic import without questions, link reloading) over a generated Maildir and a
// profile of as many subjects as messages, half of the messages matching exactly one
// subject. Beside it, in the same run: the SQLite floors (the stored rows inserted one
// autocommit statement each, and all of them in one transaction; indexed look-ups by
// ENTRYID) and, when installed, `notmuch new` on the same Maildir. The link reloading and
// the look-up floor only read: each runs five times and its fastest run counts.
// Then the program itself (`--headless --start 5 --yes`: download and automatic import)
// with the Lotus Notes client over a generated DXL export at two sizes (the faster of two
// runs each), against one read of the same export through the Notes model; it must grow
// at most 2.2 x for double the messages.
// Usage: bench_mailpipeline [COUNT ...] [--dxl SMALL LARGE] [--only maildir|dxl]
//        (defaults: COUNT 10000 20000, DXL 2000 4000)

#include "mailimport/TOrvMailClient.h"
#include "mailimport/TOrvMailCustomSettings.h"
#include "mailimport/TOrvMailDownloader.h"
#include "mailimport/TOrvMailGlobalSettings.h"
#include "mailimport/TOrvMailList.h"
#include "mailimport/TOrvMailSettingsLotus.h"
#include "mailimport/clients/MailStoreClient.h"
#include "mailimport/manager/MailHeadless.h"
#include "mailimport/manager/TOrvMailManager.h"

#include "hostapi/ContactInfo.h"
#include "hostapi/TContactObject.h"

#include "platform/dxl/DxlWriter.h"
#include "platform/dxl/NotesSession.h"
#include "platform/eml/ExtractAddresses.h"
#include "platform/eml/MimeMessage.h"
#include "platform/eml/StoreBuilder.h"

#include "base/IniFile.h"
#include "base/MessageService.h"

#include "contactdb/Connection.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

using namespace Mail;
using namespace Qt::StringLiterals;

namespace {

// Site number written as the first half of every record key (CPCF, CPCO, CPCS, CPCEM, CPCL) by
// makeProfile and the floors and set in the contact context, so the import and the floors work
// under one site.
constexpr int Site = 3;
constexpr int ReadRepeats = 5; // runs of the reading phases; the fastest counts

// One message as readStore parsed it from the Maildir; BenchClient answers listing, detail and
// attachment requests from these in memory, so no file is parsed again during the pipeline.
struct Message
{
    // readStore sets this from the folder the file was found in: the root is Inbox, .Sent is
    // Outbox.
    TOrvMailDirection direction = TOrvMailDirection::Inbox;
    // uniqueId is the Message-ID without angle brackets; wherever it serves as a key it is cut to
    // TOrvMail::UniqueIdLength first.
    QString uniqueId, subject, from, to, body;
    QDateTime date;
    // readStore never sets this, so LoadDetail hands every body over as plain text.
    bool isPlain = true;
    // Display name and raw bytes of each attachment, in MIME order; AttachmentData looks them up
    // by this position.
    QList<std::pair<QString, QByteArray>> attachments;
};

// Minimal settings stored under section "bench"; clone copies the whole object so the framework
// can hold its own copy.
class BenchSettings : public TOrvMailClientSettings
{
public:
    QString GetSection() const override { return u"bench"_s; }
    std::unique_ptr<TOrvMailClientSettings> clone() const override { return std::make_unique<BenchSettings>(*this); }
};

// Lists messages read from the store beforehand; no pause between messages, so the figures
// are those of the pipeline and not of a client's pacing.
class BenchDownloader : public TOrvMailDownloader
{
public:
    // Keeps only a pointer to the message list, which measure owns and which must outlive the
    // downloader.
    BenchDownloader(std::shared_ptr<TOrvMailList> mails, const TOrvMailClientSettings &settings,
                    const QList<Message> *messages)
        : TOrvMailDownloader(std::move(mails), settings)
        , m_messages(messages)
    {
    }

protected:
    // Two passes over the list, all Inbox messages first and then all Outbox ones; Terminated is
    // checked before each message, so a stop takes effect within one message, and PassesFilter
    // drops messages by date alone.
    void Execute() override
    {
        for (const auto direction : {TOrvMailDirection::Inbox, TOrvMailDirection::Outbox}) {
            for (const Message &m : *m_messages) {
                if (Terminated())
                    return;
                if (m.direction == direction && PassesFilter(m.date))
                    AddMail(direction, m.uniqueId, m.date, m.subject, m.from, m.to, !m.attachments.isEmpty(), 0);
            }
        }
    }

private:
    // Not owned; points at the list held by measure.
    const QList<Message> *m_messages;
};

// Mail client with no real store behind it: every answer comes from the message list and an index
// from shortened unique id to list position.
class BenchClient : public TOrvMailClient
{
public:
    // Keys are uniqueId cut to TOrvMail::UniqueIdLength, the same cut the floors apply to ENTRYID;
    // if two ids share that prefix, QHash::insert keeps the later position.
    explicit BenchClient(const QList<Message> *messages)
        : m_messages(messages)
    {
        for (int i = 0; i < messages->size(); ++i)
            m_index.insert(messages->at(i).uniqueId.left(TOrvMail::UniqueIdLength), i);
    }
    // Installs BenchSettings, whose section "bench" is the MailClientID that measure selects.
    void CreateSettings() override { setSettings(std::make_unique<BenchSettings>()); }
    QString GetClientName() const override { return u"Bench"_s; }
    bool IsAvailable() override { return true; }
    // Fails for an unknown id; otherwise attachment names are quoted and comma-joined, e.g.
    // faktura-3.pdf alone gives "faktura-3.pdf" in quotes, and the body goes in as plain.
    bool LoadDetail(TOrvMail &mail) override
    {
        const Message *m = find(mail);
        if (!m)
            return false;
        QStringList names;
        for (const auto &a : m->attachments)
            names << u'"' + a.first + u'"';
        mail.SetDetail(names.join(u','), m->body, m->isPlain);
        return true;
    }
    // Each call builds a fresh downloader over the shared list, given the client's current
    // settings.
    std::unique_ptr<TOrvMailDownloader> CreateDownloader(std::shared_ptr<TOrvMailList> mails) override
    {
        return std::make_unique<BenchDownloader>(std::move(mails), *settings(), m_messages);
    }
    // Returns nothing for an unknown mail or a position outside 0..size-1.
    std::optional<QByteArray> AttachmentData(const TOrvMail &mail, int position) override
    {
        const Message *m = find(mail);
        if (m && position >= 0 && position < m->attachments.size())
            return m->attachments.at(position).second;
        return std::nullopt;
    }

private:
    // QHash::value yields -1 for an absent key, which maps to nullptr.
    const Message *find(const TOrvMail &mail) const
    {
        const int i = m_index.value(mail.UniqueId(), -1);
        return i < 0 ? nullptr : &m_messages->at(i);
    }
    const QList<Message> *m_messages;
    QHash<QString, int> m_index;
};

QString subjectAddress(int i)
{
    return u"kontakt%1@firma%2.cz"_s.arg(i).arg(i % 97);
}

// count messages, 70 % received and 30 % sent; even-numbered ones address subject i / 2,
// odd ones an address no subject has; every tenth has an attachment.
void writeStore(const QString &root, int count)
{
    // Maildir layout, the same one readStore walks (root plus .Sent, cur and new).
    Eml::StoreBuilder store(root, Eml::StoreBuilder::Layout::Maildir);
    // Fixed start date so every run generates identical messages.
    const QDateTime start(QDate(2024, 1, 1), QTime(8, 0));
    for (int i = 0; i < count; ++i) {
        // i % 10 in 7..9 means sent: 3 of every 10, e.g. i = 17 is sent and i = 16 received.
        const bool sent = i % 10 >= 7;
        const QString other = i % 2 == 0 ? subjectAddress(i / 2) : u"neznamy%1@jinde.cz"_s.arg(i);
        Eml::MailBuilder mail;
        // The own address takes the side the message did not come from, so the subject sits in
        // From when received and in To when sent.
        if (sent)
            mail.from(u"ja@orvanta.cz"_s).to(other);
        else
            mail.from(other, u"Odesílatel %1"_s.arg(i)).to(u"ja@orvanta.cz"_s);
        // One minute apart and with distinct Message-IDs, so each message keeps its own unique id
        // and date.
        mail.subject(u"Zpráva č. %1"_s.arg(i))
            .date(start.addSecs(qint64(i) * 60))
            .messageId(u"m%1@bench.test"_s.arg(i))
            .plainBody(u"Dobrý den,\r\ntoto je zpráva %1.\r\n"_s.arg(i));
        // i % 10 == 3 is never a sent index (7..9), so every attachment lands in a received
        // message.
        if (i % 10 == 3)
            mail.attach(u"faktura-%1.pdf"_s.arg(i), QByteArray(2048, 'x'));
        // Sent messages go to the store's sent folder, the rest to the inbox.
        store.addMessage(sent ? store.sentName() : Eml::StoreBuilder::inboxName(), mail);
    }
}

// Parses every file in the inbox and .Sent folders into Messages in file-name order; measure times
// this as the read of the store.
QList<Message> readStore(const QString &root)
{
    QList<Message> messages;
    // The inbox is the Maildir root itself, and sent mail is read from .Sent beneath it.
    const QList<std::pair<QString, TOrvMailDirection>> folders{{root, TOrvMailDirection::Inbox},
                                                               {QDir(root).filePath(u".Sent"_s),
                                                                TOrvMailDirection::Outbox}};
    for (const auto &[folder, direction] : folders) {
        // Both cur and new are read, so files count whether or not they were moved to cur.
        for (const QString &sub : {u"cur"_s, u"new"_s}) {
            const QDir dir(QDir(folder).filePath(sub));
            for (const QString &name : dir.entryList(QDir::Files, QDir::Name)) {
                QFile file(dir.filePath(name));
                // A file that will not open is skipped without a message, so the list can be
                // shorter than the store.
                if (!file.open(QIODevice::ReadOnly))
                    continue;
                const auto mime = Eml::MimeMessage::fromData(file.readAll(), file.fileName());
                // A missing header gives an empty string rather than failing.
                const auto header = [&](const char *h) { return mime->GetProp(h).value_or(QString()); };
                Message m;
                m.direction = direction;
                m.uniqueId = header("Message-ID").remove(u'<').remove(u'>');
                // A Date that does not parse as RFC 2822 leaves an invalid QDateTime, which
                // PassesFilter then judges.
                m.date = QDateTime::fromString(header("Date"), Qt::RFC2822Date);
                m.subject = header("Subject");
                // measure's startsWith("kontakt") test relies on these fields beginning with the
                // address itself.
                m.from = Eml::ExtractAddresses(255, header("From"));
                m.to = Eml::ExtractAddresses(255, header("To"));
                m.body = mime->GetTextBody(Eml::TXT_PLAIN).value_or(QString());
                // Each attachment is bound to its body part and its display name and data kept
                // side by side.
                for (const Eml::HBODY handle : mime->GetAttachments()) {
                    const auto body = mime->BindToObject(handle);
                    m.attachments << std::pair{body->GetDisplayName(), body->GetData()};
                }
                messages << m;
            }
        }
    }
    return messages;
}

// Creates a profile with one subject per index, alternating firm and person, each with a mailto
// connection carrying subjectAddress(i), all in one transaction.
void makeProfile(const QString &dir, int subjects)
{
    Db::Connection db;
    db.openProfile(dir);
    db.setProfile(u"Bench"_s, Site);
    // One transaction around all rows; with 20000 subjects that is 40000 inserts and a single
    // commit.
    db.begin();
    for (int i = 0; i < subjects; ++i) {
        // Even i become firms and odd i persons, both keyed (Site, i + 1), so keys start at 1.
        const bool firm = i % 2 == 0;
        if (firm)
            db.execute(
                u"INSERT INTO \"FIRM\" (\"CPCF\", \"CF\", \"FIRMA\", \"ULICE\", \"MISTO\") VALUES (?, ?, ?, ?, ?)"_s,
                {Site, i + 1, u"Firma %1"_s.arg(i), u"Ulice %1"_s.arg(i), u"Brno"_s});
        else
            db.execute(u"INSERT INTO \"PERSON\" (\"CPCO\", \"CO\", \"FNAME\", \"SNAME\") VALUES (?, ?, ?, ?)"_s,
                       {Site, i + 1, u"Jan"_s, u"Novák %1"_s.arg(i)});
        // The connection's own key and its subject key are the same pair (Site, i + 1); its ID
        // comes from recordKind for a firm or person connection.
        db.execute(u"INSERT INTO \"CONNECT\" (\"ID\", \"CPCS\", \"CS\", \"CPCX\", \"CX\", \"SPOJTYP\", \"TYP\", "
                   "\"VOLACKA\", \"TELEFON\") VALUES (?, ?, ?, ?, ?, 1, 1, 'mailto:', ?)"_s,
                   {Host::recordKind(Host::TKindRange::Connect, firm ? Host::skFirm : Host::skPerson), Site, i + 1,
                    Site, i + 1, subjectAddress(i)});
    }
    db.commit();
}

// Times one manager phase until finished is emitted; the slot is connected before Start so an
// early finish is not missed, and it ends with the loop, so repeated calls do not pile up quits.
// If Start refuses, no wait happens and the time is that of the refusal.
double runPhase(TOrvMailManager &manager, TOrvMailManager::StartFlags flags)
{
    QEventLoop loop;
    QObject::connect(&manager, &TOrvMailManager::finished, &loop, &QEventLoop::quit);
    QElapsedTimer timer;
    timer.start();
    if (manager.Start(flags))
        loop.exec();
    return timer.nsecsElapsed() / 1e9;
}

// Raw SQLite handle, apart from Db::Connection, so the floors measure SQLite itself; WAL,
// synchronous NORMAL and a 5000 ms busy timeout are set on open.
struct Sqlite
{
    sqlite3 *db = nullptr;
    explicit Sqlite(const QString &path)
    {
        sqlite3_open(path.toUtf8().constData(), &db);
        sqlite3_exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA busy_timeout = 5000;", nullptr,
                     nullptr, nullptr);
    }
    ~Sqlite() { sqlite3_close(db); }
    // Returns nullptr when the statement does not compile; insertFloor checks for that.
    sqlite3_stmt *prepare(const char *sql)
    {
        sqlite3_stmt *statement = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        return statement;
    }
};

// SQLITE_TRANSIENT makes SQLite copy the text, since the UTF-8 buffer dies when this returns.
void bindText(sqlite3_stmt *s, int i, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(s, i, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// The rows the import stores (an EMAIL and a LINK row per message), one autocommit
// statement each or all in one transaction, into an empty profile of the same schema.
double insertFloor(const QString &dir, const QList<Message> &stored, bool oneTransaction)
{
    {
        // The scope lets Db::Connection create the schema and close again before the raw handle
        // opens the same file.
        Db::Connection db;
        db.openProfile(dir);
        db.setProfile(u"Floor"_s, Site);
    }
    Sqlite sql(Db::Connection::profileDatabasePath(dir));
    // ?1 fills both CPCEM and SITE and ?6 fills DATE, CRDATE, EDDATE and SYNDATE, so each row
    // takes eight bindings.
    sqlite3_stmt *email = sql.prepare(
        "INSERT INTO \"EMAIL\" (\"CPCEM\", \"CEM\", \"TO\", \"FROM\", \"SUBJECT\", \"DATE\", \"HAS_ATTACH\", \"BODY\", "
        "\"BODYTYPE\", \"CREATOR\", \"LASTEDIT\", \"CRDATE\", \"EDDATE\", \"SYNDATE\", \"SITE\", \"COUNTER\", \"UID\", "
        "\"ENTRYID\") VALUES (?1, ?2, ?3, ?4, ?5, ?6, 0, ?7, 0, 'b', 'b', ?6, ?6, ?6, ?1, 1, '', ?8)");
    // The link row uses (Site, n) for its own key and both ends, and ?3 for its dates.
    sqlite3_stmt *link = sql.prepare(
        "INSERT INTO \"LINK\" (\"ID\", \"CPCL\", \"CL\", \"CPCX\", \"CX\", \"CPCY\", \"CY\", \"PRIORITA\", \"SECTION\", "
        "\"FUNCTION\", \"CREATOR\", \"LASTEDIT\", \"CRDATE\", \"EDDATE\", \"SYNDATE\", \"SITE\", \"COUNTER\") "
        "VALUES (26, ?1, ?2, ?1, ?2, ?1, ?2, 2, '', '', 'b', 'b', ?3, ?3, ?3, ?1, 1)");
    if (!email || !link) {
        std::fprintf(stderr, "floor statements do not prepare: %s\n", sqlite3_errmsg(sql.db));
        return 0;
    }
    QElapsedTimer timer;
    timer.start();
    // With oneTransaction all rows go between one BEGIN and COMMIT; otherwise each step commits on
    // its own.
    if (oneTransaction)
        sqlite3_exec(sql.db, "BEGIN", nullptr, nullptr, nullptr);
    // n numbers the rows 1, 2, 3 …, giving each EMAIL and LINK row a distinct key within the site.
    int n = 0;
    for (const Message &m : stored) {
        ++n;
        const QString date = Db::Connection::dateTimeText(m.date);
        sqlite3_bind_int(email, 1, Site);
        sqlite3_bind_int(email, 2, n);
        bindText(email, 3, m.to);
        bindText(email, 4, m.from);
        bindText(email, 5, m.subject);
        bindText(email, 6, date);
        const QByteArray body = m.body.toUtf8();
        sqlite3_bind_blob(email, 7, body.constData(), int(body.size()), SQLITE_TRANSIENT);
        // ENTRYID gets the same shortened id that lookupFloor later searches for.
        bindText(email, 8, m.uniqueId.left(TOrvMail::UniqueIdLength));
        sqlite3_step(email);
        // reset keeps the bindings, and each one is overwritten on the next message.
        sqlite3_reset(email);
        sqlite3_bind_int(link, 1, Site);
        sqlite3_bind_int(link, 2, n);
        bindText(link, 3, date);
        sqlite3_step(link);
        sqlite3_reset(link);
    }
    if (oneTransaction)
        sqlite3_exec(sql.db, "COMMIT", nullptr, nullptr, nullptr);
    // The timed span starts after schema creation and statement preparation and ends before
    // finalization.
    const double seconds = timer.nsecsElapsed() / 1e9;
    sqlite3_finalize(email);
    sqlite3_finalize(link);
    return seconds;
}

// One indexed look-up by ENTRYID per listed message, on the profile the pipeline filled.
double lookupFloor(const QString &dir, const QList<Message> &messages)
{
    // Opens the pipeline's own profile, so the look-ups run on the rows the automatic import
    // stored.
    Sqlite sql(Db::Connection::profileDatabasePath(dir));
    sqlite3_stmt *find = sql.prepare("SELECT \"CPCEM\", \"CEM\" FROM \"EMAIL\" WHERE \"ENTRYID\" = ?1");
    QElapsedTimer timer;
    timer.start();
    int found = 0;
    for (const Message &m : messages) {
        bindText(find, 1, m.uniqueId.left(TOrvMail::UniqueIdLength));
        // Drains every matching row; ids that were never stored simply return none.
        while (sqlite3_step(find) == SQLITE_ROW)
            ++found;
        sqlite3_reset(find);
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    sqlite3_finalize(find);
    // Returns 0 when nothing was found at all, which makes the look-up rate and the reload ratio
    // print as 0.
    return found > 0 ? seconds : 0;
}

// Times notmuch new over the same Maildir with its own config file in the work directory; -1 means
// not installed, config not writable, a timeout after 600000 ms, or a non-zero exit.
double notmuchNew(const QString &maildir, const QString &work)
{
    const QString notmuch = QStandardPaths::findExecutable(u"notmuch"_s);
    if (notmuch.isEmpty())
        return -1;
    const QString config = QDir(work).filePath(u"notmuch-config"_s);
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return -1;
    // database.path points at the Maildir, so notmuch indexes exactly the generated files.
    file.write(u"[database]\npath=%1\n[user]\nname=Bench\nprimary_email=ja@orvanta.cz\n[new]\ntags=new\n"_s.arg(maildir)
                   .toUtf8());
    file.close();
    QProcess process;
    // Merged channels so the failure message also carries what notmuch wrote to stderr.
    process.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer timer;
    timer.start();
    // The timer already runs here, so process start-up counts in the figure.
    process.start(notmuch, {u"--config="_s + config, u"new"_s, u"--quiet"_s});
    if (!process.waitForFinished(600000) || process.exitCode() != 0) {
        std::fprintf(stderr, "notmuch new failed: %s\n", process.readAll().constData());
        return -1;
    }
    return timer.nsecsElapsed() / 1e9;
}

// Seconds per phase for one count; notmuch stays -1 when it was not measured.
struct Figures
{
    int count = 0;
    int stored = 0;
    double read = 0, download = 0, automat = 0, reload = 0, insertFloor = 0, bulkFloor = 0, lookup = 0, notmuch = -1;
    // The three phases the manager runs; reading the store and the floors are left out.
    double pipeline() const { return download + automat + reload; }
};

// Guards against dividing by zero: no time gives a rate of 0.
double rate(int n, double seconds)
{
    return seconds > 0 ? n / seconds : 0;
}

Figures measure(int count)
{
    Figures f;
    f.count = count;
    // The work directory and everything in it go away when measure returns, unless BENCH_KEEP is
    // set.
    QTemporaryDir work;
    // BENCH_KEEP=1 keeps the store and the profiles for a look afterwards.
    if (qEnvironmentVariableIsSet("BENCH_KEEP")) {
        work.setAutoRemove(false);
        std::fprintf(stderr, "[%d] working in %s\n", count, qPrintable(work.path()));
    }
    const QString maildir = work.filePath(u"Maildir"_s);
    const QString profile = work.filePath(u"profil"_s);
    const QString floorProfile = work.filePath(u"floor"_s);
    const QString bulkProfile = work.filePath(u"bulk"_s);
    QDir().mkpath(profile);
    QDir().mkpath(floorProfile);
    QDir().mkpath(bulkProfile);

    std::fprintf(stderr, "[%d] generating store and profile ...\n", count);
    writeStore(maildir, count);
    // As many subjects as messages, of which only the first half are addressed by any message.
    makeProfile(profile, count);
    Host::ContactInfo context;
    context.site = Site;
    context.profilePath = profile;
    context.domName = u"BENCH\\b"_s;
    // The context naming site and profile is written before the manager opens the database.
    context.write();

    QElapsedTimer timer;
    timer.start();
    // Only the read of the store is timed here; generation above is not.
    const QList<Message> messages = readStore(maildir);
    f.read = timer.nsecsElapsed() / 1e9;

    TOrvMailGlobalSettings settings;
    settings.MailClientID = u"bench"_s;
    settings.InboxAutomat = true;
    settings.OutboxAutomat = true;
    settings.PromptForImport = false;
    // Both automats on and no import question; set before the manager is built so it sees them
    // from the start.
    TOrvMailGlobalSettings::instance() = settings;

    // The factory captures messages by reference, so the list must outlive the manager, as it does
    // by being declared first.
    TOrvMailManager manager({[&messages] { return TOrvMailClient::Create<BenchClient>(&messages); }});
    manager.OpenDatabase(profile);
    std::fprintf(stderr, "[%d] pipeline ...\n", count);
    // Order matters: Download fills the list, AutoImport stores from that list, Reload reads back
    // the links.
    f.download = runPhase(manager, TOrvMailManager::Download);
    f.automat = runPhase(manager, TOrvMailManager::AutoImport);
    // Reloading only reads, so it is repeated and the fastest run counts, as for its floor:
    // single runs of a few tenths of a second vary more on a shared machine than the code does.
    f.reload = runPhase(manager, TOrvMailManager::Reload);
    for (int run = 1; run < ReadRepeats; ++run)
        f.reload = qMin(f.reload, runPhase(manager, TOrvMailManager::Reload));
    // stored counts the listed mails the import marked as in the database.
    for (const TOrvMailPtr &mail : manager.mails()->snapshot())
        f.stored += mail->InDatabase() ? 1 : 0;
    if (!manager.failures().isEmpty())
        std::fprintf(stderr, "worker failed: %s\n", qPrintable(manager.failures().join(u"; "_s)));

    std::fprintf(stderr, "[%d] floors ...\n", count);
    QList<Message> matching;
    for (int i = 0; i < messages.size(); ++i) {
        const Message &m = messages.at(i);
        // The subject side is From for received and To for sent mail; with 10000 messages the even
        // ones, 5000, start with "kontakt" and match.
        if ((m.direction == TOrvMailDirection::Inbox ? m.from : m.to).startsWith(u"kontakt"_s))
            matching << m;
    }
    // Each floor gets its own empty profile, so neither inserts into tables the other has filled.
    f.insertFloor = insertFloor(floorProfile, matching, false);
    f.bulkFloor = insertFloor(bulkProfile, matching, true);
    // Looks up every listed message, matched or not, repeated like the reload with the fastest run
    // kept.
    f.lookup = lookupFloor(profile, messages);
    for (int run = 1; run < ReadRepeats; ++run)
        f.lookup = qMin(f.lookup, lookupFloor(profile, messages));
    f.notmuch = notmuchNew(maildir, work.path());
    return f;
}

void print(const Figures &f)
{
    // E.g. 5000 stored in 2 s gives 2500/s; against an insert floor of 1 s (5000/s) the line below
    // prints 50.0 %.
    const double storeRate = rate(f.stored, f.automat);
    const double insertRate = rate(f.stored, f.insertFloor);
    const double reloadRate = rate(f.count, f.reload);
    const double lookupRate = rate(f.count, f.lookup);
    // Subjects equal the message count because measure gives makeProfile the count.
    std::printf("\n%d messages, %d subjects, %d stored by the automatic import\n", f.count, f.count, f.stored);
    std::printf("  read store (GMime)       %8.3f s  %9.0f msg/s\n", f.read, rate(f.count, f.read));
    std::printf("  download (list)          %8.3f s  %9.0f msg/s\n", f.download, rate(f.count, f.download));
    std::printf("  automatic import         %8.3f s  %9.0f listed/s  %9.0f stored/s\n", f.automat,
                rate(f.count, f.automat), storeRate);
    std::printf("  reload links             %8.3f s  %9.0f msg/s\n", f.reload, reloadRate);
    std::printf("  floor: autocommit insert %8.3f s  %9.0f msg/s (EMAIL + LINK row)\n", f.insertFloor, insertRate);
    std::printf("  floor: one transaction   %8.3f s  %9.0f msg/s (the same rows, one COMMIT)\n", f.bulkFloor,
                rate(f.stored, f.bulkFloor));
    std::printf("  floor: ENTRYID look-up   %8.3f s  %9.0f look-ups/s\n", f.lookup, lookupRate);
    std::printf("  storing / insert floor   %8.1f %%   (goal >= 50 %%; of the one-transaction floor %.1f %%)\n",
                insertRate > 0 ? 100 * storeRate / insertRate : 0,
                f.bulkFloor > 0 ? 100 * storeRate / rate(f.stored, f.bulkFloor) : 0);
    std::printf("  reload / look-up floor   %8.1f %%   (goal >= 50 %%)\n",
                lookupRate > 0 ? 100 * reloadRate / lookupRate : 0);
    if (f.notmuch >= 0) {
        std::printf("  notmuch new              %8.3f s  %9.0f msg/s\n", f.notmuch, rate(f.count, f.notmuch));
        // How many times longer notmuch new took than the read of the store.
        std::printf("  read store / notmuch new %8.2f x\n", f.read > 0 ? f.notmuch / f.read : 0);
        // Above 1 means notmuch new took longer than the three pipeline phases together.
        std::printf("  pipeline / notmuch new   %8.2f x   (time of notmuch new / time of download+import+reload)\n",
                    f.pipeline() > 0 ? f.notmuch / f.pipeline() : 0);
    } else {
        std::printf("  notmuch                  not installed\n");
    }
}

// --- The program over a Notes DXL export ---

constexpr int DxlSite = 5;
constexpr double AllowedGrowth = 2.2; // for twice the messages

QString dxlFirmAddress(int i)
{
    return u"obchod%1@firma%1.cz"_s.arg(i);
}

// Three quarters received, a quarter sent; every other message from (or to) a firm of the
// profile; bodies alternate between a MIME body and rich text; every fifth has a file.
void writeDxlExport(const QString &dir, int count)
{
    // One export file per view; the names match the views configureDxl sets for inbox and sent.
    Domino::DxlWriter inbox(QDir(dir).filePath(u"($Inbox).dxl"_s));
    Domino::DxlWriter sent(QDir(dir).filePath(u"($Sent).dxl"_s));
    const QDateTime start(QDate(2024, 1, 1), QTime(8, 0));
    for (int i = 0; i < count; ++i) {
        // i % 4 == 3 is always odd, so every sent message addresses an unknown and only received
        // messages can match a firm.
        const bool received = i % 4 != 3;
        const QString other = i % 2 == 0 ? dxlFirmAddress(i) : u"neznamy%1@jinde.cz"_s.arg(i);
        Domino::DxlDocumentSpec doc;
        // unid comes from i + 1, so each document gets its own.
        doc.unid = Domino::DxlWriter::unidFor(i + 1);
        // Ten minutes apart; the posted date is 30 s before delivery.
        doc.deliveredDate = start.addSecs(qint64(i) * 600);
        doc.postedDate = doc.deliveredDate.addSecs(-30);
        doc.subject = u"Objednávka č. %1"_s.arg(i);
        doc.inetFrom = received ? other : u"ja@orvanta.cz"_s;
        doc.from = doc.inetFrom;
        doc.inetSendTo = received ? u"ja@orvanta.cz"_s : other;
        doc.sendTo = {doc.inetSendTo};
        // Even messages, the firm ones, carry a MIME body with plain and HTML parts; odd ones only
        // a plain body.
        if (i % 2 == 0) {
            doc.mime = Eml::MailBuilder()
                           .from(doc.inetFrom)
                           .to(doc.inetSendTo)
                           .subject(doc.subject)
                           .date(doc.postedDate)
                           .plainBody(u"Dobrý den,\nposílám objednávku č. %1.\n"_s.arg(i))
                           .htmlBody(u"<p>Dobrý den,</p><p>posílám objednávku č. %1.</p>"_s.arg(i))
                           .build();
        } else {
            doc.plainBody = u"Dobrý den,\nděkuji za zprávu č. %1.\nS pozdravem"_s.arg(i);
        }
        // Every fifth message carries a 4000-byte file filled with one letter cycling through
        // a..z.
        if (i % 5 == 0)
            doc.files << Domino::DxlDocumentSpec::File{u"objednavka%1.pdf"_s.arg(i),
                                                       QByteArray(4000, char('a' + i % 26))};
        (received ? inbox : sent).add(doc);
    }
    // Both files are finished after the loop, once all documents are added.
    inbox.finish();
    sent.finish();
}

// One firm with one e-mail connection for every message that matches.
void makeDxlProfile(const QString &dir, int count)
{
    // Firms only for even i, keyed (DxlSite, i + 1) with dxlFirmAddress(i); count 4000 gives 2000
    // firms.
    Db::Connection db;
    db.openProfile(dir);
    db.setProfile(u"Bench"_s, DxlSite);
    db.begin();
    for (int i = 0; i < count; i += 2) {
        db.execute(u"INSERT INTO \"FIRM\" (\"CPCF\", \"CF\", \"FIRMA\", \"MISTO\") VALUES (?, ?, ?, ?)"_s,
                   {DxlSite, i + 1, u"Firma %1"_s.arg(i), u"Olomouc"_s});
        db.execute(u"INSERT INTO \"CONNECT\" (\"ID\", \"CPCS\", \"CS\", \"CPCX\", \"CX\", \"SPOJTYP\", \"TYP\", "
                   "\"VOLACKA\", \"TELEFON\") VALUES (?, ?, ?, ?, ?, 1, 1, 'mailto:', ?)"_s,
                   {Host::recordKind(Host::TKindRange::Connect, Host::skFirm), DxlSite, i + 1, DxlSite, i + 1,
                    dxlFirmAddress(i)});
    }
    db.commit();
}

// The program's files in its directory: the client, its views, the store, the context.
void configureDxl(const QString &store, const QString &profile)
{
    // Saved into the configuration that measureDxl has pointed XDG_CONFIG_HOME at, so each run
    // reads settings made for it alone.
    TOrvMailGlobalSettings global;
    global.MailClientID = u"notes7"_s;
    global.InboxAutomat = true;
    global.OutboxAutomat = true;
    global.PromptForImport = false;
    TOrvMailCustomSettings::Save(global);
    TOrvMailSettingsLotus lotus;
    lotus.InboxName = u"($Inbox)"_s;
    lotus.OutboxName = u"($Sent)"_s;
    // The same password is given to Initialize in dxlReadFloor.
    lotus.Password = u"heslo"_s;
    TOrvMailCustomSettings::Save(lotus);
    Orv::IniFile stores(MailStoreClient::storesFileName());
    // The stores entry is keyed by the same client id "notes7" as MailClientID above.
    stores.writeString(u"notes7"_s, u"Store"_s, store);
    stores.save();
    Host::ContactInfo context;
    context.site = DxlSite;
    context.profilePath = profile;
    context.domName = u"BENCH\\dxl"_s;
    context.write();
}

// The baseline: every document of both views read once through the Notes model, as the
// download reads them.
double dxlReadFloor(const QString &store)
{
    // Opening the session counts in the floor, as it does for the program.
    QElapsedTimer timer;
    timer.start();
    Domino::NotesSession session(store);
    session.Initialize(u"heslo"_s);
    // MIME bodies are left unconverted while reading.
    session.setConvertMime(false);
    const auto database = session.OpenMailDatabase();
    int documents = 0;
    for (const QString &name : {u"($Inbox)"_s, u"($Sent)"_s}) {
        const auto view = database->GetView(name);
        // Walks each view document by document until GetNextDocument returns none.
        for (auto doc = view->GetFirstDocument(); doc; doc = view->GetNextDocument(*doc))
            ++documents;
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    // A read of nothing only warns; the time is still returned.
    if (documents == 0)
        std::fprintf(stderr, "the DXL read floor read no document\n");
    return seconds;
}

// The headless run as the program makes it; its message list goes to /dev/null.
double runProgram(const QStringList &args, int *exitCode)
{
    // stdout is flushed first, so the benchmark's own pending output is not sent to /dev/null.
    std::fflush(stdout);
    const int saved = dup(STDOUT_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    // From here file descriptor 1 is /dev/null, for runHeadless's message list.
    dup2(null, STDOUT_FILENO);
    QElapsedTimer timer;
    timer.start();
    *exitCode = runHeadless(args);
    const double seconds = timer.nsecsElapsed() / 1e9;
    // Flushes what the program buffered while fd 1 still points at /dev/null, then restores the
    // saved descriptor.
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(null);
    close(saved);
    return seconds;
}

// Figures of one program run: time, the read floor, EMAIL rows afterwards, exit code.
struct DxlFigures
{
    int count = 0;
    double run = 0;
    double floor = 0;
    qint64 stored = 0;
    int exitCode = 0;
};

DxlFigures measureDxl(int count)
{
    DxlFigures f;
    f.count = count;
    QTemporaryDir work;
    // Saved to be put back at the end; the run and configureDxl use a config directory inside this
    // work directory.
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", work.filePath(u"config"_s).toUtf8());
    const QString store = work.filePath(u"notes"_s);
    const QString profile = work.filePath(u"profil"_s);
    QDir().mkpath(store);
    QDir().mkpath(profile);
    std::fprintf(stderr, "[DXL %d] generating the export and the profile ...\n", count);
    writeDxlExport(store, count);
    makeDxlProfile(profile, count);
    configureDxl(store, profile);

    // The floor runs before the program, on the freshly written export.
    f.floor = dxlReadFloor(store);
    std::fprintf(stderr, "[DXL %d] download and automatic import ...\n", count);
    // runHeadless runs in this process, with the config, store and profile prepared above.
    f.run = runProgram({u"--headless"_s, u"--start"_s, u"5"_s, u"--yes"_s}, &f.exitCode);
    Db::Connection db;
    db.openProfile(profile);
    // Stored mail is counted from the profile's EMAIL table after the run.
    f.stored = db.scalar(u"SELECT COUNT(*) FROM \"EMAIL\""_s).toLongLong();
    qputenv("XDG_CONFIG_HOME", config);
    return f;
}

// True when the run grew no more than allowed.
bool printDxl(const DxlFigures &a, const DxlFigures &b)
{
    std::printf("\nOrvantaMailImport --headless --start 5 --yes over a Notes DXL export\n");
    std::printf("  %10s %10s %10s %12s %10s %6s\n", "messages", "stored", "run s", "DXL read s", "run/read", "exit");
    for (const DxlFigures &f : {a, b})
        std::printf("  %10d %10lld %10.2f %12.3f %10.1f %6d\n", f.count, f.stored, f.run, f.floor,
                    f.floor > 0 ? f.run / f.floor : 0.0, f.exitCode);
    // Scales AllowedGrowth by the size ratio: 2000 → 4000 allows x 2.20, and 2000 → 3000 allows x
    // 1.65.
    const double allowed = AllowedGrowth * (double(b.count) / a.count) / 2;
    const double growth = a.run > 0 ? b.run / a.run : 0;
    // Passes only when growth stays within the allowance and both runs exited with 0.
    const bool ok = growth <= allowed && a.exitCode == 0 && b.exitCode == 0;
    std::printf("  run grows x %.2f for x %.2f the messages (DXL read x %.2f); allowed x %.2f: %s\n", growth,
                double(b.count) / a.count, a.floor > 0 ? b.floor / a.floor : 0.0, allowed, ok ? "ok" : "TOO SLOW");
    return ok;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Returns 2, so every `return usage()` ends the program with exit code 2.
    const auto usage = [] {
        std::fprintf(stderr, "usage: bench_mailpipeline [COUNT ...] [--dxl SMALL LARGE] [--only maildir|dxl]\n"
                             "  COUNT >= 10 (default 10000 20000); 0 < SMALL < LARGE (default 2000 4000)\n");
        return 2;
    };
    QList<int> counts;
    int dxlSmall = 2000;
    int dxlLarge = 4000;
    QString only;
    const QStringList args = app.arguments().mid(1);
    for (qsizetype i = 0; i < args.size(); ++i) {
        bool ok = false;
        // --dxl without two following arguments falls to the number branch, where toInt fails and
        // usage is shown.
        if (args.at(i) == u"--dxl" && i + 2 < args.size()) {
            bool ok2 = false;
            dxlSmall = args.at(i + 1).toInt(&ok);
            dxlLarge = args.at(i + 2).toInt(&ok2);
            if (!ok || !ok2 || dxlSmall <= 0 || dxlLarge <= dxlSmall)
                return usage();
            i += 2;
        } else if (args.at(i) == u"--only" && i + 1 < args.size()) {
            only = args.at(++i);
            if (only != u"maildir" && only != u"dxl")
                return usage();
        } else {
            const int n = args.at(i).toInt(&ok);
            // Counts below 10 are refused.
            if (!ok || n < 10)
                return usage();
            counts << n;
        }
    }
    if (counts.isEmpty())
        counts = {10000, 20000};

    // A temporary config directory for the whole run; measureDxl sets its own and restores this
    // one afterwards.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    // The clients' diagnostic output would otherwise flood the figures.
    qputenv("QT_LOGGING_RULES", "orvanta.*.info=false;orvanta.*.debug=false");

    if (only != u"dxl") {
        // Any question the Maildir pipeline raises is answered with No by a scripted service
        // rather than waiting for a user.
        Orv::MessageService::install(std::make_unique<Orv::ScriptedMessageService>(Orv::MsgButton::No));
        QList<Figures> all;
        for (const int n : counts) {
            all << measure(n);
            print(all.last());
        }
        // Growth compares the first and the last count; for 10000 → 20000 the goal printed is 2.2
        // × 20000 / 20000 = 2.20.
        if (all.size() >= 2) {
            const Figures &a = all.first();
            const Figures &b = all.last();
            std::printf("\ngrowth %d -> %d messages: pipeline time x %.2f (goal <= %.1f for double), "
                        "store x %.2f, reload x %.2f\n",
                        a.count, b.count, b.pipeline() / a.pipeline(), 2.2 * b.count / (2.0 * a.count),
                        b.automat / a.automat, b.reload / a.reload);
        }
    }
    if (only != u"maildir") {
        // Each size twice, each time on a new export and profile; the faster run counts, as
        // a machine shared with other work slows single runs by more than the size does.
        const auto best = [](int count) {
            const DxlFigures first = measureDxl(count);
            const DxlFigures second = measureDxl(count);
            // The faster run's figures are kept, but the floor is the smaller of both floors,
            // taken separately.
            DxlFigures f = first.run <= second.run ? first : second;
            f.floor = qMin(first.floor, second.floor);
            // The first non-zero exit code is kept, so a failure in either run fails the check.
            f.exitCode = first.exitCode != 0 ? first.exitCode : second.exitCode;
            return f;
        };
        const DxlFigures a = best(dxlSmall);
        const DxlFigures b = best(dxlLarge);
        // Exit code 1 when the program grew more than allowed or a run failed.
        if (!printDxl(a, b))
            return 1;
    }
    return 0;
}
