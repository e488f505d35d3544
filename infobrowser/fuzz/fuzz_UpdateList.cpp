// The update list of the information browser, read from a local file as it is read after
// its download. Whatever the list says, an item that is kept writes only inside the page
// directory (its directory below it, each file directly in that directory), and nothing is
// fetched but over HTTP.
#include "infobrowser/TDataInfoUpdate.h"

#include "base/MessageService.h"
#include "base/fuzz/FuzzCheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// The warnings about refused items are answered and forgotten, so memory stays flat.
class SilentMessageService : public Orv::MessageService
{
public:
    Orv::MsgButton ask(const Orv::MessageRequest &) override { return Orv::MsgButton::Ok; }
};

// Created once and never destroyed, so that Qt's caches stay reachable for the leak check.
struct World
{
    int argc = 1;
    char name[16] = "fuzz_UpdateList";
    char *argv[2] = {name, nullptr};
    QCoreApplication application{argc, argv};
    QString pages;
    QString list;
    InfoBrowser::TDataInfoUpdate update;

    explicit World(const QTemporaryDir &scratch)
        : pages(QDir::cleanPath(scratch.filePath(QStringLiteral("Plus"))))
        , list(scratch.filePath(QStringLiteral("list.ini")))
    {
        Orv::MessageService::install(std::make_unique<SilentMessageService>());
        update.setPageDirectory(pages);
        update.setUpdateUrl(QUrl::fromLocalFile(list).toString());
    }
};

World &world()
{
    static QTemporaryDir scratch; // removed at exit
    static World *created = scratch.isValid() ? new World(scratch) : nullptr;
    if (!created)
        std::abort();
    return *created;
}

// `path` names `directory` itself or something below it, after "." and ".." are resolved.
bool isWithin(const QString &path, const QString &directory)
{
    const QString clean = QDir::cleanPath(path);
    return clean == directory || clean.startsWith(directory + u'/');
}

} // namespace

using Orv::Fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    World &w = world();
    QFile file(w.list);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
        std::abort();
    file.close();

    check(w.update.loadList());
    // The download's reply is deleted later; without an event loop between inputs it would
    // pile up, and every input would look like a leak.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const InfoBrowser::TDataInfoUpdateItem &item : w.update.items()) {
        const QString directory = QDir::cleanPath(w.update.itemDirectory(item));
        check(isWithin(directory, w.pages));
        for (const InfoBrowser::TDataInfoUpdateFile &target : item.files) {
            check(QFileInfo(QDir::cleanPath(target.localPath)).path() == directory);
            // An address that is no valid URL is kept as an empty one today and fails only
            // when it is downloaded; every other address must be fetched over HTTP.
            const QUrl url(target.url);
            check(url.isEmpty() || url.scheme() == u"http" || url.scheme() == u"https");
        }
    }
    return 0;
}
