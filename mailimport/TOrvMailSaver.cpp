#include "mailimport/TOrvMailSaver.h"

#include "mailimport/TOrvMailClient.h"
#include "mailimport/TOrvMailContact.h"

#include "base/CommaText.h"
#include "base/DelphiDateTime.h"
#include "base/MessageService.h"

#include <QDir>
#include <QFileInfo>

namespace Mail {

TOrvMailSaver::TOrvMailSaver(TOrvMailContact &contact, TOrvMailClient *client, const Host::ContactInfo &context)
    : m_contact(contact)
    , m_client(client)
    , m_context(context)
{
}

TOrvMailSaver::Result TOrvMailSaver::saveMessage(TOrvMail &mail, const QList<int> &tickedAttachments)
{
    Result result;
    // Without a firm or person open in the host nothing is stored, not even the files.
    if (!m_context.hasSubject() || !m_contact.Opened())
        return result;
    // A message whose body could not be read would be stored empty, as if that were all of it.
    if (!(mail.Loaded() & TOrvMail::LoadedDetail) && !(m_client && m_client->LoadDetail(mail))) {
        Orv::showMessage(tr("Upozornění"), tr("E-mail nebyl uložen, protože se nepodařilo načíst jeho obsah."),
                         Orv::MsgIcon::Warning);
        return result;
    }
    // Linking the stored message and filing the attachments under it would join this
    // message's files to another message's row.
    if (const std::optional<StoredEmail> stored = m_contact.storedEmail(mail); stored && !stored->isSameMessage(mail)) {
        result.identifierTaken = true;
        Orv::showMessage(tr("Upozornění"),
                         tr("E-mail nebyl uložen: pod jeho identifikátorem „%1“ je v databázi uložen jiný "
                            "e-mail (předmět „%2“, datum %3).")
                             .arg(mail.UniqueId(), stored->subject, Orv::dateTimeToStr(stored->date)),
                         Orv::MsgIcon::Warning);
        return result;
    }
    result.saved = m_contact.SaveEmail(m_context.site, m_context.domName, mail, m_context.subject);

    const QString directory = m_contact.attachmentDirectory();
    if (!tickedAttachments.isEmpty() && m_client) {
        if (directory.isEmpty() || !QDir::isAbsolutePath(directory)) {
            for (const int position : tickedAttachments)
                result.failedAttachments << mail.attachmentList().value(position);
            Orv::showMessage(tr("Upozornění"),
                             tr("Přílohy e-mailu nebyly uloženy, protože není nastaven adresář pro "
                                "ukládané přílohy.\r\nNastavte jej v nastavení programu."),
                             Orv::MsgIcon::Warning);
        } else {
            QStringList failures;
            const QStringList names = mail.attachmentList();
            for (const int position : tickedAttachments) {
                const QString name = names.value(position);
                const QString memo = TOrvMailContact::DocumentMemo(mail);
                QString reason;
                const QString path = m_client->SaveAttachment(mail, position, directory, &reason);
                if (path.isEmpty()) {
                    result.failedAttachments << name;
                    failures << QStringLiteral("%1: %2").arg(name, reason);
                    continue;
                }
                // The description is the name the file really got, so that the document
                // points at it and a second save of the same file finds it stored.
                m_contact.SaveDocument(m_context.site, m_context.domName, memo, path, QFileInfo(path).fileName(),
                                       m_context.subject);
                result.documents << path;
            }
            if (!failures.isEmpty()) {
                Orv::showMessage(tr("Upozornění"),
                                 tr("Následující přílohy e-mailu se nepodařilo uložit:\r\n")
                                     + failures.join(QLatin1String("\r\n")),
                                 Orv::MsgIcon::Warning);
            }
        }
    }

    if (m_client)
        m_client->LoadDetail(mail);
    m_contact.LoadDatabaseState(mail);
    return result;
}

bool TOrvMailSaver::saveAddress(const TOrvMail &mail)
{
    // Without a firm or person open in the host the user is still asked (the question is
    // the same); the answer then stores nothing.
    const QString address = mail.address().trimmed().toLower();
    if (address.isEmpty())
        return false;
    const std::optional<QString> existing = m_contact.GetSubjectAddresses(m_context.subject);
    if (!existing)
        return false;

    bool known = false;
    for (const QString &item : Orv::fromCommaText(*existing))
        known = known || item.trimmed().toLower() == address;
    if (known) {
        Orv::showMessage(tr("Upozornění"),
                         tr("U vybraného subjektu v Velmora\r\njiž e-mailová adresa \"%1\" existuje.").arg(address),
                         Orv::MsgIcon::Warning);
        return false;
    }
    const Orv::MsgButton answer = Orv::showMessage(
        tr("Uložit e-mailovou adresu k vybranému subjektu v Velmora ?"),
        tr("Přejete si uložit e-mailovou adresu \"%1\" \r\nk vybranému subjektu v Velmora ?").arg(address),
        Orv::MsgIcon::Question, Orv::MsgButtons::YesNo);
    if (answer != Orv::MsgButton::Yes || !m_context.hasSubject())
        return false;
    return m_contact.SaveAddress(m_context.site, m_context.domName, address, m_context.subject);
}

} // namespace Mail
