#pragma once

#include "mailimport/TOrvDataSource.h"
#include "mailimport/TOrvMail.h"

#include "hostapi/TContactObject.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QString>

#include <optional>

namespace Mail {

// What the confirmation of an automatic import shows about a subject.
struct SubjectDetail
{
    QString name;     // display name
    QString street;   // ULICE
    QString town;     // MISTO
    QString postcode; // PSC
    bool operator==(const SubjectDetail &other) const = default;
};

// The stored copy of a message as far as it tells one message from another.
struct StoredEmail
{
    QString subject;
    QDateTime date;
    // Same subject and the same date to the second: identifiers are meant to be unique, so
    // a row that differs in these belongs to another message with a clashing identifier.
    bool isSameMessage(const TOrvMail &mail) const;
};

// The database side of the mail import: whether a message is stored and to whom it is
// linked, which subject owns an address, and storing messages, documents and addresses.
// Every operation does nothing (false / empty) while the database is not open.
//
// Ownership: owns its TOrvDataSource; owned by the mail manager.
// Threads: as TOrvDataSource, one thread at a time (the manager hands it to its worker).
// Errors: the query operations and the save scripts throw EOrvDatabaseError (a failed
// save has stored nothing); the Find operations count an error as "not found".
class TOrvMailContact
{
    Q_DECLARE_TR_FUNCTIONS(Mail::TOrvMailContact)

public:
    TOrvMailContact();
    ~TOrvMailContact();
    TOrvMailContact(const TOrvMailContact &) = delete;
    TOrvMailContact &operator=(const TOrvMailContact &) = delete;

    // attachmentDirectory: DataPath; kept with a trailing "/" (empty stays empty).
    bool Open(const QString &profilePath, const QString &attachmentDirectory);
    void Close();
    bool Opened() const { return m_opened; }
    QString attachmentDirectory() const { return m_attachmentDirectory; }
    // DataPath changed in the settings: kept as Open keeps it, the database stays open.
    void setAttachmentDirectory(const QString &directory);
    TOrvDataSource &dataSource() { return m_dataSource; }

    bool IsEmailInDB(const TOrvMail &mail);
    // The row stored under the message's identifier; nothing when none is (or closed).
    std::optional<Mail::StoredEmail> storedEmail(const TOrvMail &mail);
    std::optional<Mail::StoredEmail> storedEmail(const QString &uniqueId);
    // Comma text of "$IC$R11,<CPCF>,<CF>$R0<FIRMA>" entries, each in double quotes.
    QString GetLinkedFirms(const TOrvMail &mail);
    // Comma text of "$IB$R12,<CPCO>,<CO>$R0<FNAME> <SNAME>" entries, each in double quotes.
    // In both, a "$" of a name is doubled, so the list shows the name as typed.
    QString GetLinkedPersons(const TOrvMail &mail);
    // The one firm or person whose e-mail connection equals the message's address (To of
    // a sent, From of a received message); nothing when none or several have it.
    std::optional<Host::TContactObject> FindSubjectByAddress(const TOrvMail &mail);
    std::optional<SubjectDetail> FindSubjectById(const Host::TContactObject &subject);
    // Comma text of the subject's e-mail addresses, each in double quotes; nothing when the
    // database is closed or the query failed (an empty text when it has none).
    std::optional<QString> GetSubjectAddresses(const Host::TContactObject &subject);

    // The save scripts: false unless open and the subject is a firm or person; true when
    // the script ran (which may have found everything stored already and written nothing).
    bool SaveEmail(int site, const QString &domName, const TOrvMail &mail, const Host::TContactObject &subject);
    bool SaveDocument(int site, const QString &domName, const QString &memo, const QString &path,
                      const QString &description, const Host::TContactObject &subject);
    bool SaveAddress(int site, const QString &domName, const QString &address, const Host::TContactObject &subject);

    // InDatabase, LinkedFirms and LinkedPersons of the message from the database (SetLinks);
    // with the database closed: not stored, no links. A message found only under its
    // FormerId, with the same subject and date, takes that identifier back.
    void LoadDatabaseState(TOrvMail &mail);
    // The same for many messages: one query for every 512 identifiers asked about (each
    // message's own and any former one).
    void LoadDatabaseStates(const QList<TOrvMail *> &mails);

    // The rich-text note of a document saved from one of the message's attachments.
    static QString DocumentMemo(const TOrvMail &mail);
    static QString firmEntry(qint64 cpcf, qint64 cf, const QString &firma);
    static QString personEntry(qint64 cpco, qint64 co, const QString &fname, const QString &sname);

private:
    TOrvDataSource m_dataSource;
    QString m_attachmentDirectory;
    bool m_opened = false;
};

} // namespace Mail
