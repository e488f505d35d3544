/*
 * The contact-database side of mail import. Once Open succeeds, it reports whether messages are
 * stored and which firms and persons they link to, finds the contact subject behind an address,
 * and saves messages, attachment documents and addresses through named scripts. Readers return
 * empty text or nothing when the source is closed or a query fails; the three subject lookups also
 * catch EOrvError and log a warning. LoadDatabaseState handles one message and LoadDatabaseStates
 * many in batched queries. Both fall back to a message's former identifier only when the stored
 * subject and date agree, and then adopt it.
 */
#include "mailimport/TOrvMailContact.h"

#include "mailimport/MailScripts.h"
#include "mailimport/MarkupText.h"
#include "mailimport/TOrvFieldDataBLOB.h"
#include "mailimport/TOrvFieldDataVariant.h"
#include "mailimport/TOrvMailGlobalSettings.h"

#include "base/CommaText.h"
#include "base/DelphiDateTime.h"
#include "base/Errors.h"
#include "base/RtfText.h"

#include "contactdb/Connection.h"

#include <QHash>
#include <QLoggingCategory>
#include <QSet>

#include <algorithm>

namespace Mail {

Q_LOGGING_CATEGORY(lcContact, "orvanta.mail.contact")

namespace {

// The note of a document saved from an attachment; the markers stand once each.
const QStringList MemoTemplate = {
    QStringLiteral(
        R"({\rtf1\ansi\deff0{\fonttbl{\f0\fnil\fcharset0 Tahoma;}{\f1\fswiss\fcharset0 Tahoma;}{\f2\fswiss\fcharset238 Tahoma;}{\f3\fnil MS Sans Serif;}})"),
    QStringLiteral(R"({\colortbl ;\red128\green128\blue128;\red0\green0\blue255;})"),
    QStringLiteral(
        R"(\viewkind4\uc1\pard\cf1\lang1033\b\f0\fs16 Dokument \lang1029 poch\'e1z\'ed z n\'e1sleduj\'edc\'edho e-mailu\lang1033 :\cf0)"),
    QStringLiteral(R"(\par \f1)"),
    QStringLiteral(R"(\par P\lang1029\f2\'f8edm\'ect: \b0\f3 $SUBJECT \f2)"),
    QStringLiteral(R"(\par \b Datum a \f2\'e8as: \b0 $DATETIME\b\f2)"),
    QStringLiteral(R"(\par \b Odes\'edlatel\b0 : \cf2\ul $SENDER)"),
    QStringLiteral(R"(\par \cf0\ulnone\b P\f2\'f8\'edjemce:\b0  \cf2\ul $RECIPIENT\cf0\ulnone\f2)"),
    QStringLiteral(R"(\par })"),
};

// Replaces each marker once where it stands in `text`; what a value brings in is never
// searched again.
QString replaceMarkers(const QString &text, const QList<std::pair<QString, QString>> &markers)
{
    // One marker found in the text: where it starts, how long it is, and what replaces it.
    struct Hit
    {
        qsizetype position;
        qsizetype length;
        QString value;
    };
    QList<Hit> hits;
    for (const auto &[marker, value] : markers) {
        // indexOf finds only the first occurrence of each marker; a marker absent from the text is
        // dropped.
        const qsizetype position = text.indexOf(marker);
        if (position >= 0)
            hits.append({position, marker.size(), value});
    }
    // Sorted by position so the text is copied once, from left to right.
    std::sort(hits.begin(), hits.end(), [](const Hit &a, const Hit &b) { return a.position < b.position; });
    QString result;
    qsizetype from = 0;
    for (const Hit &hit : hits) {
        if (hit.position < from)
            continue; // overlapping markers cannot occur in the template
        // For "A $X B" with $X at 2, length 2 and value "v": "A " is copied, then "v", from
        // becomes 4, and the tail " B" gives "A v B". A subject that contains "$SENDER" stays as
        // it is.
        result += QStringView(text).mid(from, hit.position - from);
        result += hit.value;
        from = hit.position + hit.length;
    }
    result += QStringView(text).mid(from);
    return result;
}

// Doubles inner quotes and wraps the item in quotes: a"b becomes "a""b", so one item of the joined
// comma text can hold commas and quotes.
QString quoted(const QString &item)
{
    QString inner = item;
    inner.replace(u'"', QLatin1String("\"\""));
    return u'"' + inner + u'"';
}

// The positional values of the scripts that take a subject: kind, then the two key parts.
QStringList keyValues(const Host::TContactObject &subject)
{
    return {QString::number(subject.kind), QString::number(subject.key.cpc), QString::number(subject.key.c)};
}

void addValue(TOrvFieldDataList &params, const QString &name, const QVariant &value)
{
    params.push_back(std::make_unique<TOrvFieldDataVariant>(name, value));
}

} // namespace

TOrvMailContact::TOrvMailContact() = default;
TOrvMailContact::~TOrvMailContact() = default;

// The attachment directory is set even when opening fails. m_opened records the result and gates
// every other method.
bool TOrvMailContact::Open(const QString &profilePath, const QString &attachmentDirectory)
{
    setAttachmentDirectory(attachmentDirectory);
    m_opened = m_dataSource.Open(profilePath);
    return m_opened;
}

void TOrvMailContact::setAttachmentDirectory(const QString &directory)
{
    m_attachmentDirectory = TOrvMailGlobalSettings::normalizedDataPath(directory);
}

void TOrvMailContact::Close()
{
    // Once m_opened is false, later calls return empty results without touching the source.
    m_dataSource.Close();
    m_opened = false;
}

bool TOrvMailContact::IsEmailInDB(const TOrvMail &mail)
{
    if (!m_opened)
        return false;
    const auto rows = m_dataSource.RunScript(Scripts::IsEmailInDB, {mail.UniqueId()});
    // A failed script (null rows) counts the same as a message that is not stored.
    return rows && rows->recordCount() > 0;
}

std::optional<StoredEmail> TOrvMailContact::storedEmail(const TOrvMail &mail)
{
    return storedEmail(mail.UniqueId());
}

std::optional<StoredEmail> TOrvMailContact::storedEmail(const QString &uniqueId)
{
    if (!m_opened)
        return std::nullopt;
    auto rows = m_dataSource.RunScript(Scripts::StoredEmail, {uniqueId});
    if (!rows || rows->recordCount() == 0)
        return std::nullopt;
    // Only the first row is read, should several match.
    rows->first();
    return Mail::StoredEmail{rows->stringByName(QStringLiteral("SUBJECT")),
                             rows->dateTimeByName(QStringLiteral("DATE"))};
}

bool StoredEmail::isSameMessage(const TOrvMail &mail) const
{
    // Dates are compared by whole seconds, so 10:00:00.400 equals 10:00:00.900. Two invalid dates
    // agree; an invalid date never matches a valid one.
    const bool sameDate = date.isValid() == mail.Date().isValid()
                          && (!date.isValid() || date.toSecsSinceEpoch() == mail.Date().toSecsSinceEpoch());
    return subject == mail.Subject() && sameDate;
}

QString TOrvMailContact::GetLinkedFirms(const TOrvMail &mail)
{
    if (!m_opened)
        return {};
    auto rows = m_dataSource.RunScript(Scripts::GetLinkedFirm, {mail.UniqueId()});
    if (!rows)
        return {};
    QStringList entries;
    // Each linked row gives one quoted markup entry; with no rows the result is empty text.
    for (rows->first(); !rows->eof(); rows->next()) {
        entries << quoted(firmEntry(rows->integerByName(QStringLiteral("CPCF")),
                                    rows->integerByName(QStringLiteral("CF")),
                                    rows->stringByName(QStringLiteral("FIRMA"))));
    }
    // Comma text of quoted entries, the form SetLinks takes.
    return entries.join(u',');
}

QString TOrvMailContact::GetLinkedPersons(const TOrvMail &mail)
{
    if (!m_opened)
        return {};
    auto rows = m_dataSource.RunScript(Scripts::GetLinkedPerson, {mail.UniqueId()});
    if (!rows)
        return {};
    QStringList entries;
    for (rows->first(); !rows->eof(); rows->next()) {
        entries << quoted(
            personEntry(rows->integerByName(QStringLiteral("CPCO")), rows->integerByName(QStringLiteral("CO")),
                        rows->stringByName(QStringLiteral("FNAME")), rows->stringByName(QStringLiteral("SNAME"))));
    }
    return entries.join(u',');
}

std::optional<Host::TContactObject> TOrvMailContact::FindSubjectByAddress(const TOrvMail &mail)
{
    if (!m_opened)
        return std::nullopt;
    try {
        // address() is To for a sent message and From for a received one.
        auto rows = m_dataSource.RunScript(Scripts::FindSubjectByUrl, {mail.address()});
        // No match or several matches give nothing, so an address shared by two subjects links to
        // neither.
        if (!rows || rows->recordCount() != 1)
            return std::nullopt;
        rows->first();
        // A record ID that gives no subject kind in the Connect range is not a subject.
        const std::optional<int> kind = Host::subjectKindOf(Host::TKindRange::Connect,
                                                            rows->integerByName(QStringLiteral("ID")));
        if (!kind)
            return std::nullopt;
        return Host::TContactObject{*kind,
                                    {qint32(rows->integerByName(QStringLiteral("CPCX"))),
                                     qint32(rows->integerByName(QStringLiteral("CX")))}};
    } catch (const EOrvError &error) {
        qCWarning(lcContact) << "finding a subject by address failed:" << error.detail();
        return std::nullopt;
    }
}

std::optional<SubjectDetail> TOrvMailContact::FindSubjectById(const Host::TContactObject &subject)
{
    if (!m_opened)
        return std::nullopt;
    try {
        auto rows = m_dataSource.RunScript(Scripts::FindSubjectById, keyValues(subject));
        if (!rows || rows->recordCount() != 1)
            return std::nullopt;
        rows->first();
        return SubjectDetail{rows->stringByName(QStringLiteral("SUBJECT")), rows->stringByName(QStringLiteral("ULICE")),
                             rows->stringByName(QStringLiteral("MISTO")), rows->stringByName(QStringLiteral("PSC"))};
    } catch (const EOrvError &error) {
        qCWarning(lcContact) << "finding a subject by key failed:" << error.detail();
        return std::nullopt;
    }
}

std::optional<QString> TOrvMailContact::GetSubjectAddresses(const Host::TContactObject &subject)
{
    if (!m_opened)
        return std::nullopt;
    try {
        auto rows = m_dataSource.RunScript(Scripts::FindMailAddressBySubjectId, keyValues(subject));
        if (!rows)
            return std::nullopt;
        QStringList addresses;
        for (rows->first(); !rows->eof(); rows->next())
            addresses << quoted(rows->stringByName(QStringLiteral("TELEFON")));
        // No rows give an empty string, which differs from nothing: that means closed or failed.
        return addresses.join(u',');
    } catch (const EOrvError &error) {
        qCWarning(lcContact) << "reading a subject's addresses failed:" << error.detail();
        return std::nullopt;
    }
}

bool TOrvMailContact::SaveEmail(int site, const QString &domName, const TOrvMail &mail,
                                const Host::TContactObject &subject)
{
    // Nothing is saved while closed or when subject.isSubject() is false.
    if (!m_opened || !subject.isSubject())
        return false;
    const bool outbox = mail.Direction() == TOrvMailDirection::Outbox;
    TOrvFieldDataList params;
    addValue(params, QStringLiteral("TO"), mail.To());
    addValue(params, QStringLiteral("FROM"), mail.From());
    addValue(params, QStringLiteral("SUBJECT"), mail.Subject());
    addValue(params, QStringLiteral("DATE"), mail.Date());
    addValue(params, QStringLiteral("HAS_ATTACH"), mail.HasAttach());
    // The body goes in as UTF-8 bytes in a BLOB parameter, not as a string.
    params.push_back(std::make_unique<TOrvFieldDataBLOB>(QStringLiteral("BODY"), mail.Body().toUtf8()));
    // BODYTYPE is 0 for a plain body and 1 otherwise.
    addValue(params, QStringLiteral("BODYTYPE"), mail.IsPlain() ? 0 : 1);
    addValue(params, QStringLiteral("SITE"), site);
    // The stored key is the first 60 characters, whatever the client keeps in memory.
    addValue(params, QStringLiteral("ENTRYID"), mail.UniqueId().left(TOrvMail::UniqueIdLength));
    addValue(params, QStringLiteral("DOMNAME"), domName);
    // PRIORITA is 1 for a sent message and 2 for a received one.
    addValue(params, QStringLiteral("PRIORITA"), outbox ? 1 : 2);
    // The link record kind is derived from the subject's kind in the EmailLink range.
    addValue(params, QStringLiteral("LINKID"), Host::recordKind(Host::TKindRange::EmailLink, subject.kind));
    addValue(params, QStringLiteral("CPCX"), subject.key.cpc);
    addValue(params, QStringLiteral("CX"), subject.key.c);
    return m_dataSource.ExecuteScript(Scripts::SaveEmail, params);
}

bool TOrvMailContact::SaveDocument(int site, const QString &domName, const QString &memo, const QString &path,
                                   const QString &description, const Host::TContactObject &subject)
{
    if (!m_opened || !subject.isSubject())
        return false;
    TOrvFieldDataList params;
    // The document record kind is derived the same way, in the Document range.
    addValue(params, QStringLiteral("DOCUMENTID"), Host::recordKind(Host::TKindRange::Document, subject.kind));
    addValue(params, QStringLiteral("CPCX"), subject.key.cpc);
    addValue(params, QStringLiteral("CX"), subject.key.c);
    addValue(params, QStringLiteral("DESC"), description);
    addValue(params, QStringLiteral("PATH"), path);
    addValue(params, QStringLiteral("MEMO"), memo);
    addValue(params, QStringLiteral("SITE"), site);
    addValue(params, QStringLiteral("DOMNAME"), domName);
    return m_dataSource.ExecuteScript(Scripts::SaveDocument, params);
}

bool TOrvMailContact::SaveAddress(int site, const QString &domName, const QString &address,
                                  const Host::TContactObject &subject)
{
    if (!m_opened || !subject.isSubject())
        return false;
    TOrvFieldDataList params;
    // The Connect range, the one FindSubjectByAddress maps back with subjectKindOf.
    addValue(params, QStringLiteral("ID"), Host::recordKind(Host::TKindRange::Connect, subject.kind));
    addValue(params, QStringLiteral("CPCX"), subject.key.cpc);
    addValue(params, QStringLiteral("CX"), subject.key.c);
    addValue(params, QStringLiteral("TELEFON"), address);
    addValue(params, QStringLiteral("DOMNAME"), domName);
    addValue(params, QStringLiteral("SITE"), site);
    return m_dataSource.ExecuteScript(Scripts::SaveMailAddress, params);
}

void TOrvMailContact::LoadDatabaseState(TOrvMail &mail)
{
    // Even when closed, the links are set (cleared), so the message has LoadedLinks and shows as
    // not stored.
    if (!m_opened) {
        mail.SetLinks(false, {}, {});
        return;
    }
    // The current identifier is tried first; the former one only when it is not found.
    bool found = IsEmailInDB(mail);
    if (!found && !mail.FormerId().isEmpty()) {
        // Stored by an earlier version under the identifier it gave then: the same message
        // only when subject and date agree, as that identifier may name another store's one.
        const std::optional<StoredEmail> former = storedEmail(mail.FormerId());
        if (former && former->isSameMessage(mail)) {
            mail.AdoptFormerId();
            found = true;
        }
    }
    // The links are read under UniqueId(), which after AdoptFormerId is the former identifier.
    if (found)
        mail.SetLinks(true, GetLinkedFirms(mail), GetLinkedPersons(mail));
    else
        mail.SetLinks(false, {}, {});
}

namespace {

// What the database holds under one identifier, as the lists show it.
struct StoredState
{
    QString subject;
    QVariant date; // as stored; read only for a message found under its former identifier
    // Quoted markup entries, joined with commas for SetLinks.
    QStringList firms;
    QStringList persons;
};

} // namespace

void TOrvMailContact::LoadDatabaseStates(const QList<TOrvMail *> &mails)
{
    // Keyed by ENTRYID. It stays empty while closed, so every message then gets empty links.
    QHash<QString, StoredState> stored;
    if (m_opened) {
        QStringList ids;
        QSet<QString> asked;
        // Each identifier is asked for once, in first-seen order: two messages with the same
        // identifier cost one slot.
        const auto ask = [&](const QString &id) {
            if (!asked.contains(id)) {
                asked.insert(id);
                ids << id;
            }
        };
        for (const TOrvMail *mail : mails) {
            ask(mail->UniqueId());
            if (!mail->FormerId().isEmpty())
                ask(mail->FormerId());
        }
        // Identifiers go in batches of at most LoadDatabaseStatesMaxSlots: for a maximum of 10, 25
        // identifiers take three queries of 10, 10 and 5.
        for (qsizetype from = 0; from < ids.size(); from += Scripts::LoadDatabaseStatesMaxSlots) {
            QStringList values = ids.mid(from, Scripts::LoadDatabaseStatesMaxSlots);
            const int slotCount = Scripts::LoadDatabaseStatesSlots(values.size());
            // Every slot takes a value; a repeated one finds nothing new.
            while (values.size() < slotCount)
                values << values.first();
            const auto rows = m_dataSource.RunScript(Scripts::LoadDatabaseStates(slotCount), values);
            // A failed query stops the remaining batches; their messages then count as not stored.
            if (!rows)
                break;
            // Column indexes are looked up once per batch rather than once per row.
            const auto column = [&](const char *name) { return rows->columnIndex(QLatin1String(name)); };
            const int entryId = column("ENTRYID"), subject = column("SUBJECT"), date = column("DATE");
            const int firma = column("FIRMA"), cpcf = column("CPCF"), cf = column("CF");
            const int fname = column("FNAME"), sname = column("SNAME"), cpco = column("CPCO"), co = column("CO");
            for (int row = 0; row < rows->recordCount(); ++row) {
                const auto value = [&](int column) { return rows->value(row, column); };
                const QString id = value(entryId).toString();
                // The first row of an identifier creates its entry with subject and date; later
                // rows of it only add links.
                auto state = stored.find(id);
                if (state == stored.end())
                    state = stored.insert(id, {value(subject).toString(), value(date), {}, {}});
                // A link whose firm or person no longer exists joins neither and is not listed.
                if (!value(cpcf).isNull()) {
                    state->firms << quoted(
                        firmEntry(value(cpcf).toLongLong(), value(cf).toLongLong(), value(firma).toString()));
                } else if (!value(cpco).isNull()) {
                    state->persons << quoted(personEntry(value(cpco).toLongLong(), value(co).toLongLong(),
                                                         value(fname).toString(), value(sname).toString()));
                }
            }
        }
    }
    for (TOrvMail *mail : mails) {
        // Each message is resolved from the gathered map, with no further queries.
        auto state = stored.constFind(mail->UniqueId());
        if (state == stored.constEnd() && !mail->FormerId().isEmpty()) {
            // As in LoadDatabaseState: the former identifier's row only when subject and date agree.
            state = stored.constFind(mail->FormerId());
            if (state != stored.constEnd()
                && StoredEmail{state->subject, Db::Connection::dateTimeFromText(state->date)}.isSameMessage(*mail))
                mail->AdoptFormerId();
            else
                state = stored.constEnd();
        }
        if (state == stored.constEnd())
            mail->SetLinks(false, {}, {});
        else
            mail->SetLinks(true, state->firms.join(u','), state->persons.join(u','));
    }
}

QString TOrvMailContact::DocumentMemo(const TOrvMail &mail)
{
    // The template is joined with CRLF line ends before the markers are replaced.
    const QString text = MemoTemplate.join(QLatin1String("\r\n"));
    // Values as RTF text: a brace or backslash would end the note's groups early, and
    // Czech letters raw in an \ansi document read back as other characters.
    using Orv::RtfText::escape;
    return replaceMarkers(text, {{QStringLiteral("$SUBJECT"), escape(mail.Subject())},
                                 {QStringLiteral("$DATETIME"), escape(Orv::dateTimeToStr(mail.Date()))},
                                 {QStringLiteral("$SENDER"), escape(mail.From())},
                                 {QStringLiteral("$RECIPIENT"), escape(mail.To())}});
}

QString TOrvMailContact::firmEntry(qint64 cpcf, qint64 cf, const QString &firma)
{
    // For (3, 42, "A$B") this gives "$IC$R11,3,42$R0A$$B": the numbers go in the command, and the
    // name is escaped after it.
    return QStringLiteral("$IC$R11,%1,%2$R0").arg(cpcf).arg(cf) + markupEscaped(firma);
}

QString TOrvMailContact::personEntry(qint64 cpco, qint64 co, const QString &fname, const QString &sname)
{
    // First and last name are joined by one space, so an empty first name leaves a leading space.
    return QStringLiteral("$IB$R12,%1,%2$R0").arg(cpco).arg(co) + markupEscaped(fname + u' ' + sname);
}

} // namespace Mail
