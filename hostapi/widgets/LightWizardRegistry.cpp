/*
 * Implements the control library's light-form services on top of TContactRegistry. openWizardStore
 * opens a form's position key and hands that TContactRegistry to a RegistryWizardStore. The store
 * forwards each typed read and write to that one key and closes it on commit. The remaining
 * services format the record counter, supply the version word and a module's file version, and
 * read debug mode through a fresh TContactRegistry on each call.
 */
#include "hostapi/widgets/LightWizardRegistry.h"

#include "hostapi/HostTexts.h"
#include "hostapi/TContactRegistry.h"
#include "hostapi/VersionInfo.h"

#include "visual/LightHostServices.h"
#include "visual/LightWizardStore.h"

namespace Host {

namespace {

const QString DebugModeValue = QStringLiteral("DebugMode");

// Owns the registry it is given, and that registry's key is already open; every read and write
// lands in that key until commit closes it.
class RegistryWizardStore : public Visual::LightWizardStore
{
public:
    explicit RegistryWizardStore(std::unique_ptr<TContactRegistry> registry)
        : m_registry(std::move(registry))
    {
    }

    bool readBool(const QString &name, bool defaultValue) const override
    {
        return m_registry->readBool(name, defaultValue);
    }
    int readInteger(const QString &name, int defaultValue) const override
    {
        return m_registry->readInteger(name, defaultValue);
    }
    QString readString(const QString &name, const QString &defaultValue) const override
    {
        return m_registry->readString(name, defaultValue);
    }
    void writeBool(const QString &name, bool value) override { m_registry->writeBool(name, value); }
    void writeInteger(const QString &name, int value) override { m_registry->writeInteger(name, value); }
    void writeString(const QString &name, const QString &value) override { m_registry->writeString(name, value); }

    // A key with no stored position gives nullopt; otherwise rect and maximized map onto an
    // Orv::FormPlacement.
    std::optional<Orv::FormPlacement> readPlacement() const override
    {
        const std::optional<TFormPosition> position = m_registry->readPosition();
        if (!position)
            return std::nullopt;
        return Orv::FormPlacement{position->rect, position->maximized};
    }
    void writePlacement(const Orv::FormPlacement &placement) override
    {
        m_registry->writePosition({placement.geometry, placement.maximized});
    }

    void commit() override { m_registry->CloseKey(); }

private:
    std::unique_ptr<TContactRegistry> m_registry;
};

class RegistryLightServices : public Visual::LightHostServices
{
public:
    // Uses the same pair of calls as the form position store: OpenKeyPosition for writing, and
    // openKey on positionKey for reading. That way a wizard's own values and its window position
    // share one key. A key that fails to open yields nullptr, which the caller must check.
    std::unique_ptr<Visual::LightWizardStore> openWizardStore(const QString &formName, bool forWriting) override
    {
        auto registry = std::make_unique<TContactRegistry>();
        const bool opened = forWriting ? registry->OpenKeyPosition(formName)
                                       : registry->openKey(TContactRegistry::positionKey(formName), false);
        if (!opened)
            return nullptr;
        return std::make_unique<RegistryWizardStore>(std::move(registry));
    }

    QString progressRecordText(int position, int maximum) const override
    {
        // The arguments fill %1 and then %2. Example: position 3 and maximum 10 put 3 in place of
        // %1 and 10 in place of %2 of the host's text.
        return _cProgressRecord.text().arg(position).arg(maximum);
    }

    QString versionWord() const override { return _cVersion; }

    QString fileVersion(const QString &moduleFile) const override
    {
        // Reads the "FileVersion" field of the module's version information through
        // GetVersionInfo.
        return GetVersionInfo(moduleFile, QStringLiteral("FileVersion"));
    }

    bool debugMode() const override
    {
        TContactRegistry registry;
        // If RegistryContact cannot be opened, the && short-circuits to false and no value is
        // read. Otherwise readBool is called with its default for the missing-value case.
        return registry.openKey(QLatin1String(RegistryContact), false) && registry.readBool(DebugModeValue);
    }
};

} // namespace

void installLightHostServices()
{
    // Ownership of the services object passes to Visual::LightHostServices.
    Visual::LightHostServices::install(std::make_unique<RegistryLightServices>());
}

} // namespace Host
