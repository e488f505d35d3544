#include "mailimport/clients/TOrvLotusClient.h"

#include "mailimport/clients/MailClientsSupport_p.h"
#include "mailimport/TOrvMailDownloader.h"
#include "mailimport/TOrvMailLog.h"
#include "mailimport/TOrvMailSettingsLotus.h"

#include "platform/dxl/NotesSession.h"
#include "platform/eml/ExtractAddresses.h"

#include "base/Errors.h"
#include "base/Paths.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>

#include <functional>

namespace Mail {

using Internal::lcClients;

namespace {

const QString ClientName = QStringLiteral("IBM Lotus Notes 7");

// Subjects and header values longer than this are cut.
constexpr int TextLimit = 250;
// A damaged MIME body must not recurse without end.
constexpr int MaxMimeDepth = 32;

// The diagnostic log ("!Log.txt") gets the clients' address parsing and listed subjects.
void logLine(const QString &line)
{
    TOrvMailLog::add(line);
}

// Turns the session's MIME conversion off for one operation and back to what it was on
// every way out, exceptions included.
class ConvertMimeGuard
{
public:
    explicit ConvertMimeGuard(Domino::NotesSession &session)
        : m_session(session)
        , m_saved(session.ConvertMime())
    {
        m_session.setConvertMime(false);
    }
    ~ConvertMimeGuard() { m_session.setConvertMime(m_saved); }
    ConvertMimeGuard(const ConvertMimeGuard &) = delete;
    ConvertMimeGuard &operator=(const ConvertMimeGuard &) = delete;

private:
    Domino::NotesSession &m_session;
    bool m_saved;
};

// The view by its name, or by the name the picker showed without parentheses, so that a
// folder chosen as "$Inbox" still finds "($Inbox)".
std::unique_ptr<Domino::NotesView> openView(const Domino::NotesDatabase &database, const QString &name)
{
    if (name.isEmpty())
        return nullptr;
    if (auto view = database.GetView(name))
        return view;
    if (!name.startsWith(u'('))
        return database.GetView(u'(' + name + u')');
    return nullptr;
}

QString itemText(const Domino::NotesDocument &document, const QString &name)
{
    const Domino::NotesItem *item = document.GetFirstItem(name);
    return item ? item->Text() : QString();
}

// The system's date-time format ("d.M.yyyy H:mm:ss", the time left out at midnight).
QDateTime readSystemDateTime(const QString &text)
{
    const QString first = text.section(u';', 0, 0).trimmed();
    for (const QString &format :
         {QStringLiteral("d.M.yyyy H:mm:ss"), QStringLiteral("d.M.yyyy H:mm"), QStringLiteral("d.M.yyyy")}) {
        const QDateTime value = QDateTime::fromString(first, format);
        if (value.isValid())
            return value;
    }
    return {};
}

// One header line of a MIME entity's header text (unfolded), without its name.
QString headerLine(const QString &headers, const QString &name)
{
    QString unfolded = headers;
    unfolded.replace(QRegularExpression(QStringLiteral("\r?\n[ \t]+")), QStringLiteral(" "));
    const QRegularExpression re(QStringLiteral("^%1:[ \t]*(.*)$").arg(QRegularExpression::escape(name)),
                                QRegularExpression::MultilineOption | QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(unfolded);
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

// RFC 2047 encoded words ("=?UTF-8?B?…?=", "=?ISO-8859-2?Q?…?=") of a header parameter.
QString decodeEncodedWords(const QString &text)
{
    static const QRegularExpression word(QStringLiteral(R"(=\?([^?]+)\?([BbQq])\?([^?]*)\?=\s*)"));
    QString result;
    qsizetype from = 0;
    for (auto it = word.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QByteArray bytes = m.captured(3).toLatin1();
        if (m.captured(2).compare(u"B", Qt::CaseInsensitive) == 0) {
            bytes = QByteArray::fromBase64(bytes);
        } else {
            bytes.replace('_', ' ');
            bytes = QByteArray::fromPercentEncoding(bytes, '=');
        }
        QStringDecoder decoder(m.captured(1).toLatin1().constData());
        result += QStringView(text).mid(from, m.capturedStart() - from);
        result += decoder.isValid() ? decoder.decode(bytes) : QString::fromLatin1(bytes);
        from = m.capturedEnd();
    }
    result += QStringView(text).mid(from);
    return result;
}

// A parameter of a Content-Type or Content-Disposition value, also in the RFC 2231 form
// (name*=UTF-8''P%C5%99%C3%ADloha.pdf).
QString headerParameter(const QString &value, const QString &name)
{
    const QRegularExpression extended(
        QStringLiteral(R"((?:^|;)\s*%1\*=\s*([^';]*)'[^']*'([^;\s]+))").arg(QRegularExpression::escape(name)),
        QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch m = extended.match(value); m.hasMatch()) {
        QStringDecoder decoder(m.captured(1).isEmpty() ? "UTF-8" : m.captured(1).toLatin1().constData());
        const QByteArray bytes = QByteArray::fromPercentEncoding(m.captured(2).toLatin1());
        return decoder.isValid() ? decoder.decode(bytes) : QString::fromLatin1(bytes);
    }
    const QRegularExpression plain(QStringLiteral(R"re((?:^|;)\s*%1=\s*(?:"((?:[^"\\]|\\.)*)"|([^;\s]+)))re")
                                       .arg(QRegularExpression::escape(name)),
                                   QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = plain.match(value);
    if (!m.hasMatch())
        return {};
    const QString text = m.captured(1).isNull() ? m.captured(2) : m.captured(1);
    return decodeEncodedWords(
        QString(text).replace(QRegularExpression(QStringLiteral(R"(\\(.))")), QStringLiteral("\\1")));
}

// The file name of a MIME leaf that is a file (marked as an attachment, or named); empty
// for the body's own text parts.
QString attachmentName(const Domino::NotesMIMEEntity &entity)
{
    const QString headers = entity.Headers();
    const QString disposition = headerLine(headers, QStringLiteral("Content-Disposition"));
    QString name = headerParameter(disposition, QStringLiteral("filename"));
    if (name.isEmpty())
        name = headerParameter(headerLine(headers, QStringLiteral("Content-Type")), QStringLiteral("name"));
    if (name.isEmpty() && disposition.startsWith(u"attachment", Qt::CaseInsensitive))
        name = QStringLiteral("%1.%2").arg(entity.ContentType(), entity.ContentSubType());
    return name.isEmpty() ? QString() : Orv::safeFileName(name);
}

// Depth-first over the entity and its next siblings: an HTML (any non-plain) text part
// ends the search; a plain one is kept and the search goes on, so HTML wins over plain.
// Text files attached to the message are not its body.
bool searchMimeTree(std::unique_ptr<Domino::NotesMIMEEntity> entity, QString &body, bool &isPlain, int depth)
{
    for (; entity; entity = entity->GetNextSibling()) {
        const QString type = entity->ContentType();
        if (type == u"text" && attachmentName(*entity).isEmpty()) {
            entity->DecodeContent();
            body = entity->ContentAsText();
            isPlain = entity->ContentSubType() == u"plain";
            if (!isPlain)
                return true;
        } else if (type == u"multipart" && depth < MaxMimeDepth) {
            if (searchMimeTree(entity->GetFirstChildEntity(), body, isPlain, depth + 1))
                return true;
        }
    }
    return false;
}

// An attachment as the client offers it: the document's files ($FILE items) in item
// order, then the attachments inside its MIME body in tree order. Positions in this list
// are what the saved message's attachment list counts.
struct DocumentAttachment
{
    QString name;
    std::function<QByteArray()> data;
};

// The leaf parts of a MIME body that are files.
void mimeAttachments(std::unique_ptr<Domino::NotesMIMEEntity> first, QList<DocumentAttachment> &found, int depth)
{
    for (std::shared_ptr<Domino::NotesMIMEEntity> entity = std::move(first); entity;
         entity = entity->GetNextSibling()) {
        if (entity->ContentType() == u"multipart") {
            if (depth < MaxMimeDepth)
                mimeAttachments(entity->GetFirstChildEntity(), found, depth + 1);
            continue;
        }
        const QString name = attachmentName(*entity);
        if (!name.isEmpty())
            found << DocumentAttachment{name, [entity] { return entity->DecodedData(); }};
    }
}

QList<DocumentAttachment> documentAttachments(const Domino::NotesDocument &document)
{
    QList<DocumentAttachment> found;
    // By position: two files of one name are two attachments.
    for (const Domino::NotesEmbeddedObject *file : document.EmbeddedObjects()) {
        found << DocumentAttachment{file->Name(), [file] {
                                        return Internal::readThroughTemporaryFile(
                                            [&](const QString &path) { file->ExtractFile(path); });
                                    }};
    }
    if (const Domino::NotesItem *body = document.GetFirstItem(QStringLiteral("Body")))
        mimeAttachments(body->GetMIMEEntity(), found, 0);
    return found;
}

// A body kept in a form this client cannot read: a raw item that the export model could
// not decode (rich text as CD records, a damaged MIME part) or anything but rich text, text
// and a parsed MIME body. Reading it as text would give an empty body that passes for the
// message.
bool hasUnreadableBody(const Domino::NotesDocument &document)
{
    const Domino::NotesItem *body = document.GetFirstItem(QStringLiteral("Body"));
    if (!body)
        return false;
    if (body->IsRawData())
        return true;
    if (body->Type() == Domino::RICHTEXT || body->Type() == Domino::TEXT)
        return false;
    return !body->GetMIMEEntity();
}

// The date of a document that has no DeliveredDate or PostedDate (a MIME-only document):
// the topmost Received header's date, else the Date header of its MIME body.
QDateTime mimeDate(const Domino::NotesDocument &document)
{
    const Domino::NotesItem *body = document.GetFirstItem(QStringLiteral("Body"));
    const std::unique_ptr<Domino::NotesMIMEEntity> root = body ? body->GetMIMEEntity() : nullptr;
    if (!root)
        return {};
    const QString headers = root->Headers();
    const QString received = headerLine(headers, QStringLiteral("Received"));
    if (const qsizetype semicolon = received.lastIndexOf(u';'); semicolon >= 0) {
        const QDateTime date = QDateTime::fromString(received.mid(semicolon + 1).trimmed(), Qt::RFC2822Date);
        if (date.isValid())
            return date.toLocalTime();
    }
    const QDateTime date = QDateTime::fromString(headerLine(headers, QStringLiteral("Date")), Qt::RFC2822Date);
    return date.isValid() ? date.toLocalTime() : QDateTime();
}

class TOrvLotusDownloader : public TOrvMailDownloader
{
    Q_DECLARE_TR_FUNCTIONS(Mail::TOrvLotusDownloader)

public:
    TOrvLotusDownloader(std::shared_ptr<TOrvMailList> mails, const TOrvMailClientSettings &settings, QString store)
        : TOrvMailDownloader(std::move(mails), settings)
        , m_store(std::move(store))
    {
    }

protected:
    void Execute() override
    {
        const auto &lotus = static_cast<const TOrvMailSettingsLotus &>(settings());
        Domino::NotesSession session(MailStoreClient::checkedStore(m_store, ClientName, lotus.GetSection()));
        session.Initialize(lotus.Password);
        const ConvertMimeGuard guard(session);
        const std::unique_ptr<Domino::NotesDatabase> database = session.OpenMailDatabase();
        Internal::DownloadProblems problems;
        readView(*database, lotus.InboxName, TOrvMailDirection::Inbox, problems);
        if (!Terminated())
            readView(*database, lotus.OutboxName, TOrvMailDirection::Outbox, problems);
        problems.throwIfAny();
    }

private:
    // Invalid XML ends the walk of this view; the messages listed before it stay and the
    // next view is still read. A document whose date or body cannot be read is reported and
    // the walk goes on.
    void readView(const Domino::NotesDatabase &database, const QString &name, TOrvMailDirection direction,
                  Internal::DownloadProblems &problems)
    {
        if (name.isEmpty())
            return;
        const std::unique_ptr<Domino::NotesView> view = openView(database, name);
        if (!view) {
            problems.add(EOrvUserError(tr("Složka „%1“ v poštovní databázi Lotus Notes neexistuje.").arg(name)),
                         QStringLiteral("view %1").arg(name));
            return;
        }
        try {
            for (auto document = view->GetFirstDocument(); document && !Terminated();
                 document = view->GetNextDocument(*document)) {
                try {
                    addDocument(*document, direction);
                } catch (const EOrvError &error) {
                    problems.add(error, QStringLiteral("document %1 of view %2").arg(document->UniversalID(), name));
                }
                msleep(1);
            }
        } catch (const EOrvError &error) {
            problems.add(error, QStringLiteral("view %1").arg(name));
        }
    }

    // Throws EOrvUserError for a document whose date cannot be read (it is not listed) and
    // after listing a document whose body cannot be read (it cannot be saved).
    void addDocument(const Domino::NotesDocument &document, TOrvMailDirection direction)
    {
        const Domino::NotesItem *dateItem = document.GetFirstItem(QStringLiteral("DeliveredDate"));
        if (!dateItem || dateItem->Text().isEmpty())
            dateItem = document.GetFirstItem(QStringLiteral("PostedDate"));
        const QString dateText = dateItem ? dateItem->Text() : QString();
        QDateTime date;
        if (!dateText.isEmpty()) {
            date = dateItem->DateTimeValue();
            if (!date.isValid())
                date = readSystemDateTime(dateText);
        } else {
            date = mimeDate(document);
            if (!date.isValid())
                return; // no date at all: not a message of the folder (a draft, a stub)
        }
        if (!date.isValid()) {
            throw EOrvUserError(tr("Datum „%1“ e-mailu %2 nelze přečíst.").arg(dateText, document.UniversalID()),
                                QStringLiteral("unreadable date of %1").arg(document.UniversalID()));
        }
        if (!PassesFilter(date))
            return;

        const QString subject = itemText(document, QStringLiteral("Subject")).left(TextLimit);
        const QString inetFrom = itemText(document, QStringLiteral("INetFrom"));
        const QString from = !inetFrom.isEmpty()
                                 ? inetFrom
                                 : Eml::ExtractAddresses(TextLimit, itemText(document, QStringLiteral("From")),
                                                         logLine);
        const QString inetSendTo = itemText(document, QStringLiteral("InetSendTo"));
        const QString to = !inetSendTo.isEmpty()
                               ? inetSendTo
                               : Eml::ExtractAddresses(TextLimit, itemText(document, QStringLiteral("SendTo")),
                                                       logLine);

        logLine(QStringLiteral("* Subject: ") + subject);
        logLine(QStringLiteral("  InetFrom: ") + inetFrom);
        logLine(QStringLiteral("  From: ") + from);
        logLine(QStringLiteral("  InetSendTo: ") + inetSendTo);
        logLine(QStringLiteral("  SendTo: ") + to);
        logLine(QString());

        AddMail(direction, document.UniversalID(), date, subject, from, to, !documentAttachments(document).isEmpty(),
                0);
        if (hasUnreadableBody(document)) {
            throw EOrvUserError(tr("Tělo e-mailu „%1“ je uloženo ve tvaru, který nelze přečíst; e-mail nelze "
                                   "uložit.")
                                    .arg(subject),
                                QStringLiteral("body of %1 has item type %2")
                                    .arg(document.UniversalID())
                                    .arg(document.GetFirstItem(QStringLiteral("Body"))->Type()));
        }
    }

    QString m_store;
};

} // namespace

TOrvLotusClient::TOrvLotusClient() = default;
TOrvLotusClient::~TOrvLotusClient() = default;

void TOrvLotusClient::CreateSettings()
{
    auto settings = std::make_unique<TOrvMailSettingsLotus>();
    TOrvMailCustomSettings::Load(*settings);
    setSettings(std::move(settings));
}

QString TOrvLotusClient::GetClientName() const
{
    return ClientName;
}

Domino::NotesSession &TOrvLotusClient::session()
{
    const QString store = requireStoreLocation();
    if (!m_session || m_sessionStore != store) {
        m_session = std::make_unique<Domino::NotesSession>(store);
        m_session->Initialize(static_cast<const TOrvMailSettingsLotus &>(*settings()).Password);
        m_sessionStore = store;
    }
    return *m_session;
}

bool TOrvLotusClient::sessionConvertsMime() const
{
    return !m_session || m_session->ConvertMime();
}

bool TOrvLotusClient::IsAvailable()
{
    if (storeLocation().isEmpty())
        return false;
    try {
        Domino::NotesSession &notes = session();
        const ConvertMimeGuard guard(notes);
        notes.OpenMailDatabase();
        return true;
    } catch (const EOrvError &error) {
        qCWarning(lcClients) << "Notes store not available:" << error.what() << error.detail();
        return false;
    }
}

// The documents of the two folders, each view read once and kept until the next
// download: looking a document up in the export again for every message would make the
// automatic import quadratic in the folder's size.
struct TOrvLotusClient::DocumentIndex
{
    QString store;
    QHash<QString, QHash<QString, std::shared_ptr<const Domino::NotesDocument>>> views; // view → UNID → document
};

const Domino::NotesDocument *TOrvLotusClient::document(const TOrvMail &mail)
{
    const auto &lotus = static_cast<const TOrvMailSettingsLotus &>(*settings());
    const QString viewName = mail.Direction() == TOrvMailDirection::Outbox ? lotus.OutboxName : lotus.InboxName;
    Domino::NotesSession &notes = session();
    // Fails as the store did when it is gone, even with its documents still indexed.
    const auto database = notes.OpenMailDatabase();
    if (!m_index || m_index->store != m_sessionStore) {
        m_index = std::make_unique<DocumentIndex>();
        m_index->store = m_sessionStore;
    }
    auto view = m_index->views.find(viewName);
    if (view == m_index->views.end()) {
        view = m_index->views.insert(viewName, {});
        const ConvertMimeGuard guard(notes);
        if (const auto notesView = openView(*database, viewName)) {
            try {
                std::shared_ptr<const Domino::NotesDocument> previous;
                for (auto document = notesView->GetFirstDocument(); document;
                     document = notesView->GetNextDocument(*previous)) {
                    previous = std::move(document);
                    view->insert(previous->UniversalID().left(TOrvMail::UniqueIdLength), previous);
                }
            } catch (const EOrvError &error) {
                qCWarning(lcClients) << "view" << viewName << "indexed in part:" << error.what() << error.detail();
            }
        }
    }
    const auto found = view->constFind(mail.UniqueId());
    return found != view->constEnd() ? found->get() : nullptr;
}

bool TOrvLotusClient::LoadDetail(TOrvMail &mail)
{
    try {
        const Domino::NotesDocument *found = document(mail);
        if (!found)
            return false;
        const ConvertMimeGuard guard(session());
        const Domino::NotesItem *bodyItem = found->GetFirstItem(QStringLiteral("Body"));
        if (!bodyItem || hasUnreadableBody(*found))
            return false;
        QString body;
        bool isPlain = true;
        if (auto entity = bodyItem->GetMIMEEntity())
            searchMimeTree(std::move(entity), body, isPlain, 0);
        else
            body = bodyItem->Text();

        QStringList names;
        for (const DocumentAttachment &attachment : documentAttachments(*found))
            names << attachment.name;
        mail.SetDetail(Internal::quotedCommaText(names), body, isPlain);
        return true;
    } catch (const EOrvError &error) {
        qCWarning(lcClients) << "detail of" << mail.UniqueId() << "not loaded:" << error.what() << error.detail();
        return false;
    }
}

std::optional<QByteArray> TOrvLotusClient::AttachmentData(const TOrvMail &mail, int position)
{
    const Domino::NotesDocument *found = document(mail);
    if (!found)
        return std::nullopt;
    const QList<DocumentAttachment> attachments = documentAttachments(*found);
    if (position < 0 || position >= attachments.size()
        || attachments.at(position).name != mail.attachmentList().value(position))
        return std::nullopt;
    return attachments.at(position).data();
}

std::unique_ptr<TOrvMailDownloader> TOrvLotusClient::CreateDownloader(std::shared_ptr<TOrvMailList> mails)
{
    m_index.reset(); // a new download reads the export as it is now
    return std::make_unique<TOrvLotusDownloader>(std::move(mails), *settings(), storeLocation());
}

QList<MailFolder> TOrvLotusClient::ListFolders()
{
    Domino::NotesSession &notes = session();
    const ConvertMimeGuard guard(notes);
    const auto database = notes.OpenMailDatabase();
    QList<MailFolder> result;
    for (const QString &name : database->Views()) {
        MailFolder folder;
        folder.id = name;
        folder.name = PickerName(name);
        folder.displayText = folder.name;
        if (auto view = database->GetView(name)) {
            try {
                for (auto document = view->GetFirstDocument(); document; document = view->GetNextDocument(*document))
                    ++folder.messageCount;
            } catch (const EOrvError &error) {
                // The picker still offers the view; its count stops where the export breaks.
                qCWarning(lcClients) << "view" << name << "counted in part:" << error.what() << error.detail();
            }
        }
        result << folder;
    }
    return result;
}

QString TOrvLotusClient::PickerName(const QString &viewName)
{
    if (viewName.size() > 2 && viewName.startsWith(u'(') && viewName.endsWith(u')'))
        return viewName.mid(1, viewName.size() - 2);
    return viewName;
}

} // namespace Mail
