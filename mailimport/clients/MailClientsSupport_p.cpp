/*
 * Helpers the store clients share. Attachment names are quoted into one comma-separated text. A
 * store that can only write an attachment to a file is read back through a private temporary
 * directory. Download failures are logged and counted as a walk goes on, and the first one is
 * raised once the walk ends. A downloader calls DownloadProblems::add for each damaged folder or
 * message, then throwIfAny after all folders.
 */
#include "mailimport/clients/MailClientsSupport_p.h"

#include "mailimport/TOrvMail.h"

#include "base/Errors.h"

#include <QFile>
#include <QTemporaryDir>

namespace Mail::Internal {

Q_LOGGING_CATEGORY(lcClients, "orvanta.mail.clients")

QString quotedCommaText(const QStringList &names)
{
    QStringList quoted;
    quoted.reserve(names.size());
    for (const QString &name : names)
        quoted << u'"' + QString(name).replace(u'"', QLatin1String("\"\"")) + u'"';
    return quoted.join(u',');
}

QByteArray readThroughTemporaryFile(const std::function<void(const QString &path)> &write)
{
    // The directory and its file are removed when `dir` goes out of scope; `file` is declared
    // later, so it closes first.
    const QTemporaryDir dir;
    if (!dir.isValid()) {
        throw EOrvIoError(QCoreApplication::translate("Mail::Internal", "Nelze vytvořit dočasný soubor pro přílohu."),
                          QStringLiteral("temporary directory: %1").arg(dir.errorString()));
    }
    const QString path = dir.filePath(QStringLiteral("attachment"));
    // If `write` throws, the exception passes through and the directory is still removed.
    write(path);
    QFile file(path);
    // A `write` that created no file ends here.
    if (!file.open(QIODevice::ReadOnly)) {
        throw EOrvIoError(QCoreApplication::translate("Mail::Internal", "Přílohu nelze přečíst."),
                          QStringLiteral("%1: %2").arg(path, file.errorString()));
    }
    return file.readAll();
}

void DownloadProblems::add(const EOrvError &error, const QString &where)
{
    qCWarning(lcClients).noquote() << where << "skipped:" << error.what() << error.detail();
    // The post-increment makes only the first call keep its text and detail; later calls are only
    // logged and counted.
    if (m_count++ == 0) {
        m_firstText = error.userText();
        m_firstDetail = where + QStringLiteral(": ") + error.detail();
    }
}

void DownloadProblems::throwIfAny() const
{
    if (m_count == 0)
        return;
    QString text = tr("Některé e-maily se nepodařilo načíst: %1").arg(m_firstText);
    // Example: three problems give the first text followed by " (počet dalších chyb: 2)".
    if (m_count > 1)
        text += tr(" (počet dalších chyb: %1)").arg(m_count - 1);
    throw EOrvUserError(text, m_firstDetail);
}

QString folderNotSetStatus(TOrvMailDirection direction)
{
    return direction == TOrvMailDirection::Outbox
               ? DownloadProblems::tr("Složka odeslané pošty není nastavena, načítá se jen doručená pošta.")
               : DownloadProblems::tr("Složka doručené pošty není nastavena, načítá se jen odeslaná pošta.");
}

} // namespace Mail::Internal
