/*
 * Resolves where a store client's mail store lives, from the key Store of the client's settings
 * section in mailstores.ini. It turns a missing store into a user error and keeps store read
 * failures out of attachment saving by returning their text instead. listMailFolders gives folders
 * only for clients that read a store.
 */
#include "mailimport/clients/MailStoreClient.h"

#include "mailimport/clients/MailClientsSupport_p.h"

#include "base/Errors.h"
#include "base/IniFile.h"
#include "base/Paths.h"

#include <QDir>

namespace Mail {

QString MailStoreClient::storesFileName()
{
    return Orv::programFile(QStringLiteral("mailstores.ini"));
}

QString MailStoreClient::storeLocation() const
{
    const Orv::IniFile ini(storesFileName());
    // A value made only of spaces counts as not configured.
    const QString store = ini.readString(settings()->GetSection(), QStringLiteral("Store")).trimmed();
    if (store.isEmpty())
        return {};
    // Example: with program directory C:/Orv, "../mail/store" becomes C:/mail/store.
    return QDir::cleanPath(QDir(Orv::programDirectory()).absoluteFilePath(store));
}

QString MailStoreClient::requireStoreLocation() const
{
    return checkedStore(storeLocation(), GetClientName(), settings()->GetSection());
}

QString MailStoreClient::checkedStore(const QString &store, const QString &clientName, const QString &section)
{
    // Static, so a downloader can check a location taken when it was made, at the time it runs.
    if (store.isEmpty()) {
        throw EOrvUserError(
            tr("Pro poštovního klienta %1 není v souboru mailstores.ini nastaveno úložiště pošty.").arg(clientName),
            QStringLiteral("no Store in [%1] of %2").arg(section, storesFileName()));
    }
    return store;
}

QString MailStoreClient::SaveAttachment(const TOrvMail &mail, int position, const QString &directory,
                                        QString *errorText)
{
    try {
        return TOrvMailClient::SaveAttachment(mail, position, directory, errorText);
    } catch (const EOrvError &error) {
        qCWarning(Internal::lcClients).noquote()
            << "attachment" << position << "of" << mail.UniqueId() << "not saved:" << error.what() << error.detail();
        if (errorText)
            *errorText = error.userText();
        return {};
    }
}

QList<MailFolder> listMailFolders(TOrvMailClient &client)
{
    auto *storeClient = dynamic_cast<MailStoreClient *>(&client);
    // Any exception thrown by ListFolders still reaches the caller.
    return storeClient ? storeClient->ListFolders() : QList<MailFolder>();
}

} // namespace Mail
