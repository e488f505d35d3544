/*
 * Stores a form's window placement in the form's position key of TContactRegistry, behind the
 * Orv::FormPlacementStore interface. Each load and each save opens its own TContactRegistry, so no
 * key stays open between calls. load yields nothing when the key cannot be opened for reading or
 * holds no position. save opens the key with OpenKeyPosition, writes the rectangle and maximized
 * flag, then closes it.
 */
#include "hostapi/widgets/FormPosition.h"

#include "hostapi/TContactRegistry.h"

#include <QWidget>

namespace Host {

namespace {

class RegistryPositionStore : public Orv::FormPlacementStore
{
public:
    explicit RegistryPositionStore(const QWidget *form)
        : m_form(form)
    {
    }

    std::optional<Orv::FormPlacement> load() override
    {
        TContactRegistry registry;
        if (!registry.openKey(TContactRegistry::positionKey(formKey()), false))
            return std::nullopt;
        const std::optional<TFormPosition> stored = registry.readPosition();
        if (!stored)
            return std::nullopt;
        // Maps the stored rect onto geometry; the maximized flag carries over unchanged.
        return Orv::FormPlacement{stored->rect, stored->maximized};
    }

    void save(const Orv::FormPlacement &placement) override
    {
        TContactRegistry registry;
        // Writing goes through OpenKeyPosition, while load opens positionKey(formKey()) with
        // openKey, so both reach the key named by the same form key.
        registry.OpenKeyPosition(formKey());
        registry.writePosition({placement.geometry, placement.maximized});
        registry.CloseKey();
    }

private:
    // Read when used: a descendant names its form after the base class made the store.
    QString formKey() const
    {
        // Example: a form with no object name whose class is TFM_Sample is keyed "TFM_Sample";
        // once it is named "FM_Edit", that name is used instead.
        return m_form->objectName().isEmpty() ? QString::fromLatin1(m_form->metaObject()->className())
                                              : m_form->objectName();
    }

    // Not owned; it is only read, in formKey, at each load or save.
    const QWidget *m_form;
};

} // namespace

std::unique_ptr<Orv::FormPlacementStore> registryPositionStore(const QWidget *form)
{
    return std::make_unique<RegistryPositionStore>(form);
}

} // namespace Host
