// Plug-ins for the loader's tests, one per compile definition: ORV_LOADER_CHECK_GOOD
// registers the class its metadata names, ORV_LOADER_CHECK_UNRESOLVED needs a symbol no
// library has, ORV_LOADER_CHECK_WRONG_CLASS registers another class than its metadata
// names, ORV_LOADER_CHECK_THROWS throws while registering.
#include "hostapi/OrvPluginInterface.h"
#include "hostapi/TExternalContactModul.h"
#include "hostapi/TModuleClassRegistry.h"

#include "base/Errors.h"

#include <QObject>

#ifdef ORV_LOADER_CHECK_UNRESOLVED
extern int orv_symbol_no_library_has;
#endif

class LoaderCheckPlugin : public QObject, public Host::IOrvPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID OrvPlugin_iid FILE "OrvPlugin.json")
    Q_INTERFACES(Host::IOrvPlugin)

public:
    void RegisterModuleClass(Host::TModuleClassRegistry &registry) override
    {
#if defined(ORV_LOADER_CHECK_GOOD)
        registry.RegisterClass<Host::TExternalContactModul>(QStringLiteral("TPluginLoaderCheck"));
#elif defined(ORV_LOADER_CHECK_UNRESOLVED)
        if (orv_symbol_no_library_has == 0)
            registry.RegisterClass<Host::TExternalContactModul>(QStringLiteral("TPluginLoaderCheck"));
#elif defined(ORV_LOADER_CHECK_THROWS)
        Q_UNUSED(registry)
        throw EOrvSystemError(QStringLiteral("Registrace selhala."), QStringLiteral("test failure"));
#else // ORV_LOADER_CHECK_WRONG_CLASS
        registry.RegisterClass<Host::TExternalContactModul>(QStringLiteral("TNotTheClass"));
#endif
    }
};

#include "LoaderCheckPlugin.moc"
