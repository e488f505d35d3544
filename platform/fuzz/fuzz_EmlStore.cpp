// One message file of a Windows Mail store, read as the e-mail import reads it: the folder
// walk with its header fields, then the whole MIME model (headers, text bodies, attachments
// and their names). Attachment names must be safe to create in the attachment directory.
#include "platform/eml/MimeMessage.h"
#include "platform/eml/StoreNamespace.h"

#include "base/Errors.h"
#include "base/fuzz/FuzzCheck.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

struct Store
{
    QTemporaryDir root;
    QString messageFile;

    Store()
    {
        if (!root.isValid() || !QDir(root.path()).mkdir(QStringLiteral("Inbox")))
            std::abort();
        messageFile = root.filePath(QStringLiteral("Inbox/message.eml"));
    }
};

using Orv::Fuzz::check;

void walkMessage(const Eml::MimeMessage &message)
{
    for (const char *header : {"Subject", "From", "To", "Cc", "Date", "Message-ID", "Content-Type"})
        (void)message.GetProp(header);
    (void)message.GetTextBody(Eml::TXT_PLAIN);
    (void)message.GetTextBody(Eml::TXT_HTML);
    for (const Eml::HBODY handle : message.GetAttachments()) {
        const std::unique_ptr<Eml::MimeBody> body = message.BindToObject(handle);
        check(body != nullptr);
        (void)body->IsType(Eml::IBT_ATTACHMENT);
        (void)body->GetProp("Content-Disposition");
        check(Orv::Fuzz::isSafeFileName(body->GetDisplayName()));
        (void)body->GetData();
    }
    check(message.BindToObject(-1) == nullptr);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static Store store;
    QFile file(store.messageFile);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
        std::abort();
    file.close();

    try {
        const Eml::StoreNamespace ns(store.root.path());
        for (const Eml::FolderProps &props : ns.SubFolders()) {
            const std::unique_ptr<Eml::StoreFolder> folder = ns.OpenFolder(props.folderId);
            check(folder != nullptr);
            Eml::MessageProps message;
            for (bool more = folder->GetFirstMessage(message); more; more = folder->GetNextMessage(message)) {
                try {
                    if (const std::unique_ptr<Eml::MimeMessage> mime = folder->OpenMessage(message.messageId))
                        walkMessage(*mime);
                } catch (const EOrvIoError &) {
                    // No MIME message in the bytes: the import reports it and goes on.
                }
            }
        }
    } catch (const EOrvError &) {
        __builtin_trap(); // the store itself is a readable directory
    }
    return 0;
}
