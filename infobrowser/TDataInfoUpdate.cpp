/*
 * Fetches the update list and the pages it names into the page directory. loadList downloads the
 * list into memory and parses it through a temporary ini file into items and their files. It
 * rejects sections whose directory or addresses would lead outside the page directory or are not
 * HTTP, and preselects each item that is out of date. download walks the selected and hidden
 * items, fetching each file older than its time stamp and asking Abort, Retry or Ignore on
 * failure. fetch runs a local event loop per request, and abort, called during that loop, stops
 * the reply held in m_reply.
 */
#include "infobrowser/TDataInfoUpdate.h"

#include "infobrowser/DataInfoSettings.h"
#include "infobrowser/UpdateRules.h"

#include "base/Clock.h"
#include "base/DelphiDateTime.h"
#include "base/IniFile.h"
#include "base/MessageService.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QNetworkReply>
#include <QSaveFile>
#include <QTemporaryFile>

Q_LOGGING_CATEGORY(lcUpdate, "orvanta.infobrowser.update")

namespace InfoBrowser {

namespace {

bool isInside(const QString &path, const QString &directory)
{
    // Canonical paths resolve symbolic links, so a link inside the directory that points out of it
    // fails the test. A path that does not exist gives an empty name and counts as outside.
    const QString canonicalPath = QFileInfo(path).canonicalFilePath();
    const QString canonicalDirectory = QFileInfo(directory).canonicalFilePath();
    return !canonicalPath.isEmpty() && !canonicalDirectory.isEmpty()
           && (canonicalPath == canonicalDirectory || canonicalPath.startsWith(canonicalDirectory + u'/'));
}

} // namespace

TDataInfoUpdate::TDataInfoUpdate(QObject *parent)
    : QObject(parent)
{
    // Redirects are followed only when they do not step down from HTTPS to HTTP.
    m_manager.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

TDataInfoUpdate::~TDataInfoUpdate() = default;

void TDataInfoUpdate::setPageDirectory(const QString &directory)
{
    // Adds one slash at most, as the settings do for their directory.
    m_pageDirectory = directory.endsWith(u'/') ? directory : directory + u'/';
}

void TDataInfoUpdate::setUpdateUrl(const QString &url)
{
    m_updateUrl = url;
}

void TDataInfoUpdate::setProgressText(const QString &text)
{
    m_progressText = text;
    // Zero counts let listeners show the new text before any bytes arrive.
    emit progress(0, 0, m_progressText);
}

void TDataInfoUpdate::abort()
{
    // The flag also covers an abort between requests, because fetch checks it right after starting
    // the next reply.
    m_abortRequested = true;
    if (m_reply)
        m_reply->abort();
}

std::optional<QString> TDataInfoUpdate::fetch(const QUrl &url, QIODevice *sink)
{
    QNetworkRequest request(url);
    // Always the server's copy: a stale cached list would hide new items.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setRawHeader("Cache-Control", "no-cache");
    request.setRawHeader("Pragma", "no-cache");
    request.setTransferTimeout(m_transferTimeout);

    QNetworkReply *reply = m_manager.get(request);
    // m_reply lets abort reach this reply while loop.exec runs; it is reset before returning.
    m_reply = reply;
    bool writeFailed = false;
    QEventLoop loop;
    connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        // Data is written as it arrives. A failed write aborts the reply, and the sink's error
        // then outranks the HTTP status below.
        if (sink->write(reply->readAll()) < 0) {
            writeFailed = true;
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
        // An unknown total arrives as -1 and is passed on as 0.
        emit progress(std::max<qint64>(total, 0), received, m_progressText);
    });
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (m_abortRequested)
        reply->abort();
    // A reply that is already finished, such as one aborted just above, skips the loop.
    if (!reply->isFinished())
        loop.exec();
    // Bytes still left in the reply after the loop are written too.
    if (!writeFailed && reply->bytesAvailable() > 0 && sink->write(reply->readAll()) < 0)
        writeFailed = true;

    // Error order: a failed write gives the sink's error string, then a status of 400 or more
    // gives the number alone, then any network error gives its code and text. An aborted reply
    // therefore reports a network error.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    std::optional<QString> error;
    if (writeFailed)
        error = sink->errorString();
    else if (status >= 400)
        error = QString::number(status);
    else if (reply->error() != QNetworkReply::NoError)
        error = QString::number(int(reply->error())) + QStringLiteral(" (") + reply->errorString() + u')';
    if (error)
        qCWarning(lcUpdate) << "download of" << url.toString() << "failed:" << *error;
    // m_reply is cleared so that a later abort never touches a reply that is about to be freed.
    reply->deleteLater();
    m_reply = nullptr;
    return error;
}

QString TDataInfoUpdate::itemDirectory(const TDataInfoUpdateItem &item) const
{
    // An empty item directory means the page directory itself; "news" gives the page directory
    // plus "news/".
    return item.directory.isEmpty() ? m_pageDirectory : m_pageDirectory + item.directory + u'/';
}

bool TDataInfoUpdate::isUpToDate(const TDataInfoUpdateItem &item) const
{
    if (!QFileInfo(itemDirectory(item)).isDir())
        return false;
    for (const TDataInfoUpdateFile &file : item.files) {
        // An item is out of date when fileAge has no value for a file, or the file is older than
        // its stated time stamp. Files without a stamp only need a value.
        const std::optional<std::uint32_t> age = fileAge(file.localPath);
        if (!age || (file.timeStamp && *age < *file.timeStamp))
            return false;
    }
    return true;
}

bool TDataInfoUpdate::loadList()
{
    m_items.clear();
    m_abortRequested = false;
    setProgressText(tr("Stahuji seznam dostupných položek."));

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // m_busy is true only while the list download runs.
    m_busy = true;
    const std::optional<QString> error = fetch(QUrl::fromUserInput(m_updateUrl), &buffer);
    m_busy = false;
    if (error) {
        // After an abort, the failure passes silently and the caller just gets false.
        if (!m_abortRequested) {
            Orv::showMessage(QLatin1String(ApplicationTitle), tr("Chyba při stahování informací o změnách."),
                             Orv::MsgIcon::Warning);
        }
        return false;
    }

    // The list is read through the ini rules from a temporary file, removed afterwards.
    QTemporaryFile listFile(QDir::tempPath() + QStringLiteral("/orvanta-update-XXXXXX.ini"));
    // A short write or a failed flush is reported like a download error.
    if (!listFile.open() || listFile.write(buffer.data()) != buffer.size() || !listFile.flush()) {
        Orv::showMessage(QLatin1String(ApplicationTitle), tr("Chyba při stahování informací o změnách."),
                         Orv::MsgIcon::Warning);
        return false;
    }
    // Closed so that IniFile can read it by name; the file itself stays until listFile is
    // destroyed.
    listFile.close();

    const Orv::IniFile ini(listFile.fileName());
    const QUrl base = QUrl::fromUserInput(m_updateUrl);
    QStringList rejected;
    for (const QString &section : ini.sections()) {
        TDataInfoUpdateItem item;
        item.title = ini.readString(section, QStringLiteral("Title"));
        item.description = ini.readString(section, QStringLiteral("Description"));
        // A missing Date defaults to today's date.
        item.date = ini.readString(section, QStringLiteral("Date"), Orv::dateToStr(Orv::Clock::now().date()));
        item.hidden = ini.readBool(section, QStringLiteral("Hide"), false);
        // Hidden items count as Always, matching download, which fetches hidden items even when
        // they are not selected.
        item.always = item.hidden || ini.readBool(section, QStringLiteral("Always"), false);
        const QString name = item.title.isEmpty() ? section : item.title;

        const QString dir = ini.readString(section, QStringLiteral("Dir"));
        const std::optional<QString> directory = relativeItemDirectory(dir);
        // An empty result skips the whole section and records the reason.
        if (!directory) {
            rejected << tr("%1: adresář „%2“ leží mimo adresář se zdroji").arg(name, dir);
            continue;
        }
        item.directory = *directory;

        QString problem;
        // File keys are read from File0 upward and stop at the first missing number, so File0,
        // File1 and File3 give two files.
        for (int number = 0; ini.valueExists(section, QStringLiteral("File%1").arg(number)); ++number) {
            TDataInfoUpdateFile file;
            const QString address = ini.readString(section, QStringLiteral("File%1").arg(number));
            // The URL resolves relative addresses against the list's own address, while the local
            // name is taken from the address as written.
            const QUrl url = base.resolved(QUrl(address));
            const QString fileName = fileNameFromUrl(address);
            if (!isSafeFileName(fileName)) {
                problem = tr("%1: adresa „%2“ nedává platný název souboru").arg(name, address);
                // One bad address rejects the whole item, not just that file.
                break;
            }
            if (url.scheme() != u"http" && url.scheme() != u"https") {
                problem = tr("%1: adresa „%2“ není adresou protokolu HTTP").arg(name, address);
                break;
            }
            file.url = url.toString();
            file.timeStamp = parseTimeStamp(ini.readString(section, QStringLiteral("Time%1").arg(number)));
            file.localPath = itemDirectory(item) + fileName;
            item.files << file;
        }
        if (!problem.isEmpty()) {
            rejected << problem;
            continue;
        }
        // An item starts selected only when it is out of date.
        item.selected = !isUpToDate(item);
        m_items << item;
    }
    // All rejected sections are reported in one message, and loading still succeeds.
    if (!rejected.isEmpty()) {
        Orv::showMessage(QLatin1String(ApplicationTitle),
                         tr("Tyto položky seznamu byly vynechány, protože by zapisovaly mimo adresář se zdroji "
                            "nebo nemají platnou adresu:\n")
                             + rejected.join(u'\n'),
                         Orv::MsgIcon::Warning);
    }
    return true;
}

std::optional<QString> TDataInfoUpdate::prepareDirectory(const QString &directory) const
{
    // The name was checked when the list was read; this catches a symbolic link inside the
    // page directory that leads out of it, before anything is created through it.
    QString existing = QDir::cleanPath(directory);
    // Walks up to the nearest existing ancestor: for "/p/a/b/" with only "/p" present, the check
    // below runs on "/p". The loop also stops at the filesystem root.
    while (!QFileInfo::exists(existing) && existing != QFileInfo(existing).path())
        existing = QFileInfo(existing).path();
    // The page directory is created first, so that isInside can resolve it.
    if (!QDir().mkpath(m_pageDirectory) || !isInside(existing, m_pageDirectory))
        return tr("adresář leží mimo adresář se zdroji");
    if (!QDir().mkpath(directory))
        return tr("nelze vytvořit adresář");
    // Checked again after creation, when every part of the path can be resolved.
    if (!isInside(directory, m_pageDirectory))
        return tr("adresář leží mimo adresář se zdroji");
    return std::nullopt;
}

std::optional<QString> TDataInfoUpdate::downloadFile(const TDataInfoUpdateFile &file, const QString &directory)
{
    if (std::optional<QString> error = prepareDirectory(directory))
        return error;

    // The page is replaced only by a complete download: QSaveFile renames on commit.
    QSaveFile target(file.localPath);
    if (!target.open(QIODevice::WriteOnly))
        return target.errorString();
    // Returning here without commit discards the partial data and leaves the old page in place.
    if (std::optional<QString> error = fetch(QUrl(file.url), &target))
        return error;
    if (!target.commit())
        return target.errorString();
    return std::nullopt;
}

TDataInfoUpdate::Result TDataInfoUpdate::download()
{
    m_busy = true;
    m_abortRequested = false;
    bool failed = false;
    // finish clears m_busy on each early return.
    const auto finish = [this](Result result) {
        m_busy = false;
        return result;
    };

    for (const TDataInfoUpdateItem &item : std::as_const(m_items)) {
        // Hidden items are downloaded even when they are not selected.
        if (!item.selected && !item.hidden)
            continue;
        const QString directory = itemDirectory(item);
        // The result is ignored here, because downloadFile runs prepareDirectory again and returns
        // its error.
        prepareDirectory(directory); // a failure is reported with the first file that needs it
        for (const TDataInfoUpdateFile &file : item.files) {
            setProgressText(file.localPath);
            const std::optional<std::uint32_t> age = fileAge(file.localPath);
            // A file is skipped only when it has a time stamp and the local copy is at least that
            // new; files without a stamp are fetched every time.
            if (file.timeStamp && age && *age >= *file.timeStamp)
                continue;
            for (;;) {
                const std::optional<QString> error = downloadFile(file, directory);
                // Checked before the error, so an abort during a file returns Aborted without
                // asking anything.
                if (m_abortRequested)
                    return finish(Result::Aborted);
                if (!error)
                    break;
                failed = true;
                emit attentionNeeded();
                const Orv::MsgButton answer = Orv::showMessage(QLatin1String(ApplicationTitle),
                                                               tr("Chyba při stahování souboru ") + file.localPath
                                                                   + u'-' + *error,
                                                               Orv::MsgIcon::Warning, Orv::MsgButtons::AbortRetryIgnore,
                                                               Orv::MsgButton::Retry);
                // An abort requested while the question was open also ends the run.
                if (answer == Orv::MsgButton::Abort || m_abortRequested)
                    return finish(Result::Aborted);
                // Ignore skips to the next file, and the run will end as Failed.
                if (answer != Orv::MsgButton::Retry)
                    break;
            }
        }
    }
    m_busy = false;
    // updated is emitted even when some files failed; only an abort skips it.
    emit updated();
    return failed ? Result::Failed : Result::Succeeded;
}

} // namespace InfoBrowser
