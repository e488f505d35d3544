#pragma once

#include "hostapi/HostCoreGlobal.h"

#include <QList>
#include <QString>
#include <QVersionNumber>

#include <memory>

namespace Host {

class TModuleClassRegistry;

// What the host knows of one plug-in file.
struct PluginInfo
{
    enum class State { Found, Loaded, Registered, Failed };

    QString fileName;
    QString id;
    QString version;
    QString moduleClass;
    QString caption;     // menu text; the id when the metadata has none
    QString hostVersion; // the host core version it was built against
    State state = State::Found;
    QString errorText; // Czech, for the user; set when Failed
};

// Finds the plug-in modules of a folder, loads them and lets each register its module
// class into `registry`. A plug-in that fails at any step is kept with its error text and
// never takes the host down; plug-ins are never unloaded (their classes stay registered).
// A plug-in built against an incompatible host core (see isCompatible) fails before any
// of its code runs. GUI thread only.
class ORV_HOSTCORE_EXPORT PluginLoader
{
public:
    explicit PluginLoader(TModuleClassRegistry &registry);
    ~PluginLoader();
    PluginLoader(const PluginLoader &) = delete;
    PluginLoader &operator=(const PluginLoader &) = delete;

    // $ORV_PLUGIN_PATH when set, else directoryFor() the program's folder.
    static QString defaultDirectory();
    // Where a program in `programDirectory` finds its plug-ins: "../plugins" in a build tree,
    // "../lib/orvanta/plugins" when installed (bin/ beside lib/orvanta/). The build tree's
    // folder wins when it exists; otherwise the installed one is the answer.
    static QString directoryFor(const QString &programDirectory);

    // The version of this host core, which plug-ins are built against.
    static QVersionNumber hostVersion();
    // A plug-in built against host core `builtFor` runs on `host` when both have the same
    // major version and the host's minor version is at least the plug-in's: a minor version
    // only adds to the contract, a major version changes it.
    static bool isCompatible(const QVersionNumber &builtFor, const QVersionNumber &host);

    // Loads every library file of `directory` not loaded yet; returns the found of this call.
    QList<PluginInfo> loadFrom(const QString &directory);
    QList<PluginInfo> plugins() const;
    // The registered plug-in whose module class is `className` (ignoring case), or nullptr.
    const PluginInfo *pluginForClass(const QString &className) const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace Host
