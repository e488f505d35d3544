/*
 * Parts shared by every mail client: saving an attachment on top of the client's AttachmentData,
 * ownership of the settings object, and a process-wide table of settings-page factories keyed by
 * settings section. The GUI fills that table through registerSettingsFrame, and
 * CreateSettingsFrame reads it. SaveAttachment checks the directory, fetches the bytes, picks a
 * name that is free or already holds the same bytes, and writes only when that file does not exist
 * yet.
 */
#include "mailimport/TOrvMailClient.h"

#include "mailimport/TOrvMailDownloader.h"

#include "base/Errors.h"
#include "base/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace Mail {

namespace {

QHash<QString, TOrvMailClient::SettingsFrameFactory> &frameFactories()
{
    // A function-local static is built on first use, whatever the order of static initialization.
    // It has no lock, which is why registration is limited to the main thread.
    static QHash<QString, TOrvMailClient::SettingsFrameFactory> factories;
    return factories;
}

bool fileHasContent(const QString &path, const QByteArray &data)
{
    QFile file(path);
    // Sizes are compared first, so a file of another size is rejected without being read; a file
    // that cannot be opened counts as different.
    if (file.size() != data.size() || !file.open(QIODevice::ReadOnly))
        return false;
    return file.readAll() == data;
}

} // namespace

TOrvMailClient::TOrvMailClient() = default;
TOrvMailClient::~TOrvMailClient() = default;

void TOrvMailClient::AfterCreate() {}

void TOrvMailClient::setSettings(std::unique_ptr<TOrvMailClientSettings> settings)
{
    m_settings = std::move(settings);
}

QString TOrvMailClient::SaveAttachment(const TOrvMail &mail, int position, const QString &directory, QString *errorText)
{
    // Sets *errorText only when the caller passed one, and always yields the empty path that
    // signals failure.
    const auto fail = [&](const QString &reason) {
        if (errorText)
            *errorText = reason;
        return QString();
    };
    // Relative paths are refused so that the result never depends on the current directory.
    if (directory.isEmpty() || !QDir::isAbsolutePath(directory))
        return fail(tr("Není nastaven adresář pro ukládané přílohy."));
    if (!QFileInfo(directory).isDir())
        return fail(tr("Adresář pro ukládané přílohy \"%1\" neexistuje.").arg(QDir::toNativeSeparators(directory)));

    const QStringList names = mail.attachmentList();
    const QString fileName = names.value(position);
    // AttachmentData is only asked for positions inside the list: position 3 of a three-name list
    // fails here without calling the client.
    const std::optional<QByteArray> data = position < 0 || position >= names.size() ? std::nullopt
                                                                                    : AttachmentData(mail, position);
    if (!data)
        return fail(tr("Příloha nebyla v e-mailu nalezena."));

    const QString dir = QDir(directory).absolutePath();
    const QString safeName = Orv::safeFileName(fileName);
    // The first name that is free or already holds this very content: a file saved before
    // (a second save, another subject) is shared, a different file of that name is kept.
    const QString path = dir + QLatin1Char('/') + Orv::freeFileName(dir, safeName, [&](const QString &existing) {
                             return fileHasContent(existing, *data);
                         });
    // The chosen file already exists only when its content equals data, so it is reused as is and
    // not written again.
    if (QFileInfo::exists(path))
        return path;
    try {
        // A write error arrives as EOrvError, and its user text becomes the reason returned
        // through *errorText.
        Orv::writeFileAtomically(path, *data);
    } catch (const EOrvError &error) {
        return fail(error.userText());
    }
    return path;
}

QWidget *TOrvMailClient::CreateSettingsFrame(QWidget *owner)
{
    // Without settings the empty section is looked up. A missing section yields an empty
    // std::function, and the method then returns null.
    const SettingsFrameFactory factory = frameFactories().value(m_settings ? m_settings->GetSection() : QString());
    return factory ? factory(*this, owner) : nullptr;
}

void TOrvMailClient::registerSettingsFrame(const QString &section, SettingsFrameFactory factory)
{
    // Registering the same section again replaces the earlier factory.
    frameFactories().insert(section, std::move(factory));
}

} // namespace Mail
