// Design note: each plug-in file moves through
//   Found       metadata read (no plug-in code run), complete (IID, id, moduleClass) and
//               built against a compatible host core (hostVersion)
//   Loaded      the library is loaded (all symbols resolved) and its root object is an IOrvPlugin
//   Registered  its RegisterModuleClass registered exactly the class its metadata names
//   Failed      any step went wrong; errorText says which, in Czech
// The class is registered into a scratch registry first and copied into the host's only
// when the plug-in behaved, so a failed plug-in leaves no class behind.
#include "hostapi/PluginLoader.h"

#include "hostapi/OrvPluginInterface.h"
#include "hostapi/TModuleClassRegistry.h"

#include "base/Errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QLibrary>
#include <QLoggingCategory>
#include <QPluginLoader>

namespace Host {

namespace {

Q_LOGGING_CATEGORY(lcPlugins, "orvanta.host.plugins")

struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(Host::PluginLoader)
};

} // namespace

// Shared state of one loader. `registry` is the host's registry and receives only classes that
// passed every check. `found` holds an entry for every library file ever tried, failed ones
// included, and is what plugins() and pluginForClass() read. `libraries` keeps the QPluginLoader
// of each plug-in that reached Registered; the loader of a file that failed is dropped when load()
// returns.
struct PluginLoader::Private
{
    TModuleClassRegistry &registry;
    QList<PluginInfo> found;
    std::vector<std::unique_ptr<QPluginLoader>> libraries;

    PluginInfo load(const QString &fileName);
    bool readMetaData(QPluginLoader &library, PluginInfo &info);
    bool checkHostVersion(PluginInfo &info);
    bool instantiate(QPluginLoader &library, PluginInfo &info, IOrvPlugin *&plugin);
    bool registerClass(IOrvPlugin *plugin, PluginInfo &info);
};

PluginLoader::PluginLoader(TModuleClassRegistry &registry)
    : d(new Private{registry, {}, {}})
{
}

PluginLoader::~PluginLoader() = default;

// A non-empty ORV_PLUGIN_PATH wins outright. An empty value counts as unset, and the folder is
// then derived from the program's own folder.
QString PluginLoader::defaultDirectory()
{
    const QString fromEnvironment = qEnvironmentVariable("ORV_PLUGIN_PATH");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return directoryFor(QCoreApplication::applicationDirPath());
}

QString PluginLoader::directoryFor(const QString &programDirectory)
{
    // The installed folder must match cmake/Install.cmake (ORV_INSTALL_PLUGINDIR).
    const QDir beside(programDirectory);
    // For a program in /opt/x/bin this is "/opt/x/bin/../plugins". cleanPath turns it into
    // "/opt/x/plugins", and when no such folder exists the answer is "/opt/x/lib/orvanta/plugins".
    const QString buildTree = beside.absoluteFilePath(QStringLiteral("../plugins"));
    if (QFileInfo(buildTree).isDir())
        return QDir::cleanPath(buildTree);
    return QDir::cleanPath(beside.absoluteFilePath(QStringLiteral("../lib/orvanta/plugins")));
}

QVersionNumber PluginLoader::hostVersion()
{
    return QVersionNumber::fromString(QLatin1String(ORV_HOSTCORE_VERSION));
}

// Only major and minor are compared; the patch part is ignored. Built for 1.2 on host 1.3 gives
// true, 1.4 on 1.3 gives false, and 2.0 on 1.9 gives false. A missing or unparsable hostVersion
// yields a null version and is always rejected.
bool PluginLoader::isCompatible(const QVersionNumber &builtFor, const QVersionNumber &host)
{
    return !builtFor.isNull() && builtFor.majorVersion() == host.majorVersion()
           && builtFor.minorVersion() <= host.minorVersion();
}

QList<PluginInfo> PluginLoader::loadFrom(const QString &directory)
{
    QList<PluginInfo> loaded;
    // Files are visited in name order, and QLibrary::isLibrary filters by the platform's library
    // suffix. Matching an absolute path against `found` skips any file tried before, failed or
    // not, so a repeated call on the same folder loads nothing and does not retry failures.
    const QFileInfoList files = QDir(directory).entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo &file : files) {
        const QString fileName = file.absoluteFilePath();
        if (!QLibrary::isLibrary(fileName))
            continue;
        const bool known = std::any_of(d->found.cbegin(), d->found.cend(),
                                       [&](const PluginInfo &info) { return info.fileName == fileName; });
        if (known)
            continue;
        const PluginInfo info = d->load(fileName);
        if (info.state == PluginInfo::State::Failed)
            qCWarning(lcPlugins).noquote() << "Plug-in" << fileName << "failed:" << info.errorText;
        // Failed entries are kept as well, so the user can be shown the error text and the file is
        // not retried.
        d->found.append(info);
        loaded.append(info);
    }
    return loaded;
}

QList<PluginInfo> PluginLoader::plugins() const
{
    return d->found;
}

// The match ignores case, and only Registered entries count. The pointer refers into `found`, and
// a later loadFrom append may reallocate that list.
const PluginInfo *PluginLoader::pluginForClass(const QString &className) const
{
    for (const PluginInfo &info : d->found) {
        if (info.state == PluginInfo::State::Registered
            && info.moduleClass.compare(className, Qt::CaseInsensitive) == 0)
            return &info;
    }
    return nullptr;
}

PluginInfo PluginLoader::Private::load(const QString &fileName)
{
    PluginInfo info;
    info.fileName = fileName;
    auto library = std::make_unique<QPluginLoader>(fileName);
    // Resolve every symbol now: a missing one must fail the load, not crash a later call.
    library->setLoadHints(QLibrary::ResolveAllSymbolsHint);
    IOrvPlugin *plugin = nullptr;
    // The four steps short-circuit in order, and each one sets `state` and `errorText` when it
    // fails. `plugin` is set only once instantiate succeeds, so registerClass never sees null. The
    // loader is kept only when all four steps pass.
    if (readMetaData(*library, info) && checkHostVersion(info) && instantiate(*library, info, plugin)
        && registerClass(plugin, info))
        libraries.push_back(std::move(library));
    return info;
}

bool PluginLoader::Private::readMetaData(QPluginLoader &library, PluginInfo &info)
{
    // metaData() reads the embedded JSON without running plug-in code. Checking the IID first
    // gives Qt plug-ins of other programs a clear message instead of a complaint about missing
    // fields.
    const QJsonObject root = library.metaData();
    const QString baseName = QFileInfo(info.fileName).fileName();
    if (root.value(u"IID").toString() != QLatin1String(OrvPlugin_iid)) {
        info.state = PluginInfo::State::Failed;
        info.errorText = Tr::tr("Soubor %1 není zásuvný modul tohoto programu nebo je pro jinou verzi.").arg(baseName);
        return false;
    }
    const QJsonObject meta = root.value(u"MetaData").toObject();
    info.id = meta.value(u"id").toString();
    info.version = meta.value(u"version").toString();
    info.moduleClass = meta.value(u"moduleClass").toString();
    // toString's default applies when "caption" is absent or not a string, so the menu falls back
    // to the id.
    info.caption = meta.value(u"caption").toString(info.id);
    info.hostVersion = meta.value(u"hostVersion").toString();
    // Only id and moduleClass are required here. An empty hostVersion is caught by the next step.
    if (info.id.isEmpty() || info.moduleClass.isEmpty()) {
        info.state = PluginInfo::State::Failed;
        info.errorText = Tr::tr("Zásuvný modul %1 nemá v popisu identifikátor nebo třídu modulu.").arg(baseName);
        return false;
    }
    info.state = PluginInfo::State::Found;
    return true;
}

bool PluginLoader::Private::checkHostVersion(PluginInfo &info)
{
    // An empty or malformed string parses to a null version. This picks the "does not say" message
    // over the version-mismatch one.
    const QVersionNumber builtFor = QVersionNumber::fromString(info.hostVersion);
    if (isCompatible(builtFor, hostVersion()))
        return true;
    info.state = PluginInfo::State::Failed;
    info.errorText = builtFor.isNull()
                         ? Tr::tr("Zásuvný modul %1 neuvádí, pro kterou verzi programu byl sestaven.").arg(info.id)
                         : Tr::tr("Zásuvný modul %1 byl sestaven pro verzi %2 programu, tento program má verzi %3.")
                               .arg(info.id, builtFor.toString(), hostVersion().toString());
    return false;
}

bool PluginLoader::Private::instantiate(QPluginLoader &library, PluginInfo &info, IOrvPlugin *&plugin)
{
    // instance() loads the library, with every symbol resolved because of the load hint, and
    // creates the root object. qobject_cast gives null both when loading failed and when the root
    // object does not implement IOrvPlugin.
    QObject *root = library.instance();
    plugin = qobject_cast<IOrvPlugin *>(root);
    if (!plugin) {
        info.state = PluginInfo::State::Failed;
        info.errorText = Tr::tr("Zásuvný modul %1 nelze načíst: %2").arg(info.id, library.errorString());
        return false;
    }
    info.state = PluginInfo::State::Loaded;
    return true;
}

bool PluginLoader::Private::registerClass(IOrvPlugin *plugin, PluginInfo &info)
{
    // Registering into a throwaway registry keeps the host's registry untouched until the result
    // is checked. The plug-in must register exactly one class, whose name matches the metadata's
    // moduleClass ignoring case. Registering that class plus another gives two names, so the whole
    // plug-in fails and neither class is adopted.
    TModuleClassRegistry scratch;
    QString failure;
    // Every exception from plug-in code is caught here so it cannot reach the host. EOrvError
    // supplies its user text, a std::exception its what() decoded as local 8-bit, and anything
    // else a generic text.
    try {
        plugin->RegisterModuleClass(scratch);
        const QStringList names = scratch.classNames();
        if (names.size() != 1 || names.first().compare(info.moduleClass, Qt::CaseInsensitive) != 0)
            failure = Tr::tr("Zásuvný modul %1 nezaregistroval třídu %2.").arg(info.id, info.moduleClass);
        else
            registry.adopt(scratch);
    } catch (const EOrvError &error) {
        failure = error.userText();
    } catch (const std::exception &error) {
        failure = QString::fromLocal8Bit(error.what());
    } catch (...) {
        failure = Tr::tr("neznámá chyba");
    }
    // A non-empty `failure` is the only failure signal; success reaches adopt() and leaves it
    // empty.
    if (!failure.isEmpty()) {
        info.state = PluginInfo::State::Failed;
        info.errorText = Tr::tr("Zásuvný modul %1 se nepodařilo zaregistrovat: %2").arg(info.id, failure);
        return false;
    }
    info.state = PluginInfo::State::Registered;
    return true;
}

} // namespace Host
